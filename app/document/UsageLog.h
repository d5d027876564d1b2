// IUsageLog and CLocalUsageLog: where the program records which of its features were used.
#pragma once

#include <string>
#include <vector>

// Feature-usage keys ("file::new", "feature::COM") are handed to the application's usage log.
class IUsageLog
{
public:
    virtual ~IUsageLog() = default;
    virtual void LogFeatureUsage(const std::string& key) = 0;
};

// The program's usage log. It is local: keys never leave the machine, and it records nothing until
// the user's preference enables it; then each key is kept in order and traced to the diagnostic log.
class CLocalUsageLog : public IUsageLog
{
public:
    void LogFeatureUsage(const std::string& key) override;

    bool IsEnabled() const { return m_bEnabled; }
    void Enable(bool enabled) { m_bEnabled = enabled; }
    // The keys recorded while enabled, oldest first.
    const std::vector<std::string>& GetKeys() const { return m_Keys; }

private:
    bool m_bEnabled = false;
    std::vector<std::string> m_Keys;
};
