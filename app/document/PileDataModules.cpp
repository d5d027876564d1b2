// The pile model's module elements, their registry and the earlier key numbering.
#include "app/document/PileDataModules.h"

#include "app/document/PileDataModulesElements.h"

#include "support/VersionBase.h"

#include <unordered_map>

using Tarko::FileIO::CDataFile;

namespace {

// Makes the elements that stand for the modules of a pile model's file, and settles the keys and
// the version text used with them. PileDataHelpers builds a fixed list of elements over one set of
// targets, while MakeModuleElement makes a single element for a key. MapLegacyModuleKey brings a
// key of the earlier numbering to the current one, which has to happen before an element is asked
// for by key. An element's ReadData then reads the module's records and keeps how that went.
std::string& VersionOverride()
{
    static std::string version;
    return version;
}

} // namespace

std::string ProgramVersionText()
{
    if (!VersionOverride().empty())
        return VersionOverride();
    const Kelm::VersionNumbers numbers =
        Kelm::CVersionBase::getProductVersion(&Kelm::CVersionBase::getCompiledVersionBuffer());
    // Both numbers are read below, so a record with fewer than two gives an empty text instead of
    // a read past its end.
    if (numbers.size() < 2)
        return "";
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]);
}

// The override holds for the whole process until it is set again; an empty text removes it and
// brings the compiled version back.
void SetProgramVersionTextForTests(const std::string& version) { VersionOverride() = version; }

// A key that is not in the table comes back unchanged, so current keys pass through and mapping a
// key twice does no harm: 203001 gives 602038, and 602038 stays 602038.
int MapLegacyModuleKey(int key)
{
    // The pairs have to be listed, as the new numbers do not follow the order of the old ones:
    // 206180 gives 602017 but 206190 gives 602016. The table is built once, at the first call.
    static const std::unordered_map<int, int> kMap = {
        {10, 10},         {200020, 200020}, {203001, 602038}, {203002, 602039}, {203003, 602040}, {203004, 602041},
        {203005, 602042}, {203006, 602043}, {203007, 602044}, {203008, 602045}, {206020, 602002}, {207010, 602001},
        {206050, 602003}, {206060, 602004}, {206070, 60205},  {206080, 602006}, {206090, 602007}, {206100, 602008},
        {206110, 602009}, {206120, 602010}, {206130, 602011}, {206140, 602012}, {206150, 602013}, {206160, 602014},
        {206170, 602015}, {206180, 602017}, {206190, 602016}, {206200, 602018}, {206210, 602019}, {206220, 602020},
        {206230, 602021}, {206240, 602022}, {206250, 602024}, {206260, 602025}, {206270, 602023}, {206280, 602026},
        {206290, 602027}, {206310, 602028}, {206320, 602029}, {206330, 602030}, {206340, 602031}, {206350, 602032},
        {206390, 602033}, {206400, 602034}, {206410, 602035}, {206420, 602036}, {206430, 602037},
    };
    const auto found = kMap.find(key);
    return found == kMap.end() ? key : found->second;
}

// An element that does not override this reports failure for a record, whatever the file holds.
bool PileDataElement::ReadElementRecord(const CDataFile&, int) { return false; }

int PileDataElement::ReadData(const CDataFile& file, int count, int version)
{
    // The fault belongs to one read; without this, the text of an earlier failure would still be
    // there after a read that went well.
    m_sFault.clear();
    // What stopped a keyed module's records goes into the refusal that names the module; a failed
    // read leaves the file at the module's list, so that the reader that follows finishes it.
    m_eRecords = Tarko::FileIO::ReadModuleRecords(*this, file, count, version, file.IsJson() ? &m_sFault : nullptr);
    // The caller gets 1 only when the records were read, and 0 for every other outcome; m_eRecords
    // keeps which one it was. The fault text is asked for only from a JSON file and stays empty
    // for others.
    return m_eRecords == Tarko::FileIO::EModuleRecords::READ ? 1 : 0;
}

PileDataHelpers::PileDataHelpers(Tarko::Data::CHistory& history, Tarko::Data::CUnit& units, CPileData& model,
                                 const std::string& programVersion, IUserPrompt& prompt)
    : m_sProgramVersion(programVersion)
{
    // The members are filled by position, in another order than the constructor's parameters. The
    // units are handed in on their own here, while MakeModuleElement takes the model's.
    const PileDataTargets targets{prompt, model, history, units};
    // This element is given the helper itself instead of the targets. The helper is still being
    // built and m_Elements is empty at this point, so the element's constructor cannot rely on the
    // list.
    m_Elements.push_back(std::make_unique<DataHelperJsonSchema>(*this, 1, 0));
    // From here on the elements share the same targets and stay in the order in which they are
    // added. The list is separate from the switch in MakeModuleElement: a kind of module added
    // here is not found by key until it has a case there too.
    m_Elements.push_back(std::make_unique<PileDataHistory>(targets));
    m_Elements.push_back(std::make_unique<PileDataGeoUnit>(targets));
    m_Elements.push_back(std::make_unique<PileDataAnalysisOptions>(targets));
    m_Elements.push_back(std::make_unique<PileDataPileGeometry>(targets));
    m_Elements.push_back(std::make_unique<PileDataMaterialProperties>(targets));
    m_Elements.push_back(std::make_unique<PileDataDrainedMaterial>(targets));
    m_Elements.push_back(std::make_unique<PileDataUndrainedMaterial>(targets));
    m_Elements.push_back(std::make_unique<PileDataGeoLayer>(targets));
    m_Elements.push_back(std::make_unique<PileDataStages>(targets));
    m_Elements.push_back(std::make_unique<PileDataWarning>(targets));
    m_Elements.push_back(std::make_unique<PileDataColourArray>(targets));
    m_Elements.push_back(std::make_unique<PileDataSoilProfile>(targets));
    m_Elements.push_back(std::make_unique<PileDataGroundWater>(targets));
    m_Elements.push_back(std::make_unique<PileDataGroundWaterProfile>(targets));
    m_Elements.push_back(std::make_unique<PileDataPileSoilInterfaceData>(targets));
    m_Elements.push_back(std::make_unique<PileDataEffectiveStressProfile>(targets));
    m_Elements.push_back(std::make_unique<PileDataConvCtrl>(targets));
    m_Elements.push_back(std::make_unique<PileDataHorizontalLabel>(targets));
    m_Elements.push_back(std::make_unique<PileDataVerticalLabel>(targets));
    m_Elements.push_back(std::make_unique<PileDataDisplacementRadii>(targets));
    m_Elements.push_back(std::make_unique<PileDataEmpiricalVijayVergiyaTipLoadCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataUserSpecifiedTipLoadCurves>(targets));
    m_Elements.push_back(std::make_unique<PileDataElasPlasTZCurves>(targets));
    m_Elements.push_back(std::make_unique<PileDataStageResults>(targets));
    m_Elements.push_back(std::make_unique<PileDataChinPoulosTZCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataNonLinearCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataLogTZCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataStandardCurves>(targets));
    m_Elements.push_back(std::make_unique<PileDataElasPlasTiploadCurves>(targets));
    m_Elements.push_back(std::make_unique<PileDataChinPoulosTiploadCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataLogTiploadCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataVijayvergiyaTZCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataAPITZCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataUserSpecifiedTZCurve>(targets));
    m_Elements.push_back(std::make_unique<PileDataCyclicSubStages>(targets));
}

// Gives the caller a new element that it owns, or null for a key without a case, so the result
// must be tested before use. The switch knows the current numbering only, and an earlier key has
// to go through MapLegacyModuleKey first.
std::unique_ptr<PileDataElement> MakeModuleElement(int key, CPileData& model, Tarko::Data::CHistory& history,
                                                   IUserPrompt& prompt)
{
    const PileDataTargets targets{prompt, model, history, model.GetUnits()};
    // The classes take the same targets and convert to the same base pointer, so the compiler does
    // not notice a key paired with the wrong class.
    switch (key) {
    case Davo::ModuleKey::kHistory: return std::make_unique<PileDataHistory>(targets);
    // PileDataHelpers has no element of this kind in its list; it is made only when its key is
    // asked for.
    case Davo::ModuleKey::kVersion: return std::make_unique<PileDataGeoVersion>(targets);
    case Davo::ModuleKey::kUnits: return std::make_unique<PileDataGeoUnit>(targets);
    case Davo::ModuleKey::kAnalysisOptions: return std::make_unique<PileDataAnalysisOptions>(targets);
    case Davo::ModuleKey::kPileGeometry: return std::make_unique<PileDataPileGeometry>(targets);
    case Davo::ModuleKey::kMaterialProperties: return std::make_unique<PileDataMaterialProperties>(targets);
    // The layers of earlier files; the layer element also takes the modules of key 602015, which are
    // skipped rather than read as groundwater (their records need not be groundwater records).
    case Davo::ModuleKey::kLayers:
    // A file of the earlier numbering gets here too: its key 206170 maps to 602015, which gives
    // the layer element and not the groundwater one.
    case Davo::ModuleKey::kLayersGroundWater: return std::make_unique<PileDataGeoLayer>(targets);
    case Davo::ModuleKey::kGroundWater: return std::make_unique<PileDataGroundWater>(targets);
    case Davo::ModuleKey::kGroundWaterProfiles: return std::make_unique<PileDataGroundWaterProfile>(targets);
    case Davo::ModuleKey::kEffectiveStress: return std::make_unique<PileDataEffectiveStressProfile>(targets);
    // The class names here and in the next case do not follow their keys: Nq-phi curves go to the
    // non-linear curve element and Ak/Bk curves to the standard curves element.
    case Davo::ModuleKey::kNqPhiCurves: return std::make_unique<PileDataNonLinearCurve>(targets);
    case Davo::ModuleKey::kAkBkCurves: return std::make_unique<PileDataStandardCurves>(targets);
    case Davo::ModuleKey::kUndrainedMaterials: return std::make_unique<PileDataUndrainedMaterial>(targets);
    case Davo::ModuleKey::kDrainedMaterials: return std::make_unique<PileDataDrainedMaterial>(targets);
    case Davo::ModuleKey::kSoilProfiles: return std::make_unique<PileDataSoilProfile>(targets);
    case Davo::ModuleKey::kElasPlasTZCurves: return std::make_unique<PileDataElasPlasTZCurves>(targets);
    case Davo::ModuleKey::kChinPoulosTZCurves: return std::make_unique<PileDataChinPoulosTZCurve>(targets);
    case Davo::ModuleKey::kUserTZCurves: return std::make_unique<PileDataUserSpecifiedTZCurve>(targets);
    case Davo::ModuleKey::kStages: return std::make_unique<PileDataStages>(targets);
    case Davo::ModuleKey::kStageResults: return std::make_unique<PileDataStageResults>(targets);
    case Davo::ModuleKey::kElasPlasTipLoadCurves: return std::make_unique<PileDataElasPlasTiploadCurves>(targets);
    case Davo::ModuleKey::kCyclicSubStages: return std::make_unique<PileDataCyclicSubStages>(targets);
    case Davo::ModuleKey::kAPITZCurves: return std::make_unique<PileDataAPITZCurve>(targets);
    case Davo::ModuleKey::kUserTipLoadCurves: return std::make_unique<PileDataUserSpecifiedTipLoadCurves>(targets);
    case Davo::ModuleKey::kChinPoulosTipLoadCurves: return std::make_unique<PileDataChinPoulosTiploadCurve>(targets);
    case Davo::ModuleKey::kAPITipLoadCurves: return std::make_unique<PileDataEmpiricalAPITipLoadCurves>(targets);
    case Davo::ModuleKey::kVijayvergiyaTipLoadCurves:
        // The tip load and t-z classes of this method have names that are easily mixed up; the tip
        // load one carries "Empirical" and a second capital V.
        return std::make_unique<PileDataEmpiricalVijayVergiyaTipLoadCurve>(targets);
    case Davo::ModuleKey::kVijayvergiyaTZCurves: return std::make_unique<PileDataVijayvergiyaTZCurve>(targets);
    case Davo::ModuleKey::kLogTZCurves: return std::make_unique<PileDataLogTZCurve>(targets);
    case Davo::ModuleKey::kLogTipLoadCurves: return std::make_unique<PileDataLogTiploadCurve>(targets);
    case Davo::ModuleKey::kHorizontalLabels: return std::make_unique<PileDataHorizontalLabel>(targets);
    case Davo::ModuleKey::kVerticalLabels: return std::make_unique<PileDataVerticalLabel>(targets);
    case Davo::ModuleKey::kGeneralData: return std::make_unique<PileDataGeneralData>(targets);
    case Davo::ModuleKey::kSoilInterface: return std::make_unique<PileDataPileSoilInterfaceData>(targets);
    case Davo::ModuleKey::kDisplacementRadii: return std::make_unique<PileDataDisplacementRadii>(targets);
    case Davo::ModuleKey::kConvergenceControl: return std::make_unique<PileDataConvCtrl>(targets);
    case Davo::ModuleKey::kColours: return std::make_unique<PileDataColourArray>(targets);
    case Davo::ModuleKey::kWarnings: return std::make_unique<PileDataWarning>(targets);
    // An unknown key is no error here: null leaves it to the caller what becomes of the module.
    default: return nullptr;
    }
}
