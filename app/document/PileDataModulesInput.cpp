// The modules of the model's input: history, units, options, pile, materials, stages, warnings,
// colours, convergence control, chart labels and displacement radii.
#include "app/document/PileDataModulesElements.h"

#include "framework/ModelFileForms.h"

#include <exception>

using Tarko::FileIO::CDataFile;

namespace {

// The record version of the units module: the first number of the unit set's stored version (9, 2).
constexpr int kUnitsVersion = 9;

constexpr PileDataModuleInfo kUnits{Davo::ModuleKey::kUnits, "Units", kUnitsVersion};
// Warnings are plain texts with no record class to ask for a GetVersion(), unlike the records of
// most modules below, so their record version is a literal here.
constexpr PileDataModuleInfo kWarnings{Davo::ModuleKey::kWarnings, "Warning", 6};
constexpr PileDataModuleInfo kColours{Davo::ModuleKey::kColours, "Colour Array Data", 4};
constexpr PileDataModuleInfo kRadii{Davo::ModuleKey::kDisplacementRadii, "Displacement Radii", 1};

// The unnamed parameter is the record version, which PileDataList's Reader signature demands; a
// warning is read the same way whatever it is. The record's end is not read here, because
// PileDataList::ReadElementRecord does that after this returns.
std::string ReadWarning(const CDataFile& file, int) { return file.ReadString(); }

// Stands in for PileDataList::WriteInObject, which calls the entry's own Write, something a
// std::string does not have. It must not call WriteEnd: WriteDataElementRecord ends the record
// after the writer returns, so a call here would end it twice.
void WriteWarning(CDataFile& file, const std::string& warning)
{
    file.WriteObjectStart();
    file.WriteString(std::string_view(warning));
    file.WriteObjectEnd();
}

Tarko::Storage<double> ReadRadius(const CDataFile& file, int)
{
    // The value starts as an object made by the model's own DisplacementRadius, not as a bare
    // Storage; the 0.0 is only a starting value for ReadDouble to fill.
    Tarko::Storage<double> radius = CPileData::DisplacementRadius(0.0);
    file.ReadDouble(radius);
    return radius;
}

void WriteRadius(CDataFile& file, const Tarko::Storage<double>& radius)
{
    file.WriteObjectStart();
    file.WriteDouble(radius);
    file.WriteObjectEnd();
}

} // namespace

// ---- history ----

std::string PileDataHistory::GetDataDescription() const { return Tarko::Data::kHistoryModuleDescription; }
int PileDataHistory::GetDataKey() const { return Tarko::Data::kHistoryModuleKey; }
int PileDataHistory::GetDataBinary() const { return Tarko::Data::kHistoryModuleVersion; }

// Returns 1 for success and 0 for a failure whose message has been shown. An empty history also
// counts as success but writes nothing, so the file then holds no history module.
int PileDataHistory::WriteData(CDataFile& file)
{
    if (m_History.NumRecord() == 0)
        return 1;
    // The two file exceptions are caught ahead of std::exception and passed on without a message.
    // Any other standard exception stops here and becomes a message and a 0.
    try {
        Tarko::Data::WriteHistory(file, m_History);
        return 1;
    } catch (const Tarko::FileIO::CDataFileTooLarge&) {
        throw; // the file's fault, not the module's (DataItemHelper::WriteData)
    } catch (const Tarko::FileIO::CDataFileWriteError&) {
        throw;
    } catch (const std::exception&) {
        DisplayMessageBox("Error writing data - File history");
        return 0;
    }
}

// The header's count and version are not used, since ReadHistory works from the file alone. A
// failure leaves as an exception after its message, so the method itself never returns false.
bool PileDataHistory::ReadDataElements(const CDataFile& file, int, int)
{
    m_History.OpenSession();
    try {
        Tarko::Data::ReadHistory(file, m_History);
        return true;
    } catch (const std::exception&) {
        DisplayMessageBox("Error reading data - File history");
        throw; // what stopped the read goes into the refusal that names the module
    }
}

// ---- units ----

PileDataGeoUnit::PileDataGeoUnit(const PileDataTargets& targets)
    : PileDataInfoElement(targets.m_Prompt, kUnits), m_Units(targets.m_Units)
{
}

// Follows the same sequence as PileDataSingle::WriteDataElement. The unit set is written and read
// through the free functions WriteUnits and ReadUnits, while PileDataSingle calls Write and Read
// on the record, so this element spells the steps out.
bool PileDataGeoUnit::WriteDataElement(CDataFile& file)
{
    file.WriteObjectStart();
    Tarko::Data::WriteUnits(file, m_Units);
    file.WriteObjectEnd();
    file.WriteEnd(false);
    return true;
}

bool PileDataGeoUnit::ReadDataElements(const CDataFile& file, int count, int version)
{
    try {
        // Inside the try so that an exception from the count check is also shown as a units error
        // before it goes on. With a count of 0 in a positional file the loop does not run and the
        // result is still true.
        const int reads = SingleRecordReads(file, count);
        for (int time = 0; time < reads; ++time) {
            if (!file.SetBaseArrayRJItem())
                return false;
            Tarko::Data::ReadUnits(file, m_Units);
            // The object is finished before the version test, so both ways out of the loop body
            // have closed it. A positional version 1 module then leaves at its first set, whatever
            // its count; the others read the record's end and go round again.
            file.FinishCurrentObject(true);
            // Version 1 modules carry more after the set than this program reads.
            if (!file.IsJson() && version == 1)
                return file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
            file.ReadEnd(false, false);
        }
        return true;
    } catch (const std::exception&) {
        DisplayMessageBox("Error reading data - Units");
        throw; // what stopped the read (a unit number of no unit, named) goes into the module's refusal
    }
}

// ---- single records and lists ----
// Records read with the version of their module's header are written under their class's version.

PileDataAnalysisOptions::PileDataAnalysisOptions(const PileDataTargets& targets)
    : PileDataSingle(targets.m_Prompt,
                     {Davo::ModuleKey::kAnalysisOptions, "Analysis Options", AnalysisOptions::GetVersion()},
                     targets.m_Model.m_AnalysisOptions)
{
}

// m_Geometry is bound to the same record as the base's reference, which is private to
// PileDataSingle. Both name one object, so what the base reads is at once visible through
// m_Geometry.
PileDataPileGeometry::PileDataPileGeometry(const PileDataTargets& targets)
    : PileDataSingle(targets.m_Prompt,
                     // The stored module name of every file, misspelling included.
                     {Davo::ModuleKey::kPileGeometry, "Davo Geomtery", PileGeometry::GetVersion()},
                     targets.m_Model.m_PileGeometry),
      m_Geometry(targets.m_Model.m_PileGeometry)
{
}

// With no reader or writer given, PileDataList's defaults apply: MakeElement reads a record and
// WriteInObject wraps the entry's Write. Records read are appended, so reading into a model that
// already holds materials adds to them.
PileDataDrainedMaterial::PileDataDrainedMaterial(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kDrainedMaterials, "Drained Materials", PileDrainedMaterial::GetVersion()},
                   targets.m_Model.m_DrainedMaterials, PileDataRecordEnd::PLAIN)
{
}

PileDataUndrainedMaterial::PileDataUndrainedMaterial(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kUndrainedMaterials, "Undrained Materials", PileUndrainedMaterial::GetVersion()},
                   targets.m_Model.m_UndrainedMaterials, PileDataRecordEnd::PLAIN)
{
}

// Record k is entry k, so the stages keep their order through a write and a read.
PileDataStages::PileDataStages(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, {Davo::ModuleKey::kStages, "Stages", CStageData::GetVersion()},
                   targets.m_Model.m_Stages, PileDataRecordEnd::PLAIN)
{
}

PileDataWarning::PileDataWarning(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kWarnings, targets.m_Model.m_Warnings, PileDataRecordEnd::PLAIN, &ReadWarning,
                   &WriteWarning)
{
}

// PileDataSingle takes no record-end argument: it reads each end as TOLERANT, while the lists here
// choose theirs. Its item count is 1, so the module has one record even if nothing was changed
// from the defaults.
PileDataConvCtrl::PileDataConvCtrl(const PileDataTargets& targets)
    : PileDataSingle(
          targets.m_Prompt,
          {Davo::ModuleKey::kConvergenceControl, "Convergence Control Data", CConvergenceControl::GetVersion()},
          targets.m_Model.m_ConvergenceControl)
{
}

// TOLERANT matters for the entry itself: ReadElementRecord reads the end before it appends, so
// under PLAIN a damaged end would throw and the label just read would be lost.
PileDataHorizontalLabel::PileDataHorizontalLabel(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kHorizontalLabels, "Davo Capacity Chart Horizontal labels",
                    CPileCapacityChartLabel::GetVersion()},
                   targets.m_Model.m_HorizontalChartLabels, PileDataRecordEnd::TOLERANT)
{
}

// Shares its record version with the horizontal labels, as both lists hold
// CPileCapacityChartLabel; a new version of that class changes both module headers.
PileDataVerticalLabel::PileDataVerticalLabel(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kVerticalLabels, "Davo Capacity Chart Vertical labels",
                    CPileCapacityChartLabel::GetVersion()},
                   targets.m_Model.m_VerticalChartLabels, PileDataRecordEnd::TOLERANT)
{
}

PileDataDisplacementRadii::PileDataDisplacementRadii(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt, kRadii, targets.m_Model.m_DisplacementRadii, PileDataRecordEnd::PLAIN, &ReadRadius,
                   &WriteRadius)
{
}

// ---- colours ----

PileDataColourArray::PileDataColourArray(const PileDataTargets& targets)
    : PileDataInfoElement(targets.m_Prompt, kColours), m_Colours(targets.m_Model.m_ItemColours)
{
}

// No object start or record end is written here, unlike in the other elements; the framing is left
// to the colour table's own Write.
bool PileDataColourArray::WriteDataElement(CDataFile& file)
{
    m_Colours.Write(file);
    return true;
}

bool PileDataColourArray::ReadDataElements(const CDataFile& file, int count, int version)
{
    if (!file.SetBaseArrayRJItem())
        return false;
    // The count goes into the one Read call instead of driving a loop: the colours are read as a
    // whole table, not record by record.
    m_Colours.Read(file, version, count);
    file.FinishCurrentObject(true);
    return true;
}
