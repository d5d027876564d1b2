// Rules shared by the tables of a stage's input echo.
#include "app/report/core/ResultsViewStageHelpers.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

namespace Davo::StageReport {

// The title's style is fixed at 1 here; callers choose only the level, 3 for the sections of a
// stage.
void WriteHeading(ResultsView& view, const std::string& title, int level)
{
    Tarko::CQvtFormat::AddHeader(view.m_Markup, title, 1, level);
    Tarko::CQvtFormat::AddBlankLine(view.m_Markup);
}

void AddTextHeaderCell(ResultsView& view, const std::string& text)
{
    // The last two arguments are the column and row spans, in that order: a heading over two
    // columns passes 2, 1.
    Tarko::CQvtFormat::AddTableHeader(view.m_Markup, text, kTextHeaderCell, 1, 1);
}

void AddTextCell(ResultsView& view, const std::string& text)
{
    Tarko::CQvtFormat::AddTableData(view.m_Markup, text, kTextCell, 1, 1, true);
}

// Index 0 gives "1" and index 9 gives "10".
std::string NumberOf(std::size_t index) { return Kelm::ToString(static_cast<int>(index + 1)); }

std::string YesNo(bool value) { return value ? "Yes" : "No"; }

} // namespace Davo::StageReport
