// CLocalUsageLog: feature-usage keys kept in memory and traced.
#include "app/document/UsageLog.h"

#include "support/Diagnostics.h"

void CLocalUsageLog::LogFeatureUsage(const std::string& key)
{
    if (!m_bEnabled)
        return;
    m_Keys.push_back(key);
    Kelm::traceLine("usage: " + key);
}
