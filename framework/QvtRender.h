// Rendering the report mark-up (Tarko::CQvtDocument) as HTML, plain text or CSV, and exporting it to a file by its extension.
#pragma once

#include "framework/QvtDocument.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarko {

// Common to the three forms: every row is rendered with every cell it has; a row with fewer cells
// than its table's columns (CQvtTable::ColumnCount) ends in empty cells. A cell's inline mark-up
// is interpreted unless it was added as plain text. Nothing from a text (a name, a note, a warning)
// can become mark-up of the output.

// A whole HTML page that needs no other file: "<!DOCTYPE html>", a UTF-8 charset declaration and
// the title (escaped) as <title>. Headings <h1>..<h6> by level (clamped), emphasised heading styles as a
// class "style<N>"; paragraphs <p> (style 1 bold) with <br> at line breaks and runs of spaces kept; a blank line <br>;
// tables bordered and padded by attributes, with <col> widths in characters where given, <th> for header cells (bold), <td> for data,
// colspan for spans, alignment by cell style (group headers centred, numbers right, text left),
// striped rows on the alternate back colour. Sub- and superscripts as <sub> and <sup>, symbol
// letters and entities as their Unicode characters, every other character escaped.
std::string RenderHtml(const CQvtDocument& document, std::string_view title);

// Plain UTF-8 text, LF line ends. Headings of level 2 and above underlined with "=", level 3 with
// "-", deeper ones as they are; paragraphs as they are; a blank line as an empty line. A heading
// has one blank line before it and a table with data rows one after it (a blank line of the
// mark-up there is that one). Tables in
// fixed-width columns two spaces apart: a column is as wide as its started width (at most 1000)
// or its widest cell, whichever is more (a cell spanning columns widens the last of them when it
// needs room); widths count characters, not bytes;
// alignment as in HTML; a line of "-" under the header rows that precede the first data row;
// line breaks inside a cell become spaces; trailing blanks and tabs are dropped. Sub- and superscripts
// flattened as "q_s" and "m^2".
std::string RenderText(const CQvtDocument& document);

// CSV of the headings, paragraphs and tables, LF line ends. Each heading, and each emphasised
// paragraph (a table's title), is a row of one cell; every other paragraph is a row of one cell per
// line of it (its empty lines left out), so that every value of the text form is in the CSV too; a
// table is its rows, set off by a blank line from what follows it when it has data rows. A table's caption, when not empty, is a line of its own before its rows. A cell spanning n
// columns is its text followed by n - 1 empty fields, so that the columns stay in line. Texts
// are flattened as in plain text; a field holding a comma, a quote or a line break is quoted,
// its quotes doubled.
std::string RenderCsv(const CQvtDocument& document);

enum class QvtExportForm { HTML, TEXT, CSV };

namespace Private {
class CBlockWriter;
}

// A report rendered a block at a time, for a report read or built in pieces (CQvtBlockReader):
// the blocks added, then Finish, give `out` what RenderHtml, RenderText or RenderCsv give for a
// document of those blocks. Holds nothing of a block once it is added.
class CQvtRenderer
{
public:
    // `out` is appended to and must outlive the renderer; the title names an HTML page.
    CQvtRenderer(QvtExportForm form, std::string& out, std::string_view title = {});
    ~CQvtRenderer();
    CQvtRenderer(const CQvtRenderer&) = delete;
    CQvtRenderer& operator=(const CQvtRenderer&) = delete;

    void Add(const CQvtBlock& block);
    // Ends the output (an HTML page's end); nothing is added after it.
    void Finish();

    // The whole document in the form: its blocks added in order, then Finish.
    static std::string RenderWhole(QvtExportForm form, const CQvtDocument& document, std::string_view title = {});

private:
    std::unique_ptr<Private::CBlockWriter> m_pWriter;
};

// A report handed over a block at a time: calls its sink with each block in order. It may throw
// std::runtime_error (a piece of mark-up that does not parse).
using QvtBlockSink = std::function<void(const CQvtBlock&)>;
using QvtBlockSource = std::function<void(const QvtBlockSink&)>;

// The form of an export path by its extension, case aside: ".htm" and ".html" HTML, ".txt" text,
// ".csv" CSV; none for any other.
std::optional<QvtExportForm> ExportFormOf(const std::filesystem::path& path);

// One choice of the Export dialog: the label the dialog shows, the file-name pattern it filters
// with (patterns of one choice separated by ';') and the extension a name without one is given.
struct CExportChoice
{
    std::string_view m_Label;
    std::string_view m_Pattern;
    std::string_view m_Extension;
};

// The prompt of the Export dialog.
inline constexpr std::string_view EXPORT_PROMPT = "Export results text output in TXT\\CSV\\HTML formats";

// The three forms a report exports to, in the order of the prompt: text, CSV, HTML.
const std::vector<CExportChoice>& ExportChoices();

// Writes the report mark-up to the path in the form its extension names (the title names an HTML
// page). The file is written whole to a new file in the path's folder, which then takes the path's
// name, so an existing file is either replaced whole or left as it was. Returns false, writes
// nothing and sets the error when the extension names none of the three forms (the message names
// them), the mark-up does not parse, or the file cannot be written (the message names the path
// and the system's error). Never throws.
bool ExportReport(std::string_view markup, const std::filesystem::path& path, std::string_view title,
                  std::string& error);
// The same for a report handed over a block at a time: the file's text is rendered as the blocks
// come, and no parsed form of the whole report is held. A source that throws fails the export as
// mark-up that does not parse does.
bool ExportReport(const QvtBlockSource& source, const std::filesystem::path& path, std::string_view title,
                  std::string& error);

} // namespace Tarko
