// A chart in its frame in the running program: the drop-list bar filled from the chart, "+" offering the next item, a refusal making the list jump back.
#include "app/graphics/wx/ChartFrame.h"

#include "app/graphics/core/PileViewMultiDroplistChart.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace PileWindowTest;
using CSelections = CToolBarMultiDroplist::CSelections;

// Two drop-lists of three items; it records the selections offered and may refuse them.
class CTestChart : public CPileViewMultiDroplistChart
{
public:
    // The frame's drop-lists are filled from here; the frame pointer is tested first because
    // GetParentFrame may give null.
    void OnInitialUpdate() override
    {
        if (CPileFrameMultiDroplist* frame = GetParentFrame())
            frame->InitialiseDroplists("Model : Test Chart", 100.0);
    }
    void GetDroplistSelections(CSelections& selections) override { selections = m_Current; }
    void GetDroplistTitles(std::vector<SButtonSetSettings>& titles) override
    {
        titles.push_back({"Cross-section:", 1, true, false});
        titles.push_back({"Soil profile:", 1, true, false});
    }
    // Stands in for a chart that can reject a choice. The offer is recorded and the contents are
    // filled before the refusal is decided, so a refused offer still shows up in m_Offers while
    // m_Current keeps the last accepted selections. With {1, 0} accepted and m_bRefuse set, an
    // offer of {2, 0} is added to m_Offers and m_Current stays {1, 0}.
    bool GetDroplistContents(CSelections& selections, CContents& contents) override
    {
        m_Offers.push_back(selections);
        contents = {{"Section A", "Section B", "Section C"}, {"Profile 1", "Profile 2", "Profile 3"}};
        if (m_bRefuse)
            return false;
        m_Current = selections;
        return true;
    }

    CSelections m_Current{0, 0};
    std::vector<CSelections> m_Offers;
    bool m_bRefuse = false;
};

wxView* MakeTestChartView() { return new CChartView(std::make_unique<CTestChart>()); }

class ChartFrameTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Test Chart", &MakeTestChartView); }
};

// Gathers the labels in the order of the bar's children, so the expected list also checks the
// layout order. Children that are neither static texts nor buttons, such as the wxChoice lists,
// are skipped. The else belongs to the inner if.
std::vector<wxString> Texts(wxWindow& bar)
{
    std::vector<wxString> texts;
    for (const wxWindow* child : bar.GetChildren())
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            texts.push_back(text->GetLabel());
        else if (const auto* button = dynamic_cast<const wxButton*>(child))
            texts.push_back(button->GetLabel());
    return texts;
}

// The index counts buttons alone, across both lists: 0 and 1 are "+" and minus of the first, 2 and
// 3 those of the second. An index past the end throws from at(). The event is handled before
// ProcessWindowEvent returns, so a caller can check the result at once.
void Click(wxWindow& bar, std::size_t buttonIndex)
{
    std::vector<wxButton*> buttons;
    for (wxWindow* child : bar.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
    wxButton* button = buttons.at(buttonIndex);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

TEST_F(ChartFrameTest, TheBarShowsTheChartsListsAndPassesChangesToIt)
{
    auto& view = OpenView<CChartView>();
    auto& chart = dynamic_cast<CTestChart&>(view.GetGraph());
    auto& frame = dynamic_cast<CChartFrame&>(*view.GetFrame());
    CPileToolBarMultiDroplist& bar = frame.GetDroplistBar();
    WindowTest::Pump();
    WindowTest::SaveScreenshot(frame, "chart-frame");

    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(frame.GetTitle(), "Model : Test Chart");
    EXPECT_EQ(Texts(bar), (std::vector<wxString>{"Cross-section:", "+", wxString::FromUTF8("\u2212"),
                                                 "Soil profile:", "+", wxString::FromUTF8("\u2212")}));
    EXPECT_EQ(bar.GetChoice(0)->GetStringSelection(), "Section A");
    EXPECT_EQ(bar.GetChoice(1)->GetStringSelection(), "Profile 1");
    EXPECT_GE(bar.GetChoice(0)->GetSize().GetWidth(), 100);

    Click(bar, 0); // "+" of the first list
    EXPECT_EQ(chart.m_Offers.back(), (CSelections{1, 0}));
    EXPECT_EQ(bar.GetChoice(0)->GetStringSelection(), "Section B");
    Click(bar, 3); // "-" of the second list, at its first item already
    EXPECT_EQ(chart.m_Offers.back(), (CSelections{1, 0}));

    // From {1, 0} the "+" offers {2, 0}, which the chart now refuses. The offer is recorded, yet
    // both the visible list and the frame's selections must be back at index 1, "Section B".
    chart.m_bRefuse = true;
    Click(bar, 0);
    EXPECT_EQ(chart.m_Offers.back(), (CSelections{2, 0}));
    EXPECT_EQ(bar.GetChoice(0)->GetStringSelection(), "Section B");
    EXPECT_EQ(frame.GetDroplists().GetSelections(), (CSelections{1, 0}));

    // A new size lays the frame out again, which must not disturb the selection left after the
    // refusal.
    frame.SetSize(wxSize(700, 500));
    WindowTest::Pump();
    EXPECT_EQ(bar.GetChoice(0)->GetStringSelection(), "Section B");
}

} // namespace
