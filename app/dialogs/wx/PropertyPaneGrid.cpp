// The property pane's grid: the list shown as the toolkit's properties, the user's edits passed back, the refill after each refresh.
#include "app/dialogs/wx/PropertyPaneGrid.h"

#include "app/document/ActivePileDoc.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

namespace {

using Tarko::CPropertyItem;

constexpr int kPaneWidth = 400;  // pixels
constexpr int kPaneHeight = 260; // pixels

// Where a property's refusal goes beside the grid's own marks: its name and the refusal's text.
using RefusalShower = std::function<void(const wxString&, const wxString&)>;

// A number shown under the pane's number format; the editor keeps the toolkit's full text. The
// item's range decides what is taken: the toolkit's own test lets NaN ("nan" parses) through.
class CNumberProperty : public wxFloatProperty
{
public:
    CNumberProperty(const wxString& label, const CPropertyItem& item, RefusalShower refused)
        : wxFloatProperty(label, label, item.m_dValue),
          m_Format(item.m_Format),
          m_Item(item),
          m_Refused(std::move(refused))
    {
    }

    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override
    {
        if (m_Item.Accepts(value.GetDouble()))
            return true;
        info.SetFailureMessage(wxString::FromUTF8(m_Item.RefusalText()));
        return false;
    }

    void OnValidationFailure(wxVariant& pendingValue) override
    {
        wxFloatProperty::OnValidationFailure(pendingValue);
        m_Refused(GetLabel(), wxString::FromUTF8(m_Item.RefusalText()));
    }

    wxString ValueToString(wxVariant& value, int argFlags) const override
    {
        if (argFlags & wxPG_FULL_VALUE)
            return wxFloatProperty::ValueToString(value, argFlags);
        return Kelm::StringFrom(value.GetDouble(), m_Format);
    }

private:
    Tarko::Util::CNumFormat m_Format;
    CPropertyItem m_Item; // its name and range
    RefusalShower m_Refused;
};

// A whole number: the item's range decides what is taken, and a refusal is worded as the numbers'.
class CWholeNumberProperty : public wxIntProperty
{
public:
    CWholeNumberProperty(const wxString& label, const CPropertyItem& item, RefusalShower refused)
        : wxIntProperty(label, label, item.m_iValue), m_Item(item), m_Refused(std::move(refused))
    {
    }

    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override
    {
        if (m_Item.Accepts(static_cast<double>(value.GetLong())))
            return true;
        info.SetFailureMessage(wxString::FromUTF8(m_Item.RefusalText()));
        return false;
    }

    void OnValidationFailure(wxVariant& pendingValue) override
    {
        wxIntProperty::OnValidationFailure(pendingValue);
        m_Refused(GetLabel(), wxString::FromUTF8(m_Item.RefusalText()));
    }

private:
    CPropertyItem m_Item; // its name and range
    RefusalShower m_Refused;
};

// A range's bound as the toolkit's long, for a whole number's range.
long WholeBound(double bound)
{
    return static_cast<long>(std::clamp(bound, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

wxPGProperty* MakeProperty(const CPropertyItem& item, const RefusalShower& refused)
{
    const wxString name = wxString::FromUTF8(item.m_sName);
    wxPGProperty* property = nullptr;
    switch (item.m_eKind) {
    case CPropertyItem::CHECK_BOX:
        property = new wxBoolProperty(name, name, item.m_bValue);
        property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        break;
    case CPropertyItem::LIST: {
        wxArrayString choices;
        for (const std::string& choice : item.m_Choices)
            choices.Add(wxString::FromUTF8(choice));
        property = new wxEnumProperty(name, name, choices, wxArrayInt(), item.m_iValue);
        break;
    }
    case CPropertyItem::NUMBER:
        property = new CNumberProperty(name, item, refused);
        property->SetAttribute(wxPG_ATTR_MIN, item.m_Range.m_dMin);
        property->SetAttribute(wxPG_ATTR_MAX, item.m_Range.m_dMax);
        break;
    case CPropertyItem::WHOLE_NUMBER:
        property = new CWholeNumberProperty(name, item, refused);
        property->SetAttribute(wxPG_ATTR_MIN, WholeBound(item.m_Range.m_dMin));
        property->SetAttribute(wxPG_ATTR_MAX, WholeBound(item.m_Range.m_dMax));
        break;
    case CPropertyItem::TEXT: {
        const wxString text = wxString::FromUTF8(item.m_sValue);
        // Lines are edited in the toolkit's text box behind the property's button.
        property = item.m_bMultiLine ? static_cast<wxPGProperty*>(new wxLongStringProperty(name, name, text))
                                     : new wxStringProperty(name, name, text);
        break;
    }
    }
    property->SetClientData(reinterpret_cast<void*>(static_cast<wxIntPtr>(item.m_nID)));
    property->SetHelpString(wxString::FromUTF8(item.m_sDescription));
    return property;
}

} // namespace

CPropertyGridPane::CPropertyGridPane(wxWindow* parent, std::unique_ptr<CPilePaneModifyProperties> pane)
    : CPropertyPane(parent, pane->GetUpdateHint()), m_pPane(std::move(pane))
{
    // Docked beside the documents; a long name shows in full in the description box.
    SetInitialSize(wxSize(kPaneWidth, kPaneHeight));
    // Made at the pane's size: at the toolkit's default size its description box would be laid out
    // narrower than nothing.
    m_pManager = new wxPropertyGridManager(this, wxID_ANY, wxDefaultPosition, wxSize(kPaneWidth, kPaneHeight),
                                           wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER);
    m_pManager->AddPage();
    // Refusals go to the status bar: the toolkit's message box would stop the edit in a modal loop.
    GetGrid().SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_BEEP | wxPG_VFB_MARK_CELL |
                                           wxPG_VFB_SHOW_MESSAGE_ON_STATUSBAR);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pManager, 1, wxEXPAND);
    SetSizer(sizer);
    m_nDescriptionHeight = m_pManager->GetDescBoxHeight();
    m_pManager->Bind(wxEVT_PG_CHANGED, &CPropertyGridPane::OnChanged, this);
    Bind(wxEVT_IDLE, &CPropertyGridPane::OnIdle, this);
    Bind(wxEVT_SIZE, &CPropertyGridPane::OnSize, this);
}

wxPropertyGrid& CPropertyGridPane::GetGrid() { return *m_pManager->GetGrid(); }

int CPropertyGridPane::IdOf(const wxPGProperty* property)
{
    return property ? static_cast<int>(reinterpret_cast<wxIntPtr>(property->GetClientData())) : 0;
}

wxPGProperty* CPropertyGridPane::FindProperty(int id)
{
    for (wxPropertyGridIterator it = GetGrid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
        if (!(*it)->IsCategory() && IdOf(*it) == id)
            return *it;
    }
    return nullptr;
}

void CPropertyGridPane::UpdatePane(wxView*, long, wxObject*)
{
    // The refresh may come from inside the grid's own edit event: the grid is rebuilt after it.
    if (m_bRefillPending)
        return;
    m_bRefillPending = true;
    CallAfter([this] {
        m_bRefillPending = false;
        Refill();
    });
}

void CPropertyGridPane::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_bFilled || GetActivePileDoc() != m_pShownDocument)
        Refill();
}

void CPropertyGridPane::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Several panes docked one above another are short: the properties keep two thirds of each.
    const int height = std::min(m_nDescriptionHeight, GetClientSize().GetHeight() / 3);
    if (height > 0 && height != m_pManager->GetDescBoxHeight())
        m_pManager->SetDescBoxHeight(height);
}

void CPropertyGridPane::OnChanged(wxPropertyGridEvent& event)
{
    wxPGProperty* property = event.GetProperty();
    const int id = IdOf(property);
    CPropertyItem* item = property ? m_pPane->GetList().Find(id) : nullptr;
    if (!item)
        return;
    // The grid shows another model than the active one (the idle refill has not come yet): the
    // values of one model are never written into another; the grid is refilled instead.
    if (GetActivePileDoc() != m_pShownDocument) {
        UpdatePane(nullptr, 0, nullptr);
        return;
    }
    const wxVariant value = property->GetValue();
    switch (item->m_eKind) {
    case CPropertyItem::CHECK_BOX: item->m_bValue = value.GetBool(); break;
    case CPropertyItem::LIST: item->m_iValue = property->GetChoiceSelection(); break;
    case CPropertyItem::NUMBER:
        // Never a value outside the range into the model, whatever let it through.
        if (!item->Accepts(value.GetDouble())) {
            UpdatePane(nullptr, 0, nullptr);
            return;
        }
        item->m_dValue = value.GetDouble();
        break;
    case CPropertyItem::WHOLE_NUMBER:
        if (!item->Accepts(static_cast<double>(value.GetLong()))) {
            UpdatePane(nullptr, 0, nullptr);
            return;
        }
        item->m_iValue = static_cast<int>(value.GetLong());
        break;
    case CPropertyItem::TEXT: item->m_sValue = value.GetString().utf8_string(); break;
    }
    m_nReselectID = id;
    m_pPane->PropertyChanged(id);
    ShowFields();
}

void CPropertyGridPane::Refill()
{
    m_bFilled = true;
    // The row the user edited here, else the row selected before, is selected again: its help line
    // is written anew, in the units and words of the model as it is now.
    const bool edited = m_nReselectID != 0;
    const int selected = edited ? m_nReselectID : IdOf(GetGrid().GetSelection());
    m_nReselectID = 0;
    const bool sameDocument = m_pShownDocument == GetActivePileDoc();
    m_pShownDocument = GetActivePileDoc();
    m_pPane->Fill();
    ShowList();
    wxPGProperty* property = selected != 0 && sameDocument ? FindProperty(selected) : nullptr;
    // A property the model now hides (another stage's, another load type's) is not selected again:
    // the toolkit would show its value box alone, without its name.
    if (property != nullptr && property->HasFlag(wxPG_PROP_HIDDEN))
        property = nullptr;
    if (property == nullptr) {
        m_pManager->SetDescription(wxString(), wxString());
        return;
    }
    GetGrid().SelectProperty(property, false);
    if (edited) {
        GetGrid().EnsureVisible(property);
        GetGrid().SetFocus();
    }
    // A selection made here sends no event, so the description box is told itself.
    m_pManager->SetDescription(property->GetLabel(), property->GetHelpString());
}

void CPropertyGridPane::ShowList()
{
    wxPropertyGrid& grid = GetGrid();
    grid.Freeze();
    grid.Clear();
    for (const Tarko::CPropertyGroup& group : m_pPane->GetList().GetGroups()) {
        wxPGProperty* category = grid.Append(new wxPropertyCategory(wxString::FromUTF8(group.m_sName)));
        for (const CPropertyItem& item : group.m_Items) {
            wxPGProperty* property =
                grid.AppendIn(category, MakeProperty(item, [this](const wxString& name, const wxString& refusal) {
                                  ShowRefusal(name, refusal);
                              }));
            grid.SetPropertyReadOnly(property, !item.m_bEditable);
            // The toolkit draws a read-only property as any other: grey tells the user.
            if (!item.m_bEditable)
                grid.SetPropertyTextColour(property, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        }
    }
    ShowFields();
    grid.Thaw();
}

void CPropertyGridPane::ShowRefusal(const wxString& name, const wxString& refusal)
{
    m_pManager->SetDescription(name, refusal);
}

void CPropertyGridPane::ShowFields()
{
    for (const Tarko::CPropertyItem* item : m_pPane->GetList().GetItems()) {
        if (wxPGProperty* property = FindProperty(item->m_nID))
            GetGrid().HideProperty(property, !item->m_bShown);
    }
    // The toolkit leaves the value box of a selected property that it hides on the screen.
    if (const wxPGProperty* selection = GetGrid().GetSelection(); selection && selection->HasFlag(wxPG_PROP_HIDDEN))
        GetGrid().ClearSelection();
}
