// CPropertyGridPane: a docked property pane that shows its property list in a property grid with a description box and edits the model through it.
#pragma once

#include "app/dialogs/core/PaneModifyProperties.h"
#include "app/ui/PropertyPaneFrame.h"

#include <memory>

class CPileDoc;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPropertyGridManager;

// The grid is filled from the pane's list when the active document changes (seen at idle) and
// after every refresh the frame passes on, once the event being handled has returned. A value
// outside a number's or a whole number's range is refused by the grid itself, the row marked, with
// its message (the property's name and unit and the range to type within) in the description box
// and the frame's status bar. After an edit the edited property is selected again and the grid keeps the focus. The
// description box takes at most a third of the pane's height.
class CPropertyGridPane : public CPropertyPane
{
public:
    CPropertyGridPane(wxWindow* parent, std::unique_ptr<CPilePaneModifyProperties> pane);

    void UpdatePane(wxView* view, long hint, wxObject* hintObject) override;

    CPilePaneModifyProperties& GetPaneProperties() { return *m_pPane; }
    wxPropertyGrid& GetGrid();
    // The grid's property of an id; null when it shows none.
    wxPGProperty* FindProperty(int id);
    // The id of a grid property (0 for a group or null).
    static int IdOf(const wxPGProperty* property);
    // Whether a refill waits for the current event to return.
    bool IsRefillPending() const { return m_bRefillPending; }

private:
    void OnIdle(wxIdleEvent& event);
    void OnChanged(wxPropertyGridEvent& event);
    void OnSize(wxSizeEvent& event);
    // The pane's list afresh, shown in the grid.
    void Refill();
    void ShowList();
    // The list's shown flags on the grid's properties.
    void ShowFields();
    // A refusal of what was typed into a property, in the description box under the grid.
    void ShowRefusal(const wxString& name, const wxString& refusal);

    std::unique_ptr<CPilePaneModifyProperties> m_pPane;
    wxPropertyGridManager* m_pManager = nullptr;
    bool m_bFilled = false;
    bool m_bRefillPending = false;
    const CPileDoc* m_pShownDocument = nullptr; // compared only, never followed
    int m_nReselectID = 0;                      // the property edited, selected again after the refill
    int m_nDescriptionHeight = 0;               // pixels: the description box's height in a pane tall enough
};
