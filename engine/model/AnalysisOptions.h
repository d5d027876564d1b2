// AnalysisOptions: what a pile model analyses and how (capacity method and factors, design code, settlement settings).
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/design/GeoPileCode.h"

#include "framework/Dimension.h"
#include "framework/Entity.h"
#include "framework/Storage.h"

#include <memory>
#include <string>

namespace Tarko::FileIO {
class CDataFile;
}

// The design-code object owned by the options, with value semantics: a copy holds a clone, assignment
// replaces (and releases) the object held, equality compares the class and the settings.
class COwnedDesignCode
{
public:
    COwnedDesignCode() = default;
    explicit COwnedDesignCode(CGeoPileCode* code) : m_Code(code) {}
    COwnedDesignCode(const COwnedDesignCode& other);
    COwnedDesignCode& operator=(const COwnedDesignCode& other);
    COwnedDesignCode(COwnedDesignCode&&) noexcept = default;
    COwnedDesignCode& operator=(COwnedDesignCode&&) noexcept = default;
    ~COwnedDesignCode() = default;

    CGeoPileCode* get() const { return m_Code.get(); }
    CGeoPileCode* operator->() const { return m_Code.get(); }
    CGeoPileCode& operator*() const { return *m_Code; }
    explicit operator bool() const { return m_Code != nullptr; }
    void reset(CGeoPileCode* code = nullptr) { m_Code.reset(code); }

    bool operator==(const COwnedDesignCode& other) const;

private:
    std::unique_ptr<CGeoPileCode> m_Code;
};

// The record of one pile model: whether the capacity and settlement analyses run, the capacity method
// (working load with factors of safety, design resistance with resistance and model factors, or code
// based), the factors of each method, the design-code object the code-based method delegates to, the
// level datum and effective-stress mode, the settlement parameters, the handling of negative skin
// friction, the multiple-stages switch and the limit of compression capacity by the material strength.
//
// The options own their design-code object: a copy clones it, assignment replaces the target's, and
// there is always one (Empty leaves a fresh object of the stored code). Whenever the method is code
// based, its class agrees with the design code (CEC7 for 0, CEC7_UK for 1, CIS_2911 for 2).
class AnalysisOptions : public Tarko::BaseEntity
{
public:
    enum CALC_METH : int { WORKING_LOAD = 0, DESIGN_RESISTANCE = 1, CODE_BASED = 2 };
    enum EFF_STRESS_CALC : int { AUTOMATIC = 0, USER_DEFINED = 1 };
    enum DATUM : int { DEPTH = 0, DEPTH_MUDLINE = 1, ELEVATION = 2, USER_DEF = 3 };
    enum INC_TYPE : int { LOAD_ONLY = 0, DISP_ONLY = 1, LOAD_AND_DISP = 2 };
    // The design code (engine/design/CodeSettings.h), which the options never hold as NONE.
    using DESIGN_CODE = CCodeSettings::DESIGN_CODE;
    static constexpr DESIGN_CODE EC7 = CCodeSettings::EC7;
    static constexpr DESIGN_CODE EC7_UK = CCodeSettings::EC7_UK;
    static constexpr DESIGN_CODE IS2911 = CCodeSettings::IS2911;
    enum SETT_CALC_METH : int { ELASTIC_PLASTIC = 0, T_Z = 1 };
    enum NEG_SF_HANDLER : int {
        LEGACY = 0,
        CONSIDER_INTERNAL_NSF = 1,
        IGNORE_INTERNAL_NSF = 2,
        LEGACY_INCREMENT_FREE = 3
    };

    static const int m_iVers = 19;
    static int GetVersion() { return m_iVers; }

    AnalysisOptions();
    // A copy holds its own clone of the design-code object; assignment releases the target's old one.
    AnalysisOptions(const AnalysisOptions& other);
    AnalysisOptions& operator=(const AnalysisOptions& other);
    ~AnalysisOptions() override;

    virtual AnalysisOptions* Clone() const;
    virtual AnalysisOptions& Read(const Tarko::FileIO::CDataFile& file, int version);
    // Throws "read error" when the raw handler int cannot be written; errors of the design code's own
    // Write pass through, so the caller reports the failed save.
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Keyword pairs: a value outside the table gives "Unknown Type"; a text that matches no keyword
    // exactly (case included) gives the table's last value.
    std::string GetDesignOp(CALC_METH value) const;
    CALC_METH MapCStrToDesignOp(const std::string& keyword) const;
    std::string GetEStress(EFF_STRESS_CALC value) const;
    EFF_STRESS_CALC MapCStrToEStress(const std::string& keyword) const;
    std::string GetDatum(DATUM value) const;
    DATUM MapCStrToDatum(const std::string& keyword) const;
    std::string GetIncType(INC_TYPE value) const;
    INC_TYPE MapCStrToIncrementType(const std::string& keyword) const;
    std::string GetDesignCode(DESIGN_CODE value) const;
    DESIGN_CODE MapCStrToDesignCode(const std::string& keyword) const;
    std::string GetSettlementCalcMethod(SETT_CALC_METH value) const;
    SETT_CALC_METH MapCStrToSettlementCalculationMethod(const std::string& keyword) const;
    std::string GetNegativeSkinFriction(NEG_SF_HANDLER value) const;
    NEG_SF_HANDLER MapCStrToNegNSF(const std::string& keyword) const;

    // Acts only under the code-based method and for a code other than the present one: 0, 1 or 2
    // replace the design-code object by a new CEC7, CEC7_UK or CIS_2911; other values change nothing.
    void SetDesCode(DESIGN_CODE code);
    DESIGN_CODE GetDesCode() const { return m_eDesCode; }
    // The design code of a new model: a new CEC7 with its defaults, and one profile. The files keep
    // the code only under the code-based method, so a method that leaves it resets the code to what a
    // reopened file holds.
    void ResetDesignCode();

    bool IsDesignResistanceBasedApproach() const;
    bool IsWorkingLoadBasedApproach() const;
    int GetNumMaterialDesignFactorSets() const;
    // 1.0 unless code based; then the design code's factor of that set and soil parameter.
    double GetMaterialParameterFactor(int factorSet, int parameter) const;
    // The working-load factor of safety on the shaft part of a capacity criterion; 0.0 for an unknown one.
    double GetWLCriteriaShaftFactor(int criterion, bool compression, bool solid) const;

    // Back to the defaults of a new model, except the members a new model does not reset.
    void Empty();

    INC_TYPE GetIncType() const { return m_eIncType; }
    void SetIncType(INC_TYPE value) { m_eIncType = value; }
    SETT_CALC_METH GetSettlementCalcMethod() const { return m_eSettCalcMethod; }
    void SetSettlementCalcMethod(SETT_CALC_METH value) { m_eSettCalcMethod = value; }
    bool GetCalcSettlements() const { return m_bCalcSettlements; }
    void SetCalcSettlements(bool on) { m_bCalcSettlements = on; }
    bool GetCalcCapacity() const { return m_bCalcCapacity; }
    void SetCalcCapacity(bool on) { m_bCalcCapacity = on; }
    EFF_STRESS_CALC GetEStress() const { return m_eEStress; }
    void SetEStress(EFF_STRESS_CALC value) { m_eEStress = value; }
    DATUM GetDatum() const { return m_eDatum; }
    void SetDatum(DATUM value) { m_eDatum = value; }
    int GetNumProfiles() const { return m_iNumProfiles; }
    bool GetMultipleStages() const { return m_bMultipleStages; }
    void SetMultipleStages(bool on) { m_bMultipleStages = on; }

    bool IsWLCalcComp() const { return m_bWLCalcComp; }
    void SetWLCalcComp(bool on) { m_bWLCalcComp = on; }
    bool IsGlobalFOS_WL() const { return m_bGlobalFOS_WL; }
    void SetGlobalFOS_WL(bool on) { m_bGlobalFOS_WL = on; }
    float GetGlobalFos_WL() const { return m_fGlobalFos_WL; }
    void SetGlobalFos_WL(float factor) { m_fGlobalFos_WL = factor; }
    bool IsPartialFOS_WL() const { return m_bPartialFOS_WL; }
    void SetPartialFOS_WL(bool on) { m_bPartialFOS_WL = on; }
    float GetPartialshaftFOS_WL() const { return m_fPartialShaftFOS_WL; }
    void SetPartialSF_WL(float factor) { m_fPartialShaftFOS_WL = factor; }
    float GetPartialBaseFOS_WL() const { return m_fPartialBaseFOS_WL; }
    void SetPartialBase_WL(float factor) { m_fPartialBaseFOS_WL = factor; }
    bool IsShaftOnlyFOS_WL() const { return m_bShaftOnlyFOS_WL; }
    void SetShaftOnlyFOS_WL(bool on) { m_bShaftOnlyFOS_WL = on; }
    float GetShaftOnlyFOS_WL() const { return m_fShaftOnlyFOS_WL; }
    void SetFactorShaftOnly_WL(float factor) { m_fShaftOnlyFOS_WL = factor; }
    bool IsLimitingPileStress_WL() const { return m_bLimitingPileStress_WL; }
    void SetLimitingPileStress_WL(bool on) { m_bLimitingPileStress_WL = on; }
    float GetLimitPileStress_WL() const { return m_fLimitPileStress_WL; }
    const Tarko::Storage<float>& GetLimitPileStress_WLStorage() const { return m_fLimitPileStress_WL; }
    void SetLimitPileStress_WL(float stress) { m_fLimitPileStress_WL = stress; }
    bool IsWLCalcTens() const { return m_bWLCalcTens; }
    void SetWLCalcTens(bool on) { m_bWLCalcTens = on; }
    bool IsShaftOnlyFOS_T_WL() const { return m_bShaftOnlyFOS_T_WL; }
    void SetShaftOnlyFOS_T_WL(bool on) { m_bShaftOnlyFOS_T_WL = on; }
    double GetShaftOnlyFOS_T_WL() const { return m_dShaftOnlyFOS_T_WL; }
    void SetShaftFOS_T_WL(double factor) { m_dShaftOnlyFOS_T_WL = factor; }
    bool IsLimitingPileStress_T_WL() const { return m_bLimitingPileStress_T_WL; }
    void SetLimitPileStress_T_WL(bool on) { m_bLimitingPileStress_T_WL = on; }
    double GetLimitingPileStress_T_WL() const { return m_dLimitingPileStress_T_WL; }
    const Tarko::Storage<double>& GetLimitingPileStress_T_WLStorage() const { return m_dLimitingPileStress_T_WL; }
    void SetLimitingPileStress_T_WL(double stress) { m_dLimitingPileStress_T_WL = stress; }

    bool IsDRCalcComp() const { return m_bDRCalcComp; }
    void SetDRCalcComp(bool on) { m_bDRCalcComp = on; }
    bool IsDRPartialFactors() const { return m_bDRPartialFactors; }
    void SetDRPartialFactors(bool on) { m_bDRPartialFactors = on; }
    float GetShaftResfact_DR() const { return m_fShaftResfact_DR; }
    void SetShaftResfact(float factor) { m_fShaftResfact_DR = factor; }
    float GetBaseResfact_DR() const { return m_fBaseResfact_DR; }
    void SetBaseResfact(float factor) { m_fBaseResfact_DR = factor; }
    bool IsDRGlobalFactors() const { return m_bDRGlobalFactors; }
    void SetDRGlobalFactors(bool on) { m_bDRGlobalFactors = on; }
    double GetTotalFactor_DR() const { return m_dTotalFactor_DR; }
    void SetTotalFactor_DR(double factor) { m_dTotalFactor_DR = factor; }
    double GetModelComp() const { return m_dModelComp; }
    void SetModelComp(double factor) { m_dModelComp = factor; }
    bool IsDRCalcTens() const { return m_bDRCalcTens; }
    void SetDRCalcTens(bool on) { m_bDRCalcTens = on; }
    double GetShaft_T_DR() const { return m_dShaft_T_DR; }
    void SetShaft_T_DR(double factor) { m_dShaft_T_DR = factor; }
    double GetModelTens() const { return m_dModelTens; }
    void SetModelTens(double factor) { m_dModelTens = factor; }
    bool IsCompressiveCapacityLimitedByPileMaterialStrength() const { return m_bLimitedByMaterialStrength; }
    void SetCompressiveCapacityLimitedByPileMaterialStrength(bool on) { m_bLimitedByMaterialStrength = on; }
    int GetCompressiveCalculationType() const { return m_iCompressiveCalculationType; }
    void SetCompressiveCalculationType(int type) { m_iCompressiveCalculationType = type; }
    double GetUserDefinedCompressiveStrength() const { return m_dUserDefinedCompressiveStrength; }
    const Tarko::Storage<double>& GetUserDefinedCompressiveStrengthStorage() const
    {
        return m_dUserDefinedCompressiveStrength;
    }
    void SetUserDefinedCompressiveStrength(double strength) { m_dUserDefinedCompressiveStrength = strength; }

    float GetRigidBoundaryLevel() const { return m_fRigidBoundaryLevel; }
    const Tarko::Storage<float>& GetRigidBoundaryLevelStorage() const { return m_fRigidBoundaryLevel; }
    void SetRigidBoundaryLevel(float level) { m_fRigidBoundaryLevel = level; }
    float GetPoissonRatio_Soil() const { return m_fPoissonRatio_Soil; }
    void SetPoissonRatio_Soil(float ratio) { m_fPoissonRatio_Soil = ratio; }
    float GetYoungsModulus_Above_ToeLevel() const { return m_fYoungsModulus_Above_ToeLevel; }
    const Tarko::Storage<float>& GetYoungsModulus_Above_ToeLevelStorage() const
    {
        return m_fYoungsModulus_Above_ToeLevel;
    }
    void SetYoungsModulus_Above_ToeLevel(float modulus) { m_fYoungsModulus_Above_ToeLevel = modulus; }
    float GetYoungsModulus_Below_ToeLevel() const { return m_fYoungsModulus_Below_ToeLevel; }
    const Tarko::Storage<float>& GetYoungsModulus_Below_ToeLevelStorage() const
    {
        return m_fYoungsModulus_Below_ToeLevel;
    }
    void SetYoungsModulus_Below_ToeLevel(float modulus) { m_fYoungsModulus_Below_ToeLevel = modulus; }
    int GetNum_Pile_Elements() const { return m_iNum_Pile_Elements; }
    void SetNum_Pile_Elements(int count) { m_iNum_Pile_Elements = count; }
    int GetNum_Load_Inc() const { return m_iNum_Load_Inc; }
    void SetNum_Load_Inc(int count) { m_iNum_Load_Inc = count; }
    bool GetIncludeSoilAboveBase() const { return m_bIncludeSoilAboveBase; }
    void SetIncludeSoilAboveBase(bool on) { m_bIncludeSoilAboveBase = on; }
    int GetOutputFreq() const { return m_iOutputFreq; }
    void SetOutputFreq(int frequency) { m_iOutputFreq = frequency; }
    float GetRBound() const { return m_fRBound; }
    void SetRBound(float length) { m_fRBound = length; }
    bool GetFixedHead() const { return m_bFixedHead; }
    void SetFixedHead(bool on) { m_bFixedHead = on; }
    int GetFixedStage() const { return m_iFixedStage; }
    void SetFixedStage(int stage) { m_iFixedStage = stage; }
    CALC_METH GetDesignOp() const { return m_eDesignOp; }
    void SetDesignOp(CALC_METH method) { m_eDesignOp = method; }

    int GetCalcProf_RM() const { return m_iCalcProf_RM; }
    void SetCalcProf_RM(int option) { m_iCalcProf_RM = option; }
    float GetPileBaseDepth_RM() const { return m_fPileBaseDepth_RM; }
    void SetPileBaseDepth_RM(float depth) { m_fPileBaseDepth_RM = depth; }
    float GetRangeTop_RM() const { return m_fRangeTop_RM; }
    void SetRangeTop_RM(float depth) { m_fRangeTop_RM = depth; }
    float GetRangeBase_RM() const { return m_fRangeBase_RM; }
    void SetRangeBase_RM(float depth) { m_fRangeBase_RM = depth; }
    int GetNumberInc_RM() const { return m_iNumberInc_RM; }
    void SetNumberInc_RM(int count) { m_iNumberInc_RM = count; }
    float GetPileTopPosition_RM() const { return m_fPileTopPosition_RM; }
    void SetPileTopPosition_RM(float position) { m_fPileTopPosition_RM = position; }

    bool operator==(const AnalysisOptions&) const = default;

    NEG_SF_HANDLER m_eNegSFHandler = CONSIDER_INTERNAL_NSF; // keyword 640; read directly by the capacity analysis
    INC_TYPE m_eIncType = LOAD_AND_DISP;                    // keyword 611
    DESIGN_CODE m_eDesCode = EC7;                           // keyword 632; set by SetDesCode and Read only
    SETT_CALC_METH m_eSettCalcMethod = ELASTIC_PLASTIC;     // keyword 637
    Tarko::Storage<bool> m_bCalcSettlements{false, 615};
    Tarko::Storage<bool> m_bCalcCapacity{true, 614};
    EFF_STRESS_CALC m_eEStress = AUTOMATIC; // keyword 603
    DATUM m_eDatum = ELEVATION;             // keyword 613
    Tarko::Storage<int> m_iNumProfiles{1, 634};
    Tarko::Storage<bool> m_bMultipleStages{false, 641};
    Tarko::Storage<bool> m_bWLCalcComp{true, 620};
    Tarko::Storage<bool> m_bGlobalFOS_WL{true, 616};
    Tarko::Storage<float> m_fGlobalFos_WL{1.0f, 595};
    Tarko::Storage<bool> m_bPartialFOS_WL{true, 617};
    Tarko::Storage<float> m_fPartialShaftFOS_WL{1.0f, 596};
    Tarko::Storage<float> m_fPartialBaseFOS_WL{1.0f, 597};
    Tarko::Storage<bool> m_bShaftOnlyFOS_WL{true, 618};
    Tarko::Storage<float> m_fShaftOnlyFOS_WL{1.1f, 598};
    Tarko::Storage<bool> m_bLimitingPileStress_WL{false, 619};
    Tarko::Storage<float> m_fLimitPileStress_WL{0.0f, 601, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<bool> m_bWLCalcTens{true, 621};
    Tarko::Storage<bool> m_bShaftOnlyFOS_T_WL{true, 622};
    Tarko::Storage<double> m_dShaftOnlyFOS_T_WL{1.0, 624};
    Tarko::Storage<bool> m_bLimitingPileStress_T_WL{true, 623};
    Tarko::Storage<double> m_dLimitingPileStress_T_WL{0.0, 625, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<bool> m_bDRCalcComp{true, 626};
    Tarko::Storage<bool> m_bDRPartialFactors{true, 635};
    Tarko::Storage<float> m_fShaftResfact_DR{1.0f, 599};
    Tarko::Storage<float> m_fBaseResfact_DR{1.0f, 600};
    Tarko::Storage<bool> m_bDRGlobalFactors{true, 636};
    Tarko::Storage<double> m_dTotalFactor_DR{1.0, 630};
    Tarko::Storage<double> m_dModelComp{1.0, 628};
    Tarko::Storage<bool> m_bDRCalcTens{true, 627};
    Tarko::Storage<double> m_dShaft_T_DR{1.0, 631};
    Tarko::Storage<double> m_dModelTens{1.0, 629};
    Tarko::Storage<bool> m_bLimitedByMaterialStrength{false, 642};
    Tarko::Storage<int> m_iCompressiveCalculationType{0, 646}; // 0 grade based, 1 user-defined
    Tarko::Storage<double> m_dUserDefinedCompressiveStrength{0.0, 650, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<float> m_fRigidBoundaryLevel{0.0f, 604, Tarko::DIMENSION_LENGTH};             // m
    Tarko::Storage<float> m_fPoissonRatio_Soil{0.25f, 605};
    Tarko::Storage<float> m_fYoungsModulus_Above_ToeLevel{2.0e7f, 606, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<float> m_fYoungsModulus_Below_ToeLevel{4.0e7f, 607, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_iNum_Pile_Elements{10, 608};
    Tarko::Storage<int> m_iNum_Load_Inc{1, 609};
    Tarko::Storage<bool> m_bIncludeSoilAboveBase{true, 610};
    Tarko::Storage<int> m_iOutputFreq{1, 612};                           // every n-th increment is stored
    Tarko::Storage<float> m_fRBound{0.0f, 602, Tarko::DIMENSION_LENGTH}; // m
    Tarko::Storage<bool> m_bFixedHead{false, 638};
    Tarko::Storage<int> m_iFixedStage{1, 639};
    CALC_METH m_eDesignOp = WORKING_LOAD; // keyword 594
    // The design-code object; never null, and of the class of m_eDesCode.
    COwnedDesignCode m_pDesignCode;
    // Pile-length settings of records older than version 7.
    int m_iCalcProf_RM = 0;
    float m_fPileBaseDepth_RM = 10.0f; // m
    float m_fRangeTop_RM = 10.0f;      // m
    float m_fRangeBase_RM = 20.0f;     // m
    int m_iNumberInc_RM = 1;
    float m_fPileTopPosition_RM = 0.0f; // m

private:
    // Replaces the design-code object by a new one of the code's class (0 CEC7, 1 CEC7_UK, 2 CIS_2911).
    void ReplaceDesignCode(DESIGN_CODE code);

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
    template <class Self, class Io>
    static void WalkDesignCode(Self& self, Io&& io);
};
