// CDravikAnalysis: the run of a stage and soil profile, the set-up of one pile length and cross-section, and the retry with more increments.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/InputRanges.h"
#include "engine/model/LoadsOnThePile.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/model/SettlementMemory.h"
#include "engine/model/VarnekStrings.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "engine/settlement/RunLevels.h"
#include "engine/settlement/SortingPrescDisp.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace {

// m: a prescribed soil displacement within this of 0 is none.
constexpr double kLeastSoilDisplacement = 1e-6;

// The ends of the pile length the run has set up, with the ground they are made from.
Varnek::CPileEnds PileEndsOfTheRun(const CDravikAnalysis& analysis)
{
    return Varnek::Settlement::RunLevels(analysis).Ends(analysis.m_dPileLength);
}

// The signed level of a load or prescribed displacement row on the run's pile: a level entered at
// the head or the toe lies there, though the head is made from the ground kept in single precision
// and may lie a rounding below or above the level entered (the ground of 100.1 m is kept 1.5e-6 m
// lower), so a level that is one with either end (Varnek::CompareLevels) is moved onto it. Otherwise a load
// a rounding above the head would be lost, and a prescribed displacement a rounding below it would
// leave the head without one. Other levels are kept as entered.
double LevelOnThePile(const CDravikAnalysis& analysis, const CPileSoilInterfaceData& row)
{
    return PileEndsOfTheRun(analysis).OnThePile(analysis.m_iLevelSign * row.GetLevel());
}

// The stored increments of a length and section whose increments were not solved: every f-th of n
// and the last, each with its number and the failure NotConverged, and nothing else.
CDravikVector<CPile_Soil_Results> UnsolvedIncrements(int n, int f)
{
    CDravikVector<CPile_Soil_Results> results;
    for (int k = 1; k <= n; ++k) {
        if (k % f != 0 && k != n)
            continue;
        CPile_Soil_Results& record = results.emplace_back();
        record.SetIncrementNumber(k);
        record.SetFailureOption(CPile_Soil_Results::NotConverged);
    }
    return results;
}

} // namespace

int CDravikAnalysis::StoredIncrements(int iIncrements, int iOutputFrequency)
{
    return Varnek::Settlement::StoredIncrements(iIncrements, iOutputFrequency);
}

int CDravikAnalysis::LayerTheLevelIsPresentIn(double dLevel) const
{
    return LayerTheLevelIsPresentIn(dLevel, m_iStage);
}

int CDravikAnalysis::LayerTheLevelIsPresentIn(double dLevel, int iStage) const
{
    assert(m_pPileData && "the run binds the model first");
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile);
    return Varnek::Settlement::LayerHolding(profile.m_Layers, StageLevels(iStage), dLevel);
}

bool CDravikAnalysis::DoAnalysis(CPileData& model, IProgress* progress)
{
    // The counts that size the results and the matrices, bounded as the data check bounds them.
    const int increments = model.m_AnalysisOptions.GetNum_Load_Inc();
    if (increments < 1 || increments > Varnek::InputRanges::kMaxIncrements)
        throw std::runtime_error("number of load increments " + std::to_string(increments) + " must be between 1 and " +
                                 std::to_string(Varnek::InputRanges::kMaxIncrements));
    const int elements = model.m_AnalysisOptions.GetNum_Pile_Elements();
    if (elements < 1 || elements > Varnek::InputRanges::kMaxElements)
        throw std::runtime_error("number of pile elements " + std::to_string(elements) + " must be between 1 and " +
                                 std::to_string(Varnek::InputRanges::kMaxElements));
    PrepareAnalysis(model);
    CalculateLimitingShaftSkinFrictionProfile();
    m_bFrictionCompatible = m_bSolutionAccepted = true;

    CStageData& stage = Varnek::CheckedAt(model.m_Stages, m_iStage, "stage");
    CPile_Soil_Results_Len_Sec_Inc& stored =
        Varnek::ProfileResultOf(model, m_iStage, m_iSoilProfile).m_SettlementResults;
    const bool tz = Varnek::IsTZ(model);
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const std::vector<CPileCrossSectionDim>& sections = model.m_PileGeometry.GetPileDimArray();
    const int L = static_cast<int>(lengths.size());
    const int S = static_cast<int>(sections.size());

    for (;;) {
        // What a run says of its results goes with them when it is repeated with more increments.
        const std::size_t said = stage.m_Messages.size();
        const int n = model.m_AnalysisOptions.GetNum_Load_Inc();
        const int s = StoredIncrements(n, model.m_AnalysisOptions.GetOutputFreq());
        stored.SetSize(L, S, s);

        const int start = progress ? progress->GetPos() : 0;
        m_iProgressStep =
            L * S > 0 ? static_cast<int>(static_cast<float>(m_iProgressBarSize) / static_cast<float>(L * S)) : 0;
        int counter = 0;
        m_bKeepIncrements = false;

        bool repeat = false;
        for (int i = 0; i < L && !repeat; ++i) {
            m_dPileLength = lengths[static_cast<std::size_t>(i)];
            for (int j = 0; j < S; ++j) {
                Varnek::StopIfRequested(m_pRunStop);
                m_bFrictionCompatible = m_bSolutionAccepted = true;
                if (m_iStage == 0)
                    stored.m_vecInitialTZTables.resize(
                        static_cast<std::size_t>(model.m_AnalysisOptions.GetNum_Pile_Elements()) + 1);
                if (progress) {
                    ++counter;
                    progress->SetPos(start + counter * m_iProgressStep);
                }
                // A section without (depth, value) pairs takes the dimension the model gives it at
                // the head, rather than reading a pair that is not there.
                m_dShaftDiameter = m_dBaseDiameter = model.GetSectionDimAtDepth(j, 0.0);

                CDravikVector<CPile_Soil_Results> results;
                if (!CalculateSettlements_Solid_Circular(i, j, m_dPileLength, m_dShaftDiameter, m_dBaseDiameter,
                                                         results, progress)) {
                    stage.m_Messages.push_back(
                        Kelm::Format("- Settlement analysis failed for pile length %g m, cross-section %d.\r\n",
                                     m_dPileLength, j + 1));
                    // This length and section, and those the run did not reach, keep no record that
                    // says they converged: each stored increment says it was not solved.
                    const CDravikVector<CPile_Soil_Results> unsolved =
                        UnsolvedIncrements(n, EffectiveOutputFrequency(model.m_AnalysisOptions.GetOutputFreq()));
                    for (int length = i; length < L; ++length)
                        for (int section = length == i ? j : 0; section < S; ++section)
                            stored.SetPileSoilResults(length, section, unsolved);
                    return false;
                }
                if (tz || m_bSolutionAccepted || m_bKeepIncrements) {
                    stored.SetPileSoilResults(i, j, std::move(results));
                } else {
                    break;
                }
            }
            repeat = !tz && !m_bSolutionAccepted && !m_bKeepIncrements;
        }
        if (!repeat)
            return true;
        stage.m_Messages.resize(said);
    }
}

bool CDravikAnalysis::CalculateSettlements_Solid_Circular(int iLength, int iSection, double dPileLength,
                                                          double dShaftDiameter, double dBaseDiameter,
                                                          CDravikVector<CPile_Soil_Results>& results,
                                                          IProgress* progress)
{
    assert(m_pPileData && "the run binds the model first");
    const CStageData& stage = Varnek::StageOf(*m_pPileData, m_iStage);
    if (stage.m_SoilProfiles.empty() || Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile).m_Layers.empty())
        return false;

    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    m_dPoissonRatio = options.GetPoissonRatio_Soil();
    m_iNumElements = options.GetNum_Pile_Elements();
    if (m_iNumElements < 1 || m_iNumElements > Varnek::InputRanges::kMaxElements)
        throw std::runtime_error("number of pile elements " + std::to_string(m_iNumElements) +
                                 " must be between 1 and " + std::to_string(Varnek::InputRanges::kMaxElements));
    m_iNumNodes = m_iNumElements + 1;
    m_iNumPoints = m_iNumElements + 2;

    SetUpGeometry(dPileLength, dShaftDiameter, dBaseDiameter);
    if (const CPileSoilInterfaceData* off = LoadOffThePile(stage)) {
        StoreUnanalysedLength(stage, *off, dPileLength, results);
        return true;
    }

    const bool tz = Varnek::IsTZ(*m_pPileData);
    CVector friction;
    friction.Resize(m_iNumNodes);
    friction.Fill(0.0);
    const CVector& points = tz ? m_vecNodeLevel : m_vecElementLevel;
    for (int k = 1; k <= (tz ? m_iNumNodes : m_iNumElements); ++k)
        friction(k) = GetLimitingShaftSkinFriction(iSection, m_iLevelSign * points.GetAt(k));

    ShareLoads(stage.m_AppliedLoads, m_vecNodalLoad);
    AddThermalPair();
    if (!tz) {
        SetThermalHead(iLength, iSection);
        CarryPreviousStageSlips(iLength, iSection);
    }
    m_bPrescribedDisp = InterpolatePrescribed(stage.m_AppliedLoads, m_vecPrescribedSoilDisp) ? 1 : 0;
    SetLimitingNodalForces(iSection, friction);

    // A failure here says why, before the run's failure names the length and the section.
    const auto say = [&](const char* why) {
        Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage")
            .m_Messages.push_back(
                Kelm::Format("- %s for pile length %g m, cross-section %d.\r\n", why, dPileLength, iSection + 1));
    };
    if (!CalculateStiffnessMatrices(progress, iSection, friction)) {
        say(tz ? "The soil's springs at the nodes (the initial slopes of their load-transfer curves) are not finite "
                 "or hold the pile nowhere"
               : "The soil's stiffness matrix could not be formed");
        return false;
    }
    if (IterateForSolutionForEachLoadIncrement(iLength, iSection, results, progress, friction))
        return true;
    if (m_bStiffnessRebuildFailed) {
        say("The pile's stiffness could not be formed again for its modulus in tension");
        return false;
    }
    if (tz)
        return false;
    RetryWithMoreIncrements();
    return true;
}

void CDravikAnalysis::SetUpGeometry(double dPileLength, double dShaftDiameter, double dBaseDiameter)
{
    const int N = m_iNumElements;
    const bool tz = Varnek::IsTZ(*m_pPileData);
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    m_dPileLength = dPileLength;
    const Varnek::CPileEnds ends = PileEndsOfTheRun(*this);
    m_dPileHeadLevel = ends.m_dHead;
    m_dToeLevel = ends.m_dToe;
    // The rigid boundary as entered, as the ground the head is made from: its depth below the head
    // is then the one entered at any ground.
    m_dRigidBoundaryLevel = m_iLevelSign * Varnek::AsEntered(m_pPileData->m_AnalysisOptions.GetRigidBoundaryLevel());
    m_dElementLength = dPileLength / N;
    const double dl = m_dElementLength;

    for (CVector* v : {&m_vecNodeDistance, &m_vecNodeLevel})
        v->Resize(N + 1);
    for (CVector* v :
         {&m_vecElementLevel, &m_vecDepthBelowHead, &m_vecShaftLength, &m_vecDiameter, &m_vecYoungsModulus, &m_vecArea})
        v->Resize(N + 2);
    m_vecElementSize.Resize(N);
    for (CVector* v : {&m_vecNodeDistance, &m_vecNodeLevel, &m_vecElementLevel, &m_vecDepthBelowHead, &m_vecShaftLength,
                       &m_vecDiameter, &m_vecYoungsModulus, &m_vecArea, &m_vecElementSize})
        v->Fill(0.0);

    m_vecNodeDistance(1) = 0.0;
    for (int k = 2; k <= N; ++k)
        m_vecNodeDistance(k) = m_vecNodeDistance(k - 1) + dl;
    m_vecNodeDistance(N + 1) = dPileLength;
    for (int k = 1; k <= N; ++k) {
        m_vecElementLevel(k) = m_dPileHeadLevel - m_vecNodeDistance(k) - dl / 2.0;
        m_vecNodeLevel(k) = m_dPileHeadLevel - m_vecNodeDistance(k);
    }
    m_vecElementLevel(N + 1) = m_dToeLevel;
    m_vecElementLevel(N + 2) = m_dRigidBoundaryLevel;
    m_vecNodeLevel(N + 1) = m_dToeLevel;
    for (int k = 1; k <= N + 2; ++k)
        m_vecDepthBelowHead(k) = m_dPileHeadLevel - m_vecElementLevel(k);
    m_dRigidBoundaryDepth = m_vecDepthBelowHead(N + 2);
    m_vecElementSize.Fill(dl);
    m_vecModulusState.assign(static_cast<std::size_t>(N) + 2, 0);

    const double modulus = pile.GetYoungsModulus_Compression();
    for (int k = 1; k <= N + 1; ++k) {
        m_vecDiameter(k) = k <= N ? dShaftDiameter : dBaseDiameter;
        m_vecYoungsModulus(k) = modulus;
        m_vecShaftLength(k) = dl;
        m_vecArea(k) = std::numbers::pi / 4.0 * m_vecDiameter(k) * m_vecDiameter(k);
    }
    if (tz) {
        m_vecShaftLength(N + 1) = 0.5 * (m_vecNodeDistance(N + 1) - m_vecNodeDistance(N));
        m_vecShaftLength(1) = 0.5 * (m_vecNodeDistance(2) - m_vecNodeDistance(1));
    } else {
        m_vecShaftLength(N + 1) = 0.5 * (m_dToeLevel - m_dRigidBoundaryLevel);
    }
    m_vecShaftLength(N + 2) = m_vecShaftLength(N + 1);
    m_dThermalHeadDisp = m_dThermalHeadForce = m_dSavedHeadLoad = 0.0;
}

bool CDravikAnalysis::ShareBetweenPoints(const CVector& vecPoints, int iPairs, double dLevel, double dLoad,
                                         CVector& vecOut)
{
    for (int l = 1; l <= iPairs; ++l) {
        const double upper = vecPoints.GetAt(l);
        const double lower = vecPoints.GetAt(l + 1);
        if (upper >= dLevel && dLevel >= lower) {
            const double part = dLoad * (upper - dLevel) / (upper - lower);
            vecOut(l + 1) += part;
            vecOut(l) += dLoad - part;
            return true;
        }
    }
    return false;
}

void CDravikAnalysis::ShareLoads(const CDravikVector<CPileSoilInterfaceData>& rows, CVector& vecOut) const
{
    const int N = m_iNumElements;
    const bool tz = Varnek::IsTZ(*m_pPileData);
    vecOut.Resize(N + 1);
    vecOut.Fill(0.0);
    const CVector& points = tz ? m_vecNodeLevel : m_vecElementLevel;
    for (const CPileSoilInterfaceData& row : rows) {
        if (!Varnek::CarriesLoad(row))
            continue;
        const double P = row.GetAppliedLoad();
        const double C = LevelOnThePile(*this, row);
        if (ShareBetweenPoints(points, tz ? N : N - 1, C, P, vecOut))
            continue;
        if (tz)
            continue; // above the head or below the toe: not on the pile
        if (C > points.GetAt(1) && C <= m_dPileHeadLevel) {
            vecOut(1) += P;
        } else if (C < points.GetAt(N) && C >= m_dToeLevel) {
            // Below the last mid-point the load is shared with the toe over half an element.
            const double part = P * (points.GetAt(N) - C) / (m_dElementLength / 2.0);
            vecOut(N + 1) += part;
            vecOut(N) += P - part;
        }
    }
}

const CPileSoilInterfaceData* CDravikAnalysis::LoadOffThePile(const CStageData& stage) const
{
    const Varnek::CPileEnds ends = PileEndsOfTheRun(*this);
    for (const CPileSoilInterfaceData& row : stage.m_AppliedLoads) {
        const double level = m_iLevelSign * row.GetLevel();
        if (Varnek::CarriesLoad(row) && (ends.IsAboveHead(level) || ends.IsBelowToe(level)))
            return &row;
    }
    return nullptr;
}

void CDravikAnalysis::StoreUnanalysedLength(const CStageData& stage, const CPileSoilInterfaceData& row,
                                            double dPileLength, CDravikVector<CPile_Soil_Results>& results)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    results = UnsolvedIncrements(options.GetNum_Load_Inc(), EffectiveOutputFrequency(options.GetOutputFreq()));

    // Said once for the length: its other sections, and a pass the continuum repeats with more
    // increments, meet the same load. A cyclic stage's sub-stage names its load row after itself.
    const bool below = PileEndsOfTheRun(*this).IsBelowToe(m_iLevelSign * row.GetLevel());
    const std::string reason =
        Kelm::Format("- The %sload of %g kN at level %s m lies %s of pile length %g m (level %s m): that length is not "
                     "analysed.\r\n",
                     row.Name() == stage.Name() ? "cyclic " : "", row.GetAppliedLoad() / 1000.0,
                     Varnek::LevelText(row.GetLevel()).c_str(), below ? "below the toe" : "above the head", dPileLength,
                     Varnek::Settlement::PileLevelText(*this, below ? dPileLength : 0.0).c_str());
    std::vector<std::string>& said = Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage").m_Messages;
    if (std::find(said.begin(), said.end(), reason) == said.end())
        said.push_back(reason);
}

void CDravikAnalysis::AddThermalPair()
{
    const CStageData& stage = Varnek::StageOf(*m_pPileData, m_iStage);
    if (!stage.IsThermal())
        return;
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const double F = pile.GetYoungsModulus_Compression() * pile.GetCoeffThermal() * stage.GetTempRange() * m_vecArea(1);
    // The pile's ends: the head (mid-point 1 of the continuum carries the head's load) and the toe.
    m_vecNodalLoad(1) -= F;
    m_vecNodalLoad(m_iNumNodes) += F;
}

void CDravikAnalysis::SetThermalHead(int iLength, int iSection)
{
    const CStageData& stage = Varnek::StageOf(*m_pPileData, m_iStage);
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    if (!stage.IsThermal() || !pile.IsHeadFixed())
        return;
    double u = 0.0;
    double sigma = 0.0;
    double sigmaT = 0.0;
    if (const std::optional<CPile_Soil_Results> previous = PreviousStageRecord(iLength, iSection);
        previous && !previous->m_vecLevelResults.empty()) {
        u = previous->m_vecLevelResults.front().m_dPileDisplacement;
        sigma = previous->m_vecLevelResults.front().m_dPileStress;
    }
    const double modulus = pile.GetYoungsModulus_Compression();
    // The previous stage's stress holds its own temperature change, whatever this stage's is.
    if (m_iStage > 0) {
        const CStageData& before = Varnek::StageOf(*m_pPileData, m_iStage - 1);
        if (before.IsThermal())
            sigmaT = modulus * pile.GetCoeffThermal() * before.GetTempRange();
    }
    m_dThermalHeadDisp = ((sigma - sigmaT) / modulus) * 0.5 * m_vecShaftLength(1) + u;
    m_dThermalHeadForce = 2.0 * modulus * 0.25 * m_dShaftDiameter * m_dThermalHeadDisp * m_vecElementSize(1) *
                          std::numbers::pi * m_vecDiameter(1) / (m_vecShaftLength(1) * m_vecShaftLength(1));
}

bool CDravikAnalysis::InterpolatePrescribed(const CDravikVector<CPileSoilInterfaceData>& rows, CVector& vecOut) const
{
    const int N = m_iNumElements;
    const bool tz = Varnek::IsTZ(*m_pPileData);
    vecOut.Resize(N + 1);
    vecOut.Fill(0.0);
    const bool any = std::any_of(rows.begin(), rows.end(), [](const CPileSoilInterfaceData& row) {
        return std::fabs(row.GetPrescribedSoilDisplacement()) > kLeastSoilDisplacement;
    });
    if (!any)
        return false;
    CSortingPrescDisp sorter;
    sorter.SetLimits(m_dPileHeadLevel, m_dToeLevel);
    for (const CPileSoilInterfaceData& row : rows) {
        CPileSoilInterfaceData point("Applied Load/Disp #");
        point.SetLevel(LevelOnThePile(*this, row));
        point.SetAppliedLoad(row.GetAppliedLoad());
        point.SetPrescribedSoilDisplacement(row.GetPrescribedSoilDisplacement());
        sorter.AddItem(point);
    }
    sorter.Finish();
    InterPolate_Priscribed_Displacement(sorter.m_Points, tz ? m_vecNodeLevel : m_vecElementLevel, vecOut,
                                        tz ? N + 1 : N);
    vecOut(N + 1) = sorter.m_Points.back().GetPrescribedSoilDisplacement();
    return true;
}

void CDravikAnalysis::SetLimitingNodalForces(int iSection, const CVector& vecLimitingFriction)
{
    const int N = m_iNumElements;
    const bool tz = Varnek::IsTZ(*m_pPileData);
    m_vecLimitingNodalForce.Resize(N + 1);
    m_vecLimitingNodalForce.Fill(0.0);
    if (tz && m_iStage > 0)
        return; // the increments take them from the previous stage

    const double qb = ToeEndBearingStress(iSection);
    for (int k = 1; k <= (tz ? N + 1 : N); ++k)
        m_vecLimitingNodalForce(k) =
            std::numbers::pi * m_vecDiameter(k) * m_vecShaftLength(k) * vecLimitingFriction.GetAt(k);
    m_vecLimitingNodalForce(N + 1) += std::numbers::pi / 4.0 * m_vecDiameter(N + 1) * m_vecDiameter(N + 1) * qb;
}

void CDravikAnalysis::RetryWithMoreIncrements()
{
    AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    CStageData& stage = Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage");
    if (m_bKeepIncrements)
        return;
    const long long more = 10LL * options.GetNum_Load_Inc();
    const long long frequency = 10LL * EffectiveOutputFrequency(options.GetOutputFreq());
    bool keep = false;
    if (more > Varnek::InputRanges::kMaxIncrements) {
        // The data check admits no more: keep what this run has, as after a No.
        keep = true;
    } else if (const Varnek::Settlement::CMemoryEstimate estimate = Varnek::Settlement::EstimateMemory(
                   *m_pPileData, static_cast<int>(more), static_cast<int>(std::min(frequency, more)));
               estimate.Total() > Varnek::Settlement::MemoryBudget()) {
        // Nor would the machine hold what the repeated run stores: keep this run's results too.
        stage.m_Messages.push_back(Varnek::Settlement::OverBudgetMessage(estimate, Varnek::Settlement::MemoryBudget()));
        keep = true;
    } else if (more >= 1000) {
        const std::string question = Kelm::Format(
            "Warning: The relative displacement between pile and soil is not compatible with the skin friction at some "
            "nodes. The number of increments will be increased to %d. Do you want to re-analyse with updated increments? "
            "Please note that it is not possible to stop the analysis midway, once it has started.",
            static_cast<int>(more));
        keep = m_bSilent != 0 || !m_pPileData->GetUserPrompt().Question(question, false);
    }
    if (keep) {
        stage.m_Messages.push_back(Varnek::LoadEngineString(601));
        m_bKeepIncrements = true;
        return;
    }
    options.SetNum_Load_Inc(static_cast<int>(more));
    options.SetOutputFreq(static_cast<int>(frequency));
}
