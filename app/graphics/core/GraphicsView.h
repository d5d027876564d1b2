// CGraphicsView: the graphical output of a document along the pile: world extents, axis maxima and scales, axis titles, and the capacity or settlement mode.
#pragma once

#include "app/ui/core/Plot.h"
#include "engine/model/Levels.h"
#include "framework/Dimension.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPileDoc;
class CPileData;
class CStageData;
class CSoilProfile;
class CSoilProfileResult;
class CStageResults;
class CPile_Soil_Results;

// The plot of one document's model for its current stage and the soil profile, cross-section,
// length, increment and sub-stage chosen in the window. World y is the datum sign times a level or
// depth in display units; world x of a value on axis a is the display value times m_fAxisScale[a].
// The view reads the model; of the document it changes only the settlement-series visibility bits.
class CGraphicsView : public Tarko::CPlot
{
public:
    // What an update asks of the window.
    // UPDATE_RESELECT: the selector lists follow the model (CPlotFrame::FollowModel), then repaint;
    // UPDATE_RETITLE: the window's text follows the document's title, then repaint.
    enum UPDATE_ACTION { UPDATE_NOTHING, UPDATE_REPAINT, UPDATE_RETITLE, UPDATE_RESELECT };

    // The view of the document's model; the document outlives the view.
    explicit CGraphicsView(CPileDoc& doc);

    // Sets the mode, the series flags, the K note and the groundwater profile from the model;
    // called once the window exists.
    void OnInitialUpdate();
    // What a document update with this hint (DocumentUpdateHint) asks of the window: a hint that
    // changes what the lists hold or what the chosen soil profile brings (the results, the stage,
    // the analysis options, the pile, the soil profiles, their layers, materials and groundwater
    // map, or the units) asks for the lists to follow; a general update for the title; any other
    // edit of the model for a repaint, so that an open plot always draws the model as it is.
    UPDATE_ACTION OnUpdate(long hint) const;
    // The chosen soil profile's groundwater profile and the note on K, from the current stage.
    void ChooseSoilProfile(int profile);

    // ---- Commands: the series of both families, the presets, the settlement menu, the Length Wizard ----
    // What a command's button or menu item shows: no check value leaves its mark as it is.
    struct CCommandState
    {
        bool m_bEnabled = false;
        std::optional<bool> m_bChecked;
        bool operator==(const CCommandState&) const = default;
    };
    // An entry of the settlement family's context menu.
    struct CMenuEntry
    {
        int m_nID;
        std::string m_sText; // "&" marks the entry's letter
        bool m_bEnabled;
        bool m_bChecked;
        bool operator==(const CMenuEntry&) const = default;
    };
    // Runs the Length Wizard on the document's stage with the soil profile and cross-section shown.
    using LengthWizardRunner = std::function<void(CPileDoc& document, int stage, int profile, int section)>;

    // The view's commands: the series, presets, settlement series, soil displacement with its
    // radius items, and the Length Wizard; the view answers no other id.
    static const std::vector<int>& Commands();
    static bool IsViewCommand(int id);
    // A command's state on the ribbon and in the drop-down menu; other ids: disabled, mark untouched.
    CCommandState CommandState(int id) const;
    // The state of an entry of the context menu: its own greying rule, checked from its bit.
    CCommandState ContextMenuState(int id) const;
    // Carries out a command, whether or not it is enabled (the window only passes enabled ones);
    // true when the picture changed and the window must repaint. A series command switches the
    // view to its family. No command changes the model or marks the document; other ids do nothing.
    bool OnCommand(int id);
    // The right-button menu: none in the capacity family; in the settlement family the four series
    // and, for an elastic continuum analysis with results, one entry per displacement radius.
    std::vector<CMenuEntry> ContextMenu() const;
    void SetLengthWizardRunner(LengthWizardRunner run) { m_RunLengthWizard = std::move(run); }

private:
    // The conditions the commands are enabled under that hold now, or-ed together.
    unsigned CommandTerms() const;

    LengthWizardRunner m_RunLengthWizard;

public:
    void CalcPlotExtents() override;
    void DrawPlot(IPainter& painter) override;
    // "<document title> : Graphical Output".
    std::string GetPlotTitle() const override;
    // Depths grow downward: the y axis is inverted under datum DEPTH, upright under ELEVATION.
    void OnPrepareDC() override;

    // Sets m_iDatumSign and m_fAxisMax from the results.
    void CalcMaxima();
    // The factor that brings a display value of v within the x range (v / factor is a round value
    // at or beyond xmax).
    float NiceScale(float value) const;
    // The x-axis titles and scales and the y-axis title, in the document's units; without results
    // the scales follow the maxima CalcMaxima leaves (100 each).
    void SetupAxes();
    void DrawCapacityPlot(IPainter& painter);
    void DrawSettlementPlot(IPainter& painter);

    // ---- The capacity plot's series, legend and titles (GraphicsViewCapacity.cpp) ----
    // Every capacity and input series whose flag is set, later ones over earlier ones. A capacity
    // series has a point per capacity level of the chosen cross-section, a profile series one per
    // profile point of the chosen soil profile; without results neither draws. A capacity or
    // unit-friction series of one point is a cross with its value beside it.
    void DrawCapacitySeries(IPainter& painter);
    // Two columns at the top of the plot: the capacity series on the right, the stress profiles
    // on the left, each entry its text and a sample line; and the footnote on K at the bottom.
    void DrawLegend(IPainter& painter);
    // The current stage's number and name and, for a stage of several sub-stages, the chosen
    // sub-stage's, centred on the pile axis below the plot.
    void DrawCapacityTitles(IPainter& painter);
    // An X about the point, d page units each way, in the painter's pen.
    static void DrawCross(IPainter& painter, CPagePoint point, int d);
    // The current stage's surcharges: a row of arrows across the plot at each level, labelled.
    void DrawUDLSurcharges(IPainter& painter);
    // The current stage's stress increments against level, from the soil top (when the first row
    // lies below it) to the bottom of the plot (when the last row lies above it); the vertical
    // profile labels each row.
    void DrawVerticalStressIncrement(IPainter& painter);
    void DrawHorizontalStressIncrement(IPainter& painter);

    CPileDoc& GetDoc() const { return *m_pDoc; }

    // The levels of the chosen soil profile of the current stage as both analyses place them, under
    // m_iDatumSign: its ground, the pile head, and the comparison of two levels there. A profile the
    // stage does not hold, or one without layers, has its ground at 0.
    Varnek::CLevels ChosenLevels() const;
    // The ground, the head and the toe of a pile of `length` (m) there, signed by m_iDatumSign
    // (growing upwards): what every drawing places at the pile and compares with its ends.
    Varnek::CPileEnds PileEnds(double length) const;

    // Sketches of the input, in page units on the current axes, with or without results. Each sets
    // the text alignment it writes with (left, top); colours, pens and brushes are the plot's.
    // The soil column of the chosen soil profile of the current stage: a band per layer across the
    // plot, named after its material ("*" where K is not available) with the material's strength
    // parameters below the name; the grid lines again over the bands while they are on.
    void DrawSoilColumn(IPainter& painter) const;
    // The first point of the chosen groundwater profile: a triangle standing on the level and a
    // line across the plot; nothing without such a profile or point.
    void DrawWaterLevel(IPainter& painter) const;
    // The chosen cross-section in elevation, 1/50 of the x range wide whatever its size: its outline
    // with its steps and their widths, the under-ream bell, the length's dimension line, under
    // IS 2911 the applied load's line and, for a range of lengths, the dashed extension to the
    // longest base. Uses the current pen and brush.
    void DrawPileElevation(IPainter& painter) const;
    // The chosen cross-section as a square sketch just above the ground with its dimensions and,
    // under IS 2911 with results for a single length, the allowable capacity.
    void DrawSectionSketch(IPainter& painter) const;
    // A text in the plot's font turned a quarter turn reading downward, its bottom centre on the
    // point; the upright plot font is current after.
    void DrawVerticalText(IPainter& painter, double x, double y, const std::string& text) const;

    // The line below the plot where the titles start: the x axes take lines 0 to 5.
    static constexpr double kTitleLine = 6.0;

    bool m_bSettlementPlot = false;
    int m_iDatumSign = -1;
    CPileDoc* m_pDoc;
    CPileData* m_pPileData;
    bool m_bCumulFric = false;
    bool m_bCumulFricTension = false;
    bool m_bEndBear = false;
    bool m_bWorkLoad = false;
    bool m_bWorkTens = false;
    bool m_bDesLoad = false;
    bool m_bDesTens = false;
    bool m_bCohesion = false;
    bool m_bWater = false;
    bool m_bVertEff = false;
    bool m_bHorzEff = false;
    bool m_bUDLSurcharges = false;
    bool m_bStressIncrement = false;
    bool m_bStressIncrement2 = false;
    bool m_bPlugged = false;
    bool m_bUnplugged = false;
    bool m_bUnpluggedAuto = false;
    bool m_bUnitFriction = false;
    bool m_bIntFric = false;
    bool m_bExtFric = false;
    bool m_bUltLoadComp = false;
    bool m_bUltLoadTens = false;
    bool m_bWallEnd = false;
    bool m_bPlugEB = false;
    bool m_bKUnavailableNote = false;
    float m_fAxisScale[3] = {1.0f, 1.0f, 1.0f};
    float m_fAxisMax[3] = {-1.0e12f, -1.0e12f, -1.0e12f};
    int m_iCrossSection = 0;
    int m_iSoilProfile = 0;
    int m_iGroundWaterProfile = -1;
    int m_iSubStage = 0;
    int m_iIncrement = 0;
    int m_iLength = 0;

private:
    // Clears the 24 capacity-series flags.
    void ClearSeriesFlags();
    // The chosen soil profile of the current stage, or null when the stage has no such profile.
    const CSoilProfile* ChosenSoilProfile() const;
    // The chosen soil profile's result of a stage, or null when the results do not hold it.
    const CSoilProfileResult* ChosenProfileResult(std::size_t stage) const;
    // The settlement and capacity halves of CalcMaxima.
    void CalcSettlementMaxima();
    void CalcCapacityMaxima();

    // ---- Settlement plots ----
public:
    // The value in the display unit of the dimension (DIMENSION_NONE leaves it) under the
    // preferences' number format, as the report and panes write it: the text of every number the
    // settlement drawing labels (load arrows, applied load, radius names).
    std::string FormatValue(double value, Tarko::Dimension dimension) const;

    double m_dPileLength = 0.0; // m, the chosen pile length, renewed at each settlement drawing
    std::string m_sLengthUnit;  // the display length unit, as the radius series names write it

private:
    // The stage results the settlement series are read from: the chosen sub-stage's when the
    // current stage holds sub-stage results, else the stage's own; null when there are none.
    const CStageResults* SettlementStageResults() const;
    // The chosen stored increment (of the given length and cross-section) of the chosen soil
    // profile in the results, or null when the results do not hold it.
    const CPile_Soil_Results* StoredIncrement(const CStageResults* results, int length, int section) const;
    // Whether settlement series bit k is on.
    bool SeriesShown(std::size_t bit) const;
    // The pile, its cross-section symbol and head fixity, and its toe; levels in display units.
    void DrawSettlementPile(IPainter& painter, double head, double toe) const;
    // The limiting shaft friction of the current stage down to the toe, mirrored about the pile axis.
    void DrawLimitingFriction(IPainter& painter, const Varnek::CPileEnds& ends) const;
    // The stage record whose applied loads the chosen sub-stage carries: the engine's sub-stage of a
    // cyclic stage it expanded, else the current stage; null when there is none.
    const CStageData* LoadedStage() const;
    // The applied loads of the current stage (of the chosen sub-stage of an expanded cyclic stage)
    // at the chosen increment, as arrows on the pile axis: each load on the pile, its ends included
    // as levels compare, drawn where the analysis applies it (a load at an end at that end).
    void DrawLoadArrows(IPainter& painter, const Varnek::CPileEnds& ends) const;
    // Series `bit` of the increment through the node values that `valueOf` gives (std::optional<double>
    // of a node); nothing when a node has none.
    template <class ValueOf>
    void DrawResultSeries(IPainter& painter, const CPile_Soil_Results& increment, std::size_t bit, int axis,
                          Tarko::Dimension dimension, bool allNodes, ValueOf valueOf) const;
    // Renames the series of displacement radius i in the document.
    void NameRadiusSeries(std::size_t radius);
    void DrawSettlementLegend(IPainter& painter) const;
    // The three title lines and, for an increment that did not converge, the note.
    void DrawSettlementTitles(IPainter& painter, const CPile_Soil_Results* increment) const;
};
