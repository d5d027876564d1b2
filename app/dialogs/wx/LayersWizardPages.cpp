// The controls, groups and captions of the Layers Wizard's pages, and the wizard run over a window.
#include "app/dialogs/wx/LayersWizardPages.h"

#include "app/dialogs/core/MatWizPropertySheet.h"
#include "app/dialogs/wx/DialogLayout.h"
#include "app/dialogs/wx/PresenterPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

namespace {

using Page = CMatWizPage;
using General = CMatWizGeneralData;

constexpr int kLayersValueWidth = 110; // px, the number boxes and lists
constexpr int kNameWidth = 220;        // px, the name list: room for "<Add new material>"
constexpr int kLayersListWidth = 230;  // px, the lists the pages fill: room for "Berezantzev - Only Bk Curve"
// A unit label's caption until the page writes the unit: room for the usual units.
constexpr const char* kLayersUnitRoom = "kN/m3 OD";

// A caption in the pages' mark-up as the toolkit draws it: the toolkit's mark-up has no <sub>, but
// a smaller span lowered below the line looks the same; the Greek letters are named.
wxString MarkupOf(const char* caption)
{
    wxString markup = wxString::FromUTF8(caption);
    const std::pair<const char*, const char*> replacements[] = {{"<sub>", "<span rise='-3000' size='smaller'>"},
                                                                {"</sub>", "</span>"},
                                                                {"&phi;", "φ"},
                                                                {"&beta;", "β"},
                                                                {"&delta;", "δ"}};
    for (const auto& [from, to] : replacements)
        markup.Replace(from, wxString::FromUTF8(to));
    return markup;
}

wxStaticText* MarkupLabel(CPresenterPage& page, wxWindow* parent, int id, const char* caption)
{
    wxStaticText* label = page.AddLabel(parent, id, "");
    label->SetLabelMarkup(MarkupOf(caption));
    return label;
}

// Rows of a caption, a control and, where it has one, a unit label.
class CRows
{
public:
    CRows(CPresenterPage& page, wxWindow* parent)
        : m_Page(page), m_pParent(parent), m_pGrid(new wxFlexGridSizer(3, 2, Davo::kControlGap))
    {
        m_pGrid->AddGrowableCol(0, 1);
    }
    wxFlexGridSizer* Grid() const { return m_pGrid; }

    // A number box; unit 0 for none; captionId wxID_ANY for a fixed caption.
    void Edit(const char* caption, int edit, int unit = 0, int captionId = wxID_ANY)
    {
        wxWindow* box = m_Page.AddEdit(m_pParent, edit);
        box->SetMinSize(wxSize(kLayersValueWidth, -1));
        Add(caption, captionId, box, unit);
    }
    // A list; entries empty when the presenter fills it.
    void Choice(const char* caption, int list, const std::vector<std::string>& entries = {})
    {
        wxWindow* choice = m_Page.AddChoice(m_pParent, list, entries);
        choice->SetMinSize(wxSize(kLayersListWidth, -1));
        Add(caption, wxID_ANY, choice, 0);
    }
    // A check box across the row.
    void Check(const char* caption, int check)
    {
        m_pGrid->Add(m_Page.AddCheck(m_pParent, check, caption), 0, wxALIGN_CENTER_VERTICAL);
        m_pGrid->AddSpacer(0);
        m_pGrid->AddSpacer(0);
    }
    void Combo(const char* caption, int list)
    {
        wxWindow* combo = m_Page.AddCombo(m_pParent, list);
        combo->SetMinSize(wxSize(kNameWidth, -1));
        Add(caption, wxID_ANY, combo, 0);
    }

private:
    void Add(const char* caption, int captionId, wxWindow* control, int unit)
    {
        m_pGrid->Add(MarkupLabel(m_Page, m_pParent, captionId, caption), 0, wxALIGN_CENTER_VERTICAL);
        m_pGrid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        if (unit != 0)
            m_pGrid->Add(m_Page.AddLabel(m_pParent, unit, kLayersUnitRoom), 0, wxALIGN_CENTER_VERTICAL);
        else
            m_pGrid->AddSpacer(0);
    }

    CPresenterPage& m_Page;
    wxWindow* m_pParent;
    wxFlexGridSizer* m_pGrid;
};

// The group of M1, M2 and M3 under its caption (the presenter may write it).
void AddFactorGroup(CPresenterPage& page, const char* caption)
{
    wxStaticBoxSizer* group = page.AddGroup(&page, Page::IDC_FACTOR_GROUP, caption);
    CRows rows(page, group->GetStaticBox());
    rows.Edit("M1", Page::IDC_M1, 0, Page::IDC_M1_LABEL);
    rows.Edit("M2", Page::IDC_M2, 0, Page::IDC_M2_LABEL);
    rows.Edit("M3", Page::IDC_M3, 0, Page::IDC_M3_LABEL);
    group->Add(rows.Grid(), 0, wxEXPAND | wxALL, 2);
    page.GetBodySizer()->Add(group, 0, wxEXPAND | wxTOP, Davo::kControlGap);
}

// The skin-friction pages' rows after their parameters: qs at the top and base, the limit's type and
// maximum; then the grid into the page and the factor group.
void FinishSkinFrictionPage(CPresenterPage& page, CRows& rows, int limitType)
{
    rows.Edit("Limiting skin friction stress q<sub>s</sub> at top of layer", Page::IDC_TOP, Page::IDC_TOP_UNIT);
    rows.Edit("Limiting skin friction stress q<sub>s</sub> at base of layer", Page::IDC_BASE, Page::IDC_BASE_UNIT);
    rows.Choice("Limiting skin friction stress type", limitType);
    rows.Edit("Value of maximum limiting skin friction stress", Page::IDC_MAX_VALUE, Page::IDC_MAX_UNIT);
    page.GetBodySizer()->Add(rows.Grid(), 0, wxEXPAND);
    AddFactorGroup(page, "Material factors on qs");
}

void AddEndBearingLimits(CRows& rows, int check)
{
    rows.Edit("Limiting end bearing stress q<sub>b</sub> at top of layer", Page::IDC_TOP, Page::IDC_TOP_UNIT);
    rows.Edit("Limiting end bearing stress q<sub>b</sub> at base of layer", Page::IDC_BASE, Page::IDC_BASE_UNIT);
    rows.Check("Specify maximum limiting end bearing stress", check);
    rows.Edit("Value of maximum limiting end bearing stress", Page::IDC_MAX_VALUE, Page::IDC_MAX_UNIT);
}

void LayGeneralPage(CPresenterPage& page)
{
    CRows rows(page, &page);
    rows.Choice("Material type", General::IDC_TYPE, {"Drained", "Undrained"});
    rows.Combo("Material name*", General::IDC_NAME);
    rows.Edit("Unit weight", General::IDC_UNIT_WEIGHT, General::IDC_UNIT_WEIGHT_UNIT);
    rows.Edit(General::kLevelCaption, General::IDC_LEVEL, General::IDC_LEVEL_UNIT, General::IDC_LEVEL_CAPTION);
    rows.Edit("Material factor for soil strength", General::IDC_STRENGTH_FACTOR);
    rows.Edit("C<sub>u</sub> at top of layer", General::IDC_CU_TOP, General::IDC_CU_TOP_UNIT);
    rows.Edit("C<sub>u</sub> at bottom of layer", General::IDC_CU_BOTTOM, General::IDC_CU_BOTTOM_UNIT);
    wxSizer* body = page.GetBodySizer();
    body->Add(rows.Grid(), 0, wxEXPAND);
    body->Add(page.AddCheck(&page, General::IDC_NEGATIVE_SF, "Layer contributes to negative skin friction"), 0,
              wxTOP | wxBOTTOM, Davo::kControlGap);

    auto* note = new wxStaticBoxSizer(wxVERTICAL, &page, "* Note");
    for (const char* line : {"1. To select existing material select the desired material from the dropdown list.",
                             "2. To use new material type the new material name in the combo box.",
                             "3. New material name should not clash with existing material names."})
        note->Add(page.AddLabel(note->GetStaticBox(), wxID_ANY, line), 0, wxALL, 2);
    body->Add(note, 0, wxEXPAND | wxTOP, Davo::kControlGap);

    // Focusing the name list clears the new-material entry for a name to be typed.
    auto* general = dynamic_cast<General*>(&page.GetPresenter());
    wxWindow* names = page.FindControl(General::IDC_NAME);
    if (general == nullptr || names == nullptr)
        return;
    names->Bind(wxEVT_SET_FOCUS, [&page, general](wxFocusEvent& event) {
        page.ReadControls();
        general->OnNameFocus();
        page.ApplyStates();
        event.Skip();
    });
}

void LayDrainedSFPage(CPresenterPage& page)
{
    CRows rows(page, &page);
    rows.Choice("Skin friction computation method", Page::IDC_METHOD);
    rows.Edit("&beta;", CMatWizDrainedSF::IDC_BETA);
    rows.Edit("&delta; (degrees)", CMatWizDrainedSF::IDC_DELTA);
    rows.Edit("K", CMatWizDrainedSF::IDC_K);
    FinishSkinFrictionPage(page, rows, CMatWizDrainedSF::IDC_LIMIT_TYPE);
}

void LayDrainedEBPage(CPresenterPage& page)
{
    CRows rows(page, &page);
    rows.Choice("End bearing computation method", Page::IDC_METHOD);
    rows.Edit("N<sub>q</sub>", CMatWizDrainedEB::IDC_NQ);
    rows.Edit("&phi;' (degrees)", CMatWizDrainedEB::IDC_PHI);
    rows.Edit("&phi;<sub>D</sub> (degrees)", CMatWizDrainedEB::IDC_PHI_D);
    rows.Edit("&phi;<sub>cv</sub>' (degrees)", CMatWizDrainedEB::IDC_PHI_CV);
    rows.Edit("I<sub>r</sub>", CMatWizDrainedEB::IDC_ID);
    AddEndBearingLimits(rows, CMatWizDrainedEB::IDC_MAX_CHECK);
    rows.Choice("N<sub>q</sub>-&phi; curve", CMatWizDrainedEB::IDC_CURVE);
    page.GetBodySizer()->Add(rows.Grid(), 0, wxEXPAND);
    AddFactorGroup(page, CMatWizDrainedEB::kFactorsOnNq);
}

void LayUndrainedSFPage(CPresenterPage& page)
{
    CRows rows(page, &page);
    rows.Choice("Skin friction computation method", Page::IDC_METHOD);
    rows.Edit("a", CMatWizUndrainedSF::IDC_ALPHA);
    FinishSkinFrictionPage(page, rows, CMatWizUndrainedSF::IDC_LIMIT_TYPE);
}

void LayUndrainedEBPage(CPresenterPage& page)
{
    CRows rows(page, &page);
    rows.Choice("End bearing computation method", Page::IDC_METHOD);
    rows.Edit("N<sub>c</sub>", CMatWizUndrainedEB::IDC_NC);
    AddEndBearingLimits(rows, CMatWizUndrainedEB::IDC_MAX_CHECK);
    page.GetBodySizer()->Add(rows.Grid(), 0, wxEXPAND);
    AddFactorGroup(page, CMatWizDrainedEB::kFactorsOnQb);
}

} // namespace

namespace Davo::LayersWizard {

std::map<int, CWizardShell::PageLayout> PageLayouts()
{
    return {{General::kPageId, LayGeneralPage},
            {CMatWizDrainedSF::kPageId, LayDrainedSFPage},
            {CMatWizDrainedEB::kPageId, LayDrainedEBPage},
            {CMatWizUndrainedSF::kPageId, LayUndrainedSFPage},
            {CMatWizUndrainedEB::kPageId, LayUndrainedEBPage}};
}

std::unique_ptr<CMatWizPropertySheet> RunWizardWindow(wxWindow* parent, CPileData& model, int profile, int row,
                                                      IShellPrompt& prompt)
{
    CWizardShellRunner runner(parent, PageLayouts());
    return RunLayersWizard(model, profile, row, runner, prompt);
}

} // namespace Davo::LayersWizard
