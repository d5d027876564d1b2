// Rules shared by every table of the capacity results: the switches, checked reads of the results, cells, pile length, marks and notes.
#pragma once

#include "app/document/CapacityResultRows.h"
#include "app/report/core/ResultsView.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include "framework/Dimension.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Davo::CapacityReport {

inline constexpr int kHeaderCell = 0x200001; // header cells of the capacity tables
inline constexpr int kDataCell = 0x200000;   // data cells of the capacity tables

inline constexpr const char* kMissingValue = "-";     // a value the results do not hold
inline constexpr const char* kNotApplicable = "N.A."; // a factored load of the other direction
inline constexpr const char* kModelPileMark = "**";   // design values printed with the model pile instead
inline constexpr const char* kEmbedmentMark = "~";    // IS 2911: the toe's drained layer is ignored

// The switches that choose the tables and columns of a stage's capacity results, read from the
// analysis options and the design-code object.
struct CCapacitySwitches
{
    int m_iMethod = 0;                  // M: 0 working load, 1 design resistance, 2 code based
    int m_iCode = 0;                    // C: 0 EC7, 1 EC7 with the UK annex, 2 IS 2911
    bool m_bEurocode = false;           // E: code based under EC7 or EC7 UK
    bool m_bTwoCombinations = false;    // D: tables of DA1-C1 and DA1-C2 (EC7 DA1 or EC7 UK)
    bool m_bBS8004 = false;             // B: EC7 UK with the BS8004 SLS check
    bool m_bLimitingPileStress = false; // L: compression capacity limited by the pile material
    bool m_bModelPile = false;          // P: the EC7 model-pile procedure, whatever the method
    int m_iDatumSign = -1;              // s: -1 for the depth datum, +1 otherwise
    bool m_bSteppedOrIS2911 = false;    // F: a stepped pile, or IS 2911 active
    bool m_bIS2911 = false;             // I: IS 2911 active
    int m_iCombinationColumns = 2;      // Ce: 2, or 3 with B
    bool m_bCompressionGate = false;    // the method computes compression capacities
    bool m_bTensionGate = false;        // the method computes tension capacities
};

CCapacitySwitches ReadCapacitySwitches(const CPileData& model);

// The model when the report's document holds the stage, after the results heading (level 1) and a
// blank line; null, with nothing written, otherwise.
const CPileData* StartResultsSection(ResultsView& view, int stage, const char* heading);

// ---- Checked reads: a stage, profile or section the results do not hold gives nothing ----

using Varnek::FindElement;
using Varnek::FindLayer;
using Varnek::FindMaterial;
using Varnek::FindStage;
using Davo::CapacityResults::LoadRowsOf;
using Davo::CapacityResults::PileLengthOfRow;
using Davo::CapacityResults::StageResultsOf;
// The stress-profile rows of soil profile `profile` of a stage; empty when missing.
std::span<const CProfileResults> ProfileRowsOf(const CPileData& model, int stage, int profile);

// ---- Cells ----

std::string NumberText(const ResultsView& view, float value, Tarko::Dimension dimension);
std::string NumberText(const ResultsView& view, double value, Tarko::Dimension dimension);
// The row's level as a length.
std::string LevelText(const ResultsView& view, const CLoadResult& row);
// A cumulative shaft friction over the row's pile length, as force per unit length.
std::string AverageFrictionText(const ResultsView& view, float cumulativeFriction, float pileLength);
// The governing criterion number as "%i" gives it.
std::string CriterionText(int criterion);
// Entry `index` of a per-criterion list of resistances (CLoadResult::DesignCapCriteria or
// DesignCapTensionCriteria) as a force; "-" when the list is shorter.
std::string EntryText(const ResultsView& view, const CLoadResult::CValueList& entries, std::size_t index);
// The last entry of such a list as a force (the limiting pile stress); "-" when it is empty.
std::string LastEntryText(const ResultsView& view, const CLoadResult::CValueList& entries);
// The factored load of a criterion for a row of soil profile `profile` whose pile length is given:
// compression shows |v| and "(C)" when v >= 0, tension |v| and "(T)" when v < 0, else "N.A.", the
// sign taken from v rounded to float.
std::string FactoredLoadText(const ResultsView& view, const CPileData& model, int stage, int profile, float pileLength,
                             int criterion, bool compression, const CLoadResult& row);
// "~" when F is set and the capacity analysis took the row's toe up to the undrained layer's base
// under IS 2911 (CPileData::IsToeMovedUp_IS2911, the row just inside the next layer standing in the
// soil below its level); else "".
std::string EmbedmentMark(const CPileData& model, const CCapacitySwitches& switches, int stage, int section,
                          int profile, std::span<const CLoadResult> rows, std::size_t index);

// ---- Writing ----

// "Soil Profile %d: %s" with the 1-based number (style 1, level 4), no blank line.
void WriteSoilProfileHeading(ResultsView& view, int profile, const std::string& name);
// Tables with a column count and widths start with ResultsView::StartTable after SetColumns; an
// automatic table: StartTable of count 0 without widths, the rows decide.
void StartAutomaticTable(ResultsView& view);
void AddHeaderCell(ResultsView& view, const std::string& text, int columnSpan = 1);
// A plain header row of single header cells.
void AddHeaderRow(ResultsView& view, const std::vector<std::string>& cells);
void AddDataCell(ResultsView& view, const std::string& text);
// The unit row of a table of forces by level: the level column's unit, the length unit, then
// `forces` force units.
void AddForceUnitRow(ResultsView& view, int forces);

// The level and pile length cells that open every data row of the capacity tables.
void AddLevelCells(ResultsView& view, const CPileData& model, int stage, int profile, const CLoadResult& row);

// One striped data row per result row: cells(index, row) writes the row's cells.
template <class Cells>
void WriteLoadRows(ResultsView& view, std::span<const CLoadResult> rows, Cells&& cells)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        view.StartDataRow(static_cast<int>(i));
        cells(i, rows[i]);
        view.EndDataRow();
    }
}

// One striped row per level of cross-section `section` of soil profile `profile`: its level and
// pile length cells, then the cells `factored` adds for the level's result.
void WriteLevelRows(ResultsView& view, const CPileData& model, int stage, int profile, int section,
                    const std::function<void(const CLoadResult&)>& factored);

// ---- Factored resistances by level ----

// A resistance (N) over the product of its factors, as a force.
std::string FactoredText(const ResultsView& view, double resistance, double divisor);
// "Compressive capacity is not calculated" (style 0) and a blank line: the method's switch is off.
void WriteNotCalculated(ResultsView& view);
// The three base conditions of an open-ended pile, each line (style 0) followed by a blank line:
// "* Case A: Plugged base." and the two unplugged cases.
void WriteBaseCaseNotes(ResultsView& view);

// The notes below the capacity tables.
enum class CapacityNote { MODEL_PILE, IS2911_LAYER, IS2911_SUB_LAYER, PILE_WEIGHT, PILE_AND_PLUG_WEIGHT };
// The note's text (style 0) and a blank line.
void WriteCapacityNote(ResultsView& view, CapacityNote note);

} // namespace Davo::CapacityReport
