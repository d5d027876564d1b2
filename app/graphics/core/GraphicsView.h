// CGraphicsView: the graphical output of a document along the pile: world extents, axis maxima and scales, axis titles, and the capacity or settlement mode.
#pragma once

#include "app/ui/core/Plot.h"

#include <string>

class CPileDoc;
class CPileData;
class CSoilProfile;
class CSoilProfileResult;

// The plot of one document's model for its current stage and the soil profile, cross-section,
// length, increment and sub-stage chosen in the window. World y is the datum sign times a level or
// depth in display units; world x of a value on axis a is the display value times m_fAxisScale[a].
// The view reads the model; of the document it changes only the settlement-series visibility bits.
class CGraphicsView : public Tarko::CPlot
{
public:
    // What an update asks of the window.
    enum UPDATE_ACTION { UPDATE_NOTHING, UPDATE_REPAINT, UPDATE_RETITLE };

    // The view of the document's model; the document outlives the view.
    explicit CGraphicsView(CPileDoc& doc);

    // Sets the mode, the series flags, the K note and the groundwater profile from the model;
    // called once the window exists.
    void OnInitialUpdate();
    // What a document update with this hint (DocumentUpdateHint) asks of the window.
    UPDATE_ACTION OnUpdate(long hint) const;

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
    // The x-axis titles and scales (with results only) and the y-axis title.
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
};
