// PileMaterial: the combined soil material of older data files (both kinds' parameters in one record), read only.
#pragma once

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
class CFieldReader;
}

// Older data files hold every soil material in this one record: a material type (1 undrained,
// 2 drained, 3 none: air or void) with the parameters of both kinds. After loading, the model turns
// each into a PileUndrainedMaterial or a PileDrainedMaterial. The record is only read: Write writes
// nothing, so a saved file never holds it. Values in N, m, Pa, angles in degrees.
//
// The method fields hold the method values as they stood when the record was written; the flags say
// whether the limiting values are specified. Flag getters return 0 or 1; flag setters take an int,
// non-zero is true. A copy-constructed record gets a new, empty identifier; assignment carries it.
class PileMaterial : public Tarko::NamedEntity
{
public:
    static const int m_iVers = 7;
    static int GetVersion() { return m_iVers; }

    PileMaterial() : PileMaterial(0) {}
    // A non-zero number names the record "Material <number>"; 0 leaves the name empty.
    explicit PileMaterial(int number);
    // The members of number 0, then Read.
    PileMaterial(const Tarko::FileIO::CDataFile& file, int version);
    PileMaterial(const PileMaterial& other);
    PileMaterial& operator=(const PileMaterial& other) = default;
    ~PileMaterial() override = default;

    virtual PileMaterial* Clone() const;
    virtual PileMaterial& Read(const Tarko::FileIO::CDataFile& file, int version);
    // Writes nothing: combined materials are never saved.
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Name and identifier emptied, soil-strength factor 1.0, every other number 0 (type and methods
    // included), every flag false.
    void Empty();

    float GetUnitWeight() const { return m_UnitWeight; } // N/m3
    void SetUnitWeight(float value) { m_UnitWeight = value; }
    int GetType() const { return m_Type; }
    void SetType(int value) { m_Type = value; }
    float GetMFSoilStrength() const { return m_MFSoilStrength; }
    void SetMFSoilStrength(float value) { m_MFSoilStrength = value; }
    int IsSFPositive() const { return m_SFPositive ? 1 : 0; }
    // Stores value != 0 in the positive-skin-friction flag (callers pass the positive sense).
    void SetNegSF(int value) { m_SFPositive = value != 0; }
    float GetCuTop() const { return m_CuTop; } // Pa
    void SetCuTop(float value) { m_CuTop = value; }
    float GetCuBase() const { return m_CuBase; } // Pa
    void SetCuBase(float value) { m_CuBase = value; }
    int GetAPI() const { return m_API; }
    void SetAPI(int value) { m_API = value; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float value) { m_Alpha = value; }
    int GetLSFTotalType() const { return m_LSFTotalSpec ? 1 : 0; }
    void SetLSFTotalSpec(int value) { m_LSFTotalSpec = value != 0; }
    float GetLSFTotal() const { return m_LSFTotal; } // Pa
    void SetLSFTotal(float value) { m_LSFTotal = value; }
    int GetEndBearing() const { return m_EndBearing; }
    void SetEndBearing(int value) { m_EndBearing = value; }
    float GetNc() const { return m_Nc; }
    void SetNc(float value) { m_Nc = value; }
    int IsLEBTotal() const { return m_LEBTotalSpec ? 1 : 0; }
    void SetLEBTotalSpec(int value) { m_LEBTotalSpec = value != 0; }
    float GetLEBTotal() const { return m_LEBTotal; } // Pa
    void SetLEBTotal(float value) { m_LEBTotal = value; }
    int GetBetaMeth() const { return m_BetaMeth ? 1 : 0; }
    void SetBetaMeth(int value) { m_BetaMeth = value != 0; }
    float GetBeta() const { return m_Beta; }
    void SetBeta(float value) { m_Beta = value; }
    float GetDelta() const { return m_Delta; } // degrees
    void SetDelta(float value) { m_Delta = value; }
    int GetHoriEff() const { return m_HoriEff ? 1 : 0; }
    void SetHoriEff(int value) { m_HoriEff = value != 0; }
    float GetK() const { return m_K; }
    void SetK(float value) { m_K = value; }
    float GetKTop() const { return m_KTop; }
    void SetKTop(float value) { m_KTop = value; }
    float GetKBase() const { return m_KBase; }
    void SetKBase(float value) { m_KBase = value; }
    int GetLSFEffType() const { return m_LSFEffSpec ? 1 : 0; }
    void SetLSFEffSpec(int value) { m_LSFEffSpec = value != 0; }
    float GetLSFEff() const { return m_LSFEff; } // Pa
    void SetLSFEff(float value) { m_LSFEff = value; }
    int GetBolton() const { return m_Bolton; }
    void SetBolton(int value) { m_Bolton = value; }
    float GetNq() const { return m_Nq; }
    void SetNq(float value) { m_Nq = value; }
    float GetPhi() const { return m_Phi; } // degrees
    void SetPhi(float value) { m_Phi = value; }
    float GetPhiD() const { return m_PhiD; } // degrees
    void SetPhiD(float value) { m_PhiD = value; }
    float GetPhiCv() const { return m_PhiCv; } // degrees
    void SetPhiCv(float value) { m_PhiCv = value; }
    float GetId() const { return m_Id; }
    void SetId(float value) { m_Id = value; }
    int IsLEBEff() const { return m_LEBEffSpec ? 1 : 0; }
    void SetLEBEffSpec(int value) { m_LEBEffSpec = value != 0; }
    float GetLEBEff() const { return m_LEBEff; } // Pa
    void SetLEBEff(float value) { m_LEBEff = value; }
    int GetNonLinear() const { return m_NonLinear; }
    void SetNonLinear(int value) { m_NonLinear = value; }
    const Tarko::Storage<int>& GetNonLinearStorage() const { return m_NonLinear; }

    const Tarko::Data::GeoID& GetGeoID() const { return m_ID; }
    void SetGeoID(const Tarko::Data::GeoID& id) { m_ID = id; }

    bool operator==(const PileMaterial&) const = default;

private:
    // The stored fields (reading only: the record is never written).
    static void Walk(PileMaterial& self, const Tarko::FileIO::CFieldReader& io);

    Tarko::Storage<float> m_UnitWeight{0.0f, 722, Tarko::DIMENSION_UNIT_WEIGHT}; // N/m3
    Tarko::Storage<int> m_Type{1, 723, Tarko::DIMENSION_NONE};                   // 1 undrained, 2 drained, 3 none
    Tarko::Storage<float> m_MFSoilStrength{1.0f, 724, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_SFPositive{false, 725, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_CuTop{0.0f, 729, Tarko::DIMENSION_STRESS};  // Pa
    Tarko::Storage<float> m_CuBase{0.0f, 730, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_API{1, 731, Tarko::DIMENSION_NONE};           // undrained skin friction method
    Tarko::Storage<float> m_Alpha{0.0f, 732, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_LSFTotalSpec{false, 753, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_LSFTotal{0.0f, 733, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_EndBearing{1, 734, Tarko::DIMENSION_NONE};      // undrained end bearing method
    Tarko::Storage<float> m_Nc{0.0f, 735, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_LEBTotalSpec{false, 754, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_LEBTotal{0.0f, 736, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<bool> m_BetaMeth{false, 737, Tarko::DIMENSION_NONE};   // true: earth-pressure method
    Tarko::Storage<float> m_Beta{0.0f, 738, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_Delta{0.0f, 739, Tarko::DIMENSION_NONE}; // degrees
    Tarko::Storage<bool> m_HoriEff{false, 740, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_K{0.0f, 741, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_KTop{0.0f, 742, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_KBase{0.0f, 743, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_LSFEffSpec{false, 755, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_LSFEff{0.0f, 744, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_Bolton{1, 745, Tarko::DIMENSION_NONE};        // drained end bearing method
    Tarko::Storage<float> m_Nq{0.0f, 746, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_Phi{0.0f, 747, Tarko::DIMENSION_NONE};   // degrees
    Tarko::Storage<float> m_PhiD{0.0f, 752, Tarko::DIMENSION_NONE};  // degrees
    Tarko::Storage<float> m_PhiCv{0.0f, 748, Tarko::DIMENSION_NONE}; // degrees
    Tarko::Storage<float> m_Id{0.0f, 749, Tarko::DIMENSION_NONE};
    Tarko::Storage<bool> m_LEBEffSpec{false, 756, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_LEBEff{0.0f, 750, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_NonLinear{1, 751, Tarko::DIMENSION_NONE};     // Nq-phi curve selection
    Tarko::Data::GeoID m_ID;                                            // keyed: int member 721
};
