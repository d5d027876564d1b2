// Tarko::CTableDlgCurves: the "Page Edit Options" dialog of the curve editors: the curve's name to edit, Apply, Undo, Copy curve and Delete curve.
#pragma once

#include "app/tables/core/PageEditResult.h"

#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

namespace Tarko {

// The group "Page title" holds the name's edit, with "Apply" and "Undo" below it, and "Copy curve"
// and "Delete curve" at the bottom. Enter (OK) and Apply read the edited title into m_strTitle;
// Undo, Copy curve and Delete curve end the dialog with their id without reading it; Escape cancels.
class CTableDlgCurves : public wxDialog
{
public:
    enum CONTROL {
        ID_TITLE = 31122,
        ID_APPLY = CPageEditResult::BUTTON_APPLY,
        ID_UNDO = CPageEditResult::BUTTON_UNDO,
        ID_COPY = CPageEditResult::BUTTON_COPY,
        ID_DELETE = CPageEditResult::BUTTON_DELETE,
    };
    static constexpr const char* kCaption = "Page Edit Options";

    // title: the current curve's name.
    CTableDlgCurves(wxWindow* parent, const std::string& title);

    // Runs the dialog through the program's dialog runner (tests answer it); the button that ended
    // it (OK and Cancel as CPageEditResult's) and the title.
    CPageEditResult Run();
    wxTextCtrl* GetTitleEdit() const { return m_pTitle; }

    std::string m_strTitle;

private:
    void OnButton(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void ReadTitle();

    wxTextCtrl* m_pTitle;
};

} // namespace Tarko
