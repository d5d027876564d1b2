// CControlStates: what a dialog page shows in each of its controls, kept without a display.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One control as its page wants it shown. m_sLabel is the control's text: the caption of a button,
// check box or group, the content of an edit box. m_nChecked is the state of a check box or radio
// button (0 or 1); m_nSelection the chosen entry of a list (-1 none); m_Entries the entries of a
// list whose entries the page fills (nothing: the list keeps the entries it was made with).
struct CControlState
{
    bool m_bEnabled = true;
    bool m_bShown = true;
    int m_nChecked = 0;
    int m_nSelection = -1;
    std::string m_sLabel;
    std::optional<std::vector<std::string>> m_Entries;

    bool operator==(const CControlState&) const = default;
};

// The controls of one page by control id. A page decides here what is enabled, checked and
// written; the window copies the states onto its controls and the user's input back, so that every
// rule of the page is tested without a display. A control never mentioned has the default state.
class CControlStates
{
public:
    // The state of a control, made with the defaults on first use.
    CControlState& operator[](int control) { return m_States[control]; }
    // The state of a control; the defaults for a control never mentioned.
    CControlState Get(int control) const;

    void Enable(int control, bool enabled) { m_States[control].m_bEnabled = enabled; }
    void Show(int control, bool shown) { m_States[control].m_bShown = shown; }
    void SetCheck(int control, bool checked) { m_States[control].m_nChecked = checked ? 1 : 0; }
    void SetSelection(int control, int selection) { m_States[control].m_nSelection = selection; }
    void SetLabel(int control, std::string label) { m_States[control].m_sLabel = std::move(label); }
    void SetEntries(int control, std::vector<std::string> entries) { m_States[control].m_Entries = std::move(entries); }

    bool IsEnabled(int control) const { return Get(control).m_bEnabled; }
    bool IsShown(int control) const { return Get(control).m_bShown; }
    bool IsChecked(int control) const { return Get(control).m_nChecked != 0; }
    int GetSelection(int control) const { return Get(control).m_nSelection; }
    std::string GetLabel(int control) const { return Get(control).m_sLabel; }
    std::vector<std::string> GetEntries(int control) const
    {
        return Get(control).m_Entries.value_or(std::vector<std::string>{});
    }

    // Every control mentioned so far, by id.
    const std::map<int, CControlState>& All() const { return m_States; }

private:
    std::map<int, CControlState> m_States;
};
