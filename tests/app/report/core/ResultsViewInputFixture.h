// A document and its results view for the tests of the input-echo writers, and readers of the mark-up they write.
#pragma once

#include "app/report/core/ResultsView.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ReportTest {

using Cells = std::vector<std::string>;

inline Cells CellTexts(const Tarko::CQvtRow& row)
{
    Cells texts;
    for (const Tarko::CQvtCell& cell : row.m_Cells)
        texts.push_back(cell.m_Text);
    return texts;
}

// The rows of a table as the texts of their cells.
inline std::vector<Cells> RowTexts(const Tarko::CQvtTable& table)
{
    std::vector<Cells> rows;
    for (const Tarko::CQvtRow& row : table.m_Rows)
        rows.push_back(CellTexts(row));
    return rows;
}

// A point-wise curve of the given points.
inline GeoPileCurve PointCurve(const std::string& name, bool absolute, std::vector<std::pair<double, double>> points)
{
    GeoPileCurve curve;
    curve.SetName(name);
    curve.m_Curve.SetName(name);
    curve.m_bAbsolute = absolute;
    for (const auto& [x, y] : points)
        curve.m_Curve.GetPoints().push_back({x, y, 0.0, 0.0});
    return curve;
}

// One or two curves of every t-z and tip-load kind, with values that differ from the defaults.
inline void FillEveryCurveKind(CPileData& model)
{
    CElasPlasTZCurve elastic(true, "EP shaft");
    elastic.m_YoungsModulus = 2.0e7;
    elastic.m_YoungsModulusGradient = 1.5e6;
    elastic.m_PoissonsRatio = 0.35;
    elastic.m_ShaftBoundaryRadius = 12.5;
    model.m_ElasPlasTZCurves = {elastic, CElasPlasTZCurve(true, "EP default")};
    CChinPoulosTZCurve chin(true, "CP shaft");
    chin.m_YoungsModulus = 3.0e7;
    chin.m_Rf = 0.9;
    chin.m_Ru = 0.8;
    chin.m_Rr = 0.7;
    chin.m_Degradation = 0.6;
    model.m_ChinPoulosTZCurves = {chin};
    CLogTZCurve logarithmic(true, "Log shaft");
    logarithmic.m_WPeak = 0.012;
    logarithmic.m_WRes = 0.05;
    model.m_LogTZCurves = {logarithmic};
    CEmpiricalCurveAPI1993 api(true, "API clay");
    api.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
    api.SetZ(0.0075);
    api.SetTrexTmaxRatio(0.8);
    model.m_API1993TZCurves = {api, CEmpiricalCurveAPI1993(true, "API sand")};
    CEmpiricalCurve vijay(true, "Vijayvergiya shaft");
    vijay.SetZ(0.00762);
    model.m_VijayvergiyaTZCurves = {vijay};
    model.m_UserTZCurves = {PointCurve("Measured t-z", true, {{0.0, 0.0}, {0.005, 0.8}, {0.02, 1.0}}),
                            PointCurve("Normalised t-z", false, {{0.0, 0.0}, {0.01, 1.0}})};

    CElasPlasTipLoadCurve elasticTip(true, "EP base");
    elasticTip.m_YoungsModulus = 5.0e7;
    elasticTip.m_BaseCurveCoefficient = 0.75;
    model.m_ElasPlasTipLoadCurves = {elasticTip};
    CChinPoulosTipLoadCurve chinTip(true, "CP base");
    chinTip.m_Rf = 0.95;
    model.m_ChinPoulosTipLoadCurves = {chinTip};
    CEmpiricalCurve vijayTip(true, "Vijayvergiya base");
    vijayTip.SetZ(0.05);
    model.m_VijayvergiyaTipLoadCurves = {vijayTip};
    model.m_UserTipLoadCurves = {PointCurve("Measured base", true, {{0.0, 0.0}, {0.04, 1.0}})};
    model.m_LogTipLoadCurves = {CLogTipLoadCurve(true, "Log base")};
}

// A new document (default units: m, mm displacements, kPa) and a view on it, stripes off so
// that the mark-up is only the builder's calls.
class CInputEchoTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    CInputEchoTest()
    {
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        m_View.SetUseAltBackColour(false);
    }

    AnalysisOptions& Options() { return m_Document.m_PileData.m_AnalysisOptions; }

    Tarko::CQvtDocument Parsed() const { return Tarko::CQvtDocument::Parse(m_View.m_Markup); }

    // The tables written, in order.
    std::vector<Tarko::CQvtTable> Tables() const
    {
        std::vector<Tarko::CQvtTable> tables;
        for (const Tarko::CQvtBlock& block : Parsed().m_Blocks)
            if (const auto* table = std::get_if<Tarko::CQvtTable>(&block))
                tables.push_back(*table);
        return tables;
    }

    // The headings written, in order.
    std::vector<std::string> Headings() const
    {
        std::vector<std::string> headings;
        for (const Tarko::CQvtBlock& block : Parsed().m_Blocks)
            if (const auto* heading = std::get_if<Tarko::CQvtHeading>(&block))
                headings.push_back(heading->m_Text);
        return headings;
    }

    ResultsView m_View;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Compares the text rendering of a mark-up with a golden file under tests/data/report/; with
// PILE_UPDATE_GOLDEN set in the environment, rewrites the file instead.
inline void ExpectGoldenText(const std::string& markup, const std::string& name)
{
    const std::string actual = Tarko::RenderText(Tarko::CQvtDocument::Parse(markup));
    const std::filesystem::path path = std::filesystem::path(PileTest::TestDataDir()) / "report" / name;
    if (std::getenv("PILE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, ReadText(path)) << "differs from " << path;
}

} // namespace ReportTest
