// The controls, groups and captions of the capacity data wizard's pages.
#include "app/dialogs/wx/CapacityDataPages.h"

#include "app/dialogs/core/CapacityDataWizard.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"
#include "app/dialogs/core/EC7PageBase.h"
#include "app/dialogs/wx/DialogLayout.h"
#include "app/dialogs/wx/PresenterPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Method = CCalcMethodPage;
using Load = CWorkingLoadPage;
using Resistance = CDesignResistancePage;
using IS2911 = CIS_2911_Page;
using EC7 = CEC7Page;
using EC7UK = CEC7_UKPage;

// The page gives this width to each box through CapacityValueRow, so a number box is 90 px wide on
// all the pages laid here.
constexpr int kCapacityValueWidth = 90; // px, the factor and stress boxes
// A unit label's caption until the page writes the unit: room for the usual stress units.
constexpr const char* kCapacityUnitRoom = "MPa";
// With kNoteHeight this is the size asked for the method page's note. The sizer may give the note
// more, as it is added there with a share of the spare room.
constexpr int kNoteWidth = 460;  // px
constexpr int kNoteHeight = 230; // px
// Left, right and bottom only: the sub-group is added without wxTOP, so the first one sits close
// under the title of the group around it.
constexpr int kSubGroupGap = 10; // px below each factor sub-group, inside the group around them
// Measures the text alone. The tick square and its gap come on top, so a wrapped check box is
// somewhat wider than this.
constexpr int kCheckWidth = 420; // px, where a long check box caption breaks into lines
// A factor label's caption until the page writes it: room for the longest.
constexpr const char* kFactorLabelRoom = "Shaft resistance factor for set R1 (Compression)";

// A value: its caption (fixed, or the presenter's when the caption has an id), its box and, for a
// value with a unit, its unit label.
struct CValueRow
{
    const char* m_sCaption;
    int m_nEdit;
    // 0 means no unit label: CapacityValueRow tests for it and then adds nothing after the box.
    int m_nUnit = 0;
    // wxID_ANY suits a caption that never changes. As this member comes after the unit, a row that
    // needs a caption id but has no unit must still pass 0 for the unit, as FactorGroup does.
    int m_nCaption = wxID_ANY;
};
// A criterion's group: its check box, then its values.
struct CCriterionGroup
{
    const char* m_sCaption;
    int m_nCheck;
    const char* m_sCheck;
    // Laid in this order inside the group, below its check box. The partial criterion of the
    // working-load page, for example, has two rows and the global one has one.
    std::vector<CValueRow> m_Values;
};
// A capacity: its check box, then its criteria, then values outside them.
struct CCapacityColumn
{
    int m_nCheck;
    const char* m_sCheck;
    // May be empty: the tension column of the design resistance page has no criteria, and Column
    // then goes straight from the check box to m_Values.
    std::vector<CCriterionGroup> m_Groups;
    // Laid below the groups, directly on the page. It defaults to empty so that the working-load
    // columns can leave it out.
    std::vector<CValueRow> m_Values = {};
};

// Builds one line of caption, box and optional unit label, and returns its sizer for the caller to
// add. The caption has proportion 1 and takes the spare width, which pushes the box to the right,
// so boxes of rows added with wxEXPAND line up whatever the length of their captions. A unit label
// takes its room at the right end and moves its box to the left by that much. The parent is the
// static box for a row inside a group and the page itself for a row outside.
wxSizer* CapacityValueRow(CPresenterPage& page, wxWindow* parent, const CValueRow& value)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(page.AddLabel(parent, value.m_nCaption, value.m_sCaption), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             Davo::kControlGap);
    row->Add(page.AddEdit(parent, value.m_nEdit), 0, wxALIGN_CENTER_VERTICAL);
    // The box is looked up by the id it was given a line earlier and the result is used unchecked,
    // so this must stay after AddEdit. The -1 leaves the height to the toolkit.
    page.FindControl(value.m_nEdit)->SetMinSize(wxSize(kCapacityValueWidth, -1));
    // The placeholder text is what gives the label its first width; without it the row would be
    // laid out with no room for the unit that the page writes later.
    if (value.m_nUnit != 0)
        row->Add(page.AddLabel(parent, value.m_nUnit, kCapacityUnitRoom), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                 Davo::kControlGap);
    return row;
}

// Turns the description of a capacity into controls, from top to bottom. The order of creation
// matters as well as the order in the sizer, because wxWidgets moves the Tab key through sibling
// controls in the order they were created.
wxSizer* Column(CPresenterPage& page, const CCapacityColumn& column)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page.AddCheck(&page, column.m_nCheck, column.m_sCheck), 0, wxBOTTOM, Davo::kControlGap);
    for (const CCriterionGroup& criterion : column.m_Groups) {
        wxStaticBoxSizer* group = Davo::FixedGroup(&page, criterion.m_sCaption);
        // The controls of a group are made children of its static box, not of the page. They then
        // show, hide and move with the box, and the rows below must be given the same parent.
        wxWindow* box = group->GetStaticBox();
        group->Add(page.AddCheck(box, criterion.m_nCheck, criterion.m_sCheck), 0, wxALL, 2);
        for (const CValueRow& value : criterion.m_Values)
            group->Add(CapacityValueRow(page, box, value), 0, wxEXPAND | wxALL, 2);
        sizer->Add(group, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    }
    // These rows belong to the capacity and not to a criterion, so their parent is the page.
    for (const CValueRow& value : column.m_Values)
        sizer->Add(CapacityValueRow(page, &page, value), 0, wxEXPAND | wxALL, 2);
    return sizer;
}

// The group "Limiting concrete stress": the limit's check box, the calculation list and the stress.
wxSizer* ConcreteGroup(CPresenterPage& page, const CConcreteStrengthControls& ids, const char* stressCaption)
{
    // Shared by four of the pages. The ids come from the page's own CConcreteStrengthControls, so
    // the same layout serves each page without the controls of one being tied to another; the
    // stress caption is passed in by the caller.
    wxStaticBoxSizer* group = Davo::FixedGroup(&page, "Limiting concrete stress");
    wxWindow* box = group->GetStaticBox();
    group->Add(page.AddCheck(box, ids.m_nLimit, "Limit pile compressive capacity by concrete strength"), 0, wxALL, 2);
    auto* list = new wxBoxSizer(wxHORIZONTAL);
    list->Add(page.AddLabel(box, wxID_ANY, "Concrete strength calculation"), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              Davo::kControlGap);
    // The entries are copied into strings in the order of kCalculations, so a position in the list
    // is a position in that array.
    list->Add(page.AddChoice(box, ids.m_nCalculation,
                             std::vector<std::string>(CConcreteStrengthControls::kCalculations.begin(),
                                                      CConcreteStrengthControls::kCalculations.end())),
              0, wxALIGN_CENTER_VERTICAL);
    group->Add(list, 0, wxEXPAND | wxALL, 2);
    // The fourth member is left at wxID_ANY: this caption is fixed, while the unit label has an id
    // for the page to write to.
    group->Add(CapacityValueRow(page, box, {stressCaption, ids.m_nStress, ids.m_nUnit}), 0, wxEXPAND | wxALL, 2);
    return group;
}

// A caption broken into lines at word boundaries to fit the width in the window's font.
wxString Wrapped(wxWindow* window, const char* caption, int width)
{
    // wxTextWrapper only finds the line breaks and reports them through its two virtual methods,
    // so a small subclass is needed to gather the pieces into one string.
    class CLineBreaker : public wxTextWrapper
    {
    public:
        wxString m_sText;

    protected:
        // Called once for each line, without its line break.
        void OnOutputLine(const wxString& line) override { m_sText += line; }
        // Called between lines and not after the last, so a caption broken into three lines gets
        // two line breaks and no empty line at the end.
        void OnNewLine() override { m_sText += '\n'; }
    };
    CLineBreaker breaker;
    // The text is measured in the font of the window passed in. The callers pass the page, since
    // the check box that will carry the caption does not exist yet.
    breaker.Wrap(window, wxString::FromUTF8(caption), width);
    return breaker.m_sText;
}

// A box whose value the code fixes: it shows the value in grey on the face colour, as the panes show
// a read-only value, and the Tab key passes it by; typing into it does nothing.
void MakeReadOnly(CPresenterPage& page, int edit)
{
    // The box must already have been created, so callers build its row first. If the id finds no
    // control, or one that is not a text box, nothing happens.
    if (auto* text = dynamic_cast<wxTextCtrl*>(page.FindControl(edit))) {
        // This stops typing only: the program can still set the text, so the page can go on
        // writing the value.
        text->SetEditable(false);
        text->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        // Takes the box out of keyboard navigation only; a click can still put the focus in it,
        // for instance to select the text.
        text->DisableFocusFromKeyboard();
    }
}

// The group "Partial Resistance Factors": two sub-groups of three labelled read-only factors. A
// sub-group the page hides takes no room, so the group ends below the last one shown.
wxSizer* FactorGroup(CPresenterPage& page, const CEC7PageBase::CSharedControls& ids)
{
    wxStaticBoxSizer* group = Davo::FixedGroup(&page, "Partial Resistance Factors");
    // One title for each pass of the loop below; a further sub-group needs a title here and a
    // higher loop limit.
    const char* const titles[] = {"DA1 C1", "DA1 C2"};
    for (int sub = 0; sub < 2; ++sub) {
        // Made with AddGroup and an id, unlike the fixed groups, so that the page can find the
        // sub-group and show or hide it. The ids of the sub-groups must be consecutive from
        // m_nFirstGroup.
        wxStaticBoxSizer* factors = page.AddGroup(group->GetStaticBox(), ids.m_nFirstGroup + sub, titles[sub]);
        for (int i = 0; i < CEC7PageBase::kFactorsPerGroup; ++i) {
            // Numbers the factors straight through both sub-groups. With three to a group, the
            // last factor of the second has index 1 * 3 + 2 = 5, so its box is m_nFirstFactor + 5
            // and its caption m_nFirstFactorLabel + 5. Both runs of ids must therefore be
            // consecutive and in the order shown on the page.
            const int index = sub * CEC7PageBase::kFactorsPerGroup + i;
            factors->Add(
                CapacityValueRow(page, factors->GetStaticBox(),
                                 {kFactorLabelRoom, ids.m_nFirstFactor + index, 0, ids.m_nFirstFactorLabel + index}),
                0, wxEXPAND | wxALL, 2);
            // Has to follow the row above, which creates the box that is looked up here.
            MakeReadOnly(page, ids.m_nFirstFactor + index);
        }
        group->Add(factors, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kSubGroupGap);
    }
    return group;
}

// A group of radio buttons with consecutive ids from first, one per caption.
wxStaticBoxSizer* RadioGroup(CPresenterPage& page, const char* caption, int first,
                             std::initializer_list<const char*> captions)
{
    // The sizer is returned as a wxStaticBoxSizer, not a plain wxSizer, so that a caller can reach
    // the box: the IS 2911 page hides it and the EC7 page adds a row inside it.
    wxStaticBoxSizer* group = Davo::FixedGroup(&page, caption);
    int id = first;
    for (const char* radio : captions) {
        // The last argument is true for the first button only. The ids go up by one for each
        // caption, so the order of the captions must match the order of the ids in the page's
        // enum.
        group->Add(page.AddRadio(group->GetStaticBox(), id, radio, id == first), 0, wxALL, 2);
        ++id;
    }
    return group;
}

// Two groups of equal width side by side, with the note below. The country list is always laid out
// here, whatever method is chosen; the layout itself links no control to another.
void LayMethodPage(CPresenterPage& page)
{
    wxSizer* body = page.GetBodySizer();
    wxStaticBoxSizer* method = Davo::FixedGroup(&page, "Calculation Method");
    wxWindow* methodBox = method->GetStaticBox();
    // The buttons are added one by one with their own ids, so these need not be consecutive as
    // they must for RadioGroup. Only the first passes true, as there.
    method->Add(page.AddRadio(methodBox, Method::IDC_WORKING_LOAD, "Working load", true), 0, wxALL, 2);
    method->Add(page.AddRadio(methodBox, Method::IDC_DESIGN_RESISTANCE, "Design resistance", false), 0, wxALL, 2);
    method->Add(page.AddRadio(methodBox, Method::IDC_CODE_BASED, "Code based", false), 0, wxALL, 2);

    wxStaticBoxSizer* code = Davo::FixedGroup(&page, "Design Code");
    wxWindow* codeBox = code->GetStaticBox();
    code->Add(page.AddLabel(codeBox, wxID_ANY, "Country code"), 0, wxALL, 2);
    code->Add(page.AddChoice(codeBox, Method::IDC_COUNTRY_CODE,
                             std::vector<std::string>(Method::kCountryCodes.begin(), Method::kCountryCodes.end())),
              0, wxEXPAND | wxALL, 2);

    // Both groups have proportion 1 and wxEXPAND, so they share the width equally and are as tall
    // as the taller of the two.
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(method, 1, wxEXPAND | wxRIGHT, Davo::kControlGap);
    choices->Add(code, 1, wxEXPAND);
    body->Add(choices, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    // The only item of the body with proportion 1: all height left over goes to the note.
    body->Add(page.AddNote(&page, Method::IDC_NOTE, wxSize(kNoteWidth, kNoteHeight)), 1, wxEXPAND);
}

// The page is described as two tables, one for each capacity, and Column makes the controls from
// them. To add a criterion or a value, add an entry to the table; its ids must be those of the
// page's CONTROL enum.
void LayWorkingLoadPage(CPresenterPage& page)
{
    // These two captions are used in both columns. Only the text is shared: the compression and
    // tension rows have separate ids and so separate boxes.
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
    // Tension has the shaft and stress criteria only; the global and partial factors exist for
    // compression alone.
    const CCapacityColumn tension = {
        Load::IDC_CALC_TENS,
        "Calculate tensile capacity",
        {{"Shaft FoS", Load::IDC_SHAFT_T, "Use shaft FoS criterion", {{fs2, Load::IDC_FS2_T}}},
         {"Limiting pile stress",
          Load::IDC_STRESS_T,
          "Use limiting pile stress criterion",
          {{stress, Load::IDC_LIMIT_STRESS_T, Load::IDC_STRESS_UNIT_T}}}}};
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 for both columns keeps them equally wide although the compression column has
    // more groups. The gap between them is 2 * 6 = 12 px.
    columns->Add(Column(page, compression), 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(Column(page, tension), 1, wxEXPAND);
    page.GetBodySizer()->Add(columns, 1, wxEXPAND);
}

// Uses the same column tables as the working-load page, but with the concrete group across the
// full width below them.
void LayDesignResistancePage(CPresenterPage& page)
{
    const char* const shaft = "Shaft resistance factor";
    const char* const model = "Model factor";
    // The model factor is given in the last member, outside the groups, because it belongs to
    // neither the partial nor the global factors; it appears below both.
    const CCapacityColumn compression = {
        Resistance::IDC_CALC_COMP,
        "Calculate compressive capacity",
        {{"Partial Factors",
          Resistance::IDC_PARTIAL,
          "Use partial factors",
          {{shaft, Resistance::IDC_SHAFT_FACTOR}, {"Base resistance factor", Resistance::IDC_BASE_FACTOR}}},
         {"Global Factor",
          Resistance::IDC_GLOBAL,
          "Use global factors",
          {{"Total resistance factor", Resistance::IDC_TOTAL_FACTOR}}}},
        {{model, Resistance::IDC_MODEL_COMP}}};
    // The empty braces hold the place of the criteria. Without them the two values would be taken
    // as the list of groups.
    const CCapacityColumn tension = {Resistance::IDC_CALC_TENS,
                                     "Calculate tensile capacity",
                                     {},
                                     {{shaft, Resistance::IDC_SHAFT_FACTOR_T}, {model, Resistance::IDC_MODEL_TENS}}};
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(Column(page, compression), 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(Column(page, tension), 1, wxEXPAND);
    wxSizer* body = page.GetBodySizer();
    // Proportion 0 here and for the concrete group, so both keep their natural height and any
    // spare height stays at the bottom of the page.
    body->Add(columns, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    body->Add(ConcreteGroup(page, Resistance::kConcrete, "Limiting concrete compressive stress"), 0, wxEXPAND);
}

// Laid by hand and not with Column, because its controls are not arranged by capacity: the left
// column holds the pile type and the factors of safety, the right one the critical depth and the
// calculation options.
void LayIS2911Page(CPresenterPage& page)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(RadioGroup(page, "Davo Type (Concrete)", IS2911::IDC_DRIVEN_CAST_INSITU,
                         {"Driven cast in-situ", "Bored cast in-situ", "Driven pre-cast", "Bored pre-cast"}),
              0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    // The code's design procedures are not offered: their group stays hidden.
    wxStaticBoxSizer* procedure =
        RadioGroup(page, "Design Procedure", IS2911::IDC_STATIC_FORMULA, {"Static formula", "CPT based", "SPT based"});
    // The three radio buttons are children of this box, so hiding the box hides them too. They are
    // still created, under their own ids.
    procedure->GetStaticBox()->Hide();
    left->Add(procedure, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    left->Add(CapacityValueRow(page, &page, {"Global factor of safety in compression", IS2911::IDC_GLOBAL_COMP}), 0,
              wxEXPAND | wxALL, 2);
    left->Add(CapacityValueRow(page, &page, {"Global factor of safety in tension", IS2911::IDC_GLOBAL_TENS}), 0,
              wxEXPAND | wxALL, 2);
    wxStaticBoxSizer* partial = Davo::FixedGroup(&page, "Partial FoS");
    wxWindow* partialBox = partial->GetStaticBox();
    partial->Add(page.AddCheck(partialBox, IS2911::IDC_PARTIAL, "Use partial FoS in addition to Global FoS"), 0, wxALL,
                 2);
    partial->Add(
        CapacityValueRow(page, partialBox, {"Partial factor on shaft (compression)", IS2911::IDC_PARTIAL_SHAFT}), 0,
        wxEXPAND | wxALL, 2);
    partial->Add(CapacityValueRow(page, partialBox, {"Partial factor on base (compression)", IS2911::IDC_PARTIAL_BASE}),
                 0, wxEXPAND | wxALL, 2);
    // The group has rows both above and below it, hence a gap on both sides.
    left->Add(partial, 0, wxEXPAND | wxTOP | wxBOTTOM, Davo::kControlGap);
    left->Add(
        CapacityValueRow(page, &page, {"Tension reduction factor for skin friction", IS2911::IDC_TENSION_REDUCTION}), 0,
        wxEXPAND | wxALL, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* depth = Davo::FixedGroup(&page, "Critical Depth");
    wxWindow* depthBox = depth->GetStaticBox();
    // The two buttons stand side by side in a sizer of their own, but their parent is still the
    // group's box, as for its other controls.
    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    kinds->Add(page.AddRadio(depthBox, IS2911::IDC_NUM_DIAMETERS, "Number of diameters", true), 0, wxALL, 2);
    kinds->Add(page.AddRadio(depthBox, IS2911::IDC_ABSOLUTE, "Absolute value", false), 0, wxALL, 2);
    // No border here, because each button already brings its own 2 px.
    depth->Add(kinds, 0, wxALL, 0);
    // All four members are given: the caption has an id as well as the unit, so that the page can
    // change both. The text passed here is only the first one shown.
    depth->Add(CapacityValueRow(page, depthBox,
                                {IS2911::kAbsoluteCaption, IS2911::IDC_CRITICAL_DEPTH, IS2911::IDC_DEPTH_UNIT,
                                 IS2911::IDC_DEPTH_CAPTION}),
               0, wxEXPAND | wxALL, 2);
    right->Add(depth, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    wxStaticBoxSizer* material = Davo::FixedGroup(&page, "Material Factors");
    material->Add(page.AddCheck(material->GetStaticBox(), IS2911::IDC_MATERIAL_FACTORS, "Enable material factors"), 0,
                  wxALL, 2);
    right->Add(material, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    // These options share one form, a check box directly on the page, so they are made from a list
    // of id and caption. Their captions are not wrapped, so the longest of them sets how wide the
    // right column has to be.
    for (const auto& [id, caption] : std::initializer_list<std::pair<int, const char*>>{
             {IS2911::IDC_NGAMMA, "Consider N-Gamma in end bearing capacity computation"},
             {IS2911::IDC_OVERBURDEN,
              "Limit effective overburden pressure in skin friction computation to the value at critical depth"},
             {IS2911::IDC_EXCESS_WEIGHT, "Account for excess weight of pile over equivalent soil column"}})
        right->Add(page.AddCheck(&page, id, caption), 0, wxALL, 2);
    right->Add(CapacityValueRow(page, &page, {"Density of pile", IS2911::IDC_DENSITY, IS2911::IDC_DENSITY_UNIT}), 0,
               wxEXPAND | wxALL, 2);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // The left column keeps its natural width and the right one, with proportion 1, takes the
    // rest.
    columns->Add(left, 0, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(right, 1, wxEXPAND);
    wxSizer* body = page.GetBodySizer();
    body->Add(columns, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    body->Add(ConcreteGroup(page, IS2911::kConcrete, "Limiting comcrete compressive stress"), 0, wxEXPAND);
}

// The groups "Design Approach" and "Davo Type" of both Eurocode 7 pages.
void AddApproachAndPileType(CPresenterPage& page, wxSizer* column, const CEC7PageBase::CSharedControls& ids)
{
    // Each group takes three consecutive ids, counted from m_nFirstApproach and m_nFirstPileType,
    // so both Eurocode pages must number their buttons in the order of these captions.
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(RadioGroup(page, "Design Approach", ids.m_nFirstApproach, {"DA1(C1 + C2)", "DA2", "DA3"}), 1,
                wxEXPAND | wxRIGHT, Davo::kControlGap);
    radios->Add(RadioGroup(page, "Davo Type", ids.m_nFirstPileType, {"Driven", "Bored", "CFA"}), 1, wxEXPAND);
    column->Add(radios, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
}

// The approach, procedure and options are on the left and the factors on the right, with the
// concrete group below. The shared helpers get their ids from EC7::kControls; the controls found
// on this page alone are named directly.
void LayEC7Page(CPresenterPage& page)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddApproachAndPileType(page, left, EC7::kControls);
    wxStaticBoxSizer* procedure =
        RadioGroup(page, "Design Procedure", EC7::IDC_MODEL_PILE, {"Model pile", "Alternative method"});
    // Added to the sizer that RadioGroup returned, so the factor stands in the same box, below the
    // two buttons. It can be edited here, whereas the UK page makes its model factor read-only.
    procedure->Add(CapacityValueRow(page, procedure->GetStaticBox(), {"Model factor", EC7::IDC_MODEL_FACTOR}), 0,
                   wxEXPAND | wxALL, 2);
    left->Add(procedure, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    left->Add(CapacityValueRow(page, &page, {"Number of profiles", EC7::IDC_NUM_PROFILES}), 0, wxEXPAND | wxALL, 2);
    // The number is shown for information: the user cannot type another.
    MakeReadOnly(page, EC7::IDC_NUM_PROFILES);
    // The caption is broken beforehand, as a check box does not wrap its own text; in one line it
    // would widen the whole column.
    left->Add(page.AddCheck(&page, EC7::IDC_LOAD_TRANSFER,
                            Wrapped(&page,
                                    "Structure has sufficient stffness to transfer loads from weak piles to "
                                    "strong piles",
                                    kCheckWidth)),
              0, wxALL, 2);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    // wxALIGN_TOP in place of wxEXPAND keeps the group at its own height. Stretched to the height
    // of the left column, its frame would run on below the last factor.
    columns->Add(FactorGroup(page, EC7::kControls), 1, wxALIGN_TOP);
    wxSizer* body = page.GetBodySizer();
    body->Add(columns, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    body->Add(ConcreteGroup(page, EC7::kControls.m_Concrete, "Limiting concrete compressive stress"), 0, wxEXPAND);
}

// Shares the approach, factor and concrete groups with the other Eurocode page through
// EC7UK::kControls. It adds the verification check boxes, the negative skin friction factors and
// the BS 8004 group.
void LayEC7_UKPage(CPresenterPage& page)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddApproachAndPileType(page, left, EC7UK::kControls);
    left->Add(CapacityValueRow(page, &page, {"Model factor", EC7UK::IDC_MODEL_FACTOR}), 0, wxEXPAND | wxALL, 2);
    // Must come after the row above, since it finds the box by its id.
    MakeReadOnly(page, EC7UK::IDC_MODEL_FACTOR);
    const std::pair<int, const char*> verifications[] = {
        {EC7UK::IDC_SLS_VERIFIED,
         "Serviceability is verified by load tests(preliminary/working) carried out on more than 1% of "
         "constructed piles to loads not less than 1.5 times the representative load for which they are designed"},
        {EC7UK::IDC_ML_VERIFIED, "Resistance is verified by a maintained load test taken to the calculated, "
                                 "unfactored, ultimate resistance."}};
    // The captions are sentences, so they are wrapped to the same width as the long check box of
    // the other Eurocode page.
    for (const auto& [id, caption] : verifications)
        left->Add(page.AddCheck(&page, id, Wrapped(&page, caption, kCheckWidth)), 0, wxALL, 2);
    wxStaticBoxSizer* skinFriction = Davo::FixedGroup(&page, "Partial Factors On Negative Skin Friction");
    skinFriction->Add(
        CapacityValueRow(page, skinFriction->GetStaticBox(), {"Set A1 partial factor", EC7UK::IDC_A1_FACTOR}), 0,
        wxEXPAND | wxALL, 2);
    skinFriction->Add(
        CapacityValueRow(page, skinFriction->GetStaticBox(), {"Set A2 partial factor", EC7UK::IDC_A2_FACTOR}), 0,
        wxEXPAND | wxALL, 2);
    left->Add(skinFriction, 0, wxEXPAND | wxTOP | wxBOTTOM, Davo::kControlGap);
    left->Add(
        page.AddCheck(&page, EC7UK::IDC_DETAILED_RESULTS, "Print detailed output of capacities from all combinations"),
        0, wxALL, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    // Added with proportion 0 to a vertical sizer, so the group keeps its own height and the BS
    // 8004 group follows directly below it. When a sub-group is hidden and the page is laid out
    // again, that group moves up.
    right->Add(FactorGroup(page, EC7UK::kControls), 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    wxStaticBoxSizer* bs8004 = Davo::FixedGroup(&page, "BS 8004:2015");
    wxWindow* bs8004Box = bs8004->GetStaticBox();
    bs8004->Add(
        page.AddCheck(bs8004Box, EC7UK::IDC_BS8004, "Enable serviceability check by applying Fos on shaft capacity"), 0,
        wxALL, 2);
    bs8004->Add(
        CapacityValueRow(page, bs8004Box, {"Shaft only resistance factor (Compression)", EC7UK::IDC_SHAFT_ONLY_COMP}),
        0, wxEXPAND | wxALL, 2);
    bs8004->Add(
        CapacityValueRow(page, bs8004Box, {"Shaft only resistance factor (Tension)", EC7UK::IDC_SHAFT_ONLY_TENS}), 0,
        wxEXPAND | wxALL, 2);
    right->Add(bs8004, 0, wxEXPAND);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(right, 1, wxEXPAND);
    wxSizer* body = page.GetBodySizer();
    body->Add(columns, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    body->Add(ConcreteGroup(page, EC7UK::kControls.m_Concrete, "Limiting concrete compressive stress"), 0, wxEXPAND);
}

} // namespace

namespace Davo::CapacityData {

// Connects each page's template id with the function that creates its controls, so that the wizard
// can build a page knowing only its id. A new page needs an entry here, and its id must differ
// from the others because a map holds one entry for each key. The order of the entries has no
// effect on the order of the pages.
std::map<int, CWizardShell::PageLayout> PageLayouts()
{
    return {{Method::kTemplateId, LayMethodPage},
            {Load::kTemplateId, LayWorkingLoadPage},
            {Resistance::kTemplateId, LayDesignResistancePage},
            {EC7::kTemplateId, LayEC7Page},
            {EC7UK::kTemplateId, LayEC7_UKPage},
            {IS2911::kTemplateId, LayIS2911Page}};
}

// Only supplies the window side: it makes a runner that knows the parent and the layouts, and
// passes it to RunCommand with the document, the prompt and the sender. The result of RunCommand
// is returned unchanged.
bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender)
{
    // A local object, so the runner exists only until RunCommand returns and must not be kept
    // beyond that.
    CWizardShellRunner runner(parent, PageLayouts());
    return RunCommand(document, runner, prompt, sender);
}

} // namespace Davo::CapacityData
