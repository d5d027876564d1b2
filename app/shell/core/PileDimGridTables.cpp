// The dimensions page's grids over the sheet's working sections.
#include "app/shell/core/PileDimGridTables.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/tables/core/PileDimTables.h"

// Puts two cross-section tables over the sheet's own sections, without a copy. Each table gets a
// pointer to the sections and functions that read kind, shape and unit from the sheet at each
// call, so a changed unit needs no new table. The other methods reach the tables through m_Tables,
// whose raw pointers stay set after TakeTable has moved ownership out of m_Owned; they are good
// only while the new owner keeps the table.
CPileDimGridTables::CPileDimGridTables(CPileGeometry& sheet)
{
    const auto working = [&sheet]() {
        CPileDimWorking grid;
        grid.m_pSections = &sheet.m_Sections;
        grid.m_Kind = [&sheet] { return sheet.m_nSolid; };
        grid.m_Circular = [&sheet] { return sheet.m_nCircular; };
        grid.m_Conversion = [&sheet] { return sheet.SectionConversion(sheet.m_nSectionUnit); };
        grid.m_UnitLabel = [&sheet] { return sheet.SectionUnitLabel(sheet.m_nSectionUnit); };
        return grid;
    };
    m_Owned[GRID_UNIFORM] = std::make_unique<CPileDimTableDlg>(sheet.GetDocument(), sheet.GetPrompt(), working());
    m_Owned[GRID_STEPPED] =
        std::make_unique<CPileVaryingDimTableDlg>(sheet.GetDocument(), sheet.GetPrompt(), working());
    for (std::size_t i = 0; i < m_Owned.size(); ++i)
        m_Tables[i] = m_Owned[i].get();
}

// Defined here because the header only declares CTableView, and deleting the owned tables needs
// the full type.
CPileDimGridTables::~CPileDimGridTables() = default;

void CPileDimGridTables::Rebuild(GRID grid) { Table(grid).RebuildTableView(); }

bool CPileDimGridTables::SaveCurrentRecord(GRID grid) { return Table(grid).ForceSaveRec(); }

int CPileDimGridTables::GetTotalRecs(GRID grid) const { return Table(grid).GetRecordCount(); }

std::unique_ptr<Tarko::CTableView> CPileDimGridTables::TakeTable(GRID grid) { return std::move(m_Owned.at(grid)); }

std::unique_ptr<IPileDimGrids> Davo::PileProperties::MakeDimGrids(CPileGeometry& sheet)
{
    return std::make_unique<CPileDimGridTables>(sheet);
}
