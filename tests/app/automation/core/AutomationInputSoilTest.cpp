// The automation input methods of soil profiles, layers and groundwater: additions, deletions, round trips and the points that stay.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace AutomationInputTest;

class AutomationInputSoilTest : public CAutomationInputFixture
{
protected:
    CStageData& Stage(int stage) { return Model().m_Stages.at(static_cast<std::size_t>(stage)); }
};

// Stage 1 of the full model: profiles "Borehole A" (groundwater 1) and "Borehole B" (groundwater
// 2), each clay from 0 m, sand 1 from 4 m (5 m in B) and sand 2 from 9 m; groundwater "Winter" and
// "Summer" of two points each, the water table at 1.5 m and 3 m.

TEST_F(AutomationInputSoilTest, AnAddedLayerReadsBackWithItsFlagAsOneOrZero)
{
    // The flag is 1 or 0, as every switch is: another value would read back as a value not given.
    ExpectRefused([&] { return m_Object.AddLayer(1, 2, 12.5, 2, 1, 5); }, "skin-friction flag 5 out of range 0..1");
    ASSERT_EQ(m_Object.AddLayer(1, 2, 12.5, 2, 1, 1), 0) << m_Object.LastError();
    short count = 0;
    ASSERT_EQ(m_Object.GetNumLayers(1, 2, count), 0);
    ASSERT_EQ(count, 4);
    short type = 0, material = 0;
    double top = 0.0;
    std::int32_t friction = -1;
    ASSERT_EQ(m_Object.GetLayer(1, 2, 4, type, material, top, friction), 0);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(material, 1);
    EXPECT_EQ(top, 12.5);
    EXPECT_EQ(friction, 1);

    // SetLayer writes all four; a zero flag is negative skin friction.
    ASSERT_EQ(m_Object.SetLayer(1, 2, 4, 1, 2, 11.1, 0), 0);
    ASSERT_EQ(m_Object.GetLayer(1, 2, 4, type, material, top, friction), 0);
    EXPECT_EQ((std::vector<int>{type, material, friction}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(top, AsFloat(11.1));
    EXPECT_EQ(Stage(1).m_SoilProfiles[1].m_Layers[3].IsSFPositive(), 0);
    ExpectRefused([&] { return m_Object.SetLayer(1, 2, 4, 2, 1, 9.0, -2147483647 - 1); },
                  "skin-friction flag -2147483648 out of range 0..1");
    ASSERT_EQ(m_Object.GetLayer(1, 2, 4, type, material, top, friction), 0);
    EXPECT_EQ((std::vector<int>{type, material, friction}), (std::vector<int>{1, 2, 0})) << "nothing of it is kept";
    EXPECT_EQ(top, AsFloat(11.1));

    ASSERT_EQ(m_Object.DeleteLayer(1, 2, 1), 0);
    ASSERT_EQ(m_Object.GetLayer(1, 2, 1, type, material, top, friction), 0);
    EXPECT_EQ(top, 5.0) << "the layers below move up";
    ExpectRefused([&] { return m_Object.AddLayer(1, 2, 1e39, 1, 1, 1); },
                  "top level 1e+39 out of range: Enter a value from -1e+10 to 1e+10.");
    // Only the kinds the analyses know: undrained, drained, air or void.
    ExpectRefused([&] { return m_Object.AddLayer(1, 2, 12.5, 9, 1, 1); }, "material type 9 out of range 1..3");
    ExpectRefused([&] { return m_Object.SetLayer(1, 2, 1, 0, 1, 12.5, 1); }, "material type 0 out of range 1..3");
    ASSERT_EQ(m_Object.AddLayer(1, 2, 20.0, 3, 0, 1), 0) << m_Object.LastError();
}

TEST_F(AutomationInputSoilTest, SoilProfilesAreAddedAndDeletedInTheirStage)
{
    ASSERT_EQ(m_Object.AddSoilProfile(0, "Forage Nord – 3"), 0);
    ASSERT_EQ(Stage(0).m_SoilProfiles.size(), 3u);
    EXPECT_EQ(Stage(0).m_SoilProfiles[2].Name(), "Forage Nord – 3");
    EXPECT_EQ(Stage(0).m_SoilProfiles[2].GetNumLayers(), 0);
    EXPECT_EQ(Stage(0).m_SoilProfiles[2].GetGroundWaterProfile(), -1);
    EXPECT_EQ(Stage(1).m_SoilProfiles.size(), 2u) << "the other stage keeps its profiles";
    short gw = -1;
    ASSERT_EQ(m_Object.GetProfileGroundwater(0, 3, gw), 0);
    EXPECT_EQ(gw, 0) << "no groundwater profile";

    ASSERT_EQ(m_Object.DeleteSoilProfile(0, 1), 0);
    EXPECT_EQ(Stage(0).m_SoilProfiles[0].Name(), "Borehole B");
    ASSERT_EQ(m_Object.DeleteAllSoilProfiles(1), 0);
    EXPECT_TRUE(Stage(1).m_SoilProfiles.empty());
    EXPECT_EQ(Stage(0).m_SoilProfiles.size(), 2u);
}

TEST_F(AutomationInputSoilTest, GroundwaterProfilesAndTheirPoints)
{
    ExpectRoundTrips<double>({
        {"WaterUnitWeight", [&](double v) { return m_Object.SetWaterUnitWeight(1, 2, v); },
         [&](double& v) { return m_Object.GetWaterUnitWeight(1, 2, v); }, 10050.3, AsFloat(10050.3)},
    });
    ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Crue centennale"), 0);
    ASSERT_EQ(Stage(0).m_GroundWater.size(), 3u);
    const PileGroundWater& flood = Stage(0).m_GroundWater[2];
    EXPECT_EQ(flood.Name(), "Crue centennale");
    EXPECT_EQ(flood.GetUnitWeight(), PileGroundWater::kDefaultUnitWeight);
    EXPECT_TRUE(flood.m_WaterPoints.empty());

    ASSERT_EQ(m_Object.AddWaterPoint(0, 3, 0.5, 0.0), 0);
    ASSERT_EQ(m_Object.AddWaterPoint(0, 3, 12.25, 115000.5), 0);
    ASSERT_EQ(m_Object.SetWaterPoint(0, 3, 2, 14.125, 133000.25), 0);
    short count = 0;
    ASSERT_EQ(m_Object.GetNumWaterPoints(0, 3, count), 0);
    EXPECT_EQ(count, 2);
    double level = 0.0, pressure = -1.0;
    ASSERT_EQ(m_Object.GetWaterPointLevel(0, 3, 2, level), 0);
    ASSERT_EQ(m_Object.GetWaterPointPressure(0, 3, 2, pressure), 0);
    EXPECT_EQ(level, 14.125);
    EXPECT_EQ(pressure, 133000.25);
    ASSERT_EQ(m_Object.GetWaterPointLevel(0, 3, 1, level), 0);
    EXPECT_EQ(level, 0.5) << "the water table is read like any point";
    EXPECT_EQ(flood.m_WaterPoints[1].x, 0.0);

    ASSERT_EQ(m_Object.DeleteWaterPoint(0, 3, 2), 0);
    EXPECT_EQ(flood.m_WaterPoints.size(), 1u);
    // Clearing removes the water table too, and the water's unit weight with it.
    ASSERT_EQ(m_Object.ClearWaterPoints(0, 3), 0);
    EXPECT_TRUE(flood.m_WaterPoints.empty());
    EXPECT_EQ(flood.GetUnitWeight(), 0.0f);
    EXPECT_EQ(flood.Name(), "Crue centennale");

    ASSERT_EQ(m_Object.SetProfileGroundwater(0, 2, 3), 0);
    EXPECT_EQ(Stage(0).m_SoilProfiles[1].GetGroundWaterProfile(), 2);
    ASSERT_EQ(m_Object.DeleteGroundwaterProfile(0, 2), 0);
    EXPECT_EQ(Stage(0).m_GroundWater[1].Name(), "Crue centennale");
    ASSERT_EQ(m_Object.DeleteAllGroundwaterProfiles(1), 0);
    EXPECT_TRUE(Stage(1).m_GroundWater.empty());
}

TEST_F(AutomationInputSoilTest, SoilProfilesFollowTheirGroundwaterWhenOneIsDeleted)
{
    // Stage 1: A uses groundwater 1, B 2, and a new profile C the new groundwater 3.
    ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Flood"), 0);
    ASSERT_EQ(m_Object.AddSoilProfile(0, "C"), 0);
    ASSERT_EQ(m_Object.SetProfileGroundwater(0, 3, 3), 0);
    const auto references = [&] {
        std::vector<short> gw;
        for (short profile = 1; profile <= 3; ++profile) {
            short number = -9;
            EXPECT_EQ(m_Object.GetProfileGroundwater(0, profile, number), 0);
            gw.push_back(number);
        }
        return gw;
    };
    ASSERT_EQ(references(), (std::vector<short>{1, 2, 3}));
    // B has none now (0); C keeps "Flood", now number 2.
    ASSERT_EQ(m_Object.DeleteGroundwaterProfile(0, 2), 0);
    EXPECT_EQ(references(), (std::vector<short>{1, 0, 2}));
    EXPECT_EQ(Stage(0).m_GroundWater[1].Name(), "Flood");
    EXPECT_EQ(Stage(1).m_SoilProfiles[1].GetGroundWaterProfile(), 1) << "the other stage is its own";
    // Emptying the list deletes each profile alike: every soil profile that used one has none, said.
    ASSERT_EQ(m_Object.DeleteAllGroundwaterProfiles(0), 0);
    EXPECT_EQ(references(), (std::vector<short>{0, 0, 0}));
    EXPECT_EQ(m_Object.LastErrorDetails(),
              "Stage 0 - Soil profile 1 (Borehole A): its groundwater profile was deleted; it has none now\n"
              "Stage 0 - Soil profile 3 (C): its groundwater profile was deleted; it has none now");
}

// 0 chooses no groundwater, as GetProfileGroundwater answers for a profile without one, and a file
// of either form keeps the choice.
TEST_F(AutomationInputSoilTest, ZeroChoosesNoGroundwaterAndTheFilesKeepIt)
{
    ASSERT_EQ(m_Object.SetProfileGroundwater(0, 2, 0), 0) << m_Object.LastError();
    EXPECT_EQ(Stage(0).m_SoilProfiles[1].GetGroundWaterProfile(), -1);
    for (const char* name : {"none.pls", "none.json"}) {
        SCOPED_TRACE(name);
        const std::string path = m_Environment.path(name);
        ASSERT_EQ(m_Object.SaveAs(path), 0) << m_Object.LastErrorDetails();
        ASSERT_EQ(m_Object.Close(), 0);
        ASSERT_EQ(m_Object.Open(path), 0) << m_Object.LastErrorDetails();
        short a = -9, b = -9;
        ASSERT_EQ(m_Object.GetProfileGroundwater(0, 1, a), 0);
        ASSERT_EQ(m_Object.GetProfileGroundwater(0, 2, b), 0);
        EXPECT_EQ(a, 1) << "Borehole A keeps Winter";
        EXPECT_EQ(b, 0) << "Borehole B has none";
    }
}

// A stage's groundwater emptied under its soil profiles' numbers (as a copy of soil profiles to a
// stage of fewer groundwater profiles leaves them; the automation calls no longer do): until they
// name a profile again, or none, the model is neither saved (a file holding such a number is refused
// on opening) nor analysed (the analyses would take no water at all). The refusal tells the client
// what to call, counted as the methods count, and either remedy it names lets the model be saved.
TEST_F(AutomationInputSoilTest, AProfileNamingNoGroundwaterIsRefusedWithTheCallsThatMendIt)
{
    struct Row
    {
        const char* note;
        const char* file;
        std::function<void()> mend;
        short expectedCount; // groundwater profiles of stage 0 after the mend
        short expectedA;     // what GetProfileGroundwater answers for the two soil profiles
        short expectedB;
    };
    const Row rows[] = {
        {"none for both", "none.json",
         [&] {
             ASSERT_EQ(m_Object.SetProfileGroundwater(0, 1, 0), 0) << m_Object.LastError();
             ASSERT_EQ(m_Object.SetProfileGroundwater(0, 2, 0), 0) << m_Object.LastError();
         },
         0, 0, 0},
        {"two profiles added", "added.pls",
         [&] {
             ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Winter"), 0);
             ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Summer"), 0);
         },
         2, 1, 2},
    };
    // Borehole A held groundwater 1 and B 2 (the getter's numbers) of a stage that now holds none.
    const std::string toldA = "Stage 0 - Soil profile 1 (Borehole A) refers to groundwater profile 1, where the stage "
                              "holds no groundwater profile: call SetProfileGroundwater(0, 1, 0) for none, or add "
                              "groundwater profiles to stage 0 (AddGroundwaterProfile) until it holds 1.";
    const std::string toldB = "Stage 0 - Soil profile 2 (Borehole B) refers to groundwater profile 2, where the stage "
                              "holds no groundwater profile: call SetProfileGroundwater(0, 2, 0) for none, or add "
                              "groundwater profiles to stage 0 (AddGroundwaterProfile) until it holds 2.";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const std::string path = m_Environment.path(row.file);
        if (m_Object.GetDocument() != nullptr) {
            ASSERT_EQ(m_Object.Close(), 0);
        }
        ASSERT_EQ(m_Object.New("model"), 0);
        PileTest::FillFullModel(Model());
        Stage(0).m_GroundWater.clear();
        short held = -9;
        ASSERT_EQ(m_Object.GetProfileGroundwater(0, 2, held), 0);
        EXPECT_EQ(held, 2) << "the number the refusal names";

        EXPECT_EQ(m_Object.SaveAs(path), -1);
        EXPECT_EQ(m_Object.LastErrorDetails(), toldA + "\n" + toldB);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
        const std::string& details = m_Object.LastErrorDetails();
        EXPECT_NE(details.find(toldA), std::string::npos) << details;
        EXPECT_NE(details.find(toldB), std::string::npos) << details;
        EXPECT_EQ(details.find("Groundwater Map"), std::string::npos) << "no window's words: " << details;

        row.mend();
        ASSERT_EQ(m_Object.SaveAs(path), 0) << m_Object.LastErrorDetails();
        ASSERT_EQ(m_Object.Close(), 0);
        ASSERT_EQ(m_Object.Open(path), 0) << m_Object.LastErrorDetails();
        short count = -9, a = -9, b = -9;
        ASSERT_EQ(m_Object.GetNumGroundwaterProfiles(0, count), 0);
        ASSERT_EQ(m_Object.GetProfileGroundwater(0, 1, a), 0);
        ASSERT_EQ(m_Object.GetProfileGroundwater(0, 2, b), 0);
        EXPECT_EQ((std::vector<short>{count, a, b}),
                  (std::vector<short>{row.expectedCount, row.expectedA, row.expectedB}));
    }
}

// A stage that still holds groundwater: the refusal names the numbers a client may choose.
TEST_F(AutomationInputSoilTest, ARefusalNamesTheGroundwaterNumbersOfTheStage)
{
    // Three profiles, Borehole B on the third; the list emptied under the numbers and one added back
    // leaves B past it.
    ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Flood"), 0);
    ASSERT_EQ(m_Object.SetProfileGroundwater(0, 2, 3), 0);
    Stage(0).m_GroundWater.clear();
    ASSERT_EQ(m_Object.AddGroundwaterProfile(0, "Winter"), 0);
    EXPECT_EQ(m_Object.SaveAs(m_Environment.path("past.pls")), -1);
    EXPECT_EQ(m_Object.LastErrorDetails(),
              "Stage 0 - Soil profile 2 (Borehole B) refers to groundwater profile 3, where the stage holds 1 "
              "groundwater profile: call SetProfileGroundwater(0, 2, gw) with gw from 1 to 1 for one of them, or 0 "
              "for none, or add groundwater profiles to stage 0 (AddGroundwaterProfile) until it holds 3.");
}

TEST_F(AutomationInputSoilTest, TheFirstProfileAndTheWaterTableStay)
{
    struct Row
    {
        const char* note;
        std::function<short()> call;
        const char* reason;
    };
    const Row rows[] = {
        {"first groundwater profile", [&] { return m_Object.DeleteGroundwaterProfile(0, 1); },
         "groundwater profile 1 cannot be deleted"},
        {"delete the water table", [&] { return m_Object.DeleteWaterPoint(0, 1, 1); },
         "water point 1 is the water table"},
        {"move the water table", [&] { return m_Object.SetWaterPoint(0, 1, 1, 2.0, 0.0); },
         "water point 1 is the water table"},
        // The range comes before the rule of the first one.
        {"groundwater profile 0", [&] { return m_Object.DeleteGroundwaterProfile(0, 0); },
         "groundwater profile 0 out of range 1..2"},
        {"water point 3 of 2", [&] { return m_Object.SetWaterPoint(0, 1, 3, 2.0, 0.0); },
         "water point 3 out of range 1..2"},
        // 0 is none; the stage holds two.
        {"groundwater profile of a soil profile beyond the stage's",
         [&] { return m_Object.SetProfileGroundwater(0, 1, 3); },
         "groundwater profile 3 out of range 0..2 (0 for none)"},
        {"groundwater profile below none", [&] { return m_Object.SetProfileGroundwater(0, 1, -1); },
         "groundwater profile -1 out of range 0..2 (0 for none)"},
        {"a unit weight beyond a float", [&] { return m_Object.SetWaterUnitWeight(0, 1, 4e38); },
         "unit weight of water 4e+38 out of range: Enter a value from 1e-07 to 1e+13."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ExpectRefused(row.call, row.reason);
    }
}

} // namespace
