// CEC7: Eurocode 7 (EN 1997-1) with the recommended values of its Annex A.
#pragma once

#include "engine/design/CriteriaInfo.h"
#include "engine/design/GeoPileCode.h"

#include "framework/Storage.h"

#include <limits>
#include <string>

// Design approaches DA1 (combinations C1 and C2), DA2 and DA3; partial factor sets A (actions),
// M (materials) and R (resistances); a model factor; the correlation factors xi3 and xi4; and an
// optional limit of the compressive capacity by the pile material strength.
class CEC7 : public CGeoPileCode
{
public:
    enum DESIGN_APPROACH_TYPE : int { DA1 = 0, DA2 = 1, DA3 = 2, NUM_COMBS = 3 };
    enum PILE_TYPE : int { DRIVEN = 0, BORED = 1, CFA = 2, NUM_PILE_TYPES = 3 };

    static constexpr int c_iVers = 2;
    static int GetVersion() { return c_iVers; }

    // Resistance factors [pile type][R1..R4][base, shaft in compression, total, shaft in tension].
    static const double RFACTORS_STR_GEO[3][4][4];
    // Its rows of the resistance sets, and the columns (those of the UK table as well).
    enum RESISTANCE_SET : int { R1 = 0, R2 = 1, R3 = 2, R4 = 3 };
    enum RESISTANCE_COLUMN : int { BASE = 0, SHAFT_COMPRESSION = 1, TOTAL = 2, SHAFT_TENSION = 3 };
    // The factor of a term the criterion does not have.
    static constexpr double kNoFactor = std::numeric_limits<double>::max();
    // Action factors [A1, A2][permanent, variable][unfavourable, favourable].
    static const double AFACTORS_STR_GEO[2][2][2];
    // Material factors [M1, M2][tan phi', c', cu, qu, weight density].
    static const double MFACTORS_STR_GEO[2][5];
    // Correlation factors for 1, 2, 3, 4, 5, 7 and 10 profiles of tests.
    static const double EPSILON_3[7];
    static const double EPSILON_4[7];
    // Uplift factors, published with the class.
    static const double AFACTORS_UPL[2][2];
    static const double MFACTORS_UPL[3];
    static const double RFACTORS_UPL[1];

    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Compression[5];
    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Tension[5];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Compression[13];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Tension[5];

    CEC7();
    CEC7(const CEC7& other);
    CEC7& operator=(const CEC7& other);
    ~CEC7() override;

    CEC7* Clone() const override;

    double GetCompressionCapacity(double, double, double, int&, CDesignResultCombinationsCollection*) const override;
    double GetTensionCapacity(double, double, int&) const override;
    int GetNumCriteria(bool compression, bool solid) const override;
    std::string GetCriteriaDescription(int criterion, bool compression, bool solid) const override;
    double GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const override;
    double GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const override;
    double GetCriteriaLoadFactor(int actionSet, bool permanent, bool favourable) const override;
    int GetCriteriaMaterialCombinationIndex(int criterion, bool compression, bool solid) const override;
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
    void GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                           int& loadCombination, int& materialCombination,
                                                           int& secondaryLoadCombination,
                                                           int& negativeSkinFrictionMaterialCombination,
                                                           PILE_END_CONDITION& endCondition) const override;
    void WriteCodeSpecificData(std::string& report) const override;
    int GetVers() const override;
    CEC7& Read(const Tarko::FileIO::CDataFile& file, int version) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    // Model factor that divides every design resistance: 1.0 under the model-pile procedure.
    virtual double GetModelFactor() const;

    // Correlation factor xi4 (or xi3) for a number of profiles of tests; xi3 is reduced by 1.1 (not
    // below 1.0) when the structure can transfer loads from weak to strong piles.
    double GetCorrelationFactor(bool xi4, int numProfiles) const;

    // Keywords: the enumerator's name; an unknown keyword maps to the count value.
    std::string GetDesignApproachtype(DESIGN_APPROACH_TYPE approach) const;
    DESIGN_APPROACH_TYPE MapCStrToDesignApproachtype(const std::string& keyword) const;
    std::string GetPiletype(PILE_TYPE type) const;
    PILE_TYPE MapCStrToPiletype(const std::string& keyword) const;

    DESIGN_APPROACH_TYPE GetDesignApproach() const { return m_eDesignApproach; }
    void SetDesignApproach(DESIGN_APPROACH_TYPE approach) { m_eDesignApproach = approach; }
    PILE_TYPE GetPileType() const { return m_ePileType; }
    // Only DRIVEN, BORED and CFA have resistance factors: any other type is refused and the current one kept.
    void SetPileType(PILE_TYPE type);
    bool IsModelPileProcedure() const { return m_bModelPileProcedure; }
    void SetModelPileProcedure(bool on) { m_bModelPileProcedure = on; }
    void SetModelFactor(double factor) { m_dModelFactor = factor; }
    bool GetLoadTransfer() const { return m_bLoadTransfer; }
    void SetLoadTransfer(bool on) { m_bLoadTransfer = on; }
    bool GetNSFasLoad() const { return m_bNSFasLoad; }
    void SetNSFasLoad(bool on) { m_bNSFasLoad = on; }
    bool IsBS8004SLS_Active() const { return m_bBS8004SLS_Active; }
    void SetBS8004SLS_Active(bool on) { m_bBS8004SLS_Active = on; }
    double GetShaftFoS_Comp() const { return m_dShaftFoS_Comp; }
    void SetShaftFoS_Comp(double factor) { m_dShaftFoS_Comp = factor; }
    double GetShaftFoS_Tens() const { return m_dShaftFoS_Tens; }
    void SetShaftFoS_Tens(double factor) { m_dShaftFoS_Tens = factor; }

    // The material-strength settings and the unit set are virtual: CEC7_UK keeps its own, and a caller
    // that holds a CEC7_UK as a CEC7 must reach those, not the unused ones of this class.
    virtual bool IsCompressiveCapacityLimitedByPileMaterialStrength() const;
    virtual void SetCompressiveCapacityLimitedByPileMaterialStrength(bool on);
    virtual int GetCompressiveCalculationType() const;
    virtual void SetCompressiveCalculationType(int type);
    virtual double GetUserDefinedCompressiveStrength() const;
    virtual void SetUserDefinedCompressiveStrength(double strength);
    virtual const Tarko::Storage<double>& GetUserDefinedCompressiveStrengthStorage() const
    {
        return m_dUserDefinedCompressiveStrength;
    }
    virtual void SetUnit(const Tarko::Data::CUnit* unit);
    virtual const Tarko::Data::CUnit* GetUnit() const { return m_pUnit; }

    bool operator==(const CEC7&) const = default;

protected:
    // DRIVEN, BORED and CFA: the pile types with rows of resistance factors.
    static bool IsKnownPileType(int type) { return type >= DRIVEN && type < NUM_PILE_TYPES; }

    DESIGN_APPROACH_TYPE m_eDesignApproach = DA1;
    PILE_TYPE m_ePileType = BORED;
    Tarko::Storage<bool> m_bModelPileProcedure;
    Tarko::Storage<double> m_dModelFactor;
    Tarko::Storage<int> m_iPersistedOption;
    Tarko::Storage<bool> m_bLoadTransfer;
    Tarko::Storage<bool> m_bNSFasLoad;
    Tarko::Storage<bool> m_bBS8004SLS_Active; // serviceability check: used and stored by CEC7_UK only
    Tarko::Storage<double> m_dShaftFoS_Comp;  // shaft-only factor of safety of that check, compression
    Tarko::Storage<double> m_dShaftFoS_Tens;  // the same in tension
    Tarko::Storage<bool> m_bLimitedByMaterialStrength;
    Tarko::Storage<int> m_iCompressiveCalculationType;        // 0 grade based, 1 user-defined
    Tarko::Storage<double> m_dUserDefinedCompressiveStrength; // Pa
    const Tarko::Data::CUnit* m_pUnit = nullptr;              // display units, not owned

    // The keyed and positional fields shared by both Eurocode codes, in stored order.
    template <class Self, class Io>
    static void WalkCommonHead(Self& self, Io&& io);

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
