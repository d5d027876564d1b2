// CViewPileResultsChart: the base of the capacity charts: a chart of capacities of the current stage along the pile, its selection, drop-lists, axes, levels and chart labels.
#pragma once

#include "app/graphics/core/PileViewMultiDroplistChart.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CLoadResult;
class CPileData;
class CPileDoc;

// A chart of one capacity against the pile length or the level of the results' levels, one curve
// per cross-section, soil profile or capacity criterion (the derived charts). The drop-lists of the
// frame choose what is held fixed; each accepted choice rebuilds the curves. Values are shown in the
// document's units; the capacity axis title and the chart labels use the model's unit set.
//
// A chart reads its document's model and results; it changes nothing. Results that are missing
// (deleted, a stage without results, a profile or cross-section the stage lacks) give no curves.
class CViewPileResultsChart : public CPileViewMultiDroplistChart
{
public:
    // What the chart shows: indexes from 0, types as CPileData::CapacityType and InputType.
    struct ChartSelection
    {
        int m_iCrossSection = 0;
        int m_iSoilProfile = 0; // into the current stage's soil profiles
        int m_iCapacityType = 0;
        int m_iInputType = 0;
        bool m_bCompression = true;
        bool m_bRebuildAxes = true;
    };
    using CColours = std::array<CPaintColour, 8>;

    // The kinds of drop-list a chart may declare.
    enum DROPLIST {
        DROPLIST_SOIL_PROFILE,
        DROPLIST_CROSS_SECTION,
        DROPLIST_CAPACITY_TYPE,
        DROPLIST_INPUT_TYPE,
        DROPLIST_CAPACITY
    };

    // The curve colours of the cross-sections and soil-profiles charts, and of the combination chart.
    static const CColours kSectionColours;
    static const CColours kCombinationColours;

    // The document whose model the chart reads; null (the default) shows nothing. The document
    // outlives the chart.
    void SetDocument(CPileDoc* document) { m_pDocument = document; }
    CPileDoc* GetDocument() const { return m_pDocument; }

    const ChartSelection& GetSelection() const { return m_Selection; }
    bool IsAxesSwapped() const { return m_bSwapAxes; }
    // The list position to type maps of the last drop-list fill.
    const std::vector<int>& GetCapacityTypeMap() const { return m_CapacityTypes; }
    const std::vector<int>& GetInputTypeMap() const { return m_InputTypes; }

    // Whether a capacity type is offered for the model's pile and method (solid types 0 to 6,
    // hollow types 7 to 15; compression and tension as the method computes them).
    bool IsCapacityTypeAvailable(int type) const;
    // Copies the selection into the chart, sets the ordinate direction and the titles, with the
    // rebuild-axes flag the axes and graph style, then fills the curves.
    virtual void BuildChart(ChartSelection& selection);
    // Stores the flag in the chart's selection and builds the chart with it.
    virtual void RebuildChart(bool rebuildAxes);

    // The value (N) of a level for a capacity type (as the cross-sections chart reads it); -1 for a
    // type outside 0 to 15.
    static double CapacityOfLevel(const CPileData& model, const CLoadResult& level, int type);

    // Builds with axes, rescales, then fills the frame's drop-lists with the title (FrameTitle).
    void OnInitialUpdate() override;
    // "<document title> : <chart name>".
    std::string FrameTitle() const;
    // Hint 2 (pile properties) and every hint that changes the results or the stage
    // (Davo::IsResultsHint) refill the frame's drop-lists, keeping the selections they still hold,
    // rebuild with axes and rescale; hint 0 gives the frame the title anew; every hint then goes
    // to the base.
    void OnUpdate(long hint) override;
    // The graph, then the visible chart labels of the model over it (they do not follow the swap);
    // a chart without curves writes its EmptyChartNote in the middle of the plot area.
    void Draw2D(IPainter& painter, const CPageRect& pageBox) override;

    // Written over an empty chart: "No results for stage <n>" when the model holds no results of
    // the current stage, else that the selection has no values.
    static constexpr const char* kNoResultsNote = "No results for stage %d: analyse the model";
    static constexpr const char* kNoValuesNote = "No values of this selection in the results";
    std::string EmptyChartNote() const;
    // Whether the model holds results of the current stage.
    bool HasResults() const;
    // Swap Axes (49824): toggles the swap, builds the chart, rescales and updates itself with that
    // hint. Any other command is not taken.
    bool OnCommand(int id) override;

    void GetDroplistSelections(CSelections& selections) override;
    void GetDroplistTitles(std::vector<SButtonSetSettings>& titles) override;
    bool GetDroplistContents(CSelections& selections, CContents& contents) override;

protected:
    // chartName: the chart's name and graph title; droplists: the chart's drop-lists in order;
    // crossSectionItem: the format of a cross-section item ("%d" the number from 1); legendWidth:
    // millimetres of the printed page.
    CViewPileResultsChart(const std::string& chartName, std::vector<DROPLIST> droplists, std::string crossSectionItem,
                          CColours colours, double legendWidth);

    // The subtitle of the chart's selection.
    virtual std::string SubTitle() const = 0;
    // Deletes every curve, then adds the chart's curves (AddCurve).
    virtual void FillCurves() = 0;

    // The model, or null without a document.
    const CPileData* Model() const;
    // The current stage as stored, and the number of soil profiles it has (0 for a stage the model lacks).
    int CurrentStage() const;
    int NumSoilProfiles() const;
    // The name of the selected capacity type.
    std::string CapacityTypeName() const;
    // The levels of one section result of the current stage; empty when the results lack it.
    std::span<const CLoadResult> Levels(int profile, int section) const;
    // Removes every curve of the graph.
    void DeleteCurves();
    // Adds curve `index` (colour index modulo 8) over the levels: each point the converted value
    // and the level's Y of soil profile `profile`; a level without a value gives no point. Levels
    // without any value give no curve.
    void AddCurve(int index, const std::string& name, std::span<const CLoadResult> levels, int profile,
                  const std::function<std::optional<double>(const CLoadResult&)>& value);
    // Y of a level (document units, single precision): the pile length below the head for input
    // type 0, the stored level otherwise.
    float LevelOf(const CLoadResult& level, int profile) const;

    ChartSelection m_Selection;

private:
    // The items of a drop-list; the capacity and input type lists refill their maps.
    std::vector<std::string> DroplistItems(DROPLIST droplist);
    void DrawChartLabels(IPainter& painter);

    CPileDoc* m_pDocument = nullptr;
    std::vector<DROPLIST> m_Droplists;
    std::string m_sCrossSectionItem;
    CColours m_Colours;
    double m_dLegendWidth;
    std::vector<int> m_CapacityTypes;
    std::vector<int> m_InputTypes;
    bool m_bSwapAxes = false;
};
