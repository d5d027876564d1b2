// CGateway: the explorer's tree of a model's modules, its refresh by update hint and its double-click routing, without a display.
#pragma once

#include "app/ui/core/CommandIds.h"

#include "app/document/ModuleID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPileDoc;

// The tree control the explorer fills: the window's tree, or one kept in memory by tests. Items are
// opaque handles; ROOT stands for the invisible parent of the root items.
class IGatewayTree
{
public:
    using Item = std::uintptr_t;
    static constexpr Item NONE = 0;
    static constexpr Item ROOT = 0;

    virtual ~IGatewayTree() = default;
    // A new last child of the parent (ROOT: a new last root item) with its text and item data.
    virtual Item InsertItem(Item parent, const std::string& text, std::int32_t data) = 0;
    // The item and everything under it.
    virtual void DeleteItem(Item item) = 0;
    virtual void DeleteAllItems() = 0;
    virtual void SetItemText(Item item, const std::string& text) = 0;
    // Negative item data (the top bit set) marks the item disabled: the control greys it and
    // refuses to select it.
    virtual void SetItemData(Item item, std::int32_t data) = 0;
    virtual std::int32_t GetItemData(Item item) const = 0;
    // ROOT for a root item.
    virtual Item GetParent(Item item) const = 0;
    // NONE when nothing is selected.
    virtual Item GetSelection() const = 0;
    virtual void SelectItem(Item item) = 0;
    // Expands the item's parents and scrolls the item into view.
    virtual void EnsureVisible(Item item) = 0;
    // The caption of the pane that holds the tree.
    virtual void SetCaption(const std::string& caption) = 0;
};

// One item of the tree of a document, in the order a full rebuild inserts them.
struct CGatewayItem
{
    int m_nParent = -1; // index of the parent in the list; -1 for a root item
    std::string m_sText;
    std::int32_t m_nData = 0; // a module item's EModuleID, else 0; the top bit: disabled
    int m_nHeading = 0;       // a heading: its string id (CGateway::HEADING_*), else 0
    int m_nCurveModule = 0;   // a curve child: the module it stands under (17, 23 or 29), else 0
    int m_nCurveRef = 0;      // a curve child: the curve's reference number
};

// What a double click on the tree asks of the window.
struct CGatewayAction
{
    enum KIND { NONE, POST_COMMAND, OPEN_EDITOR };

    KIND m_eKind = NONE;
    int m_nCommand = 0;  // POST_COMMAND: the module's command, posted to the main frame
    int m_nTemplate = 0; // OPEN_EDITOR: the editor's window kind (Nq-phi, user t-z or tip-load curves) ...
    int m_nViewID = 0;   // ... its view identifier (34119, 401 or 246) ...
    int m_nCurveRef = 0; // ... and the reference of the curve to select in it

    bool operator==(const CGatewayAction&) const = default;
};

// The explorer's state over one tree: the document it shows, its module items and curve children,
// and the refreshes that keep it in step with the model. The tree follows the active document:
// OnUpdateCmdUI rebuilds it in full when that document changes or a rebuild is pending; between
// rebuilds UpdateTree refreshes the module items an update hint names.
class CGateway
{
public:
    static constexpr int kPaneId = Davo::Commands::ID_EXPLORER;
    static constexpr int kTreeId = 309;
    static constexpr int kHelpContext = 3040;
    static constexpr const char* kCaption = "Gateway";
    static constexpr std::int32_t kDisabled = INT32_MIN; // the top bit of the item data

    // The group headings by their string ids; OUTPUT is the second root item.
    enum HEADING {
        HEADING_INPUT = 293,
        HEADING_GLOBAL_DATA = 1467,
        HEADING_MATERIALS = 326,
        HEADING_TZ = 377,
        HEADING_TIP_LOAD = 378,
        HEADING_STAGE = 1468,
        HEADING_CHARTS = 1017,
        HEADING_OUTPUT = 294
    };

    explicit CGateway(IGatewayTree& tree) : m_Tree(tree) {}

    // ---- The module table ----

    // The module's item text; "" for a value that is no module.
    static std::string ModuleText(int module);
    // The command a double click posts; 0 for a value that is no module.
    static int ModuleCommand(int module);
    // Whether the document's tree holds the module (the t-z and tip-load kinds with their groups).
    static bool IsModuleShown(const CPileDoc& document, int module);
    static bool IsModuleEnabled(const CPileDoc& document, int module);
    // The text and, when the document counts more than none, " (count)"; the stage modules count in
    // the model's current stage.
    static std::string ItemText(const CPileDoc& document, int module);
    // The module items a hint refreshes, in order (before the output items every hint refreshes);
    // a stage hint (Davo::IsStageHint) refreshes the stage group, whose counts are the current stage's.
    static std::vector<int> ModulesForHint(long hint);

    // ---- The tree as a list ----

    // The whole tree of a document, parents before their children, as a full rebuild inserts it.
    static std::vector<CGatewayItem> BuildItems(const CPileDoc& document);
    // The children of module 17, 23 or 29: one per curve of the model's list, in its order, named
    // by the curve (on one line) with " (points)" when it has any; their parent index is -1.
    static std::vector<CGatewayItem> CurveItems(const CPileDoc& document, int module);

    // ---- The pane's operations ----

    // The idle update: rebuilds the tree when the active document (null: none) is not the one
    // shown or a rebuild is pending, else renews the caption should the document's title have
    // changed. True when it rebuilt.
    bool OnUpdateCmdUI(CPileDoc* activeDocument);
    // The refresh after a model change with an update hint (DocumentUpdateHint); a stage hint
    // also renews the "Data for Stage" heading, so that the group reads the current stage.
    void UpdateTree(long hint);
    // What a double click on the selected item asks for; the tree is not changed.
    CGatewayAction OnDoubleClick() const;

    // The document shown is gone: the next idle update empties the tree.
    void ForgetDocument();
    void SetRebuildPending() { m_bRebuild = true; }
    bool IsRebuildPending() const { return m_bRebuild; }
    CPileDoc* GetDocument() const { return m_pDocument; }
    // A module's item, or NONE when the tree does not hold it.
    IGatewayTree::Item GetModuleItem(int module) const;
    // A heading's item (HEADING_*), or NONE.
    IGatewayTree::Item GetHeadingItem(int heading) const;
    // The reference of a curve child of module 17, 23 or 29; 0 when the item is none of them.
    int GetCurveRef(int module, IGatewayTree::Item item) const;

private:
    void Rebuild(CPileDoc* document);
    // The pane's caption names the document shown by its title as it is now; set when it changed.
    void ShowCaption();
    void RefreshItem(int module);
    void RebuildCurveChildren(int module);
    IGatewayTree::Item Insert(IGatewayTree::Item parent, const CGatewayItem& item);

    IGatewayTree& m_Tree;
    CPileDoc* m_pDocument = nullptr;
    bool m_bRebuild = false;
    std::string m_sCaption; // the caption last set; empty before the first
    // Every inserted item is scrolled into view, so that the tree opens fully expanded.
    bool m_bEnsureVisible = true;
    std::map<int, IGatewayTree::Item> m_ModuleItems;
    std::map<int, IGatewayTree::Item> m_HeadingItems;
    IGatewayTree::Item m_FirstRootItem = IGatewayTree::NONE;
    // Curve child -> curve reference, one map each for modules 17, 23 and 29.
    std::map<int, std::map<IGatewayTree::Item, int>> m_CurveMaps;
};
