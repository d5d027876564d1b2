// HistoryRows: a document history as the rows of the history window.
#pragma once

#include "framework/History.h"

#include <array>
#include <string>
#include <vector>

namespace Davo::HistoryRows {

// The window's columns, in order.
inline constexpr std::array<const char*, 4> kColumns = {"User", "Session started", "Last updated", "Action"};

// One row per record, in the history's order: the user, the two times as "YYYY-MM-DD hh:mm:ss UTC"
// ("" for time 0, a session never opened), and the record's text ("Saved" when it has none).
std::vector<std::array<std::string, 4>> Rows(const Tarko::Data::CHistory& history);

// A time in seconds since 1970 as the rows show it.
std::string TimeText(std::int64_t seconds);

} // namespace Davo::HistoryRows
