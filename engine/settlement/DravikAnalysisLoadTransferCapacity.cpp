// CDravikAnalysis: the least and most load a load-transfer pile carries along its node tables as they stand.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

using Tarko::Data::CTable;

// m: a node this close to a point of its table has reached it.
constexpr double kAtTablePoint = 1e-12;
// The share of a load that the rounding of sums of forces may take it past what is carried.
constexpr double kRoundingShare = 1e-9;

// Where a node at x (m, relative to its soil) moving at `rate` (its displacement per metre of the
// toe's) stands on its table: the slope of the segment it moves along (N/m, 0 on the flat ends
// beyond the table) and the next point it meets (infinite when it meets none).
struct CCarryingSegment
{
    double m_dSlope;
    double m_dNext;
};

CCarryingSegment CarryingSegment(const CTable& table, double x, double rate)
{
    const std::vector<CTable::Point>& points = table.m_Points;
    const std::size_t count = points.size();
    const auto slope = [&](std::size_t i) { // of the segment from point i - 1 to point i, 0 beyond
        return i == 0 || i == count ? 0.0
                                    : (static_cast<double>(points[i].y) - points[i - 1].y) /
                                          (static_cast<double>(points[i].x) - points[i - 1].x);
    };
    constexpr double kNone = std::numeric_limits<double>::infinity();
    if (rate >= 0.0) {
        // The first point beyond x ends the segment it moves along.
        const std::size_t i =
            static_cast<std::size_t>(std::upper_bound(points.begin(), points.end(), x + kAtTablePoint,
                                                      [](double v, const CTable::Point& p) { return v < p.x; }) -
                                     points.begin());
        return {slope(i), rate > 0.0 && i < count ? static_cast<double>(points[i].x) : kNone};
    }
    // Moving down the table: the last point before x ends it.
    const std::size_t i =
        static_cast<std::size_t>(std::lower_bound(points.begin(), points.end(), x - kAtTablePoint,
                                                  [](const CTable::Point& p, double v) { return p.x < v; }) -
                                 points.begin());
    return {slope(i), i > 0 ? static_cast<double>(points[i - 1].x) : -kNone};
}

} // namespace

std::pair<double, double> CDravikAnalysis::LoadRangeThePileCarries(int iIncrement) const
{
    const int N = m_iNumElements;
    const int n = N + 1;
    // Node k's table (the toe's with its tip-load table), its soil's displacement and its load.
    std::vector<CTable> combined(1);
    combined[0] = GetCombinedTable(m_vecNodeCurveTables[static_cast<std::size_t>(N)],
                                   m_vecNodeCurveTables[static_cast<std::size_t>(n)]);
    const auto table = [&](int k) -> const CTable& {
        return k == n ? combined[0] : m_vecNodeCurveTables[static_cast<std::size_t>(k) - 1];
    };
    std::vector<double> soil(static_cast<std::size_t>(n) + 1), bar(static_cast<std::size_t>(n) + 1);
    double load = 0.0;      // N
    double strongest = 0.0; // N: the most any bar can carry, every force and load together
    double leastX = 0.0;    // m: where the toe's displacement leaves every node before its table
    double mostX = 0.0;     // m: ... and beyond it
    bool any = false;
    for (int k = 1; k <= n; ++k) {
        soil[static_cast<std::size_t>(k)] = SoilDisplacementAppliedSoFar(k, iIncrement);
        load += m_vecTZLoad.GetAt(k);
        strongest += std::fabs(m_vecTZLoad.GetAt(k));
        if (k <= N)
            bar[static_cast<std::size_t>(k)] =
                m_vecYoungsModulus.GetAt(k) * m_vecArea.GetAt(k) / m_vecElementSize.GetAt(k);
        const CTable& t = table(k);
        if (t.GetNumPoints() == 0)
            continue;
        const auto [low, high] = t.GetYRange();
        strongest += std::max(std::fabs(static_cast<double>(low)), std::fabs(static_cast<double>(high)));
        const double first = t.m_Points.front().x + soil[static_cast<std::size_t>(k)];
        const double last = t.m_Points.back().x + soil[static_cast<std::size_t>(k)];
        leastX = any ? std::min(leastX, first) : first;
        mostX = any ? std::max(mostX, last) : last;
        any = true;
    }
    // No bar shortens or stretches by more than the strongest force over its stiffness.
    double reach = 0.0; // m
    for (int k = 1; k <= N; ++k)
        reach += strongest / bar[static_cast<std::size_t>(k)];
    leastX -= reach;
    mostX += reach;

    // Given the toe's displacement u, each node above it follows: its bar carries what the nodes
    // below it carry less their loads. What the head's node and its bar then hold less the head's
    // load is the load the head may still take: the pile carries its loads where that is 0, and
    // the loads below the head as they are with the head taking the rest wherever it lies between
    // its least and most. The tables are straight between their points, so that is too between
    // the toe's displacements at which some node meets a point of its table: it is followed from
    // one such displacement to the next.
    const auto follow = [&](double u, double& step) {
        double displacement = u; // m
        double rate = 1.0;       // the node's displacement per metre of the toe's
        double carried = 0.0;    // N: compression of the bar below the node
        double change = 0.0;     // N per metre of the toe's
        step = std::numeric_limits<double>::infinity();
        for (int k = n; k >= 1; --k) {
            if (k < n) {
                displacement += carried / bar[static_cast<std::size_t>(k)];
                rate += change / bar[static_cast<std::size_t>(k)];
            }
            const CTable& t = table(k);
            const double x = displacement - soil[static_cast<std::size_t>(k)];
            const CCarryingSegment segment = CarryingSegment(t, x, rate);
            if (std::isfinite(segment.m_dNext) && rate != 0.0)
                step = std::min(step, (segment.m_dNext - x) / rate);
            carried += Varnek::ClampedTableValue(t, x) - m_vecTZLoad.GetAt(k);
            change += segment.m_dSlope * rate;
        }
        return carried;
    };
    if (!any)
        return {load, load};
    double step = 0.0;
    double least = follow(leastX, step);
    double most = least;
    // Far fewer meetings than this are possible; the bound only keeps rounding from looping.
    std::size_t meetings = 0;
    for (int k = 1; k <= n; ++k)
        meetings += static_cast<std::size_t>(table(k).GetNumPoints());
    meetings = 64 * (meetings + static_cast<std::size_t>(n));
    for (double u = leastX; u < mostX && meetings-- > 0;) {
        const double held = follow(u, step);
        least = std::min(least, held);
        most = std::max(most, held);
        if (!std::isfinite(step))
            break;
        // A step lost in the rounding of u still moves on.
        u = std::max(std::min(u + step, mostX), std::nextafter(u, mostX));
    }
    const double end = follow(mostX, step);
    return {load + std::min(least, end), load + std::max(most, end)};
}

bool CDravikAnalysis::IsWithinWhatIsCarried(std::pair<double, double> range) const
{
    // Past the most the pile carries no state balances the load, though one that leaves the share
    // of it that a converged increment may leave uncarried may still be found: such a load fails
    // rather than read "Converged" once here and not once there. Only the rounding of the sums is
    // forgiven.
    const Eigen::VectorXd& Q = m_vecTZLoad.GetEigen();
    const double load = Q.sum();
    const double rounding = kRoundingShare * Q.cwiseAbs().sum();
    return range.first - rounding <= load && load <= range.second + rounding;
}
