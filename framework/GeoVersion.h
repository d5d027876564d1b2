// Tarko::Data::GeoVersion: the version record of a model's data (data version and file version).
#pragma once

namespace Tarko::FileIO {
class CDataFile;
}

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

    // Stored form (earlier files' "Version" module): the data version and the file version, two
    // ints; in the keyed form two unnamed values. Reading replaces both.
    GeoVersion& Read(const FileIO::CDataFile& file);
    void Write(FileIO::CDataFile& file) const;

    bool operator==(const GeoVersion&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    int m_iDataVersion = 0;
    int m_iFileVersion = 0;
};

} // namespace Tarko::Data
