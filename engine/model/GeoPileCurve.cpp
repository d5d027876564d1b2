// GeoPileCurve: copies, emptying and stored form.
#include "engine/model/GeoPileCurve.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::Data::GeoCurve;

namespace {

// Earlier files name the curve version 849 in the keyed form.
constexpr Tarko::JsonNameID kOldCurveVersionID = 849;

void CurveVersion(const CFieldReader& io, Tarko::Storage<int>& version)
{
    if (io.File().ReadInt(version) || !io.IsJson())
        return;
    Tarko::Storage<int> old(version.Get(), kOldCurveVersionID);
    if (io.File().ReadInt(old))
        version = old.Get();
}

void CurveVersion(const CFieldWriter& io, const Tarko::Storage<int>& version)
{
    io.Field(Tarko::Storage<int>(GeoCurve::GetVersion(), version.Name()));
}

// The held curve: its Write opens its own keyed object 557; reading enters that object when present.
void HeldCurve(const CFieldReader& io, GeoCurve& curve, int version)
{
    io.Object(GeoCurve::kJsonNameID, [&] { io.Record(curve, version); });
}

void HeldCurve(const CFieldWriter& io, const GeoCurve& curve, int /*version*/) { io.Record(curve, -1); }

// The flag: written as an int in both forms; a keyed read also takes a YES/NO word or a boolean.
void AbsoluteFlag(const CFieldReader& io, Tarko::Storage<bool>& flag) { io.FlagInt(flag); }

void AbsoluteFlag(const CFieldWriter& io, const Tarko::Storage<bool>& flag) { io.FlagNumber(flag); }

} // namespace

GeoPileCurve::GeoPileCurve() : NamedEntity(0, std::string()) {}

GeoPileCurve::GeoPileCurve(const CDataFile& file) : GeoPileCurve() { Read(file); }

GeoPileCurve* GeoPileCurve::Clone() const { return new GeoPileCurve(*this); }

void GeoPileCurve::Empty()
{
    m_Curve.Empty();
    m_bAbsolute = true;
}

template <class Self, class Io>
void GeoPileCurve::Walk(Self& self, Io&& io)
{
    CurveVersion(io, self.m_CurveVersion);
    HeldCurve(io, self.m_Curve, self.m_CurveVersion);
    AbsoluteFlag(io, self.m_bAbsolute);
}

GeoPileCurve& GeoPileCurve::Read(const CDataFile& file)
{
    Walk(*this, CFieldReader(file, -1));
    return *this;
}

void GeoPileCurve::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, GetVersion())); }
