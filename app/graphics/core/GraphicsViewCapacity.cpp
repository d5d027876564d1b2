// The capacity plot's series, legend and titles, and the current stage's surcharge and stress-increment profiles.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Varnek::FindElement;

using Tarko::CPlot;

// A value where a series has no point: the painter lifts the pen there.
constexpr double kNoPoint = std::numeric_limits<double>::quiet_NaN();
// Half the size of the cross that marks a series of one point, and how far above the point its
// value is written (page units).
constexpr int kCrossSize = 20;
// Surcharge arrows (page units): the shaft, the head's height and its spread either side, which is
// the height times tan 30 degrees in whole units.
constexpr int kArrowShaft = 80;
constexpr int kArrowHeadHeight = 20;
constexpr int kArrowHeadSpread = 11;
// A surcharge row has arrows spaced at most a shaft's length apart, and about this many spaces
// across the plot.
constexpr int kArrowSpaces = 11;
// The legend's sample line and the start of its text, from the column's left end (page units).
constexpr int kCapacitySampleLength = 50;
constexpr int kLegendTextOffset = 60;

// The legend's right column, in its order: the capacity series.
constexpr bool CGraphicsView::*kRightColumn[] = {
    &CGraphicsView::m_bUnitFriction, &CGraphicsView::m_bIntFric,          &CGraphicsView::m_bExtFric,
    &CGraphicsView::m_bCumulFric,    &CGraphicsView::m_bCumulFricTension, &CGraphicsView::m_bEndBear,
    &CGraphicsView::m_bWorkLoad,     &CGraphicsView::m_bDesLoad,          &CGraphicsView::m_bPlugged,
    &CGraphicsView::m_bUnplugged,    &CGraphicsView::m_bUnpluggedAuto,    &CGraphicsView::m_bUltLoadComp,
    &CGraphicsView::m_bUltLoadTens,  &CGraphicsView::m_bWallEnd,          &CGraphicsView::m_bPlugEB,
    &CGraphicsView::m_bWorkTens,     &CGraphicsView::m_bDesTens};

CPaintPen SolidPen(double width, CPaintColour colour) { return {colour, width, CPaintPen::STYLE_SOLID}; }

// How a series is drawn and shown in the legend. Its values are of one quantity, plotted on one
// x axis against depth or level.
struct SeriesStyle
{
    bool CGraphicsView::*m_pFlag;
    const char* m_sLegend;
    CPaintPen m_Curve;
    std::optional<CPaintPen> m_Marker; // a series of one point: a cross in this pen, and its value
    CPaintColour m_LegendColour;       // the legend's text; its sample line is the curve's pen
    Tarko::Dimension m_Quantity = Tarko::DIMENSION_FORCE;
    int m_iAxis = 0;
    const char* m_sIS2911Legend = nullptr; // the legend text under IS 2911, when it differs
};

// A series in plot pen (c, 1, 1), marked by plot pen (c, 1, 10), shown in plot colour c.
SeriesStyle PlotPenSeries(bool CGraphicsView::*flag, const char* legend, int c)
{
    return {flag, legend, CPlot::SelectPen(c, 1, 1), CPlot::SelectPen(c, 1, 10), CPlot::LineColor(c)};
}

// A series in a solid pen 2 units wide, marked by one 10 units wide, shown in the same colour.
SeriesStyle SolidPenSeries(bool CGraphicsView::*flag, const char* legend, CPaintColour colour)
{
    return {flag, legend, SolidPen(2, colour), SolidPen(10, colour), colour};
}

// A stress profile on axis 1: a curve only, whatever its number of points.
SeriesStyle StressSeries(bool CGraphicsView::*flag, const char* legend, CPaintPen curve, CPaintColour legendColour)
{
    return {flag, legend, curve, std::nullopt, legendColour, Tarko::DIMENSION_STRESS, 1};
}

SeriesStyle WithIS2911Legend(SeriesStyle style, const char* legend)
{
    style.m_sIS2911Legend = legend;
    return style;
}

// A series with a point per capacity level of the chosen cross-section.
struct CapacityLevelSeries
{
    SeriesStyle m_Style;
    float (CLoadResult::*m_pValue)() const;
    // Under the model-pile procedure the level's model-pile result gives the value instead.
    double (CModelPileResult::*m_pModelPileValue)() const = nullptr;
};

// In drawing order; the internal skin friction has a colour of its own so that it is told apart
// from the external one.
const std::vector<CapacityLevelSeries>& CapacityLevelSeriesTable()
{
    using V = CGraphicsView;
    static const std::vector<CapacityLevelSeries> table{
        {PlotPenSeries(&V::m_bCumulFric, "Ultimate Skin Friction(C)", 4), &CLoadResult::GetUltSF},
        {PlotPenSeries(&V::m_bIntFric, "Internal Skin Friction", 10), &CLoadResult::GetIntSF},
        {PlotPenSeries(&V::m_bExtFric, "Exernal Skin Friction", 3), &CLoadResult::GetExtSF},
        {SolidPenSeries(&V::m_bCumulFricTension, "Ultimate Skin Friction(T)", {60, 120, 60}),
         &CLoadResult::GetUltSFTension},
        {PlotPenSeries(&V::m_bEndBear, "End Bearing", 5), &CLoadResult::GetEndBear},
        {SolidPenSeries(&V::m_bWallEnd, "Wall End Bearing", {150, 60, 90}), &CLoadResult::GetWallEndBear},
        {SolidPenSeries(&V::m_bPlugEB, "Plugged End Bearing", {0, 180, 90}), &CLoadResult::GetPluggedEndBear},
        {SolidPenSeries(&V::m_bUltLoadComp, "Ultimate Capacity(C)", {90, 60, 60}), &CLoadResult::GetUltimateCap},
        {PlotPenSeries(&V::m_bWorkLoad, "Allowable Capacity(C)", 6), &CLoadResult::GetAllowableCap},
        {WithIS2911Legend(PlotPenSeries(&V::m_bDesLoad, "Design Capacity(C)", 6), "Allowable Capacity(C)"),
         &CLoadResult::GetDesignCap, &CModelPileResult::GetDesignResistance},
        {SolidPenSeries(&V::m_bUltLoadTens, "Ultimate Capacity(T)", {60, 60, 90}), &CLoadResult::GetUltimateCapTension},
        {SolidPenSeries(&V::m_bWorkTens, "Allowable Capacity(T)", {180, 0, 90}), &CLoadResult::GetAllowableCapTension},
        {WithIS2911Legend(SolidPenSeries(&V::m_bDesTens, "Design Capacity(T)", {180, 0, 90}), "Allowable Capacity(T)"),
         &CLoadResult::GetDesignCapTension, &CModelPileResult::GetDesignResistanceTens},
        {PlotPenSeries(&V::m_bPlugged, "Plugged Capacity", 7), &CLoadResult::GetPlugCap},
        {PlotPenSeries(&V::m_bUnplugged, "UnPlugged Capacity", 8), &CLoadResult::GetUnplugCap},
        {SolidPenSeries(&V::m_bUnpluggedAuto, "UnPlugged Capacity(Auto)", {60, 60, 120}),
         &CLoadResult::GetUnplugCapAuto},
    };
    return table;
}

// What the profile series look up besides the point itself.
struct ProfileContext
{
    const CPileData& m_Model;
    const CSoilProfile* m_pProfile; // the chosen soil profile of the current stage, or null
    int m_iCrossSection;
};

// The type of the layer a point lies in, or 0 when the point names no layer of the profile.
int LayerType(const ProfileContext& context, const CProfileResults& point)
{
    const PileGeoLayer* layer =
        context.m_pProfile ? FindElement(context.m_pProfile->GetLayersArray(), point.GetLayer()) : nullptr;
    return layer ? layer->GetMaterialType() : 0;
}

double UnitFriction(const ProfileContext& context, const CProfileResults& point)
{
    const float* value = FindElement(point.m_UnitFriction, context.m_iCrossSection);
    return value ? *value : kNoPoint;
}

double WaterPressure(const ProfileContext&, const CProfileResults& point) { return point.GetWaterPressure(); }

double VertEffStress(const ProfileContext&, const CProfileResults& point) { return point.GetVertEffStress(); }

// Coefficient K, and with it the horizontal effective stress, exists only in drained soil whose
// skin friction does not come from the beta method.
double HorzEffStress(const ProfileContext& context, const CProfileResults& point)
{
    const PileDrainedMaterial* material = FindElement(context.m_Model.m_DrainedMaterials, point.GetMaterial());
    const bool drawn = LayerType(context, point) == PileGeoLayer::DRAINED && material &&
                       material->GetSFCompMethod() != PileDrainedMaterial::BETA;
    return drawn ? point.GetHorzEffStress() : kNoPoint;
}

double UndrainedCohesion(const ProfileContext& context, const CProfileResults& point)
{
    const bool drawn = LayerType(context, point) == PileGeoLayer::UNDRAINED &&
                       FindElement(context.m_Model.m_UndrainedMaterials, point.GetMaterial());
    return drawn ? point.GetUndrainedCohesion() : kNoPoint;
}

// A series with a point per profile point of the chosen soil profile.
struct ProfilePointSeries
{
    SeriesStyle m_Style;
    // The value at a point (SI), or kNoPoint where the series lifts the pen.
    double (*m_pValue)(const ProfileContext&, const CProfileResults&);
};

// Unit shaft friction first, drawn before the capacities; the stresses after them.
const std::vector<ProfilePointSeries>& ProfilePointSeriesTable()
{
    using V = CGraphicsView;
    const auto unitFriction = [] {
        SeriesStyle style = PlotPenSeries(&V::m_bUnitFriction, "Unit Shaft Friction", 4);
        style.m_Quantity = Tarko::DIMENSION_FORCE_PER_LENGTH;
        style.m_iAxis = 2;
        return style;
    };
    static const std::vector<ProfilePointSeries> table{
        {unitFriction(), &UnitFriction},
        {StressSeries(&V::m_bWater, "Pore water pressure", CPlot::SelectPen(2, 1, 2), CPlot::LineColor(2)),
         &WaterPressure},
        {StressSeries(&V::m_bVertEff, "Vert. Eff. Stress", CPlot::SelectPen(0, 1, 2), CPlot::LineColor(0)),
         &VertEffStress},
        {StressSeries(&V::m_bHorzEff, "Horz. Eff. Stress", CPlot::SelectPen(4, 2, 2), CPlot::LineColor(0)),
         &HorzEffStress},
        {StressSeries(&V::m_bCohesion, "Undrained Cohesion", CPlot::SelectPen(-1, 1, 1), CPlot::LineColor(-1)),
         &UndrainedCohesion},
    };
    return table;
}

const SeriesStyle& StyleOf(bool CGraphicsView::*flag)
{
    for (const CapacityLevelSeries& series : CapacityLevelSeriesTable())
        if (series.m_Style.m_pFlag == flag)
            return series.m_Style;
    for (const ProfilePointSeries& series : ProfilePointSeriesTable())
        if (series.m_Style.m_pFlag == flag)
            return series.m_Style;
    assert(false && "every legend entry names a series of the tables");
    return ProfilePointSeriesTable().front().m_Style;
}

// A value of a series and the depth or level it is plotted at (SI); a value kNoPoint has no point.
struct Sample
{
    double m_Value;
    double m_Depth;
};

// Page y of a depth or level (m): the datum sign turns depths into heights.
double PageY(const CGraphicsView& view, double depth)
{
    return std::trunc(view.m_iDatumSign * view.GetDoc().m_Units.Shown(depth, Tarko::DIMENSION_LENGTH) *
                      view.m_dYFactor);
}

// Page x of a display value on one of the first three x axes.
double PageX(const CGraphicsView& view, double displayValue, int axis)
{
    return std::trunc(displayValue * view.m_fAxisScale[axis] * view.m_dXFactor);
}

// Where a marker's value is written, left-aligned on its baseline: from the cross's x, a cross's
// size above it; moved left, or below the cross, as far as it takes to keep the text whole inside
// the plot, which clips it, a cross's size from its frame (a screen's font, rounded to whole
// pixels, may draw the text a little wider than it measures).
CPagePoint MarkerLabelAnchor(const CPageRect& plot, CPagePoint cross, double width, const CFontMetrics& font)
{
    const double x = std::max(plot.m_Left + kCrossSize, std::min(cross.m_X, plot.m_Right - kCrossSize - width));
    double y = cross.m_Y + kCrossSize;
    if (y + font.m_Ascent > plot.m_Top - kCrossSize)
        y = cross.m_Y - kCrossSize - font.m_Ascent;
    return {x, std::max(y, plot.m_Bottom + kCrossSize + font.m_Descent)};
}

// A curve through the samples, or for a single sample of a series with a marker a cross and the
// value in display units with its unit, whole inside the plot.
void DrawSeries(IPainter& painter, const CGraphicsView& view, const SeriesStyle& style,
                const std::vector<Sample>& samples)
{
    const Tarko::Data::CUnit& units = view.GetDoc().m_Units;
    std::vector<CPagePoint> points;
    points.reserve(samples.size());
    for (const Sample& sample : samples)
        points.push_back(
            {PageX(view, units.Shown(sample.m_Value, style.m_Quantity), style.m_iAxis), PageY(view, sample.m_Depth)});
    if (points.size() == 1 && style.m_Marker) {
        painter.SetPen(*style.m_Marker);
        CGraphicsView::DrawCross(painter, points.front(), kCrossSize);
        painter.SetFont(view.PlotFont());
        painter.SetTextColour(CPlot::LineColor(0, painter));
        painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
        const std::string label = Kelm::Format("%.2f %s", units.Shown(samples.front().m_Value, style.m_Quantity),
                                               units.Label(style.m_Quantity, false, false).c_str());
        painter.Text(MarkerLabelAnchor(view.m_rectPlot, points.front(), painter.TextExtent(label).m_Width,
                                       painter.GetFontMetrics()),
                     label);
        return;
    }
    painter.SetPen(style.m_Curve);
    painter.Polyline(points);
}

} // namespace

void CGraphicsView::DrawCross(IPainter& painter, CPagePoint point, int d)
{
    painter.Line({point.m_X - d, point.m_Y - d}, {point.m_X + d, point.m_Y + d});
    painter.Line({point.m_X - d, point.m_Y + d}, {point.m_X + d, point.m_Y - d});
}

void CGraphicsView::DrawCapacitySeries(IPainter& painter)
{
    const int stage = m_pPileData->m_iCurrentStage;
    const CStageResults* stageResults = FindElement(m_pPileData->m_StageResults, stage);
    const CSoilProfileResult* result =
        m_pPileData->HasResults() && stage >= 0 ? ChosenProfileResult(static_cast<std::size_t>(stage)) : nullptr;
    const ProfileContext context{*m_pPileData, ChosenSoilProfile(), m_iCrossSection};

    const auto drawProfileSeries = [&](const ProfilePointSeries& series) {
        if (!result || !(this->*series.m_Style.m_pFlag))
            return;
        std::vector<Sample> samples;
        for (const CProfileResults& point : result->m_ProfileResults)
            samples.push_back({series.m_pValue(context, point), point.GetDepth()});
        DrawSeries(painter, *this, series.m_Style, samples);
    };
    const CSectionResult* section = result ? FindElement(result->m_SectionResults, m_iCrossSection) : nullptr;
    // The model-pile results hold one list per cross-section, one entry per capacity level.
    const bool modelPileProcedure = m_pPileData->IsModelPileProcedure();
    const std::vector<CModelPileResult>* modelPile =
        stageResults && modelPileProcedure ? FindElement(stageResults->m_ModelPileResults, m_iCrossSection) : nullptr;
    const auto drawCapacitySeries = [&](const CapacityLevelSeries& series) {
        if (!section || !(this->*series.m_Style.m_pFlag))
            return;
        const std::vector<CLoadResult>& levels = section->GetLoadResultArray();
        std::vector<Sample> samples;
        for (std::size_t j = 0; j < levels.size(); ++j) {
            double value = (levels[j].*series.m_pValue)();
            if (series.m_pModelPileValue && modelPileProcedure) {
                const CModelPileResult* level = modelPile ? FindElement(*modelPile, static_cast<int>(j)) : nullptr;
                value = level ? (level->*series.m_pModelPileValue)() : kNoPoint;
            }
            samples.push_back({value, levels[j].GetDepth()});
        }
        DrawSeries(painter, *this, series.m_Style, samples);
    };

    const std::vector<ProfilePointSeries>& profileSeries = ProfilePointSeriesTable();
    drawProfileSeries(profileSeries.front());
    for (const CapacityLevelSeries& series : CapacityLevelSeriesTable())
        drawCapacitySeries(series);
    for (std::size_t i = 1; i < profileSeries.size(); ++i)
        drawProfileSeries(profileSeries[i]);
    if (m_bUDLSurcharges)
        DrawUDLSurcharges(painter);
    if (m_bStressIncrement)
        DrawVerticalStressIncrement(painter);
    if (m_bStressIncrement2)
        DrawHorizontalStressIncrement(painter);
}

void CGraphicsView::DrawLegend(IPainter& painter)
{
    painter.SetFont(PlotFont());
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
    const auto lineHeight = [&painter] {
        const CFontMetrics metrics = painter.GetFontMetrics();
        return static_cast<int>(std::lround(metrics.m_Height + metrics.m_ExternalLeading));
    };
    const int line = lineHeight();
    const double top = std::trunc(m_dYMax * m_dYFactor - static_cast<int>(1.5 * line));
    // Where a column's next entry goes: the left end of its sample line and its baseline.
    struct Column
    {
        double m_X;
        double m_Y;
    };
    // The right column ends inside the frame, its widest text included, and starts below the
    // ground, under the section sketch and its texts above it.
    double widest = 0.0;
    for (bool CGraphicsView::*flag : kRightColumn)
        if (m_pPileData->HasResults() && this->*flag)
            widest = std::max(widest, painter.TextExtent(StyleOf(flag).m_sLegend).m_Width);
    const Varnek::CLevels levels = ChosenLevels();
    const double ground =
        std::trunc(m_pDoc->m_Units.Shown(levels.Signed(levels.GroundLevel()), Tarko::DIMENSION_LENGTH) * m_dYFactor);
    const double rightEnd = m_rectPlot.m_Right - line / 2.0;
    Column right{std::trunc(std::min(0.45 * m_dXMax * m_dXFactor, rightEnd - kLegendTextOffset - widest)),
                 std::min(top, ground - line)};
    Column left{std::trunc(m_dXMin * m_dXFactor + 20), top};
    const auto entry = [&](Column& column, const std::string& text, CPaintColour colour, const CPaintPen& sample) {
        painter.SetTextColour(colour);
        painter.Text({column.m_X + kLegendTextOffset, column.m_Y}, text);
        painter.SetPen(sample);
        painter.Line({column.m_X, column.m_Y}, {column.m_X + kCapacitySampleLength, column.m_Y});
        column.m_Y -= line;
    };
    const bool is2911 = m_pPileData->IsIS2911Active();
    const auto seriesEntry = [&](Column& column, bool CGraphicsView::*flag) {
        const SeriesStyle& style = StyleOf(flag);
        if (m_pPileData->HasResults() && this->*flag)
            entry(column, is2911 && style.m_sIS2911Legend ? style.m_sIS2911Legend : style.m_sLegend,
                  style.m_LegendColour, style.m_Curve);
    };

    for (bool CGraphicsView::*flag : kRightColumn)
        seriesEntry(right, flag);
    for (bool CGraphicsView::*flag : {&CGraphicsView::m_bCohesion, &CGraphicsView::m_bWater, &CGraphicsView::m_bVertEff,
                                      &CGraphicsView::m_bHorzEff})
        seriesEntry(left, flag);
    // The increments are input: shown whether or not there are results.
    if (m_bStressIncrement)
        entry(left, "Vertical Incremented Stress", LineColor(0, painter), SelectPen(0, 1, 4));
    if (m_bStressIncrement2)
        entry(left, "Horizontal Incremented Stress", LineColor(0, painter), SelectPen(0, 3, 2));

    if (m_bKUnavailableNote) {
        painter.SetFont(PlotFont());
        const int noteLine = lineHeight();
        painter.SetTextColour({0, 0, 0});
        painter.Text({std::trunc(m_dXMin * m_dXFactor + noteLine), std::trunc(m_dYMin * m_dYFactor + noteLine)},
                     "*-Horz. eff. stress not calculated as K is unavailable.");
    }
}

void CGraphicsView::DrawCapacityTitles(IPainter& painter)
{
    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    if (!stage)
        return;
    painter.SetFont({CPaintFont::kArialBold, m_nFontSize});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    painter.SetTextColour(LineColor(0, painter));
    const double x = std::trunc((m_dXMin + m_dXMax) / 2.0 * m_dXFactor);
    const double line = LineHeight();
    // Below the plot and the three x axes' six lines.
    const double y = std::trunc(m_dYMin * m_dYFactor) - kTitleLine * line;
    painter.Text({x, y}, Kelm::Format("Stage %d: %s", m_pPileData->m_iCurrentStage, stage->Name().c_str()));

    const CCyclicStageData* cyclic = FindElement(m_pPileData->m_CyclicStageData, m_pPileData->m_iCurrentStage);
    const CStageData* subStage =
        cyclic && cyclic->m_SubStageResults.size() >= 2 ? FindElement(cyclic->m_SubStages, m_iSubStage) : nullptr;
    if (subStage)
        painter.Text({x, y - line}, Kelm::Format("Substage %d : %s", m_iSubStage + 1, subStage->Name().c_str()));
}

void CGraphicsView::DrawUDLSurcharges(IPainter& painter)
{
    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    if (!stage || stage->m_UDLSurcharges.empty())
        return;
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    painter.SetFont({CPaintFont::kArial, static_cast<int>(1.25 * m_nFontSize)});
    painter.SetPen(SelectPen(5, 3, 1));
    painter.SetTextColour(LineColor(5, painter));
    painter.SetTextAlign({CTextAlign::RIGHT, CTextAlign::TOP});

    const int xl = static_cast<int>(m_dXMin * m_dXFactor);
    const int xr = static_cast<int>(m_dXMax * m_dXFactor);
    int spacing = (xr - xl) / kArrowSpaces;
    while (spacing > kArrowShaft)
        spacing /= 2;
    const int between = spacing != 0 && (xr - xl) / spacing > 1 ? (xr - xl) / spacing - 1 : 0;
    for (const CUDLSurcharges& row : stage->m_UDLSurcharges) {
        const double y = PageY(*this, row.Getlevel());
        const auto arrow = [&](double x) {
            painter.Line({x, y + kArrowShaft}, {x, y});
            const CPagePoint head[] = {
                {x - kArrowHeadSpread, y + kArrowHeadHeight}, {x, y}, {x + kArrowHeadSpread, y + kArrowHeadHeight}};
            painter.Polyline(head);
        };
        arrow(xl);
        for (int i = 1; i <= between; ++i)
            arrow(xl + i * spacing);
        arrow(xr);
        painter.Text({static_cast<double>(xr), y - 10},
                     Kelm::Format("%.2f", units.Shown(row.GetSurcharge(), Tarko::DIMENSION_STRESS)) +
                         units.Label(Tarko::DIMENSION_STRESS, false, false) +
                         Kelm::Format(" @ %.2f", units.Shown(row.Getlevel(), Tarko::DIMENSION_LENGTH)) +
                         units.Label(Tarko::DIMENSION_LENGTH, false, false));
    }
}

namespace {

// The page points of a stress-increment profile of one increment: one per row, with a point at
// the soil top before them when the first row lies below it (as levels compare), and one at the
// bottom of the plot after them when the last row lies above that bottom (a plot height).
std::vector<CPagePoint> StressIncrementPoints(const CGraphicsView& view, const std::vector<CStressIncrement>& rows,
                                              const CSoilProfile* profile,
                                              double (CStressIncrement::*increment)() const)
{
    const Tarko::Data::CUnit& units = view.GetDoc().m_Units;
    const auto x = [&](const CStressIncrement& row) {
        return PageX(view, units.Shown((row.*increment)(), Tarko::DIMENSION_STRESS), 1);
    };
    const auto height = [&](double level) { return view.m_iDatumSign * units.Shown(level, Tarko::DIMENSION_LENGTH); };

    std::vector<CPagePoint> points;
    if (profile && !profile->GetLayersArray().empty()) {
        const Varnek::CLevels levels = view.ChosenLevels();
        if (levels.IsBelow(rows.front().Getlevel(), levels.GroundLevel()))
            points.push_back({x(rows.front()), std::trunc(height(levels.GroundLevel()) * view.m_dYFactor)});
    }
    for (const CStressIncrement& row : rows)
        points.push_back({x(row), PageY(view, row.Getlevel())});
    if (view.m_dYMin < height(rows.back().Getlevel()))
        points.push_back({x(rows.back()), std::trunc(view.m_dYMin * view.m_dYFactor)});
    return points;
}

} // namespace

void CGraphicsView::DrawVerticalStressIncrement(IPainter& painter)
{
    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    if (!stage || stage->m_StressIncrements.empty())
        return;
    const std::vector<CStressIncrement>& rows = stage->m_StressIncrements;
    painter.SetPen(SelectPen(0, 1, 4));
    painter.Polyline(StressIncrementPoints(*this, rows, ChosenSoilProfile(), &CStressIncrement::GetVstress));

    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const auto stress = [&units](double value) { return units.Shown(value, Tarko::DIMENSION_STRESS); };
    const std::string stressUnit = units.Label(Tarko::DIMENSION_STRESS, false, false);
    painter.SetFont(PlotFont());
    painter.SetTextColour(LineColor(0, painter));
    painter.SetTextAlign({CTextAlign::RIGHT, CTextAlign::TOP});
    for (const CStressIncrement& row : rows)
        painter.Text({PageX(*this, stress(row.GetVstress()), 1), PageY(*this, row.Getlevel())},
                     Kelm::Format("%.2f", stress(row.GetVstress())) + stressUnit +
                         Kelm::Format(" V And %.2f", stress(row.GetHstress())) + stressUnit +
                         Kelm::Format(" H @ %.2f", units.Shown(row.Getlevel(), Tarko::DIMENSION_LENGTH)) +
                         units.Label(Tarko::DIMENSION_LENGTH, false, false));
}

void CGraphicsView::DrawHorizontalStressIncrement(IPainter& painter)
{
    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    if (!stage || stage->m_StressIncrements.empty())
        return;
    painter.SetPen(SelectPen(0, 3, 2));
    painter.Polyline(
        StressIncrementPoints(*this, stage->m_StressIncrements, ChosenSoilProfile(), &CStressIncrement::GetHstress));
}
