// Test fixture of the closed-section capacity writers: a document with one stage, one soil profile and the results of its cross-sections.
#pragma once

#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "engine/design/EC7.h"

#include "framework/QvtDocument.h"
#include "framework/QvtFormat.h"

#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace PileTest {

// The document starts as a new one: datum DEPTH, one stage. SoilProfile and Rows give it a soil
// profile and the level results of one cross-section; the view is built once, so its level texts
// ("Depth", "[m]") and formats are those of a report.
class CSolidReportFixture : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    CSolidReportFixture()
    {
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        Options().SetDatum(AnalysisOptions::DEPTH);
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetSolid(1);
        pile.SetCircular(1);
        CPileCrossSectionDim section;
        section.SetShaftDia(0.6f);
        section.SetSideWidth(0.6f);
        section.SetUniformSection(true);
        section.m_VaryingCrossSections = {{0.0, 0.6}};
        pile.GetPileDimArray() = {section};
        pile.SetPileTopPosition(0.0f);
        SoilProfile(0.0f);
        m_View.BuildReport();
        m_View.m_Markup.clear();
    }

    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }
    CEC7& Eurocode() { return dynamic_cast<CEC7&>(*Options().m_pDesignCode); }

    // The stage's only soil profile "Borehole 1", one layer whose top lies at the given level.
    void SoilProfile(float firstTop)
    {
        CSoilProfile profile;
        profile.SetName("Borehole 1");
        PileGeoLayer layer;
        layer.SetTopLevel(firstTop);
        profile.GetLayersArray().push_back(layer);
        Model().m_Stages.at(0).m_SoilProfiles = {profile};
    }

    // The results of cross-section `section` of the stage's first soil profile.
    void Rows(const std::vector<CLoadResult>& rows, int section = 0)
    {
        Model().m_StageResults.resize(1);
        Model().m_StageResults[0].m_SoilProfileResults.resize(1);
        auto& sections = Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults;
        if (sections.size() <= static_cast<std::size_t>(section))
            sections.resize(static_cast<std::size_t>(section) + 1);
        sections[static_cast<std::size_t>(section)].GetLoadResultArray() = rows;
    }

    static CLoadResult Row(float level, float shaft = 0.0f, float base = 0.0f)
    {
        CLoadResult row;
        row.SetDepth(level);
        row.SetExtSF(shaft);
        row.SetEndBear(base);
        return row;
    }

    std::vector<Tarko::CQvtCall> Calls() const { return Tarko::CQvtFormat::Parse(m_View.m_Markup); }
    std::vector<Tarko::CQvtBlock> Blocks() const { return Tarko::CQvtDocument::Parse(m_View.m_Markup).m_Blocks; }

    // The only table of the report so far.
    Tarko::CQvtTable OnlyTable() const
    {
        const Tarko::CQvtTable* found = nullptr;
        const std::vector<Tarko::CQvtBlock> blocks = Blocks();
        for (const Tarko::CQvtBlock& block : blocks) {
            if (const auto* table = std::get_if<Tarko::CQvtTable>(&block)) {
                EXPECT_EQ(found, nullptr) << "more than one table";
                found = table;
            }
        }
        if (found == nullptr) {
            ADD_FAILURE() << "no table";
            return {};
        }
        return *found;
    }

    // The texts of a row's cells.
    static std::vector<std::string> Texts(const Tarko::CQvtRow& row)
    {
        std::vector<std::string> texts;
        for (const Tarko::CQvtCell& cell : row.m_Cells)
            texts.push_back(cell.m_Text);
        return texts;
    }

    ResultsView m_View;
};

} // namespace PileTest
