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

// A node of the pile followed from its toe: its table's points, its soil's displacement and its
// load, the stiffness of the bar below it, and how many of its points lie at or before where it
// stands (kept from one look to the next, as a node moves little between them).
struct CCarryingNode
{
    const std::vector<CTable::Point>* m_pPoints = nullptr;
    double m_dSoil = 0.0; // m
    double m_dLoad = 0.0; // N
    double m_dBar = 0.0;  // N/m, of the element below the node
    std::size_t m_iAt = 0;

    // The node at x (m, relative to its soil) moving at `rate` (its displacement per metre of the
    // toe's): its table's force there (N), the slope of the segment it moves along (N/m, 0 on the
    // flat ends beyond the table) and the next point it meets (m; infinite when it meets none).
    struct CReading
    {
        double m_dForce, m_dSlope, m_dNext;
    };
    CReading Read(double x, double rate)
    {
        constexpr double kNone = std::numeric_limits<double>::infinity();
        const std::vector<CTable::Point>& points = *m_pPoints;
        const std::size_t count = points.size();
        if (count == 0)
            return {0.0, 0.0, rate >= 0.0 ? kNone : -kNone};
        while (m_iAt < count && points[m_iAt].x <= x + kAtTablePoint)
            ++m_iAt;
        while (m_iAt > 0 && points[m_iAt - 1].x > x + kAtTablePoint)
            --m_iAt;
        const auto slope = [&](std::size_t i) { // of the segment from point i - 1 to point i, 0 beyond
            return i == 0 || i == count ? 0.0
                                        : (static_cast<double>(points[i].y) - points[i - 1].y) /
                                              (static_cast<double>(points[i].x) - points[i - 1].x);
        };
        const double force = m_iAt == 0       ? points.front().y
                             : m_iAt == count ? points.back().y
                                              : points[m_iAt - 1].y + slope(m_iAt) * (x - points[m_iAt - 1].x);
        if (rate >= 0.0) // the first point beyond x ends the segment it moves along
            return {force, slope(m_iAt), rate > 0.0 && m_iAt < count ? static_cast<double>(points[m_iAt].x) : kNone};
        // Moving down the table: the last point before x ends it.
        std::size_t i = m_iAt;
        while (i > 0 && points[i - 1].x >= x - kAtTablePoint)
            --i;
        return {force, slope(i), i > 0 ? static_cast<double>(points[i - 1].x) : -kNone};
    }
};

} // namespace

std::pair<double, double> CDravikAnalysis::LoadRangeThePileCarries(int iIncrement, bool bUntilCarried) const
{
    const int N = m_iNumElements;
    const int n = N + 1;
    const CTable toe = GetCombinedTable(m_vecNodeCurveTables[static_cast<std::size_t>(N)],
                                        m_vecNodeCurveTables[static_cast<std::size_t>(n)]);
    std::vector<CCarryingNode> nodes(static_cast<std::size_t>(n));
    double load = 0.0;      // N
    double strongest = 0.0; // N: the most any bar can carry, every force and load together
    double leastX = 0.0;    // m: where the toe's displacement leaves every node before its table
    double mostX = 0.0;     // m: ... and beyond it
    bool any = false;
    for (int k = 1; k <= n; ++k) {
        CCarryingNode& node = nodes[static_cast<std::size_t>(k) - 1];
        node.m_pPoints = k == n ? &toe.m_Points : &m_vecNodeCurveTables[static_cast<std::size_t>(k) - 1].m_Points;
        node.m_dSoil = SoilDisplacementAppliedSoFar(k, iIncrement);
        node.m_dLoad = m_vecTZLoad.GetAt(k);
        load += node.m_dLoad;
        strongest += std::fabs(node.m_dLoad);
        if (k <= N)
            node.m_dBar = m_vecYoungsModulus.GetAt(k) * m_vecArea.GetAt(k) / m_vecElementSize.GetAt(k);
        const std::vector<CTable::Point>& points = *node.m_pPoints;
        if (points.empty())
            continue;
        const auto [low, high] = std::minmax_element(
            points.begin(), points.end(), [](const CTable::Point& a, const CTable::Point& b) { return a.y < b.y; });
        strongest += std::max(std::fabs(static_cast<double>(low->y)), std::fabs(static_cast<double>(high->y)));
        const double first = points.front().x + node.m_dSoil;
        const double last = points.back().x + node.m_dSoil;
        leastX = any ? std::min(leastX, first) : first;
        mostX = any ? std::max(mostX, last) : last;
        any = true;
    }
    if (!any)
        return {load, load};
    // No bar shortens or stretches by more than the strongest force over its stiffness.
    double reach = 0.0; // m
    for (int k = 1; k <= N; ++k)
        reach += strongest / nodes[static_cast<std::size_t>(k) - 1].m_dBar;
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
            CCarryingNode& node = nodes[static_cast<std::size_t>(k) - 1];
            if (k < n) {
                displacement += carried / node.m_dBar;
                rate += change / node.m_dBar;
            }
            const double x = displacement - node.m_dSoil;
            const CCarryingNode::CReading reading = node.Read(x, rate);
            if (std::isfinite(reading.m_dNext) && rate != 0.0)
                step = std::min(step, (reading.m_dNext - x) / rate);
            carried += reading.m_dForce - node.m_dLoad;
            change += reading.m_dSlope * rate;
        }
        return carried;
    };
    double step = 0.0;
    double least = follow(leastX, step);
    double most = least;
    // Far fewer meetings than this are possible; the bound only keeps rounding from looping.
    std::size_t meetings = 0;
    for (const CCarryingNode& node : nodes)
        meetings += node.m_pPoints->size();
    meetings = 64 * (meetings + static_cast<std::size_t>(n));
    for (double u = leastX; u < mostX && meetings-- > 0;) {
        const double held = follow(u, step);
        least = std::min(least, held);
        most = std::max(most, held);
        if (!std::isfinite(step) || (bUntilCarried && least <= 0.0 && 0.0 <= most))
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
