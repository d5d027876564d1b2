#include "app/ui/core/Plot.h"

#include <gtest/gtest.h>

namespace {

using Tarko::CPlot;

TEST(PlotPaletteTest, IndexesWrapAndGreyIsItsOwn)
{
    EXPECT_EQ(CPlot::LineColor(-1), (CPaintColour{128, 128, 128}));
    EXPECT_EQ(CPlot::LineColor(0), (CPaintColour{0, 0, 0}));
    EXPECT_NE(CPlot::LineColor(5), CPlot::LineColor(0));
    EXPECT_EQ(CPlot::LineColor(16), CPlot::LineColor(0));
    EXPECT_EQ(CPlot::LineColor(255), CPlot::LineColor(15));
    EXPECT_EQ(CPlot::LineColor(-17), CPlot::LineColor(15));
    // Every hue differs from every other, so series stay apart.
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j)
            EXPECT_NE(CPlot::LineColor(i), CPlot::LineColor(j)) << i << " " << j;
}

TEST(PlotPaletteTest, PensAndBrushesTakeTintWidthAndHatch)
{
    const CPaintPen full = CPlot::SelectPen(4, 1, 10);
    EXPECT_EQ(full.m_Colour, CPlot::LineColor(4));
    EXPECT_EQ(full.m_Width, 10);
    EXPECT_EQ(full.m_eStyle, CPaintPen::STYLE_SOLID);
    EXPECT_EQ(CPlot::SelectPen(4, 0, 1).m_Colour, CPlot::LineColor(4));
    // Colour 4 is (255, 0, 255): half-way and three quarters to white.
    EXPECT_EQ(CPlot::SelectPen(4, 2, 1).m_Colour, (CPaintColour{255, 127, 255}));
    EXPECT_EQ(CPlot::SelectPen(4, 3, 1).m_Colour, (CPaintColour{255, 191, 255}));

    const CPaintBrush hatched = CPlot::SelectBrush(-1, 1, true);
    EXPECT_EQ(hatched.m_eStyle, CPaintBrush::STYLE_HATCHED);
    EXPECT_EQ(hatched.m_eHatch, CPaintBrush::HATCH_CROSS);
    EXPECT_EQ(hatched.m_Colour, CPlot::LineColor(-1));
    EXPECT_EQ(CPlot::SelectBrush(2, 3, false).m_eStyle, CPaintBrush::STYLE_SOLID);
}

} // namespace
