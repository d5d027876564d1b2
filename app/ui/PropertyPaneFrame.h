// CPropertyPaneFrame: the MDI frame that hosts the model's docked property panes, made by a factory its derived frame supplies.
#pragma once

#include <wx/docview.h>
// The MDI frames need the toolkit's settings, which the document classes' header brings.
#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/panel.h>

#include <map>
#include <vector>

// A docked pane that shows and edits part of the model's global data. It is told of every change
// to the document by update hint and sends its own hint after an edit.
class CPropertyPane : public wxPanel
{
public:
    CPropertyPane(wxWindow* parent, long hint);

    // The hint this pane sends after an edit (DocumentUpdateHint).
    long GetHint() const { return m_nHint; }
    // The pane base's three options: the factory sets the first on every pane and all three on
    // the panes other than the titles.
    bool m_bOptions[3] = {false, false, false};

    // view: the view the change came from, or null.
    virtual void UpdatePane(wxView* view, long hint, wxObject* hintObject) = 0;

private:
    long m_nHint;
};

// The panes are AUI panes of the frame, docked on the right and hidden until asked for; the
// frame's document notebook is the centre pane.
class CPropertyPaneFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame>
{
public:
    CPropertyPaneFrame() = default;
    ~CPropertyPaneFrame() override;

    wxAuiManager& GetAuiManager() { return m_Aui; }

    // Starts the layout manager on this frame with the document notebook as its centre pane.
    void InitialisePanes();
    // Docks a window of this frame as a pane with a title bar on the given side (wxLEFT, wxRIGHT,
    // wxTOP, wxBOTTOM); its AUI name is its id. The window.
    wxWindow* CreateAndDockPane(wxWindow* pane, const wxString& title, int id, int side, bool shown = true);
    // Makes each of the factory's panes (GetNumPanes, CreatePaneProperties), docked on the right
    // and hidden.
    void EnableDockingPanes();
    // Applies the layout of the panes.
    void PositionPanes();
    // Shows and activates property pane type (any type outside the factory's is the titles pane).
    void OnDataPropertyPaneItem(int type);
    // Passes a document's change to every property pane.
    void UpdateDockingPanes(wxView* view, long hint, wxObject* hintObject);
    // Hides every property pane.
    void ClosePropertyPanes();
    // The number of open documents.
    int NumDocInstances() const;
    // Whether every docking pane shows at once rather than only those asked for.
    virtual bool ShowAllDockingPanes() const { return false; }
    // Brings a child frame forward by the integer stored for it: non-zero makes its tab the
    // selected one; zero leaves the tabs as they are.
    void RepositionFrame(wxAuiMDIChildFrame* child, int position);

    // The property pane of a type; null before EnableDockingPanes.
    CPropertyPane* GetPane(int type) const;

    // The factory, in slot order.
    virtual void RepositionActiveFrame() = 0;
    virtual void SetFramePosition(wxAuiMDIChildFrame* child, int position) = 0;
    virtual int GetPaneID(int type) const = 0;
    // A new pane object of the type, a child of this frame.
    virtual CPropertyPane* CreatePaneProperties(int type) = 0;
    virtual wxString GetPaneTitle(int type) const = 0;
    virtual int GetNumPanes() const = 0;

protected:
    wxAuiManager m_Aui;

private:
    std::vector<CPropertyPane*> m_Panes; // by type; owned by the frame as its children
};
