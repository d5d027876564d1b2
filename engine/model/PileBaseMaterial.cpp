// PileBaseMaterial: defaults, copy rules, factor lists, keyword tables and the common part's field walk.
#include "engine/model/PileBaseMaterial.h"

#include "engine/design/RecordWalk.h"
#include "engine/model/EntityNameID.h"

#include "framework/DataFile.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>

namespace {

constexpr Tarko::JsonNameID kQsFactorsID = 834;

constexpr const char* kLimitingTypeKeywords[] = {"NONE", "PEAK", "AVERAGE"};

bool InList(const std::vector<float>& factors, int set)
{
    return set >= 0 && static_cast<std::size_t>(set) < factors.size();
}

} // namespace

PileBaseMaterial::PileBaseMaterial(int number)
    : NamedEntity(0, number != 0 ? "Material " + std::to_string(number) : std::string(), Varnek::kEntityNameID)
{
}

// Every member but the identifier: a copy is a new material until it is given an identifier.
PileBaseMaterial::PileBaseMaterial(const PileBaseMaterial& other) : NamedEntity(other)
{
    *this = other;
    m_ID = Tarko::Data::GeoID();
}

PileBaseMaterial* PileBaseMaterial::Clone() const { return new PileBaseMaterial(*this); }

PileBaseMaterial& PileBaseMaterial::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void PileBaseMaterial::Write(Tarko::FileIO::CDataFile& file) const
{
    Walk(*this, Tarko::FileIO::CFieldWriter(file, GetVersion()));
}

// Positional fields: name, identifier, unit weight, soil-strength factor; qs and qb at the top from
// version 2; at the base from version 3; the qb and qs factor lists from version 4; the t-z and
// tip-load curve indices from version 5. The keyed form holds the same members in the same order.
template <class Self, class Io>
void PileBaseMaterial::Walk(Self& self, Io&& io)
{
    io.Field(self.SCStrName());
    io.Record(self.m_ID, 0);
    io.Field(self.m_UnitWeight);
    io.Field(self.m_MFSoilStrength);
    if (io.Since(2)) {
        io.Field(self.m_UserSpec_qs_Top);
        io.Field(self.m_UserSpec_qb_Top);
    }
    if (io.Since(3)) {
        io.Field(self.m_UserSpec_qs_Base);
        io.Field(self.m_UserSpec_qb_Base);
    } else if constexpr (Varnek::kReading<Io>) {
        // Older records knew one value per layer: it holds over the whole layer.
        self.m_UserSpec_qs_Base = self.m_UserSpec_qs_Top.Get();
        self.m_UserSpec_qb_Base = self.m_UserSpec_qb_Top.Get();
    }
    if (io.Since(4)) {
        io.Numbers(self.m_QbFactors, kQbFactorsID, kFactorMemberID);
        std::optional<Tarko::FileIO::CFactorSetList> first;
        if constexpr (Varnek::kReading<Io>)
            first = self.FirstFactorSetList(io.File(), 4);
        io.FactorSetNumbers(self.m_QsFactors, kQsFactorsID, kFactorMemberID, first);
    }
    if (io.Since(5)) {
        // Global curve numbers, 0 and 1 for none; the curve lists follow the materials in the file.
        io.ListNumber(self.m_TZCurve, 0);
        io.ListNumber(self.m_TipLoadCurve, 0);
    }
}

std::optional<Tarko::FileIO::CFactorSetList> PileBaseMaterial::FirstFactorSetList(const Tarko::FileIO::CDataFile& file,
                                                                                  int baseVersion) const
{
    const bool held = file.IsJson() ? file.HasMember(kQbFactorsID) : baseVersion >= 4;
    if (!held)
        return std::nullopt;
    return Tarko::FileIO::CFactorSetList{m_QbFactors.size(), kQbFactorsID};
}

void PileBaseMaterial::Empty()
{
    SetName(std::string());
    m_ID.Empty();
    m_UnitWeight = 0.0f;
    m_MFSoilStrength = 1.0f;
    m_UserSpec_qs_Top = 0.0f;
    m_UserSpec_qs_Base = 0.0f;
    m_UserSpec_qb_Top = 0.0f;
    m_UserSpec_qb_Base = 0.0f;
    m_TZCurve = 0;
    m_TipLoadCurve = 0;
    m_QbFactors.clear();
    m_QsFactors.clear();
}

void PileBaseMaterial::ResetBaseFactorSets(int count)
{
    assert(count >= 0 && "a material has no negative number of factor sets");
    m_QbFactors.assign(static_cast<std::size_t>(std::max(count, 0)), 1.0f);
    m_QsFactors.assign(static_cast<std::size_t>(std::max(count, 0)), 1.0f);
}

float PileBaseMaterial::FactorOf(const std::vector<float>& factors, int set)
{
    return InList(factors, set) ? factors[static_cast<std::size_t>(set)] : 1.0f;
}

void PileBaseMaterial::SetFactorOf(std::vector<float>& factors, int set, float value)
{
    if (InList(factors, set))
        factors[static_cast<std::size_t>(set)] = value;
}

void PileBaseMaterial::ResizeFactors(std::vector<float>& factors, int count)
{
    assert(count >= 0 && "a factor list has no negative size");
    factors.resize(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
}

std::string PileBaseMaterial::KeywordOf(std::span<const char* const> table, int firstValue, int value)
{
    assert(!table.empty() && "a keyword table has rows");
    const long long row = static_cast<long long>(value) - firstValue;
    if (row < 0 || row >= static_cast<long long>(table.size()))
        return table.back();
    return table[static_cast<std::size_t>(row)];
}

int PileBaseMaterial::ValueOf(std::span<const char* const> table, int firstValue, const std::string& keyword)
{
    assert(!table.empty() && "a keyword table has rows");
    const auto found = std::find(table.begin(), table.end(), keyword);
    const auto row = found != table.end() ? found - table.begin() : static_cast<std::ptrdiff_t>(table.size()) - 1;
    return firstValue + static_cast<int>(row);
}

std::string PileBaseMaterial::LimitingTypeKeyword(int value) { return KeywordOf(kLimitingTypeKeywords, 0, value); }

int PileBaseMaterial::LimitingTypeValue(const std::string& keyword)
{
    return ValueOf(kLimitingTypeKeywords, 0, keyword);
}
