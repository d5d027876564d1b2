// The capacity tables that solid and hollow piles share: header-row building, the cells every row opens with, and the tension tables.
#pragma once

#include "app/report/core/ResultsViewCapacityHelpers.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Davo::CapacityReport {

// Column titles used by more than one table.
inline constexpr const char* kPileLength = "Davo length";
inline constexpr const char* kCumulativeFriction = "Cumulative external Friction";
inline constexpr const char* kAverageFriction = "Average external Friction";
inline constexpr const char* kNetUltimate = "Net ultimate resistance";
inline constexpr const char* kUltimate = "Ultimate capacity";
inline constexpr const char* kAllowable = "Allowable capacity";
inline constexpr const char* kDesignResistance = "Design resistance";
inline constexpr const char* kLimitingCriterion = "Limiting criterion #";
inline constexpr const char* kLeastCombination = "Combination with least resistance #";
inline constexpr const char* kFactoredLoad = "Factored load*";
inline constexpr const char* kLimitingStress = "Capacity from limiting pile stress";
inline constexpr const char* kCombinations[] = {"DA1-C1", "DA1-C2", "BS8004-SLS"};

// Shaft friction symbols: an open-ended pile tells its external friction from the internal one.
inline constexpr const char* kShaftSymbol = "(Q<sub>s</sub>)";
inline constexpr const char* kAverageSymbol = "(q<sub>s</sub>)";
inline constexpr const char* kExternalShaftSymbol = "(Q<sub>se</sub>)";
inline constexpr const char* kExternalAverageSymbol = "(q<sub>se</sub>)";

// One header cell of a header row and the columns it covers.
struct HeaderCell
{
    std::string m_Text;
    int m_iSpan = 1;
};

// Header and unit rows are built cell by cell: optional cells are added only where their switch holds.
using HeaderRow = std::vector<HeaderCell>;

void Add(HeaderRow& row, const std::string& text, int span = 1);
// `count` cells of one text.
void Repeat(HeaderRow& row, const std::string& text, int count);
// The first `count` combination names.
void Combinations(HeaderRow& row, int count);
// Plain header rows of number headers, in order.
void WriteHeaderRows(ResultsView& view, std::initializer_list<const HeaderRow*> rows);

// What every table of a soil profile reads: the model, the switches and the profile's rows.
struct ProfileTables
{
    ResultsView& m_View;
    const CPileData& m_Model;
    const CCapacitySwitches& m_Switches;
    int m_iStage;
    int m_iProfile;
    int m_iSection;
    std::span<const CLoadResult> m_Rows;

    float PileLength(const CLoadResult& row) const;
    std::string Force(float value) const;
    std::string Length(float value) const;
    std::string Load(const CLoadResult& row, int criterion, bool compression) const;
    std::string Mark(std::size_t index) const;
    std::string UnitOf(Tarko::Dimension dimension) const;
    // An open-ended pile, whose external shaft friction is told apart from the internal one.
    bool Hollow() const;

    // The level and pile length cells that open every data row.
    void LevelCells(const CLoadResult& row) const;
    // The cumulative friction, its average over the pile length.
    void FrictionCells(float friction, const CLoadResult& row) const;
    // The capacity and criterion cells of a compression table that gives one capacity per level:
    // the allowable capacity under working load, "**" twice under the code-based model-pile
    // procedure, else the design capacity with its embedment mark.
    void CompressionCapacityCells(std::size_t index, const CLoadResult& row) const;

    template <class Cells>
    void Rows(Cells&& cells) const
    {
        WriteLoadRows(m_View, m_Rows, cells);
    }
};

// For every soil profile of the stage, in order: its heading, then tables(t) with the profile's
// rows of the cross-section. A stage the model does not hold has no profiles.
void WriteProfiles(ResultsView& view, const CPileData& model, const CCapacitySwitches& switches, int stage, int section,
                   const std::function<void(const ProfileTables&)>& tables);

// ---- Tension tables of both section kinds ----

// The ultimate tension table of the combination layouts (automatic).
void WriteUltimateTension(const ProfileTables& t);
// The header and data rows of the tension resistances of the first Ce combinations, in a table the
// caller starts and ends. The serviceability combination's factored load is a compression cell
// for a closed section, whose check is made on the compressive load, and a tension cell for an
// open one.
void WriteCombinationTensionRows(const ProfileTables& t);
// The general tension table, started with the view's column count and widths: one capacity (or,
// for a closed section under the two combinations, one per combination) per level.
void WriteGeneralTension(const ProfileTables& t);

} // namespace Davo::CapacityReport
