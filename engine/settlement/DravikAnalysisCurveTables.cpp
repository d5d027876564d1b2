// CDravikAnalysis: the load-transfer curve tables of the nodes (t-z, tip load, the toe's combination) and the initial tables of a stage.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "engine/settlement/LogarithmicLaw.h"
#include "engine/settlement/RunLevels.h"

#include "support/TextConversion.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// N: a smaller limiting force gives a logarithmic curve no points but (0, 0).
constexpr double kLeastForce = 1e-6;
// The hyperbolic curves reach their limit only at infinity; the last point stops just short.
constexpr double kLastHyperbolicFraction = 0.9999999;
// A smaller yield ratio of a logarithmic tip-load curve gives it no yield point.
constexpr double kLeastYieldRatio = 0.001;

// The fractions of the limiting force at which the hyperbolic curves are tabulated.
double HyperbolicFraction(int i) { return i < 10 ? 0.1 * i : kLastHyperbolicFraction; }

// Adds points to a table, leaving out any that a float cannot hold; remembers whether it had to.
// A logarithmic tip table above its limiting force by more than this share of it is said to rise
// above it (rounding of the table's float forces stays well below).
constexpr double kOvershootShare = 1e-4;

class CPointSink
{
public:
    explicit CPointSink(Tarko::Data::CTable& table) : m_Table(table) {}

    void Add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) {
            m_bAllFinite = false;
            return;
        }
        m_Table.AddPoint({static_cast<float>(x), static_cast<float>(y)});
    }
    // (x, y) and its mirror through the origin.
    void AddOdd(double x, double y)
    {
        Add(x, y);
        Add(-x, -y);
    }
    bool AllFinite() const { return m_bAllFinite; }
    // A curve whose parameters give no table at all (a yield force at the peak force leaves the
    // hardening law no force to rise by) is refused as one that a float cannot hold.
    void Refuse() { m_bAllFinite = false; }

private:
    Tarko::Data::CTable& m_Table;
    bool m_bAllFinite = true;
};

} // namespace

// ---- t-z table of a node ----

void CDravikAnalysis::GetTZCurveTableAtNode(int iNode, int iTZIndex, const CVector& vecLimitingFriction,
                                            Tarko::Data::CTable& table, std::vector<std::string>& messages,
                                            bool bReport) const
{
    table = Tarko::Data::CTable();
    CPointSink sink(table);
    if (iTZIndex == 0) {
        sink.Add(0.0, 0.0);
        return;
    }
    const CPileData& model = *m_pPileData;
    const double D = m_vecDiameter.GetAt(iNode);
    const double r0 = D / 2.0;
    const double S = std::numbers::pi * D * m_vecShaftLength.GetAt(iNode); // m2, shaft area
    const double tau = vecLimitingFriction.GetAt(iNode);                   // Pa
    const double P = tau * S;                                              // N, limiting shaft force

    switch (Varnek::TZCurveKind(model, iTZIndex)) {
    case Varnek::CurveKind::ELASTIC_PLASTIC: {
        const double k = ShaftStiffnessAtNode(iNode);
        if (k > 1e-6) {
            sink.Add(-P / k, -P);
            sink.Add(0.0, 0.0);
            sink.Add(P / k, P);
        } else {
            sink.Add(0.0, 0.0);
        }
        break;
    }
    case Varnek::CurveKind::CHIN_POULOS: {
        // Hyperbolic shear stress around the shaft (Chin and Poulos): the displacement of the
        // shaft at force h from the soil's shear strain between r0 and r_m.
        const CChinPoulosTZCurve& curve = Varnek::ChinPoulosTZCurve(model, iTZIndex);
        const double G = ModulusAtNode(iNode, curve.m_YoungsModulus, curve.m_YoungsModulusGradient) /
                         (2.0 * (1.0 + curve.m_PoissonsRatio));
        const double rf = curve.m_Rf;
        const double rm = curve.m_ShaftBoundaryRadius;
        sink.Add(0.0, 0.0);
        for (int i = 1; i <= 10; ++i) {
            const double h = HyperbolicFraction(i) * P;
            const double x = std::log((rm / r0 - rf * h / P) / (1.0 - rf * h / P)) * (h / S) * r0 / G;
            sink.AddOdd(x, h);
        }
        break;
    }
    case Varnek::CurveKind::LOGARITHMIC: {
        if (P < kLeastForce) {
            sink.Add(0.0, 0.0);
            break;
        }
        const CLogTZCurve& curve = Varnek::LogTZCurve(model, iTZIndex);
        const Varnek::Settlement::CLogTZLaw law(
            curve, D, m_vecShaftLength.GetAt(iNode),
            ModulusAtNode(iNode, curve.m_YoungsModulus, curve.m_YoungsModulusGradient), tau);
        const double wPeak = law.wpeak;
        const double k = law.ke;
        const double zy = law.YieldDisplacement();
        const auto level = [&] {
            return Varnek::Settlement::RunLevels(*this).Text(m_iLevelSign * m_vecNodeLevel.GetAt(iNode));
        };
        if (bReport) {
            if (wPeak < zy)
                messages.push_back(
                    Kelm::Format("Peak displacement of the log t-zcurve for node %d at level %s is lesser "
                                 "than its yield displacement.\n",
                                 iNode, level().c_str()));
            if (k < P / wPeak)
                messages.push_back(Kelm::Format("Elastic stiffness of the log t-zcurve for node %d at level %s is "
                                                "lesser than its secant stiffness to peak stress.\n",
                                                iNode, level().c_str()));
        }
        sink.Add(0.0, 0.0);
        law.InitialBranch([&](double x, double y) { sink.AddOdd(x, y); });
        if (!(law.tf > law.YieldForce()))
            sink.Refuse();
        if (!sink.AllFinite()) {
            // A table that a float cannot hold would give the run NaN forces: no curve at all.
            table = Tarko::Data::CTable();
            table.AddPoint({0.0f, 0.0f});
            if (bReport)
                messages.push_back(
                    Kelm::Format("Parameters of the log t-z curve for node %d at level %s give no valid curve.\n",
                                 iNode, level().c_str()));
        }
        break;
    }
    case Varnek::CurveKind::API_1993: {
        const CEmpiricalCurveAPI1993& curve = Varnek::API1993TZCurve(model, iTZIndex);
        if (curve.IsSand()) {
            const double z = curve.GetZ();
            sink.Add(-z, -P);
            sink.Add(0.0, 0.0);
            sink.Add(z, P);
            break;
        }
        const double rho = curve.GetTrexTmaxRatio();
        for (std::size_t i = 0; i < Varnek::kApiClayDisplacements.size(); ++i) {
            const double ratio = i < Varnek::kApiClayForceRatios.size() ? Varnek::kApiClayForceRatios[i] : rho;
            sink.AddOdd(Varnek::kApiClayDisplacements[i] * D, ratio * P);
        }
        break;
    }
    case Varnek::CurveKind::VIJAYVERGIYA: {
        const double zc = Varnek::VijayvergiyaTZCurve(model, iTZIndex).GetZ();
        sink.Add(0.0, 0.0);
        for (int i = 1; i <= 10; ++i) {
            const double r = Varnek::kVijayvergiyaFirstRatio * i;
            sink.AddOdd(r * zc, P * Varnek::VijayvergiyaShaftRatio(r));
        }
        break;
    }
    case Varnek::CurveKind::USER: {
        const GeoPileCurve& curve = Varnek::UserTZCurve(model, iTZIndex);
        const double xScale = curve.m_bAbsolute ? 1.0 : D;
        const auto& points = curve.m_Curve.GetPoints();
        for (const auto& point : points)
            sink.Add(point.x * xScale, tau * point.y * S);
        for (std::size_t i = 1; i < points.size(); ++i)
            sink.Add(-points[i].x * xScale, -tau * points[i].y * S);
        break;
    }
    default: break;
    }
}

// ---- Tip-load table at the toe ----

Tarko::Data::CTable CDravikAnalysis::GetTipLoadCurveTable_LastNode(int iTipLoadIndex, int iSection,
                                                                   std::vector<std::string>& messages,
                                                                   bool bReport) const
{
    Tarko::Data::CTable table;
    CPointSink sink(table);
    if (iTipLoadIndex == 0) {
        sink.Add(0.0, 0.0);
        return table;
    }
    const CPileData& model = *m_pPileData;
    const int toe = m_iNumElements + 1;
    const double Db = m_vecDiameter.GetAt(toe);
    const double Ab = std::numbers::pi * Db * Db / 4.0; // m2
    const double qb = ToeEndBearingStress(iSection);
    const double Q = qb * Ab; // N, limiting base force
    // Shear modulus of a parametric curve at the toe.
    auto shearModulus = [&](const CElasPlasTZTipLoadCurve& curve) {
        return ModulusAtNode(toe, curve.m_YoungsModulus, curve.m_YoungsModulusGradient) /
               (2.0 * (1.0 + curve.m_PoissonsRatio));
    };

    switch (Varnek::TipLoadCurveKind(model, iTipLoadIndex)) {
    case Varnek::CurveKind::ELASTIC_PLASTIC:
        sink.Add(0.0, 0.0);
        sink.Add(Q / BaseStiffnessAtLastNode(), Q);
        break;
    case Varnek::CurveKind::CHIN_POULOS: {
        // Hyperbolic base response with the rigid punch's initial stiffness 4 G (D/2) / (1 - nu).
        const CChinPoulosTipLoadCurve& curve = Varnek::ChinPoulosTipLoadCurve(model, iTipLoadIndex);
        const double kb = 4.0 * shearModulus(curve) * (Db / 2.0) / (1.0 - curve.m_PoissonsRatio);
        sink.Add(0.0, 0.0);
        for (int i = 1; i <= 10; ++i) {
            const double h = HyperbolicFraction(i) * Q;
            sink.Add(h / ((1.0 - curve.m_Rf * h / Q) * kb), h);
        }
        break;
    }
    case Varnek::CurveKind::LOGARITHMIC: {
        const CLogTipLoadCurve& curve = Varnek::LogTipLoadCurve(model, iTipLoadIndex);
        const double kb = 4.0 * shearModulus(curve) * (Db / 2.0) / (1.0 - curve.m_PoissonsRatio);
        const double wPeak = curve.m_WPeak;
        const double Fy = curve.m_Xi * Q;
        const double zy = Fy / kb;
        const auto level = [&] { return Varnek::Settlement::PileLevelText(*this, m_dPileLength); };
        if (bReport) {
            if (wPeak < zy)
                messages.push_back(Kelm::Format("Peak displacement of the log tip load curve for base at level %s m is "
                                                "lesser than its yield displacement.\n",
                                                level().c_str()));
            if (kb < Q / wPeak)
                messages.push_back(Kelm::Format("Elastic stiffness of the log tip load curve for base at level %s m is "
                                                "lesser than its secant stiffness to peak stress.\n",
                                                level().c_str()));
        }
        sink.Add(0.0, 0.0);
        if (Q >= kLeastForce) {
            const Varnek::Settlement::CLogHardening hardening(zy, Fy, wPeak, Q, kb, 1.0);
            if (curve.m_Xi > kLeastYieldRatio)
                sink.Add(zy, Fy);
            hardening.Points(9, [&](double x, double y) { sink.Add(x, y); });
            sink.Add(wPeak, Q);
            if (!(Q > Fy))
                sink.Refuse();
        }
        // Too soft a base for its peak: the hardening law overshoots the limiting force on its way
        // to the peak. Said with the curve's name, the numbers and what to change.
        if (bReport && kb < Q / wPeak && sink.AllFinite() && table.GetMaxY() > Q * (1.0 + kOvershootShare))
            messages.push_back(Kelm::Format(
                "The logarithmic tip-load curve \"%s\" at the base (level %s m) rises to %.0f kN, %.2f times its "
                "limiting base force of %.0f kN: its elastic stiffness, %.0f kN/m from its Young's modulus and "
                "Poisson's ratio, is below the %.0f kN/m that reaches the limiting force at its displacement at "
                "peak of %g mm. Raise its Young's modulus or its displacement at peak.\n",
                curve.Name().c_str(), level().c_str(), table.GetMaxY() / 1e3, table.GetMaxY() / Q, Q / 1e3, kb / 1e3,
                Q / wPeak / 1e3, wPeak * 1e3));
        if (!sink.AllFinite()) {
            table = Tarko::Data::CTable();
            table.AddPoint({0.0f, 0.0f});
            if (bReport)
                messages.push_back(
                    Kelm::Format("Parameters of the log tip load curve for base at level %s m give no valid curve.\n",
                                 level().c_str()));
        }
        break;
    }
    case Varnek::CurveKind::API_1993:
        if (const GeoPileCurve* curve = GetFirstAPITipLoadCurve())
            for (const auto& point : curve->m_Curve.GetPoints())
                sink.Add(point.x * Db, qb * point.y * Ab);
        break;
    case Varnek::CurveKind::VIJAYVERGIYA: {
        const double zc = Varnek::VijayvergiyaTipLoadCurve(model, iTipLoadIndex).GetZ();
        sink.Add(0.0, 0.0);
        for (int i = 1; i <= 10; ++i) {
            const double r = Varnek::kVijayvergiyaFirstRatio * i;
            sink.AddOdd(r * zc, Q * Varnek::VijayvergiyaBaseRatio(r));
        }
        break;
    }
    case Varnek::CurveKind::USER: {
        const GeoPileCurve& curve = Varnek::UserTipLoadCurve(model, iTipLoadIndex);
        const double xScale = curve.m_bAbsolute ? 1.0 : Db;
        for (const auto& point : curve.m_Curve.GetPoints())
            sink.Add(point.x * xScale, qb * point.y * Ab);
        break;
    }
    default: break;
    }
    return table;
}

// ---- The toe's combined table ----

Tarko::Data::CTable CDravikAnalysis::GetCombinedTable(Tarko::Data::CTable shaft, Tarko::Data::CTable tip) const
{
    return CNodeCurveTables::JoinedTable(shaft, tip);
}

Tarko::Data::CTable CDravikAnalysis::GetCombinedTableAtLastNode(int iNode, int iTZIndex, int iTipLoadIndex,
                                                                int iSection, const CVector& vecLimitingFriction) const
{
    std::vector<std::string> unreported;
    Tarko::Data::CTable shaft;
    GetTZCurveTableAtNode(iNode, iTZIndex, vecLimitingFriction, shaft, unreported, false);
    return GetCombinedTable(shaft, GetTipLoadCurveTable_LastNode(iTipLoadIndex, iSection, unreported, false));
}

// ---- Initial tables of a stage ----

void CDravikAnalysis::CalculateIntitialTZCurves(int iSection, int /*iLength*/, const CVector& vecLimitingFriction,
                                                std::vector<std::string>& messages)
{
    CPileData& model = *m_pPileData;
    if (model.m_AnalysisOptions.GetSettlementCalcMethod() != AnalysisOptions::T_Z)
        return;
    CPile_Soil_Results_Len_Sec_Inc& set = Varnek::ProfileResultOf(model, m_iStage, m_iSoilProfile).m_SettlementResults;
    if (m_iStage > 0) {
        // A previous stage without this profile has no tables to hand on; its increments fail.
        const std::vector<CSoilProfileResult>& previous =
            Varnek::CheckedAt(model.m_StageResults, m_iStage - 1, "stage result").m_SoilProfileResults;
        if (m_iSoilProfile < static_cast<int>(previous.size())) {
            const CPile_Soil_Results_Len_Sec_Inc& before =
                previous[static_cast<std::size_t>(m_iSoilProfile)].m_SettlementResults;
            set.m_vecInitialTZTables = before.m_vecInitialTZTables;
            set.m_InitialTipLoadTable = before.m_InitialTipLoadTable;
        }
        return;
    }
    const int nodes = m_iNumElements + 1;
    if (static_cast<int>(set.m_vecInitialTZTables.size()) < nodes)
        set.m_vecInitialTZTables.resize(static_cast<std::size_t>(nodes));
    for (int k = 1; k <= nodes; ++k)
        GetTZCurveTableAtNode(k, GetTZ(k), vecLimitingFriction,
                              set.m_vecInitialTZTables[static_cast<std::size_t>(k) - 1], messages, true);
    set.m_InitialTipLoadTable = GetTipLoadCurveTable_LastNode(GetTipLoad(nodes), iSection, messages, true);
}
