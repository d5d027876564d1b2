// Test helper of the report windows: analysed pile models built in code, loaded into a document.
#pragma once

#include "app/document/PileDoc.h"

#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ReportTest {

// A bored pile 10 m long in one clay profile, one stage named "Initial Stage"; with settlement on
// (elastic continuum over a rigid boundary at 30 m, 1 MN at the head) when asked.
inline std::unique_ptr<CPileData> BoredPile(bool settlement)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f).Profile("Borehole 1").Layer(0.0f, "Clay").LoadRow(0.0, 1.0e6, 0.0);
    std::unique_ptr<CPileData> model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(settlement);
    if (settlement) {
        options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        options.SetIncType(AnalysisOptions::LOAD_ONLY);
        options.SetNum_Load_Inc(4);
        options.SetOutputFreq(2);
        options.SetRigidBoundaryLevel(30.0f);
    }
    return model;
}

// A second stage after the analysed first, with a copy of its input and results (the elastic
// continuum runs one stage only): a report of two stage blocks.
inline void AddAnalysedStage(CPileDoc& document, const std::string& name)
{
    CPileData& model = document.m_PileData;
    model.m_Stages.push_back(model.m_Stages.at(0));
    model.m_Stages.back().SetName(name);
    model.m_StageResults.push_back(model.m_StageResults.at(0));
}

// The model in the document, analysed as the regression test analyses (both analyses silent).
inline void LoadAndAnalyse(const CPileData& model, CPileDoc& document)
{
    PileTest::LoadIntoDocument(model, document);
    ASSERT_TRUE(document.AnalyseSilently()) << document.m_CheckResult.m_strErrors;
    ASSERT_TRUE(document.m_PileData.HasResults());
}

} // namespace ReportTest
