// The history window's rows.
#include "app/shell/core/HistoryRows.h"

#include <ctime>

namespace Davo::HistoryRows {

// Turns each history record into four text cells; Rows passes both of a record's times through
// TimeText.
std::string TimeText(std::int64_t seconds)
{
    if (seconds == 0)
        return {};
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // A null result means the year does not fit in tm; the cell is then empty, as for time 0.
    if (!::gmtime_r(&time, &parts))
        return {};
    char text[32];
    // A four-digit year gives 23 characters plus the terminator, within the 32.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return std::string(text, length);
}

std::vector<std::array<std::string, 4>> Rows(const Tarko::Data::CHistory& history)
{
    std::vector<std::array<std::string, 4>> rows;
    for (const Tarko::Data::CHistoryRecord& record : history.GetRecords())
        rows.push_back({record.m_sUser, TimeText(record.m_iSessionStart), TimeText(record.m_iLastUpdate),
                        record.m_sText.empty() ? std::string("Saved") : record.m_sText});
    return rows;
}

} // namespace Davo::HistoryRows
