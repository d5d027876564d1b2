// AnalysisOptions: defaults, keyword tables, design-code ownership, factor queries and both file forms.
#include "engine/model/AnalysisOptions.h"

#include "engine/design/CodeFields.h"
#include "engine/design/CodeKeywords.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/design/RecordWalk.h"

#include "framework/DataFile.h"
#include "framework/File.h"
#include "framework/RecordIo.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Holds the analysis settings, answers queries about the factors in force, and reads and writes
// the settings in a keyed and a positional form. Read and Write share Walk, which visits the
// fields in one fixed order and calls WalkDesignCode for the block owned by the design code. The
// calculation method steers most of this: it decides whether the design code is consulted, changed
// or stored, so it is walked before the code. ReplaceDesignCode keeps the code's enumerator and
// its object in step.
constexpr const char* kUnknownType = "Unknown Type";

// Each table serves both directions, enumerator to keyword and keyword to enumerator. The
// spellings are part of the keyed file form, so a changed keyword no longer matches files already
// written.
constexpr const char* kCalcMethKeywords[] = {"WORKING_LOAD", "DESIGN_RESISTANCE", "CODE_BASED"};
constexpr const char* kEStressKeywords[] = {"AUTOMATIC", "USER DEFINED"};
constexpr const char* kDatumKeywords[] = {"DEPTH", "DEPTH_MUDLINE", "ELEVATION", "USER_DEF"};
constexpr const char* kIncTypeKeywords[] = {"LOAD_ONLY", "DISP_ONLY", "LOAD_AND_DISP"};
constexpr const char* kDesignCodeKeywords[] = {"EC7", "EC7_UK", "IS2911"};
constexpr const char* kSettCalcMethKeywords[] = {"ELASTIC_PLASTIC", "T_Z"};
// The last keyword begins with a blank: stored files spell it so.
constexpr const char* kNegSFKeywords[] = {"LEGACY", "CONSIDER_INTERNAL_NSF", "IGNORE_INTERNAL_NSF",
                                          " LEGACY_INCREMENT_FREE"};

constexpr Tarko::JsonNameID kDesignCodeVersionID = 633;
// The keyword members of the enumerations.
constexpr Tarko::JsonNameID kCalcMethodID = 594;
constexpr Tarko::JsonNameID kEStressID = 603;
constexpr Tarko::JsonNameID kIncTypeID = 611;
constexpr Tarko::JsonNameID kDatumID = 613;
constexpr Tarko::JsonNameID kDesignCodeID = 632;
constexpr Tarko::JsonNameID kSettCalcMethodID = 637;
constexpr Tarko::JsonNameID kNegSFHandlerID = 640;

// A design code stored in a file must name one of the three classes; any other value would leave
// the code's data to be parsed by the wrong class.
void CheckStoredDesignCode(int code)
{
    if (code < AnalysisOptions::EC7 || code > AnalysisOptions::IS2911)
        throw std::runtime_error("read error (design code " + std::to_string(code) + ")");
}

} // namespace

// Clones the other's code, so two holders never share one object; an empty holder copies as empty.
COwnedDesignCode::COwnedDesignCode(const COwnedDesignCode& other)
    : m_Code(other.m_Code ? other.m_Code->Clone() : nullptr)
{
}

COwnedDesignCode& COwnedDesignCode::operator=(const COwnedDesignCode& other)
{
    // Clone runs before reset is entered, so if cloning throws, the code held so far stays in
    // place.
    if (this != &other)
        m_Code.reset(other.m_Code ? other.m_Code->Clone() : nullptr);
    return *this;
}

bool COwnedDesignCode::operator==(const COwnedDesignCode& other) const
{
    // With at least one side empty, the pointers are equal only when both are empty.
    if (!m_Code || !other.m_Code)
        return m_Code == other.m_Code;
    // Two clones have different addresses, so the objects are handed over for comparison instead
    // of the pointers.
    return Varnek::SameCode(*m_Code, *other.m_Code);
}

// Starts with a code object in place, because the factor query and the file walk use the pointer
// without testing it for null.
AnalysisOptions::AnalysisOptions() : Tarko::BaseEntity(0), m_pDesignCode(new CEC7) {}

AnalysisOptions::AnalysisOptions(const AnalysisOptions& other) = default;

AnalysisOptions& AnalysisOptions::operator=(const AnalysisOptions& other) = default;

AnalysisOptions::~AnalysisOptions() = default;

// The caller owns the returned object.
AnalysisOptions* AnalysisOptions::Clone() const { return new AnalysisOptions(*this); }

std::string AnalysisOptions::GetDesignOp(CALC_METH value) const
{
    return Varnek::CodeKeywords::KeywordOf(kCalcMethKeywords, value, kUnknownType);
}

AnalysisOptions::CALC_METH AnalysisOptions::MapCStrToDesignOp(const std::string& keyword) const
{
    return static_cast<CALC_METH>(Varnek::CodeKeywords::ValueOf(kCalcMethKeywords, keyword));
}

std::string AnalysisOptions::GetEStress(EFF_STRESS_CALC value) const
{
    return Varnek::CodeKeywords::KeywordOf(kEStressKeywords, value, kUnknownType);
}

AnalysisOptions::EFF_STRESS_CALC AnalysisOptions::MapCStrToEStress(const std::string& keyword) const
{
    return static_cast<EFF_STRESS_CALC>(Varnek::CodeKeywords::ValueOf(kEStressKeywords, keyword));
}

std::string AnalysisOptions::GetDatum(DATUM value) const
{
    return Varnek::CodeKeywords::KeywordOf(kDatumKeywords, value, kUnknownType);
}

AnalysisOptions::DATUM AnalysisOptions::MapCStrToDatum(const std::string& keyword) const
{
    return static_cast<DATUM>(Varnek::CodeKeywords::ValueOf(kDatumKeywords, keyword));
}

std::string AnalysisOptions::GetIncType(INC_TYPE value) const
{
    return Varnek::CodeKeywords::KeywordOf(kIncTypeKeywords, value, kUnknownType);
}

AnalysisOptions::INC_TYPE AnalysisOptions::MapCStrToIncrementType(const std::string& keyword) const
{
    return static_cast<INC_TYPE>(Varnek::CodeKeywords::ValueOf(kIncTypeKeywords, keyword));
}

std::string AnalysisOptions::GetDesignCode(DESIGN_CODE value) const
{
    return Varnek::CodeKeywords::KeywordOf(kDesignCodeKeywords, value, kUnknownType);
}

AnalysisOptions::DESIGN_CODE AnalysisOptions::MapCStrToDesignCode(const std::string& keyword) const
{
    return static_cast<DESIGN_CODE>(Varnek::CodeKeywords::ValueOf(kDesignCodeKeywords, keyword));
}

std::string AnalysisOptions::GetSettlementCalcMethod(SETT_CALC_METH value) const
{
    return Varnek::CodeKeywords::KeywordOf(kSettCalcMethKeywords, value, kUnknownType);
}

AnalysisOptions::SETT_CALC_METH AnalysisOptions::MapCStrToSettlementCalculationMethod(const std::string& keyword) const
{
    return static_cast<SETT_CALC_METH>(Varnek::CodeKeywords::ValueOf(kSettCalcMethKeywords, keyword));
}

std::string AnalysisOptions::GetNegativeSkinFriction(NEG_SF_HANDLER value) const
{
    return Varnek::CodeKeywords::KeywordOf(kNegSFKeywords, value, kUnknownType);
}

AnalysisOptions::NEG_SF_HANDLER AnalysisOptions::MapCStrToNegNSF(const std::string& keyword) const
{
    return static_cast<NEG_SF_HANDLER>(Varnek::CodeKeywords::ValueOf(kNegSFKeywords, keyword));
}

// Installs a new object even when the code is unchanged, so the settings of the old one are lost.
// A value outside the three cases returns before either the object or the enumerator changes.
void AnalysisOptions::ReplaceDesignCode(DESIGN_CODE code)
{
    switch (code) {
    case EC7: m_pDesignCode.reset(new CEC7); break;
    case EC7_UK: m_pDesignCode.reset(new CEC7_UK); break;
    case IS2911: m_pDesignCode.reset(new CIS_2911); break;
    default: return;
    }
    m_eDesCode = code;
}

void AnalysisOptions::SetDesCode(DESIGN_CODE code)
{
    // Does nothing outside the code-based method. Naming the current code again keeps its object
    // and the settings in it, unlike a call to ReplaceDesignCode.
    if (m_eDesignOp == CODE_BASED && code != m_eDesCode)
        ReplaceDesignCode(code);
}

void AnalysisOptions::ResetDesignCode()
{
    // A default-constructed object supplies the initial code and profile count, so those defaults
    // are not repeated here. ReplaceDesignCode is called directly because SetDesCode would ignore
    // an unchanged code or another method.
    const AnalysisOptions fresh;
    ReplaceDesignCode(fresh.m_eDesCode);
    m_iNumProfiles = fresh.m_iNumProfiles;
}

bool AnalysisOptions::IsDesignResistanceBasedApproach() const
{
    // Under the code-based method the code decides: EC7 and EC7_UK count as design resistance,
    // while IS2911 counts as working load in IsWorkingLoadBasedApproach.
    return m_eDesignOp == DESIGN_RESISTANCE ||
           (m_eDesignOp == CODE_BASED && (m_eDesCode == EC7 || m_eDesCode == EC7_UK));
}

bool AnalysisOptions::IsWorkingLoadBasedApproach() const
{
    return m_eDesignOp == WORKING_LOAD || (m_eDesignOp == CODE_BASED && m_eDesCode == IS2911);
}

int AnalysisOptions::GetNumMaterialDesignFactorSets() const
{
    // Only the two EC7 codes under the code-based method have two sets; IS2911 and the other
    // methods have one.
    return (m_eDesignOp == CODE_BASED && (m_eDesCode == EC7 || m_eDesCode == EC7_UK)) ? 2 : 1;
}

double AnalysisOptions::GetMaterialParameterFactor(int factorSet, int parameter) const
{
    // The code object exists under the other methods too, but must not affect them, so the neutral
    // factor is returned without asking it.
    if (m_eDesignOp != CODE_BASED)
        return 1.0;
    return m_pDesignCode->GetMaterialParameterFactor(factorSet, parameter);
}

double AnalysisOptions::GetWLCriteriaShaftFactor(int criterion, bool compression, bool solid) const
{
    // Tension has two criteria, 0 for the shaft and 1 with a factor of 1.0, whether the section is
    // solid or hollow. Any other number gives 0.0, which callers must not divide by.
    if (!compression) {
        if (criterion == 0)
            return m_dShaftOnlyFOS_T_WL;
        return criterion == 1 ? 1.0 : 0.0;
    }
    if (solid) {
        switch (criterion) {
        case 0: return m_fPartialShaftFOS_WL.Get();
        case 1: return m_fGlobalFos_WL.Get();
        case 2: return m_fShaftOnlyFOS_WL.Get();
        case 3: return 1.0;
        default: return 0.0;
        }
    }
    // Hollow sections repeat partial, global and shaft-only for the plugged, unplugged and
    // auto-plugging conditions; criterion 9 is the limiting stress.
    if (criterion >= 0 && criterion <= 8) {
        // The remainder gives the factor and the quotient the plugging condition: criterion 5 is 5
        // % 3 = 2, the shaft-only factor of the second condition, and criterion 6 starts the third
        // with the partial factor.
        switch (criterion % 3) {
        case 0: return m_fPartialShaftFOS_WL.Get();
        case 1: return m_fGlobalFos_WL.Get();
        default: return m_fShaftOnlyFOS_WL.Get();
        }
    }
    return criterion == 9 ? 1.0 : 0.0;
}

// Resets the settings listed here but keeps the choice of design code, whose object is made anew.
// The method is already WORKING_LOAD by then, so the code has to be renewed through
// ReplaceDesignCode; SetDesCode would do nothing.
void AnalysisOptions::Empty()
{
    m_eDesignOp = WORKING_LOAD;
    m_fGlobalFos_WL = 0.0f;
    m_fPartialShaftFOS_WL = 0.0f;
    m_fPartialBaseFOS_WL = 0.0f;
    m_fShaftResfact_DR = 0.0f;
    m_fBaseResfact_DR = 0.0f;
    m_fLimitPileStress_WL = 0.0f;
    m_fRBound = 0.0f;
    m_fRigidBoundaryLevel = 0.0f;
    m_fShaftOnlyFOS_WL = 1.1f;
    m_iCalcProf_RM = 0;
    m_fPileBaseDepth_RM = 0.0f;
    m_fRangeTop_RM = 0.0f;
    m_fRangeBase_RM = 0.0f;
    m_iNumberInc_RM = 0;
    m_fPileTopPosition_RM = 0.0f;
    m_eEStress = AUTOMATIC;
    m_bCalcSettlements = false;
    m_bCalcCapacity = false;
    m_bMultipleStages = false;
    m_bLimitingPileStress_WL = false;
    m_eDatum = ELEVATION;
    m_fPoissonRatio_Soil = 0.25f;
    m_fYoungsModulus_Above_ToeLevel = 2.0e7f;
    m_fYoungsModulus_Below_ToeLevel = 4.0e7f;
    m_iNum_Pile_Elements = 10;
    m_iNum_Load_Inc = 1;
    m_bIncludeSoilAboveBase = true;
    m_eIncType = LOAD_AND_DISP;
    m_iOutputFreq = 1;
    m_bGlobalFOS_WL = true;
    m_bPartialFOS_WL = true;
    m_bShaftOnlyFOS_WL = true;
    // A fresh object of the stored code rather than none, so that every later query of the code
    // finds one.
    ReplaceDesignCode(m_eDesCode);
    m_iNumProfiles = 1;
    m_bFixedHead = false;
    m_iFixedStage = 1;
    m_eNegSFHandler = CONSIDER_INTERNAL_NSF;
}

// The design-code block. Keyed: 632 the code keyword (read through SetDesCode, which acts only under
// the code-based method), 633 the version of the code's data, the code's own members in the same
// object, 634 the number of profiles; written only under the code-based method. Positional, from
// version 11: under the code-based method the code, the code data version, the code's data and (from
// version 14) the number of profiles; otherwise versions 11 to 13 hold a code that replaces the object
// whatever the method, with its data, and version 14 holds one ignored int. Versions 12 and 13 hold the
// number of profiles after the block.
template <class Self, class Io>
void AnalysisOptions::WalkDesignCode(Self& self, Io&& io)
{
    // One pair of converters serves reading and writing, so both use the same keywords.
    auto codeKeyword = [&self](DESIGN_CODE value) { return self.GetDesignCode(value); };
    auto codeValue = [&self](const std::string& keyword) { return self.MapCStrToDesignCode(keyword); };

    if constexpr (Varnek::kReading<Io>) {
        if (io.IsJson()) {
            // The options write the code's members only under the code-based method.
            if (self.m_eDesignOp != CODE_BASED && !io.File().HasMember(kDesignCodeID))
                return;
            // Read into a local and not into m_eDesCode: if the member were overwritten first,
            // SetDesCode would see no change and keep the object of the previous code.
            DESIGN_CODE code = self.m_eDesCode;
            io.Enum(code, kDesignCodeID, codeKeyword, codeValue);
            self.SetDesCode(code);
            // Has to follow SetDesCode, since the starting value is the data version of the class
            // now held. That version stands when the record does not give one.
            Tarko::Storage<int> codeVersion(self.m_pDesignCode->GetVers(), kDesignCodeVersionID);
            io.Field(codeVersion);
            self.m_pDesignCode->Read(io.File(), codeVersion);
            io.Count(self.m_iNumProfiles);
            return;
        }
        const int version = io.Version();
        // The count for records that store none: those before version 12, and those from version
        // 14 on under another method.
        self.m_iNumProfiles = 1;
        if (version < 11) {
            // No code is stored before version 11, so the object is reset to a new EC7 whatever it
            // held.
            self.ReplaceDesignCode(EC7);
            return;
        }
        // Versions 11 to 13 take this branch under every method. For example, a version 12
        // working-load record holds a code, its data version and its data here, then the profile
        // count read further down. From version 15 on, another method has nothing to read in this
        // block.
        if (self.m_eDesignOp == CODE_BASED || version <= 13) {
            int code = 0;
            io.Plain(code);
            // Must come before the casts below, because ReplaceDesignCode ignores an unknown code
            // and the object already held would go on to read the data.
            CheckStoredDesignCode(code);
            // SetDesCode keeps the object when the code is the same, and its settings are then
            // read over. Under another method SetDesCode would do nothing, so the object is
            // replaced directly.
            if (self.m_eDesignOp == CODE_BASED)
                self.SetDesCode(static_cast<DESIGN_CODE>(code));
            else
                self.ReplaceDesignCode(static_cast<DESIGN_CODE>(code));
            int codeVersion = 0;
            io.Plain(codeVersion);
            self.m_pDesignCode->Read(io.File(), codeVersion);
            // The version test keeps the count from being read twice: versions 12 and 13 take it
            // after the block, under either method.
            if (self.m_eDesignOp == CODE_BASED && version >= 14)
                io.Count(self.m_iNumProfiles);
        } else if (version == 14) {
            // Read only to move past it, so that the fields after the block start at the right
            // place.
            int ignored = 0;
            io.Plain(ignored);
        }
        if (version == 12 || version == 13)
            io.Count(self.m_iNumProfiles);
    } else {
        if (self.m_eDesignOp != CODE_BASED)
            return;
        if (io.IsJson()) {
            io.Enum(self.m_eDesCode, kDesignCodeID, codeKeyword, codeValue);
            io.Field(Tarko::Storage<int>(self.m_pDesignCode->GetVers(), kDesignCodeVersionID));
        } else {
            // Plain values without ids: the reader takes the code first to pick the class, then
            // the data version that class needs to read its data.
            io.Plain(static_cast<int>(self.m_eDesCode));
            io.Plain(self.m_pDesignCode->GetVers());
        }
        self.m_pDesignCode->Write(io.File());
        io.Count(self.m_iNumProfiles);
    }
}

// Field order and version gates of both forms (the keyed form takes the same order and no gates).
template <class Self, class Io>
void AnalysisOptions::Walk(Self& self, Io&& io)
{
    // A compile-time constant, because Write passes a const object: the branches that assign
    // defaults would not compile for the writer unless if constexpr removed them.
    constexpr bool reading = Varnek::kReading<Io>;
    // Fields that only old positional records hold.
    const bool oldPositional = reading && !io.IsJson();
    const int version = io.Version();

    // First in the record, since WalkDesignCode and SetDesCode depend on the method already being
    // known.
    io.Enum(
        self.m_eDesignOp, kCalcMethodID, [&self](CALC_METH v) { return self.GetDesignOp(v); },
        [&self](const std::string& k) { return self.MapCStrToDesignOp(k); });
    io.Field(self.m_fGlobalFos_WL);
    io.Field(self.m_fPartialShaftFOS_WL);
    io.Field(self.m_fPartialBaseFOS_WL);
    io.Field(self.m_fShaftOnlyFOS_WL);
    io.Field(self.m_fShaftResfact_DR);
    io.Field(self.m_fBaseResfact_DR);
    io.Field(self.m_fLimitPileStress_WL);
    if constexpr (reading) {
        // These five values sit between the limiting stress and m_fRBound, so they must be read at
        // this point even though the writer no longer stores them.
        if (oldPositional && version < 7) {
            io.Plain(self.m_iCalcProf_RM);
            io.Plain(self.m_fPileBaseDepth_RM);
            io.Plain(self.m_fRangeTop_RM);
            io.Plain(self.m_fRangeBase_RM);
            // Stored as a float and truncated; a value no int can hold is damage.
            float increments = 0.0f;
            io.Plain(increments);
            // The limit of 2.0e9 lies below the largest 32-bit int, 2147483647, so the cast below
            // stays in range; 12.7 becomes 12.
            if (!(std::isfinite(increments) && std::fabs(increments) < 2.0e9f))
                throw std::runtime_error("read error");
            self.m_iNumberInc_RM = static_cast<int>(increments);
        }
    }
    io.Field(self.m_fRBound);
    io.Enum(
        self.m_eEStress, kEStressID, [&self](EFF_STRESS_CALC v) { return self.GetEStress(v); },
        [&self](const std::string& k) { return self.MapCStrToEStress(k); });
    if constexpr (reading) {
        // Only versions 5 and 6 hold this value, and it comes just ahead of the datum.
        if (oldPositional && (version == 5 || version == 6))
            io.Plain(self.m_fPileTopPosition_RM);
    }
    // There is no default for older records: a version 4 record leaves the datum, and the settings
    // of the version 6 group below, as the object had them.
    if (io.Since(5)) {
        io.Enum(
            self.m_eDatum, kDatumID, [&self](DATUM v) { return self.GetDatum(v); },
            [&self](const std::string& k) { return self.MapCStrToDatum(k); });
    }
    if (io.Since(6)) {
        io.FlagInt(self.m_bCalcSettlements);
        io.FlagInt(self.m_bCalcCapacity);
        io.Field(self.m_fRigidBoundaryLevel);
        io.Field(self.m_fPoissonRatio_Soil);
        io.Field(self.m_fYoungsModulus_Above_ToeLevel);
        io.Field(self.m_fYoungsModulus_Below_ToeLevel);
        io.Field(self.m_iNum_Pile_Elements);
        io.Field(self.m_iNum_Load_Inc);
        io.FlagInt(self.m_bIncludeSoilAboveBase);
    }
    if (io.Since(8)) {
        io.Enum(
            self.m_eIncType, kIncTypeID, [&self](INC_TYPE v) { return self.GetIncType(v); },
            [&self](const std::string& k) { return self.MapCStrToIncrementType(k); });
    } else if constexpr (reading) {
        // Older records get LOAD_ONLY, which differs from the LOAD_AND_DISP that Empty sets.
        self.m_eIncType = LOAD_ONLY;
    }
    if (io.Since(9))
        io.Field(self.m_iOutputFreq);
    else if constexpr (reading)
        self.m_iOutputFreq = 1;
    if (io.Since(10)) {
        io.FlagInt(self.m_bGlobalFOS_WL);
        io.FlagInt(self.m_bPartialFOS_WL);
        io.FlagInt(self.m_bShaftOnlyFOS_WL);
        io.FlagInt(self.m_bLimitingPileStress_WL);
    } else if constexpr (reading) {
        // Records without these switches get all four on, including the stress limit that Empty
        // turns off.
        self.m_bGlobalFOS_WL = true;
        self.m_bPartialFOS_WL = true;
        self.m_bShaftOnlyFOS_WL = true;
        self.m_bLimitingPileStress_WL = true;
    }
    // From here the tension settings are stored on their own. The defaults in the other branch use
    // factors read earlier in this walk, so this group cannot move ahead of them.
    if (io.Since(11)) {
        io.FlagInt(self.m_bWLCalcComp);
        io.FlagInt(self.m_bWLCalcTens);
        io.FlagInt(self.m_bShaftOnlyFOS_T_WL);
        io.FlagInt(self.m_bLimitingPileStress_T_WL);
        io.Field(self.m_dShaftOnlyFOS_T_WL);
        io.Field(self.m_dLimitingPileStress_T_WL);
        io.FlagInt(self.m_bDRCalcComp);
        io.FlagInt(self.m_bDRCalcTens);
        io.Field(self.m_dModelComp);
        io.Field(self.m_dModelTens);
        io.Field(self.m_dTotalFactor_DR);
        io.Field(self.m_dShaft_T_DR);
    } else if constexpr (reading) {
        // The tension and design-resistance settings start from the compression factors of the time.
        self.m_bWLCalcComp = true;
        self.m_bWLCalcTens = true;
        self.m_bShaftOnlyFOS_T_WL = true;
        self.m_bLimitingPileStress_T_WL = true;
        self.m_bDRCalcComp = true;
        self.m_bDRCalcTens = true;
        self.m_dModelComp = 1.0;
        self.m_dModelTens = 1.0;
        const float partial = self.m_fPartialShaftFOS_WL;
        const float global = self.m_fGlobalFos_WL;
        // Takes the larger safety factor: with partial 1.5 and global 2.0 the tension shaft factor
        // becomes 2.0.
        self.m_dShaftOnlyFOS_T_WL = partial < global ? global : partial;
        self.m_dLimitingPileStress_T_WL = self.m_fLimitPileStress_WL.Get();
        const float shaft = self.m_fShaftResfact_DR;
        const float base = self.m_fBaseResfact_DR;
        // Takes the smaller resistance factor: with shaft 1.2 and base 1.1 the total becomes 1.1,
        // while the tension shaft factor keeps 1.2.
        self.m_dTotalFactor_DR = base < shaft ? base : shaft;
        self.m_dShaft_T_DR = shaft;
    }
    // The block's place is part of the positional form: after the version 11 fields and before
    // those of version 13.
    WalkDesignCode(self, io);
    if (io.Since(13)) {
        io.FlagInt(self.m_bDRPartialFactors);
        io.FlagInt(self.m_bDRGlobalFactors);
    } else if constexpr (reading) {
        self.m_bDRPartialFactors = true;
        self.m_bDRGlobalFactors = true;
    }
    if (io.Since(15)) {
        io.Enum(
            self.m_eSettCalcMethod, kSettCalcMethodID,
            [&self](SETT_CALC_METH v) { return self.GetSettlementCalcMethod(v); },
            [&self](const std::string& k) { return self.MapCStrToSettlementCalculationMethod(k); });
    } else if constexpr (reading) {
        self.m_eSettCalcMethod = ELASTIC_PLASTIC;
    }
    // Older records have no default here either, so the fixed-head settings stay as they were
    // before the read.
    if (io.Since(16)) {
        io.FlagInt(self.m_bFixedHead);
        io.Field(self.m_iFixedStage);
    }
    if (io.Since(17)) {
        // Keyed: the keyword; the raw int written after it belongs to the positional form and
        // leaves the keyed file as it is. Positional: the raw int only.
        auto handlerKeyword = [&self](NEG_SF_HANDLER v) { return self.GetNegativeSkinFriction(v); };
        auto handlerValue = [&self](const std::string& k) { return self.MapCStrToNegNSF(k); };
        if (io.IsJson())
            io.Enum(self.m_eNegSFHandler, kNegSFHandlerID, handlerKeyword, handlerValue);
        if constexpr (reading) {
            if (!io.IsJson()) {
                int handler = 0;
                // The number is tested only if the read succeeded, and it must match a known
                // option before it is cast to the enumeration.
                if (!Tarko::FileIO::ReadIntFromFile(io.File().File(), &handler) ||
                    !Tarko::FileIO::CFieldReader::IsOption<NEG_SF_HANDLER>(handler, handlerKeyword, handlerValue))
                    throw std::runtime_error("read error");
                self.m_eNegSFHandler = static_cast<NEG_SF_HANDLER>(handler);
            }
        } else {
            // Copied to an int because the write takes the address of one, and an enumeration need
            // not be stored as an int.
            const int handler = self.m_eNegSFHandler;
            if (!Tarko::FileIO::WriteIntToFile(io.File().File(), &handler))
                throw std::runtime_error("read error");
        }
    } else if constexpr (reading) {
        // Records before version 17 get LEGACY, not the CONSIDER_INTERNAL_NSF that Empty sets.
        self.m_eNegSFHandler = LEGACY;
    }
    if (io.Since(18))
        io.FlagInt(self.m_bMultipleStages);
    else if constexpr (reading)
        self.m_bMultipleStages = true;
    // The version gate is passed in as a flag, so the shared walk is called for every record and
    // learns from it whether the fields are present.
    Varnek::CodeFields::WalkMaterialStrength(io, io.Since(19), self.m_bLimitedByMaterialStrength,
                                             self.m_iCompressiveCalculationType,
                                             self.m_dUserDefinedCompressiveStrength);
}

AnalysisOptions& AnalysisOptions::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    // Fields are read straight into this object, so if the walk throws, those already read keep
    // their new values.
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void AnalysisOptions::Write(Tarko::FileIO::CDataFile& file) const
{
    // Writes with the current version number whatever version was read, so an old record gains the
    // newer fields when it is saved again.
    Walk(*this, Tarko::FileIO::CFieldWriter(file, m_iVers));
}
