// The vertical soil displacements of one stored settlement result of the elastic continuum, in blocks of at most ten radii.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewInputCells.h"
#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/TZBasePressure.h"

#include "framework/QvtFormat.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

// Radii per block: the values table has room for the level and ten radii.
constexpr std::size_t kRadiiPerBlock = 10;
// This is the level column plus kRadiiPerBlock. The two constants and the list of eleven widths
// given to SetColumns have to change together.
constexpr int kValueColumns = 11;

} // namespace

void ResultsView::WriteSoilDisplacements(int stage, int profile, int length, int section, int increment,
                                         bool hasSubStages, int subStage)
{
    using namespace Davo::SettlementReport;
    using Davo::CapacityReport::AddDataCell;
    using Davo::CapacityReport::AddHeaderRow;
    using Tarko::CQvtFormat;
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bSoilDisplacements)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const auto& radii = model.m_DisplacementRadii;
    // Besides a result that may be shown, the section needs at least one radius and the elastic
    // continuum method; under T-Z it is left out entirely.
    if (radii.empty() || model.m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z ||
        !StageResultShown(model, stage, profile, length, section, increment))
        return;
    const std::optional<CPile_Soil_Results> result =
        StoredResultOf(PassResultsOf(model, stage, hasSubStages, subStage), profile, length, section, increment);
    // The diameter is needed to limit the printed distances, so a section without one gets no soil
    // table, even when its result is stored.
    const std::optional<double> diameter = Varnek::BaseDiameterOf(model, section);
    if (!result || !diameter)
        return;

    CQvtFormat::AddString(m_Markup, "Vertical Displacements in Soil", 1);
    CQvtFormat::AddBlankLine(m_Markup);
    const std::string displacementUnit = UnitLabel(Tarko::DIMENSION_DISPLACEMENT);
    // With 23 radii the blocks cover indices 0 to 9, 10 to 19 and 20 to 22. The index r runs on
    // across blocks, because the radii and each node's displacements are both addressed by it.
    for (std::size_t first = 0; first < radii.size(); first += kRadiiPerBlock) {
        const std::size_t end = std::min(radii.size(), first + kRadiiPerBlock);
        CQvtFormat::AddBlankLine(m_Markup);

        // The heading is a two-column table of its own and must be closed before the columns are
        // set again for the values.
        SetColumns(2, {8, 36});
        StartTable();
        AddHeaderRow(*this, {m_DatumHeader, "Distance in " + UnitLabel(Tarko::DIMENSION_LENGTH) + " from pile center"});
        CQvtFormat::EndTable(m_Markup);

        // The column count stays at eleven even when the last block is shorter: three radii fill
        // only four cells in each row.
        SetColumns(kValueColumns, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
        StartTable();
        // A radius inside the pile is shown at the pile surface.
        std::vector<std::string> distances{""};
        // The distances row starts with an empty cell because the datum's unit stands below it, in
        // the units row.
        std::vector<std::string> units{m_DatumUnit};
        for (std::size_t r = first; r < end; ++r) {
            // Only the printed distance is raised to the pile's half width. With a diameter of
            // 1.2, a radius of 0.3 is headed 0.6 and a radius of 2.0 stays 2.0, while the
            // displacements below are still those stored for the original radius.
            distances.push_back(
                FormatNumber(std::max(*diameter / 2.0, radii[r].Get()), Tarko::DIMENSION_LENGTH, m_GeneralFormat));
            units.push_back(displacementUnit);
        }
        AddHeaderRow(*this, distances);
        AddHeaderRow(*this, units);
        // All node records get a row here, including the last one, which the pile table moves to
        // its base line.
        for (std::size_t n = 0; n < result->m_vecLevelResults.size(); ++n) {
            const CPile_Soil_Results_Level& node = result->m_vecLevelResults[n];
            StartDataRow(static_cast<int>(n));
            AddDataCell(*this, FormatNumber(NodeDatumValue(model, node), Tarko::DIMENSION_LENGTH, m_GeneralFormat));
            // A node with fewer stored displacements than there are radii gets the missing mark,
            // so its row keeps the same number of cells as the headers.
            for (std::size_t r = first; r < end; ++r)
                AddDataCell(*this, r < node.m_vecSoilDisplacements.size()
                                       ? FormatNumber(node.m_vecSoilDisplacements[r], Tarko::DIMENSION_DISPLACEMENT,
                                                      m_GeneralFormat)
                                       : std::string(Davo::ResultsViewInput::kMissing));
            EndDataRow();
        }
        CQvtFormat::EndTable(m_Markup);
    }
}
