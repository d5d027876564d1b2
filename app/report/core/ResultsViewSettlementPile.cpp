// Stresses and displacements along the pile for one stored settlement result, its base line, and the envelope over the sub-stages of a cyclic stage.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewInputCells.h"
#include "app/report/core/ResultsViewSettlementHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/TZBasePressure.h"

#include "framework/QvtFormat.h"

#include <cassert>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Davo::SettlementReport;
using Davo::ResultsViewInput::kGroupHeader;
using Davo::ResultsViewInput::kMissing;
using Davo::ResultsViewInput::kNumberHeader;
using Davo::ResultsViewInput::WithUnit;
using Tarko::CQvtFormat;

// The rows of a result's node records: the elastic continuum's last record is the pile base, which
// the tables show in the base line instead.
std::size_t NodeRows(const CPile_Soil_Results& result, bool tz)
{
    // The test for zero comes before the subtraction because the count is unsigned: an empty list
    // would otherwise wrap to a huge row count. A result with 12 records gives 12 rows under T-Z
    // and 11 under the elastic continuum, and an empty one gives 0 under both.
    const std::size_t nodes = result.m_vecLevelResults.size();
    return tz || nodes == 0 ? nodes : nodes - 1;
}

} // namespace

// Writes one pass, which is either the whole stage or one of its sub-stages. Every test that can
// drop the pass runs before the first text is added, so a dropped pass leaves no title or half
// table behind. The pass of the last sub-stage also leads on to the envelope over the sub-stages.
void ResultsView::WritePileStressesAndDisplacements(int stage, int profile, int length, int section, int increment,
                                                    bool hasSubStages, int subStage)
{
    using Davo::CapacityReport::AddDataCell;
    using Davo::CapacityReport::AddHeaderRow;
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bStressDisplacementsAlongPile)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // Two different result sets are in play. Whether the tables appear is decided from the stage's
    // own entry, while the numbers come from the set this pass reads. With three sub-stages, the
    // pass of sub-stage 0 is admitted by the stage's entry but prints the values of sub-stage 0.
    if (!StageResultShown(model, stage, profile, length, section, increment))
        return;
    // The optional holds its own copy of the result, and the node reference taken below points
    // into that copy, so it has to stay alive until the base line is written.
    const std::optional<CPile_Soil_Results> result =
        StoredResultOf(PassResultsOf(model, stage, hasSubStages, subStage), profile, length, section, increment);
    if (!result)
        return;
    assert(m_pUnits && "unit labels are read only once the view has a document");
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool tz = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const auto& nodes = result->m_vecLevelResults;

    CQvtFormat::AddString(m_Markup, "Stresses and Displacements along Davo", 1);
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);
    // Four columns are declared here, and each header row and each data row below supplies exactly
    // four cells in the same order: level, friction, stress, displacement.
    SetColumns(4, {8, 12, 12, 12});
    StartTable();
    AddHeaderRow(*this, {m_DatumHeader, "Shaft skin", "Davo", "Davo"});
    AddHeaderRow(*this, {" ", "friction", "stress", "displacement"});
    const std::string stressUnit = UnitLabel(Tarko::DIMENSION_STRESS);
    AddHeaderRow(*this, {m_DatumUnit, stressUnit, stressUnit, UnitLabel(Tarko::DIMENSION_DISPLACEMENT)});
    // NodeRows sets the limit rather than the list size, so that the base record of the elastic
    // continuum is not printed as if it were a shaft level.
    for (std::size_t n = 0; n < NodeRows(*result, tz); ++n) {
        const CPile_Soil_Results_Level& node = nodes[n];
        StartDataRow(static_cast<int>(n));
        AddDataCell(*this, FormatNumber(NodeDatumValue(model, node), Tarko::DIMENSION_LENGTH, m_EngFormat));
        AddDataCell(*this, FormatNumber(node.m_dShaftSkinFriction.Get(), Tarko::DIMENSION_STRESS, m_EngFormat));
        AddDataCell(*this, FormatNumber(node.m_dPileStress.Get(), Tarko::DIMENSION_STRESS, m_EngFormat));
        AddDataCell(*this, FormatNumber(node.m_dPileDisplacement.Get(), Tarko::DIMENSION_DISPLACEMENT, m_EngFormat));
        EndDataRow();
    }
    CQvtFormat::EndTable(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);

    // Takes finished texts rather than numbers, so that the T-Z branch can pass the missing mark
    // for one value and a number for the other. The unit labels are added here in both cases.
    const auto baseLine = [&](const std::string& pressure, const std::string& displacement) {
        CQvtFormat::AddString(
            m_Markup,
            "Base pressure = " + WithUnit(pressure, *m_pUnits, Tarko::DIMENSION_STRESS) +
                "   Base displacement = " + WithUnit(displacement, *m_pUnits, Tarko::DIMENSION_DISPLACEMENT),
            0);
    };
    if (!tz) {
        // In the elastic continuum's last record the skin friction field carries the base
        // pressure, which is why that field is printed as pressure here. Two records are the least
        // that give one shaft row and a base. With fewer the line is left out, but the blank lines
        // below still follow.
        if (nodes.size() >= 2)
            baseLine(FormatNumber(nodes.back().m_dShaftSkinFriction.Get(), Tarko::DIMENSION_STRESS, m_EngFormat),
                     FormatNumber(nodes.back().m_dPileDisplacement.Get(), Tarko::DIMENSION_DISPLACEMENT, m_EngFormat));
    } else {
        // An increment that did not converge, or holds no curves, has no base pressure to show.
        if (result->GetFailureOption() != CPile_Soil_Results::Converged || result->m_vecNodeCurves.empty())
            return;
        // Both texts start as missing and are replaced separately. If the base pressure cannot be
        // worked out, the line still shows the displacement beside the missing mark.
        std::string pressure = kMissing;
        std::string displacement = kMissing;
        const CStageData* data = Varnek::FindStage(model, stage);
        // The stage data is looked up only to learn that the stage exists; its contents are not
        // read here.
        if (!nodes.empty() && data != nullptr) {
            // Under T-Z no node record supplies the base pressure, so it is computed from the
            // result for this stage and section, and it may come back empty.
            if (const std::optional<double> base = Varnek::TZBasePressure(model, stage, section, *result))
                pressure = FormatNumber(*base, Tarko::DIMENSION_STRESS, m_EngFormat);
            // The last T-Z node serves twice: it is the bottom row of the table above and also the
            // source of the base displacement.
            displacement =
                FormatNumber(nodes.back().m_dPileDisplacement.Get(), Tarko::DIMENSION_DISPLACEMENT, m_EngFormat);
        }
        baseLine(pressure, displacement);
    }
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);

    // The envelope belongs after the last sub-stage only, so that it follows all their tables.
    // Sub-stages count from zero: with three of them the test holds for sub-stage 2, where 2 + 1
    // equals the size. A stage shown in a single pass does not get here.
    if (hasSubStages && static_cast<std::size_t>(subStage) + 1 == SubStageResultsOf(model, stage).size()) {
        WriteCyclicEnvelope(stage, profile, length, section, increment);
        CQvtFormat::AddBlankLine(m_Markup);
    }
}

// Repeats the print flag and visibility tests of the pass that calls it, so it does not depend on
// its caller for them. The rows and levels come from the stage's own stored result, and the
// minimum and maximum values from two envelope results filled by the model.
void ResultsView::WriteCyclicEnvelope(int stage, int profile, int length, int section, int increment)
{
    using Davo::CapacityReport::AddDataCell;
    using Davo::ResultsViewInput::HeaderCells;
    if (m_pDoc == nullptr || !m_pDoc->PrintSectionFlags.m_bStressDisplacementsAlongPile)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    if (!StageResultShown(model, stage, profile, length, section, increment))
        return;
    const std::span<const CStageResults> subStages = SubStageResultsOf(model, stage);
    // With fewer than two sub-stages there is no element 1 to start the envelope from. The
    // diameter is needed only to exist; its value is not used in this method.
    if (subStages.size() < 2 || !Varnek::BaseDiameterOf(model, section))
        return;
    // The envelope reads every sub-stage from the second on without checks of its own.
    for (std::size_t c = 1; c < subStages.size(); ++c)
        if (!StoredResultOf(&subStages[c], profile, length, section, increment))
            return;
    assert(m_pUnits && "unit labels are read only once the view has a document");
    // Dereferencing without a test is sound here because StageResultShown has already confirmed
    // that this same result exists in the stage's own entry.
    const CPile_Soil_Results own =
        *StoredResultOf(Varnek::FindElement(model.m_StageResults, stage), profile, length, section, increment);
    // Both envelopes start as copies of the second sub-stage, the first one that the envelope
    // covers, so each already has node records when the model is asked to fill them.
    CPile_Soil_Results minimum = *StoredResultOf(&subStages[1], profile, length, section, increment);
    CPile_Soil_Results maximum = minimum;
    double minimumPressure = 0.0;
    double maximumPressure = 0.0;
    model.PopulateEnvelopeResults(stage, profile, length, section, increment, minimum, maximum, minimumPressure,
                                  maximumPressure);
    const bool tz = model.m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z;

    CQvtFormat::AddString(m_Markup, "Envelope values of cyclic pile stresses and displacements", 1);
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);
    // The seven columns are the level and a minimum and maximum for each of three quantities. The
    // first two header rows reach seven with spans, 1 + 2 + 2 + 2, and the last two with single
    // cells.
    SetColumns(7, {8, 12, 12, 12, 12, 12, 12});
    StartTable();
    const std::string stressUnit = UnitLabel(Tarko::DIMENSION_STRESS);
    const std::string displacementUnit = UnitLabel(Tarko::DIMENSION_DISPLACEMENT);
    HeaderCells(m_Markup, {{m_DatumHeader, kGroupHeader},
                           {"Shaft skin", kGroupHeader, 2},
                           {"Davo", kGroupHeader, 2},
                           {"Davo", kGroupHeader, 2}});
    HeaderCells(m_Markup, {{" ", kNumberHeader},
                           {"friction", kGroupHeader, 2},
                           {"stress", kGroupHeader, 2},
                           {"displacement", kGroupHeader, 2}});
    HeaderCells(m_Markup, {{"", kGroupHeader},
                           {"Min", kGroupHeader},
                           {"Max", kGroupHeader},
                           {"Min", kGroupHeader},
                           {"Max", kGroupHeader},
                           {"Min", kGroupHeader},
                           {"Max", kGroupHeader}});
    HeaderCells(m_Markup, {{m_DatumUnit, kGroupHeader},
                           {stressUnit, kGroupHeader},
                           {stressUnit, kGroupHeader},
                           {stressUnit, kGroupHeader},
                           {stressUnit, kGroupHeader},
                           {displacementUnit, kGroupHeader},
                           {displacementUnit, kGroupHeader}});
    // A node that an envelope lacks (sub-stages of differing node counts) shows "-".
    const auto value = [&](const CPile_Soil_Results& envelope, std::size_t n, auto member, Tarko::Dimension dimension) {
        // The lookup by index yields null past the end of the list, so an envelope shorter than
        // the stage's own result cannot be read out of range. Passing the field as a member
        // pointer lets one lambda serve friction, stress and displacement.
        const CPile_Soil_Results_Level* node =
            Varnek::FindElement(envelope.m_vecLevelResults, static_cast<long long>(n));
        return node != nullptr ? FormatNumber((node->*member).Get(), dimension, m_EngFormat) : std::string(kMissing);
    };
    for (std::size_t n = 0; n < NodeRows(own, tz); ++n) {
        StartDataRow(static_cast<int>(n));
        AddDataCell(
            *this, FormatNumber(NodeDatumValue(model, own.m_vecLevelResults[n]), Tarko::DIMENSION_LENGTH, m_EngFormat));
        // The field is the outer loop and the envelope the inner one, which gives friction
        // minimum, friction maximum, stress minimum, stress maximum, as the headers have them.
        // Displacement follows in a loop of its own because its dimension differs.
        for (auto member : {&CPile_Soil_Results_Level::m_dShaftSkinFriction, &CPile_Soil_Results_Level::m_dPileStress})
            for (const CPile_Soil_Results* envelope : {&minimum, &maximum})
                AddDataCell(*this, value(*envelope, n, member, Tarko::DIMENSION_STRESS));
        for (const CPile_Soil_Results* envelope : {&minimum, &maximum})
            AddDataCell(*this, value(*envelope, n, &CPile_Soil_Results_Level::m_dPileDisplacement,
                                     Tarko::DIMENSION_DISPLACEMENT));
        EndDataRow();
    }
    CQvtFormat::EndTable(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);

    // This is the full record count, not the number of rows shown, so that count - 1 names the
    // base record under both methods.
    const std::size_t count = own.m_vecLevelResults.size();
    // Writes the minimum line and then the maximum line. The pressures arrive as texts because
    // their source depends on the method, whereas the displacements are read the same way for
    // both.
    const auto baseLines = [&](const std::string& minimumText, const std::string& maximumText) {
        const auto line = [&](const char* which, const std::string& pressure, const CPile_Soil_Results& envelope) {
            // The test for zero keeps count - 1 from wrapping around.
            const std::string base = count == 0
                                         ? std::string(kMissing)
                                         : value(envelope, count - 1, &CPile_Soil_Results_Level::m_dPileDisplacement,
                                                 Tarko::DIMENSION_DISPLACEMENT);
            CQvtFormat::AddString(
                m_Markup,
                std::string(which) + " base pressure = " + WithUnit(pressure, *m_pUnits, Tarko::DIMENSION_STRESS) +
                    "   " + which + " base displacement = " + WithUnit(base, *m_pUnits, Tarko::DIMENSION_DISPLACEMENT),
                0);
            CQvtFormat::AddBlankLine(m_Markup);
        };
        line("Minimum", minimumText, minimum);
        line("Maximum", maximumText, maximum);
    };
    // The two methods keep the base pressure in different places. T-Z takes the pair of numbers
    // filled along with the envelopes, while the elastic continuum reads the last record's
    // friction field, as the line for a single pass does. An elastic result with fewer than two
    // records gets no base lines at all.
    if (tz) {
        // A result without node records has no base to report.
        if (count == 0)
            baseLines(kMissing, kMissing);
        else
            baseLines(FormatNumber(minimumPressure, Tarko::DIMENSION_STRESS, m_EngFormat),
                      FormatNumber(maximumPressure, Tarko::DIMENSION_STRESS, m_EngFormat));
    } else if (count >= 2) {
        baseLines(value(minimum, count - 1, &CPile_Soil_Results_Level::m_dShaftSkinFriction, Tarko::DIMENSION_STRESS),
                  value(maximum, count - 1, &CPile_Soil_Results_Level::m_dShaftSkinFriction, Tarko::DIMENSION_STRESS));
    }
    CQvtFormat::AddBlankLine(m_Markup);
}
