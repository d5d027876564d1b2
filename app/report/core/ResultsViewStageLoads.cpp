// The stage's loading: the static loads and prescribed displacements table, and the thermal and cyclic loading paragraphs.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <cassert>
#include <cstddef>

namespace {

using namespace Davo::CapacityReport;
using namespace Davo::StageReport;

// The design-code columns after the three of every load table.
enum class LoadColumns { NONE, EC7_FAVOURABLE_PERMANENT, EC7_UK_LOAD_FACTORS };

// Chooses the extra columns of the load table from the design options. The design code counts only
// when the design option is code based: with EC7 selected but another design option active, the
// result is still NONE. Codes other than the two EC7 variants add no columns.
LoadColumns LoadColumnsOf(const AnalysisOptions& options)
{
    if (options.GetDesignOp() != AnalysisOptions::CODE_BASED)
        return LoadColumns::NONE;
    switch (options.GetDesCode()) {
    case AnalysisOptions::EC7: return LoadColumns::EC7_FAVOURABLE_PERMANENT;
    case AnalysisOptions::EC7_UK: return LoadColumns::EC7_UK_LOAD_FACTORS;
    default: return LoadColumns::NONE;
    }
}

// A line of text followed by a blank line, so that consecutive calls give separate paragraphs.
void AddParagraph(ResultsView& view, const std::string& text)
{
    Tarko::CQvtFormat::AddString(view.m_Markup, text, 0);
    Tarko::CQvtFormat::AddBlankLine(view.m_Markup);
}

} // namespace

// Writes a table of three columns, or of five when the design code adds two. Only the document,
// the flag and the stage are checked: a stage without applied loads still gets the heading and a
// table with header rows alone.
void ResultsView::WriteStaticLoads(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bStaticLoads)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr)
        return;

    // Decided once for the whole table, since the widths, the three header rows and every data row
    // must agree on the number of columns.
    const LoadColumns extra = LoadColumnsOf(model.m_AnalysisOptions);
    WriteHeading(*this, "Static Loads & Displacements", 3);
    if (extra == LoadColumns::NONE)
        SetColumns2(3, {8, 8, 15});
    else
        SetColumns2(5, {8, 8, 15, 8, 8});
    StartTable2();

    // The headings are split over three rows: "Applied" here continues as "load" in the next row,
    // "Prescribed soil" as "displacement", and the units come last.
    Tarko::CQvtFormat::StartTableRow(m_Markup);
    AddHeaderCell(*this, m_DatumHeader);
    AddHeaderCell(*this, "Applied");
    AddHeaderCell(*this, "Prescribed soil");
    if (extra == LoadColumns::EC7_FAVOURABLE_PERMANENT) {
        AddHeaderCell(*this, "Favourable");
        AddHeaderCell(*this, "Permanent");
    } else if (extra == LoadColumns::EC7_UK_LOAD_FACTORS) {
        // Spans two columns, so this row also fills five: three single cells and one of width two.
        // The next row names the two halves A1 and A2.
        AddHeaderCell(*this, "Load factor", 2);
    }
    Tarko::CQvtFormat::EndTableRow(m_Markup);
    const bool factors = extra == LoadColumns::EC7_UK_LOAD_FACTORS;
    if (extra == LoadColumns::NONE) {
        AddHeaderRow(*this, {"", "load", "displacement"});
        AddHeaderRow(*this, {m_DatumUnit, UnitLabel(Tarko::DIMENSION_FORCE), UnitLabel(Tarko::DIMENSION_DISPLACEMENT)});
    } else {
        // Favourable and Permanent are complete in the first header row, so their cells here are
        // blank; they are still written to keep five cells in the row.
        AddHeaderRow(*this, {"", "load", "displacement", factors ? "A1" : "", factors ? "A2" : ""});
        AddHeaderRow(
            *this, {m_DatumUnit, UnitLabel(Tarko::DIMENSION_FORCE), UnitLabel(Tarko::DIMENSION_DISPLACEMENT), "", ""});
    }

    for (std::size_t i = 0; i < data->m_AppliedLoads.size(); ++i) {
        const CPileSoilInterfaceData& load = data->m_AppliedLoads[i];
        StartDataRow(static_cast<int>(i));
        AddDataCell(*this, FormatNumber(load.GetLevel(), Tarko::DIMENSION_LENGTH, m_GeneralFormat));
        AddDataCell(*this, FormatNumber(load.GetAppliedLoad(), Tarko::DIMENSION_FORCE, m_GeneralFormat));
        AddDataCell(*this,
                    FormatNumber(load.GetPrescribedSoilDisplacement(), Tarko::DIMENSION_DISPLACEMENT, m_GeneralFormat));
        if (extra == LoadColumns::EC7_FAVOURABLE_PERMANENT) {
            AddDataCell(*this, YesNo(load.IsFavourable()));
            AddDataCell(*this, YesNo(load.IsPermanent()));
        } else if (factors) {
            // GetLoadFactor reads a missing set as 1; the table shows that it is missing instead.
            const std::size_t sets = load.GetLoadFactorVector().size();
            // Set 0 goes under A1 and set 1 under A2. A load holding one set shows its factor
            // under A1 and the missing-value text under A2, so the row keeps its five cells.
            for (int set = 0; set < 2; ++set)
                AddDataCell(*this, static_cast<std::size_t>(set) < sets
                                       ? FormatNumber(load.GetLoadFactor(set), Tarko::DIMENSION_NONE, m_GeneralFormat)
                                       : kMissingValue);
        }
        EndDataRow();
    }
    Tarko::CQvtFormat::EndTable(m_Markup);
    Tarko::CQvtFormat::AddBlankLine(m_Markup);
}

// Writes paragraphs instead of a table. The thermal part always leaves a text, either its values
// or a statement that there is none; the cyclic part then ends early in two cases, without cyclic
// loading and with the thermal type, so anything appended at the end of the method is reached only
// for mechanical cycles.
void ResultsView::WriteThermalAndCyclic(int stage)
{
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bThermalCyclicLoading)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr)
        return;

    WriteHeading(*this, "Thermal and cyclic loading", 3);
    if (data->IsThermal() != 0) {
        // The coefficient belongs to the pile geometry and is shared by all stages, while the
        // temperature change below is the stage's own.
        AddParagraph(*this, "Linear coefficient of thermal expansion [°C] = " +
                                FormatNumber(model.m_PileGeometry.GetCoeffThermalStorage(), m_EngFormat));
        AddParagraph(*this, "Temperature change from ambient [°C] = " +
                                FormatNumber(data->GetTempRangeStorage(), m_EngFormat));
    } else {
        AddParagraph(*this, "No thermal loading is applied");
    }

    if (data->IsCyclic() == 0) {
        AddParagraph(*this, "No cyclic loading is applied");
        return;
    }
    // Selects which amplitude is printed: a temperature change for thermal cycles, a load and the
    // level where it acts for mechanical ones.
    const bool thermal = data->IsCyclicThermal();
    AddParagraph(*this, std::string("Cyclic load type: ") + (thermal ? "Thermal" : "Mechanical"));
    AddParagraph(*this, "Number of cycles: " + Kelm::ToString(data->GetNumCycles()));
    if (thermal) {
        AddParagraph(*this, "Temperature change amplitude [°C] = " +
                                FormatNumber(data->GetCyclicTempChangeStorage(), m_EngFormat));
        return;
    }
    AddParagraph(*this, "Load amplitude: " + FormatNumber(data->GetCyclicMechLoadStorage(), m_EngFormat) + " " +
                            UnitLabel(data->GetCyclicMechLoadStorage()));
    // Three decimals of the level as the display shows it (rounded to float), not a number format.
    assert(m_pUnits && "unit conversions are read only once the view has a document");
    // Converted to the display unit first and narrowed to float afterwards, so the three decimals
    // are taken from the rounded float. Widening it back to double for the format does not restore
    // the lost digits.
    const float level = static_cast<float>(m_pUnits->Shown(data->GetCyclicLoadLocationStorage()));
    AddParagraph(*this, Kelm::Format("Level: %.3f %s", static_cast<double>(level), OrdnanceDatumUnit().c_str()));
}
