// Tarko::Data::CProgTitles: the program name and the program and file versions recorded with a model.
#pragma once

#include <string>
#include <vector>

namespace Tarko::Data {

// The header of a data file names the program that wrote it and its versions; the model keeps them
// so that opening can compare the writer's version with the running program's. Versions are texts
// of dot-separated numbers ("20.0.1").
class CProgTitles
{
public:
    const std::string& ProgramName() const { return m_sProgramName; }
    void SetProgramName(const std::string& name) { m_sProgramName = name; }
    const std::string& ProgramVersion() const { return m_sProgramVersion; }
    void SetProgramVersion(const std::string& version) { m_sProgramVersion = version; }
    const std::string& FileVersion() const { return m_sFileVersion; }
    void SetFileVersion(const std::string& version) { m_sFileVersion = version; }

    // The numbers of a version text, split at the dots: each part's leading integer, 0 for a part
    // without one (so "19.6b" is {19, 6} and "" is {0}).
    static std::vector<int> ParseVersion(const std::string& version);
    // Compares ProgramVersion() with another version number by number, missing trailing numbers
    // counting as 0 ("20" equals "20.0"): negative when this version is the earlier one, positive
    // when it is the later one, 0 when they are equal.
    int CompareVersion(const std::string& version) const;

    bool operator==(const CProgTitles&) const = default;

private:
    std::string m_sProgramName;
    std::string m_sProgramVersion;
    std::string m_sFileVersion;
};

} // namespace Tarko::Data
