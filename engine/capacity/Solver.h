// CSolver: the capacity analysis of one model, run stage by stage and soil profile by soil profile.
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/design/MaterialLayer.h"
#include "engine/model/AnalCheckResult.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

class CPileData;
class PileBaseMaterial;
class IProgress;
class IRunStop;

namespace Tarko::Data {
class CUnit;
}

// Bound to one model by GetInputData, the solver computes for the current stage and soil profile,
// for every cross-section of the pile and every calculation interval (CMaterialLayer), the shaft
// friction accumulated from the pile head down, the end bearing at the interval's two levels, the
// plugged and unplugged ultimate capacities, the design capacities per criterion with the governing
// criterion, and stores them in the model's results.
//
// Levels are in the model's datum: depths (growing downwards) for DEPTH and DEPTH_MUDLINE,
// elevations (growing upwards) for ELEVATION and USER_DEF. m_iSign is -1 for the depth datums and
// +1 for the elevation datums, so that m_iSign x level grows upwards; every comparison of two levels
// is made on m_iSign x level, within the rounding of the levels (Varnek::CLevels). Units are N, m,
// Pa, N/m3; angles in degrees.
//
// A run: GetInputData once; per stage, m_iStage; per soil profile SetSoilProfile, SetDepthArray,
// SetMatArray, Solve. Before Solve the caller sizes the model's results: one CStageResults per stage
// and, in the current stage's record, one CSoilProfileResult per soil profile; Solve sizes the rest.
// The application writes m_iStage and m_bSilent directly, so every member is public.
//
// Progress: a null IProgress means no display. Solve and SetMatArray read the position once at
// their start and then set absolute positions within their share of the bar.
//
// Warnings of a run go into m_CheckResult, numbered "1. ", "2. ", ... from construction on; Solve
// returns all of them, every time. The solver reports no errors but one: an output level that no
// interval ends at (StoreResults). With m_bSilent the messages that
// would be shown to the user are skipped; the warnings are kept all the same.
class CSolver
{
public:
    // The cross-section quantity asked of GetCrossSectionParameter.
    enum GEOMETRY_PARAMETER : int { AREA = 1, PERIMETER = 2, INTERNAL_PERIMETER = 3 };
    // How the unit internal shaft friction τ varies along a stretch of the plug evaluation (ζ: depth
    // below the top of the toe interval; c_u and σ'v linear between the interval's two levels):
    // TAU_LINEAR, TAU_LINEAR_BEREZANTZEV and TAU_LINEAR_BOLTON linear from the stretch start; API method 1
    // with ψ = c_u/σ'v above 1 (HIGH_PSI) or at most 1 (LOW_PSI); API method 2; IS 2911 (the adhesion
    // factors times c_u). The end-bearing force grows linearly along the stretch except under
    // TAU_LINEAR_BEREZANTZEV and TAU_LINEAR_BOLTON, where it is the soil's at each depth.
    enum TAU_SF_VARIATION : int {
        TAU_LINEAR = 0,
        TAU_API1_HIGH_PSI = 1,
        TAU_API1_LOW_PSI = 2,
        TAU_API2 = 3,
        TAU_IS_2911 = 4,
        TAU_LINEAR_BEREZANTZEV = 5,
        TAU_LINEAR_BOLTON = 6
    };
    // The soil parameter whose material factor GetMaterialFactorForParameter gives.
    enum MATERIAL_PARAMETER : int {
        ANGLE_OF_SHEARING_RESISTANCE = 0,
        EFFECTIVE_COHESION = 1,
        UNDRAINED_SHEAR_STRENGTH = 2,
        UNCONFINED_STRENGTH = 3,
        WEIGHT_DENSITY = 4,
        END_BEARING_STRESS = 5, // a user-given unit end bearing: never factored
        BEARING_FACTOR_NQ = 6,
        BEARING_FACTOR_NC = 7,
        SHAFT_FRICTION = 8,       // a user-given unit shaft friction
        DEPTH_FACTOR_ANGLE = 9,   // the friction angle of a depth factor, factored as the shearing resistance
        CRITICAL_STATE_ANGLE = 10 // the critical-state friction angle, factored as the shearing resistance
    };

    // The solver keeps the unit set (not owned) to print values with their units in warnings.
    CSolver(Tarko::Data::CUnit* pUnit, bool bSilent);
    CSolver(const CSolver&) = default;
    CSolver& operator=(const CSolver&) = default;
    ~CSolver() = default;

    // Binds the model (not owned) and takes from it the level sign and the criteria counts. The
    // datum, method, section kind and design code are read only here: a model changed afterwards
    // needs a new GetInputData.
    void GetInputData(CPileData* pPileData);
    void SetStage(int iStage) { m_iStage = iStage; }
    int GetSoilProfile() const { return m_iSoilProfile; }
    // Selects a soil profile of stage m_iStage (set the stage first) and caches its groundwater profile.
    void SetSoilProfile(int iProfile);
    // The share of the progress bar that Solve advances: 45 when the settlement analysis of the same
    // profile follows, else 95.
    void SetProgressBarSize(bool bWithSettlement);

    // ---- The data check (SolverCheckData.cpp, SolverCheckErrors.cpp, SolverCheckAnalysis.cpp,
    // SolverCheckWarnings.cpp) ----

    // Validates the bound model before a run: the common errors, the errors of each selected
    // analysis, then the warnings likewise. Errors and warnings are numbered separately from 1
    // ("<n>. " and the message) under "Errors:\r\n" and "Warnings:\r\n"; the continue flag is
    // cleared by any error. Rebuilds m_SectionNoStepsError, and empties and refills the model's
    // general warning list and every stage's message list; nothing else of the model changes.
    // Callers proceed only when the error count is 0.
    CAnalCheckResult CheckData();
    // The common errors: overwrites every member of the result.
    void CheckData_Common_Err(CAnalCheckResult& result);
    // The errors of each analysis: append to the result, continuing its numbering.
    void CheckData_Capacity_Err(CAnalCheckResult& result);
    void CheckData_Settlement_Err(CAnalCheckResult& result);
    // The warnings: append to the result and to the model's lists (the common check empties them).
    void CheckData_Common_Warn(CAnalCheckResult& result);
    void CheckData_Capacity_Warn(CAnalCheckResult& result);
    void CheckData_Settlement_Warn(CAnalCheckResult& result);
    // True when the value, written as text ("%.14g", or "%i" for integers), lies within [min, max]
    // (bounds included); otherwise false with message = "<name> should be in between <min> - <max>.
    // (L<group>)\r\n", the bounds written the same way. The message is emptied first.
    bool CheckRange(const std::string& name, double value, double min, double max, std::string& message,
                    const std::string& group);
    bool CheckRange(const std::string& name, int value, int min, int max, std::string& message,
                    const std::string& group);

    // The pile head level: the top level of the first layer of the current soil profile minus
    // m_iSign x the pile top position.
    float GetPileHeadLevel() const;

    // The calculation levels of the current stage and soil profile, from the top down, with the toe
    // levels of the analysed lengths, the under-ream levels and the IS 2911 critical depths; and the
    // steps of stepped sections above the deepest toe, the surcharges and the stress increments, each
    // a level of its own wherever it is not one level with a level already there.
    void SetDepthArray();
    // One interval record per pair of consecutive levels.
    void SetMatArray(IProgress* pProgress);
    // Computes and stores the capacity results of the current stage and soil profile; returns the
    // solver's check result (every warning since construction). pProgress may be null. When
    // m_pRunStop asks to stop at an interval, throws CRunCancelled.
    CAnalCheckResult Solve(IProgress* pProgress);

    // Adds a numbered warning ("<n>. " and the text) to m_CheckResult.
    void AddWarning(const std::string& text);

    // ---- Steps of the run ----

    // The end-bearing force (N) with the base at the top (bTop) or bottom level of interval iLevel;
    // iPlugged 1: the plugged section; iUnderream 1: the under-ream; iFactorSet -1: unfactored.
    float GetEndBearing(bool bTop, int iSection, int iLevel, int iPlugged, int iUnderream, bool bFactored,
                        int iFactorSet);
    // Shaft friction over interval iLevel: per unit perimeter (N/m), external and internal force (N).
    float GetFrictionPerUnitPerimeter(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet);
    float GetSkinFriction_Int(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet);
    float GetSkinFriction_Ext(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet);

    // ---- The plug-limited internal friction of an open section (SolverAutopluggingSkinFriction.cpp) ----
    //
    // One stretch of the toe interval: where it starts below the interval top and how long it is (m),
    // the law of its unit internal friction, that friction at its start (Pa) with its gradient (Pa/m),
    // and the end-bearing force on the plug base at its start (N) with its growth (N/m).
    struct PlugSegment
    {
        double m_dStart = 0.0;
        double m_dLength = 0.0;
        TAU_SF_VARIATION m_eLaw = TAU_LINEAR;
        double m_dTau = 0.0;
        double m_dTauGradient = 0.0;
        double m_dQb = 0.0;
        double m_dQbGradient = 0.0;
    };
    // The stretches (one to three, from the top down) into which the limits of the end bearing and of
    // the unit friction of section iSection cut interval iLevel: each limit reached inside the
    // interval starts a stretch, and the friction at its limit runs at that value without a gradient.
    std::vector<PlugSegment> GetPlugSegments(int iLevel, int iSection);
    // Follows the plug of section iSection across interval iLevel, whose bottom is the toe, stretch by
    // stretch, from the plug state that Solve carried into the record from the interval above; stores
    // the plug-limited internal friction and negative skin friction of the record, unfactored and per
    // material factor set. bNegSF: the interval's layer gives negative skin friction.
    void EvaluateAutopluggingSkinFriction(int iLevel, int iSection, bool bNegSF);

    // ---- The soil plug of an open section across one stretch of the toe interval (SolverPlugPhases.cpp) ----
    //
    // A stretch starts dStart m below the top of interval iLevel and is dLength m long. The plug state
    // is the internal positive friction B mobilised on the plug and the internal negative skin friction
    // A on it (N), given at the stretch start (dBIn, dAIn) and written at its end (dBOut, dAOut; the
    // outputs may be written more than once, the last value holds). One of the two is the target that
    // the stretch changes: A in a negative-skin-friction layer (bNegSF) under CONSIDER_INTERNAL_NSF or
    // LEGACY_INCREMENT_FREE, else B; the other passes through. The unit internal friction (Pa) follows
    // eLaw from dTauIn with the gradient dTauGradient (Pa/m) for the linear laws, or the interval's
    // undrained strength and effective stress for the others; the end-bearing force on the plug base
    // starts at dQbIn (N) and grows by dQbGradient (N/m), which laws 5 and 6 recompute from the soil at
    // the stretch start. With the plug area A_p, the internal perimeter P and the internal friction
    // factor f of section iSection, the moving plug gains f·P·τ per metre, and the plug moves while
    // the base force outgrows what it can resist or gain: a holding plug starts to move where f·P·τ
    // falls to the growth of the base force, a plugged one where the base force reaches B + A. Each
    // regime change within the stretch hands the rest of it over to the next regime; after 1000
    // hand-overs the rest of the stretch is settled in the current regime as if it held no further change.
    //
    // Unplugged: the plug moves up into the pile from the stretch start, or holds at rest balancing
    // the base force (when the base force does not exceed the plug's resistance and does not outgrow
    // its friction).
    void EvaluateUnpluggedPhase(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw, double dStart,
                                double dLength, double dBIn, double dAIn, double dTauIn, double dTauGradient,
                                double dQbIn, double dQbGradient, double& dBOut, double& dAOut);
    // Plugged: the plug is carried down with the pile and adds nothing until the base force reaches
    // its resistance.
    void EvaluatePluggedPhase(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw, double dStart,
                              double dLength, double dBIn, double dAIn, double dTauIn, double dTauGradient,
                              double dQbIn, double dQbGradient, double& dBOut, double& dAOut);
    // The moving plug of a linear unit friction in closed form, with P·τ (the internal friction factor
    // is not applied; −P·τ under LEGACY_INCREMENT_FREE in a negative-skin-friction layer) and the base
    // force growing linearly: the friction gained up to where the plug comes to rest goes to the
    // target and the rest of the stretch to EvaluatePluggedPhase; a plug at rest at the start hands the
    // whole stretch over. Kept for callers outside the analysis; the analysis itself does not use it.
    void EvaluateUnpluggedPhaseConstantAlpha(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw,
                                             double dStart, double dLength, double dBIn, double dAIn, double dTauIn,
                                             double dTauGradient, double dQbIn, double dQbGradient, double& dBOut,
                                             double& dAOut);
    // For cross-section iSection and interval iLevel, whose friction and end bearing are complete:
    // the capacity of every criterion of the run's method in both directions, with the toe at the
    // interval's top (the friction down to the previous interval's bottom) and at its bottom, into
    // the interval's criteria lists; the governing (smallest) criterion, 1-based, of each; and, except
    // for the working-load method, its capacity. A criterion that does not apply holds the largest
    // finite double. Throws std::out_of_range for a cross-section index outside the section list.
    void CalculateDesignLoadAndCriterion(int iSection, int iLevel);
    // The working-load criteria of interval iLevel for a non-hollow and a hollow pile: factors of
    // safety (partial on shaft and base, global, shaft only, shaft only in tension); area in m2 for
    // the limiting pile stresses. Use element 0 of the per-set lists. iReference is not used.
    void CalculateWL_DesignLoad_Solid(int iLevel, double dArea, double dPartialShaftFOS, double dPartialBaseFOS,
                                      double dGlobalFOS, double dShaftOnlyFOS, double dShaftOnlyFOSTension,
                                      int& iReference);
    void CalculateWL_DesignLoad_Hollow(int iLevel, double dArea, double dPartialShaftFOS, double dPartialBaseFOS,
                                       double dGlobalFOS, double dShaftOnlyFOS, double dShaftOnlyFOSTension,
                                       int& iReference);
    // The design-resistance criteria: partial resistance factors on shaft and base, the total
    // resistance factor, the shaft factor in tension and the model factors of both directions. The
    // material-strength criterion takes the user-defined strength (calculation type 1) or that of
    // the concrete grade (its cylinder strength times the concrete capacity factor).
    void CalculateDR_DesignLoad_Solid(int iLevel, double dArea, double dShaftFactor, double dBaseFactor,
                                      double dTotalFactor, double dShaftTensionFactor, double dModelFactorCompression,
                                      double dModelFactorTension, int& iReference);
    void CalculateDR_DesignLoad_Hollow(int iLevel, double dArea, double dShaftFactor, double dBaseFactor,
                                       double dTotalFactor, double dShaftTensionFactor, double dModelFactorCompression,
                                       double dModelFactorTension, int& iReference);
    // Sizes m_CompCriteriaCap and m_TensCriteriaCap to the criteria counts, each entry the largest
    // finite double.
    void InitCombinationResultsTemp();
    // The 1-based index of the smallest entry of m_CompCriteriaCap (bCompression) or m_TensCriteriaCap,
    // and that entry in dMinimum: of equal entries the last, never a NaN; for an array of no-value
    // markers the last index; for an empty array 1 with the largest finite double.
    int GetMinimumCapacityCombination(bool bCompression, double& dMinimum) const;

    // Replaces the load results of cross-section iSection of the current stage and soil profile: one
    // record at every toe level (m_PileBaseLevels, from the interval whose bottom it is) and, where
    // the soil layer changes at a toe above the last, a second one marked as at the layer boundary
    // with the friction down to the boundary and the end bearing of the layer below. Sets the
    // allowable capacities and working-load criteria of the intervals used. Rebuilds the soil
    // profile's profile points, keeping the unit friction stored for the earlier cross-sections. A
    // toe level that is no interval's bottom is reported as an error in m_CheckResult, and no
    // record past it is stored. pProgress may be null.
    void StoreResults(IProgress* pProgress, int iSection);
    // The 0-based soil layer of the current profile that contains the interval, or -1.
    int FindMaterialLayer(float topLevel, float bottomLevel) const;
    // The vertical effective stress (Pa) at a depth below the top of the current soil profile.
    double GetVerticalEffectiveStressAtDepth(double dDepth);
    // The IS 2911 N-gamma of the drained material of a layer: 2 (Nq + 1) tan(phi) with the
    // Prandtl-Reissner Nq; bFactored: phi reduced by the factor first (the section is not used).
    float Get_IS2911_NGamma(int iSection, int layer, bool bFactored, float factor);
    // Vesic's q_a: the mean vertical effective stress (Pa) over the distance B (m) below the base at the
    // top (bTop) or bottom of interval iLevel; below the last interval the stress grows by the unit
    // weight of the soil there. The depth is not used. B = 0 gives the stress at the base.
    double GetVesic_qa(int iLevel, bool bTop, double depth, double B);

    // ---- EC7 model-pile results (SolverModelPile.cpp) ----

    // Under the generic EC7 code with the model-pile procedure, rebuilds the model-pile results of
    // stage m_iStage from the stored load results of all its soil profiles: one list per cross-section,
    // entry j for pile length j of CPileData::GetLengthsArray (empty lists without a range of lengths).
    // A length that some soil profile has no load result for keeps an entry with soil profile -1 and
    // no resistance. Another code, or the alternative procedure, leaves the results unchanged.
    void CalculateModelPileResults();
    // The characteristic shaft and base resistance (N) and the largest negative skin friction (N) of
    // one cross-section and pile length (m) over the soil profiles of the stage, from the first
    // material factor set or (useSecondSet) the second; profile: the 0-based soil profile with the
    // smallest total. True when the minimum governs (xi4), false when the mean does (xi3). When
    // the stage has no soil-profile results or one of them has no load result at the length's toe,
    // profile is -1, the three values are 0 and the result is false.
    bool IsMinGoverningCriteria(int iSection, double dLength, bool bUseSecondSet, int& iProfile,
                                double& dShaftResistance, double& dBaseResistance, double& dNegativeFriction);
    // The index of the load result at a level (in the datum) among the first cross-section's results
    // of a soil profile of stage m_iStage: of several results at that level, the one with the smallest
    // end bearing (the first of equal ones); -1 when none lies there.
    int FindLoadResultIndex(int iSoilProfile, double dLevel);

    // ---- Shaft friction, cross-section quantities and material factors ----

    // GetSkinFriction_Int + GetSkinFriction_Ext of interval iLevel (N).
    float GetSkinFriction(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet);
    // Area (m2) or perimeter (m) of cross-section iSection at a depth below the pile head (m) (the
    // depth matters only for a stepped solid section). iPlugged non-zero: a hollow section counts as
    // filled (gross area; the outer perimeter for both perimeters). iUnderream non-zero: a solid
    // section takes the under-ream diameter. The index must lie within the section list
    // (std::out_of_range otherwise); an unknown section type gives 0.
    float GetCrossSectionParameter(int iSection, GEOMETRY_PARAMETER eParam, double dDepth, int iPlugged,
                                   int iUnderream) const;
    // The smallest area (m2) of cross-section iSection between the pile head and a level (in the
    // datum): for a stepped solid section the smallest of its steps over that length, else the area.
    double GetMinimumCrossSectionArea(int iSection, double dLevel) const;
    // The external friction (N) to take off a toe at the bottom of interval iLevel for an under-reamed
    // solid pile: over the under-ream and the zone without friction above it (under IS 2911 only over
    // that zone, and nothing when the zone is shorter than 0.01 m).
    float RemoveUnderreamFriction(int iSection, int iLevel);
    // The mean over [0, 1] of the product of two quantities going linearly from a to b and from c to d.
    float GetIntegral(float a, float b, float c, float d) const;
    // The material partial factor of a soil parameter of a material in a 0-based material factor set.
    double GetMaterialFactorForParameter(const PileBaseMaterial* material, int factorSet,
                                         MATERIAL_PARAMETER parameter) const;

    // ---- Members, in the solver's order ----

    Tarko::Data::CUnit* m_pUnit = nullptr; // not owned; units of the values in warnings
    CPileData* m_pPileData = nullptr;      // not owned; bound by GetInputData
    int m_iSign = 1;                       // level sign: -1 depth datums, +1 elevation datums
    bool m_bBoltonLowStressMsg = false;    // the Bolton messages shown for this cross-section
    bool m_bBoltonNoConvergeMsg = false;
    bool m_bBoltonPhiRangeMsg = false;
    bool m_bApiMethod1Msg1 = false;        // API method 1: psi above 3 reported (once per solver)
    bool m_bApiMethod1Msg2 = false;        // API method 1: a psi below 0.3 met
    CAnalCheckResult m_CheckResult;        // the warnings of the run; no errors
    int m_iProgressBarSize = 0;            // share of the bar Solve advances: 45 or 95
    int m_iSoilProfile = 0;                // current soil profile of the current stage, 0-based
    int m_iGWProfile = -1;                 // its groundwater profile; negative: none
    int m_iStage = 0;                      // current stage, 0-based
    std::vector<double> m_CompCriteriaCap; // N, design capacity per compression criterion at one level
    std::vector<double> m_TensCriteriaCap; // N, the same for the tension criteria
    int m_iNumCompCriteria = 0;
    int m_iNumTensCriteria = 0;
    bool m_bSilent = false;                          // true: no messages to the user
    IRunStop* m_pRunStop = nullptr;                  // asked at each interval of Solve; not owned
    std::vector<float> m_DepthArray;                 // every calculation level, from the top down
    std::vector<float> m_PileBaseLevels;             // toe level of every analysed length, from the top down
    std::vector<float> m_UnderreamTopLevels;         // per length: top of the under-ream
    std::vector<float> m_UnderreamNoSFLevels;        // per length: top of the zone without friction above it
    std::vector<float> m_CriticalDepthLevels;        // IS 2911: per cross-section, the critical depth's level
    std::vector<float> m_CriticalDepthVertEffStress; // Pa, per cross-section, the stress there
    std::vector<CMaterialLayer> m_MatArray;          // one record per interval of m_DepthArray
    std::vector<bool> m_SectionNoStepsError;         // per cross-section: a solid section without stepped dimensions
    // The design code as GetInputData found it, so that the look-ups of a run do not ask the code
    // object again at every level: analysed code based under IS 2911 (CPileData::IsIS2911Active), the
    // code's own settings (their pointers refer to the bound options' code object), and the
    // material-strength limit of the run's method.
    bool m_bIS2911Active = false;
    CCodeSettings m_CodeSettings;
    CMaterialLimit m_MaterialLimit;
    // (stage, soil profile, layer, kind) of every API method 1 warning given: each is given once.
    std::set<std::tuple<int, int, int, int>> m_ApiMethod1Warnings;
};
