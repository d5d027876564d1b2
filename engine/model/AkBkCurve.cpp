// CAkBkCurve: tabulated Berezantzev factors and the stored polynomial settings.
#include "engine/model/AkBkCurve.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

// Stores and restores the two integer settings of a curve's polynomial, and supplies a fixed table
// of factors against phi. Read and Write both go through Walk, which passes the curve to one of
// the two Settings overloads. Those overloads must keep the same ids in the same order, or a
// written record would not read back.
constexpr Tarko::JsonNameID kOrderID = 1780;
constexpr Tarko::JsonNameID kSigFigsID = 1781;

// The polynomial's two settings, each stored under its id in both forms (a keyed record without
// the member keeps the setting).
void Settings(const CFieldReader& io, Tarko::Data::CPolynomial& polynomial)
{
    // Starts from the current order, so a field that is not found hands the same value back to
    // SetOrder.
    Tarko::Storage<int> order(polynomial.GetOrder(), kOrderID);
    io.Field(order);
    polynomial.SetOrder(order);
    Tarko::Storage<int> sigFigs(polynomial.GetSigFigs(), kSigFigsID);
    io.Field(sigFigs);
    polynomial.SetSigFigs(sigFigs);
}

void Settings(const CFieldWriter& io, const Tarko::Data::CPolynomial& polynomial)
{
    io.Field(Tarko::Storage<int>(polynomial.GetOrder(), kOrderID));
    io.Field(Tarko::Storage<int>(polynomial.GetSigFigs(), kSigFigsID));
}

} // namespace

CAkBkCurve::CAkBkCurve(bool bEditable, const std::string& name) : m_bEditable(bEditable) { SetName(name); }

template <class Self, class Io>
void CAkBkCurve::Walk(Self& self, Io&& io)
{
    // The type of io picks the overload: a reader changes the polynomial, a writer takes it as
    // const.
    Settings(io, self);
}

CAkBkCurve& CAkBkCurve::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CAkBkCurve::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVer)); }

std::vector<CAkBkCurve::DataCoordinate> CAkBkCurve::PopulateDataCoordinates()
{
    return {
        {24, 7.0, 14.0},  {25, 8.0, 17.0},   {26, 9.0, 19.0},   {27, 10.5, 22.0},  {28, 12.5, 25.0},   {29, 15.0, 29.0},
        {30, 18.0, 33.0}, {31, 20.0, 39.0},  {32, 25.0, 44.0},  {33, 29.0, 52.0},  {34, 35.0, 62.0},   {35, 40.0, 75.0},
        {36, 48.0, 77.0}, {37, 59.0, 102.0}, {38, 70.0, 125.0}, {39, 86.0, 153.0}, {40, 105.0, 185.0},
    };
}
