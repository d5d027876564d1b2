// The capacity charts' common part: drop-lists and their maps, the axes and titles, the level rule, the curves' points and styles, updates, the swap and the chart labels.
#include "app/graphics/core/ViewPileResultsChart.h"

#include "app/document/CapacityResultRows.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/graphics/core/PileFrameMultiDroplist.h"

#include "engine/model/Levels.h"
#include "engine/model/LoadResult.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include "framework/BaseUnits.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <utility>

namespace {

using Varnek::FindElement;

// Sets the size of kTypeClasses, the upper bound of the type loop in DroplistItems and the range
// test in IsCapacityTypeAvailable, so a new capacity type needs this count and a table row changed
// together.
constexpr int kNumCapacityTypes = 16;
constexpr double kMargin = 0.15; // share of each data span added on each side
constexpr CPaintColour kLabelColour{128, 0, 128};
// The labels' dashed line (stipple 2) one page unit wide.
const CPaintPen kLabelPen{kLabelColour, 1.0, CPaintPen::STYLE_DASH};
constexpr double kLabelInset = 0.001; // data units: the labels start just inside the range

// Which direction a capacity type belongs to, and whether it is a solid pile's (0 to 6) or a
// hollow pile's (7 to 15).
struct CTypeClass
{
    // Must equal the model's solid flag for the type to be offered.
    bool m_bSolid;
    // Chooses which of the two calculation switches, compression or tension, decides whether the
    // type is offered.
    bool m_bCompression;
};
// Indexed by the numeric value of CPileData::CapacityType, so the rows must stay in the enum's
// order. Row 4, {true, false}, is a solid pile's tension type; row 9, {false, true}, is a hollow
// pile's compression type.
constexpr std::array<CTypeClass, kNumCapacityTypes> kTypeClasses{{{true, true},
                                                                  {true, false},
                                                                  {true, true},
                                                                  {true, true},
                                                                  {true, false},
                                                                  {true, true},
                                                                  {true, false},
                                                                  {false, true},
                                                                  {false, false},
                                                                  {false, true},
                                                                  {false, true},
                                                                  {false, true},
                                                                  {false, true},
                                                                  {false, false},
                                                                  {false, true},
                                                                  {false, false}}};

// The SI value of a chart label in a dimension, or nothing for a label whose unit is no catalogue
// position (a label appended and never given a unit).
std::optional<double> LabelValue(const CPileCapacityChartLabel& label, Tarko::Dimension dimension)
{
    // Labels count their units from 1 while the catalogue counts from 0, so anything below 1 has
    // no position to look up.
    if (label.GetUnit() < 1)
        return std::nullopt;
    // The factor is the number of shown units in one SI unit, hence the division: with a factor of
    // 0.001, a label value of 500 becomes 500000.
    return label.GetValue() / Tarko::Data::CBaseUnits::Factor(dimension, label.GetUnit() - 1);
}

} // namespace

const CViewPileResultsChart::CColours CViewPileResultsChart::kSectionColours{
    {{238, 0, 0}, {0, 255, 0}, {0, 0, 221}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 165, 0}, {148, 0, 211}}};
// Differs from kSectionColours in the fourth entry alone, which is black here and yellow there.
const CViewPileResultsChart::CColours CViewPileResultsChart::kCombinationColours{
    {{238, 0, 0}, {0, 255, 0}, {0, 0, 221}, {0, 0, 0}, {0, 255, 255}, {255, 0, 255}, {255, 165, 0}, {148, 0, 211}}};

// The order of the droplists is kept for the chart's life: position k in the frame's selections,
// titles and contents refers to m_Droplists[k].
CViewPileResultsChart::CViewPileResultsChart(const std::string& chartName, std::vector<DROPLIST> droplists,
                                             std::string crossSectionItem, CColours colours, double legendWidth)
    : m_Droplists(std::move(droplists)),
      m_sCrossSectionItem(std::move(crossSectionItem)),
      m_Colours(colours),
      m_dLegendWidth(legendWidth)
{
    // The name and title are inherited members, so they are assigned in the body and not in the
    // initialiser list.
    m_sChartName = chartName;
    m_sGraphTitle = chartName;
    // The chart's right-button menu always offers the swap.
    m_bContextMenu = true;
}

// Points into the document, so it is fetched anew by each method and not stored. The methods that
// call it without testing for null rely on their caller having found a model.
const CPileData* CViewPileResultsChart::Model() const { return m_pDocument ? &m_pDocument->m_PileData : nullptr; }

// Without a document the stage reads as 0, which is also the number EmptyChartNote then prints.
int CViewPileResultsChart::CurrentStage() const { return Model() ? Model()->m_iCurrentStage : 0; }

// A stage the model does not hold counts as having no profiles, which leaves the soil profile list
// empty and its selection at 0.
int CViewPileResultsChart::NumSoilProfiles() const
{
    const CStageData* stage = Model() ? Varnek::FindStage(*Model(), CurrentStage()) : nullptr;
    return stage ? static_cast<int>(stage->m_SoilProfiles.size()) : 0;
}

std::string CViewPileResultsChart::CapacityTypeName() const
{
    return Model() ? Model()->StringifyEnum(static_cast<CPileData::CapacityType>(m_Selection.m_iCapacityType)) : "";
}

// The span owns no rows; read it at once and do not keep it across a change of the results.
std::span<const CLoadResult> CViewPileResultsChart::Levels(int profile, int section) const
{
    return Model() ? Davo::CapacityResults::LoadRowsOf(*Model(), CurrentStage(), profile, section)
                   : std::span<const CLoadResult>{};
}

// Two conditions must hold: the type's pile kind matches the geometry, and its direction is
// calculated. For a solid pile with compression alone switched on, types 0, 2, 3 and 5 pass.
bool CViewPileResultsChart::IsCapacityTypeAvailable(int type) const
{
    const CPileData* model = Model();
    // The range is tested before the type becomes an index into kTypeClasses.
    if (!model || type < 0 || type >= kNumCapacityTypes)
        return false;
    const AnalysisOptions& options = model->m_AnalysisOptions;
    // Both directions start as calculated, so a design option other than the two tested below
    // offers compression and tension alike.
    bool compression = true;
    bool tension = true;
    if (options.GetDesignOp() == AnalysisOptions::WORKING_LOAD) {
        compression = options.IsWLCalcComp();
        tension = options.IsWLCalcTens();
    } else if (options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE) {
        compression = options.IsDRCalcComp();
        tension = options.IsDRCalcTens();
    }
    const CTypeClass& typeClass = kTypeClasses[static_cast<std::size_t>(type)];
    const bool solid = model->m_PileGeometry.GetSolid() != 0;
    return typeClass.m_bSolid == solid && (typeClass.m_bCompression ? compression : tension);
}

// Solid and hollow types that mean the same quantity share a getter, so the pile kind is not
// checked here; IsCapacityTypeAvailable is what keeps unsuitable types out of the list.
double CViewPileResultsChart::CapacityOfLevel(const CPileData& model, const CLoadResult& level, int type)
{
    const bool workingLoad = model.m_AnalysisOptions.IsWorkingLoadBasedApproach();
    switch (type) {
    case CPileData::SKIN_FRICTION_C:
    case CPileData::EXTERNAL_SKIN_FRICTION_C: return level.GetExtSF();
    case CPileData::SKIN_FRICTION_T:
    case CPileData::EXTERNAL_SKIN_FRICTION_T: return level.GetExtSFTension();
    case CPileData::END_BEARING: return level.GetEndBear();
    case CPileData::ULTIMATE_CAPACITY_C:
    case CPileData::HOLLOW_ULTIMATE_CAPACITY_C: return level.GetUltimateCap();
    case CPileData::ULTIMATE_CAPACITY_T:
    case CPileData::HOLLOW_ULTIMATE_CAPACITY_T: return level.GetUltimateCapTension();
    case CPileData::INTERNAL_SKIN_FRICTION_C: return level.GetIntSF();
    case CPileData::WALL_END_BEARING: return level.GetWallEndBear();
    case CPileData::PLUGGED_END_BEARING: return level.GetPluggedEndBear();
    // The capacity after the method's factors, which the working-load approaches call allowable;
    // the other of the two fields is not computed (0) under the method.
    case CPileData::DESIGN_CAPACITY_C:
    case CPileData::HOLLOW_ALLOWABLE_CAPACITY_C: return workingLoad ? level.GetAllowableCap() : level.GetDesignCap();
    case CPileData::DESIGN_CAPACITY_T:
    case CPileData::HOLLOW_ALLOWABLE_CAPACITY_T:
        return workingLoad ? level.GetAllowableCapTension() : level.GetDesignCapTension();
    default: return -1.0;
    }
}

// Needs a document, since it reads the units and the model unchecked. BuildChart returns before
// FillCurves when there is none.
float CViewPileResultsChart::LevelOf(const CLoadResult& level, int profile) const
{
    const Tarko::Data::CUnit& units = m_pDocument->m_Units;
    // Every input type except PILE_LENGTH falls into this branch and shows the stored level,
    // without a look at the profile.
    if (m_Selection.m_iInputType != CPileData::PILE_LENGTH) {
        const float depth = level.GetDepth();
        return units.ScaleByUnitConversion(Tarko::DIMENSION_LENGTH, &depth);
    }
    // Measured from the pile head, as the results' tables and the length wizard measure it.
    const float length = Davo::CapacityResults::PileLengthOfRow(*Model(), CurrentStage(), profile, level.GetDepth());
    return units.ScaleByUnitConversion(Tarko::DIMENSION_LENGTH, &length);
}

void CViewPileResultsChart::DeleteCurves()
{
    // The range given to DeleteCurve includes both ends; with no curves it would run from 0 to -1,
    // hence the test.
    if (m_pGraphData->NumCurve() > 0)
        m_pGraphData->DeleteCurve(0, m_pGraphData->NumCurve() - 1);
}

// Points are gathered in a list first because levels without a value are skipped, and the curve
// must be told its number of points before they are set. Needs a document for the units.
void CViewPileResultsChart::AddCurve(int index, const std::string& name, std::span<const CLoadResult> levels,
                                     int profile, const std::function<std::optional<double>(const CLoadResult&)>& value)
{
    const Tarko::Data::CUnit& units = m_pDocument->m_Units;
    std::vector<Tarko::Data::CCurvePoint> points;
    for (const CLoadResult& level : levels)
        if (const std::optional<double> capacity = value(level)) {
            const double c = units.Shown(*capacity, Tarko::DIMENSION_FORCE);
            const double y = LevelOf(level, profile);
            // With swapped axes the level goes on the abscissa and the capacity on the ordinate;
            // BuildChart exchanges the axis titles by the same flag, and the two must agree.
            points.push_back(m_bSwapAxes ? Tarko::Data::CCurvePoint{y, c} : Tarko::Data::CCurvePoint{c, y});
        }
    // Adding no curve, instead of an empty one, keeps NumCurve at 0 when nothing was found, which
    // is what makes Draw2D write its note.
    if (points.empty())
        return;
    Tarko::Data::CCurveData curve;
    curve.SetName(name);
    curve.SetNumPoint(static_cast<int>(points.size()));
    for (std::size_t j = 0; j < points.size(); ++j)
        curve.SetPoint(static_cast<int>(j), points[j]);
    // The colour follows the caller's index and not the curve's place in the graph, so a curve
    // left out does not shift the colours of the others. Index 9 takes colour 9 % 8 = 1.
    const CPaintColour colour = m_Colours[static_cast<std::size_t>(index) % m_Colours.size()];
    curve.SetLineStyle({Tarko::Data::CStyleData::KIND_LINE, 1, colour, 1, 3});
    curve.SetSymbolStyle({Tarko::Data::CStyleData::KIND_SYMBOL, 1, colour, 1, 3, 0, 20});
    // Setting the position one past the last curve appends it.
    m_pGraphData->SetCurve(m_pGraphData->NumCurve(), curve);
}

// The selection is stored before the model is tested, so a choice made without a document is still
// kept. The curves come last because AddCurve and LevelOf read the stored selection.
void CViewPileResultsChart::BuildChart(ChartSelection& selection)
{
    // Callers in this class pass m_Selection itself, which makes this a harmless self-assignment.
    m_Selection = selection;
    const CPileData* model = Model();
    if (!model)
        return;
    const AnalysisOptions::DATUM datum = model->m_AnalysisOptions.GetDatum();
    const bool pileLength = m_Selection.m_iInputType == CPileData::PILE_LENGTH;
    // Pile lengths grow downwards, as depths do; levels grow as the datum's sign says.
    m_nOrdinateDirection = pileLength ? -1 : Varnek::LevelSign(datum, 1);

    m_pGraphData->SetTitle(m_sChartName);
    m_pGraphData->SetSubTitle(SubTitle());

    // Without the flag the axes, their titles and the style stay as they were, so a change of
    // units, input type or swap reaches the titles only when it is set.
    if (m_Selection.m_bRebuildAxes) {
        Tarko::Data::CAxisData axes[2];
        for (Tarko::Data::CAxisData& axis : axes) {
            axis.SetZero(true);
            axis.SetMajor(true);
            axis.SetMinor(true);
        }
        axes[0].SetLocation(3);
        const Tarko::Data::CUnit& units = m_pDocument->m_Units;
        const std::string capacityTitle = "Capacity " + units.Label(Tarko::DIMENSION_FORCE, true, false);
        // Stays empty for a datum that is neither depth nor elevation.
        std::string levelTitle;
        if (pileLength)
            levelTitle = "Davo Length " + units.Label(Tarko::DIMENSION_LENGTH, true, false);
        else if (datum == AnalysisOptions::DEPTH)
            levelTitle = "Depth " + units.Label(Tarko::DIMENSION_LENGTH, true, false);
        else if (datum == AnalysisOptions::ELEVATION)
            levelTitle = "Elevation [" + units.Label(Tarko::DIMENSION_LENGTH, false, false) + "OD]";
        axes[0].SetLabel(m_bSwapAxes ? levelTitle : capacityTitle);
        axes[1].SetLabel(m_bSwapAxes ? capacityTitle : levelTitle);
        m_pGraphStyle->SetAbscissa(axes[0]);
        m_pGraphStyle->SetOrdinate(axes[1]);
        m_pGraphStyle->SetBorder(false);
        m_pGraphStyle->SetLegendWidth(m_dLegendWidth);
        m_pGraphStyle->SetMargin(kMargin);
    }
    FillCurves();
}

// The flag remains in m_Selection afterwards, so later builds from the stored selection, such as
// those after a drop-list choice or a swap, use it too.
void CViewPileResultsChart::RebuildChart(bool rebuildAxes)
{
    m_Selection.m_bRebuildAxes = rebuildAxes;
    BuildChart(m_Selection);
}

// The chart is built and scaled first, so it is complete even when there is no parent frame; the
// drop-lists are set up only when there is one.
void CViewPileResultsChart::OnInitialUpdate()
{
    RebuildChart(true);
    OnGraphicsRescale();
    if (CPileFrameMultiDroplist* frame = GetParentFrame()) {
        CPileViewMultiDroplistChart::OnInitialUpdate();
        frame->InitialiseDroplists(FrameTitle(), 100.0);
    }
}

std::string CViewPileResultsChart::FrameTitle() const
{
    // Without a document the text before the colon is empty.
    return (m_pDocument ? m_pDocument->GetTitle() : std::string()) + " : " + m_sChartName;
}

void CViewPileResultsChart::OnUpdate(long hint)
{
    // The axes' titles and every value are in the document's units; results that went, came anew or
    // belong to another stage are never left on show.
    if (hint == HINT_PILE_PROPERTIES || hint == HINT_UNITS || Davo::IsResultsHint(hint)) {
        // Set before the frame is asked to apply its selections, because GetDroplistContents
        // builds with the stored flag and would otherwise leave old axis titles in place.
        m_Selection.m_bRebuildAxes = true;
        // The frame's lists follow too (another stage may have other soil profiles); its
        // selections are kept where the lists still hold them, and the chart is built from them.
        if (CPileFrameMultiDroplist* frame = GetParentFrame()) {
            frame->ApplyDroplistSelections(frame->GetSelections());
        } else {
            // With no frame there are no lists to trigger the build, so it is done directly.
            RebuildChart(true);
            OnGraphicsRescale();
        }
    }
    // A general update follows a rename (Save As): the window's text names the document anew.
    if (hint == HINT_GENERAL)
        if (CPileFrameMultiDroplist* frame = GetParentFrame())
            frame->SetFrameTitle(FrameTitle());
    CPileViewMultiDroplistChart::OnUpdate(hint);
}

bool CViewPileResultsChart::HasResults() const
{
    const CPileData* model = Model();
    // Both tests are needed: the model may hold results while the current stage has none.
    return model && model->HasResults() && Varnek::FindElement(model->m_StageResults, CurrentStage()) != nullptr;
}

bool CViewPileResultsChart::OnCommand(int id)
{
    if (id != ID_SWAP_AXES)
        return CPileViewMultiDroplistChart::OnCommand(id);
    m_bSwapAxes = !m_bSwapAxes;
    // The selection is unchanged; the points have to be made again because AddCurve fixes their x
    // and y order when it creates them.
    BuildChart(m_Selection);
    OnGraphicsRescale();
    // The command's id doubles as the update hint.
    OnUpdate(ID_SWAP_AXES);
    return true;
}

// Lists are made afresh from the model at each call. For the two type lists, items and map grow in
// step, so a list position can be turned back into a type.
std::vector<std::string> CViewPileResultsChart::DroplistItems(DROPLIST droplist)
{
    std::vector<std::string> items;
    const CPileData* model = Model();
    // Numbers run from 1 for the reader while selections count from 0: a count of 2 gives items
    // ending in 1 and 2, and a count of 0 gives none.
    const auto numbered = [&items](const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i)
            items.push_back(prefix + std::to_string(i));
    };
    switch (droplist) {
    case DROPLIST_SOIL_PROFILE: numbered("Soil-profiles ", NumSoilProfiles()); break;
    case DROPLIST_CROSS_SECTION:
        numbered(m_sCrossSectionItem, model ? static_cast<int>(model->m_PileGeometry.GetPileDimArray().size()) : 0);
        break;
    case DROPLIST_CAPACITY_TYPE:
        // Available types are not consecutive, hence the map. If types 0, 2, 3 and 5 are offered,
        // position 2 stands for type 3.
        m_CapacityTypes.clear();
        for (int type = 0; type < kNumCapacityTypes; ++type)
            if (IsCapacityTypeAvailable(type)) {
                m_CapacityTypes.push_back(type);
                // The model needs no test here, as IsCapacityTypeAvailable returns false without
                // one.
                items.push_back(model->StringifyEnum(static_cast<CPileData::CapacityType>(type)));
            }
        break;
    case DROPLIST_INPUT_TYPE:
        m_InputTypes = {CPileData::PILE_LENGTH, CPileData::LEVEL};
        // Without a model the items are blank but still present, so the list stays as long as its
        // map.
        for (const int type : m_InputTypes)
            items.push_back(model ? model->StringifyEnum(static_cast<CPileData::InputType>(type)) : "");
        break;
    case DROPLIST_CAPACITY: items = {"Compression", "Tension"}; break;
    }
    return items;
}

void CViewPileResultsChart::GetDroplistTitles(std::vector<SButtonSetSettings>& titles)
{
    // Indexed by the DROPLIST value, so the captions must keep the enum's order.
    static constexpr const char* kCaptions[] = {"Soil profile", "Cross section", "Capacity type", "Input type",
                                                "Capacity"};
    for (const DROPLIST droplist : m_Droplists)
        titles.push_back({kCaptions[droplist], 1, true, false});
}

// The inverse of GetDroplistContents: stored types are turned back into list positions. It relies
// on the maps of the last fill, and a type missing from its map, or a map not yet filled, gives
// position 0.
void CViewPileResultsChart::GetDroplistSelections(CSelections& selections)
{
    const auto positionOf = [](const std::vector<int>& map, int type) {
        const auto found = std::find(map.begin(), map.end(), type);
        return found == map.end() ? 0 : static_cast<int>(found - map.begin());
    };
    selections.resize(m_Droplists.size());
    for (std::size_t k = 0; k < m_Droplists.size(); ++k) {
        switch (m_Droplists[k]) {
        case DROPLIST_SOIL_PROFILE: selections[k] = m_Selection.m_iSoilProfile; break;
        case DROPLIST_CROSS_SECTION: selections[k] = m_Selection.m_iCrossSection; break;
        case DROPLIST_CAPACITY_TYPE: selections[k] = positionOf(m_CapacityTypes, m_Selection.m_iCapacityType); break;
        case DROPLIST_INPUT_TYPE: selections[k] = positionOf(m_InputTypes, m_Selection.m_iInputType); break;
        case DROPLIST_CAPACITY: selections[k] = m_Selection.m_bCompression ? 0 : 1; break;
        }
    }
}

// Takes the frame's positions, corrects them, stores them as the chart's selection and returns the
// items of each list. The corrected positions go back to the caller through the same vector.
bool CViewPileResultsChart::GetDroplistContents(CSelections& selections, CContents& contents)
{
    // The vector is lengthened if it is too short for the lists but never cut, so extra entries
    // from the caller survive.
    selections.resize(std::max(selections.size(), m_Droplists.size()));
    for (std::size_t k = 0; k < m_Droplists.size(); ++k) {
        // Must come before the position is mapped, because this call refills the type maps that
        // the mapping reads.
        const std::vector<std::string> items = DroplistItems(m_Droplists[k]);
        int& position = selections[k];
        // A position the new list no longer has falls back to the first item: 5 in a list of four
        // items becomes 0. An empty list also ends at 0.
        if (position < 0 || static_cast<std::size_t>(position) >= items.size())
            position = 0;
        const auto mapped = [position](const std::vector<int>& map) {
            // An empty map, as when no capacity type is available, yields type 0 instead of
            // reading past its end.
            return map.empty() ? 0 : map[static_cast<std::size_t>(position)];
        };
        switch (m_Droplists[k]) {
        case DROPLIST_SOIL_PROFILE: m_Selection.m_iSoilProfile = position; break;
        case DROPLIST_CROSS_SECTION: m_Selection.m_iCrossSection = position; break;
        case DROPLIST_CAPACITY_TYPE: m_Selection.m_iCapacityType = mapped(m_CapacityTypes); break;
        case DROPLIST_INPUT_TYPE: m_Selection.m_iInputType = mapped(m_InputTypes); break;
        case DROPLIST_CAPACITY: m_Selection.m_bCompression = position == 0; break;
        }
        contents.push_back(items);
    }
    // Done once, after all lists have been read, so the chart is never built from a half-updated
    // selection.
    BuildChart(m_Selection);
    OnGraphicsRescale();
    return true;
}

void CViewPileResultsChart::Draw2D(IPainter& painter, const CPageRect& pageBox)
{
    CPileViewMultiDroplistChart::Draw2D(painter, pageBox);
    DrawChartLabels(painter);
    // An empty grid could pass for a chart of nothing found: the chart says why it is empty.
    if (m_pGraphData->NumCurve() == 0) {
        const CPageRect& area = GetPlotArea();
        // One fifth larger than the chart's font. The multiplication comes first, since 12 / 10
        // alone is 1 in whole numbers.
        painter.SetFont({CPaintFont::kArialBold, m_nFontSize * 12 / 10, 0});
        painter.SetTextColour({0, 0, 0});
        painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BASELINE});
        painter.Text({(area.m_Left + area.m_Right) / 2.0, (area.m_Bottom + area.m_Top) / 2.0}, EmptyChartNote());
    }
}

std::string CViewPileResultsChart::EmptyChartNote() const
{
    // Separates a stage that has no results from one whose results hold nothing for the selection;
    // a chart without a document counts as the former.
    if (!HasResults())
        return Kelm::Format(kNoResultsNote, CurrentStage());
    return kNoValuesNote;
}

// Each label is a dashed line across the plot with its text beside it. Values go from the label's
// own unit to SI in LabelValue and from there to the model's units, so labels entered in different
// units share one scale.
void CViewPileResultsChart::DrawChartLabels(IPainter& painter)
{
    const CPileData* model = Model();
    if (!model)
        return;
    const Tarko::Data::CUnit& units = model->GetUnits();
    CTextStyle style = TEXT_STYLE_DATA;
    style.m_nSize = m_nFontSize;
    style.m_nWeight = 700;
    // The text's height (mm) in data units across each axis.
    const double textHeight = m_nFontSize * m_dTenthPointToMM;
    painter.SetPen(kLabelPen);

    const double left = m_dXRange[0] + kLabelInset;
    for (const CPileCapacityChartLabel& label : model->m_HorizontalChartLabels) {
        const std::optional<double> value = LabelValue(label, Tarko::DIMENSION_LENGTH);
        if (!label.IsVisible() || !value)
            continue;
        // The ordinate direction set in BuildChart gives the sign: with -1, a label at 12 is drawn
        // at -12.
        const double y = m_nOrdinateDirection * units.Shown(*value, Tarko::DIMENSION_LENGTH);
        DrawLine({left, y}, {m_dXRange[1], y});
        // Raises the text by half its height so that it clears the line; m_dTextScaleY turns page
        // millimetres into data units.
        MoveTo({left, y + 0.5 * textHeight * m_dTextScaleY}, true);
        Text(label.GetLabel(), JUSTIFY_LEFT_OR_BOTTOM, JUSTIFY_LEFT_OR_BOTTOM, true, style);
    }

    // The style is shared by both loops, so the angle may change only after the horizontal labels
    // have been written.
    style.m_nAngle = 900;
    const double bottom = m_dYRange[0] + kLabelInset;
    for (const CPileCapacityChartLabel& label : model->m_VerticalChartLabels) {
        const std::optional<double> value = LabelValue(label, Tarko::DIMENSION_FORCE);
        if (!label.IsVisible() || !value)
            continue;
        // Capacities take no sign from the ordinate direction, unlike the levels above.
        const double x = units.Shown(*value, Tarko::DIMENSION_FORCE);
        DrawLine({x, bottom}, {x, m_dYRange[1]});
        // The text starts a quarter of the way up the range: from a bottom of 0.001 to a top of
        // 100 that is 25.00075. It is also moved left by a quarter of its height, off the line.
        MoveTo({x - 0.25 * textHeight * m_dTextScaleX, 0.75 * bottom + 0.25 * m_dYRange[1]}, true);
        Text(label.GetLabel(), JUSTIFY_LEFT_OR_BOTTOM, JUSTIFY_LEFT_OR_BOTTOM, true, style);
    }
}
