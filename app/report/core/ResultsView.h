// ResultsView: the display-free part of the results report ("Tabular Output"): its mark-up, number formats, table layout and striped rows.
#pragma once

#include "framework/Dimension.h"
#include "framework/NumFormat.h"
#include "framework/QvtRender.h"
#include "framework/Storage.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CPileDoc;

namespace Tarko::Data {
class CUnit;
}

// The report of one document as the section writers build it: they append to m_Markup through
// Tarko::CQvtFormat and the helpers below, and read and set the members directly. The window
// (show, print, export, grid view, fonts) wraps this part.
class ResultsView
{
public:
    ResultsView();

    // "Tabular Output".
    std::string GetReportTitle() const;

    // Takes the document reported and its display unit set, which FormatNumber converts with;
    // both are read afresh at every build and must outlive it.
    void SetDocument(CPileDoc* doc, const Tarko::Data::CUnit& units);

    // The number formats of a build from the preferences' format: m_EngFormat of the engineering
    // kind, m_SciFormat of the scientific kind, m_GeneralFormat a copy of m_EngFormat.
    void SetNumberFormats(const Tarko::Util::CNumFormat& preference);

    // The text of a value under a format (Kelm::StringFrom). With a dimension other than 0 the value
    // is first multiplied by the document's conversion of that dimension; the float overload
    // rounds that product to float (as a float stored in the model is shown).
    std::string FormatNumber(float value, Tarko::Dimension dimension, Tarko::Util::CNumFormat format) const;
    std::string FormatNumber(double value, Tarko::Dimension dimension, Tarko::Util::CNumFormat format) const;
    // A stored member's value, in the dimension its storage names.
    template <class T>
    std::string FormatNumber(const Tarko::Storage<T>& stored, Tarko::Util::CNumFormat format) const
    {
        return FormatNumber(stored.Get(), stored.GetDimension(), format);
    }

    // The alternate back colour of striped rows; on after construction.
    bool IsUseAltBackColour() const { return m_bUseAltBackColour; }
    void SetUseAltBackColour(bool use) { m_bUseAltBackColour = use; }

    // The smaller of the window's two report fonts; off after construction.
    bool IsSmallFont() const { return m_bSmallFont; }
    void SetSmallFont(bool small) { m_bSmallFont = small; }

    // A table row whose stripe flag is non-zero is marked "<backcolor>" .. "</backcolor>" when the
    // alternate colour is on; every row is started and ended through CQvtFormat.
    void StartStripedRow(std::string& markup, int stripe) const;
    void EndStripedRow(std::string& markup, int stripe) const;

    // The stripe convention of every data row: m_bStripe is 1 for the even 0-based row index,
    // 0 for the odd, so the first, third, ... data rows are striped. Header rows use the plain
    // CQvtFormat row operations instead.
    void StartDataRow(int index);
    void EndDataRow();

    // The column count and the first widths of the table a writer is about to start (the first or
    // the second pair); widths past those given keep their values from earlier tables. The width
    // arrays grow to fit any count, new entries 0 (automatic).
    void SetColumns(int nCols, std::initializer_list<int> widths);
    void SetColumns2(int nCols, std::initializer_list<int> widths);
    // StartTable with the first (second) pair's count and widths, flags 0, no second array and an
    // empty caption.
    void StartTable();
    void StartTable2();

    // ---- Report assembly and the capacity results frame ----

    // Writes the whole report of the document set by SetDocument into m_Markup, replacing what it
    // held: the number formats from the application's preference, the level-column texts by the
    // datum, the input sections under their PrintSectionFlags, the general warnings, then one block
    // per stage. Without a document the report is empty. The heading of a stage whose stored
    // settlement increments did not all converge ends in kSettlementNotConvergedHeading.
    void BuildReport();
    static constexpr const char* kSettlementNotConvergedHeading = " (settlement increments did not converge)";

    // The same report handed to `sink` a piece at a time, so that a long report is never held
    // whole: the mark-up of each input section and stage section, and within a section whenever
    // its data rows reach kHandOverBytes. The pieces joined are the mark-up BuildReport() writes,
    // each cut between two calls; m_Markup is empty when the build ends. An empty sink keeps the
    // whole report in m_Markup, as BuildReport() does.
    using MarkupSink = std::function<void(std::string_view markup)>;
    void BuildReport(const MarkupSink& sink);
    static constexpr std::size_t kHandOverBytes = 64 * 1024; // bytes of mark-up held before a hand-over

    // The report's HTML page under the title (Tarko::RenderHtml of the whole report), built a
    // piece at a time: what it holds besides the page is one piece of mark-up and the table being
    // read. `also`, when given, sees every block of the report in order as the page is written.
    // Throws std::runtime_error when the mark-up does not parse.
    std::string BuildReportHtml(std::string_view title, const Tarko::QvtBlockSink& also = {});

    // The warnings of a stage (0-based) under "Stage specific warnings", or with kGeneralWarnings
    // those of the model under "General warnings": a numbered table of two columns. An empty list,
    // or a stage the model does not hold, writes nothing.
    static constexpr int kGeneralWarnings = -1;
    void WriteWarnings(int stage);

    // The capacity results of a stage (0-based): nothing when neither "Compression Results" nor
    // "Tension Results" is printed, the model holds no results or the stage has no soil profile;
    // otherwise "CAPACITY RESULTS", the stress profiles, each cross-section's compression and
    // tension blocks under their gates, and the model-pile results.
    void WriteCapacityResults(int stage);

    // The bracketed label of a dimension in the document's units, as unit cells show it.
    std::string UnitLabel(Tarko::Dimension dimension) const;
    template <class T>
    std::string UnitLabel(const Tarko::Storage<T>& storage) const
    {
        return UnitLabel(storage.GetDimension());
    }

    // ---- Section writers; each appends to m_Markup ----

    // Input sections, called under their flags. Each only reads the model and writes in the
    // document's display units. Writers that name a print-section flag test it themselves as well
    // and write nothing when it is clear. A concrete grade, curve, Nq-phi curve, section pair or
    // factor set that the model names but does not hold shows "-"; a method or option code outside
    // its enumeration leaves the cells that depend on it empty.

    // "Analysis Options" (flag "Analysis Options"): the capacity method and its factors (the
    // design code's own rows under the code-based method), datum, effective stresses and the
    // settlement settings, as label and value rows of one table.
    void WriteAnalysisOptions();
    // "Davo Properties" (flag "Davo Properties"): the general properties, the cross-sections by
    // pile type and the under-ream of a solid under-reamed pile.
    void WritePileProperties();
    // The undrained and drained materials: general, skin-friction and end-bearing data and, under
    // the code-based method, the material factors of each factor set.
    void WriteUndrainedMaterials();
    void WriteDrainedMaterials();
    // "Nq-Phi curve data": the points of every Nq-phi curve; nothing without curves or when the
    // effective stresses are user defined.
    void WriteNqPhiCurves();
    // "t-z Curve Data" and "Tip Load Curve Data": the parameters of the curves of each kind, one
    // table per point-wise curve; nothing when the model holds no curve of the family.
    void WriteTZCurveData();
    void WriteTipLoadCurveData();
    // "Displacement Radii" (flag "Displacement Radii") and "Convergence Control Data" (flag
    // "Convergence Control Data") of the settlement analysis.
    void WriteDisplacementRadii();
    void WriteConvergenceControl();

    // Stage input sections (0-based stage).
    void WriteGroundwater(int stage);
    void WriteUDLSurcharges(int stage);
    void WriteStressIncrements(int stage);
    void WriteSoilProfiles(int stage);
    void WriteSoilProfileGroundwaterMap(int stage);
    void WriteEffectiveStressProfiles(int stage);
    void WriteStaticLoads(int stage);
    void WriteThermalAndCyclic(int stage);
    void WriteLimitingShaftFriction(int stage);

    // ---- Stage input echo: helpers of its writers ----

    // Whether point `point` of the limiting shaft friction that the results of a stage hold for
    // soil profile `profile` repeats the last point examined: its level is lastLevel, as levels
    // compare, and its value for cross-section `section` lies within 1e-6 of lastValue. The point
    // becomes the last point examined. The point must lie within the list; a point without a value
    // for the cross-section never repeats (its value reads as NaN).
    bool IsRepeatedFrictionPoint(int stage, int section, int profile, double& lastLevel, double& lastValue,
                                 int point) const;
    // "[%sOD]" with the bare length label: the unit of levels above the ordnance datum.
    std::string OrdnanceDatumUnit() const;

    // Blocks of the capacity results (0-based stage, soil profile and cross-section; datumSign -1
    // for the depth datum, +1 otherwise).
    void WritePartialResistanceFactors();
    void WriteStressProfiles(int stage);
    void WriteCrossSectionHeading(int section);
    void WriteCompressionResultsSolid(int stage, int section);
    void WriteTensionResultsSolid(int stage, int section);
    void WriteCompressionResultsHollow(int stage, int section);
    void WriteTensionResultsHollow(int stage, int section);
    void WriteModelPileResults(int stage);
    void WriteLimitingCriteriaLegend(bool tension, bool modelPile);
    void WriteNqDetails(int stage, int section);
    void WriteBoltonIterations(int stage, int profile, int section, int datumSign, float referenceW, bool perSet,
                               int set);
    void WriteFactoredResistancesDA1(int stage, int profile, int datumSign, int section);
    void WriteFactoredResistancesSolid(int stage, int profile, int datumSign, int section);
    void WriteFactoredResistancesHollow(int stage, int profile, int datumSign, int section, bool DA1);

    // Settlement results of a stage and the tables of one stored result (0-based indices).
    void WriteSettlementResults(int stage);
    void WriteSettlementSummary(int stage, int profile, int length, int section, int increment, bool hasSubStages,
                                int subStage);
    void WriteInitialTZCurves(int profile);
    void WritePileStressesAndDisplacements(int stage, int profile, int length, int section, int increment,
                                           bool hasSubStages, int subStage);
    void WriteCyclicEnvelope(int stage, int profile, int length, int section, int increment);
    void WriteSoilDisplacements(int stage, int profile, int length, int section, int increment, bool hasSubStages,
                                int subStage);
    void WriteCalculatedCurves(int stage, int profile, int length, int section, int increment, bool hasSubStages,
                               int subStage);

    CPileDoc* m_pDoc = nullptr;
    Tarko::Util::CNumFormat m_GeneralFormat;
    Tarko::Util::CNumFormat m_EngFormat;
    Tarko::Util::CNumFormat m_SciFormat;
    std::string m_DatumHeader; // "Depth" or "Level"
    std::string m_DatumUnit;   // unit text of the level column
    int m_nCols = 0;
    std::vector<int> m_ColWidths;
    int m_nCols2 = 0;
    std::vector<int> m_ColWidths2;
    int m_bStripe = 0; // stripe flag of the data row being written
    std::string m_Markup;

private:
    // Hands m_Markup to the sink of a streamed build and empties it; nothing without a sink.
    void HandOver();

    MarkupSink m_Sink;
    const Tarko::Data::CUnit* m_pUnits = nullptr;
    bool m_bUseAltBackColour = true;
    bool m_bSmallFont = false;
};
