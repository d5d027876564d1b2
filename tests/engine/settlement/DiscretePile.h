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
    // than Q, up where more, in 5 um steps, the crossing then bisected. NaN when it meets none
    // within `reach` (m) that way.
    double ToeFollowingTheLoad(double Q, double from, double reach = 0.5) const
    {
        double head = 0.0;
        const double start = HeadLoad(from, head) - Q;
        if (start == 0.0)
            return from;
        const double way = start < 0.0 ? 1.0 : -1.0;
        double near = from;
        for (double walked = 5e-6; walked <= reach; walked += 5e-6) {
            double far = from + way * walked;
            if ((HeadLoad(far, head) - Q < 0.0) != (start < 0.0)) {
                for (int i = 0; i < 60; ++i) {
                    const double mid = 0.5 * (near + far);
                    ((HeadLoad(mid, head) - Q < 0.0) == (start < 0.0) ? near : far) = mid;
                }
                return 0.5 * (near + far);
            }
            near = far;
        }
        return std::nan("");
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
