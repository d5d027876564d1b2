// CIS_2911: criteria, factors, keywords and stored settings of IS 2911.
#include "engine/design/IS_2911.h"

#include "engine/design/CodeFields.h"
#include "engine/design/CodeKeywords.h"
#include "engine/design/CriteriaResistances.h"

#include <cassert>

namespace {

// The order repeats the values of DESIGN_APPROACH_TYPE, because the table translates between value
// and keyword in both directions. The last entry belongs to the count value, which is also the
// answer for a keyword that is not in the table. A new approach goes in before it, in the
// enumeration and here alike.
constexpr const char* kIS2911DesignApproachKeywords[] = {"STATIC_FORMULA", "CPT", "SPT", "NUM_DES_APPROACHES"};
// Same layout as the approach table: one keyword per PILE_TYPE value in the enumeration's order,
// with the count's name last. Records hold these spellings, so a changed keyword would no longer
// match the ones already stored.
constexpr const char* kIS2911PileTypeKeywords[] = {"DRIVEN_CAST_INSITU", "BORED_CAST_INSITU", "DRIVEN_PRECAST",
                                                   "BORED_PRECAST", "NUM_PILE_TYPES"};

} // namespace

// Position is the 0-based criterion index. The material strength entry has to stay last:
// GetNumCriteria drops it by shortening the list from 3 to 2 when the limit is off, and the other
// indices then keep their meaning.
const CCriteriaInfo CIS_2911::c_CriteriaInfoArray_Solid_Compression[3] = {
    CCriteriaInfo("Global Factor (C)"), CCriteriaInfo("Partial Factors (C)"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CIS_2911::c_CriteriaInfoArray_Solid_Tension[1] = {CCriteriaInfo("Shaft Tension (T)")};
// Two groups of three, global factor at 0 to 2 and partial factors at 3 to 5, then material
// strength at 6. Inside a group the order is plugged, unplugged, unplugged-auto, which
// CalculateResistancesForAllCriteria relies on when it takes the end condition from the index
// modulo 3.
const CCriteriaInfo CIS_2911::c_CriteriaInfoArray_Hollow_Compression[7] = {
    CCriteriaInfo("Global Factor [Plugged]"),           CCriteriaInfo("Global Factor [Unplugged]"),
    CCriteriaInfo("Global Factor [Unplugged-Auto]"),    CCriteriaInfo("Partial Factors [Plugged]"),
    CCriteriaInfo("Partial Factors [Unplugged]"),       CCriteriaInfo("Partial Factors [Unplugged-Auto]"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CIS_2911::c_CriteriaInfoArray_Hollow_Tension[1] = {CCriteriaInfo("Shaft Tension (T)")};

// The settings without a value of their own in the standard get ordinary ones, inside the ranges the
// capacity-data page accepts (factors 1 to 100, reduction 0 to 1, critical depth 0 to 30): factors of
// safety 2.5 in compression and 3.0 in tension, partial factors off (1.5 on shaft, 2.5 on base when
// switched on), no reduction of shaft friction in tension, a critical depth of 15 pile diameters,
// and the effective overburden limited to its value there.
CIS_2911::CIS_2911()
    : m_dGlobalComp(2.5, 707),
      m_dGlobalTension(3.0, 708),
      m_bUsePartialFactors(false, 709),
      m_dPartialShaft(1.5, 710),
      m_dPartialBase(2.5, 711),
      m_dTensionReductionFactor(1.0, 712),
      m_bUseNumDiainCriticalDepth(true, 713),
      m_dCriticalDepth(15.0, 714, Tarko::DIMENSION_LENGTH),
      m_bMaterialFactorsEnabled(false, 715),
      m_bExcessPileWeightConsidered(false, 716),
      m_dPileDensity(24000.0, 717, Tarko::DIMENSION_UNIT_WEIGHT),
      m_bNGammaConsidered(true, 718),
      m_bLimitOverburdenToCriticalDepth(true, 719),
      m_bLimitedByMaterialStrength(false, 645),
      m_iCompressiveCalculationType(0, 649),
      m_dUserDefinedCompressiveStrength(0.0, 653, Tarko::DIMENSION_STRESS)
{
}

CIS_2911::CIS_2911(const CIS_2911& other) = default;

CIS_2911& CIS_2911::operator=(const CIS_2911& other) = default;

CIS_2911::~CIS_2911() = default;

// The memberwise copy also takes over the display-unit pointer, so the clone refers to the same
// unit object as the original. The clone itself belongs to the caller.
CIS_2911* CIS_2911::Clone() const { return new CIS_2911(*this); }

// A stub of the interface: the fixed -1.0 is no capacity, and the int argument stays untouched.
double CIS_2911::GetCompressionCapacity(double, double, double, int&, CDesignResultCombinationsCollection*) const
{
    return -1.0;
}

double CIS_2911::GetTensionCapacity(double, double, int&) const { return -1.0; }

// Partial factors do not change the count: their criteria stay in the list when the option is off.
// A hollow section in compression has 6 criteria, or 7 with the material limit on, where index 6
// is the material strength. Tension has one criterion for both section kinds.
int CIS_2911::GetNumCriteria(bool compression, bool solid) const
{
    if (!compression)
        return 1;
    return (solid ? 2 : 6) + (m_bLimitedByMaterialStrength ? 1 : 0);
}

// The asserts test against the table length, not against GetNumCriteria, so the material strength
// text can be fetched even while that limit is off. In builds without asserts nothing checks the
// index.
std::string CIS_2911::GetCriteriaDescription(int criterion, bool compression, bool solid) const
{
    if (!compression) {
        assert(criterion == 0 && "criterion within the list");
        return (solid ? c_CriteriaInfoArray_Solid_Tension : c_CriteriaInfoArray_Hollow_Tension)[0].m_strDescription;
    }
    if (solid) {
        assert(criterion >= 0 && criterion < 3 && "criterion within the list");
        return c_CriteriaInfoArray_Solid_Compression[criterion].m_strDescription;
    }
    assert(criterion >= 0 && criterion < 7 && "criterion within the list");
    return c_CriteriaInfoArray_Hollow_Compression[criterion].m_strDescription;
}

namespace {

// The global-factor criteria: solid index 0, hollow indices 0 to 2.
bool IsGlobalFactorCriterion(int criterion, bool solid)
{
    // For a hollow section this covers the three end conditions of the global-factor group; index
    // 3 is the first partial-factor criterion.
    return solid ? criterion == 0 : (criterion >= 0 && criterion <= 2);
}

} // namespace

// Tension is settled first, because its single criterion uses the global tension factor whatever
// the partial-factor option says.
double CIS_2911::GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const
{
    if (!compression)
        return m_dGlobalTension;
    if (IsGlobalFactorCriterion(criterion, solid))
        return m_dGlobalComp;
    // Without partial factors half the global factor: such a criterion gives twice the resistance of
    // its global-factor counterpart and never governs.
    return m_bUsePartialFactors ? m_dPartialShaft.Get() : m_dGlobalComp / 2.0;
}

double CIS_2911::GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const
{
    if (!compression)
        return m_dGlobalTension;
    if (IsGlobalFactorCriterion(criterion, solid))
        return m_dGlobalComp;
    // Has to use the same fallback as the shaft factor, or the doubling would not hold. With a
    // global factor of 2.5 both divisors become 1.25: a shaft of 1000 and a base of 500 give 1200
    // here against 600 under the global factor.
    return m_bUsePartialFactors ? m_dPartialBase.Get() : m_dGlobalComp / 2.0;
}

// Actions stay unfactored; the margin of safety sits wholly in the divisors of the resistances.
double CIS_2911::GetCriteriaLoadFactor(int, bool, bool) const { return 1.0; }

// Index 0 is the one material set that GetNumMaterialCombinations announces, so all criteria share
// the same resistances and differ in their factors and end conditions.
int CIS_2911::GetCriteriaMaterialCombinationIndex(int, bool, bool) const { return 0; }

// Supplies what is particular to IS 2911, namely the material limit settings and the formula of
// one criterion, and leaves the filling of results to the shared Fill. The two negative skin
// friction vectors are unnamed because no formula here uses them.
void CIS_2911::CalculateResistancesForAllCriteria(bool solid, double materialStrength, double area, bool compression,
                                                  std::vector<double>* externalShaft,
                                                  std::vector<double>* internalShaft,
                                                  std::vector<double>* internalShaftAuto,
                                                  std::vector<double>* sectionBase, std::vector<double>* pluggedBase,
                                                  std::vector<double>*, std::vector<double>*,
                                                  std::vector<double>* results, bool autoPlugging) const
{
    using namespace Varnek::CriteriaResistances;
    const CMaterialLimit limit{m_bLimitedByMaterialStrength, m_iCompressiveCalculationType,
                               m_dUserDefinedCompressiveStrength};
    const CResistanceVectors vectors{externalShaft, internalShaft, internalShaftAuto, sectionBase, pluggedBase};
    auto formula = [&](int criterion, double fs, double fb, const CLevelResistances& r) -> std::optional<double> {
        // Tension has no base term, and for a hollow section too it counts the external shaft
        // alone. The reduction factor multiplies before the safety factor divides: 900 with a
        // reduction of 0.8 and a factor of 3.0 gives 240.
        if (!compression)
            return r.m_ExternalShaft * m_dTensionReductionFactor / fs;
        if (solid)
            return r.m_ExternalShaft / fs + r.m_SectionBase / fb;
        // Global-factor criteria 0 to 2, then the partial-factor ones, each in the three end conditions.
        static constexpr PILE_END_CONDITION kEnds[] = {PLUGGED, UNPLUGGED, UNPLUGGED_AUTO};
        // The remainder picks the end condition in either group: index 1 (global) and index 4
        // (partial) both give UNPLUGGED. The order of kEnds must therefore match the hollow
        // compression table.
        return HollowCompression(kEnds[criterion % 3], fs, fb, r, autoPlugging);
    };
    // IS 2911 has no model factor.
    Fill(*this, solid, compression, materialStrength, area, limit, 1.0, vectors, results, formula);
}

// One set means that each resistance vector passed to CalculateResistancesForAllCriteria holds a
// single element.
int CIS_2911::GetNumMaterialCombinations() const { return 1; }

// The factor is 1.0 whether or not m_bMaterialFactorsEnabled is set; this method does not look at
// that option.
double CIS_2911::GetMaterialParameterFactor(int, int) const { return 1.0; }

int CIS_2911::GetNumActionFactorSets() const { return 1; }

void CIS_2911::GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                                 int& loadCombination, int& materialCombination,
                                                                 int& secondaryLoadCombination,
                                                                 int& negativeSkinFrictionMaterialCombination,
                                                                 PILE_END_CONDITION& endCondition) const
{
    // With one action set and one material set the four combination numbers are 1 for each
    // criterion. They are 1-based, unlike the 0 returned by GetCriteriaMaterialCombinationIndex.
    loadCombination = 1;
    materialCombination = 1;
    secondaryLoadCombination = 1;
    negativeSkinFrictionMaterialCombination = 1;
    // The default that holds for solid sections, for tension and for hollow criteria 1, 4 and 7
    // (the material strength).
    endCondition = PLUGGED;
    if (compression && !solid) {
        // The criterion number is 1-based here, so 2 and 5 are table indices 1 and 4, the
        // unplugged entries, and 3 and 6 are indices 2 and 5, the unplugged-auto ones.
        if (criterion == 2 || criterion == 5)
            endCondition = UNPLUGGED;
        else if (criterion == 3 || criterion == 6)
            endCondition = UNPLUGGED_AUTO;
    }
}

int CIS_2911::GetVers() const { return c_iVers; }

std::string CIS_2911::GetDesignApproachtype(DESIGN_APPROACH_TYPE approach) const
{
    return Varnek::CodeKeywords::KeywordOf(kIS2911DesignApproachKeywords, approach);
}

CIS_2911::DESIGN_APPROACH_TYPE CIS_2911::MapCStrToDesignApproachtype(const std::string& keyword) const
{
    // An unknown keyword comes back as NUM_DES_APPROACHES, which the check in Walk then refuses,
    // so a misspelt record is not taken for a valid approach.
    return static_cast<DESIGN_APPROACH_TYPE>(Varnek::CodeKeywords::ValueOf(kIS2911DesignApproachKeywords, keyword));
}

std::string CIS_2911::GetPiletype(PILE_TYPE type) const
{
    return Varnek::CodeKeywords::KeywordOf(kIS2911PileTypeKeywords, type);
}

CIS_2911::PILE_TYPE CIS_2911::MapCStrToPiletype(const std::string& keyword) const
{
    return static_cast<PILE_TYPE>(Varnek::CodeKeywords::ValueOf(kIS2911PileTypeKeywords, keyword));
}

void CIS_2911::SetPileType(PILE_TYPE type)
{
    // The count value is turned away as well; the caller gets no sign of a refusal and can compare
    // GetPileType afterwards.
    if (IsKnownPileType(type))
        m_ePileType = type;
}

// Stored fields, by version: approach, pile type, factors, critical depth and material factors (all
// versions); excess pile weight, density and N-gamma (2); the overburden limit (3, else on); the
// material-strength limit with its calculation type and strength (4, else off). A pile type without
// resistance factors, an approach of no criteria and a calculation type of neither kind are refused
// on reading.
template <class Self, class Io>
void CIS_2911::Walk(Self& self, Io&& io)
{
    // Reading and writing share this one walk, so both use the same field order. The sequence of
    // calls is the layout of positional records: a new field goes in behind the existing ones
    // under a higher Since, together with a raised c_iVers.
    constexpr bool reading = Varnek::CodeFields::kReading<Io>;
    auto approachKeyword = [&self](DESIGN_APPROACH_TYPE value) { return self.GetDesignApproachtype(value); };
    auto approachValue = [&self](const std::string& keyword) { return self.MapCStrToDesignApproachtype(keyword); };
    auto typeKeyword = [&self](PILE_TYPE value) { return self.GetPiletype(value); };
    auto typeValue = [&self](const std::string& keyword) { return self.MapCStrToPiletype(keyword); };

    // The tables' count values are no approach and no pile type.
    io.Enum(self.m_eDesApproach, Varnek::CodeFields::kDesignApproachID, approachKeyword, approachValue,
            [](DESIGN_APPROACH_TYPE approach) { return approach != NUM_DES_APPROACHES; });
    io.Enum(self.m_ePileType, Varnek::CodeFields::kPileTypeID, typeKeyword, typeValue,
            [](PILE_TYPE type) { return IsKnownPileType(type); });
    io.Field(self.m_dGlobalComp);
    io.Field(self.m_dGlobalTension);
    io.FlagInt(self.m_bUsePartialFactors);
    io.Field(self.m_dPartialShaft);
    io.Field(self.m_dPartialBase);
    io.Field(self.m_dTensionReductionFactor);
    io.FlagInt(self.m_bUseNumDiainCriticalDepth);
    io.Field(self.m_dCriticalDepth);
    io.FlagInt(self.m_bMaterialFactorsEnabled);
    // Nothing is assigned for a version 1 record, so these three settings keep what the object
    // held before the read, the constructor's defaults in a fresh object.
    if (io.Since(2)) {
        io.FlagInt(self.m_bExcessPileWeightConsidered);
        io.Field(self.m_dPileDensity);
        io.FlagInt(self.m_bNGammaConsidered);
    }
    // An older record sets the flag explicitly instead of keeping the object's current value. The
    // branch is compiled for reading alone, because Self is const when writing and could not be
    // assigned.
    if (io.Since(3))
        io.FlagInt(self.m_bLimitOverburdenToCriticalDepth);
    else if constexpr (reading)
        self.m_bLimitOverburdenToCriticalDepth = true;
    // The helper is called for every version and told through the flag whether the fields are
    // present, so that it can also deal with records older than version 4.
    Varnek::CodeFields::WalkMaterialStrength(io, io.Since(4), self.m_bLimitedByMaterialStrength,
                                             self.m_iCompressiveCalculationType,
                                             self.m_dUserDefinedCompressiveStrength);
}

CIS_2911& CIS_2911::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

// Writes in the current layout whatever version the settings were read from, so the version stored
// with the record has to be the one GetVers returns.
void CIS_2911::Write(Tarko::FileIO::CDataFile& file) const { Walk(*this, Tarko::FileIO::CFieldWriter(file, c_iVers)); }
