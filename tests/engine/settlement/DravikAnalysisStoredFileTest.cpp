// Tests that the stored settlement results of a load-transfer model with unloading and cyclic stages write,
// in both file forms, the bytes of files kept under tests/data/settlement/, and that those files read
// back and write again byte for byte.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "framework/DataFile.h"
#include "framework/ElementReaders.h"
#include "framework/KeyParam.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/FullModel.h"
#include "tests/common/GoldenFile.h"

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
    return json ? file.Text() : file.Bytes();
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

// Where two files part (the files are too long to print).
std::string Difference(const std::string& a, const std::string& b)
{
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto offset = at - a.begin();
    return ": sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(offset) + ", near \"" +
           a.substr(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset - 40, 0)), 80) + "\"";
}

// The files were written before the stored increments shared their curve tables and states; the
// run writes them again, and each reads back and writes the same bytes.
TEST(DravikAnalysisStoredFileTest, CyclicModelResultsWriteAndReadBackTheKeptFilesByteForByte)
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
        const std::filesystem::path path = std::filesystem::path(PILE_TEST_DATA_DIR) /
                                           (json ? "settlement/cyclic_results.json" : "settlement/cyclic_results.pls");
        const std::string written = Write(stages, json);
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
