// CDravikAnalysis: the settlement analysis of one stage and soil profile, its members and the steps built so far.
#pragma once

#include "engine/design/MatrixWrappers.h"
#include "engine/design/TridiagonalLU.h"
#include "engine/model/DravikVector.h"
#include "engine/model/Levels.h"
#include "engine/model/LogCurvesData.h"
#include "engine/model/PileSoilInterfaceData.h"
#include "engine/model/PileSoilResults.h"
#include "engine/model/SettlementMemory.h"
#include "engine/model/SkinFrictionCalculation.h"
#include "engine/settlement/NodeCurveTables.h"

#include "framework/Table.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPileData;
class CStageData;
class GeoPileCurve;
class IProgress;
class IRunStop;

// The load-settlement response of a single vertical pile for one stage and one soil profile of a
// model: the application creates one object per stage and soil profile, writes m_bSilent, m_iStage
// and m_iSoilProfile, sets the progress share, runs it and destroys it.
//
// Notation shared by every step: N is the number of pile elements; nodes are numbered 1..N+1 from
// the pile head down (N+1 is the toe); for the elastic continuum points 1..N are the element
// mid-points, N+1 the toe and N+2 the rigid boundary. Vectors and matrices are numbered from 1.
// Levels of the model are stored in the datum's own coordinate; the analysis multiplies them by the
// level sign m_iLevelSign (-1 depth datums, +1 elevation datums) so that a signed level grows
// upwards, and multiplies signed levels by the sign again before handing them to the model and the
// calculator, which take stored levels. Forces in N, lengths in m, stresses and moduli in Pa.
//
// The members are public: the application writes the stage, profile and silent flag directly, and
// every step of the analysis works on them.
class CDravikAnalysis
{
public:
    using CVector = Tarko::Matrix::CVector;
    using CMatrix = Tarko::Matrix::CMatrix<1>;

    // Every vector, matrix and list empty, the calculator bound to nothing (sign 1), stage 0, not
    // silent; the scalars 0 until the run sets them.
    CDravikAnalysis() = default;
    // Member-wise deep copies; the model is shared, never owned.
    CDravikAnalysis(const CDravikAnalysis&) = default;
    CDravikAnalysis& operator=(const CDravikAnalysis&) = default;
    ~CDravikAnalysis() = default;

    int GetSoilProfile() const { return m_iSoilProfile; }
    void SetSoilProfile(int iSoilProfile) { m_iSoilProfile = iSoilProfile; }
    void SetStage(int iStage) { m_iStage = iStage; }

    // The share of the progress bar: 45 when the capacity analysis also runs, else 95.
    void SetProgressBarSize(bool bCapacityAlsoRuns) { m_iProgressBarSize = bCapacityAlsoRuns ? 45 : 95; }

    // The first steps of a run of stage m_iStage and soil profile m_iSoilProfile: binds the model,
    // takes the level sign from its datum (an unknown datum keeps the sign held), binds the
    // calculator to the model, sign, stage, soil profile and that profile's groundwater profile,
    // and, when the model is IS 2911 code based, rebuilds m_vecCriticalDepthStress with the vertical
    // effective stress at each cross-section's critical depth (otherwise the list is left as it is).
    // A stage or soil profile outside the model's lists throws std::runtime_error naming it.
    void PrepareAnalysis(CPileData& model);

    // ---- The run ----

    // Runs stage m_iStage and soil profile m_iSoilProfile of the model: the first steps, the
    // limiting shaft friction table, then every pile length and cross-section, whose stored
    // increments go into the soil profile's settlement results (sized lengths x sections x stored
    // increments; section j of length i from index (i x sections + j) x stored increments). The
    // elastic continuum repeats the whole pass with ten times the increments while a section ends
    // incompatible and more increments are accepted. progress may be null; when given, each
    // length and section advances it by m_iProgressStep from its position at the start of the pass.
    // A length and section that cannot be solved appends "- Settlement analysis failed for pile
    // length %g m, cross-section %d.\r\n" (section from 1) to the stage's messages and returns
    // false; the results stored before it stay, and every stored increment of that length and
    // section and of those after it holds its number and NotConverged alone. When m_pRunStop asks to stop at a length, section or
    // increment, or in the elastic continuum's set-up (at each row of a soil flexibility and before
    // each factorisation of it), throws CRunCancelled.
    bool DoAnalysis(CPileData& model, IProgress* progress);

    // Sets up and solves pile length iLength (m, dPileLength) and cross-section iSection: geometry,
    // limiting friction at the points, nodal loads and thermal pair, prescribed soil displacements,
    // limiting nodal forces, stiffness matrices, then the increments into results. A load of the
    // stage off this pile (above its head, or below its toe as a load below the toes of the shorter
    // lengths of a range lies) leaves the length unanalysed: its increments are stored NotConverged
    // and the stage's messages say why; the result is true, so that the run goes on with the other
    // lengths. false when the
    // stage has no soil profile (or the profile no layer), the stiffness matrices cannot be built
    // or rebuilt by a modulus correction (not retried), or a t-z section fails. An elastic-continuum section that ends incompatible returns true
    // after the retry rule: below 1000 increments the options take ten times the increments and
    // output frequency; from 1000 up the user is asked (not when silent: No); declining, a silent
    // run, or more than Varnek::InputRanges::kMaxIncrements increments keep the results, set m_bKeepIncrements and
    // append engine string 601 to the stage's messages.
    bool CalculateSettlements_Solid_Circular(int iLength, int iSection, double dPileLength, double dShaftDiameter,
                                             double dBaseDiameter, CDravikVector<CPile_Soil_Results>& results,
                                             IProgress* progress);

    // Solves the increments of one length and section (after CalculateSettlements_Solid_Circular has
    // set it up) and stores every output-frequency-th increment and the last into results. A later
    // stage carries the previous stage's last stored increment of the same length and section over
    // (an elastic-continuum stage its displacements, and its slips through CarryPreviousStageSlips);
    // a previous increment that failed, is missing or lacks node records, curve tables or log states
    // makes every increment carry its failure option (NotConverged where it is missing or
    // incomplete) without iterating, and the stage's messages say that it starts from no answer.
    // So does an increment of either method that fails: every increment after it, stored or not,
    // carries its failure option without iterating and without node records (the passes' fields of
    // the failed increment, the increment's own number and load), and the stage's messages say why
    // it failed (SayWhyTheIncrementFailed); a failed last increment is never judged incompatible.
    // false when the t-z initial
    // curves report a message (the first is shown unless silent), a modulus correction could not
    // rebuild the matrices (at once), or the elastic continuum ends incompatible at the last
    // increment.
    bool IterateForSolutionForEachLoadIncrement(int iLength, int iSection, CDravikVector<CPile_Soil_Results>& results,
                                                IProgress* progress, const CVector& vecLimitingFriction);

    // The 0-based layer of the soil profile at a signed level, in the current or the given stage:
    // the first layer i whose top and the next layer's top hold the level, else the last layer
    // (-1 for a profile without layers).
    int LayerTheLevelIsPresentIn(double dLevel) const;
    int LayerTheLevelIsPresentIn(double dLevel, int iStage) const;

    // Stored increments of a section for n increments and output frequency f: every f-th and the
    // last. A frequency below 1 counts as 1.
    static int StoredIncrements(int iIncrements, int iOutputFrequency);
    static int EffectiveOutputFrequency(int iOutputFrequency)
    {
        return Varnek::Settlement::EffectiveOutputFrequency(iOutputFrequency);
    }

    // t-z: the prescribed soil displacement (m) applied at point k after increment iIncrement of
    // the stage: the previous stage's plus the part of this stage's change applied so far.
    double SoilDisplacementAppliedSoFar(int k, int iIncrement) const;
    // t-z: the prescribed soil displacement (m) at point k before increment iIncrement: after the
    // increment before it, or the previous stage's at the stage's first.
    double SoilDisplacementBefore(int k, int iIncrement) const;
    // t-z: the part of this stage's load change (over the previous stage's) applied at point k after
    // increment iIncrement (N): k/n of it when the increment type spreads loads, else all of it.
    double LoadChangeAppliedSoFar(int k, int iIncrement) const;
    // The stress (Pa) of the temperature change applied after increment iIncrement, E alpha dT of
    // the share of the change that the thermal pair has reached: for t-z the previous stage's
    // temperature plus the part of this stage's change over it applied so far; the continuum carries
    // no load over from a previous stage, so its share is of this stage's temperature alone.
    double ThermalStressAppliedSoFar(int iIncrement) const;

    // ---- Offset curves for unloading and cyclic stages ----
    //
    // A load-transfer curve describes first loading only. After every converged t-z increment each
    // node's table (and the toe's tip-load table) is rewritten so that the part behind the node's
    // current point is the path a reversal would follow from that point, and the next increment
    // reads the rewritten tables. Nothing here reports or throws of its own (the logarithmic
    // routines' look-ups may throw Tarko::Util::CRange<float>, which the increment loop handles);
    // points that are not finite never enter a table.

    // Rewrites every entry of m_NodeTables (t-z tables of nodes 1..n, tip-load table n+1)
    // after increment iIncrement (1-based) of length iLength and section iSection, and keeps the
    // logarithmic states of m_vecLogCurves: a logarithmic entry restarts at the first increment of
    // the first stage or when its curve changed since the previous stage, takes over the previous
    // stage's last stored state otherwise, and counts a reversal whenever its direction differs
    // from that of the increment (or stage) before. Every routine works at the displacement
    // relative to the soil displacement applied so far, where the iteration read the table, and
    // the direction and the displacement at the start of the increment are measured the same way
    // (a table placed at the pile displacement would lie off the curve by the prescribed soil
    // displacement). The tip entry uses the toe's displacements and soil displacement and the last
    // logarithmic record.
    void Offset_TZ_Tables(int iIncrement, int iSection, int iLength, const CVector& vecLimitingFriction);
    // Whether increment iIncrement (1-based) changes nothing the pile stands on: no load, no soil
    // displacement and, at a later stage's first increment, no node's curve and not whether the
    // head is held. Such an increment gives no node anywhere to go, and its tables stay as they
    // stand (the increment loop then skips Offset_TZ_Tables).
    bool ChangesNothing(int iIncrement) const;

    // Elastic-plastic, API 1993, Vijayvergiya, user-specified curves and nodes without a curve:
    // table of entry iEntry (1..n+1; bTipLoad for n+1) read at relative displacement dDisp (m) with
    // force dForce (N). Once some point lies strictly between the table's zero-force point x0 and
    // dDisp, the table keeps its part from dDisp onwards and behind it falls from (dDisp, dForce)
    // at the initial curve's first stiffness to zero force at x0 + d (d the plastic movement) and
    // follows the initial curve's opposite branch moved with it. That branch is capped at the
    // current force once the table's peak (trough) is passed, or at the table's largest force when
    // that has dropped below 0.999 of the initial curve's. Unchanged: a tip-load table whose first
    // x is at or beyond dDisp, a table without a zero-force point, an initial curve without a
    // zero-force point or whose first segment on the side rises by less than 1e-10 N.
    void GetOffsetTable(Tarko::Data::CTable& table, double dDisp, double dForce, bool bTipLoad, int iEntry);
    // Chin & Poulos t-z table of node iNode + 1 on curve iCurve (global index) at relative
    // displacement dDisp (m) and force dForce (N): the points ahead in the direction of motion and the current
    // point are kept, and the hyperbolic unloading (bIncreasing) or reloading path towards the
    // opposite limiting force fills the table up to 21 points; then the merge with the node's
    // initial curve on both sides.
    void GetOffsetTable_ChinPoulos_TZ(Tarko::Data::CTable& table, const CVector& vecLimitingFriction, double dDisp,
                                      double dForce, bool bIncreasing, int iNode, int iCurve);
    // Chin & Poulos tip-load table of toe node iToeNode for section iSection on curve iCurve: the
    // points ahead are kept and the hyperbolic path runs from the current point (from the table's
    // first point when dDisp lies before it) to zero force when unloading (bIncreasing), or to the
    // ultimate base force when reloading, with as many new points as the table loses; then the
    // merge with the initial tip-load table on the positive side. An empty table is left alone.
    void GetOffsetTable_ChinPoulos_Tip(Tarko::Data::CTable& table, int iSection, double dDisp, double dForce,
                                       bool bIncreasing, int iToeNode, int iCurve);

    // Test seam over steps of the method whose outcome a test sets: an unset hook keeps the real one.
    struct CMethodSeam
    {
        // Whether the system stiffness of the current length (m_dPileLength) and a section comes out
        // finite; false writes NaN into it before it is inverted or factorised (at the first build
        // and at every rebuild of a modulus correction), as a singular system would.
        std::function<bool(const CDravikAnalysis&, int iSection)> StiffnessBuilt;
        // In place of the passes of a t-z increment (alp4): m_iTZStatus, 0 converged, negative
        // diverged, positive not converged.
        std::function<int(const CDravikAnalysis&, int iIncrement)> TZStatus;
        // Whether a stored elastic-continuum increment is compatible with the relative displacement:
        // when set, its answer replaces the check's, so that tests can script the retry.
        std::function<bool(const CDravikAnalysis&, int iIncrement)> FrictionCompatible;
    };

    // How far the state of an increment is from a solution of its model, in the units of the run's
    // tolerances.
    struct CIncrementResidue
    {
        double m_dUncarried = 0.0; // N: what the soil forces leave of the load
        double m_dLoad = 0.0;      // N: the load's measure (CarriesTheLoad)
        double m_dOffLimit = 0.0; // Pa: the largest force of a point beyond its limits or out of balance, over its area
        double m_dOffSoil = 0.0;  // m: the largest slip in the increment of a point that is not at its limit
    };
    // Whether a state is a solution of its model within the tolerances of the run: its soil forces
    // carry the load (CarriesTheLoad), no point's force lies beyond its limits or out of balance by
    // more than dStressTolerance (Pa), and no point has slipped from its soil in the increment by
    // more than dDisplacementTolerance (m) without sitting at the limit its slip goes towards (every
    // point inside its limits moves with its soil). Both methods converge only on such a state.
    static bool IsSolution(const CIncrementResidue& residue, double dStressTolerance, double dDisplacementTolerance);

    // ---- Elastic continuum: soil flexibility, stiffness matrices, iteration and corrections ----
    //
    // The soil is an elastic layer of Poisson's ratio m_dPoissonRatio on a rigid boundary at depth
    // m_dRigidBoundaryDepth: its flexibility comes from Mindlin's solution for a vertical point load
    // inside a semi-infinite solid, integrated along each element, averaged around the perimeter
    // and mirrored about the rigid boundary. Matrices are (N+1) x (N+1).

    // The direct-source and image-source terms of the integrated Mindlin kernel at vertical offset u
    // from a load on a circle of diameter D seen from horizontal distance x, at perimeter angle 2 theta
    // (z: depth of the point the displacement is sought at). The logarithm's argument is raised to
    // 1e-12 when smaller; nothing else is guarded.
    double PST5(const double& u, const double& D, const double& nu, const double& theta, const double& x) const;
    double PST6(const double& u, const double& D, const double& nu, const double& theta, const double& z,
                const double& x) const;
    // Shaft coefficients of the lower triangle (rows 1..N+1, columns 1..N) into M, sized and zeroed by
    // the caller. iForm 1: at the pile (shaft points on its surface, the toe on its axis; x unused),
    // with the base uncoupled from the shaft; iForm 2: at horizontal distance x from the axis.
    bool CalculateSoilFlexibilityMatrixAtEachNode(CMatrix& M, int iForm, double x);
    // M(N+1, N+1): iForm 1 the rigid circular base of m_dBaseDiameter (embedded when the options
    // include the soil above the base, else on the surface: (1 - nu^2)/D); iForm 2 at distance x.
    bool CalculatSoilFlexibilityMatrixForBaseNode(CMatrix& M, int iForm, double x);
    // The flexibility (m/N of element force) in the given form: the symmetric coefficients scaled by
    // the soil modulus above the toe and, for the toe's displacement, below it. Always true; throws
    // CRunCancelled when m_pRunStop asks to stop at one of its rows.
    bool CalculateSoilFlexibilityMatrix(CMatrix& F, int iForm, double x);
    // K (N+1) x (N+1) of the selected method: bar elements under load transfer, under the elastic
    // continuum each element's force balance about its mid-point and the toe's (negative diagonal,
    // columns summing to nothing but for a held head). Always true.
    bool CalculatePileStiffnessMatrix(CMatrix& K);
    // Soil stiffness, pile stiffness, system stiffness (elastic continuum K_s - K_p, load transfer
    // K_s + K_p) and its inverse; under load transfer in a thermal stage with a fixed head the
    // inverse is that of the N x N block without the head. Forms every matrix, then returns false
    // when the load-transfer soil stiffness fails, or a flexibility, stiffness or inverse is not
    // finite or an inverse does not exist (full-pivot LU); the run then fails the length and
    // section rather than go on with NaN. The progress control is not used.
    bool CalculateStiffnessMatrices(IProgress* progress, int iSection, const CVector& vecLimitingFriction);

    // One increment of the elastic continuum: passes of the system flexibility times the whole
    // load so far, the soil-displacement forces and the plastic corrections until what is left is
    // within the tolerances (at least three passes): the displacement still to come, estimated
    // from the last two changes, the largest excess of a soil force over its limit as a stress,
    // and the state is a solution of the model (IsSolution of ContinuumResidue: the soil forces
    // carry the load, every point moves with its soil or sits at the limit its slip in the
    // increment goes towards, the base's slip measured from where it touches its soil, so that a
    // base apart from its soil carries nothing and one whose gap closes carries again). The first
    // pass slips the points one at a time with the pile where the increment starts; the passes
    // after solve the points' complementarity (SlipToLimits), giving back a slip that a point's
    // force no longer calls for. The compression and tension moduli are corrected on the way. The
    // points yielding in a converged increment (m_vbSlipping) are those that slipped in it or sit
    // at a limit. The outcome goes into m_IncrementResult (failure option 0 converged, 1 a
    // displacement above 0.5 m, or at once, with no pass and no displacement or error, a free
    // pile's load beyond LoadRangeTheSoilCarries, 2 passes exhausted). true, except when a
    // modulus correction could not rebuild the matrices (m_bStiffnessRebuildFailed).
    bool IterateRoutine(int iIncrement, CDravikVector<CPile_Soil_Results>& results);
    // The residue of the continuum's state of the pass (m_vecDisplacement and the plastic
    // displacement): the load its soil forces leave, the excess of a force over its limits, and the
    // largest slip since vecStartPlastic of a point whose force is more than dStressTolerance (Pa)
    // inside the limit its slip goes towards (down at the upper limit, up at the lower). The base's
    // entry of vecStartPlastic is where it touches its soil (m_dBaseContact): above it, a base with a
    // force is off its soil by its gap. vecForces: the soil forces capped at their limits, as the
    // increment stores them.
    CIncrementResidue ContinuumResidue(const CVector& vecStartPlastic, double dStressTolerance, CVector& vecForces);
    // One correction step on the members: soil forces K_s x (displacement + plastic displacement)
    // capped at the limiting forces (the base carries no tension, and nothing while apart from its
    // soil: a force on a base above its contact, m_dBaseContact, closes its gap first, as far as the
    // force goes), the excess moved into the plastic displacement with the damping.
    // dStressError: the largest excess as a stress (Pa). iType 1: m_vecCorrectionForce := K_s x
    // plastic displacement; iType 2: the final nodal soil forces. Always true.
    bool CalculateFinalNodalSoilForces(int iType, double& dStressError);
    // The same step on copies, the result into vecOutput; only m_vbSlipping of the members changes.
    // The unnamed double is not used.
    bool CalculateFinalNodalSoilForces(int iType, double, CMatrix matSoilStiffness, CVector vecSoilForce,
                                       CVector vecDisplacement, CVector vecPlasticDisplacement,
                                       CVector vecLimitingForce, CVector vecSoilDispForce, CVector& vecOutput);
    // Follows each element's pile modulus to the sign of its axial stress when the pile has
    // different compression and tension moduli: true when nothing changed; false after switching
    // moduli and rebuilding the pile and system matrices (an element switched more than three
    // times is held on the compression modulus). A rebuild that meets a singular or non-finite
    // matrix sets m_bStiffnessRebuildFailed, which the callers check. vecSoilForce: the nodal soil
    // forces (N).
    bool CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(int iIncrement, CVector vecSoilForce);
    // The node records of stored increment iStoredIndex (1-based) of the elastic continuum: pile
    // stress, shaft friction (the base pressure at the toe), pile displacement, and the soil
    // displacement at the pile and at each of the model's displacement radii. Always true.
    bool CalculatePileForces_DisplacementsAtAndAwayFromPile(int iStoredIndex, int iIncrement,
                                                            CDravikVector<CPile_Soil_Results>& results);
    // Picks the node of largest soil-force excess beyond its limit for a limiting-friction correction
    // (only when m_bUpdateLSFCorrection is set). Not called by the run.
    void UpdateLSFCorrVector();
    // Does nothing.
    void PrintMatrix(CMatrix& matrix, std::string sTitle);

    // Set when a modulus correction met a matrix it could not invert; the run fails the length and
    // section. Cleared by CalculateStiffnessMatrices.
    bool m_bStiffnessRebuildFailed = false;
    // The cross-section the stiffness matrices were built for (0-based).
    int m_iStiffnessSection = 0;

    // ---- Load-transfer method: curves at the nodes, spring stiffness, curve tables, iteration ----
    //
    // Each node k (1..N+1) acts on the soil through its own nonlinear spring: the t-z curve of the
    // material of the layer at its level, scaled to its shaft area pi D_k L_k by the limiting
    // friction tau_k at the node; the toe adds the tip-load curve scaled to the base area by the
    // unit end bearing q_b there. Curves are addressed by the model's global t-z and tip-load
    // indexes (1 "None", then the blocks of each kind). A node above the first layer's top, as
    // levels compare (a head above the ground), or in an "Air/Void" layer has index 0: no spring and
    // the table (0, 0). E(z) of a parametric curve is its modulus at the layer's top plus its
    // gradient times the depth of the node below that top; G = E(z) / (2 (1 + nu)).

    // The global t-z or tip-load index of the curve at a node in the current stage, or in the
    // previous stage (0 in stage 0). 0 for no soil (see above).
    int GetTZ(int iNode) const;
    int GetTipLoad(int iNode) const;
    int GetPrevTZ(int iNode) const;
    int GetPrevTipLoad(int iNode) const;

    // The initial (elastic) spring of node iNode (N/m) into dStiffness. No soil: 0. A node above the
    // toe with zero limiting friction: 0. Otherwise by the kind of its t-z curve (elastic-plastic
    // pi L E(z) / (ln(r_m/r0) (1 + nu)); Chin & Poulos and logarithmic twice that; the empirical and
    // user curves their first slope times tau pi D L), and at the toe plus the tip stiffness. false
    // for a curve of no kind ("None" included), a tip stiffness that fails, a user curve with fewer
    // than two points, or a stiffness that is not finite.
    bool TZSoilStiffnessValueAtNode(int iNode, const CVector& vecLimitingFriction, int iSection,
                                    double& dStiffness) const;
    // The initial stiffness (N/m) of the tip-load curve iTipLoadIndex at the toe for cross-section
    // iSection: 0 when the unit end bearing there is below 1e-6 Pa; false as above, and for an API
    // curve when the model holds no API tip-load curve.
    bool TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(int iTipLoadIndex, int iSection, double& dStiffness) const;
    // m_matSoilStiffness := the diagonal of the node springs, (N+1) x (N+1); false at the first node
    // whose spring fails.
    bool CalculateTZSoilStiffnessMatrix(int iSection, const CVector& vecLimitingFriction);
    // The elastic shaft stiffness of a node from its own elastic-plastic, Chin & Poulos or
    // logarithmic t-z curve; 0 for no soil and any other kind.
    double ShaftStiffnessAtNode(int iNode) const;
    // The same for the toe's elastic-plastic t-z curve only.
    double ShaftStiffnessAtLastNode() const;
    // D_b E(z) / ((1 - nu^2) eta) of an elastic-plastic tip-load curve at the toe; 0 for no soil
    // and for every other kind.
    double BaseStiffnessAtLastNode() const;
    // Whether the node lies in soil and its t-z curve is elastic-plastic; the second form also
    // gives the index (-1 for no soil).
    bool IsNodeTZElasticPlastic(int iNode) const;
    bool IsNodeTZElasticPlastic(int iNode, int& iTZIndex) const;
    // Whether the soil at a node changed since the previous stage: another material number, or for
    // a drained layer a vertical effective stress that differs by 1e-4 Pa or more. false in stage 0.
    bool HasMaterialChangedFromPreviousStage(int iNode) const;
    // The model's first API tip-load curve, which every API tip-load index reads; nullptr when the
    // model holds none.
    const GeoPileCurve* GetFirstAPITipLoadCurve() const;

    // Curve tables: force (N, compression positive) against displacement (m), ascending. The t-z
    // table of a node on its shaft area (odd-symmetric about (0, 0) except user curves); empty for a
    // curve of no kind. With bReport, parameters of a logarithmic curve that contradict each other
    // append their message to messages; a logarithmic curve whose points would not be finite
    // appends "... give no valid curve" and keeps only (0, 0).
    void GetTZCurveTableAtNode(int iNode, int iTZIndex, const CVector& vecLimitingFriction, Tarko::Data::CTable& table,
                               std::vector<std::string>& messages, bool bReport) const;
    // The tip-load table at the toe on the base area: compression only for the parametric kinds;
    // empty for a curve of no kind and for an API index when the model holds no API curve.
    Tarko::Data::CTable GetTipLoadCurveTable_LastNode(int iTipLoadIndex, int iSection,
                                                      std::vector<std::string>& messages, bool bReport) const;
    // The sum of two tables at every x of either, each read clamped at its ends
    // (CNodeCurveTables::JoinedTable).
    Tarko::Data::CTable GetCombinedTable(Tarko::Data::CTable shaft, Tarko::Data::CTable tip) const;
    // The node's t-z table combined with the toe's tip-load table, built without reporting.
    Tarko::Data::CTable GetCombinedTableAtLastNode(int iNode, int iTZIndex, int iTipLoadIndex, int iSection,
                                                   const CVector& vecLimitingFriction) const;
    // Stores the initial tables of the stage in its soil profile's results: in the first stage each
    // node's t-z table (messages reported) and the toe's tip-load table; later stages copy the
    // previous stage's. Load-transfer method only; iLength is not used.
    void CalculateIntitialTZCurves(int iSection, int iLength, const CVector& vecLimitingFriction,
                                   std::vector<std::string>& messages);

    // One increment. alp3: the load on the pile so far (a stage after one that held the head
    // starts with that head free of the force that held it). alp4: from the pile carried with the
    // soil's movement of the increment (a held head stays), passes of corrections from the system
    // factorised with the slopes of the node tables at the relative displacements (a flat or
    // falling one held up to a millionth of the node's initial spring), each taken (times the
    // damping) as far as the pile's energy falls along it (TZLineMinimum), the soil forces read
    // from the tables (a held head's too), until what is left is within the tolerances (at least
    // three passes): the largest out-of-balance force over its shaft area (Pa), the soil forces
    // carry the load (CarriesTheLoad), and the displacement still to come estimated from the last
    // two changes, the first of them taken whole, change r / (1 - r) with r their ratio (m); and
    // the modulus correction holds. A pass that would take a node beyond where an answer can lie
    // (WhereAnAnswerLies) is lost, and a free pile then, or once its passes are slow (by the
    // twentieth), is put where it carries its load along its tables (CarriedAlongThePath from where
    // its toe stood), once in the increment; a walk that cannot tell (UNDECIDED) leaves the passes
    // to go on. An increment the passes close on tables that hold several answers (some table
    // falls or stays flat between its ends) is put at the first answer the pile meets following
    // its load from where its toe stood wherever any of its nodes stands further from it than the
    // displacement tolerance, once, and the passes go on. m_iTZStatus 0 converged; -pass when the
    // pile plunges: its load lies past what it carries (a free head only: asked at the third pass
    // of the tables' extremes, and of CarriedAlongThePath when a pass is lost or the passes are
    // slow; m_PathCarried then holds what it carries), or a held head's pass is lost; 1 when the
    // passes run out, a pass is lost again after the pile was put on its path or where the walk
    // cannot tell, or a modulus correction could not rebuild the matrices (then
    // m_bStiffnessRebuildFailed); m_sIncrementFailure then says which. alp5 commits it.
    int alp3(int iIncrement);
    // The elements' axial forces on the nodes at the given node displacements (N): the pile's
    // stiffness times the displacements.
    CVector TZBarForces(const CVector& vecDisplacement) const;
    int alp4(int iStoredCount, int iLength, int iSection, int iIncrement, const CVector& vecLimitingFriction,
             const CDravikVector<CPile_Soil_Results>& results);
    // What the pass leaves out of balance at the displacements so far into m_vecTZOutOfBalance
    // (the load less the bar and curve forces; nothing at a held head), the curve forces into
    // m_vecTZTrialSoilForce; returns the largest out-of-balance force over its shaft area (Pa).
    double alp4a();
    // The residue of the pass (IsSolution): the load its curve forces leave (the nodes below a held
    // head alone) and the largest out-of-balance force over its shaft area (m_dForceError); no node
    // is off its curve, from which its force is read.
    CIncrementResidue TZResidue() const;
    // Whether the soil forces carry the load when they leave dUncarried of it (N): within a
    // ten-thousandth of dLoad (N; the larger of the loads' and the soil forces' sums of magnitudes,
    // so that a pile dragged down by moving soil, with no load of its own, is judged too) or a
    // thousandth of a newton. A tolerance on each point's force over its area would allow that
    // tolerance over the whole shaft, a share of the load that grows with the pile.
    static bool CarriesTheLoad(double dUncarried, double dLoad);
    // The displacement still to come after a change of dChange that followed one of dLast, from the
    // same system: the rest of a geometric series of ratio r = dChange / dLast, dChange r / (1 -
    // r); the change itself at the rounding of the displacements (1e-12), unbounded while larger
    // changes do not shrink.
    static double RemainingChange(double dChange, double dLast);
    // The springs of the pass (N/m): each node's table slope at its displacement relative to the
    // soil, vecRelative (m; the toe's with its tip-load table's), at least a small share of the
    // softest of its initial spring and the bars beside it.
    Eigen::VectorXd IterationSprings(const CVector& vecRelative) const;
    // The share of vecCorrection at which the pile's energy is least along it, from the nodes'
    // displacements relative to the soil vecRelative (m), dDescent (J per share) being how fast the
    // energy falls at the start (the correction times what is left out of balance there). The
    // energy is the bars' strain energy and the work of the node curves (each curve's force over
    // the node's move relative to the soil) less the work of the loads so far; its slope is minus
    // the out-of-balance forces, and along a correction it is piecewise quadratic, bending where a
    // node passes a point of its table. 1 when the correction does not point down the energy
    // (dDescent not positive); beyond 1 where the energy still falls at the whole correction, as
    // far as it falls, up to a share that moves a pile whose energy falls for ever beyond any
    // displacement the passes accept.
    double TZLineMinimum(const CVector& vecRelative, const CVector& vecCorrection, double dDescent) const;
    // The curve force of a node at its displacement relative to the soil applied so far, into
    // m_vecLimitingNodalForce: its t-z table, or at the toe that combined with the tip-load table.
    int alp4c(int iNode, int iTZIndex, int iTipLoadIndex, int iSection, int iIncrement,
              const CVector& vecLimitingFriction, const CDravikVector<CPile_Soil_Results>& results);
    int alp4c_Intermediate(int iNode, int iTZIndex, int iTipLoadIndex, int iIncrement);
    int alp4c_Final(int iNode, int iTZIndex, int iTipLoadIndex, int iIncrement);
    int alp5();
    // The node records of stored increment iStoredIndex (1-based): levels, pile stress and shaft
    // friction of nodes 1..N, pile displacements, and copies of the curve tables and log states.
    bool CalculatePileForces_Displacements(int iStoredIndex, int iIncrement,
                                           CDravikVector<CPile_Soil_Results>& results);
    // alp3, alp4 and alp5 in turn. Not called by the run.
    bool IterateRoutine_TZ(int iStoredCount, int iLength, int iSection, int iIncrement,
                           CDravikVector<CPile_Soil_Results>& results, const CVector& vecLimitingFriction);

    // ---- Limiting shaft friction and prescribed displacements ----

    // Rebuilds the limiting shaft friction table of the soil profile result of the stage and soil
    // profile: eleven rows per interval between consecutive levels of CFrictionProfileLevels (both
    // ends included, so interval ends appear twice), each row one value per cross-section. Call
    // PrepareAnalysis first.
    void CalculateLimitingShaftSkinFrictionProfile();

    // Limiting unit shaft friction (Pa) of cross-section iSection at a stored level: the layer that
    // holds the level; at a layer top below the first, as levels compare, the smaller of the layers
    // above and below that top (the last layer's top takes the last layer alone). A level above the
    // first layer's top, as levels compare, lies above the ground and has none: 0.
    double GetLimitingShaftSkinFriction(int iSection, double dLevel) const;

    // Prescribed soil displacement at the signed levels vecLevels(1..iCount) into vecOutput (sized
    // by the caller), from points sorted by CSortingPrescDisp (after Finish): linear between each
    // pair of consecutive points. Every pair that holds a level writes it, so at a level shared by
    // two pairs the later pair decides; a pair of points at one level is skipped (it has no slope);
    // an entry no pair holds keeps its value.
    void InterPolate_Priscribed_Displacement(const CDravikVector<CPileSoilInterfaceData>& points,
                                             const CVector& vecLevels, CVector& vecOutput, int iCount) const;

    // GetLimitingShaftSkinFriction of iSection at each signed level vecLevels(1..iCount).
    void InterPolate_Limit_Pile_Soil_Shear_Stress_N(int iSection, const CVector& vecLevels, CVector& vecOutput,
                                                    int iCount) const;
    // The limiting shaft friction held by the stage's load rows, interpolated linearly between rows
    // in their input order: the first pair of rows whose signed levels hold a level (its lower row
    // included, its upper excluded) gives its value; an entry no pair holds keeps its value. The
    // section is not used.
    void InterPolate_Limit_Pile_Soil_Shear_Stress(int iSection, const CVector& vecLevels, CVector& vecOutput,
                                                  int iCount) const;

    // ---- Logarithmic t-z and tip-load offset tables ----
    //
    // Called after a converged increment for an entry whose curve is logarithmic, once the entry's
    // record has its direction, reversal count and shifted history. Each keeps the part of the
    // table ahead of the current point in the direction of motion, replaces the part behind it by
    // the path a reversal would follow, updates the current branch (entry 2) of the record and
    // joins the table to the entry's initial curve (none is joined when the initial curve is
    // empty). Branches 0 and 1 are only read. No point that is not finite enters a table.
    // Table look-ups that have no single answer (GetX where the force is zero on no segment or on
    // several, GetY on a segment narrower than 1e-10) throw Tarko::Util::CRange<float>.

    // t-z table of node iNode + 1 on logarithmic t-z curve iCurve (global index): vecLimitingFriction
    // per node (Pa), dDisp and dForce the node's displacement (m) and force (N) after the increment,
    // bIncreasing whether the displacement grew, bReversed whether the increment reversed the
    // direction, dPrevDisp and dPrevForce the displacement and soil force at its start. A node whose
    // limiting force is below 1e-6 N, or whose curve gives no finite positive elastic stiffness,
    // keeps its table and record.
    void GetOffsetTable_Log_TZ(Tarko::Data::CTable& table, const CVector& vecLimitingFriction, double dDisp,
                               double dForce, bool bIncreasing, int iNode, int iCurve, CLogCurvesData& logCurve,
                               bool bReversed, double dPrevDisp, double dPrevForce);
    // Tip-load table of toe node iToeNode on logarithmic tip-load curve iCurve (global index); the
    // section is not used; dPrevForce is the table's force at dPrevDisp. A table whose largest
    // force is below 1e-6 N, or a curve without finite positive base stiffness, changes nothing.
    void GetOffsetTable_Log_Tip(Tarko::Data::CTable& table, int iSection, double dDisp, double dForce, bool bIncreasing,
                                int iToeNode, int iCurve, CLogCurvesData& logCurve, bool bReversed, double dPrevDisp,
                                double dPrevForce);

    // ---- Members, in their fixed order ----

    CVector m_vecDepthBelowHead;     // (N+2) m: depth below the head of mid-points 1..N, toe, rigid boundary
    CVector m_vecNodeDistance;       // (N+1) m: distance of node k from the head along the pile
    CVector m_vecShaftLength;        // (N+2) m: shaft length carried by element or node k
    CVector m_vecDiameter;           // (N+2) m: shaft diameter 1..N, base diameter N+1
    CVector m_vecYoungsModulus;      // (N+2) Pa: pile modulus, entries 1..N+1
    CVector m_vecArea;               // (N+2) m2: cross-section area, entries 1..N+1
    CVector m_vecNodalLoad;          // (N+1) N: total nodal load of the stage
    CVector m_vecElementLevel;       // (N+2) m: signed level of mid-points 1..N, toe, rigid boundary
    CVector m_vecNodeLevel;          // (N+1) m: signed level of nodes 1..N and the toe
    CVector m_vecElementSize;        // (N) m: length of each element
    CVector m_vecIncrementLoad;      // (N+1) N: nodal load of the current increment
    CVector m_vecIncrementSoilDisp;  // (N+1) m: prescribed soil displacement of the current increment
    CVector m_vecPrescribedSoilDisp; // (N+1) m: prescribed soil displacement of the stage at each point
    CVector m_vecSoilDispForce;      // (N+1) N: soil stiffness times the increment's soil displacement
    CMatrix m_matSoilFlexibility;    // m/N: soil flexibility of the elastic continuum
    CMatrix m_matPileFlexibility;    // m/N: inverse of the pile stiffness
    CMatrix m_matSystemFlexibility;  // m/N: inverse of the system stiffness
    CMatrix m_matSoilStiffness;      // N/m
    CMatrix m_matPileStiffness;      // N/m
    CMatrix m_matSystemStiffness;    // N/m
    // N/m: the change of the soil forces per plastic displacement once the pile has moved with it,
    // K_s - K_s x system flexibility x K_s; empty until a pass first needs it after a build.
    Eigen::MatrixXd m_SlipStiffness;
    // The points last slipped together (0-based) and the factorisation of their slip stiffness:
    // from one pass to the next the points at their limits are mostly the same ones, and their
    // factorisation is what a pass costs most. Emptied with the slip stiffness. The factorisation is
    // of the slip stiffness scaled to a unit diagonal (each row and column times m_SlipScale, 1 / the
    // square root of its diagonal term), so that its pivots weigh how far the points depend on one
    // another, not how stiff the soil at each is.
    std::vector<Eigen::Index> m_SlipPoints;
    Eigen::VectorXd m_SlipScale;
    Eigen::PartialPivLU<Eigen::MatrixXd> m_SlipFactor;
    // Factorises the slip stiffness of `points` (0-based) and keeps them as the points it serves;
    // false when a point's own term is not a positive number, which leaves nothing to scale it by.
    bool FactorSlipStiffness(const std::vector<Eigen::Index>& points);
    CVector m_vecLimitingNodalForce; // (N+1) N: limiting soil force at each point, base resistance at N+1
    CVector m_vecDisplacement;       // (N+1) m: displacement of the pass
    CVector m_vecEffectiveLoad;      // (N+1) N: right-hand side
    CVector m_vecCorrectionForce;    // (N+1) N
    CVector m_vecPrevDisplacement;   // (N+1) m: displacement of the previous pass or stage
    CVector m_vecElasticCorrection;  // (N+1)
    // (N+1) m: the plastic displacement the last increment started from, which its slips are measured
    // from (the pile's displacement relative to its soil is minus the plastic displacement); at the
    // base, the one at which it touches its soil (m_dBaseContact).
    CVector m_vecIncrementStartSlip;
    // m: the plastic displacement at which the base touches its soil in the increment: none until the
    // base is pushed through its limit, then the least it has reached by the start of an increment.
    // A base above it has separated from its soil by the difference and carries nothing; pushed back,
    // it closes that gap before it carries, and closing it is no slip of the base, only going below is.
    double m_dBaseContact = 0.0;
    // (N+1) m: the plastic displacements a later stage starts from, those its last stage left at
    // the same length and section (the soil at the pile less the pile); none in the first stage.
    CVector m_vecStageStartSlip;
    CVector m_vecSoilForce; // (N+1) N: nodal soil forces
    // (N+2 entries) t-z table of nodes 1..N+1, tip-load table last; the toe read with both joined.
    CNodeCurveTables m_NodeTables;
    std::vector<int> m_vecModulusState; // (N+2) compression/tension switches per element
    std::vector<bool> m_vbLSFCorrected; // per node: limiting-friction correction applied
    std::vector<bool> m_vbSlipping;     // per node: shaft friction at its limit
    int m_iNumLSFCorrections = 0;
    bool m_bLSFCorrectionNeeded = false;
    bool m_bUpdateLSFCorrection = false;
    bool m_bFrictionCompatible = false; // elastic continuum: friction compatible at the last stored increment
    bool m_bKeepIncrements = false;     // more increments declined (or silent): keep the results
    bool m_bSolutionAccepted = false;   // cleared when the last increment was incompatible
    double m_dPileHeadLevel = 0.0;      // m, signed
    double m_dToeLevel = 0.0;           // m, signed
    double m_dBaseDiameter = 0.0;       // m
    double m_dElementLength = 0.0;      // m
    double m_dPileLength = 0.0;         // m
    double m_dShaftDiameter = 0.0;      // m
    double m_dRigidBoundaryDepth = 0.0; // m below the head
    double m_dPoissonRatio = 0.0;       // of the soil
    double m_dRigidBoundaryLevel = 0.0; // m, signed
    int m_bPrescribedDisp = 0;          // 1 when some load row prescribes a soil displacement
    int m_iNumElements = 0;             // N
    int m_iNumNodes = 0;                // N+1
    int m_iNumPoints = 0;               // N+2
    int m_iLevelSign = 1;
    CPile_Soil_Results m_IncrementResult; // result of the current increment
    CPileData* m_pPileData = nullptr;     // the model analysed, not owned
    int m_iSoilProfile = 0;               // 0-based within the stage
    CSkinFrictionCalculation m_SkinFriction;
    std::vector<float> m_vecCriticalDepthStress; // Pa, IS 2911 code based: one per cross-section
    int m_iProgressBarSize = 0;                  // share of the progress bar: 45 or 95
    int m_iProgressStep = 0;                     // progress per pile length and cross-section
    int m_iStage = 0;                            // 0-based
    CVector m_vecTZLoad;                         // (N+1) N: load so far
    CVector m_vecTZDispIncrement;                // (N+1) m
    CVector m_vecTZOutOfBalance;                 // (N+1) N: out-of-balance force of the pass
    CVector m_vecTZSoilForce;                    // (N+1) N: total mobilised soil force
    CVector m_vecTZTrialSoilForce;               // (N+1) N: soil force of the pass
    CVector m_vecPrevTZSoilForce;                // (N+1) N: at the start of the increment
    CVector m_vecPrevTZDisplacement;             // (N+1) m: at the start of the increment
    CVector m_vecTZDisplacement;                 // (N+1) m: total pile displacement
    CVector m_vecTZShaftStress;                  // (N+1) Pa: mobilised shaft stress
    // The load-transfer method's soil stiffness is diagonal and its system tridiagonal: both are
    // kept as such (the dense soil and system matrices stay empty), so a pass costs work in
    // proportion to N.
    CVector m_vecTZSpring;                          // (N+1) N/m: soil spring at each node, base included at N+1
    Varnek::CTridiagonalLU m_TZSystem;              // the factorised system (nodes 2..N+1 when a held head leaves it)
    std::vector<CLogCurvesData> m_vecLogCurves;     // (N+2) logarithmic-curve state per node
    std::vector<CLogCurvesData> m_vecPrevLogCurves; // (N+2) its copy at the start of the increment
    CVector m_vecPrevStageLoad;                     // (N+1) N: t-z, nodal load of the previous stage
    CVector m_vecPrevStageSoilDisp;                 // (N+1) m: t-z, prescribed soil displacement of the previous stage
    double m_dForceError = 0.0;                     // Pa: t-z, largest out-of-balance force over its shaft area
    double m_dDispChange = 0.0;       // m: t-z, the displacement still to come, as estimated (else the last change)
    double m_dMaxDisp = 0.0;          // m: largest absolute displacement of the increment
    int m_iIterations = 0;            // passes used in the increment
    int m_iMaxDispNode = 0;           // node of the largest displacement
    double m_dThermalHeadDisp = 0.0;  // m: fixed head in a thermal stage
    double m_dThermalHeadForce = 0.0; // N
    double m_dSavedHeadLoad = 0.0;    // N: saved first increment load
    int m_iMaxLSFCorrections = 0;     // limit on m_iNumLSFCorrections
    int m_bSilent = 0;                // non-zero: no message boxes
    IRunStop* m_pRunStop = nullptr;   // asked at each length, section, increment and flexibility row; not owned
    int m_iTZStatus = 0;              // t-z iteration: 1 running, 0 converged, negative when it plunges
    CMethodSeam m_Seam;               // outcomes of method steps set by tests

    // The levels of soil profile m_iSoilProfile of a stage (the run's, or the one before it) under
    // the run's level sign. Made once and kept while what they are made from stays (the model, the
    // profile's ground, the pile top position and the sign): every node asks for its layer at every
    // increment, and the ground is read as entered, from its figures, each time they are made.
    Varnek::CLevels StageLevels(int iStage) const;
    // The signed level (m) of the top of layer iLayer of that profile as it was entered: the fewest
    // figures that read back as the float the model keeps (Varnek::AsEntered), as the ground is
    // read. A depth below a layer's top then measures as it was entered at any ground: single
    // precision keeps a top entered at 9867.406 m 0.25 mm off it, and the curves' moduli that
    // grow with the depth below the top differed from the depth datum's by that much.
    double LayerTopAsEntered(int iStage, int iLayer) const;

private:
    // What StageLevels made, with what it made them from; one slot per stage parity, so the run's
    // stage and the one before it are both kept.
    struct CKeptLevels
    {
        const CPileData* m_pModel = nullptr;
        int m_iStage = -1;
        int m_iSoilProfile = -1;
        int m_iSign = 0;
        float m_fGround = 0.0f;  // m, the profile's first layer top as kept (0 without layers)
        float m_fPileTop = 0.0f; // m
        std::optional<Varnek::CLevels> m_Levels;
        std::vector<std::pair<float, double>> m_Tops; // per layer: its top as kept, and as entered (signed)
    };
    mutable CKeptLevels m_KeptLevels[2];
    CKeptLevels& KeptLevels(int iStage) const;

    // Whether the shaft friction of a stored increment agrees with the relative displacement of pile
    // and soil at nodes 1..N: false at a node that moved relative to the soil in the increment beyond
    // the displacement tolerance while not yielding, or whose friction opposes that movement. The
    // movement is the increment's own: a point that slipped in an earlier increment and has since
    // unloaded keeps that slip while inside its limits, which is its answer.
    bool IsSkinFrictionCompatibleWithRelativeDisp(int iStoredIndex, CDravikVector<CPile_Soil_Results>& results);
    // Whether a node 1..N holds a plastic displacement while its soil force lies within its limits.
    bool DoNonNullElasticNodalCorrectionsExist();

    // Steps of CalculateSettlements_Solid_Circular.
    void SetUpGeometry(double dPileLength, double dShaftDiameter, double dBaseDiameter);
    void AddThermalPair();
    void SetThermalHead(int iLength, int iSection);
    // Elastic continuum: m_vecStageStartSlip from the previous stage's record of the length and
    // section, none where there is no such record.
    void CarryPreviousStageSlips(int iLength, int iSection);
    void SetLimitingNodalForces(int iSection, const CVector& vecLimitingFriction);
    // The first row of the stage that carries a load off the pile set up (above its head or below
    // its toe, beyond the tolerance of Varnek::CPileEnds), or null. Loads above the head are refused
    // by the data check; below the toe, a range of lengths may hold the load on its longer piles only.
    const CPileSoilInterfaceData* LoadOffThePile(const CStageData& stage) const;
    // A pile the load `row` lies off cannot carry it: the length is not analysed. Every stored
    // increment of results is NotConverged without node records, and the stage's messages say why,
    // naming the load, its level, the length and the end it lies beyond (once for the length).
    void StoreUnanalysedLength(const CStageData& stage, const CPileSoilInterfaceData& row, double dPileLength,
                               CDravikVector<CPile_Soil_Results>& results);
    // Step 9's answer to an elastic-continuum section that ended incompatible.
    void RetryWithMoreIncrements();
    // The lever rule: load P at signed level C onto the first pair of points l, l+1 (l = 1..iPairs)
    // of vecPoints that holds it; false when no pair holds it.
    static bool ShareBetweenPoints(const CVector& vecPoints, int iPairs, double dLevel, double dLoad, CVector& vecOut);

    // The previous stage's last stored increment of a length and section, or nothing when that
    // stage holds none (first stage, missing profile result, length or section).
    std::optional<CPile_Soil_Results> PreviousStageRecord(int iLength, int iSection) const;
    // A stage's loads shared to the points by the lever rule (t-z: nodes, elastic continuum:
    // element mid-points), into vecOut (N+1, zeroed here).
    void ShareLoads(const CDravikVector<CPileSoilInterfaceData>& rows, CVector& vecOut) const;
    // A stage's prescribed soil displacements at the points (t-z: N+1 nodes, elastic continuum: N
    // mid-points) and at the toe, into vecOut (N+1, zeroed here); false (all zeros) when no row
    // prescribes one beyond the tolerance.
    bool InterpolatePrescribed(const CDravikVector<CPileSoilInterfaceData>& rows, CVector& vecOut) const;
    // The previous stage's loads shared to the nodes, and its prescribed displacements at them.
    void CarryPreviousStageLoads();
    void CarryPreviousStageSoilDisplacements();
    // The toe's shaft and base forces (N) at its displacement relative to the soil after increment
    // iIncrement, read from the tables as they stand: taken before the offset step, the forces the
    // passes judged. The offset may move a table's current point (a reloading path that rose above
    // the initial curve is held down to it), so the tables stored with the increment need not give
    // them again.
    std::pair<double, double> ToeForces(int iIncrement) const;
    // Stores increment iIncrement as record iStoredIndex: its measures, and when it converged its
    // node records, the toe's from toeForces (shaft, base; N) as ToeForces gave them.
    void StoreTZIncrement(int iStoredIndex, int iIncrement, int iFailure, std::pair<double, double> toeForces,
                          CDravikVector<CPile_Soil_Results>& results);
    // The least and most load (N, downward positive) the soil can carry on the pile of the section:
    // the sums of the points' lower and upper limits (the base carries no tension), for t-z of the
    // least and largest forces of the node tables as they stand (the toe's with its tip-load table).
    std::pair<double, double> LoadRangeTheSoilCarries() const;
    // t-z: whether the pile carries its load so far (m_vecTZLoad) along its node tables as they
    // stand (the toe's with its tip-load table), on the soil's displacement applied up to increment
    // iIncrement: followed from its toe, each node above the toe following it along its table and
    // the bar below it, the pile carries its loads below the head as they are and the head the
    // rest where what the head's node and bar hold balances the head's load. Over every
    // displacement of the toe that decides the pile's state. When it does, pAnswer (when given)
    // receives the node displacements (m) of the first such state from the toe's least
    // displacement at which the pile carries more as it moves down (where a growing load goes on
    // growing, the pile goes on with it), else of the first such state at all; dCarried is the
    // load (N). When it does not, dCarried is the most load it carries (N, downward positive, the
    // sum of the node loads), or the least where the load lies below that. Where the curves
    // soften this is less than LoadRangeTheSoilCarries, as the pile cannot hold every node at its
    // peak at once. Stretches of the toe's displacement too short for the balance to reach what
    // is sought are passed over, so that the work grows with the points the nodes meet near the
    // answer or the extreme only. Given where the toe stood (m), the state is the first the pile
    // meets following its load from there (CNodeCurveTables::CarriedAlong). UNDECIDED where the
    // walk ran out of the steps it may take (CNodeCurveTables::WalkBound).
    CNodeCurveTables::WALK CarriedAlongThePath(int iIncrement, double& dCarried, CVector* pAnswer = nullptr,
                                               std::optional<double> toeStood = std::nullopt) const;
    // t-z: the least and most displacement (m) a node may have in a state that balances the load
    // so far: the toe within the reach of its bars of where every node is before (beyond) its
    // table, the nodes within that reach of the toe. Beyond it every node reads a flat end of its
    // table, and the pile's forces cannot change to balance the load.
    std::pair<double, double> WhereAnAnswerLies(int iIncrement) const;
    // t-z: the pile on its node tables after increment iIncrement, as their questions need it: the
    // soil's displacement applied so far, the load so far (m_vecTZLoad) and the bars' stiffness.
    CNodeCurveTables::CPile PileOnTheTables(int iIncrement) const;
    // An increment of the section failed under the load dLoad (N, the sum of the point loads): the
    // stage's messages say why. When the soil cannot carry that load at all (a free head only: it
    // lies beyond LoadRangeTheSoilCarries, for t-z beyond what CarriedAlongThePath finds, or
    // m_PathCarried when the passes found it), the load and what the soil carries in kN to six
    // significant figures or as many more as tell them apart; otherwise m_sIncrementFailure, the
    // reason the passes gave up. Each names the pile length, the section and the increment.
    void SayWhyTheIncrementFailed(double dLoad, int iSection, int iIncrement);
    // The first part of SayWhyTheIncrementFailed: true when it said that the soil cannot carry the load.
    bool SayIfTheSoilCannotCarry(double dLoad, int iSection, int iIncrement);
    // t-z: whether the load so far (m_vecTZLoad) lies within `range` (least and most, N), or beyond
    // it by no more than the rounding of the sums.
    bool IsWithinWhatIsCarried(std::pair<double, double> range) const;
    bool IsLoadSpread() const;
    bool IsSoilDisplacementSpread() const;

    int m_iIncrements = 0; // n of the section being solved
    // t-z: the most load the pile carries along its tables (N; the least where its load lies below
    // that), as the passes of the increment found it when its load lies beyond; none otherwise.
    std::optional<double> m_PathCarried;
    // Why the passes of the increment just solved gave up, where they did (both methods): a
    // sentence that the stage's message completes with the pile length, section and increment;
    // empty when the increment converged.
    std::string m_sIncrementFailure;
    // IS 2911 code based: the calculator caps the vertical effective stress at the section's
    // critical-depth stress; otherwise it is not capped (the cap is then the largest float).
    bool IsIS2911CodeBased() const;
    double CriticalDepthCap(int iSection) const;
    // Limiting unit shaft friction of a layer at a stored level, from the calculator.
    double LayerFriction(int iLayer, double dLevel, int iSection) const;
    // Whether a signed level lies more than the boundary tolerance above the first layer's top.
    bool IsAboveGround(double dSignedLevel) const;

    // Elastic continuum and modulus correction.
    // Pile stiffness, system stiffness and its inverse from the soil stiffness held (under load
    // transfer the factorised tridiagonal system instead); false when a matrix is not finite or the
    // inverse does not exist.
    bool BuildSystemMatrices();
    // The load-transfer system from the springs and the elements' axial stiffness, factorised.
    bool BuildTZSystem();
    // Factorises the load-transfer system with the given node springs (N/m) in place of the
    // initial ones: false when the factorisation fails or, with a held head, the head's spring is
    // not finite.
    bool FactorTZSystem(const Eigen::VectorXd& springs);
    // The plastic step of a pass of the elastic continuum: the slips of the increment (since
    // vecStartPlastic) that leave every point either elastic (no slip, its force within its limits)
    // or at a limit with its slip going the way that limit lets it (down at the upper, up at the
    // lower), the pile moving with the slips (the slip stiffness), found by principal pivoting from
    // the points at or beyond a limit and those that have slipped so far. A slip that a point's
    // force no longer calls for is given back. A free pile loaded beyond what its soil carries
    // never comes here (its increment fails before its passes); where the points held leave the
    // pile held by rounding alone the step is the one point at a time of
    // CalculateFinalNodalSoilForces. Updates the plastic displacement
    // (by the damping times the change), m_vecSoilForce and m_vecCorrectionForce; returns the
    // largest excess at the start of the step as a stress (Pa).
    double SlipToLimits(const CVector& vecStartPlastic);
    // The lower and upper limits (N) of the soil force at point j: the base carries no tension. A
    // base apart from its soil carries nothing whatever its limits: the slip it has above its contact
    // (m_dBaseContact) is a slip up, which holds it at its lower limit, nothing.
    std::pair<double, double> SoilForceLimits(int j, const CVector& vecLimitingForce) const;
    // The correction step on given vectors: soil force and plastic displacement updated in place,
    // vecOutput as CalculateFinalNodalSoilForces describes; returns the stress residue (Pa).
    double CorrectionStep(int iType, const CMatrix& matSoilStiffness, const CVector& vecDisplacement,
                          CVector& vecPlasticDisplacement, const CVector& vecLimitingForce,
                          const CVector& vecSoilDispForce, CVector& vecSoilForce, CVector& vecOutput);
    // The correction step's sweep from vecSoilForce already formed as the soil stiffness times the
    // displacement and plastic displacement.
    double SweepToLimits(int iType, const CMatrix& matSoilStiffness, CVector& vecPlasticDisplacement,
                         const CVector& vecLimitingForce, const CVector& vecSoilDispForce, CVector& vecSoilForce,
                         CVector& vecOutput);
    // Axial force at each element's mid-point from the head down (N entries): the nodal loads less
    // the soil forces shared half to each neighbouring mid-point.
    CVector AxialForces(const CVector& vecLoad, const CVector& vecSoilForce) const;
    // The form-2 flexibility at radius r (m), built once per length and section.
    const CMatrix& FlexibilityAtRadius(double r);
    std::vector<std::pair<double, CMatrix>> m_RadiusFlexibility;
    // Load-transfer method.
    // The layer (0-based) at a node in a stage, or -1 for no soil there (above the ground, an
    // "Air/Void" layer or a profile without layers).
    int SoilLayerAtNode(int iNode, int iStage) const;
    // The t-z (or tip-load) index of the material of a layer of a stage.
    int CurveIndexOfLayer(int iStage, int iLayer, bool bTipLoad) const;
    // E(z) (Pa) of a curve at a node: modulus at the top of the layer at the node plus the gradient
    // times the depth below that top, the top as entered (LayerTopAsEntered).
    double ModulusAtNode(int iNode, double dModulusAtTop, double dGradient) const;
    // The unit end bearing (Pa) at the toe for a cross-section, as the limiting base force takes it.
    double ToeEndBearingStress(int iSection) const;
    // Whether the stage applies a temperature change and the head is held: the head then keeps a
    // zero displacement increment and drops out of the measures and corrections.
    bool IsThermalWithFixedHead() const;
};
