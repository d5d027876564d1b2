// Tests of the data check's errors for the capacity and the settlement analysis.
#include "engine/capacity/Solver.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/SettlementMemory.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"

#include "framework/MatConc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using PileTest::ErrorCase;
using PileTest::NumberedErrors;
using PileTest::RunDataCheck;

namespace {

// The clay-over-sand model of the data check. With settlement: the capacity analysis off, the
// elastic continuum with its rigid boundary at 30 m; with the t-z method, one elastic-plastic t-z
// curve (index 2) and the API tip-load curve (index 2) on both materials.
enum class Analysis { CAPACITY, ELASTIC_CONTINUUM, LOAD_TRANSFER };

// Builds a new model at each call, so a test may change what it gets without touching another
// test's model. The capacity variant is ClayOverSandModel as it comes; the two settlement variants
// share their options and differ in the method and the curves. The test cases rely on the sizes of
// this model: a 10 m pile of radius 0.3 m, the ground at depth 0 and one stage with one
// groundwater profile.
std::unique_ptr<CPileData> BaseModel(Analysis analysis)
{
    auto model = PileTest::ClayOverSandModel();
    // Returning here leaves the analysis flags as the shared model sets them; what follows is for
    // the settlement variants.
    if (analysis == Analysis::CAPACITY)
        return model;
    AnalysisOptions& options = model->m_AnalysisOptions;
    // Switched off so that the cases name settlement errors alone. ZeroSectionDimensionsOnce
    // switches the capacity analysis on again to run both together.
    options.SetCalcCapacity(false);
    options.SetCalcSettlements(true);
    // 30 m is well below the toe of the 10 m pile, so the boundary raises no error until a case
    // moves it or lengthens the pile. It is set for the t-z variant as well, where the check does
    // not use it: LoadTransferCurves puts it at 5 m and expects no error.
    options.SetRigidBoundaryLevel(30.0f);
    if (analysis == Analysis::LOAD_TRANSFER) {
        options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        // The curve has to be in its list for index 2 below to mean something. Being the first of
        // the t-z curves it takes 2, and a curve that a case adds to a later list becomes 3.
        model->m_ElasPlasTZCurves.emplace_back(true, "Shaft curve");
        // The casts to the common base give the braced list a single element type. Without them
        // its two pointers would differ in type and the loop would not compile.
        for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&model->m_UndrainedMaterials[0]),
                                           static_cast<PileBaseMaterial*>(&model->m_DrainedMaterials[0])}) {
            // Curve numbers start at 2, so 2 is the first t-z curve, here "Shaft curve". Other
            // numbers mean no curve to the check: the cases of LoadTransferCurves use 0, and 3
            // while the list holds one curve, and expect the error of a material without a t-z
            // curve.
            material->SetTZCurve(2);
            // The tip-load curves have their own numbering, also from 2. The API curve is 2 as
            // long as no elastic-plastic tip-load curve is added, since those are counted before
            // it. The value 1 stands for no curve.
            material->SetTipLoadCurve(2);
        }
    }
    return model;
}

// Passes a way of building the model instead of a model, with the analysis bound into it. A case
// is a name, a change to the model and the errors it must raise; an empty list of errors means
// that the check has to accept the changed model.
void ExpectErrors(Analysis analysis, const std::vector<ErrorCase>& cases)
{
    PileTest::ExpectErrors([analysis] { return BaseModel(analysis); }, cases);
}

// The reference points into the pile's array of sections. Fetch it again after adding a section,
// as the cases do, because growing the array may move its elements. k counts from 0 while the
// messages count from 1, so Section(m, 1) is the one reported as record 2.
CPileCrossSectionDim& Section(CPileData& model, std::size_t k = 0) { return model.m_PileGeometry.GetPileDimArray()[k]; }

// Section k varies with depth: its steps (depth, size) and the uniform flag cleared.
void Vary(CPileData& model, std::size_t k, std::vector<std::pair<double, double>> steps)
{
    // The flag is what makes the section one that varies with depth; the steps alone do not. A
    // uniform section keeps its size in the same list, which is why other cases assign a single
    // step to it and leave the flag as it is.
    Section(model, k).SetUniformSection(false);
    Section(model, k).m_VaryingCrossSections = std::move(steps);
}

// Replaces the points of the first groundwater profile of the first stage, given as level and
// pressure in Pa. The levels are in the model's datum, so a case under ELEVATION has to pass
// falling levels. Both the stage and the profile must exist already, as they do in the base model.
void Groundwater(CPileData& model, std::vector<std::pair<double, double>> points)
{
    auto& water = model.m_Stages[0].m_GroundWater[0].m_WaterPoints;
    // The model's own points have to go first. Left in place, they would shift the datapoint
    // numbers in the messages and could break the order of levels that the check demands.
    water.clear();
    for (const auto& [level, pressure] : points)
        water.emplace_back(0.0, level, pressure);
}

// Covers the dimensions that come with an under-ream: its diameter against that of the section,
// and its height plus the zone without skin friction against the pile length. The last case gives
// an under-ream diameter of 0.1 m but leaves the under-ream off, so nothing is reported.
TEST(SolverCheckCapacity, SteppedDimensionsAndUnderream)
{
    ExpectErrors(Analysis::CAPACITY,
                 {
                     {"a second section without steps is reported and skipped by the under-ream test",
                      [](CPileData& m) {
                          // Copies the first section, so the second is valid in everything but the
                          // steps removed on the next line.
                          m.m_PileGeometry.GetPileDimArray().push_back(Section(m));
                          // With its steps gone, the second section has no size to compare. It
                          // gets the error about missing steps, and the under-ream comparison must
                          // pass over it, so the diameter error names cross section 1 alone.
                          Section(m, 1).m_VaryingCrossSections.clear();
                          m.m_PileGeometry.SetUnderream(1);
                          // 0.5 m is less than the 0.6 m diameter of the pile, which is what the
                          // diameter error needs.
                          m.m_PileGeometry.SetUnderDia(0.5f);
                      },
                      {" There are no stepped-dimensions specified in Davo Cross-section Dimensions for record-2.(Davo "
                       "Properties)\r\n",
                       "Davo Diameter is greater than under-ream diameter for cross section 1. (Davo Properties)\r\n"}},
                     {"under-ream 2 and no-friction zone 8 on a 10 m pile",
                      [](CPileData& m) {
                          m.m_PileGeometry.SetUnderream(1);
                          // The under-ream of 2 m and the zone of 8 m below add up to 10 m, the
                          // whole length of the pile. The case thus fixes the boundary: a sum
                          // equal to the length is already refused.
                          m.m_PileGeometry.SetUnderHeight(2.0f);
                          m.m_PileGeometry.SetUnderNoSF(8.0f);
                      },
                      {"Davo length lesser than sum of under-ream length and length of no skin friction zone. (Davo "
                       "Properties)\r\n"}},
                     {"the shortest of a range of lengths",
                      [](CPileData& m) {
                          m.m_PileGeometry.SetUnderream(1);
                          m.m_PileGeometry.SetCalcProf(1);
                          // The shortest length decides. In the first case the same under-ream
                          // height and friction-free zone fit the 10 m pile without this error, so
                          // here it comes from the 3 m pile and not from the 20 m one.
                          m.m_PileGeometry.SetRangeTop(3.0f);
                          m.m_PileGeometry.SetRangeBase(20.0f);
                      },
                      {"Davo length lesser than sum of under-ream length and length of no skin friction zone. (Davo "
                       "Properties)\r\n"}},
                     {"under-ream off", [](CPileData& m) { m.m_PileGeometry.SetUnderDia(0.1f); }, {}},
                 });
}

// An Nq-phi curve matters when a drained material takes its Nq from it. The cases vary the curve
// number, the points and the end-bearing method, and expect an error only where the material reads
// the curve.
TEST(SolverCheckCapacity, NqPhiCurves)
{
    // Returns a change that makes the sand read a curve and adds one user curve, "Curve A", with
    // the given number of points. Number 3 is the first user curve, so 4 lies beyond this list of
    // one, and 2 selects the built-in Ak/Bk curves, which need no points from the user.
    auto curveOf = [](int selection, int points) {
        return [=](CPileData& m) {
            // The curve is read under this end-bearing method. The cases that switch to a
            // user-given Nq afterwards show that the check then leaves the curve alone.
            m.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
            m.m_DrainedMaterials[0].SetNonLinear(selection);
            Tarko::Data::GeoCurve curve("Curve A");
            curve.GetPoints().resize(static_cast<std::size_t>(points));
            m.m_NqPhiCurves.push_back(curve);
        };
    };
    // The ending common to the errors about a curve without points. The curve's name goes in front
    // of it, and is empty when the number points past the list, since there is no curve to take a
    // name from.
    const std::string tail = ", which has no data points. Enter the data for the curve or change the curve. (Nq-Phi "
                             "Curves)\r\n";
    ExpectErrors(
        Analysis::CAPACITY,
        {
            {"an empty curve", curveOf(3, 0), {"Material \"Sand\" references Nq-Phi curve \"Curve A\"" + tail}},
            {"a curve with points", curveOf(3, 2), {}},
            {"a curve beyond the list counts as empty",
             curveOf(4, 2),
             {"Material \"Sand\" references Nq-Phi curve \"\"" + tail}},
            {"the Ak/Bk curves", curveOf(2, 0), {}},
            {"user Nq ignores the curve",
             [&](CPileData& m) {
                 curveOf(3, 0)(m);
                 // This has to come after curveOf, which sets the method that reads the curve.
                 m.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
             },
             {}},
            // The editor takes any angle of +-1e20 and an Nq from 0 to 1e20.
            {"points at the ends of their ranges",
             [&](CPileData& m) {
                 curveOf(3, 0)(m);
                 // Replaces the points of the empty curve with two. The first number of a point is
                 // the angle and the second is Nq, so the pairs sit on the four bounds: angles of
                 // -1e20 and 1e20, Nq of 0 and 1e20. The bounds themselves are accepted.
                 m.m_NqPhiCurves.back().GetPoints() = {{-1e20, 0.0, 0.0, 0.0}, {1e20, 1e20, 0.0, 0.0}};
             },
             {}},
            {"a negative Nq, an angle beyond the editor's and a point not finite",
             [&](CPileData& m) {
                 curveOf(3, 0)(m);
                 // Each point breaks one rule: an Nq of -1 is below 0, an angle of 2e20 is beyond
                 // 1e20, and HUGE_VAL is an infinite Nq. The last is reported as not finite and
                 // not as out of range, and the points are numbered from 1.
                 m.m_NqPhiCurves.back().GetPoints() = {
                     {0.0, -1.0, 0.0, 0.0}, {2e20, 10.0, 0.0, 0.0}, {40.0, HUGE_VAL, 0.0, 0.0}};
             },
             {"Nq-Phi curve \"Curve A\" point 1: Nq -1 is outside its range 0 to 1e+20. (Nq-Phi Curves)\r\n",
              "Nq-Phi curve \"Curve A\" point 2: phi' 2e+20 is outside its range -1e+20 to 1e+20. (Nq-Phi Curves)\r\n",
              "Nq-Phi curve \"Curve A\" point 3: Nq is not a finite number. (Nq-Phi Curves)\r\n"}},
            {"a curve the material does not read is not examined",
             [&](CPileData& m) {
                 curveOf(3, 0)(m);
                 m.m_NqPhiCurves.back().GetPoints() = {{0.0, -1.0, 0.0, 0.0}};
                 // The Nq of -1 would be an error if the curve were read, as in the case above.
                 // With a user-given Nq the material ignores the curve, and so does the check.
                 m.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
             },
             {}},
        });
}

// Checks the groundwater table: levels strictly in the order of the datum, no pressure at the top
// point, no point above the soil, and a soil profile that refers to an existing groundwater
// profile or to none.
TEST(SolverCheckCapacity, Groundwater)
{
    // This hint stands in the error list as an entry of its own after the error about the order,
    // which is why the cases join it to the text with a plus.
    const std::string tail = "The levels/depths can be sorted increasing or decreasing order via right click menu in "
                             "groundwater table.\r\n";
    ExpectErrors(
        Analysis::CAPACITY,
        {
            {"depths 0, 2, 2",
             [](CPileData& m) {
                 // Points 2 and 3 share the depth of 2 m, so the levels do not increase between
                 // them. Points 1 and 2 are in order and bring no error.
                 Groundwater(m, {{0.0, 0.0}, {2.0, 2e4}, {2.0, 2e4}});
             },
             {"Stage 0 - Groundwater datapoint 2 level is greater than or very close to datapoint 3 level in Groundwater "
              "1.The levels of the datapoints should be in increasing order for the selected datum.(Groundwater)\r\n" +
              tail}},
            {"elevations 0, 2",
             [](CPileData& m) {
                 // Under ELEVATION the levels have to fall from point to point, and 0 followed by
                 // 2 rises. The layer tops are moved to 10 and 5 so that they fall as elevations
                 // do, and so that both water points stay below the ground; the order of the
                 // points is then the one thing wrong.
                 m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
                 auto& layers = m.m_Stages[0].m_SoilProfiles[0].GetLayersArray();
                 layers[0].SetTopLevel(10.0f);
                 layers[1].SetTopLevel(5.0f);
                 Groundwater(m, {{0.0, 0.0}, {2.0, 2e4}});
             },
             {"Stage 0 - Groundwater datapoint 1 level is lesser than or very close to datapoint 2 level in Groundwater "
              "1.The levels of the datapoints should be in decreasing order for the selected datum.(Groundwater)\r\n" +
              tail}},
            {"pressure 0.004 on top",
             [](CPileData& m) {
                 // The top pressure is compared with zero within a small tolerance. This case and
                 // the next enclose it: 0.004 still counts as zero and 0.005 no longer does.
                 Groundwater(m, {{0.0, 0.004}, {20.0, 2e5}});
             },
             {}},
            {"pressure 0.005 on top",
             [](CPileData& m) {
                 Groundwater(m, {{0.0, 0.005}, {20.0, 2e5}});
             },
             {"Stage 0 - The water pressure at topmost data point in ground water data table should be zero. "
              "(Groundwater)\r\n"}},
            {"points above the soil",
             [](CPileData& m) {
                 // The ground is at depth 0, so the points at -2 and -1 m are above it and the one
                 // at 5 m is not. The levels increase and the top pressure is 0, which keeps the
                 // other groundwater errors out of the result.
                 Groundwater(m, {{-2.0, 0.0}, {-1.0, 1e4}, {5.0, 7e4}});
             },
             {"Stage 0 - Groundwater datapoint 1 level is above the top most soil layer level in BH. (Groundwater)\r\n",
              "Stage 0 - Groundwater datapoint 2 level is above the top most soil layer level in BH. (Groundwater)\r\n"}},
            // No water would be analysed: the profile is refused, naming the stage (as the check
            // counts them), the soil profile, the groundwater profile as the windows number it (held
            // 3 is the fourth) and the stage's one groundwater profile.
            {"a groundwater index beyond the stage's profiles",
             [](CPileData& m) {
                 // The index is held from 0 and the message counts from 1, so 3 is reported as
                 // groundwater profile 4. The stage has one profile, whose index is 0.
                 m.m_Stages[0].m_SoilProfiles[0].SetGroundWaterProfile(3);
                 // The point at -2 m lies above the soil, which was an error in the case before.
                 // Here it is not expected, because the soil profile no longer refers to this
                 // groundwater and its points are not compared with the soil.
                 Groundwater(m, {{-2.0, 0.0}, {5.0, 7e4}});
             },
             {"Stage 0 - Soil profile 1 (BH) refers to groundwater profile 4, where the stage holds 1 "
              "groundwater profile: choose one of the stage's groundwater profiles or None as its groundwater. "
              "(Soil Profile - Groundwater Map)\r\n"}},
            {"no groundwater (-1)",
             [](CPileData& m) { m.m_Stages[0].m_SoilProfiles[0].SetGroundWaterProfile(-1); },
             {}},
        });
}

// Two limits of the capacity analysis: a section that varies with depth must be solid and without
// an under-ream, and the option that limits the pile stress allows neither such a section nor a
// layer with negative skin friction. The cases combine these, and a model that breaks two of the
// rules gets both errors.
TEST(SolverCheckCapacity, VaryingSectionsAndLimitingStress)
{
    const std::string notSolid = "Capacity calculations are only supported for solid square/circular cross-sections "
                                 "when they vary with depth. Check cross section 1.\r\n";
    const std::string underream = "Capacity calculations are not supported for under-reamed piles having "
                                  "cross-sections that vary with depth. Check cross section 1.\r\n";
    const std::string limiting =
        "The limiting pile stress option is not supported for stepped pile cross-sections. Check cross section 1.\r\n";
    const std::string negative = "The limiting pile stress option is not supported when there are layers "
                                 "contributing to negative skin friction.\r\n";
    // A solid section of 0.6 m that narrows to 0.5 m at a depth of 4 m. It is valid by itself, as
    // the first case shows, so the errors of the cases built on it come from what they add.
    auto varying = [](CPileData& m) { Vary(m, 0, {{0.0, 0.6}, {4.0, 0.5}}); };
    ExpectErrors(Analysis::CAPACITY,
                 {
                     {"a varying solid section", varying, {}},
                     {"one step only",
                      [](CPileData& m) {
                          // One step leaves nothing to vary, even with the uniform flag cleared.
                          Vary(m, 0, {{0.0, 0.6}});
                      },
                      {}},
                     {"limiting stress, solid",
                      [&](CPileData& m) {
                          varying(m);
                          // This is the switch of the working-load method. The design-resistance
                          // and IS 2911 cases below switch the limit on through other members, the
                          // latter through one of the design code object.
                          m.m_AnalysisOptions.SetLimitingPileStress_WL(true);
                      },
                      {limiting}},
                     {"limiting stress, hollow",
                      [&](CPileData& m) {
                          varying(m);
                          // 0 makes the section hollow, where 2 would make it an H-section. A
                          // hollow section may not vary with depth and a stepped one may not limit
                          // the pile stress, so two errors are due.
                          m.m_PileGeometry.SetSolid(0);
                          Section(m).SetShaftWallThickness(0.05f);
                          Section(m).SetBaseWallThickness(0.05f);
                          m.m_AnalysisOptions.SetLimitingPileStress_WL(true);
                      },
                      {notSolid, limiting}},
                     {"under-reamed",
                      [&](CPileData& m) {
                          varying(m);
                          m.m_PileGeometry.SetUnderream(1);
                      },
                      {underream}},
                     {"design resistance limited by material strength, negative friction",
                      [](CPileData& m) {
                          m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
                          m.m_AnalysisOptions.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
                          // The value 0 is the one that marks the layer as contributing to
                          // negative skin friction. The last case sets the same on its own and
                          // passes: it is the combination with the stress limit that is refused.
                          m.m_Stages[0].m_SoilProfiles[0][0].SetNegSF(0);
                      },
                      {negative}},
                     {"IS 2911 limited by material strength, negative friction",
                      [](CPileData& m) {
                          m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
                          // The code has to be chosen before the cast below. A dynamic_cast to a
                          // reference throws std::bad_cast when the object is of another type, so
                          // a model still holding another design code would end the test there.
                          m.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
                          dynamic_cast<CIS_2911&>(*m.m_AnalysisOptions.m_pDesignCode)
                              .SetCompressiveCapacityLimitedByPileMaterialStrength(true);
                          // This time it is the second layer, where the case before marks the
                          // first. One such layer at either place is enough for the error.
                          m.m_Stages[0].m_SoilProfiles[0][1].SetNegSF(0);
                      },
                      {negative}},
                     {"negative friction without the limit",
                      [](CPileData& m) { m.m_Stages[0].m_SoilProfiles[0][0].SetNegSF(0); },
                      {}},
                 });
}

// A limit by grade takes the stress of the pile's concrete grade, an index into its concrete code's
// grades (two here): one of no grade is refused, naming it, where the limit uses it, and left alone
// where nothing does.
TEST(SolverCheckCapacity, AConcreteGradeOfNoGradeWhereALimitByGradeUsesIt)
{
    using Tarko::Data::Design::CMatConc;
    // Sets up everything a limit by grade depends on: a design method with the limit switched on,
    // the stress taken by grade, a concrete pile and the grades of its code. The cases further
    // down take away one of these conditions at a time and expect the bad grade to be ignored.
    const auto limitedByGrade = [](int grade) {
        return [grade](CPileData& m) {
            m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
            m.m_AnalysisOptions.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
            m.m_AnalysisOptions.SetCompressiveCalculationType(CMaterialLimit::BY_GRADE);
            PileGeometry& pile = m.m_PileGeometry;
            pile.SetMaterialType(PileGeometry::CONCRETE);
            pile.SetConcCodeName("EC2");
            // Two grades, so the valid indices are 0 and 1. The cases try 1 as the last valid one,
            // 2 as the first past the end, and -1, because the stored index is signed.
            pile.GetCodeMaterialData().m_ConcMaterials = {CMatConc("C30/37", 30e6, CMatConc::CYLINDER),
                                                          CMatConc("C40/50", 40e6, CMatConc::CYLINDER)};
            pile.SetConcreteGrade(grade);
        };
    };
    const auto noGrade = [](int grade) {
        // The message shows the stored number, since an index outside the list has no grade name
        // to show.
        return "The pile's concrete grade (stored as " + std::to_string(grade) +
               ") is none of the grades of its concrete code \"EC2\": choose its grade again. (Pile Properties)\r\n";
    };
    ExpectErrors(Analysis::CAPACITY,
                 {
                     {"the last grade", limitedByGrade(1), {}},
                     {"past the grades", limitedByGrade(2), {noGrade(2)}},
                     {"below the grades", limitedByGrade(-1), {noGrade(-1)}},
                     {"a user-defined stress",
                      [&](CPileData& m) {
                          // 99 is far outside the list of two grades. It passes here because a
                          // user-defined stress, set on the next line, does not look up the grade.
                          limitedByGrade(99)(m);
                          m.m_AnalysisOptions.SetCompressiveCalculationType(CMaterialLimit::USER_DEFINED);
                      },
                      {}},
                     {"a pile of another material",
                      [&](CPileData& m) {
                          limitedByGrade(99)(m);
                          m.m_PileGeometry.SetMaterialType(PileGeometry::USER_DEFINED_MATERIAL);
                      },
                      {}},
                     {"no limit",
                      [&](CPileData& m) {
                          limitedByGrade(99)(m);
                          m.m_AnalysisOptions.SetCompressiveCapacityLimitedByPileMaterialStrength(false);
                      },
                      {}},
                 });
}

// The IS 2911 end bearing is tied to the IS 2911 design code. It takes both settings, the
// code-based method and the code itself; the last case has the method without the code and is
// refused.
TEST(SolverCheckCapacity, EndBearingOfIS2911)
{
    const std::string error = "For End Bearing computation method to be IS_2911, the calculation method in Capacity "
                              "Data must be Code Based and Country Code must be set to IS_2911.(Material- 2 in "
                              "Drained Materials) \r\n";
    // Adds a copy of the sand that differs in name and end-bearing method. No layer is given this
    // material and it is reported all the same, so this rule goes by the list of materials, unlike
    // the curve checks, which skip a material that no layer uses. Its index of 1 shows as material
    // 2 in the message.
    auto secondMaterial = [](CPileData& m) {
        m.m_DrainedMaterials.push_back(m.m_DrainedMaterials[0]);
        m.m_DrainedMaterials[1].SetName("Dense sand");
        m.m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    };
    ExpectErrors(Analysis::CAPACITY, {
                                         {"working load", secondMaterial, {error}},
                                         {"code based, IS 2911",
                                          [&](CPileData& m) {
                                              secondMaterial(m);
                                              m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
                                              m.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
                                          },
                                          {}},
                                         {"code based, Eurocode 7",
                                          [&](CPileData& m) {
                                              secondMaterial(m);
                                              // No code is chosen here, so the model keeps the one
                                              // it starts with, Eurocode 7 by the name of the
                                              // case.
                                              m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
                                          },
                                          {error}},
                                     });
}

// Dimensions that the capacity analysis divides by.
TEST(SolverCheckCapacity, ZeroSectionDimensions)
{
    ExpectErrors(
        Analysis::CAPACITY,
        {
            {"a zero step of a solid section",
             [](CPileData& m) {
                 // The first step is valid and the second, at 4 m, has a size of 0. The check
                 // therefore has to look past the first step; its message names the section and
                 // not the step.
                 Vary(m, 0, {{0.0, 0.6}, {4.0, 0.0}});
             },
             {"Davo cross section 1: The stepped dimensions should be greater than zero. (Davo Properties)\r\n"}},
            {"an H-section without web depth",
             [](CPileData& m) {
                 // 2 selects the H-section, whose size comes from its web depth and flange width.
                 // This case sets the first to zero and the next case the second, each with its
                 // own error.
                 m.m_PileGeometry.SetSolid(2);
                 Section(m).SetWebDepth(0.0f);
             },
             {"Davo cross section 1: The web depth should be greater than zero. (Davo Properties)\r\n"}},
            {"an H-section without flange width",
             [](CPileData& m) {
                 m.m_PileGeometry.SetSolid(2);
                 Section(m).SetFlangeWidth(0.0f);
             },
             {"Davo cross section 1: The flange width should be greater than zero. (Davo Properties)\r\n"}},
            {"an H-section ignores the steps",
             [](CPileData& m) {
                 m.m_PileGeometry.SetSolid(2);
                 // A step of size 0 is an error for a solid section. An H-section does not take
                 // its size from the steps, so the check must not report it.
                 Section(m).m_VaryingCrossSections.assign(1, {0.0, 0.0});
             },
             {}},
        });
}

// Conditions of the elastic continuum: a solid circular pile of one section without an under-ream,
// a single stage, a rigid boundary below the toe, loads on the pile, and none of the load types
// that this method cannot take.
TEST(SolverCheckSettlement, StagesAndPile)
{
    // Returns a change that adds one row at the given level without setting a load or a
    // displacement, so the level is what these cases test.
    auto load = [](double level) {
        return [=](CPileData& m) {
            CPileSoilInterfaceData item("Load");
            item.SetLevel(level);
            m.m_Stages[0].m_AppliedLoads.push_back(item);
        };
    };
    const std::string solidCircular = "In this version of Davo, settlement calculation cannot performed for the "
                                      "cross-sections other than \"Solid circular without under-ream\". (Davo "
                                      "Properties)\r\n";
    ExpectErrors(
        Analysis::ELASTIC_CONTINUUM,
        {
            {"rigid boundary above the toe",
             [](CPileData& m) { m.m_AnalysisOptions.SetRigidBoundaryLevel(5.0f); },
             {"Stage 0 - Rigid boundary level should lie below bottom of pile base for BH. (Analysis Options)\r\n"}},
            {"rigid boundary above the longest pile",
             [](CPileData& m) {
                 // The pile length becomes a range from 5 to 35 m. The boundary stays at 30 m,
                 // below the toe of the shortest pile and above that of the longest, so the check
                 // has to use the longest.
                 m.m_PileGeometry.SetCalcProf(1);
                 m.m_PileGeometry.SetRangeTop(5.0f);
                 m.m_PileGeometry.SetRangeBase(35.0f);
             },
             {"Stage 0 - Rigid boundary level should lie below bottom of pile base for BH. (Analysis Options)\r\n"}},
            {"a load above the soil",
             load(-0.5),
             {"Stage 0 - Applied load/displacment level at 1 is above the top most soil layer level in BH. (Applied Loads "
              "& Displacements)\r\n"}},
            {"a load at the head", load(0.0), {}},
            {"surcharge, stress increment and cyclic loading",
             [](CPileData& m) {
                 // Three unsupported inputs in one model. All three errors are expected, so
                 // finding one must not end the check. The message on cyclic loading names the t-z
                 // method as the one that allows it.
                 m.m_Stages[0].m_UDLSurcharges.emplace_back();
                 m.m_Stages[0].m_StressIncrements.emplace_back();
                 m.m_Stages[0].SetCyclic(1);
             },
             {"Surcharge calculations can not be performed for Settlement analysis. \r\n",
              "Stress Increment calculations can not be performed for Settlement analysis.\r\n",
              "Stage 0: Cyclic loading is allowed only for t-z curves option.\r\n"}},
            {"a square pile", [](CPileData& m) { m.m_PileGeometry.SetCircular(0); }, {solidCircular}},
            {"an under-reamed pile", [](CPileData& m) { m.m_PileGeometry.SetUnderream(1); }, {solidCircular}},
            {"two stages",
             [](CPileData& m) { m.m_Stages.push_back(m.m_Stages[0]); },
             {"Multiple stages are not supported for Mindlin settlement calculation option. (Analysis Options)\r\n"}},
            {"a varying section",
             [](CPileData& m) {
                 Vary(m, 0, {{0.0, 0.6}, {4.0, 0.5}});
             },
             {"Settlement calculations are not supported for cross-sections that vary with depth. Check cross section "
              "1.\r\n"}},
        });
}

TEST(SolverCheckSettlement, LoadsAboveABuriedPileHeadInEitherDatum)
{
    // The ground at the top of the soil, the pile head 2 m below it; loads 1 m above the ground, at
    // the ground, 1 m below it and at the head. The three above the head are reported, in either
    // datum: the elevation model mirrors the depth model.
    const auto buriedHead = [](bool elevation) {
        return [elevation](CPileData& m) {
            const double s = elevation ? 1.0 : -1.0; // levels grow upwards under ELEVATION
            // Puts the head 2 m below the ground, so the ground level and the head level are
            // different limits. The loads at the ground and 1 m below it tell which of them the
            // check uses.
            m.m_PileGeometry.SetPileTopPosition(2.0f);
            if (elevation) {
                // The elevations mirror the depths with the ground staying at 0: the sand at 5 m
                // becomes -5, the rigid boundary at 30 m becomes -30, and the groundwater falls to
                // -20. The first layer needs no change because its top is at 0 in both datums.
                m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
                m.m_AnalysisOptions.SetRigidBoundaryLevel(-30.0f);
                m.m_Stages[0].m_SoilProfiles[0].GetLayersArray()[1].SetTopLevel(-5.0f);
                Groundwater(m, {{0.0, 0.0}, {-20.0, 200e3}});
            }
            // Distances below the ground, negative above it. Multiplied by -s they become levels:
            // 1 m below the ground is 1 as a depth and -1 as an elevation. The rows are numbered
            // from 1, so the load at the head is the fourth, the one that must pass.
            for (const double belowGround : {-1.0, 0.0, 1.0, 2.0}) {
                CPileSoilInterfaceData item("Load");
                item.SetLevel(-s * belowGround);
                m.m_Stages[0].m_AppliedLoads.push_back(item);
            }
        };
    };
    const auto above = [](int item) {
        return "Stage 0 - Applied load/displacment level at " + std::to_string(item) +
               " is above the top most soil layer level in BH. (Applied Loads & Displacements)\r\n";
    };
    ExpectErrors(Analysis::ELASTIC_CONTINUUM, {
                                                  {"depth datum", buriedHead(false), {above(1), above(2), above(3)}},
                                                  {"elevation datum", buriedHead(true), {above(1), above(2), above(3)}},
                                              });
}

// Single precision keeps a ground of elevation 100.1 m 1.5e-6 m lower and one at a depth of 42.9 m
// 1.5e-6 m higher (100.0999985 m, 42.9000015 m): a load entered at the ground, or at the head a pile
// top position of 0.3 m below it, lies that rounding above the pile head the run makes. It is on the
// pile; a load 1 mm above the ground or the head is not.
TEST(SolverCheckSettlement, LoadsAtAGroundThatSinglePrecisionKeepsLower)
{
    // Sets a model whose ground is at the given level and whose loads lie at the given distances
    // below that ground. The layer tops and the boundary are stored as float and the load levels
    // stay double. That difference is what the cases are about: for 100.1 the ground is kept as
    // 100.0999985 and the load remains at 100.1.
    const auto ground = [](bool elevation, double level, float pileTop, std::vector<double> loads) {
        return [=](CPileData& m) {
            const double s = elevation ? 1.0 : -1.0; // levels grow upwards under ELEVATION
            // Turns a distance below the ground into a level of the datum. For a ground of 100.1 m
            // as elevation, 0.3 gives 99.8; for 42.9 m as depth it gives 43.2.
            const auto at = [&](double belowGround) { return level - s * belowGround; };
            m.m_AnalysisOptions.SetDatum(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
            m.m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(at(30.0)));
            m.m_PileGeometry.SetPileTopPosition(pileTop);
            std::vector<PileGeoLayer>& layers = m.m_Stages[0].m_SoilProfiles[0].GetLayersArray();
            layers[0].SetTopLevel(static_cast<float>(level));
            layers[1].SetTopLevel(static_cast<float>(at(5.0)));
            // The water table moves with the ground, at 10 kPa per metre from zero pressure, so
            // that its own checks on order, top pressure and soil level stay quiet.
            Groundwater(m, {{at(0.0), 0.0}, {at(20.0), 200e3}});
            for (const double belowGround : loads) {
                CPileSoilInterfaceData item("Load");
                item.SetLevel(at(belowGround));
                m.m_Stages[0].m_AppliedLoads.push_back(item);
            }
        };
    };
    // Items count from 1. In the cases with two loads the first is at the head and must pass, and
    // the second is 1 mm above it and must be reported.
    const auto above = [](int item) {
        return "Stage 0 - Applied load/displacment level at " + std::to_string(item) +
               " is above the top most soil layer level in BH. (Applied Loads & Displacements)\r\n";
    };
    // The rule is the same for both settlement methods, so the cases run under each.
    for (const Analysis analysis : {Analysis::ELASTIC_CONTINUUM, Analysis::LOAD_TRANSFER})
        ExpectErrors(analysis,
                     {
                         {"elevation 100.1 m: at the ground", ground(true, 100.1, 0.0f, {0.0}), {}},
                         {"elevation 100.1 m: at the head 0.3 m below the ground and 1 mm above it",
                          ground(true, 100.1, 0.3f, {0.3, 0.299}),
                          {above(2)}},
                         {"elevation 100.1 m: 1 mm above the ground", ground(true, 100.1, 0.0f, {-0.001}), {above(1)}},
                         {"depth 42.9 m: at the ground", ground(false, 42.9, 0.0f, {0.0}), {}},
                         {"depth 42.9 m: at the head 0.3 m below the ground and 1 mm above it",
                          ground(false, 42.9, 0.3f, {0.3, 0.299}),
                          {above(2)}},
                         {"depth 42.9 m: 1 mm above the ground", ground(false, 42.9, 0.0f, {-0.001}), {above(1)}},
                     });
}

// A rigid boundary entered at the toe of a 27.7 m pile below a ground of elevation 299.9 m (at
// 272.2 m) or of depth 228.6 m (at 256.3 m) lies, as single precision keeps it, 3.1e-5 m above the
// toe the check makes from the ground and the length as kept (272.19998 m, 256.30002 m):
// it is at the toe, as a boundary entered at the toe of most grounds is kept, and the continuum
// analyses it; 1 mm above the toe is not.
TEST(SolverCheckSettlement, ARigidBoundaryEnteredAtTheToe)
{
    // Puts the boundary belowToe metres below the toe of a pile of 27.7 m whose head is at the
    // ground; a negative value puts it above the toe.
    const auto boundary = [](bool elevation, double ground, double belowToe) {
        return [=](CPileData& m) {
            const double s = elevation ? 1.0 : -1.0; // levels grow upwards under ELEVATION
            const auto at = [&](double belowGround) { return ground - s * belowGround; };
            m.m_AnalysisOptions.SetDatum(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
            m.m_PileGeometry.SetPileBaseDepth(27.7f);
            std::vector<PileGeoLayer>& layers = m.m_Stages[0].m_SoilProfiles[0].GetLayersArray();
            layers[0].SetTopLevel(static_cast<float>(ground));
            layers[1].SetTopLevel(static_cast<float>(at(5.0)));
            Groundwater(m, {{at(0.0), 0.0}, {at(40.0), 400e3}});
            // The sum is formed in double and rounded to float once. The toe is found from a
            // ground and a length that were each rounded before, so the two can differ although
            // they stand for the same level. The tolerance must absorb that difference and still
            // catch the 1 mm of the other cases.
            m.m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(at(27.7 + belowToe)));
        };
    };
    const std::string above =
        "Stage 0 - Rigid boundary level should lie below bottom of pile base for BH. (Analysis Options)\r\n";
    ExpectErrors(Analysis::ELASTIC_CONTINUUM, {
                                                  {"elevation: at the toe", boundary(true, 299.9, 0.0), {}},
                                                  {"elevation: 1 mm above it", boundary(true, 299.9, -0.001), {above}},
                                                  {"depth: at the toe", boundary(false, 228.6, 0.0), {}},
                                                  {"depth: 1 mm above it", boundary(false, 228.6, -0.001), {above}},
                                              });
}

// The 10 m pile of the base model with its ground at `ground` in either datum (the sand 5 m, the
// groundwater 20 m and the rigid boundary 30 m below it), its head `pileTop` below the ground, and
// rows of loads (N) at depths below the ground. Levels in the datum: at(d) = ground - s d.
struct CLoadAt
{
    double m_dDepth;              // m below the ground
    double m_dLoad;               // N
    // Zero unless given, so that a row written with two numbers is a load alone.
    double m_dDisplacement = 0.0; // m
};

// Returns a change that places the pile, its soil, its water and its loads at a ground level in
// either datum. What varies between tests goes into `more`, which runs last and can therefore
// replace anything set here, such as the rigid boundary or the pile length.
std::function<void(CPileData&)> PileWithLoads(bool elevation, double ground, float pileTop, std::vector<CLoadAt> loads,
                                              std::function<void(CPileData&)> more = {})
{
    // Captures by copy, because the returned function runs after the arguments of this call are
    // gone.
    return [=](CPileData& m) {
        const double s = elevation ? 1.0 : -1.0; // levels grow upwards under ELEVATION
        const auto at = [&](double belowGround) { return ground - s * belowGround; };
        m.m_AnalysisOptions.SetDatum(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
        m.m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(at(30.0)));
        m.m_PileGeometry.SetPileTopPosition(pileTop);
        std::vector<PileGeoLayer>& layers = m.m_Stages[0].m_SoilProfiles[0].GetLayersArray();
        layers[0].SetTopLevel(static_cast<float>(ground));
        layers[1].SetTopLevel(static_cast<float>(at(5.0)));
        Groundwater(m, {{at(0.0), 0.0}, {at(20.0), 200e3}});
        for (const CLoadAt& load : loads) {
            CPileSoilInterfaceData item("Load");
            // The level of the load stays in double precision while the ground is stored as float.
            // The check has to bridge the rounding between them.
            item.SetLevel(at(load.m_dDepth));
            item.SetAppliedLoad(load.m_dLoad);
            item.SetPrescribedSoilDisplacement(load.m_dDisplacement);
            m.m_Stages[0].m_AppliedLoads.push_back(item);
        }
        // Calling an empty std::function throws std::bad_function_call, so the default argument
        // has to be tested for.
        if (more)
            more(m);
    };
}

// Lengths of 6, 8 and 10 m.
void SixToTenMetres(CPileData& m)
{
    // Switches from one length to a range.
    m.m_PileGeometry.SetCalcProf(1);
    m.m_PileGeometry.SetRangeTop(6.0f);
    m.m_PileGeometry.SetRangeBase(10.0f);
    // The range is divided by a number of increments: two of them over 10 - 6 = 4 m give steps of
    // 2 m, hence 6, 8 and 10 m.
    m.m_PileGeometry.SetIncType(PileGeometry::NUM_INC);
    m.m_PileGeometry.SetNumberInc(2);
}

// A load below the toe of the pile acts on no pile: it is refused, naming its row, its level and the
// toe's, in either datum. Single precision keeps a ground of elevation 100.1 m 1.5e-6 m lower and one
// at a depth of 42.9 m 1.5e-6 m higher, and the toe 10 m below with it (90.0999985 m, 52.9000015 m):
// a load entered at the toe is at it, 1 mm below is not. Of a range of 6 to 10 m, a load below the
// toes of the shorter lengths alone is left to the run, which fails those lengths; below the 10 m
// pile's toe it is refused. Nothing but a load counts: a prescribed displacement below the toe, or a
// load of less than 1 mN, which the analysis applies nowhere, is no error.
TEST(SolverCheckSettlement, LoadsBelowTheToeInEitherDatum)
{
    // The levels are passed as text because their printed form is part of what is tested: for the
    // ground at 100.1 m the toe must read 90.1 and not the stored 90.0999985.
    const auto below = [](int item, const char* level, const char* toe, const char* toeLevel) {
        return "Stage 0 - Applied load level at " + std::to_string(item) + " (" + level + " m) is below " + toe + " (" +
               toeLevel + " m) in BH. (Applied Loads & Displacements)\r\n";
    };
    const char* const pileToe = "the pile toe level";
    const char* const longestToe = "the toe level of the longest pile";
    // One case has a load of -1e3 N, so the size of the load counts and not its sign. The ground
    // at 16383.7 m uses 1 cm in place of 1 mm because neighbouring floats are about 1 mm apart
    // there (2^-10 m), too coarse to tell 1 mm from rounding: 16383.7 - 10.01 = 16373.69 against a
    // toe of 16373.7.
    for (const Analysis analysis : {Analysis::ELASTIC_CONTINUUM, Analysis::LOAD_TRANSFER})
        ExpectErrors(analysis, {
                                   {"depth 0 m: at the toe and 1 mm below it",
                                    PileWithLoads(false, 0.0, 0.0f, {{10.0, 1e3}, {10.001, 1e3}}),
                                    {below(2, "10.001", pileToe, "10")}},
                                   {"elevation 0 m: at the toe and 1 mm below it",
                                    PileWithLoads(true, 0.0, 0.0f, {{10.0, 1e3}, {10.001, 1e3}}),
                                    {below(2, "-10.001", pileToe, "-10")}},
                                   {"elevation 100.1 m: at the toe and 1 mm below it",
                                    PileWithLoads(true, 100.1, 0.0f, {{10.0, 1e3}, {10.001, -1e3}}),
                                    {below(2, "90.099", pileToe, "90.1")}},
                                   {"depth 42.9 m: at the toe and 1 mm below it",
                                    PileWithLoads(false, 42.9, 0.0f, {{10.0, 1e3}, {10.001, 1e3}}),
                                    {below(2, "52.901", pileToe, "52.9")}},
                                   {"elevation 16383.7 m: 1 cm below the toe, named in its figures",
                                    PileWithLoads(true, 16383.7, 0.0f, {{10.01, 1e3}}),
                                    {below(1, "16373.69", pileToe, "16373.7")}},
                                   {"a head 2 m below the ground: the toe at 12 m",
                                    PileWithLoads(false, 0.0, 2.0f, {{2.0, 1e3}, {12.0, 1e3}, {13.0, 1e3}}),
                                    {below(3, "13", pileToe, "12")}},
                                   {"a displacement alone and a load of 0.5 mN below the toe",
                                    PileWithLoads(false, 0.0, 0.0f, {{12.0, 0.0, 0.01}, {13.0, 0.0005}}),
                                    {}},
                                   {"6 to 10 m: below the toes of 6 m and 8 m, and at 10 m",
                                    PileWithLoads(false, 0.0, 0.0f, {{9.0, 1e3}, {10.0, 1e3}}, SixToTenMetres),
                                    {}},
                                   {"6 to 10 m: below the toe of 10 m",
                                    PileWithLoads(true, 0.0, 0.0f, {{9.0, 1e3}, {10.5, 1e3}}, SixToTenMetres),
                                    {below(2, "-10.5", longestToe, "-10")}},
                               });
}

// The cycles of a mechanical cyclic stage put their load on the pile at the cyclic load location:
// above the head or below the toe of the pile (or of the longest of a range) it acts on no pile and
// is refused, naming the level and the end's; at the head, the toe, or below the toes of the shorter
// lengths of a range only, it is not. A location the cycles never load is never refused: thermal
// cycles, no cycle or an amplitude of 0.
TEST(SolverCheckSettlement, TheCyclicLoadLocationAgainstTheHeadAndTheToe)
{
    // Builds on PileWithLoads with no rows of loads, so the cyclic load is the only one on the
    // pile. The ground is at 0 in both datums.
    const auto cyclic = [](bool elevation, double depth, float pileTop, std::function<void(CPileData&)> more = {}) {
        return PileWithLoads(elevation, 0.0, pileTop, {}, [=](CPileData& m) {
            CStageData& stage = m.m_Stages[0];
            stage.SetCyclic(1);
            // A number of cycles and an amplitude above zero are both needed for the location to
            // be checked. The cases that set either back to 0 expect no error, with the load still
            // 0.5 m below the toe.
            stage.SetNumCycles(2);
            stage.SetCyclicMechLoad(100e3);
            // The depth is positive downwards, so it changes sign as an elevation: 10.5 m below
            // the ground is the level -10.5.
            stage.SetLoadLocation((elevation ? -1.0 : 1.0) * depth);
            // Runs after the stage is filled, which lets a case take back one of the settings
            // above.
            if (more)
                more(m);
        });
    };
    const auto above = [](const char* level, const char* head) {
        // Starts from a std::string because two character pointers cannot be added with a plus.
        return std::string("Stage 0 - Cyclic load level (") + level + " m) is above the pile head level (" + head +
               " m) in BH. (Thermal and Cyclic Loading)\r\n";
    };
    const auto below = [](const char* level, const char* toe, const char* toeLevel) {
        return std::string("Stage 0 - Cyclic load level (") + level + " m) is below " + toe + " (" + toeLevel +
               " m) in BH. (Thermal and Cyclic Loading)\r\n";
    };
    // Runs under the t-z method, since the elastic continuum refuses cyclic loading altogether. In
    // the cases with the head 2 m below the ground the toe is at 12 m, so a load at 0 is above the
    // head and one at 12 is on the pile.
    ExpectErrors(
        Analysis::LOAD_TRANSFER,
        {
            {"depth: at the head", cyclic(false, 0.0, 0.0f), {}},
            {"depth: at the toe", cyclic(false, 10.0, 0.0f), {}},
            {"depth: 0.5 m above the head", cyclic(false, -0.5, 0.0f), {above("-0.5", "0")}},
            {"depth: 0.5 m below the toe", cyclic(false, 10.5, 0.0f), {below("10.5", "the pile toe level", "10")}},
            {"elevation: 0.5 m above the head", cyclic(true, -0.5, 0.0f), {above("0.5", "0")}},
            {"elevation: 0.5 m below the toe", cyclic(true, 10.5, 0.0f), {below("-10.5", "the pile toe level", "-10")}},
            {"a head 2 m below the ground: at the ground", cyclic(false, 0.0, 2.0f), {above("0", "2")}},
            {"a head 2 m below the ground: at its toe", cyclic(false, 12.0, 2.0f), {}},
            {"6 to 10 m: below the toes of 6 m and 8 m", cyclic(false, 9.0, 0.0f, SixToTenMetres), {}},
            {"6 to 10 m: below the toe of 10 m",
             cyclic(false, 10.5, 0.0f, SixToTenMetres),
             {below("10.5", "the toe level of the longest pile", "10")}},
            {"thermal cycles",
             cyclic(false, 10.5, 0.0f, [](CPileData& m) { m.m_Stages[0].SetCyclicThermal(true); }),
             {}},
            {"no cycle", cyclic(false, 10.5, 0.0f, [](CPileData& m) { m.m_Stages[0].SetNumCycles(0); }), {}},
            {"no amplitude", cyclic(false, 10.5, 0.0f, [](CPileData& m) { m.m_Stages[0].SetCyclicMechLoad(0.0); }), {}},
            {"not cyclic", cyclic(false, 10.5, 0.0f, [](CPileData& m) { m.m_Stages[0].SetCyclic(0); }), {}},
        });
}

// Every level the check holds against the pile's ends, entered at an end, is on the pile at every
// ground of a sweep whose levels single precision rounds up and down in turn (depths 0.80 to 0.91 m
// and 42.90 to 43.01 m, elevations 100.10 to 100.21 m), with the head at the ground or 0.3 m below
// it: a load and a prescribed displacement at the head and at the toe, the rigid boundary at the
// toe, the cyclic load location at the head and at the toe.
TEST(SolverCheckSettlement, LevelsAtThePileEndsAtGroundsSinglePrecisionRoundsEitherWay)
{
    // Twelve steps of 1 cm from each of three starting levels give 36 grounds. With two head
    // positions and three cases for each, 216 models go through the check, and none may raise an
    // error.
    std::vector<std::pair<bool, double>> grounds;
    for (int i = 0; i < 12; ++i) {
        grounds.emplace_back(false, 0.80 + 0.01 * i);
        grounds.emplace_back(false, 42.90 + 0.01 * i);
        grounds.emplace_back(true, 100.10 + 0.01 * i);
    }
    for (const auto& [elevation, ground] : grounds) {
        for (const float pileTop : {0.0f, 0.3f}) {
            SCOPED_TRACE(::testing::Message()
                         << (elevation ? "elevation " : "depth ") << ground << ", head " << pileTop << " m below it");
            // The float is widened as it is, so a head of 0.3 m is 0.30000001 m here, the same
            // value the model holds. The ground, in contrast, is used unrounded, which leaves its
            // rounding as the one to be absorbed.
            const double head = pileTop;
            // 10 m is the pile length of the base model, measured from the head.
            const double toe = pileTop + 10.0;
            const double s = elevation ? 1.0 : -1.0;
            // A copy: a lambda takes no structured binding in every compiler this builds with.
            const double groundLevel = ground;
            const auto at = [&](double belowGround) { return groundLevel - s * belowGround; };
            // The returned change holds a copy of `at`, but `at` refers to groundLevel and s by
            // reference. It must therefore be run within the same pass of the loop, as it is in
            // the calls below; storing it for later would leave those references dangling.
            const auto cyclicAt = [&](double depth) {
                return [=](CPileData& m) {
                    CStageData& stage = m.m_Stages[0];
                    stage.SetCyclic(1);
                    stage.SetNumCycles(2);
                    stage.SetCyclicMechLoad(100e3);
                    stage.SetLoadLocation(at(depth));
                };
            };
            ExpectErrors(Analysis::ELASTIC_CONTINUUM,
                         {{"loads and soil movements at the head and the toe, the rigid boundary at the toe",
                           PileWithLoads(elevation, ground, pileTop, {{head, 1e3, 0.01}, {toe, 1e3, 0.0}},
                                         [&](CPileData& m) {
                                             // Replaces the boundary that PileWithLoads has set 30
                                             // m below the ground. As a float it can come out
                                             // slightly above the toe, and it must still count as
                                             // being at it.
                                             m.m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(at(toe)));
                                         }),
                           {}}});
            // The cyclic load is checked under the t-z method because the elastic continuum does
            // not allow cyclic stages. It needs a model for each end of the pile, since a stage
            // has one cyclic load location.
            ExpectErrors(
                Analysis::LOAD_TRANSFER,
                {{"the cyclic load at the head", PileWithLoads(elevation, ground, pileTop, {}, cyclicAt(head)), {}},
                 {"the cyclic load at the toe", PileWithLoads(elevation, ground, pileTop, {}, cyclicAt(toe)), {}}});
        }
    }
}

// Holds the numeric input of the settlement analysis against its ranges. Values on a bound pass,
// values outside get one error each, and a value the analysis does not use, such as a separate
// modulus in tension that is switched off, is left alone.
TEST(SolverCheckSettlement, Ranges)
{
    ExpectErrors(
        Analysis::ELASTIC_CONTINUUM,
        {
            {"every range at its bound",
             [](CPileData& m) {
                 AnalysisOptions& options = m.m_AnalysisOptions;
                 options.SetRigidBoundaryLevel(1e10f);
                 options.SetPoissonRatio_Soil(0.0f);
                 // The settlement pane's moduli: 1e-12 to 1e10 kPa.
                 options.SetYoungsModulus_Above_ToeLevel(1e-9f);
                 // As floats, the two moduli are not exactly 1e-9 and 1e13. The lower one is kept
                 // as about 9.9999997e-10, slightly under its bound, so the check has to forgive
                 // the rounding of a float.
                 options.SetYoungsModulus_Below_ToeLevel(1e13f);
                 options.SetNum_Pile_Elements(1000);
                 options.SetNum_Load_Inc(1);
                 m.m_ConvergenceControl.SetDampingCoefficient(0.000001);
                 // The two radii are the ends of the allowed range, 0 and 1e10 m.
                 m.m_DisplacementRadii = {CPileData::DisplacementRadius(0.0), CPileData::DisplacementRadius(1e10)};
             },
             {}},
            {"each value out of its range, one error each",
             [](CPileData& m) {
                 AnalysisOptions& options = m.m_AnalysisOptions;
                 // 2e10 is past the range but still a depth below the toe, so it brings the range
                 // error without the one about the boundary and the pile base.
                 options.SetRigidBoundaryLevel(2e10f);
                 // A quarter is exact in binary, so the message can be expected to print -0.25
                 // without rounding digits.
                 options.SetPoissonRatio_Soil(-0.25f);
                 options.SetYoungsModulus_Above_ToeLevel(0.0f);
                 options.SetYoungsModulus_Below_ToeLevel(-1.0f);
                 options.SetNum_Pile_Elements(1001);
                 options.SetNum_Load_Inc(0);
                 // The iteration limit, the damping coefficient and the two tolerances belong to
                 // the convergence control. Each is set outside its own range, and each has its
                 // own message.
                 m.m_ConvergenceControl.SetMax_Num_Iterations(50001);
                 m.m_ConvergenceControl.SetDampingCoefficient(0.0);
                 m.m_ConvergenceControl.SetToleranceForDisplacement(0.0);
                 m.m_ConvergenceControl.SetToleranceForSkinFriction(-2.0);
                 m.m_DisplacementRadii = {CPileData::DisplacementRadius(-1.0)};
             },
             {"Settlement data: rigid boundary level 2e+10 is outside its range -1e+10 to 1e+10. "
              "(Analysis Options)\r\n",
              "Settlement data: Poisson's ratio of soil -0.25 is outside its range 0 to 0.5. (Analysis Options)\r\n",
              "Settlement data: Young's modulus of soil above toe level 0 is outside its range 1e-09 to "
              "1e+13. (Analysis Options)\r\n",
              "Settlement data: Young's modulus of soil below toe level -1 is outside its range 1e-09 to "
              "1e+13. (Analysis Options)\r\n",
              "Number of pile elements should be in between 1 - 1000. (Analysis Options)\r\n",
              "Number of load and/or disp. increments should be in between 1 - 100000. (Analysis Options)\r\n",
              "Maximum number of iterations should be in between 1 - 50000. (Convergence Control Data)\r\n",
              "Damping coefficient should be in between 1e-06 - 1e+18. (Convergence Control Data)\r\n",
              "Tolerance for displacement should be in between 1e-06 - 1e+18. (Convergence Control Data)\r\n",
              "Tolerance for skin friction should be in between 1e-06 - 1e+18. (Convergence Control Data)\r\n",
              "Displacement radius 1: radius -1 is outside its range 0 to 1e+10. (Displacement Radii)\r\n"}},
            {"Poisson's ratio 0.5 passes", [](CPileData& m) { m.m_AnalysisOptions.SetPoissonRatio_Soil(0.5f); }, {}},
            // Beyond the physical range; the elastic continuum also divides by 1 - v.
            {"Poisson's ratio 1",
             [](CPileData& m) { m.m_AnalysisOptions.SetPoissonRatio_Soil(1.0f); },
             {"Settlement data: Poisson's ratio of soil 1 is outside its range 0 to 0.5. (Analysis Options)\r\n"}},
            {"Poisson's ratio just above 0.5",
             [](CPileData& m) { m.m_AnalysisOptions.SetPoissonRatio_Soil(0.5009765625f); },
             {"Settlement data: Poisson's ratio of soil 0.50097656 is outside its range 0 to 0.5. (Analysis "
              "Options)\r\n"}},
            // The pile's moduli: the modulus in tension only where the pile has one of its own.
            {"the pile's moduli out of their range",
             [](CPileData& m) {
                 m.m_PileGeometry.SetYoungsModulus_Compression(0.0f);
                 // The modulus in tension is read only when the pile has one of its own. Without
                 // this flag, the value set on the next line would raise no error, as a later case
                 // shows.
                 m.m_PileGeometry.SetYoungsModulusCompTens(true);
                 m.m_PileGeometry.SetYoungsModulus_Tension(-2e10f);
             },
             {"Davo: Young's modulus in compression 0 is outside its range 0.001 to 1e+21. (Davo Properties)\r\n",
              "Davo: Young's modulus in tension -2e+10 is outside its range 0.001 to 1e+21. (Davo "
              "Properties)\r\n"}},
            // The properties page's moduli: 1e-6 to 1e18 kPa.
            {"the pile's moduli beyond the page's",
             [](CPileData& m) {
                 // Far above the maximum of 1e21 Pa for the pile. The soil modulus on the next
                 // line is twice its own maximum of 1e13 Pa, so each modulus is held to its own
                 // range.
                 m.m_PileGeometry.SetYoungsModulus_Compression(1e30f);
                 m.m_AnalysisOptions.SetYoungsModulus_Above_ToeLevel(2e13f);
             },
             {"Davo: Young's modulus in compression 1e+30 is outside its range 0.001 to 1e+21. (Davo "
              "Properties)\r\n",
              "Settlement data: Young's modulus of soil above toe level 2e+13 is outside its range 1e-09 to "
              "1e+13. (Analysis Options)\r\n"}},
            {"the pile's moduli at the page's ends",
             [](CPileData& m) {
                 m.m_PileGeometry.SetYoungsModulus_Compression(1e-3f);
                 m.m_PileGeometry.SetYoungsModulusCompTens(true);
                 // As a float this is about 1.00000002e21, a little above the maximum. It passes
                 // because the check allows for float rounding at the upper bound too.
                 m.m_PileGeometry.SetYoungsModulus_Tension(1e21f);
             },
             {}},
            {"a modulus in tension the pile does not use",
             [](CPileData& m) {
                 // With the flag off the pile has one modulus, so the zero in tension is never
                 // divided by and must not be reported.
                 m.m_PileGeometry.SetYoungsModulusCompTens(false);
                 m.m_PileGeometry.SetYoungsModulus_Tension(0.0f);
             },
             {}},
            {"output frequency 0",
             [](CPileData& m) { m.m_AnalysisOptions.SetOutputFreq(0); },
             {"Output frequency should be at least 1. (Analysis Options)\r\n"}},
        });
}

// What a run would keep in memory is estimated before it starts and refused beyond half of the
// machine's memory: every increment of 100000 stored at 1000 elements under the t-z method holds
// about a megabyte per increment (about 100 GB per length and section); storing only the last
// brings it down to a few megabytes.
TEST(SolverCheckSettlement, MemoryBudget)
{
    // The largest run the ranges allow in elements and increments, with every increment stored.
    // Each value is valid by itself; only the memory they need together is refused.
    const auto heavy = [](CPileData& m) {
        m.m_AnalysisOptions.SetNum_Pile_Elements(1000);
        m.m_AnalysisOptions.SetNum_Load_Inc(100000);
        m.m_AnalysisOptions.SetOutputFreq(1);
    };
    auto model = BaseModel(Analysis::LOAD_TRANSFER);
    heavy(*model);
    // Asks for the estimate directly, with the same increments and output frequency that `heavy`
    // puts into the model, so the figures can be tested apart from the message.
    const Varnek::Settlement::CMemoryEstimate estimate = Varnek::Settlement::EstimateMemory(*model, 100000, 1);
    // On a machine with enough memory the run would be accepted and the rest of the test would
    // mean nothing. The budget is half of the memory and the run needs about 100 GB, so that
    // happens above 200 GB. The ASSERT stops the test there and says why.
    ASSERT_GT(estimate.Total(), Varnek::Settlement::MemoryBudget()) << "a machine of more than 200 GB";
    // About 1 MB per stored increment of 1001 nodes.
    const double perIncrement =
        estimate.m_dStoredResults / 100000.0 / static_cast<double>(model->m_PileGeometry.GetPileDimArray().size());
    // About 100 GB over 100000 increments is 1 MB for each. The limits lie a factor of two to
    // either side, so small changes to what is stored do not break the test.
    EXPECT_GT(perIncrement, 0.5e6);
    EXPECT_LT(perIncrement, 2e6);
    // The matrices for displacement radii belong to the elastic continuum, as the end of this test
    // shows. The t-z method counts none.
    EXPECT_EQ(estimate.m_dRadiusMatrices, 0.0);

    const CAnalCheckResult result = RunDataCheck(*model);
    // One error exactly: the memory is the only thing wrong with this model.
    EXPECT_EQ(result.m_nErrors, 1);
    const std::string& error = result.m_strErrors;
    // With a start position of 0, rfind looks at the very beginning alone, so this tests that the
    // text starts this way. The figures that follow depend on the machine's memory, so the rest is
    // searched for in parts.
    EXPECT_EQ(error.rfind("Errors:\r\n1. The settlement analysis would need about ", 0), 0u) << error;
    for (const char* part : {" GB of memory (stored results ", "more than its budget of ",
                             "Raise the output frequency, or lower the number of pile elements, load increments or "
                             "displacement radii. (Analysis Options)\r\n"})
        EXPECT_NE(error.find(part), std::string::npos) << part;

    ExpectErrors(Analysis::LOAD_TRANSFER, {{"the last increment stored only",
                                            [&](CPileData& m) {
                                                heavy(m);
                                                // An output frequency of 100000 over 100000
                                                // increments stores one of them in place of all, and
                                                // the same model passes.
                                                m.m_AnalysisOptions.SetOutputFreq(100000);
                                            },
                                            {}}});

    // The elastic continuum keeps a soil flexibility of (N+1)^2 values per displacement radius.
    auto elastic = BaseModel(Analysis::ELASTIC_CONTINUUM);
    // 1000 elements have 1001 nodes, the N + 1 of the matrix size.
    elastic->m_AnalysisOptions.SetNum_Pile_Elements(1000);
    // Three radii of the same value. The estimate counts them one by one and does not merge equal
    // ones.
    elastic->m_DisplacementRadii.assign(3, Tarko::Storage<double>(2.0, CPileData::kDisplacementRadiusID));
    // 3 x 1001 x 1001 values of 8 bytes are 24048024 bytes. That is a whole number which a double
    // holds exactly, so an exact comparison is right here.
    EXPECT_EQ(Varnek::Settlement::EstimateMemory(*elastic, 10, 1).m_dRadiusMatrices, 3.0 * 1001.0 * 1001.0 * 8.0);
}

// Every material has to name an existing t-z curve and tip-load curve, and a user curve needs at
// least two points within their range. When a whole kind of curve is missing, one general error
// stands for it, and the tests of the other kind still run.
TEST(SolverCheckSettlement, LoadTransferCurves)
{
    // Adds a user curve with the given number of points and assigns it to the clay. The points are
    // left at their defaults, because these cases are about how many there are.
    auto userTZCurve = [](int points) {
        return [=](CPileData& m) {
            GeoPileCurve curve;
            curve.m_Curve.SetName("User t-z");
            curve.m_Curve.GetPoints().resize(static_cast<std::size_t>(points));
            m.m_UserTZCurves.push_back(curve);
            m.m_UndrainedMaterials[0].SetTZCurve(3); // after the one elastic-plastic curve
        };
    };
    // Like userTZCurve, but with given points, each a displacement in metres and the ratio t/tmax.
    // The ratio may drop again after its peak: the case from 1.0 at 5 mm to 0.8 at 20 mm is
    // accepted.
    auto userTZPoints = [](std::vector<std::pair<double, double>> points) {
        return [=](CPileData& m) {
            GeoPileCurve curve;
            curve.m_Curve.SetName("User t-z");
            for (const auto& [z, ratio] : points)
                curve.m_Curve.GetPoints().push_back({z, ratio, 0.0, 0.0});
            m.m_UserTZCurves.push_back(curve);
            m.m_UndrainedMaterials[0].SetTZCurve(3); // after the one elastic-plastic curve
        };
    };
    ExpectErrors(
        Analysis::LOAD_TRANSFER,
        {
            {"curves in place", [](CPileData&) {}, {}},
            {"the rigid boundary is not used",
             [](CPileData& m) { m.m_AnalysisOptions.SetRigidBoundaryLevel(5.0f); },
             {}},
            {"no t-z curves: the tip-load tests still run",
             [](CPileData& m) {
                 // Both materials still point at curve 2, which is now gone. The one general error
                 // replaces an error per material. The sand's tip-load number of 1 has to be
                 // reported as well, which shows that the check goes on.
                 m.m_ElasPlasTZCurves.clear();
                 m.m_DrainedMaterials[0].SetTipLoadCurve(1);
             },
             {"There are no t-z curves defined for this analysis.\r\n",
              "Drained material 1 does not have a Tip load curve associated to it.\r\n"}},
            {"no tip-load curves",
             [](CPileData& m) {
                 // The counterpart of the case above: without tip-load curves a single general
                 // error is due, and the clay's t-z number of 0 is still reported by material.
                 m.m_APITipLoadCurves.clear();
                 m.m_UndrainedMaterials[0].SetTZCurve(0);
             },
             {"Undrained material 1 does not have a t-z curve associated to it.\r\n",
              "There are no Tip load curves defined for this analysis.\r\n"}},
            {"a t-z curve beyond the list",
             [](CPileData& m) { m.m_DrainedMaterials[0].SetTZCurve(3); },
             {"Drained material 1 does not have a t-z curve associated to it.\r\n"}},
            {"a user t-z curve of one point",
             userTZCurve(1),
             {"t-z curve associated to undrained material 1 is incomplete. It should have atleast 2 points.\r\n"}},
            {"a user t-z curve of two points", userTZCurve(2), {}},
            // The editor took z = -1 mm with t/tmax = 1.5: no curve moves back or carries more than its limit.
            {"a user t-z point at z = -1 mm",
             userTZPoints({{0.0, 0.0}, {-0.001, 0.5}}),
             {"t-z curve associated to undrained material 1 has a point outside its range: the displacement should "
              "be 0 or more and t/tmax from 0 to 1.\r\n"}},
            {"a user t-z point at t/tmax = 1.5",
             userTZPoints({{0.0, 0.0}, {0.01, 1.5}}),
             {"t-z curve associated to undrained material 1 has a point outside its range: the displacement should "
              "be 0 or more and t/tmax from 0 to 1.\r\n"}},
            {"a user t-z point not finite",
             userTZPoints({{0.0, 0.0}, {HUGE_VAL, 1.0}}),
             {"t-z curve associated to undrained material 1 has a point outside its range: the displacement should "
              "be 0 or more and t/tmax from 0 to 1.\r\n"}},
            {"a user t-z curve within its range", userTZPoints({{0.0, 0.0}, {0.005, 1.0}, {0.02, 0.8}}), {}},
            {"a user tip-load curve of one point",
             [](CPileData& m) {
                 GeoPileCurve curve;
                 curve.m_Curve.GetPoints().resize(1);
                 m.m_UserTipLoadCurves.push_back(curve);
                 // The API curve is number 2, so the user curve added after it is 3.
                 m.m_DrainedMaterials[0].SetTipLoadCurve(3); // after the API curve
             },
             {"Tip load curve associated to drained material 1 is incomplete. It should have atleast 2 points.\r\n"}},
            {"one stage or many", [](CPileData& m) { m.m_Stages.push_back(m.m_Stages[0]); }, {}},
        });
}

// Curve parameters that the load-transfer method divides by or takes the logarithm of, when a layer uses the curve.
TEST(SolverCheckSettlement, LoadTransferCurveParameters)
{
    // A Poisson's ratio of 1 and a shaft boundary radius no larger than the pile's are refused,
    // but only in a curve that a layer's material uses. An unused curve may hold any of these
    // values.
    ExpectErrors(
        Analysis::LOAD_TRANSFER,
        {
            {"Poisson's ratio 1 of a used t-z curve",
             [](CPileData& m) { m.m_ElasPlasTZCurves[0].m_PoissonsRatio = 1.0; },
             {"t-z curve \"Shaft curve\": Poisson's ratio 1 is outside its range above -1 to below 1. (t-z "
              "Curves)\r\n"}},
            {"an unused t-z curve is not examined",
             [](CPileData& m) {
                 // The second elastic-plastic curve gets number 3, which no material names. Both
                 // values set on it would be errors in a curve that is used.
                 m.m_ElasPlasTZCurves.emplace_back(true, "Spare");
                 m.m_ElasPlasTZCurves[1].m_PoissonsRatio = 1.0;
                 m.m_ElasPlasTZCurves[1].m_ShaftBoundaryRadius = 0.0;
             },
             {}},
            {"a curve of a material no layer uses is not examined",
             [](CPileData& m) {
                 m.m_ElasPlasTZCurves.emplace_back(true, "Spare");
                 m.m_ElasPlasTZCurves[1].m_PoissonsRatio = 1.0;
                 m.m_UndrainedMaterials.push_back(m.m_UndrainedMaterials[0]);
                 m.m_UndrainedMaterials[1].SetName("Unused");
                 // Here a material does name the bad curve, but no layer is made of that material.
                 // To be examined, a curve has to be reached from a layer through its material.
                 m.m_UndrainedMaterials[1].SetTZCurve(3);
             },
             {}},
            {"shaft boundary radius equal to the pile radius",
             [](CPileData& m) { m.m_ElasPlasTZCurves[0].m_ShaftBoundaryRadius = 0.3; },
             {"Shaft boundary radius of t-z curve \"Shaft curve\" should be greater than the pile radius. (t-z "
              "Curves)\r\n"}},
            {"shaft boundary radius just outside the pile",
             [](CPileData& m) { m.m_ElasPlasTZCurves[0].m_ShaftBoundaryRadius = 0.31; },
             {}},
            {"logarithmic t-z curve inside the widest section",
             [](CPileData& m) {
                 m.m_PileGeometry.GetPileDimArray().push_back(Section(m));
                 // The new section has a single step of 1.2 m, a radius of 0.6 m. The curve's
                 // boundary radius of 0.5 m is outside the first section, with its 0.3 m, and
                 // inside this one, so the check has to compare with the widest section.
                 Section(m, 1).m_VaryingCrossSections.assign(1, {0.0, 1.2});
                 m.m_LogTZCurves.emplace_back(true, "Log curve");
                 m.m_LogTZCurves[0].m_ShaftBoundaryRadius = 0.5;
                 // The logarithmic curves are numbered after the elastic-plastic ones, of which
                 // there is one, so this curve is 3.
                 m.m_DrainedMaterials[0].SetTZCurve(3);
             },
             {"Shaft boundary radius of t-z curve \"Log curve\" should be greater than the pile radius. (t-z Curves)\r\n"}},
            {"Poisson's ratio above 1 of a used tip-load curve",
             [](CPileData& m) {
                 // No material is changed here. Elastic-plastic tip-load curves are numbered
                 // before the API curves, so the new curve takes over number 2, which both
                 // materials already hold. The curve is then used twice and still reported once.
                 m.m_ElasPlasTipLoadCurves.emplace_back(true, "Base curve");
                 m.m_ElasPlasTipLoadCurves[0].m_PoissonsRatio = 1.2;
             },
             {"Tip load curve \"Base curve\": Poisson's ratio 1.2 is outside its range above -1 to below 1. (Tip Load "
              "Curves)\r\n"}},
            {"the soil's Poisson's ratio is not used",
             [](CPileData& m) { m.m_AnalysisOptions.SetPoissonRatio_Soil(1.0f); },
             {}},
        });
}

// The global index of the curve of that name, of the t-z or the tip-load list.
int CurveIndex(const CPileData& model, bool tz, const std::string& name)
{
    // Curve numbers start at 2, so a list of count curves runs from 2 to count + 1: with two
    // curves, 2 and 3. The first curve of that name is returned, so a test has to give its curve a
    // name of its own.
    const int count = tz ? model.NumTZCurves() : model.NumTipLoadCurves();
    for (int index = 2; index <= count + 1; ++index)
        if ((tz ? model.GetTZCurveName(index) : model.GetTipLoadCurveName(index)) == name)
            return index;
    // 0 is a number the check treats as no curve. If the name were not found, the case would fail
    // on the error of a material without a curve and would not test some other curve by mistake.
    return 0;
}

// The curve parameters the analysis reads of the curves the layers use, each within the range its
// table takes (Varnek::InputRanges, worked by hand into the texts below): each bound passes, a value
// past it is refused naming the curve, the parameter, the value and the range (beyond a maximum by
// more than a float's rounding, which the check forgives a value kept as a float). The sand layer's
// material takes the curve "Curve" of the kind.
TEST(SolverCheckSettlement, CurveParametersHoldTheirTablesRanges)
{
    // A curve of the kind added to its list, set by `set` and taken by the sand's material.
    const auto tz = [](auto list, auto set) {
        // `list` is a pointer to the member that holds the curves and `set` changes the new curve.
        // Both are generic, so one helper serves every kind of t-z curve. The curve starts from
        // its defaults, and a parameter that `set` leaves alone should raise no error.
        return [=](CPileData& m) {
            auto& curves = m.*list;
            curves.emplace_back(true, "Curve");
            set(curves.back());
            // The number is looked up after the curve is added, because it depends on how many
            // curves of the earlier kinds there are. With "Shaft curve" in the model, a second
            // elastic-plastic curve becomes 3.
            m.m_DrainedMaterials[0].SetTZCurve(CurveIndex(m, true, "Curve"));
        };
    };
    // The same for tip-load curves, which have their own numbering. The number is looked up here
    // too, as an elastic-plastic curve comes before the API curve and a curve of a later kind
    // comes after it.
    const auto tip = [](auto list, auto set) {
        return [=](CPileData& m) {
            auto& curves = m.*list;
            curves.emplace_back(true, "Curve");
            set(curves.back());
            m.m_DrainedMaterials[0].SetTipLoadCurve(CurveIndex(m, false, "Curve"));
        };
    };
    // Young's modulus 0 to 1e23 Pa, its gradient +-1e13 Pa/m, Poisson's ratio above -1 to below 1.
    const auto commonAtBounds = [](CElasPlasTZTipLoadCurve& c, bool low) {
        c.m_YoungsModulus = low ? 0.0 : 1e23;
        c.m_YoungsModulusGradient = low ? -1e13 : 1e13;
        // The bounds of Poisson's ratio are excluded, so the value stops just short of 1 or -1,
        // while the modulus and its gradient sit on their bounds.
        c.m_PoissonsRatio = low ? -0.999999 : 0.999999;
    };
    const auto commonPast = [](CElasPlasTZTipLoadCurve& c) {
        c.m_YoungsModulus = -0.001;
        // One millionth above the maximum. The rounding of a float is about 6e-8 of the value, so
        // this excess is too large to be forgiven as rounding.
        c.m_YoungsModulusGradient = 1.000001e13;
        c.m_PoissonsRatio = -1.0;
    };
    const auto errors = [](const char* curve, std::vector<std::string> parts) {
        // The first letter tells the two kinds apart: "t-z curve" starts with a small t and "Tip
        // load curve" with a capital. The kind decides which table the message points to.
        const std::string group = curve[0] == 't' ? " (t-z Curves)\r\n" : " (Tip Load Curves)\r\n";
        std::vector<std::string> texts;
        for (const std::string& part : parts)
            texts.push_back(std::string(curve) + " \"Curve\": " + part + "." + group);
        return texts;
    };
    // The three errors that commonPast causes, listed in the order of its assignments. They come
    // before the errors of a curve's own parameters.
    const std::vector<std::string> common = {
        "Young's modulus at the top -0.001 is outside its range 0 to 1e+23",
        "gradient of Young's modulus 1.000001e+13 is outside its range -1e+13 to 1e+13",
        "Poisson's ratio -1 is outside its range above -1 to below 1"};
    // Takes the first list by value, so it can be extended and returned without changing `common`.
    const auto with = [](std::vector<std::string> first, const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    using M = CPileData;
    ExpectErrors(
        Analysis::LOAD_TRANSFER,
        {
            {"elastic-plastic t-z at its low bounds",
             tz(&M::m_ElasPlasTZCurves, [&](CElasPlasTZCurve& c) { commonAtBounds(c, true); }),
             {}},
            {"elastic-plastic t-z at its high bounds",
             tz(&M::m_ElasPlasTZCurves,
                [&](CElasPlasTZCurve& c) {
                    commonAtBounds(c, false);
                    // The maximum radius is itself allowed. It is also far larger than the pile's
                    // 0.3 m, so the comparison with the pile radius passes.
                    c.m_ShaftBoundaryRadius = 1e20;
                }),
             {}},
            // A radius of 0 has no ratio to the pile's: it is refused by its range alone.
            {"elastic-plastic t-z past them",
             tz(&M::m_ElasPlasTZCurves,
                [&](CElasPlasTZCurve& c) {
                    commonPast(c);
                    c.m_ShaftBoundaryRadius = 0.0;
                }),
             errors("t-z curve", with(common, {"shaft boundary radius 0 is outside its range above 0 to 1e+20"}))},
            {"Chin & Poulos t-z at its bounds",
             tz(&M::m_ChinPoulosTZCurves,
                [&](CChinPoulosTZCurve& c) {
                    commonAtBounds(c, false);
                    // The bounds differ in kind: 0 is allowed for m_Rf, while m_Rr must be above 0
                    // and is therefore set to a tiny positive value. The upper bound of 1e10 is
                    // allowed for the other two.
                    c.m_Rf = 0.0;
                    c.m_Ru = 1e10;
                    c.m_Rr = 1e-9;
                    c.m_Degradation = 1e10;
                }),
             {}},
            {"Chin & Poulos t-z past them",
             tz(&M::m_ChinPoulosTZCurves,
                [&](CChinPoulosTZCurve& c) {
                    c.m_Rf = 1.001;
                    // 0 is refused here although m_Rf accepts it, as its range starts above 0. The
                    // other values go past one end of their ranges, which gives five errors for
                    // five parameters.
                    c.m_Ru = 0.0;
                    c.m_Rr = 1.000001e10;
                    c.m_Degradation = -1.0;
                    c.m_ShaftBoundaryRadius = 2e20;
                }),
             errors("t-z curve", {"hyperbolic curve fitting constant 1.001 is outside its range 0 to 1",
                                  "unloading curve fitting constant 0 is outside its range above 0 to 1e+10",
                                  "reloading curve fitting constant 1.000001e+10 is outside its range above 0 to "
                                  "1e+10",
                                  "degradation constant -1 is outside its range above 0 to 1e+10",
                                  "shaft boundary radius 2e+20 is outside its range above 0 to 1e+20"})},
            // The logarithmic table's own ranges: xi below 1, w_peak above 0 to 1000 m, xi_soft 0 to 1,
            // w_res 0 to 1000 m, eta 0.7 to 1.3.
            {"logarithmic t-z at its bounds",
             tz(&M::m_LogTZCurves,
                [&](CLogTZCurve& c) {
                    commonAtBounds(c, true);
                    c.m_ShaftBoundaryRadius = 10.0;
                    c.m_Xi = 0.0;
                    c.m_WPeak = 1000.0;
                    c.m_XiSoft = 1.0;
                    // A residual displacement of 0 is allowed, unlike the peak displacement, whose
                    // range starts above 0; the next case sets that one to 0 and is refused.
                    c.m_WRes = 0.0;
                    c.m_Eta = 0.7;
                }),
             {}},
            {"logarithmic t-z past them",
             tz(&M::m_LogTZCurves,
                [&](CLogTZCurve& c) {
                    // 1 is the excluded end of this range, whereas m_XiSoft may be 1, as the case
                    // above shows. The common parameters stay at their defaults, so five errors
                    // are due.
                    c.m_Xi = 1.0;
                    c.m_WPeak = 0.0;
                    c.m_XiSoft = -0.001;
                    c.m_WRes = 1000.001;
                    c.m_Eta = 1.31;
                }),
             errors("t-z curve",
                    {"xi 1 is outside its range 0 to below 1", "w peak 0 is outside its range above 0 to 1000",
                     "xi soft -0.001 is outside its range 0 to 1", "w res 1000.001 is outside its range 0 to 1000",
                     "eta 1.31 is outside its range 0.7 to 1.3"})},
            // A sand curve reads its critical displacement alone (above 0 to 1e7 m), a clay curve its
            // residual ratio alone (0 to 1).
            {"an API sand curve at the top of its range: its ratio is not read",
             tz(&M::m_API1993TZCurves,
                [](CEmpiricalCurveAPI1993& c) {
                    c.SetZ(1e7);
                    // -5 would be refused in a clay curve. It passes because a sand curve does not
                    // read this ratio.
                    c.SetTrexTmaxRatio(-5.0);
                }),
             {}},
            {"an API sand curve at 0", tz(&M::m_API1993TZCurves, [](CEmpiricalCurveAPI1993& c) { c.SetZ(0.0); }),
             errors("t-z curve", {"critical displacement 0 is outside its range above 0 to 1e+07"})},
            {"an API clay curve's ratio at 0: its critical displacement is not read",
             tz(&M::m_API1993TZCurves,
                [](CEmpiricalCurveAPI1993& c) {
                    c.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
                    // The critical displacement would be refused in a sand curve. Setting the
                    // material to clay is what takes it out of the check and brings the ratio in.
                    c.SetZ(-1.0);
                    c.SetTrexTmaxRatio(0.0);
                }),
             {}},
            {"an API clay curve's ratio beyond 1",
             tz(&M::m_API1993TZCurves,
                [](CEmpiricalCurveAPI1993& c) {
                    c.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
                    // The 0 would be an error in a sand curve, as in the case above. For clay the
                    // one error expected is that of the ratio.
                    c.SetZ(0.0);
                    c.SetTrexTmaxRatio(1.001);
                }),
             errors("t-z curve", {"t res/t max 1.001 is outside its range 0 to 1"})},
            {"a Vijayvergiya t-z curve just above 0",
             tz(&M::m_VijayvergiyaTZCurves, [](CEmpiricalCurve& c) { c.SetZ(1e-6); }),
             {}},
            {"a Vijayvergiya t-z curve past 1e7 m",
             tz(&M::m_VijayvergiyaTZCurves, [](CEmpiricalCurve& c) { c.SetZ(1.000001e7); }),
             errors("t-z curve", {"critical displacement 1.000001e+07 is outside its range above 0 to 1e+07"})},
            {"elastic-plastic tip load at its bounds",
             tip(&M::m_ElasPlasTipLoadCurves,
                 [&](CElasPlasTipLoadCurve& c) {
                     commonAtBounds(c, true);
                     c.m_BaseCurveCoefficient = 1e10;
                 }),
             {}},
            {"elastic-plastic tip load past them",
             tip(&M::m_ElasPlasTipLoadCurves,
                 [&](CElasPlasTipLoadCurve& c) {
                     commonPast(c);
                     // 0 is the excluded end of the range, so it is refused along with the three
                     // common parameters, four errors in all.
                     c.m_BaseCurveCoefficient = 0.0;
                 }),
             errors("Tip load curve",
                    with(common, {"base curve coefficient 0 is outside its range above 0 to 1e+10"}))},
            {"Chin & Poulos tip load past its bounds",
             tip(&M::m_ChinPoulosTipLoadCurves,
                 [&](CChinPoulosTipLoadCurve& c) {
                     c.m_PoissonsRatio = 1.0;
                     c.m_Rf = -0.001;
                 }),
             errors("Tip load curve", {"Poisson's ratio 1 is outside its range above -1 to below 1",
                                       "hyperbolic curve fitting constant -0.001 is outside its range 0 to 1"})},
            {"logarithmic tip load past its bounds",
             tip(&M::m_LogTipLoadCurves,
                 [&](CLogTipLoadCurve& c) {
                     c.m_Xi = -0.001;
                     c.m_WPeak = 1000.001;
                 }),
             errors("Tip load curve", {"xi -0.001 is outside its range 0 to below 1",
                                       "w peak 1000.001 is outside its range above 0 to 1000"})},
            {"a Vijayvergiya tip-load curve below 0",
             tip(&M::m_VijayvergiyaTipLoadCurves, [](CEmpiricalCurve& c) { c.SetZ(-0.01); }),
             errors("Tip load curve", {"critical displacement -0.01 is outside its range above 0 to 1e+07"})},
            {"a curve of a material no layer uses is not examined",
             [&](CPileData& m) {
                 tz(&M::m_VijayvergiyaTZCurves, [](CEmpiricalCurve& c) { c.SetZ(0.0); })(m);
                 // The copy takes over the curve with the refused value that the line above gave
                 // to the sand. It has to be made before the sand is set back, or no material
                 // would hold that curve and the case would test something else.
                 m.m_DrainedMaterials.push_back(m.m_DrainedMaterials[0]);
                 m.m_DrainedMaterials[1].SetName("Dense sand");
                 // The sand layer's material goes back to "Shaft curve", so the refused curve is
                 // left with a material that no layer uses.
                 m.m_DrainedMaterials[0].SetTZCurve(2);
             },
             {}},
        });
    // The value refused under the t-z method passes here, since this method reads no curves.
    ExpectErrors(Analysis::ELASTIC_CONTINUUM, {{"the elastic continuum uses no curves",
                                                tz(&M::m_VijayvergiyaTZCurves, [](CEmpiricalCurve& c) { c.SetZ(0.0); }),
                                                {}}});
}

// The thermal and cyclic values the run reads of a stage, as a file may hold them: the temperatures
// either sign within +-1e10 degrees, 0 to 1000 cycles, the cyclic load's level within +-1e10 m and on
// the pile (its head at depth 0, its toe at 10 m), its amplitude within +-1e13 N; a value the stage
// does not read is not examined.
TEST(SolverCheckSettlement, ThermalAndCyclicValues)
{
    // Fills both thermal inputs of the stage: a single change over ambient temperature, and cycles
    // of a given amplitude. Each has its own flag, and without the flag the check does not read
    // the value.
    const auto thermal = [](double change, double amplitude, int cycles) {
        return [=](CPileData& m) {
            CStageData& stage = m.m_Stages[0];
            stage.SetNonCyclicThermalLoadApplied(1);
            stage.SetTempRange(change);
            stage.SetCyclic(1);
            stage.SetCyclicThermal(true);
            stage.SetCyclicTempChange(amplitude);
            stage.SetNumCycles(cycles);
        };
    };
    const auto mechanical = [](double level, double load, int cycles) {
        return [=](CPileData& m) {
            CStageData& stage = m.m_Stages[0];
            stage.SetCyclic(1);
            // Selects mechanical cycles, for which the level and the load are read and the
            // temperature amplitude is not.
            stage.SetCyclicThermal(false);
            stage.SetLoadLocation(level);
            stage.SetCyclicMechLoad(load);
            stage.SetNumCycles(cycles);
        };
    };
    const std::string tail = " (Thermal and Cyclic Loading)\r\n";
    // The level comes as text because this message prints it in plain figures, -20000000000, where
    // the range message writes the same value as -2e+10. The case that goes past both limits
    // expects each form.
    const auto aboveHead = [&](const char* level) {
        return "Stage 0 - Cyclic load level (" + std::string(level) + " m) is above the pile head level (0 m) in BH." +
               tail;
    };
    const auto belowToe = [&](const char* level) {
        return "Stage 0 - Cyclic load level (" + std::string(level) + " m) is below the pile toe level (10 m) in BH." +
               tail;
    };
    // A cyclic load at -2e10 m is both above the head and outside its range, and both errors are
    // due. With 0 cycles a temperature amplitude on its bound is accepted, while -1 cycles is
    // outside the range of 0 to 1000.
    ExpectErrors(Analysis::LOAD_TRANSFER,
                 {
                     // Cooling, a cycle that starts cooling, no cycles: all the analysis reads.
                     {"a cooling stage whose cycles start cooling, at the low bounds", thermal(-1e10, -1e10, 0), {}},
                     {"heating at the high bounds", thermal(1e10, 1e10, 1000), {}},
                     {"past them",
                      thermal(-1.000001e10, 1.000001e10, -1),
                      {"Stage 0: temperature change over ambient -1.000001e+10 is outside its range -1e+10 to "
                       "1e+10." +
                           tail,
                       "Stage 0: number of cycles -1 is outside its range 0 to 1000." + tail,
                       "Stage 0: amplitude of the temperature cycle 1.000001e+10 is outside its range -1e+10 to "
                       "1e+10." +
                           tail}},
                     {"a temperature not finite",
                      thermal(0.0, HUGE_VAL, 1),
                      {"Stage 0: amplitude of the temperature cycle is not a finite number." + tail}},
                     {"more cycles than a run expands",
                      thermal(0.0, 10.0, 1001),
                      {"Stage 0: number of cycles 1001 is outside its range 0 to 1000." + tail}},
                     {"a mechanical cycle at the head and at the toe, either sign", mechanical(0.0, -1e13, 1000), {}},
                     {"at the toe", mechanical(10.0, 1e13, 1), {}},
                     {"a mechanical cycle's values past their ranges",
                      mechanical(-2e10, 1.000001e13, 1),
                      {aboveHead("-20000000000"),
                       "Stage 0: level of the cyclic load -2e+10 is outside its range -1e+10 to 1e+10." + tail,
                       "Stage 0: amplitude of the load cycle 1.000001e+13 is outside its range -1e+13 to "
                       "1e+13." +
                           tail}},
                     {"a cyclic load above the head", mechanical(-0.5, 1e5, 1), {aboveHead("-0.5")}},
                     {"a cyclic load below the toe", mechanical(10.5, 1e5, 1), {belowToe("10.5")}},
                     {"the values a stage does not read",
                      [](CPileData& m) {
                          CStageData& stage = m.m_Stages[0];
                          // None of the flags is set, neither for the single temperature change
                          // nor for the cycles. The infinite, negative and far too large values
                          // below are therefore not read, and must not be reported.
                          stage.SetTempRange(HUGE_VAL);
                          stage.SetNumCycles(-5);
                          stage.SetCyclicTempChange(-HUGE_VAL);
                          stage.SetLoadLocation(-1e20);
                          stage.SetCyclicMechLoad(1e20);
                      },
                      {}},
                     {"a mechanical cycle reads no temperature amplitude",
                      [&](CPileData& m) {
                          mechanical(5.0, 1e5, 2)(m);
                          // The cycles are mechanical and valid. The infinite temperature
                          // amplitude is not read, even though the stage is cyclic.
                          m.m_Stages[0].SetCyclicTempChange(HUGE_VAL);
                      },
                      {}},
                 });
}

// A section's dimension is reported once whichever analyses use it.
TEST(SolverCheckSettlement, ZeroSectionDimensionsOnce)
{
    // Runs the check with the settlement analysis alone and then with both analyses, and expects
    // the same text each time.
    for (const bool capacity : {false, true}) {
        SCOPED_TRACE(capacity ? "both analyses" : "settlement only");
        auto model = BaseModel(Analysis::ELASTIC_CONTINUUM);
        model->m_AnalysisOptions.SetCalcCapacity(capacity);
        // The section stays uniform, so this single step is its size. A size of 0 is an error to
        // both analyses.
        Section(*model).m_VaryingCrossSections.assign(1, {0.0, 0.0});
        const CAnalCheckResult result = RunDataCheck(*model);
        // Compares the whole text with a numbered list of one error, so a second report of the
        // same section by the other analysis would fail the test.
        EXPECT_EQ(result.m_strErrors,
                  NumberedErrors({"Davo cross section 1: The stepped dimensions should be greater than zero. (Davo "
                                  "Properties)\r\n"}));
    }
}

} // namespace
