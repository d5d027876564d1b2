// The capacity results of a stage: the gates, the heading and the blocks in their order.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"

#include <cstddef>

// Appends one stage's capacity results to m_Markup in a fixed order. The early exits all come
// before the heading, so a stage with nothing to report leaves no empty title. After the
// stage-wide blocks, each cross-section gets its heading and then its compression, Nq and tension
// blocks, from the solid or the hollow writers according to the pile geometry.
void ResultsView::WriteCapacityResults(int stage)
{
    using namespace Davo::CapacityReport;
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CPrintSectionFlags& flags = m_pDoc->PrintSectionFlags;
    if ((!flags.m_bCompressionResults && !flags.m_bTensionResults) || !model.HasResults())
        return;
    const CStageData* data = FindStage(model, stage);
    if (data == nullptr || data->m_SoilProfiles.empty())
        return;

    Tarko::CQvtFormat::AddHeader(m_Markup, "CAPACITY RESULTS", 9, 2);

    const CCapacitySwitches switches = ReadCapacitySwitches(model);
    if (switches.m_iMethod == AnalysisOptions::CODE_BASED && switches.m_iCode == AnalysisOptions::EC7_UK)
        WritePartialResistanceFactors();
    WriteStressProfiles(stage);

    const PileGeometry& pile = model.m_PileGeometry;
    const bool closed = pile.GetSolid() != 0; // solid or H-section
    // Both the gate read from the model and the user's print flag must be set; either one alone
    // writes no block.
    const bool compression = switches.m_bCompressionGate && flags.m_bCompressionResults;
    const bool tension = switches.m_bTensionGate && flags.m_bTensionResults;
    const int sections = static_cast<int>(pile.GetPileDimArray().size());
    for (int section = 0; section < sections; ++section) {
        WriteCrossSectionHeading(section);
        if (compression) {
            if (closed)
                WriteCompressionResultsSolid(stage, section);
            else
                WriteCompressionResultsHollow(stage, section);
        }
        // Tests the print flag alone, so these details do not depend on the compression gate.
        if (flags.m_bCompressionResults)
            WriteNqDetails(stage, section);
        if (tension) {
            if (closed)
                WriteTensionResultsSolid(stage, section);
            else
                WriteTensionResultsHollow(stage, section);
        }
    }
    // Written once per stage, after the loop, and left out when the pile has no cross-section.
    if (sections > 0)
        WriteModelPileResults(stage);
}
