// PileUndrainedMaterial: a soil material of total-stress parameters (cu, alpha, Nc) and its capacity methods.
#pragma once

#include "engine/model/PileBaseMaterial.h"

#include <string>
#include <vector>

// An undrained (total-stress) soil material: undrained shear strength cu at the top and base of a
// layer, the adhesion factor alpha, Nc, the skin-friction and end-bearing methods with their limits,
// and the material factors on Nc, one per material factor set (see PileBaseMaterial for the factor
// list rules). Stresses in Pa.
//
// The three method members are public: tables and dialogs read and write them directly as ints.
class PileUndrainedMaterial : public PileBaseMaterial
{
public:
    enum UNDRAINED_SF_COMP_METH { USER_SPEC_ALPHA = 1, API1 = 2, API2 = 3, DIRECT_QS = 4, IS_2911 = 5 };
    enum UNDRAINED_SF_LIMITING_METHOD { NONE = 0, PEAK = 1, AVERAGE = 2 };
    enum UNDRAINED_EB_COMP_METH { USER_SPEC_NC = 1, CALC_NC = 2, DIRECT_QB = 3 };

    static const int m_iVers = 3;
    static int GetVersion() { return m_iVers; }

    PileUndrainedMaterial() : PileUndrainedMaterial(0) {}
    // A non-zero number names the material "Material <number>"; 0 leaves the name empty.
    explicit PileUndrainedMaterial(int number);
    // The defaults of number 0, then Read.
    PileUndrainedMaterial(const Tarko::FileIO::CDataFile& file, int version);
    PileUndrainedMaterial(const PileUndrainedMaterial&) = default; // the identifier is not copied
    PileUndrainedMaterial& operator=(const PileUndrainedMaterial&) = default;
    ~PileUndrainedMaterial() override = default;

    PileUndrainedMaterial* Clone() const override;
    PileUndrainedMaterial& Read(const Tarko::FileIO::CDataFile& file, int version) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;

    // The common part emptied; both methods 1, the limiting type NONE, every value 0 (alpha and Nc
    // included), no limiting end bearing, common-part version 0, no Nc factors.
    void Empty();
    // Every factor list (qb, qs, Nc) holds count entries of 1.0.
    void ResetMaterialFactorSets(int count);

    // Keyword pairs (a keyword matching no row gives the last value, a value outside the table the
    // last keyword).
    static std::string GetSFCompMethod(int value);
    static UNDRAINED_SF_COMP_METH MapCStrToSFCompMethod(const std::string& keyword);
    static std::string GetLSFTotalType(int value);
    static UNDRAINED_SF_LIMITING_METHOD MapCStrToLSFTotalType(const std::string& keyword);
    static std::string GetEBCompMethod(int value);
    static UNDRAINED_EB_COMP_METH MapCStrToEBCompMethod(const std::string& keyword);

    float GetCuTop() const { return m_CuTop; } // Pa
    void SetCuTop(float value) { m_CuTop = value; }
    const Tarko::Storage<float>& GetCuTopStorage() const { return m_CuTop; }
    float GetCuBase() const { return m_CuBase; } // Pa
    void SetCuBase(float value) { m_CuBase = value; }
    const Tarko::Storage<float>& GetCuBaseStorage() const { return m_CuBase; }
    int GetSFCompMethod() const { return m_SFCompMethod; }
    void SetSFCompMethod(int value) { m_SFCompMethod = value; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float value) { m_Alpha = value; }
    const Tarko::Storage<float>& GetAlphaStorage() const { return m_Alpha; }
    int GetLSFTotalType() const { return m_LSFTotalType; }
    void SetLSFTotalType(int value) { m_LSFTotalType = value; }
    float GetLSFTotal() const { return m_LSFTotal; } // Pa
    void SetLSFTotal(float value) { m_LSFTotal = value; }
    const Tarko::Storage<float>& GetLSFTotalStorage() const { return m_LSFTotal; }
    int GetEBCompMethod() const { return m_EBCompMethod; }
    void SetEBCompMethod(int value) { m_EBCompMethod = value; }
    float GetNc() const { return m_Nc; }
    void SetNc(float value) { m_Nc = value; }
    const Tarko::Storage<float>& GetNcStorage() const { return m_Nc; }
    int IsLEBTotal() const { return m_LEBTotalSpec ? 1 : 0; }
    void SetLEBTotalSpec(int value) { m_LEBTotalSpec = value != 0; }
    float GetLEBTotal() const { return m_LEBTotal; } // Pa
    void SetLEBTotal(float value) { m_LEBTotal = value; }
    const Tarko::Storage<float>& GetLEBTotalStorage() const { return m_LEBTotal; }
    // The version of the common part as last read from a positional record (0 when never read).
    int GetBaseMaterialVersion() const { return m_BaseMaterialVersion; }
    void SetBaseMaterialVersion(int value) { m_BaseMaterialVersion = value; }

    float GetNcFactor(int set) const { return FactorOf(m_NcFactors, set); }
    void SetNcFactor(int set, float value) { SetFactorOf(m_NcFactors, set, value); }
    int GetNcFactorArraySize() const { return static_cast<int>(m_NcFactors.size()); }
    void SetNcFactorArraySize(int count) { ResizeFactors(m_NcFactors, count); } // new entries 0

    bool operator==(const PileUndrainedMaterial&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<float> m_CuTop{0.0f, 729, Tarko::DIMENSION_STRESS};  // Pa
    Tarko::Storage<float> m_CuBase{0.0f, 730, Tarko::DIMENSION_STRESS}; // Pa

public:
    int m_SFCompMethod = USER_SPEC_ALPHA; // UNDRAINED_SF_COMP_METH, keyword 767

private:
    Tarko::Storage<float> m_Alpha{0.5f, 732, Tarko::DIMENSION_NONE};

public:
    int m_LSFTotalType = NONE; // UNDRAINED_SF_LIMITING_METHOD, keyword 769

private:
    Tarko::Storage<float> m_LSFTotal{0.0f, 733, Tarko::DIMENSION_STRESS}; // Pa

public:
    int m_EBCompMethod = USER_SPEC_NC; // UNDRAINED_EB_COMP_METH, keyword 768

private:
    Tarko::Storage<float> m_Nc{6.0f, 735};
    Tarko::Storage<bool> m_LEBTotalSpec{false, 754};
    Tarko::Storage<float> m_LEBTotal{0.0f, 736, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_BaseMaterialVersion{0, 759, Tarko::DIMENSION_NONE};
    std::vector<float> m_NcFactors; // array 771, one per factor set
};
