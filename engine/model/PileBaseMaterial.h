// PileBaseMaterial: the part common to undrained and drained soil materials (name, unit weight, user qs/qb, factors, curves).
#pragma once

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "framework/Storage.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
struct CFactorSetList;
}

// The common part of a soil material: its name, unit weight, the material factor on soil strength,
// user-specified unit shaft friction qs and unit end bearing qb at the top and base of a layer, the
// material factors on qs and qb (one per material factor set, indexed from 0) and the global t-z and
// tip-load curve indices of the material. Values in N, m, Pa.
//
// A copy-constructed material gets a new, empty identifier; assignment carries the identifier over.
//
// Factor sets: the lists hold one factor per material factor set once ResetMaterialFactorSets has run
// on the material. A getter asked for a set outside the list answers 1.0 (no factoring) and a setter
// outside it changes nothing, so a model whose lists are shorter than its factor sets never reads or
// writes outside them. A record holds its lists per factor set (qb, qs, and its kind's Nq or Nc) at
// one length, as every writer makes them: a record read with lists of differing lengths is refused,
// naming the list (a count shifted by damage would read one list's count as another's factor).
class PileBaseMaterial : public Tarko::NamedEntity
{
public:
    // The class version of the common part (what Write produces, the highest Read understands).
    static inline const Tarko::Storage<int> m_Version{5, Tarko::StorageName{}};
    static int GetVersion() { return m_Version; }

    PileBaseMaterial() : PileBaseMaterial(0) {}
    // A non-zero number names the material "Material <number>"; 0 leaves the name empty.
    explicit PileBaseMaterial(int number);
    PileBaseMaterial(const PileBaseMaterial& other);
    PileBaseMaterial& operator=(const PileBaseMaterial& other) = default;
    ~PileBaseMaterial() override = default;

    // A new heap copy of the whole material, of its own kind; the caller owns it.
    virtual PileBaseMaterial* Clone() const;
    // Reads the common part as stored at the given version (positional) or from the current object (keyed).
    virtual PileBaseMaterial& Read(const Tarko::FileIO::CDataFile& file, int version);
    // Writes the common part at the class version.
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Name and identifier emptied, unit weight 0, soil-strength factor 1.0, qs, qb and curves 0, no factors.
    void Empty();

    float GetUnitWeight() const { return m_UnitWeight; } // N/m3
    void SetUnitWeight(float value) { m_UnitWeight = value; }
    const Tarko::Storage<float>& GetUnitWeightStorage() const { return m_UnitWeight; }
    float GetMFSoilStrength() const { return m_MFSoilStrength; }
    void SetMFSoilStrength(float value) { m_MFSoilStrength = value; }
    const Tarko::Storage<float>& GetMFSoilStrengthStorage() const { return m_MFSoilStrength; }
    float GetUserSpec_qs_Top() const { return m_UserSpec_qs_Top; } // Pa
    void SetUserSpec_qs_Top(float value) { m_UserSpec_qs_Top = value; }
    const Tarko::Storage<float>& GetUserSpec_qs_TopStorage() const { return m_UserSpec_qs_Top; }
    float GetUserSpec_qs_Base() const { return m_UserSpec_qs_Base; } // Pa
    void SetUserSpec_qs_Base(float value) { m_UserSpec_qs_Base = value; }
    const Tarko::Storage<float>& GetUserSpec_qs_BaseStorage() const { return m_UserSpec_qs_Base; }
    float GetUserSpec_qb_Top() const { return m_UserSpec_qb_Top; } // Pa
    void SetUserSpec_qb_Top(float value) { m_UserSpec_qb_Top = value; }
    const Tarko::Storage<float>& GetUserSpec_qb_TopStorage() const { return m_UserSpec_qb_Top; }
    float GetUserSpec_qb_Base() const { return m_UserSpec_qb_Base; } // Pa
    void SetUserSpec_qb_Base(float value) { m_UserSpec_qb_Base = value; }
    const Tarko::Storage<float>& GetUserSpec_qb_BaseStorage() const { return m_UserSpec_qb_Base; }
    int GetTZCurve() const { return m_TZCurve; } // global t-z curve index, 1 = none
    void SetTZCurve(int value) { m_TZCurve = value; }
    const Tarko::Storage<int>& GetTZCurveStorage() const { return m_TZCurve; }
    int GetTipLoadCurve() const { return m_TipLoadCurve; } // global tip-load curve index, 1 = none
    void SetTipLoadCurve(int value) { m_TipLoadCurve = value; }
    const Tarko::Storage<int>& GetTipLoadCurveStorage() const { return m_TipLoadCurve; }

    float GetQbFactor(int set) const { return FactorOf(m_QbFactors, set); }
    void SetQbFactor(int set, float value) { SetFactorOf(m_QbFactors, set, value); }
    int GetQbFactorArraySize() const { return static_cast<int>(m_QbFactors.size()); }
    void SetQbFactorArraySize(int count) { ResizeFactors(m_QbFactors, count); } // new entries 0
    float GetQsFactor(int set) const { return FactorOf(m_QsFactors, set); }
    void SetQsFactor(int set, float value) { SetFactorOf(m_QsFactors, set, value); }
    int GetQsFactorArraySize() const { return static_cast<int>(m_QsFactors.size()); }
    void SetQsFactorArraySize(int count) { ResizeFactors(m_QsFactors, count); } // new entries 0

    const Tarko::Data::GeoID& GetGeoID() const { return m_ID; }
    void SetGeoID(const Tarko::Data::GeoID& id) { m_ID = id; }

    bool operator==(const PileBaseMaterial&) const = default;

protected:
    // The factor lists of the common part: count entries, every one 1.0.
    void ResetBaseFactorSets(int count);

    static float FactorOf(const std::vector<float>& factors, int set);
    static void SetFactorOf(std::vector<float>& factors, int set, float value);
    static void ResizeFactors(std::vector<float>& factors, int count);

    // Keyword tables: row k holds the keyword of value firstValue + k. A keyword matching no row
    // exactly (letter case included) gives the last row's value, and a value outside the table the
    // last keyword: stored files rely on both.
    static std::string KeywordOf(std::span<const char* const> table, int firstValue, int value);
    static int ValueOf(std::span<const char* const> table, int firstValue, const std::string& keyword);
    // The limiting skin friction type, shared by both kinds: 0 "NONE", 1 "PEAK", 2 "AVERAGE".
    static std::string LimitingTypeKeyword(int value);
    static int LimitingTypeValue(const std::string& keyword);

    // Name id of the member holding a factor inside each element object of a factor array.
    static constexpr Tarko::JsonNameID kFactorMemberID = 340;
    static constexpr Tarko::JsonNameID kQbFactorsID = 833;

    // The qb factors as the first list per factor set of a record being read, which the record's
    // later lists must match in length: when the record holds them (positional: a common part of
    // version 4 or later; keyed: the object holds the member); nothing otherwise.
    std::optional<Tarko::FileIO::CFactorSetList> FirstFactorSetList(const Tarko::FileIO::CDataFile& file,
                                                                    int baseVersion) const;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<float> m_UnitWeight{20000.0f, 722, Tarko::DIMENSION_UNIT_WEIGHT}; // N/m3
    Tarko::Storage<float> m_MFSoilStrength{1.0f, 724, Tarko::DIMENSION_NONE};
    Tarko::Storage<float> m_UserSpec_qs_Top{0.0f, 829, Tarko::DIMENSION_STRESS};  // Pa
    Tarko::Storage<float> m_UserSpec_qs_Base{0.0f, 831, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<float> m_UserSpec_qb_Top{0.0f, 830, Tarko::DIMENSION_STRESS};  // Pa
    Tarko::Storage<float> m_UserSpec_qb_Base{0.0f, 832, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<int> m_TZCurve{0, 726, Tarko::DIMENSION_NONE};
    Tarko::Storage<int> m_TipLoadCurve{0, 727, Tarko::DIMENSION_NONE};
    std::vector<float> m_QbFactors; // array 833, one per factor set
    std::vector<float> m_QsFactors; // array 834, one per factor set
    Tarko::Data::GeoID m_ID;        // object 589
};
