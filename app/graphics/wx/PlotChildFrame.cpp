// The graphics window's frame: its selector bar's controls, their choices passed to the view, and its window text.
#include "app/graphics/wx/PlotChildFrame.h"

#include "app/ui/PainterView.h"

#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// Builds the row of labelled lists above the plot and ties it to the selector logic in CPlotFrame.
// CPlotFrame works the lists through the bar's interface, while a user's choice goes the other
// way: the child frame turns the control's id into a list index and passes it to CPlotFrame. The
// view is redrawn only when that call returns true.
CPlotSelectorBar::CPlotSelectorBar(wxWindow* parent) : CWrappingBar(parent)
{
    m_Font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_Font.SetPointSize(8);
    SetFont(m_Font);
    for (int list = 0; list < CPlotFrame::SELECTOR_COUNT; ++list) {
        wxBoxSizer* group = AddGroup();
        group->Add(new wxStaticText(this, wxID_ANY, CPlotFrame::kSelectorLabels[list]),
                   wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
        m_Choices[list] = new wxChoice(this, CPlotFrame::kSelectorIds[list]);
        group->Add(m_Choices[list], wxSizerFlags().CentreVertical().Border(wxLEFT | wxTOP | wxBOTTOM | wxRIGHT, 3));
        SetListEntries(*m_Choices[list], {});
    }
}

void CPlotSelectorBar::SetEntries(CPlotFrame::SELECTOR list, const std::vector<std::string>& entries)
{
    wxArrayString items;
    for (const std::string& entry : entries)
        items.Add(wxString::FromUTF8(entry));
    SetListEntries(*GetChoice(list), items);
}

// A position outside the list clears the selection: with 4 entries, 3 picks the last, while 4 or
// -1 leaves none chosen.
void CPlotSelectorBar::Select(CPlotFrame::SELECTOR list, int position)
{
    wxChoice* choice = GetChoice(list);
    choice->SetSelection(position >= 0 && position < static_cast<int>(choice->GetCount()) ? position : wxNOT_FOUND);
}

int CPlotSelectorBar::GetSelection(CPlotFrame::SELECTOR list) const { return GetChoice(list)->GetSelection(); }

void CPlotSelectorBar::EnableList(CPlotFrame::SELECTOR list, bool enable) { GetChoice(list)->Enable(enable); }

// m_Frame is constructed from *m_pBar, so the bar must stay declared before it.
CPlotChildFrame::CPlotChildFrame(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : CTitleFrameEx(document, view, parent, title),
      m_pBar(new CPlotSelectorBar(this)),
      m_Frame(*m_pBar, PileDocOf(document))
{
    SetTopBar(m_pBar);
    m_Frame.PopulateSelectors();
    for (const int id : CPlotFrame::kSelectorIds)
        Bind(wxEVT_CHOICE, &CPlotChildFrame::OnChoice, this, id);
}

// The view gives m_Frame its new title before calling this, which only carries that text to the
// window.
void CPlotChildFrame::OnUpdateFrameTitle()
{
    const wxString title = wxString::FromUTF8(m_Frame.GetTitleText());
    if (GetTitle() != title)
        SetTitle(title);
}

void CPlotChildFrame::OnChoice(wxCommandEvent& event)
{
    const auto& ids = CPlotFrame::kSelectorIds;
    // The id's place in kSelectorIds is the list's index; an id not found there yields
    // SELECTOR_COUNT.
    const auto list = static_cast<CPlotFrame::SELECTOR>(std::find(ids.begin(), ids.end(), event.GetId()) - ids.begin());
    if (list == CPlotFrame::SELECTOR_COUNT) {
        event.Skip();
        return;
    }
    if (m_Frame.OnSelectionChanged(list))
        if (auto* view = dynamic_cast<CPainterView*>(GetView()))
            view->Redraw();
}
