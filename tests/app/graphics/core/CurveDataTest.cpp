// A graph curve: its name, points and the styles of its line and symbols.
#include "app/graphics/core/CurveData.h"

#include "app/graphics/core/Spectrum.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using Tarko::Data::CCurveData;
using Tarko::Data::CCurvePoint;
using Tarko::Data::CSpectrum;
using Tarko::Data::CStyleData;

// A single curve is carried through every step, so the later checks depend on the points and size
// left by the earlier ones.
TEST(CurveDataTest, NamePointsAndStylesReadBackAsSet)
{
    CCurveData curve;
    curve.SetName("Phi - Ak/Bk Data");
    curve.SetNumPoint(3);
    curve.SetPoint(0, {24.0, 12.0});
    // Index 1 is left unset, so the read-back also shows that SetNumPoint gives new points the
    // value {0, 0}.
    curve.SetPoint(2, {40.0, 290.0});
    // Three points allow indices 0 to 2. Writes at 3 and -1 must be dropped without growing the
    // curve.
    curve.SetPoint(3, {99.0, 99.0});
    curve.SetPoint(-1, {99.0, 99.0});
    const CStyleData line(CStyleData::KIND_LINE, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_NONE, 3);
    const CStyleData symbols(CStyleData::KIND_SYMBOL, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_SOLID, 3,
                             CStyleData::SYMBOL_DOT, 20);
    curve.SetLineStyle(line);
    curve.SetSymbolStyle(symbols);

    EXPECT_EQ(curve.GetName(), "Phi - Ak/Bk Data");
    EXPECT_EQ(curve.GetPoints(), (std::vector<CCurvePoint>{{24.0, 12.0}, {0.0, 0.0}, {40.0, 290.0}}))
        << "points outside the curve are not set";
    EXPECT_EQ(curve.GetLineStyle(), line);
    EXPECT_EQ(curve.GetSymbolStyle().m_nSymbol, 6);
    EXPECT_EQ(curve.GetSymbolStyle().m_nSize, 20);
    curve.SetNumPoint(1);
    EXPECT_EQ(curve.GetPoints(), (std::vector<CCurvePoint>{{24.0, 12.0}}));
    // A negative count is taken as 0 and empties the curve.
    curve.SetNumPoint(-4);
    EXPECT_EQ(curve.GetNumPoint(), 0);
}

TEST(CurveDataTest, TheSpectrumHasTenColoursRepeated)
{
    EXPECT_EQ(CSpectrum::CurveColor(0), (CPaintColour{238, 0, 0}));
    // A set drops duplicates, so a size of 10 proves that no two of the ten colours are equal.
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < 10; ++i) {
        const CPaintColour colour = CSpectrum::CurveColor(i);
        colours.insert({colour.m_Red, colour.m_Green, colour.m_Blue});
        EXPECT_EQ(CSpectrum::CurveColor(i + 10), colour);
    }
    EXPECT_EQ(colours.size(), 10u);
    // Negative indices wrap backwards: -1 gives colour 9, whereas a bare C++ -1 % 10 would give
    // -1.
    EXPECT_EQ(CSpectrum::CurveColor(-1), CSpectrum::CurveColor(9));
}

} // namespace
