// CDravikAnalysis: offset tables of Chin & Poulos t-z and tip-load curves, merged with the node's initial curve.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/InitialCurveCrossing.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "engine/settlement/OffsetTablePoints.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

using Tarko::Data::CTable;

// A Chin & Poulos t-z offset table holds this many points before its merge with the initial curve.
constexpr int kChinPoulosTZPoints = 21;
// The paths stop just short of the limiting force, where the hyperbolic law has its asymptote.
constexpr double kShaftLimitShare = 0.99999;
constexpr double kBaseLimitShare = 0.9999999;

// The table's points ahead of x in the direction of motion, with its name and labels.
CTable PointsAhead(const CTable& table, double x, bool bIncreasing)
{
    CTable ahead(table);
    ahead.m_Points.clear();
    for (const CTable::Point& p : table.m_Points)
        if (bIncreasing ? p.x > x : p.x < x)
            ahead.m_Points.push_back(p);
    return ahead;
}

// m points from (x, force) towards target: point i at force + i (target - force) / m, its
// displacement from the path's law at the change of force (the last point lands on the target
// exactly, so an unloading path never passes zero force).
template <class Law>
void AddPath(CTable& table, double x, double force, double target, int m, Law law)
{
    for (int i = 1; i <= m; ++i) {
        const double y = force + (target - force) * (static_cast<double>(i) / m);
        Varnek::Settlement::AddFinitePoint(table, x + law(y - force, y), y);
    }
}

// The offset table may not be stronger than the soil's first loading: on the positive side, walking
// from the far end, the first segment that rises through the initial curve ends the table there and
// the initial curve's own points beyond take over; after every crossing the points beyond it are
// held to the initial curve. On the negative side (t-z tables only), walking from the far end, every
// point left of a crossing is raised to the initial curve; no point of the initial curve is added
// there. The point count is read afresh at each step, as crossings add points.
void MergeWithInitialCurve(CTable& table, const CTable& initial, bool bBothSides)
{
    if (initial.GetNumPoints() == 0)
        return;
    bool first = true;
    for (int k = table.GetNumPoints() - 1; k >= 1 && table.GetPoint(k).x >= 0.0f; --k) {
        const auto crossing = Varnek::Settlement::CrossingFromBelow(table.GetPoint(k - 1), table.GetPoint(k), initial);
        if (!crossing || crossing->x < 0.0)
            continue;
        Varnek::Settlement::AddFinitePoint(table, crossing->x, crossing->y);
        if (first && crossing->x < initial.GetPoint(-1).x)
            for (const CTable::Point& p : initial.m_Points)
                if (p.x >= crossing->x)
                    Varnek::Settlement::AddFinitePoint(table, p.x, p.y);
        first = false;
        for (CTable::Point& p : table.m_Points)
            if (p.x > crossing->x)
                p.y = static_cast<float>(std::min<double>(p.y, Varnek::Settlement::InitialForceAt(initial, p.x)));
    }
    if (!bBothSides)
        return;
    for (int k = 0; k < table.GetNumPoints() - 1 && table.GetPoint(k).x <= 0.0f; ++k) {
        const auto crossing = Varnek::Settlement::CrossingFromBelow(table.GetPoint(k), table.GetPoint(k + 1), initial);
        if (!crossing || crossing->x > 0.0)
            continue;
        Varnek::Settlement::AddFinitePoint(table, crossing->x, crossing->y);
        for (int i = 0; i <= k; ++i) {
            CTable::Point& p = table.GetPoint(i);
            p.y = static_cast<float>(std::max<double>(p.y, Varnek::Settlement::InitialForceAt(initial, p.x)));
        }
    }
}

} // namespace

void CDravikAnalysis::GetOffsetTable_ChinPoulos_TZ(Tarko::Data::CTable& table, const CVector& vecLimitingFriction,
                                                   double dDisp, double dForce, bool bIncreasing, int iNode, int iCurve)
{
    const int k = iNode + 1;
    const double xc = dDisp, tc = dForce;
    CTable out = PointsAhead(table, xc, bIncreasing);
    Varnek::Settlement::AddFinitePoint(out, xc, tc);
    const int m = kChinPoulosTZPoints - out.GetNumPoints();

    if (m > 0) {
        const CChinPoulosTZCurve& curve = Varnek::ChinPoulosTZCurve(*m_pPileData, iCurve);
        const double E = ModulusAtNode(k, curve.m_YoungsModulus, curve.m_YoungsModulusGradient);
        const double Gs = E / (2.0 * (1.0 + curve.m_PoissonsRatio));
        const double r0 = m_vecDiameter(k) / 2.0;
        const double rho = curve.m_ShaftBoundaryRadius / r0;
        const double A = std::numbers::pi * m_vecDiameter(k) * m_vecShaftLength(k);
        const double V = vecLimitingFriction.GetAt(k) * A; // N, limiting soil force of the node
        // Unloading runs towards the limiting force in the other direction; reloading back
        // towards it, with the degradation of the cycles.
        const double U =
            bIncreasing ? curve.m_Rf / (2.0 * curve.m_Ru) : curve.m_Rf / (2.0 * curve.m_Rr * curve.m_Degradation);
        const double target = (bIncreasing ? -kShaftLimitShare : kShaftLimitShare) * V;
        const double sign = bIncreasing ? 1.0 : -1.0;
        AddPath(out, xc, tc, target, m, [&](double X, double) {
            const double psi = X / V * U;
            return std::log((rho + sign * psi) / (1.0 + sign * psi)) * (X / A) * r0 / Gs;
        });
    }

    const CPile_Soil_Results_Len_Sec_Inc& stored =
        Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_SettlementResults;
    if (static_cast<std::size_t>(iNode) < stored.m_vecInitialTZTables.size())
        MergeWithInitialCurve(out, stored.m_vecInitialTZTables[static_cast<std::size_t>(iNode)], true);
    table = out;
}

void CDravikAnalysis::GetOffsetTable_ChinPoulos_Tip(Tarko::Data::CTable& table, int iSection, double dDisp,
                                                    double dForce, bool bIncreasing, int iToeNode, int iCurve)
{
    if (table.GetNumPoints() == 0)
        return;
    const int n = iToeNode;
    double xc = dDisp;
    const double tc = dForce;
    CTable out = PointsAhead(table, xc, bIncreasing);
    int e = 0;
    if (xc < table.GetPoint(0).x) {
        // No base force before the table starts: the path starts at its first point.
        xc = table.GetPoint(0).x;
        if (!bIncreasing)
            out.AddPoint(table.GetPoint(0));
    } else {
        Varnek::Settlement::AddFinitePoint(out, xc, tc);
        e = table.GetNumPoints() > 1 && xc < table.GetPoint(1).x ? 1 : 0;
    }
    const int m = table.GetNumPoints() - out.GetNumPoints() + e;

    const CChinPoulosTipLoadCurve& curve = Varnek::ChinPoulosTipLoadCurve(*m_pPileData, iCurve);
    const double nu = curve.m_PoissonsRatio;
    const double Gs = ModulusAtNode(n, curve.m_YoungsModulus, curve.m_YoungsModulusGradient) / (2.0 * (1.0 + nu));
    // A rigid circular punch on an elastic half-space.
    const double K = 4.0 * Gs * (m_vecDiameter(n) / 2.0) / (1.0 - nu);
    const double Ab = std::numbers::pi * m_vecDiameter(n) * m_vecDiameter(n) / 4.0;
    const double Qb = Ab * ToeEndBearingStress(iSection); // N, ultimate base force
    const double U =
        bIncreasing ? curve.m_Rf / (2.0 * curve.m_Ru) : curve.m_Rf / (2.0 * curve.m_Rr * curve.m_Degradation);
    const double target = bIncreasing ? 0.0 : kBaseLimitShare * Qb;
    const double sign = bIncreasing ? 1.0 : -1.0;
    AddPath(out, xc, tc, target, m, [&](double X, double y) { return X / (K * (1.0 + sign * U * y / Qb)); });

    MergeWithInitialCurve(
        out, Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_SettlementResults.m_InitialTipLoadTable,
        false);
    table = out;
}
