// CIS_2911: the Indian standard IS 2911 on pile foundations (global and partial factors of safety).
#pragma once

#include "engine/design/CriteriaInfo.h"
#include "engine/design/GeoPileCode.h"

#include "framework/Storage.h"

#include <string>

// A global factor of safety in compression and in tension, optional partial factors on shaft and base,
// a reduction of shaft friction in tension, and the options the IS 2911 formulas of both analyses read:
// the critical depth (absolute, or a number of pile diameters), the overburden limit at that depth, the
// N-gamma term, the excess pile weight with the pile density, and the materials' own factors. One
// material set and one action set; no model factor.
class CIS_2911 : public CGeoPileCode
{
public:
    // The values index the keyword table in IS_2911.cpp, so the two change together.
    // NUM_DES_APPROACHES is the count and stands for an unknown keyword; it is not an approach to
    // be stored.
    enum DESIGN_APPROACH_TYPE : int { STATIC_FORMULA = 0, CPT = 1, SPT = 2, NUM_DES_APPROACHES = 3 };
    // Follows the same scheme as the approaches. The values have to stay contiguous from 0,
    // because IsKnownPileType tests a plain range.
    enum PILE_TYPE : int {
        DRIVEN_CAST_INSITU = 0,
        BORED_CAST_INSITU = 1,
        DRIVEN_PRECAST = 2,
        BORED_PRECAST = 3,
        NUM_PILE_TYPES = 4
    };

    // Version of the stored layout. It gates the fields in Walk and has to rise with each field
    // added there, or a reader could not tell records with the field from those without it.
    static constexpr int c_iVers = 4;
    static int GetVersion() { return c_iVers; }

    // The tables are sized for the longest list, with the material strength criterion included.
    // GetNumCriteria tells how much of a table is in use, so loops run to that and not to the
    // array length.
    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Compression[3];
    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Tension[1];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Compression[7];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Tension[1];

    CIS_2911();
    CIS_2911(const CIS_2911& other);
    CIS_2911& operator=(const CIS_2911& other);
    ~CIS_2911() override;

    // The narrower return type spares callers that hold a CIS_2911 a cast.
    CIS_2911* Clone() const override;

    double GetCompressionCapacity(double, double, double, int&, CDesignResultCombinationsCollection*) const override;
    double GetTensionCapacity(double, double, int&) const override;
    int GetNumCriteria(bool compression, bool solid) const override;
    std::string GetCriteriaDescription(int criterion, bool compression, bool solid) const override;
    double GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const override;
    double GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const override;
    double GetCriteriaLoadFactor(int actionSet, bool permanent, bool favourable) const override;
    int GetCriteriaMaterialCombinationIndex(int criterion, bool compression, bool solid) const override;
    // The factor queries, the descriptions and this method share one 0-based criterion index, so a
    // reordering of criteria has to be made in all of them.
    void CalculateResistancesForAllCriteria(bool solid, double materialStrength, double area, bool compression,
                                            std::vector<double>* externalShaft, std::vector<double>* internalShaft,
                                            std::vector<double>* internalShaftAuto, std::vector<double>* sectionBase,
                                            std::vector<double>* pluggedBase,
                                            std::vector<double>* internalNegativeSkinFriction,
                                            std::vector<double>* externalNegativeSkinFriction,
                                            std::vector<double>* results, bool autoPlugging) const override;
    int GetNumMaterialCombinations() const override;
    double GetMaterialParameterFactor(int materialSet, int parameter) const override;
    int GetNumActionFactorSets() const override;
    // Takes the criterion number counted from 1: add 1 to an index from the result vector before
    // passing it on.
    void GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                           int& loadCombination, int& materialCombination,
                                                           int& secondaryLoadCombination,
                                                           int& negativeSkinFrictionMaterialCombination,
                                                           PILE_END_CONDITION& endCondition) const override;
    void WriteCodeSpecificData(std::string& report) const override;
    int GetVers() const override;
    // The version passed in is that of the record, which may be lower than c_iVers; fields the
    // record is too old for are left alone or given a fixed value.
    CIS_2911& Read(const Tarko::FileIO::CDataFile& file, int version) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;

    // Keywords: the enumerator's name; an unknown keyword maps to the count value.
    std::string GetDesignApproachtype(DESIGN_APPROACH_TYPE approach) const;
    // Compare the result with NUM_DES_APPROACHES before handing it to SetDesApproach, which stores
    // the value as it comes.
    DESIGN_APPROACH_TYPE MapCStrToDesignApproachtype(const std::string& keyword) const;
    std::string GetPiletype(PILE_TYPE type) const;
    PILE_TYPE MapCStrToPiletype(const std::string& keyword) const;

    DESIGN_APPROACH_TYPE GetDesApproach() const { return m_eDesApproach; }
    void SetDesApproach(DESIGN_APPROACH_TYPE approach) { m_eDesApproach = approach; }
    PILE_TYPE GetPileType() const { return m_ePileType; }
    // A type outside the enumeration is refused and the current one kept.
    void SetPileType(PILE_TYPE type);
    double GetGlobalComp() const { return m_dGlobalComp; }
    // Divides shaft and base resistance in compression, so it must not be zero. The setter does
    // not check the range; that is up to the caller.
    void SetGlobalComp(double factor) { m_dGlobalComp = factor; }
    double GetGlobalTension() const { return m_dGlobalTension; }
    // Divides the shaft resistance in tension, so zero is excluded here too. Partial factors do
    // not replace it.
    void SetGlobalTension(double factor) { m_dGlobalTension = factor; }
    bool GetUsePartialFactors() const { return m_bUsePartialFactors; }
    // Switching off keeps the stored partial factors for later. Meanwhile the partial-factor
    // criteria divide by half the global compression factor.
    void SetUsePartialFactors(bool on) { m_bUsePartialFactors = on; }
    double GetPartialShaft() const { return m_dPartialShaft; }
    // Has an effect on compression alone, and there only while partial factors are on.
    void SetPartialShaft(double factor) { m_dPartialShaft = factor; }
    double GetPartialBase() const { return m_dPartialBase; }
    void SetPartialBase(double factor) { m_dPartialBase = factor; }
    double GetTensionReductionFactor() const { return m_dTensionReductionFactor; }
    // A multiplier, not a divisor: 1.0 leaves the shaft friction whole, 0.8 keeps 80 percent of
    // it, and 0 leaves no resistance in tension.
    void SetTensionReductionFactor(double factor) { m_dTensionReductionFactor = factor; }
    bool GetUseNumDiainCriticalDepth() const { return m_bUseNumDiainCriticalDepth; }
    // Changes how the stored critical depth is understood without converting it: 15 diameters
    // would become 15 m. Set the depth along with the option.
    void SetUseNumDiainCriticalDepth(bool on) { m_bUseNumDiainCriticalDepth = on; }
    double GetCriticalDepth() const { return m_dCriticalDepth; }
    // Expected as a number of diameters or in metres, according to the option above.
    void SetCriticalDepth(double depth) { m_dCriticalDepth = depth; }
    bool AreMaterialFactorsEnabled() const { return m_bMaterialFactorsEnabled; }
    void EnableMaterialFactors(bool on) { m_bMaterialFactorsEnabled = on; }
    bool IsExcessPileWeightConsidered() const { return m_bExcessPileWeightConsidered; }
    void SetExcessPileWeightConsidered(bool on) { m_bExcessPileWeightConsidered = on; }
    double GetPileDensity() const { return m_dPileDensity; }
    // Hands out the stored object with its dimension, which a unit label needs, where the plain
    // getter gives the bare number. The reference is valid as long as this object lives.
    const Tarko::Storage<double>& GetPileDensityStorage() const { return m_dPileDensity; }
    // In N/m3, a unit weight despite the name: 24 kN/m3 is passed as 24000.
    void SetPileDensity(double density) { m_dPileDensity = density; }
    bool IsNGammaConsideredForEndBearing() const { return m_bNGammaConsidered; }
    void SetNGammaConsideredForEndBearing(bool on) { m_bNGammaConsidered = on; }
    bool IsEffectiveOverburdenLimitedtoCriticalDepth() const { return m_bLimitOverburdenToCriticalDepth; }
    void SetLimitEffectiveOverburdenToCriticalDepth(bool on) { m_bLimitOverburdenToCriticalDepth = on; }
    bool IsCompressiveCapacityLimitedByPileMaterialStrength() const { return m_bLimitedByMaterialStrength; }
    // Lengthens or shortens the compression list by its last entry, so a criterion count fetched
    // earlier no longer holds after this call.
    void SetCompressiveCapacityLimitedByPileMaterialStrength(bool on) { m_bLimitedByMaterialStrength = on; }
    int GetCompressiveCalculationType() const { return m_iCompressiveCalculationType; }
    // Expects 0 or 1 and stores the number unchecked, whereas reading from a record refuses other
    // values.
    void SetCompressiveCalculationType(int type) { m_iCompressiveCalculationType = type; }
    double GetUserDefinedCompressiveStrength() const { return m_dUserDefinedCompressiveStrength; }
    const Tarko::Storage<double>& GetUserDefinedCompressiveStrengthStorage() const
    {
        return m_dUserDefinedCompressiveStrength;
    }
    // In Pa, so 25 MPa is passed as 25000000. It matters with calculation type 1.
    void SetUserDefinedCompressiveStrength(double strength) { m_dUserDefinedCompressiveStrength = strength; }
    // Keeps the pointer without taking ownership, so the unit object has to outlive its use in the
    // report. Copies and clones carry the same pointer.
    void SetUnit(const Tarko::Data::CUnit* unit) { m_pUnit = unit; }
    const Tarko::Data::CUnit* GetUnit() const { return m_pUnit; }

    // Compares member by member, so a newly added field takes part by itself. The display unit is
    // compared by address: equal settings that point to different unit objects count as unequal.
    bool operator==(const CIS_2911&) const = default;

private:
    // Takes an int so that a number from outside the enumeration can be tested: 0 to 3 pass, while
    // -1 and the count value 4 do not.
    static bool IsKnownPileType(int type) { return type >= DRIVEN_CAST_INSITU && type < NUM_PILE_TYPES; }

    // These two enumerations get their defaults here, the Storage members in the constructor,
    // where each is also given its number and, if it has one, its dimension.
    DESIGN_APPROACH_TYPE m_eDesApproach = STATIC_FORMULA;
    PILE_TYPE m_ePileType = DRIVEN_CAST_INSITU;
    Tarko::Storage<double> m_dGlobalComp;
    Tarko::Storage<double> m_dGlobalTension;
    Tarko::Storage<bool> m_bUsePartialFactors;
    Tarko::Storage<double> m_dPartialShaft;
    Tarko::Storage<double> m_dPartialBase;
    // Applied to the external shaft in the tension formula; compression ignores it.
    Tarko::Storage<double> m_dTensionReductionFactor;
    Tarko::Storage<bool> m_bUseNumDiainCriticalDepth;
    Tarko::Storage<double> m_dCriticalDepth; // number of diameters, or m
    Tarko::Storage<bool> m_bMaterialFactorsEnabled;
    Tarko::Storage<bool> m_bExcessPileWeightConsidered;
    Tarko::Storage<double> m_dPileDensity; // N/m3
    Tarko::Storage<bool> m_bNGammaConsidered;
    Tarko::Storage<bool> m_bLimitOverburdenToCriticalDepth;
    Tarko::Storage<bool> m_bLimitedByMaterialStrength;
    Tarko::Storage<int> m_iCompressiveCalculationType;        // 0 grade based, 1 user-defined
    Tarko::Storage<double> m_dUserDefinedCompressiveStrength; // Pa
    const Tarko::Data::CUnit* m_pUnit = nullptr;              // display units, not owned

    // Self is const CIS_2911 for Write and CIS_2911 for Read. The body is in IS_2911.cpp, where
    // both uses are, so the header does not need the field reader and writer.
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
