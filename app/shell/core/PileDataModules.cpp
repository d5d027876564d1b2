// The pile model's module elements, their registry and the earlier key numbering.
#include "app/shell/core/PileDataModules.h"

#include "framework/ModelFileForms.h"
#include "support/VersionBase.h"

#include <exception>
#include <unordered_map>
#include <vector>

using Tarko::FileIO::CDataFile;

namespace {

// Ties each part of the pile model to the file module that stores it. An element holds a reference
// to its record, list or history together with the module's key, description and version, and
// moves the data between the model and a CDataFile. PileDataHelpers builds the whole set, while
// MakeModuleElement builds one element for a given key; both use the same small factory functions,
// so the two ways agree on key and version. MapLegacyModuleKey turns earlier keys into current
// ones.
std::string& VersionOverride()
{
    // A static inside the function is constructed on first use, so the override works even when
    // called during the initialisation of other globals.
    static std::string version;
    return version;
}

// One record of the model (analysis options, pile geometry, convergence control): the record
// inside the module's one object, read in place (a copy of some records leaves members out).
template <class R>
class PileDataSingle : public PileDataElement
{
public:
    PileDataSingle(IUserPrompt& prompt, R& record, int key, const char* description, int version)
        : PileDataElement(prompt), m_Record(record), m_iKey(key), m_sDescription(description), m_iVersion(version)
    {
    }

    std::string GetDataDescription() const override { return m_sDescription; }
    int GetDataKey() const override { return m_iKey; }
    int GetNumDataItems() const override { return 1; }
    int GetDataBinary() const override { return m_iVersion; }

    // The record sits in one object, closed before WriteEnd; ReadDataElements has to consume the
    // same shape, so a change here needs its counterpart there.
    bool WriteDataElement(CDataFile& file) override
    {
        file.WriteObjectStart();
        m_Record.Write(file);
        file.WriteObjectEnd();
        file.WriteEnd(false);
        return true;
    }

    // The unnamed count is ignored because the module holds exactly one record. The result is
    // false when the base item cannot be set, and then the model's record has not been touched.
    bool ReadDataElements(const CDataFile& file, int, int version) override
    {
        if (!file.SetBaseArrayRJItem())
            return false;
        // The version passed in goes to the record, not m_iVersion, which is the version that
        // GetDataBinary reports for the current layout.
        m_Record.Read(file, version);
        file.FinishCurrentObject(true);
        return file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
    }

private:
    // Refers to the model's own record, so reading changes the model directly and the model must
    // outlive this element.
    R& m_Record;
    int m_iKey;
    // Only the pointer is kept, so the description must be a string literal or other text that
    // lives as long as the element.
    const char* m_sDescription;
    int m_iVersion;
};

// A list of the model: record k is entry k (from 1), in an object of its own; a record read is
// appended.
template <class R>
class PileDataList : public PileDataElement
{
public:
    PileDataList(IUserPrompt& prompt, std::vector<R>& list, int key, const char* description, int version)
        : PileDataElement(prompt), m_List(list), m_iKey(key), m_sDescription(description), m_iVersion(version)
    {
    }

    std::string GetDataDescription() const override { return m_sDescription; }
    int GetDataKey() const override { return m_iKey; }
    // Follows the list's present size, so it grows as records are read; do not hold on to an
    // earlier count.
    int GetNumDataItems() const override { return static_cast<int>(m_List.size()); }
    int GetDataBinary() const override { return m_iVersion; }

    bool WriteDataElementRecord(CDataFile& file, int record) override
    {
        file.WriteObjectStart();
        // Records count from 1 and the vector from 0, so record 3 is m_List[2]. A record of 0
        // wraps to a huge index, and at() throws std::out_of_range for it, as it does for one past
        // the end.
        m_List.at(static_cast<std::size_t>(record - 1)).Write(file);
        file.WriteObjectEnd();
        file.WriteEnd(false);
        return true;
    }

    // Nothing here clears the list, so reading into a list that already has 2 records makes the
    // first one read record 3. A caller wanting only the file's records must start with an empty
    // list.
    bool ReadElementRecord(const CDataFile& file, int version) override
    {
        R record;
        record.Read(file, version);
        file.ReadEnd(false, false);
        // Appended only after the record and its end have been read, so an exception on the way
        // leaves the list as it was.
        m_List.push_back(std::move(record));
        return true;
    }

private:
    std::vector<R>& m_List;
    int m_iKey;
    const char* m_sDescription;
    int m_iVersion;
};

// The layers of earlier files: the layers are rebuilt from the stages, so their records are not
// read. Reports the key of the combined materials and is never written.
class PileDataGeoLayer : public PileDataElement
{
public:
    using PileDataElement::PileDataElement;
    std::string GetDataDescription() const override { return "Material Properties"; }
    // MakeModuleElement hands this element out for both kLayers and kLayersGroundWater, yet the
    // key reported is this one in either case, so do not expect it to equal the key asked for.
    int GetDataKey() const override { return ModuleKey::kMaterialProperties; }
    int GetDataBinary() const override { return 7; }
    // Returning true accepts the record without looking at it; the base version returns false,
    // which would report the skipped layers as a failure.
    bool ReadElementRecord(const CDataFile&, int) override { return true; }
};

// The model's file history. Its module is written whole by WriteHistory, and reading it opens a
// session of this program in the history before its records are read.
class PileDataHistory : public PileDataElement
{
public:
    PileDataHistory(IUserPrompt& prompt, Tarko::Data::CHistory& history) : PileDataElement(prompt), m_History(history) {}

    std::string GetDataDescription() const override { return Tarko::Data::kHistoryModuleDescription; }
    int GetDataKey() const override { return Tarko::Data::kHistoryModuleKey; }
    int GetNumDataItems() const override { return m_History.NumRecord(); }
    int GetDataBinary() const override { return Tarko::Data::kHistoryModuleVersion; }

    int WriteData(CDataFile& file) override
    {
        // An empty history counts as success, and no module is written for it.
        if (m_History.NumRecord() == 0)
            return 1;
        try {
            Tarko::Data::WriteHistory(file, m_History);
            return 1;
        } catch (const std::exception&) {
            // The exception stops here: the user gets a message and the caller gets 0, so a caller
            // has to test the result to notice the failure.
            DisplayMessageBox("Error writing data - File history");
            return 0;
        }
    }

    bool ReadDataElements(const CDataFile& file, int, int) override
    {
        m_History.OpenSession();
        // Records that ReadHistory added before it threw are not taken out again, and the session
        // opened above also stays.
        try {
            Tarko::Data::ReadHistory(file, m_History);
            return true;
        } catch (const std::exception&) {
            DisplayMessageBox("Error reading data - File history");
            return false;
        }
    }

private:
    Tarko::Data::CHistory& m_History;
};

// The factory functions from here on are the one place where a module's key, description and
// version are paired with its model member. A new module needs such a function plus an entry in
// both PileDataHelpers and MakeModuleElement.
std::unique_ptr<PileDataElement> AnalysisOptionsElement(IUserPrompt& prompt, CPileData& model)
{
    return std::make_unique<PileDataSingle<AnalysisOptions>>(prompt, model.m_AnalysisOptions,
                                                             ModuleKey::kAnalysisOptions, "Analysis Options",
                                                             AnalysisOptions::GetVersion());
}

std::unique_ptr<PileDataElement> PileGeometryElement(IUserPrompt& prompt, CPileData& model)
{
    // The description is the stored module name of every file, misspelling included.
    return std::make_unique<PileDataSingle<PileGeometry>>(prompt, model.m_PileGeometry, ModuleKey::kPileGeometry,
                                                          "Davo Geomtery", PileGeometry::GetVersion());
}

std::unique_ptr<PileDataElement> DrainedElement(IUserPrompt& prompt, CPileData& model)
{
    return std::make_unique<PileDataList<PileDrainedMaterial>>(prompt, model.m_DrainedMaterials,
                                                               ModuleKey::kDrainedMaterials, "Drained Materials",
                                                               PileDrainedMaterial::GetVersion());
}

std::unique_ptr<PileDataElement> UndrainedElement(IUserPrompt& prompt, CPileData& model)
{
    return std::make_unique<PileDataList<PileUndrainedMaterial>>(prompt, model.m_UndrainedMaterials,
                                                                 ModuleKey::kUndrainedMaterials, "Undrained Materials",
                                                                 PileUndrainedMaterial::GetVersion());
}

std::unique_ptr<PileDataElement> StagesElement(IUserPrompt& prompt, CPileData& model)
{
    return std::make_unique<PileDataList<CStageData>>(prompt, model.m_Stages, ModuleKey::kStages, "Stages",
                                                      CStageData::GetVersion());
}

std::unique_ptr<PileDataElement> ConvergenceElement(IUserPrompt& prompt, CPileData& model)
{
    return std::make_unique<PileDataSingle<CConvergenceControl>>(prompt, model.m_ConvergenceControl,
                                                                 ModuleKey::kConvergenceControl,
                                                                 "Convergence Control Data",
                                                                 CConvergenceControl::GetVersion());
}

} // namespace

std::string ProgramVersionText()
{
    // An empty override means that none is set, so passing "" to SetProgramVersionTextForTests
    // brings back the compiled version.
    if (!VersionOverride().empty())
        return VersionOverride();
    const Kelm::VersionNumbers numbers =
        Kelm::CVersionBase::getProductVersion(&Kelm::CVersionBase::getCompiledVersionBuffer());
    if (numbers.size() < 2)
        return "";
    // Only the first two numbers are used: 5, 2, 1, 7 gives "5.2". With fewer than two numbers the
    // test above has already returned empty text.
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]);
}

void SetProgramVersionTextForTests(const std::string& version) { VersionOverride() = version; }

int MapLegacyModuleKey(int key)
{
    // A table is needed because the two numberings do not run in step: 206180 becomes 602017 but
    // 206190 becomes 602016, and 207010 becomes 602001 while 206020 becomes 602002.
    static const std::unordered_map<int, int> kMap = {
        {10, 10},          {200020, 200020},  {203001, 602038}, {203002, 602039}, {203003, 602040},
        {203004, 602041},  {203005, 602042},  {203006, 602043}, {203007, 602044}, {203008, 602045},
        {206020, 602002},  {207010, 602001},  {206050, 602003}, {206060, 602004}, {206070, 60205},
        {206080, 602006},  {206090, 602007},  {206100, 602008}, {206110, 602009}, {206120, 602010},
        {206130, 602011},  {206140, 602012},  {206150, 602013}, {206160, 602014}, {206170, 602015},
        {206180, 602017},  {206190, 602016},  {206200, 602018}, {206210, 602019}, {206220, 602020},
        {206230, 602021},  {206240, 602022},  {206250, 602024}, {206260, 602025}, {206270, 602023},
        {206280, 602026},  {206290, 602027},  {206310, 602028}, {206320, 602029}, {206330, 602030},
        {206340, 602031},  {206350, 602032},  {206390, 602033}, {206400, 602034}, {206410, 602035},
        {206420, 602036},  {206430, 602037},
    };
    const auto found = kMap.find(key);
    // A key that is not listed comes back unchanged, so 602001, already in the later numbering,
    // stays 602001.
    return found == kMap.end() ? key : found->second;
}

// The fallback for elements that do not read record by record; PileDataSingle and PileDataHistory
// override ReadDataElements as a whole instead.
bool PileDataElement::ReadElementRecord(const CDataFile&, int) { return false; }

// The elements keep references to the history, the model and the prompt, so all three must outlive
// this object. The unit argument is not used.
PileDataHelpers::PileDataHelpers(Tarko::Data::CHistory& history, Tarko::Data::CUnit&, CPileData& model,
                                 const std::string& programVersion, IUserPrompt& prompt)
    : m_sProgramVersion(programVersion)
{
    // This element receives *this while the list is still being filled. m_sProgramVersion is
    // already set by then, but the other elements do not exist yet.
    m_Elements.push_back(std::make_unique<DataHelperJsonSchema>(*this, 1, 0));
    m_Elements.push_back(std::make_unique<PileDataHistory>(prompt, history));
    m_Elements.push_back(AnalysisOptionsElement(prompt, model));
    m_Elements.push_back(PileGeometryElement(prompt, model));
    m_Elements.push_back(DrainedElement(prompt, model));
    m_Elements.push_back(UndrainedElement(prompt, model));
    m_Elements.push_back(std::make_unique<PileDataGeoLayer>(prompt));
    m_Elements.push_back(StagesElement(prompt, model));
    m_Elements.push_back(ConvergenceElement(prompt, model));
}

// Returns a new element owned by the caller, or null for an unknown key, so test the result. For
// example, MapLegacyModuleKey turns 206170 into 602015, and that key gets the layer element, which
// skips its records.
std::unique_ptr<PileDataElement> MakeModuleElement(int key, CPileData& model, Tarko::Data::CHistory& history,
                                                   IUserPrompt& prompt)
{
    switch (key) {
    case ModuleKey::kHistory:
        return std::make_unique<PileDataHistory>(prompt, history);
    case ModuleKey::kAnalysisOptions:
        return AnalysisOptionsElement(prompt, model);
    case ModuleKey::kPileGeometry:
        return PileGeometryElement(prompt, model);
    case ModuleKey::kDrainedMaterials:
        return DrainedElement(prompt, model);
    case ModuleKey::kUndrainedMaterials:
        return UndrainedElement(prompt, model);
    // The layers of earlier files; the layer element also takes the modules of key 602015, which are
    // skipped rather than read as groundwater (their records need not be groundwater records).
    case ModuleKey::kLayers:
    case ModuleKey::kLayersGroundWater:
        return std::make_unique<PileDataGeoLayer>(prompt);
    case ModuleKey::kStages:
        return StagesElement(prompt, model);
    case ModuleKey::kConvergenceControl:
        return ConvergenceElement(prompt, model);
    default:
        return nullptr;
    }
}
