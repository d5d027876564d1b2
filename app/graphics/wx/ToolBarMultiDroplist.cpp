// The drop-list bar's controls, their commands and their selections.
#include "app/graphics/wx/ToolBarMultiDroplist.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// Builds a group of controls per declaration and turns their events into commands for the parent
// window. Initialise comes first, as the other methods work on the lists it creates. The chosen
// positions exist twice: in the controls, which the user and the plus and minus steps change, and
// in m_Selections, which keeps what was last set and is what ResetSelections restores.
CToolBarMultiDroplistEx::CToolBarMultiDroplistEx(wxWindow* parent) : CWrappingBar(parent) { Hide(); }

bool CToolBarMultiDroplistEx::Initialise(const std::vector<SButtonSetSettings>& declarations, double width)
{
    // Each declaration needs its own row of command ids; too many are refused before the existing
    // controls are touched.
    if (declarations.size() > kCommandIds.size())
        return false;
    ClearGroups();
    m_Choices.clear();
    m_SmallestWidths.clear();
    m_Selections.clear();
    for (std::size_t k = 0; k < declarations.size(); ++k) {
        const SButtonSetSettings& declaration = declarations[k];
        const SCommandIds& ids = kCommandIds[k];
        wxBoxSizer* group = AddGroup();
        const auto add = [&](wxWindow* control, int gap) {
            group->Add(control, wxSizerFlags().CentreVertical().Border(wxLEFT | wxTOP | wxBOTTOM, gap));
        };
        const auto button = [&](const wxString& label, int id) {
            auto* control = new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            // The id is captured by value because the handler outlives this loop. The handler does
            // not skip the event, so the parent sees only the one Send makes.
            control->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Send(wxEVT_BUTTON, id); });
            add(control, 2);
        };
        add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(declaration.m_sCaption)), 8);
        auto* choice = new wxChoice(this, wxID_ANY);
        choice->Bind(wxEVT_CHOICE, [this, id = ids.m_nSelect](wxCommandEvent&) { Send(wxEVT_CHOICE, id); });
        add(choice, 4);
        m_Choices.push_back(choice);
        // The fraction is cut off: a width of 33.5 with factor 3 gives 100 pixels.
        m_SmallestWidths.push_back(static_cast<int>(width * declaration.m_nWidthFactor));
        SetListEntries(*choice, {}, m_SmallestWidths.back());
        if (declaration.m_bPlusMinus) {
            button("+", ids.m_nPlus);
            button(wxString::FromUTF8("\u2212"), ids.m_nMinus);
        }
        if (declaration.m_bAction)
            button("...", ids.m_nAction);
    }
    Layout();
    return true;
}

void CToolBarMultiDroplistEx::Send(wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(this);
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

void CToolBarMultiDroplistEx::SetDroplistContents(CSelections selections, const CContents& contents)
{
    for (std::size_t k = 0; k < m_Choices.size(); ++k) {
        wxArrayString items;
        if (k < contents.size())
            for (const std::string& item : contents[k])
                items.Add(wxString::FromUTF8(item));
        SetListEntries(*m_Choices[k], items, m_SmallestWidths[k]);
    }
    // Selections come after the entries, since they are checked against the new entry counts.
    SetSelections(std::move(selections));
}

void CToolBarMultiDroplistEx::GetSelections(CSelections& selections) const
{
    selections.clear();
    for (const wxChoice* choice : m_Choices)
        selections.push_back(choice->GetSelection());
}

void CToolBarMultiDroplistEx::SetSelections(CSelections selections)
{
    m_Selections = std::move(selections);
    ResetSelections();
}

// With lists of 3 and 4 entries, stored selections {2, 5} choose the first list's last entry and
// nothing in the second. The 5 stays stored and can apply once that list is longer.
void CToolBarMultiDroplistEx::ResetSelections()
{
    for (std::size_t k = 0; k < m_Choices.size(); ++k) {
        const int selection = k < m_Selections.size() ? m_Selections[k] : wxNOT_FOUND;
        const bool valid = selection >= 0 && selection < static_cast<int>(m_Choices[k]->GetCount());
        m_Choices[k]->SetSelection(valid ? selection : wxNOT_FOUND);
    }
}

// With nothing selected, -1 + 1 picks the first entry; the last entry and an empty list stay as
// they are. SetSelection sends no event.
void CToolBarMultiDroplistEx::OnPlus(int droplist)
{
    wxChoice* choice = GetChoice(droplist);
    if (choice->GetSelection() + 1 < static_cast<int>(choice->GetCount()))
        choice->SetSelection(choice->GetSelection() + 1);
}

// Stops at the first entry and leaves an unselected list unselected.
void CToolBarMultiDroplistEx::OnMinus(int droplist)
{
    wxChoice* choice = GetChoice(droplist);
    if (choice->GetSelection() > 0)
        choice->SetSelection(choice->GetSelection() - 1);
}

void CToolBarMultiDroplistEx::Resize(int, int)
{
    Layout();
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

void CToolBarMultiDroplistEx::Dock()
{
    // Shown before the layout, as sizers give hidden windows no room.
    Show();
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

bool CPileToolBarMultiDroplist::Initialise(const std::vector<SButtonSetSettings>& declarations, double width)
{
    m_Font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_Font.SetPointSize(8);
    // Set before the base creates the controls, which take their parent's font on creation.
    SetFont(m_Font);
    return CToolBarMultiDroplistEx::Initialise(declarations, width);
}
