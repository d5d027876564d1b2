// CGraphicsView: the graphical output of a document along the pile: world extents, axis maxima and scales, axis titles, and the capacity or settlement mode.
#pragma once

#include "app/ui/core/Plot.h"
#include "framework/Dimension.h"

#include <cstddef>
#include <string>

class CPileDoc;
class CPileData;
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

    // ---- Settlement plots ----
public:
    // Kelm::ToString of the value in the display unit of the dimension; DIMENSION_NONE leaves it.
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
    void DrawLimitingFriction(IPainter& painter, double toe) const;
    // The applied loads of the current stage at the chosen increment, as arrows on the pile axis.
    void DrawLoadArrows(IPainter& painter, double head, double toe) const;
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
