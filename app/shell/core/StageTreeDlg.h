// StageTreeDlg: the stage operations window without its controls: the tree of stages and their data, and its commands.
#pragma once

#include "app/shell/core/StageWindows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CPileDoc;
class IShellPrompt;

// The window shows one item per stage with five children, one per kind of stage data, each marked
// when that data differs from the stage before. From it the user chooses the current stage, opens
// a stage's data, adds, names and deletes stages, and sets one kind of a stage's data back to the
// previous stage's. This class holds the items and the selection and carries out the commands on
// the document; the window copies the items into its tree control and forwards its events.
class StageTreeDlg
{
public:
    // One kind of stage data under each stage.
    struct CChildRow
    {
        const char* m_szText;
        long m_nItemData;
        int m_nKind;           // the kind code of the stage data, also its update hint
        CStageWindow m_Window; // the window that edits it
    };
    static const std::array<CChildRow, 5>& ChildRows();

    enum IMAGE { IMAGE_SAME = 0, IMAGE_DIFFERS = 1 };

    struct CItem
    {
        std::string m_sText;
        long m_nItemData = 0; // the stage index on a stage item, the row's item data on a child
        int m_nImage = IMAGE_SAME;
        bool operator==(const CItem&) const = default;
    };
    struct CStageNode
    {
        CItem m_Stage;
        std::vector<CItem> m_Children; // in the order of ChildRows()
    };
    // An item by position: a stage, or one of its children.
    struct CItemRef
    {
        int m_nStage = 0;
        int m_nChild = -1; // -1: the stage item itself
        bool IsStage() const { return m_nChild < 0; }
        bool operator==(const CItemRef&) const = default;
    };

    static constexpr const char* kNotAvailable = "Not available for this item!";
    static constexpr const char* kSameAsPrevious = "Set item data to same as\nprevious stage?";
    static constexpr const char* kMindlinQuestion =
        "Multiple stages are not supported for Mindlin settlement calculation option. Do you want to continue?";
    static constexpr const char* kNoSoilZones = "Enter soil zones for Stage 0 first";
    static constexpr const char* kInvalidStage =
        "Stage not added as invalid stage number has been specified for the preceeding stage.";
    static constexpr const char* kOnlyStage = "Can't delete the only stage!";

    // None of them is owned; each outlives this object.
    StageTreeDlg(CPileDoc& document, IShellPrompt& prompt, IStageWindows& windows);

    // Rebuilds the items for every hint but ID_STAGE_CHOSEN (the current stage chosen here, which changes
    // nothing the tree shows) and selects the current stage's item; true when it rebuilt.
    bool OnUpdate(long hint);
    const std::vector<CStageNode>& GetTree() const { return m_Tree; }

    // The selected item; nothing when none is.
    const std::optional<CItemRef>& GetSelection() const { return m_Selection; }
    void OnSelChanged(const std::optional<CItemRef>& item);
    // "Change this stage" and "No change" act on a child only.
    bool IsChildSelected() const { return m_Selection && !m_Selection->IsStage(); }

    // A stage item makes its stage current; a child also opens its window afterwards.
    void OnDblClk(const CItemRef& item);
    // "Change this stage": the selected child's stage made current and its window opened.
    void OnChangeThisStage();
    // "No change": the selected child's data set back to the previous stage's, when the user
    // edited it in this stage and agrees.
    void OnNoChange();
    // "Add stage": a copy of a stage, with the title asked for, inserted after it.
    void OnAddStage();
    // "Delete stage": the selected stage removed after a question.
    void OnDeleteStage();
    // The end of editing an item's text (nothing when the edit was cancelled): a stage item takes
    // the text, with "Stage %d:" put in front when it lacks it, and its stage's name becomes what
    // follows that prefix. The item's new text, or nothing when the edit is refused or cancelled.
    std::optional<std::string> OnEndLabelEdit(const CItemRef& item, const std::optional<std::string>& text);

private:
    // The current stage in the model and the status bar, then hint ID_STAGE_CHOSEN to every window.
    void MakeCurrent(int stage);
    void Rebuild();
    bool IsValid(const CItemRef& item) const;

    CPileDoc& m_Document;
    IShellPrompt& m_Prompt;
    IStageWindows& m_Windows;
    std::vector<CStageNode> m_Tree;
    std::optional<CItemRef> m_Selection;
};
