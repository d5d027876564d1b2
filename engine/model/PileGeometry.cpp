// PileGeometry: the one pile of a model: section kind, cross-sections, under-ream, moduli, concrete and lengths.
#include "engine/model/PileGeometry.h"

#include "engine/model/PileData.h"

#include "framework/ConcCode.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <type_traits>
#include <utility>

using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

constexpr Tarko::JsonNameID kSectionUnitID = 670;
constexpr Tarko::JsonNameID kSectionVersionID = 671;
constexpr Tarko::JsonNameID kSectionCountID = 672;
constexpr Tarko::JsonNameID kDifferentModuliID = 674;
constexpr Tarko::JsonNameID kGeometryIncTypeID = 684;
constexpr Tarko::JsonNameID kSectionArrayID = 819;
constexpr Tarko::JsonNameID kAutoPluggingID = 100201;

// The positional version that adds the automatic plugging, written only for a pile without it.
constexpr int kAutoPluggingVersion = 14;
constexpr int kWithAutoPluggingVersion = 13;

// The section type: the program stores every pile that is neither solid nor an H-section as 0 (the
// readers of the type disagree on what another number is, hollow or solid: it is refused).
constexpr Tarko::FileIO::COption kSectionTypeOptions[] = {{0, "hollow"}, {1, "solid"}, {2, "H-section"}};
constexpr Tarko::FileIO::COptionSet kSectionTypes{"section type", kSectionTypeOptions};

using Sections = std::vector<CPileCrossSectionDim>;

// The cross-section list; gives the record version the sections were read with (the class version
// when writing, and in the keyed form, which carries none).
int SectionList(const CFieldReader& io, Sections& sections)
{
    if (io.IsJson()) {
        io.Records(sections, kSectionArrayID, CPileCrossSectionDim::GetVersion());
        return CPileCrossSectionDim::GetVersion();
    }
    int version = 0;
    io.Plain(version);
    const int count = Tarko::FileIO::ReadCount(io.File());
    Tarko::FileIO::ReadVectorElements(sections, count, io.File(), version);
    return version;
}

int SectionList(const CFieldWriter& io, const Sections& sections)
{
    io.Records(sections, kSectionArrayID, CPileCrossSectionDim::GetVersion());
    return CPileCrossSectionDim::GetVersion();
}

// Sections stored before the stepped table existed are converted by the model after loading. A
// geometry no model holds (a copy) has nobody to tell.
void MarkOldCrossSections(CPileData* model)
{
    if (model != nullptr)
        model->m_bOldCrossSections = true;
}

} // namespace

PileGeometry::PileGeometry() { FollowConcreteCode(); }

PileGeometry::PileGeometry(const CDataFile& file, int version) : PileGeometry() { Read(file, version); }

PileGeometry::PileGeometry(const PileGeometry& other) : CPileGeometryMembers(other)
{
    // A copy is a new geometry: no cross-sections, the default section units and no model.
    m_SectionUnits = Tarko::Data::CUnit();
    m_PileDims.clear();
    m_pPileData = nullptr;
}

PileGeometry& PileGeometry::operator=(const PileGeometry& other)
{
    if (this == &other)
        return *this;
    // Copy every member, then restore those that stay with the target: its cross-sections, their
    // units and its model.
    Tarko::Data::CUnit sectionUnits = std::move(m_SectionUnits);
    std::vector<CPileCrossSectionDim> pileDims = std::move(m_PileDims);
    CPileData* const pileData = m_pPileData;
    CPileGeometryMembers::operator=(other);
    m_SectionUnits = std::move(sectionUnits);
    m_PileDims = std::move(pileDims);
    m_pPileData = pileData;
    return *this;
}

PileGeometry::~PileGeometry() = default;

PileGeometry* PileGeometry::Clone() const { return new PileGeometry(*this); }

PileGeometry& PileGeometry::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    if (!file.IsJson())
        UpgradeFrom(version);
    // The grades are not stored, so the stored grade index means something only among the grades of
    // the code name just read; without this a model would keep the grades it held before reading.
    FollowConcreteCode();
    return *this;
}

void PileGeometry::FollowConcreteCode()
{
    Tarko::Data::Design::CConcCode code(0, -1);
    code.SetCode(m_strConcCodeName);
    m_CodeMaterialData.SetDesignMaterials(code);
}

void PileGeometry::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, StoredVersion())); }

int PileGeometry::StoredVersion() const
{
    return m_iAutoPlugging != 0 ? kWithAutoPluggingVersion : kAutoPluggingVersion;
}

void PileGeometry::UpgradeFrom(int version)
{
    if (version < 7) {
        CPileCrossSectionDim section;
        section.SetShaftDia(m_fShaftDia);
        section.SetSideWidth(m_fSideWidth);
        section.SetShaftWallThickness(m_fShaftWall);
        section.SetBaseWallThickness(m_fBaseWall);
        section.SetFlangeWidth(m_fFlangeWidth);
        section.SetWebDepth(m_fWebDepth);
        section.SetFlangeThickness(m_fFlangeThk);
        section.SetWebThickness(m_fWebThk);
        m_PileDims.assign(1, section);
    }
    if (version < 10) {
        m_IncType = NUM_INC;
        // A count of 0 or less gives no step to derive; the stored size then stays.
        if (m_iNumberInc > 0)
            m_fIncSize = (m_fRangeBase - m_fRangeTop) / static_cast<float>(m_iNumberInc);
    }
    if (version < 11)
        m_fYoungsModulus_Tension = m_fYoungsModulus_Compression.Get();
    if (version < 13) {
        m_iMaterialType = 1;
        m_strConcCodeName = std::string();
        m_iConcreteGrade = 0;
        m_dConcreteCapacityFactor = 0.3;
    }
}

void PileGeometry::Empty()
{
    m_iAutoPlugging = 1;
    for (Storage<int>* flag : {&m_iSolid, &m_iCircular, &m_iPlugged, &m_iUnderream})
        *flag = 0;
    for (Storage<float>* size :
         {&m_fIntSF, &m_fShaftDia, &m_fSideWidth, &m_fShaftWall, &m_fBaseWall, &m_fFlangeWidth, &m_fWebDepth,
          &m_fFlangeThk, &m_fWebThk, &m_fUnderDia, &m_fUnderHeight, &m_fUnderNoSF, &m_fYoungsModulus_Compression,
          &m_fYoungsModulus_Tension, &m_fPileBaseDepth, &m_fRangeTop, &m_fRangeBase, &m_fIncSize, &m_fPileTopPosition})
        *size = 0.0f;
    m_bYoungsModulusDiffCompTens = false;
    m_bHeadFixed = false;
    m_iCalcProf = 0;
    m_dCoeffThermal = 0.0;
    m_IncType = NUM_INC;
    m_iNumberInc = 1;
    m_iMaterialType = 1;
}

CPileCrossSectionDim PileGeometry::NewCrossSection(int solid, int circular)
{
    CPileCrossSectionDim section;
    if (solid == 1)
        section.MakeTableOfOneSize(circular != 0);
    return section;
}

float PileGeometry::GetMinDia() const
{
    if (m_PileDims.empty())
        return 0.0f;
    const bool uniform = m_PileDims.front().IsUniformSection();
    auto topDimension = [uniform](const CPileCrossSectionDim& section) {
        return uniform ? static_cast<double>(section.GetShaftDia()) : section.GetCrossSectionDimAtDepth(0.0);
    };
    const auto smallest = std::min_element(m_PileDims.begin(), m_PileDims.end(), [&](const auto& a, const auto& b) {
        return topDimension(a) < topDimension(b);
    });
    return static_cast<float>(topDimension(*smallest));
}

std::string PileGeometry::GetLenIncType(INC_TYPE value) const
{
    switch (value) {
    case NUM_INC: return "NUM_INC";
    case INC_SIZE: return "INC_SIZE";
    default: return "Unknown Type";
    }
}

PileGeometry::INC_TYPE PileGeometry::MapCStrToIncType(const std::string& keyword) const
{
    return keyword == "NUM_INC" ? NUM_INC : INC_SIZE;
}

template <class Self, class Io>
void PileGeometry::Walk(Self& self, Io&& io)
{
    constexpr bool reading = std::remove_reference_t<Io>::IsReading();
    io.Option(self.m_iSolid, kSectionTypes);
    io.ZeroOrOther(self.m_iCircular, 1);
    io.Field(self.m_fShaftDia);
    io.Field(self.m_fSideWidth);
    io.Field(self.m_fShaftWall);
    io.Field(self.m_fBaseWall);
    io.Field(self.m_fIntSF);
    io.Option(self.m_iPlugged, Tarko::FileIO::kFlagOptions);
    io.Field(self.m_fUnderDia);
    io.Field(self.m_fUnderHeight);
    io.ZeroOrOther(self.m_iUnderream, 1);
    io.Field(self.m_fUnderNoSF);
    if (io.Since(2)) {
        io.Field(self.m_fFlangeWidth);
        io.Field(self.m_fWebDepth);
        io.Field(self.m_fFlangeThk);
        io.Field(self.m_fWebThk);
    }
    if (io.Since(7)) {
        Storage<int> selection(self.m_SectionUnits.GetCurSel(Tarko::DIMENSION_LENGTH), kSectionUnitID);
        io.UnitNumber(selection, Tarko::DIMENSION_LENGTH);
        if constexpr (reading)
            self.m_SectionUnits.SetCurSel(Tarko::DIMENSION_LENGTH, selection);
        if (io.IsJson()) {
            // The array itself says how many sections there are; the count beside it must agree.
            Storage<int> version(CPileCrossSectionDim::GetVersion(), kSectionVersionID);
            io.Field(version);
        }
        const int count = io.KeyedCount(self.m_PileDims, kSectionCountID);
        const int sectionVersion = SectionList(io, self.m_PileDims);
        io.HoldCount(self.m_PileDims, kSectionCountID, count);
        if constexpr (reading) {
            if (sectionVersion < 2)
                MarkOldCrossSections(self.m_pPileData);
        }
    }
    if (io.Since(11)) {
        Storage<bool> different(self.m_bYoungsModulusDiffCompTens, kDifferentModuliID);
        io.FlagNumber(different);
        if constexpr (reading)
            self.m_bYoungsModulusDiffCompTens = different.Get();
    }
    if (io.Since(8))
        io.Field(self.m_fYoungsModulus_Compression);
    if (io.Since(11))
        io.Field(self.m_fYoungsModulus_Tension);
    if (io.Since(9)) {
        io.ZeroOrOther(self.m_iCalcProf, 1);
        io.Field(self.m_fPileBaseDepth);
        io.Field(self.m_fRangeTop);
        io.Field(self.m_fRangeBase);
        io.Count(self.m_iNumberInc);
        io.Field(self.m_fPileTopPosition);
    }
    if (io.Since(10)) {
        io.Enum(
            self.m_IncType, kGeometryIncTypeID, [&self](INC_TYPE value) { return self.GetLenIncType(value); },
            [&self](const std::string& keyword) { return self.MapCStrToIncType(keyword); });
        io.Field(self.m_fIncSize);
    }
    if (io.Since(12)) {
        io.Field(self.m_dCoeffThermal);
        io.FlagWord(self.m_bHeadFixed);
    }
    if (io.Since(13)) {
        io.ZeroOrOther(self.m_iMaterialType, USER_DEFINED_MATERIAL);
        io.Field(self.m_strConcCodeName);
        io.Field(self.m_iConcreteGrade);
        io.Field(self.m_dConcreteCapacityFactor);
    }
    // Automatic plugging: stored only when it is off (positional version 14; keyed, the member),
    // read as on from a record without it.
    Storage<bool> automatic(self.m_iAutoPlugging != 0, kAutoPluggingID);
    if constexpr (reading) {
        automatic = true;
        if (io.IsJson() ? io.File().HasMember(kAutoPluggingID) : io.Since(kAutoPluggingVersion))
            io.FlagInt(automatic);
        self.m_iAutoPlugging = automatic ? 1 : 0;
    } else if (!automatic) {
        io.FlagInt(automatic);
    }
}
