// PileDrainedMaterial: a soil material of effective-stress parameters (beta, K, delta, Nq, friction angles) and its capacity methods.
#pragma once

#include "engine/model/PileBaseMaterial.h"

#include <string>
#include <vector>

// A drained (effective-stress) soil material: beta, the pile-soil friction angle delta, the earth
// pressure coefficients K (overall, at the layer top and base) and K0, Nq, the friction angles phi',
// phi_D (Berezantzev depth factor) and phi_cv', the relative density Id, the drained modulus Ed, the
// skin-friction and end-bearing methods with their limits, the Nq-phi curve selection and the
// material factors on Nq, one per material factor set (see PileBaseMaterial for the factor list
// rules). Stresses in Pa, angles in degrees.
//
// Nq-phi curve selection (1-based): 1 Berezantzev with the Bk curve only, 2 Berezantzev with the Ak
// and Bk curves, 3 + k the model's Nq-phi curve k (0-based).
//
// The three method members are public: tables and dialogs read and write them directly as ints.
class PileDrainedMaterial : public PileBaseMaterial
{
public:
    enum DRAINED_SF_COMP_METH { BETA = 1, EARTH_PRESSURE = 2, DIRECT_QS = 3 };
    enum DRAINED_SF_LIMITING_METHOD { NONE = 0, PEAK = 1, AVERAGE = 2 };
    enum DRAINED_EB_COMP_METH { USER_SPEC_NQ = 1, BEREZANTZEV = 2, BOLTON = 3, DIRECT_QB = 4, IS_2911 = 5, VESIC = 6 };

    static const int m_iVers = 5;
    static int GetVersion() { return m_iVers; }

    PileDrainedMaterial() : PileDrainedMaterial(0) {}
    // A non-zero number names the material "Material <number>"; 0 leaves the name empty.
    explicit PileDrainedMaterial(int number);
    // The defaults of number 0, then Read.
    PileDrainedMaterial(const Tarko::FileIO::CDataFile& file, int version);
    PileDrainedMaterial(const PileDrainedMaterial&) = default; // the identifier is not copied
    PileDrainedMaterial& operator=(const PileDrainedMaterial&) = default;
    ~PileDrainedMaterial() override = default;

    PileDrainedMaterial* Clone() const override;
    PileDrainedMaterial& Read(const Tarko::FileIO::CDataFile& file, int version) override;
    void Write(Tarko::FileIO::CDataFile& file) const override;

    // The common part emptied; both methods 1; every other member 0 or false (the Nq-phi selection
    // included); no Nq factors.
    void Empty();
    // Every factor list (qb, qs, Nq) holds count entries of 1.0.
    void ResetMaterialFactorSets(int count);

    // Keyword pairs (a keyword matching no row gives the last value, a value outside the table the
    // last keyword).
    static std::string GetSFCompMethod(int value);
    static DRAINED_SF_COMP_METH MapCStrToSFCompMethod(const std::string& keyword);
    static std::string GetEBComputationMethod(int value);
    static DRAINED_EB_COMP_METH MapCStrToEBComputationMethod(const std::string& keyword);
    static std::string GetDrainedSFLimitingMethod(int value);
    static DRAINED_SF_LIMITING_METHOD MapCStrToDrainedSFLimitingMethod(const std::string& keyword);

    int GetSFCompMethod() const { return m_SFCompMethod; }
    void SetSFCompMethod(int value) { m_SFCompMethod = value; }
    float GetBeta() const { return m_Beta; }
    void SetBeta(float value) { m_Beta = value; }
    const Tarko::Storage<float>& GetBetaStorage() const { return m_Beta; }
    float GetDelta() const { return m_Delta; } // degrees
    void SetDelta(float value) { m_Delta = value; }
    const Tarko::Storage<float>& GetDeltaStorage() const { return m_Delta; }
    int GetHoriEff() const { return m_HoriEff ? 1 : 0; }
    void SetHoriEff(int value) { m_HoriEff = value != 0; }
    float GetK() const { return m_K; }
    void SetK(float value) { m_K = value; }
    const Tarko::Storage<float>& GetKStorage() const { return m_K; }
    float GetKTop() const { return m_KTop; }
    void SetKTop(float value) { m_KTop = value; }
    const Tarko::Storage<float>& GetKTopStorage() const { return m_KTop; }
    float GetKBase() const { return m_KBase; }
    void SetKBase(float value) { m_KBase = value; }
    const Tarko::Storage<float>& GetKBaseStorage() const { return m_KBase; }
    int GetLSFEffType() const { return m_LSFEffType; }
    void SetLSFEffType(int value) { m_LSFEffType = value; }
    float GetLSFEff() const { return m_LSFEff; } // Pa
    void SetLSFEff(float value) { m_LSFEff = value; }
    const Tarko::Storage<float>& GetLSFEffStorage() const { return m_LSFEff; }
    int GetEBCompMethod() const { return m_EBCompMethod; }
    void SetEBCompMethod(int value) { m_EBCompMethod = value; }
    float GetNq() const { return m_Nq; }
    void SetNq(float value) { m_Nq = value; }
    const Tarko::Storage<float>& GetNqStorage() const { return m_Nq; }
    float GetPhi() const { return m_Phi; } // degrees
    void SetPhi(float value) { m_Phi = value; }
    const Tarko::Storage<float>& GetPhiStorage() const { return m_Phi; }
    float GetPhiD() const { return m_PhiD; } // degrees
    void SetPhiD(float value) { m_PhiD = value; }
    const Tarko::Storage<float>& GetPhiDStorage() const { return m_PhiD; }
    float GetPhiCv() const { return m_PhiCv; } // degrees
    void SetPhiCv(float value) { m_PhiCv = value; }
    const Tarko::Storage<float>& GetPhiCvStorage() const { return m_PhiCv; }
    float GetId() const { return m_Id; }
    void SetId(float value) { m_Id = value; }
    const Tarko::Storage<float>& GetIdStorage() const { return m_Id; }
    int IsLEBEff() const { return m_LEBEffSpec ? 1 : 0; }
    void SetLEBEffSpec(int value) { m_LEBEffSpec = value != 0; }
    float GetLEBEff() const { return m_LEBEff; } // Pa
    void SetLEBEff(float value) { m_LEBEff = value; }
    const Tarko::Storage<float>& GetLEBEffStorage() const { return m_LEBEff; }
    int GetNonLinear() const { return m_NonLinear; }
    void SetNonLinear(int value) { m_NonLinear = value; }
    const Tarko::Storage<int>& GetNonLinearStorage() const { return m_NonLinear; }
    // The version of the common part as last read from a positional record (0 when never read).
    int GetBaseMaterialVersion() const { return m_BaseMaterialVersion; }
    void SetBaseMaterialVersion(int value) { m_BaseMaterialVersion = value; }
    float GetEd() const { return m_Ed; } // Pa
    void SetEd(float value) { m_Ed = value; }
    const Tarko::Storage<float>& GetEdStorage() const { return m_Ed; }
    float GetKo() const { return m_Ko; }
    void SetKo(float value) { m_Ko = value; }
    const Tarko::Storage<float>& GetKoStorage() const { return m_Ko; }

    float GetMaterialFactorNq(int set) const { return FactorOf(m_NqFactors, set); }
    void SetNqFactor(int set, float value) { SetFactorOf(m_NqFactors, set, value); }
    int GetNqFactorArraySize() const { return static_cast<int>(m_NqFactors.size()); }
    void SetNqFactorArraySize(int count) { ResizeFactors(m_NqFactors, count); } // new entries 0

    bool operator==(const PileDrainedMaterial&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

public:
    int m_SFCompMethod = BETA; // DRAINED_SF_COMP_METH, keyword 737

private:
    Tarko::Storage<float> m_Beta{0.5f, 738, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_Delta{30.0f, 739, Tarko::DIMENSION_NONE}; // degrees
    Tarko::Storage<bool> m_HoriEff{false, 740, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_K{0.5f, 741, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_KTop{0.5f, 742, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_KBase{0.5f, 743, Tarko::DIMENSION_NONE};

public:
    int m_LSFEffType = NONE; // DRAINED_SF_LIMITING_METHOD, keyword 761

private:
    Tarko::Storage<float> m_LSFEff{0.0f, 744, Tarko::DIMENSION_STRESS}; // Pa

public:
    int m_EBCompMethod = USER_SPEC_NQ; // DRAINED_EB_COMP_METH, keyword 760

private:
    Tarko::Storage<float> m_Nq{50.0f, 746, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_Phi{30.0f, 747, Tarko::DIMENSION_NONE};   // degrees
    Tarko::Storage<float> m_PhiD{30.0f, 752, Tarko::DIMENSION_NONE};  // degrees
    Tarko::Storage<float> m_PhiCv{25.0f, 748, Tarko::DIMENSION_NONE}; // degrees
    Tarko::Storage<float> m_Id{0.9f, 749, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_LEBEffSpec{false, 756, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_LEBEff{0.0f, 750, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_NonLinear{1, 751, Tarko::DIMENSION_NONE};     // 1-based
    Tarko::Storage<int> m_BaseMaterialVersion{0, 759, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_Ed{0.0f, 765, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<float> m_Ko{0.0f, 766, Tarko::DIMENSION_NONE};
    std::vector<float> m_NqFactors; // array 763, one per factor set
};
