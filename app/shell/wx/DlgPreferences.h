// CDlgPreferences: the preferences dialog: the four preferences of the program and the number format of the report and panes.
#pragma once

#include "framework/NumFormat.h"
#include "framework/PrefData.h"

#include <wx/dialog.h>

#include <optional>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// Whole numbers only in the number fields: OK with anything else shows which field is wrong and
// keeps the dialog open.
class CDlgPreferences : public wxDialog
{
public:
    enum FLAG { FLAG_START_DIALOG, FLAG_NEW_INSTANCE, FLAG_ERROR_REPORTS, FLAG_COUNT };
    enum FIELD { FIELD_AUTOSAVE, FIELD_DECIMAL_PLACES, FIELD_ENG_FIGURES, FIELD_SCI_FIGURES, FIELD_COUNT };

    // wizard: whether the dialog is part of the new-model wizard (never here).
    CDlgPreferences(bool wizard, wxWindow* parent);

    // The width of the label column in dialog units and the page shown first (one page here).
    void SetLayout(int labelWidth, int firstPage);
    // Which new-model wizard choice the dialog offers; 0: none.
    void NewModelWizardOption(int option) { m_nWizardOption = option; }
    void Initialise(const Tarko::Data::CPrefData& preferences, const Tarko::Util::CNumFormat& format);
    // The values of the controls; only after OK.
    void StoreData(Tarko::Data::CPrefData& preferences, Tarko::Util::CNumFormat& format) const;

    // For a test acting as the user.
    void SetFlag(FLAG flag, bool on);
    void SetField(FIELD field, const wxString& text);
    // The first field whose text is not a whole number, if any.
    std::optional<FIELD> FindBadField() const;

private:
    void OnOk(wxCommandEvent& event);
    int Number(FIELD field) const;

    bool m_bWizard;
    int m_nWizardOption = 0;
    int m_nFirstPage = 0;
    double m_dZeroThreshold = Tarko::Util::kDefaultZeroThreshold; // kept as given: not edited here
    wxCheckBox* m_pFlags[FLAG_COUNT] = {};
    wxTextCtrl* m_pFields[FIELD_COUNT] = {};
    wxChoice* m_pKind = nullptr;
    std::vector<wxStaticText*> m_pLabels; // the labels of the number format and the fields
};
