// The page set-up tree: its rows, which sections the model can print, and the flags read and written.
#include "app/dialogs/core/PageSetupTrCtrl.h"

#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include <algorithm>

namespace {

using Flags = CPrintSectionFlags;

// LoadChecks compares a root's text with this constant to decide which availability test its
// children get, so the table row and the comparison must keep sharing it.
constexpr const char* kInput = "Input";
constexpr const char* kResults = "Results";
// Shared by the table and IsResultAvailable, which tells the capacity group from the settlement
// group by this text.
constexpr const char* kPageCapacityResults = "Capacity Results";
constexpr const char* kSettlementResults = "Settlement Results";

} // namespace

// The single table behind the tree: BuildTree inserts its rows in order, and LoadChecks and
// SaveChecks find a row or item again by its text. Each text must therefore be unique, and a
// parent must stand before its children. The size 29 counts headings too and changes with the
// rows.
const std::array<CPageSetupTrCtrl::CRow, 29>& CPageSetupTrCtrl::Rows()
{
    // A null flag marks a heading, which has no print setting of its own. The other rows point to
    // the member of the print flags that they load and save.
    static const std::array<CRow, 29> rows = {{
        {kInput, 0, nullptr},
        {"Notes", 1, &Flags::m_bNotes},
        {"Analysis Options", 1, &Flags::m_bAnalysisOptions},
        {"Davo Properties", 1, &Flags::m_bPileProperties},
        {"Effective Stress Profiles", 1, &Flags::m_bEffectiveStressProfiles},
        {"Undrained Materials", 1, &Flags::m_bUndrainedMaterials},
        {"Drained Materials", 1, &Flags::m_bDrainedMaterials},
        {"Soil Profiles", 1, &Flags::m_bSoilProfiles},
        {"Groundwater", 1, &Flags::m_bGroundwater},
        {"UDL Surcharges", 1, &Flags::m_bUDLSurcharges},
        {"Stress Increment", 1, &Flags::m_bStressIncrement},
        {"Nq-Phi Curves", 1, &Flags::m_bNqPhiCurves},
        {"Static Loads & Displacements", 1, &Flags::m_bStaticLoads},
        {"t-z Curves", 1, &Flags::m_bTZCurves},
        {"Tip Load Curves", 1, &Flags::m_bTipLoadCurves},
        {"Thermal and Cyclic Loading", 1, &Flags::m_bThermalCyclicLoading},
        {"Displacement Radii", 1, &Flags::m_bDisplacementRadii},
        {"Convergence Control Data", 1, &Flags::m_bConvergenceControl},
        {kResults, 0, nullptr},
        {kPageCapacityResults, 1, nullptr},
        {"Compression Results", 2, &Flags::m_bCompressionResults},
        {"Tension Results", 2, &Flags::m_bTensionResults},
        {kSettlementResults, 1, nullptr},
        {"Calculated t-z / Tip Load curves", 2, &Flags::m_bCalculatedCurves},
        {"Limiting Shaft Skin Friction", 2, &Flags::m_bLimitingShaftSkinFriction},
        {"Settlement Results Summary", 2, &Flags::m_bSettlementSummary},
        {"Stress & Displacements Along Davo", 2, &Flags::m_bStressDisplacementsAlongPile},
        {"Soil Displacements", 2, &Flags::m_bSoilDisplacements},
        {"Detailed Cyclic Results", 2, &Flags::m_bDetailedCyclicResults},
    }};
    return rows;
}

void CPageSetupTrCtrl::BuildTree()
{
    // Each row hangs under the latest item one level up. "Settlement Results" at level 1 goes
    // under "Results" and replaces "Capacity Results" in parents[1], so the level 2 rows after it
    // become its children. Three entries allow levels 0 to 2, and a row may not skip a level on
    // the way down.
    std::array<Item, 3> parents{kNone, kNone, kNone}; // the last item inserted at each level
    for (const CRow& row : Rows()) {
        const Item parent = row.m_nLevel == 0 ? kNone : parents[static_cast<std::size_t>(row.m_nLevel - 1)];
        parents[static_cast<std::size_t>(row.m_nLevel)] = InsertItem(row.m_sText, parent);
    }
}

// Rows are recognised by their flag pointer, not their text, and a row that no test matches counts
// as available. A new input row that depends on model data therefore needs its own test here.
bool CPageSetupTrCtrl::IsInputAvailable(const CRow& row) const
{
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool settlement = options.GetCalcSettlements();
    const bool loadTransfer = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const auto anyStage = [&](auto test) { return std::ranges::any_of(model.m_Stages, test); };
    // Stages are consulted in three ways: soil profiles and groundwater look at the first,
    // surcharges and stress increments at the current one, and static, cyclic and thermal loads at
    // any. Both stage pointers can be null, so they are tested before use.
    const CStageData* first = model.m_Stages.empty() ? nullptr : &model.m_Stages.front();
    // A current stage below the first stands for the first.
    const CStageData* stage = Varnek::FindStage(model, std::max(model.m_iCurrentStage, 0));

    const auto flag = row.m_pFlag;
    if (flag == &Flags::m_bNotes)
        return !model.GetTitles().Notes().empty();
    if (flag == &Flags::m_bEffectiveStressProfiles)
        return options.GetEStress() == AnalysisOptions::USER_DEFINED;
    if (flag == &Flags::m_bUndrainedMaterials)
        return !model.m_UndrainedMaterials.empty();
    if (flag == &Flags::m_bDrainedMaterials)
        return !model.m_DrainedMaterials.empty();
    if (flag == &Flags::m_bSoilProfiles)
        return first && !first->m_SoilProfiles.empty();
    if (flag == &Flags::m_bGroundwater)
        return first && !first->m_GroundWater.empty();
    if (flag == &Flags::m_bUDLSurcharges)
        return stage && !stage->m_UDLSurcharges.empty();
    if (flag == &Flags::m_bStressIncrement)
        return stage && !stage->m_StressIncrements.empty();
    if (flag == &Flags::m_bNqPhiCurves)
        return !model.m_NqPhiCurves.empty();
    if (flag == &Flags::m_bStaticLoads)
        return anyStage([](const CStageData& s) { return !s.m_AppliedLoads.empty(); });
    if (flag == &Flags::m_bTZCurves)
        return settlement && model.NumTZCurves() != 0 && loadTransfer;
    if (flag == &Flags::m_bTipLoadCurves)
        return settlement && model.NumTipLoadCurves() != 0 && loadTransfer;
    if (flag == &Flags::m_bThermalCyclicLoading)
        return settlement &&
               anyStage([](const CStageData& s) { return s.IsCyclic() || s.IsNonCyclicThermalLoadApplied() == 1; });
    // The opposite of the t-z and tip load curves: those need the T_Z settlement method and the
    // radii need another one, so the two kinds are never available together.
    if (flag == &Flags::m_bDisplacementRadii)
        return settlement && !model.m_DisplacementRadii.empty() && !loadTransfer;
    if (flag == &Flags::m_bConvergenceControl)
        return settlement;
    return true; // "Analysis Options", "Davo Properties"
}

// A result needs both its calculation option and stored stage results. With m_StageResults empty,
// capacity and settlement are both false and every row is unavailable, whatever the options say.
bool CPageSetupTrCtrl::IsResultAvailable(const CRow& row) const
{
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool results = !model.m_StageResults.empty();
    const bool capacity = options.GetCalcCapacity() && results;
    const bool settlement = options.GetCalcSettlements() && results;
    const bool loadTransfer = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;

    const auto flag = row.m_pFlag;
    // The std::string makes this a comparison of text rather than of addresses. Any heading other
    // than the capacity one follows the settlement results.
    if (flag == nullptr) // a group without items counts as an item of its own
        return row.m_sText == std::string(kPageCapacityResults) ? capacity : settlement;
    if (flag == &Flags::m_bCompressionResults || flag == &Flags::m_bTensionResults)
        return capacity;
    if (flag == &Flags::m_bCalculatedCurves)
        return settlement && loadTransfer;
    if (flag == &Flags::m_bSoilDisplacements)
        return settlement && !loadTransfer;
    // Only the last cyclic stage is looked at. The empty test must come before back(), which is
    // undefined on an empty container.
    if (flag == &Flags::m_bDetailedCyclicResults)
        return settlement && loadTransfer && !model.m_CyclicStageData.empty() &&
               !model.m_CyclicStageData.back().m_SubStageResults.empty();
    return settlement; // limiting skin friction, summary, stresses and displacements along the pile
}

// Walks the tree instead of the table, since input items lie one level below their root and result
// items two. Its load step only adds ticks and disables items, never the reverse, so it is meant
// for a newly built tree.
void CPageSetupTrCtrl::LoadChecks()
{
    const CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;
    // The search result is dereferenced without a test for the end, so the text must come from
    // Rows(). BuildTree keeps to this by inserting nothing else.
    const auto rowOf = [](const std::string& text) {
        return *std::ranges::find_if(Rows(), [&](const CRow& row) { return text == row.m_sText; });
    };
    // Ticks or disables one item by its availability; ticking also ticks the items above it.
    const auto load = [&](Item item, bool available) {
        // rowOf returns a copy of the row, which this reference keeps alive until the lambda ends.
        const CRow& row = rowOf(GetItemText(item));
        if (!available) {
            EnableItem(item, false);
            return;
        }
        // An available item whose saved flag is false is left without a new tick; a row without a
        // flag has nothing saved and is ticked. For "Compression Results" the loop ticks the item,
        // then "Capacity Results", then "Results", and stops at kNone.
        if (row.m_pFlag == nullptr || flags.*row.m_pFlag)
            for (Item marked = item; marked != kNone; marked = GetParent(marked))
                SetCheck(marked, true);
    };
    for (const Item root : GetChildren(kNone)) {
        Expand(root);
        const bool input = GetItemText(root) == kInput;
        for (const Item child : GetChildren(root)) {
            if (input) {
                load(child, IsInputAvailable(rowOf(GetItemText(child))));
                continue;
            }
            const std::vector<Item> items = GetChildren(child);
            if (items.empty()) {
                load(child, IsResultAvailable(rowOf(GetItemText(child))));
                continue;
            }
            for (const Item item : items) {
                load(item, IsResultAvailable(rowOf(GetItemText(item))));
                // Called after load, once the item's own tick and enabling have been set from the
                // model and the saved flags.
                HandleEnablingOfAllRelatedItems(item, false);
            }
        }
    }
}

// The reverse of LoadChecks, driven by the table, so each flag named there takes the tick of its
// item. Disabled items are written as well, with the tick they hold.
void CPageSetupTrCtrl::SaveChecks()
{
    CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;
    for (const CRow& row : Rows()) {
        // Headings have no flag to write to; LoadChecks ticks them again from the items below.
        if (row.m_pFlag == nullptr)
            continue;
        // Found by text under its parent, as the tree holds nothing else.
        for (Item item = 1; item <= GetCount(); ++item)
            if (GetItemText(item) == row.m_sText && !HasChildren(item))
                flags.*row.m_pFlag = GetCheck(item);
    }
}
