// Tests of the model's look-ups: the right element, and for an index out of range an error naming it (the
// throwing family) or null (the nullable family).
#include "engine/model/ModelLookups.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <stdexcept>
#include <string>

namespace {

// Addresses are compared, not contents, so a look-up that returned a copy of the right element
// would fail here.
TEST(ModelLookups, EachLookUpFindsItsElement)
{
    auto model = PileTest::TwoProfileModel();
    const CSoilProfile& profile = Varnek::ProfileOf(*model, 0, 1);
    EXPECT_EQ(&Varnek::StageOf(*model, 0), &model->m_Stages[0]);
    EXPECT_EQ(&profile, &model->m_Stages[0].m_SoilProfiles[1]);
    EXPECT_EQ(&Varnek::LayerOf(profile, 1), &profile.m_Layers[1]);
    // Layer 0 of this profile is undrained and layer 1 is drained. Each names material number 1,
    // which the look-up turns into index 0 of the list for its type.
    EXPECT_EQ(&Varnek::UndrainedMaterialOf(*model, profile.m_Layers[0]), &model->m_UndrainedMaterials[0]);
    EXPECT_EQ(&Varnek::DrainedMaterialOf(*model, profile.m_Layers[1]), &model->m_DrainedMaterials[0]);
    EXPECT_EQ(&Varnek::ProfileResultOf(*model, 0, 1), &model->m_StageResults[0].m_SoilProfileResults[1]);
}

TEST(ModelLookups, AnIndexOutsideItsListIsNamed)
{
    struct Case
    {
        const char* note;
        // The look-up takes a model it may change, so that a row can first put a wrong number or a
        // short list into it and then look up.
        std::function<void(CPileData&)> lookUp;
        std::string message;
    };
    // The model has one stage with two soil profiles, one layer in profile 0 and one material in
    // each list. Each message gives the zero-based index that was refused and the size of the list
    // it was meant for.
    const Case cases[] = {
        {"a stage past the last", [](CPileData& m) { Varnek::StageOf(m, 1); },
         "stage index 1 is out of range (1 defined)"},
        {"a negative soil profile", [](CPileData& m) { Varnek::ProfileOf(m, 0, -1); },
         "soil profile index -1 is out of range (2 defined)"},
        {"a layer past the profile's last", [](CPileData& m) { Varnek::LayerOf(Varnek::ProfileOf(m, 0, 0), 1); },
         "soil layer index 1 is out of range (1 defined)"},
        {"a layer naming undrained material 3 of 1",
         [](CPileData& m) {
             // Materials are numbered from 1, so number 3 becomes index 2, and the message names
             // the index rather than the number held by the layer.
             PileGeoLayer& clay = m.m_Stages[0].m_SoilProfiles[1].m_Layers[0];
             clay.SetMaterial(3);
             Varnek::UndrainedMaterialOf(m, clay);
         },
         "undrained material index 2 is out of range (1 defined)"},
        {"drained material number 0",
         [](CPileData& m) {
             // Number 0 becomes index -1, which tests the lower bound of the same conversion.
             PileGeoLayer& sand = m.m_Stages[0].m_SoilProfiles[1].m_Layers[1];
             sand.SetMaterial(0);
             Varnek::DrainedMaterialOf(m, sand);
         },
         "drained material index -1 is out of range (1 defined)"},
        {"results of a stage nobody sized", [](CPileData& m) { Varnek::ProfileResultOf(m, 1, 0); },
         "stage result index 1 is out of range (1 defined)"},
        {"results of a profile nobody sized",
         [](CPileData& m) {
             // The stage still has two profiles, but only one result is left. Index 1 is therefore
             // a good profile index and yet out of range here: the look-up goes by the size of the
             // result list.
             m.m_StageResults[0].m_SoilProfileResults.resize(1);
             Varnek::ProfileResultOf(m, 0, 1);
         },
         "soil profile result index 1 is out of range (1 defined)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        // Some rows change the model, so each row gets a new one; otherwise a shortened list or a
        // changed material number would carry over to the next row.
        auto model = PileTest::TwoProfileModel();
        try {
            row.lookUp(*model);
            // Reached only when the look-up returns without throwing. It records a failure and
            // lets the remaining rows run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

// The throwing family serves as the reference here, as its own results are checked against the
// model in the first test.
TEST(ModelLookups, EachNullableLookUpFindsWhatTheThrowingOneFinds)
{
    auto model = PileTest::TwoProfileModel();
    // Looking through a const reference makes the calls below use the read-only form of the
    // look-ups; the form for a model that may change is checked further down.
    const CPileData& shown = *model;
    const CSoilProfile& profile = Varnek::ProfileOf(shown, 0, 1);
    EXPECT_EQ(Varnek::FindStage(shown, 0), &Varnek::StageOf(shown, 0));
    EXPECT_EQ(Varnek::FindProfile(shown, 0, 1), &profile);
    EXPECT_EQ(Varnek::FindLayer(profile, 1), &Varnek::LayerOf(profile, 1));
    // This form walks from the model through stage, profile and layer, and must end at the same
    // layer as the form that starts from a profile.
    EXPECT_EQ(Varnek::FindLayer(shown, 0, 1, 1), &Varnek::LayerOf(profile, 1));
    EXPECT_EQ(Varnek::FindMaterial<PileUndrainedMaterial>(shown, profile.m_Layers[0]),
              &Varnek::UndrainedMaterialOf(shown, profile.m_Layers[0]));
    EXPECT_EQ(Varnek::FindMaterial<PileDrainedMaterial>(shown, profile.m_Layers[1]),
              &Varnek::DrainedMaterialOf(shown, profile.m_Layers[1]));
    // With no material type given, the layer's own type picks the list: the undrained one for
    // layer 0, the drained one for layer 1.
    EXPECT_EQ(Varnek::FindMaterial(shown, profile.m_Layers[0]), &shown.m_UndrainedMaterials[0]);
    EXPECT_EQ(Varnek::FindMaterial(shown, profile.m_Layers[1]), &shown.m_DrainedMaterials[0]);
    EXPECT_EQ(Varnek::FindElement(shown.m_StageResults[0].m_SoilProfileResults, 1),
              &Varnek::ProfileResultOf(*model, 0, 1));

    // Given a model or list it may change, the look-up gives an item it may change.
    CStageData* stage = Varnek::FindStage(*model, 0);
    EXPECT_EQ(stage, &model->m_Stages[0]);
    EXPECT_EQ(Varnek::FindElement(model->m_UndrainedMaterials, 0), &model->m_UndrainedMaterials[0]);

    const std::list<int> linked = {4, 5, 6};
    // ASSERT leaves the test when the pointer is null, since the next line dereferences it.
    ASSERT_NE(Varnek::FindElement(linked, 2), nullptr);
    EXPECT_EQ(*Varnek::FindElement(linked, 2), 6) << "a linked list is walked to its element";
}

TEST(ModelLookups, AnIndexOutsideItsListFindsNothing)
{
    struct Case
    {
        const char* note;
        // A plain const void pointer lets one table hold look-ups that return pointers to
        // different element types, as only null matters here.
        std::function<const void*(CPileData&)> lookUp;
    };
    // Where an outer element is missing, as for profile 0 of stage 3 or layer 0 of profile -1, the
    // null must come through to the caller instead of being dereferenced on the way.
    const Case cases[] = {
        {"a stage past the last", [](CPileData& m) -> const void* { return Varnek::FindStage(m, 1); }},
        {"a negative stage", [](CPileData& m) -> const void* { return Varnek::FindStage(m, -1); }},
        {"a soil profile past the last", [](CPileData& m) -> const void* { return Varnek::FindProfile(m, 0, 2); }},
        {"a profile of a missing stage", [](CPileData& m) -> const void* { return Varnek::FindProfile(m, 3, 0); }},
        {"a layer past the profile's last",
         [](CPileData& m) -> const void* { return Varnek::FindLayer(Varnek::ProfileOf(m, 0, 0), 1); }},
        {"a layer of a missing profile", [](CPileData& m) -> const void* { return Varnek::FindLayer(m, 0, -1, 0); }},
        {"a layer naming undrained material 3 of 1",
         [](CPileData& m) -> const void* {
             // Number 3 becomes index 2 in a list of one, the same case that makes the throwing
             // look-up raise its error.
             PileGeoLayer& clay = m.m_Stages[0].m_SoilProfiles[1].m_Layers[0];
             clay.SetMaterial(3);
             return Varnek::FindMaterial(m, clay);
         }},
        {"drained material number 0",
         [](CPileData& m) -> const void* {
             PileGeoLayer& sand = m.m_Stages[0].m_SoilProfiles[1].m_Layers[1];
             sand.SetMaterial(0);
             return Varnek::FindMaterial<PileDrainedMaterial>(m, sand);
         }},
        {"the drained material of an undrained layer",
         [](CPileData& m) -> const void* {
             // The layer names material number 1 and the drained list has one entry, so the index
             // alone would fit. Null comes from the layer's type not matching the type asked for.
             return Varnek::FindMaterial<PileDrainedMaterial>(m, m.m_Stages[0].m_SoilProfiles[1].m_Layers[0]);
         }},
        {"the material of an air or void layer",
         [](CPileData& m) -> const void* {
             PileGeoLayer& air = m.m_Stages[0].m_SoilProfiles[1].m_Layers[0];
             // Before this change the layer finds its undrained material; as air or void it
             // belongs to neither material list, so there is nothing to return.
             air.SetMaterialType(PileGeoLayer::AIR_VOID);
             return Varnek::FindMaterial(m, air);
         }},
        {"results of a stage nobody sized",
         [](CPileData& m) -> const void* { return Varnek::FindElement(m.m_StageResults, 1); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        auto model = PileTest::TwoProfileModel();
        EXPECT_EQ(row.lookUp(*model), nullptr);
    }
}

} // namespace
