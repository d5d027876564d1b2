// The compression and tension result tables of a hollow (open-ended) pile, per soil profile of a stage.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityTables.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"

#include "framework/QvtFormat.h"

#include <cstddef>
#include <string>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

// The three base conditions of the case tables: the plugged base (A), the unplugged base with the
// internal soil at ground level (B), and with the internal soil following the driven depth (C).
constexpr const char* kCaseSuffixes[] = {"* Case A", "* Case B", "* Case C"};

// A combination's case table: its name, its criterion number, the entries of
// CLoadResult::DesignCapCriteria for cases A, B and C, and whether the pile-material column may show.
struct CaseTable
{
    const char* m_Name;
    int m_iCriterion;
    std::size_t m_Entries[3];
    bool m_bLimitingColumn;
};

constexpr CaseTable kCaseTables[] = {
    {"DA1-C1", 1, {0, 2, 4}, true},
    {"DA1-C2", 2, {1, 3, 5}, true},
    {"BS8004-SLS", 3, {6, 7, 8}, false},
};

// Whether the capacity was also worked out for the internal soil following the driven depth; the
// cells of that case read "-" otherwise.
bool AutoPlugging(const ProfileTables& t) { return t.m_Model.m_PileGeometry.GetAutoPlugging() != 0; }

std::string AutoPluggingForce(const ProfileTables& t, float value)
{
    return AutoPlugging(t) ? t.Force(value) : kMissingValue;
}

void WriteParagraph(ResultsView& view, const char* text)
{
    CQvtFormat::AddString(view.m_Markup, text, 0);
    CQvtFormat::AddBlankLine(view.m_Markup);
}

// ---- Compression ----

// Wall and plug end bearing, internal friction of both internal-soil cases, external and negative
// friction by level.
void WriteShaftAndBase(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    view.SetColumns(11, {5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    view.StartTable();
    AddHeaderRow(view, {view.m_DatumHeader, kPileLength, "Wall end bearing", "Plugged end bearing",
                        "Internal skin friction - Case 1*", "Internal skin friction - Case 2*",
                        "External skin friction", "Average External skin friction", "External negative skin friction",
                        "Internal negative skin friction", "Internal negative skin friction (Auto - Plugging)"});
    AddHeaderRow(view, {"", "", "(Q<sub>bw</sub>)", "(Q<sub>bp</sub>)", "(Q<sub>si,1</sub>)", "(Q<sub>si,2</sub>)",
                        kExternalShaftSymbol, kExternalAverageSymbol, "(Q<sub>nsf,ext</sub>)", "(Q<sub>nsf,int</sub>)",
                        "(Q<sub>nsf,int*</sub>)"});
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    AddHeaderRow(view, {view.m_DatumUnit, t.UnitOf(Tarko::DIMENSION_LENGTH), force, force, force, force, force,
                        t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH), force, force, force});
    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        AddDataCell(view, t.Force(row.GetWallEndBear()));
        AddDataCell(view, t.Force(row.GetPluggedEndBear()));
        AddDataCell(view, t.Force(row.GetIntSF()));
        AddDataCell(view, AutoPluggingForce(t, row.GetIntSFAuto()));
        t.FrictionCells(row.GetExtSF(), row);
        AddDataCell(view, t.Force(row.GetExtNegSF()));
        AddDataCell(view, t.Force(row.GetIntNegSF()));
        AddDataCell(view, AutoPluggingForce(t, row.GetIntNegSFAuto()));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// Plugged and unplugged capacities by level and, without the combination tables, the design or
// allowable capacity with its criterion.
void WriteCapacities(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool workingLoad = s.m_iMethod == AnalysisOptions::WORKING_LOAD;
    const bool oneCapacity = !s.m_bTwoCombinations;
    if (s.m_bEurocode)
        view.SetColumns(8, {8, 10, 10, 10, 10, 10, 10, 10});
    else
        view.SetColumns(7, {8, 10, 10, 10, 10, 10, 10});
    view.StartTable();

    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    HeaderRow header, units;
    for (const char* text : {view.m_DatumHeader.c_str(), kPileLength, "Plugged capacity",
                             "Unplugged capacity - Case 1*", "Unplugged capacity - Case 2*"})
        Add(header, text);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Repeat(units, force, 3);
    if (s.m_bLimitingPileStress) {
        Add(header, kLimitingStress);
        Add(units, force);
    }
    Add(header, workingLoad ? kUltimate : kNetUltimate);
    Add(units, force);
    if (oneCapacity) {
        Add(header, workingLoad || s.m_bSteppedOrIS2911 ? kAllowable : kDesignResistance);
        Add(header, kLimitingCriterion);
        Add(units, force);
        Add(units, "");
        if (s.m_bEurocode) {
            Add(header, kFactoredLoad);
            Add(units, force);
        }
    }
    WriteHeaderRows(view, {&header, &units});

    t.Rows([&](std::size_t index, const CLoadResult& row) {
        t.LevelCells(row);
        AddDataCell(view, t.Force(row.GetPlugCap()));
        AddDataCell(view, t.Force(row.GetUnplugCap()));
        AddDataCell(view, AutoPluggingForce(t, row.GetUnplugCapAuto()));
        if (s.m_bLimitingPileStress)
            AddDataCell(view, LastEntryText(view, row.DesignCapCriteria));
        AddDataCell(view, t.Force(row.GetUltimateCap()));
        if (oneCapacity) {
            t.CompressionCapacityCells(index, row);
            if (s.m_bEurocode)
                AddDataCell(view, t.Load(row, row.GetCriterion(), true));
        }
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// The design resistance of each base case under one combination, its factored load and the
// governing combination.
void WriteCaseTable(const ProfileTables& t, const CaseTable& table, int columns)
{
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool limiting = table.m_bLimitingColumn && s.m_bLimitingPileStress;
    const bool modelPile = s.m_bModelPile;
    const std::string name = table.m_Name;
    view.SetColumns(columns, {});
    CQvtFormat::StartTable(view.m_Markup, view.m_nCols);

    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    HeaderRow header, units;
    Add(header, view.m_DatumHeader);
    Add(header, kPileLength);
    for (const char* suffix : kCaseSuffixes)
        Add(header, name + suffix);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Repeat(units, force, 3);
    if (limiting) {
        Add(header, kLimitingStress);
        Add(units, force);
    }
    Add(header, name + " Factored Load");
    Add(header, kLeastCombination);
    Add(units, force);
    Add(units, "");
    WriteHeaderRows(view, {&header, &units});

    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        for (std::size_t c = 0; c < 3; ++c) {
            if (modelPile)
                AddDataCell(view, kModelPileMark);
            else if (c == 2 && !AutoPlugging(t))
                AddDataCell(view, kMissingValue);
            else
                AddDataCell(view, EntryText(view, row.DesignCapCriteria, table.m_Entries[c]));
        }
        if (limiting)
            AddDataCell(view, LastEntryText(view, row.DesignCapCriteria));
        // The factored load does not depend on the profile's resistances, so the model-pile
        // procedure still shows it.
        AddDataCell(view, t.Load(row, table.m_iCriterion, true));
        AddDataCell(view, modelPile ? kModelPileMark : CriterionText(row.GetCriterion()));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

// The column count the case tables are started with: two resistances per base case and
// combination in the code's list, and four further columns.
int CaseTableColumns(const CPileData& model)
{
    const CEC7* eurocode = Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pEurocode;
    return eurocode == nullptr ? 0 : eurocode->GetNumCriteria(true, false) / 2 + 4;
}

// ---- Tension ----

void WriteTensionCombinations(const ProfileTables& t)
{
    WriteUltimateTension(t);
    CQvtFormat::AddBlankLine(t.m_View.m_Markup);
    // Started with the layout the tables before it left, as the report has always laid it out.
    t.m_View.StartTable();
    WriteCombinationTensionRows(t);
    CQvtFormat::EndTable(t.m_View.m_Markup);
}

} // namespace

void ResultsView::WriteCompressionResultsHollow(int stage, int section)
{
    const CPileData* held = StartResultsSection(*this, stage, "Results - Compression");
    if (held == nullptr)
        return;
    const CPileData& model = *held;
    const CCapacitySwitches s = ReadCapacitySwitches(model);
    WriteProfiles(*this, model, s, stage, section, [&](const ProfileTables& tables) {
        WriteShaftAndBase(tables);
        CQvtFormat::AddBlankLine(m_Markup);
        WriteParagraph(*this, "* Case 1(Q<sub>si,1</sub>): Internal soil level remains at the ground level.");
        WriteParagraph(*this, "Case 2(Q<sub>si,2</sub>): Internal soil level changes with driven pile depth.");
        CQvtFormat::AddBlankLine(m_Markup);

        WriteCapacities(tables);
        CQvtFormat::AddBlankLine(m_Markup);
        WriteParagraph(*this, "* Case 1: Internal soil level remains at the ground level.");
        WriteParagraph(*this, "  Case 2: Internal soil level changes with driven pile depth.");
        // Under the combinations the model-pile note goes with each case table instead.
        if (model.IsModelPileProcedure() && !s.m_bTwoCombinations)
            WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
        if (s.m_bIS2911)
            WriteCapacityNote(*this, CapacityNote::IS2911_SUB_LAYER);
        CQvtFormat::AddBlankLine(m_Markup);

        if (s.m_bTwoCombinations) {
            CQvtFormat::AddBlankLine(m_Markup);
            const int columns = CaseTableColumns(model);
            const std::size_t count = s.m_bBS8004 ? 3 : 2;
            for (std::size_t c = 0; c < count; ++c) {
                WriteCaseTable(tables, kCaseTables[c], columns);
                CQvtFormat::AddBlankLine(m_Markup);
                WriteBaseCaseNotes(*this);
                WriteLimitingCriteriaLegend(false, false);
                CQvtFormat::AddBlankLine(m_Markup);
                if (model.IsModelPileProcedure())
                    WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
                CQvtFormat::AddBlankLine(m_Markup);
                if (c == 0)
                    CQvtFormat::AddBlankLine(m_Markup);
            }
        } else {
            WriteLimitingCriteriaLegend(false, false);
        }
        WriteFactoredResistancesHollow(stage, tables.m_iProfile, s.m_iDatumSign, section, s.m_bTwoCombinations);
    });
}

void ResultsView::WriteTensionResultsHollow(int stage, int section)
{
    const CPileData* held = StartResultsSection(*this, stage, "Results - Tension");
    if (held == nullptr)
        return;
    const CPileData& model = *held;
    const CCapacitySwitches s = ReadCapacitySwitches(model);
    if (!s.m_bTwoCombinations) {
        if (s.m_bEurocode)
            SetColumns(8, {8, 10, 10, 10, 10, 10, 10, 10});
        else
            SetColumns(7, {8, 10, 10, 10, 10, 10, 10});
    }
    WriteProfiles(*this, model, s, stage, section, [&](const ProfileTables& tables) {
        if (s.m_bTwoCombinations)
            WriteTensionCombinations(tables);
        else
            WriteGeneralTension(tables);
        CQvtFormat::AddBlankLine(m_Markup);
        if (model.IsModelPileProcedure())
            WriteCapacityNote(*this, CapacityNote::MODEL_PILE);
        // The sub-layer note goes with the general table only.
        if (s.m_bIS2911 && !s.m_bTwoCombinations)
            WriteCapacityNote(*this, CapacityNote::IS2911_SUB_LAYER);
        CQvtFormat::AddBlankLine(m_Markup);
        WriteCapacityNote(*this, CapacityNote::PILE_AND_PLUG_WEIGHT);
        WriteLimitingCriteriaLegend(true, false);
    });
}
