// The data elements of the pile model's file: one class per kind of module, each over its target of
// the model. Their keys, descriptions and record versions are those of stored files.
#pragma once

#include "app/document/PileDataModulesKinds.h"

#include <list>
#include <string>
#include <vector>

// ---- The model's input (PileDataModulesInput.cpp) ----

// The file history: written whole by WriteHistory (nothing for an empty history); reading opens a
// session of this program in the history before the file's records are read.
class PileDataHistory : public PileDataElement
{
public:
    PileDataHistory(IUserPrompt& prompt, Tarko::Data::CHistory& history) : PileDataElement(prompt), m_History(history)
    {
    }
    explicit PileDataHistory(const PileDataTargets& targets) : PileDataHistory(targets.m_Prompt, targets.m_History) {}

    std::string GetDataDescription() const override;
    int GetDataKey() const override;
    int GetNumDataItems() const override { return m_History.NumRecord(); }
    int GetDataBinary() const override;
    int WriteData(Tarko::FileIO::CDataFile& file) override;
    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override;

private:
    Tarko::Data::CHistory& m_History;
};

// The unit set, one record: the unit-set file form (Tarko::Data::WriteUnits), in the keyed form
// inside the module's one object.
class PileDataGeoUnit : public PileDataInfoElement
{
public:
    explicit PileDataGeoUnit(const PileDataTargets& targets);
    int GetNumDataItems() const override { return 1; }
    bool WriteDataElement(Tarko::FileIO::CDataFile& file) override;
    // Version 1 text modules end after the set without a record end: the rest of the module is
    // skipped. A read error shows "Error reading data - Units" and fails the module.
    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override;

private:
    Tarko::Data::CUnit& m_Units;
};

class PileDataAnalysisOptions : public PileDataSingle<AnalysisOptions>
{
public:
    explicit PileDataAnalysisOptions(const PileDataTargets& targets);
};

// The module's version is the one the geometry writes (PileGeometry::StoredVersion).
class PileDataPileGeometry : public PileDataSingle<PileGeometry>
{
public:
    explicit PileDataPileGeometry(const PileDataTargets& targets);
    int GetDataBinary() const override { return m_Geometry.StoredVersion(); }

private:
    const PileGeometry& m_Geometry;
};

class PileDataDrainedMaterial : public PileDataList<std::vector<PileDrainedMaterial>>
{
public:
    explicit PileDataDrainedMaterial(const PileDataTargets& targets);
};

class PileDataUndrainedMaterial : public PileDataList<std::vector<PileUndrainedMaterial>>
{
public:
    explicit PileDataUndrainedMaterial(const PileDataTargets& targets);
};

class PileDataStages : public PileDataList<std::vector<CStageData>>
{
public:
    explicit PileDataStages(const PileDataTargets& targets);
};

// The general warnings of the last data check, one text per record.
class PileDataWarning : public PileDataList<std::vector<std::string>>
{
public:
    explicit PileDataWarning(const PileDataTargets& targets);
};

// The item colours: one record per colour, written and read whole by the colour list.
class PileDataColourArray : public PileDataInfoElement
{
public:
    explicit PileDataColourArray(const PileDataTargets& targets);
    int GetNumDataItems() const override { return m_Colours.NumItems(); }
    bool WriteDataElement(Tarko::FileIO::CDataFile& file) override;
    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override;

private:
    CItemColourN& m_Colours;
};

class PileDataConvCtrl : public PileDataSingle<CConvergenceControl>
{
public:
    explicit PileDataConvCtrl(const PileDataTargets& targets);
};

class PileDataHorizontalLabel : public PileDataList<std::vector<CPileCapacityChartLabel>>
{
public:
    explicit PileDataHorizontalLabel(const PileDataTargets& targets);
};

class PileDataVerticalLabel : public PileDataList<std::vector<CPileCapacityChartLabel>>
{
public:
    explicit PileDataVerticalLabel(const PileDataTargets& targets);
};

// The radii at which soil displacements are reported: one number per record, in m, not converted.
class PileDataDisplacementRadii : public PileDataList<std::vector<Tarko::Storage<double>>>
{
public:
    explicit PileDataDisplacementRadii(const PileDataTargets& targets);
};

// ---- Curves (PileDataModulesCurves.cpp) ----

class PileDataEmpiricalVijayVergiyaTipLoadCurve : public PileDataList<std::vector<CEmpiricalCurve>>
{
public:
    explicit PileDataEmpiricalVijayVergiyaTipLoadCurve(const PileDataTargets& targets);
};

class PileDataUserSpecifiedTipLoadCurves : public PileDataList<std::list<GeoPileCurve>>
{
public:
    explicit PileDataUserSpecifiedTipLoadCurves(const PileDataTargets& targets);
};

class PileDataElasPlasTZCurves : public PileDataList<std::vector<CElasPlasTZCurve>>
{
public:
    explicit PileDataElasPlasTZCurves(const PileDataTargets& targets);
};

class PileDataChinPoulosTZCurve : public PileDataList<std::vector<CChinPoulosTZCurve>>
{
public:
    explicit PileDataChinPoulosTZCurve(const PileDataTargets& targets);
};

// The Nq-phi curves: each curve is a record of its own, without an object around it.
class PileDataNonLinearCurve : public PileDataList<std::list<Tarko::Data::GeoCurve>>
{
public:
    explicit PileDataNonLinearCurve(const PileDataTargets& targets);
};

class PileDataLogTZCurve : public PileDataList<std::vector<CLogTZCurve>>
{
public:
    explicit PileDataLogTZCurve(const PileDataTargets& targets);
};

// The settings of the first two Ak/Bk curves (Ak and Bk against phi). Read curves are appended after
// the ones the model builds, which the settings do not replace.
class PileDataStandardCurves : public PileDataList<std::vector<CAkBkCurve>>
{
public:
    explicit PileDataStandardCurves(const PileDataTargets& targets);
};

class PileDataElasPlasTiploadCurves : public PileDataList<std::vector<CElasPlasTipLoadCurve>>
{
public:
    explicit PileDataElasPlasTiploadCurves(const PileDataTargets& targets);
};

class PileDataChinPoulosTiploadCurve : public PileDataList<std::vector<CChinPoulosTipLoadCurve>>
{
public:
    explicit PileDataChinPoulosTiploadCurve(const PileDataTargets& targets);
};

class PileDataLogTiploadCurve : public PileDataList<std::vector<CLogTipLoadCurve>>
{
public:
    explicit PileDataLogTiploadCurve(const PileDataTargets& targets);
};

class PileDataVijayvergiyaTZCurve : public PileDataList<std::vector<CEmpiricalCurve>>
{
public:
    explicit PileDataVijayvergiyaTZCurve(const PileDataTargets& targets);
};

class PileDataAPITZCurve : public PileDataList<std::vector<CEmpiricalCurveAPI1993>>
{
public:
    explicit PileDataAPITZCurve(const PileDataTargets& targets);
};

class PileDataUserSpecifiedTZCurve : public PileDataList<std::list<GeoPileCurve>>
{
public:
    explicit PileDataUserSpecifiedTZCurve(const PileDataTargets& targets);
};

// ---- Results (PileDataModulesResults.cpp) ----

class PileDataStageResults : public PileDataList<std::vector<CStageResults>>
{
public:
    explicit PileDataStageResults(const PileDataTargets& targets);
};

// The cyclic-stage records, one per stage result: as many are written as both lists hold, so that a
// model whose lists differ in length (from a damaged file) never writes past either.
class PileDataCyclicSubStages : public PileDataList<std::vector<CCyclicStageData>>
{
public:
    explicit PileDataCyclicSubStages(const PileDataTargets& targets);
};

// ---- Modules of earlier files, never written (PileDataModulesEarlier.cpp) ----

// The combined materials of earlier files, converted to drained and undrained ones after opening.
// Their record writes no fields, so none is written: a record that could not be read back would stop
// the reading of every later module of a text file.
class PileDataMaterialProperties : public PileDataList<std::vector<PileMaterial>>
{
public:
    explicit PileDataMaterialProperties(const PileDataTargets& targets);
};

// The layers of earlier files: the layers are rebuilt from the stages, so their records are not
// read; the module is passed over to its end. Reports the key of the combined materials.
class PileDataGeoLayer : public PileDataInfoElement
{
public:
    explicit PileDataGeoLayer(IUserPrompt& prompt);
    explicit PileDataGeoLayer(const PileDataTargets& targets) : PileDataGeoLayer(targets.m_Prompt) {}
    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override;
};

// Soil profiles of earlier files, appended to the first stage's.
class PileDataSoilProfile : public PileDataEarlierRecords
{
public:
    explicit PileDataSoilProfile(const PileDataTargets& targets);
};

// Groundwater profiles of earlier files, appended to the first stage's.
class PileDataGroundWater : public PileDataEarlierRecords
{
public:
    explicit PileDataGroundWater(const PileDataTargets& targets);
};

// The same records under a later key (the dispatcher's choice for it).
class PileDataGroundWaterProfile : public PileDataGroundWater
{
public:
    using PileDataGroundWater::PileDataGroundWater;
};

// Applied loads of earlier files, read and dropped: the stages hold the loads now.
class PileDataPileSoilInterfaceData : public PileDataEarlierRecords
{
public:
    explicit PileDataPileSoilInterfaceData(const PileDataTargets& targets);
};

// Effective stresses of earlier files: record n goes to layer n of the first soil profile of the
// first stage. A record without such a layer fails the module (read error "invalid vector
// subscript"), as does a first stage without a soil profile.
class PileDataEffectiveStressProfile : public PileDataInfoElement
{
public:
    explicit PileDataEffectiveStressProfile(const PileDataTargets& targets);
    bool ReadElementRecord(const Tarko::FileIO::CDataFile& file, int version) override;

private:
    CPileData& m_Model;
    std::size_t m_iRecords = 0; // read so far in this module
};

// The model's version record, read from text files only (the keyed form has nothing to give it).
class PileDataGeoVersion : public PileDataInfoElement
{
public:
    explicit PileDataGeoVersion(const PileDataTargets& targets);
    bool ReadDataElements(const Tarko::FileIO::CDataFile& file, int count, int version) override;

private:
    Tarko::Data::GeoVersion& m_Version;
};

// The general settlement data of earlier files, one record.
class PileDataGeneralData : public PileDataSingle<CGeneralData>
{
public:
    explicit PileDataGeneralData(const PileDataTargets& targets);
};

// API tip-load curves of earlier files, read and dropped: the model builds its own.
class PileDataEmpiricalAPITipLoadCurves : public PileDataEarlierRecords
{
public:
    explicit PileDataEmpiricalAPITipLoadCurves(const PileDataTargets& targets);
};
