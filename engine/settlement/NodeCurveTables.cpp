// CNodeCurveTables: the node tables of a load-transfer pile, their one reader, and what the pile carries along them.
#include "engine/settlement/NodeCurveTables.h"

#include "engine/design/ClampedTableRead.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

using Tarko::Data::CTable;
using CTablePoints = std::vector<CTable::Point>;

// m: a node this close to a point of its table has reached it.
constexpr double kNodeAtTablePoint = 1e-12;
// The share of a load that the rounding of sums of forces may take it past what is carried.
constexpr double kCarriedRoundingShare = 1e-9;
// A jump over toe displacements at which the pile cannot reach a force is taken this much short,
// so that the rounding of the bound never carries it past one.
constexpr double kUnreachableJumpShare = 0.999;

// The slope (N/m) of the segment from point i - 1 to point i, 0 beyond either end.
double SegmentSlope(const CTablePoints& points, std::size_t i)
{
    return i == 0 || i == points.size() ? 0.0
                                        : (static_cast<double>(points[i].y) - points[i - 1].y) /
                                              (static_cast<double>(points[i].x) - points[i - 1].x);
}

// The steepest of a table's segments (N/m).
double SteepestSegment(const CTablePoints& points)
{
    double steepest = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        steepest = std::max(steepest, std::fabs(SegmentSlope(points, i)));
    return steepest;
}

// How many of the points lie at or before x, a point within reach of x counted as reached.
std::size_t PointsReached(const CTablePoints& points, double x)
{
    return static_cast<std::size_t>(std::upper_bound(points.begin(), points.end(), x + kNodeAtTablePoint,
                                                     [](double v, const CTable::Point& p) { return v < p.x; }) -
                                    points.begin());
}

// The slope (N/m) of the segment a node at x moves along up its table.
double TableSlope(const CTablePoints& points, double x)
{
    // Before its first point or at and beyond its last, a node reads a flat end.
    if (points.size() < 2 || x + kNodeAtTablePoint < points.front().x || x + kNodeAtTablePoint >= points.back().x)
        return 0.0;
    return SegmentSlope(points, PointsReached(points, x));
}

// The pile followed from its toe. Given the toe's displacement u, each node above it follows: its
// bar carries what the nodes below it carry less their loads. What the head's node and its bar then
// hold less the head's load is what the pile's soil carries beyond its loads, the balance: the pile
// carries its loads where that is 0, the loads below the head as they are and the head taking the
// rest wherever the balance lies between its least and most. The tables are straight between their
// points, so the balance is too between the toe's displacements at which some node meets a point
// of its table.
class CPathWalk
{
public:
    CPathWalk(const CNodeCurveTables& tables, const CNodeCurveTables::CPile& pile)
        : m_Tables(tables),
          m_Pile(pile),
          m_Cursors(static_cast<std::size_t>(tables.Nodes()), 0),
          m_iBound(tables.WalkBound())
    {
        const int n = tables.Nodes();
        assert(pile.m_Soil.size() == static_cast<std::size_t>(n) &&
               pile.m_Loads.size() == static_cast<std::size_t>(n) &&
               pile.m_Bars.size() >= static_cast<std::size_t>(n) - 1 && "the pile has one entry per node");
        bool any = false;
        for (int k = 1; k <= n; ++k) {
            const std::size_t node = static_cast<std::size_t>(k) - 1;
            m_dLoads += std::fabs(pile.m_Loads[node]);
            const CTablePoints& points = tables.NodeTable(k).m_Points;
            if (points.empty())
                continue;
            const auto [low, high] = std::minmax_element(
                points.begin(), points.end(), [](const CTable::Point& a, const CTable::Point& b) { return a.y < b.y; });
            m_dLoads += std::max(std::fabs(static_cast<double>(low->y)), std::fabs(static_cast<double>(high->y)));
            const double first = points.front().x + pile.m_Soil[node];
            const double last = points.back().x + pile.m_Soil[node];
            m_dFrom = any ? std::min(m_dFrom, first) : first;
            m_dTo = any ? std::max(m_dTo, last) : last;
            any = true;
        }
        m_bAny = any;
        // No bar shortens or stretches by more than every force and load together (the most any bar
        // can carry) over its stiffness.
        for (int k = 1; k < n; ++k)
            m_dReach += m_dLoads / pile.m_Bars[static_cast<std::size_t>(k) - 1];
        m_dFrom -= m_dReach;
        m_dTo += m_dReach;
        // How fast the balance can change with the toe's displacement: each node moves at most at
        // the rate the steepest segments of the tables below it give its bars, and its force
        // changes at most at its steepest segment times that rate.
        double rate = 1.0;   // the most a node moves per metre of the toe's
        double change = 0.0; // N per metre of the toe's: the most the nodes below a bar change its force
        for (int k = n; k >= 1; --k) {
            if (k < n)
                rate += change / pile.m_Bars[static_cast<std::size_t>(k) - 1];
            change += SteepestSegment(tables.NodeTable(k).m_Points) * rate;
        }
        m_dFastest = change;
    }

    bool Any() const { return m_bAny; }
    // The toe displacements looked at so far, and whether the walk may look at no more.
    std::size_t Steps() const { return m_iSteps; }
    bool Exhausted() const { return m_iSteps >= m_iBound; }
    double Reach() const { return m_dReach; }
    double From() const { return m_dFrom; }
    double To() const { return m_dTo; }
    // N: what the rounding of sums of the loads and forces may leave of a balance.
    double Rounding() const { return kCarriedRoundingShare * m_dLoads; }

    // The balance (N) at the toe's displacement u, its rate of change (N/m) on the toe's way (`way`:
    // +1 down, the toe's displacement growing, -1 up) and the toe's displacement beyond u that way
    // at which some node next meets a point of its table (infinite, of the way's sign, when none
    // does); the nodes' displacements (m, from the head) into nodes when given.
    double Follow(double u, double& slope, double& next, Tarko::Matrix::CVector* nodes = nullptr, double way = 1.0)
    {
        ++m_iSteps;
        const int n = m_Tables.Nodes();
        double displacement = u; // m
        double rate = 1.0;       // the node's displacement per metre of the toe's
        double carried = 0.0;    // N: compression of the bar below the node
        double change = 0.0;     // N per metre of the toe's
        double step = std::numeric_limits<double>::infinity();
        for (int k = n; k >= 1; --k) {
            const std::size_t node = static_cast<std::size_t>(k) - 1;
            if (k < n) {
                displacement += carried / m_Pile.m_Bars[node];
                rate += change / m_Pile.m_Bars[node];
            }
            if (nodes)
                (*nodes)(k) = displacement;
            const double x = displacement - m_Pile.m_Soil[node];
            const CNodeCurveTables::CReading reading = m_Tables.Read(k, x, way * rate, &m_Cursors[node]);
            if (std::isfinite(reading.m_dNext) && rate != 0.0)
                step = std::min(step, (reading.m_dNext - x) / (way * rate));
            carried += reading.m_dForce - m_Pile.m_Loads[node];
            change += reading.m_dSlope * rate;
        }
        slope = change;
        next = u + way * step;
        return carried;
    }

    // How far beyond u the toe may move before the balance, `balance` at u, can reach `level`: the
    // balance changes no faster than the steepest tables let it.
    double Unreachable(double balance, double level) const
    {
        return m_dFastest > 0.0 ? kUnreachableJumpShare * std::fabs(level - balance) / m_dFastest
                                : std::numeric_limits<double>::infinity();
    }

    // The next toe displacement to look at after u, whose segment of straight balance ends at next:
    // the segment's end, or further while no toe displacement on the way can bring the balance to
    // `level`; never short of the rounding of u, never beyond To() (walking up, `way` -1: the
    // same the other way, never beyond From()).
    double Beyond(double u, double next, double balance, double level, double way = 1.0) const
    {
        if (way < 0.0) {
            const double jump = u - Unreachable(balance, level);
            return std::min(std::max(std::min(next, jump), m_dFrom), std::nextafter(u, m_dFrom));
        }
        const double jump = u + Unreachable(balance, level);
        return std::max(std::min(std::max(next, jump), m_dTo), std::nextafter(u, m_dTo));
    }

private:
    const CNodeCurveTables& m_Tables;
    const CNodeCurveTables::CPile& m_Pile;
    std::vector<std::size_t> m_Cursors; // per node: the points at or before where it last stood
    double m_dLoads = 0.0;              // N: the loads' magnitudes and the tables' largest forces
    double m_dReach = 0.0;              // m
    double m_dFrom = 0.0;               // m: where the toe leaves every node before its table
    double m_dTo = 0.0;                 // m: ... and beyond it
    double m_dFastest = 0.0;            // N/m
    bool m_bAny = false;
    std::size_t m_iSteps = 0;
    std::size_t m_iBound = 0;
};

} // namespace

void CNodeCurveTables::Assign(std::vector<CTable> entries)
{
    m_Entries = std::move(entries);
    Join();
}

void CNodeCurveTables::Set(std::size_t entry, const CTable& table)
{
    m_Entries[entry] = table;
    if (entry + 2 >= m_Entries.size())
        Join();
}

void CNodeCurveTables::Join()
{
    m_Toe = m_Entries.size() >= 2 ? JoinedTable(m_Entries[m_Entries.size() - 2], m_Entries.back()) : CTable();
}

CNodeCurveTables::CTable CNodeCurveTables::JoinedTable(const CTable& shaft, const CTable& tip)
{
    CTable S = shaft;
    CTable T = tip;
    for (const auto& point : tip.m_Points)
        S.AddPoint({point.x, static_cast<float>(Varnek::ClampedTableValue(shaft, point.x))});
    for (const auto& point : shaft.m_Points)
        T.AddPoint({point.x, static_cast<float>(Varnek::ClampedTableValue(tip, point.x))});
    assert(S.GetNumPoints() == T.GetNumPoints() && "both tables hold the x of either");
    CTable joined;
    for (int i = 0; i < S.GetNumPoints(); ++i)
        joined.AddPoint({S.GetPoint(i).x, S.GetPoint(i).y + T.GetPoint(i).y});
    return joined;
}

CNodeCurveTables::CReading CNodeCurveTables::Read(int k, double x, double direction, std::size_t* cursor) const
{
    return ReadTable(NodeTable(k), x, direction, cursor);
}

CNodeCurveTables::CReading CNodeCurveTables::ReadTable(const CTable& table, double x, double direction,
                                                       std::size_t* cursor)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const CTablePoints& points = table.m_Points;
    const std::size_t count = points.size();
    if (count == 0)
        return {0.0, 0.0, direction >= 0.0 ? kNone : -kNone};
    // The points at or before x, a point within reach of x counted as reached.
    std::size_t at = 0;
    if (cursor) {
        at = std::min(*cursor, count);
        while (at < count && points[at].x <= x + kNodeAtTablePoint)
            ++at;
        while (at > 0 && points[at - 1].x > x + kNodeAtTablePoint)
            --at;
        *cursor = at;
    } else {
        at = PointsReached(points, x);
    }
    // The force between the points that hold x itself, read as every node reads its table.
    double force = 0.0;
    if (x <= points.front().x) {
        force = points.front().y;
    } else if (x >= points.back().x) {
        force = points.back().y;
    } else {
        std::size_t upper = at;
        while (upper > 1 && points[upper - 1].x > x)
            --upper;
        while (upper < count && !(x < points[upper].x))
            ++upper;
        const double x0 = points[upper - 1].x;
        const double x1 = points[upper].x;
        const double y0 = points[upper - 1].y;
        const double y1 = points[upper].y;
        force = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
    }
    if (direction >= 0.0) // the first point beyond x ends the segment it moves along
        return {force, SegmentSlope(points, at),
                direction > 0.0 && at < count ? static_cast<double>(points[at].x) : kNone};
    // Moving down the table: the last point before x ends it.
    std::size_t i = at;
    while (i > 0 && points[i - 1].x >= x - kNodeAtTablePoint)
        --i;
    return {force, SegmentSlope(points, i), i > 0 ? static_cast<double>(points[i - 1].x) : -kNone};
}

// The force and the slope alone are what every pass reads at every node: each is read as Read
// would give it, without the search for what it does not need.
double CNodeCurveTables::Force(int k, double x) const { return Varnek::ClampedTableValue(NodeTable(k), x); }

double CNodeCurveTables::Slope(int k, double x) const
{
    if (k < Nodes())
        return TableSlope(NodeTable(k).m_Points, x);
    const std::size_t toe = m_Entries.size() - 2;
    const double shaft = TableSlope(m_Entries[toe].m_Points, x);
    return shaft + TableSlope(m_Entries[toe + 1].m_Points, x);
}

std::pair<double, double> CNodeCurveTables::ToeParts(double x) const
{
    assert(m_Entries.size() >= 2 && "a toe and its tip-load table");
    return {Varnek::ClampedTableValue(m_Entries[m_Entries.size() - 2], x),
            Varnek::ClampedTableValue(m_Entries.back(), x)};
}

double CNodeCurveTables::Kinks(int k, double x, double c, double from, double to, std::vector<CKink>& kinks) const
{
    if (k < Nodes())
        return TableKinks(NodeTable(k), x, c, from, to, kinks);
    const std::size_t toe = m_Entries.size() - 2;
    // The shaft's kinks first, then the base's: the order they are met in is the order they were
    // found in wherever two fall at one share.
    const double shaft = TableKinks(m_Entries[toe], x, c, from, to, kinks);
    return shaft + TableKinks(m_Entries[toe + 1], x, c, from, to, kinks);
}

double CNodeCurveTables::TableKinks(const CTable& table, double x, double c, double from, double to,
                                    std::vector<CKink>& kinks)
{
    const CTablePoints& points = table.m_Points;
    const auto slope = [&](std::size_t i) { return SegmentSlope(points, i + 1); }; // from point i to i + 1
    if (points.size() < 2 || c == 0.0)
        return 0.0;
    const double start = x + from * c;
    const double end = x + to * c;
    const double c2 = c * c;
    if (c > 0.0) {
        // The first point beyond the start ends the segment the node starts on.
        std::size_t i = static_cast<std::size_t>(
            std::upper_bound(points.begin(), points.end(), start, [](double v, const auto& p) { return v < p.x; }) -
            points.begin());
        const double first = i == 0 || i == points.size() ? 0.0 : slope(i - 1);
        double before = first;
        for (; i < points.size() && points[i].x < end; ++i) {
            const double after = slope(i);
            kinks.push_back({(points[i].x - x) / c, c2 * (after - before)});
            before = after;
        }
        return first;
    }
    // Moving down the table: the first point at or beyond the start ends the segment it starts on.
    std::size_t i = static_cast<std::size_t>(
        std::lower_bound(points.begin(), points.end(), start, [](const auto& p, double v) { return p.x < v; }) -
        points.begin());
    const double first = i == 0 || i == points.size() ? 0.0 : slope(i - 1);
    double before = first;
    for (; i-- > 0 && points[i].x > end;) {
        const double after = i == 0 ? 0.0 : slope(i - 1);
        kinks.push_back({(points[i].x - x) / c, c2 * (after - before)});
        before = after;
    }
    return first;
}

std::pair<double, double> CNodeCurveTables::ForceRange() const
{
    double least = 0.0;
    double most = 0.0;
    for (int k = 1; k <= Nodes(); ++k) {
        const CTable& table = NodeTable(k);
        if (table.GetNumPoints() == 0)
            continue;
        const auto [low, high] = table.GetYRange();
        least += std::min(static_cast<double>(low), 0.0);
        most += std::max(static_cast<double>(high), 0.0);
    }
    return {least, most};
}

CNodeCurveTables::CAnswerBounds::CAnswerBounds(const CNodeCurveTables& tables, const CVector& soil,
                                               std::function<std::pair<double, double>()> reach)
    : m_AskReach(std::move(reach)),
      m_dLowest(std::numeric_limits<double>::infinity()),
      m_dHighest(-std::numeric_limits<double>::infinity())
{
    for (int k = 1; k <= tables.Nodes(); ++k) {
        const CTablePoints& points = tables.NodeTable(k).m_Points;
        if (points.empty())
            continue;
        m_dLowest = std::min(m_dLowest, points.front().x + soil.GetAt(k));
        m_dHighest = std::max(m_dHighest, points.back().x + soil.GetAt(k));
    }
}

bool CNodeCurveTables::CAnswerBounds::Holds(double low, double high)
{
    if (low >= m_dLowest && high <= m_dHighest)
        return true;
    if (!(std::isfinite(low) && std::isfinite(high)))
        return false;
    if (!m_Reach)
        m_Reach = m_AskReach();
    return low >= m_Reach->first && high <= m_Reach->second;
}

std::pair<double, double> CNodeCurveTables::WhereAnAnswerLies(const CPile& pile) const
{
    const CPathWalk walk(*this, pile);
    return {walk.From() - walk.Reach(), walk.To() + walk.Reach()};
}

std::size_t CNodeCurveTables::WalkBound() const
{
    std::size_t points = static_cast<std::size_t>(Nodes());
    for (int k = 1; k <= Nodes(); ++k)
        points += static_cast<std::size_t>(NodeTable(k).GetNumPoints());
    return kWalkStepsPerPoint * points + kLeastWalkSteps;
}

CNodeCurveTables::WALK CNodeCurveTables::CarriedAlong(const CPile& pile, double& dCarried, CVector* pAnswer,
                                                      std::optional<double> toeStood, std::size_t* pSteps) const
{
    CPathWalk walk(*this, pile);
    double load = 0.0;
    for (const double q : pile.m_Loads)
        load += q;
    // Every way out says how far the walk went.
    const auto found = [&](WALK what) {
        if (pSteps)
            *pSteps = walk.Steps();
        return what;
    };
    const auto answer = [&](double u) {
        // The nodes at the answer are no displacement looked at.
        found(WALK::CARRIED);
        if (pAnswer) {
            double slope = 0.0;
            double next = 0.0;
            pAnswer->Resize(Nodes());
            walk.Follow(u, slope, next, pAnswer);
        }
        dCarried = load;
        return WALK::CARRIED;
    };
    const auto undecided = [&] {
        dCarried = load;
        return found(WALK::UNDECIDED);
    };
    double slope = 0.0;
    double next = 0.0;
    if (!walk.Any()) {
        dCarried = load + walk.Follow(0.0, slope, next);
        return std::fabs(dCarried - load) <= walk.Rounding() ? answer(0.0) : found(WALK::NOT_CARRIED);
    }

    // From where the toe stood, the pile follows its load: the toe walks the way the balance there
    // asks (down where the pile carries less than its load, up where more), and the first
    // displacement at which the balance reaches 0 is where it stops. Where it reaches 0 nowhere
    // that way, the whole reach is searched as below.
    if (toeStood && std::isfinite(*toeStood)) {
        double u = *toeStood;
        double balance = walk.Follow(u, slope, next);
        if (std::fabs(balance) <= walk.Rounding())
            return answer(u);
        const double way = balance < 0.0 ? 1.0 : -1.0;
        const double end = way > 0.0 ? walk.To() : walk.From();
        balance = walk.Follow(u, slope, next, nullptr, way);
        // A balance within the rounding of the sums is reached: where the tables carry the load
        // along a stretch (unloaded onto slack), the balance reaches it at the stretch's near end
        // only to the rounding of the forces there, and the pile stops there, not at the first
        // point of a table along the stretch where it happens to read exactly 0.
        for (;;) {
            if (std::fabs(balance) <= walk.Rounding())
                return answer(u);
            if (!(way > 0.0 ? u < end : u > end))
                break;
            const double stop = way > 0.0 ? std::min(next, end) : std::max(next, end);
            const double reached = balance + slope * (stop - u);
            if (std::fabs(reached) <= walk.Rounding())
                return answer(stop);
            if ((reached < 0.0) != (balance < 0.0)) {
                const double crossing = u - balance / slope;
                return answer(way > 0.0 ? std::clamp(crossing, u, stop) : std::clamp(crossing, stop, u));
            }
            if (walk.Exhausted())
                return undecided();
            u = walk.Beyond(u, next, balance, 0.0, way);
            const double before = balance;
            balance = walk.Follow(u, slope, next, nullptr, way);
            // A balance that changed sides where its straight stretch did not reach 0 passed an
            // answer between two toe displacements that only the rounding tells apart: there is one,
            // and the walk cannot say where.
            if ((balance < 0.0) != (before < 0.0) && std::fabs(balance) > walk.Rounding())
                return undecided();
        }
    }

    // The first toe displacement at which the balance reaches 0 as it grows (the pile carrying more
    // as it moves down: where the load goes on growing, the pile goes on with it), else the first
    // at which it reaches 0 at all. A stretch of toe displacements too short for the balance to
    // reach 0 from where it stands is passed over at once.
    double u = walk.From();
    double balance = walk.Follow(u, slope, next);
    double least = balance;
    double most = balance;
    double falling = std::numeric_limits<double>::quiet_NaN(); // where it first reached 0 falling
    for (;;) {
        least = std::min(least, balance);
        most = std::max(most, balance);
        const double end = balance + slope * (std::min(next, walk.To()) - u);
        if (balance == 0.0 && slope >= 0.0)
            return answer(u);
        if (balance < 0.0 && end >= 0.0 && slope > 0.0)
            return answer(u - balance / slope);
        if (balance >= 0.0 && end <= 0.0 && std::isnan(falling))
            falling = slope < 0.0 ? u - balance / slope : u;
        if (!(u < walk.To()))
            break;
        if (walk.Exhausted())
            return undecided();
        const bool reaches = balance < 0.0 ? end >= 0.0 : end <= 0.0; // the stretch reaches 0
        u = walk.Beyond(u, next, balance, 0.0);
        const double before = balance;
        balance = walk.Follow(u, slope, next);
        // As from where the toe stood: an answer passed between two neighbouring toe displacements.
        if ((balance < 0.0) != (before < 0.0) && !reaches)
            return undecided();
    }
    if (!std::isnan(falling))
        return answer(falling);

    // Nowhere balanced: the balance keeps one sign. The most it reaches below 0 (or the least above)
    // is what the pile carries at most (or at least) beyond its load; a stretch along which it
    // cannot pass the extreme found so far is passed over.
    const bool above = most < 0.0; // the load lies above what the pile carries
    double extreme = above ? most : least;
    double at = walk.From(); // where the extreme lies
    u = walk.From();
    balance = walk.Follow(u, slope, next);
    for (;;) {
        if (above ? balance >= extreme : balance <= extreme) {
            extreme = balance;
            at = u;
        }
        if (!(u < walk.To()))
            break;
        if (walk.Exhausted())
            return undecided();
        u = walk.Beyond(u, next, balance, extreme);
        balance = walk.Follow(u, slope, next);
    }
    // Short of its load by no more than the rounding of the sums, the pile carries it there.
    if (std::fabs(extreme) <= walk.Rounding())
        return answer(at);
    dCarried = load + extreme;
    return found(WALK::NOT_CARRIED);
}
