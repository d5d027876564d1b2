// Tarko::Data::GeoVersion: the version record of a model's data (data version and file version).
#pragma once

namespace Tarko::Data {

// The model sets both numbers when it is built; the shell stores them with the file. Version() is
// the data version, the first of the two numbers.
class GeoVersion
{
public:
    GeoVersion() = default;
    GeoVersion(int dataVersion, int fileVersion) : m_iDataVersion(dataVersion), m_iFileVersion(fileVersion) {}

    int Version() const { return m_iDataVersion; }
    int FileVersion() const { return m_iFileVersion; }
    void SetVersion(int dataVersion, int fileVersion)
    {
        m_iDataVersion = dataVersion;
        m_iFileVersion = fileVersion;
    }

    bool operator==(const GeoVersion&) const = default;

private:
    int m_iDataVersion = 0;
    int m_iFileVersion = 0;
};

} // namespace Tarko::Data
