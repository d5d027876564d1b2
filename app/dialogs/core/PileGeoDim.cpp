// The dimensions page: the units, the grid and picture by section kind, the unit change, and the checks of Next and Finish.
#include "app/dialogs/core/PileGeoDim.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"
#include "framework/BaseUnits.h"

#include <algorithm>
#include <string>
#include <vector>

// Edits the sheet's working cross sections through one of two grids and decides whether the user
// may leave the page. Activation derives the buttons, the grid and the picture from the section
// kind chosen earlier in the sheet, and the later steps rely on that result: Next and Finish test
// the buttons, and saving and counting go to the grid in use. A unit change rescales the working
// sections in place. Each way out first saves the row being edited and sets the uniform flags
// last, once nothing can refuse any more.
CPileGeoDim::CPileGeoDim(CPileGeometry& sheet)
    : CPileGeometryPage(sheet, kTemplateId, "Davo Cross-section Dimensions", kHelpContext)
{
}

void CPileGeoDim::OnInitDialog()
{
    std::vector<std::string> units;
    for (int i = 0; i < Tarko::Data::CBaseUnits::NumUnits(Tarko::DIMENSION_LENGTH); ++i)
        units.push_back(Tarko::Data::CBaseUnits::String(Tarko::DIMENSION_LENGTH, i));
    Controls().SetEntries(IDC_UNITS, std::move(units));
    Controls().SetEntries(IDC_KIND_LIST, {kKinds.begin(), kKinds.end()});
    Controls().Show(IDC_KIND_LIST, false);
    // The unit the section lengths are in now; the first unit change converts from it.
    m_nPreviousUnit = m_Sheet.m_nSectionUnit;
    // Only the first section decides the kind entry; with no sections m_nKind keeps its initial 0,
    // "Uniform".
    if (!m_Sheet.m_Sections.empty())
        m_nKind = m_Sheet.m_Sections.front().IsUniformSection() ? 0 : 1;
    // Comes last because it copies the unit and the kind set above into the lists.
    ShowValues();
}

// Works everything out again at each activation, since the section kind may have changed on
// another page in between.
void CPileGeoDim::OnActivate()
{
    const bool solid = m_Sheet.m_nSolid == CPileGeometry::KIND_SOLID;
    // The under-ream flag counts only for a solid pile: it can still be 1 from an earlier solid
    // choice after the kind became hollow or H.
    const bool underream = solid && m_Sheet.m_nUnderream != 0;
    SetButtons(BUTTON_BACK | (underream ? BUTTON_NEXT : BUTTON_FINISH));
    // A solid pile without under-ream gets the stepped grid and Finish; a solid one with
    // under-ream gets the uniform grid and Next; a hollow or H pile gets the uniform grid and
    // Finish.
    m_eGrid = solid && !underream ? IPileDimGrids::GRID_STEPPED : IPileDimGrids::GRID_UNIFORM;
    const bool stepped = m_eGrid == IPileDimGrids::GRID_STEPPED;
    Controls().Show(IDC_UNIFORM_GRID, !stepped);
    Controls().Show(IDC_STEPPED_GRID, stepped);
    Controls().Show(IDC_NOTE, stepped);
    Controls().SetLabel(IDC_NOTE, kNote);
    const bool circular = m_Sheet.m_nCircular != 0;
    // The shape matters for solid and hollow piles only; an H pile has a single picture whatever
    // m_nCircular holds.
    switch (m_Sheet.m_nSolid) {
    case CPileGeometry::KIND_H: m_ePicture = PICTURE_H; break;
    case CPileGeometry::KIND_SOLID: m_ePicture = circular ? PICTURE_SOLID_CIRCULAR : PICTURE_SOLID_SQUARE; break;
    default: m_ePicture = circular ? PICTURE_HOLLOW_CIRCULAR : PICTURE_HOLLOW_SQUARE; break;
    }
    RebuildGrids();
}

void CPileGeoDim::DoDataExchange(CDialogExchange& exchange)
{
    exchange.ListIndex(IDC_UNITS, m_Sheet.m_nSectionUnit);
    exchange.ListIndex(IDC_KIND_LIST, m_nKind);
}

void CPileGeoDim::RebuildGrids()
{
    if (m_pGrids == nullptr)
        return;
    m_pGrids->Rebuild(IPileDimGrids::GRID_UNIFORM);
    m_pGrids->Rebuild(IPileDimGrids::GRID_STEPPED);
}

void CPileGeoDim::OnControlChanged(int control)
{
    if (control == IDC_KIND_LIST) {
        m_nKind = Controls().GetSelection(IDC_KIND_LIST);
        RebuildGrids();
        return;
    }
    if (control != IDC_UNITS)
        return;
    const int unit = Controls().GetSelection(IDC_UNITS);
    // Choosing the same unit again must not scale anything, and no selection (-1) has no
    // conversion to use.
    if (unit < 0 || unit == m_nPreviousUnit)
        return;
    // Every length of every section: the grid in use shows some of them, the Finish converts all.
    const double factor = m_Sheet.SectionConversion(unit) / m_Sheet.SectionConversion(m_nPreviousUnit);
    // The factor is the new unit's conversion over the old one's: with conversions of 1 for the
    // old and 1000 for the new unit, a length of 0.5 becomes 500.
    for (CPileCrossSectionDim& section : m_Sheet.m_Sections)
        section.Scale(factor);
    // Moves on together with the scaling; if it stayed behind, the next change would convert from
    // the wrong unit.
    m_nPreviousUnit = unit;
    m_Sheet.m_nSectionUnit = unit;
    RebuildGrids();
    m_Sheet.GetDocument().SetModifiedFlag(true);
}

void CPileGeoDim::ApplyKindFlagRule()
{
    const bool uniform = m_Sheet.m_nSolid != CPileGeometry::KIND_SOLID;
    for (CPileCrossSectionDim& section : m_Sheet.m_Sections)
        section.SetUniformSection(uniform);
}

// Without grids no row can be under edit, so the save counts as done.
bool CPileGeoDim::SaveCurrentRecord() { return m_pGrids == nullptr || m_pGrids->SaveCurrentRecord(m_eGrid); }

int CPileGeoDim::TotalRecs() const
{
    return m_pGrids ? m_pGrids->GetTotalRecs(m_eGrid) : static_cast<int>(m_Sheet.m_Sections.size());
}

// For sections with 2, 0 and 1 pairs the search stops at index 1 and the result is 2. An empty
// list also gives 0, so a caller that needs sections has to check for that separately.
int CPileGeoDim::FirstWithoutPairs() const
{
    const auto& sections = m_Sheet.m_Sections;
    const auto empty = std::find_if(sections.begin(), sections.end(), [](const CPileCrossSectionDim& section) {
        return section.m_VaryingCrossSections.empty();
    });
    return empty == sections.end() ? 0 : static_cast<int>(empty - sections.begin()) + 1;
}

// Only the first %d is replaced: kEmptyRecord with record 2 reads "Record-2 cannot be empty". A
// text without %d is shown as it is.
void CPileGeoDim::TellRecord(const char* text, int record)
{
    std::string message = text;
    if (const auto at = message.find("%d"); at != std::string::npos)
        message.replace(at, 2, std::to_string(record));
    Tell(message, IShellPrompt::ICON_WARNING);
}

int CPileGeoDim::OnWizardBack()
{
    if (!SaveCurrentRecord())
        return kStay;
    ApplyKindFlagRule();
    return kDefaultPage;
}

int CPileGeoDim::OnWizardNext()
{
    // BUTTON_NEXT is set only for a solid pile with under-ream, so the under-ream test below needs
    // no check of the kind.
    if ((GetButtons() & BUTTON_NEXT) == 0 || !SaveCurrentRecord())
        return kStay;
    if (m_Sheet.m_nUnderream != 0) {
        if (const int record = FirstWithoutPairs(); record != 0) {
            TellRecord(kEmptyRecord, record);
            return kStay;
        }
    }
    ApplyKindFlagRule();
    return kDefaultPage;
}

bool CPileGeoDim::OnWizardFinish()
{
    if ((GetButtons() & BUTTON_FINISH) == 0 || !SaveCurrentRecord())
        return false;
    // Comes before the search for empty records, which reports 0 for a list without sections and
    // would let it through.
    if (TotalRecs() == 0) {
        Tell(kNoSections, IShellPrompt::ICON_WARNING);
        return false;
    }
    // Only solid piles keep their size in the pairs; a hollow or H pile may have none and still
    // finish.
    if (m_Sheet.m_nSolid == CPileGeometry::KIND_SOLID && m_Sheet.m_nUnderream == 0) {
        if (const int record = FirstWithoutPairs(); record != 0) {
            TellRecord(kNoSteps, record);
            return false;
        }
    }
    // The results question waits until the sections have passed, so a finish refused above leaves
    // the results alone. The controls are read only after the user has agreed.
    if (!DeleteResults(&m_Sheet.GetDocument(), true) || !UpdateData())
        return false;
    ApplyKindFlagRule();
    return true;
}
