// CMaterialLayer: the capacity solver's work record of one calculation interval and one cross-section at a time.
#pragma once

#include <utility>
#include <vector>

// The interval between two consecutive calculation levels of the solver: its levels and soil values
// at both ends, and everything the run accumulates for it (shaft friction down to its bottom, end
// bearing with the base at either level, capacities, bearing factors, design capacities per
// criterion). Levels are in the model's datum; forces in N, stresses in Pa. A value not computed
// holds its constructor value: -1 for scalars, 0 in the per-set lists; the bearing factors are set
// to -100 when the intervals are built.
class CMaterialLayer
{
public:
    // Every scalar -1; every per-set list n entries of 0.0; the Bolton records n pairs (0, 0) and
    // n lists of n pairs. n is the number of material factor sets of the run (1 or 2).
    explicit CMaterialLayer(int n);
    CMaterialLayer(const CMaterialLayer&) = default;
    CMaterialLayer& operator=(const CMaterialLayer&) = default;
    ~CMaterialLayer() = default;

    bool operator==(const CMaterialLayer&) const = default;

    float m_fTopLevel = -1.0f;
    float m_fBottomLevel = -1.0f;
    float m_fThickness = -1.0f; // m, (top - bottom) x level sign, positive
    int m_iLayer = -1;          // 0-based soil layer containing the interval; -1 above the first layer
    float m_fCuTop = -1.0f;     // Pa, undrained shear strength
    float m_fCuBottom = -1.0f;
    float m_fQsTop = -1.0f; // Pa, user-specified unit shaft friction
    float m_fQsBottom = -1.0f;
    float m_fQbTop = -1.0f; // Pa, user-specified unit end bearing
    float m_fQbBottom = -1.0f;
    float m_fVertStressTop = -1.0f; // Pa, total vertical stress
    float m_fVertStressBottom = -1.0f;
    float m_fPorePressureTop = -1.0f; // Pa
    float m_fPorePressureBottom = -1.0f;
    float m_fVertEffStressTop = -1.0f; // Pa
    float m_fVertEffStressBottom = -1.0f;
    float m_fHorzEffStressTop = -1.0f; // Pa; earth-pressure layers only, else 0
    float m_fHorzEffStressBottom = -1.0f;
    float m_fFrictionPerPerimeterAbove = -1.0f; // N/m, the previous record's m_fFrictionPerPerimeter
    float m_fFrictionPerPerimeter = -1.0f;      // N/m, from the pile head down to the bottom level
    float m_fTotalSF = -1.0f;                   // N, positive shaft friction, internal plus external
    float m_fIntSF = -1.0f;
    float m_fIntSFPlug = -1.0f; // internal friction as limited by the soil plug
    float m_fExtSF = -1.0f;
    float m_fIntNegSF = -1.0f;
    float m_fIntNegSFPlug = -1.0f;
    float m_fExtNegSF = -1.0f;
    float m_fEndBearingTop = -1.0f; // N, unplugged: full base of a non-hollow section, annulus of a hollow one
    float m_fEndBearingBottom = -1.0f;
    float m_fPlugEndBearingTop = -1.0f; // N, plugged
    float m_fPlugEndBearingBottom = -1.0f;
    float m_fPluggedCapTop = -1.0f; // N, hollow sections only
    float m_fPluggedCapBottom = -1.0f;
    float m_fUnpluggedCapTop = -1.0f;
    float m_fUnpluggedCapBottom = -1.0f;
    float m_fUnpluggedCapPlugTop = -1.0f;
    float m_fUnpluggedCapPlugBottom = -1.0f;
    float m_fUltimateCapTop = -1.0f;
    float m_fUltimateCapBottom = -1.0f;
    float m_fUltimateCapTensionTop = -1.0f;
    float m_fUltimateCapTensionBottom = -1.0f;
    float m_fDesignCapTop = -1.0f;
    float m_fDesignCapBottom = -1.0f;
    float m_fDesignCapTensionTop = -1.0f;
    float m_fDesignCapTensionBottom = -1.0f;
    float m_fAllowableCapTop = -1.0f;
    float m_fAllowableCapBottom = -1.0f;
    float m_fAllowableCapTensionTop = -1.0f;
    float m_fAllowableCapTensionBottom = -1.0f;
    int m_iWLCriterionTop = -1;
    int m_iWLCriterionBottom = -1;
    int m_iWLCriterionTensionTop = -1;
    int m_iWLCriterionTensionBottom = -1;
    int m_iCriterionTop = -1; // 1-based governing compression criterion
    int m_iCriterionBottom = -1;
    int m_iCriterionTensionTop = -1;
    int m_iCriterionTensionBottom = -1;
    float m_fNqTop = -1.0f;
    float m_fAlphaTTop = -1.0f;
    float m_fAkTop = -1.0f;
    float m_fBkTop = -1.0f;
    float m_fNqBottom = -1.0f;
    float m_fAlphaTBottom = -1.0f;
    float m_fAkBottom = -1.0f;
    float m_fBkBottom = -1.0f;
    float m_fNqStarTop = -1.0f;
    float m_fNqStarBottom = -1.0f;
    float m_fVesicQaBottom = -1.0f; // Pa, of the last base position computed
    int m_iNumFactorSets = -1;

    // Per material factor set (entry f belongs to set f).
    std::vector<double> m_Zero_F; // never written: the friction above the first record, none
    std::vector<double> m_IntSF_F;
    std::vector<double> m_IntSFPlug_F;
    std::vector<double> m_ExtSF_F;
    std::vector<double> m_IntNegSF_F;
    std::vector<double> m_IntNegSFPlug_F;
    std::vector<double> m_ExtNegSF_F;
    std::vector<double> m_EndBearingTop_F;
    std::vector<double> m_EndBearingBottom_F;
    std::vector<double> m_PlugEndBearingTop_F;
    std::vector<double> m_PlugEndBearingBottom_F;
    std::vector<double> m_AkTop_F;
    std::vector<double> m_AkBottom_F;
    std::vector<double> m_BkTop_F;
    std::vector<double> m_BkBottom_F;
    std::vector<double> m_AlphaTTop_F;
    std::vector<double> m_AlphaTBottom_F;
    std::vector<double> m_NqTop_F;
    std::vector<double> m_NqBottom_F;
    // Per criterion (not per set): design capacity with the base at the top or the bottom level.
    std::vector<double> m_CompCriteriaCapTop;
    std::vector<double> m_TensCriteriaCapTop;
    std::vector<double> m_CompCriteriaCapBottom;
    std::vector<double> m_TensCriteriaCapBottom;
    std::vector<double> m_NqStarTop_F;
    std::vector<double> m_NqStarBottom_F;
    std::vector<double> m_VesicQa_F;

    // The Bolton end-bearing iteration at a pile toe: (x, y) pairs, unfactored and per set.
    std::vector<std::pair<double, double>> m_BoltonTop;
    std::vector<std::pair<double, double>> m_BoltonBottom;
    std::vector<std::vector<std::pair<double, double>>> m_BoltonTop_F;
    std::vector<std::vector<std::pair<double, double>>> m_BoltonBottom_F;
};
