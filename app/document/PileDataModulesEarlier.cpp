// The modules of earlier files: records the model keeps elsewhere now or rebuilds itself. None of
// them is written.
#include "app/document/PileDataModulesElements.h"

#include <stdexcept>

using Tarko::FileIO::CDataFile;

namespace {

// Reading shares the key of the combined materials; the layers' records are not read.
constexpr PileDataModuleInfo kLayers{Davo::ModuleKey::kMaterialProperties, "Material Properties", 7};
constexpr PileDataModuleInfo kSoilProfiles{Davo::ModuleKey::kSoilProfiles, "Soil Profile", 2};
constexpr PileDataModuleInfo kGroundWater{Davo::ModuleKey::kGroundWater, "Ground Water", 6};
constexpr PileDataModuleInfo kInterface{Davo::ModuleKey::kSoilInterface, "Davo Soil Interface", 7};
constexpr PileDataModuleInfo kEffectiveStress{Davo::ModuleKey::kEffectiveStress, "Effective Stress Profile", 1};
constexpr PileDataModuleInfo kGeneralData{Davo::ModuleKey::kGeneralData, "General Data", 4};
constexpr PileDataModuleInfo kAPITipLoad{Davo::ModuleKey::kAPITipLoadCurves, "Empirical API TipLoad Curves", 1};

// The stage that earlier files' soil data goes to. A file whose stages module brought none leaves
// the model's own first stage, so there is always one; a model without one is refused all the same.
CStageData& FirstStage(CPileData& model)
{
    // Tested first because front() of an empty vector is undefined.
    if (model.m_Stages.empty())
        throw std::runtime_error("read error (no stage)");
    // The reference points into m_Stages and may dangle once a stage is added or removed, so
    // callers fetch it anew for each record.
    return model.m_Stages.front();
}

} // namespace

// The count function returns 0 even when m_Materials is filled, so three materials in the model
// give no record, while reading still adds the file's materials to the list. WriteInObject is
// passed because the count argument comes after it.
PileDataMaterialProperties::PileDataMaterialProperties(const PileDataTargets& targets)
    : PileDataList(targets.m_Prompt,
                   {Davo::ModuleKey::kMaterialProperties, "Material Properties", PileMaterial::GetVersion()},
                   targets.m_Model.m_Materials, PileDataRecordEnd::PLAIN, &Tarko::FileIO::MakeElement<PileMaterial>,
                   &WriteInObject, [] { return std::size_t{0}; })
{
}

PileDataGeoLayer::PileDataGeoLayer(IUserPrompt& prompt) : PileDataInfoElement(prompt, kLayers) {}

bool PileDataGeoLayer::ReadDataElements(const CDataFile& file, int, int)
{
    // Count and version play no part: one call passes over the module however many records it
    // holds, and its result decides whether the read succeeded.
    return file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
}

// The lambda captures the model itself and not targets, because it runs after the constructor has
// returned, when targets may be gone.
PileDataSoilProfile::PileDataSoilProfile(const PileDataTargets& targets)
    : PileDataEarlierRecords(targets.m_Prompt, kSoilProfiles,
                             [&model = targets.m_Model](const CDataFile& file, int version) {
                                 // The profile and the record's end are read before the stage is
                                 // touched, so a read that throws leaves the stage's list as it
                                 // was.
                                 CSoilProfile profile(file, version);
                                 file.ReadEnd(false, false);
                                 FirstStage(model).m_SoilProfiles.push_back(std::move(profile));
                             })
{
}

// PileDataGroundWaterProfile inherits this constructor, so its records take the same path into the
// first stage.
PileDataGroundWater::PileDataGroundWater(const PileDataTargets& targets)
    : PileDataEarlierRecords(targets.m_Prompt, kGroundWater,
                             [&model = targets.m_Model](const CDataFile& file, int version) {
                                 PileGroundWater profile(file, version);
                                 file.ReadEnd(false, false);
                                 FirstStage(model).m_GroundWater.push_back(std::move(profile));
                             })
{
}

PileDataPileSoilInterfaceData::PileDataPileSoilInterfaceData(const PileDataTargets& targets)
    : PileDataEarlierRecords(targets.m_Prompt, kInterface, [](const CDataFile& file, int version) {
          // The temporary lives for this statement only; reading into it moves the file past the
          // record's fields, so that ReadEnd can follow.
          CPileSoilInterfaceData(CPileSoilInterfaceData::kDefaultName).Read(file, version);
          file.ReadEnd(false, false);
      })
{
}

// The soil profiles must already be in the first stage when this module is read, since its records
// only fill in layers that exist.
PileDataEffectiveStressProfile::PileDataEffectiveStressProfile(const PileDataTargets& targets)
    : PileDataInfoElement(targets.m_Prompt, kEffectiveStress), m_Model(targets.m_Model)
{
}

bool PileDataEffectiveStressProfile::ReadElementRecord(const CDataFile& file, int version)
{
    EffectiveStressProfiles stresses(file, version);
    file.ReadEnd(false, false);
    CStageData& stage = FirstStage(m_Model);
    // The empty test has to come first, as front() needs a profile. With three layers, records 0,
    // 1 and 2 are stored; a fourth arrives with m_iRecords at 3 and throws.
    if (stage.m_SoilProfiles.empty() || m_iRecords >= stage.m_SoilProfiles.front().GetLayersArray().size())
        throw std::runtime_error("invalid vector subscript");
    stage.m_SoilProfiles.front().GetLayersArray()[m_iRecords].m_EffectiveStressProfile = stresses;
    // Advances only after a record is stored and is not reset here, so each module needs a fresh
    // element.
    ++m_iRecords;
    return true;
}

PileDataGeoVersion::PileDataGeoVersion(const PileDataTargets& targets)
    : PileDataInfoElement(targets.m_Prompt,
                          {Davo::ModuleKey::kVersion, "Version", targets.m_Model.m_GeoVersion.Version()}),
      m_Version(targets.m_Model.m_GeoVersion)
{
}

bool PileDataGeoVersion::ReadDataElements(const CDataFile& file, int, int)
{
    // Succeeds without reading anything or changing the model's version.
    if (file.IsJson())
        return true;
    m_Version.Read(file);
    file.ReadEnd(false, false);
    return true;
}

// Goes straight into the model's m_GeneralData, so it needs no stage.
PileDataGeneralData::PileDataGeneralData(const PileDataTargets& targets)
    : PileDataSingle(targets.m_Prompt, kGeneralData, targets.m_Model.m_GeneralData)
{
}

PileDataEmpiricalAPITipLoadCurves::PileDataEmpiricalAPITipLoadCurves(const PileDataTargets& targets)
    : PileDataEarlierRecords(targets.m_Prompt, kAPITipLoad, [](const CDataFile& file, int) {
          GeoPileCurve().Read(file);
          CPileData::ObjectEndErrorTolerantReadEnd(file);
      })
{
}
