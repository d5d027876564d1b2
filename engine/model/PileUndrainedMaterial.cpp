// PileUndrainedMaterial: defaults, keyword tables, factor sets and both file forms.
#include "engine/model/PileUndrainedMaterial.h"

#include "engine/design/RecordWalk.h"

#include "framework/DataFile.h"
#include "framework/RecordIo.h"

#include <cstddef>
#include <optional>

namespace {

constexpr const char* kUndrainedSFCompMethodKeywords[] = {"USER_SPEC_ALPHA", "API1", "API2", "DIRECT_QS", "IS_2911"};
constexpr const char* kUndrainedEBCompMethodKeywords[] = {"USER_SPEC_NC", "CALC_NC", "DIRECT_QB"};

constexpr Tarko::JsonNameID kNcFactorCountID = 770;
constexpr Tarko::JsonNameID kNcFactorsID = 771;
constexpr Tarko::JsonNameID kUndrainedSFCompMethodID = 767;
constexpr Tarko::JsonNameID kUndrainedEBCompMethodID = 768;
constexpr Tarko::JsonNameID kLSFTotalTypeID = 769;

} // namespace

PileUndrainedMaterial::PileUndrainedMaterial(int number) : PileBaseMaterial(number) {}

PileUndrainedMaterial::PileUndrainedMaterial(const Tarko::FileIO::CDataFile& file, int version)
    : PileUndrainedMaterial(0)
{
    Read(file, version);
}

PileUndrainedMaterial* PileUndrainedMaterial::Clone() const { return new PileUndrainedMaterial(*this); }

PileUndrainedMaterial& PileUndrainedMaterial::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void PileUndrainedMaterial::Write(Tarko::FileIO::CDataFile& file) const
{
    Walk(*this, Tarko::FileIO::CFieldWriter(file, GetVersion()));
}

// Positional: (version 2 on) the common part's version, the common part at that version (1 when
// not stored), then the undrained fields; the Nc factors from version 3. The limiting-end-bearing
// flag is an int in both forms. Keyed: the common part, then the same members with the methods as
// keywords and the Nc factor count written beside its array. The Nc factors hold as many as the
// common part's qb factors, when the record holds those (one per factor set each).
template <class Self, class Io>
void PileUndrainedMaterial::Walk(Self& self, Io&& io)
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

    io.Field(self.m_CuTop);
    io.Field(self.m_CuBase);
    io.Enum(
        self.m_SFCompMethod, kUndrainedSFCompMethodID, [](int value) { return GetSFCompMethod(value); },
        MapCStrToSFCompMethod);
    io.Field(self.m_Alpha);
    io.Enum(
        self.m_LSFTotalType, kLSFTotalTypeID, [](int value) { return GetLSFTotalType(value); }, MapCStrToLSFTotalType);
    io.Field(self.m_LSFTotal);
    io.Enum(
        self.m_EBCompMethod, kUndrainedEBCompMethodID, [](int value) { return GetEBCompMethod(value); },
        MapCStrToEBCompMethod);
    io.Field(self.m_Nc);
    io.FlagNumber(self.m_LEBTotalSpec);
    io.Field(self.m_LEBTotal);
    if (io.Since(3)) {
        // Keyed: the list's length beside it.
        Tarko::Storage<int> count(static_cast<int>(self.m_NcFactors.size()), kNcFactorCountID, 0);
        if (io.IsJson())
            io.Field(count);
        io.FactorSetNumbers(self.m_NcFactors, kNcFactorsID, kFactorMemberID, first);
        if constexpr (Varnek::kReading<Io>) {
            if (io.IsJson())
                io.File().HoldCount(kNcFactorCountID, count.Get(), self.m_NcFactors.size());
        }
    }
}

void PileUndrainedMaterial::Empty()
{
    PileBaseMaterial::Empty();
    m_CuTop = 0.0f;
    m_CuBase = 0.0f;
    m_SFCompMethod = USER_SPEC_ALPHA;
    m_Alpha = 0.0f;
    m_LSFTotalType = NONE;
    m_LSFTotal = 0.0f;
    m_EBCompMethod = USER_SPEC_NC;
    m_Nc = 0.0f;
    m_LEBTotalSpec = false;
    m_LEBTotal = 0.0f;
    m_BaseMaterialVersion = 0;
    m_NcFactors.clear();
}

void PileUndrainedMaterial::ResetMaterialFactorSets(int count)
{
    ResetBaseFactorSets(count);
    m_NcFactors.assign(static_cast<std::size_t>(count > 0 ? count : 0), 1.0f);
}

std::string PileUndrainedMaterial::GetSFCompMethod(int value)
{
    return KeywordOf(kUndrainedSFCompMethodKeywords, USER_SPEC_ALPHA, value);
}

PileUndrainedMaterial::UNDRAINED_SF_COMP_METH PileUndrainedMaterial::MapCStrToSFCompMethod(const std::string& keyword)
{
    return static_cast<UNDRAINED_SF_COMP_METH>(ValueOf(kUndrainedSFCompMethodKeywords, USER_SPEC_ALPHA, keyword));
}

std::string PileUndrainedMaterial::GetLSFTotalType(int value) { return LimitingTypeKeyword(value); }

PileUndrainedMaterial::UNDRAINED_SF_LIMITING_METHOD PileUndrainedMaterial::MapCStrToLSFTotalType(
    const std::string& keyword)
{
    return static_cast<UNDRAINED_SF_LIMITING_METHOD>(LimitingTypeValue(keyword));
}

std::string PileUndrainedMaterial::GetEBCompMethod(int value)
{
    return KeywordOf(kUndrainedEBCompMethodKeywords, USER_SPEC_NC, value);
}

PileUndrainedMaterial::UNDRAINED_EB_COMP_METH PileUndrainedMaterial::MapCStrToEBCompMethod(const std::string& keyword)
{
    return static_cast<UNDRAINED_EB_COMP_METH>(ValueOf(kUndrainedEBCompMethodKeywords, USER_SPEC_NC, keyword));
}
