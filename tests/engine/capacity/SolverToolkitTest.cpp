// Tests of the solver's checked look-ups: the right element, and an error naming what was out of range.
#include "engine/capacity/SolverToolkit.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace Varnek::Capacity;
using PileTest::CCapacityModelBuilder;

namespace {

// One stage, two profiles; the second holds clay (undrained 1) over sand (drained 1).
std::unique_ptr<CPileData> TwoProfiles()
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("A")
                     .Layer(0.0f, "Sand")
                     .Profile("B")
                     .Layer(0.0f, "Clay")
                     .Layer(5.0f, "Sand")
                     .Build();
    model->m_StageResults.resize(1);
    model->m_StageResults[0].m_SoilProfileResults.resize(2);
    return model;
}

TEST(SolverToolkit, CurrentLookUpsFollowTheSolversStageAndProfile)
{
    auto model = TwoProfiles();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetStage(0);
    solver.SetSoilProfile(1);

    EXPECT_EQ(&CurrentStage(solver), &model->m_Stages[0]);
    EXPECT_EQ(&CurrentProfile(solver), &model->m_Stages[0].m_SoilProfiles[1]);
    EXPECT_EQ(&CurrentLayer(solver, 1), &model->m_Stages[0].m_SoilProfiles[1].m_Layers[1]);
    EXPECT_EQ(&CurrentProfileResult(solver), &model->m_StageResults[0].m_SoilProfileResults[1]);
    EXPECT_EQ(&UndrainedMaterialOf(*model, CurrentLayer(solver, 0)), &model->m_UndrainedMaterials[0]);
    EXPECT_EQ(&DrainedMaterialOf(*model, CurrentLayer(solver, 1)), &model->m_DrainedMaterials[0]);
}

TEST(SolverToolkit, AnIndexOutsideItsListIsNamed)
{
    struct Case
    {
        const char* note;
        std::function<void(CPileData&, CSolver&)> lookUp;
        std::string message;
    };
    const Case cases[] = {
        {"a stage past the last",
         [](CPileData&, CSolver& s) {
             s.SetStage(1);
             CurrentStage(s);
         },
         "stage index 1 is out of range (1 defined)"},
        {"a negative soil profile", [](CPileData&, CSolver& s) { s.SetSoilProfile(-1); },
         "soil profile index -1 is out of range (2 defined)"},
        {"a layer past the profile's last", [](CPileData&, CSolver& s) { CurrentLayer(s, 2); },
         "soil layer index 2 is out of range (2 defined)"},
        {"a layer naming an undrained material that does not exist",
         [](CPileData& m, CSolver&) {
             PileGeoLayer& clay = m.m_Stages[0].m_SoilProfiles[1].m_Layers[0];
             clay.SetMaterial(3);
             UndrainedMaterialOf(m, clay);
         },
         "undrained material index 2 is out of range (1 defined)"},
        {"material number 0 of a drained layer",
         [](CPileData& m, CSolver&) {
             PileGeoLayer& sand = m.m_Stages[0].m_SoilProfiles[1].m_Layers[1];
             sand.SetMaterial(0);
             DrainedMaterialOf(m, sand);
         },
         "drained material index -1 is out of range (1 defined)"},
        {"results of a profile the caller did not size",
         [](CPileData& m, CSolver& s) {
             m.m_StageResults[0].m_SoilProfileResults.resize(1);
             CurrentProfileResult(s);
         },
         "soil profile result index 1 is out of range (1 defined)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        auto model = TwoProfiles();
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        solver.SetSoilProfile(1);
        try {
            row.lookUp(*model, solver);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

} // namespace
