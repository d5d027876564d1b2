// CDravikAnalysis: what a load-transfer pile carries along its node tables as they stand, and where it carries its load.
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
// A jump over toe displacements at which the pile cannot reach a force is taken this much short,
// so that the rounding of the bound never carries it past one.
constexpr double kJumpShare = 0.999;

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

    // The steepest of its table's segments (N/m).
    double Steepest() const
    {
        const std::vector<CTable::Point>& points = *m_pPoints;
        double steepest = 0.0;
        for (std::size_t i = 1; i < points.size(); ++i)
            steepest = std::max(steepest, std::fabs((static_cast<double>(points[i].y) - points[i - 1].y) /
                                                    (static_cast<double>(points[i].x) - points[i - 1].x)));
        return steepest;
    }
};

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
    CPathWalk(const CDravikAnalysis& analysis, int iIncrement)
    {
        const int N = analysis.m_iNumElements;
        const int n = N + 1;
        m_Toe = analysis.GetCombinedTable(analysis.m_vecNodeCurveTables[static_cast<std::size_t>(N)],
                                          analysis.m_vecNodeCurveTables[static_cast<std::size_t>(n)]);
        m_Nodes.resize(static_cast<std::size_t>(n));
        bool any = false;
        for (int k = 1; k <= n; ++k) {
            CCarryingNode& node = m_Nodes[static_cast<std::size_t>(k) - 1];
            node.m_pPoints =
                k == n ? &m_Toe.m_Points : &analysis.m_vecNodeCurveTables[static_cast<std::size_t>(k) - 1].m_Points;
            node.m_dSoil = analysis.SoilDisplacementAppliedSoFar(k, iIncrement);
            node.m_dLoad = analysis.m_vecTZLoad.GetAt(k);
            m_dLoads += std::fabs(node.m_dLoad);
            if (k <= N)
                node.m_dBar = analysis.m_vecYoungsModulus.GetAt(k) * analysis.m_vecArea.GetAt(k) /
                              analysis.m_vecElementSize.GetAt(k);
            const std::vector<CTable::Point>& points = *node.m_pPoints;
            if (points.empty())
                continue;
            const auto [low, high] = std::minmax_element(
                points.begin(), points.end(), [](const CTable::Point& a, const CTable::Point& b) { return a.y < b.y; });
            m_dLoads += std::max(std::fabs(static_cast<double>(low->y)), std::fabs(static_cast<double>(high->y)));
            const double first = points.front().x + node.m_dSoil;
            const double last = points.back().x + node.m_dSoil;
            m_dFrom = any ? std::min(m_dFrom, first) : first;
            m_dTo = any ? std::max(m_dTo, last) : last;
            any = true;
        }
        m_bAny = any;
        // No bar shortens or stretches by more than every force and load together (the most any bar
        // can carry) over its stiffness.
        for (int k = 1; k <= N; ++k)
            m_dReach += m_dLoads / m_Nodes[static_cast<std::size_t>(k) - 1].m_dBar;
        m_dFrom -= m_dReach;
        m_dTo += m_dReach;
        // How fast the balance can change with the toe's displacement: each node moves at most at
        // the rate the steepest segments of the tables below it give its bars, and its force
        // changes at most at its steepest segment times that rate.
        double rate = 1.0;   // the most a node moves per metre of the toe's
        double change = 0.0; // N per metre of the toe's: the most the nodes below a bar change its force
        for (int k = n; k >= 1; --k) {
            const CCarryingNode& node = m_Nodes[static_cast<std::size_t>(k) - 1];
            if (k < n)
                rate += change / node.m_dBar;
            change += node.Steepest() * rate;
        }
        m_dFastest = change;
    }

    bool Any() const { return m_bAny; }
    double Reach() const { return m_dReach; }
    double From() const { return m_dFrom; }
    double To() const { return m_dTo; }
    // N: what the rounding of sums of the loads and forces may leave of a balance.
    double Rounding() const { return kRoundingShare * m_dLoads; }

    // The balance (N) at the toe's displacement u, its rate of change (N/m) on the way down and the
    // toe's displacement beyond u at which some node next meets a point of its table (infinite when
    // none does); the nodes' displacements (m, from the head) into nodes when given.
    double Follow(double u, double& slope, double& next, Tarko::Matrix::CVector* nodes = nullptr)
    {
        const std::size_t n = m_Nodes.size();
        double displacement = u; // m
        double rate = 1.0;       // the node's displacement per metre of the toe's
        double carried = 0.0;    // N: compression of the bar below the node
        double change = 0.0;     // N per metre of the toe's
        double step = std::numeric_limits<double>::infinity();
        for (std::size_t k = n; k-- > 0;) {
            CCarryingNode& node = m_Nodes[k];
            if (k + 1 < n) {
                displacement += carried / node.m_dBar;
                rate += change / node.m_dBar;
            }
            if (nodes)
                (*nodes)(static_cast<int>(k) + 1) = displacement;
            const double x = displacement - node.m_dSoil;
            const CCarryingNode::CReading reading = node.Read(x, rate);
            if (std::isfinite(reading.m_dNext) && rate != 0.0)
                step = std::min(step, (reading.m_dNext - x) / rate);
            carried += reading.m_dForce - node.m_dLoad;
            change += reading.m_dSlope * rate;
        }
        slope = change;
        next = u + step;
        return carried;
    }

    // How far beyond u the toe may move before the balance, `balance` at u, can reach `level`: the
    // balance changes no faster than the steepest tables let it.
    double Unreachable(double balance, double level) const
    {
        return m_dFastest > 0.0 ? kJumpShare * std::fabs(level - balance) / m_dFastest
                                : std::numeric_limits<double>::infinity();
    }

    // The next toe displacement to look at after u, whose segment of straight balance ends at next:
    // the segment's end, or further while no toe displacement on the way can bring the balance to
    // `level`; never short of the rounding of u, never beyond To().
    double Beyond(double u, double next, double balance, double level) const
    {
        const double jump = u + Unreachable(balance, level);
        return std::max(std::min(std::max(next, jump), m_dTo), std::nextafter(u, m_dTo));
    }

private:
    CTable m_Toe;
    std::vector<CCarryingNode> m_Nodes;
    double m_dLoads = 0.0;   // N: the loads' magnitudes and the tables' largest forces
    double m_dReach = 0.0;   // m
    double m_dFrom = 0.0;    // m: where the toe leaves every node before its table
    double m_dTo = 0.0;      // m: ... and beyond it
    double m_dFastest = 0.0; // N/m
    bool m_bAny = false;
};

} // namespace

bool CDravikAnalysis::CarriedAlongThePath(int iIncrement, double& dCarried, CVector* pAnswer) const
{
    CPathWalk walk(*this, iIncrement);
    const double load = m_vecTZLoad.GetEigen().sum();
    const auto answer = [&](double u) {
        if (pAnswer) {
            double slope = 0.0;
            double next = 0.0;
            pAnswer->Resize(m_iNumElements + 1);
            walk.Follow(u, slope, next, pAnswer);
        }
        dCarried = load;
        return true;
    };
    double slope = 0.0;
    double next = 0.0;
    if (!walk.Any()) {
        dCarried = load + walk.Follow(0.0, slope, next);
        return std::fabs(dCarried - load) <= walk.Rounding() && answer(0.0);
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
        u = walk.Beyond(u, next, balance, 0.0);
        balance = walk.Follow(u, slope, next);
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
        u = walk.Beyond(u, next, balance, extreme);
        balance = walk.Follow(u, slope, next);
    }
    // Short of its load by no more than the rounding of the sums, the pile carries it there.
    if (std::fabs(extreme) <= walk.Rounding())
        return answer(at);
    dCarried = load + extreme;
    return false;
}

std::pair<double, double> CDravikAnalysis::WhereAnAnswerLies(int iIncrement) const
{
    const CPathWalk walk(*this, iIncrement);
    return {walk.From() - walk.Reach(), walk.To() + walk.Reach()};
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
