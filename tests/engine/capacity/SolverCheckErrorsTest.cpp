// Tests of the data check's common errors: material names and references, soil profiles, loads, hollow sections.
#include "engine/capacity/Solver.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/LevelText.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/UnitsApart.h"
#include "support/TextConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using PileTest::CCapacityModelBuilder;
using PileTest::ErrorCase;

// A stress (Pa) as the data check names it under the default unit set: in kPa, in the figures single
// precision keeps it in.
std::string KiloPascals(double stress) { return Varnek::ValueText(stress / 1000.0, true); }

namespace {

// Depth datum, one profile "BH" of clay, sand, silt, gravel from depths 0, 2, 4, 6; each case changes
// it and lists every error the check must report, in order.
void ExpectErrorsCheckErrors(const std::vector<ErrorCase>& cases)
{
    PileTest::ExpectErrors(
        [] {
            return CCapacityModelBuilder()
                .Undrained("Clay", 40e3f, 80e3f)
                .Undrained("Silt", 30e3f, 50e3f)
                .Drained("Sand", 32.0f)
                .Drained("Gravel", 38.0f)
                .Profile("BH")
                .Layer(0.0f, "Clay")
                .Layer(2.0f, "Sand")
                .Layer(4.0f, "Silt")
                .Layer(6.0f, "Gravel")
                .Groundwater({{0.0, 0.0}, {20.0, 200e3}})
                .Build();
        },
        cases);
}

CSoilProfile& Profile(CPileData& model) { return PileTest::FirstProfile(model); }

void SetTops(CPileData& model, std::vector<float> tops)
{
    auto& layers = Profile(model).GetLayersArray();
    layers.resize(tops.size(), layers.front());
    for (std::size_t k = 0; k < tops.size(); ++k) {
        layers[k].SetTopLevel(tops[k]);
        layers[k].SetMaterialType(k % 2 == 0 ? 1 : 2); // kinds alternate: no two alike in a row
    }
}

TEST(SolverCheckErrors, MaterialNames)
{
    const std::string sameAs = " have the same description\n\"Sand\".(Material Properties)\r\n";
    ExpectErrorsCheckErrors({
        {"drained records 1 and 3 alike: the later one first",
         [](CPileData& m) { m.m_DrainedMaterials.push_back(m.m_DrainedMaterials[0]); },
         {"Materials in record 3 in drained materials and record 1 in drained materials" + sameAs}},
        {"an undrained and a drained material alike: the drained one first",
         [](CPileData& m) { m.m_UndrainedMaterials[1].SetName("Sand"); },
         {"Materials in record 1 in drained materials and record 2 in undrained materials" + sameAs}},
        {"names differing in case are different", [](CPileData& m) { m.m_UndrainedMaterials[1].SetName("sand"); }, {}},
    });
}

TEST(SolverCheckErrors, LayerOrder)
{
    const std::string depthHeading = "Stage 0 - Datum information in \"Depth\"\r\n";
    const std::string depthBody =
        "Depths must be entered in increasing order for BH. (Soil Profiles)\r\nThe levels/depths can be sorted "
        "increasing or decreasing order via right click menu in soil profiles table.\r\n";
    const std::string elevationError =
        "Stage 0 - Datum information in \"Elevation\"\r\nLevels must be entered in decreasing order for BH. (Soil "
        "Profiles)\r\nThe levels/depths can be sorted increasing or decreasing order via right click menu in soil "
        "profiles table.\r\n";
    auto elevation = [](CPileData& m, std::vector<float> tops) {
        m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
        m.m_PileGeometry.SetPileBaseDepth(5.0f);
        m.m_Stages[0].m_GroundWater[0].m_WaterPoints = {{0.0, 10.0, 0.0}, {0.0, -10.0, 2e5}};
        SetTops(m, std::move(tops));
    };
    ExpectErrorsCheckErrors({
        {"depths 0, 5, 5: a repeated level",
         [](CPileData& m) {
             SetTops(m, {0.0f, 5.0f, 5.0f});
         },
         {depthHeading + depthBody}},
        {"depths 0, 5, 3: only the first offending pair",
         [](CPileData& m) {
             SetTops(m, {0.0f, 5.0f, 3.0f, 1.0f});
         },
         {depthHeading + depthBody}},
        {"depths closer than 1e-6",
         [](CPileData& m) {
             SetTops(m, {0.0f, 5.0f, 5.0000001f});
         },
         {depthHeading + depthBody}},
        {"elevations 10, 5, 0 pass",
         [&](CPileData& m) {
             elevation(m, {10.0f, 5.0f, 0.0f});
         },
         {}},
        {"elevations 10, 10, 0",
         [&](CPileData& m) {
             elevation(m, {10.0f, 10.0f, 0.0f});
         },
         {elevationError}},
    });
}

TEST(SolverCheckErrors, LayerMaterials)
{
    const std::string lowFactor =
        "Stage 0 - \"Material \"\"Silt\"\" has material factor for soil strength less than 1.00. Please correct this.\r\n";
    ExpectErrorsCheckErrors({
        {"layers 2 and 3 on drained material 1",
         [](CPileData& m) {
             Profile(m)[2].SetMaterialType(2);
             Profile(m)[2].SetMaterial(1);
         },
         {"Stage 0 - Consecutive layers cannot have the same material. Layer 2 and Layer 3 in BH have same material. "
          "(Soil Profiles)\r\n"}},
        {"same number, different kinds", [](CPileData& m) { Profile(m)[1].SetMaterial(2); }, {}},
        {"design resistance: a weak material reported for every layer using it",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             m.m_UndrainedMaterials[1].SetMFSoilStrength(0.9f);
             Profile(m)[0].SetMaterial(2);
         },
         {lowFactor, lowFactor}},
        {"working load: the factor is not tested",
         [](CPileData& m) { m.m_UndrainedMaterials[1].SetMFSoilStrength(0.9f); },
         {}},
        {"undefined materials: beyond the list, zero and negative",
         [](CPileData& m) {
             Profile(m)[0].SetMaterial(3);
             Profile(m)[1].SetMaterial(0);
             Profile(m)[2].SetMaterial(-1);
         },
         {"Stage 0 - Layer 1 in BH refers to undrained material 3.  This material has not been defined. \r\n",
          "Stage 0 - Layer 2 in BH refers to drained material 0.  This material has not been defined. \r\n",
          "Stage 0 - Layer 3 in BH refers to undrained material -1.  This material has not been defined. \r\n"}},
        {"air/void on top passes",
         [](CPileData& m) {
             Profile(m)[0].SetMaterialType(3);
             Profile(m)[0].SetMaterial(0);
         },
         {}},
        {"air/void below the top: no line end before the next entry",
         [](CPileData& m) {
             Profile(m)[1].SetMaterialType(3);
             Profile(m)[1].SetMaterial(0);
             Profile(m)[2].SetMaterial(9);
         },
         {"Stage 0 - Soil profile 1, Layer 2: Layers below topmost layer cannot be assigned \"Air/Void\" material type.",
          "Stage 0 - Layer 3 in BH refers to undrained material 9.  This material has not been defined. \r\n"}},
    });
}

TEST(SolverCheckErrors, ValuesTheAnalysesCannotMean)
{
    // A file written elsewhere may hold any number: each is reported rather than read as something else.
    const std::string undrainedClay = "Undrained material 1 (Clay): ";
    ExpectErrorsCheckErrors({
        {"a layer's material type beyond air/void, and below undrained",
         [](CPileData& m) {
             Profile(m)[1].SetMaterialType(9);
             Profile(m)[3].SetMaterialType(0);
         },
         {"Stage 0 - Layer 2 in BH has material type 9: only 1 (undrained), 2 (drained) and 3 (air/void) are known. "
          "(Soil Profiles)\r\n",
          "Stage 0 - Layer 4 in BH has material type 0: only 1 (undrained), 2 (drained) and 3 (air/void) are known. "
          "(Soil Profiles)\r\n"}},
        {"methods and limits outside their kinds",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetSFCompMethod(6);
             m.m_UndrainedMaterials[0].SetEBCompMethod(0);
             m.m_UndrainedMaterials[0].SetLSFTotalType(3);
             m.m_DrainedMaterials[1].SetSFCompMethod(4);
             m.m_DrainedMaterials[1].SetEBCompMethod(7);
             m.m_DrainedMaterials[1].SetLSFEffType(-1);
         },
         {undrainedClay +
              "skin-friction method 6 is not one of 1 to 5 that the analyses know. (Undrained Materials)\r\n",
          undrainedClay + "end-bearing method 0 is not one of 1 to 3 that the analyses know. (Undrained Materials)\r\n",
          undrainedClay +
              "limiting skin-friction type 3 is not one of 0 to 2 that the analyses know. (Undrained Materials)\r\n",
          "Drained material 2 (Gravel): skin-friction method 4 is not one of 1 to 3 that the analyses know. (Drained "
          "Materials)\r\n",
          "Drained material 2 (Gravel): end-bearing method 7 is not one of 1 to 6 that the analyses know. (Drained "
          "Materials)\r\n",
          "Drained material 2 (Gravel): limiting skin-friction type -1 is not one of 0 to 2 that the analyses know. "
          "(Drained Materials)\r\n"}},
        {"the last value of each kind passes",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::IS_2911);
             m.m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::VESIC);
         },
         {}},
        {"negative undrained strengths, at the top and at the base",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetCuTop(-1.0f);
             m.m_UndrainedMaterials[1].SetCuBase(-40e3f);
         },
         {undrainedClay + "the undrained shear strength at the top of the layer is negative. (Undrained Materials)\r\n",
          "Undrained material 2 (Silt): the undrained shear strength at the base of the layer is negative. (Undrained "
          "Materials)\r\n"}},
        {"zero strength is no error here", [](CPileData& m) { m.m_UndrainedMaterials[0].SetCuTop(0.0f); }, {}},
        // Beyond the table's maximum: its range named as the table takes it, from 0, not from the
        // largest negative float.
        {"a strength beyond the table's",
         [](CPileData& m) { m.m_UndrainedMaterials[0].SetCuBase(2e13f); },
         {undrainedClay + "undrained shear strength at the base 2e+13 is outside its range 0 to 1e+13. (Undrained "
                          "Materials)\r\n"}},
        // The ranges the tables and the automation setters hold, for values they would refuse.
        {"values outside the tables' ranges",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetAlpha(10.5f);
             m.m_DrainedMaterials[0].SetBeta(150.0f);
             m.m_DrainedMaterials[0].SetK(-0.5f);
             m.m_DrainedMaterials[0].SetNq(1001.0f);
             m.m_Stages[0].m_AppliedLoads.emplace_back("Head load");
             m.m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(2e13);
             m.m_UndrainedMaterials[0].SetUnitWeight(1e20f);
         },
         {undrainedClay + "unit weight 1e+20 is outside its range 1e-07 to 1e+13. (Undrained "
                          "Materials)\r\n",
          undrainedClay + "alpha 10.5 is outside its range 0 to 10. (Undrained Materials)\r\n",
          "Drained material 1 (Sand): beta 150 is outside its range 0 to 100. (Drained Materials)\r\n",
          "Drained material 1 (Sand): K -0.5 is outside its range 0 to 10. (Drained Materials)\r\n",
          "Drained material 1 (Sand): Nq 1001 is outside its range 0 to 1000. (Drained Materials)\r\n",
          "Stage 0 - Applied load 1: load 2e+13 is outside its range -1e+13 to 1e+13. "
          "(Applied Loads & Displacements)\r\n"}},
        {"the ends of the ranges pass",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetAlpha(10.0f);
             m.m_DrainedMaterials[0].SetBeta(100.0f);
             m.m_DrainedMaterials[0].SetK(0.0f);
             m.m_DrainedMaterials[0].SetNq(1000.0f);
             m.m_Stages[0].m_AppliedLoads.emplace_back("Head load");
             m.m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(-1e13);
             m.m_UndrainedMaterials[0].SetUnitWeight(1e13f);
             m.m_UndrainedMaterials[0].SetCuTop(1e13f);
         },
         {}},
    });
}

// The pile and the groundwater as a file written elsewhere, or earlier automation calls, may leave
// them: each value just outside the range the windows and automation hold it to is refused with the
// value and the range, each just inside passes. A size of 0 or less that has an error of its own
// gives that error alone.
TEST(SolverCheckErrors, PileAndGroundwaterRanges)
{
    const std::string section = "Davo cross section 1: ";
    // Sizes above 0 to 1000 m and step depths 0 to 1000 m, as the cross-section grids take them.
    const std::string above = " is outside its range above 0 to 1000. (Davo Properties)\r\n";
    const float largest = 1000.0f;
    auto kind = [](int solid, CPileCrossSectionDim sizes) {
        return [=](CPileData& m) {
            m.m_PileGeometry.SetSolid(solid);
            m.m_PileGeometry.GetPileDimArray().assign(1, sizes);
        };
    };
    auto hollow = [&](float diameter, float shaftWall, float baseWall) {
        CPileCrossSectionDim sizes;
        sizes.SetShaftDia(diameter);
        sizes.SetShaftWallThickness(shaftWall);
        sizes.SetBaseWallThickness(baseWall);
        return kind(0, sizes);
    };
    auto hSection = [&](float flangeWidth, float webDepth, float flangeThickness, float webThickness) {
        CPileCrossSectionDim sizes;
        sizes.SetFlangeWidth(flangeWidth);
        sizes.SetWebDepth(webDepth);
        sizes.SetFlangeThickness(flangeThickness);
        sizes.SetWebThickness(webThickness);
        return kind(2, sizes);
    };
    auto steps = [&](std::vector<std::pair<double, double>> pairs) {
        CPileCrossSectionDim sizes;
        sizes.SetUniformSection(false);
        sizes.m_VaryingCrossSections = std::move(pairs);
        return kind(1, sizes);
    };
    auto range = [](PileGeometry::INC_TYPE type, float top, float base, int number, float size) {
        return [=](CPileData& m) {
            PileGeometry& pile = m.m_PileGeometry;
            pile.SetCalcProf(1);
            pile.SetIncType(type);
            pile.SetRangeTop(top);
            pile.SetRangeBase(base);
            pile.SetNumberInc(number);
            pile.SetIncSize(size);
        };
    };
    auto water = [](double level, double pressure) {
        return [=](CPileData& m) { m.m_Stages[0].m_GroundWater[0].m_WaterPoints.emplace_back(0.0, level, pressure); };
    };
    const std::string point = "Stage 0 - Groundwater datapoint 3 in Groundwater 1: ";
    ExpectErrorsCheckErrors({
        {"a uniform solid section of diameter 0",
         [](CPileData& m) { m.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(0.0f); },
         {section + "diameter 0" + above}},
        {"a uniform solid section of the largest diameter",
         [=](CPileData& m) { m.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(largest); },
         {}},
        {"a uniform solid section beyond it",
         [=](CPileData& m) { m.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(1000.5f); },
         {section + "diameter 1000.5" + above}},
        {"a stepped section: a negative depth, a dimension beyond a float",
         steps({{0.0, 0.6}, {-0.5, 0.4}, {5.0, 1e39}}),
         {section + "depth 2 -0.5 is outside its range 0 to 1000. (Davo Properties)\r\n",
          section + "dimension 3 1e+39" + above}},
        {"a stepped section of 5000 m", steps({{0.0, 1.0}, {4.0, 5000.0}}), {section + "dimension 2 5000" + above}},
        {"a third step above the second",
         steps({{0.0, 1.0}, {4.0, 0.8}, {2.0, 0.6}}),
         {section + "depth 3 2 is outside its range above 4 to 1000. (Davo Properties)\r\n"}},
        {"a third step at the second",
         steps({{0.0, 1.0}, {4.0, 0.8}, {4.0, 0.6}}),
         {section + "depth 3 4 is outside its range above 4 to 1000. (Davo Properties)\r\n"}},
        {"a third step just below the second, at the deepest", steps({{0.0, 1.0}, {999.5, 0.8}, {1000.0, 0.6}}), {}},
        {"a stepped dimension of 0 has its own error alone",
         steps({{0.0, 0.6}, {5.0, 0.0}}),
         {"Davo cross section 1: The stepped dimensions should be greater than zero. (Davo Properties)\r\n"}},
        {"a stepped section at the ends of its ranges", steps({{0.0, 1e-30}, {5.0, largest}}), {}},
        {"a hollow pile's sizes of 0",
         hollow(0.6f, 0.0f, -0.01f),
         {section + "shaft wall thickness 0" + above, section + "base wall thickness -0.01" + above}},
        {"a hollow pile with walls", hollow(0.6f, 0.02f, 1e-30f), {}},
        {"an H-section's thicknesses of 0, its web depth of 0 with its own error alone",
         hSection(0.3f, 0.0f, 0.0f, -1.0f),
         {section + "flange thickness 0" + above, section + "web thickness -1" + above,
          "Davo cross section 1: The web depth should be greater than zero. (Davo Properties)\r\n"}},
        {"an H-section", hSection(0.3f, 0.3f, 0.015f, 0.01f), {}},
        {"a single length of 0",
         [](CPileData& m) { m.m_PileGeometry.SetPileBaseDepth(0.0f); },
         {"Davo: pile base depth 0 is outside its range 0.001 to 1e+06. (Davo Properties)\r\n"}},
        {"a range beyond the longest length, in no step",
         range(PileGeometry::NUM_INC, 5.0f, 2e6f, 0, 0.0f),
         {"Davo: longest pile length 2e+06 is outside its range 5.001 to 1005. (Davo Properties)\r\n",
          "Davo: number of increments 0 is outside its range 1 to 9999. (Davo Properties)\r\n"}},
        // A range gives at most 10000 lengths: 9999 equal steps, or steps of a size that the span holds
        // 9999 times (10 m to 19.999 m by 1 mm); 10000 steps, or 10 m to 20 m by 1 mm, give one more.
        {"a range at the ends, by number", range(PileGeometry::NUM_INC, 5.0f, 1005.0f, 9999, 0.0f), {}},
        {"a range of one length more, by number",
         range(PileGeometry::NUM_INC, 5.0f, 1005.0f, 10000, 0.0f),
         {"Davo: number of increments 10000 is outside its range 1 to 9999. (Davo Properties)\r\n"}},
        {"a range of the most lengths, by size", range(PileGeometry::INC_SIZE, 10.0f, 19.999f, 0, 0.001f), {}},
        {"a range of one length more, by size",
         range(PileGeometry::INC_SIZE, 10.0f, 20.0f, 0, 0.001f),
         {"Davo: length increment 0.001 is outside its range 0.0010001 to 1000. (Davo "
          "Properties)\r\n"}},
        // The longest length 0.001 m to 1000 m beyond the shortest, as the length page takes it.
        {"the longest length below the shortest",
         range(PileGeometry::NUM_INC, 10.0f, 5.0f, 2, 0.0f),
         {"Davo: longest pile length 5 is outside its range 10.001 to 1010. (Davo Properties)\r\n"}},
        {"the longest length at the shortest",
         range(PileGeometry::NUM_INC, 10.0f, 10.0f, 2, 0.0f),
         {"Davo: longest pile length 10 is outside its range 10.001 to 1010. (Davo Properties)\r\n"}},
        {"the longest length the least beyond the shortest", range(PileGeometry::NUM_INC, 10.0f, 10.001f, 2, 0.0f), {}},
        // As the length page stores 10.3 and 10.301: floats 0.001 apart but for their rounding.
        {"the least span between lengths kept as floats", range(PileGeometry::NUM_INC, 10.3f, 10.301f, 2, 0.0f), {}},
        {"a span a float's rounding short of the least",
         range(PileGeometry::NUM_INC, 10.3f, 10.3009f, 2, 0.0f),
         {"Davo: longest pile length 10.3009 is outside its range 10.301 to 1010.3. (Davo Properties)\r\n"}},
        {"a shortest length out of range names it alone",
         range(PileGeometry::NUM_INC, 0.0f, 10.0f, 2, 0.0f),
         {"Davo: shortest pile length 0 is outside its range 0.001 to 1e+06. (Davo Properties)\r\n"}},
        {"a range in steps too long",
         range(PileGeometry::INC_SIZE, 5.0f, 20.0f, 0, 2000.0f),
         {"Davo: length increment 2000 is outside its range 0.00150015002 to 1000. (Davo Properties)\r\n"}},
        {"a range in steps as long as they go", range(PileGeometry::INC_SIZE, 5.0f, 20.0f, 0, 1000.0f), {}},
        {"the pile top too deep",
         [](CPileData& m) { m.m_PileGeometry.SetPileTopPosition(2e6f); },
         {"Davo: pile top position 2e+06 is outside its range -1e+06 to 1e+06. (Davo Properties)\r\n"}},
        {"the pile top as deep as it goes", [](CPileData& m) { m.m_PileGeometry.SetPileTopPosition(1e6f); }, {}},
        // The under-ream page: D and H from 1e-6 to 1e5 m, L from 0 to 1e5 m.
        {"an under-ream beyond the page's sizes",
         [](CPileData& m) {
             m.m_PileGeometry.SetUnderream(1);
             m.m_PileGeometry.SetUnderDia(2e5f);
             m.m_PileGeometry.SetUnderHeight(0.0f);
             m.m_PileGeometry.SetUnderNoSF(-1.0f);
         },
         {"Davo: under-ream diameter 200000 is outside its range 1e-06 to 100000. (Davo Properties)\r\n",
          "Davo: under-ream height 0 is outside its range 1e-06 to 100000. (Davo Properties)\r\n",
          "Davo: height without skin friction above the under-ream -1 is outside its range 0 to 100000. (Davo "
          "Properties)\r\n"}},
        {"an under-ream the pile does not have",
         [](CPileData& m) {
             m.m_PileGeometry.SetUnderream(0);
             m.m_PileGeometry.SetUnderDia(2e5f);
         },
         {}},
        {"a groundwater point too deep",
         water(2e10, 300e3),
         {point + "level 2e+10 is outside its range -1e+10 to 1e+10. (Groundwater)\r\n"}},
        // Pressures to 1e10 kPa and unit weights from 1e-10 to 1e10 kN/m3, as the water table takes them.
        {"a groundwater point's pressure",
         water(30.0, -2e13),
         {point + "pore pressure -2e+13 is outside its range -1e+13 to 1e+13. "
                  "(Groundwater)\r\n"}},
        {"a groundwater point at the ends", water(1e10, 1e13), {}},
        {"water that weighs nothing",
         [](CPileData& m) { m.m_Stages[0].m_GroundWater[0].SetUnitWeight(0.0f); },
         {"Stage 0 - Groundwater profile Groundwater 1: unit weight of water 0 is outside its range 1e-07 to "
          "1e+13. (Groundwater)\r\n"}},
        {"water beyond the table's weight",
         [](CPileData& m) { m.m_Stages[0].m_GroundWater[0].SetUnitWeight(2e13f); },
         {"Stage 0 - Groundwater profile Groundwater 1: unit weight of water 2e+13 is outside its range "
          "1e-07 to 1e+13. (Groundwater)\r\n"}},
        {"water at the table's ends", [](CPileData& m) { m.m_Stages[0].m_GroundWater[0].SetUnitWeight(1e13f); }, {}},
        {"a groundwater profile without points weighs what it may",
         [](CPileData& m) {
             m.m_Stages[0].m_GroundWater.emplace_back().SetName("Unused");
             m.m_Stages[0].m_GroundWater.back().Empty();
         },
         {}},
    });
}

// Single precision keeps levels 2^-13 m (0.12 mm) apart from 1024 m, 2^-11 m (0.49 mm) from 4096 m
// and 2^-10 m (0.98 mm) from 8192 m: a range whose toes lie closer than that there would keep toes
// entered apart as one level, and is refused, naming the finest step the ground allows (rounded up to
// two figures: 0.00013, 0.00049, 0.00098 m), which entered is taken. Near the ground of a depth
// datum at 0, levels are kept 1e-6 m apart, as finely as a range is stepped at all. Where the deepest
// toe lies further from 0 than the ground, its levels are the coarser: from a ground at -4090 m
// (2^-12 m apart) toes 5 to 7 m down pass -4096 m, below which levels lie 2^-11 m apart.
TEST(SolverCheckErrors, ARangeFinerThanTheLevelsKeptAtItsGroundOrToesIsRefusedNamingTheFinestStep)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double ground;
        PileGeometry::INC_TYPE type;
        float top;
        float base;
        int number;
        float size;
        const char* step;   // as named, or null where taken
        const char* finest; // as named
    } rows[] = {
        {"9.100 to 9.102 m in 20 steps at 7777.77 m", AnalysisOptions::ELEVATION, 7777.77, PileGeometry::NUM_INC, 9.1f,
         9.102f, 20, 0.0f, "0.0001", "0.00049"},
        {"by 0.5 mm at 7777.77 m", AnalysisOptions::ELEVATION, 7777.77, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0, 0.0005f,
         nullptr, nullptr},
        {"by 0.48 mm at 4096.001 m", AnalysisOptions::ELEVATION, 4096.001, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0,
         0.00048f, "0.00048", "0.00049"},
        {"by the finest step named at 4096.001 m", AnalysisOptions::ELEVATION, 4096.001, PileGeometry::INC_SIZE, 9.1f,
         9.11f, 0, 0.00049f, nullptr, nullptr},
        {"by 0.5 mm at 9999.99 m", AnalysisOptions::ELEVATION, 9999.99, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0, 0.0005f,
         "0.0005", "0.00098"},
        {"in 20 steps of 0.5 mm at 9999.99 m", AnalysisOptions::ELEVATION, 9999.99, PileGeometry::NUM_INC, 9.1f, 9.11f,
         20, 0.0f, "0.0005", "0.00098"},
        {"by the finest step named at 9999.99 m", AnalysisOptions::ELEVATION, 9999.99, PileGeometry::INC_SIZE, 9.1f,
         9.11f, 0, 0.00098f, nullptr, nullptr},
        {"by 1 mm at -9999.99 m", AnalysisOptions::ELEVATION, -9999.99, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0, 0.001f,
         nullptr, nullptr},
        {"by 0.1 mm at 1234.567 m", AnalysisOptions::ELEVATION, 1234.567, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0,
         0.0001f, "0.0001", "0.00013"},
        {"by the finest step named at 1234.567 m", AnalysisOptions::ELEVATION, 1234.567, PileGeometry::INC_SIZE, 9.1f,
         9.11f, 0, 0.00013f, nullptr, nullptr},
        {"by 1e-6 m in the depth datum", AnalysisOptions::DEPTH, 0.0, PileGeometry::INC_SIZE, 9.1f, 9.101f, 0, 1e-6f,
         nullptr, nullptr},
        {"by 0.5 mm at a mudline of 9999.99 m", AnalysisOptions::DEPTH, 9999.99, PileGeometry::INC_SIZE, 9.1f, 9.11f, 0,
         0.0005f, "0.0005", "0.00098"},
        {"by 0.3 mm from a ground at -4090 m to toes below -4096 m", AnalysisOptions::ELEVATION, -4090.0,
         PileGeometry::INC_SIZE, 5.0f, 7.0f, 0, 0.0003f, "0.0003", "0.00049"},
        {"by 0.3 mm from a mudline of 4090 m to toes below 4096 m", AnalysisOptions::DEPTH, 4090.0,
         PileGeometry::INC_SIZE, 5.0f, 7.0f, 0, 0.0003f, "0.0003", "0.00049"},
        {"by the finest step named below -4096 m", AnalysisOptions::ELEVATION, -4090.0, PileGeometry::INC_SIZE, 5.0f,
         7.0f, 0, 0.00049f, nullptr, nullptr},
        {"by 0.3 mm from a ground at -4090 m to toes above -4096 m", AnalysisOptions::ELEVATION, -4090.0,
         PileGeometry::INC_SIZE, 5.0f, 5.9f, 0, 0.0003f, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        const double s = row.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        auto model = CCapacityModelBuilder()
                         .Datum(row.datum)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Drained("Sand", 32.0f)
                         .Profile("BH")
                         .Layer(static_cast<float>(row.ground), "Clay")
                         .Layer(static_cast<float>(row.ground - s * 5.0), "Sand")
                         .Build();
        PileGeometry& pile = model->m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetRangeTop(row.top);
        pile.SetRangeBase(row.base);
        pile.SetIncType(row.type);
        pile.SetNumberInc(row.number);
        pile.SetIncSize(row.size);
        std::vector<std::string> errors;
        if (row.step != nullptr)
            errors.push_back(std::string("Davo: the pile lengths are ") + row.step +
                             " m apart, closer than the levels kept at the ground; the finest step there is " +
                             row.finest + " m. (Davo Properties)\r\n");
        EXPECT_EQ(PileTest::RunDataCheck(*model).m_strErrors, PileTest::NumberedErrors(errors));
    }
}

TEST(SolverCheckErrors, ProfilesOfTheStage)
{
    ExpectErrorsCheckErrors({
        {"a profile without layers",
         [](CPileData& m) {
             CSoilProfile empty;
             empty.SetName("Empty");
             m.m_Stages[0].m_SoilProfiles.push_back(empty);
             m.m_Stages[0].m_SoilProfiles.back().SetGroundWaterProfile(0);
         },
         {"Stage 0 - There are no soil layers defined in Empty. Enter at least one soil layer. (Soil Profiles)\r\n"}},
        {"toe above the top of the soil",
         [](CPileData& m) { m.m_PileGeometry.SetPileTopPosition(-10.5f); },
         {"- Davo top is protruding out of topmost soil layer. (Davo Properties)\r\n"}},
        {"toe at the top of the soil passes", [](CPileData& m) { m.m_PileGeometry.SetPileTopPosition(-10.0f); }, {}},
        {"user effective stresses all zero",
         [](CPileData& m) { m.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED); },
         {"Stage 0 - User defined effective stress profile is selected but the values are not entered in effective "
          "stress profile table. (Effective Stress Profile) \r\n"}},
        {"user effective stresses with one value",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
             Profile(m)[3].m_EffectiveStressProfile.SetHBaseStress(5e3f);
         },
         {}},
    });
}

// No ground holds a pore pressure above its total vertical stress: the check names the stage, the
// profile, the level where the effective stress is least and both stresses there.
TEST(SolverCheckErrors, PorePressureAboveTheTotalStress)
{
    // The base model: clay (18 kN/m3) 0-5 m over sand (19 kN/m3), a pile 10 m long, so 5 x 18 + 5 x 19
    // = 185 kPa of total stress at its toe; a point of 1000 kPa 20 m down gives 500 kPa there, the
    // most above the total stress (33 kPa more per metre).
    const auto water = [](std::size_t stage, const std::vector<std::pair<double, double>>& points) {
        return [=](CPileData& m) {
            if (stage >= m.m_Stages.size())
                m.m_Stages.push_back(m.m_Stages[0]);
            std::vector<PileGroundWater::Point>& kept = m.m_Stages[stage].m_GroundWater[0].m_WaterPoints;
            kept.clear();
            for (const auto& [level, pressure] : points)
                kept.emplace_back(0.0, level, pressure);
        };
    };
    const auto refusal = [](int stage, const char* where, const char* pore, const char* total) {
        return Kelm::Format("Stage %d - Soil profile BH: the vertical effective stress is negative at %s m, where the "
                            "pore pressure %s kPa exceeds the total vertical stress %s kPa. No soil holds that: check "
                            "the groundwater, the unit weights, the surcharges and the stress increments. "
                            "(Groundwater)\r\n",
                            stage, where, pore, total);
    };
    PileTest::ExpectErrors(
        [] { return PileTest::ClayOverSandModel(); },
        {
            {"1000 kPa at 20 m", water(0, {{0.0, 0.0}, {20.0, 1e6}}), {refusal(0, "depth 10", "500", "185")}},
            {"in a later stage", water(1, {{0.0, 0.0}, {20.0, 1e6}}), {refusal(1, "depth 10", "500", "185")}},
            {"in elevations",
             [&](CPileData& m) {
                 m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
                 Profile(m)[0].SetTopLevel(100.0f);
                 Profile(m)[1].SetTopLevel(95.0f);
                 water(0, {{100.0, 0.0}, {80.0, 1e6}})(m);
             },
             {refusal(0, "level 90", "500", "185")}},
            {"equal to the total stress down to the toe", water(0, {{0.0, 0.0}, {5.0, 90e3}, {10.0, 185e3}}), {}},
            {"not asked of a model the check refuses already",
             [&](CPileData& m) {
                 water(0, {{0.0, 0.0}, {20.0, 1e6}})(m);
                 m.m_AnalysisOptions.SetCalcCapacity(false);
             },
             {"Both Capacity Analysis and Settlement analysis are not selected.Select at least "
              "one.\r\n"}},
        });
}

// The refusal names its level and stresses in the units the model is shown in, not in the stored N
// and m: clay (18 kN/m3) to 5 m over sand (19 kN/m3), water rising to 1000 kPa at 20 m, least at the
// toe 10 m down: 500 kPa of pore pressure against 5 x 18 + 5 x 19 = 185 kPa.
TEST(SolverCheckErrors, ANegativeEffectiveStressIsNamedInTheModelsUnits)
{
    auto model = PileTest::ClayOverSandModel();
    model->m_Stages[0].m_GroundWater[0].m_WaterPoints = {{0.0, 0.0, 0.0}, {0.0, 20.0, 1e6}};
    const Tarko::Data::CUnit units = PileTest::UnitsApart();
    Tarko::Data::CUnit shown = units;
    const auto stress = [&](double pa) {
        return Varnek::ValueText(units.Shown(pa, Tarko::DIMENSION_STRESS), true) + " " +
               units.Label(Tarko::DIMENSION_STRESS, false, false);
    };
    const std::string expected =
        "Stage 0 - Soil profile BH: the vertical effective stress is negative at depth " +
        Varnek::ValueText(units.Shown(10.0, Tarko::DIMENSION_LENGTH), false) + " " +
        units.Label(Tarko::DIMENSION_LENGTH, false, false) + ", where the pore pressure " + stress(500e3) +
        " exceeds the total vertical stress " + stress(185e3) +
        ". No soil holds that: check the groundwater, the unit weights, the surcharges and the stress increments. "
        "(Groundwater)\r\n";
    ASSERT_NE(units.Label(Tarko::DIMENSION_STRESS, false, false), "Pa");
    EXPECT_EQ(PileTest::RunDataCheck(*model, &shown).m_strErrors, PileTest::NumberedErrors({expected}));
}

// A ground whose water carries all its weight holds no effective stress, and none below zero
// whichever way single precision keeps its levels: clay 9 m deep (19.5 kN/m3) over sand (20 kN/m3),
// the water from 0 at the ground to 9 x 19.5 = 175.5 kPa at the clay's base, a pile 12 m long. The
// ground is kept as the float nearest to it, up to half a unit in its last place above or below the
// level entered (74.6 m is kept 1.5e-6 m lower, 42.9 m as much higher), which leaves the total stress
// at the base up to 0.07 Pa short of or over the water's. Accepted in both datums at every ground,
// the water points as entered (double precision) or as a file keeps them (single); 100 Pa more water
// at the base is refused, naming the base's level as it was entered.
TEST(SolverCheckErrors, NoEffectiveStressLeftIsNotNegativeAtAnyGround)
{
    const auto clayOnWater = [](AnalysisOptions::DATUM datum, double ground, double basePressure, bool keptAsFloat) {
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        const auto kept = [&](double level) {
            return keptAsFloat ? static_cast<double>(static_cast<float>(level)) : level;
        };
        return CCapacityModelBuilder()
            .Datum(datum)
            .SingleLength(12.0f)
            .Undrained("Clay", 40e3f, 80e3f, 19500.0f)
            .Drained("Sand", 32.0f, 20000.0f)
            .Profile("BH")
            .Layer(static_cast<float>(ground), "Clay")
            .Layer(static_cast<float>(ground - s * 9.0), "Sand")
            .Groundwater({{kept(ground), 0.0}, {kept(ground - s * 9.0), basePressure}})
            .Build();
    };
    // Forty grounds from 60 m to 99.39 m, among them grounds kept above and below the level entered,
    // and the two the refusals below stand on.
    std::vector<double> grounds{74.6, 88.88, 42.9, 100.1};
    for (int k = 0; k < 40; ++k)
        grounds.push_back(60.0 + 1.01 * k);
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION})
        for (const double ground : grounds)
            for (const bool keptAsFloat : {false, true}) {
                SCOPED_TRACE(Kelm::Format("datum %d, ground %g, points kept as floats %d", static_cast<int>(datum),
                                          ground, static_cast<int>(keptAsFloat)));
                auto model = clayOnWater(datum, ground, 175.5e3, keptAsFloat);
                EXPECT_EQ(PileTest::RunDataCheck(*model).m_strErrors, PileTest::NumberedErrors({}));
            }

    // 175.6 kPa at the base: 100 Pa more than the clay's weight, a few millimetres of its water,
    // the points kept as a file keeps them. The ground of 88.88 m is kept as 88.879997 m and the
    // base of 79.88 m as 79.879997 m, exactly 9 m apart; the depths 11.11 m and 20.11 m are kept
    // 9.00000095 m apart. The effective stress is least at the base.
    const auto refusal = [](const char* where, const std::string& total) {
        return Kelm::Format("Stage 0 - Soil profile BH: the vertical effective stress is negative at %s m, where the "
                            "pore pressure 175.6 kPa exceeds the total vertical stress %s kPa. No soil holds that: "
                            "check the groundwater, the unit weights, the surcharges and the stress increments. "
                            "(Groundwater)\r\n",
                            where, total.c_str());
    };
    const struct
    {
        AnalysisOptions::DATUM datum;
        double ground;
        std::string error;
    } refused[] = {
        {AnalysisOptions::ELEVATION, 88.88, refusal("level 79.88", "175.5")},
        {AnalysisOptions::DEPTH, 11.11,
         // The clay's weight, 9 x 19.5 kPa, not that of the 9.00000095 m between the depths as kept.
         refusal("depth 20.11", "175.5")},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.error);
        auto model = clayOnWater(row.datum, row.ground, 175.6e3, true);
        EXPECT_EQ(PileTest::RunDataCheck(*model).m_strErrors, PileTest::NumberedErrors({row.error}));
    }
}

// The same where the weight of the soil changes at the least level: sand (20 kN/m3) 9 m deep over an
// undrained clay far lighter (1 kN/m3), a pile 9 m long down to the clay, 100 kPa of surcharge at
// the ground and the water from 0 at the ground to 180 kPa at the clay's top. The undrained clay
// carries the surcharge in its water too, so at its top it holds 9 x 20 + 100 - (180 + 100) = 0, the
// least (the sand there holds the 100 kPa). The rounding of the levels moves the weight of the sand
// above by the sand's own rate, 20 kN/m3 times the tolerance, and the clay below, whose top the
// level is, has no part in it: accepted in both datums at every ground, the points as entered or
// kept as a file keeps them.
TEST(SolverCheckErrors, NoEffectiveStressLeftWhereTheSoilGetsLighterIsNotNegativeAtAnyGround)
{
    std::vector<double> grounds{74.6, 88.88, 42.9, 100.1, 1234.56};
    for (int k = 0; k < 40; ++k)
        grounds.push_back(60.0 + 1.01 * k);
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION})
        for (const double ground : grounds)
            for (const bool keptAsFloat : {false, true}) {
                SCOPED_TRACE(Kelm::Format("datum %d, ground %g, points kept as floats %d", static_cast<int>(datum),
                                          ground, static_cast<int>(keptAsFloat)));
                const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
                const auto kept = [&](double level) {
                    return keptAsFloat ? static_cast<double>(static_cast<float>(level)) : level;
                };
                CCapacityModelBuilder builder;
                builder.Datum(datum)
                    .SingleLength(9.0f)
                    .Drained("Sand", 32.0f, 20000.0f)
                    .Undrained("Clay", 40e3f, 80e3f, 1000.0f)
                    .Profile("BH")
                    .Layer(static_cast<float>(ground), "Sand")
                    .Layer(static_cast<float>(ground - s * 9.0), "Clay")
                    .Groundwater({{kept(ground), 0.0}, {kept(ground - s * 9.0), 180e3}});
                CUDLSurcharges surcharge;
                surcharge.Setlevel(ground);
                surcharge.SetSurcharge(100e3);
                builder.Model().m_Stages[0].m_UDLSurcharges = {surcharge};
                auto model = builder.Build();
                EXPECT_EQ(PileTest::RunDataCheck(*model).m_strErrors, PileTest::NumberedErrors({}));
            }
}

// The refusal of a negative effective stress, as the check writes it, the stresses named in kPa.
std::string NegativeStressRefusal(const std::string& where, const std::string& pore, const std::string& total)
{
    return Kelm::Format("Stage 0 - Soil profile BH: the vertical effective stress is negative at %s m, where the "
                        "pore pressure %s kPa exceeds the total vertical stress %s kPa. No soil holds that: check the "
                        "groundwater, the unit weights, the surcharges and the stress increments. (Groundwater)\r\n",
                        where.c_str(), pore.c_str(), total.c_str());
}

// The stresses are named without the noise of the single precision they are computed in: clay of an
// undrained unit weight of 0.1 N/m3 (kept as 0.100000001 N/m3) from the ground, the water hydrostatic
// (9.81 kN/m3) from it, a pile 8 m long. At its toe the clay holds 0.1 x 8 = 0.8 Pa, 0.0008 kPa,
// against 9.81 x 8 = 78.48 kPa of water, named so in depths and at a ground of 100.1 m, never
// "0.00080000001".
TEST(SolverCheckErrors, ANegativeEffectiveStressNamesItsStressesWithoutTheirRoundingsNoise)
{
    for (const auto& [datum, ground, where] : {std::tuple{AnalysisOptions::DEPTH, 0.0, "depth 8"},
                                               std::tuple{AnalysisOptions::ELEVATION, 100.1, "level 92.1"},
                                               std::tuple{AnalysisOptions::ELEVATION, -1234.5, "level -1242.5"}}) {
        SCOPED_TRACE(where);
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        auto model = CCapacityModelBuilder()
                         .Datum(datum)
                         .SingleLength(8.0f)
                         .Undrained("Clay", 40e3f, 80e3f, 0.1f)
                         .Profile("BH")
                         .Layer(static_cast<float>(ground), "Clay")
                         .Groundwater({{ground, 0.0}, {ground - s * 20.0, 196.2e3}}, 9810.0f)
                         .Build();
        EXPECT_EQ(PileTest::RunDataCheck(*model).m_strErrors,
                  PileTest::NumberedErrors({NegativeStressRefusal(where, "78.48", "0.0008")}));
    }
}

// A layer whose top is one level with the toe (entered at 10.000001 m under a 10 m pile, depth
// datum) is read at its top, named as the toe, the deepest level read, and never 1 um above its top,
// where its own weight would count against it. By hand at 10 m:
// - undrained soil of 5 kN/m3 over drained soil of 22 kN/m3, the water from 0 at the ground to
//   360 kPa at 20 m (18 kPa per m): 5 x 10 = 50 kPa of total stress against 180 kPa of water;
// - drained sand of 20 kN/m3 over undrained clay of 18 kN/m3, 50 kPa of surcharge at the ground and the
//   water from 0 at the ground to 210 kPa at 10 m, hydrostatic below: the sand holds 200 + 50 - 210 =
//   40 kPa, the clay, whose water carries the surcharge too, 250 - 260 = -10 kPa. Were the clay's top
//   taken below the toe, no stress would be read in it and nothing refused.
TEST(SolverCheckErrors, ALayerWhoseTopIsOneLevelWithTheToeIsReadAtItsTopNamedAsTheToe)
{
    const auto twoLayers = [](bool undrainedAbove, float upper, float lower,
                              const std::vector<std::pair<double, double>>& water, double surcharge) {
        CCapacityModelBuilder builder;
        builder.SingleLength(10.0f);
        if (undrainedAbove)
            builder.Undrained("Upper", 40e3f, 80e3f, upper).Drained("Lower", 32.0f, lower);
        else
            builder.Drained("Upper", 32.0f, upper).Undrained("Lower", 40e3f, 80e3f, lower);
        builder.Profile("BH").Layer(0.0f, "Upper").Layer(10.000001f, "Lower").Groundwater(water);
        if (surcharge > 0.0) {
            CUDLSurcharges load;
            load.Setlevel(0.0);
            load.SetSurcharge(surcharge);
            builder.Model().m_Stages[0].m_UDLSurcharges = {load};
        }
        return builder.Build();
    };
    auto soft = twoLayers(true, 5000.0f, 22000.0f, {{0.0, 0.0}, {20.0, 360e3}}, 0.0);
    EXPECT_EQ(PileTest::RunDataCheck(*soft).m_strErrors,
              PileTest::NumberedErrors({NegativeStressRefusal("depth 10", "180", "50")}));
    auto clay = twoLayers(false, 20000.0f, 18000.0f, {{0.0, 0.0}, {10.0, 210e3}}, 50e3);
    EXPECT_EQ(PileTest::RunDataCheck(*clay).m_strErrors,
              PileTest::NumberedErrors({NegativeStressRefusal("depth 10", "260", "250")}));
}

// Where a groundwater point or a stress increment sets a stress at its own level, no rounding of that
// level moves it, however steeply the stress falls away beside the level: only the soil's weight above
// the level is moved by the rounding of the levels, by up to its rate (19.5 kN/m3) times the tolerance
// (4.9e-5 m at 100 m, 5.9e-4 m at 1234.56 m), a few pascals. So -1 kPa is refused at every ground,
// and none left is accepted.
//
// Water: clay 9 m deep (19.5 kN/m3) over sand (20 kN/m3), a pile 12 m long; the water from 0 at the
// ground to p at the clay's base, where the clay weighs 9 x 19.5 = 175.5 kPa, and to 80 kPa 1 mm or
// 1 cm lower. p = 176.5 kPa leaves -1 kPa at the point; below it the water falls and the soil holds
// more. The total stress named is the clay's weight above the point as kept: 19.5 kN/m3 times the
// distance from the ground as single precision keeps it to the point.
//
// Increments: dry clay (19 kN/m3) over sand, vertical increments of 0 at 4 m, v at 4.001 m and -40 kPa
// at 4.002 m. v = -(4.001 x 19 + 1) kPa leaves -1 kPa at the second increment's level, the least: the
// increment falls steeply to it from either side (at 4.002 m the clay holds 36 kPa).
TEST(SolverCheckErrors, AStressAtALevelOfItsOwnIsNotExcusedByTheRoundingOfThatLevel)
{
    struct Site
    {
        AnalysisOptions::DATUM datum;
        double ground;
        std::string point;     // the groundwater point's level, written as entered
        std::string increment; // the second increment's
    };
    const Site sites[] = {
        {AnalysisOptions::ELEVATION, 88.88, "level 79.88", "level 84.879"},
        {AnalysisOptions::ELEVATION, 1234.56, "level 1225.56", "level 1230.559"},
        {AnalysisOptions::DEPTH, 0.0, "depth 9", "depth 4.001"},
        {AnalysisOptions::DEPTH, 11.11, "depth 20.11", "depth 15.111"},
    };
    for (const Site& site : sites) {
        const double s = site.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        for (const double drop : {0.001, 0.01})
            for (const bool keptAsFloat : {false, true})
                for (const double pressure : {176.5e3, 175.5e3}) {
                    SCOPED_TRACE(Kelm::Format("%s, drop %g m, points kept as floats %d, %g Pa", site.point.c_str(),
                                              drop, static_cast<int>(keptAsFloat), pressure));
                    const auto kept = [&](double level) {
                        return keptAsFloat ? static_cast<double>(static_cast<float>(level)) : level;
                    };
                    const double point = kept(site.ground - s * 9.0);
                    auto model = CCapacityModelBuilder()
                                     .Datum(site.datum)
                                     .SingleLength(12.0f)
                                     .Undrained("Clay", 40e3f, 80e3f, 19500.0f)
                                     .Drained("Sand", 32.0f, 20000.0f)
                                     .Profile("BH")
                                     .Layer(static_cast<float>(site.ground), "Clay")
                                     .Layer(static_cast<float>(site.ground - s * 9.0), "Sand")
                                     .Groundwater({{kept(site.ground), 0.0},
                                                   {point, pressure},
                                                   {kept(site.ground - s * (9.0 + drop)), 80e3}})
                                     .Build();
                    // The point and the clay's base are one level: the clay's weight above it,
                    // 9 x 19.5 kPa, named without the rounding of the levels it is kept at.
                    const std::string errors = PileTest::RunDataCheck(*model).m_strErrors;
                    if (pressure > 176e3) {
                        EXPECT_EQ(errors,
                                  PileTest::NumberedErrors({NegativeStressRefusal(site.point, "176.5", "175.5")}));
                    } else {
                        EXPECT_EQ(errors, PileTest::NumberedErrors({}));
                    }
                }

        for (const bool negative : {true, false}) {
            const double increment = -(4.001 * 19.0 + (negative ? 1.0 : 0.0)) * 1e3;
            SCOPED_TRACE(Kelm::Format("%s, increment %g Pa", site.increment.c_str(), increment));
            auto model = CCapacityModelBuilder()
                             .Datum(site.datum)
                             .SingleLength(12.0f)
                             .Undrained("Clay", 40e3f, 80e3f, 19000.0f)
                             .Drained("Sand", 32.0f, 20000.0f)
                             .Profile("BH")
                             .Layer(static_cast<float>(site.ground), "Clay")
                             .Layer(static_cast<float>(site.ground - s * 9.0), "Sand")
                             .Build();
            for (const auto& [depth, stress] :
                 {std::pair{4.0, 0.0}, std::pair{4.001, increment}, std::pair{4.002, -40e3}}) {
                CStressIncrement row;
                row.Setlevel(site.ground - s * depth);
                row.SetVstress(stress);
                model->m_Stages[0].m_StressIncrements.push_back(row);
            }
            // 4.001 x 19 kPa of clay less the increment's 4.001 x 19 + 1 kPa.
            const std::string errors = PileTest::RunDataCheck(*model).m_strErrors;
            if (negative) {
                EXPECT_EQ(errors, PileTest::NumberedErrors({NegativeStressRefusal(site.increment, "0", "-1")}));
            } else {
                EXPECT_EQ(errors, PileTest::NumberedErrors({}));
            }
        }
    }
}

// The last groundwater point's pressure is its own at its level too, though the water below it weighs
// its unit weight: only the sand's weight above the point (20 kN/m3) is moved by rounding the levels,
// by its rate times the tolerance (1e-6 m and the spacing of the levels kept at the ground: 2^-11 m
// from 4096 m, 2^-13 m from 1024 m): 20 kN/m3 x 4.893e-4 m = 9.79 Pa at a ground of 5000 m, 20 kN/m3
// x 1.231e-4 m = 2.46 Pa at 1234.56 m. Dry sand from the ground, water from 0 at the ground to the
// sand's weight above the point plus an excess 1 m below: an excess beyond that allowance is
// refused, one within it accepted, where the water's weight (9.81 kN/m3, 4.8 and 1.2 Pa more) would
// excuse the first.
TEST(SolverCheckErrors, AStressAtTheLastGroundwaterPointIsExcusedOnlyTheSoilsRounding)
{
    const struct
    {
        double ground;
        const char* point;
        double refused; // Pa of excess
        double accepted;
    } rows[] = {{5000.0, "level 4999", 12.0, 6.0}, {1234.56, "level 1233.56", 3.0, 1.5}};
    for (const auto& row : rows)
        for (const bool refused : {true, false}) {
            const double excess = refused ? row.refused : row.accepted;
            SCOPED_TRACE(::testing::Message() << row.ground << ", excess " << excess << " Pa");
            const double level = row.ground - 1.0;
            // The sand's weight above the point, from the ground as the layer keeps it.
            const double total = 20000.0 * (static_cast<double>(static_cast<float>(row.ground)) - level);
            const double pressure = total + excess;
            auto model = CCapacityModelBuilder()
                             .Datum(AnalysisOptions::ELEVATION)
                             .SingleLength(12.0f)
                             .Drained("Sand", 32.0f, 20000.0f)
                             .Profile("BH")
                             .Layer(static_cast<float>(row.ground), "Sand")
                             .Groundwater({{row.ground, 0.0}, {level, pressure}})
                             .Build();
            const std::string errors = PileTest::RunDataCheck(*model).m_strErrors;
            if (refused)
                // The point's own pressure as entered; 1 m of sand, 20 kPa, as the total.
                EXPECT_EQ(errors,
                          PileTest::NumberedErrors({NegativeStressRefusal(row.point, KiloPascals(pressure), "20")}));
            else
                EXPECT_EQ(errors, PileTest::NumberedErrors({}));
        }
}

// Between two stress increments' levels the increments change by their slope, which the rounding of
// the levels moves like the soil's weight: 400 kPa at 2 m below a ground of 5000 m and none at the
// ground change by 200 kPa/m, at the groundwater point 1 m down, where the water's pressure is its
// own, strictly between them. The tolerance there is 1e-6 + 2^-11 = 4.893e-4 m (single precision
// keeps levels 2^-11 m apart there). In dry sand (20 kN/m3) the increments load the total stress
// alone: (20 + 200) kN/m3 of it, 107.6 Pa. In undrained clay (19.5 kN/m3) at the last point they load
// the water too: (19.5 + 200 + 200) kN/m3 of it, 205.3 Pa. The water at the point exceeds the soil's
// and the increment's stresses there by an excess: within the allowance it is accepted, beyond it
// refused; without the increments' rate in either stress (the soil's alone allows 9.8 and 9.5 Pa)
// the accepted excess would be refused.
TEST(SolverCheckErrors, ALevelBetweenTwoStressIncrementsIsExcusedTheirRateInTheTotalStressAndThePorePressure)
{
    const struct
    {
        const char* note;
        bool undrained;
        double accepted; // Pa of excess
        double refused;
    } rows[] = {{"dry sand: the total stress's rate", false, 80.0, 130.0},
                {"undrained clay at the last point: the total stress's and the pore pressure's", true, 180.0, 240.0}};
    constexpr double ground = 5000.0;
    for (const auto& row : rows)
        for (const bool refused : {true, false}) {
            const double excess = refused ? row.refused : row.accepted;
            SCOPED_TRACE(::testing::Message() << row.note << ", excess " << excess << " Pa");
            const double weight = row.undrained ? 19500.0 : 20000.0;
            // The water from nothing at the ground to the soil's weight 1 m down and the excess; in
            // undrained clay the increment at the point loads the water as it loads the soil.
            const double pressure = weight + excess + (row.undrained ? 0.0 : 200e3);
            CCapacityModelBuilder builder;
            builder.Datum(AnalysisOptions::ELEVATION).SingleLength(12.0f);
            if (row.undrained)
                builder.Undrained("Clay", 40e3f, 80e3f, static_cast<float>(weight))
                    .Profile("BH")
                    .Layer(5000.0f, "Clay");
            else
                builder.Drained("Sand", 32.0f, static_cast<float>(weight)).Profile("BH").Layer(5000.0f, "Sand");
            builder.Groundwater({{ground, 0.0}, {ground - 1.0, pressure}});
            auto model = builder.Build();
            for (const auto& [depth, stress] : {std::pair{0.0, 0.0}, std::pair{2.0, 400e3}}) {
                CStressIncrement increment;
                increment.Setlevel(ground - depth);
                increment.SetVstress(stress);
                model->m_Stages[0].m_StressIncrements.push_back(increment);
            }
            const std::string errors = PileTest::RunDataCheck(*model).m_strErrors;
            if (refused)
                EXPECT_NE(errors.find("the vertical effective stress is negative at level 4999 m"), std::string::npos)
                    << errors;
            else
                EXPECT_EQ(errors, PileTest::NumberedErrors({}));
        }
}

// A refusal names its level in the figures of the values the level is made from, not in those of
// single precision: the toe of a pile 16.37 m long below a ground of 100.1 m, which single precision
// leaves at 83.7299976 m, is "level 83.73". Clay (19 kN/m3) under artesian water of 25 kPa per metre
// (1 MPa at 40 m below the ground) holds less the deeper it lies, least at the deepest level read:
// the toe, or an IS 2911 critical depth of 15 diameters of 0.6 m (9 m below the ground) below it.
TEST(SolverCheckErrors, ARefusalNamesItsLevelInTheFiguresOfTheValuesItIsMadeFrom)
{
    struct Row
    {
        AnalysisOptions::DATUM datum;
        double ground;
        float top;    // the pile top position below the ground
        float length; // of the pile
        bool criticalDepth;
        const char* where;
    };
    const Row rows[] = {
        {AnalysisOptions::ELEVATION, 100.1, 0.0f, 16.37f, false, "level 83.73"},
        {AnalysisOptions::ELEVATION, 100.1, 0.25f, 12.34f, false, "level 87.51"},
        {AnalysisOptions::ELEVATION, 42.9, 0.0f, 16.37f, false, "level 26.53"},
        {AnalysisOptions::ELEVATION, 1234.56, 0.0f, 16.37f, false, "level 1218.19"},
        {AnalysisOptions::ELEVATION, -15.3, 1.5f, 16.37f, false, "level -33.17"},
        {AnalysisOptions::ELEVATION, 5000.0, 0.0f, 16.375f, false, "level 4983.625"},
        {AnalysisOptions::DEPTH, 11.11, 0.0f, 16.37f, false, "depth 27.48"},
        {AnalysisOptions::DEPTH, 0.0, 2.2f, 7.7f, false, "depth 9.9"},
        {AnalysisOptions::ELEVATION, 100.1, 0.0f, 5.0f, true, "level 91.1"},
        {AnalysisOptions::DEPTH, 11.11, 0.0f, 5.0f, true, "depth 20.11"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        const double s = row.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        CCapacityModelBuilder builder;
        builder.Datum(row.datum)
            .PileTop(row.top)
            .SingleLength(row.length)
            .Undrained("Clay", 40e3f, 80e3f, 19000.0f)
            .Profile("BH")
            .Layer(static_cast<float>(row.ground), "Clay")
            .Groundwater({{row.ground, 0.0}, {row.ground - s * 40.0, 1e6}});
        if (row.criticalDepth) {
            builder.CodeBased(AnalysisOptions::IS2911);
            auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
            code.SetUseNumDiainCriticalDepth(true);
            code.SetCriticalDepth(15.0);
        }
        auto model = builder.Build();
        const CAnalCheckResult result = PileTest::RunDataCheck(*model);
        EXPECT_EQ(result.m_nErrors, 1) << result.m_strErrors;
        EXPECT_NE(result.m_strErrors.find(
                      Kelm::Format("the vertical effective stress is negative at %s m, where", row.where)),
                  std::string::npos)
            << result.m_strErrors;
    }
}

TEST(SolverCheckErrors, ConflictingPrescribedDisplacements)
{
    auto loads = [](std::vector<std::pair<double, double>> rows) {
        return [rows](CPileData& m) {
            for (const auto& [level, displacement] : rows) {
                CPileSoilInterfaceData item("Load");
                item.SetLevel(level);
                item.SetPrescribedSoilDisplacement(displacement);
                m.m_Stages[0].m_AppliedLoads.push_back(item);
            }
        };
    };
    // The level named as the first of the two was entered, never rounded to one nobody entered.
    const auto at = [](const char* level) {
        return std::string("Multiple applied displacement entries are made at level  ") + level + " in stage 0.\r\n";
    };
    const std::string conflict = at("4");
    // At 5000 m single precision keeps levels 2^-11 m = 0.49 mm apart: 5000.0002 m is kept as 5000 m,
    // 5000.001 m as another level.
    const std::string deep = at("5000");
    ExpectErrorsCheckErrors({
        {"4.000 and 4.000004 differ", loads({{4.0, 0.01}, {4.000004, 0.02}}), {conflict}},
        {"5000 and 5000.0002, one level there", loads({{5000.0, 0.01}, {5000.0002, 0.02}}), {deep}},
        {"5000 and 5000.001 are two levels", loads({{5000.0, 0.01}, {5000.001, 0.02}}), {}},
        {"5000 and 5000.01 are two levels", loads({{5000.0, 0.01}, {5000.01, 0.02}}), {}},
        {"a third at that level", loads({{4.0, 0.01}, {4.000004, 0.02}, {4.0, 0.03}}), {conflict}},
        {"equal displacements", loads({{4.0, 0.01}, {4.000004, 0.01}}), {}},
        {"displacements within 1e-5", loads({{4.0, 0.01}, {4.0, 0.010005}}), {}},
        {"levels 2e-5 apart", loads({{4.0, 0.01}, {4.00002, 0.02}}), {}},
        {"9868.766 and 9868.766004, not 9868.77", loads({{9868.766, 0.01}, {9868.766004, 0.02}}), {at("9868.766")}},
        {"-12.3456 twice", loads({{-12.3456, 0.01}, {-12.3456, 0.02}}), {at("-12.3456")}},
    });
}

// Values a file written elsewhere may hold that the windows and automation refuse: the check reports
// each, where before the run went on (a model factor of 0 gave a NaN design capacity, -1 a negative
// one, an infinite surcharge an infinite stress, a unit weight of 0 no overburden at all).
TEST(SolverCheckErrors, InputValuesNoAnalysisCanTake)
{
    auto eurocode = [](AnalysisOptions::DESIGN_CODE kind, double modelFactor) {
        return [=](CPileData& m) {
            m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
            m.m_AnalysisOptions.SetDesCode(kind);
            m.ResetMaterialFactorSets();
            auto& code = dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode);
            code.SetModelPileProcedure(false);
            code.SetModelFactor(modelFactor);
        };
    };
    auto ukFactors = [&](double a1, double a2, bool bs8004, double shaftOnly) {
        return [=](CPileData& m) {
            eurocode(AnalysisOptions::EC7_UK, 1.0)(m);
            auto& code = dynamic_cast<CEC7_UK&>(*m.m_AnalysisOptions.m_pDesignCode);
            code.SetA1_NSF_Factor(a1);
            code.SetA2_NSF_Factor(a2);
            code.SetBS8004SLS_Active(bs8004);
            code.SetShaftFoS_Comp(shaftOnly);
            code.SetShaftFoS_Tens(shaftOnly);
        };
    };
    const std::string ec7 = "Eurocode 7: ";
    static const double nan = std::nan("");
    ExpectErrorsCheckErrors({
        {"EC7 model factor 0",
         eurocode(AnalysisOptions::EC7, 0.0),
         {ec7 + "model factor 0 is outside its range 1 to 10. (Capacity Data)\r\n"}},
        {"EC7 model factor -1",
         eurocode(AnalysisOptions::EC7, -1.0),
         {ec7 + "model factor -1 is outside its range 1 to 10. (Capacity Data)\r\n"}},
        {"EC7 model factor 1e-30",
         eurocode(AnalysisOptions::EC7, 1e-30),
         {ec7 + "model factor 1e-30 is outside its range 1 to 10. (Capacity Data)\r\n"}},
        {"EC7 model factor NaN",
         eurocode(AnalysisOptions::EC7, nan),
         {ec7 + "model factor is not a finite number. (Capacity Data)\r\n"}},
        {"EC7 model factors 1 and 10 pass", eurocode(AnalysisOptions::EC7, 10.0), {}},
        {"the model-pile procedure's factor is 1 whatever is stored",
         [&](CPileData& m) {
             eurocode(AnalysisOptions::EC7, 0.0)(m);
             dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(true);
         },
         {}},
        {"UK annex: negative skin friction factors below 1",
         ukFactors(0.0, 0.9, false, 0.0),
         {ec7 + "partial factor on negative skin friction (A1) 0 is outside its range 1 to 10. (Capacity Data)\r\n",
          ec7 + "partial factor on negative skin friction (A2) 0.9 is outside its range 1 to 10. (Capacity "
                "Data)\r\n"}},
        {"UK annex: shaft-only factors of 0 while they are used",
         ukFactors(1.0, 1.0, true, 0.0),
         {ec7 + "shaft only resistance factor (compression) 0 is outside its range 1 to 10. (Capacity Data)\r\n",
          ec7 + "shaft only resistance factor (tension) 0 is outside its range 1 to 10. (Capacity Data)\r\n"}},
        {"UK annex: shaft-only factors unused", ukFactors(1.0, 1.0, false, 0.0), {}},
        {"working load: a global factor of safety of 0 and a partial one of 0.5",
         [](CPileData& m) {
             AnalysisOptions& options = m.m_AnalysisOptions;
             options.SetDesignOp(AnalysisOptions::WORKING_LOAD);
             options.SetWLCalcComp(true);
             options.SetGlobalFOS_WL(true);
             options.SetGlobalFos_WL(0.0f);
             options.SetPartialFOS_WL(true);
             options.SetPartialSF_WL(0.5f);
         },
         {"Working load: global factor of safety 0 is outside its range 1 to 10. (Capacity Data)\r\n",
          "Working load: partial factor of safety on shaft 0.5 is outside its range 1 to 10. (Capacity Data)\r\n"}},
        {"design resistance: model factors of 0 and NaN",
         [&](CPileData& m) {
             AnalysisOptions& options = m.m_AnalysisOptions;
             options.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             options.SetDRCalcComp(true);
             options.SetModelComp(0.0);
             options.SetDRCalcTens(true);
             options.SetModelTens(nan);
         },
         {"Design resistance: model factor (compression) 0 is outside its range 0.1 to 10. (Capacity Data)\r\n",
          "Design resistance: model factor (tension) is not a finite number. (Capacity Data)\r\n"}},
        {"unit weights of 0 and below, and NaN",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetUnitWeight(0.0f);
             m.m_DrainedMaterials[1].SetUnitWeight(-18e3f);
             m.m_UndrainedMaterials[1].SetUnitWeight(std::nanf(""));
         },
         {"Undrained material 1 (Clay): the unit weight 0 N/m3 should be greater than zero. (Material "
          "Properties)\r\n",
          "Undrained material 2 (Silt): unit weight is not a finite number. (Undrained Materials)\r\n",
          "Drained material 2 (Gravel): the unit weight -18000 N/m3 should be greater than zero. (Material "
          "Properties)\r\n"}},
        {"a unit weight of 0 under the user's own effective stresses",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
             for (CSoilProfile& profile : m.m_Stages[0].m_SoilProfiles)
                 for (PileGeoLayer& layer : profile.GetLayersArray())
                     layer.m_EffectiveStressProfile.SetVTopStress(1.0f);
             m.m_UndrainedMaterials[0].SetUnitWeight(0.0f);
         },
         {}},
        {"a material factor below 1 divides by less than the codes allow",
         [](CPileData& m) {
             m.m_UndrainedMaterials[0].SetQsFactor(0, 0.5f);
             m.m_DrainedMaterials[0].SetQbFactor(0, 0.0f);
         },
         {"Undrained material 1 (Clay): qs factor of set M1 0.5 is outside its range 1 to 10. (Undrained "
          "Materials)\r\n",
          "Drained material 1 (Sand): qb factor of set M1 0 is outside its range 1 to 10. (Drained Materials)\r\n"}},
        {"infinite and NaN inputs of the stage",
         [](CPileData& m) {
             CStageData& stage = m.m_Stages[0];
             stage.m_UDLSurcharges.resize(1);
             stage.m_UDLSurcharges[0].SetSurcharge(HUGE_VAL);
             stage.m_AppliedLoads.resize(1);
             stage.m_AppliedLoads[0].SetAppliedLoad(nan);
             m.m_DrainedMaterials[0].SetBeta(std::nanf(""));
         },
         {"Drained material 1 (Sand): beta is not a finite number. (Drained Materials)\r\n",
          "Stage 0 - Surcharge 1: pressure is not a finite number. (UDL Surcharges)\r\n",
          "Stage 0 - Applied load 1: load is not a finite number. (Applied Loads & Displacements)\r\n"}},
        // The tables hold these to 1e10 kPa (kN) either way and a load factor to 10: a file beyond
        // them held what no window takes.
        {"ground stresses, a level and a load factor beyond their tables' ranges",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
             m.m_Stages[0].m_SoilProfiles[0][0].m_EffectiveStressProfile.SetHBaseStress(17592186044416.0f); // 2^44
             CStageData& stage = m.m_Stages[0];
             stage.m_UDLSurcharges.resize(1);
             stage.m_UDLSurcharges[0].SetSurcharge(1e13);
             stage.m_UDLSurcharges[0].Setlevel(-2e10);
             stage.m_StressIncrements.resize(1);
             stage.m_StressIncrements[0].SetVstress(-1.5e13);
             stage.m_AppliedLoads.resize(1);
             stage.m_AppliedLoads[0].ResetActionFactors(2);
             stage.m_AppliedLoads[0].SetLoadFactorSet(1, 11.0);
         },
         {"Stage 0 - Layer 1 in BH: horizontal stress at the base 1.7592186e+13 is outside its range "
          "-1e+13 to 1e+13. (Soil Profiles)\r\n",
          "Stage 0 - Surcharge 1: level -2e+10 is outside its range -1e+10 to 1e+10. (UDL "
          "Surcharges)\r\n",
          "Stage 0 - Stress increment 1: vertical stress -1.5e+13 is outside its range -1e+13 to "
          "1e+13. (Stress Increment)\r\n",
          "Stage 0 - Applied load 1: load factor 11 is outside its range 0 to 10. (Applied Loads & "
          "Displacements)\r\n"}},
    });
}

TEST(SolverCheckErrors, HollowSections)
{
    auto hollow = [](float diameter, float shaftWall, float baseWall, int circular) {
        return [=](CPileData& m) {
            m.m_PileGeometry.SetSolid(0);
            m.m_PileGeometry.SetCircular(circular);
            CPileCrossSectionDim& section = m.m_PileGeometry.GetPileDimArray()[0];
            section.SetShaftDia(diameter);
            section.SetSideWidth(diameter);
            section.SetShaftWallThickness(shaftWall);
            section.SetBaseWallThickness(baseWall);
        };
    };
    ExpectErrorsCheckErrors({
        {"base wall of half the diameter",
         hollow(0.6f, 0.05f, 0.3f, 1),
         {"Davo cross section 1: The base wall thickness is greater than or equal to the shaft radius. \r\n"}},
        {"base wall just below half", hollow(0.6f, 0.05f, 0.29999f, 1), {}},
        {"square section, both walls",
         hollow(0.5f, 0.25f, 0.3f, 0),
         {"Davo cross section 1: The base wall thickness is greater than or equal to half the side width. \r\n",
          "Davo cross section 1: The shaft wall thickness is greater than or equal to half the side width. \r\n"}},
        {"Eurocode 7, bored hollow pile",
         [&](CPileData& m) {
             hollow(0.6f, 0.05f, 0.05f, 1)(m);
             m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
             m.m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7_UK);
             dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetPileType(CEC7::BORED);
         },
         {"Only driven pile type can be specified for hollow piles. \r\n"}},
        {"Eurocode 7, driven hollow pile",
         [&](CPileData& m) {
             hollow(0.6f, 0.05f, 0.05f, 1)(m);
             m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
             dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetPileType(CEC7::DRIVEN);
         },
         {}},
    });
}

TEST(SolverCheckErrors, StressIncrementsOfTheCurrentStage)
{
    auto increments = [](std::vector<double> levels, int stage) {
        return [levels, stage](CPileData& m) {
            m.m_Stages.resize(2, m.m_Stages[0]);
            for (const double level : levels) {
                CStressIncrement increment;
                increment.Setlevel(level);
                m.m_Stages[static_cast<std::size_t>(stage)].m_StressIncrements.push_back(increment);
            }
            m.m_iCurrentStage = 1;
        };
    };
    const std::string order = "Stress increment data should be entered from higher elevation to lower elevation. \r\n";
    ExpectErrorsCheckErrors({
        {"depths 3, 1, 2, 0: two offending pairs", increments({3.0, 1.0, 2.0, 0.0}, 1), {order, order}},
        {"depths in order", increments({0.0, 1.0, 1.0, 2.0}, 1), {}},
        // Single precision keeps levels 2^-11 m = 0.49 mm apart at 4096 m, and 4096.0009 m as
        // 4096.001 m is kept: one level, as the water points and layer tops compare. At 1234.56 m it
        // keeps them 0.12 mm apart, and a row 0.5 mm shallower is another level.
        {"a row 0.1 mm shallower, kept as the one before: at its level", increments({4096.001, 4096.0009}, 1), {}},
        {"a row 0.5 mm shallower than the one before", increments({1234.56, 1234.5595}, 1), {order}},
        {"a row 1 cm shallower than the one before", increments({1234.56, 1234.55}, 1), {order}},
        {"another stage is not examined", increments({3.0, 1.0}, 0), {}},
    });
}

} // namespace
