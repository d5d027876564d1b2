// CEC7: criteria, factor tables, keywords and stored settings of Eurocode 7 (EN 1997-1, Annex A).
#include "engine/design/EC7.h"

#include "engine/design/CodeKeywords.h"
#include "engine/design/CodeFields.h"
#include "engine/design/CriteriaResistances.h"

#include <algorithm>
#include <cassert>

namespace {

// Works out the capacity criteria of a pile under the chosen design approach, and stores the
// settings they depend on. The approach fixes how many criteria there are; an index into that list
// then leads to a description, a resistance set, a material set and an end condition.
// CalculateResistancesForAllCriteria hands a formula to Fill, which asks this object for the count
// and the factors and divides by the model factor. With the material limit on, compression gains
// one more criterion, and it must stay last. Reading and writing share one field walk, so the
// stored order is set in one place.
constexpr const char* kDesignApproachKeywords[] = {"DA1", "DA2", "DA3", "NUM_COMBS"};
// A keyword's position is its enumeration value, so the order must follow PILE_TYPE. The last
// entry doubles as the answer for unknown text or values.
constexpr const char* kPileTypeKeywords[] = {"DRIVEN", "BORED", "CFA", "NUM_PILE_TYPES"};

// The four outputs of a combination: load, material, secondary load, negative-skin-friction material.
struct Combination
{
    // These numbers count from 1, while GetCriteriaMaterialCombinationIndex counts from 0: DA3 has
    // material 2 here and index 1 there.
    int m_Load, m_Material, m_SecondaryLoad, m_NegativeSkinFrictionMaterial;
};
constexpr Combination kDA1C1{1, 1, 1, 1};
constexpr Combination kDA1C2{2, 1, 2, 2};
constexpr Combination kDA2{1, 1, 1, 1};
constexpr Combination kDA3{1, 2, 2, 2};

void Apply(const Combination& c, int& load, int& material, int& secondary, int& negative)
{
    load = c.m_Load;
    material = c.m_Material;
    secondary = c.m_SecondaryLoad;
    negative = c.m_NegativeSkinFrictionMaterial;
}

} // namespace

// Indexed by pile type, then resistance set, then component. Rows and columns must keep the order
// of the enumerations that GetCriteriaShaftFactor and GetCriteriaBaseFactor look them up with.
const double CEC7::RFACTORS_STR_GEO[3][4][4] = {
    {{1.0, 1.0, 1.0, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.3, 1.3, 1.3, 1.6}},   // DRIVEN
    {{1.25, 1.0, 1.15, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.6, 1.3, 1.5, 1.6}}, // BORED
    {{1.1, 1.0, 1.1, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.45, 1.3, 1.4, 1.6}},  // CFA
};

const double CEC7::AFACTORS_STR_GEO[2][2][2] = {
    {{1.35, 1.0}, {1.5, 0.0}}, // A1: permanent, variable
    {{1.0, 1.0}, {1.3, 0.0}},  // A2
};

// One row per material set, one column per soil parameter. The number of rows must agree with
// GetNumMaterialCombinations.
const double CEC7::MFACTORS_STR_GEO[2][5] = {
    {1.0, 1.0, 1.0, 1.0, 1.0},   // M1
    {1.25, 1.25, 1.4, 1.4, 1.0}, // M2
};

const double CEC7::EPSILON_3[7] = {1.4, 1.35, 1.33, 1.31, 1.29, 1.27, 1.25};
const double CEC7::EPSILON_4[7] = {1.4, 1.27, 1.23, 1.2, 1.15, 1.12, 1.08};

const double CEC7::AFACTORS_UPL[2][2] = {{1.0, 0.9}, {1.5, 0.0}};
const double CEC7::MFACTORS_UPL[3] = {1.25, 1.25, 1.4};
const double CEC7::RFACTORS_UPL[1] = {1.4};

const CCriteriaInfo CEC7::c_CriteriaInfoArray_Solid_Compression[5] = {
    CCriteriaInfo("DA1 C1"), CCriteriaInfo("DA1 C2"), CCriteriaInfo("DA2"), CCriteriaInfo("DA3"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CEC7::c_CriteriaInfoArray_Solid_Tension[5] = {CCriteriaInfo("DA1 C1"), CCriteriaInfo("DA1 C2"),
                                                                  CCriteriaInfo("DA2"), CCriteriaInfo("DA3"),
                                                                  CCriteriaInfo("Davo material compressive strength")};
// Four approach entries for each end condition, then the material criterion at 12.
// GetCriteriaDescription picks entries by position, so inserting or moving one means changing its
// index lists too.
const CCriteriaInfo CEC7::c_CriteriaInfoArray_Hollow_Compression[13] = {
    CCriteriaInfo("DA1 C1 [Plugged]"),
    CCriteriaInfo("DA1 C2 [Plugged]"),
    CCriteriaInfo("DA2 [Plugged]"),
    CCriteriaInfo("DA3 [Plugged]"),
    CCriteriaInfo("DA1 C1 [Unplugged]"),
    CCriteriaInfo("DA1 C2 [Unplugged]"),
    CCriteriaInfo("DA2 [Unplugged]"),
    CCriteriaInfo("DA3 [Unplugged]"),
    CCriteriaInfo("DA1 C1 [Unplugged-Auto]"),
    CCriteriaInfo("DA1 C2 [Unplugged-Auto]"),
    CCriteriaInfo("DA2 [Unplugged-Auto]"),
    CCriteriaInfo("DA3 [Unplugged-Auto]"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CEC7::c_CriteriaInfoArray_Hollow_Tension[5] = {
    CCriteriaInfo("DA1 C1 [Shaft Tension]"), CCriteriaInfo("DA1 C2 [Shaft Tension]"),
    CCriteriaInfo("DA2 [Shaft Tension]"), CCriteriaInfo("DA3 [Shaft Tension]"),
    CCriteriaInfo("Davo material compressive strength")};

// The number after each default is the name id the field is stored under, so changing one would
// cut the field off from existing files. The stress dimension lets the strength be shown in the
// user's unit.
CEC7::CEC7()
    : m_bModelPileProcedure(false, 694),
      m_dModelFactor(1.0, 695),
      m_iPersistedOption(1, 696),
      m_bLoadTransfer(false, 697),
      m_bNSFasLoad(true, 698),
      m_bBS8004SLS_Active(false, 704),
      m_dShaftFoS_Comp(1.2, 705),
      m_dShaftFoS_Tens(1.2, 706),
      m_bLimitedByMaterialStrength(false, 643),
      m_iCompressiveCalculationType(0, 647),
      m_dUserDefinedCompressiveStrength(0.0, 651, Tarko::DIMENSION_STRESS)
{
}

CEC7::CEC7(const CEC7& other) = default;

CEC7& CEC7::operator=(const CEC7& other) = default;

CEC7::~CEC7() = default;

// The caller owns the new object. A derived class needs its own override, or its clone would be
// cut down to a plain CEC7.
CEC7* CEC7::Clone() const { return new CEC7(*this); }

double CEC7::GetCompressionCapacity(double, double, double, int&, CDesignResultCombinationsCollection*) const
{
    return 0.0;
}

double CEC7::GetTensionCapacity(double, double, int&) const { return 0.0; }

// Open sections in compression have three end conditions, so DA1 with its two combinations gives 3
// x 2 = 6 criteria, and 7 with the material limit. An unknown approach gives 0, or 1 in
// compression with the limit on.
int CEC7::GetNumCriteria(bool compression, bool solid) const
{
    const bool hollowCompression = compression && !solid;
    int count = 0;
    switch (m_eDesignApproach) {
    case DA1: count = hollowCompression ? 6 : 2; break;
    case DA2:
    case DA3: count = hollowCompression ? 3 : 1; break;
    default: count = 0; break;
    }
    // Asked through the method and not the field, because CEC7_UK keeps material-strength fields
    // of its own.
    if (compression && IsCompressiveCapacityLimitedByPileMaterialStrength())
        ++count;
    return count;
}

std::string CEC7::GetCriteriaDescription(int criterion, bool compression, bool solid) const
{
    // The material criterion is the last compression criterion whatever the approach, so that a code
    // whose approach has no criteria of its own still names the one criterion it has.
    if (compression && IsCompressiveCapacityLimitedByPileMaterialStrength() &&
        criterion == GetNumCriteria(compression, solid) - 1) {
        return solid ? c_CriteriaInfoArray_Solid_Compression[4].m_strDescription
                     : c_CriteriaInfoArray_Hollow_Compression[12].m_strDescription;
    }
    if (compression && !solid) {
        // Each list turns the index within one approach into a position in the 13-entry table. For
        // DA1, index 3 gives entry 5, "DA1 C2 [Unplugged]".
        static constexpr int kDA1Entries[] = {0, 1, 4, 5, 8, 9, 12};
        static constexpr int kDA2Entries[] = {2, 6, 10, 12};
        static constexpr int kDA3Entries[] = {3, 7, 11, 12};
        int entry = 0;
        // The index goes straight into the lists below, so it must be 0 to 6 for DA1 and 0 to 3
        // for DA2 and DA3.
        assert(criterion >= 0 && criterion < (m_eDesignApproach == DA1 ? 7 : 4) && "criterion within the list");
        switch (m_eDesignApproach) {
        case DA1: entry = kDA1Entries[criterion]; break;
        case DA2: entry = kDA2Entries[criterion]; break;
        case DA3: entry = kDA3Entries[criterion]; break;
        default: entry = 0; break;
        }
        return c_CriteriaInfoArray_Hollow_Compression[entry].m_strDescription;
    }
    // The three tables share one layout, DA1 C1, DA1 C2, DA2, DA3 and material, so the same entry
    // number serves whichever is chosen.
    const CCriteriaInfo* table =
        solid ? (compression ? c_CriteriaInfoArray_Solid_Compression : c_CriteriaInfoArray_Solid_Tension)
              : c_CriteriaInfoArray_Hollow_Tension;
    int entry = 0;
    switch (m_eDesignApproach) {
    case DA1:
        assert(criterion >= 0 && criterion < 3 && "criterion within the list");
        entry = criterion == 2 ? 4 : criterion;
        break;
    case DA2: entry = criterion == 0 ? 2 : 4; break;
    case DA3: entry = criterion == 0 ? 3 : 4; break;
    default: entry = 0; break;
    }
    return table[entry].m_strDescription;
}

namespace {

// The resistance set a criterion divides by, or the fixed factor of a criterion without one (1.0
// for the DA1 material criterion, 0.0 for an index outside the list or an unknown approach).
struct FactorRule
{
    bool m_HasSet;
    int m_Set;
    double m_Fixed;
};

// Which resistance set a criterion uses: DA1 C1 R1 and C2 R4 (even and odd indices in the hollow
// compression list; indices 0 and 1 elsewhere, 2 being the material criterion), DA2 R2, DA3 R3.
FactorRule ResistanceSet(CEC7::DESIGN_APPROACH_TYPE approach, int criterion, bool hollowCompression)
{
    switch (approach) {
    case CEC7::DA1:
        // C1 and C2 alternate through the end conditions, so parity is enough: index 4, C1 of the
        // third condition, takes R1 and index 5 takes R4.
        if (hollowCompression)
            return {true, criterion % 2 == 0 ? CEC7::R1 : CEC7::R4, 0.0};
        if (criterion == 0)
            return {true, CEC7::R1, 0.0};
        if (criterion == 1)
            return {true, CEC7::R4, 0.0};
        return {false, 0, criterion == 2 ? 1.0 : 0.0};
    case CEC7::DA2: return {true, CEC7::R2, 0.0};
    case CEC7::DA3: return {true, CEC7::R3, 0.0};
    // Fill does not divide by this 0.0: an unknown approach has at most the material criterion,
    // which is handled before factors are fetched.
    default: return {false, 0, 0.0};
    }
}

} // namespace

double CEC7::GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const
{
    const FactorRule rule = ResistanceSet(m_eDesignApproach, criterion, compression && !solid);
    if (!rule.m_HasSet)
        return rule.m_Fixed;
    // The pile type is used directly as a row number, so NUM_PILE_TYPES must not get this far;
    // SetPileType and the reading of stored fields both keep it out.
    assert(IsKnownPileType(m_ePileType) && "pile type has a row of resistance factors");
    return RFACTORS_STR_GEO[m_ePileType][rule.m_Set][compression ? SHAFT_COMPRESSION : SHAFT_TENSION];
}

double CEC7::GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const
{
    const FactorRule rule = ResistanceSet(m_eDesignApproach, criterion, compression && !solid);
    if (!rule.m_HasSet)
        return rule.m_Fixed;
    if (!compression)
        return kNoFactor; // no base term in tension
    assert(IsKnownPileType(m_ePileType) && "pile type has a row of resistance factors");
    return RFACTORS_STR_GEO[m_ePileType][rule.m_Set][BASE];
}

// The action set counts from 0: set 0 gives 1.35 for an unfavourable permanent load, set 1 gives
// 1.3 for an unfavourable variable one.
double CEC7::GetCriteriaLoadFactor(int actionSet, bool permanent, bool favourable) const
{
    return AFACTORS_STR_GEO[actionSet][permanent ? 0 : 1][favourable ? 1 : 0];
}

// Chooses which element of the solver's resistance vectors a criterion uses. The choice depends on
// the approach alone, so both DA1 combinations share set 0.
int CEC7::GetCriteriaMaterialCombinationIndex(int, bool, bool) const { return m_eDesignApproach == DA3 ? 1 : 0; }

// The vectors hold one resistance per material set, and results gets one value per criterion. For
// a solid driven pile under DA2 with shaft 550 and base 330, both divided by 1.1, the sum is 500 +
// 300 = 800; a model factor of 1.25 then leaves 640.
void CEC7::CalculateResistancesForAllCriteria(bool solid, double materialStrength, double area, bool compression,
                                              std::vector<double>* externalShaft, std::vector<double>* internalShaft,
                                              std::vector<double>* internalShaftAuto, std::vector<double>* sectionBase,
                                              std::vector<double>* pluggedBase, std::vector<double>*,
                                              std::vector<double>*, std::vector<double>* results,
                                              bool autoPlugging) const
{
    using namespace Varnek::CriteriaResistances;
    const CMaterialLimit limit{IsCompressiveCapacityLimitedByPileMaterialStrength(), GetCompressiveCalculationType(),
                               GetUserDefinedCompressiveStrength()};
    const CResistanceVectors vectors{externalShaft, internalShaft, internalShaftAuto, sectionBase, pluggedBase};
    auto formula = [&](int criterion, double fs, double fb, const CLevelResistances& r) -> std::optional<double> {
        // In tension the outer shaft alone resists, for solid and open sections alike, so the base
        // factor is not used.
        if (!compression)
            return r.m_ExternalShaft / fs;
        if (solid)
            return r.m_ExternalShaft / fs + r.m_SectionBase / fb;
        // DA1 lists C1 and C2 of each end condition in turn; DA2 and DA3 one criterion per condition.
        static constexpr PILE_END_CONDITION kEnds[] = {PLUGGED, UNPLUGGED, UNPLUGGED_AUTO};
        // Integer division groups the DA1 pairs: criteria 4 and 5 both give condition 2,
        // auto-plugging. The material criterion would fall outside the three conditions, but Fill
        // deals with it without calling the formula.
        const int condition = m_eDesignApproach == DA1 ? criterion / 2 : criterion;
        assert(condition >= 0 && condition < 3 && "criterion within the list");
        return HollowCompression(kEnds[condition], fs, fb, r, autoPlugging);
    };
    // GetModelFactor is used and not the stored number, so that the model-pile procedure can
    // switch the factor to 1.0.
    Fill(*this, solid, compression, materialStrength, area, limit, GetModelFactor(), vectors, results, formula);
}

int CEC7::GetNumMaterialCombinations() const { return 2; }

double CEC7::GetMaterialParameterFactor(int materialSet, int parameter) const
{
    return MFACTORS_STR_GEO[materialSet][parameter];
}

int CEC7::GetNumActionFactorSets() const { return 2; }

// Criteria count from 1 here, unlike the 0-based index of the other methods. A number with no
// combination, such as 0 or the material criterion, leaves the four combination outputs as the
// caller set them, so they should be initialised before the call.
void CEC7::GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                             int& loadCombination, int& materialCombination,
                                                             int& secondaryLoadCombination,
                                                             int& negativeSkinFrictionMaterialCombination,
                                                             PILE_END_CONDITION& endCondition) const
{
    const Combination* first = nullptr;
    switch (m_eDesignApproach) {
    case DA1: first = &kDA1C1; break;
    case DA2: first = &kDA2; break;
    case DA3: first = &kDA3; break;
    default: break;
    }
    auto apply = [&](const Combination& c) {
        Apply(c, loadCombination, materialCombination, secondaryLoadCombination,
              negativeSkinFrictionMaterialCombination);
    };

    if (solid || !compression) {
        // Set before the criterion is looked at, so this branch gives an end condition even for a
        // number that has no combination.
        endCondition = PLUGGED;
        if (criterion == 1 && first)
            apply(*first);
        else if (criterion == 2 && m_eDesignApproach == DA1)
            apply(kDA1C2);
        return;
    }

    static constexpr PILE_END_CONDITION kEnds[] = {PLUGGED, UNPLUGGED, UNPLUGGED_AUTO};
    if (m_eDesignApproach == DA1 && criterion >= 1 && criterion <= 6) {
        // Odd numbers are C1 and even ones C2. Criterion 4 gives C2, and (4 - 1) / 2 = 1 makes it
        // unplugged.
        apply(criterion % 2 == 1 ? kDA1C1 : kDA1C2);
        endCondition = kEnds[(criterion - 1) / 2];
    } else if ((m_eDesignApproach == DA2 || m_eDesignApproach == DA3) && criterion >= 1 && criterion <= 3) {
        apply(*first);
        endCondition = kEnds[criterion - 1];
    }
}

int CEC7::GetVers() const { return c_iVers; }

// The stored factor is left untouched while the model-pile procedure is on, so it applies again
// once the procedure is off.
double CEC7::GetModelFactor() const { return m_bModelPileProcedure ? 1.0 : m_dModelFactor.Get(); }

// The factor depends on the number of soil profiles. With none there is nothing to correlate, and
// 1.0 leaves the resistance unchanged.
double CEC7::GetCorrelationFactor(bool xi4, int numProfiles) const
{
    if (numProfiles <= 0)
        return 1.0;
    const double* table = xi4 ? EPSILON_4 : EPSILON_3;
    // Entries for 1, 2, 3, 4, 5, 7 and 10 profiles: 6 takes the value for 5, 7 to 9 that for 7.
    int entry = 6;
    // For 6 profiles min(5, 4) gives entry 4, so xi3 is 1.29; 8 profiles use entry 5, which is
    // 1.27, and 10 or more keep the last entry.
    if (numProfiles <= 6)
        entry = std::min(numProfiles - 1, 4);
    else if (numProfiles <= 9)
        entry = 5;
    const double factor = table[entry];
    if (xi4 || !m_bLoadTransfer)
        return factor;
    // One profile gives 1.4 / 1.1 = 1.273. The floor of 1.0 is not reached with the present table,
    // whose smallest entry gives 1.25 / 1.1 = 1.136.
    return std::max(factor / 1.1, 1.0);
}

std::string CEC7::GetDesignApproachtype(DESIGN_APPROACH_TYPE approach) const
{
    return Varnek::CodeKeywords::KeywordOf(kDesignApproachKeywords, approach);
}

// Unknown text becomes NUM_COMBS and not an error here; the field walk then refuses that value on
// reading.
CEC7::DESIGN_APPROACH_TYPE CEC7::MapCStrToDesignApproachtype(const std::string& keyword) const
{
    return static_cast<DESIGN_APPROACH_TYPE>(Varnek::CodeKeywords::ValueOf(kDesignApproachKeywords, keyword));
}

std::string CEC7::GetPiletype(PILE_TYPE type) const { return Varnek::CodeKeywords::KeywordOf(kPileTypeKeywords, type); }

CEC7::PILE_TYPE CEC7::MapCStrToPiletype(const std::string& keyword) const
{
    return static_cast<PILE_TYPE>(Varnek::CodeKeywords::ValueOf(kPileTypeKeywords, keyword));
}

// An unknown type is ignored and the previous one kept, because the factor tables have no row for
// it.
void CEC7::SetPileType(PILE_TYPE type)
{
    if (IsKnownPileType(type))
        m_ePileType = type;
}

bool CEC7::IsCompressiveCapacityLimitedByPileMaterialStrength() const { return m_bLimitedByMaterialStrength; }
void CEC7::SetCompressiveCapacityLimitedByPileMaterialStrength(bool on) { m_bLimitedByMaterialStrength = on; }
int CEC7::GetCompressiveCalculationType() const { return m_iCompressiveCalculationType; }
void CEC7::SetCompressiveCalculationType(int type) { m_iCompressiveCalculationType = type; }
double CEC7::GetUserDefinedCompressiveStrength() const { return m_dUserDefinedCompressiveStrength; }
void CEC7::SetUserDefinedCompressiveStrength(double strength) { m_dUserDefinedCompressiveStrength = strength; }
// Keeps the pointer and not a copy, so the unit set must outlive its use here. Copies of this
// object share the same pointer.
void CEC7::SetUnit(const Tarko::Data::CUnit* unit) { m_pUnit = unit; }

// Stored fields after the common head: from version 2 the material-strength limit (a YES/NO word),
// its calculation type and the user-defined strength; version 1 has no limit.
template <class Self, class Io>
void CEC7::Walk(Self& self, Io&& io)
{
    // The same walk reads and writes: Self is const when writing. The common head must come first,
    // as that is the stored order.
    WalkCommonHead(self, io);
    // When an older record is read, the three fields are reset, so an object that is being reused
    // does not keep its earlier limit.
    Varnek::CodeFields::WalkMaterialStrength(io, io.Since(2), self.m_bLimitedByMaterialStrength,
                                             self.m_iCompressiveCalculationType,
                                             self.m_dUserDefinedCompressiveStrength);
}

CEC7& CEC7::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

// Writes the current version's layout, whichever version the object was read from.
void CEC7::Write(Tarko::FileIO::CDataFile& file) const { Walk(*this, Tarko::FileIO::CFieldWriter(file, c_iVers)); }
