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

constexpr int kGap = 6;         // px between controls
constexpr int kValueWidth = 90; // px, the factor and stress boxes
// A unit label's caption until the page writes the unit: room for the usual stress units.
constexpr const char* kUnitRoom = "MPa";
constexpr int kNoteWidth = 460;  // px
constexpr int kNoteHeight = 230; // px

wxStaticBoxSizer* Group(wxWindow* parent, const char* caption)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, caption);
}

// A value of a criterion: its caption, its box and, for a stress, its unit label.
struct CValueRow
{
    const char* m_sCaption;
    int m_nEdit;
    int m_nUnit = 0;
};
// A criterion's group: its check box, then its values.
struct CCriterionGroup
{
    const char* m_sCaption;
    int m_nCheck;
    const char* m_sCheck;
    std::vector<CValueRow> m_Values;
};
// A capacity: its check box, then its criteria.
struct CCapacityColumn
{
    int m_nCheck;
    const char* m_sCheck;
    std::vector<CCriterionGroup> m_Groups;
};

wxSizer* Column(CPresenterPage& page, const CCapacityColumn& column)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page.AddCheck(&page, column.m_nCheck, column.m_sCheck), 0, wxBOTTOM, kGap);
    for (const CCriterionGroup& criterion : column.m_Groups) {
        wxStaticBoxSizer* group = Group(&page, criterion.m_sCaption);
        wxWindow* box = group->GetStaticBox();
        group->Add(page.AddCheck(box, criterion.m_nCheck, criterion.m_sCheck), 0, wxALL, 2);
        for (const CValueRow& value : criterion.m_Values) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(page.AddLabel(box, wxID_ANY, value.m_sCaption), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
            row->Add(page.AddEdit(box, value.m_nEdit), 0, wxALIGN_CENTER_VERTICAL);
            page.FindControl(value.m_nEdit)->SetMinSize(wxSize(kValueWidth, -1));
            if (value.m_nUnit != 0)
                row->Add(page.AddLabel(box, value.m_nUnit, kUnitRoom), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
            group->Add(row, 0, wxEXPAND | wxALL, 2);
        }
        sizer->Add(group, 0, wxEXPAND | wxBOTTOM, kGap);
    }
    return sizer;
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
    const char* const fs2 = "Factor applied to ultimate skin friction (Fs2)";
    const char* const stress = "Limiting pile material stress at working load";
    const CCapacityColumn compression = {
        Load::IDC_CALC_COMP,
        "Calculate compressive capacity",
        {{"Global FoS",
          Load::IDC_GLOBAL,
          "Use global FoS criterion",
          {{"Global factor on ultimate capacity (Fg)", Load::IDC_FG}}},
         {"Partial FoS",
          Load::IDC_PARTIAL,
          "Use partial FoS criterion",
          {{"Partial factor on ultimate skin friction (Fs1)", Load::IDC_FS1},
           {"Partial factor on ultimate end bearing (Fb)", Load::IDC_FB}}},
         {"Shaft FoS", Load::IDC_SHAFT, "Use shaft FoS criterion", {{fs2, Load::IDC_FS2}}},
         {"Limiting Davo Stress",
          Load::IDC_STRESS,
          "Use limiting pile stress criterion",
          {{stress, Load::IDC_LIMIT_STRESS, Load::IDC_STRESS_UNIT}}}}};
    const CCapacityColumn tension = {
        Load::IDC_CALC_TENS,
        "Calculate tensile capacity",
        {{"Shaft FoS", Load::IDC_SHAFT_T, "Use shaft FoS criterion", {{fs2, Load::IDC_FS2_T}}},
         {"Limiting pile stress",
          Load::IDC_STRESS_T,
          "Use limiting pile stress criterion",
          {{stress, Load::IDC_LIMIT_STRESS_T, Load::IDC_STRESS_UNIT_T}}}}};
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(Column(page, compression), 1, wxEXPAND | wxRIGHT, 2 * kGap);
    columns->Add(Column(page, tension), 1, wxEXPAND);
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
