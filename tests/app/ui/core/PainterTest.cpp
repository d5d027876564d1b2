// What every painter leaves out before a device sees it: non-finite coordinates (a polyline breaks there) and empty text.
#include "app/ui/core/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Feeds one table of drawing calls through the IPainter interface and compares what a recorder
// kept with what each row expects. A row's lambda draws on a fresh CRecordingPainter, so no
// primitive or state carries over from the row before. Bad input is mostly mixed with good input
// in the same row, which shows that the good part survives and not merely that nothing was drawn.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Kind = CRecordedPrimitive::KIND;

struct CDrawCase
{
    const char* m_szNote;
    std::function<void(IPainter&)> m_Draw;
    std::vector<Kind> m_Kinds;                     // the primitives recorded, in order
    // Needs one entry per entry of m_Kinds: the loop reads both lists with the same index but
    // compares only the length of m_Kinds with the recording.
    std::vector<std::vector<CPagePoint>> m_Points; // their points
};

TEST(PainterTest, WhatCannotBeDrawnIsLeftOutAndAPolylineBreaksAtABadPoint)
{
    const std::vector<CDrawCase> cases = {
        {"a polyline with a NaN point gives two polylines",
         [](IPainter& p) {
             // The NaN at index 2 ends the run (0,0), (10,10), and a new run starts at (20,0). No
             // segment may bridge the gap from (10,10) to (20,0).
             const std::vector<CPagePoint> points{{0, 0}, {10, 10}, {kNaN, 5}, {20, 0}, {30, 10}};
             p.Polyline(points);
         },
         {Kind::POLYLINE, Kind::POLYLINE},
         {{{0, 0}, {10, 10}}, {{20, 0}, {30, 10}}}},
        {"a run of one point between bad ones draws nothing",
         [](IPainter& p) {
             // One bad coordinate spoils a point, so (1,1) stands alone between two bad neighbours
             // and has nothing to be joined to.
             const std::vector<CPagePoint> points{{kNaN, 0}, {1, 1}, {2, kInf}, {3, 3}, {4, 4}, {kNaN, kNaN}};
             p.Polyline(points);
         },
         {Kind::POLYLINE},
         {{{3, 3}, {4, 4}}}},
        {"a line with an infinite end is dropped, a good one kept",
         [](IPainter& p) {
             p.Line({0, 0}, {kInf, 1});
             p.Line({0, 0}, {5, 6});
         },
         {Kind::LINE},
         {{{0, 0}, {5, 6}}}},
        {"a polygon with a bad point is dropped whole",
         [](IPainter& p) {
             const std::vector<CPagePoint> bad{{0, 0}, {10, kNaN}, {10, 10}};
             const std::vector<CPagePoint> good{{0, 0}, {10, 0}, {10, 10}};
             p.Polygon(bad);
             p.Polygon(good);
         },
         {Kind::POLYGON},
         {{{0, 0}, {10, 0}, {10, 10}}}},
        {"a rectangle, an ellipse and a clip with a bad corner are dropped",
         [](IPainter& p) {
             p.Rectangle({0, 0, kNaN, 1});
             p.Ellipse({kInf, 0, 1, 1});
             p.SetClip({0, -kInf, 1, 1});
             p.Ellipse({0, 0, 4, 2});
         },
         {Kind::ELLIPSE},
         {{{0, 0}, {4, 2}}}},
        {"empty text and text at a bad anchor draw nothing",
         [](IPainter& p) {
             p.Text({0, 0}, "");
             p.Text({kNaN, 0}, "x");
             p.Text({1, 2}, "y");
         },
         {Kind::TEXT},
         {{{1, 2}}}},
        {"a polyline of one point draws nothing",
         [](IPainter& p) {
             const std::vector<CPagePoint> single{{1, 1}};
             p.Polyline(single);
         },
         {},
         {}},
    };
    for (const CDrawCase& row : cases) {
        SCOPED_TRACE(row.m_szNote);
        CRecordingPainter painter;
        row.m_Draw(painter);
        const auto& recorded = painter.GetPrimitives();
        // An ASSERT, because with more primitives than expected the loop below would read past the
        // end of the row's lists.
        ASSERT_EQ(recorded.size(), row.m_Kinds.size());
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(recorded[i].m_eKind, row.m_Kinds[i]) << "primitive " << i;
            EXPECT_EQ(recorded[i].m_Points, row.m_Points[i]) << "primitive " << i;
        }
    }
}

} // namespace
