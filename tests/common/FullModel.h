// Test helper: a pile model with every kind of record present and filled with values away from the defaults.
#pragma once

#include "engine/design/EC7_UK.h"
#include "engine/model/PileData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The model is consistent, so that later operations (post-load processing, analyses, views) can work
// on it as it stands: the datum is DEPTH (levels are depths, growing downwards), the method is code
// based with the UK annex (two material and two action factor sets), every layer refers to a material
// that exists and every soil profile to a groundwater profile of its stage, every material to a curve
// of the global t-z and tip-load indexes. It is not expanded into cyclic sub-stages.
//
// Members no file form stores (the geometry's design materials, the editable flags of the
// load-transfer curves, the template curves) keep their defaults, so each record reads back equal to
// what was written; so does the geometry's automatic plugging (on), which files hold only when it is off.
namespace PileTest {

// Builds one fixed set of values from the single record up: small functions return a section,
// material, layer, load row or result by value, larger ones gather these into stages and stage
// results, and FillFullModel puts them together in a CPileData. The figures are constants or
// follow from the arguments, so repeated calls give the same model. Records are tied together by
// number, not by pointer: a layer names a material by type and 1-based position, a soil profile
// names its groundwater by 0-based position, and a material names its curves by global index.
// Reordering or lengthening a list in one function can therefore redirect a reference written in
// another.
inline constexpr int kFullSections = 2; // cross-sections of the pile
// Sizes the factor arrays of the materials and the load rows, and is the set count of a capacity
// level. Several places still write sets 0 and 1 by hand (the Nc and Nq factors, the load factors,
// the lists in FullLoadResult), so a change here means changing those too.
inline constexpr int kFullMaterialFactorSets = 2;

// Empties every list a capacity level holds per factor set, its criteria and its Bolton iterations,
// with its count of factor sets.
inline void EmptyFactorSetLists(CLoadResult& level)
{
    // Walks pointers to the members, so that the level's own lists are cleared and not copies. The
    // first fifteen are the lists FullLoadResult fills in its loop, and the last two are the
    // criteria it sets separately; a list added there belongs here as well.
    for (CLoadResult::CValueList* list :
         {&level.IntNegSFSets, &level.IntNegSFAutoSets, &level.ExtNegSFSets, &level.IntSFSets, &level.IntSFAutoSets,
          &level.ExtSFSets, &level.EndBearTopSets, &level.EndBearSets, &level.PlugEndBearTopSets,
          &level.PlugEndBearSets, &level.AkSets, &level.BkSets, &level.AlphaTSets, &level.NqSets, &level.Nq_starSets,
          &level.DesignCapCriteria, &level.DesignCapTensionCriteria})
        list->clear();
    // The count goes to zero together with the lists, so that it does not promise sets that are no
    // longer there.
    level.NumFactorSets = 0;
    level.BoltonIterations.clear();
    level.BoltonIterationSets.clear();
}

inline AnalysisOptions FullAnalysisOptions()
{
    AnalysisOptions options;
    options.SetDesignOp(AnalysisOptions::CODE_BASED);
    options.SetDesCode(AnalysisOptions::EC7_UK);
    // The code must be chosen before this line: the cast is to a reference, so it throws
    // std::bad_cast if the object behind m_pDesignCode is not a CEC7_UK. The setters below then
    // change that object itself, not a copy.
    auto& uk = dynamic_cast<CEC7_UK&>(*options.m_pDesignCode);
    uk.SetA1_NSF_Factor(1.3);
    uk.SetA2_NSF_Factor(1.05);
    uk.SetShaftOnlyFactorComp(1.7);
    uk.SetShaftOnlyFactorTens(2.1);
    uk.SetPileType(CEC7::BORED);
    options.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetCalcSettlements(true);
    options.SetEStress(AnalysisOptions::USER_DEFINED);
    options.SetDatum(AnalysisOptions::DEPTH);
    // Matches the two soil profiles FullStage puts into a stage and the two profile results in
    // FullStageResults.
    options.m_iNumProfiles = 2;
    options.SetMultipleStages(true);
    // This setter and the next differ only in the case of their letters: SetGlobalFOS_WL takes the
    // switch, SetGlobalFos_WL the number. The number is filled in although the switch is off, so
    // both members hold something to compare.
    options.SetGlobalFOS_WL(false);
    options.SetGlobalFos_WL(2.5f);
    options.SetPartialSF_WL(1.5f);
    options.SetPartialBase_WL(3.0f);
    options.SetFactorShaftOnly_WL(1.25f);
    options.SetLimitingPileStress_WL(true);
    options.SetLimitPileStress_WL(8.0e6f);
    options.SetShaftFOS_T_WL(2.2);
    options.SetLimitingPileStress_T_WL(1.5e6);
    options.SetShaftResfact(1.3f);
    options.SetBaseResfact(1.6f);
    options.SetTotalFactor_DR(1.45);
    options.SetModelComp(1.4);
    options.SetShaft_T_DR(1.7);
    options.SetModelTens(1.2);
    options.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    options.SetCompressiveCalculationType(1);
    options.SetUserDefinedCompressiveStrength(2.5e7);
    options.SetRigidBoundaryLevel(40.0f);
    options.SetPoissonRatio_Soil(0.3f);
    options.SetYoungsModulus_Above_ToeLevel(3.0e7f);
    options.SetYoungsModulus_Below_ToeLevel(6.0e7f);
    options.SetNum_Pile_Elements(24);
    options.SetNum_Load_Inc(6);
    options.SetIncludeSoilAboveBase(false);
    options.SetOutputFreq(2);
    options.SetRBound(30.0f);
    options.SetFixedHead(true);
    options.SetFixedStage(2);
    return options;
}

// A stepped solid section: its shaft diameter at the top, narrower below the step depth.
inline CPileCrossSectionDim FullCrossSection(float top, float below, double stepDepth)
{
    CPileCrossSectionDim section;
    section.SetShaftDia(top);
    // Derived from the top diameter, so the two sections of the model differ here too: 0.9 gives
    // 0.81 and 1.2 gives 1.08.
    section.SetSideWidth(top * 0.9f);
    section.SetShaftWallThickness(0.02f);
    section.SetBaseWallThickness(0.03f);
    section.SetFlangeWidth(0.35f);
    section.SetWebDepth(0.45f);
    section.SetFlangeThickness(0.018f);
    section.SetWebThickness(0.012f);
    // The flag and the list go together: a section that is not uniform takes its diameters from
    // the pairs of depth and diameter, the first starting at depth 0. For FullCrossSection(0.9,
    // 0.75, 6.0) that is 0.9 from 0 down to 6 and 0.75 below.
    section.SetUniformSection(false);
    section.m_VaryingCrossSections = {{0.0, top}, {stepDepth, below}};
    return section;
}

// Fills the geometry in place: a copy of a geometry leaves its cross-sections behind.
inline void FillFullGeometry(PileGeometry& g)
{
    g.SetSolid(1);
    g.SetCircular(1);
    g.SetPlugged(1);
    g.SetUnderream(0);
    g.SetIntSF(0.7f);
    g.SetMaterialType(0);
    g.SetConcreteGrade(2);
    g.SetConcreteCapacityFactor(0.35);
    g.SetShaftDia(0.9f);
    g.SetSideWidth(0.8f);
    g.SetShaftWall(0.02f);
    g.SetBaseWall(0.03f);
    g.SetFlangeWidth(0.35f);
    g.SetWebDepth(0.45f);
    g.SetFlangeThk(0.018f);
    g.SetWebThk(0.012f);
    // The underream sizes are given although the underream flag above is 0, just as the flange and
    // web sizes are given for a circular pile: the record has room for them whatever the shape.
    g.SetUnderDia(1.6f);
    g.SetUnderHeight(1.2f);
    g.SetUnderNoSF(0.4f);
    g.SetYoungsModulusCompTens(1);
    g.SetYoungsModulus_Compression(3.0e10f);
    g.SetYoungsModulus_Tension(2.6e10f);
    g.SetCoeffThermal(1.1e-5);
    g.SetFixedHead(true);
    g.GetSectionUnits()->SetCurSel(Tarko::DIMENSION_LENGTH, 1);
    // Assigned through the reference into the geometry being filled, which is why this function
    // takes its target as an argument. The number of entries has to equal kFullSections, because
    // the results are built with one entry per section.
    g.GetPileDimArray() = {FullCrossSection(0.9f, 0.75f, 6.0), FullCrossSection(1.2f, 1.0f, 5.0)};
    g.SetCalcProf(1);
    g.SetIncType(PileGeometry::NUM_INC);
    g.SetPileBaseDepth(16.0f);
    // The range figures agree with each other: three increments of 2.0 from 8.0 end at 14.0,
    // giving the depths 8, 10, 12 and 14. Changing one of the four values means changing another.
    g.SetRangeTop(8.0f);
    g.SetRangeBase(14.0f);
    g.SetNumberInc(3);
    g.SetIncSize(2.0f);
    g.SetPileTopPosition(0.5f);
}

// Gives the base and shaft factors a different step per set, so that the two arrays agree in set 0
// only. With first = 1.2, Qb becomes 1.2 and 1.3, and Qs becomes 1.2 and 1.4.
inline void FillFullFactors(PileBaseMaterial& material, float first)
{
    // Both arrays get their size before the loop writes into them by set number.
    material.SetQbFactorArraySize(kFullMaterialFactorSets);
    material.SetQsFactorArraySize(kFullMaterialFactorSets);
    for (int set = 0; set < kFullMaterialFactorSets; ++set) {
        material.SetQbFactor(set, first + 0.1f * set);
        material.SetQsFactor(set, first + 0.2f * set);
    }
}

// number: the 1-based position in its list; tz and tipLoad: global curve indexes.
inline PileUndrainedMaterial FullUndrainedMaterial(int number, int tz, int tipLoad)
{
    PileUndrainedMaterial material(number);
    material.SetName("Clay " + std::to_string(number));
    material.SetUnitWeight(18500.0f + 100.0f * number);
    material.SetMFSoilStrength(1.1f);
    material.SetUserSpec_qs_Top(12000.0f);
    material.SetUserSpec_qs_Base(24000.0f);
    material.SetUserSpec_qb_Top(300000.0f);
    material.SetUserSpec_qb_Base(450000.0f);
    material.SetTZCurve(tz);
    material.SetTipLoadCurve(tipLoad);
    FillFullFactors(material, 1.2f);
    // Scaled by the number so that the two clays differ: material 1 runs from 25000 to 60000,
    // material 2 from 50000 to 120000.
    material.SetCuTop(25000.0f * number);
    material.SetCuBase(60000.0f * number);
    material.SetSFCompMethod(PileUndrainedMaterial::API2);
    material.SetAlpha(0.45f);
    material.SetLSFTotalType(2);
    material.SetLSFTotal(90000.0f);
    material.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    material.SetNc(8.5f);
    material.SetLEBTotalSpec(1);
    material.SetLEBTotal(2.0e6f);
    // Sized first, then filled by index. The two entries are written out by hand and have to cover
    // kFullMaterialFactorSets.
    material.SetNcFactorArraySize(kFullMaterialFactorSets);
    material.SetNcFactor(0, 1.0f);
    material.SetNcFactor(1, 1.4f);
    material.SetBaseMaterialVersion(PileBaseMaterial::m_Version); // as a positional read leaves it
    return material;
}

// The counterpart of FullUndrainedMaterial for frictional soil, with the same arguments but a
// numbering of its own: drained material 1 is a different record from undrained material 1. The
// number also shifts some values: 1 gives a delta of 25 and a phi of 33, 2 gives 26 and 34, so two
// records in the wrong order can be told apart.
inline PileDrainedMaterial FullDrainedMaterial(int number, int tz, int tipLoad)
{
    PileDrainedMaterial material(number);
    material.SetName("Sand " + std::to_string(number));
    material.SetUnitWeight(19500.0f + 100.0f * number);
    material.SetMFSoilStrength(0.9f);
    material.SetUserSpec_qs_Top(15000.0f);
    material.SetUserSpec_qs_Base(35000.0f);
    material.SetUserSpec_qb_Top(500000.0f);
    material.SetUserSpec_qb_Base(900000.0f);
    material.SetTZCurve(tz);
    material.SetTipLoadCurve(tipLoad);
    FillFullFactors(material, 1.25f);
    material.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    material.SetBeta(0.35f);
    material.SetDelta(24.0f + number);
    material.SetHoriEff(1);
    material.SetK(0.8f);
    material.SetKTop(0.9f);
    material.SetKBase(0.7f);
    material.SetLSFEffType(1);
    material.SetLSFEff(120000.0f);
    material.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
    material.SetNq(35.0f);
    material.SetPhi(32.0f + number);
    material.SetPhiD(31.0f);
    material.SetPhiCv(29.0f);
    material.SetId(0.65f);
    material.SetLEBEffSpec(1);
    material.SetLEBEff(1.1e7f);
    material.SetNonLinear(2);
    material.SetEd(4.0e7f);
    material.SetKo(0.55f);
    material.SetNqFactorArraySize(kFullMaterialFactorSets);
    material.SetNqFactor(0, 1.0f);
    material.SetNqFactor(1, 1.3f);
    material.SetBaseMaterialVersion(PileBaseMaterial::m_Version); // as a positional read leaves it
    return material;
}

// A combined material of an old file (kind 1 undrained, 2 drained).
inline PileMaterial FullCombinedMaterial(int number, int kind)
{
    PileMaterial material(number);
    material.SetName("Combined " + std::to_string(number));
    material.SetUnitWeight(18000.0f + 500.0f * number);
    material.SetType(kind);
    material.SetMFSoilStrength(1.05f);
    material.SetNegSF(1);
    // The undrained strengths here and the friction angles further down are both filled whatever
    // the kind, since the combined record carries both groups.
    material.SetCuTop(20000.0f);
    material.SetCuBase(40000.0f);
    material.SetAPI(2);
    material.SetAlpha(0.55f);
    material.SetLSFTotalSpec(1);
    material.SetLSFTotal(70000.0f);
    material.SetEndBearing(2);
    material.SetNc(9.0f);
    material.SetBetaMeth(1);
    material.SetBeta(0.3f);
    material.SetDelta(26.0f);
    material.SetK(0.7f);
    material.SetNq(28.0f);
    material.SetPhi(33.0f);
    material.SetPhiD(32.0f);
    material.SetPhiCv(30.0f);
    material.SetId(0.7f);
    material.SetNonLinear(2);
    return material;
}

// The type selects the list (1 undrained, 2 drained) and material is the 1-based position within
// it, so the two only mean something together: type 1 with material 1 is "Clay 1", type 2 with
// material 1 is "Sand 1".
inline PileGeoLayer FullLayer(float top, int materialType, int material)
{
    PileGeoLayer layer;
    layer.SetTopLevel(top);
    layer.SetMaterialType(materialType);
    layer.SetMaterial(material);
    layer.SetNegSF(materialType == 1 ? 0 : 1);
    // The top stresses grow with the depth of the layer's top, and the base adds a fixed rise
    // whatever the thickness. A layer starting at 4.0 gets 40000 to 80000 vertically and 20000 to
    // 40000 horizontally.
    layer.m_EffectiveStressProfile.SetVTopStress(10000.0f * top);
    layer.m_EffectiveStressProfile.SetVBaseStress(10000.0f * top + 40000.0f);
    layer.m_EffectiveStressProfile.SetHTopStress(5000.0f * top);
    layer.m_EffectiveStressProfile.SetHBaseStress(5000.0f * top + 20000.0f);
    // The stress profile holds the material number a second time; it has to stay equal to the one
    // set on the layer.
    layer.m_EffectiveStressProfile.SetMaterial(material);
    return layer;
}

// Undrained clay over two sands; groundwater: the 0-based index of a profile of the same stage.
inline CSoilProfile FullSoilProfile(const std::string& name, int groundwater)
{
    CSoilProfile profile;
    profile.SetName(name);
    profile.SetGroundWaterProfile(groundwater);
    profile.m_Layers = {FullLayer(0.0f, 1, 1), FullLayer(4.0f, 2, 1), FullLayer(9.0f, 2, 2)};
    return profile;
}

inline PileGroundWater FullGroundWater(const std::string& name, double tableDepth)
{
    PileGroundWater water;
    water.SetName(name);
    water.SetUnitWeight(9810.0f);
    // Two points, each ending in a water pressure: zero at the table and hydrostatic at depth 20.
    // A table at 1.5 gives 9810 × 18.5 = 181485 there. The 9810 repeats the unit weight set above,
    // so the two change together.
    water.m_WaterPoints = {{0.0, tableDepth, 0.0}, {0.0, 20.0, 9810.0 * (20.0 - tableDepth)}};
    return water;
}

inline CPileSoilInterfaceData FullLoadRow(const std::string& name, double level, double load, bool permanent)
{
    CPileSoilInterfaceData row(name);
    row.SetLevel(level);
    row.SetLimitingShaftSkinFriction(45000.0);
    row.SetAppliedLoad(load);
    row.SetPrescribedSoilDisplacement(0.002);
    row.SetFactor(1.1);
    // The opposite of the permanent flag, so the two flags of a row are never equal and one stored
    // in place of the other shows up.
    row.SetFavourable(!permanent);
    row.SetPermanent(permanent);
    // Makes room for the sets before they are written by index below.
    row.ResetActionFactors(kFullMaterialFactorSets);
    // The values are the Eurocode 7 factors for unfavourable actions: 1.35 permanent and 1.5
    // variable in the first set (A1), 1.0 and 1.3 in the second (A2).
    row.SetLoadFactorSet(0, permanent ? 1.35 : 1.5);
    row.SetLoadFactorSet(1, permanent ? 1.0 : 1.3);
    return row;
}

// Stage 0 carries a non-cyclic thermal load; stage 1 is cyclic mechanical (2 cycles of 150 kN).
inline CStageData FullStage(int index)
{
    CStageData stage;
    stage.SetName(index == 0 ? "Excavation" : "Cyclic loading");
    // The second argument is a position in m_GroundWater, filled below: Borehole A points to
    // "Winter" and Borehole B to "Summer". Swapping or removing a groundwater profile changes what
    // these refer to.
    stage.m_SoilProfiles = {FullSoilProfile("Borehole A", 0), FullSoilProfile("Borehole B", 1)};
    // Lowers the first sand from 4.0 to 5.0 so that the two profiles are not alike. The new level
    // has to stay between the neighbouring tops, 0.0 and 9.0, to keep the layers in order of
    // depth.
    stage.m_SoilProfiles[1].m_Layers[1].SetTopLevel(5.0f);
    CUDLSurcharges surcharge;
    surcharge.SetName("Stockpile");
    surcharge.Setlevel(0.0);
    // Differs by stage, 20000 in the first and 25000 in the second, so stages that changed places
    // can be recognised.
    surcharge.SetSurcharge(20000.0 + 5000.0 * index);
    stage.m_UDLSurcharges = {surcharge};
    CStressIncrement increment;
    increment.Setlevel(2.0);
    increment.SetHstress(3000.0);
    increment.SetVstress(8000.0);
    stage.m_StressIncrements = {increment};
    stage.m_GroundWater = {FullGroundWater("Winter", 1.5), FullGroundWater("Summer", 3.0)};
    stage.m_AppliedLoads.push_back(FullLoadRow("Dead load", 0.5, 1.2e6, true));
    stage.m_AppliedLoads.push_back(FullLoadRow("Live load", 0.5, 4.0e5, false));
    stage.m_AppliedLoads.push_back(FullLoadRow("Drag", 6.0, -5.0e4, true));
    stage.m_Messages.push_back("Groundwater below the toe in profile 2");
    // The thermal and the cyclic members are set in separate branches, so it takes both stages to
    // cover them all.
    if (index == 0) {
        stage.SetNonCyclicThermalLoadApplied(1);
        stage.SetTempRange(12.0);
    } else {
        stage.SetCyclic(1);
        stage.SetNumCycles(2);
        stage.SetCyclicMechLoad(1.5e5);
        stage.SetLoadLocation(0.5);
        stage.SetCyclicTempChange(8.0);
    }
    return stage;
}

// Only some values follow the depth: the depth itself, the end bearing and the per-set lists.
// These are what distinguish one level from another; the remaining figures are the same at each
// level.
inline CLoadResult FullLoadResult(float depth, bool boundary)
{
    CLoadResult result;
    result.SetDepth(depth);
    result.SetWallEndBear(1.0e4f);
    result.SetPlugEndBear(2.0e5f);
    result.SetEndBear(3.0e5f + depth);
    result.SetExtSF(4.0e5f);
    result.SetExtSFTension(3.5e5f);
    result.SetIntSF(1.0e5f);
    result.SetIntSFAuto(0.8e5f);
    result.SetUltSF(5.0e5f);
    result.SetUltSFTension(4.5e5f);
    result.SetPlugCap(6.0e5f);
    result.SetUnplugCap(5.5e5f);
    result.SetUnplugCapAuto(5.2e5f);
    result.SetUltimateCap(7.0e5f);
    result.SetUltimateCapTension(4.0e5f);
    result.SetDesignCap(5.0e5f);
    result.SetDesignCapTension(3.0e5f);
    result.SetAllowableCap(2.8e5f);
    result.SetAllowableCapTension(1.8e5f);
    result.SetExtNegSF(2.0e4f);
    result.SetIntNegSF(1.0e4f);
    result.SetIntNegSFAuto(0.5e4f);
    result.SetCriterion(2);
    result.SetCriterionTension(1);
    result.SetNq(30.0f);
    result.SetAlphaT(0.6f);
    result.SetAk(18.0f);
    result.SetBk(33.0f);
    result.SetNq_star(45.0f);
    result.AtLayerBoundary = boundary;
    result.NumFactorSets = kFullMaterialFactorSets;
    for (CLoadResult::CValueList* list :
         {&result.IntNegSFSets, &result.IntNegSFAutoSets, &result.ExtNegSFSets, &result.IntSFSets,
          &result.IntSFAutoSets, &result.ExtSFSets, &result.EndBearTopSets, &result.EndBearSets,
          &result.PlugEndBearTopSets, &result.PlugEndBearSets, &result.AkSets, &result.BkSets, &result.AlphaTSets,
          &result.NqSets, &result.Nq_starSets}) {
        // One entry per factor set, 100 apart: at depth 8 each list holds 1008 and 908. The two
        // entries have to agree with NumFactorSets above.
        list->assign({Tarko::Storage<double>(1000.0 + depth, 0), Tarko::Storage<double>(900.0 + depth, 0)});
    }
    result.DesignCapCriteria = {Tarko::Storage<double>(4.0e5, 0), Tarko::Storage<double>(3.8e5, 0)};
    // One entry against two for compression, so the two criteria lists have different lengths and
    // neither can be read with the other's count.
    result.DesignCapTensionCriteria = {Tarko::Storage<double>(2.5e5, 0)};
    result.BoltonIterations = {{30.0, 25.0}, {31.5, 28.0}};
    // One inner list per factor set, of unequal length: one iteration in the first set, two in the
    // second. The extra braces round the first pair make it a list holding one pair.
    result.BoltonIterationSets = {{{30.0, 25.0}}, {{29.0, 22.0}, {29.5, 23.0}}};
    return result;
}

inline CSectionResult FullSectionResult()
{
    CSectionResult section;
    // The levels go down in order, and the one marked as a layer boundary is at 9.0, where
    // FullSoilProfile starts its third layer.
    section.GetLoadResultArray() = {FullLoadResult(8.0f, false), FullLoadResult(9.0f, true),
                                    FullLoadResult(11.0f, false)};
    return section;
}

// The stresses and the water pressure each grow with depth at a rate of their own, so no two of
// them coincide at the depths used. At 4.0 the water pressure is 39240, the vertical effective
// stress 36000 and the horizontal one 16000.
inline CProfileResults FullProfilePoint(float depth)
{
    CProfileResults point;
    point.SetLayer(1);
    point.SetMaterial(2);
    point.SetDepth(depth);
    point.SetWaterPressure(9810.0f * depth);
    point.SetHorzEffStress(4000.0f * depth);
    point.SetVertEffStress(9000.0f * depth);
    point.SetUndrainedCohesion(30000.0f);
    point.SetVerticalStress(19000.0f * depth);
    point.SetUnitFriction(0, 20000.0f);
    point.SetUnitFriction(1, 16000.0f);
    return point;
}

// One entry per cross-section.
inline CLimitingShaftFriction_Cal FullLimitingShaftFriction(double level)
{
    CLimitingShaftFriction_Cal friction;
    friction.SetLevel(level);
    // The number of sections is set before the values are written by section index. Two values
    // follow by hand, so they have to cover kFullSections.
    friction.SetNumSect(kFullSections);
    friction.SetLimitingShaftFriction(0, 30000.0 + level);
    friction.SetLimitingShaftFriction(1, 32000.0 + level);
    return friction;
}

inline CPile_Soil_Results FullSettlementIncrement(int section)
{
    CPile_Soil_Results result;
    result.SetFailureOption(CPile_Soil_Results::DisplacementExceeded);
    result.SetAppliedLoad_Total(1.2e6);
    result.SetIterationNumber(14);
    result.SetMax_Disp_Node(3);
    // The one value that depends on the section: 0.012 for the first and 0.013 for the second. It
    // shows whether a result landed under the right section.
    result.SetMax_Disp(0.012 + 0.001 * section);
    result.SetDispError(1e-6);
    result.SetStressError(250.0);
    result.SetIncrementNumber(6);
    result.SetEndBearingStress(8.0e5);
    // Three nodes at 0.5, 4.5 and 8.5, the first at the pile top. The pile moves 0.010, 0.009 and
    // 0.008, and the soil beside it 0.001 less at each node.
    for (int node = 0; node < 3; ++node) {
        CPile_Soil_Results_Level level;
        level.m_dLevel = 0.5 + 4.0 * node;
        level.m_dShaftSkinFriction = 20000.0 + node;
        level.m_dPileStress = 1.5e6 - node;
        level.m_dPileDisplacement = 0.01 - 0.001 * node;
        level.m_dSoilDisplacementAtPile = 0.009 - 0.001 * node;
        // As many soil displacements as FillFullModel lists displacement radii. The two lists
        // change together.
        level.m_vecSoilDisplacements.assign({0.004, 0.002, 0.001});
        result.m_vecLevelResults.push_back(level);
    }
    return result;
}

inline CSoilProfileResult FullSoilProfileResult()
{
    CSoilProfileResult result;
    result.m_SectionResults.assign(kFullSections, FullSectionResult());
    result.m_ProfileResults = {FullProfilePoint(0.5f), FullProfilePoint(4.0f), FullProfilePoint(9.0f)};
    result.m_LimitingShaftFriction = {FullLimitingShaftFriction(0.5), FullLimitingShaftFriction(4.0)};
    // The grid gets its size before results are put into it. The middle dimension is the
    // cross-section; the other two have a single entry, hence the fixed zeros in the loop.
    result.m_SettlementResults.SetSize(1, kFullSections, 1);
    for (int section = 0; section < kFullSections; ++section)
        result.m_SettlementResults.SetPileSoilResults(0, section, 0, FullSettlementIncrement(section));
    return result;
}

inline CModelPileResult FullModelPileResult(double length)
{
    CModelPileResult result;
    // The level is the pile top, 0.5 in the geometry, plus the length, since levels are depths
    // here: a length of 8 ends at 8.5 and one of 10 at 10.5.
    result.SetLevel(0.5 + length);
    result.SetLength(length);
    result.SetMinCriterion(true);
    result.SetMinCapSoilProfileIndex(1);
    result.SetDesignResistance(6.0e5);
    result.SetDesignCriterion(2);
    result.SetDesignResistanceTens(3.0e5);
    result.SetDesignCriterionTens(1);
    result.SetNSF(2.0e4);
    return result;
}

inline CStageResults FullStageResults()
{
    CStageResults results;
    results.m_SoilProfileResults.assign(2, FullSoilProfileResult());
    // The outer list has one entry per cross-section, the inner one an entry per pile length.
    results.m_ModelPileResults.assign(kFullSections, {FullModelPileResult(8.0), FullModelPileResult(10.0)});
    return results;
}

// The record of a cyclic stage after a run: a transient sub-stage and one cycle.
inline CCyclicStageData FullCyclicStageData(const CStageData& stage)
{
    CCyclicStageData data;
    for (const char* name : {"Stage 1: Transient non-cyclic substage", "Stage 1: Cycle 1 - Compression substage",
                             "Stage 1: Cycle 1 - Tension substage"}) {
        CStageData subStage = stage;
        // A sub-stage starts as a copy of the cyclic stage, so the flag has to be cleared or it
        // would count as cyclic itself. The loads, profiles and other members stay as copied.
        subStage.SetCyclic(0);
        subStage.SetName(name);
        data.m_SubStages.push_back(subStage);
    }
    // Sized from the sub-stages just added, three of them, so it has to come after the loop; a
    // name added to the list above brings its result with it.
    data.m_SubStageResults.assign(data.m_SubStages.size(), FullStageResults());
    data.m_SecondStageResults = {FullStageResults()};
    return data;
}

inline CPileCapacityChartLabel FullChartLabel(const std::string& text, double value)
{
    CPileCapacityChartLabel label;
    label.SetLabel(text);
    label.SetUnit(2);
    label.SetValue(value);
    label.SetVisible(false);
    return label;
}

inline Tarko::Data::GeoCurve FullNqPhiCurve(const std::string& name, int reference)
{
    Tarko::Data::GeoCurve curve(name);
    // The reference is what the id lists in FillFullModel look for. The numbers run on across the
    // kinds of curve: 1 and 2 here, 3 for the user t-z curve and 4 for the user tip-load curve, so
    // an id from one list does not match a curve of another.
    curve.SetRef(reference);
    curve.GetPoints() = {{10.0, 26.0, 0.0, 0.0}, {40.0, 36.0, 0.0, 0.0}, {120.0, 42.0, 0.0, 0.0}};
    return curve;
}

inline GeoPileCurve FullUserCurve(const std::string& name, int reference)
{
    GeoPileCurve curve;
    curve.m_Curve.SetName(name);
    curve.m_Curve.SetRef(reference);
    curve.m_Curve.GetPoints() = {{0.0, 0.0, 0.0, 0.0}, {0.004, 0.6, 0.0, 0.0}, {0.01, 1.0, 0.0, 0.0}};
    curve.m_bAbsolute = true;
    return curve;
}

// Serves the t-z and tip-load kinds alike. It needs a constructor taking a bool and a name, and
// the three elastic members set below. What only one kind has, such as m_Rf or m_Xi, is set by
// FillFullModel on the element afterwards.
template <class Curve>
Curve FullElasticCurve(const std::string& name, double modulus)
{
    Curve curve(true, name);
    curve.m_YoungsModulus = modulus;
    curve.m_YoungsModulusGradient = 1.5e6;
    curve.m_PoissonsRatio = 0.35;
    return curve;
}

inline CItemColourN FullItemColours()
{
    CItemColourN colours;
    colours.SetDefaultColourToItems(6);
    colours.SetColour(2, 0x00336699);
    colours.SetColour(6, 0x00FF8000);
    return colours;
}

inline CConvergenceControl FullConvergenceControl()
{
    CConvergenceControl control;
    control.SetMax_Num_Iterations(250);
    control.SetToleranceForDisplacement(2e-6);
    control.SetToleranceForSkinFriction(50.0);
    control.SetDampingCoefficient(0.6);
    return control;
}

// Repeats several quantities of the analysis options with other values, so that one read in place
// of the other is noticed: the rigid boundary is 35 here and 40 there, the pile elements 18 and
// 24, the load increments 4 and 6.
inline CGeneralData FullGeneralData()
{
    CGeneralData data;
    data.SetRigidBoundaryLevel(35.0);
    data.SetPoissonRatio(0.32);
    data.SetYoungsModulus_Above_ToeLevel(2.5e7);
    data.SetYoungsModulus_Below_ToeLevel(5.0e7);
    data.SetDiameter_Shaft(0.9);
    data.SetDiameter_Base(1.1);
    data.SetPile_Length(16.0);
    data.SetNum_Pile_Elements(18);
    data.SetYoungsModulus_Pile(3.0e10);
    data.SetNum_Load_Inc(4);
    data.SetIncludeSoilAboveBase(0);
    return data;
}

// Fills a new model. Global t-z indexes: 1 "None", 2-3 elastic-plastic, 4 Chin & Poulos, 5 API 1993,
// 6 Vijayvergiya, 7 user, 8 logarithmic; tip-load: 1 "None", 2 elastic-plastic, 3 Chin & Poulos,
// 4 API, 5 Vijayvergiya, 6 user, 7 logarithmic.
inline void FillFullModel(CPileData& model)
{
    model.m_bOldCrossSections = true;
    model.m_AnalysisOptions = FullAnalysisOptions();
    FillFullGeometry(model.m_PileGeometry);
    model.m_Materials = {FullCombinedMaterial(1, 1), FullCombinedMaterial(2, 2)};
    // The last two arguments are global indexes. Clay 1 takes t-z 2 and tip-load 2, the first
    // elastic-plastic curves; clay 2 takes 4 and 3, the Chin & Poulos ones. Sand 1 below uses the
    // user curves, 7 and 6, and sand 2 the logarithmic ones, 8 and 7.
    model.m_UndrainedMaterials = {FullUndrainedMaterial(1, 2, 2), FullUndrainedMaterial(2, 4, 3)};
    model.m_DrainedMaterials = {FullDrainedMaterial(1, 7, 6), FullDrainedMaterial(2, 8, 7)};
    model.m_BoltonPairs = {{30.0, 25.0}, {31.0, 27.5}};
    model.m_Stages = {FullStage(0), FullStage(1)};
    model.m_StageResults = {FullStageResults(), FullStageResults()};
    model.m_ComparisonStageResults = {FullStageResults()};
    // One entry per stage, in stage order: an empty one for the first stage, which is not cyclic,
    // and a filled one for the second. It copies m_Stages[1], so the stages must be in place
    // before this line.
    model.m_CyclicStageData = {CCyclicStageData(), FullCyclicStageData(model.m_Stages[1])};
    model.m_VerticalChartLabels = {FullChartLabel("Working load", 1200.0), FullChartLabel("Test load", 1800.0)};
    model.m_HorizontalChartLabels = {FullChartLabel("Design toe", 14.0)};
    model.m_NqPhiCurves = {FullNqPhiCurve("Dense sand", 1), FullNqPhiCurve("Loose sand", 2)};
    // The length of this list shifts the global t-z indexes after it. With a third curve Chin &
    // Poulos would move from 4 to 5, and the indexes given to clay 2 and both sands would have to
    // move too.
    model.m_ElasPlasTZCurves = {FullElasticCurve<CElasPlasTZCurve>("Clay t-z", 2.0e7),
                                FullElasticCurve<CElasPlasTZCurve>("Sand t-z", 5.0e7)};
    model.m_ElasPlasTZCurves[1].m_ShaftBoundaryRadius = 12.0;
    model.m_UserTZCurves = {FullUserCurve("Measured t-z", 3)};
    CEmpiricalCurveAPI1993 api(true, "API clay");
    api.m_Z = 0.015;
    api.m_TrexTmaxRatio = 0.8;
    model.m_API1993TZCurves = {api};
    CEmpiricalCurve vijayvergiya(true, "Vijayvergiya sand");
    vijayvergiya.m_Z = 0.008;
    model.m_VijayvergiyaTZCurves = {vijayvergiya};
    model.m_ChinPoulosTZCurves = {FullElasticCurve<CChinPoulosTZCurve>("Chin t-z", 3.0e7)};
    // Written through the element, so the list must have been assigned first; the same holds for
    // the other curve members set by index in this function.
    model.m_ChinPoulosTZCurves[0].m_Rf = 0.9;
    model.m_ChinPoulosTZCurves[0].m_Degradation = 0.4;
    model.m_LogTZCurves = {FullElasticCurve<CLogTZCurve>("Log t-z", 4.0e7)};
    model.m_LogTZCurves[0].m_Xi = 0.6;
    model.m_LogTZCurves[0].m_WPeak = 0.02;
    model.m_ElasPlasTipLoadCurves = {FullElasticCurve<CElasPlasTipLoadCurve>("Base", 6.0e7)};
    model.m_ElasPlasTipLoadCurves[0].m_BaseCurveCoefficient = 0.8;
    model.m_UserTipLoadCurves = {FullUserCurve("Measured q-z", 4)};
    CEmpiricalCurve vijayvergiyaTip(true, "Vijayvergiya base");
    vijayvergiyaTip.m_Z = 0.05;
    model.m_VijayvergiyaTipLoadCurves = {vijayvergiyaTip};
    model.m_ChinPoulosTipLoadCurves = {FullElasticCurve<CChinPoulosTipLoadCurve>("Chin base", 7.0e7)};
    model.m_ChinPoulosTipLoadCurves[0].m_Ru = 0.7;
    model.m_LogTipLoadCurves = {FullElasticCurve<CLogTipLoadCurve>("Log base", 8.0e7)};
    model.m_LogTipLoadCurves[0].m_WPeak = 0.04;
    model.m_iCurrentStage = 1;
    // These ids are curve references, not positions or global indexes. Each one used here belongs
    // to a curve set above; a changed reference there has to be followed here.
    model.m_NqPhiCurveIds = {1, 2, 1};
    model.m_UserTZCurveIds = {3, 3, 3};
    model.m_UserTipLoadCurveIds = {4, 4, 4};
    model.m_Warnings.push_back("Material 2 has no tip-load curve of its own");
    model.m_Warnings.push_back("Rigid boundary close to the toe");
    model.m_ItemColours = FullItemColours();
    for (const double radius : {0.9, 2.0, 5.0})
        model.m_DisplacementRadii.push_back(
            Tarko::Storage<double>(radius, CPileData::kDisplacementRadiusID, Tarko::DIMENSION_DISPLACEMENT));
    model.m_LegacyLimitingShaftFriction.assign({FullLimitingShaftFriction(1.0), FullLimitingShaftFriction(7.0)});
    model.m_ConvergenceControl = FullConvergenceControl();
    model.m_GeneralData = FullGeneralData();
}

// The model is filled where it lies on the heap and only the pointer is handed over, so the
// geometry is not copied and keeps its cross-sections. The caller owns the model, and each call
// makes a new one that a test can change freely.
inline std::unique_ptr<CPileData> MakeFullModel()
{
    auto model = std::make_unique<CPileData>();
    FillFullModel(*model);
    return model;
}

} // namespace PileTest
