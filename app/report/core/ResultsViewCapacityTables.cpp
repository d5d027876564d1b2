// The capacity tables that solid and hollow piles share.
#include "app/report/core/ResultsViewCapacityTables.h"

#include "app/report/core/ResultsViewStageHelpers.h"

#include "engine/model/ModelLookups.h"

#include "framework/QvtFormat.h"

namespace Davo::CapacityReport {

namespace {

using Tarko::CQvtFormat;

// Builds the tension tables and the cells they have in common with compression tables.
// WriteProfiles walks the soil profiles of a stage, writes each heading and hands a ProfileTables
// bundle to a callback, which calls the table writers. Each writer emits its header and unit rows
// first and then one data row per result through Rows. Nothing here checks that headers, units and
// data agree, so a column added to one must be added to all. WriteCombinationTensionRows expects
// its caller to open and close the table, while the other two tension writers do both themselves.
const char* ShaftSymbol(const ProfileTables& t) { return t.Hollow() ? kExternalShaftSymbol : kShaftSymbol; }
// Uses the same test as the shaft symbol, so the two symbols printed side by side always refer to
// the same friction.
const char* AverageSymbol(const ProfileTables& t) { return t.Hollow() ? kExternalAverageSymbol : kAverageSymbol; }

} // namespace

void Add(HeaderRow& row, const std::string& text, int span) { row.push_back({text, span}); }

void Repeat(HeaderRow& row, const std::string& text, int count)
{
    for (int i = 0; i < count; ++i)
        Add(row, text);
}

// The count must not exceed the three names in kCombinations; 2 adds DA1-C1 and DA1-C2, and 3 also
// adds BS8004-SLS.
void Combinations(HeaderRow& row, int count)
{
    for (int i = 0; i < count; ++i)
        Add(row, kCombinations[i]);
}

// Takes pointers so that the rows are not copied into the list; they must be non-null and fully
// built before the call.
void WriteHeaderRows(ResultsView& view, std::initializer_list<const HeaderRow*> rows)
{
    for (const HeaderRow* row : rows) {
        CQvtFormat::StartTableRow(view.m_Markup);
        for (const HeaderCell& cell : *row)
            AddHeaderCell(view, cell.m_Text, cell.m_iSpan);
        CQvtFormat::EndTableRow(view.m_Markup);
    }
}

float ProfileTables::PileLength(const CLoadResult& row) const
{
    return PileLengthOfRow(m_Model, m_iStage, m_iProfile, row.GetDepth());
}

std::string ProfileTables::Force(float value) const { return NumberText(m_View, value, Tarko::DIMENSION_FORCE); }

std::string ProfileTables::Length(float value) const { return NumberText(m_View, value, Tarko::DIMENSION_LENGTH); }

std::string ProfileTables::Load(const CLoadResult& row, int criterion, bool compression) const
{
    // The pile length is worked out from this same row, so the load and the printed length rest on
    // the same level.
    return FactoredLoadText(m_View, m_Model, m_iStage, m_iProfile, PileLength(row), criterion, compression, row);
}

// The index must count within m_Rows, as the one that Rows passes to its callback does.
std::string ProfileTables::Mark(std::size_t index) const
{
    return EmbedmentMark(m_Model, m_Switches, m_iStage, m_iSection, m_iProfile, m_Rows, index);
}

std::string ProfileTables::UnitOf(Tarko::Dimension dimension) const { return m_View.UnitLabel(dimension); }

bool ProfileTables::Hollow() const { return m_Model.m_PileGeometry.GetSolid() == 0; }

void ProfileTables::LevelCells(const CLoadResult& row) const
{
    AddLevelCells(m_View, m_Model, m_iStage, m_iProfile, row);
}

// Fills two columns from one friction value, so the average always matches the total beside it:
// 600 over a length of 20 gives 30.
void ProfileTables::FrictionCells(float friction, const CLoadResult& row) const
{
    AddDataCell(m_View, Force(friction));
    AddDataCell(m_View, AverageFrictionText(m_View, friction, PileLength(row)));
}

void ProfileTables::CompressionCapacityCells(std::size_t index, const CLoadResult& row) const
{
    // Both conditions are needed because the model-pile switch can be set under other methods too.
    // Two marks are written so that the row keeps its capacity and criterion columns.
    if (m_Switches.m_iMethod == AnalysisOptions::CODE_BASED && m_Switches.m_bModelPile) {
        AddDataCell(m_View, kModelPileMark);
        AddDataCell(m_View, kModelPileMark);
        return;
    }
    // Only the design capacity can carry the embedment mark, so 850 may appear as 850~; an
    // allowable capacity is printed bare.
    AddDataCell(m_View, m_Switches.m_iMethod == AnalysisOptions::WORKING_LOAD
                            ? Force(row.GetAllowableCap())
                            : Force(row.GetDesignCap()) + Mark(index));
    AddDataCell(m_View, CriterionText(row.GetCriterion()));
}

void WriteProfiles(ResultsView& view, const CPileData& model, const CCapacitySwitches& switches, int stage, int section,
                   const std::function<void(const ProfileTables&)>& tables)
{
    const CStageData* stageData = Varnek::FindStage(model, stage);
    if (stageData == nullptr)
        return;
    const int profiles = static_cast<int>(stageData->m_SoilProfiles.size());
    for (int profile = 0; profile < profiles; ++profile) {
        WriteSoilProfileHeading(view, profile, stageData->m_SoilProfiles[static_cast<std::size_t>(profile)].Name());
        // The fields are filled by position, with profile before section, although this function
        // receives section straight after stage. Swapping these integers would still compile and
        // read the wrong rows. The bundle is a temporary holding references, so the callback must
        // not keep it.
        tables({view, model, switches, stage, profile, section, LoadRowsOf(model, stage, profile, section)});
    }
}

void WriteUltimateTension(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    StartAutomaticTable(view);
    AddHeaderRow(view, {view.m_DatumHeader, kPileLength, kCumulativeFriction, kAverageFriction, kNetUltimate});
    // The blanks keep the symbols under the third and fourth columns, the cumulative and average
    // friction.
    AddHeaderRow(view, {"", "", ShaftSymbol(t), AverageSymbol(t), ""});
    AddHeaderRow(view, {view.m_DatumUnit, t.UnitOf(Tarko::DIMENSION_LENGTH), t.UnitOf(Tarko::DIMENSION_FORCE),
                        t.UnitOf(Tarko::DIMENSION_FORCE_PER_LENGTH), t.UnitOf(Tarko::DIMENSION_FORCE)});
    // Two level cells, two friction cells and the net ultimate resistance make up the five columns
    // of the header. Without results the table consists of its header rows alone.
    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        t.FrictionCells(row.GetExtSFTension(), row);
        AddDataCell(view, t.Force(row.GetUltimateCapTension()));
    });
    CQvtFormat::EndTable(view.m_Markup);
}

void WriteCombinationTensionRows(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    // The table is 3 + 2 x this count columns wide: 7 for two combinations, 9 when the
    // serviceability check is included.
    const int combinations = t.m_Switches.m_iCombinationColumns;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    Add(first, kPileLength);
    // The title spans one column per combination, so the combination names in the second row fall
    // beneath it.
    Add(first, kDesignResistance, combinations);
    Add(first, kLeastCombination);
    Add(first, kFactoredLoad, combinations);
    Repeat(second, "", 2);
    Combinations(second, combinations);
    Add(second, "");
    Combinations(second, combinations);
    Add(units, view.m_DatumUnit);
    Add(units, t.UnitOf(Tarko::DIMENSION_LENGTH));
    Repeat(units, force, combinations);
    Add(units, "");
    Repeat(units, force, combinations);
    WriteHeaderRows(view, {&first, &second, &units});

    // Criteria 1 and 2 are the two design combinations, 3 the serviceability check; every one of
    // them is a tension load in a tension table, whatever the pile's section.
    t.Rows([&](std::size_t, const CLoadResult& row) {
        t.LevelCells(row);
        // List entries are counted from 0 while criteria are counted from 1, so entry 0 here and
        // criterion 1 in the load loop below both belong to DA1-C1. A missing entry prints "-" and
        // keeps the columns aligned.
        for (int c = 0; c < combinations; ++c)
            AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, static_cast<std::size_t>(c)));
        AddDataCell(view, CriterionText(row.GetCriterionTension()));
        for (int c = 1; c <= combinations; ++c)
            AddDataCell(view, t.Load(row, c, false));
    });
}

void WriteGeneralTension(const ProfileTables& t)
{
    ResultsView& view = t.m_View;
    const CCapacitySwitches& s = t.m_Switches;
    const bool workingLoad = s.m_iMethod == AnalysisOptions::WORKING_LOAD;
    // Narrowed to the code-based method because the switch alone does not imply it.
    const bool modelPile = s.m_iMethod == AnalysisOptions::CODE_BASED && s.m_bModelPile;
    const bool twoCombinations = s.m_bTwoCombinations;
    // The number of capacity columns, and of load columns under a Eurocode. The six others are
    // level, length, two frictions, ultimate and criterion: EC7 DA1 gives 6 + 2 + 2 = 10 columns,
    // a single-capacity Eurocode table 6 + 1 + 1 = 8, and working load 6 + 1 = 7.
    const int n = twoCombinations ? 2 : 1;
    const std::string force = t.UnitOf(Tarko::DIMENSION_FORCE);
    // Started with as many columns as its rows fill, so that no row ends in an empty column.
    view.m_nCols = 6 + n + (s.m_bEurocode ? n : 0);
    // The column count has to be set before this call, since the table is started from it.
    view.StartTable();

    HeaderRow first, second, units;
    Add(first, view.m_DatumHeader);
    for (const char* text : {kPileLength, kCumulativeFriction, kAverageFriction})
        Add(first, text);
    Add(first, workingLoad ? kUltimate : kNetUltimate);
    // The "Allowable capacity" title is also used outside working load when the pile is stepped or
    // IS 2911 is active.
    Add(first, workingLoad || s.m_bSteppedOrIS2911 ? kAllowable : kDesignResistance, n);
    Add(first, !workingLoad && twoCombinations ? kLeastCombination : kLimitingCriterion);
    if (s.m_bEurocode)
        Add(first, kFactoredLoad, n);
    for (const char* text : {"", "", ShaftSymbol(t), AverageSymbol(t), ""})
        Add(second, text);
    // Adds exactly n cells in either case, so it serves the capacity columns and, under a
    // Eurocode, the factored load columns as well.
    const auto combinationCells = [&](HeaderRow& row) {
        if (twoCombinations)
            Combinations(row, 2);
        else
            Add(row, "");
    };
    combinationCells(second);
    // Blank cell under the criterion column, which has no symbol; the unit row leaves it blank
    // too.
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
        // The marks replace n capacities and one criterion. The friction, ultimate resistance and
        // factored load cells are still written with their values.
        if (modelPile) {
            for (int c = 0; c < n; ++c)
                AddDataCell(view, kModelPileMark);
            AddDataCell(view, kModelPileMark);
        } else {
            // Two combinations are only switched on for a code-based method, so the single cell
            // written here always agrees with n = 1.
            if (workingLoad) {
                AddDataCell(view, t.Force(row.GetAllowableCapTension()));
            } else if (twoCombinations) {
                AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, 0));
                AddDataCell(view, EntryText(view, row.DesignCapTensionCriteria, 1));
            } else {
                // The embedment mark is added only where one design capacity is shown; the two
                // combination cells go without it.
                AddDataCell(view, t.Force(row.GetDesignCapTension()) + t.Mark(index));
            }
            AddDataCell(view, CriterionText(row.GetCriterionTension()));
        }
        // Placed outside the model-pile branch so that the load columns announced in the header
        // are filled for every row.
        if (s.m_bEurocode) {
            if (twoCombinations) {
                AddDataCell(view, t.Load(row, 1, false));
                AddDataCell(view, t.Load(row, 2, false));
            } else {
                // With a single capacity the load is the one for the row's own governing
                // criterion, so it can differ in criterion from level to level. A load that is not
                // negative prints as "N.A." because tension is requested.
                AddDataCell(view, t.Load(row, row.GetCriterionTension(), false));
            }
        }
    });
    CQvtFormat::EndTable(view.m_Markup);
}

} // namespace Davo::CapacityReport
