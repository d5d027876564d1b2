// Parametric load-transfer curves: construction, copies and stored form.
#include "engine/model/ElasPlasTZTipLoadCurve.h"

#include "engine/model/CurveRecordIo.h"

using Tarko::FileIO::CDataFile;
using namespace Varnek::CurveRecordIo;

// ---- common elastic part ----

CElasPlasTZTipLoadCurve::CElasPlasTZTipLoadCurve(bool bEditable, const std::string& name)
    : NamedEntity(0, name, kNameID), m_bEditable(bEditable)
{
}

// Each kind overrides this with its own copy constructor call, so cloning through a base pointer
// keeps the kind and its added parameters.
CElasPlasTZTipLoadCurve* CElasPlasTZTipLoadCurve::Clone() const { return new CElasPlasTZTipLoadCurve(*this); }

// A kind's Empty hides this one and does not call it, so resetting a kind completely takes both
// calls, this one with the class name qualified.
void CElasPlasTZTipLoadCurve::Empty()
{
    m_YoungsModulus = 0.0;
    m_YoungsModulusGradient = 0.0;
    m_PoissonsRatio = 0.3;
}

// Serves both directions: Self is the mutable record when reading and const when writing. The
// statement order fixes the positional layout, so a new field belongs at the end, behind a Since
// test with a raised version.
template <class Self, class Io>
void CElasPlasTZTipLoadCurve::Walk(Self& self, Io&& io)
{
    CurveName(io, self);
    PositionalIntFlag(io, self.m_bEditable);
    io.Field(self.m_YoungsModulus);
    // A version 1 record ends its common part with this gradient. Poisson's ratio is then not read
    // and keeps the value held, 0.3 in a newly built record.
    io.Field(self.m_YoungsModulusGradient);
    // Versions 2 and 3 have the same fields; version 1 had no Poisson's ratio.
    if (io.Since(2))
        io.Field(self.m_PoissonsRatio);
}

// m_iVersion is this class's 3 here. Each kind declares a private constant of the same name, so
// the common part and the kind's part are versioned independently.
CElasPlasTZTipLoadCurve& CElasPlasTZTipLoadCurve::Read(const CDataFile& file)
{
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CElasPlasTZTipLoadCurve::Write(CDataFile& file) const { Walk(*this, PartWriter(file, m_iVersion)); }

// ---- elastic-plastic t-z ----

CElasPlasTZCurve::CElasPlasTZCurve(bool bEditable, const std::string& name)
    : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    // The base was built with a placeholder name and flag; these two calls put the caller's values
    // in place.
    SetName(name);
    SetEditable(bEditable);
}

// The placeholder name given here stays only if the read supplies none; it differs from the
// default name of the other constructor.
CElasPlasTZCurve::CElasPlasTZCurve(const CDataFile& file) : CElasPlasTZTipLoadCurve(true, "Elas-Plas #") { Read(file); }

CElasPlasTZCurve* CElasPlasTZCurve::Clone() const { return new CElasPlasTZCurve(*this); }

void CElasPlasTZCurve::Empty() { m_ShaftBoundaryRadius = 10.0; }

template <class Self, class Io>
void CElasPlasTZCurve::Walk(Self& self, Io&& io)
{
    // A version 1 part has no radius, so the record keeps the one it holds, 10 m when newly built.
    if (io.Since(2))
        io.Field(self.m_ShaftBoundaryRadius);
}

CElasPlasTZCurve& CElasPlasTZCurve::Read(const CDataFile& file)
{
    // The common part must be read first because it comes first in the positional form. For a
    // current record that is 3, name, flag, modulus, gradient and Poisson's ratio, then 2 and the
    // radius.
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CElasPlasTZCurve::Write(CDataFile& file) const
{
    // Mirrors the order of Read; swapping the two parts would make positional records unreadable.
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}

// ---- elastic-plastic tip load ----

CElasPlasTipLoadCurve::CElasPlasTipLoadCurve(bool bEditable, const std::string& name)
    : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    SetName(name);
    SetEditable(bEditable);
}

CElasPlasTipLoadCurve* CElasPlasTipLoadCurve::Clone() const { return new CElasPlasTipLoadCurve(*this); }

// Leaves the modulus, gradient and Poisson's ratio as they are.
void CElasPlasTipLoadCurve::Empty() { m_BaseCurveCoefficient = 1.0; }

template <class Self, class Io>
void CElasPlasTipLoadCurve::Walk(Self& self, Io&& io)
{
    // The test uses the version of this kind's part, not that of the common part: a common part at
    // 3 may be followed by a part at 1, which holds no coefficient.
    if (io.Since(2))
        io.Field(self.m_BaseCurveCoefficient);
}

CElasPlasTipLoadCurve& CElasPlasTipLoadCurve::Read(const CDataFile& file)
{
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CElasPlasTipLoadCurve::Write(CDataFile& file) const
{
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}

// ---- Chin & Poulos t-z ----

CChinPoulosTZCurve::CChinPoulosTZCurve(bool bEditable, const std::string& name)
    : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    SetName(name);
    SetEditable(bEditable);
}

CChinPoulosTZCurve* CChinPoulosTZCurve::Clone() const { return new CChinPoulosTZCurve(*this); }

// These values repeat the member initialisers in the header; change both together, or an emptied
// record will differ from a new one.
void CChinPoulosTZCurve::Empty()
{
    m_Rf = 1.0;
    m_Ru = 1.0;
    m_Rr = 1.0;
    m_Degradation = 1.0;
    m_ShaftBoundaryRadius = 10.0;
}

template <class Self, class Io>
void CChinPoulosTZCurve::Walk(Self& self, Io&& io)
{
    // The four constants belong to every version of this part; only the radius, added last,
    // depends on the version.
    io.Field(self.m_Rf);
    io.Field(self.m_Ru);
    io.Field(self.m_Rr);
    io.Field(self.m_Degradation);
    if (io.Since(2))
        io.Field(self.m_ShaftBoundaryRadius);
}

CChinPoulosTZCurve& CChinPoulosTZCurve::Read(const CDataFile& file)
{
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CChinPoulosTZCurve::Write(CDataFile& file) const
{
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}

// ---- Chin & Poulos tip load ----

CChinPoulosTipLoadCurve::CChinPoulosTipLoadCurve(bool bEditable, const std::string& name)
    : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    SetName(name);
    SetEditable(bEditable);
}

CChinPoulosTipLoadCurve* CChinPoulosTipLoadCurve::Clone() const { return new CChinPoulosTipLoadCurve(*this); }

// Unlike the t-z kind, there is no shaft radius to restore.
void CChinPoulosTipLoadCurve::Empty()
{
    m_Rf = 1.0;
    m_Ru = 1.0;
    m_Rr = 1.0;
    m_Degradation = 1.0;
}

// Still at version 1, so no field needs a Since test. A field added later would need one, along
// with a higher m_iVersion.
template <class Self, class Io>
void CChinPoulosTipLoadCurve::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Rf);
    io.Field(self.m_Ru);
    io.Field(self.m_Rr);
    io.Field(self.m_Degradation);
}

CChinPoulosTipLoadCurve& CChinPoulosTipLoadCurve::Read(const CDataFile& file)
{
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CChinPoulosTipLoadCurve::Write(CDataFile& file) const
{
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}

// ---- logarithmic t-z ----

CLogTZCurve::CLogTZCurve(bool bEditable, const std::string& name) : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    SetName(name);
    SetEditable(bEditable);
}

CLogTZCurve* CLogTZCurve::Clone() const { return new CLogTZCurve(*this); }

void CLogTZCurve::Empty()
{
    m_ShaftBoundaryRadius = 10.0;
    m_Xi = 0.5;
    m_WPeak = 0.025;
    m_XiSoft = 0.8;
    m_WRes = 0.1;
    m_Eta = 1.0;
}

template <class Self, class Io>
void CLogTZCurve::Walk(Self& self, Io&& io)
{
    // The radius comes first here and has no version test, whereas the Chin & Poulos t-z part
    // stores it last.
    io.Field(self.m_ShaftBoundaryRadius);
    io.Field(self.m_Xi);
    io.Field(self.m_WPeak);
    io.Field(self.m_XiSoft);
    io.Field(self.m_WRes);
    io.Field(self.m_Eta);
}

CLogTZCurve& CLogTZCurve::Read(const CDataFile& file)
{
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CLogTZCurve::Write(CDataFile& file) const
{
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}

// ---- logarithmic tip load ----

CLogTipLoadCurve::CLogTipLoadCurve(bool bEditable, const std::string& name)
    : CElasPlasTZTipLoadCurve(true, "Elas-Plas #")
{
    SetName(name);
    SetEditable(bEditable);
}

CLogTipLoadCurve* CLogTipLoadCurve::Clone() const { return new CLogTipLoadCurve(*this); }

// Both values match those that the logarithmic t-z kind restores for the same parameters.
void CLogTipLoadCurve::Empty()
{
    m_Xi = 0.5;
    m_WPeak = 0.025;
}

template <class Self, class Io>
void CLogTipLoadCurve::Walk(Self& self, Io&& io)
{
    // Only the peak branch is stored; the softening and residual parameters exist in the t-z kind
    // alone.
    io.Field(self.m_Xi);
    io.Field(self.m_WPeak);
}

CLogTipLoadCurve& CLogTipLoadCurve::Read(const CDataFile& file)
{
    CElasPlasTZTipLoadCurve::Read(file);
    Walk(*this, PartReader(file, m_iVersion));
    return *this;
}

void CLogTipLoadCurve::Write(CDataFile& file) const
{
    // Qualified so that the base version runs; an unqualified call would dispatch back to this
    // method and recurse without end.
    CElasPlasTZTipLoadCurve::Write(file);
    Walk(*this, PartWriter(file, m_iVersion));
}
