// PileDrainedMaterial: defaults, keyword tables, factor sets and both file forms.
#include "engine/model/PileDrainedMaterial.h"

#include "engine/design/RecordWalk.h"

#include "framework/DataFile.h"
#include "framework/RecordIo.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace {

constexpr const char* kSFCompMethodKeywords[] = {"BETA", "EARTH_PRESSURE", "DIRECT_QS"};
constexpr const char* kEBCompMethodKeywords[] = {"USER_SPEC_NQ", "BEREZANTZEV", "BOLTON",
                                                 "DIRECT_QB",    "IS_2911",     "VESIC"};

constexpr Tarko::JsonNameID kNqFactorCountID = 762;
constexpr Tarko::JsonNameID kNqFactorsID = 763;
constexpr Tarko::JsonNameID kSFCompMethodID = 737;
constexpr Tarko::JsonNameID kEBCompMethodID = 760;
constexpr Tarko::JsonNameID kLSFEffTypeID = 761;

} // namespace

PileDrainedMaterial::PileDrainedMaterial(int number) : PileBaseMaterial(number) {}

PileDrainedMaterial::PileDrainedMaterial(const Tarko::FileIO::CDataFile& file, int version) : PileDrainedMaterial(0)
{
    Read(file, version);
}

PileDrainedMaterial* PileDrainedMaterial::Clone() const { return new PileDrainedMaterial(*this); }

PileDrainedMaterial& PileDrainedMaterial::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void PileDrainedMaterial::Write(Tarko::FileIO::CDataFile& file) const
{
    Walk(*this, Tarko::FileIO::CFieldWriter(file, GetVersion()));
}

// Positional: (version 2 on) the common part's version, the common part at that version (1 when
// not stored), then the drained fields; the Nq factors from version 3; Ed and Ko from version 4.
// Flags are ints. Keyed: the common part, then the same members with the methods as keywords, the
// flags as "YES"/"NO" and the Nq factor count written beside its array. The Nq factors hold as many
// as the common part's qb factors, when the record holds those (one per factor set each).
template <class Self, class Io>
void PileDrainedMaterial::Walk(Self& self, Io&& io)
{
    // The record's first list per factor set, which its own list must match in length (reading).
    std::optional<Tarko::FileIO::CFactorSetList> first;
    if constexpr (Varnek::kReading<Io>) {
        int baseVersion = io.Version();
        if (!io.IsJson()) {
            baseVersion = 1;
            if (io.Since(2)) {
                io.Field(self.m_BaseMaterialVersion);
                baseVersion = self.m_BaseMaterialVersion;
            }
        }
        self.PileBaseMaterial::Read(io.File(), baseVersion);
        first = self.FirstFactorSetList(io.File(), baseVersion);
    } else {
        if (!io.IsJson())
            io.Plain(PileBaseMaterial::GetVersion());
        self.PileBaseMaterial::Write(io.File());
    }

    // The first records stored a yes/no choice between the beta and the earth-pressure method.
    io.Enum(
        self.m_SFCompMethod, kSFCompMethodID, [](int value) { return GetSFCompMethod(value); }, MapCStrToSFCompMethod,
        io.Since(2) ? Tarko::FileIO::EOptionNumber::OPTION : Tarko::FileIO::EOptionNumber::CONVERTED);
    if constexpr (Varnek::kReading<Io>) {
        if (!io.Since(2))
            self.m_SFCompMethod = self.m_SFCompMethod == 0 ? BETA : EARTH_PRESSURE;
    }
    io.Field(self.m_Beta);
    io.Field(self.m_Delta);
    io.FlagInt(self.m_HoriEff);
    io.Field(self.m_K);
    io.Field(self.m_KTop);
    io.Field(self.m_KBase);
    io.Enum(self.m_LSFEffType, kLSFEffTypeID, GetDrainedSFLimitingMethod, MapCStrToDrainedSFLimitingMethod);
    io.Field(self.m_LSFEff);
    io.Enum(self.m_EBCompMethod, kEBCompMethodID, GetEBComputationMethod, MapCStrToEBComputationMethod);
    io.Field(self.m_Nq);
    io.Field(self.m_Phi);
    io.Field(self.m_PhiD);
    io.Field(self.m_PhiCv);
    io.Field(self.m_Id);
    io.FlagInt(self.m_LEBEffSpec);
    io.Field(self.m_LEBEff);
    // The Nq-phi selection: 1 and 2 the standard curves, 3 on the model's Nq-phi curves, which follow
    // the materials in the file. Records before version 5 counted it from 0 (the largest int is left
    // as it is rather than overflow).
    io.ListNumber(self.m_NonLinear, io.Since(5) ? 1 : 0);
    if constexpr (Varnek::kReading<Io>) {
        if (!io.Since(5) && self.m_NonLinear.Get() < std::numeric_limits<int>::max())
            self.m_NonLinear = self.m_NonLinear + 1;
    }
    if (io.Since(3)) {
        // Keyed: the list's length beside it.
        Tarko::Storage<int> count(static_cast<int>(self.m_NqFactors.size()), kNqFactorCountID, 0);
        if (io.IsJson())
            io.Field(count);
        io.FactorSetNumbers(self.m_NqFactors, kNqFactorsID, kFactorMemberID, first);
        if constexpr (Varnek::kReading<Io>) {
            if (io.IsJson())
                io.File().HoldCount(kNqFactorCountID, count.Get(), self.m_NqFactors.size());
        }
    }
    if (io.Since(4)) {
        io.Field(self.m_Ed);
        io.Field(self.m_Ko);
    }
}

void PileDrainedMaterial::Empty()
{
    PileBaseMaterial::Empty();
    m_SFCompMethod = BETA;
    m_Beta = 0.0f;
    m_Delta = 0.0f;
    m_HoriEff = false;
    m_K = 0.0f;
    m_KTop = 0.0f;
    m_KBase = 0.0f;
    m_LSFEffType = NONE;
    m_LSFEff = 0.0f;
    m_EBCompMethod = USER_SPEC_NQ;
    m_Nq = 0.0f;
    m_Phi = 0.0f;
    m_PhiD = 0.0f;
    m_PhiCv = 0.0f;
    m_Id = 0.0f;
    m_LEBEffSpec = false;
    m_LEBEff = 0.0f;
    m_NonLinear = 0;
    m_BaseMaterialVersion = 0;
    m_Ed = 0.0f;
    m_Ko = 0.0f;
    m_NqFactors.clear();
}

void PileDrainedMaterial::ResetMaterialFactorSets(int count)
{
    ResetBaseFactorSets(count);
    m_NqFactors.assign(static_cast<std::size_t>(count > 0 ? count : 0), 1.0f);
}

std::string PileDrainedMaterial::GetSFCompMethod(int value) { return KeywordOf(kSFCompMethodKeywords, BETA, value); }

PileDrainedMaterial::DRAINED_SF_COMP_METH PileDrainedMaterial::MapCStrToSFCompMethod(const std::string& keyword)
{
    return static_cast<DRAINED_SF_COMP_METH>(ValueOf(kSFCompMethodKeywords, BETA, keyword));
}

std::string PileDrainedMaterial::GetEBComputationMethod(int value)
{
    return KeywordOf(kEBCompMethodKeywords, USER_SPEC_NQ, value);
}

PileDrainedMaterial::DRAINED_EB_COMP_METH PileDrainedMaterial::MapCStrToEBComputationMethod(const std::string& keyword)
{
    return static_cast<DRAINED_EB_COMP_METH>(ValueOf(kEBCompMethodKeywords, USER_SPEC_NQ, keyword));
}

std::string PileDrainedMaterial::GetDrainedSFLimitingMethod(int value) { return LimitingTypeKeyword(value); }

PileDrainedMaterial::DRAINED_SF_LIMITING_METHOD PileDrainedMaterial::MapCStrToDrainedSFLimitingMethod(
    const std::string& keyword)
{
    return static_cast<DRAINED_SF_LIMITING_METHOD>(LimitingTypeValue(keyword));
}
