// The compression and tension result tables of a solid or H-section pile, per soil profile of a stage.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityTables.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "framework/QvtFormat.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

// These labels are shared by the ultimate table of the two-combination layout and the general
// table, which keeps the wording of their common columns the same.
constexpr const char* kUltimateBase = "Ultimate base capacity";
constexpr const char* kNegativeFriction = "Negative skin friction";
constexpr const char* kBaseSymbol = "(Q<sub>b</sub>)";
constexpr const char* kNegativeSymbol = "(Q<sub>nsf</sub>)";

// ---- Compression ----

// Ultimate table of the two-combination layout.
void WriteUltimateCompression(const ProfileTables& t)
{
    // Holds only the unfactored values. The design resistances of the same levels follow in a
    // second table, written by WriteCombinationCompression.
    ResultsView& view = t.m_View;
    StartAutomaticTable(view);
    AddHeaderRow(view, {view.m_DatumHeader, kPileLength, kUltimateBase, kCumulativeFriction, kAverageFriction,
                        kNegativeFriction, kNetUltimate});
    AddHeaderRow(view, {"", "", kBaseSymbol, kShaftSymbol, kAverageSymbol, kNegativeSymbol, ""});
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    AddHeaderRow(view, {view.m_DatumUnit, t.UnitOf(Tarko::DIMENSION_LENGTH), force, force,
                        t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH), force, force});
    // The seven cells follow the headers: level and pile length from LevelCells, end bearing,
    // cumulative and average friction from FrictionCells, negative friction, and the net ultimate
    // value. The row index is not needed here.
    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        AddDataCell(view, t.Force(row.GetEndBear()));
        t.FrictionCells(row.GetExtSF(), row);
        AddDataCell(view, t.Force(row.GetExtNegSF()));
        AddDataCell(view, t.Force(row.GetUltimateCap()));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// Design resistances of DA1-C1, DA1-C2 (and BS8004 SLS), the governing combination and the
// factored load of each combination.
void WriteCombinationCompression(const ProfileTables& t)
{
    // The width varies with the number of combinations n: level and pile length, n resistances, an
    // optional stress limit, the governing combination and n loads. Two combinations with the
    // stress limit give 2 + 2 + 1 + 1 + 2 = 8 columns.
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const int combinations = s.m_iCombinationColumns;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    StartAutomaticTable(view);

    // The three header rows are built side by side. An optional column has to be added to all
    // three and to the data rows under the same switch, or the later columns slip out of line.
    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    Add(first, kPileLength);
    // One heading spans all the combinations here, and the second row then names each of them
    // beneath it, so both rows must use the same count.
    Add(first, kDesignResistance, combinations);
    if (s.m_bLimitingPileStress)
        Add(first, kLimitingStress);
    Add(first, kLeastCombination);
    Add(first, kFactoredLoad, combinations);
    Repeat(second, "", 2);
    Combinations(second, combinations);
    if (s.m_bLimitingPileStress)
        Add(second, "");
    Add(second, "");
    Combinations(second, combinations);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Repeat(units, force, combinations);
    if (s.m_bLimitingPileStress)
        Add(units, force);
    Add(units, "");
    Repeat(units, force, combinations);
    WriteHeaderRows(view, {&first, &second, &units});

    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        // The resistances are read from the list by zero-based position, while the loads further
        // down are asked for by combination number starting at one. With two combinations the
        // indices are 0 and 1 here, and 1 and 2 there.
        for (int c = 0; c < combinations; ++c)
            AddDataCell(view, EntryText(view, row.DesignCapCriteria, static_cast<std::size_t>(c)));
        // The stress limit is kept as the last entry of the same list as the resistances, so it is
        // taken from the end and not by a fixed index.
        if (s.m_bLimitingPileStress)
            AddDataCell(view, LastEntryText(view, row.DesignCapCriteria));
        AddDataCell(view, CriterionText(row.GetCriterion()));
        for (int c = 1; c <= combinations; ++c)
            AddDataCell(view, t.Load(row, c, true));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// One table of capacities by level for every method other than the two combinations.
void WriteGeneralCompression(const ProfileTables& t)
{
    // Seven columns are fixed, then come the optional stress limit, the capacity with its
    // criterion, and the load for a Eurocode. The table is therefore between 9 and 11 columns
    // wide.
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool workingLoad = s.m_iMethod == AnalysisOptions::WORKING_LOAD;
    const char* ultimate = workingLoad ? kUltimate : kNetUltimate;
    // The capacity is called allowable for the working-load method and for the cases under the
    // stepped or IS 2911 switch, and a design resistance otherwise. Only the heading changes; the
    // cells are filled by the same calls.
    const char* capacity = workingLoad || s.m_bSteppedOrIS2911 ? kAllowable : kDesignResistance;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    StartAutomaticTable(view);

    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    for (const char* text : {kPileLength, kUltimateBase, kCumulativeFriction, kAverageFriction, kNegativeFriction})
        Add(first, text);
    Add(first, ultimate);
    if (s.m_bLimitingPileStress)
        Add(first, kLimitingStress);
    Add(first, capacity);
    Add(first, kLimitingCriterion);
    if (s.m_bEurocode)
        Add(first, kFactoredLoad);
    for (const char* text : {"", "", kBaseSymbol, kShaftSymbol, kAverageSymbol, kNegativeSymbol, ""})
        Add(second, text);
    if (s.m_bLimitingPileStress)
        Add(second, "");
    // These two blanks stand under the capacity and its criterion, which have no symbol.
    Repeat(second, "", 2);
    if (s.m_bEurocode)
        Add(second, "");
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    // The first pair of force units is for base capacity and cumulative friction, and the second
    // for negative friction and the ultimate value. Average friction lies between them and is a
    // force per length, so the two calls cannot be merged.
    Repeat(units, force, 2);
    Add(units, t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH));
    Repeat(units, force, 2);
    if (s.m_bLimitingPileStress)
        Add(units, force);
    Add(units, force);
    Add(units, "");
    if (s.m_bEurocode)
        Add(units, force);
    WriteHeaderRows(view, {&first, &second, &units});

    // The row's index is passed on to the capacity cells, unlike in the ultimate table, where it
    // goes unused.
    t.Rows([&](std::size_t index, const CLoadResult& row) {
        t.LevelCells(row);
        AddDataCell(view, t.Force(row.GetEndBear()));
        t.FrictionCells(row.GetExtSF(), row);
        AddDataCell(view, t.Force(row.GetExtNegSF()));
        AddDataCell(view, t.Force(row.GetUltimateCap()));
        if (s.m_bLimitingPileStress)
            AddDataCell(view, LastEntryText(view, row.DesignCapCriteria));
        // Fills the two columns headed by the capacity and the limiting criterion.
        t.CompressionCapacityCells(index, row);
        // There is a single load column here, so the load is the one for the criterion that
        // governs this row, not one for each combination.
        if (s.m_bEurocode)
            AddDataCell(view, t.Load(row, row.GetCriterion(), true));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

} // namespace

void ResultsView::WriteCompressionResultsSolid(int stage, int section)
{
    // A null model means the section cannot be written, and the method ends before any column or
    // profile is touched.
    const CPileData* held = StartResultsSection(*this, stage, "Results - Compression");
    if (held == nullptr)
        return;
    const CPileData& model = *held;
    // The switches are read once and handed to every profile, so all the tables of this section
    // follow the same layout decisions.
    const CCapacitySwitches s = ReadCapacitySwitches(model);
    // The tables below are automatic; the count and widths are kept for the tables that follow.
    if (s.m_bTwoCombinations)
        SetColumns(7 + 2 * (s.m_bBS8004 ? 1 : 0), {});
    else if (s.m_bEurocode)
        SetColumns(10, {8, 8, 10, 10, 10, 10, 10, 10, 10});
    else
        SetColumns(9, {8, 8, 10, 10, 10, 10, 10, 10});

    // The callback runs for a soil profile of the stage and writes its tables, notes and legend
    // together, ending with the factored resistances that belong to the same profile.
    WriteProfiles(*this, model, s, stage, section, [&](const ProfileTables& tables) {
        const int profile = tables.m_iProfile;
        // The layout chosen here also chooses the factored table: the two-combination layout is
        // followed by the DA1 table, and all others by the one that picks its layout from the
        // design option.
        if (s.m_bTwoCombinations) {
            WriteUltimateCompression(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteCombinationCompression(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteLimitingCriteriaLegend(false, false);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteFactoredResistancesDA1(stage, profile, s.m_iDatumSign, section);
        } else {
            WriteGeneralCompression(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            // The two notes are independent of each other, so a profile can carry both, one or
            // neither.
            if (model.IsModelPileProcedure())
                WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
            if (s.m_bIS2911)
                WriteCapacityNote(*this, CapacityNote::IS2911_LAYER);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteLimitingCriteriaLegend(false, false);
            // Called for every other method. It may still write nothing, because it tests the
            // design option and code for itself.
            WriteFactoredResistancesSolid(stage, profile, s.m_iDatumSign, section);
        }
    });
}

void ResultsView::WriteTensionResultsSolid(int stage, int section)
{
    const CPileData* held = StartResultsSection(*this, stage, "Results - Tension");
    if (held == nullptr)
        return;
    const CPileData& model = *held;
    const CCapacitySwitches s = ReadCapacitySwitches(model);
    // The general table's rows hold up to ten cells under the two combinations; it keeps this count.
    SetColumns(8, {8, 10, 10, 10, 6, 6, 10, 6, 6});

    WriteProfiles(*this, model, s, stage, section, [&](const ProfileTables& tables) {
        // The split depends on BS8004 alone, not on the two-combination switch used for
        // compression. Two combinations without BS8004 therefore go through the general tension
        // table.
        if (s.m_bBS8004) {
            WriteUltimateTension(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            // WriteCombinationTensionRows adds rows only, so the table has to be opened before it
            // and closed after it here. No such pair surrounds WriteUltimateTension or
            // WriteGeneralTension.
            StartAutomaticTable(*this);
            WriteCombinationTensionRows(tables);
            CQvtFormat::EndTable(m_Markup);
            CQvtFormat::AddBlankLine(m_Markup);
        } else {
            WriteGeneralTension(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            // The notes on the model pile procedure and IS 2911 go with the general table only;
            // the BS8004 branch has none of its own.
            if (model.IsModelPileProcedure())
                WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
            if (s.m_bIS2911)
                WriteCapacityNote(*this, CapacityNote::IS2911_SUB_LAYER);
            CQvtFormat::AddBlankLine(m_Markup);
        }
        // The pile weight note and the legend come after both branches and are repeated for each
        // profile. The legend's first argument is true here and false in the compression section.
        WriteCapacityNote(*this, CapacityNote::PILE_WEIGHT);
        WriteLimitingCriteriaLegend(true, false);
    });
}
