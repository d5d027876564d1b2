// CPileCrossSectionDim: one cross-section of the pile (solid, hollow or H-section dimensions, and the stepped table).
#include "engine/model/PileCrossSectionDim.h"

#include "engine/model/Levels.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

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

// One pair. Positional: one (depth, value) line. Keyed: an object {814 depth, 815 value}; an object
// that lacks either member is left out (a half pair would step the pile by a guess).
bool PairFields(const CFieldReader& io, std::pair<double, double>& pair)
{
    if (!io.IsJson()) {
        std::array<double, 2> read{};
        io.Plain(read);
        pair = {read[0], read[1]};
        return true;
    }
    return io.Named(pair.first, kPairDepthID) && io.Named(pair.second, kPairValueID);
}

void PairFields(const CFieldWriter& io, const std::pair<double, double>& pair)
{
    if (!io.IsJson()) {
        io.Plain(std::array{pair.first, pair.second});
        return;
    }
    io.Named(pair.first, kPairDepthID);
    io.Named(pair.second, kPairValueID);
}

constexpr auto kPairFields = [](const auto& io, auto& pair) { return PairFields(io, pair); };

// The (depth, value) table. Positional: the count, then one line per pair; the table is sized to
// the count first (new pairs are NaN until read). Keyed: the count member, then the array of pair
// objects, appended to the table.
void Pairs(const CFieldReader& io, PairTable& pairs)
{
    const int count = io.KeyedCount(pairs, kPairCountID);
    if (io.IsJson()) {
        PairTable added;
        io.ObjectList(added, kPairArrayID, kPairFields);
        io.HoldCount(added, kPairCountID, count);
        pairs.insert(pairs.end(), added.begin(), added.end());
        return;
    }
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    io.ObjectList(pairs, kPairArrayID, kPairFields, {.m_MinElementBytes = kMinPairBytes}, {nan, nan});
}

void Pairs(const CFieldWriter& io, const PairTable& pairs)
{
    io.KeyedCount(pairs, kPairCountID);
    io.ObjectList(pairs, kPairArrayID, kPairFields);
}

} // namespace

CPileCrossSectionDim::CPileCrossSectionDim() : Tarko::BaseEntity(0) {}

CPileCrossSectionDim::CPileCrossSectionDim(const CDataFile& file, int version) : Tarko::BaseEntity(0)
{
    Read(file, version);
}

CPileCrossSectionDim::~CPileCrossSectionDim() = default;

CPileCrossSectionDim* CPileCrossSectionDim::Clone() const { return new CPileCrossSectionDim(*this); }

CPileCrossSectionDim& CPileCrossSectionDim::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPileCrossSectionDim::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVers)); }

void CPileCrossSectionDim::MakeTableOfOneSize(bool circular)
{
    m_bUniformSection = false;
    m_VaryingCrossSections.assign(1, {0.0, circular ? GetShaftDia() : GetSideWidth()});
}

void CPileCrossSectionDim::Scale(double factor)
{
    for (Tarko::Storage<float>* length : {&m_fShaftDia, &m_fSideWidth, &m_fShaftWallThickness, &m_fBaseWallThickness,
                                          &m_fFlangeWidth, &m_fWebDepth, &m_fFlangeThickness, &m_fWebThickness})
        *length = static_cast<float>(*length * factor);
    for (auto& [depth, value] : m_VaryingCrossSections) {
        depth *= factor;
        value *= factor;
    }
}

double CPileCrossSectionDim::GetCrossSectionDimAtDepth(double depth) const
{
    if (m_VaryingCrossSections.empty())
        return m_fShaftDia;
    if (Varnek::CompareLevels(depth, 0.0, Varnek::kLevelTolerance) <= 0)
        return m_VaryingCrossSections.front().second;
    const auto above =
        std::find_if(m_VaryingCrossSections.rbegin(), m_VaryingCrossSections.rend(), [depth](const auto& pair) {
            return Varnek::CompareLevels(depth, pair.first, Varnek::kLevelTolerance) > 0;
        });
    return above != m_VaryingCrossSections.rend() ? above->second : m_VaryingCrossSections.back().second;
}

std::vector<double> CPileCrossSectionDim::DepthsOfEachDimensionDownTo(double depth) const
{
    std::vector<double> depths{0.0};
    if (Varnek::CompareLevels(depth, 0.0, Varnek::kLevelTolerance) <= 0)
        return depths;
    // Below a depth by more than the tolerance within which a depth is at it, and no deeper than `depth`.
    const auto justBelow = [depth](double at) { return std::min(at + 2.0 * Varnek::kLevelTolerance, depth); };
    depths.push_back(justBelow(0.0));
    for (const auto& pair : m_VaryingCrossSections)
        if (Varnek::CompareLevels(depth, pair.first, Varnek::kLevelTolerance) > 0)
            depths.push_back(justBelow(pair.first));
    depths.push_back(depth);
    return depths;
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
