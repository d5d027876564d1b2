// The recorded scene: each primitive with its state, text anchors and alignments, the fixed text rule, clips.
#include "app/ui/core/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(RecordingPainterTest, EachPrimitiveKeepsThePenBrushFontAndColourItWasDrawnWith)
{
    CRecordingPainter painter;
    const CPaintPen dashed{{200, 0, 0}, 5.0, CPaintPen::STYLE_DASH};
    const CPaintBrush hatched{{0, 0, 255}, CPaintBrush::STYLE_HATCHED, CPaintBrush::HATCH_CROSS};
    const CPaintFont bold{CPaintFont::kArialBold, 120, 900};
    // Drawn before any setter is called, so it shows the defaults, and the setters after it must
    // not change what it has already recorded.
    painter.Rectangle({0, 0, 100, 50});
    painter.SetPen(dashed);
    painter.SetBrush(hatched);
    painter.SetFont(bold);
    painter.SetTextColour({0, 128, 0});
    const std::vector<CPagePoint> triangle{{0, 0}, {100, 0}, {50, 80}};
    painter.Polygon(triangle);
    painter.Text({10, 20}, "Depth");

    const auto& recorded = painter.GetPrimitives();
    ASSERT_EQ(recorded.size(), 3u);
    // The defaults: a thin black solid pen, no brush, a 10-point "Arial".
    EXPECT_EQ(recorded[0].m_eKind, CRecordedPrimitive::RECTANGLE);
    EXPECT_EQ(recorded[0].m_Pen, (CPaintPen{{0, 0, 0}, 0.0, CPaintPen::STYLE_SOLID}));
    EXPECT_EQ(recorded[0].m_Brush.m_eStyle, CPaintBrush::STYLE_NONE);
    EXPECT_EQ(recorded[0].m_Font, (CPaintFont{CPaintFont::kArial, 100, 0}));
    // A rectangle is kept as two points, lower left and upper right, and not as four corners.
    EXPECT_EQ(recorded[0].m_Points, (std::vector<CPagePoint>{{0, 0}, {100, 50}}));
    EXPECT_EQ(recorded[1].m_eKind, CRecordedPrimitive::POLYGON);
    EXPECT_EQ(recorded[1].m_Pen, dashed);
    EXPECT_EQ(recorded[1].m_Brush, hatched);
    EXPECT_EQ(recorded[1].m_Points, triangle);
    EXPECT_EQ(recorded[2].m_eKind, CRecordedPrimitive::TEXT);
    EXPECT_EQ(recorded[2].m_Text, "Depth");
    EXPECT_EQ(recorded[2].m_Font, bold);
    EXPECT_TRUE(recorded[2].m_Font.IsBold());
    EXPECT_EQ(recorded[2].m_TextColour, (CPaintColour{0, 128, 0}));
    EXPECT_EQ(painter.GetTexts(), std::vector<std::string>{"Depth"});
}

TEST(RecordingPainterTest, TextAtTheNineAlignmentsRecordsItsAnchorAndAlignment)
{
    CRecordingPainter painter;
    std::vector<CTextAlign> aligns;
    // Three vertical times three horizontal settings, with the horizontal one changing fastest.
    for (const auto vertical : {CTextAlign::TOP, CTextAlign::BASELINE, CTextAlign::BOTTOM})
        for (const auto horizontal : {CTextAlign::LEFT, CTextAlign::CENTRE, CTextAlign::RIGHT})
            aligns.push_back({horizontal, vertical});
    for (std::size_t i = 0; i < aligns.size(); ++i) {
        painter.SetTextAlign(aligns[i]);
        // Each text gets its own anchor and wording, x from 0 to 80, so a mix-up between two
        // recordings would show.
        painter.Text({10.0 * static_cast<double>(i), -5.0}, "t" + std::to_string(i));
    }
    const auto& recorded = painter.GetPrimitives();
    ASSERT_EQ(recorded.size(), aligns.size());
    for (std::size_t i = 0; i < aligns.size(); ++i) {
        SCOPED_TRACE("alignment " + std::to_string(i));
        EXPECT_EQ(recorded[i].m_Align, aligns[i]);
        // The anchor is kept as given. Alignment is stored beside it and does not shift the point.
        EXPECT_EQ(recorded[i].m_Points, (std::vector<CPagePoint>{{10.0 * static_cast<double>(i), -5.0}}));
        EXPECT_EQ(recorded[i].m_Text, "t" + std::to_string(i));
    }
}

TEST(RecordingPainterTest, TextIsMeasuredByTheFixedRule)
{
    CRecordingPainter painter;
    painter.SetFont({CPaintFont::kArial, 100, 0});
    // 10 pt = 10/72 inch = 3.5278 mm = 35.278 page units.
    const double em = 10.0 / 72.0 * 254.0;
    const CFontMetrics metrics = painter.GetFontMetrics();
    EXPECT_NEAR(metrics.m_Height, em, 1e-9);
    EXPECT_NEAR(metrics.m_Ascent, 0.8 * em, 1e-9);
    EXPECT_NEAR(metrics.m_Descent, 0.2 * em, 1e-9);
    EXPECT_EQ(metrics.m_ExternalLeading, 0.0);
    // The em of 35.278 rounded to a whole number and negated.
    EXPECT_EQ(painter.GetLogicalFontHeight(), -35) << "negative, as a point font's";
    const CPageSize extent = painter.TextExtent("Level");
    // Every character counts 0.6 em, whatever its shape: 5 * 0.6 * 35.278 = 105.8 page units.
    EXPECT_NEAR(extent.m_Width, 5 * 0.6 * em, 1e-9);
    EXPECT_NEAR(extent.m_Height, em, 1e-9);
    // Characters, not bytes: "φ" and "°" are two bytes each in UTF-8.
    EXPECT_NEAR(painter.TextExtent("φ = 30°").m_Width, 7 * 0.6 * em, 1e-9);
    // 24 pt: 84.67 page units.
    painter.SetFont({CPaintFont::kArialBold, 240, 450});
    // 84.67 gives 85, which shows rounding and not truncation. Neither the bold face nor the 45
    // degree turn affects the height.
    EXPECT_EQ(painter.GetLogicalFontHeight(), -85);
}

TEST(RecordingPainterTest, AClipIsRecordedAndRemoved)
{
    CRecordingPainter painter;
    painter.SetClip({100, 200, 300, 400});
    // Reaches beyond the clip on both sides, yet it is still recorded as a line between the two
    // clip entries.
    painter.Line({0, 0}, {500, 500});
    painter.ResetClip();
    const auto& recorded = painter.GetPrimitives();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].m_eKind, CRecordedPrimitive::CLIP);
    EXPECT_EQ(recorded[0].m_Points, (std::vector<CPagePoint>{{100, 200}, {300, 400}}));
    EXPECT_EQ(recorded[1].m_eKind, CRecordedPrimitive::LINE);
    EXPECT_EQ(recorded[2].m_eKind, CRecordedPrimitive::CLIP_RESET);
    EXPECT_TRUE(recorded[2].m_Points.empty());
}

} // namespace
