// Tests of the stored increments of the load-transfer method: an increment shares a node's curve table and
// curve state with the increment stored before it exactly when it left them unchanged, and the results of a
// model with unloading and cyclic stages write, in both file forms, the bytes of files kept under
// tests/data/settlement/, which read back and write again byte for byte.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "framework/DataFile.h"
#include "framework/ElementReaders.h"
#include "framework/KeyParam.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/FullModel.h"
#include "tests/common/GoldenFile.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

// The full test model (one soil profile, two lengths, two sections), solved by the load-transfer
// method in 4 elements and 3 increments, each stored: a thermal stage (heating then cooling, so
// every node unloads) and a cyclic stage, expanded into its transient, compression and tension
// sub-stages and filed back as the model keeps them. The layers carry elastic-plastic and Chin &
// Poulos t-z curves, the toe a logarithmic tip-load curve, so the stored increments hold node curve
// tables and logarithmic states that change along the run.
std::unique_ptr<CPileData> SolvedCyclicModel()
{
    auto model = PileTest::MakeFullModel();
    for (CPileCrossSectionDim& section : model->m_PileGeometry.GetPileDimArray())
        section.SetUniformSection(true);
    model->m_PileGeometry.SetNumberInc(1);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetNum_Pile_Elements(4);
    options.SetNum_Load_Inc(3);
    options.SetOutputFreq(1);
    options.m_iNumProfiles = 1;
    for (CStageData& stage : model->m_Stages)
        stage.m_SoilProfiles.resize(1);
    model->m_UndrainedMaterials[0].SetTZCurve(2);
    model->m_DrainedMaterials[0].SetTZCurve(2);
    model->m_DrainedMaterials[1].SetTZCurve(4);
    model->m_DrainedMaterials[1].SetTipLoadCurve(7);
    model->m_StageResults.clear();
    model->CreateCyclicSubStages();
    PileTest::CCapacityModelBuilder::SizeResultsForRun(*model);
    for (std::size_t stage = 0; stage < model->m_Stages.size(); ++stage) {
        for (std::size_t profile = 0; profile < model->m_Stages[stage].m_SoilProfiles.size(); ++profile) {
            CDravikAnalysis analysis;
            analysis.m_bSilent = 1;
            analysis.m_iStage = static_cast<int>(stage);
            analysis.m_iSoilProfile = static_cast<int>(profile);
            analysis.SetProgressBarSize(false);
            analysis.DoAnalysis(*model, nullptr);
        }
    }
    model->RemoveCyclicSubStages();
    return model;
}

// The stored results of the model: the stages' results, then every cyclic sub-stage's.
std::vector<CStageResults> StoredResults(const CPileData& model)
{
    std::vector<CStageResults> stored = model.m_StageResults;
    for (const CCyclicStageData& cyclic : model.m_CyclicStageData)
        stored.insert(stored.end(), cyclic.m_SubStageResults.begin(), cyclic.m_SubStageResults.end());
    return stored;
}

// Each stage's results in a module of its own (key and description the stage number), written as
// the shell writes a record of a list.
std::string Write(const std::vector<CStageResults>& stages, bool json)
{
    CDataFile file = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const int key = static_cast<int>(s) + 1;
        file.WriteHeader(
            Tarko::Data::CKeyParam{key, std::to_string(key), 1, Tarko::Data::CVersion(CStageResults::GetVersion(), 1)});
        file.WriteObjectStart();
        stages[s].Write(file);
        file.WriteObjectEnd();
        file.WriteEnd(false);
        file.WriteArrayEnd();
        file.WriteEnd(false);
    }
    return json ? file.Text() : std::string(file.Bytes());
}

std::vector<CStageResults> Read(const std::string& text, bool json)
{
    const CDataFile file = json ? CDataFile::ParseJson(text) : CDataFile::OpenPositional(text);
    std::vector<CStageResults> stages;
    Tarko::Data::CKeyParam header;
    while (file.ReadHeader(header)) {
        EXPECT_TRUE(file.SetBaseArrayRJItem());
        Tarko::FileIO::ReadInto(stages.emplace_back(), file, json ? -1 : header.m_Version.m_Major);
        if (json) {
            file.FinishCurrentObject(true);
            continue;
        }
        file.ReadEnd(false, false);
        EXPECT_TRUE(file.PeekModuleEnd());
        EXPECT_TRUE(file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE));
    }
    return stages;
}

// Every stored increment against the one before it in the set: each node's table and state is one
// object with the earlier one's when equal to it, and its own copy when not. Returns the number shared.
int ExpectSharedExactlyWhereUnchanged(const CPile_Soil_Results_Len_Sec_Inc& set)
{
    int shared = 0;
    for (int k = 1; k < set.m_iNumIncrements; ++k) {
        const CPile_Soil_Results& earlier = set.GetPileSoilResultsRef(0, 0, k - 1);
        const CPile_Soil_Results& result = set.GetPileSoilResultsRef(0, 0, k);
        if (result.GetFailureOption() != CPile_Soil_Results::Converged)
            continue;
        EXPECT_EQ(result.m_vecNodeCurves.size(), earlier.m_vecNodeCurves.size());
        for (std::size_t i = 0; i < result.m_vecNodeCurves.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "increment " << k << ", entry " << i);
            const bool tableShared = result.m_vecNodeCurves.SharesElement(i, earlier.m_vecNodeCurves, i);
            EXPECT_EQ(tableShared, result.m_vecNodeCurves[i] == earlier.m_vecNodeCurves[i]);
            const bool stateShared = result.m_vecLogCurvesData.SharesElement(i, earlier.m_vecLogCurvesData, i);
            EXPECT_EQ(stateShared, result.m_vecLogCurvesData[i] == earlier.m_vecLogCurvesData[i]);
            shared += tableShared + stateShared;
        }
    }
    return shared;
}

// A 10 m pile in clay in 4 elements pushed with 500 kN in 5 increments, each stored, then pulled
// back to 200 kN in a second stage: the first stage loads every node one way, the second unloads.
// Under the elastic-plastic curves the first stage shares nearly every table and state; the other
// curves are rewritten as the nodes move, copies where changed.
TEST(DravikAnalysisStoredIncrementsTest, IncrementsShareExactlyTheTablesAndStatesTheyLeftUnchanged)
{
    using namespace PileTest;
    const int curves[][2] = {{TZ_EP, TIP_EP}, {TZ_CP, TIP_CP}, {TZ_LOG, TIP_LOG}, {TZ_USER, TIP_USER}};
    for (const auto& curve : curves) {
        SCOPED_TRACE(testing::Message() << "t-z " << curve[0] << ", tip " << curve[1]);
        auto model = LoadTransferModel();
        SetCurves(*model, curve[0], curve[1]);
        model->m_AnalysisOptions.SetNum_Load_Inc(5);
        CPileSoilInterfaceData push;
        push.SetLevel(0.0);
        push.SetAppliedLoad(500e3);
        model->m_Stages[0].m_AppliedLoads = {push};
        model->m_Stages.push_back(model->m_Stages[0]);
        model->m_Stages[1].m_AppliedLoads[0].SetAppliedLoad(-300e3);
        CCapacityModelBuilder::SizeResultsForRun(*model);
        for (int stage = 0; stage < 2; ++stage) {
            SCOPED_TRACE(testing::Message() << "stage " << stage);
            CDravikAnalysis analysis;
            analysis.m_bSilent = 1;
            analysis.m_iStage = stage;
            ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
            const CPile_Soil_Results_Len_Sec_Inc& set =
                model->m_StageResults[static_cast<std::size_t>(stage)].m_SoilProfileResults[0].m_SettlementResults;
            ASSERT_EQ(set.m_iNumIncrements, 5);
            const int shared = ExpectSharedExactlyWhereUnchanged(set);
            if (stage == 0 && curve[0] == TZ_EP) {
                // Loading on: at least every curve state, which elastic-plastic nodes leave unused,
                // and some tables. A node that turns plastic rewrites its table once.
                EXPECT_GT(shared, 4 * 6);
            }
        }
    }
}

// Where two files part (the files are too long to print).
std::string Difference(const std::string& a, const std::string& b)
{
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto offset = at - a.begin();
    return ": sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(offset) + ", near \"" +
           a.substr(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset - 40, 0)), 80) + "\"";
}

// The kept files: the run writes them again, and each reads back and writes the same bytes. The
// earlier files were written by earlier versions (before the stored increments shared their curve
// tables and states, with seventeen digits for every double and an indented JSON form; and the
// compact JSON form that still wrote every empty curve state in full), all from the results of
// passes that stopped on the last change rather than on what was left: each reads back as the
// same results as the earliest, and takes more bytes than those results written now.
TEST(DravikAnalysisStoredIncrementsTest, CyclicModelResultsWriteAndReadBackTheKeptFilesByteForByte)
{
    const auto model = SolvedCyclicModel();
    const std::vector<CStageResults> stages = StoredResults(*model);
    ASSERT_EQ(model->m_StageResults.size(), 2u);
    ASSERT_GT(stages.size(), 4u);
    // The files hold what the test is about: converged increments with curve tables, and
    // logarithmic states in use in the thermal stage and in the sub-stages of the cycles.
    int withStates = 0;
    for (const CStageResults& stage : stages) {
        const CPile_Soil_Results_Len_Sec_Inc& set = stage.m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_EQ(set.GetResultCount(), 12u);
        for (const CPile_Soil_Results& result : set.GetPile_Soil_Results()) {
            EXPECT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
            EXPECT_EQ(result.m_vecNodeCurves.size(), 6u);
            withStates += std::any_of(result.m_vecLogCurvesData.begin(), result.m_vecLogCurvesData.end(),
                                      [](const CLogCurvesData& state) { return state.m_bInUse.Get(); });
        }
    }
    EXPECT_GT(withStates, static_cast<int>(stages.size()));

    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        const std::filesystem::path folder = std::filesystem::path(PileTest::TestDataDir()) / "settlement";
        const std::filesystem::path path = folder / (json ? "cyclic_results_now.json" : "cyclic_results_now.pls");
        const std::string written = Write(stages, json);
        std::vector<const char*> earlierFiles = {json ? "cyclic_results.json" : "cyclic_results.pls"};
        if (json)
            earlierFiles.push_back("cyclic_results_full_states.json");
        const std::vector<CStageResults> earliest = Read(PileTest::ReadFile(folder / "cyclic_results.pls"), false);
        ASSERT_EQ(earliest.size(), stages.size());
        const std::size_t earliestNow = Write(earliest, json).size();
        for (const char* name : earlierFiles) {
            SCOPED_TRACE(name);
            const std::string earlier = PileTest::ReadFile(folder / name);
            ASSERT_FALSE(earlier.empty());
            EXPECT_TRUE(Read(earlier, json) == earliest) << "the earlier file reads as the same results";
            EXPECT_LT(earliestNow, earlier.size());
        }
        if (std::getenv("PILE_UPDATE_GOLDEN"))
            std::ofstream(path, std::ios::binary) << written;
        const std::string kept = PileTest::ReadFile(path);
        ASSERT_FALSE(kept.empty()) << path;
        EXPECT_TRUE(written == kept) << "the run writes other bytes than " << path << Difference(written, kept);
        const std::vector<CStageResults> read = Read(kept, json);
        ASSERT_EQ(read.size(), stages.size());
        const std::string rewritten = Write(read, json);
        EXPECT_TRUE(rewritten == kept) << path << " reads back and writes other bytes" << Difference(rewritten, kept);
    }
}

} // namespace
