// Fuzz target: arbitrary bytes read as one of the model's records, in the positional or the keyed form.
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/CyclicStageData.h"
#include "engine/model/ElasPlasTZTipLoadCurve.h"
#include "engine/model/EmpiricalCurve.h"
#include "engine/model/GeoPileCurve.h"
#include "engine/model/LoadResult.h"
#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/PileUndrainedMaterial.h"
#include "engine/model/StageData.h"
#include "engine/model/StageResults.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Reads one record of the kind the selector names; every record that holds lists, nested records
// or tables is here, since those are the readers that size things from counts in the file.
void ReadRecord(int kind, const CDataFile& file, int version)
{
    switch (kind % 13) {
    case 0: { CStageData r; r.Read(file, version); break; }
    case 1: { CStageResults r; r.Read(file, version); break; }
    case 2: { CCyclicStageData r; r.Read(file, version); break; }
    case 3: { CLoadResult r; r.Read(file, version); break; }
    case 4: { AnalysisOptions r; r.Read(file, version); break; }
    case 5: { PileGeometry r; r.Read(file, version); break; }
    case 6: { PileDrainedMaterial r; r.Read(file, version); break; }
    case 7: { PileUndrainedMaterial r; r.Read(file, version); break; }
    case 8: { CEC7_UK r; r.Read(file, version); break; }
    case 9: { CIS_2911 r; r.Read(file, version); break; }
    case 10: { CLogTZCurve r; r.Read(file); break; }
    case 11: { CEmpiricalCurveAPI1993 r; r.Read(file); break; }
    default: { GeoPileCurve r; r.Read(file); break; }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0: record kind and form; byte 1: the stored version the caller passes; the rest is the file.
    if (size < 2)
        return 0;
    const int kind = data[0] & 0x7F;
    const bool keyed = (data[0] & 0x80) != 0;
    const int version = static_cast<int>(data[1]) - 1;
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        if (keyed) {
            const CDataFile file = CDataFile::ParseJson(bytes);
            ReadRecord(kind, file, -1);
        } else {
            const CDataFile file = CDataFile::OpenPositional(bytes);
            ReadRecord(kind, file, version);
        }
    } catch (const std::exception&) {
        // Damaged input is reported by a standard exception (the shell shows "Error reading data");
        // a crash, a hang or a sanitizer report is a finding.
    }
    return 0;
}
