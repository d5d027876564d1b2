// Test helper: three whole models for the report (a solid Eurocode pile with elastic-continuum settlement, a hollow driven pile with t-z settlement and a cyclic stage, a working-load pile without results), their results set by hand.
#pragma once

#include "app/report/core/ResultsView.h"
#include "app/document/PileDoc.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/PileData.h"
#include "engine/settlement/DravikAnalysis.h"

#include "framework/NumFormat.h"

#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Each fixture is loaded into a document, as a user would have it after opening a file; the
// report of that document is what the whole-report tests compare. The results are not the engine's:
// they are simple functions of level, profile, section, length and increment, so that a golden
// file changes only when the report does.
namespace PileTest {

// The name of fixture A's second stage: text from the model that must never become mark-up.
inline const std::string kScriptStageName = "<script>x</script>";

// The document title the report windows of these fixtures carry.
inline const std::string kReportDocumentTitle = "pile1.pls";

// The number format of the goldens that set their own: four significant figures, a small zero threshold.
inline Tarko::Util::CNumFormat ReportTestFormat()
{
    Tarko::Util::CNumFormat format;
    format.m_iEngSigFigs = 4;
    format.m_iSciSigFigs = 3;
    format.m_dZeroThreshold = 1e-9;
    return format;
}

// ---- Inputs ----

// (A) EC7 DA1, code based; a solid bored circular pile of 0.6 m analysed at 8 and 10 m; clay over
// sand in one profile with a water table at 2 m; a load of 1000 kN at the head; settlement by the
// elastic continuum, 4 increments stored every 2nd, soil displacements at three radii. A second
// stage named kScriptStageName carries 1500 kN. The first stage has a surcharge of 20 kPa at the
// surface and a stress increment at 3 m. (The data check refuses this continuum over more
// than one stage, which does not matter to a report built from results set by hand.)
inline std::unique_ptr<CPileData> ReportModelA()
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7)
        .LengthRange(8.0f, 10.0f, 1)
        .Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Clay")
        .Layer(5.0f, "Sand")
        .Groundwater({{2.0, 0.0}, {20.0, 180e3}})
        .LoadRow(0.0, 1.0e6, 0.0);
    auto& code = dynamic_cast<CEC7&>(builder.DesignCode());
    code.SetDesignApproach(CEC7::DA1);
    code.SetPileType(CEC7::BORED);
    CPileData& model = builder.Model();
    CStageData& first = model.m_Stages[0];
    first.SetName("Installation");
    CUDLSurcharges surcharge;
    surcharge.SetName("Stockpile");
    surcharge.Setlevel(0.0);
    surcharge.SetSurcharge(20e3);
    first.m_UDLSurcharges.push_back(surcharge);
    CStressIncrement increment;
    increment.Setlevel(3.0);
    increment.SetHstress(5e3);
    increment.SetVstress(10e3);
    first.m_StressIncrements.push_back(increment);
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetNum_Load_Inc(4);
    options.SetOutputFreq(2);
    options.SetNum_Pile_Elements(5);
    options.SetRigidBoundaryLevel(30.0f);
    model.m_DisplacementRadii.clear();
    for (const double radius : {0.5, 1.5, 3.0})
        model.m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    CStageData second = model.m_Stages[0];
    second.SetName(kScriptStageName);
    second.m_AppliedLoads.at(0).SetAppliedLoad(1.5e6);
    model.m_Stages.push_back(second);
    return builder.Build();
}

// (B) EC7 with the UK annex and the BS8004 serviceability check; a hollow driven tube of 0.9 m with
// a 25 mm wall, 15 m long; clay over sand; settlement by load-transfer (t-z) curves, an
// elastic-plastic curve on both materials; one stage, cyclic with one cycle (three sub-stages:
// transient, compression, tension). "Calculated t-z / Tip Load curves" and "Detailed Cyclic
// Results" are printed.
inline std::unique_ptr<CPileData> ReportModelB()
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7_UK)
        .HollowCircular(0.9f, 0.025f)
        .SingleLength(15.0f)
        .Undrained("Soft clay", 30e3f, 90e3f, 17500.0f)
        .Drained("Dense sand", 36.0f, 20000.0f)
        .Profile("CPT 3")
        .Layer(0.0f, "Soft clay")
        .Layer(9.0f, "Dense sand")
        .Groundwater({{0.0, 0.0}, {30.0, 300e3}})
        .LoadRow(0.0, 2.0e6, 0.0);
    auto& code = dynamic_cast<CEC7_UK&>(builder.DesignCode());
    code.SetPileType(CEC7::DRIVEN);
    code.SetBS8004SLS_Active(true);
    CPileData& model = builder.Model();
    model.m_PileGeometry.SetAutoPlugging(1);
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetNum_Load_Inc(2);
    options.SetOutputFreq(1);
    options.SetNum_Pile_Elements(3);
    options.SetRigidBoundaryLevel(30.0f);
    model.m_ElasPlasTZCurves.emplace_back(true, "Shaft curve");
    model.m_ElasPlasTipLoadCurves.emplace_back(true, "Base curve");
    model.m_UndrainedMaterials[0].SetTZCurve(2);
    model.m_UndrainedMaterials[0].SetTipLoadCurve(2);
    model.m_DrainedMaterials[0].SetTZCurve(2);
    model.m_DrainedMaterials[0].SetTipLoadCurve(2);
    CStageData& stage = model.m_Stages[0];
    stage.SetName("Storm loading");
    stage.SetCyclic(1);
    stage.SetNumCycles(1);
    stage.SetCyclicMechLoad(4.0e5);
    return builder.Build();
}

// (C) The working-load method with user-defined effective stresses; a solid pile of 0.75 m, 12 m
// long, in one clay profile whose layers carry their own stress profiles; capacity only; no results.
inline std::unique_ptr<CPileData> ReportModelC()
{
    CCapacityModelBuilder builder;
    builder.WorkingLoad()
        .SolidCircular(0.75f)
        .SingleLength(12.0f)
        .Undrained("London clay", 60e3f, 140e3f, 19500.0f)
        .Profile("Trial pit")
        .Layer(0.0f, "London clay")
        .Layer(6.0f, "London clay");
    CPileData& model = builder.Model();
    model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    float top = 0.0f;
    for (PileGeoLayer& layer : model.m_Stages[0].m_SoilProfiles[0].GetLayersArray()) {
        layer.m_EffectiveStressProfile.SetVTopStress(9500.0f * top);
        layer.m_EffectiveStressProfile.SetVBaseStress(9500.0f * (top + 6.0f));
        layer.m_EffectiveStressProfile.SetHTopStress(6000.0f * top);
        layer.m_EffectiveStressProfile.SetHBaseStress(6000.0f * (top + 6.0f));
        layer.m_EffectiveStressProfile.SetMaterial(1);
        top += 6.0f;
    }
    model.m_Stages[0].SetName("Long term");
    return builder.Build();
}

// ---- Results by hand ----

namespace ReportResults {

inline CLoadResult::CValueList Values(std::size_t count, double first, double step)
{
    CLoadResult::CValueList list;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(Tarko::Storage<double>{first + step * static_cast<double>(i), Tarko::StorageName{}});
    return list;
}

// The stress profile of a soil profile at its layer tops and every pile length: cohesion in the
// undrained layers, stresses growing with level, a unit friction per cross-section.
inline CSoilProfileResult StressProfile(const CSoilProfile& profile, const std::vector<double>& lengths,
                                        std::size_t sections, float shift)
{
    std::vector<float> levels;
    for (const PileGeoLayer& layer : profile.GetLayersArray())
        levels.push_back(layer.GetTopLevel());
    for (const double length : lengths)
        levels.push_back(static_cast<float>(length));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    CSoilProfileResult result;
    const auto& layers = profile.GetLayersArray();
    for (const float level : levels) {
        std::size_t layer = 0;
        while (layer + 1 < layers.size() && layers[layer + 1].GetTopLevel() <= level)
            ++layer;
        const bool undrained = !layers.empty() && layers[layer].GetMaterialType() == 1;
        CProfileResults point;
        point.SetDepth(level);
        point.SetLayer(static_cast<int>(layer));
        point.SetMaterial(layers.empty() ? 0 : layers[layer].GetMaterial() - 1);
        point.SetUndrainedCohesion(undrained ? 40000.0f + 4000.0f * level : 0.0f);
        point.SetVerticalStress(18500.0f * level);
        point.SetWaterPressure(level > 2.0f ? 9810.0f * (level - 2.0f) : 0.0f);
        point.SetVertEffStress(point.GetVerticalStress() - point.GetWaterPressure());
        point.SetHorzEffStress(undrained ? 0.0f : 0.5f * point.GetVertEffStress());
        for (std::size_t s = 0; s < sections; ++s)
            point.SetUnitFriction(static_cast<int>(s), 2500.0f * level + shift + 100.0f * static_cast<float>(s));
        result.m_ProfileResults.push_back(point);
    }
    return result;
}

// The capacities of one cross-section at one pile length: solid and hollow figures alike, every
// list sized for the model's factor sets and criteria.
inline CLoadResult LevelResult(double length, float scale, std::size_t factorSets, std::size_t compressionCriteria,
                               std::size_t tensionCriteria)
{
    const float level = static_cast<float>(length);
    CLoadResult row;
    row.SetDepth(level);
    row.SetExtSF(scale * 55000.0f * level);
    row.SetExtSFTension(scale * 42000.0f * level);
    row.SetIntSF(scale * 30000.0f * level);
    row.SetIntSFAuto(scale * 21000.0f * level);
    row.SetEndBear(scale * (350000.0f + 25000.0f * level));
    row.SetPlugEndBear(scale * (300000.0f + 20000.0f * level));
    row.SetWallEndBear(scale * 45000.0f);
    row.SetExtNegSF(scale * 12000.0f);
    row.SetIntNegSF(scale * 8000.0f);
    row.SetIntNegSFAuto(scale * 5000.0f);
    row.SetUltSF(row.GetExtSF() + row.GetIntSF());
    row.SetUltSFTension(row.GetExtSFTension());
    row.SetPlugCap(row.GetExtSF() + row.GetPluggedEndBear());
    row.SetUnplugCap(row.GetExtSF() + row.GetIntSF() + row.GetWallEndBear());
    row.SetUnplugCapAuto(row.GetExtSF() + row.GetIntSFAuto() + row.GetWallEndBear());
    row.SetUltimateCap(row.GetExtSF() + row.GetEndBear());
    row.SetUltimateCapTension(row.GetExtSFTension());
    row.SetDesignCap(0.7f * row.GetUltimateCap());
    row.SetDesignCapTension(0.6f * row.GetUltimateCapTension());
    row.SetAllowableCap(0.4f * row.GetUltimateCap());
    row.SetAllowableCapTension(0.35f * row.GetUltimateCapTension());
    row.SetCriterion(1);
    row.SetCriterionTension(1);
    row.SetNq(25.0f + level);
    row.SetAlphaT(0.6f);
    row.SetAk(0.8f);
    row.SetBk(0.5f);
    row.SetNq_star(40.0f);
    row.NumFactorSets = static_cast<int>(factorSets);
    for (CLoadResult::CValueList* list : {&row.IntNegSFSets, &row.IntNegSFAutoSets, &row.ExtNegSFSets})
        *list = Values(factorSets, 9000.0 * scale, -1000.0);
    for (CLoadResult::CValueList* list : {&row.IntSFSets, &row.IntSFAutoSets, &row.ExtSFSets})
        *list = Values(factorSets, row.GetExtSF(), -0.1 * row.GetExtSF());
    for (CLoadResult::CValueList* list :
         {&row.EndBearTopSets, &row.EndBearSets, &row.PlugEndBearTopSets, &row.PlugEndBearSets})
        *list = Values(factorSets, row.GetEndBear(), -0.15 * row.GetEndBear());
    row.AkSets = Values(factorSets, 0.8, -0.05);
    row.BkSets = Values(factorSets, 0.5, -0.05);
    row.AlphaTSets = Values(factorSets, 0.6, -0.02);
    row.NqSets = Values(factorSets, 25.0 + level, -5.0);
    row.Nq_starSets = Values(factorSets, 40.0, -4.0);
    row.DesignCapCriteria = Values(compressionCriteria, 0.8 * row.GetUltimateCap(), -0.1 * row.GetUltimateCap());
    row.DesignCapTensionCriteria =
        Values(tensionCriteria, 0.7 * row.GetUltimateCapTension(), -0.1 * row.GetUltimateCapTension());
    row.BoltonIterations = {{34.0, 24.0 + level}, {33.5, 25.0 + level}};
    row.BoltonIterationSets.assign(factorSets, row.BoltonIterations);
    return row;
}

// Stored increment k (0-based) of a settlement result: `nodes` nodes down the pile, soil
// displacements at every radius; a t-z result carries one two-point curve per node and the toe.
inline CPile_Soil_Results SettlementResult(int incrementNumber, int k, double length, int nodes, std::size_t radii,
                                           bool tz, double sign)
{
    CPile_Soil_Results result;
    result.SetIncrementNumber(incrementNumber);
    result.SetFailureOption(CPile_Soil_Results::Converged);
    result.SetIterationNumber(4 + k);
    result.SetAppliedLoad_Total(sign * 5.0e5 * (k + 1));
    result.SetMax_Disp(sign * 0.002 * (k + 1));
    result.SetMax_Disp_Node(0);
    result.SetDispError(1.0e-5);
    result.SetStressError(120.0);
    for (int d = 0; d < nodes; ++d) {
        CPile_Soil_Results_Level node;
        node.m_dLevel = -length * d / (nodes - 1); // growing upwards, as the analysis stores it
        node.m_dShaftSkinFriction = sign * 800.0 * (d + 1) * (k + 1);
        node.m_dPileStress = sign * 1.2e6 * (nodes - d) * (k + 1);
        node.m_dPileDisplacement = sign * 0.002 * (k + 1) * (1.0 - 0.05 * d);
        for (std::size_t r = 0; r < radii; ++r)
            node.m_vecSoilDisplacements.push_back(sign * 0.001 * (k + 1) / static_cast<double>(r + 1));
        result.m_vecLevelResults.push_back(node);
    }
    if (tz) {
        for (int q = 0; q <= nodes; ++q) {
            Tarko::Data::CTable curve;
            curve.SetPoint(0, {0.0f, 0.0f});
            curve.SetPoint(1, {0.001f * static_cast<float>(q + 1), 25000.0f * static_cast<float>(k + 1)});
            result.m_vecNodeCurves.push_back(curve);
        }
    }
    return result;
}

} // namespace ReportResults

// The results of every stage as a run sizes them, filled by hand: the stress profile and the
// capacities of each profile, cross-section and length, and, with settlement on, every stored
// increment. `sign` -1 reverses loads and displacements (a tension sub-stage); `scale` sizes the
// capacities, so that two stages differ.
inline std::vector<CStageResults> HandResults(const CPileData& model, double sign = 1.0)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const std::size_t sections = model.m_PileGeometry.GetPileDimArray().size();
    const bool solid = model.m_PileGeometry.GetSolid() != 0;
    const std::size_t factorSets = static_cast<std::size_t>(std::max(1, model.GetNumMaterialFactorSets()));
    const bool codeBased = options.GetDesignOp() == AnalysisOptions::CODE_BASED && options.m_pDesignCode;
    const std::size_t compressionCriteria =
        codeBased ? static_cast<std::size_t>(options.m_pDesignCode->GetNumCriteria(true, solid)) : 0;
    const std::size_t tensionCriteria =
        codeBased ? static_cast<std::size_t>(options.m_pDesignCode->GetNumCriteria(false, solid)) : 0;
    const bool tz = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const int stored = CDravikAnalysis::StoredIncrements(options.GetNum_Load_Inc(), options.GetOutputFreq());
    const int nodes = std::max(2, options.GetNum_Pile_Elements() + 1);

    std::vector<CStageResults> results(model.m_Stages.size());
    for (std::size_t s = 0; s < results.size(); ++s) {
        const float scale = 1.0f + 0.25f * static_cast<float>(s);
        const auto& profiles = model.m_Stages[s].m_SoilProfiles;
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            CSoilProfileResult profile =
                ReportResults::StressProfile(profiles[p], lengths, sections, 50.0f * static_cast<float>(p));
            profile.m_SectionResults.resize(sections);
            for (std::size_t j = 0; j < sections; ++j)
                for (const double length : lengths)
                    profile.m_SectionResults[j].GetLoadResultArray().push_back(
                        ReportResults::LevelResult(length, scale * (1.0f + 0.1f * static_cast<float>(j)), factorSets,
                                                   compressionCriteria, tensionCriteria));
            if (options.GetCalcSettlements()) {
                profile.m_SettlementResults.SetSize(static_cast<int>(lengths.size()), static_cast<int>(sections),
                                                    stored);
                for (std::size_t i = 0; i < lengths.size(); ++i)
                    for (std::size_t j = 0; j < sections; ++j)
                        for (int k = 0; k < stored; ++k)
                            profile.m_SettlementResults.SetPileSoilResults(
                                static_cast<int>(i), static_cast<int>(j), k,
                                ReportResults::SettlementResult((k + 1) * std::max(1, options.GetOutputFreq()), k,
                                                                lengths[i], nodes, model.m_DisplacementRadii.size(), tz,
                                                                sign * scale));
            }
            results[s].m_SoilProfileResults.push_back(profile);
        }
    }
    return results;
}

// Copies the model into the document and, with `results`, gives it hand-made results; a stage
// that is cyclic gets the three sub-stages of one cycle, each with results of its own (the tension
// sub-stage reversed), and the stage's own results are those of its last sub-stage.
inline void LoadReportModel(const CPileData& model, CPileDoc& document, bool results)
{
    LoadIntoDocument(model, document);
    CPileData& target = document.m_PileData;
    target.m_StageResults.clear();
    target.m_CyclicStageData.assign(target.m_Stages.size(), CCyclicStageData());
    if (!results)
        return;
    target.m_StageResults = HandResults(target);
    for (std::size_t s = 0; s < target.m_Stages.size(); ++s) {
        if (!target.m_Stages[s].IsCyclic())
            continue;
        CCyclicStageData& cyclic = target.m_CyclicStageData[s];
        const char* names[] = {"Transient non-cyclic substage", "Cycle 1 - Compression substage",
                               "Cycle 1 - Tension substage"};
        for (int c = 0; c < 3; ++c) {
            CStageData subStage = target.m_Stages[s];
            subStage.SetName(names[c]);
            cyclic.m_SubStages.push_back(subStage);
            cyclic.m_SubStageResults.push_back(HandResults(target, c == 2 ? -0.5 : 1.0 + 0.5 * c)[s]);
        }
        target.m_StageResults[s] = cyclic.m_SubStageResults.back();
    }
}

enum class ReportFixture { A, B, C };

inline const char* ReportFixtureName(ReportFixture fixture)
{
    switch (fixture) {
    case ReportFixture::A: return "a";
    case ReportFixture::B: return "b";
    case ReportFixture::C: return "c";
    }
    return "?";
}

// Loads the fixture into the document with its print flags (B prints the calculated curves and
// every cyclic sub-stage) and, for A and B, its results.
inline void LoadReportFixture(ReportFixture fixture, CPileDoc& document)
{
    switch (fixture) {
    case ReportFixture::A: LoadReportModel(*ReportModelA(), document, true); break;
    case ReportFixture::B:
        LoadReportModel(*ReportModelB(), document, true);
        document.PrintSectionFlags.m_bCalculatedCurves = true;
        document.PrintSectionFlags.m_bDetailedCyclicResults = true;
        break;
    case ReportFixture::C: LoadReportModel(*ReportModelC(), document, false); break;
    }
}

// The title of the report window of these fixtures: "pile1.pls : Tabular Output".
inline std::string ReportWindowTitle(const ResultsView& view)
{
    return kReportDocumentTitle + " : " + view.GetReportTitle();
}

} // namespace PileTest
