// The factored end bearing and skin friction of the three base cases of a hollow pile, by level, under its compression tables.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"

#include "framework/QvtFormat.h"

#include <string>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

using Davo::StageReport::kGroupHeaderCell;
using Davo::StageReport::kTextCell;
using Davo::StageReport::kTextHeaderCell;

constexpr const char* kEndBearing = "Factored End Bearing";
constexpr const char* kSkinFriction = "Factored Skin Friction";

// The resistances of one level for the three base cases: the plugged base (A), and the unplugged
// base with the internal soil at ground level (B) or following the driven depth (C). The terms are
// stored in single precision and summed in double.
struct BaseCases
{
    double m_EndBearing[3];
    double m_SkinFriction[3];
};

BaseCases BaseCasesOf(const CLoadResult& row)
{
    const double external = row.GetExtSF();
    const double wall = row.GetWallEndBear();
    return {
        {row.GetPluggedEndBear(), wall, wall},
        {external, static_cast<double>(row.GetIntSF()) + external, static_cast<double>(row.GetIntSFAuto()) + external}};
}

// Which cells of a case table are text cells: under the code-based and design-resistance methods
// the end-bearing columns, headers included; under working load the Case B and Case C end-bearing
// data cells only.
enum class CaseTableStyle { END_BEARING_AS_TEXT, UNPLUGGED_END_BEARING_AS_TEXT };

// What a case table needs: the model, the rows' place, and whether Case C was worked out.
struct FactoredTables
{
    ResultsView& m_View;
    const CPileData& m_Model;
    int m_iStage;
    int m_iProfile;
    int m_iSection;
    bool m_bAutoPlugging;

    // A factored value of Case C, or "-" without auto-plugging.
    std::string CaseText(int baseCase, double resistance, double divisor) const
    {
        if (baseCase == 2 && !m_bAutoPlugging)
            return kMissingValue;
        return FactoredText(m_View, resistance, divisor);
    }
};

void AddHeading(ResultsView& view, const char* text)
{
    CQvtFormat::AddHeader(view.m_Markup, text, 1, 4);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

// The case table, in a table the caller has started: the end bearings over `baseDivisor`, the skin
// frictions over `shaftDivisor`; a table with its first header cell `first`.
void WriteCaseRows(const FactoredTables& f, const std::string& first, CaseTableStyle style, double baseDivisor,
                   double shaftDivisor)
{
    ResultsView& view = f.m_View;
    const bool endBearingText = style == CaseTableStyle::END_BEARING_AS_TEXT;
    const int endBearingHeader = endBearingText ? kTextHeaderCell : kHeaderCell;

    CQvtFormat::StartTableRow(view.m_Markup);
    AddHeaderCell(view, first);
    AddHeaderCell(view, "Davo length");
    for (const char* baseCase : {"Case A", "Case B", "Case C"})
        CQvtFormat::AddTableHeader(view.m_Markup, baseCase, kGroupHeaderCell, 2, 1);
    CQvtFormat::EndTableRow(view.m_Markup);

    // The titles and the units below them, each end-bearing column in its style.
    const auto pairRow = [&](const std::string& lead, const std::string& second, const std::string& endBearing,
                             const std::string& skinFriction) {
        CQvtFormat::StartTableRow(view.m_Markup);
        AddHeaderCell(view, lead);
        AddHeaderCell(view, second);
        for (int baseCase = 0; baseCase < 3; ++baseCase) {
            CQvtFormat::AddTableHeader(view.m_Markup, endBearing, endBearingHeader, 1, 1);
            AddHeaderCell(view, skinFriction);
        }
        CQvtFormat::EndTableRow(view.m_Markup);
    };
    pairRow("", "", kEndBearing, kSkinFriction);
    const std::string force = view.UnitLabel(Tarko::DIMENSION_FORCE);
    pairRow(view.m_DatumUnit, view.UnitLabel(Tarko::DIMENSION_LENGTH), force, force);

    WriteLevelRows(view, f.m_Model, f.m_iStage, f.m_iProfile, f.m_iSection, [&](const CLoadResult& row) {
        const BaseCases cases = BaseCasesOf(row);
        for (int baseCase = 0; baseCase < 3; ++baseCase) {
            const bool text = endBearingText || baseCase > 0;
            CQvtFormat::AddTableData(view.m_Markup, f.CaseText(baseCase, cases.m_EndBearing[baseCase], baseDivisor),
                                     text ? kTextCell : kDataCell, 1, 1, true);
            AddDataCell(view, f.CaseText(baseCase, cases.m_SkinFriction[baseCase], shaftDivisor));
        }
    });
}

// A case table of the code-based or design-resistance method: eight columns, no widths.
void WriteFactorTable(const FactoredTables& f, double baseDivisor, double shaftDivisor)
{
    ResultsView& view = f.m_View;
    view.SetColumns(8, {});
    CQvtFormat::StartTable(view.m_Markup, view.m_nCols);
    WriteCaseRows(f, view.m_DatumHeader, CaseTableStyle::END_BEARING_AS_TEXT, baseDivisor, shaftDivisor);
    CQvtFormat::EndTable(view.m_Markup);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

// A case table of the working-load method, laid out in fixed widths.
void WriteSafetyFactorTable(const FactoredTables& f, double baseDivisor, double shaftDivisor)
{
    ResultsView& view = f.m_View;
    view.SetColumns(8, {8, 8, 12, 12, 12, 12, 12, 12});
    CQvtFormat::AddBlankLine(view.m_Markup);
    view.StartTable();
    WriteCaseRows(f, "Level", CaseTableStyle::UNPLUGGED_END_BEARING_AS_TEXT, baseDivisor, shaftDivisor);
    CQvtFormat::EndTable(view.m_Markup);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

// The skin frictions of the three cases over the shaft-only factor of safety.
void WriteShaftOnlyTable(const FactoredTables& f, double divisor)
{
    ResultsView& view = f.m_View;
    view.SetColumns(5, {8, 8, 12, 12, 12});
    CQvtFormat::AddBlankLine(view.m_Markup);
    view.StartTable();
    AddHeaderRow(view, {"Level", "Davo length", "Case A", "Case B", "Case C"});
    AddHeaderRow(view, {"", "", kSkinFriction, kSkinFriction, kSkinFriction});
    AddForceUnitRow(view, 3);
    WriteLevelRows(view, f.m_Model, f.m_iStage, f.m_iProfile, f.m_iSection, [&](const CLoadResult& row) {
        const BaseCases cases = BaseCasesOf(row);
        for (int baseCase = 0; baseCase < 3; ++baseCase)
            AddDataCell(view, f.CaseText(baseCase, cases.m_SkinFriction[baseCase], divisor));
    });
    CQvtFormat::EndTable(view.m_Markup);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

void WriteCaseNotes(ResultsView& view)
{
    WriteBaseCaseNotes(view);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

} // namespace

// As for solid piles, the level's pile length comes from the one pile-length rule of the capacity
// tables; the datum sign argument is kept for the callers' interface.
void ResultsView::WriteFactoredResistancesHollow(int stage, int profile, int /*datumSign*/, int section, bool DA1)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool solid = model.m_PileGeometry.GetSolid() != 0;
    const FactoredTables f{*this, model, stage, profile, section, model.m_PileGeometry.GetAutoPlugging() != 0};

    switch (options.GetDesignOp()) {
    case AnalysisOptions::CODE_BASED: {
        // Only the Eurocodes have factored resistances to show; IS 2911 has none.
        const CEC7* eurocode = Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_pEurocode;
        if (eurocode == nullptr)
            return;
        const CEC7::DESIGN_APPROACH_TYPE approach = eurocode->GetDesignApproach();
        if (DA1)
            AddHeading(*this, "DA1 C1:");
        else if (approach == CEC7::DA2 || approach == CEC7::DA3)
            AddHeading(*this, approach == CEC7::DA2 ? "DA2:" : "DA3:");
        else
            CQvtFormat::AddBlankLine(m_Markup);
        const double modelFactor = eurocode->GetModelFactor();
        const auto criterionTable = [&](int criterion) {
            WriteFactorTable(f, eurocode->GetCriteriaBaseFactor(criterion, true, solid) * modelFactor,
                             eurocode->GetCriteriaShaftFactor(criterion, true, solid) * modelFactor);
        };
        criterionTable(0);
        if (DA1) {
            AddHeading(*this, "DA1 C2:");
            criterionTable(1);
            WriteCaseNotes(*this);
        }
        return;
    }
    case AnalysisOptions::DESIGN_RESISTANCE: {
        if (!options.IsDRCalcComp())
            return;
        const double modelFactor = options.GetModelComp();
        if (options.IsDRPartialFactors()) {
            AddHeading(*this, "Partial Factors:");
            WriteFactorTable(f, static_cast<double>(options.GetBaseResfact_DR()) * modelFactor,
                             static_cast<double>(options.GetShaftResfact_DR()) * modelFactor);
        }
        if (options.IsDRGlobalFactors()) {
            AddHeading(*this, "Global Factors:");
            const double total = options.GetTotalFactor_DR() * modelFactor;
            WriteFactorTable(f, total, total);
            WriteCaseNotes(*this);
        }
        return;
    }
    case AnalysisOptions::WORKING_LOAD: {
        // Factors of safety alone: no model factor applies to the working-load method.
        if (!options.IsWLCalcComp()) {
            WriteNotCalculated(*this);
        } else {
            if (options.IsGlobalFOS_WL()) {
                AddHeading(*this, "Global:");
                const double global = options.GetGlobalFos_WL();
                WriteSafetyFactorTable(f, global, global);
            }
            if (options.IsPartialFOS_WL()) {
                AddHeading(*this, "Partial:");
                WriteSafetyFactorTable(f, options.GetPartialBaseFOS_WL(), options.GetPartialshaftFOS_WL());
            }
            if (options.IsShaftOnlyFOS_WL()) {
                AddHeading(*this, "Shaft:");
                WriteShaftOnlyTable(f, options.GetShaftOnlyFOS_WL());
            }
        }
        CQvtFormat::AddBlankLine(m_Markup);
        WriteCaseNotes(*this);
        return;
    }
    }
}
