// GeoStartDlg: the start window shown on request: a new model or the Open dialog.
#pragma once

#include "app/shell/core/StartChoice.h"

#include <wx/dialog.h>

class wxRadioButton;

// The start-up's dialog without its show-at-start-up box and recent-file list: on OK the choice
// runs File New or File Open.
class GeoStartDlg : public wxDialog
{
public:
    explicit GeoStartDlg(wxWindow* parent);

    // CHOICE_NEW_MODEL or CHOICE_OPEN_MODEL.
    Davo::StartChoice::CHOICE GetChoice() const;
    void SetChoice(Davo::StartChoice::CHOICE choice);

private:
    wxRadioButton* m_pNewModel = nullptr;
    wxRadioButton* m_pOpenModel = nullptr;
};
