// Tarko::GetCalcSheetRect and Tarko::PrintCalcSheet: the calculation sheet the curve editors print on: a frame inside the printable area with a title block, and the area left for the drawing.
#pragma once

#include "app/ui/core/Painter.h"

#include <string>

namespace Tarko {

// The texts of the sheet's title block.
struct CCalcSheetTitles
{
    std::string m_sProgram;  // the program's name
    std::string m_sDocument; // the document's title
    std::string m_sWindow;   // the printed window's text
    std::string m_sDate;     // the day printed
};

// The sheet on a printable area (page units, y upward): a frame along the area's edges, and inside
// it at the bottom a title block of two rows: the program and the document's title, then the
// window's text, the date and "Page 1 of 1".
constexpr double kCalcSheetTitleRow = 80.0; // page units: the height of one row of the title block
constexpr double kCalcSheetGap = 50.0;      // page units between the frame and the drawing area
constexpr const char* kCalcSheetPageText = "Page 1 of 1";

// The drawing area of the sheet: inside the frame, above the title block, kept off both.
CPageRect GetCalcSheetRect(const CPageRect& printable);
// Draws the frame and the title block.
void PrintCalcSheet(IPainter& painter, const CPageRect& printable, const CCalcSheetTitles& titles);

} // namespace Tarko
