// Test helper: the discrete pile a load-transfer run solves, on the node tables it stored, solved apart from the run by shooting from the toe.
#pragma once

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace PileTest {

// The discrete pile the analysis solves, as its stored initial tables give it: node k carries the
// force its table gives at its displacement (the toe its t-z and tip-load tables together), and each
// element shortens by the force it carries over E_p A / l (bar, N/m).
struct CDiscretePile
{
    std::vector<Tarko::Data::CTable> tables; // t-z tables of the nodes from the head, then the toe's tip-load table
    double bar = 0.0;
    std::vector<double> soil; // m: the soil's displacement at each node from the head; none when empty

    CDiscretePile(const CPile_Soil_Results_Len_Sec_Inc& set, double pileModulus, double area, double element)
        : tables(set.m_vecInitialTZTables), bar(pileModulus * area / element)
    {
        tables.push_back(set.m_InitialTipLoadTable);
    }

    // The force of node `node`'s table (the toe's with the tip-load table) at pile displacement u:
    // the curves read the pile's displacement relative to the soil.
    double NodeForce(std::size_t node, double u) const
    {
        const double x = u - (soil.empty() ? 0.0 : soil[node]);
        const std::size_t toe = tables.size() - 2;
        return Varnek::ClampedTableValue(tables[node], x) +
               (node == toe ? Varnek::ClampedTableValue(tables.back(), x) : 0.0);
    }

    // The load the head carries when the toe has moved by toeDisplacement (m), and the head's
    // displacement then: the nodes followed up from the toe (their displacements into `nodes`,
    // from the head, when given).
    double HeadLoad(double toeDisplacement, double& head, std::vector<double>* nodes = nullptr) const
    {
        const std::size_t toe = tables.size() - 2;
        if (nodes)
            nodes->assign(toe + 1, toeDisplacement);
        double u = toeDisplacement;
        double carried = NodeForce(toe, u);
        for (std::size_t node = toe; node-- > 0;) {
            u += carried / bar;
            carried += NodeForce(node, u);
            if (nodes)
                (*nodes)[node] = u;
        }
        head = u;
        return carried;
    }

    // The node displacements (m, from the head) under Q (N), found by shooting on the toe
    // displacement: the first toe displacement from `from` (m; soil that heaves lifts the toe) at
    // which the head carries Q (where the curves soften, the head carries less again further on),
    // stepped to in 10 um steps, then bisected. Empty when the pile carries Q at no toe
    // displacement up to a metre.
    std::vector<double> NodesByShooting(double Q, double from = 0.0) const
    {
        double low = from;
        double high = from;
        double head = 0.0;
        while (HeadLoad(high, head) < Q) {
            low = high;
            high += 1e-5;
            if (high > 1.0)
                return {};
        }
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (low + high);
            (HeadLoad(mid, head) < Q ? low : high) = mid;
        }
        std::vector<double> nodes;
        HeadLoad(0.5 * (low + high), head, &nodes);
        return nodes;
    }

    // The toe displacement (m) at which the pile, following its head load from where its toe stood
    // (from, m), first carries Q (N): the toe walked from there down where the head carries less
    // than Q, up where more, in 5 um steps. The head's load is straight between the toe
    // displacements at which some node passes a point of its table; a step over which it is not
    // straight (read at three points inside it) is halved, its nearer half looked at first, down to
    // a femtometre, so that answers closer together at the toe than a step (on a long pile, three
    // within a tenth of a micrometre) are told apart; the first straight piece along which the head
    // load reaches Q holds the crossing, found on its chord. NaN when the walk meets none within
    // `reach` (m) that way.
    double ToeFollowingTheLoad(double Q, double from, double reach = 0.5) const
    {
        const double start = Balance(Q, from);
        if (std::fabs(start) <= Rounding(Q))
            return from;
        const double way = start < 0.0 ? 1.0 : -1.0;
        double near = from;
        double balance = start;
        for (double walked = 5e-6; walked <= reach; walked += 5e-6) {
            const double far = from + way * walked;
            const double beyond = Balance(Q, far);
            const double crossing = FirstCrossing(Q, near, balance, far, beyond);
            if (!std::isnan(crossing))
                return crossing;
            near = far;
            balance = beyond;
        }
        return std::nan("");
    }

    // The node displacements (m, from the head) of the pile at that first answer; empty where there
    // is none.
    std::vector<double> NodesFollowingTheLoad(double Q, double from, double reach = 0.5) const
    {
        const double toe = ToeFollowingTheLoad(Q, from, reach);
        if (std::isnan(toe))
            return {};
        std::vector<double> nodes;
        double head = 0.0;
        HeadLoad(toe, head, &nodes);
        return nodes;
    }

    // N: what sums of the pile's forces round to, a billionth of Q and every table's largest force
    // together; a head load within it of Q carries Q. Unloaded onto a slack stretch, the pile
    // carries nothing along it only to that rounding.
    double Rounding(double Q) const
    {
        double forces = std::fabs(Q);
        for (const Tarko::Data::CTable& table : tables) {
            double largest = 0.0;
            for (const auto& point : table.m_Points)
                largest = std::max(largest, std::fabs(static_cast<double>(point.y)));
            forces += largest;
        }
        return 1e-9 * forces;
    }

    // What the head carries beyond Q (N) with the toe at u (m).
    double Balance(double Q, double u) const
    {
        double head = 0.0;
        return HeadLoad(u, head) - Q;
    }

    // The first toe displacement from near towards far (m) at which the head's load reaches Q,
    // balance and beyond being what the head carries beyond Q there; NaN where it does not.
    double FirstCrossing(double Q, double near, double balance, double far, double beyond) const
    {
        const double scale = 1e-10 * (std::fabs(balance) + std::fabs(beyond) + std::fabs(Q)) + 1e-9; // N
        bool straight = true;
        if (std::fabs(far - near) > 1e-15) {
            for (const double share : {0.2871, 0.5, 0.7403}) {
                const double chord = balance + share * (beyond - balance);
                if (std::fabs(Balance(Q, near + share * (far - near)) - chord) > scale) {
                    straight = false;
                    break;
                }
            }
        }
        if (straight) {
            // Where it comes within the rounding of Q on the way.
            const double band = balance < 0.0 ? -Rounding(Q) : Rounding(Q);
            if ((beyond - band < 0.0) == (balance < 0.0))
                return std::nan("");
            return near + (far - near) * (balance - band) / (balance - beyond);
        }
        const double middle = 0.5 * (near + far);
        const double atMiddle = Balance(Q, middle);
        const double first = FirstCrossing(Q, near, balance, middle, atMiddle);
        return std::isnan(first) ? FirstCrossing(Q, middle, atMiddle, far, beyond) : first;
    }

    // The head displacement under Q (N) so found; NaN when the pile carries Q nowhere.
    double HeadByShooting(double Q, double from = 0.0) const
    {
        const std::vector<double> nodes = NodesByShooting(Q, from);
        return nodes.empty() ? std::nan("") : nodes.front();
    }

    // The most the head carries (N): at a toe displacement up to a metre, over the same steps, or
    // with the toe beyond the last point of every table (where every node is, the toe's followers
    // moving further), all of them at their last forces.
    double Capacity() const
    {
        double most = 0.0;
        double head = 0.0;
        for (double toe = 0.0; toe <= 1.0; toe += 1e-5)
            most = std::max(most, HeadLoad(toe, head));
        double beyond = 0.0;
        for (const Tarko::Data::CTable& table : tables)
            beyond = std::max(beyond, static_cast<double>(table.m_Points.back().x));
        return std::max(most, HeadLoad(beyond, head));
    }
};

} // namespace PileTest
