// The controls, groups and captions of the capacity data wizard's method and working-load pages.
#include "app/dialogs/wx/CapacityDataPages.h"

#include "app/dialogs/core/CapacityDataWizard.h"
#include "app/dialogs/wx/PresenterPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

using Method = CCalcMethodPage;
using Load = CWorkingLoadPage;

constexpr int kGap = 6;          // px between controls
constexpr int kValueWidth = 90;  // px, the factor and stress boxes
constexpr int kNoteWidth = 460;  // px
constexpr int kNoteHeight = 230; // px

wxStaticBoxSizer* Group(wxWindow* parent, const char* caption)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, caption);
}

// A caption, its value box and, for a stress, its unit label, on one row of a group.
void ValueRow(CPresenterPage& page, wxStaticBoxSizer& group, const char* caption, int edit, int unit = 0)
{
    wxWindow* box = group.GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(page.AddLabel(box, wxID_ANY, caption), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    row->Add(page.AddEdit(box, edit), 0, wxALIGN_CENTER_VERTICAL);
    page.FindControl(edit)->SetMinSize(wxSize(kValueWidth, -1));
    if (unit != 0)
        row->Add(page.AddLabel(box, unit, "MPa"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
    group.Add(row, 0, wxEXPAND | wxALL, 2);
}

// A criterion group: its check box, then its values.
wxStaticBoxSizer* Criterion(CPresenterPage& page, const char* caption, int check, const char* checkCaption)
{
    wxStaticBoxSizer* group = Group(&page, caption);
    group->Add(page.AddCheck(group->GetStaticBox(), check, checkCaption), 0, wxALL, 2);
    return group;
}

void LayMethodPage(CPresenterPage& page)
{
    wxSizer* body = page.GetBodySizer();
    wxStaticBoxSizer* method = Group(&page, "Calculation Method");
    wxWindow* methodBox = method->GetStaticBox();
    method->Add(page.AddRadio(methodBox, Method::IDC_WORKING_LOAD, "Working load", true), 0, wxALL, 2);
    method->Add(page.AddRadio(methodBox, Method::IDC_DESIGN_RESISTANCE, "Design resistance", false), 0, wxALL, 2);
    method->Add(page.AddRadio(methodBox, Method::IDC_CODE_BASED, "Code based", false), 0, wxALL, 2);

    wxStaticBoxSizer* code = Group(&page, "Design Code");
    wxWindow* codeBox = code->GetStaticBox();
    code->Add(page.AddLabel(codeBox, wxID_ANY, "Country code"), 0, wxALL, 2);
    code->Add(page.AddChoice(codeBox, Method::IDC_COUNTRY_CODE,
                             std::vector<std::string>(Method::kCountryCodes.begin(), Method::kCountryCodes.end())),
              0, wxEXPAND | wxALL, 2);

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(method, 1, wxEXPAND | wxRIGHT, kGap);
    choices->Add(code, 1, wxEXPAND);
    body->Add(choices, 0, wxEXPAND | wxBOTTOM, kGap);
    body->Add(page.AddNote(&page, Method::IDC_NOTE, wxSize(kNoteWidth, kNoteHeight)), 1, wxEXPAND);
}

void LayWorkingLoadPage(CPresenterPage& page)
{
    auto* compression = new wxBoxSizer(wxVERTICAL);
    compression->Add(page.AddCheck(&page, Load::IDC_CALC_COMP, "Calculate compressive capacity"), 0, wxBOTTOM, kGap);
    wxStaticBoxSizer* global = Criterion(page, "Global FoS", Load::IDC_GLOBAL, "Use global FoS criterion");
    ValueRow(page, *global, "Global factor on ultimate capacity (Fg)", Load::IDC_FG);
    wxStaticBoxSizer* partial = Criterion(page, "Partial FoS", Load::IDC_PARTIAL, "Use partial FoS criterion");
    ValueRow(page, *partial, "Partial factor on ultimate skin friction (Fs1)", Load::IDC_FS1);
    ValueRow(page, *partial, "Partial factor on ultimate end bearing (Fb)", Load::IDC_FB);
    wxStaticBoxSizer* shaft = Criterion(page, "Shaft FoS", Load::IDC_SHAFT, "Use shaft FoS criterion");
    ValueRow(page, *shaft, "Factor applied to ultimate skin friction (Fs2)", Load::IDC_FS2);
    wxStaticBoxSizer* stress =
        Criterion(page, "Limiting Davo Stress", Load::IDC_STRESS, "Use limiting pile stress criterion");
    ValueRow(page, *stress, "Limiting pile material stress at working load", Load::IDC_LIMIT_STRESS,
             Load::IDC_STRESS_UNIT);
    for (wxStaticBoxSizer* group : {global, partial, shaft, stress})
        compression->Add(group, 0, wxEXPAND | wxBOTTOM, kGap);

    auto* tension = new wxBoxSizer(wxVERTICAL);
    tension->Add(page.AddCheck(&page, Load::IDC_CALC_TENS, "Calculate tensile capacity"), 0, wxBOTTOM, kGap);
    wxStaticBoxSizer* shaftTension = Criterion(page, "Shaft FoS", Load::IDC_SHAFT_T, "Use shaft FoS criterion");
    ValueRow(page, *shaftTension, "Factor applied to ultimate skin friction (Fs2)", Load::IDC_FS2_T);
    wxStaticBoxSizer* stressTension =
        Criterion(page, "Limiting pile stress", Load::IDC_STRESS_T, "Use limiting pile stress criterion");
    ValueRow(page, *stressTension, "Limiting pile material stress at working load", Load::IDC_LIMIT_STRESS_T,
             Load::IDC_STRESS_UNIT_T);
    for (wxStaticBoxSizer* group : {shaftTension, stressTension})
        tension->Add(group, 0, wxEXPAND | wxBOTTOM, kGap);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(compression, 1, wxEXPAND | wxRIGHT, 2 * kGap);
    columns->Add(tension, 1, wxEXPAND);
    page.GetBodySizer()->Add(columns, 1, wxEXPAND);
}

} // namespace

namespace Davo::CapacityData {

std::map<int, CWizardShell::PageLayout> PageLayouts()
{
    return {{Method::kTemplateId, LayMethodPage}, {Load::kTemplateId, LayWorkingLoadPage}};
}

bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender)
{
    CWizardShellRunner runner(parent, PageLayouts());
    return RunCommand(document, runner, prompt, sender);
}

} // namespace Davo::CapacityData
