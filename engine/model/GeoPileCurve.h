// GeoPileCurve: a point-wise load-transfer curve (user t-z, user tip-load and API tip-load curves).
#pragma once

#include "framework/DataFile.h"
#include "framework/Entity.h"
#include "framework/GeoCurve.h"
#include "framework/Storage.h"

// A curve of points (t/tmax or q/qmax against displacement) and whether its abscissa is the
// displacement z itself (absolute, m) or z divided by the pile diameter (normalised). The record's
// own name is empty and not stored; the lists show the name of the held curve.
//
// Positional form: the curve's version (int), the curve (GeoCurve's positional form, read with that
// version), the flag (int, non-zero is absolute). Keyed form: the curve version as member 878 (849
// is read when 878 is absent), the curve as its object 557 (a record without it keeps the points it
// had) and the flag as member 850, written as 0 or 1 and read from a YES/NO word, a boolean or a
// number (non-zero is absolute). The version written is always GeoCurve::GetVersion(): the record's
// own version is not stored.
class GeoPileCurve : public Tarko::NamedEntity
{
public:
    inline static const Tarko::Storage<int> c_iVers{1, Tarko::StorageName{}};
    static int GetVersion() { return c_iVers; }

    // An empty, normalised curve, whose curve version is the current GeoCurve version.
    GeoPileCurve();
    explicit GeoPileCurve(const Tarko::FileIO::CDataFile& file);
    GeoPileCurve(const GeoPileCurve&) = default;
    GeoPileCurve& operator=(const GeoPileCurve&) = default;
    virtual ~GeoPileCurve() = default;

    // A copy owned by the caller.
    virtual GeoPileCurve* Clone() const;
    virtual GeoPileCurve& Read(const Tarko::FileIO::CDataFile& file);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Removes the points and makes the curve absolute; the names and the curve version stay.
    void Empty();

    bool operator==(const GeoPileCurve&) const = default;

    Tarko::Data::GeoCurve m_Curve;                                                // the points, with their own name
    Tarko::Storage<int> m_CurveVersion{Tarko::Data::GeoCurve::GetVersion(), 878}; // version of the curve as last read
    Tarko::Storage<bool> m_bAbsolute{false, 850};                                 // true: x is z (m); false: x is z/D

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
