// The factored shaft and base resistances by level under the compression tables of a solid or H-section pile.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"

#include "framework/QvtFormat.h"

#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Davo::StageReport::kGroupHeaderCell; // a header over the two cells of a factor set
using Tarko::CQvtFormat;

// The first header row's cells over one column each, then groups over two columns each.
void AddGroupedHeaderRow(ResultsView& view, const std::vector<std::string>& single,
                         const std::vector<std::string>& groups, int groupStyle)
{
    // The column total is the number of single cells plus twice the number of groups. Two singles
    // and two groups fill the six columns that both callers set beforehand, so a further group
    // needs two more columns there.
    CQvtFormat::StartTableRow(view.m_Markup);
    for (const std::string& cell : single)
        AddHeaderCell(view, cell);
    for (const std::string& group : groups)
        CQvtFormat::AddTableHeader(view.m_Markup, group, groupStyle, 2, 1);
    CQvtFormat::EndTableRow(view.m_Markup);
}

} // namespace

// The level's pile length comes from the one pile-length rule of the capacity tables, which reads
// the datum itself; the datum sign argument is kept for the callers' interface.
void ResultsView::WriteFactoredResistancesDA1(int stage, int profile, int /*datumSign*/, int section)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    // Settings without a Eurocode part end the method before any table is started, so calling it
    // for another design code writes nothing.
    const CEC7* eurocode = Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pEurocode;
    if (eurocode == nullptr)
        return;
    // True for every pile that is not hollow, an H-section included. The factor lookups below take
    // it as an argument.
    const bool solid = model.m_PileGeometry.GetSolid() != 0;

    SetColumns(6, {8, 8, 12, 12, 12, 12});
    StartTable();
    AddGroupedHeaderRow(*this, {"Level", "Davo length"}, {"Factored Shaft Resistance", "Factored Base Resistance"},
                        kHeaderCell);
    CQvtFormat::AddBlankLine(m_Markup);
    AddHeaderRow(*this, {" ", " ", "DA1-C1", "DA1-C2", "DA1-C1", "DA1-C2"});
    AddForceUnitRow(*this, 4);

    const double modelFactor = eurocode->GetModelFactor();
    // Index 0 is the first combination and index 1 the second, matching the DA1-C1 and DA1-C2
    // columns. The model factor is folded in once here rather than in each row: a resistance
    // factor of 1.5 with a model factor of 1.4 is handed on as 2.1.
    const double shaft[] = {eurocode->GetCriteriaShaftFactor(0, true, solid) * modelFactor,
                            eurocode->GetCriteriaShaftFactor(1, true, solid) * modelFactor};
    const double base[] = {eurocode->GetCriteriaBaseFactor(0, true, solid) * modelFactor,
                           eurocode->GetCriteriaBaseFactor(1, true, solid) * modelFactor};
    // The callback supplies only the four factored cells. Their order, shaft for both combinations
    // and then base for both, must match the two header groups.
    WriteLevelRows(*this, model, stage, profile, section, [&](const CLoadResult& row) {
        AddDataCell(*this, FactoredText(*this, row.GetExtSF(), shaft[0]));
        AddDataCell(*this, FactoredText(*this, row.GetExtSF(), shaft[1]));
        AddDataCell(*this, FactoredText(*this, row.GetEndBear(), base[0]));
        AddDataCell(*this, FactoredText(*this, row.GetEndBear(), base[1]));
    });
    CQvtFormat::EndTable(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);
}

// Picks one table layout from the design option. Each case opens its table and breaks to the
// shared closing lines at the end, while every early return happens before StartTable. A new case
// has to keep to this, or a table is left open or closed twice.
void ResultsView::WriteFactoredResistancesSolid(int stage, int profile, int /*datumSign*/, int section)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool solid = model.m_PileGeometry.GetSolid() != 0;

    switch (options.GetDesignOp()) {
    case AnalysisOptions::CODE_BASED: {
        // EC7 DA2 or DA3; DA1 and the UK annex have their two-combination table, IS 2911 none.
        const CCodeSettings code = Varnek::ReadCodeSettings(options.m_pDesignCode.get());
        // Passing this test is also what the use of the Eurocode pointer below relies on, since
        // that pointer is not tested again.
        if (code.m_eKind != CCodeSettings::EC7)
            return;
        const CEC7* eurocode = code.m_pEurocode;
        SetColumns(4, {8, 8, 10, 10});
        CQvtFormat::AddBlankLine(m_Markup);
        const CEC7::DESIGN_APPROACH_TYPE approach = eurocode->GetDesignApproach();
        // The caption names the approach only for these two. Any other approach that gets this far
        // still has its table, but without a caption.
        if (approach == CEC7::DA2 || approach == CEC7::DA3) {
            CQvtFormat::AddHeader(m_Markup, approach == CEC7::DA2 ? "DA2:" : "DA3:", 1, 4);
            CQvtFormat::AddBlankLine(m_Markup);
        }
        StartTable();
        AddHeaderRow(*this, {"Level", "Davo length", "Factored Shaft Resistance", "Factored Base Resistance"});
        CQvtFormat::AddBlankLine(m_Markup);
        AddForceUnitRow(*this, 2);
        const double modelFactor = eurocode->GetModelFactor();
        // Index 2 selects the factors of this single-set layout, whereas the DA1 table reads
        // indices 0 and 1. As there, the model factor is multiplied in before the rows are
        // written.
        const double shaft = eurocode->GetCriteriaShaftFactor(2, true, solid) * modelFactor;
        const double base = eurocode->GetCriteriaBaseFactor(2, true, solid) * modelFactor;
        WriteLevelRows(*this, model, stage, profile, section, [&](const CLoadResult& row) {
            AddDataCell(*this, FactoredText(*this, row.GetExtSF(), shaft));
            AddDataCell(*this, FactoredText(*this, row.GetEndBear(), base));
        });
        break;
    }
    case AnalysisOptions::DESIGN_RESISTANCE: {
        // When compression was not calculated by this method, a note takes the place of the table.
        if (!options.IsDRCalcComp()) {
            WriteNotCalculated(*this);
            return;
        }
        SetColumns(6, {8, 8, 12, 12, 12, 12});
        CQvtFormat::AddBlankLine(m_Markup);
        StartTable();
        // Here each group holds end bearing first and skin friction second, the reverse of the
        // Eurocode tables, where shaft comes before base. The cells in the callback follow this
        // order.
        AddGroupedHeaderRow(*this, {"Level", "Davo length"}, {"Partial Factor", "Global Factor"}, kGroupHeaderCell);
        CQvtFormat::AddBlankLine(m_Markup);
        AddHeaderRow(*this, {"", "", "Factored End Bearing", "Factored Skin Friction", "Factored End Bearing",
                             "Factored Skin Friction"});
        AddForceUnitRow(*this, 4);
        const double modelFactor = options.GetModelComp();
        // One total factor serves both resistances in the global columns, while the partial
        // columns have separate base and shaft factors. All three include the model factor: a
        // total of 2.0 with a model factor of 1.2 becomes 2.4.
        const double total = options.GetTotalFactor_DR() * modelFactor;
        const double shaft = static_cast<double>(options.GetShaftResfact_DR()) * modelFactor;
        const double base = static_cast<double>(options.GetBaseResfact_DR()) * modelFactor;
        WriteLevelRows(*this, model, stage, profile, section, [&](const CLoadResult& row) {
            // Both groups of columns are always present. The options decide which of them are
            // filled, and a set that is not in use shows the missing value, so each row keeps its
            // six cells.
            const bool partial = options.IsDRPartialFactors();
            const bool global = options.IsDRGlobalFactors();
            AddDataCell(*this, partial ? FactoredText(*this, row.GetEndBear(), base) : kMissingValue);
            AddDataCell(*this, partial ? FactoredText(*this, row.GetExtSF(), shaft) : kMissingValue);
            AddDataCell(*this, global ? FactoredText(*this, row.GetEndBear(), total) : kMissingValue);
            AddDataCell(*this, global ? FactoredText(*this, row.GetExtSF(), total) : kMissingValue);
        });
        break;
    }
    case AnalysisOptions::WORKING_LOAD: {
        // The working-load method has a flag of its own for compression, separate from the one
        // tested in the design resistance case.
        if (!options.IsWLCalcComp()) {
            WriteNotCalculated(*this);
            return;
        }
        // Seven columns: level and pile length, two for each of the two factor groups, and a last
        // one for the factor applied to the shaft alone.
        SetColumns(7, {8, 8, 12, 12, 12, 12, 12});
        CQvtFormat::AddBlankLine(m_Markup);
        StartTable();
        CQvtFormat::StartTableRow(m_Markup);
        AddHeaderCell(*this, "Level");
        AddHeaderCell(*this, "Davo length");
        // The global group stands before the partial one here, the other way round from the design
        // resistance table, so the callbacks of the two cases cannot be exchanged.
        CQvtFormat::AddTableHeader(m_Markup, "Global Factor", kGroupHeaderCell, 2, 1);
        CQvtFormat::AddTableHeader(m_Markup, "Partial Factor", kGroupHeaderCell, 2, 1);
        AddHeaderCell(*this, "Shaft Factor");
        CQvtFormat::EndTableRow(m_Markup);
        CQvtFormat::AddBlankLine(m_Markup);
        AddHeaderRow(*this, {"", "", "Factored End Bearing", "Factored Skin Friction", "Factored End Bearing",
                             "Factored Skin Friction", "Factored Skin Friction"});
        AddForceUnitRow(*this, 5);
        // Factors of safety alone: no model factor applies to the working-load method.
        const double global = options.GetGlobalFos_WL();
        const double partialShaft = options.GetPartialshaftFOS_WL();
        const double partialBase = options.GetPartialBaseFOS_WL();
        const double shaftOnly = options.GetShaftOnlyFOS_WL();
        WriteLevelRows(*this, model, stage, profile, section, [&](const CLoadResult& row) {
            // The three sets of factors are tested separately, so one, several or none of them can
            // be filled. Columns without an active set keep their place with the missing value.
            const bool byGlobal = options.IsGlobalFOS_WL();
            const bool byPartial = options.IsPartialFOS_WL();
            AddDataCell(*this, byGlobal ? FactoredText(*this, row.GetEndBear(), global) : kMissingValue);
            AddDataCell(*this, byGlobal ? FactoredText(*this, row.GetExtSF(), global) : kMissingValue);
            // Base and shaft have their own partial factors, and the end bearing column comes
            // first, so the base factor is used before the shaft factor.
            AddDataCell(*this, byPartial ? FactoredText(*this, row.GetEndBear(), partialBase) : kMissingValue);
            AddDataCell(*this, byPartial ? FactoredText(*this, row.GetExtSF(), partialShaft) : kMissingValue);
            // The last column has no end bearing partner because this factor is applied to skin
            // friction only.
            AddDataCell(*this,
                        options.IsShaftOnlyFOS_WL() ? FactoredText(*this, row.GetExtSF(), shaftOnly) : kMissingValue);
        });
        break;
    }
    default: return;
    }
    // Reached by each case that opened a table, so the closing is written once for all three
    // layouts.
    CQvtFormat::EndTable(m_Markup);
    CQvtFormat::AddBlankLine(m_Markup);
}
