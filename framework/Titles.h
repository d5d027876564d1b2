// Tarko::Data::CTitles: the titles of a model: its notes and the folder and name of its file.
#pragma once

#include <string>

namespace Tarko::Data {

// The titles pane edits the notes; the report prints them. Opening and saving record where the
// model's file lives (the folder ends in '/').
class CTitles
{
public:
    const std::string& Notes() const { return m_sNotes; }
    void SetNotes(const std::string& notes) { m_sNotes = notes; }
    const std::string& FilePath() const { return m_sFilePath; }
    void SetFilePath(const std::string& folder) { m_sFilePath = folder; }
    const std::string& FileName() const { return m_sFileName; }
    void SetFileName(const std::string& name) { m_sFileName = name; }

    bool operator==(const CTitles&) const = default;

private:
    std::string m_sNotes;
    std::string m_sFilePath;
    std::string m_sFileName;
};

} // namespace Tarko::Data
