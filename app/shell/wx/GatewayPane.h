// CGatewayPane: the main frame's explorer pane: the active model's module tree in a CTreeControlEx, kept by a CGateway.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/shell/core/Gateway.h"

#include <wx/panel.h>

class CMainFrame;
class CPileDoc;
class CTreeControlEx;
class wxDocument;
class wxTreeEvent;

// The pane follows the frame's active document: its idle update rebuilds the tree when that
// document changed or a rebuild is pending. It observes the document it shows as the explorer and
// refreshes the tree by each update hint while it is shown; a hint that comes while it is hidden
// leaves a rebuild pending, so that the tree is never stale when it shows again. A double click
// posts the module's command to the frame or opens the curve editor of a curve child.
class CGatewayPane : public wxPanel, public IGatewayTree, private IDocumentObserver
{
public:
    explicit CGatewayPane(CMainFrame& frame);
    ~CGatewayPane() override;

    CGateway& GetGateway() { return m_Gateway; }
    CTreeControlEx& GetTree() { return *m_pTree; }
    // The toolkit document shown; null when none.
    wxDocument* GetDocument() const { return m_pShown; }

    // The idle update (the pane's own idle event calls it while the pane is shown).
    void OnUpdateCmdUI();
    // The double click on the tree: acts on the selected item.
    void OnDoubleClick();

    // ---- The tree, for the gateway ----
    Item InsertItem(Item parent, const std::string& text, std::int32_t data) override;
    void DeleteItem(Item item) override;
    void DeleteAllItems() override;
    void SetItemText(Item item, const std::string& text) override;
    void SetItemData(Item item, std::int32_t data) override;
    std::int32_t GetItemData(Item item) const override;
    Item GetParent(Item item) const override;
    Item GetSelection() const override;
    void SelectItem(Item item) override;
    void EnsureVisible(Item item) override;
    void SetCaption(const std::string& caption) override;

private:
    void OnUpdate(const IDocumentObserver* sender, long hint) override;
    bool IsPaneShown() const;
    // Forgets the document shown when it has been closed since.
    void CheckShownDocument();
    bool IsShownDocumentAlive() const;
    void OnIdle(wxIdleEvent& event);
    void OnActivated(wxTreeEvent& event);

    CMainFrame& m_Frame;
    CTreeControlEx* m_pTree = nullptr;
    CGateway m_Gateway{*this};
    wxDocument* m_pShown = nullptr;
};
