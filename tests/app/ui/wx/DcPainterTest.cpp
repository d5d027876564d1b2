// The painter on a bitmap: page box to device, y flipped, fitted and stretched; pixels of filled boxes, clips, thin pens, aligned and rotated text.
#include "app/ui/DcPainter.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The ink of an image: the box of the pixels that differ from the ground, and where their mass lies.
struct CInk
{
    int m_nLeft = 0, m_nTop = 0, m_nRight = -1, m_nBottom = -1; // inclusive pixel bounds
    double m_CentreX = 0.0, m_CentreY = 0.0;                    // mean of the ink pixels
    int m_nPixels = 0;
};

CInk InkOf(const wxImage& image, const std::function<bool(unsigned char, unsigned char, unsigned char)>& isInk)
{
    CInk ink{image.GetWidth(), image.GetHeight(), -1, -1};
    double sumX = 0, sumY = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (isInk(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) {
                ink.m_nLeft = std::min(ink.m_nLeft, x);
                ink.m_nTop = std::min(ink.m_nTop, y);
                ink.m_nRight = std::max(ink.m_nRight, x);
                ink.m_nBottom = std::max(ink.m_nBottom, y);
                sumX += x;
                sumY += y;
                ++ink.m_nPixels;
            }
    if (ink.m_nPixels > 0) {
        ink.m_CentreX = sumX / ink.m_nPixels;
        ink.m_CentreY = sumY / ink.m_nPixels;
    }
    return ink;
}

bool IsLight(unsigned char r, unsigned char g, unsigned char b) { return r + g + b > 3 * 128; }
bool IsDark(unsigned char r, unsigned char g, unsigned char b) { return r + g + b < 3 * 128; }
bool IsRed(unsigned char r, unsigned char g, unsigned char b) { return r > 200 && g < 60 && b < 60; }

// A bitmap of the size, filled with the ground, drawn on by the painter of the page box.
wxImage Draw(wxSize size, const CPageRect& box, CDcPainter::FIT fit, const wxColour& ground,
             const std::function<void(CDcPainter&)>& draw)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(ground));
        dc.Clear();
        CDcPainter painter(dc, box, wxRect(wxPoint(0, 0), size), fit);
        draw(painter);
    }
    return bitmap.ConvertToImage();
}

TEST(DcPainterTest, ThePageBoxMapsOntoTheDeviceWithYFlipped)
{
    wxBitmap bitmap(1000, 500, 24);
    wxMemoryDC dc(bitmap);
    const CDcPainter fitted(dc, {0, 0, 2000, 1000}, wxRect(0, 0, 1000, 500), CDcPainter::FIT_ISOTROPIC);
    EXPECT_EQ(fitted.ToDevice(CPagePoint{0, 0}), wxPoint(0, 500));
    EXPECT_EQ(fitted.ToDevice(CPagePoint{2000, 1000}), wxPoint(1000, 0));
    EXPECT_EQ(fitted.ToPage(wxPoint(500, 250)), (CPagePoint{1000, 500}));
    EXPECT_EQ(fitted.GetDeviceBox(), wxRect(0, 0, 1000, 500));

    const CDcPainter stretched(dc, {0, 0, 1344, 1344}, wxRect(0, 0, 600, 300), CDcPainter::FIT_STRETCHED);
    EXPECT_EQ(stretched.ToDevice(CPagePoint{672, 672}), wxPoint(300, 150));
    EXPECT_EQ(stretched.ToDevice(CPagePoint{0, 0}), wxPoint(0, 300));
    EXPECT_EQ(stretched.ToDevice(CPagePoint{1344, 1344}), wxPoint(600, 0));

    // Fitted, the same square box is scaled alike and centred in the wide area: 300 px square.
    const CDcPainter square(dc, {0, 0, 1344, 1344}, wxRect(0, 0, 600, 300), CDcPainter::FIT_ISOTROPIC);
    EXPECT_EQ(square.ToDevice(CPagePoint{672, 672}), wxPoint(300, 150));
    EXPECT_EQ(square.GetDeviceBox(), wxRect(150, 0, 300, 300));
    EXPECT_DOUBLE_EQ(square.GetScaleX(), square.GetScaleY());
}

TEST(DcPainterTest, AFilledBoxLandsWhereTheMappingSaysAndAClipKeepsItInside)
{
    const CPageRect page{0, 0, 2000, 1000};
    const auto fillLowerLeft = [](CDcPainter& painter) {
        painter.SetPen({{255, 0, 0}, 0.0, CPaintPen::STYLE_NONE});
        painter.SetBrush({{255, 0, 0}, CPaintBrush::STYLE_SOLID});
        painter.Rectangle({0, 0, 1000, 500});
    };
    const wxImage plain = Draw({1000, 500}, page, CDcPainter::FIT_ISOTROPIC, *wxWHITE, fillLowerLeft);
    const CInk red = InkOf(plain, IsRed);
    EXPECT_EQ(red.m_nLeft, 0);
    EXPECT_EQ(red.m_nTop, 250);
    EXPECT_EQ(red.m_nRight, 499);
    EXPECT_EQ(red.m_nBottom, 499);

    const wxImage clipped = Draw({1000, 500}, page, CDcPainter::FIT_ISOTROPIC, *wxWHITE, [&](CDcPainter& painter) {
        painter.SetClip({500, 0, 2000, 1000});
        fillLowerLeft(painter);
        painter.ResetClip();
    });
    const CInk inside = InkOf(clipped, IsRed);
    EXPECT_EQ(inside.m_nLeft, 250) << "nothing left of the clip";
    EXPECT_EQ(inside.m_nRight, 499);

    // After the clip is removed the whole box is drawn again.
    const wxImage reset = Draw({1000, 500}, page, CDcPainter::FIT_ISOTROPIC, *wxWHITE, [&](CDcPainter& painter) {
        painter.SetClip({500, 0, 2000, 1000});
        painter.ResetClip();
        fillLowerLeft(painter);
    });
    EXPECT_EQ(InkOf(reset, IsRed).m_nLeft, 0);
}

TEST(DcPainterTest, APenOfNoWidthAtATinyScaleStillShows)
{
    // 100 m of page on 200 pixels: a 0.3 mm pen would be 0.0006 px.
    const wxImage image =
        Draw({200, 100}, {0, 0, 1e6, 5e5}, CDcPainter::FIT_ISOTROPIC, *wxWHITE, [](CDcPainter& painter) {
            painter.SetPen({{0, 0, 0}, 3.0, CPaintPen::STYLE_SOLID});
            painter.Line({0, 2.5e5}, {1e6, 2.5e5});
        });
    const CInk ink = InkOf(image, IsDark);
    EXPECT_GE(ink.m_nRight - ink.m_nLeft, 190);
    EXPECT_LE(ink.m_nBottom - ink.m_nTop, 1);
}

TEST(DcPainterTest, ABottomCentreTextIsCentredOnItsAnchorWithItsBottomOnIt)
{
    // 0.5 px per page unit; a 40-point font has an em of 141 page units, 70 px.
    const CPageRect page{0, 0, 2000, 1000};
    CPageSize extent;
    CFontMetrics metrics;
    const wxImage image = Draw({1000, 500}, page, CDcPainter::FIT_ISOTROPIC, *wxBLACK, [&](CDcPainter& painter) {
        painter.SetTextColour({255, 255, 255});
        painter.SetFont({CPaintFont::kArial, 400, 0});
        painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
        painter.Text({1000, 500}, "Hgjy");
        extent = painter.TextExtent("Hgjy");
        metrics = painter.GetFontMetrics();
    });
    const CInk ink = InkOf(image, IsLight);
    ASSERT_GT(ink.m_nPixels, 0);
    EXPECT_NEAR((ink.m_nLeft + ink.m_nRight) / 2.0, 500.0, 4.0);
    // The descenders end a little above the bottom of the text's box.
    EXPECT_LE(ink.m_nBottom, 250);
    EXPECT_GE(ink.m_nBottom, 240);
    // The font's size on the device is its printed size at this scale: the em of 40 pt is 141 page
    // units; a sans face's line is some 1.1 to 1.25 em high.
    const double em = 40.0 * 254.0 / 72.0;
    EXPECT_GT(metrics.m_Height, 1.05 * em);
    EXPECT_LT(metrics.m_Height, 1.3 * em);
    EXPECT_NEAR(metrics.m_Height, metrics.m_Ascent + metrics.m_Descent, 2.0);
    EXPECT_NEAR(extent.m_Height, metrics.m_Height, 2.0);
    EXPECT_NEAR(extent.m_Width, (ink.m_nRight - ink.m_nLeft) * 2.0, 0.15 * extent.m_Width);
}

TEST(DcPainterTest, ATurnedTextReadsUpwardAtNinetyDegreesAndDownwardAtMinusNinety)
{
    // A text whose ink lies mostly at its start: the heavy "W"s show which way it reads. Its anchor,
    // the start of its baseline, is at (500, 250) on the device.
    const std::string text = "WWW.....";
    const auto drawTurned = [&](int angle) {
        return Draw({1000, 500}, {0, 0, 2000, 1000}, CDcPainter::FIT_ISOTROPIC, *wxBLACK, [&](CDcPainter& painter) {
            painter.SetTextColour({255, 255, 255});
            painter.SetFont({CPaintFont::kArial, 200, angle});
            painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
            painter.Text({1000, 500}, text);
        });
    };
    {
        SCOPED_TRACE("90 degrees");
        const CInk ink = InkOf(drawTurned(900), IsLight);
        ASSERT_GT(ink.m_nPixels, 0);
        EXPECT_GT(ink.m_nBottom - ink.m_nTop, 2 * (ink.m_nRight - ink.m_nLeft)) << "the text runs up and down";
        EXPECT_LE(ink.m_nBottom, 252) << "it starts at the anchor and runs up";
        EXPECT_LE(ink.m_nRight, 502) << "its letters stand left of the baseline";
        EXPECT_GT(ink.m_CentreY, (ink.m_nTop + ink.m_nBottom) / 2.0) << "its start is at the bottom";
    }
    {
        SCOPED_TRACE("-90 degrees");
        const CInk ink = InkOf(drawTurned(-900), IsLight);
        ASSERT_GT(ink.m_nPixels, 0);
        EXPECT_GT(ink.m_nBottom - ink.m_nTop, 2 * (ink.m_nRight - ink.m_nLeft));
        EXPECT_GE(ink.m_nTop, 248) << "it starts at the anchor and runs down";
        EXPECT_GE(ink.m_nLeft, 498) << "its letters stand right of the baseline";
        EXPECT_LT(ink.m_CentreY, (ink.m_nTop + ink.m_nBottom) / 2.0) << "its start is at the top";
    }
}

} // namespace
