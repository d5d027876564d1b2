// The soil profiles whose groundwater reference names no groundwater profile of their stage, and how the refusals name each.
#include "engine/model/GroundwaterReferences.h"

#include "engine/model/PileData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// A model of two stages: the first of one groundwater profile, the second of none; each stage's
// soil profiles refer to the groundwater given.
void Refer(CPileData& model, const std::vector<int>& first, const std::vector<int>& second)
{
    model.m_Stages.assign(2, CStageData());
    model.m_Stages[0].m_GroundWater.resize(1);
    for (const auto& [stage, references] : {std::pair{std::size_t{0}, first}, std::pair{std::size_t{1}, second}}) {
        std::vector<CSoilProfile>& profiles = model.m_Stages[stage].m_SoilProfiles;
        for (const int reference : references) {
            CSoilProfile profile;
            profile.SetName("BH" + std::to_string(profiles.size() + 1));
            profile.SetGroundWaterProfile(reference);
            profiles.push_back(profile);
        }
    }
}

TEST(GroundwaterReferencesTest, AReferenceNamesAProfileOfItsStageOrNone)
{
    // -1 is none, 0 the first stage's one profile; the second stage has none to name.
    CPileData model;
    Refer(model, {-1, 0, 1, -2}, {-1, 0});
    const std::vector<Varnek::CUnknownGroundwater> unknown = Varnek::UnknownGroundwaterReferences(model);
    ASSERT_EQ(unknown.size(), 3u);
    const auto expect = [](const Varnek::CUnknownGroundwater& found, std::size_t stage, std::size_t profile,
                           int reference, std::size_t count) {
        EXPECT_EQ(found.m_Stage, stage);
        EXPECT_EQ(found.m_Profile, profile);
        EXPECT_EQ(found.m_Reference, reference);
        EXPECT_EQ(found.m_Count, count);
    };
    expect(unknown[0], 0, 2, 1, 1);
    expect(unknown[1], 0, 3, -2, 1);
    expect(unknown[2], 1, 1, 0, 0);

    // A file's refusal names the stage's record and the profile's element, 1-based, and the member.
    EXPECT_EQ(Varnek::UnknownGroundwaterFault(unknown[0]),
              "record 1, \"SoilProfiles\", element 3: the member \"GroundWater\" holds 1, where the stage holds 1 "
              "groundwater profile (0 to 0 name them, -1 none)");
    EXPECT_EQ(Varnek::UnknownGroundwaterFault(unknown[2]),
              "record 2, \"SoilProfiles\", element 2: the member \"GroundWater\" holds 0, where the stage holds no "
              "groundwater profile (-1 for none)");
    // The data check and a refused save in the windows: the stage as the data check counts them, from
    // 0, the groundwater as the windows number it, from 1 (held 1 is the second, held -2 is -1), and
    // what the map's list offers.
    const std::string chooseOfOne = ": choose one of the stage's groundwater profiles or None as its groundwater. "
                                    "(Soil Profile - Groundwater Map)";
    EXPECT_EQ(Varnek::UnknownGroundwaterMessage(model, unknown[0]),
              "Stage 0 - Soil profile 3 (BH3) refers to groundwater profile 2, where the stage holds 1 groundwater "
              "profile" +
                  chooseOfOne);
    EXPECT_EQ(Varnek::UnknownGroundwaterMessage(model, unknown[1]),
              "Stage 0 - Soil profile 4 (BH4) refers to groundwater profile -1, where the stage holds 1 groundwater "
              "profile" +
                  chooseOfOne);
    EXPECT_EQ(Varnek::UnknownGroundwaterMessage(model, unknown[2]),
              "Stage 1 - Soil profile 2 (BH2) refers to groundwater profile 1, where the stage holds no groundwater "
              "profile: choose None as its groundwater, or add the stage's groundwater profiles and choose one. (Soil "
              "Profile - Groundwater Map)");

    Refer(model, {-1, 0}, {-1});
    EXPECT_TRUE(Varnek::UnknownGroundwaterReferences(model).empty());
}

} // namespace
