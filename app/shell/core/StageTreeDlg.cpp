// StageTreeDlg: the stage tree's items, selection and commands over the document.
#include "app/shell/core/StageTreeDlg.h"

#include "app/ui/core/CommandIds.h"
#include "app/ui/core/WindowKinds.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/document/ShellPrompt.h"
#include "app/document/StageDataByKind.h"

#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <cstddef>

namespace {

// Commands of the main frame that the tree's children use: the thermal pane, and the map, which
// checks for a soil profile before its window opens.
constexpr int kThermalPaneCommand = Davo::Commands::ID_THERMAL_CYCLIC;
constexpr int kMapCommand = Davo::Commands::ID_SOIL_PROFILE_GW_MAP;

// The colon closes the number, so the prefix of stage 1 is not found in "Stage 12:".
std::string StagePrefix(int stage) { return "Stage " + std::to_string(stage) + ":"; }

} // namespace

// The position in this array is what CItemRef::m_nChild holds, and Rebuild adds the children in
// the same order. A row put in or moved here therefore shifts both together, and the array size
// bounds the child index in IsValid.
const std::array<StageTreeDlg::CChildRow, 5>& StageTreeDlg::ChildRows()
{
    static const std::array<CChildRow, 5> rows = {{
        {"Static Loads and Displacements",
         1000,
         HINT_STATIC_LOADS,
         {CStageWindow::TEMPLATE, Davo::WINDOW_STATIC_LOADS}},
        {"Thermal and Cyclic Loading", 2000, HINT_THERMAL_CYCLIC, {CStageWindow::COMMAND, kThermalPaneCommand}},
        {"Soil Profiles", 4000, HINT_SOIL_PROFILES, {CStageWindow::TEMPLATE, Davo::WINDOW_SOIL_PROFILES}},
        {"Water Data", 5000, HINT_GROUNDWATER, {CStageWindow::TEMPLATE, Davo::WINDOW_GROUNDWATER}},
        {"Soil Profile - Groundwater Map",
         6000,
         HINT_SOIL_PROFILE_GROUNDWATER_MAP,
         {CStageWindow::COMMAND, kMapCommand}},
    }};
    return rows;
}

StageTreeDlg::StageTreeDlg(CPileDoc& document, IShellPrompt& prompt, IStageWindows& windows)
    : m_Document(document), m_Prompt(prompt), m_Windows(windows)
{
    Rebuild();
}

// HINT_STAGE_CHOSEN is sent by this class itself. A rebuild on it would replace a selected child
// by its stage item, and "No change" would then have no child to act on.
bool StageTreeDlg::OnUpdate(long hint)
{
    if (hint == HINT_STAGE_CHOSEN)
        return false;
    Rebuild();
    return true;
}

// Makes the tree afresh from the model, so every earlier CItemRef may be out of date afterwards.
// The selection is not carried over: it goes to the current stage's item, or to nothing when the
// current index lies outside the tree.
void StageTreeDlg::Rebuild()
{
    const std::vector<CStageData>& stages = m_Document.m_PileData.m_Stages;
    m_Tree.clear();
    m_Tree.reserve(stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const int stage = static_cast<int>(i);
        CStageNode node;
        node.m_Stage = {"Stage " + std::to_string(stage) + ": " + stages[i].Name(), stage, IMAGE_SAME};
        for (const CChildRow& row : ChildRows()) {
            const bool differs = StageDataDiffersFromPrevious(stages, stage, row.m_nKind);
            node.m_Children.push_back({row.m_szText, row.m_nItemData, differs ? IMAGE_DIFFERS : IMAGE_SAME});
        }
        m_Tree.push_back(std::move(node));
    }
    const int current = m_Document.m_PileData.m_iCurrentStage;
    m_Selection.reset();
    if (current >= 0 && current < static_cast<int>(m_Tree.size()))
        m_Selection = CItemRef{current, -1};
}

// Tells whether an item can be used as an index into both the tree and the model. With four stage
// items but only three stages left in the model, stage 3 is refused. A child index runs from -1,
// the stage item, to 4.
bool StageTreeDlg::IsValid(const CItemRef& item) const
{
    // The model as well as the items: another window may have removed stages before its refresh.
    const int stages = static_cast<int>(std::min(m_Tree.size(), m_Document.m_PileData.m_Stages.size()));
    return item.m_nStage >= 0 && item.m_nStage < stages && item.m_nChild >= -1 &&
           item.m_nChild < static_cast<int>(ChildRows().size());
}

// An item that is no longer valid clears the selection instead of being kept, just as no item
// does.
void StageTreeDlg::OnSelChanged(const std::optional<CItemRef>& item)
{
    m_Selection = item && IsValid(*item) ? item : std::nullopt;
}

void StageTreeDlg::MakeCurrent(int stage)
{
    m_Document.m_PileData.m_iCurrentStage = stage;
    m_Windows.ShowStage(stage);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
}

void StageTreeDlg::OnDblClk(const CItemRef& item)
{
    if (!IsValid(item))
        return;
    MakeCurrent(item.m_nStage);
    if (!item.IsStage())
        m_Windows.OpenWindow(ChildRows()[static_cast<std::size_t>(item.m_nChild)].m_Window);
}

// Does the work of MakeCurrent and OnDblClk in another order: here the window opens before the
// hint goes out.
void StageTreeDlg::OnChangeThisStage()
{
    if (!IsChildSelected() || !IsValid(*m_Selection))
        return;
    // A copy, so that stage and child stay the same through the calls below even if one of them
    // leads to a new selection.
    const CItemRef item = *m_Selection;
    m_Document.m_PileData.m_iCurrentStage = item.m_nStage;
    m_Windows.ShowStage(item.m_nStage);
    m_Windows.OpenWindow(ChildRows()[static_cast<std::size_t>(item.m_nChild)].m_Window);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
}

// The model is untouched until both the question and DeleteResults have been passed, so a refusal
// at either leaves the stage data and its change flag as they were.
void StageTreeDlg::OnNoChange()
{
    if (!IsChildSelected() || !IsValid(*m_Selection)) {
        m_Prompt.Ask(kNotAvailable, IShellPrompt::ICON_INFORMATION, IShellPrompt::BUTTONS_OK);
        return;
    }
    // Stage and kind are held as plain values, so a Rebuild that resets m_Selection during the
    // calls below does not affect them.
    const int stage = m_Selection->m_nStage;
    const int kind = ChildRows()[static_cast<std::size_t>(m_Selection->m_nChild)].m_nKind;
    std::vector<CStageData>& stages = m_Document.m_PileData.m_Stages;
    // Data not flagged as changed in this stage has nothing to set back, so no question is put.
    if (!stages[static_cast<std::size_t>(stage)].IsChanged(kind))
        return;
    if (m_Prompt.Ask(kSameAsPrevious, IShellPrompt::ICON_QUESTION, IShellPrompt::BUTTONS_OK_CANCEL) !=
        IShellPrompt::ANSWER_YES)
        return;
    // The copy changes the input of the stages it reaches: results of the old input must go first.
    if (!DeleteResults(&m_Document, true))
        return;
    // The flag must be cleared before the search below, which starts at this very stage and would
    // otherwise stop there at once.
    stages[static_cast<std::size_t>(stage)].SetChange(false, kind);
    const auto flagged =
        std::find_if(stages.begin() + stage, stages.end(), [kind](const CStageData& s) { return s.IsChanged(kind); });
    const int end = static_cast<int>(flagged - stages.begin());
    // The range ends at the next stage with a change of its own, or at the number of stages when
    // there is none. With six stages, stage 2 chosen and stage 4 flagged, the call gets 1 and 4;
    // with no later flag it gets 1 and 6. For stage 0 the start is held at 0.
    CopyStageDataToFollowingStages(&m_Document, kind, std::max(stage - 1, 0), end);
    UpdateAllViewsAndPanes(&m_Document, nullptr, kind);
    m_Document.SetModifiedFlag(true);
}

void StageTreeDlg::OnAddStage()
{
    CPileData& model = m_Document.m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    if (model.m_Stages.size() > 1 && options.GetCalcSettlements() &&
        options.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC &&
        m_Prompt.Ask(kMindlinQuestion, IShellPrompt::ICON_QUESTION, IShellPrompt::BUTTONS_YES_NO) !=
            IShellPrompt::ANSWER_YES)
        return;
    // The dialog opens with an empty title and proposes the current stage as the one to follow.
    const CNewStage preset{"", model.m_iCurrentStage};
    const auto hasLayer = [](const CSoilProfile& profile) { return !profile.m_Layers.empty(); };
    // One layer in one profile of stage 0 is enough to pass. The test depends on the current
    // stage, not on the number entered later in the dialog; front() needs at least one stage in
    // the model.
    if (model.m_iCurrentStage == 0 && !std::ranges::any_of(model.m_Stages.front().m_SoilProfiles, hasLayer)) {
        m_Prompt.Ask(kNoSoilZones, IShellPrompt::ICON_INFORMATION, IShellPrompt::BUTTONS_OK);
        return;
    }
    if (!DeleteResults(&m_Document, true))
        return;
    const std::optional<CNewStage> entered = m_Windows.AskNewStage(preset);
    if (!entered)
        return;
    const int after = entered->m_nAfter;
    // The number comes from the dialog and may match no stage, so it has to be looked up before it
    // serves as an insert position.
    const CStageData* source = Varnek::FindStage(model, after);
    if (source == nullptr) {
        m_Prompt.Ask(kInvalidStage, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return;
    }
    // source points into m_Stages, and the insert below may move the elements, so the stage is
    // copied out first.
    CStageData copy = *source;
    copy.SetName(entered->m_sTitle);
    // With stages 0 to 2 and after = 1, the copy becomes stage 2, the old stage 2 becomes stage 3,
    // and the new stage is the current one.
    model.m_Stages.insert(model.m_Stages.begin() + after + 1, std::move(copy));
    model.m_iCurrentStage = after + 1;
    m_Windows.ShowStage(model.m_iCurrentStage);
    model.m_CyclicStageData.resize(model.m_Stages.size());
    m_Document.SetModifiedFlag(true);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_ADDED_DELETED);
}

void StageTreeDlg::OnDeleteStage()
{
    if (!m_Selection || !m_Selection->IsStage() || !IsValid(*m_Selection))
        return;
    const int stage = m_Selection->m_nStage;
    CPileData& model = m_Document.m_PileData;
    if (model.m_Stages.size() == 1) {
        m_Prompt.Ask(kOnlyStage, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return;
    }
    if (m_Prompt.Ask("Delete stage " + std::to_string(stage) + "?", IShellPrompt::ICON_QUESTION,
                     IShellPrompt::BUTTONS_OK_CANCEL) != IShellPrompt::ANSWER_YES)
        return;
    if (!DeleteResults(&m_Document, true))
        return;
    model.m_Stages.erase(model.m_Stages.begin() + stage);
    // The stage before the deleted one becomes current: deleting stage 2 selects stage 1. Deleting
    // stage 0 keeps index 0, which is now the former stage 1. The index must be set before the
    // update goes out, because Rebuild selects by it.
    model.m_iCurrentStage = std::max(stage - 1, 0);
    m_Windows.ShowStage(model.m_iCurrentStage);
    model.m_CyclicStageData.resize(model.m_Stages.size());
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_ADDED_DELETED);
    m_Document.SetModifiedFlag(true);
}

std::optional<std::string> StageTreeDlg::OnEndLabelEdit(const CItemRef& item, const std::optional<std::string>& text)
{
    CStageData* stage = Varnek::FindStage(m_Document.m_PileData, item.m_nStage);
    if (stage == nullptr || !IsValid(item) || !item.IsStage() || !text)
        return std::nullopt;
    const std::string prefix = StagePrefix(item.m_nStage);
    std::string itemText = *text;
    // The prefix is looked for anywhere in the text, and the name is what follows it. For stage 2,
    // "Dredging" has no prefix, so the item becomes "Stage 2:Dredging" and the name "Dredging".
    std::size_t at = itemText.find(prefix);
    if (at == std::string::npos) {
        itemText = prefix + itemText;
        at = 0;
    }
    stage->SetName(itemText.substr(at + prefix.size()));
    // The item is changed in place because this method sends no update hint that would rebuild the
    // tree.
    m_Tree[static_cast<std::size_t>(item.m_nStage)].m_Stage.m_sText = itemText;
    m_Document.SetModifiedFlag(true);
    return itemText;
}
