// Test helper: a scene of every kind of primitive (lines, a dashed polygon, a hatched rectangle, an ellipse, rotated and bold texts, a clip) and a view that shows it.
#pragma once

#include "app/ui/core/Painter.h"
#include "app/ui/PainterView.h"

#include <string>
#include <vector>

namespace PainterTest {

// 200 mm by 140 mm.
inline CPageRect SamplePageBox() { return {0.0, 0.0, 2000.0, 1400.0}; }

// The polyline of the sample, in page units.
inline const std::vector<CPagePoint>& SamplePolyline()
{
    static const std::vector<CPagePoint> points{{200, 300}, {600, 900}, {1000, 500}, {1400, 1100}, {1800, 700}};
    return points;
}

// Every text of the sample, in the order drawn; one holds the characters XML escapes.
inline const std::vector<std::string>& SampleTexts()
{
    static const std::vector<std::string> texts{"Capacity & settlement", "Depth <m>", "Load (kN)", "φ = 30°"};
    return texts;
}

inline void DrawSample(IPainter& painter)
{
    const CPageRect box = SamplePageBox();
    painter.SetPen({{0, 0, 0}, 5.0, CPaintPen::STYLE_SOLID});
    painter.Rectangle({box.m_Left + 50, box.m_Bottom + 50, box.m_Right - 50, box.m_Top - 50});
    painter.SetBrush({{0, 128, 0}, CPaintBrush::STYLE_HATCHED, CPaintBrush::HATCH_BDIAGONAL});
    painter.SetPen({{0, 128, 0}, 3.0, CPaintPen::STYLE_SOLID});
    painter.Rectangle({150, 150, 700, 450});
    painter.SetBrush({{255, 220, 120}, CPaintBrush::STYLE_SOLID, CPaintBrush::HATCH_BDIAGONAL});
    painter.SetPen({{160, 0, 160}, 4.0, CPaintPen::STYLE_DASH});
    const std::vector<CPagePoint> triangle{{1200, 150}, {1850, 150}, {1500, 600}};
    painter.Polygon(triangle);
    painter.SetBrush({});
    painter.SetPen({{0, 0, 200}, 4.0, CPaintPen::STYLE_SOLID});
    painter.Ellipse({800, 200, 1150, 450});
    // The curve is clipped to the inner frame.
    painter.SetClip({100, 100, 1900, 1300});
    painter.SetPen({{200, 0, 0}, 8.0, CPaintPen::STYLE_SOLID});
    painter.Polyline(SamplePolyline());
    painter.Line({100, 700}, {1900, 700});
    painter.ResetClip();
    const std::vector<std::string>& texts = SampleTexts();
    painter.SetTextColour({0, 0, 0});
    painter.SetFont({CPaintFont::kArialBold, 160, 0});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    painter.Text({1000, 1330}, texts[0]);
    painter.SetFont({CPaintFont::kArial, 100, 900});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({90, 700}, texts[1]);
    painter.SetFont({CPaintFont::kArial, 100, 0});
    painter.SetTextAlign({CTextAlign::RIGHT, CTextAlign::BASELINE});
    painter.Text({1880, 80}, texts[2]);
    painter.SetFont({CPaintFont::kArial, 120, -300});
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
    painter.Text({1450, 1000}, texts[3]);
}

// A view of the sample that offers what it is told.
class CSampleView : public CPainterView
{
public:
    explicit CSampleView(int offers = OFFER_ALL) : CPainterView(offers, CDcPainter::FIT_ISOTROPIC) {}
    void DrawScene(IPainter& painter) override { DrawSample(painter); }
    CPageRect GetPageBox() const override { return SamplePageBox(); }
    wxString GetFrameTitle() const override { return "Sample plot"; }
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CPainterView::OnInitialUpdate();
    }
    void OnPileHint(long hint) override
    {
        m_Hints.push_back(hint);
        CPainterView::OnPileHint(hint);
    }

    int m_nInitialUpdates = 0;
    std::vector<long> m_Hints;
};

} // namespace PainterTest
