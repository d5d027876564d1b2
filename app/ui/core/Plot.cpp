// The plot base: the world-to-page mapping, the tick rule, the axes with their labels and titles, the grid, the font size and the palette.
#include "app/ui/core/Plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace Tarko {

namespace {

constexpr CPaintColour kGrey{128, 128, 128};

// Entries 0 to 15: black, then hues far enough apart to tell series apart on screen and on paper.
constexpr std::array<CPaintColour, 16> kPalette{{
    {0, 0, 0},
    {0, 0, 255},
    {255, 0, 0},
    {0, 128, 0},
    {255, 0, 255},
    {0, 160, 160},
    {128, 64, 0},
    {255, 128, 0},
    {128, 0, 128},
    {0, 0, 128},
    {128, 0, 0},
    {96, 160, 0},
    {0, 128, 255},
    {255, 0, 128},
    {128, 128, 0},
    {64, 64, 64},
}};

std::uint8_t Tint(std::uint8_t channel, int tint)
{
    // The share of the way to white that each tint takes, in quarters.
    const int quarters = tint == 2 ? 2 : tint == 3 ? 3 : 0;
    return static_cast<std::uint8_t>(channel + (255 - channel) * quarters / 4);
}

CPaintColour Tinted(int c, int a)
{
    const CPaintColour colour = CPlot::LineColor(c);
    return {Tint(colour.m_Red, a), Tint(colour.m_Green, a), Tint(colour.m_Blue, a)};
}

// The tick rule's refinements of a decade: steps of 1, 0.5, 0.2 and 0.1 of it.
constexpr std::array<double, 3> kRefinements{0.5, 0.4, 0.5};
// The fewest steps the tick rule wants across a range.
constexpr double kFewestSteps = 6.0;
// How far a value may miss a whole number and still count as one: the ends of a range already on
// a tick stay there although products of doubles miss them.
constexpr double kWholeTolerance = 1e-9;
// Tick labels of this magnitude and more (those that round to 10,000) are whole figures grouped in
// thousands, up to the last.
constexpr double kPlainFiguresFrom = 9999.5;
constexpr double kPlainFiguresBelow = 1e15;
// A range narrower than this share of its size is no wider than a double can tell apart.
constexpr double kNarrowestShare = 1e-12;

// Tick marks, inside the frame, and the gap between a label and what it labels: half a line.
constexpr double kTickPerLine = 0.5;
// How far a baseline lies below the middle of a line of digits, in lines.
constexpr double kDigitMiddlePerLine = 0.35;
// The width kept left of the plot for the y axis's labels, in lines.
constexpr double kYLabelLines = 4.5;
// The lines kept below the plot: three x axes of two lines each, then the derived plots' titles
// on the seventh to ninth line, and a line of paper.
constexpr double kPlotBottomLines = 10.0;

constexpr CPaintPen kFramePen{{0, 0, 0}, 2.0, CPaintPen::STYLE_SOLID}; // page units wide
constexpr CPaintPen kTickPen{{0, 0, 0}, 1.0, CPaintPen::STYLE_SOLID};  // page units wide

double FloorWhole(double value) { return std::floor(value + kWholeTolerance); }
double CeilWhole(double value) { return std::ceil(value - kWholeTolerance); }

// A range the tick rule and the factors can take: finite, low end first, of some width.
void SaneRange(double& lo, double& hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) {
        lo = -1.0;
        hi = 1.0;
        return;
    }
    if (lo > hi)
        std::swap(lo, hi);
    if (hi - lo <= kNarrowestShare * std::max(std::abs(lo), std::abs(hi))) {
        lo -= 1.0;
        hi += 1.0;
    }
}

// The power of ten at or below a factor: the tick rule then steps in round world values.
double Decade(double factor)
{
    return factor > 0.0 && std::isfinite(factor) ? std::pow(10.0, std::floor(std::log10(factor))) : 1.0;
}

// The world value of tick i of an axis from lo.
double TickValue(double lo, const CPlot::CAxisTicks& ticks, int i)
{
    const double value = lo + i * ticks.m_dWorldStep;
    // The tick at the origin is 0, not what is left of adding steps to the low end.
    return std::abs(value) < kWholeTolerance * ticks.m_dWorldStep ? 0.0 : value;
}

// Page units kept around the plot rectangle.
struct CMargins
{
    double m_Left = 0.0;
    double m_Bottom = 0.0;
    double m_Right = 0.0;
    double m_Top = 0.0;
};

CMargins MarginsOf(const CPlot& plot)
{
    const double line = plot.LineHeight();
    const bool soilTitle = plot.m_bXAxisShown[3] != 0;
    return {(3 * kTickPerLine + kYLabelLines + 1.0) * line, kPlotBottomLines * line, 2.0 * line,
            (soilTitle ? 2.0 : 1.0) * line};
}

} // namespace

CPlot::CPlot() { m_dXAxisValuePerUnit.fill(1.0); }

CPlot::CAxisTicks CPlot::TickSpacing(double& lo, double& hi, double a)
{
    SaneRange(lo, hi);
    if (!(a > 0.0 && std::isfinite(a) && std::isfinite((hi - lo) * a) && (hi - lo) * a > 0.0))
        a = 1.0;
    const double r = (hi - lo) * a;
    double step = std::pow(10.0, std::floor(std::log10(r)));
    for (const double refinement : kRefinements) {
        if (CeilWhole(r / step) >= kFewestSteps)
            break;
        step *= refinement;
    }
    CAxisTicks ticks;
    ticks.m_dPageStep = step;
    ticks.m_dWorldStep = step / a;
    lo = FloorWhole(lo * a / step) * step / a;
    hi = CeilWhole(hi / ticks.m_dWorldStep) * ticks.m_dWorldStep;
    ticks.m_nDivisions = std::max(1, static_cast<int>(CeilWhole((hi - lo) / ticks.m_dWorldStep)));
    ticks.m_dCentre = (lo + hi) / 2.0;
    return ticks;
}

double CPlot::CalcTickSpacing()
{
    m_XTicks = TickSpacing(m_dXMin, m_dXMax, Decade(m_dXFactor));
    m_YTicks = TickSpacing(m_dYMin, m_dYMax, Decade(m_dYFactor));
    return m_YTicks.m_dCentre;
}

void CPlot::FitFactors(const CPageSize& area)
{
    m_dXFactor = area.m_Width / (m_dXMax - m_dXMin);
    m_dYFactor = area.m_Height / (m_dYMax - m_dYMin);
}

CPageRect CPlot::Layout(const CPageSize& page)
{
    OnPrepareDC();
    CalcPlotExtents();
    SaneRange(m_dXMin, m_dXMax);
    SaneRange(m_dYMin, m_dYMax);
    const CMargins margins = MarginsOf(*this);
    // A page smaller than its margins still gets a plot, of one page unit.
    const CPageSize area{std::max(1.0, page.m_Width - margins.m_Left - margins.m_Right),
                         std::max(1.0, page.m_Height - margins.m_Bottom - margins.m_Top)};
    FitFactors(area);
    CalcTickSpacing();
    FitFactors(area);
    m_rectPlot = {std::trunc(m_dXMin * m_dXFactor), std::trunc(m_dYMin * m_dYFactor), std::trunc(m_dXMax * m_dXFactor),
                  std::trunc(m_dYMax * m_dYFactor)};
    const double left = m_rectPlot.m_Left - margins.m_Left;
    const double bottom = m_rectPlot.m_Bottom - margins.m_Bottom;
    return {left, bottom, left + page.m_Width, bottom + page.m_Height};
}

void CPlot::Draw(IPainter& painter, const CPageSize& page)
{
    MeasureFont(painter);
    Layout(page);
    if (m_bGridLines)
        DrawGridlines(painter);
    painter.SetPen(kTickPen);
    painter.SetBrush({});
    painter.SetTextColour(LineColor(0));
    painter.SetFont(PlotFont());
    painter.SetTextAlign({});
    DrawPlot(painter);
    painter.ResetClip();
    DrawAxes(painter);
}

double CPlot::TickX(int i) const { return TickValue(m_dXMin, m_XTicks, i); }
double CPlot::TickY(int i) const { return TickValue(m_dYMin, m_YTicks, i); }
double CPlot::TickPageX(int i) const { return std::trunc(TickX(i) * m_dXFactor); }
double CPlot::TickPageY(int i) const { return std::trunc(TickY(i) * m_dYFactor); }

void CPlot::DrawGridlines(IPainter& painter) const
{
    const CPaintPen pen = SelectPen(-1, 2, 1.0);
    for (int i = 0; i <= m_XTicks.m_nDivisions; ++i) {
        const double x = TickPageX(i);
        DrawLine(painter, {x, m_rectPlot.m_Bottom}, {x, m_rectPlot.m_Top}, pen);
    }
    for (int i = 0; i <= m_YTicks.m_nDivisions; ++i) {
        const double y = TickPageY(i);
        DrawLine(painter, {m_rectPlot.m_Left, y}, {m_rectPlot.m_Right, y}, pen);
    }
}

void CPlot::DrawLine(IPainter& painter, CPagePoint from, CPagePoint to, const CPaintPen& pen)
{
    const CPaintPen previous = painter.GetPen();
    painter.SetPen(pen);
    painter.Line(from, to);
    painter.SetPen(previous);
}

void CPlot::DrawAxes(IPainter& painter) const
{
    const CPageRect& plot = m_rectPlot;
    const double line = LineHeight();
    const double tick = kTickPerLine * line;
    const double middle = (plot.m_Left + plot.m_Right) / 2.0;
    painter.SetBrush({});
    painter.SetPen(kFramePen);
    painter.Rectangle(plot);
    painter.SetPen(kTickPen);
    painter.SetTextColour(LineColor(0));
    painter.SetFont(PlotFont());

    for (int i = 0; i <= m_XTicks.m_nDivisions; ++i) {
        const double x = TickPageX(i);
        painter.Line({x, plot.m_Bottom}, {x, plot.m_Bottom + tick});
    }
    // Below the plot, axes 0 to 2: a line of tick labels and a line with the title each.
    double top = plot.m_Bottom;
    for (int axis = 0; axis < 3; ++axis) {
        if (!m_bXAxisShown[axis])
            continue;
        painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
        for (int i = 0; i <= m_XTicks.m_nDivisions; ++i) {
            painter.Text({TickPageX(i), top}, TickLabel(TickX(i) * m_dXAxisValuePerUnit[axis]));
        }
        painter.Text({middle, top - line}, m_sXAxisTitle[axis]);
        top -= 2.0 * line;
    }
    if (m_bXAxisShown[3]) {
        painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
        painter.Text({middle, plot.m_Top + tick}, m_sXAxisTitle[3]);
    }

    // Left of the plot, the y axis: a label at every tick, the title beside them reading upward.
    // The label of the bottom tick stands on it, not about it: centred, its lower half would reach
    // the first x label below the corner.
    double widest = 0.0;
    for (int i = 0; i <= m_YTicks.m_nDivisions; ++i) {
        const double y = TickPageY(i);
        painter.Line({plot.m_Left, y}, {plot.m_Left + tick, y});
        const std::string label = TickLabel(m_bInvertAxis ? -TickY(i) : TickY(i));
        const bool bottom = y <= plot.m_Bottom;
        painter.SetTextAlign({CTextAlign::RIGHT, bottom ? CTextAlign::BOTTOM : CTextAlign::BASELINE});
        painter.Text({plot.m_Left - tick, bottom ? plot.m_Bottom : y - kDigitMiddlePerLine * line}, label);
        widest = std::max(widest, painter.TextExtent(label).m_Width);
    }
    CPaintFont vertical = PlotFont();
    vertical.m_nAngle = 900;
    painter.SetFont(vertical);
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({plot.m_Left - 2.0 * tick - widest, (plot.m_Bottom + plot.m_Top) / 2.0}, m_sYAxisTitle);
    painter.SetFont(PlotFont());
}

void CPlot::EnlargeFont()
{
    if (CanEnlargeFont())
        m_nFontSize = std::min(kLargestFontSize, m_nFontSize + kFontSizeStep);
}

void CPlot::ReduceFont()
{
    if (CanReduceFont())
        m_nFontSize = std::max(kSmallestFontSize, m_nFontSize - kFontSizeStep);
}

std::string CPlot::TickLabel(double value)
{
    // -0 is 0 as well.
    if (value == 0.0)
        return "0";
    // From 10,000 up the general form turns to an exponent ("1e+04"): whole figures instead, the
    // value kept to four significant ones and grouped in thousands.
    if (std::abs(value) >= kPlainFiguresFrom && std::abs(value) < kPlainFiguresBelow) {
        const double unit = std::pow(10.0, std::floor(std::log10(std::abs(value))) - 3.0);
        const long long whole = std::llround(std::round(value / unit) * unit);
        const std::string digits = std::to_string(whole < 0 ? -whole : whole);
        // Built forward, a group at a time (g++ 12 warns falsely about inserting into a string).
        std::string text = whole < 0 ? "-" : "";
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                text.push_back(',');
            text.push_back(digits[i]);
        }
        return text;
    }
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 4).ptr;
    return {text.data(), end};
}

CPaintFont CPlot::PlotFont() const { return {CPaintFont::kArial, m_nFontSize, 0}; }

double CPlot::LineHeight() const { return std::round(m_dLinePerEm * PlotFont().EmHeight()); }

void CPlot::MeasureFont(IPainter& painter)
{
    const double em = PlotFont().EmHeight();
    const CPaintFont previous = painter.GetFont();
    painter.SetFont(PlotFont());
    const CFontMetrics metrics = painter.GetFontMetrics();
    painter.SetFont(previous);
    const double line = metrics.m_Height + metrics.m_ExternalLeading;
    if (em > 0.0 && std::isfinite(line) && line > 0.0)
        m_dLinePerEm = std::max(1.0, line / em);
}

CPaintColour CPlot::LineColor(int index)
{
    if (index == -1)
        return kGrey;
    const int entry = ((index % 16) + 16) % 16;
    return kPalette[static_cast<std::size_t>(entry)];
}

CPaintColour CPlot::LineColor(int index, const IPainter&) { return LineColor(index); }

CPaintPen CPlot::SelectPen(int c, int a, double b) { return {Tinted(c, a), b, CPaintPen::STYLE_SOLID}; }

CPaintBrush CPlot::SelectBrush(int c, int a, bool hatched)
{
    return {Tinted(c, a), hatched ? CPaintBrush::STYLE_HATCHED : CPaintBrush::STYLE_SOLID, CPaintBrush::HATCH_CROSS};
}

} // namespace Tarko
