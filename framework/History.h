// Tarko::Data::CHistory: the history of a model's file, one record per session that opened or made it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tarko::Data {

// One session's line of a file history: who worked on the file and when, what they did (an action
// code and a short text such as "New" or "Open").
struct CHistoryRecord
{
    std::string m_sUser;              // login name of the session's user; "" when unknown
    std::int64_t m_iSessionStart = 0; // seconds since 1970 (UTC) when the session was opened
    std::int64_t m_iLastUpdate = 0;   // seconds since 1970 (UTC) of the record's last update
    int m_iAction = 0;                // what the session did to the file; 1: made or opened it
    std::string m_sText;              // "New", "Open", or empty for a save

    bool operator==(const CHistoryRecord&) const = default;
};

// A document keeps its own history of openings, and the data file carries the model's history.
// A session is opened once per opening (OpenSession); UpdateSession stamps a record of that session
// with the present time, and SetRecord stores it. Records keep their order; the file form comes
// with the data-file modules.
class CHistory
{
public:
    // Starts a new session: its user and start time are taken now. Records already held stay.
    void OpenSession();
    // A record of the open session (of an unnamed session at time 0 when none was opened), stamped
    // with the present time.
    CHistoryRecord UpdateSession(int action, const std::string& text) const;
    // Stores the record at a 0-based index: an index below NumRecord() replaces that record, an
    // index equal to it appends. Any other index changes nothing and gives false.
    bool SetRecord(int index, const CHistoryRecord& record);
    int NumRecord() const { return static_cast<int>(m_Records.size()); }
    // Record i, 0 <= i < NumRecord(); not checked.
    const CHistoryRecord& GetRecord(int index) const { return m_Records[static_cast<std::size_t>(index)]; }
    const std::vector<CHistoryRecord>& GetRecords() const { return m_Records; }
    void Clear() { m_Records.clear(); }

    bool operator==(const CHistory&) const = default;

private:
    std::string m_sSessionUser;
    std::int64_t m_iSessionStart = 0;
    std::vector<CHistoryRecord> m_Records;
};

} // namespace Tarko::Data
