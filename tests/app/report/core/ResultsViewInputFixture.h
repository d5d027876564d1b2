// A document and its results view for the tests of the input-echo writers, and readers of the mark-up they write.
#pragma once

#include "app/report/core/ResultsView.h"
#include "app/shell/core/PileDoc.h"
#include "app/shell/core/UsageLog.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"
#include "tests/common/ScriptedUserPrompt.h"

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

// A new document (default units: m, mm displacements, kPa) and a view on it, stripes off so
// that the mark-up is only the builder's calls.
class CInputEchoTest : public ::testing::Test
{
protected:
    CInputEchoTest()
    {
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        m_View.SetUseAltBackColour(false);
    }

    CPileData& Model() { return m_Document.m_PileData; }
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

    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    CPileDoc m_Document{m_App, m_Prompt, m_UsageLog};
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
    const std::filesystem::path path = std::filesystem::path(PILE_TEST_DATA_DIR) / "report" / name;
    if (std::getenv("PILE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, ReadText(path)) << "differs from " << path;
}

} // namespace ReportTest
