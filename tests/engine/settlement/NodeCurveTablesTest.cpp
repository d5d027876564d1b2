// Tests of the node tables of a load-transfer pile on their own: the reader, where an answer can lie, and the walk from the toe, on two-node piles worked by hand.
#include "engine/settlement/NodeCurveTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace NodeCurveTablesTest {

using Tarko::Data::CTable;

constexpr double kNone = std::numeric_limits<double>::infinity();

CTable Table(const std::vector<std::pair<double, double>>& points)
{
    CTable table;
    for (const auto& [x, y] : points)
        table.AddPoint({static_cast<float>(x), static_cast<float>(y)});
    return table;
}

// m: a table's x as it keeps it.
double Kept(double x) { return static_cast<float>(x); }

// A two-node pile: the head's t-z table, the toe's t-z table and its tip-load table.
CNodeCurveTables TwoNodes(const CTable& head, const CTable& toe, const CTable& tip)
{
    CNodeCurveTables tables;
    tables.Assign({head, toe, tip});
    return tables;
}

// The soil's displacement at the two nodes (m), the loads on them (N) and the bar between them (N/m).
CNodeCurveTables::CPile Pile(std::pair<double, double> soil, std::pair<double, double> loads, double bar)
{
    return {{soil.first, soil.second}, {loads.first, loads.second}, {bar, bar}};
}

// ---- The reader ----

// A softening table: up at 10 kN/m to 100 N at 10 mm, down at 3 kN/m to 40 N at 30 mm, flat to
// 50 mm. A node reads the segment it moves along and the next point it meets that way; at a point it
// moves along the segment beyond it, which moving down is the one below the point: the point it
// stands on is passed over, and the next it meets is the one before. A point within a picometre
// counts as reached. No direction is read as up the table.
TEST(NodeCurveTablesTest, TheReaderGivesTheSegmentAndTheNextPointTheWayTheNodeMoves)
{
    const CNodeCurveTables tables =
        TwoNodes(Table({{0.0, 0.0}, {0.01, 100.0}, {0.03, 40.0}, {0.05, 40.0}}), CTable(), CTable());
    const double p1 = Kept(0.01), p2 = Kept(0.03), p3 = Kept(0.05);
    const double up = 100.0 / p1, down = -60.0 / (p2 - p1); // N/m
    struct CRow
    {
        const char* note;
        double x, direction;
        double force, slope, next;
    };
    const CRow rows[] = {
        {"mid first segment, up", 0.005, 1.0, 50.0, up, p1},
        {"mid first segment, down", 0.005, -1.0, 50.0, up, 0.0},
        {"mid first segment, no direction", 0.005, 0.0, 50.0, up, kNone},
        {"at the peak, up", p1, 1.0, 100.0, down, p2},
        {"at the peak, down: the point passed over", p1, -1.0, 100.0, up, 0.0},
        {"at the peak, no direction: up", p1, 0.0, 100.0, down, kNone},
        {"a half picometre above the peak, down", p1 + 5e-13, -1.0, 100.0, up, 0.0},
        {"a half picometre below the peak, up: reached", p1 - 5e-13, 1.0, 100.0, down, p2},
        {"on the flat stretch, down", 0.04, -1.0, 40.0, 0.0, p2},
        {"at the last point, up", p3, 1.0, 40.0, 0.0, kNone},
        {"at the last point, down", p3, -1.0, 40.0, 0.0, p2},
        {"beyond the last point, down", 0.06, -1.0, 40.0, 0.0, p3},
        {"before the first point, up", -0.01, 1.0, 0.0, 0.0, 0.0},
        {"before the first point, down", -0.01, -1.0, 0.0, 0.0, -kNone},
        {"at the first point, down", 0.0, -1.0, 0.0, 0.0, -kNone},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        // Without a cursor, and with one left before every point or beyond them all.
        for (const std::optional<std::size_t> start :
             {std::optional<std::size_t>(), std::optional<std::size_t>(0), std::optional<std::size_t>(4)}) {
            SCOPED_TRACE(start ? "cursor from " + std::to_string(*start) : std::string("no cursor"));
            std::size_t cursor = start.value_or(0);
            const CNodeCurveTables::CReading r = tables.Read(1, row.x, row.direction, start ? &cursor : nullptr);
            EXPECT_NEAR(r.m_dForce, row.force, 1e-5);
            EXPECT_NEAR(r.m_dSlope, row.slope, 1e-6 * std::fabs(row.slope));
            if (std::isinf(row.next))
                EXPECT_EQ(r.m_dNext, row.next);
            else
                EXPECT_DOUBLE_EQ(r.m_dNext, row.next);
        }
    }
    // A node without a curve reads nothing, and meets no point either way.
    const CNodeCurveTables::CReading none = tables.Read(2, 0.01, -1.0);
    EXPECT_EQ(none.m_dForce, 0.0);
    EXPECT_EQ(none.m_dSlope, 0.0);
    EXPECT_EQ(none.m_dNext, -kNone);
    EXPECT_EQ(tables.Read(2, 0.01, 1.0).m_dNext, kNone);
}

// ---- Where an answer can lie ----

// Node 1's table from -5 mm (-150 N) to 10 mm (100 N) on soil displaced 1 mm, the toe's from 0 to
// 20 mm on soil displaced 2 mm: the tables span node displacements from -4 mm to 22 mm. A span lies
// within them only when both its ends do; a span beyond them is held to the reach, asked for once
// and only then, and a span with an end that is no number is never within.
TEST(NodeCurveTablesTest, ASpanIsWithinTheTablesOnlyWhenBothItsEndsAre)
{
    const CNodeCurveTables tables = TwoNodes(Table({{-0.005, -150.0}, {0.01, 100.0}}),
                                             Table({{0.0, 0.0}, {0.005, 20.0}}), Table({{0.0, 0.0}, {0.02, 100.0}}));
    Tarko::Matrix::CVector soil(2);
    soil(1) = 0.001;
    soil(2) = 0.002;
    int asked = 0;
    CNodeCurveTables::CAnswerBounds bounds(tables, soil, [&asked] {
        ++asked;
        return std::pair<double, double>(-0.1, 0.1);
    });
    EXPECT_TRUE(bounds.Holds(Kept(-0.005) + 0.001, Kept(0.02) + 0.002)) << "the tables' own extent";
    EXPECT_TRUE(bounds.Holds(0.0, 0.01));
    EXPECT_EQ(asked, 0) << "within the tables: no reach asked for";
    EXPECT_FALSE(bounds.Holds(0.005, 0.5)) << "the low end within the tables, the high one beyond the reach";
    EXPECT_FALSE(bounds.Holds(-0.5, 0.005)) << "the high end within the tables, the low one beyond the reach";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bounds.Holds(-0.05, 0.05)) << "beyond the tables, within the reach";
    EXPECT_FALSE(bounds.Holds(-0.05, 0.15));
    EXPECT_FALSE(bounds.Holds(0.0, std::nan("")));
    EXPECT_FALSE(bounds.Holds(-kNone, 0.0));
    EXPECT_EQ(asked, 1) << "the reach is asked for once";
}

// The same tables: the toe's joined with its tip-load table reads 0 N at 0, 45 N at 5 mm and 120 N
// at 20 mm. Loads of 120 N on the head and 30 N on the toe over a bar of 20 kN/m: no bar shortens
// or stretches by more than the loads and every table's largest force (150 N of node 1, at its
// first point, and the toe's 120 N) over its stiffness, (120 + 30 + 150 + 120) / 20e3 = 21 mm. The
// toe lies within that of the tables' span, -4 mm to 22 mm, and each node within it of the toe: an
// answer lies between -4 - 42 = -46 mm and 22 + 42 = 64 mm.
TEST(NodeCurveTablesTest, AnAnswerLiesWithinTwiceTheBarsReachOfTheTables)
{
    const CNodeCurveTables tables = TwoNodes(Table({{-0.005, -150.0}, {0.01, 100.0}}),
                                             Table({{0.0, 0.0}, {0.005, 20.0}}), Table({{0.0, 0.0}, {0.02, 100.0}}));
    const auto [low, high] = tables.WhereAnAnswerLies(Pile({0.001, 0.002}, {120.0, 30.0}, 20e3));
    EXPECT_NEAR(low, -0.046, 1e-9);
    EXPECT_NEAR(high, 0.064, 1e-9);
}

// ---- The walk from the toe ----

// Straight tables: node 1 rises at 10 kN/m to 100 N at 10 mm, the toe bears at 5 kN/m to 100 N at
// 20 mm (its t-z table empty), the bar between them 10 kN/m, 120 N on the head. With the toe at u
// (soil still) the bar carries 5000 u and node 1 stands at u + 0.5 u, reading 15000 u: the pile
// carries 20000 u = 120 N at u = 6 mm, node 1 at 9 mm. With the soil displaced 3 mm at node 1 and
// 1 mm at the toe: 5000 (u - 0.001) + 10000 (1.5 u - 0.0005 - 0.003) = 20000 u - 40 = 120 at u = 8
// mm, node 1 at 8 + 3.5 = 11.5 mm.
//
// Softening tables: node 1 falls from 100 N at 0 to nothing at 20 mm, the toe from 60 N to 20 N over
// the same, 100 N on the head. Before the tables the pile carries 160 N, more than its load, and
// less and less as it moves down: with the toe at u >= 0 the bar carries 60 - 2000 u, node 1 stands
// at 0.8 u + 6 mm and reads 70 - 4000 u, and the pile carries 130 - 6000 u = 100 N at u = 5 mm,
// node 1 at 10 mm. The balance meets zero only there, while falling, within a straight stretch of
// the walk from u = 0 (30 N over the load) to u = 17.5 mm (node 1 at the end of its table).
TEST(NodeCurveTablesTest, TheWalkFindsWhereThePileCarriesItsLoadWithinAStretch)
{
    const CTable rising = Table({{0.0, 0.0}, {0.01, 100.0}});
    const CTable bearing = Table({{0.0, 0.0}, {0.02, 100.0}});
    const CTable softening = Table({{0.0, 100.0}, {0.02, 0.0}});
    const CTable softeningBase = Table({{0.0, 60.0}, {0.02, 20.0}});
    struct CRow
    {
        const char* note;
        CTable head, tip;
        std::pair<double, double> soil;
        double load;
        double headAt, toeAt; // m
    };
    const CRow rows[] = {
        {"straight tables, rising through the load", rising, bearing, {0.0, 0.0}, 120.0, 0.009, 0.006},
        {"straight tables on displaced soil", rising, bearing, {0.003, 0.001}, 120.0, 0.0115, 0.008},
        {"softening tables, falling through the load", softening, softeningBase, {0.0, 0.0}, 100.0, 0.010, 0.005},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        const CNodeCurveTables tables = TwoNodes(row.head, CTable(), row.tip);
        double carried = 0.0;
        Tarko::Matrix::CVector answer;
        ASSERT_EQ(tables.CarriedAlong(Pile(row.soil, {row.load, 0.0}, 1e4), carried, &answer),
                  CNodeCurveTables::WALK::CARRIED);
        EXPECT_DOUBLE_EQ(carried, row.load);
        ASSERT_EQ(answer.GetSize(), 2);
        // Within what single precision moves the tables' points.
        EXPECT_NEAR(answer(1), row.headAt, 1e-8);
        EXPECT_NEAR(answer(2), row.toeAt, 1e-8);
    }
}

// The straight tables above carry 200 N at most (100 N each). A pile loaded 1e-5 of that beyond it
// is short of its load by far more than sums of forces round, and does not carry it: the most it
// carries is 200 N. One loaded beyond it by 1e-11 of it carries it, within the rounding.
TEST(NodeCurveTablesTest, APileShortOfItsLoadByMoreThanTheRoundingDoesNotCarryIt)
{
    const CNodeCurveTables tables =
        TwoNodes(Table({{0.0, 0.0}, {0.01, 100.0}}), CTable(), Table({{0.0, 0.0}, {0.02, 100.0}}));
    double carried = 0.0;
    EXPECT_EQ(tables.CarriedAlong(Pile({0.0, 0.0}, {200.0 * (1.0 + 1e-5), 0.0}, 1e4), carried),
              CNodeCurveTables::WALK::NOT_CARRIED);
    EXPECT_NEAR(carried, 200.0, 1e-9);
    const double within = 200.0 * (1.0 + 1e-11);
    EXPECT_EQ(tables.CarriedAlong(Pile({0.0, 0.0}, {within, 0.0}, 1e4), carried), CNodeCurveTables::WALK::CARRIED);
    EXPECT_DOUBLE_EQ(carried, within);
}

// Where the tables hold several answers, the pile follows its load from where its toe stood: the
// first answer met walking the toe from there down where the pile carries less than its load, up
// where more. The head's node reads nothing and the toe bears on a table up at 10 kN/m to 100 N at
// 10 mm, down at 8 kN/m to 20 N at 20 mm, flat to 30 mm, up at 4 kN/m to 100 N at 50 mm; 60 N on
// the head. The balance F(u) - 60 meets zero at 6 mm (rising), 15 mm (falling) and 40 mm (rising).
// Not told where the toe stood, the walk takes the first rising one from the top, 6 mm.
TEST(NodeCurveTablesTest, FromWhereTheToeStoodThePileStopsAtTheFirstAnswerTheLoadTakesItTo)
{
    const CNodeCurveTables tables =
        TwoNodes(CTable(), CTable(), Table({{0.0, 0.0}, {0.01, 100.0}, {0.02, 20.0}, {0.03, 20.0}, {0.05, 100.0}}));
    struct CRow
    {
        const char* note;
        std::optional<double> stood; // m
        double toeAt;                // m, worked by hand
    };
    const CRow rows[] = {
        {"not told", std::nullopt, 0.006},
        {"from the top, carrying 60 N less: down", 0.0, 0.006},
        {"at 12 mm carrying 84 N: up over the peak", 0.012, 0.006},
        {"at 14.5 mm carrying 64 N: up, not down to 15 mm", 0.0145, 0.006},
        {"at 18 mm carrying 36 N: down past the flat stretch", 0.018, 0.04},
        {"at 25 mm on the flat stretch: down", 0.025, 0.04},
        {"at 45 mm carrying 80 N: up", 0.045, 0.04},
        {"at an answer", 0.04, 0.04},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        double carried = 0.0;
        Tarko::Matrix::CVector answer;
        ASSERT_EQ(tables.CarriedAlong(Pile({0.0, 0.0}, {60.0, 0.0}, 1e4), carried, &answer, row.stood),
                  CNodeCurveTables::WALK::CARRIED);
        EXPECT_DOUBLE_EQ(carried, 60.0);
        ASSERT_EQ(answer.GetSize(), 2);
        // Within what single precision moves the tables' points; the head 60 N over the bar above.
        EXPECT_NEAR(answer(2), row.toeAt, 1e-7);
        EXPECT_NEAR(answer(1), row.toeAt + 60.0 / 1e4, 1e-7);
    }
}

// Unloaded to nothing onto a slack stretch, the tables carry no load at every toe displacement of
// the stretch, and the pile stops at the first one it meets. Both nodes read a table slack from -2 mm
// to 2 mm, carrying there only the 1e-8 N that the rounding of forces which cancel leaves (as a table
// rewritten for unloading holds), rising at 25 kN/m beyond it to 100 N at 6 mm (falling likewise
// below -2 mm), over a bar of 10 kN/m, and no load. Where it stood, the toe at 5 mm carries 75 N and
// its bar lifts the head 7.5 mm above it, to the head's flat end (100 N): the pile carries 175 N more
// than its load and walks up. Each node carries nothing, to that rounding, once it is within the
// stretch, where the bar carries nothing and the head stands with the toe: the first such toe
// displacement is 2 mm, the stretch's near end, not one further along the stretch (walked on to
// where its forces sum to an exact 0, the pile went on to the stretch's far end). From -5 mm the same
// upwards: -2 mm. On the stretch it stays.
TEST(NodeCurveTablesTest, UnloadedOntoASlackStretchThePileStopsAtItsNearEnd)
{
    const CTable slack = Table({{-0.006, -100.0}, {-0.002, 1e-8}, {0.002, 1e-8}, {0.006, 100.0}});
    const CNodeCurveTables tables = TwoNodes(slack, slack, CTable());
    struct CRow
    {
        const char* note;
        double stood, toeAt; // m
    };
    const CRow rows[] = {
        {"from 5 mm down", 0.005, Kept(0.002)},
        {"from 5 mm up", -0.005, Kept(-0.002)},
        {"on the stretch", 0.001, 0.001},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        double carried = -1.0;
        Tarko::Matrix::CVector answer;
        ASSERT_EQ(tables.CarriedAlong(Pile({0.0, 0.0}, {0.0, 0.0}, 1e4), carried, &answer, row.stood),
                  CNodeCurveTables::WALK::CARRIED);
        EXPECT_EQ(carried, 0.0);
        ASSERT_EQ(answer.GetSize(), 2);
        EXPECT_NEAR(answer(2), row.toeAt, 1e-9);
        EXPECT_NEAR(answer(1), row.toeAt, 1e-9);
    }
}

// A walk looks at no more of the toe's displacements than its bound, whatever the tables. Two nodes
// on tables rising at 10 MN/m to 100 N at 10 um either way, over a bar of 1e-30 N/m (a modulus of
// next to nothing gives a bar of that kind beside stiff soil), the head pulled by 150 N: the head
// holds 100 N at its limit and its bar the rest, which the toe carries 5 um up, the head 5e31 m
// above it. Followed from the toe, each metre of the toe's rise lifts the head 1e37 m, so the head
// passes its whole table while the toe moves by 1e-42 m, far below what the rounding of the toe's
// forces tells (the toe reads no force at all until it has moved some 1e-21 m); the balance stays at
// 150 N where the walk's straight stretch says it falls at 1e44 N/m. Walked as far as that took, it
// went on for ever (as the run of a pile pulled on bars of a tension modulus of 0.001 Pa did);
// bounded, it tells no answer and says so, in no more steps than the bound, which grows with the
// tables' points: 16 for each, and for each node, and 1024 more.
TEST(NodeCurveTablesTest, AWalkLooksAtNoMoreToeDisplacementsThanItsBound)
{
    const CTable stiff = Table({{-1e-5, -100.0}, {0.0, 0.0}, {1e-5, 100.0}});
    const CNodeCurveTables tables = TwoNodes(stiff, stiff, CTable());
    EXPECT_EQ(tables.WalkBound(), 16u * (3 + 3 + 2) + 1024u);
    // The toe's table falling back to nothing beyond its trough, at -30 um: its pull of 100 N, that
    // the pile takes past its load where the walk cannot follow it, is gone again by -30 um, and the
    // pile carries its load there, at -20 um, a second time. Walked on from where the toe stood past
    // the answer it could not place, the walk took that later one for the first.
    const CNodeCurveTables fallingBack =
        TwoNodes(stiff, Table({{-3e-5, 0.0}, {-1e-5, -100.0}, {0.0, 0.0}, {1e-5, 100.0}}), CTable());
    for (const CNodeCurveTables* walked : {&tables, &fallingBack}) {
        for (const std::optional<double> stood : {std::optional<double>(0.0), std::optional<double>()}) {
            if (walked == &fallingBack && !stood)
                continue;
            SCOPED_TRACE(testing::Message() << (walked == &tables ? "" : "toe falling back, ")
                                            << (stood ? "from where the toe stood" : "over the whole reach"));
            double carried = 0.0;
            std::size_t steps = 0;
            const CNodeCurveTables::WALK found =
                walked->CarriedAlong(Pile({0.0, 0.0}, {-150.0, 0.0}, 1e-30), carried, nullptr, stood, &steps);
            EXPECT_LE(steps, walked->WalkBound());
            EXPECT_GT(steps, 0u);
            EXPECT_EQ(found, CNodeCurveTables::WALK::UNDECIDED);
            EXPECT_EQ(carried, -150.0);
        }
    }
}

} // namespace NodeCurveTablesTest
