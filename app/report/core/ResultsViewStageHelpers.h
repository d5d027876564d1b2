// Rules shared by the tables of a stage's input echo: headings, text cells and row numbers.
#pragma once

#include "app/report/core/ResultsView.h"

#include "engine/model/PileData.h"

#include <string>

namespace Davo::StageReport {

inline constexpr int kTextHeaderCell = 0x100001;
inline constexpr int kTextCell = 0x100000;
inline constexpr int kGroupHeaderCell = 0x400001;

// A heading of style 1 at `level`, then a blank line.
void WriteHeading(ResultsView& view, const std::string& title, int level);

void AddTextHeaderCell(ResultsView& view, const std::string& text);
void AddTextCell(ResultsView& view, const std::string& text);

// The 1-based number of the 0-based index, as "%d" gives it.
std::string NumberOf(std::size_t index);

// "Yes" or "No".
std::string YesNo(bool value);

} // namespace Davo::StageReport
