// Lists emptied through automation calls are saved by SaveAs in either form and opened again by Open as saved.
#include "tests/app/automation/core/AutomationInputFixture.h"
#include "tests/common/PileDocFilesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

class AutomationSavedListsTest : public AutomationInputTest::CAutomationInputFixture
{
protected:
    std::string Path(const std::string& name) const { return m_Environment.path("files/" + name); }

    // The model an automation object holds, as the program writes it in both forms.
    static std::string Held(CPileAutomation& object)
    {
        CPileDoc& document = *object.GetDocument();
        return PileTest::DocumentModules(document, false) + PileTest::DocumentModules(document, true);
    }
};

// Each row empties lists with the calls a client makes: a groundwater profile added (which holds no
// water point until one is added), its water points cleared, every load row,
// layer, soil profile, groundwater profile or material deleted, the results deleted. SaveAs in
// either form gives a file that Open takes again, holding the model as it was saved.
TEST_F(AutomationSavedListsTest, ListsEmptiedByCallsAreSavedAndOpenedAgainAsTheyWere)
{
    std::filesystem::create_directories(Path(""));
    // The full model as its file opens (combined materials converted, sections given their steps).
    Model().m_Materials.clear();
    Model().m_ComparisonStageResults.clear();
    ASSERT_EQ(m_Object.SaveAs(Path("full.json")), 0) << m_Object.LastError();
    ASSERT_EQ(m_Object.Close(), 0);

    CPileAutomation& object = m_Object;
    using Calls = std::function<void()>;
    const auto ok = [&object](short status) { EXPECT_EQ(status, 0) << object.LastError(); };
    struct Row
    {
        const char* m_Calls;
        Calls m_Make;
    };
    const Row rows[] = {
        {"AddGroundwaterProfile", [&] { ok(object.AddGroundwaterProfile(0, "Added")); }},
        {"ClearWaterPoints", [&] { ok(object.ClearWaterPoints(1, 1)); }},
        {"DeleteStaticLoad of each row",
         [&] {
             for (int row = 0; row < 3; ++row)
                 ok(object.DeleteStaticLoad(0, 1));
         }},
        {"DeleteLayer of each layer",
         [&] {
             for (int layer = 0; layer < 3; ++layer)
                 ok(object.DeleteLayer(1, 1, 1));
         }},
        {"DeleteAllSoilProfiles", [&] { ok(object.DeleteAllSoilProfiles(0)); }},
        {"DeleteAllGroundwaterProfiles, then no groundwater for each soil profile",
         [&] {
             ok(object.DeleteAllGroundwaterProfiles(0));
             ok(object.SetProfileGroundwater(0, 1, 0));
             ok(object.SetProfileGroundwater(0, 2, 0));
         }},
        {"DeleteAllUndrainedMaterials, the layers of clay made sand",
         [&] {
             ok(object.DeleteAllUndrainedMaterials());
             for (short stage = 0; stage <= 1; ++stage)
                 for (short profile = 1; profile <= 2; ++profile)
                     ok(object.SetLayer(stage, profile, 1, PileGeoLayer::DRAINED, 1, 0.0, 1));
         }},
        {"DeleteAllDrainedMaterials, the layers of sand made clay",
         [&] {
             ok(object.DeleteAllDrainedMaterials());
             for (short stage = 0; stage <= 1; ++stage)
                 for (short profile = 1; profile <= 2; ++profile) {
                     ok(object.SetLayer(stage, profile, 2, PileGeoLayer::UNDRAINED, 2,
                                        object.GetDocument()
                                            ->m_PileData.m_Stages.at(stage)
                                            .m_SoilProfiles.at(profile - 1)
                                            .m_Layers.at(1)
                                            .GetTopLevel(),
                                        1));
                     ok(object.DeleteLayer(stage, profile, 3));
                 }
         }},
        {"DeleteResults", [&] { ok(object.DeleteResults()); }},
    };
    for (const Row& row : rows) {
        for (const char* name : {"emptied.pls", "emptied.json"}) {
            SCOPED_TRACE(std::string(row.m_Calls) + ", " + name);
            ASSERT_EQ(object.Open(Path("full.json")), 0) << object.LastError();
            const std::string full = Held(object);
            row.m_Make();
            const std::string saved = Held(object);
            ASSERT_NE(saved, full) << "the calls change the model";
            ASSERT_EQ(object.SaveAs(Path(name)), 0) << object.LastError();
            ASSERT_EQ(object.Close(), 0);

            CPileAutomation reader(m_Host);
            ASSERT_EQ(reader.Open(Path(name)), 0) << reader.LastError();
            EXPECT_EQ(Held(reader), saved) << "opens as it was saved";
            ASSERT_EQ(reader.Close(), 0);
        }
    }
}

} // namespace
