// CEC7_UK: criteria, factor tables and stored settings of Eurocode 7 with the UK National Annex.
#include "engine/design/EC7_UK.h"

#include "engine/design/CodeFields.h"
#include "engine/design/CriteriaResistances.h"

#include <cassert>

namespace {

// Evaluates pile capacity under DA1 with the UK factors, plus optional serviceability and material
// criteria. The option flags decide how many criteria exist, and a criterion's number, together
// with load direction and section type, selects its text, factors and end condition. The number
// maps to a factor kind, the kind to a table row, and the resulting divisors reach the resistance
// formula, with the model factor passed alongside. Numbering is therefore shared state in effect:
// the description lists, the kind mapping, the formula and the combination lookup must change
// together. One walk serves both reading and writing of the settings.
constexpr int kR1Row = 0;

} // namespace

// The middle index is kR1Row for C1 and R4Row() for C2, so the rows must stay in the order R1, R4
// not verified, R4 verified. For a BORED base in C2 the divisor falls from 2.0 to 1.7 once
// serviceability is verified.
const double CEC7_UK::RFACTORS_STR_GEO_UK[3][3][4] = {
    {{1.0, 1.0, 1.0, 1.0}, {1.7, 1.5, 1.7, 2.0}, {1.5, 1.3, 1.5, 1.7}}, // DRIVEN
    {{1.0, 1.0, 1.0, 1.0}, {2.0, 1.6, 2.0, 2.0}, {1.7, 1.4, 1.7, 1.7}}, // BORED
    {{1.0, 1.0, 1.0, 1.0}, {2.0, 1.6, 2.0, 2.0}, {1.7, 1.4, 1.7, 1.7}}, // CFA
};

// Unlike CEC7's table this one has no weight density column, so the parameter index ends at 3.
const double CEC7_UK::MFACTORS_STR_GEO_UK[2][4] = {
    {1.0, 1.0, 1.0, 1.0},   // M1
    {1.25, 1.25, 1.4, 1.4}, // M2
};

const double CEC7_UK::EPSILON_3_UK[7] = {1.55, 1.47, 1.42, 1.38, 1.36, 1.33, 1.3};
const double CEC7_UK::EPSILON_4_UK[7] = {1.55, 1.39, 1.33, 1.29, 1.26, 1.2, 1.15};
const double CEC7_UK::AFACTORS_UPL_UK[2][2] = {{1.1, 0.9}, {1.5, 0.0}};
const double CEC7_UK::MFACTORS_UPL_UK[3] = {1.25, 1.25, 1.4};
const double CEC7_UK::RFACTORS_UPL_UK[3][3] = {{1.25, 1.1, 1.6}, {1.25, 1.1, 1.6}, {1.25, 1.1, 1.6}};

// The position in each list is the criterion number with the options switched on. The material
// criterion stays last, because GetCriteriaDescription jumps to it when the serviceability entries
// are left out.
const CCriteriaInfo CEC7_UK::c_CriteriaInfoArray_Solid_Compression[4] = {
    CCriteriaInfo("DA1 C1"), CCriteriaInfo("DA1 C2"), CCriteriaInfo("BS8004:2015 SLS"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CEC7_UK::c_CriteriaInfoArray_Solid_Tension[3] = {
    CCriteriaInfo("DA1 C1 [Shaft Tension]"), CCriteriaInfo("DA1 C2 [Shaft Tension]"),
    CCriteriaInfo("BS8004:2015 SLS Check [Shaft Tension]")};
// C1 and C2 alternate per end condition (0 to 5), the serviceability check follows in the same
// order of conditions (6 to 8), then the material criterion (9). KindOf and the resistance formula
// derive kind and condition arithmetically from this order.
const CCriteriaInfo CEC7_UK::c_CriteriaInfoArray_Hollow_Compression[10] = {
    CCriteriaInfo("DA1 C1 [Plugged]"),
    CCriteriaInfo("DA1 C2 [Plugged]"),
    CCriteriaInfo("DA1 C1 [Unplugged]"),
    CCriteriaInfo("DA1 C2 [Unplugged]"),
    CCriteriaInfo("DA1 C1 [Unplugged-Auto]"),
    CCriteriaInfo("DA1 C2 [Unplugged-Auto]"),
    CCriteriaInfo("BS8004:2015 SLS Check [Plugged]"),
    CCriteriaInfo("BS8004:2015 SLS Check [Unplugged]"),
    CCriteriaInfo("BS8004:2015 SLS Check [Unplugged-Auto]"),
    CCriteriaInfo("Davo material compressive strength")};
const CCriteriaInfo CEC7_UK::c_CriteriaInfoArray_Hollow_Tension[3] = {
    CCriteriaInfo("DA1 C1 [Shaft Tension]"), CCriteriaInfo("DA1 C2 [Shaft Tension]"),
    CCriteriaInfo("BS8004:2015 SLS Check [Shaft Tension]")};

// A new object counts as unverified by load tests, which gives the model factor 1.4 and the higher
// R4 row.
CEC7_UK::CEC7_UK()
    : m_bMLVerification(false, 699),
      m_bSLSVerification(false, 700),
      m_dA1_NSF_Factor(1.0, 701),
      m_dA2_NSF_Factor(1.0, 702),
      m_bDetailedResults(false, 703),
      m_bLimitedByMaterialStrength(false, 644),
      m_iCompressiveCalculationType(0, 648),
      m_dUserDefinedCompressiveStrength(0.0, 652, Tarko::DIMENSION_STRESS)
{
    // These three belong to CEC7, so the initializer list cannot name them; they are assigned once
    // the base has been built. Walk repeats the same values for records older than version 4.
    m_bBS8004SLS_Active = false;
    m_dShaftFoS_Comp = 1.2;
    m_dShaftFoS_Tens = 1.2;
}

// The unit pointer is copied as a pointer, so copies share one unit object that none of them owns.
CEC7_UK::CEC7_UK(const CEC7_UK& other) = default;

CEC7_UK& CEC7_UK::operator=(const CEC7_UK& other) = default;

CEC7_UK::~CEC7_UK() = default;

// Copies through the derived type, so the UK settings survive when the caller only holds a CEC7.
// The caller takes over the new object.
CEC7_UK* CEC7_UK::Clone() const { return new CEC7_UK(*this); }

// A hollow pile in compression with both options on has 2 * 3 + 3 + 1 = 10 criteria, and 7 without
// the serviceability check. Tension has 2 or 3, for hollow piles too, since the material limit
// concerns compression only.
int CEC7_UK::GetNumCriteria(bool compression, bool solid) const
{
    // DA1 C1 and C2 in each end condition, then the serviceability criteria in the same conditions.
    const int conditions = (compression && !solid) ? 3 : 1;
    int count = 2 * conditions;
    if (m_bBS8004SLS_Active)
        count += conditions;
    if (compression && m_bLimitedByMaterialStrength)
        ++count;
    return count;
}

// Criteria count from 0 here and must lie below GetNumCriteria for the same arguments and
// settings.
std::string CEC7_UK::GetCriteriaDescription(int criterion, bool compression, bool solid) const
{
    if (compression && solid) {
        // Without the serviceability check the material criterion follows C2 directly.
        const int entry = (!m_bBS8004SLS_Active && criterion == 2) ? 3 : criterion;
        assert(entry >= 0 && entry < 4 && "criterion within the list");
        return c_CriteriaInfoArray_Solid_Compression[entry].m_strDescription;
    }
    if (compression) {
        // Without the serviceability check the material criterion directly follows the six C1 and
        // C2 entries, so number 6 has to skip to entry 9.
        const int entry = (!m_bBS8004SLS_Active && criterion == 6) ? 9 : criterion;
        assert(entry >= 0 && entry < 10 && "criterion within the list");
        return c_CriteriaInfoArray_Hollow_Compression[entry].m_strDescription;
    }
    assert(criterion >= 0 && criterion < 3 && "criterion within the list");
    return solid ? c_CriteriaInfoArray_Solid_Tension[criterion].m_strDescription
                 : c_CriteriaInfoArray_Hollow_Tension[criterion].m_strDescription;
}

namespace {

// What a UK criterion divides its shaft and base resistances by.
enum class UKFactorKind {
    R1,             // DA1 C1
    R4,             // DA1 C2
    SERVICEABILITY, // BS8004:2015 shaft-only factor of safety, no base term
    MATERIAL,       // the material criterion: 1.0, no base term
    OTHER           // no such criterion
};

// Keeps the numbering in one place for the shaft and base factors, so both choose the same row for
// a criterion.
UKFactorKind KindOf(int criterion, bool compression, bool solid)
{
    if (compression && !solid) {
        // Even numbers are C1 and odd ones C2: criterion 3 is C2 of the unplugged condition and
        // yields R4.
        if (criterion >= 0 && criterion <= 5)
            return criterion % 2 == 0 ? UKFactorKind::R1 : UKFactorKind::R4;
        if (criterion >= 6 && criterion <= 8)
            return UKFactorKind::SERVICEABILITY;
        return criterion == 9 ? UKFactorKind::MATERIAL : UKFactorKind::OTHER;
    }
    // Solid compression and both tension cases have a single end condition and share this
    // numbering; the tension lists end at 2.
    switch (criterion) {
    case 0: return UKFactorKind::R1;
    case 1: return UKFactorKind::R4;
    case 2: return UKFactorKind::SERVICEABILITY;
    case 3: return UKFactorKind::MATERIAL;
    default: return UKFactorKind::OTHER;
    }
}

} // namespace

// Pile type, factor set and load direction index the table. BORED in C2 without verification gives
// 1.6 in compression and 2.0 in tension.
double CEC7_UK::GetCriteriaShaftFactor(int criterion, bool compression, bool solid) const
{
    assert(IsKnownPileType(m_ePileType) && "pile type has a row of resistance factors");
    const int column = compression ? SHAFT_COMPRESSION : SHAFT_TENSION;
    switch (KindOf(criterion, compression, solid)) {
    case UKFactorKind::R1: return RFACTORS_STR_GEO_UK[m_ePileType][kR1Row][column];
    case UKFactorKind::R4: return RFACTORS_STR_GEO_UK[m_ePileType][R4Row()][column];
    // With a factor of safety of 1.2 and a model factor of 1.4 this returns about 0.857; a shaft
    // resistance of 1000 becomes 1000 / 0.857 / 1.4, about 833, which equals 1000 / 1.2.
    case UKFactorKind::SERVICEABILITY:
        // Divided by the model factor, which the resistance is divided by again: the check then
        // works out to the shaft resistance over the shaft-only factor of safety.
        return (compression ? m_dShaftFoS_Comp : m_dShaftFoS_Tens) / GetModelFactor();
    case UKFactorKind::MATERIAL: return 1.0;
    case UKFactorKind::OTHER: break;
    }
    return kNoFactor;
}

// Where a criterion has no base term, as in tension, the result is kNoFactor: dividing by the
// largest double reduces the base share to practically nothing, so formulas need no special case.
double CEC7_UK::GetCriteriaBaseFactor(int criterion, bool compression, bool solid) const
{
    assert(IsKnownPileType(m_ePileType) && "pile type has a row of resistance factors");
    switch (KindOf(criterion, compression, solid)) {
    case UKFactorKind::R1: return compression ? RFACTORS_STR_GEO_UK[m_ePileType][kR1Row][BASE] : kNoFactor;
    case UKFactorKind::R4: return compression ? RFACTORS_STR_GEO_UK[m_ePileType][R4Row()][BASE] : kNoFactor;
    case UKFactorKind::SERVICEABILITY:
    case UKFactorKind::MATERIAL: return kNoFactor;
    case UKFactorKind::OTHER: break;
    }
    return 1.0;
}

double CEC7_UK::GetCriteriaLoadFactor(int, bool, bool) const { return 1.0; }

// C1 and C2 share one index because Eurocode 7 takes pile resistances in DA1 with M1 in both
// combinations; the margin of C2 comes from R4 instead.
int CEC7_UK::GetCriteriaMaterialCombinationIndex(int, bool, bool) const { return 0; }

// The two unnamed vectors are those of negative skin friction, which plays no part in these
// resistances.
void CEC7_UK::CalculateResistancesForAllCriteria(bool solid, double materialStrength, double area, bool compression,
                                                 std::vector<double>* externalShaft, std::vector<double>* internalShaft,
                                                 std::vector<double>* internalShaftAuto,
                                                 std::vector<double>* sectionBase, std::vector<double>* pluggedBase,
                                                 std::vector<double>*, std::vector<double>*,
                                                 std::vector<double>* results, bool autoPlugging) const
{
    using namespace Varnek::CriteriaResistances;
    const CMaterialLimit limit{m_bLimitedByMaterialStrength, m_iCompressiveCalculationType,
                               m_dUserDefinedCompressiveStrength};
    const CResistanceVectors vectors{externalShaft, internalShaft, internalShaftAuto, sectionBase, pluggedBase};
    // Applies only the partial factors; the model factor goes to Fill separately. For a solid
    // BORED pile in C2 without verification, shaft 1000 and base 800 give 1000 / 1.6 + 800 / 2.0 =
    // 1025, and 1025 / 1.4 is about 732.
    auto formula = [&](int criterion, double fs, double fb, const CLevelResistances& r) -> std::optional<double> {
        // Tension relies on the external shaft alone, for hollow piles as well.
        if (!compression)
            return r.m_ExternalShaft / fs;
        if (solid)
            return r.m_ExternalShaft / fs + r.m_SectionBase / fb;
        // C1 and C2 of each end condition in turn (0 to 5), then one serviceability criterion per condition.
        static constexpr PILE_END_CONDITION kEnds[] = {PLUGGED, UNPLUGGED, UNPLUGGED_AUTO};
        // Criterion 5 gives 5 / 2 = 2, unplugged-auto; criterion 7 gives 7 - 6 = 1, unplugged. The
        // material criterion has no end condition and must not get here: 9 - 6 = 3 lies beyond
        // kEnds.
        const int condition = criterion < 6 ? criterion / 2 : criterion - 6;
        assert(condition >= 0 && condition < 3 && "criterion within the list");
        return HollowCompression(kEnds[condition], fs, fb, r, autoPlugging);
    };
    Fill(*this, solid, compression, materialStrength, area, limit, GetModelFactor(), vectors, results, formula);
}

int CEC7_UK::GetNumMaterialCombinations() const { return 2; }

// Both indices count from 0 and go straight into the table, so materialSet must be 0 or 1 and
// parameter 0 to 3. Set 1 with parameter 2 gives 1.4, the M2 factor on cu.
double CEC7_UK::GetMaterialParameterFactor(int materialSet, int parameter) const
{
    return MFACTORS_STR_GEO_UK[materialSet][parameter];
}

// Counts A1 and A2; the load combination 3 reported for serviceability is not a factor set of its
// own.
int CEC7_UK::GetNumActionFactorSets() const { return 2; }

// Criteria count from 1 here, whereas the description and factor methods count from 0. A number
// without a case leaves the four combination outputs untouched, so the caller must initialise
// them.
void CEC7_UK::GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, bool solid,
                                                                int& loadCombination, int& materialCombination,
                                                                int& secondaryLoadCombination,
                                                                int& negativeSkinFrictionMaterialCombination,
                                                                PILE_END_CONDITION& endCondition) const
{
    auto set = [&](int load, int material, int secondary, int negative) {
        loadCombination = load;
        materialCombination = material;
        secondaryLoadCombination = secondary;
        negativeSkinFrictionMaterialCombination = negative;
    };

    if (compression && !solid) {
        if (criterion < 1 || criterion > 9)
            return;
        static constexpr PILE_END_CONDITION kEnds[] = {PLUGGED, UNPLUGGED, UNPLUGGED_AUTO};
        if (criterion >= 7) {
            set(3, 1, 1, 1); // serviceability: actions unfactored
            endCondition = kEnds[criterion - 7];
        } else if (criterion % 2 == 1) {
            set(1, 1, 1, 1);
            // Subtracting 1 before halving pairs the one-based numbers: 3 and 4 both give 1, the
            // unplugged condition.
            endCondition = kEnds[(criterion - 1) / 2];
        } else {
            set(2, 1, 2, 2);
            // C2 keeps M1 for the resistance but reports 2 for negative skin friction, which
            // Eurocode 7 treats as an unfavourable action and factors with M2.
            endCondition = kEnds[(criterion - 1) / 2];
        }
        return;
    }

    endCondition = PLUGGED;
    switch (criterion) {
    case 1: set(1, 1, 1, 1); break;
    case 2: set(2, 1, 2, 2); break;
    case 3:
        if (compression)
            set(3, 1, 3, 1);
        else
            set(3, 1, 1, 1);
        break;
    default: break;
    }
}

// This is the UK class's own constant, which hides CEC7's. Raise it together with a new Since
// block in Walk, as Write stores records under it.
int CEC7_UK::GetVers() const { return c_iVers; }

// Replaces the adjustable factor of CEC7: a value given to SetModelFactor has no influence on this
// result.
double CEC7_UK::GetModelFactor() const { return m_bMLVerification ? 1.2 : 1.4; }

bool CEC7_UK::IsCompressiveCapacityLimitedByPileMaterialStrength() const { return m_bLimitedByMaterialStrength; }
void CEC7_UK::SetCompressiveCapacityLimitedByPileMaterialStrength(bool on) { m_bLimitedByMaterialStrength = on; }
int CEC7_UK::GetCompressiveCalculationType() const { return m_iCompressiveCalculationType; }
void CEC7_UK::SetCompressiveCalculationType(int type) { m_iCompressiveCalculationType = type; }
double CEC7_UK::GetUserDefinedCompressiveStrength() const { return m_dUserDefinedCompressiveStrength; }
void CEC7_UK::SetUserDefinedCompressiveStrength(double strength) { m_dUserDefinedCompressiveStrength = strength; }
// Only the pointer is kept, so the unit must outlive its use by this object and its copies.
void CEC7_UK::SetUnit(const Tarko::Data::CUnit* unit) { m_pUnit = unit; }

// Stored fields, by version: the common Eurocode head and the two verification switches (all
// versions); the factors on negative skin friction (2); detailed results (3); the serviceability
// check with its shaft-only factors (4, else off and 1.2); the material-strength limit with its
// calculation type and strength (5, else off).
template <class Self, class Io>
void CEC7_UK::Walk(Self& self, Io&& io)
{
    constexpr bool reading = Varnek::CodeFields::kReading<Io>;
    // The common head comes first, and the order of the calls below is the stored order; moving
    // one would break existing records.
    WalkCommonHead(self, io);
    io.FlagInt(self.m_bMLVerification);
    io.FlagInt(self.m_bSLSVerification);
    // A version 1 record leaves both factors as they stand, which is 1.0 in a newly constructed
    // object.
    if (io.Since(2)) {
        io.Field(self.m_dA1_NSF_Factor);
        io.Field(self.m_dA2_NSF_Factor);
    }
    if (io.Since(3))
        io.FlagInt(self.m_bDetailedResults);
    if (io.Since(4)) {
        io.FlagInt(self.m_bBS8004SLS_Active);
        io.Field(self.m_dShaftFoS_Comp);
        io.Field(self.m_dShaftFoS_Tens);
    } else if constexpr (reading) {
        // The object being read into may hold other settings, so an older record has to reset them
        // explicitly. Writing passes a const object, to which these assignments would not compile;
        // if constexpr drops them there.
        self.m_bBS8004SLS_Active = false;
        self.m_dShaftFoS_Comp = 1.2;
        self.m_dShaftFoS_Tens = 1.2;
    }
    // Called for all versions, with the version test as an argument, so that a record older than 5
    // still switches the limit off.
    Varnek::CodeFields::WalkMaterialStrength(io, io.Since(5), self.m_bLimitedByMaterialStrength,
                                             self.m_iCompressiveCalculationType,
                                             self.m_dUserDefinedCompressiveStrength);
}

// The version is that of the stored record, not c_iVers; it decides which blocks of Walk are read.
CEC7_UK& CEC7_UK::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void CEC7_UK::Write(Tarko::FileIO::CDataFile& file) const { Walk(*this, Tarko::FileIO::CFieldWriter(file, c_iVers)); }
