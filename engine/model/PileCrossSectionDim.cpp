// CPileCrossSectionDim: one cross-section of the pile (solid, hollow or H-section dimensions, and the stepped table).
#include "engine/model/PileCrossSectionDim.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <limits>
#include <type_traits>

using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

using PairTable = std::vector<std::pair<double, double>>;

constexpr Tarko::JsonNameID kPairCountID = 673;
constexpr Tarko::JsonNameID kPairArrayID = 820;
constexpr Tarko::JsonNameID kPairDepthID = 814;
constexpr Tarko::JsonNameID kPairValueID = 815;

// The shortest positional pair: "0 0\n".
constexpr std::size_t kMinPairBytes = 4;

// The (depth, value) table. Positional: the count, then one two-number line per pair; the table is
// sized to the count first (new pairs are NaN until read). Keyed: the count member, then the array
// of pair objects, appended to the table.
void Pairs(const CFieldReader& io, PairTable& pairs)
{
    const CDataFile& file = io.File();
    if (!io.IsJson()) {
        const int count = Tarko::FileIO::ReadCount(file, kMinPairBytes);
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        pairs.resize(static_cast<std::size_t>(count), {nan, nan});
        for (auto& [depth, value] : pairs) {
            const auto read = file.ReadVdouble2();
            depth = read[0];
            value = read[1];
        }
        return;
    }
    Storage<int> count(0, kPairCountID);
    file.ReadInt(count);
    if (!file.SelectCurrentArray(kPairArrayID))
        return;
    for (const rapidjson::Value& item : file.GetCurrentRJObject().GetArray()) {
        file.SetCurrentRJObject(item);
        Storage<double> depth(0.0, kPairDepthID);
        Storage<double> value(0.0, kPairValueID);
        const bool complete = file.ReadDouble(depth) && file.ReadDouble(value);
        file.FinishCurrentObject(true);
        if (complete)
            pairs.emplace_back(depth, value);
    }
    file.FinishCurrentArray(true);
}

void Pairs(const CFieldWriter& io, const PairTable& pairs)
{
    CDataFile& file = io.File();
    if (!io.IsJson()) {
        file.WriteInt(static_cast<int>(pairs.size()));
        for (const auto& [depth, value] : pairs)
            file.WriteVdouble2(depth, value);
        return;
    }
    file.WriteInt(Storage<int>(static_cast<int>(pairs.size()), kPairCountID));
    file.WriteArrayStart(kPairArrayID, Tarko::DIMENSION_NONE);
    for (const auto& [depth, value] : pairs) {
        file.WriteObjectStart(Tarko::DIMENSION_NONE);
        file.WriteDouble(Storage<double>(depth, kPairDepthID));
        file.WriteDouble(Storage<double>(value, kPairValueID));
        file.WriteObjectEnd(Tarko::DIMENSION_NONE);
    }
    file.WriteArrayEnd(Tarko::DIMENSION_NONE);
}

} // namespace

CPileCrossSectionDim::CPileCrossSectionDim() : Tarko::BaseEntity(0) {}

CPileCrossSectionDim::CPileCrossSectionDim(const CDataFile& file, int version) : Tarko::BaseEntity(0)
{
    Read(file, version);
}

CPileCrossSectionDim::~CPileCrossSectionDim() = default;

CPileCrossSectionDim* CPileCrossSectionDim::Clone() const
{
    return new CPileCrossSectionDim(*this);
}

CPileCrossSectionDim& CPileCrossSectionDim::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPileCrossSectionDim::Write(CDataFile& file) const
{
    Walk(*this, CFieldWriter(file, m_iVers));
}

double CPileCrossSectionDim::GetCrossSectionDimAtDepth(double depth) const
{
    if (m_VaryingCrossSections.empty())
        return m_fShaftDia;
    if (depth < 1e-6)
        return m_VaryingCrossSections.front().second;
    const auto above = std::find_if(m_VaryingCrossSections.rbegin(), m_VaryingCrossSections.rend(),
                                    [depth](const auto& pair) { return pair.first < depth; });
    return above != m_VaryingCrossSections.rend() ? above->second : m_VaryingCrossSections.back().second;
}

template <class Self, class Io>
void CPileCrossSectionDim::Walk(Self& self, Io&& io)
{
    io.Field(self.m_fShaftDia);
    io.Field(self.m_fSideWidth);
    io.Field(self.m_fShaftWallThickness);
    io.Field(self.m_fBaseWallThickness);
    io.Field(self.m_fFlangeWidth);
    io.Field(self.m_fWebDepth);
    io.Field(self.m_fFlangeThickness);
    io.Field(self.m_fWebThickness);
    if (io.Since(2)) {
        io.FlagWord(self.m_bUniformSection);
        Pairs(io, self.m_VaryingCrossSections);
    } else if constexpr (std::remove_reference_t<Io>::IsReading()) {
        // Sections stored before the stepped table existed were all uniform.
        self.m_bUniformSection = true;
    }
}
