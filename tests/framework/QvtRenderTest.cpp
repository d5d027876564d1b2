// Rendering the report as HTML, text and CSV: inline mark-up, escaping, quoting, uneven rows, column layout, export by extension.
#include "framework/QvtRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::CQvtDocument;
using Tarko::CQvtFormat;

constexpr int kText = 0x100000;
constexpr int kNumber = 0x200000;

// A one-row table of the given cells (data cells, inline mark-up interpreted), started with `columns`.
std::string RowTable(int columns, std::initializer_list<std::string> cells, int style = kText)
{
    std::string markup;
    CQvtFormat::StartTable(markup, columns);
    CQvtFormat::StartTableRow(markup);
    for (const std::string& cell : cells)
        CQvtFormat::AddTableData(markup, cell, style, 1, 1, true);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::EndTable(markup);
    return markup;
}

std::string Html(const std::string& markup) { return Tarko::RenderHtml(CQvtDocument::Parse(markup), "t"); }
std::string Text(const std::string& markup) { return Tarko::RenderText(CQvtDocument::Parse(markup)); }
std::string Csv(const std::string& markup) { return Tarko::RenderCsv(CQvtDocument::Parse(markup)); }

// The part of an HTML page between <body> and </body>.
std::string Body(const std::string& html)
{
    const auto start = html.find("<body>\n") + 7;
    return html.substr(start, html.find("</body>") - start);
}

TEST(QvtRenderTest, ModelTextsCannotInjectMarkup)
{
    const std::string name = "<script>x</script>";
    std::string markup;
    CQvtFormat::AddHeader(markup, "Stage 0 : " + name, 1, 3);
    CQvtFormat::AddString(markup, "note & \"quote\" 'it' " + name, 0);
    markup += RowTable(2, {name, "a<b>c"});
    std::string plain;
    CQvtFormat::StartTable(plain, 1);
    CQvtFormat::StartTableRow(plain);
    CQvtFormat::AddTableData(plain, "q<sub>s</sub>", kText, 1, 1, false);
    CQvtFormat::EndTableRow(plain);
    CQvtFormat::EndTable(plain);
    markup += plain;

    const std::string html = Html(markup);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("<h3>Stage 0 : &lt;script&gt;x&lt;/script&gt;</h3>"), std::string::npos);
    EXPECT_NE(html.find("<p>note &amp; &quot;quote&quot; &#39;it&#39; &lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find(">a&lt;b&gt;c</td>"), std::string::npos);
    // A cell added as plain text shows its mark-up as text.
    EXPECT_NE(html.find(">q&lt;sub&gt;s&lt;/sub&gt;</td>"), std::string::npos);
    EXPECT_NE(Text(markup).find("Stage 0 : <script>x</script>"), std::string::npos);
}

TEST(QvtRenderTest, CsvQuotesFieldsThatWouldSplit)
{
    const std::string markup = RowTable(5, {"a,b", "say \"hi\"", "two\nlines", "plain", "q<sub>s</sub>"});
    EXPECT_EQ(Csv(markup), "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",plain,q_s\n");
}

TEST(QvtRenderTest, InlineMarkupInEachForm)
{
    struct Row
    {
        const char* markup;
        const char* html;
        const char* text;
    };
    const Row rows[] = {
        {"q<sub>s</sub>", "q<sub>s</sub>", "q_s"},
        {"m<sup>2</sup>", "m<sup>2</sup>", "m^2"},
        {"<symbol>d</symbol>", "\u03B4", "\u03B4"},
        {"<symbol>fD</symbol>", "\u03C6\u0394", "\u03C6\u0394"},
        {"&Delta;&Sigma;&alpha;&eta;&xi;", "\u0394\u03A3\u03B1\u03B7\u03BE", "\u0394\u03A3\u03B1\u03B7\u03BE"},
        {"&beta; not ours", "&amp;beta; not ours", "&beta; not ours"},
        {"open <sub>end", "open <sub>end</sub>", "open _end"},
        {"stray </sup>", "stray &lt;/sup&gt;", "stray </sup>"},
        {"<sub>a</sup>b</sub>", "<sub>a&lt;/sup&gt;b</sub>", "_a</sup>b"},
        {"<symbol>no end", "&lt;symbol&gt;no end", "<symbol>no end"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markup);
        const std::string markup = RowTable(1, {row.markup});
        EXPECT_NE(Html(markup).find(std::string(">") + row.html + "</td>"), std::string::npos) << Body(Html(markup));
        EXPECT_EQ(Text(markup), std::string(row.text) + "\n");
    }
}

TEST(QvtRenderTest, RowsRenderEveryCellTheyHave)
{
    // Started with 3 columns: a short row ends in empty cells, a long row keeps all of its cells.
    std::string markup;
    CQvtFormat::StartTable(markup, 3);
    for (const int cells : {1, 5}) {
        CQvtFormat::StartTableRow(markup);
        for (int i = 0; i < cells; ++i)
            CQvtFormat::AddTableData(markup, "c" + std::to_string(i), kText, 1, 1, true);
        CQvtFormat::EndTableRow(markup);
    }
    CQvtFormat::EndTable(markup);

    EXPECT_EQ(Body(Html(markup)), "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
                                  "<tr><td align=\"left\">c0</td><td></td><td></td><td></td><td></td></tr>\n"
                                  "<tr><td align=\"left\">c0</td><td align=\"left\">c1</td>"
                                  "<td align=\"left\">c2</td><td align=\"left\">c3</td>"
                                  "<td align=\"left\">c4</td></tr>\n"
                                  "</table>\n");
    EXPECT_EQ(Text(markup), "c0\nc0  c1  c2  c3  c4\n");
    EXPECT_EQ(Csv(markup), "c0,,,,\nc0,c1,c2,c3,c4\n");
}

TEST(QvtRenderTest, TextColumnsFromWidthsContentAndSpans)
{
    std::string markup;
    const int widths[] = {6, 0, 3};
    CQvtFormat::StartTable(markup, 3, widths);
    CQvtFormat::StartTableRow(markup);
    CQvtFormat::AddTableHeader(markup, "No.", 0x200001, 1, 1);
    CQvtFormat::AddTableHeader(markup, "a wide group", 0x400001, 2, 1);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::StartTableRow(markup);
    CQvtFormat::AddTableData(markup, "1", kNumber, 1, 1, true);
    CQvtFormat::AddTableData(markup, "left", kText, 1, 1, true);
    CQvtFormat::AddTableData(markup, "2.5", kNumber, 1, 1, true);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::EndTable(markup);
    // Widths: 6 as started; "left" gives 4; 3 as started; the group needs 12 = 4 + 2 + 3 + 3 more,
    // so the last column it spans grows to 6. Table width 6 + 2 + 4 + 2 + 6 = 20.
    EXPECT_EQ(Text(markup), "   No.  a wide group\n"
                            "--------------------\n"
                            "     1  left     2.5\n");
    EXPECT_EQ(Csv(markup), "No.,a wide group,\n1,left,2.5\n");
}

// Headings and table titles tell one block of rows from the next (a load increment, a soil
// profile): each is a row of one cell; a plain paragraph is a row per line (an applied load, a
// note), its empty lines left out; a table ends its block.
TEST(QvtRenderTest, CsvHoldsHeadingsAndTitlesAsRowsOfTheirOwn)
{
    std::string markup;
    CQvtFormat::AddHeader(markup, "Heading", 1, 2);
    CQvtFormat::AddHeader(markup, "Load = 750, increment 2", 1, 3);
    markup += RowTable(1, {"first"});
    CQvtFormat::AddString(markup, "Applied load = 750 kN\r\n\r\n* least resistance, 2", 0);
    CQvtFormat::AddString(markup, "Title q<sub>s</sub>", 1);
    markup += RowTable(2, {"second", "2"});
    markup += RowTable(1, {"third"});
    EXPECT_EQ(Csv(markup),
              "Heading\n\"Load = 750, increment 2\"\nfirst\n\nApplied load = 750 kN\n\"* least resistance, 2\"\n"
              "Title q_s\nsecond,2\n\nthird\n");
}

// Sections are set off by blank lines (one before a heading, one after a table, a blank line of
// the mark-up there being that one); no line ends in blanks or tabs; a paragraph's run of spaces
// keeps its width in HTML.
TEST(QvtRenderTest, TextSetsSectionsOffAndHtmlKeepsRunsOfSpaces)
{
    std::string markup;
    CQvtFormat::AddString(markup, "Intro", 0);
    CQvtFormat::AddHeader(markup, "Section", 1, 3);
    markup += RowTable(1, {"a"});
    CQvtFormat::AddBlankLine(markup);
    CQvtFormat::AddString(markup, "1: Global factor of safety\t", 0);
    CQvtFormat::AddBlankLine(markup);
    CQvtFormat::AddHeader(markup, "Next", 1, 3);
    markup += RowTable(1, {"b"});
    CQvtFormat::AddString(markup, "Base pressure = 4 kPa   Base displacement = 4 mm", 0);
    EXPECT_EQ(Text(markup), "Intro\n\nSection\n-------\na\n\n1: Global factor of safety\n\nNext\n----\nb\n\n"
                            "Base pressure = 4 kPa   Base displacement = 4 mm\n");
    EXPECT_NE(Html(markup).find("<p>Base pressure = 4 kPa &nbsp;&nbsp;Base displacement = 4 mm</p>"), std::string::npos)
        << Html(markup);
}

class QvtExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("qvt-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Every entry of the folder, names only: what an export leaves behind.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_Folder;
};

TEST_F(QvtExportTest, FormByExtension)
{
    const std::string markup = RowTable(2, {"a,b", "q<sub>s</sub>"});
    const CQvtDocument document = CQvtDocument::Parse(markup);
    struct Row
    {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {
        {"report.html", Tarko::RenderHtml(document, "Tabular Output")},
        {"REPORT.HTM", Tarko::RenderHtml(document, "Tabular Output")},
        {"report.txt", Tarko::RenderText(document)},
        {"report.Csv", Tarko::RenderCsv(document)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_TRUE(Tarko::ExportReport(markup, m_Folder / row.name, "Tabular Output", error)) << error;
        EXPECT_EQ(Read(m_Folder / row.name), row.expected);
    }
}

// The Export dialog offers exactly the three forms the export writes, each choice's extension
// being one the export accepts, under the prompt that names them.
TEST_F(QvtExportTest, ChoicesMatchTheFormsWritten)
{
    EXPECT_EQ(Tarko::EXPORT_PROMPT, "Export results text output in TXT\\CSV\\HTML formats");
    const std::vector<Tarko::CExportChoice>& choices = Tarko::ExportChoices();
    ASSERT_EQ(choices.size(), 3u);
    const Tarko::QvtExportForm forms[] = {Tarko::QvtExportForm::TEXT, Tarko::QvtExportForm::CSV,
                                          Tarko::QvtExportForm::HTML};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].m_Label);
        EXPECT_EQ(Tarko::ExportFormOf("report" + std::string(choices[i].m_Extension)), forms[i]);
        EXPECT_NE(choices[i].m_Pattern.find(choices[i].m_Extension), std::string_view::npos);
    }
    EXPECT_NE(choices[2].m_Pattern.find("*.htm;"), std::string_view::npos);
}

// A failed export returns false with a message naming the path (and the system's error or the
// three forms) and leaves the folder as it was.
TEST_F(QvtExportTest, FailuresWriteNothingAndNameThePath)
{
    const std::string markup = RowTable(1, {"x"});
    struct Row
    {
        const char* note;
        std::filesystem::path path;
        std::string markup;
        std::string says;
    };
    const Row rows[] = {
        {"a PDF is printed, not exported", m_Folder / "report.pdf", markup, "(.txt), CSV (.csv) or HTML (.htm, .html)"},
        {"a word-processor file", m_Folder / "report.doc", markup, "(.txt), CSV (.csv) or HTML (.htm, .html)"},
        {"no extension", m_Folder / "report", markup, "(.txt), CSV (.csv) or HTML (.htm, .html)"},
        {"a missing folder", m_Folder / "missing" / "report.txt", markup, "No such file or directory"},
        {"a folder in the file's place", m_Folder / "folder.html", markup, "Is a directory"},
        {"damaged mark-up", m_Folder / "report.csv", "<qvt:Nonsense>\n", "report.csv"},
    };
    std::filesystem::create_directory(m_Folder / "folder.html");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        std::string error;
        EXPECT_FALSE(Tarko::ExportReport(row.markup, row.path, "t", error));
        EXPECT_NE(error.find("\"" + row.path.string() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
        EXPECT_EQ(Entries(), std::vector<std::string>{"folder.html"});
    }
}

// A second export to one path replaces the first whole, shorter or not, leaving no temporary file;
// a refused one leaves the earlier report in place.
TEST_F(QvtExportTest, ExportingAgainReplacesTheFileWhole)
{
    const std::filesystem::path path = m_Folder / "report.txt";
    const std::string longer = RowTable(1, {"a much longer first report line"});
    const std::string shorter = RowTable(1, {"second"});
    std::string error;
    ASSERT_TRUE(Tarko::ExportReport(longer, path, "t", error)) << error;
    ASSERT_TRUE(Tarko::ExportReport(shorter, path, "t", error)) << error;
    EXPECT_EQ(Read(path), "second\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.txt"});
    EXPECT_FALSE(Tarko::ExportReport("<qvt:Nonsense>\n", path, "t", error));
    EXPECT_EQ(Read(path), "second\n");
}

} // namespace
