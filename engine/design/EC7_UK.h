// CEC7_UK: Eurocode 7 with the values of the UK National Annex and the BS8004:2015 serviceability check.
#pragma once

#include "engine/design/EC7.h"

// Always design approach 1 with its two combinations; resistance factors from UK tables whose R4 row
// depends on whether serviceability was verified by load tests; a model factor fixed by whether a
// maintained load test verified the resistance; partial factors on negative skin friction for the
// action sets A1 and A2; optionally the BS8004:2015 serviceability criteria with shaft-only factors
// of safety (the inherited m_bBS8004SLS_Active, m_dShaftFoS_Comp and m_dShaftFoS_Tens).
class CEC7_UK : public CEC7
{
public:
    static constexpr int c_iVers = 5;
    static int GetVersion() { return c_iVers; }

    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Compression[4];
    static const CCriteriaInfo c_CriteriaInfoArray_Solid_Tension[3];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Compression[10];
    static const CCriteriaInfo c_CriteriaInfoArray_Hollow_Tension[3];

    CEC7_UK();
    CEC7_UK(const CEC7_UK& other);
    CEC7_UK& operator=(const CEC7_UK& other);
    ~CEC7_UK() override;

    CEC7_UK* Clone() const override;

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
    CEC7_UK& Read(const Tarko::FileIO::CDataFile& file, int version) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;
    // 1.2 when a maintained load test verified the resistance, otherwise 1.4.
    double GetModelFactor() const override;

    bool IsMLVerification() const { return m_bMLVerification; }
    void SetMLVerification(bool on) { m_bMLVerification = on; }
    bool IsSLSVerification() const { return m_bSLSVerification; }
    void SetSLSVerification(bool on) { m_bSLSVerification = on; }
    double GetA1_NSF_Factor() const { return m_dA1_NSF_Factor; }
    void SetA1_NSF_Factor(double factor) { m_dA1_NSF_Factor = factor; }
    double GetA2_NSF_Factor() const { return m_dA2_NSF_Factor; }
    void SetA2_NSF_Factor(double factor) { m_dA2_NSF_Factor = factor; }
    bool GetDetailedResults() const { return m_bDetailedResults; }
    void SetDetailedResults(bool on) { m_bDetailedResults = on; }
    double GetShaftOnlyFactorComp() const { return GetShaftFoS_Comp(); }
    void SetShaftOnlyFactorComp(double factor) { SetShaftFoS_Comp(factor); }
    double GetShaftOnlyFactorTens() const { return GetShaftFoS_Tens(); }
    void SetShaftOnlyFactorTens(double factor) { SetShaftFoS_Tens(factor); }

    bool IsCompressiveCapacityLimitedByPileMaterialStrength() const override;
    void SetCompressiveCapacityLimitedByPileMaterialStrength(bool on) override;
    int GetCompressiveCalculationType() const override;
    void SetCompressiveCalculationType(int type) override;
    double GetUserDefinedCompressiveStrength() const override;
    void SetUserDefinedCompressiveStrength(double strength) override;
    const Tarko::Storage<double>& GetUserDefinedCompressiveStrengthStorage() const override
    {
        return m_dUserDefinedCompressiveStrength;
    }
    void SetUnit(const Tarko::Data::CUnit* unit) override;
    const Tarko::Data::CUnit* GetUnit() const override { return m_pUnit; }

    bool operator==(const CEC7_UK&) const = default;

private:
    // Resistance factors [pile type][R1, R4 not verified, R4 verified][base, shaft in compression,
    // total, shaft in tension].
    static const double RFACTORS_STR_GEO_UK[3][3][4];
    // Material factors [M1, M2][tan phi', c', cu, qu].
    static const double MFACTORS_STR_GEO_UK[2][4];
    // Published with the class, read by no operation.
    static const double EPSILON_3_UK[7];
    static const double EPSILON_4_UK[7];
    static const double AFACTORS_UPL_UK[2][2];
    static const double MFACTORS_UPL_UK[3];
    static const double RFACTORS_UPL_UK[3][3];

    // The R4 row that applies: the lower one once serviceability was verified by load tests.
    int R4Row() const { return m_bSLSVerification ? 2 : 1; }

    Tarko::Storage<bool> m_bMLVerification;
    Tarko::Storage<bool> m_bSLSVerification;
    Tarko::Storage<double> m_dA1_NSF_Factor;
    Tarko::Storage<double> m_dA2_NSF_Factor;
    Tarko::Storage<bool> m_bDetailedResults;
    // These four hide CEC7's fields of the same roles: every CEC7_UK operation uses its own.
    Tarko::Storage<bool> m_bLimitedByMaterialStrength;
    Tarko::Storage<int> m_iCompressiveCalculationType;        // 0 grade based, 1 user-defined
    Tarko::Storage<double> m_dUserDefinedCompressiveStrength; // Pa
    const Tarko::Data::CUnit* m_pUnit = nullptr;              // display units, not owned

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
