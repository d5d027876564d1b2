// CPlotSelectorBar and CPlotChildFrame: the Graphical Output window's frame: a one-row bar of five labelled lists above the graphics view, each choice passed to the view.
#pragma once

#include "app/graphics/core/PlotFrame.h"
#include "app/ui/TitleFrameEx.h"
#include "app/ui/WrappingBar.h"

#include <wx/font.h>

#include <array>

class wxChoice;

// Per list a label and a read-only choice with the list's control id, in the system's small GUI
// font (8 points); each label stays beside its list, each list as wide as its longest entry, and
// the pairs wrap into further rows where the frame is too narrow for one. A choice's wxEVT_CHOICE
// goes up to the frame.
class CPlotSelectorBar : public CWrappingBar, public CPlotFrame::ISelectorBar
{
public:
    explicit CPlotSelectorBar(wxWindow* parent);

    void SetEntries(CPlotFrame::SELECTOR list, const std::vector<std::string>& entries) override;
    void Select(CPlotFrame::SELECTOR list, int position) override;
    int GetSelection(CPlotFrame::SELECTOR list) const override;
    void EnableList(CPlotFrame::SELECTOR list, bool enable) override;

    wxChoice* GetChoice(CPlotFrame::SELECTOR list) const { return m_Choices.at(list); }

private:
    wxFont m_Font;
    std::array<wxChoice*, CPlotFrame::SELECTOR_COUNT> m_Choices{};
};

// The child frame of a graphics view: the selector bar above the view's window, its lists filled
// from the document when the frame is made. The view records itself in the frame (GetPlotFrame)
// at its initial update and gives the title text; a choice changes the view, which redraws. The
// window text is the title text the view last gave.
class CPlotChildFrame : public Tarko::CTitleFrameEx
{
public:
    CPlotChildFrame(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);

    void OnUpdateFrameTitle() override;

    CPlotSelectorBar& GetSelectorBar() const { return *m_pBar; }
    CPlotFrame& GetPlotFrame() { return m_Frame; }

private:
    void OnChoice(wxCommandEvent& event);

    CPlotSelectorBar* m_pBar;
    CPlotFrame m_Frame;
};
