// Tarko::CTableRecords: records written with their fields' units, numbers read in a field's unit, and records fitted to a table.
#include "app/tables/core/TableRecords.h"

#include "framework/NumberText.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <cmath>

namespace Tarko {

namespace {

// A number of a field without a unit in full: the shortest text that reads back as the value the
// cell holds. A FLOAT field's value that is a float is written in a float's figures (3.14159, not
// 3.141590118408203), which read back as that float; a value no float holds keeps figures that are
// no float's own, so that reading it back (PlainNumber) keeps it as it is: where its shortest text
// is a float's too (33.808), the same text with a trailing zero (33.8080), which no shortest text has.
std::string PlainNumberText(const CTableField& field, double value)
{
    if (field.m_eKind != CTableField::FLOAT)
        return FileIO::FormatDouble(value);
    const float narrowed = FileIO::NarrowToFloat(value);
    const std::string floatText = FileIO::FormatFloat(narrowed);
    if (static_cast<double>(narrowed) == value)
        return floatText;
    std::string text = FileIO::FormatDouble(value);
    if (text == floatText) {
        const std::string::size_type end = std::min(text.find_first_of("eE"), text.size());
        text.insert(end, text.find('.') < end ? "0" : ".0");
    }
    return text;
}

// The value PlainNumberText wrote: a FLOAT field's float from a float's figures, any other value as
// the text gives it.
double PlainNumber(const CTableField& field, double number, const std::string& text)
{
    if (field.m_eKind != CTableField::FLOAT)
        return number;
    const float narrowed = FileIO::NarrowToFloat(number);
    return FileIO::FormatFloat(narrowed) == text ? static_cast<double>(narrowed) : number;
}

// A units cell: a unit in brackets, or empty for a field without one; none for anything else.
std::optional<std::string> UnitOfCell(const std::string& cell)
{
    if (cell.empty())
        return std::string();
    if (cell.size() < 2 || cell.front() != '[' || cell.back() != ']')
        return std::nullopt;
    return cell.substr(1, cell.size() - 2);
}

} // namespace

bool CTableRecords::IsBlank(std::string_view text) { return boost::algorithm::trim_copy(std::string(text)).empty(); }

bool CTableRecords::IsRecords(std::string_view text)
{
    const std::string_view mark(kMark);
    return text.substr(0, mark.size()) == mark && (text.size() == mark.size() || text[mark.size()] == '\t' ||
                                                   text[mark.size()] == '\n' || text[mark.size()] == '\r');
}

std::vector<std::vector<std::string>> CTableRecords::Lines(std::string_view text)
{
    std::vector<std::string> lines;
    boost::algorithm::split(lines, text, boost::algorithm::is_any_of("\n"));
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::vector<std::vector<std::string>> rows;
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        boost::algorithm::split(cells, line, boost::algorithm::is_any_of("\t"));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string CTableRecords::CellText(const CTableField& field, const CRecordCell& cell)
{
    if (!cell.m_bHeld)
        return {};
    switch (field.m_eKind) {
    case CTableField::STRING: {
        // A tab or line break would split the record: a text keeps its place as one cell.
        std::string text = cell.m_sText;
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        return text;
    }
    case CTableField::FLOAT:
    case CTableField::DOUBLE:
        // A blank stays blank: it holds no number.
        if (IsBlank(cell.m_sText))
            return {};
        if (field.m_Unit.Factor() == 1.0)
            return PlainNumberText(field, cell.m_dValue);
        return StoredValueText(cell.m_dStored, field.m_Unit.Factor(), field.m_eKind == CTableField::FLOAT);
    case CTableField::COMBO: {
        // By its text, which reads back as the same choice only when no other choice has it.
        const std::string text = field.ChoiceText(cell.m_dValue);
        if (text.empty() || std::count(field.m_Options.begin(), field.m_Options.end(), text) == 1)
            return text;
        return std::to_string(FileIO::NarrowToInt(cell.m_dValue).value_or(0));
    }
    case CTableField::BOOL: break;
    }
    return field.ChoiceText(cell.m_dValue);
}

std::string CTableRecords::Write(const std::string& title, const std::vector<CTableField>& fields,
                                 const std::vector<std::vector<CRecordCell>>& records)
{
    std::string text = std::string(kMark) + '\t' + title + '\t' + std::to_string(fields.size()) + '\n';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += '\t';
        const std::string& unit = fields[i].m_Unit.Label();
        if (fields[i].IsNumber() && !unit.empty())
            text.append("[").append(unit).append("]");
    }
    text += '\n';
    for (const std::vector<CRecordCell>& record : records) {
        for (std::size_t i = 0; i < fields.size() && i < record.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += CellText(fields[i], record[i]);
        }
        text += '\n';
    }
    return text;
}

std::optional<CTableRecords::CNumber> CTableRecords::ReadNumber(const CTableField& field, std::string_view text,
                                                                double written, bool fromRecord)
{
    const std::string trimmed = boost::algorithm::trim_copy(std::string(text));
    const std::optional<double> number = FileIO::ParseDouble(trimmed);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const bool single = field.m_eKind == CTableField::FLOAT;
    const double factor = field.m_Unit.Factor();
    const double entered =
        written == factor ? *number : NumberInUnit(trimmed, written, factor).value_or(*number / written * factor);
    if (factor == 1.0 && written == 1.0) {
        const double value = !single      ? *number
                             : fromRecord ? PlainNumber(field, *number, trimmed)
                                          : FileIO::NarrowToFloat(*number);
        return CNumber{*number, value, value};
    }
    // A figure whose stored value is beyond a double (or a float) reads as an infinity, which no
    // range holds: it is refused with the field's range, as a figure beyond the range is.
    const double converted = NumberInUnit(trimmed, written, 1.0).value_or(*number / written);
    const double stored = single ? static_cast<double>(FileIO::NarrowToFloat(converted)) : converted;
    return CNumber{entered, factor == 1.0 ? stored : entered, stored};
}

CTableRecords::CFitted CTableRecords::Fit(std::string_view text, const std::string& title,
                                          const std::vector<CTableField>& fields,
                                          const std::function<std::string(int field)>& fieldLabel)
{
    CFitted fitted;
    std::vector<std::vector<std::string>> lines = Lines(text);
    const std::vector<std::string> mark = lines.empty() ? std::vector<std::string>() : lines.front();
    const std::string from = mark.size() > 1 ? mark[1] : std::string();
    const int count = static_cast<int>(fields.size());
    const auto fieldsOfEach = [count](const std::vector<std::string>& cells) {
        return static_cast<int>(cells.size()) == count;
    };
    const bool ours = mark.size() == 3 && mark.front() == kMark && from == title &&
                      FileIO::ParseInt(mark[2]) == std::optional<int>(count) && lines.size() >= 2 &&
                      std::all_of(lines.begin() + 1, lines.end(), fieldsOfEach) &&
                      std::all_of(lines[1].begin(), lines[1].end(),
                                  [](const std::string& cell) { return UnitOfCell(cell).has_value(); });
    if (!ours) {
        fitted.m_sRefusal = Kelm::Format(kNotTheseFieldsText, from.c_str());
        return fitted;
    }
    for (int i = 0; i < count; ++i) {
        const CTableField& field = fields[static_cast<std::size_t>(i)];
        const std::string unit = *UnitOfCell(lines[1][static_cast<std::size_t>(i)]);
        if (!field.IsNumber()) {
            fitted.m_Factors.push_back(1.0);
            continue;
        }
        const std::optional<double> factor = field.m_Unit.FactorOf(unit);
        if (!factor) {
            fitted.m_sRefusal = Kelm::Format(kNotThisQuantityText, fieldLabel(i + 1).c_str(), unit.c_str());
            return fitted;
        }
        fitted.m_Factors.push_back(*factor);
    }
    fitted.m_Records.assign(std::make_move_iterator(lines.begin() + 2), std::make_move_iterator(lines.end()));
    return fitted;
}

} // namespace Tarko
