// The compression and tension result tables of a solid or H-section pile, per soil profile of a stage.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/shell/core/PileDoc.h"

#include "framework/QvtFormat.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

constexpr const char* kPileLength = "Davo length";
constexpr const char* kUltimateBase = "Ultimate base capacity";
constexpr const char* kCumulativeFriction = "Cumulative external Friction";
constexpr const char* kAverageFriction = "Average external Friction";
constexpr const char* kNegativeFriction = "Negative skin friction";
constexpr const char* kNetUltimate = "Net ultimate resistance";
constexpr const char* kUltimate = "Ultimate capacity";
constexpr const char* kAllowable = "Allowable capacity";
constexpr const char* kDesignResistance = "Design resistance";
constexpr const char* kLimitingCriterion = "Limiting criterion #";
constexpr const char* kLeastCombination = "Combination with least resistance #";
constexpr const char* kFactoredLoad = "Factored load*";
constexpr const char* kLimitingStress = "Capacity from limiting pile stress";
constexpr const char* kBaseSymbol = "(Q<sub>b</sub>)";
constexpr const char* kShaftSymbol = "(Q<sub>s</sub>)";
constexpr const char* kAverageSymbol = "(q<sub>s</sub>)";
constexpr const char* kNegativeSymbol = "(Q<sub>nsf</sub>)";
constexpr const char* kCombinations[] = {"DA1-C1", "DA1-C2", "BS8004-SLS"};

// One header cell of a header row and the columns it covers.
struct HeaderCell
{
    std::string m_Text;
    int m_iSpan = 1;
};

// Header and unit rows are built cell by cell: optional cells are added only where their switch holds.
using HeaderRow = std::vector<HeaderCell>;

void Add(HeaderRow& row, const std::string& text, int span = 1) { row.push_back({text, span}); }

// `count` cells of one text.
void Repeat(HeaderRow& row, const std::string& text, int count)
{
    for (int i = 0; i < count; ++i)
        Add(row, text);
}

// The first `count` combination names.
void Combinations(HeaderRow& row, int count)
{
    for (int i = 0; i < count; ++i)
        Add(row, kCombinations[i]);
}

// Plain header rows, in order.
void WriteHeaderRows(ResultsView& view, std::initializer_list<const HeaderRow*> rows)
{
    for (const HeaderRow* row : rows) {
        CQvtFormat::StartTableRow(view.m_Markup);
        for (const HeaderCell& cell : *row)
            AddHeaderCell(view, cell.m_Text, cell.m_iSpan);
        CQvtFormat::EndTableRow(view.m_Markup);
    }
}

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

    float PileLength(const CLoadResult& row) const
    {
        return PileLengthOfRow(m_Model, m_iStage, m_iProfile, row.GetDepth());
    }
    std::string Force(float value) const { return NumberText(m_View, value, Tarko::DIMENSION_FORCE); }
    std::string Length(float value) const { return NumberText(m_View, value, Tarko::DIMENSION_LENGTH); }
    std::string Load(const CLoadResult& row, int criterion, bool compression) const
    {
        return FactoredLoadText(m_View, m_Model, m_iStage, m_iProfile, PileLength(row), criterion, compression, row);
    }
    std::string Mark(std::size_t index) const
    {
        return EmbedmentMark(m_Model, m_Switches, m_iStage, m_iSection, m_iProfile, m_Rows, index);
    }
    std::string UnitOf(Tarko::Dimension dimension) const { return m_View.UnitLabel(dimension); }

    // The level and pile length cells that open every data row.
    void LevelCells(const CLoadResult& row) const
    {
        AddDataCell(m_View, LevelText(m_View, row));
        AddDataCell(m_View, Length(PileLength(row)));
    }
    // The cumulative friction, its average over the pile length.
    void FrictionCells(float friction, const CLoadResult& row) const
    {
        AddDataCell(m_View, Force(friction));
        AddDataCell(m_View, AverageFrictionText(m_View, friction, PileLength(row)));
    }

    template <class Cells>
    void Rows(Cells&& cells) const
    {
        WriteLoadRows(m_View, m_Rows, cells);
    }
};

// ---- Compression ----

// Ultimate table of the two-combination layout.
void WriteUltimateCompression(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    StartAutomaticTable(view);
    AddHeaderRow(view, {view.m_DatumHeader, kPileLength, kUltimateBase, kCumulativeFriction, kAverageFriction,
                        kNegativeFriction, kNetUltimate});
    AddHeaderRow(view, {"", "", kBaseSymbol, kShaftSymbol, kAverageSymbol, kNegativeSymbol, ""});
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    AddHeaderRow(view, {view.m_DatumUnit, t.UnitOf(Tarko::DIMENSION_LENGTH), force, force,
                        t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH), force, force});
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
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const int combinations = s.m_iCombinationColumns;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    StartAutomaticTable(view);

    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    Add(first, kPileLength);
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
        for (int c = 0; c < combinations; ++c)
            AddDataCell(view, EntryText(view, row.DesignCapCriteria, static_cast<std::size_t>(c)));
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
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool workingLoad = s.m_iMethod == AnalysisOptions::WORKING_LOAD;
    const bool modelPile = s.m_iMethod == AnalysisOptions::CODE_BASED && s.m_bModelPile;
    const char* ultimate = workingLoad ? kUltimate : kNetUltimate;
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
    Repeat(second, "", 2);
    if (s.m_bEurocode)
        Add(second, "");
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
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

    t.Rows([&](std::size_t index, const CLoadResult& row) {
        t.LevelCells(row);
        AddDataCell(view, t.Force(row.GetEndBear()));
        t.FrictionCells(row.GetExtSF(), row);
        AddDataCell(view, t.Force(row.GetExtNegSF()));
        AddDataCell(view, t.Force(row.GetUltimateCap()));
        if (s.m_bLimitingPileStress)
            AddDataCell(view, LastEntryText(view, row.DesignCapCriteria));
        if (modelPile) {
            AddDataCell(view, kModelPileMark);
            AddDataCell(view, kModelPileMark);
        } else {
            AddDataCell(view, workingLoad ? t.Force(row.GetAllowableCap()) : t.Force(row.GetDesignCap()) + t.Mark(index));
            AddDataCell(view, CriterionText(row.GetCriterion()));
        }
        if (s.m_bEurocode)
            AddDataCell(view, t.Load(row, row.GetCriterion(), true));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// ---- Tension ----

// BS8004 SLS: the ultimate tension table.
void WriteUltimateTension(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    StartAutomaticTable(view);
    AddHeaderRow(view, {view.m_DatumHeader, kPileLength, kCumulativeFriction, kAverageFriction, kNetUltimate});
    AddHeaderRow(view, {"", "", kShaftSymbol, kAverageSymbol, ""});
    AddHeaderRow(view, {view.m_DatumUnit, t.UnitOf(Tarko::DIMENSION_LENGTH), t.UnitOf(Tarko::DIMENSION_FORCE),
                        t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH), t.UnitOf(Tarko::DIMENSION_FORCE)});
    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        t.FrictionCells(row.GetExtSFTension(), row);
        AddDataCell(view, t.Force(row.GetUltimateCapTension()));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// BS8004 SLS: the tension resistances of the three combinations. The serviceability combination's
// factored load is a compression cell: that check is made on the compressive load.
void WriteCombinationTension(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    StartAutomaticTable(view);
    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    Add(first, kPileLength);
    Add(first, kDesignResistance, 3);
    Add(first, kLeastCombination);
    Add(first, kFactoredLoad, 3);
    Repeat(second, "", 2);
    Combinations(second, 3);
    Add(second, "");
    Combinations(second, 3);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Repeat(units, force, 3);
    Add(units, "");
    Repeat(units, force, 3);
    WriteHeaderRows(view, {&first, &second, &units});

    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        for (std::size_t c = 0; c < 3; ++c)
            AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, c));
        AddDataCell(view, CriterionText(row.GetCriterionTension()));
        AddDataCell(view, t.Load(row, 1, false));
        AddDataCell(view, t.Load(row, 2, false));
        AddDataCell(view, t.Load(row, 3, true));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// Every method other than BS8004 SLS; started with the view's column count and widths.
void WriteGeneralTension(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool workingLoad = s.m_iMethod == AnalysisOptions::WORKING_LOAD;
    const bool modelPile = s.m_iMethod == AnalysisOptions::CODE_BASED && s.m_bModelPile;
    const bool twoCombinations = s.m_bTwoCombinations;
    const int n = twoCombinations ? 2 : 1;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    view.StartTable();

    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    for (const char* text : {kPileLength, kCumulativeFriction, kAverageFriction})
        Add(first, text);
    Add(first, workingLoad ? kUltimate : kNetUltimate);
    Add(first, workingLoad || s.m_bSteppedOrIS2911 ? kAllowable : kDesignResistance, n);
    Add(first, !workingLoad && twoCombinations ? kLeastCombination : kLimitingCriterion);
    if (s.m_bEurocode)
        Add(first, kFactoredLoad, n);
    for (const char* text : {"", "", kShaftSymbol, kAverageSymbol, ""})
        Add(second, text);
    const auto combinationCells = [&](HeaderRow& row) {
        if (twoCombinations)
            Combinations(row, 2);
        else
            Add(row, "");
    };
    combinationCells(second);
    Add(second, "");
    if (s.m_bEurocode)
        combinationCells(second);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Add(units, force);
    Add(units, t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH));
    Add(units, force);
    Repeat(units, force, n);
    Add(units, "");
    if (s.m_bEurocode)
        Repeat(units, force, n);
    WriteHeaderRows(view, {&first, &second, &units});

    t.Rows([&](std::size_t index, const CLoadResult& row) {
        t.LevelCells(row);
        t.FrictionCells(row.GetExtSFTension(), row);
        AddDataCell(view, t.Force(row.GetUltimateCapTension()));
        if (modelPile) {
            for (int c = 0; c < n; ++c)
                AddDataCell(view, kModelPileMark);
            AddDataCell(view, kModelPileMark);
        } else {
            if (workingLoad) {
                AddDataCell(view, t.Force(row.GetAllowableCapTension()));
            } else if (twoCombinations) {
                AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, 0));
                AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, 1));
            } else {
                AddDataCell(view, t.Force(row.GetDesignCapTension()) + t.Mark(index));
            }
            AddDataCell(view, CriterionText(row.GetCriterionTension()));
        }
        if (s.m_bEurocode) {
            if (twoCombinations) {
                AddDataCell(view, t.Load(row, 1, false));
                AddDataCell(view, t.Load(row, 2, false));
            } else {
                AddDataCell(view, t.Load(row, row.GetCriterionTension(), false));
            }
        }
    });
    CQvtFormat::EndTable(view.m_Markup);
}

const CStageData* StageOf(const CPileData& model, int stage)
{
    if (stage < 0 || static_cast<std::size_t>(stage) >= model.m_Stages.size())
        return nullptr;
    return &model.m_Stages[static_cast<std::size_t>(stage)];
}

} // namespace

void ResultsView::WriteCompressionResultsSolid(int stage, int section)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* stageData = StageOf(model, stage);
    if (stageData == nullptr)
        return;
    const CCapacitySwitches s = ReadCapacitySwitches(model);

    CQvtFormat::AddHeader(m_Markup, "Results - Compression", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);
    // The tables below are automatic; the count and widths are kept for the tables that follow.
    if (s.m_bTwoCombinations)
        SetColumns(7 + 2 * (s.m_bBS8004 ? 1 : 0), {});
    else if (s.m_bEurocode)
        SetColumns(10, {8, 8, 10, 10, 10, 10, 10, 10, 10});
    else
        SetColumns(9, {8, 8, 10, 10, 10, 10, 10, 10});

    const int profiles = static_cast<int>(stageData->m_SoilProfiles.size());
    for (int profile = 0; profile < profiles; ++profile) {
        WriteSoilProfileHeading(*this, profile, stageData->m_SoilProfiles[static_cast<std::size_t>(profile)].Name());
        const ProfileTables tables{*this, model, s, stage, profile, section, LoadRowsOf(model, stage, profile, section)};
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
            if (model.IsModelPileProcedure())
                WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
            if (s.m_bIS2911)
                WriteCapacityNote(*this, CapacityNote::IS2911_LAYER);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteLimitingCriteriaLegend(false, false);
            WriteFactoredResistancesSolid(stage, profile, s.m_iDatumSign, section);
        }
    }
}

void ResultsView::WriteTensionResultsSolid(int stage, int section)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* stageData = StageOf(model, stage);
    if (stageData == nullptr)
        return;
    const CCapacitySwitches s = ReadCapacitySwitches(model);

    CQvtFormat::AddHeader(m_Markup, "Results - Tension", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);
    // The general table's rows hold up to ten cells under the two combinations; it keeps this count.
    SetColumns(8, {8, 10, 10, 10, 6, 6, 10, 6, 6});

    const int profiles = static_cast<int>(stageData->m_SoilProfiles.size());
    for (int profile = 0; profile < profiles; ++profile) {
        WriteSoilProfileHeading(*this, profile, stageData->m_SoilProfiles[static_cast<std::size_t>(profile)].Name());
        const ProfileTables tables{*this, model, s, stage, profile, section, LoadRowsOf(model, stage, profile, section)};
        if (s.m_bBS8004) {
            WriteUltimateTension(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            WriteCombinationTension(tables);
            CQvtFormat::AddBlankLine(m_Markup);
        } else {
            WriteGeneralTension(tables);
            CQvtFormat::AddBlankLine(m_Markup);
            if (model.IsModelPileProcedure())
                WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
            if (s.m_bIS2911)
                WriteCapacityNote(*this, CapacityNote::IS2911_SUB_LAYER);
            CQvtFormat::AddBlankLine(m_Markup);
        }
        WriteCapacityNote(*this, CapacityNote::PILE_WEIGHT);
        WriteLimitingCriteriaLegend(true, false);
    }
}
