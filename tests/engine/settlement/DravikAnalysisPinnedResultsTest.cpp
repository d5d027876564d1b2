// Tests that pin every stored settlement value of two whole runs (elastic continuum and load transfer, two stages each, a modulus switch, two output radii) to values kept under tests/data/settlement/, so that work on the speed of the method never changes a result.
//
// The kept values were written by this code itself: they show that a result changed, not that it is
// right. Right values are checked against calculations made outside the code (closed forms, hand
// calculations, an independent integration) in DravikAnalysisHandCheckedTest and the other tests of
// this folder.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/GoldenFile.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// A 0.6 m pile, 12 m long in 8 elements, in clay over sand (depth datum, head at the ground). Stage
// 1 pushes 800 kN in 5 increments; stage 2 pulls 400 kN, so elements switch to the tension modulus
// (a third of the compression modulus). Soil displacements at 1.5 m and 4 m from the axis.
std::unique_ptr<CPileData> TwoStageModel(AnalysisOptions::SETT_CALC_METH method)
{
    CCapacityModelBuilder builder;
    builder.SolidCircular(0.6f)
        .SingleLength(12.0f)
        .Undrained("Clay", 40e3f, 90e3f, 18500.0f)
        .Drained("Sand", 34.0f, 19500.0f)
        .Profile("A")
        .Layer(0.0f, "Clay")
        .Layer(8.0f, "Sand")
        .LoadRow(0.0, 800e3, 0.0);
    CPileData& model = builder.Model();
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(method);
    options.SetNum_Pile_Elements(8);
    options.SetNum_Load_Inc(5);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetRigidBoundaryLevel(36.0f);
    PileGeometry& pile = model.m_PileGeometry;
    pile.SetYoungsModulus_Compression(30e9f);
    pile.SetYoungsModulusCompTens(1);
    pile.SetYoungsModulus_Tension(10e9f);
    for (const double radius : {1.5, 4.0})
        model.m_DisplacementRadii.push_back(Tarko::Storage<double>(radius, 846, Tarko::DIMENSION_LENGTH));

    // Elastic-plastic t-z and tip-load curves (global index 2) of 25 MPa for both materials.
    model.m_ElasPlasTZCurves.assign(1, CElasPlasTZCurve());
    model.m_ElasPlasTZCurves[0].m_YoungsModulus = 25e6;
    model.m_ElasPlasTipLoadCurves.assign(1, CElasPlasTipLoadCurve());
    model.m_ElasPlasTipLoadCurves[0].m_YoungsModulus = 25e6;
    for (auto& material : model.m_UndrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }
    for (auto& material : model.m_DrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }

    auto built = builder.Build();
    built->m_Stages.push_back(built->m_Stages.front());
    built->m_Stages[1].m_AppliedLoads.clear();
    CPileSoilInterfaceData pull;
    pull.SetLevel(0.0);
    pull.SetAppliedLoad(-400e3);
    built->m_Stages[1].m_AppliedLoads.push_back(pull);
    CCapacityModelBuilder::SizeResultsForRun(*built);
    return built;
}

// Every stored value of the settlement results of both stages, one value per line, with enough
// digits to restore the double.
std::string RunAndDump(CPileData& model)
{
    std::ostringstream dump;
    char text[64];
    auto put = [&](const char* name, double value) {
        std::snprintf(text, sizeof text, "%.17g", value);
        dump << name << ' ' << text << '\n';
    };
    for (int stage = 0; stage < 2; ++stage) {
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        analysis.m_iStage = stage;
        analysis.m_iSoilProfile = 0;
        EXPECT_TRUE(analysis.DoAnalysis(model, nullptr)) << "stage " << stage + 1;
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model.m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
        dump << "stage " << stage + 1 << " increments " << set.m_iNumIncrements << '\n';
        for (int k = 0; k < set.m_iNumIncrements; ++k) {
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k);
            dump << "increment " << record.GetIncrementNumber() << " failure " << record.GetFailureOption()
                 << " passes " << record.GetIterationNumber() << " node " << record.GetMax_Disp_Node() << '\n';
            put("load", record.GetAppliedLoad_Total());
            put("maxdisp", record.GetMax_Disp());
            put("disperror", record.GetDispError());
            put("stresserror", record.GetStressError());
            put("endbearing", record.GetEndBearingStress());
            for (const CPile_Soil_Results_Level& level : record.m_vecLevelResults) {
                put("level", level.m_dLevel);
                put("stress", level.m_dPileStress);
                put("friction", level.m_dShaftSkinFriction);
                put("pile", level.m_dPileDisplacement);
                put("soil", level.m_dSoilDisplacementAtPile);
                for (const double radial : level.m_vecSoilDisplacements)
                    put("radial", radial);
            }
        }
    }
    return dump.str();
}

// The quantity whose largest size sets what "near zero" means for a value: the convergence
// residues are noise of the stresses and displacements they are residues of.
std::string ScaleOf(const std::string& name)
{
    if (name == "stresserror")
        return "stress";
    if (name == "disperror")
        return "pile";
    return name;
}

// Line by line: the words equal, and each number equal within 1e-9 of its size, or within 1e-12
// of the largest size of its quantity near zero, so a change of the order of the arithmetic passes
// and a changed result does not.
void ExpectSameValues(const std::string& actual, const std::string& name)
{
    const std::string path = PileTest::TestDataDir() + "/" + name;
    if (std::getenv("PILE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string kept = PileTest::ReadFile(path);
    std::map<std::string, double> largest;
    {
        std::istringstream lines(kept);
        std::string line, word;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            double value = 0.0;
            if (fields >> word >> value)
                largest[word] = std::max(largest[word], std::fabs(value));
        }
    }
    std::istringstream expectedLines(kept);
    std::istringstream actualLines(actual);
    std::string expected, got;
    int line = 0;
    while (std::getline(expectedLines, expected)) {
        ++line;
        ASSERT_TRUE(std::getline(actualLines, got)) << name << ": ends before line " << line;
        std::istringstream e(expected), a(got);
        std::string eWord, aWord;
        a >> aWord;
        e >> eWord;
        ASSERT_EQ(aWord, eWord) << name << " line " << line;
        if (eWord == "stage" || eWord == "increment") {
            EXPECT_EQ(got, expected) << name << " line " << line;
            continue;
        }
        double eValue = 0.0, aValue = 0.0;
        e >> eValue;
        a >> aValue;
        EXPECT_NEAR(aValue, eValue, std::max(1e-12 * largest[ScaleOf(eWord)], 1e-9 * std::fabs(eValue)))
            << name << " line " << line << ": " << eWord;
    }
    EXPECT_FALSE(std::getline(actualLines, got)) << name << ": more lines than kept";
}

TEST(DravikAnalysisPinnedResultsTest, ElasticContinuumOverTwoStages)
{
    auto model = TwoStageModel(AnalysisOptions::ELASTIC_PLASTIC);
    ExpectSameValues(RunAndDump(*model), "settlement/elastic_two_stages.txt");
}

TEST(DravikAnalysisPinnedResultsTest, LoadTransferOverTwoStages)
{
    auto model = TwoStageModel(AnalysisOptions::T_Z);
    ExpectSameValues(RunAndDump(*model), "settlement/load_transfer_two_stages.txt");
}

} // namespace
