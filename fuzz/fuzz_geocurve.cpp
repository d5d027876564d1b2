// Fuzz target: arbitrary bytes read as a curve of points, positional or keyed (first byte decides).
#include "framework/GeoCurve.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// Touches every point the read produced, and sorts them, so that damage in either shows.
void Probe(Tarko::Data::GeoCurve& curve)
{
    double sum = 0.0;
    for (const auto& point : curve.GetPoints())
        sum += point.x + point.y + point.third + point.fourth;
    curve.SortOnX();
    if (std::isnan(sum) && curve.NumPoints() < 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Tarko::FileIO::CDataFile;
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Tarko::Data::GeoCurve curve;
    try {
        if ((selector & 1) == 0) {
            const CDataFile file = CDataFile::OpenPositional(bytes);
            curve.Read(file, selector >> 1);
        } else {
            const CDataFile file = CDataFile::ParseJson(bytes);
            // Inside a record the curve is its own object; in a module list it is the element itself.
            if ((selector & 2) != 0 && file.SelectCurrentObject(Tarko::Data::GeoCurve::kJsonNameID)) {
                curve.Read(file, -1);
                file.FinishCurrentObject(true);
            } else {
                curve.Read(file, -1);
            }
        }
    } catch (const std::runtime_error&) {
    }
    Probe(curve);
    return 0;
}
