// The data elements: every module of a full model through a file and back, the registry's stored
// names, the counts of the result modules, and the modules of earlier files written by hand.
#include "app/document/PileDataModulesElements.h"

#include "tests/app/document/PileFileFixture.h"
#include "tests/common/CombinedMaterialRecord.h"
#include "tests/common/FullModel.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using Tarko::Data::CKeyParam;
using Tarko::Data::CVersion;
using Tarko::FileIO::CDataFile;

namespace {

// Takes data elements through whole documents: a filled model is written, read into a second
// document, and the two are compared list by list. Modules of earlier or damaged files are built
// by hand with a positional writer and read without a file header. Where a case must show that the
// reader went on, an undrained-material module follows the one under test, and its single record
// is looked for afterwards. The documents of a test share the fixture's prompt, so its message
// list covers every read made so far in that test.
class PileDataModulesElementsTest : public PileTest::PileFileTest
{
protected:
    // Modules written by hand, as a file of this program's version would hold them (no header).
    static bool ReadModulesOf(CPileDoc& document, const std::string& bytes, bool json)
    {
        // The bytes carry no header that could give a file version, so it has to be set on the
        // document before its modules are read.
        document.m_PileData.GetProgTitles().SetFileVersion("20.0");
        return document.ReadModules(Open(bytes, json));
    }

    // One module of records, each in its own object and ended, as the program writes a list.
    template <class R>
    static void WriteRecords(CDataFile& out, int key, int version, const std::vector<R>& records)
    {
        // The count comes from the vector, so it agrees with the objects written below. The name
        // stays empty: the callers here write positional files, in which these modules are found
        // by their key.
        out.WriteHeader(CKeyParam{key, "", static_cast<int>(records.size()), CVersion(version, 1)});
        for (const R& record : records) {
            out.WriteObjectStart();
            record.Write(out);
            out.WriteObjectEnd();
            out.WriteEnd(false);
        }
        // Each record has its own end and this one closes the module, so a list of two records has
        // three ends. A positional reader that meets one end too few or too many is no longer at
        // the next header.
        out.WriteEnd(false);
    }

    // A model with results in three stages: the full model plus a third stage, result and cyclic record.
    static void FillThreeStages(CPileData& model)
    {
        // The full model holds two stages, two stage results and two cyclic records, so one more
        // of each gives three. The new stage takes index 2, after 0 and 1.
        PileTest::FillFullModel(model);
        model.m_Stages.push_back(PileTest::FullStage(2));
        model.m_StageResults.push_back(PileTest::FullStageResults());
        model.m_CyclicStageData.push_back(CCyclicStageData());
    }

    // Each pair holds a module's key and its item count. A key that is not found gives 0, so a
    // module left out of the file can be compared with an expected count of 0 without a separate
    // case; the first match counts if a key occurs twice.
    static int CountOf(const std::vector<std::pair<int, int>>& modules, int key)
    {
        const auto found = std::ranges::find(modules, key, &std::pair<int, int>::first);
        return found == modules.end() ? 0 : found->second;
    }
};

} // namespace

// The comparison goes by position, so an element that is added, moved or renumbered fails at its
// index. Keys 602003 and 60205 each stand twice because two elements share them, which is why a
// key alone does not identify an entry of the registry.
TEST_F(PileDataModulesElementsTest, RegistryHoldsEveryElementInWriteOrderUnderItsStoredName)
{
    // Key, description (the module's name in keyed files, misspellings included) and record version.
    const std::tuple<int, const char*, int> expected[] = {
        {12, "JSON Schema", 2}, // the list of the modules written after it
        {10, "File history", 9},
        {200020, "Units", 9},
        {602001, "Analysis Options", 19},
        {602002, "Davo Geomtery", 13},
        {602003, "Material Properties", 7},
        {602014, "Drained Materials", 5},
        {602013, "Undrained Materials", 3},
        {602003, "Material Properties", 7},
        {602024, "Stages", 8},
        {602045, "Warning", 6},
        {602043, "Colour Array Data", 4},
        {602016, "Soil Profile", 2},
        {60205, "Ground Water", 6},
        {60205, "Ground Water", 6},
        {602039, "Davo Soil Interface", 7},
        {602006, "Effective Stress Profile", 1},
        {602041, "Convergence Control Data", 4},
        {602036, "Davo Capacity Chart Horizontal labels", 2},
        {602037, "Davo Capacity Chart Vertical labels", 2},
        {602040, "Displacement Radii", 1},
        {602032, "Empirical VijayVergiya TipLoadCurve", 1},
        {602029, "User Specified TipLoad Curves", 1},
        {602021, "Elastic Plastic TZ Curves", 2},
        {602025, "StageResults", 1},
        {602022, "Chin & Poulos TZ Curves", 2},
        {602007, "Nonlinear Curves", 7},
        {602034, "Log TZ Curves", 1},
        {602011, "AkBkCurves", 2},
        {602026, "Elastic Plastic Tip Load Curves", 2},
        {602030, "Chin & Poulos Tip Load Curves", 1},
        {602035, "Log Tip Load Curves", 1},
        {602033, "Empirical Vijayvergiya TZ Curves", 1},
        {602028, "Empirical API TZ Curves", 2},
        {602023, "User Specified TZ Curves", 1},
        {602027, "CyclicSubStages", 1},
    };
    CPileData model;
    Tarko::Data::CHistory history;
    // An empty model is enough, since only the key, name and version of each element are asked for
    // and nothing is written.
    const PileDataHelpers registry(history, model.GetUnits(), model, "20.0", m_Prompt);
    const auto& elements = registry.GetElements();
    // Has to stop the test on a mismatch: the loop below indexes the expected table by the
    // registry's size.
    ASSERT_EQ(elements.size(), std::size(expected));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& [key, description, version] = expected[i];
        SCOPED_TRACE(description);
        EXPECT_EQ(elements[i]->GetDataKey(), key) << i;
        EXPECT_EQ(elements[i]->GetDataDescription(), description) << i;
        EXPECT_EQ(elements[i]->GetDataBinary(), version) << i;
    }

    // What the reader takes for each key: keys shared by two elements, keys of later numbering that
    // earlier elements read, and the three elements that are only read.
    const std::tuple<int, int, const char*, int> read[] = {
        {602003, 602003, "Material Properties", 0}, // the combined materials, not the layers
        {602004, 602003, "Material Properties", 0}, // the layers
        {602015, 602003, "Material Properties", 0}, // skipped as layers, not read as groundwater
        {602018, 60205, "Ground Water", 0},         {200001, 200001, "Version", 0},
        {602038, 602038, "General Data", 0},        {602031, 602031, "Empirical API TipLoad Curves", 0},
    };
    // The key asked for and the key of the element returned may differ: 602004 and 602015 both
    // give an element whose own key is 602003, and 602018 gives one of 60205. The table therefore
    // holds both numbers.
    for (const auto& [key, elementKey, description, count] : read) {
        SCOPED_TRACE(key);
        const auto element = MakeModuleElement(key, model, history, m_Prompt);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetDataKey(), elementKey);
        EXPECT_EQ(element->GetDataDescription(), description);
        EXPECT_EQ(element->GetNumDataItems(), count) << "never written";
    }
    // The version element reports the number of the model's own version record, not a constant, so
    // it is compared with the model and has no column in the table above.
    EXPECT_EQ(MakeModuleElement(200001, model, history, m_Prompt)->GetDataBinary(), model.m_GeoVersion.Version());
    // For a key without an element the factory returns null, so a caller has to test the pointer
    // before using it.
    for (const int key : {602008, 602009, 602010, 602012, 602017, 602019, 602020, 602042, 602044})
        EXPECT_EQ(MakeModuleElement(key, model, history, m_Prompt), nullptr) << key;
}

// Each form gets two new documents, so nothing read in the positional pass can make the keyed pass
// succeed.
TEST_F(PileDataModulesElementsTest, FullModelKeepsEveryListThroughBothForms)
{
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CPileDoc written(m_App, m_Prompt, m_UsageLog);
        CPileData& a = written.m_PileData;
        PileTest::FillFullModel(a);
        // Two of these four curves come back from the file. The reading model has built four of
        // its own and ends with 4 + 2 = 6, where entries 4 and 5 equal entries 0 and 1 here; the
        // indexes at the end of the loop rest on this count.
        ASSERT_EQ(a.m_AkBkCurves.size(), 4u);

        CPileDoc read(m_App, m_Prompt, m_UsageLog);
        ASSERT_TRUE(Read(read, Write(written, json), json));
        // The streamed text is evaluated only when the expectation fails, that is, when there is
        // at least one message, so front() is not called on an empty list.
        EXPECT_TRUE(m_Prompt.Messages().empty()) << m_Prompt.Messages().front();
        const CPileData& b = read.m_PileData;

        // Compared before the post-read processing, which moves the warnings into stage 0.
        EXPECT_EQ(Stored(b.m_DrainedMaterials), Stored(a.m_DrainedMaterials));
        EXPECT_EQ(Stored(b.m_UndrainedMaterials), Stored(a.m_UndrainedMaterials));
        EXPECT_EQ(Stored(b.m_Stages), Stored(a.m_Stages));
        EXPECT_EQ(std::vector<std::string>(b.m_Warnings), std::vector<std::string>(a.m_Warnings));
        EXPECT_EQ(b.m_ItemColours, a.m_ItemColours);
        EXPECT_EQ(Stored(b.m_ConvergenceControl), Stored(a.m_ConvergenceControl));
        EXPECT_EQ(Stored(b.m_HorizontalChartLabels), Stored(a.m_HorizontalChartLabels));
        EXPECT_EQ(Stored(b.m_VerticalChartLabels), Stored(a.m_VerticalChartLabels));
        EXPECT_EQ(b.m_DisplacementRadii, a.m_DisplacementRadii);
        EXPECT_EQ(b.m_NqPhiCurves, a.m_NqPhiCurves);
        EXPECT_EQ(Stored(b.m_ElasPlasTZCurves), Stored(a.m_ElasPlasTZCurves));
        EXPECT_EQ(Stored(b.m_ChinPoulosTZCurves), Stored(a.m_ChinPoulosTZCurves));
        EXPECT_EQ(Stored(b.m_LogTZCurves), Stored(a.m_LogTZCurves));
        EXPECT_EQ(Stored(b.m_API1993TZCurves), Stored(a.m_API1993TZCurves));
        EXPECT_EQ(Stored(b.m_VijayvergiyaTZCurves), Stored(a.m_VijayvergiyaTZCurves));
        EXPECT_EQ(Stored(b.m_UserTZCurves), Stored(a.m_UserTZCurves));
        EXPECT_EQ(Stored(b.m_ElasPlasTipLoadCurves), Stored(a.m_ElasPlasTipLoadCurves));
        EXPECT_EQ(Stored(b.m_ChinPoulosTipLoadCurves), Stored(a.m_ChinPoulosTipLoadCurves));
        EXPECT_EQ(Stored(b.m_LogTipLoadCurves), Stored(a.m_LogTipLoadCurves));
        EXPECT_EQ(Stored(b.m_VijayvergiyaTipLoadCurves), Stored(a.m_VijayvergiyaTipLoadCurves));
        EXPECT_EQ(Stored(b.m_UserTipLoadCurves), Stored(a.m_UserTipLoadCurves));
        EXPECT_EQ(Stored(b.m_StageResults), Stored(a.m_StageResults));
        EXPECT_EQ(Stored(b.m_CyclicStageData), Stored(a.m_CyclicStageData));

        // The model builds its API tip-load curves and Ak/Bk curves itself; the file's two Ak/Bk
        // settings come after the four built ones.
        EXPECT_EQ(Stored(b.m_APITipLoadCurves), Stored(CPileData().m_APITipLoadCurves));
        ASSERT_EQ(b.m_AkBkCurves.size(), 6u);
        EXPECT_EQ(Stored(b.m_AkBkCurves[4]), Stored(a.m_AkBkCurves[0]));
        EXPECT_EQ(Stored(b.m_AkBkCurves[5]), Stored(a.m_AkBkCurves[1]));
        // Combined materials are not written (their record has no fields to read back).
        EXPECT_TRUE(b.m_Materials.empty());
    }
}

TEST_F(PileDataModulesElementsTest, CombinedMaterialsDoNotStopATextReadOfTheLaterModules)
{
    CPileDoc written(m_App, m_Prompt, m_UsageLog);
    PileTest::FillFullModel(written.m_PileData);
    // Guards the test itself: with no combined materials in the source, the count of 0 below would
    // prove nothing.
    ASSERT_FALSE(written.m_PileData.m_Materials.empty());
    const std::string bytes = Write(written, false);
    const std::vector<int> keys = ModuleKeys(bytes);
    // The combined materials and the layers share this key, so 0 means that neither element wrote
    // a module.
    EXPECT_EQ(std::ranges::count(keys, 602003), 0);

    CPileDoc read(m_App, m_Prompt, m_UsageLog);
    EXPECT_TRUE(Read(read, bytes, false));
    EXPECT_TRUE(m_Prompt.Messages().empty());
    // The modules after where the combined materials would stand, up to the last one.
    const CPileData& b = read.m_PileData;
    EXPECT_EQ(b.m_DrainedMaterials.size(), 2u);
    EXPECT_EQ(b.m_Stages.size(), 2u);
    EXPECT_EQ(b.m_UserTZCurves.size(), 1u);
    EXPECT_EQ(b.m_StageResults.size(), 2u);
    EXPECT_EQ(b.m_CyclicStageData.size(), 2u);
}

TEST_F(PileDataModulesElementsTest, CombinedMaterialsOfEarlierFilesAreStillRead)
{
    // An earlier file's combined material (version 7, written field by field), then a later module.
    PileTest::PositionalRecord file;
    CDataFile& out = file.Writer();
    out.WriteHeader(CKeyParam{602003, "Material Properties", 1, CVersion(7, 1)});
    // The record's bytes are made apart and put in unchanged between the header and the ends. The
    // header and the record both name version 7, and the two have to be changed together.
    out.File()->Write(PileTest::CombinedRecord(7, {100.0f, 200.0f, 300.0f, 400.0f}).Bytes());
    out.WriteEnd(true);
    out.WriteEnd(false);
    // A positional record read too short or too long would leave the reader off this header, so
    // the one undrained material expected below also shows that the combined record was consumed
    // to its end.
    WriteRecords(out, 602013, PileUndrainedMaterial::GetVersion(),
                 std::vector{PileTest::FullUndrainedMaterial(1, 0, 0)});

    CPileDoc document(m_App, m_Prompt, m_UsageLog);
    EXPECT_TRUE(ReadModulesOf(document, file.Bytes(), false));
    ASSERT_EQ(document.m_PileData.m_Materials.size(), 1u);
    EXPECT_EQ(document.m_PileData.m_Materials[0].Name(), "Old clay");
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 1u);
}

TEST_F(PileDataModulesElementsTest, ModulesFollowTheRegistryAndLeaveEmptyOnesOut)
{
    CPileDoc document(m_App, m_Prompt, m_UsageLog);
    PileTest::FillFullModel(document.m_PileData);
    // Gives the history a known entry, since empty modules are left out and the list below expects
    // key 10.
    document.m_PileData.GetHistory().SetRecord(0, Tarko::Data::CHistoryRecord{"ann", 1, 2, 1, "New"});
    // The registry has 36 entries and 29 are written. The seven left out are both of 602003, both
    // of 60205, and 602016, 602039 and 602006; the rest keep the registry's order, so this list
    // and the table of the registry test change together.
    EXPECT_EQ(ModuleKeys(Write(document, false)),
              (std::vector<int>{12,     10,     200020, 602001, 602002, 602014, 602013, 602024, 602045, 602043,
                                602041, 602036, 602037, 602040, 602032, 602029, 602021, 602025, 602022, 602007,
                                602034, 602011, 602026, 602030, 602035, 602033, 602028, 602023, 602027}));
}

TEST_F(PileDataModulesElementsTest, ResultModulesHoldOneRecordPerStageResult)
{
    struct Case
    {
        const char* note;
        std::size_t results;
        std::size_t cyclic;
        int writtenResults;
        int writtenCyclic;
    };
    // The results are written as they stand, while the cyclic records are limited to the number of
    // results: min(3, 2) = 2, min(2, 3) = 2 and min(0, 3) = 0.
    const Case cases[] = {
        {"three stages with results", 3, 3, 3, 3},
        {"no results: neither module, whatever the cyclic records", 0, 3, 0, 0},
        {"fewer cyclic records than results (a damaged file)", 3, 2, 3, 2},
        {"more cyclic records than results", 2, 3, 2, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        CPileDoc written(m_App, m_Prompt, m_UsageLog);
        CPileData& model = written.m_PileData;
        FillThreeStages(model);
        // Only the two result lists are cut; the model keeps its three stages in every case, so
        // the written counts follow the lists and not the stages.
        model.m_StageResults.resize(row.results);
        model.m_CyclicStageData.resize(row.cyclic);
        const std::string bytes = Write(written, false);
        const auto modules = Modules(bytes);
        EXPECT_EQ(CountOf(modules, 602025), row.writtenResults);
        EXPECT_EQ(CountOf(modules, 602027), row.writtenCyclic);

        CPileDoc read(m_App, m_Prompt, m_UsageLog);
        EXPECT_TRUE(Read(read, bytes, false));
        EXPECT_EQ(read.m_PileData.m_StageResults.size(), static_cast<std::size_t>(row.writtenResults));
        EXPECT_EQ(read.m_PileData.m_CyclicStageData.size(), static_cast<std::size_t>(row.writtenCyclic));
    }
}

TEST_F(PileDataModulesElementsTest, APITipLoadCurvesOfAFileAreDropped)
{
    // Two curves of an earlier file, then a module that must still be read.
    PileTest::PositionalRecord record;
    CDataFile& out = record.Writer();
    // This key is missing from the registry's write order but has an element for reading, so such
    // a module can only be written by hand here.
    WriteRecords(out, 602031, 1,
                 std::vector{PileTest::FullUserCurve("API sand base", 9), PileTest::FullUserCurve("API clay base", 9)});
    WriteRecords(out, 602013, PileUndrainedMaterial::GetVersion(),
                 std::vector{PileTest::FullUndrainedMaterial(1, 0, 0)});

    CPileDoc document(m_App, m_Prompt, m_UsageLog);
    EXPECT_TRUE(ReadModulesOf(document, record.Bytes(), false));
    EXPECT_TRUE(m_Prompt.Messages().empty());
    // Compared with a newly made model and not with an empty list, because the model builds these
    // curves itself: the two curves of the file neither replace them nor join them.
    EXPECT_EQ(Stored(document.m_PileData.m_APITipLoadCurves), Stored(CPileData().m_APITipLoadCurves));
    EXPECT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 1u);
}

TEST_F(PileDataModulesElementsTest, SoilProfilesOfEarlierFilesJoinTheFirstStage)
{
    const std::vector<CSoilProfile> profiles = {PileTest::FullSoilProfile("Old A", 0),
                                                PileTest::FullSoilProfile("Old B", 1)};
    PileTest::PositionalRecord record;
    WriteRecords(record.Writer(), 602016, CSoilProfile::GetVersion(), profiles);

    CPileDoc document(m_App, m_Prompt, m_UsageLog);
    CPileData& model = document.m_PileData;
    // The stages have to exist before the read, because the profiles go into the list of the first
    // one. The second stage is there to show that it receives none.
    model.m_Stages = {PileTest::FullStage(0), PileTest::FullStage(1)};
    // A copy, taken before the read adds to this same list.
    const std::vector<CSoilProfile> before = model.m_Stages[0].m_SoilProfiles;
    EXPECT_TRUE(ReadModulesOf(document, record.Bytes(), false));

    std::vector<CSoilProfile> expected = before;
    // The order is part of the check: the stage's own profiles first, then those of the file in
    // file order.
    expected.insert(expected.end(), profiles.begin(), profiles.end());
    EXPECT_EQ(Stored(model.m_Stages[0].m_SoilProfiles), Stored(expected));
    EXPECT_EQ(model.m_Stages[1].m_SoilProfiles.size(), PileTest::FullStage(1).m_SoilProfiles.size());
}

TEST_F(PileDataModulesElementsTest, EffectiveStressesOfEarlierFilesGoToTheLayersOfTheFirstProfile)
{
    struct Case
    {
        const char* note;
        std::size_t records;
        bool withProfiles;
        bool read;
    };
    // The first profile of FullStage(0) has three layers.
    const Case cases[] = {
        {"one record per layer", 3, true, true},
        {"fewer records than layers", 2, true, true},
        {"a record beyond the last layer fails the module", 4, true, false},
        {"a first stage without soil profiles", 1, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        std::vector<EffectiveStressProfiles> stresses(row.records);
        for (std::size_t i = 0; i < row.records; ++i) {
            // The values rise with the index: 1000 and 500 for the first record, 3000 and 1500 for
            // the third. A record that landed on a neighbouring layer would therefore show as a
            // difference.
            stresses[i].SetVTopStress(1000.0f * static_cast<float>(i + 1));
            stresses[i].SetHBaseStress(500.0f * static_cast<float>(i + 1));
        }
        PileTest::PositionalRecord record;
        WriteRecords(record.Writer(), 602006, EffectiveStressProfiles::GetVersion(), stresses);
        // A module after it shows whether the text read went on.
        WriteRecords(record.Writer(), 602013, PileUndrainedMaterial::GetVersion(),
                     std::vector{PileTest::FullUndrainedMaterial(1, 0, 0)});

        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        CPileData& model = document.m_PileData;
        model.m_Stages = {PileTest::FullStage(0)};
        if (!row.withProfiles)
            model.m_Stages[0].m_SoilProfiles.clear();
        // Record i goes to layer i. With four records the last has index 3, past the layers 0 to
        // 2; without a profile the first record already has nowhere to go. In both cases the
        // module fails and the undrained material after it is not reached.
        EXPECT_EQ(ReadModulesOf(document, record.Bytes(), false), row.read);
        EXPECT_EQ(model.m_UndrainedMaterials.size(), row.read ? 1u : 0u);
        // The failed cases must not go further: one has no soil profile to index below, and the
        // other has more records than layers.
        if (!row.read)
            continue;
        const auto& layers = model.m_Stages[0].m_SoilProfiles[0].m_Layers;
        for (std::size_t i = 0; i < row.records; ++i)
            EXPECT_EQ(Stored(layers[i].m_EffectiveStressProfile), Stored(stresses[i])) << i;
        // Of the cases that read, only the one with two records comes here, so index 2 is the
        // single layer left without a record. A case with one record would leave layer 1
        // unchecked.
        if (row.records < layers.size()) {
            EXPECT_EQ(Stored(layers[2].m_EffectiveStressProfile),
                      Stored(PileTest::FullStage(0).m_SoilProfiles[0].m_Layers[2].m_EffectiveStressProfile))
                << "a layer without a record keeps its stresses";
        }
    }
}

TEST_F(PileDataModulesElementsTest, VersionModuleIsReadFromTextFilesOnly)
{
    PileTest::PositionalRecord record;
    CDataFile& out = record.Writer();
    out.WriteHeader(CKeyParam{200001, "Version", 1, CVersion(17, 1)});
    Tarko::Data::GeoVersion(5, 3).Write(out);
    out.WriteEnd(false);
    out.WriteEnd(false);
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        EXPECT_TRUE(ReadModulesOf(document, record.Bytes(), false));
        EXPECT_EQ(document.m_PileData.m_GeoVersion, Tarko::Data::GeoVersion(5, 3));
    }
    {
        // The keyed loop passes a "Version" module over, and the element reads nothing from a keyed
        // file: a file of nothing else holds no module of a model.
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        // Kept from before both attempts on this document, the module loop and the direct call, so
        // that a change made by either would show.
        const Tarko::Data::GeoVersion before = document.m_PileData.m_GeoVersion;
        const std::string text = R"({"Version": [{"Value": 5, "Value1": 3}]})";
        EXPECT_FALSE(ReadModulesOf(document, text, true));
        EXPECT_TRUE(document.GetOpenRefusal().starts_with("Error reading data - No modules\n\n"))
            << document.GetOpenRefusal();
        EXPECT_EQ(document.m_PileData.m_GeoVersion, before);

        // Goes round the module loop to try the element itself: the file is set by hand on the
        // array stored under "Version", so that the values 5 and 3 are there to be read if the
        // element took them.
        const CDataFile file = CDataFile::ParseJson(text);
        ASSERT_TRUE(file.SetCurrentRJArray(file.GetCurrentRJObject()["Version"]));
        // The arguments repeat the header of the text case above: key 200001, one item, version
        // 17.
        EXPECT_NE(document.ReadModule(file, 200001, 1, 17), 0);
        EXPECT_EQ(document.m_PileData.m_GeoVersion, before);
    }
}

TEST_F(PileDataModulesElementsTest, UnitsModule)
{
    // A unit set that differs from a new document's in one dimension.
    Tarko::Data::CUnit units = CPileDoc(m_App, m_Prompt, m_UsageLog).m_PileData.GetUnits();
    const int selected = units.GetCurSel(Tarko::DIMENSION_DISPLACEMENT);
    // Tries the next selection first; where there is none, SetCurSel returns false and the one
    // before is taken. The short circuit makes sure that only one of the two is applied, so the
    // set ends up different from a new document's.
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, selected + 1) ||
                units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, selected - 1));
    CPileData source;
    Tarko::Data::CHistory history;
    source.SetUnits(units);

    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile file = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        // The element writes its module straight into the file, with no document header before it,
        // which is the form ReadModulesOf expects.
        ASSERT_EQ(MakeModuleElement(200020, source, history, m_Prompt)->WriteData(file), 1);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        // Without this difference the equality after the read would hold even if nothing had been
        // read.
        ASSERT_NE(document.m_PileData.GetUnits(), units);
        EXPECT_TRUE(ReadModulesOf(document, json ? file.Text() : std::string(file.Bytes()), json));
        EXPECT_EQ(document.m_PileData.GetUnits(), units);
    }

    // Version 1 modules end without a record end after the set; what follows the set is skipped.
    PileTest::PositionalRecord earlier;
    CDataFile& out = earlier.Writer();
    out.WriteHeader(CKeyParam{200020, "Units", 1, CVersion(1, 1)});
    Tarko::Data::WriteUnits(out, units);
    // An extra value between the set and the two ends. The reader has to pass it over to find the
    // undrained module that follows.
    out.WriteInt(42);
    out.WriteEnd(false);
    out.WriteEnd(false);
    WriteRecords(out, 602013, PileUndrainedMaterial::GetVersion(),
                 std::vector{PileTest::FullUndrainedMaterial(1, 0, 0)});
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        EXPECT_TRUE(ReadModulesOf(document, earlier.Bytes(), false));
        EXPECT_EQ(document.m_PileData.GetUnits(), units);
        EXPECT_EQ(document.m_PileData.m_UndrainedMaterials.size(), 1u);
    }

    // A damaged set fails the module with its message, and stops a text read.
    PileTest::PositionalRecord damaged;
    damaged.Writer().WriteHeader(CKeyParam{200020, "Units", 1, CVersion(9, 2)});
    // A string stands where the set's count is expected, so the set cannot be read. The ends and
    // the module after it are well formed, which leaves this as the one cause of failure.
    damaged.String("not a count");
    damaged.Writer().WriteEnd(false);
    damaged.Writer().WriteEnd(false);
    WriteRecords(damaged.Writer(), 602013, PileUndrainedMaterial::GetVersion(),
                 std::vector{PileTest::FullUndrainedMaterial(1, 0, 0)});
    {
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        EXPECT_FALSE(ReadModulesOf(document, damaged.Bytes(), false));
        // Exactly one message also shows that the earlier reads of this test, which used the same
        // prompt, gave none.
        EXPECT_EQ(m_Prompt.Messages(), std::vector<std::string>{"Error reading data - Units"});
        EXPECT_TRUE(document.m_PileData.m_UndrainedMaterials.empty());
    }
}
