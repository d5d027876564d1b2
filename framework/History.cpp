// Tarko::Data::CHistory: sessions and records of a file history.
#include "framework/History.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace Tarko::Data {

namespace {

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The account's name from the password database; $USER only when the database has no entry (as
// in some containers), so that a changed environment does not rename the user when it need not.
std::string LoginName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user == nullptr ? std::string() : std::string(user);
}

} // namespace

void CHistory::OpenSession()
{
    m_sSessionUser = LoginName();
    m_iSessionStart = Now();
}

CHistoryRecord CHistory::UpdateSession(int action, const std::string& text) const
{
    return CHistoryRecord{m_sSessionUser, m_iSessionStart, Now(), action, text};
}

bool CHistory::SetRecord(int index, const CHistoryRecord& record)
{
    if (index < 0 || index > NumRecord())
        return false;
    if (index == NumRecord())
        m_Records.push_back(record);
    else
        m_Records[static_cast<std::size_t>(index)] = record;
    return true;
}

} // namespace Tarko::Data
