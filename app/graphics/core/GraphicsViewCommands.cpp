// The graphics view's commands: what each series, preset, settlement and radius command shows and does, the settlement family's context menu, and the Length Wizard.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/CapacityResultRows.h"
#include "app/document/PileDoc.h"
#include "app/ui/core/CommandIds.h"

#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using Varnek::FindElement;

using namespace Davo::Commands;

// The conditions the commands are enabled under, or-ed together; each read from the model when asked.
enum TERM : unsigned {
    RESULTS = 1u << 0,         // the model holds results
    CAPACITY = 1u << 1,        // capacity is analysed
    PROFILE_RESULTS = 1u << 2, // the current stage's results hold a soil-profile result
    SECTION_RESULTS = 1u << 3, // the chosen soil profile's result holds a cross-section result
    SOLID = 1u << 4,
    HOLLOW = 1u << 5,
    AUTO_PLUGGING = 1u << 6,
    WORKING_LOAD = 1u << 7, // the working load method
    DESIGN = 1u << 8,       // any other method
    NOT_IS2911 = 1u << 9,
    UNIFORM = 1u << 10,     // the chosen cross-section is uniform: flagged so, or one width from head to toe
    UDL_ROWS = 1u << 11,    // the current stage holds two UDL surcharges or more
    STRESS_ROWS = 1u << 12, // ... two stress increments or more
};

bool Hold(unsigned terms, unsigned needed) { return (terms & needed) == needed; }

// How a series command shows its check mark.
enum CHECK {
    CHECK_WHEN_ENABLED, // enabled under all its terms, the mark its flag; else disabled, the mark untouched
    CHECK_FLAG, // under its terms but capacity, the mark its flag, enabled with capacity; else disabled, untouched
};

using Flag = bool CGraphicsView::*;

struct CSeries
{
    int m_nID;
    Flag m_pFlag;
    Flag m_pSecond; // toggled with the first; it decides the check mark; null for none
    unsigned m_nEnable;
    CHECK m_eCheck;
};

constexpr unsigned kCapacityResults = RESULTS | PROFILE_RESULTS | CAPACITY;

const std::vector<CSeries> kSeries = {
    {ID_SERIES_VERT_EFF, &CGraphicsView::m_bVertEff, nullptr, RESULTS | CAPACITY, CHECK_WHEN_ENABLED},
    {ID_SERIES_HORZ_EFF, &CGraphicsView::m_bHorzEff, nullptr, RESULTS | CAPACITY, CHECK_WHEN_ENABLED},
    {ID_SERIES_WATER, &CGraphicsView::m_bWater, nullptr, CAPACITY, CHECK_WHEN_ENABLED},
    {ID_SERIES_COHESION, &CGraphicsView::m_bCohesion, nullptr, RESULTS | CAPACITY, CHECK_WHEN_ENABLED},
    {ID_SERIES_UDL_SURCHARGES, &CGraphicsView::m_bUDLSurcharges, nullptr, UDL_ROWS, CHECK_WHEN_ENABLED},
    {ID_SERIES_STRESS_INCREMENT, &CGraphicsView::m_bStressIncrement, &CGraphicsView::m_bStressIncrement2, STRESS_ROWS,
     CHECK_WHEN_ENABLED},
    {ID_SERIES_UNIT_FRICTION, &CGraphicsView::m_bUnitFriction, nullptr,
     RESULTS | PROFILE_RESULTS | SECTION_RESULTS | NOT_IS2911 | UNIFORM, CHECK_WHEN_ENABLED},
    {ID_SERIES_INTERNAL_FRICTION, &CGraphicsView::m_bIntFric, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_EXTERNAL_FRICTION, &CGraphicsView::m_bExtFric, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_TOTAL_FRICTION, &CGraphicsView::m_bCumulFric, nullptr, kCapacityResults, CHECK_FLAG},
    {ID_SERIES_TOTAL_FRICTION_TENSION, &CGraphicsView::m_bCumulFricTension, nullptr, kCapacityResults, CHECK_FLAG},
    {ID_SERIES_END_BEARING, &CGraphicsView::m_bEndBear, nullptr, kCapacityResults | SOLID, CHECK_FLAG},
    {ID_SERIES_WALL_END_BEARING, &CGraphicsView::m_bWallEnd, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_PLUG_END_BEARING, &CGraphicsView::m_bPlugEB, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_PLUGGED, &CGraphicsView::m_bPlugged, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_UNPLUGGED, &CGraphicsView::m_bUnplugged, nullptr, kCapacityResults | HOLLOW, CHECK_FLAG},
    {ID_SERIES_UNPLUGGED_AUTO, &CGraphicsView::m_bUnpluggedAuto, nullptr, kCapacityResults | HOLLOW | AUTO_PLUGGING,
     CHECK_FLAG},
    {ID_SERIES_ULTIMATE_COMPRESSION, &CGraphicsView::m_bUltLoadComp, nullptr, kCapacityResults, CHECK_FLAG},
    {ID_SERIES_WORKING_COMPRESSION, &CGraphicsView::m_bWorkLoad, nullptr, kCapacityResults | WORKING_LOAD, CHECK_FLAG},
    {ID_SERIES_DESIGN_COMPRESSION, &CGraphicsView::m_bDesLoad, nullptr, kCapacityResults | DESIGN, CHECK_FLAG},
    {ID_SERIES_ULTIMATE_TENSION, &CGraphicsView::m_bUltLoadTens, nullptr, kCapacityResults, CHECK_FLAG},
    {ID_SERIES_WORKING_TENSION, &CGraphicsView::m_bWorkTens, nullptr, kCapacityResults | WORKING_LOAD, CHECK_FLAG},
    {ID_SERIES_DESIGN_TENSION, &CGraphicsView::m_bDesTens, nullptr, kCapacityResults | DESIGN, CHECK_FLAG},
};

// A member of a preset's group: switched on by the preset when its terms hold.
struct CMember
{
    Flag m_pFlag;
    unsigned m_nValue;
};

struct CPreset
{
    int m_nID;
    std::vector<CMember> m_Members;
    unsigned m_nEnable;
};

constexpr unsigned kResultsProfile = RESULTS | PROFILE_RESULTS;

const std::vector<CPreset> kPresets = {
    {ID_PRESET_INPUT_DATA,
     {{&CGraphicsView::m_bVertEff, CAPACITY},
      {&CGraphicsView::m_bHorzEff, CAPACITY},
      {&CGraphicsView::m_bCohesion, CAPACITY},
      {&CGraphicsView::m_bWater, CAPACITY},
      {&CGraphicsView::m_bUDLSurcharges, UDL_ROWS},
      {&CGraphicsView::m_bStressIncrement, STRESS_ROWS},
      {&CGraphicsView::m_bStressIncrement2, STRESS_ROWS}},
     RESULTS | CAPACITY},
    // The preset switches on what the series' own commands could: the unit friction under the
    // terms of its command.
    {ID_PRESET_SKIN_FRICTION,
     {{&CGraphicsView::m_bUnitFriction, kResultsProfile | SECTION_RESULTS | NOT_IS2911 | UNIFORM},
      {&CGraphicsView::m_bIntFric, kResultsProfile | HOLLOW},
      {&CGraphicsView::m_bExtFric, kResultsProfile | HOLLOW},
      {&CGraphicsView::m_bCumulFric, kResultsProfile},
      {&CGraphicsView::m_bCumulFricTension, kResultsProfile}},
     kCapacityResults},
    {ID_PRESET_END_BEARING,
     {{&CGraphicsView::m_bEndBear, kResultsProfile | SOLID},
      {&CGraphicsView::m_bWallEnd, kResultsProfile | HOLLOW},
      {&CGraphicsView::m_bPlugEB, kResultsProfile | HOLLOW}},
     kCapacityResults},
    {ID_PRESET_PLUGGED,
     {{&CGraphicsView::m_bPlugged, kResultsProfile | HOLLOW},
      {&CGraphicsView::m_bUnplugged, kResultsProfile | HOLLOW},
      {&CGraphicsView::m_bUnpluggedAuto, kResultsProfile | HOLLOW | AUTO_PLUGGING}},
     kCapacityResults | HOLLOW},
    {ID_PRESET_COMPRESSION,
     {{&CGraphicsView::m_bUltLoadComp, kResultsProfile},
      {&CGraphicsView::m_bWorkLoad, kResultsProfile | WORKING_LOAD},
      {&CGraphicsView::m_bDesLoad, kResultsProfile | DESIGN}},
     kCapacityResults},
    {ID_PRESET_TENSION,
     {{&CGraphicsView::m_bUltLoadTens, kResultsProfile},
      {&CGraphicsView::m_bWorkTens, kResultsProfile | WORKING_LOAD},
      {&CGraphicsView::m_bDesTens, kResultsProfile | DESIGN}},
     kCapacityResults},
};

// The settlement series of one bit each, with their context-menu texts, in the menu's order.
struct CSettlementSeries
{
    int m_nID;
    std::size_t m_nBit;
    const char* m_sMenuText;
};
const CSettlementSeries kSettlementSeries[] = {
    {ID_SERIES_SHAFT_FRICTION, 2, "&Shaft skin friction"},
    {ID_SERIES_PILE_STRESS, 3, "Davo s&tress"},
    {ID_SERIES_PILE_DISPLACEMENT, 4, "Davo &displacement"},
    {ID_SERIES_LIMITING_FRICTION, 1, "&Limiting shaft skin friction"},
};

// The bit of the first radius; radius i has bit kFirstRadiusBit + i.
constexpr std::size_t kFirstRadiusBit = CPileDoc::kFixedSeries;
constexpr int kMaxRadiusCommands = ID_SOIL_DISPLACEMENT_LAST - ID_SOIL_DISPLACEMENT_FIRST + 1;

// The row of a table with the command id, or null.
template <class Rows>
const auto* FindRow(const Rows& rows, int id)
{
    const auto found = std::ranges::find(rows, id, &std::ranges::range_value_t<Rows>::m_nID);
    return found == std::ranges::end(rows) ? nullptr : &*found;
}

bool IsRadiusCommand(int id) { return id >= ID_SOIL_DISPLACEMENT_FIRST && id <= ID_SOIL_DISPLACEMENT_LAST; }

std::size_t RadiusBit(int id) { return kFirstRadiusBit + static_cast<std::size_t>(id - ID_SOIL_DISPLACEMENT_FIRST); }

// The document's visibility bits may be shorter than the series (two entries once results are
// deleted): a bit beyond them reads clear (CGraphicsView::SeriesShown) and is never written.
void SetBit(CPileDoc& doc, std::size_t bit, bool value)
{
    if (bit < doc.m_SettlementSeriesVisible.size())
        doc.m_SettlementSeriesVisible[bit] = value;
}

// The terms that hold now; profile: the chosen soil profile's result of the current stage, or null.
unsigned Terms(const CGraphicsView& view, const CSoilProfileResult* profile)
{
    const CPileData& model = *view.m_pPileData;
    const PileGeometry& pile = model.m_PileGeometry;
    const CStageResults* results = FindElement(model.m_StageResults, model.m_iCurrentStage);
    const CStageData* stage = Varnek::FindStage(model, model.m_iCurrentStage);
    const CPileCrossSectionDim* section = FindElement(pile.GetPileDimArray(), view.m_iCrossSection);
    unsigned terms = 0;
    const auto add = [&terms](bool holds, unsigned term) {
        if (holds)
            terms |= term;
    };
    add(model.HasResults(), RESULTS);
    add(model.m_AnalysisOptions.GetCalcCapacity(), CAPACITY);
    add(results && !results->m_SoilProfileResults.empty(), PROFILE_RESULTS);
    add(profile && !profile->m_SectionResults.empty(), SECTION_RESULTS);
    add(pile.GetSolid() != 0, SOLID);
    add(pile.GetSolid() == 0, HOLLOW);
    add(pile.GetAutoPlugging() != 0, AUTO_PLUGGING);
    add(model.m_AnalysisOptions.GetDesignOp() == AnalysisOptions::WORKING_LOAD, WORKING_LOAD);
    add(model.m_AnalysisOptions.GetDesignOp() != AnalysisOptions::WORKING_LOAD, DESIGN);
    add(!model.IsIS2911Active(), NOT_IS2911);
    // Reading a model turns a uniform solid section into a table of one pair, which is as uniform.
    add(section && (section->IsUniformSection() || section->NumVaryingCrossSections() == 1), UNIFORM);
    add(stage && stage->m_UDLSurcharges.size() >= 2, UDL_ROWS);
    add(stage && stage->m_StressIncrements.size() >= 2, STRESS_ROWS);
    return terms;
}

// A name of the model as a menu text: every "&" shows as itself.
std::string LiteralText(const std::string& name)
{
    std::string text;
    for (const char c : name)
        text.append(c == '&' ? "&&" : std::string(1, c));
    return text;
}

bool AnySet(const CGraphicsView& view, const CPreset& preset)
{
    return std::any_of(preset.m_Members.begin(), preset.m_Members.end(),
                       [&view](const CMember& member) { return view.*member.m_pFlag; });
}

} // namespace

unsigned CGraphicsView::CommandTerms() const
{
    const int stage = m_pPileData->m_iCurrentStage;
    return Terms(*this, stage >= 0 ? ChosenProfileResult(static_cast<std::size_t>(stage)) : nullptr);
}

const std::vector<int>& CGraphicsView::Commands()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const CSeries& row : kSeries)
            all.push_back(row.m_nID);
        for (const CPreset& row : kPresets)
            all.push_back(row.m_nID);
        for (const CSettlementSeries& row : kSettlementSeries)
            all.push_back(row.m_nID);
        all.push_back(ID_SOIL_DISPLACEMENT);
        for (int id = ID_SOIL_DISPLACEMENT_FIRST; id <= ID_SOIL_DISPLACEMENT_LAST; ++id)
            all.push_back(id);
        all.push_back(ID_LENGTH_WIZARD);
        return all;
    }();
    return ids;
}

bool CGraphicsView::IsViewCommand(int id)
{
    return std::find(Commands().begin(), Commands().end(), id) != Commands().end();
}

CGraphicsView::CCommandState CGraphicsView::CommandState(int id) const
{
    const unsigned terms = CommandTerms();
    if (const CSeries* series = FindRow(kSeries, id)) {
        const bool flag = this->*(series->m_pSecond ? series->m_pSecond : series->m_pFlag);
        if (series->m_eCheck == CHECK_WHEN_ENABLED)
            return Hold(terms, series->m_nEnable) ? CCommandState{true, flag} : CCommandState{};
        return Hold(terms, series->m_nEnable & ~CAPACITY) ? CCommandState{Hold(terms, CAPACITY), flag}
                                                          : CCommandState{};
    }
    if (const CPreset* preset = FindRow(kPresets, id))
        return {Hold(terms, preset->m_nEnable), AnySet(*this, *preset)};
    if (id == ID_LENGTH_WIZARD)
        return {Hold(terms, RESULTS), std::nullopt};

    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const bool settlement = Hold(terms, RESULTS) && options.GetCalcSettlements();
    const std::size_t radii = m_pPileData->m_DisplacementRadii.size();
    const bool continuum =
        settlement && options.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC && radii >= 1;
    if (const CSettlementSeries* series = FindRow(kSettlementSeries, id))
        return {settlement, SeriesShown(series->m_nBit)};
    if (id == ID_SOIL_DISPLACEMENT) {
        bool any = false;
        for (std::size_t bit = kFirstRadiusBit; bit < kFirstRadiusBit + radii; ++bit)
            any = any || SeriesShown(bit);
        return {continuum, any};
    }
    // An item past the model's radii has no radius to show.
    if (IsRadiusCommand(id))
        return {continuum && RadiusBit(id) < kFirstRadiusBit + radii, SeriesShown(RadiusBit(id))};
    return {};
}

CGraphicsView::CCommandState CGraphicsView::ContextMenuState(int id) const
{
    if (const CSettlementSeries* series = FindRow(kSettlementSeries, id))
        return {id == ID_SERIES_LIMITING_FRICTION || m_pPileData->HasResults(), SeriesShown(series->m_nBit)};
    return CommandState(id);
}

bool CGraphicsView::OnCommand(int id)
{
    if (id == ID_LENGTH_WIZARD) {
        if (m_RunLengthWizard)
            m_RunLengthWizard(*m_pDoc, m_pPileData->m_iCurrentStage, m_iSoilProfile, m_iCrossSection);
        return false;
    }
    const CSeries* series = FindRow(kSeries, id);
    const CPreset* preset = FindRow(kPresets, id);
    if (series || preset) {
        // The capacity family replaces the settlement series.
        m_bSettlementPlot = false;
        std::fill(m_pDoc->m_SettlementSeriesVisible.begin(), m_pDoc->m_SettlementSeriesVisible.end(), false);
    }
    if (series) {
        this->*series->m_pFlag = !(this->*series->m_pFlag);
        if (series->m_pSecond)
            this->*series->m_pSecond = !(this->*series->m_pSecond);
        return true;
    }
    if (preset) {
        const bool clear = AnySet(*this, *preset);
        const unsigned terms = CommandTerms();
        for (const CMember& member : preset->m_Members)
            this->*member.m_pFlag = !clear && Hold(terms, member.m_nValue);
        return true;
    }

    const CSettlementSeries* settlement = FindRow(kSettlementSeries, id);
    if (!settlement && id != ID_SOIL_DISPLACEMENT && !IsRadiusCommand(id))
        return false;
    // The settlement family replaces the capacity series.
    m_bSettlementPlot = true;
    ClearSeriesFlags();
    if (settlement) {
        SetBit(*m_pDoc, settlement->m_nBit, !SeriesShown(settlement->m_nBit));
    } else if (IsRadiusCommand(id)) {
        SetBit(*m_pDoc, RadiusBit(id), !SeriesShown(RadiusBit(id)));
    } else {
        const std::size_t end = kFirstRadiusBit + m_pPileData->m_DisplacementRadii.size();
        bool all = true;
        for (std::size_t bit = kFirstRadiusBit; bit < end; ++bit)
            all = all && SeriesShown(bit);
        for (std::size_t bit = kFirstRadiusBit; bit < end; ++bit)
            SetBit(*m_pDoc, bit, !all);
    }
    return true;
}

std::vector<CGraphicsView::CMenuEntry> CGraphicsView::ContextMenu() const
{
    std::vector<CMenuEntry> entries;
    if (!m_bSettlementPlot)
        return entries;
    for (const CSettlementSeries& series : kSettlementSeries) {
        const CCommandState state = ContextMenuState(series.m_nID);
        entries.push_back({series.m_nID, series.m_sMenuText, state.m_bEnabled, state.m_bChecked.value_or(false)});
    }
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    if (!m_pPileData->HasResults() || !options.GetCalcSettlements() ||
        options.GetSettlementCalcMethod() != AnalysisOptions::ELASTIC_PLASTIC)
        return entries;
    // One entry per radius that has a command and a name.
    const std::vector<std::string>& names = m_pDoc->m_SettlementSeriesNames;
    const std::size_t named = names.size() > kFirstRadiusBit ? names.size() - kFirstRadiusBit : 0;
    const std::size_t count =
        std::min({m_pPileData->m_DisplacementRadii.size(), static_cast<std::size_t>(kMaxRadiusCommands), named});
    for (std::size_t i = 0; i < count; ++i) {
        const int id = ID_SOIL_DISPLACEMENT_FIRST + static_cast<int>(i);
        const CCommandState state = ContextMenuState(id);
        entries.push_back(
            {id, LiteralText(names[kFirstRadiusBit + i]), state.m_bEnabled, state.m_bChecked.value_or(false)});
    }
    return entries;
}
