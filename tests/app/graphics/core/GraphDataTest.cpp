// A graph's title, subtitle and curve list: set by index, deleted by range.
#include "app/graphics/core/GraphData.h"

#include <gtest/gtest.h>

namespace {

using Tarko::Data::CCurveData;
using Tarko::Data::CGraphData;

// The name marks a curve, so the test can tell which one sits at an index after deletions shift
// the list.
CCurveData Named(const std::string& name)
{
    CCurveData curve;
    curve.SetName(name);
    return curve;
}

TEST(GraphDataTest, SetCurveGrowsTheListAndDeleteCurveTakesARange)
{
    CGraphData graph;
    graph.SetTitle("phi - Ak Curve");
    graph.SetSubTitle("No polynomial curve fit");
    EXPECT_EQ(graph.GetTitle(), "phi - Ak Curve");
    EXPECT_EQ(graph.GetSubTitle(), "No polynomial curve fit");

    // Setting index 3 of an empty list makes it four long, with default curves at 0 to 2.
    graph.SetCurve(3, Named("d"));
    ASSERT_EQ(graph.NumCurve(), 4);
    EXPECT_EQ(graph.GetCurve(0).GetNumPoint(), 0) << "the curves before it are empty";
    EXPECT_EQ(graph.GetCurve(3).GetName(), "d");
    graph.SetCurve(1, Named("b"));
    graph.SetCurve(-1, Named("nothing"));
    EXPECT_EQ(graph.NumCurve(), 4);
    EXPECT_EQ(graph.GetCurve(1).GetName(), "b");

    // Both ends included; a range past the end stops there.
    graph.DeleteCurve(1, 2);
    // Removing 1 and 2 of four keeps the old 0 and 3, so "d" moves from index 3 to 1.
    ASSERT_EQ(graph.NumCurve(), 2);
    EXPECT_EQ(graph.GetCurve(1).GetName(), "d");
    graph.DeleteCurve(5, 9);
    EXPECT_EQ(graph.NumCurve(), 2);
    graph.DeleteCurve(0, graph.NumCurve() - 1);
    EXPECT_EQ(graph.NumCurve(), 0);
    // The list is now empty, so this call is DeleteCurve(0, -1) and must do nothing.
    graph.DeleteCurve(0, graph.NumCurve() - 1);
    EXPECT_EQ(graph.NumCurve(), 0);
}

} // namespace
