// Rules shared by every table of the capacity results.
#include "app/report/core/ResultsViewCapacityHelpers.h"

#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/Levels.h"
#include "engine/model/MaterialLimit.h"
#include "engine/model/ModelLookups.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>

namespace Davo::CapacityReport {

namespace {

using Tarko::CQvtFormat;

// Supplies the shared pieces from which the capacity tables are put together. StartResultsSection
// checks the stage and yields the model, and ReadCapacitySwitches condenses the analysis options
// and design code into one struct that decides which columns and marks appear. The text functions
// turn a result into a finished cell string and give a placeholder when there is nothing to show,
// while the writing functions append headings, cells and notes to the view's markup. Since output
// is appended, the order of calls is the order on the page: a row must be opened before its cells
// and closed after them.
bool SteppedPile(const PileGeometry& pile)
{
    const std::vector<CPileCrossSectionDim>& sections = pile.GetPileDimArray();
    // This test also keeps front() from being called on an empty list. A first section that
    // reports itself uniform settles the answer for the whole pile.
    if (sections.empty() || sections.front().IsUniformSection())
        return false;
    // One section with several cross-sections is enough: counts of 1, 1 and 3 give true, while 1
    // and 1 give false.
    return std::any_of(sections.begin(), sections.end(),
                       [](const CPileCrossSectionDim& section) { return section.NumVaryingCrossSections() > 1; });
}

std::string NoteText(CapacityNote note)
{
    switch (note) {
    case CapacityNote::MODEL_PILE:
        return "** Design values in model pile procedure are not specific to a soil profile. They are "
               "represntative of all soil profiles, and are printed separately.";
    case CapacityNote::IS2911_LAYER:
        return "~ Davo embedment into drained material from undrained material is less than twice the pile "
               "diameter.\nHence, contribution from this drained layer near toe is ignored.";
    case CapacityNote::IS2911_SUB_LAYER:
        return "~ Davo embedment into drained material from undrained material is less than twice the pile "
               "diameter.\nHence, contribution from this drained sub-layer near toe is ignored.";
    case CapacityNote::PILE_WEIGHT: return "Note - The weight of the pile has not been included in the factored load.";
    case CapacityNote::PILE_AND_PLUG_WEIGHT:
        return "Note - The weight of the pile and the soil plug has not been included in the factored load.";
    }
    // Reached only by a value that matches no case; WriteCapacityNote then writes an empty string
    // and its blank line.
    return {};
}

} // namespace

// Callers must test the result before writing more of the section. The pointer refers into the
// view's document, so the caller does not own it.
const CPileData* StartResultsSection(ResultsView& view, int stage, const char* heading)
{
    // The document pointer is tested first because the stage lookup dereferences it. Both tests
    // come before any output, so a failed call leaves no stray heading.
    if (view.m_pDoc == nullptr || Varnek::FindStage(view.m_pDoc->m_PileData, stage) == nullptr)
        return nullptr;
    CQvtFormat::AddHeader(view.m_Markup, heading, 1, 3);
    CQvtFormat::AddBlankLine(view.m_Markup);
    return &view.m_pDoc->m_PileData;
}

// Later switches are derived from earlier ones, so the order of the assignments matters: the IS
// 2911 flag comes before the combined stepped flag, and the BS8004 flag before the column count.
CCapacitySwitches ReadCapacitySwitches(const CPileData& model)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const CCodeSettings code = Varnek::ReadCodeSettings(options.m_pDesignCode.get());
    CCapacitySwitches switches;
    switches.m_iMethod = options.GetDesignOp();
    switches.m_iCode = options.GetDesCode();
    const bool codeBased = switches.m_iMethod == AnalysisOptions::CODE_BASED;
    const bool ec7 = switches.m_iCode == AnalysisOptions::EC7;
    const bool uk = switches.m_iCode == AnalysisOptions::EC7_UK;
    switches.m_bEurocode = codeBased && (ec7 || uk);
    // The UK annex gives two combinations without looking at a design approach. Plain EC7 does so
    // only under DA1, and the kind is compared before m_pEurocode is dereferenced, so keep that
    // order.
    switches.m_bTwoCombinations =
        codeBased && (uk || (code.m_eKind == CCodeSettings::EC7 && code.m_pEurocode->GetDesignApproach() == CEC7::DA1));
    switches.m_bBS8004 = codeBased && code.m_pUKAnnex != nullptr && code.m_pUKAnnex->IsBS8004SLS_Active();
    switches.m_bLimitingPileStress = Varnek::MaterialLimitOf(options).m_bOn;
    // Copied without regard to the method, so a table that prints "**" has to test for the
    // code-based method as well.
    switches.m_bModelPile = code.m_bModelPileProcedure;
    switches.m_iDatumSign = Varnek::LevelSign(options);
    switches.m_bIS2911 = model.IsIS2911Active();
    switches.m_bSteppedOrIS2911 = SteppedPile(model.m_PileGeometry) || switches.m_bIS2911;
    // The third column is the serviceability check. Tables use this count to pick names from
    // kCombinations, which holds three, so it must not grow without a new name there.
    switches.m_iCombinationColumns = switches.m_bBS8004 ? 3 : 2;
    // Working load and design resistance each consult their own compression option, whereas a
    // code-based analysis passes whatever those options say. The tension gate below follows the
    // same pattern.
    switches.m_bCompressionGate =
        (switches.m_iMethod == AnalysisOptions::WORKING_LOAD && options.IsWLCalcComp()) ||
        (switches.m_iMethod == AnalysisOptions::DESIGN_RESISTANCE && options.IsDRCalcComp()) || codeBased;
    switches.m_bTensionGate = (switches.m_iMethod == AnalysisOptions::WORKING_LOAD && options.IsWLCalcTens()) ||
                              (switches.m_iMethod == AnalysisOptions::DESIGN_RESISTANCE && options.IsDRCalcTens()) ||
                              codeBased;
    return switches;
}

// Returns a view into the model's results, not a copy, so it must not outlive them or be kept
// across a change to them.
std::span<const CProfileResults> ProfileRowsOf(const CPileData& model, int stage, int profile)
{
    const CStageResults* results = StageResultsOf(model, stage);
    // A missing stage gives a null result here, and a missing profile is caught by the same check
    // below, so both end in an empty span.
    const CSoilProfileResult* result =
        results == nullptr ? nullptr : FindElement(results->m_SoilProfileResults, profile);
    if (result == nullptr)
        return {};
    return result->m_ProfileResults;
}

std::string NumberText(const ResultsView& view, float value, Tarko::Dimension dimension)
{
    return view.FormatNumber(value, dimension, view.m_EngFormat);
}

std::string NumberText(const ResultsView& view, double value, Tarko::Dimension dimension)
{
    return view.FormatNumber(value, dimension, view.m_EngFormat);
}

std::string LevelText(const ResultsView& view, const CLoadResult& row)
{
    return NumberText(view, row.GetDepth(), Tarko::DIMENSION_LENGTH);
}

std::string AverageFrictionText(const ResultsView& view, float cumulativeFriction, float pileLength)
{
    // Both operands are widened before dividing, so the quotient is not rounded to float: 150 over
    // 12 is passed on as 12.5.
    return NumberText(view, static_cast<double>(cumulativeFriction) / static_cast<double>(pileLength),
                      Tarko::DIMENSION_FORCE_PER_LENGTH);
}

std::string CriterionText(int criterion) { return Kelm::ToString(criterion); }

std::string EntryText(const ResultsView& view, const CLoadResult::CValueList& entries, std::size_t index)
{
    // With two entries, index 1 is printed and index 2 gives "-", so a table may ask for more
    // combinations than were stored.
    if (index >= entries.size())
        return kMissingValue;
    return NumberText(view, entries[index].Get(), Tarko::DIMENSION_FORCE);
}

std::string LastEntryText(const ResultsView& view, const CLoadResult::CValueList& entries)
{
    if (entries.empty())
        return kMissingValue;
    return NumberText(view, entries.back().Get(), Tarko::DIMENSION_FORCE);
}

std::string FactoredLoadText(const ResultsView& view, const CPileData& model, int stage, int profile, float pileLength,
                             int criterion, bool compression, const CLoadResult& row)
{
    const double load = model.GetFactoredLoad(stage, profile, pileLength, criterion, compression, row);
    // Rounding removes tiny negative residues from the sign test: -1e-50 becomes negative zero,
    // which counts as >= 0 and is shown as compression.
    const float rounded = static_cast<float>(load);
    // Exactly one direction accepts an ordinary value: -250 gives "N.A." for compression and the
    // magnitude 250 with "(T)" for tension. A NaN fails both comparisons and also gives "N.A.".
    const bool shown = compression ? rounded >= 0.0f : rounded < 0.0f;
    if (!shown)
        return kNotApplicable;
    // The printed magnitude comes from the unrounded double; the float only decides the sign.
    return NumberText(view, std::abs(load), Tarko::DIMENSION_FORCE) + (compression ? "(C)" : "(T)");
}

// The result is empty when no mark applies, so callers can append it to a capacity without a test
// of their own.
std::string EmbedmentMark(const CPileData& model, const CCapacitySwitches& switches, int stage, int section,
                          int profile, std::span<const CLoadResult> rows, std::size_t index)
{
    // The index check must stay ahead of the element access below, because a span does not check
    // its bounds.
    if (!switches.m_bSteppedOrIS2911 || index >= rows.size())
        return {};
    // The analysis's own question for the row: a row just inside the next layer stands in the soil
    // below its level, any other in the soil above it.
    const CLoadResult& row = rows[index];
    return model.IsToeMovedUp_IS2911(stage, section, profile, row.GetDepth(), row.AtLayerBoundary) ? kEmbedmentMark
                                                                                                   : "";
}

void WriteSoilProfileHeading(ResultsView& view, int profile, const std::string& name)
{
    // Profiles are counted from 0 in the model and from 1 in print, so profile 0 is headed "Soil
    // Profile 1".
    CQvtFormat::AddHeader(view.m_Markup, "Soil Profile " + Kelm::ToString(profile + 1) + ": " + name, 1, 4);
}

void StartAutomaticTable(ResultsView& view) { CQvtFormat::StartTable(view.m_Markup, 0); }

void AddHeaderCell(ResultsView& view, const std::string& text, int columnSpan)
{
    CQvtFormat::AddTableHeader(view.m_Markup, text, kHeaderCell, columnSpan, 1);
}

void AddHeaderRow(ResultsView& view, const std::vector<std::string>& cells)
{
    CQvtFormat::StartTableRow(view.m_Markup);
    for (const std::string& cell : cells)
        AddHeaderCell(view, cell);
    CQvtFormat::EndTableRow(view.m_Markup);
}

void AddDataCell(ResultsView& view, const std::string& text)
{
    CQvtFormat::AddTableData(view.m_Markup, text, kDataCell, 1, 1, true);
}

void AddForceUnitRow(ResultsView& view, int forces)
{
    std::vector<std::string> cells = {view.m_DatumUnit, view.UnitLabel(Tarko::DIMENSION_LENGTH)};
    // With forces = 3 the row has five cells. The count must not be negative, since the cast would
    // turn -1 into an enormous number.
    cells.insert(cells.end(), static_cast<std::size_t>(forces), view.UnitLabel(Tarko::DIMENSION_FORCE));
    AddHeaderRow(view, cells);
}

// Both cells derive from the same depth, so the printed length always belongs to the printed
// level. They fill two columns, which header rows must allow for.
void AddLevelCells(ResultsView& view, const CPileData& model, int stage, int profile, const CLoadResult& row)
{
    AddDataCell(view, LevelText(view, row));
    AddDataCell(view,
                NumberText(view, PileLengthOfRow(model, stage, profile, row.GetDepth()), Tarko::DIMENSION_LENGTH));
}

void WriteLevelRows(ResultsView& view, const CPileData& model, int stage, int profile, int section,
                    const std::function<void(const CLoadResult&)>& factored)
{
    // The callback runs while this call is in progress, between the opening and closing of the
    // row, so it should add cells only. An empty row list writes nothing.
    WriteLoadRows(view, LoadRowsOf(model, stage, profile, section), [&](std::size_t, const CLoadResult& row) {
        AddLevelCells(view, model, stage, profile, row);
        factored(row);
    });
}

std::string FactoredText(const ResultsView& view, double resistance, double divisor)
{
    // The caller multiplies its factors together beforehand; 1200 with a divisor of 1.5 prints the
    // force 800.
    return NumberText(view, resistance / divisor, Tarko::DIMENSION_FORCE);
}

void WriteNotCalculated(ResultsView& view)
{
    CQvtFormat::AddString(view.m_Markup, "Compressive capacity is not calculated", 0);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

void WriteBaseCaseNotes(ResultsView& view)
{
    // The second and third lines are indented under the first one's asterisk.
    for (const char* note :
         {"* Case A: Plugged base.", "  Case B: Unplugged base - Internal soil level remains at the ground level.",
          "  Case C: Unplugged base - Internal soil level changes with driven pile depth."}) {
        CQvtFormat::AddString(view.m_Markup, note, 0);
        CQvtFormat::AddBlankLine(view.m_Markup);
    }
}

void WriteCapacityNote(ResultsView& view, CapacityNote note)
{
    CQvtFormat::AddString(view.m_Markup, NoteText(note), 0);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

} // namespace Davo::CapacityReport
