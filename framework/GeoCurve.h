// Tarko::Data::GeoCurve: a named, referenced list of curve points with its stored form.
#pragma once

#include "framework/DataFile.h"
#include "framework/GeoID.h"

#include <string>
#include <vector>

namespace Tarko::Data {

// A curve of points in the order given (the Nq-phi curves, the point-wise t-z and tip-load curves).
// Each point carries x and y and two further values that the curve's users may leave unused; a
// point not yet typed in may hold NaN.
//
// Stored form (version 7):
//   positional: the name (string), the reference (GeoID), then the points as a record list: the
//               point version (int), the count (int), and per point x, y and the two further values
//               (doubles) followed by a record end;
//   keyed:      its own member object "Curve" (id 557) holding the name (1212), the reference (589)
//               and the array "Points" (1364) of objects {X (1760), Y (1764), 100101, 100102}.
// Read takes the members of the current object: a caller holding the curve inside its own record
// selects object 557 first; a list of curves in a module has each element current already.
class GeoCurve
{
public:
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double third = 0.0;
        double fourth = 0.0;

        // NaN equals NaN here, so that a curve with points not yet typed in equals its stored copy.
        bool operator==(const Point&) const;
        // The stored form of one point (see the class comment).
        Point& Read(const FileIO::CDataFile& file, int version);
        void Write(FileIO::CDataFile& file) const;
    };

    static constexpr int m_iVersion = 7;
    static int GetVersion() { return m_iVersion; }
    static constexpr JsonNameID kJsonNameID = 557;

    GeoCurve() = default;
    explicit GeoCurve(const std::string& name) { m_Name = name; }
    virtual ~GeoCurve() = default;
    GeoCurve(const GeoCurve&) = default;
    GeoCurve& operator=(const GeoCurve&) = default;

    const std::string& GetName() const { return m_Name.Get(); }
    void SetName(const std::string& name) { m_Name = name; }

    // The id by which the model and the editors find the curve.
    int GetRef() const { return m_Reference.GetRef(); }
    void SetRef(int reference) { m_Reference.SetRef(reference); }

    // The points, growable in place by the editors.
    std::vector<Point>& GetPoints() { return m_Points; }
    const std::vector<Point>& GetPoints() const { return m_Points; }
    int NumPoints() const { return static_cast<int>(m_Points.size()); }

    // Removes every point; the name and the reference stay.
    void Empty() { m_Points.clear(); }
    // Orders the points by ascending x, keeping the order of equal x; points whose x is NaN go last.
    void SortOnX();

    // version: the version stored for the curve (ignored in the keyed form); a version newer than
    // GetVersion() throws "read error" before anything is read.
    GeoCurve& Read(const FileIO::CDataFile& file, int version);
    // Writes the current layout; version is accepted for callers that pass one (-1) and not used.
    void Write(FileIO::CDataFile& file, int version = -1) const;

    bool operator==(const GeoCurve&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Storage<std::string> m_Name{std::string(), 1212};
    GeoID m_Reference;
    std::vector<Point> m_Points;
};

} // namespace Tarko::Data
