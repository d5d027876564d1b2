// The calculation sheet: its frame, title block and drawing area.
#include "app/tables/core/CalcSheet.h"

#include <algorithm>

namespace Tarko {

namespace {

constexpr int kTitleFontSize = 90;  // tenths of a point
constexpr double kTextInset = 15.0; // page units from a cell's left edge to its text
// The title block's columns: the program and window texts, the document and date, the page.
constexpr double kFirstColumn = 0.35; // share of the frame's width
constexpr double kSecondColumn = 0.8;

CPageRect Normalised(const CPageRect& box)
{
    return {std::min(box.m_Left, box.m_Right), std::min(box.m_Bottom, box.m_Top), std::max(box.m_Left, box.m_Right),
            std::max(box.m_Bottom, box.m_Top)};
}

} // namespace

CPageRect GetCalcSheetRect(const CPageRect& printable)
{
    const CPageRect frame = Normalised(printable);
    const double bottom = frame.m_Bottom + 2.0 * kCalcSheetTitleRow + kCalcSheetGap;
    const double top = std::max(bottom, frame.m_Top - kCalcSheetGap);
    const double left = frame.m_Left + kCalcSheetGap;
    return {left, bottom, std::max(left, frame.m_Right - kCalcSheetGap), top};
}

void PrintCalcSheet(IPainter& painter, const CPageRect& printable, const CCalcSheetTitles& titles)
{
    const CPageRect frame = Normalised(printable);
    painter.SetPen({{0, 0, 0}, 3.0, CPaintPen::STYLE_SOLID});
    painter.SetBrush({});
    painter.Rectangle(frame);
    const double middle = frame.m_Bottom + kCalcSheetTitleRow;
    const double top = middle + kCalcSheetTitleRow;
    const double first = frame.m_Left + frame.Width() * kFirstColumn;
    const double second = frame.m_Left + frame.Width() * kSecondColumn;
    painter.Line({frame.m_Left, top}, {frame.m_Right, top});
    painter.Line({frame.m_Left, middle}, {frame.m_Right, middle});
    painter.Line({first, frame.m_Bottom}, {first, top});
    painter.Line({second, frame.m_Bottom}, {second, top});

    painter.SetTextColour({0, 0, 0});
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BOTTOM});
    const auto cell = [&](double left, double bottom, const std::string& text, bool bold) {
        painter.SetFont({bold ? CPaintFont::kArialBold : CPaintFont::kArial, kTitleFontSize, 0});
        painter.Text({left + kTextInset, bottom + kCalcSheetTitleRow * 0.3}, text);
    };
    cell(frame.m_Left, middle, titles.m_sProgram, true);
    cell(first, middle, titles.m_sDocument, false);
    cell(second, middle, titles.m_sDate, false);
    cell(frame.m_Left, frame.m_Bottom, titles.m_sWindow, false);
    cell(second, frame.m_Bottom, kCalcSheetPageText, false);
}

} // namespace Tarko
