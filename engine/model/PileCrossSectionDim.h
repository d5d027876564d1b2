// CPileCrossSectionDim: one cross-section of the pile (solid, hollow or H-section dimensions, and the stepped table).
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <utility>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The eight dimensions describe a circular or square solid section, a hollow section or an H-section
// (m). A section whose main dimension (diameter or width) changes with depth is not uniform and holds
// at least one (depth, value) pair: the value applies from that depth downwards, pairs in order of depth.
//
// Positional form, version 2: the eight dimensions (floats); from version 2 the uniform flag (word
// "YES"/"NO"), the number of pairs and each pair as one (depth, value) line. A version 1 record reads
// as uniform and leaves the pairs as they were; a version 2 record holds exactly the pairs it lists.
// Keyed form: the eight dimensions, the flag, the pair count (673) and the array 820 of pair
// objects {814 depth, 815 value}; reading adds the pairs after those already held, a pair object
// that lacks either member is skipped (a half pair would step the pile by a guess), and a count
// other than the pairs read is refused.
class CPileCrossSectionDim : public Tarko::BaseEntity
{
public:
    static const int m_iVers = 2;
    static int GetVersion() { return m_iVers; }

    CPileCrossSectionDim();
    // The storage names, no pairs, then Read(file, version).
    CPileCrossSectionDim(const Tarko::FileIO::CDataFile& file, int version);
    CPileCrossSectionDim(const CPileCrossSectionDim&) = default;
    CPileCrossSectionDim& operator=(const CPileCrossSectionDim&) = default;
    ~CPileCrossSectionDim() override;

    // A new copy; the caller owns it.
    virtual CPileCrossSectionDim* Clone() const;
    virtual CPileCrossSectionDim& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    float GetShaftDia() const { return m_fShaftDia; }
    void SetShaftDia(float value) { m_fShaftDia = value; }
    float GetSideWidth() const { return m_fSideWidth; }
    void SetSideWidth(float value) { m_fSideWidth = value; }
    float GetShaftWallThickness() const { return m_fShaftWallThickness; }
    void SetShaftWallThickness(float value) { m_fShaftWallThickness = value; }
    float GetBaseWallThickness() const { return m_fBaseWallThickness; }
    void SetBaseWallThickness(float value) { m_fBaseWallThickness = value; }
    float GetFlangeWidth() const { return m_fFlangeWidth; }
    void SetFlangeWidth(float value) { m_fFlangeWidth = value; }
    float GetWebDepth() const { return m_fWebDepth; }
    void SetWebDepth(float value) { m_fWebDepth = value; }
    float GetFlangeThickness() const { return m_fFlangeThickness; }
    void SetFlangeThickness(float value) { m_fFlangeThickness = value; }
    float GetWebThickness() const { return m_fWebThickness; }
    void SetWebThickness(float value) { m_fWebThickness = value; }
    bool IsUniformSection() const { return m_bUniformSection; }
    void SetUniformSection(bool uniform) { m_bUniformSection = uniform; }

    // The number of (depth, value) pairs.
    int NumVaryingCrossSections() const { return static_cast<int>(m_VaryingCrossSections.size()); }

    // A solid pile holds every section as its (depth, value) table: the section's one size (its
    // shaft diameter when circular, else its side width) becomes its one pair from the pile top,
    // and the section is no longer uniform.
    void MakeTableOfOneSize(bool circular);
    // Every length of the section, its eight dimensions and its (depth, value) pairs, times a factor
    // (a change of the unit the section is shown in).
    void Scale(double factor);

    // The main dimension (m) at a depth below the pile top (m): at the top (within
    // Varnek::kLevelTolerance) the first pair's value, below it the value of the deepest pair that
    // starts above the depth by more than that tolerance (a depth at a step takes the pair above
    // the step); a depth above every pair (the table starts below the top) takes the last pair's
    // value. Without pairs: the shaft diameter; callers that know the pile is square use the side
    // width in that case.
    double GetCrossSectionDimAtDepth(double depth) const;
    // One depth (m below the pile top) in each stretch of one dimension from the top down to `depth`,
    // by the rule of GetCrossSectionDimAtDepth: the top, just below it, just below each pair that
    // starts above `depth`, and `depth` itself; the top alone for a depth at or above it. The least
    // of the section's dimensions over that length is among those read there.
    std::vector<double> DepthsOfEachDimensionDownTo(double depth) const;

    bool operator==(const CPileCrossSectionDim&) const = default;

    // (depth, value) pairs, m: the shell and the automation resize and write them directly.
    std::vector<std::pair<double, double>> m_VaryingCrossSections;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<float> m_fShaftDia{1.0f, 656, Tarko::DIMENSION_LENGTH};           // m
    Tarko::Storage<float> m_fSideWidth{1.0f, 657, Tarko::DIMENSION_LENGTH};          // m
    Tarko::Storage<float> m_fShaftWallThickness{0.1f, 658, Tarko::DIMENSION_LENGTH}; // m
    Tarko::Storage<float> m_fBaseWallThickness{0.1f, 659, Tarko::DIMENSION_LENGTH};  // m
    Tarko::Storage<float> m_fFlangeWidth{1.0f, 666, Tarko::DIMENSION_LENGTH};        // m
    Tarko::Storage<float> m_fWebDepth{1.0f, 667, Tarko::DIMENSION_LENGTH};           // m
    Tarko::Storage<float> m_fFlangeThickness{0.1f, 668, Tarko::DIMENSION_LENGTH};    // m
    Tarko::Storage<float> m_fWebThickness{0.1f, 669, Tarko::DIMENSION_LENGTH};       // m
    Tarko::Storage<bool> m_bUniformSection{true, 757};
};
