// The graphics view's sketches of the input: the soil column, the groundwater level, the pile in elevation and its cross-section, and the vertical text of their dimension lines.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/CapacityResultRows.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"

#include "support/TextConversion.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using Varnek::FindElement;

// A layer whose top lies this close to the bottom of the plot (world units) is not drawn: the one
// above it reaches the bottom.
constexpr double kBottomTolerance = 1e-6;
// The pile and its section sketch are drawn 1/50 of the plot's x range wide, whatever their size.
constexpr double kPileWidthShare = 50.0;
// Page units between a shape and the text beside it.
constexpr double kTextGap = 10.0;
// Half-width and height of the groundwater triangle (page units).
constexpr double kWaterMarker = 20.0;
// The dimension line: its gap to the pile, its arrowheads' length and half-width, its ticks' half-length (page units).
constexpr double kDimensionGap = 20.0;
constexpr double kArrowLength = 20.0;
constexpr double kArrowHalfWidth = 10.0;
constexpr double kTickHalfLength = 16.0;
// The section sketch: its gap above the ground, and the wall, flange and web thickness drawn (page units).
constexpr double kSectionLift = 15.0;
constexpr double kSectionWall = 6.0;
// Applied loads summing to less than this (N) draw no load line.
constexpr double kSmallestLoad = 0.001;

constexpr CTextAlign kLeftTop{CTextAlign::LEFT, CTextAlign::TOP};
constexpr CPaintBrush kWhiteBrush{{255, 255, 255}, CPaintBrush::STYLE_SOLID};

// Logical coordinates are whole page units, cut toward zero as the plot's rectangle is.
double Whole(double value) { return std::trunc(value); }

// The half-width of the pile and its section sketch in page units.
double SketchHalfWidth(double xPage) { return Whole(Whole(xPage) / kPileWidthShare); }

double LineSpacing(const IPainter& painter)
{
    const CFontMetrics metrics = painter.GetFontMetrics();
    return metrics.m_Height + metrics.m_ExternalLeading;
}

// The name of material `number` (1-based) of a list; one the list does not hold is shown by its
// kind's letter and number, as the soil layers table shows it.
template <class Material>
std::pair<std::string, const Material*> NamedMaterial(const std::vector<Material>& materials, int number,
                                                      const char* letter)
{
    const Material* material = FindElement(materials, number - 1);
    return {material ? material->Name() : Kelm::Format("%s%d", letter, number), material};
}

// One change of the drawn pile's width: its page y, the half-width below it, and the table pair
// whose width begins there.
struct CWidthStep
{
    double m_Y = 0.0;
    double m_HalfWidth = 0.0;
    std::size_t m_Pair = 0;
};

// A pile outline from page y `top` down to `bottom`, `halfWidth` wide at the top and changing at
// each step, symmetric about the pile axis: a rectangle without steps.
void DrawOutline(IPainter& painter, double top, double bottom, double halfWidth, std::span<const CWidthStep> steps)
{
    if (steps.empty()) {
        painter.Rectangle({-halfWidth, bottom, halfWidth, top});
        return;
    }
    std::vector<CPagePoint> left{{-halfWidth, top}};
    double width = halfWidth;
    for (const CWidthStep& step : steps) {
        left.push_back({-width, step.m_Y});
        left.push_back({-step.m_HalfWidth, step.m_Y});
        width = step.m_HalfWidth;
    }
    left.push_back({-width, bottom});
    std::vector<CPagePoint> outline = left;
    for (auto point = left.rbegin(); point != left.rend(); ++point)
        outline.push_back({-point->m_X, point->m_Y});
    painter.Polygon(outline);
}

// A dimension line at page x from y `from` to `to`: arrowheads pointing at both ends and a tick
// across each end.
void DrawDimensionLine(IPainter& painter, double x, double from, double to)
{
    painter.Line({x, from}, {x, to});
    const double inward = to < from ? -1.0 : 1.0;
    for (const auto& [end, direction] : {std::pair{from, inward}, std::pair{to, -inward}}) {
        const double base = end + direction * kArrowLength;
        const CPagePoint arrow[] = {{x, end}, {x - kArrowHalfWidth, base}, {x + kArrowHalfWidth, base}};
        painter.Polygon(arrow);
        painter.Line({x - kTickHalfLength, end}, {x + kTickHalfLength, end});
    }
}

// The drawn half-width of a pile at page y: that of the last step at or above y.
double HalfWidthAt(double y, double halfWidth, std::span<const CWidthStep> steps)
{
    for (const CWidthStep& step : steps)
        if (step.m_Y >= y)
            halfWidth = step.m_HalfWidth;
    return halfWidth;
}

// The first capacity level of the chosen soil profile and cross-section of the current stage; null
// without results for them.
const CLoadResult* FirstCapacityLevel(const CPileData& model, int profile, int section)
{
    if (!model.HasResults())
        return nullptr;
    const auto rows = Davo::CapacityResults::LoadRowsOf(model, model.m_iCurrentStage, profile, section);
    return rows.empty() ? nullptr : &rows.front();
}

// The pile length (m) down to a capacity level, as the results tables give it.
double LengthToLevel(const CPileData& model, int profile, const CLoadResult& level)
{
    return Davo::CapacityResults::PileLengthOfRow(model, model.m_iCurrentStage, profile, level.GetDepth());
}

// The name line of a layer and the line of its material's strength parameters (empty when there
// are none to show). `last`: the last layer of its profile, which shows its top values as its base
// values.
std::pair<std::string, std::string> LayerTexts(const CPileData& model, const Tarko::Data::CUnit& units,
                                               const PileGeoLayer& layer, bool last)
{
    const auto stress = [&units](double value) { return units.Shown(value, Tarko::DIMENSION_STRESS); };
    const std::string stressUnit = units.Label(Tarko::DIMENSION_STRESS, false, false);
    std::string name;
    std::string parameters;
    bool kAvailable = false;
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: {
        const auto [text, material] = NamedMaterial(model.m_UndrainedMaterials, layer.GetMaterial(), "U");
        name = text;
        if (material) {
            const double cuTop = stress(material->GetCuTop());
            const double cuBase = last ? cuTop : stress(material->GetCuBase());
            parameters = Kelm::Format("Cu@top = %.2f %s Cu@base = %.2f %s", cuTop, stressUnit.c_str(), cuBase,
                                      stressUnit.c_str());
        }
        break;
    }
    case PileGeoLayer::DRAINED: {
        const auto [text, material] = NamedMaterial(model.m_DrainedMaterials, layer.GetMaterial(), "D");
        name = text;
        if (!material)
            break;
        kAvailable = material->GetSFCompMethod() != PileDrainedMaterial::BETA;
        switch (material->GetSFCompMethod()) {
        case PileDrainedMaterial::EARTH_PRESSURE:
            parameters = Kelm::Format("K = %2.2f", material->GetK()) + " " +
                         Kelm::Format("Delta = %2.2f deg", material->GetDelta());
            break;
        case PileDrainedMaterial::BETA: parameters = Kelm::Format("Beta = %2.2f", material->GetBeta()); break;
        case PileDrainedMaterial::DIRECT_QS: {
            const double qsTop = stress(material->GetUserSpec_qs_Top());
            const double qsBase = last ? qsTop : stress(material->GetUserSpec_qs_Base());
            parameters = Kelm::Format("qs@top = %.2f %s qs@base = %.2f %s", qsTop, stressUnit.c_str(), qsBase,
                                      stressUnit.c_str());
            break;
        }
        default: break;
        }
        break;
    }
    case PileGeoLayer::AIR_VOID: name = "Air/Void"; break;
    default: break;
    }
    // "*": the horizontal effective stress is not plotted there, as K is not available.
    return {kAvailable ? name : name + "*", parameters};
}

} // namespace

void CGraphicsView::DrawVerticalText(IPainter& painter, double x, double y, const std::string& text) const
{
    const CTextAlign align = painter.GetTextAlign();
    CPaintFont vertical = PlotFont();
    vertical.m_nAngle = -900;
    painter.SetFont(vertical);
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({x, y}, text);
    painter.SetFont(PlotFont());
    painter.SetTextAlign(align);
}

void CGraphicsView::DrawSoilColumn(IPainter& painter) const
{
    const CSoilProfile* profile = ChosenSoilProfile();
    if (!profile || profile->GetLayersArray().empty())
        return;
    const std::vector<PileGeoLayer>& layers = profile->GetLayersArray();
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const double s = m_iDatumSign;

    // The parameter line lies one line of the larger font below the name.
    painter.SetFont({CPaintFont::kArial, static_cast<int>(1.5 * m_nFontSize), 0});
    const double offset = LineSpacing(painter);
    painter.SetFont(PlotFont());
    painter.SetTextAlign(kLeftTop);
    const CPaintPen pen = painter.GetPen();
    const CPaintBrush brush = painter.GetBrush();

    const double x = Whole(m_dXMin * m_dXFactor + kTextGap);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PileGeoLayer& layer = layers[i];
        const bool lastLayer = i + 1 == layers.size();
        const int colour = static_cast<int>(i % 8) + 1;
        painter.SetBrush(SelectBrush(colour, 3, false));
        painter.SetPen(SelectPen(colour, 3, 1.0));
        const double top = s * units.Shown(layer.GetTopLevel(), Tarko::DIMENSION_LENGTH);
        double bottom = m_dYMin;
        bool reachesBottom = lastLayer;
        if (!lastLayer) {
            bottom = s * units.Shown(layers[i + 1].GetTopLevel(), Tarko::DIMENSION_LENGTH);
            if (std::abs(bottom - m_dYMin) < kBottomTolerance) {
                bottom = m_dYMin;
                reachesBottom = true;
            }
        }
        const double topPage = Whole(top * m_dYFactor);
        painter.Rectangle(
            {Whole(m_dXMin * m_dXFactor), Whole(bottom * m_dYFactor), Whole(m_dXMax * m_dXFactor), topPage});

        const auto [name, parameters] = LayerTexts(*m_pPileData, units, layer, lastLayer);
        painter.Text({x, topPage}, name);
        painter.Text({x, Whole(topPage - offset)}, parameters);
        if (reachesBottom)
            break;
    }
    painter.SetBrush(brush);
    painter.SetPen(pen);
    if (m_bGridLines)
        DrawGridlines(painter);
}

void CGraphicsView::DrawWaterLevel(IPainter& painter) const
{
    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    const PileGroundWater* water = stage ? FindElement(stage->m_GroundWater, m_iGroundWaterProfile) : nullptr;
    if (!water || water->m_WaterPoints.empty())
        return;
    const double y = Whole(static_cast<float>(m_iDatumSign * m_pDoc->m_Units.Shown(water->m_WaterPoints.front().y,
                                                                                   Tarko::DIMENSION_LENGTH)) *
                           m_dYFactor);
    const double xm = Whole(0.5 * m_dXMin * m_dXFactor);
    const CPaintPen pen = painter.GetPen();
    painter.SetPen(SelectPen(2, 0, 1.0));
    const CPagePoint triangle[] = {
        {xm, y}, {xm - kWaterMarker, y + kWaterMarker}, {xm + kWaterMarker, y + kWaterMarker}, {xm, y}};
    painter.Polyline(triangle);
    painter.Line({Whole(m_dXMin * m_dXFactor), y}, {Whole(m_dXMax * m_dXFactor), y});
    painter.SetPen(pen);
}

void CGraphicsView::DrawPileElevation(IPainter& painter) const
{
    const PileGeometry& geometry = m_pPileData->m_PileGeometry;
    const CPileCrossSectionDim* section = FindElement(geometry.GetPileDimArray(), m_iCrossSection);
    if (!section)
        return;
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const auto shownLength = [&units](double metres) { return units.Shown(metres, Tarko::DIMENSION_LENGTH); };
    const bool range = geometry.GetCalcProf() != 0;
    // The shortest pile and the longest, and world y of the pile head, the first base and the
    // longest pile's base.
    const Varnek::CLevels levels = ChosenLevels();
    const Varnek::CPileEnds shortest = levels.Ends(range ? geometry.GetRangeTop() : geometry.GetPileBaseDepth());
    const Varnek::CPileEnds deepest = levels.Ends(geometry.GetDeepestToeDepth());
    const double y0 = shownLength(shortest.m_dHead);
    const double y1 = shownLength(shortest.m_dToe);
    const double y2 = shownLength(deepest.m_dToe);
    const double head = Whole(y0 * m_dYFactor);
    const double base = Whole(y1 * m_dYFactor);
    const double lastBase = Whole(y2 * m_dYFactor);
    const double w = std::abs(SketchHalfWidth(m_dXMin * m_dXFactor));
    const double xl = -w;
    const double xr = SketchHalfWidth(m_dXMax * m_dXFactor);

    painter.SetTextAlign(kLeftTop);
    const double h = Whole(0.5 * LineSpacing(painter));

    // The table's widths are drawn in proportion to its first; a first width of 0 or less gives a
    // plain shaft.
    const auto& pairs = section->m_VaryingCrossSections;
    const bool circular = geometry.GetCircular() != 0;
    const bool uniform = section->IsUniformSection();
    const double first = uniform ? (circular ? section->GetShaftDia() : section->GetSideWidth())
                                 : (pairs.empty() ? 0.0 : pairs.front().second);
    const bool outline = uniform || (!pairs.empty() && pairs.size() <= 3);
    const bool stepped = !uniform && first > 0.0 && (pairs.size() == 2 || pairs.size() == 3);
    // A step lies its depth below the head; down to a pile's toe, as levels compare, it is on that pile.
    const auto stepLevel = [&](std::size_t pair) { return levels.Signed(levels.LevelBelowHead(pairs[pair].first)); };
    const auto onPile = [&](std::size_t pair, const Varnek::CPileEnds& ends) {
        return ends.IsOnThePile(stepLevel(pair));
    };
    const auto step = [&](std::size_t pair) {
        return CWidthStep{Whole(shownLength(stepLevel(pair)) * m_dYFactor), Whole(w * pairs[pair].second / first),
                          pair};
    };
    const auto label = [&](const CWidthStep& change) {
        const auto& [at, value] = pairs[change.m_Pair];
        painter.Text({kTextGap + change.m_HalfWidth, change.m_Y + h},
                     Kelm::Format("%s @ %.2f m depth is %.2f m", circular ? "Diameter" : "Width", at, value));
    };

    // The solid part, from the head to the first base.
    std::vector<CWidthStep> steps;
    if (stepped && onPile(1, shortest)) {
        steps.push_back(step(1));
        if (pairs.size() == 3 && onPile(2, shortest))
            steps.push_back(step(2));
    }
    if (steps.empty() && outline)
        painter.Rectangle({xl, base, xr, head});
    else if (outline)
        DrawOutline(painter, head, base, w, steps);
    for (const CWidthStep& change : steps)
        label(change);

    const bool underream = geometry.GetUnderream() != 0;
    // The bell: from the shaft's width at its top out to the under-ream diameter at the base.
    const auto bell = [&](double bottom, std::span<const CWidthStep> changes) {
        const double top = bottom + Whole(static_cast<float>(shownLength(geometry.GetUnderHeight())) * m_dYFactor);
        const double m = HalfWidthAt(top, w, changes);
        const double spread = first > 0.0 ? Whole(geometry.GetUnderDia() * m / first) : m;
        const CPagePoint points[] = {{-m, top}, {m, top}, {spread, bottom}, {-spread, bottom}};
        painter.Polygon(points);
    };
    if (underream)
        bell(base, steps);

    const double x = (underream ? 2.0 * xl : xl) - kDimensionGap;
    DrawDimensionLine(painter, x, head, base);
    const std::string lengthUnit = units.Label(Tarko::DIMENSION_LENGTH, false, false);
    std::string length = "Min. Length";
    if (!range) {
        const CLoadResult* level = FirstCapacityLevel(*m_pPileData, m_iSoilProfile, m_iCrossSection);
        const double metres = level ? LengthToLevel(*m_pPileData, m_iSoilProfile, *level) : geometry.GetPileBaseDepth();
        length = Kelm::Format("Length = %.2f %s", shownLength(metres), lengthUnit.c_str());
    }
    DrawVerticalText(painter, x, Whole((head + base) / 2.0), length);

    if (m_pPileData->IsIS2911Active()) {
        const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
        double load = 0.0; // N
        if (stage)
            for (const CPileSoilInterfaceData& row : stage->m_AppliedLoads)
                load += row.GetAppliedLoad();
        if (std::abs(load) > kSmallestLoad) {
            const double shownLoad = units.Shown(load, Tarko::DIMENSION_FORCE);
            const double xLoad = Whole(static_cast<float>(shownLoad) * m_dXFactor * m_fAxisScale[0]);
            const double low = Whole(m_dYMin * m_dYFactor);
            const double high = Whole(m_dYMax * m_dYFactor);
            painter.Line({xLoad, low}, {xLoad, high});
            DrawVerticalText(painter, xLoad, Whole((low + high) / 2.0),
                             Kelm::Format("Applied Load = %.2f %s", shownLoad,
                                          units.Label(Tarko::DIMENSION_FORCE, false, false).c_str()));
        }
    }

    if (!range)
        return;
    // The longer piles: a dashed extension to the longest base, with the steps of the table that
    // lie on it, each drawn at its own width.
    painter.SetTextAlign(kLeftTop);
    const CPaintPen pen = painter.GetPen();
    const CPaintBrush brush = painter.GetBrush();
    painter.SetPen({LineColor(1), 0.0, CPaintPen::STYLE_DOT});
    painter.SetBrush({});
    std::vector<CWidthStep> extension;
    if (stepped)
        for (std::size_t pair = 1; pair < pairs.size(); ++pair)
            if (!onPile(pair, shortest) && onPile(pair, deepest))
                extension.push_back(step(pair));
    if (outline)
        DrawOutline(painter, base, lastBase, steps.empty() ? w : steps.back().m_HalfWidth, extension);
    for (const CWidthStep& change : extension)
        label(change);
    if (underream) {
        std::vector<CWidthStep> changes = steps;
        changes.insert(changes.end(), extension.begin(), extension.end());
        bell(lastBase, changes);
    }
    const double xMax = Whole(x - LineSpacing(painter));
    DrawDimensionLine(painter, xMax, head, lastBase);
    DrawVerticalText(painter, xMax, Whole((head + lastBase) / 2.0), "Max. length");
    painter.SetBrush(brush);
    painter.SetPen(pen);
}

void CGraphicsView::DrawSectionSketch(IPainter& painter) const
{
    const PileGeometry& geometry = m_pPileData->m_PileGeometry;
    const CPileCrossSectionDim* section = FindElement(geometry.GetPileDimArray(), m_iCrossSection);
    if (!section)
        return;
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    // A square as wide as the pile, just above the ground.
    const double xb = SketchHalfWidth(m_dXMin * m_dXFactor);
    const double xc = SketchHalfWidth(m_dXMax * m_dXFactor);
    const Varnek::CLevels levels = ChosenLevels();
    const double yb = Whole(
        static_cast<float>(units.Shown(levels.Signed(levels.GroundLevel()), Tarko::DIMENSION_LENGTH)) * m_dYFactor +
        kSectionLift);
    const double yt = yb + (xc - xb);
    painter.SetFont(PlotFont());
    painter.SetTextAlign(kLeftTop);
    const double line = LineSpacing(painter);
    const double x = xc + kTextGap;
    // A dimension of the section, in the document's length unit.
    const auto dimension = [&](const char* name, double value) {
        return Kelm::Format("%s = %.2f %s", name, units.Shown(value, Tarko::DIMENSION_LENGTH),
                            units.Label(Tarko::DIMENSION_LENGTH, false, false).c_str());
    };

    painter.Text({x, yt + 2.0 * line}, Kelm::Format("Cross-section %d", m_iCrossSection + 1));
    // The y of the last dimension written.
    double last = yt + 2.0 * line;
    const CPageRect box{xb, yb, xc, yt};
    const int kind = geometry.GetSolid();
    if (kind == 0 || kind == 1) {
        const bool solid = kind == 1;
        const bool circular = geometry.GetCircular() != 0;
        const auto& pairs = section->m_VaryingCrossSections;
        const double size = !section->IsUniformSection() && !pairs.empty() ? pairs.front().second
                            : circular                                     ? section->GetShaftDia()
                                                                           : section->GetSideWidth();
        const auto shape = [&](const CPageRect& outline) {
            circular ? painter.Ellipse(outline) : painter.Rectangle(outline);
        };
        shape(box);
        painter.Text({x, yt + line}, circular ? (solid ? "Solid circular pile" : "Hollow circular pile")
                                              : (solid ? "Solid square pile" : "Hollow square pile"));
        painter.Text({x, yt}, dimension(circular ? "Diameter" : "Width", size));
        last = yt;
        if (!solid) {
            const CPaintBrush brush = painter.GetBrush();
            painter.SetBrush(kWhiteBrush);
            shape({xb + kSectionWall, yb + kSectionWall, xc - kSectionWall, yt - kSectionWall});
            painter.SetBrush(brush);
            last = yt - line;
            painter.Text({x, last}, dimension("Thickness", section->GetShaftWallThickness()));
        }
    } else if (kind == 2) {
        // Flanges at the left and right, the web across the middle, each kSectionWall thick.
        const double u = Whole((2.0 * yb + xc - xb + kSectionWall) * 0.5);
        const double l = Whole((2.0 * yb + xc - xb - kSectionWall) * 0.5);
        const double wall = kSectionWall;
        const CPagePoint outline[] = {{xc, yb},        {xc, yt},        {xc - wall, yt}, {xc - wall, u},
                                      {xb + wall, u},  {xb + wall, yt}, {xb, yt},        {xb, yb},
                                      {xb + wall, yb}, {xb + wall, l},  {xc - wall, l},  {xc - wall, yb}};
        painter.Polygon(outline);
        painter.Text({x, yt + line}, "H-Davo");
        const std::string dimensions[] = {dimension("Flange width", geometry.GetFlangeWidth()),
                                          dimension("Flange thickness", geometry.GetFlangeThk()),
                                          dimension("Web depth", geometry.GetWebDepth()),
                                          dimension("Web thickness", geometry.GetWebThk())};
        last = yt + line;
        for (const std::string& text : dimensions) {
            last -= line;
            painter.Text({x, last}, text);
        }
    }

    const CLoadResult* level = FirstCapacityLevel(*m_pPileData, m_iSoilProfile, m_iCrossSection);
    if (level && m_pPileData->IsIS2911Active() && geometry.GetCalcProf() == 0) {
        painter.Text({x, last - line}, "As per IS 2911, the allowable capacity(compression) for a pile with this");
        painter.Text(
            {x, last - 2.0 * line},
            Kelm::Format("cross section and embedment depth %.2f %s is %.2f %s",
                         units.Shown(LengthToLevel(*m_pPileData, m_iSoilProfile, *level), Tarko::DIMENSION_LENGTH),
                         units.Label(Tarko::DIMENSION_LENGTH, false, false).c_str(),
                         units.Shown(level->GetDesignCap(), Tarko::DIMENSION_FORCE),
                         units.Label(Tarko::DIMENSION_FORCE, false, false).c_str()));
    }
}
