// StageView: the "New Stage Title" dialog, which asks for a new stage's title and the stage it goes after.
#pragma once

#include "app/shell/core/StageWindows.h"

#include <wx/dialog.h>

class wxTextCtrl;

class StageView : public wxDialog
{
public:
    StageView(wxWindow* parent, const CNewStage& preset);

    // The values as entered: the title follows every change of its field; the stage number is
    // taken by OK.
    const CNewStage& GetValues() const { return m_Values; }
    wxTextCtrl* GetTitleField() const { return m_pTitle; }
    wxTextCtrl* GetAfterField() const { return m_pAfter; }
    // OK's check: the stage number must be a whole number (a sign allowed). False, with the field
    // selected for correction, when it is not; the dialog then stays open.
    bool TakeValues();

private:
    void OnOK(wxCommandEvent& event);

    CNewStage m_Values;
    wxTextCtrl* m_pTitle = nullptr;
    wxTextCtrl* m_pAfter = nullptr;
};
