// Empirical load-transfer curves: construction, material keywords and stored form.
#include "engine/model/EmpiricalCurve.h"

#include "engine/model/CurveRecordIo.h"

#include <stdexcept>

using Tarko::FileIO::CDataFile;
using namespace Varnek::CurveRecordIo;

namespace {

constexpr Tarko::JsonNameID kEditableID = 848;
constexpr Tarko::JsonNameID kMaterialID = 874;

// The API material: positional, an int after z (version 2 on); keyed, the keyword before z, required.
void MaterialKeyword(const CFieldReader& io, CEmpiricalCurveAPI1993::EMP_MATERIAL& material)
{
    // In the positional form the material comes after z as an int, so this step leaves it to
    // MaterialNumber.
    if (!io.IsJson())
        return;
    // Starts from a blank keyword, not from the curve's present material, so a record without
    // member 874 ends in the throw of MapCStrToGetMaterial instead of silently keeping the old
    // soil kind.
    Tarko::Storage<std::string> keyword(std::string(), kMaterialID);
    io.Field(keyword);
    material = CEmpiricalCurveAPI1993::MapCStrToGetMaterial(keyword);
}

void MaterialKeyword(const CFieldWriter& io, CEmpiricalCurveAPI1993::EMP_MATERIAL material)
{
    if (io.IsJson())
        io.Field(Tarko::Storage<std::string>(CEmpiricalCurveAPI1993::GetMaterial(material), kMaterialID));
}

// A number of neither material is refused (the keyword operations throw for one).
void MaterialNumber(const CFieldReader& io, CEmpiricalCurveAPI1993::EMP_MATERIAL& material)
{
    using Material = CEmpiricalCurveAPI1993::EMP_MATERIAL;
    if (io.IsJson())
        return;
    // The two lambdas let io.Enum test a number without an exception: 1 becomes "SAND" and maps
    // back to 1, while 3 gives an empty word, since GetMaterial would throw for it, and the empty
    // word maps to -1, which is neither material.
    const auto keyword = [](Material value) {
        return value == CEmpiricalCurveAPI1993::SAND || value == CEmpiricalCurveAPI1993::CLAY
                   ? CEmpiricalCurveAPI1993::GetMaterial(value)
                   : std::string();
    };
    const auto value = [](const std::string& word) {
        return word.empty() ? static_cast<Material>(-1) : CEmpiricalCurveAPI1993::MapCStrToGetMaterial(word);
    };
    io.Enum(material, kMaterialID, keyword, value);
}

void MaterialNumber(const CFieldWriter& io, CEmpiricalCurveAPI1993::EMP_MATERIAL material)
{
    if (!io.IsJson())
        io.File().WriteInt(material);
}

} // namespace

// ---- Vijayvergiya ----

CEmpiricalCurve::CEmpiricalCurve(bool bEditable, const std::string& name) : NamedEntity(0, name, kNameID)
{
    m_bEditable = bEditable;
}

CEmpiricalCurve* CEmpiricalCurve::Clone() const { return new CEmpiricalCurve(*this); }

void CEmpiricalCurve::Empty() { m_Z = 1.0; }

// One walk serves both directions: Self is const when writing, and the type of io picks the
// reading or writing overload of each helper. The order of the calls is the positional layout, so
// moving one makes existing positional files unreadable.
template <class Self, class Io>
void CEmpiricalCurve::Walk(Self& self, Io&& io)
{
    CurveName(io, self);
    IntFlag(io, self.m_bEditable, kEditableID);
    io.Field(self.m_Z);
}

CEmpiricalCurve& CEmpiricalCurve::Read(const CDataFile& file)
{
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CEmpiricalCurve::Write(CDataFile& file) const { Walk(*this, PartWriter(file, m_iVersion)); }

// ---- API 1993 ----

CEmpiricalCurveAPI1993::CEmpiricalCurveAPI1993(bool bEditable, const std::string& name) : NamedEntity(0, name, kNameID)
{
    m_bEditable = bEditable;
}

CEmpiricalCurveAPI1993* CEmpiricalCurveAPI1993::Clone() const { return new CEmpiricalCurveAPI1993(*this); }

// These values repeat the member initialisers of the class; change both together, or an emptied
// curve will differ from a new one.
void CEmpiricalCurveAPI1993::Empty()
{
    m_Z = 1.0;
    m_TrexTmaxRatio = 1.0;
    m_Material = SAND;
}

std::string CEmpiricalCurveAPI1993::GetMaterial(EMP_MATERIAL material)
{
    switch (material) {
    case SAND: return "SAND";
    case CLAY: return "CLAY";
    }
    // Reached when the enum holds a number that is neither enumerator, for example 3 cast from an
    // int.
    throw std::invalid_argument("invalid material type");
}

CEmpiricalCurveAPI1993::EMP_MATERIAL CEmpiricalCurveAPI1993::MapCStrToGetMaterial(const std::string& keyword)
{
    if (keyword == "SAND")
        return SAND;
    if (keyword == "CLAY")
        return CLAY;
    throw std::invalid_argument("invalid material type");
}

std::string CEmpiricalCurveAPI1993::GetMaterialString() const { return m_Material == CLAY ? "Clay" : "Sand"; }

// The material has two steps because its place differs by form: the keyword stands before z, the
// number after it. Each helper does nothing in the other form, so a record carries the material
// once.
template <class Self, class Io>
void CEmpiricalCurveAPI1993::Walk(Self& self, Io&& io)
{
    CurveName(io, self);
    PositionalIntFlag(io, self.m_bEditable.Get());
    MaterialKeyword(io, self.m_Material);
    io.Field(self.m_Z);
    // A version 1 positional record ends after z. Reading on would take the bytes of whatever
    // follows as material and ratio; skipped, both members stay as the object held them.
    if (io.Since(2)) {
        MaterialNumber(io, self.m_Material);
        io.Field(self.m_TrexTmaxRatio);
    }
}

CEmpiricalCurveAPI1993& CEmpiricalCurveAPI1993::Read(const CDataFile& file)
{
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CEmpiricalCurveAPI1993::Write(CDataFile& file) const
{
    // The keyword is checked before anything is written, so a bad material leaves no half record.
    if (file.IsJson())
        GetMaterial(m_Material);
    Walk(*this, PartWriter(file, m_iVersion));
}
