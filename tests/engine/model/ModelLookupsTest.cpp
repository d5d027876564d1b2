// Tests of the model's checked look-ups: the right element, and an error naming what was out of range.
#include "engine/model/ModelLookups.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

TEST(ModelLookups, EachLookUpFindsItsElement)
{
    auto model = PileTest::TwoProfileModel();
    const CSoilProfile& profile = Varnek::ProfileOf(*model, 0, 1);
    EXPECT_EQ(&Varnek::StageOf(*model, 0), &model->m_Stages[0]);
    EXPECT_EQ(&profile, &model->m_Stages[0].m_SoilProfiles[1]);
    EXPECT_EQ(&Varnek::LayerOf(profile, 1), &profile.m_Layers[1]);
    EXPECT_EQ(&Varnek::UndrainedMaterialOf(*model, profile.m_Layers[0]), &model->m_UndrainedMaterials[0]);
    EXPECT_EQ(&Varnek::DrainedMaterialOf(*model, profile.m_Layers[1]), &model->m_DrainedMaterials[0]);
    EXPECT_EQ(&Varnek::ProfileResultOf(*model, 0, 1), &model->m_StageResults[0].m_SoilProfileResults[1]);
}

TEST(ModelLookups, AnIndexOutsideItsListIsNamed)
{
    struct Case
    {
        const char* note;
        std::function<void(CPileData&)> lookUp;
        std::string message;
    };
    const Case cases[] = {
        {"a stage past the last", [](CPileData& m) { Varnek::StageOf(m, 1); },
         "stage index 1 is out of range (1 defined)"},
        {"a negative soil profile", [](CPileData& m) { Varnek::ProfileOf(m, 0, -1); },
         "soil profile index -1 is out of range (2 defined)"},
        {"a layer past the profile's last", [](CPileData& m) { Varnek::LayerOf(Varnek::ProfileOf(m, 0, 0), 1); },
         "soil layer index 1 is out of range (1 defined)"},
        {"a layer naming undrained material 3 of 1",
         [](CPileData& m) {
             PileGeoLayer& clay = m.m_Stages[0].m_SoilProfiles[1].m_Layers[0];
             clay.SetMaterial(3);
             Varnek::UndrainedMaterialOf(m, clay);
         },
         "undrained material index 2 is out of range (1 defined)"},
        {"drained material number 0",
         [](CPileData& m) {
             PileGeoLayer& sand = m.m_Stages[0].m_SoilProfiles[1].m_Layers[1];
             sand.SetMaterial(0);
             Varnek::DrainedMaterialOf(m, sand);
         },
         "drained material index -1 is out of range (1 defined)"},
        {"results of a stage nobody sized", [](CPileData& m) { Varnek::ProfileResultOf(m, 1, 0); },
         "stage result index 1 is out of range (1 defined)"},
        {"results of a profile nobody sized",
         [](CPileData& m) {
             m.m_StageResults[0].m_SoilProfileResults.resize(1);
             Varnek::ProfileResultOf(m, 0, 1);
         },
         "soil profile result index 1 is out of range (1 defined)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        auto model = PileTest::TwoProfileModel();
        try {
            row.lookUp(*model);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

} // namespace
