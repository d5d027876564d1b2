// The material partial factor of a soil parameter, by calculation method and design code.
#include "engine/capacity/Solver.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using PileTest::CCapacityModelBuilder;
using P = CSolver::MATERIAL_PARAMETER;

// A model with one clay and one sand whose own factors differ from every code factor: soil
// strength 1.3; per set 0 / 1: qs 1.7 / 1.6, Nq 1.11 / 1.15, Nc 1.21 / 1.2.
std::unique_ptr<CPileData> ModelMaterialFactor(const std::function<void(CCapacityModelBuilder&)>& method)
{
    CCapacityModelBuilder builder;
    // The callback runs before Build, so the calculation method and design code are already chosen
    // when the model is made. The materials' own factors can only be set afterwards, on the built
    // model.
    method(builder);
    auto model = builder.Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("Borehole")
                     .Layer(0.0f, "Clay")
                     .Layer(5.0f, "Sand")
                     .Build();
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials.at(0);
    PileDrainedMaterial& sand = model->m_DrainedMaterials.at(0);
    // Both casts are needed: a braced list of two different pointer types would give the loop no
    // single element type.
    for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&clay), static_cast<PileBaseMaterial*>(&sand)}) {
        material->SetMFSoilStrength(1.3f);
        // The array is sized before entries 0 and 1 are written. The two sets hold different
        // values, so a lookup in the wrong set shows up as 1.6 against 1.7.
        material->SetQsFactorArraySize(2);
        material->SetQsFactor(0, 1.7f);
        material->SetQsFactor(1, 1.6f);
    }
    // Nq factors go to the sand alone and Nc factors to the clay alone; the Eurocode 7 test relies
    // on this when it expects 1.0 for the opposite pairs.
    sand.SetNqFactorArraySize(2);
    sand.SetNqFactor(0, 1.11f);
    sand.SetNqFactor(1, 1.15f);
    clay.SetNcFactorArraySize(2);
    clay.SetNcFactor(0, 1.21f);
    clay.SetNcFactor(1, 1.2f);
    return model;
}

// One expectation: the parameter asked for, the material it is asked of (the sand if drained,
// otherwise the clay) and the factor that must come back.
struct Row
{
    P parameter;
    bool drained;
    double expected;
};

// Looks up each row's factor with a single solver, which needs only its input data: no soil
// profile or levels are set. The set index counts from 0, so set 1 reads the second entry of a
// material's arrays.
void Check(CPileData& model, int set, std::initializer_list<Row> rows)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "parameter " << row.parameter << (row.drained ? " sand" : " clay"));
        // Casting one branch is enough: the clay's pointer then converts to the common base type.
        const PileBaseMaterial* material = row.drained
                                               ? static_cast<const PileBaseMaterial*>(&model.m_DrainedMaterials[0])
                                               : &model.m_UndrainedMaterials[0];
        // The materials' factors are entered in single precision (1.3f is about 1.29999995), hence
        // a tolerance rather than equality. A failing row does not stop the ones after it.
        EXPECT_NEAR(solver.GetMaterialFactorForParameter(material, set, row.parameter), row.expected, 1e-6);
    }
}

// The design-resistance method and IS 2911 with its materials' factors: the soil strength alone.
TEST(SolverMaterialFactorTest, SoilStrengthFactorOnlyOnStrengthParameters)
{
    // The expected 1.0 for shaft friction, Nq and Nc shows that the materials' own 1.7, 1.11 and
    // 1.21 are ignored here, and only the strength factor 1.3 is used.
    const std::initializer_list<Row> rows = {
        {CSolver::ANGLE_OF_SHEARING_RESISTANCE, true, 1.3},
        {CSolver::UNDRAINED_SHEAR_STRENGTH, false, 1.3},
        {CSolver::DEPTH_FACTOR_ANGLE, true, 1.3},
        {CSolver::CRITICAL_STATE_ANGLE, true, 1.3},
        {CSolver::EFFECTIVE_COHESION, true, 1.0},
        {CSolver::UNCONFINED_STRENGTH, false, 1.0},
        {CSolver::WEIGHT_DENSITY, true, 1.0},
        {CSolver::END_BEARING_STRESS, true, 1.0},
        {CSolver::BEARING_FACTOR_NQ, true, 1.0},
        {CSolver::BEARING_FACTOR_NC, false, 1.0},
        {CSolver::SHAFT_FRICTION, false, 1.0},
    };
    {
        SCOPED_TRACE("design resistance");
        auto model = ModelMaterialFactor([](CCapacityModelBuilder& b) { b.DesignResistance(); });
        Check(*model, 0, rows);
    }
    {
        SCOPED_TRACE("IS 2911 with material factors");
        auto model = ModelMaterialFactor([](CCapacityModelBuilder& b) {
            b.CodeBased(AnalysisOptions::IS2911);
            // The static_cast is unchecked, so CodeBased(IS2911) has to come first for the code
            // object to be of this type.
            static_cast<CIS_2911&>(b.DesignCode()).EnableMaterialFactors(true);
        });
        Check(*model, 0, rows);
    }
}

TEST(SolverMaterialFactorTest, IS2911WithoutMaterialFactorsFactorsNothing)
{
    // EnableMaterialFactors is not called, and even the soil strength factor of 1.3 then stays out
    // of the result.
    auto model = ModelMaterialFactor([](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); });
    Check(*model, 0,
          {{CSolver::ANGLE_OF_SHEARING_RESISTANCE, true, 1.0},
           {CSolver::UNDRAINED_SHEAR_STRENGTH, false, 1.0},
           {CSolver::BEARING_FACTOR_NQ, true, 1.0},
           {CSolver::BEARING_FACTOR_NC, false, 1.0},
           {CSolver::SHAFT_FRICTION, true, 1.0}});
}

TEST(SolverMaterialFactorTest, Eurocode7TakesTheCodeTableAndTheMaterialsOwnFactors)
{
    // The strength rows expect the code's 1.25 and 1.4 instead of the materials' 1.3, whereas Nq,
    // Nc and qs expect the materials' own set 1 values: 1.15, 1.2 and 1.6.
    auto model = ModelMaterialFactor([](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); });
    // Set 1 is M2 of the code: 1.25 on the friction angle and effective cohesion, 1.4 on the undrained
    // and unconfined strengths, 1.0 on the weight density.
    Check(*model, 1,
          {{CSolver::ANGLE_OF_SHEARING_RESISTANCE, true, 1.25},
           {CSolver::DEPTH_FACTOR_ANGLE, true, 1.25},
           {CSolver::CRITICAL_STATE_ANGLE, true, 1.25},
           {CSolver::EFFECTIVE_COHESION, true, 1.25},
           {CSolver::UNDRAINED_SHEAR_STRENGTH, false, 1.4},
           {CSolver::UNCONFINED_STRENGTH, false, 1.4},
           {CSolver::WEIGHT_DENSITY, true, 1.0},
           {CSolver::END_BEARING_STRESS, true, 1.0},
           {CSolver::BEARING_FACTOR_NQ, true, 1.15},
           {CSolver::BEARING_FACTOR_NQ, false, 1.0}, // a clay has no Nq factor
           {CSolver::BEARING_FACTOR_NC, false, 1.2},
           {CSolver::BEARING_FACTOR_NC, true, 1.0}, // nor a sand an Nc factor
           {CSolver::SHAFT_FRICTION, false, 1.6},
           {CSolver::SHAFT_FRICTION, true, 1.6}});
    // Set 0 leaves the undrained strength unfactored, but the materials' own factors still apply,
    // now from their first entries.
    Check(*model, 0,
          {{CSolver::UNDRAINED_SHEAR_STRENGTH, false, 1.0},
           {CSolver::BEARING_FACTOR_NQ, true, 1.11},
           {CSolver::SHAFT_FRICTION, false, 1.7}});
}

TEST(SolverMaterialFactorTest, WorkingLoadAsksTheModelsCodeObject)
{
    // No design code is chosen here, yet the clay's qs factor of 1.7 applies while its strength
    // factor of 1.3 does not: the reverse of the design-resistance method.
    auto model = ModelMaterialFactor([](CCapacityModelBuilder& b) { b.WorkingLoad(); });
    Check(*model, 0,
          {{CSolver::ANGLE_OF_SHEARING_RESISTANCE, true, 1.0},
           {CSolver::UNDRAINED_SHEAR_STRENGTH, false, 1.0},
           {CSolver::SHAFT_FRICTION, false, 1.7}});
}

} // namespace
