// Test fixture of the settlement-results writers: a document whose settlement results the tests build, and an outline of what the writers append.
#pragma once

#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "framework/QvtDocument.h"
#include "framework/QvtFormat.h"

#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <variant>
#include <vector>

namespace PileTest {

// One line per block: "H<style>/<level> text", "P<style> text", "-" (blank line),
// "T<columns>x<rows>".
inline std::string SettlementOutlineOf(const Tarko::CQvtBlock& block)
{
    if (const auto* heading = std::get_if<Tarko::CQvtHeading>(&block))
        return "H" + std::to_string(heading->m_iStyle) + "/" + std::to_string(heading->m_iLevel) + " " +
               heading->m_Text;
    if (const auto* paragraph = std::get_if<Tarko::CQvtParagraph>(&block))
        return "P" + std::to_string(paragraph->m_iStyle) + " " + paragraph->m_Text;
    if (std::holds_alternative<Tarko::CQvtBlankLine>(block))
        return "-";
    const auto& table = std::get<Tarko::CQvtTable>(block);
    return "T" + std::to_string(table.m_iColumns) + "x" + std::to_string(table.m_Rows.size());
}

// A new document (one stage, "Initial Stage") set up for the elastic continuum under the depth
// datum: settlement on, load increments n = 4 stored every f = 2, one pile length of 10 m, one
// solid circular cross-section of 0.6 m, one soil profile "Borehole 1", no results. The view's
// level texts are those of a report ("Depth", "[m]"); stripes are off.
class CSettlementReportFixture : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    CSettlementReportFixture()
    {
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        m_View.SetUseAltBackColour(false);
        AnalysisOptions& options = Options();
        options.SetDatum(AnalysisOptions::DEPTH);
        options.SetCalcSettlements(true);
        options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        options.SetIncType(AnalysisOptions::LOAD_ONLY);
        options.SetNum_Load_Inc(4);
        options.SetOutputFreq(2);
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetSolid(1);
        pile.SetCircular(1);
        pile.SetCalcProf(0);
        pile.SetPileBaseDepth(10.0f);
        CPileCrossSectionDim section;
        section.SetShaftDia(0.6f);
        section.SetSideWidth(0.6f);
        section.SetUniformSection(true);
        section.m_VaryingCrossSections = {{0.0, 0.6}};
        pile.GetPileDimArray() = {section};
        CSoilProfile profile;
        profile.SetName("Borehole 1");
        profile.GetLayersArray().emplace_back();
        Model().m_Stages.at(0).m_SoilProfiles = {profile};
        m_View.BuildReport();
        m_View.m_Markup.clear();
    }

    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }
    CPrintSectionFlags& Flags() { return m_Document.PrintSectionFlags; }

    // Two pile lengths, 10 m and 15 m.
    void TwoLengths()
    {
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetRangeTop(10.0f);
        pile.SetRangeBase(15.0f);
        pile.SetIncType(PileGeometry::NUM_INC);
        pile.SetNumberInc(1);
    }

    // The model's displacement radii (m).
    void Radii(const std::vector<double>& radii)
    {
        Model().m_DisplacementRadii.clear();
        for (double radius : radii)
            Model().m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    }

    // A result of the given status holding `nodes` node records: node d lies at depth d (m), its
    // level -d as the analysis stores it (growing upwards whatever the datum), with
    // skin friction 1000·(d+1) Pa, pile stress 1e5·(d+1) Pa, pile displacement 0.001·(d+1) m and
    // `radii` soil displacements 0.0001·(d+1)·(r+1) m.
    static CPile_Soil_Results Result(int incrementNumber,
                                     CPile_Soil_Results::FailureOption status = CPile_Soil_Results::Converged,
                                     int nodes = 0, int radii = 0)
    {
        CPile_Soil_Results result;
        result.SetIncrementNumber(incrementNumber);
        result.SetFailureOption(status);
        result.SetIterationNumber(7);
        result.SetAppliedLoad_Total(1.5e6);
        result.SetMax_Disp(0.0125);
        result.SetMax_Disp_Node(3);
        result.SetDispError(2.0e-5);
        result.SetStressError(150.0);
        for (int d = 0; d < nodes; ++d) {
            CPile_Soil_Results_Level node;
            node.m_dLevel = -static_cast<double>(d);
            node.m_dShaftSkinFriction = 1000.0 * (d + 1);
            node.m_dPileStress = 1.0e5 * (d + 1);
            node.m_dPileDisplacement = 0.001 * (d + 1);
            for (int r = 0; r < radii; ++r)
                node.m_vecSoilDisplacements.push_back(0.0001 * (d + 1) * (r + 1));
            result.m_vecLevelResults.push_back(node);
        }
        return result;
    }

    // A curve of the given points (displacement m, force N), in the order given.
    static Tarko::Data::CTable Curve(const std::vector<std::pair<float, float>>& points)
    {
        Tarko::Data::CTable curve;
        for (std::size_t i = 0; i < points.size(); ++i)
            curve.SetPoint(static_cast<int>(i), {points[i].first, points[i].second});
        return curve;
    }

    using ResultMaker = std::function<CPile_Soil_Results(int length, int section, int increment)>;

    // Results holding, for each of `profiles` soil profiles, lengths x sections x increments stored
    // results made by `make`.
    static CStageResults StageResults(int profiles, int lengths, int sections, int increments, const ResultMaker& make)
    {
        CStageResults results;
        results.m_SoilProfileResults.resize(static_cast<std::size_t>(profiles));
        for (CSoilProfileResult& profile : results.m_SoilProfileResults) {
            profile.m_SettlementResults.SetSize(lengths, sections, increments);
            for (int i = 0; i < lengths; ++i)
                for (int j = 0; j < sections; ++j)
                    for (int k = 0; k < increments; ++k)
                        profile.m_SettlementResults.SetPileSoilResults(i, j, k, make(i, j, k));
        }
        return results;
    }

    // Stage 0 holds one profile's results of one length and section, increments numbered 2, 4, ...
    void StoreSimpleResults(int increments = 2, int nodes = 0, int radii = 0)
    {
        Model().m_StageResults = {StageResults(1, 1, 1, increments, [&](int, int, int k) {
            return Result(2 * (k + 1), CPile_Soil_Results::Converged, nodes, radii);
        })};
    }

    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        for (const Tarko::CQvtBlock& block : Tarko::CQvtDocument::Parse(m_View.m_Markup).m_Blocks)
            lines.push_back(SettlementOutlineOf(block));
        return lines;
    }

    // The outline lines that start with `prefix`.
    std::vector<std::string> OutlineLines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Outline())
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }

    std::vector<Tarko::CQvtTable> Tables() const
    {
        std::vector<Tarko::CQvtTable> tables;
        for (const Tarko::CQvtBlock& block : Tarko::CQvtDocument::Parse(m_View.m_Markup).m_Blocks)
            if (const auto* table = std::get_if<Tarko::CQvtTable>(&block))
                tables.push_back(*table);
        return tables;
    }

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
