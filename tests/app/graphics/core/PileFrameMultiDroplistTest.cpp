// The chart frame's drop-lists against a recording bar and a scripted chart: initialisation, every kind of change, refusals and the size rule.
#include "app/graphics/core/PileFrameMultiDroplist.h"

#include "app/graphics/core/PileViewMultiDroplistChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CSelections = CToolBarMultiDroplist::CSelections;
using CContents = CToolBarMultiDroplist::CContents;
using Log = std::vector<std::string>;

// Gives selections the form used in the expected logs: {0, 2, 1} becomes "(0,2,1)" and an empty
// list "()". The comma is added only once text holds something.
std::string AsText(const CSelections& selections)
{
    std::string text;
    for (const int selection : selections)
        text += (text.empty() ? "" : ",") + std::to_string(selection);
    return "(" + text + ")";
}

// Writes every call, with its arguments, to the log.
class CRecordingBar : public CToolBarMultiDroplist
{
public:
    explicit CRecordingBar(Log& log) : m_Log(log) {}

    bool Initialise(const std::vector<SButtonSetSettings>& declarations, double width) override
    {
        std::string captions;
        for (const SButtonSetSettings& declaration : declarations)
            captions += declaration.m_sCaption;
        // The width is cut to a whole number so that 100.0 is logged as 100; std::to_string of a
        // double would write six decimals.
        m_Log.push_back("Initialise " + captions + " " + std::to_string(static_cast<int>(width)));
        return true;
    }
    // Logs the number of lists and leaves m_Shown alone, as SetSelections does: the test decides
    // what the bar shows, and the frame's stored selections are checked separately.
    void SetDroplistContents(CSelections selections, const CContents& contents) override
    {
        m_Log.push_back("SetDroplistContents " + AsText(selections) + " " + std::to_string(contents.size()));
    }
    void GetSelections(CSelections& selections) const override { selections = m_Shown; }
    void SetSelections(CSelections selections) override { m_Log.push_back("SetSelections " + AsText(selections)); }
    void OnPlus(int droplist) override
    {
        m_Log.push_back("OnPlus " + std::to_string(droplist));
        // The bar moves before the frame reads it, so the offer that follows shows the raised
        // position. OnMinus only logs, so an offer after it shows the old one.
        ++m_Shown[droplist];
    }
    void OnMinus(int droplist) override { m_Log.push_back("OnMinus " + std::to_string(droplist)); }
    void Resize(int width, int height) override
    {
        m_Log.push_back("Resize " + std::to_string(width) + " " + std::to_string(height));
    }
    void ResetSelections() override { m_Log.push_back("ResetSelections"); }
    void Dock() override { m_Log.push_back("Dock"); }

    CSelections m_Shown{0, 0, 0};

private:
    Log& m_Log;
};

// Three drop-lists "a", "b", "c"; its answer to an offer is scripted.
class CScriptedChart : public CPileViewMultiDroplistChart
{
public:
    explicit CScriptedChart(Log& log) : m_Log(log) {}

    void GetDroplistSelections(CSelections& selections) override { selections = m_Current; }
    void GetDroplistTitles(std::vector<SButtonSetSettings>& titles) override
    {
        for (const char* caption : {"a", "b", "c"})
            titles.push_back({caption, 1, true, false});
    }
    bool GetDroplistContents(CSelections& selections, CContents& contents) override
    {
        // Logged before the scripted correction, so the entry shows what the frame offered, not
        // what the chart made of it.
        m_Log.push_back("Offer " + AsText(selections));
        if (m_Correct)
            m_Correct(selections);
        // One list for each selection, which is the 3 at the end of the SetDroplistContents
        // entries.
        contents.assign(selections.size(), {"x", "y", "z"});
        return m_bAccept;
    }
    void OnDroplistAction(int button) override { m_Log.push_back("Action " + std::to_string(button)); }

    CSelections m_Current{0, 2, 1};
    std::function<void(CSelections&)> m_Correct;
    bool m_bAccept = true;

private:
    Log& m_Log;
};

class PileFrameMultiDroplistTest : public testing::Test
{
protected:
    void Initialise()
    {
        m_Frame.SetActiveView(&m_Chart);
        m_Frame.InitialiseDroplists("Model : Chart", 100.0);
    }

    // Declared first because the bar and the chart keep references to it, which puts the calls to
    // both in one sequence. The frame comes last and so is destroyed before them.
    Log m_Log;
    CRecordingBar m_Bar{m_Log};
    CScriptedChart m_Chart{m_Log};
    CPileFrameMultiDroplist m_Frame{m_Bar};
};

TEST_F(PileFrameMultiDroplistTest, InitialisationFillsAndDocksTheBarOnlyForAnAcceptingChart)
{
    Initialise();
    // The chart is asked before the bar is touched, so that a refusal can leave the bar as it was.
    EXPECT_EQ(m_Log, (Log{"Offer (0,2,1)", "Initialise abc 100", "SetDroplistContents (0,2,1) 3", "Dock"}));
    EXPECT_EQ(m_Frame.GetSelections(), (CSelections{0, 2, 1}));
    EXPECT_EQ(m_Frame.GetFrameTitle(), "Model : Chart");
    EXPECT_EQ(m_Chart.GetParentFrame(), &m_Frame);
}

TEST_F(PileFrameMultiDroplistTest, InitialisationTakesTheChartsCorrection)
{
    m_Chart.m_Correct = [](CSelections& selections) { selections[1] = 0; };
    Initialise();
    EXPECT_EQ(m_Log, (Log{"Offer (0,2,1)", "Initialise abc 100", "SetDroplistContents (0,0,1) 3", "Dock"}));
    EXPECT_EQ(m_Frame.GetSelections(), (CSelections{0, 0, 1}));
}

TEST_F(PileFrameMultiDroplistTest, ARefusingChartOrNoChartLeavesTheBarAlone)
{
    m_Chart.m_bAccept = false;
    Initialise();
    EXPECT_EQ(m_Log, Log{"Offer (0,2,1)"});

    m_Log.clear();
    Tarko::CGrGraphView graph;
    // With a plain graph view the title is still taken, but the bar gets no call and the chart
    // that was replaced loses its parent frame.
    m_Frame.SetActiveView(&graph);
    m_Frame.InitialiseDroplists("Other", 100.0);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_Frame.GetFrameTitle(), "Other");
    EXPECT_EQ(m_Chart.GetParentFrame(), nullptr);
}

TEST_F(PileFrameMultiDroplistTest, EveryCommandOffersTheBarsSelections)
{
    struct Case
    {
        int id;
        bool accept;
        Log log;
    };
    // A command may first move the bar or act on the chart; then the bar's selections are offered,
    // and the answer decides between new contents and a return to the stored selections. For 34017
    // the bar goes from (1,0,0) to (2,0,0) before the offer. The ids with an empty log are not
    // handled and leave the stored selections.
    const std::vector<Case> cases{
        {34013, true, {"Offer (1,0,0)", "SetDroplistContents (1,0,0) 3"}},
        {34013, false, {"Offer (1,0,0)", "SetSelections (0,2,1)"}},
        {34017, true, {"OnPlus 0", "Offer (2,0,0)", "SetDroplistContents (2,0,0) 3"}},
        {34022, true, {"OnMinus 1", "Offer (1,0,0)", "SetDroplistContents (1,0,0) 3"}},
        {34029, true, {"Action 1", "Offer (1,0,0)", "SetDroplistContents (1,0,0) 3"}},
        {33015, false, {"Action 7", "Offer (1,0,0)", "SetSelections (0,2,1)"}},
        {33012, true, {"Offer (1,0,0)", "SetDroplistContents (1,0,0) 3"}},
        {34025, true, {}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts again from (0,2,1), since an accepted command replaces the stored
        // selections. A refusal is set only after this call and taken back at the end of the
        // round, so that the initialisation itself is accepted.
        Initialise();
        m_Bar.m_Shown = {1, 0, 0};
        m_Chart.m_bAccept = c.accept;
        m_Log.clear();
        // The return value tells whether the command was handled, not whether the chart accepted:
        // the refused cases also expect true.
        EXPECT_EQ(m_Frame.OnDroplistChanged(c.id), !c.log.empty());
        EXPECT_EQ(m_Log, c.log);
        EXPECT_EQ(m_Frame.GetSelections(), c.accept && !c.log.empty() ? m_Bar.m_Shown : CSelections({0, 2, 1}));
        m_Chart.m_bAccept = true;
    }
}

TEST_F(PileFrameMultiDroplistTest, WithoutAChartEveryChangeRestoresTheStoredSelections)
{
    Initialise();
    m_Frame.SetActiveView(nullptr);
    m_Log.clear();
    for (const int id : {34013, 34017, 34033})
        m_Frame.OnDroplistChanged(id);
    // 34017 still moves the bar before the stored selections are put back, while 34033 logs no
    // Action because there is no chart to take it.
    EXPECT_EQ(m_Log, (Log{"SetSelections (0,2,1)", "OnPlus 0", "SetSelections (0,2,1)", "SetSelections (0,2,1)"}));
}

TEST_F(PileFrameMultiDroplistTest, PlusThenAnActionMakeTwoOffers)
{
    Initialise();
    m_Bar.m_Shown = {0, 2, 1};
    m_Log.clear();
    m_Frame.OnDroplistChanged(34017);
    m_Frame.OnDroplistChanged(34029);
    // The second offer repeats (1,2,1): the action does not move the bar, yet the chart is asked
    // again.
    EXPECT_EQ(m_Log, (Log{"OnPlus 0", "Offer (1,2,1)", "SetDroplistContents (1,2,1) 3", "Action 1", "Offer (1,2,1)",
                          "SetDroplistContents (1,2,1) 3"}));
}

TEST_F(PileFrameMultiDroplistTest, OnlyASizeWithBothDimensionsResizesTheBar)
{
    m_Frame.OnSize(0, 300);
    m_Frame.OnSize(800, 0);
    EXPECT_TRUE(m_Log.empty());
    m_Frame.OnSize(800, 600);
    EXPECT_EQ(m_Log, (Log{"Resize 800 600", "ResetSelections"}));
}

TEST(PileViewMultiDroplistChartTest, TheChartAndItsFrameForgetEachOtherWhicheverGoesFirst)
{
    Log log;
    CRecordingBar bar(log);
    auto frame = std::make_unique<CPileFrameMultiDroplist>(bar);
    {
        CScriptedChart chart(log);
        EXPECT_NE(chart.m_pGraphData, nullptr);
        EXPECT_NE(chart.m_pGraphStyle, nullptr);
        frame->SetActiveView(&chart);
    }
    // The chart has been destroyed by now. A frame that still held it would call into a dead
    // object here.
    frame->InitialiseDroplists("t", 100.0);
    EXPECT_TRUE(log.empty());

    CScriptedChart chart(log);
    frame->SetActiveView(&chart);
    frame.reset();
    EXPECT_EQ(chart.GetParentFrame(), nullptr);
}

} // namespace
