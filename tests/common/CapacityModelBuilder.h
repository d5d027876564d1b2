// Test helper: pile models for the capacity and settlement analyses, built in code.
#pragma once

#include "engine/model/PileData.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace PileTest {

// Builds a model of one stage, call by call:
//
//   auto model = CCapacityModelBuilder()
//                    .Datum(AnalysisOptions::ELEVATION)
//                    .Undrained("Clay", 40e3, 80e3)
//                    .Drained("Sand", 32.0f)
//                    .Profile("Borehole 1").Layer(10.0f, "Clay").Layer(2.0f, "Sand")
//                    .Groundwater({{8.0, 0.0}, {-20.0, 280e3}})
//                    .Build();
//
// A new builder starts from a fresh CPileData with datum DEPTH, the working-load method, one solid
// circular cross-section 0.6 m wide, a single length of 10 m, the pile top at 0 and no soil profile.
// Layers and groundwater go to the last profile added; materials are referred to by name, and their
// 1-based numbers are their places in the undrained or drained list. Anything not covered here is
// reached through Model().
class CCapacityModelBuilder
{
public:
    CCapacityModelBuilder() : m_Model(std::make_unique<CPileData>())
    {
        m_Model->m_Stages.at(0).m_SoilProfiles.clear();
        m_Model->m_Stages.at(0).m_GroundWater.clear();
        Datum(AnalysisOptions::DEPTH);
        SolidCircular(0.6f);
        SingleLength(10.0f);
        PileTop(0.0f);
    }

    CPileData& Model() { return *m_Model; }

    // ---- Options ----

    CCapacityModelBuilder& Datum(AnalysisOptions::DATUM datum)
    {
        m_Model->m_AnalysisOptions.SetDatum(datum);
        return *this;
    }
    CCapacityModelBuilder& WorkingLoad() { return Method(AnalysisOptions::WORKING_LOAD); }
    CCapacityModelBuilder& DesignResistance(bool limitedByMaterialStrength = false)
    {
        m_Model->m_AnalysisOptions.SetCompressiveCapacityLimitedByPileMaterialStrength(limitedByMaterialStrength);
        return Method(AnalysisOptions::DESIGN_RESISTANCE);
    }
    // The code-based method with a fresh design-code object of the code.
    CCapacityModelBuilder& CodeBased(AnalysisOptions::DESIGN_CODE code)
    {
        Method(AnalysisOptions::CODE_BASED);
        m_Model->m_AnalysisOptions.SetDesCode(code);
        return *this;
    }
    CGeoPileCode& DesignCode() { return *m_Model->m_AnalysisOptions.m_pDesignCode; }

    // ---- Pile ----

    // One solid circular section of the given diameter (m), carried as its single (depth, size) pair.
    CCapacityModelBuilder& SolidCircular(float diameter)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.SetSolid(1);
        pile.SetCircular(1);
        pile.GetPileDimArray().assign(1, SolidSection(diameter));
        return *this;
    }
    // One open circular section: outer diameter and wall thickness (m).
    CCapacityModelBuilder& HollowCircular(float diameter, float wall)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.SetSolid(0);
        pile.SetCircular(1);
        pile.GetPileDimArray().assign(1, HollowSection(diameter, wall));
        return *this;
    }
    // A further cross-section of the pile's kind: the diameter, and the wall of a hollow pile.
    CCapacityModelBuilder& AddSection(float diameter, float wall = 0.0f)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.GetPileDimArray().push_back(pile.GetSolid() == 0 ? HollowSection(diameter, wall) : SolidSection(diameter));
        return *this;
    }
    // Depth of the pile head below the top of the highest layer (m; negative above it).
    CCapacityModelBuilder& PileTop(float position)
    {
        m_Model->m_PileGeometry.SetPileTopPosition(position);
        return *this;
    }
    CCapacityModelBuilder& SingleLength(float length)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.SetCalcProf(0);
        pile.SetPileBaseDepth(length);
        return *this;
    }
    // Lengths from shortest to longest in the given number of equal increments.
    CCapacityModelBuilder& LengthRange(float shortest, float longest, int increments)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetRangeTop(shortest);
        pile.SetRangeBase(longest);
        pile.SetIncType(PileGeometry::NUM_INC);
        pile.SetNumberInc(increments);
        return *this;
    }
    // Lengths from shortest on, by the given increment (m), not beyond longest.
    CCapacityModelBuilder& LengthRangeBySize(float shortest, float longest, float increment)
    {
        PileGeometry& pile = m_Model->m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetRangeTop(shortest);
        pile.SetRangeBase(longest);
        pile.SetIncType(PileGeometry::INC_SIZE);
        pile.SetIncSize(increment);
        return *this;
    }

    // ---- Materials ----

    // An undrained material: undrained shear strength at a layer's top and base (Pa), unit weight (N/m3).
    CCapacityModelBuilder& Undrained(const std::string& name, float cuTop, float cuBase, float unitWeight = 18000.0f)
    {
        PileUndrainedMaterial material;
        material.SetName(name);
        material.SetCuTop(cuTop);
        material.SetCuBase(cuBase);
        material.SetUnitWeight(unitWeight);
        m_Model->m_UndrainedMaterials.push_back(material);
        return *this;
    }
    // A drained material: friction angle (degrees) and unit weight (N/m3).
    CCapacityModelBuilder& Drained(const std::string& name, float phi, float unitWeight = 19000.0f)
    {
        PileDrainedMaterial material;
        material.SetName(name);
        material.SetPhi(phi);
        material.SetUnitWeight(unitWeight);
        m_Model->m_DrainedMaterials.push_back(material);
        return *this;
    }

    // ---- Soil profiles of the stage ----

    CCapacityModelBuilder& Profile(const std::string& name)
    {
        CSoilProfile profile;
        profile.SetName(name);
        Stage().m_SoilProfiles.push_back(profile);
        return *this;
    }
    // A layer of the last profile, its top at the level (datum coordinate), of the named material
    // (undrained or drained); positiveFriction false makes a negative-skin-friction layer.
    CCapacityModelBuilder& Layer(float topLevel, const std::string& material, bool positiveFriction = true)
    {
        const auto [type, number] = FindMaterial(material);
        return AddLayer(topLevel, type, number, positiveFriction);
    }
    // A layer of air or void (material type 3).
    CCapacityModelBuilder& VoidLayer(float topLevel) { return AddLayer(topLevel, 3, 0, true); }
    // A groundwater profile of the stage, points (level, pore pressure Pa) from the top, used by the
    // last soil profile.
    CCapacityModelBuilder& Groundwater(const std::vector<std::pair<double, double>>& points,
                                       float unitWeight = 10000.0f)
    {
        PileGroundWater water;
        water.SetName("Groundwater " + std::to_string(Stage().m_GroundWater.size() + 1));
        water.SetUnitWeight(unitWeight);
        for (const auto& [level, pressure] : points)
            water.m_WaterPoints.emplace_back(0.0, level, pressure);
        Stage().m_GroundWater.push_back(water);
        LastProfile().SetGroundWaterProfile(static_cast<int>(Stage().m_GroundWater.size()) - 1);
        return *this;
    }

    // A row of the stage's applied loads and prescribed soil displacements: level (datum
    // coordinate), load (N) and displacement (m).
    CCapacityModelBuilder& LoadRow(double level, double load, double displacement)
    {
        CPileSoilInterfaceData row;
        row.SetLevel(level);
        row.SetAppliedLoad(load);
        row.SetPrescribedSoilDisplacement(displacement);
        Stage().m_AppliedLoads.push_back(row);
        return *this;
    }

    // The model, its materials' factor tables sized for the method, and its results sized as the
    // application sizes them before a run (see SizeResultsForRun). The builder is spent.
    std::unique_ptr<CPileData> Build()
    {
        m_Model->ResetMaterialFactorSets();
        m_Model->ResetActionFactorSets();
        SizeResultsForRun(*m_Model);
        return std::move(m_Model);
    }

    // One stage result per stage and, in each, one soil-profile result per soil profile of the stage.
    static void SizeResultsForRun(CPileData& model)
    {
        model.m_StageResults.resize(model.m_Stages.size());
        for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage)
            model.m_StageResults[stage].m_SoilProfileResults.resize(model.m_Stages[stage].m_SoilProfiles.size());
    }

private:
    CCapacityModelBuilder& Method(AnalysisOptions::CALC_METH method)
    {
        m_Model->m_AnalysisOptions.SetDesignOp(method);
        return *this;
    }

    CStageData& Stage() { return m_Model->m_Stages.at(0); }

    CSoilProfile& LastProfile()
    {
        if (Stage().m_SoilProfiles.empty())
            throw std::logic_error("add a soil profile before its layers and groundwater");
        return Stage().m_SoilProfiles.back();
    }

    CCapacityModelBuilder& AddLayer(float topLevel, int type, int number, bool positiveFriction)
    {
        PileGeoLayer layer;
        layer.SetTopLevel(topLevel);
        layer.SetMaterialType(type);
        layer.SetMaterial(number);
        layer.SetNegSF(positiveFriction ? 1 : 0);
        LastProfile().GetLayersArray().push_back(layer);
        return *this;
    }

    // Material type (1 undrained, 2 drained) and 1-based number of a material named so.
    std::pair<int, int> FindMaterial(const std::string& name) const
    {
        for (std::size_t i = 0; i < m_Model->m_UndrainedMaterials.size(); ++i) {
            if (m_Model->m_UndrainedMaterials[i].Name() == name)
                return {1, static_cast<int>(i) + 1};
        }
        for (std::size_t i = 0; i < m_Model->m_DrainedMaterials.size(); ++i) {
            if (m_Model->m_DrainedMaterials[i].Name() == name)
                return {2, static_cast<int>(i) + 1};
        }
        throw std::logic_error("no material named " + name);
    }

    static CPileCrossSectionDim SolidSection(float diameter)
    {
        CPileCrossSectionDim section;
        section.SetShaftDia(diameter);
        section.SetSideWidth(diameter);
        section.SetUniformSection(true);
        section.m_VaryingCrossSections.assign(1, {0.0, diameter});
        return section;
    }

    static CPileCrossSectionDim HollowSection(float diameter, float wall)
    {
        CPileCrossSectionDim section;
        section.SetShaftDia(diameter);
        section.SetSideWidth(diameter);
        section.SetShaftWallThickness(wall);
        section.SetBaseWallThickness(wall);
        section.SetUniformSection(true);
        return section;
    }

    std::unique_ptr<CPileData> m_Model;
};

// The bored pile of the examples: 0.9 m wide and 20 m long in clay over sand (sand from 8 m), the
// groundwater at the surface, a working load of 2 MN at the head.
inline CCapacityModelBuilder BoredPileInClayAndSand()
{
    CCapacityModelBuilder builder;
    builder.SolidCircular(0.9f)
        .SingleLength(20.0f)
        .Undrained("Firm clay", 50e3f, 90e3f, 19000.0f)
        .Drained("Dense sand", 34.0f, 20000.0f)
        .Profile("BH1")
        .Layer(0.0f, "Firm clay")
        .Layer(8.0f, "Dense sand")
        .Groundwater({{0.0, 0.0}, {40.0, 392.4e3}})
        .LoadRow(0.0, 2.0e6, 0.0);
    return builder;
}

// One stage, two profiles: "A" all sand, "B" clay (undrained material 1) over sand (drained material 1)
// from 5 m down; the stage results sized for both profiles.
inline std::unique_ptr<CPileData> TwoProfileModel()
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

} // namespace PileTest
