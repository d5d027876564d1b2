// The preferences dialog's controls and the whole-number check of its fields.
#include "app/shell/wx/DlgPreferences.h"

#include "app/shell/core/FrameRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Preferences and a number format are copied into controls, edited there, and copied back by the
// caller after OK. The controls hold the only working copy, apart from the zero threshold, which
// passes through unseen. OK is held back while a number field does not parse, so the caller's
// order is Initialise, show the dialog, then StoreData. The label arrays are indexed by the FLAG
// and FIELD enumerations, so their order must follow those.
const char* const kFlagLabels[] = {"Show the start dialog", "Open each model in a new program instance",
                                   "Send error reports"};
// These texts also name the faulty field in the warning, for example "Decimal places: enter a
// whole number."
const char* const kFieldLabels[] = {"Autosave interval (minutes, 0 = off)", "Decimal places",
                                    "Significant figures (engineering)", "Significant figures (scientific)"};

} // namespace

CDlgPreferences::CDlgPreferences(bool wizard, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preferences"), m_bWizard(wizard)
{
    // The check boxes take the dialog's whole width; the labels of the values form a column.
    auto* flags = new wxBoxSizer(wxVERTICAL);
    for (int flag = 0; flag < FLAG_COUNT; ++flag) {
        m_pFlags[flag] = new wxCheckBox(this, wxID_ANY, kFlagLabels[flag]);
        flags->Add(m_pFlags[flag], 0, wxBOTTOM, 6);
    }
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    // This label belongs to the choice and comes first, so the label of field n is at position n +
    // 1: "Decimal places", field 1, is entry 2.
    m_pLabels.push_back(new wxStaticText(this, wxID_ANY, "Number format"));
    grid->Add(m_pLabels.back(), 0, wxALIGN_CENTER_VERTICAL);
    m_pKind = new wxChoice(this, wxID_ANY);
    m_pKind->Append("Engineering");
    m_pKind->Append("Scientific");
    grid->Add(m_pKind);
    for (int field = 0; field < FIELD_COUNT; ++field) {
        m_pLabels.push_back(new wxStaticText(this, wxID_ANY, kFieldLabels[field]));
        grid->Add(m_pLabels.back(), 0, wxALIGN_CENTER_VERTICAL);
        m_pFields[field] = new wxTextCtrl(this, wxID_ANY);
        grid->Add(m_pFields[field]);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(flags, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    // Bound on the dialog itself, so OnOk sees the button before the toolkit's standard handling
    // closes the dialog.
    Bind(wxEVT_BUTTON, &CDlgPreferences::OnOk, this, wxID_OK);
}

void CDlgPreferences::SetLayout(int labelWidth, int firstPage)
{
    m_nFirstPage = firstPage;
    // The label column is at least that wide; a longer label keeps its whole text.
    const int width = ConvertDialogToPixels(wxSize(labelWidth, 0)).GetWidth();
    // With a requested width of 120 pixels, a label needing 90 gets 120 and one needing 150 keeps
    // 150; the column then takes the widest.
    for (wxStaticText* label : m_pLabels)
        label->SetMinSize(wxSize(std::max(width, label->GetBestSize().GetWidth()), -1));
    Fit();
}

void CDlgPreferences::Initialise(const Tarko::Data::CPrefData& preferences, const Tarko::Util::CNumFormat& format)
{
    m_pFlags[FLAG_START_DIALOG]->SetValue(preferences.m_bShowStartDialog);
    m_pFlags[FLAG_NEW_INSTANCE]->SetValue(preferences.m_bNewInstance);
    m_pFlags[FLAG_ERROR_REPORTS]->SetValue(preferences.m_bSendErrorReports);
    m_pKind->SetSelection(format.m_Kind == Tarko::Util::NumFormat::SCIENTIFIC ? 1 : 0);
    // The order must be that of FIELD, because the loop below puts entry n into field n.
    const int numbers[FIELD_COUNT] = {preferences.m_nAutosaveMinutes, format.m_iDecimalPlaces, format.m_iEngSigFigs,
                                      format.m_iSciSigFigs};
    // ChangeValue sets the text without sending a text-changed event, unlike SetValue.
    for (int field = 0; field < FIELD_COUNT; ++field)
        m_pFields[field]->ChangeValue(wxString::Format("%d", numbers[field]));
    m_dZeroThreshold = format.m_dZeroThreshold;
}

void CDlgPreferences::StoreData(Tarko::Data::CPrefData& preferences, Tarko::Util::CNumFormat& format) const
{
    preferences.m_bShowStartDialog = m_pFlags[FLAG_START_DIALOG]->GetValue();
    preferences.m_bNewInstance = m_pFlags[FLAG_NEW_INSTANCE]->GetValue();
    preferences.m_bSendErrorReports = m_pFlags[FLAG_ERROR_REPORTS]->GetValue();
    preferences.m_nAutosaveMinutes = Number(FIELD_AUTOSAVE);
    // The selection follows the order of the Append calls, 0 for engineering and 1 for scientific;
    // anything but 1, no selection included, is stored as engineering.
    format.m_Kind =
        m_pKind->GetSelection() == 1 ? Tarko::Util::NumFormat::SCIENTIFIC : Tarko::Util::NumFormat::ENGINEERING;
    format.m_iDecimalPlaces = Number(FIELD_DECIMAL_PLACES);
    format.m_iEngSigFigs = Number(FIELD_ENG_FIGURES);
    format.m_iSciSigFigs = Number(FIELD_SCI_FIGURES);
    // Handed back as Initialise received it, so OK does not alter a value the dialog does not
    // show.
    format.m_dZeroThreshold = m_dZeroThreshold;
}

void CDlgPreferences::SetFlag(FLAG flag, bool on) { m_pFlags[flag]->SetValue(on); }

void CDlgPreferences::SetField(FIELD field, const wxString& text) { m_pFields[field]->ChangeValue(text); }

std::optional<CDlgPreferences::FIELD> CDlgPreferences::FindBadField() const
{
    // Searched in FIELD order, so with two bad fields the earlier one is reported and the other at
    // the next OK.
    for (int field = 0; field < FIELD_COUNT; ++field)
        if (!Davo::FrameRules::ParseWholeNumber(m_pFields[field]->GetValue().utf8_string()))
            return static_cast<FIELD>(field);
    return std::nullopt;
}

void CDlgPreferences::OnOk(wxCommandEvent& event)
{
    if (const std::optional<FIELD> bad = FindBadField()) {
        wxMessageBox(wxString::Format("%s: enter a whole number.", kFieldLabels[*bad]), "Preferences",
                     wxOK | wxICON_WARNING, this);
        m_pFields[*bad]->SetFocus();
        // Returning without Skip stops the event here, which is what keeps the dialog open.
        return;
    }
    // Passes the event on to the dialog's standard handling, which ends it with OK.
    event.Skip();
}

int CDlgPreferences::Number(FIELD field) const
{
    // The 0 for unreadable text is not reached after an accepted OK, since OnOk has parsed the
    // same fields.
    return Davo::FrameRules::ParseWholeNumber(m_pFields[field]->GetValue().utf8_string()).value_or(0);
}
