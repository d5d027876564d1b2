// Tests of the solver's look-ups of its current stage, soil profile, layer and results.
#include "engine/capacity/SolverToolkit.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Varnek::Capacity;

namespace {

TEST(SolverToolkit, CurrentLookUpsFollowTheSolversStageAndProfile)
{
    auto model = PileTest::TwoProfileModel();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetStage(0);
    solver.SetSoilProfile(1);

    EXPECT_EQ(&CurrentStage(solver), &model->m_Stages[0]);
    EXPECT_EQ(&CurrentProfile(solver), &model->m_Stages[0].m_SoilProfiles[1]);
    EXPECT_EQ(&CurrentLayer(solver, 1), &model->m_Stages[0].m_SoilProfiles[1].m_Layers[1]);
    EXPECT_EQ(&CurrentProfileResult(solver), &model->m_StageResults[0].m_SoilProfileResults[1]);
}

// The solver's stage and profile are written from outside: a wrong one is named, not read past.
TEST(SolverToolkit, ACurrentIndexOutsideItsListIsNamed)
{
    auto model = PileTest::TwoProfileModel();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    try {
        solver.SetSoilProfile(2);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "soil profile index 2 is out of range (2 defined)");
    }
    solver.m_iSoilProfile = 1;
    solver.SetStage(3);
    EXPECT_THROW(CurrentLayer(solver, 0), std::runtime_error);
    solver.SetStage(0);
    try {
        CurrentLayer(solver, 2);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "soil layer index 2 is out of range (2 defined)");
    }
}

} // namespace
