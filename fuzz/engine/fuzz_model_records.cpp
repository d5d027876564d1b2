// Fuzz target: arbitrary bytes read as one of the model's records, or as a whole model, in the positional or the keyed form.
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/AkBkCurve.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/ConvergenceControl.h"
#include "engine/model/CyclicStageData.h"
#include "engine/model/ElasPlasTZTipLoadCurve.h"
#include "engine/model/EmpiricalCurve.h"
#include "engine/model/GeneralData.h"
#include "engine/model/GeoPileCurve.h"
#include "engine/model/ItemColourN.h"
#include "engine/model/LoadResult.h"
#include "engine/model/PileCapacityChartLabel.h"
#include "engine/model/PileData.h"
#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/PileMaterial.h"
#include "engine/model/PileUndrainedMaterial.h"
#include "engine/model/StageData.h"
#include "engine/model/StageResults.h"
#include "tests/common/ModelFile.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// The number of kinds the selector byte names (below).
constexpr int kKinds = 27;

// Reads one record of the kind the selector names: every record kind the model stores, and the
// whole model as one file of modules (kind 26, the file's own header and versions; the version
// byte is not used). Kinds keep their numbers, so that stored seeds keep their meaning.
void ReadRecord(int kind, const CDataFile& file, int version, bool keyed)
{
    switch (kind % kKinds) {
    case 0: {
        CStageData r;
        r.Read(file, version);
        break;
    }
    case 1: {
        CStageResults r;
        r.Read(file, version);
        break;
    }
    case 2: {
        CCyclicStageData r;
        r.Read(file, version);
        break;
    }
    case 3: {
        CLoadResult r;
        r.Read(file, version);
        break;
    }
    case 4: {
        AnalysisOptions r;
        r.Read(file, version);
        break;
    }
    case 5: {
        PileGeometry r;
        r.Read(file, version);
        break;
    }
    case 6: {
        PileDrainedMaterial r;
        r.Read(file, version);
        break;
    }
    case 7: {
        PileUndrainedMaterial r;
        r.Read(file, version);
        break;
    }
    case 8: {
        CEC7_UK r;
        r.Read(file, version);
        break;
    }
    case 9: {
        CIS_2911 r;
        r.Read(file, version);
        break;
    }
    case 10: {
        CLogTZCurve r;
        r.Read(file);
        break;
    }
    case 11: {
        CEmpiricalCurveAPI1993 r;
        r.Read(file);
        break;
    }
    case 12: {
        GeoPileCurve r;
        r.Read(file);
        break;
    }
    case 13: {
        PileMaterial r;
        r.Read(file, version);
        break;
    }
    case 14: {
        CAkBkCurve r;
        r.Read(file, version);
        break;
    }
    case 15: {
        CConvergenceControl r;
        r.Read(file, version);
        break;
    }
    case 16: {
        CElasPlasTZCurve r;
        r.Read(file);
        break;
    }
    case 17: {
        CElasPlasTipLoadCurve r;
        r.Read(file);
        break;
    }
    case 18: {
        CChinPoulosTZCurve r;
        r.Read(file);
        break;
    }
    case 19: {
        CChinPoulosTipLoadCurve r;
        r.Read(file);
        break;
    }
    case 20: {
        CLogTipLoadCurve r;
        r.Read(file);
        break;
    }
    case 21: {
        CEmpiricalCurve r;
        r.Read(file);
        break;
    }
    case 22: {
        CGeneralData r;
        r.Read(file, version);
        break;
    }
    case 23: {
        // The colours take their count from a module header; here it is the file's first int.
        const int count = keyed ? -1 : file.ReadInt();
        CItemColourN r;
        r.Read(file, version, count);
        break;
    }
    case 24: {
        CPileCapacityChartLabel r;
        r.Read(file, version);
        break;
    }
    case 25: {
        Tarko::Data::GeoCurve r;
        r.Read(file, version);
        break;
    }
    default: {
        CPileData model;
        PileTest::ReadModelFile(file, model);
        break;
    }
    }
}

} // namespace

namespace {

constexpr std::size_t kLongArrayBytes = 24;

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
            // Arrays of more than a few bytes are read an element at a time, as a large file's are.
            const CDataFile file = CDataFile::ParseJson(bytes, kLongArrayBytes);
            ReadRecord(kind, file, -1, true);
            file.CheckWhole();
        } else {
            const CDataFile file = CDataFile::OpenPositional(bytes);
            ReadRecord(kind, file, version, false);
        }
    } catch (const std::exception&) {
        // Damaged input is reported by a standard exception (the shell shows "Error reading data");
        // a crash, a hang or a sanitizer report is a finding.
    }
    return 0;
}
