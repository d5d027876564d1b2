// The bearing-capacity factors of the drained toe levels by soil profile and material factor set, and the Bolton iterations behind them.
#include "app/report/core/ResultsView.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"
#include "app/report/core/ResultsViewStageHelpers.h"
#include "app/document/PileDoc.h"

#include "engine/design/CodeSettings.h"

#include "framework/QvtFormat.h"
#include "support/TextConversion.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using Tarko::CQvtFormat;

constexpr const char* kNoToeLevels = "There are no pile toe levels in any drained material(with Berezantzev/Bolton "
                                     "option) in the given soil profile.";

// The end-bearing method of the drained material of the layer at a level of a soil profile; none
// when the level lies outside the layers, the layer is not drained or its material is missing.
std::optional<int> EndBearingMethodAt(const CPileData& model, int stage, int profile, float level)
{
    const PileGeoLayer* layer = FindLayer(model, stage, profile, model.GetLayerAtLevel(stage, profile, level));
    const PileDrainedMaterial* material = layer == nullptr ? nullptr : FindMaterial<PileDrainedMaterial>(model, *layer);
    if (material == nullptr)
        return std::nullopt;
    return material->GetEBCompMethod();
}

// The levels whose toe bearing comes from a bearing-capacity factor.
bool UsesBearingFactors(std::optional<int> method)
{
    switch (method.value_or(0)) {
    case PileDrainedMaterial::BEREZANTZEV:
    case PileDrainedMaterial::BOLTON:
    case PileDrainedMaterial::IS_2911:
    case PileDrainedMaterial::VESIC: return true;
    default: return false;
    }
}

// The factor sets of a call: with per-set values a level's entry of set m_iSet, else its own value.
struct FactorSet
{
    bool m_bPerSet = false;
    int m_iSet = 0;

    // Entry m_iSet of a per-set list, or the level's value; none when the list holds no such entry.
    std::optional<float> Value(const CLoadResult::CValueList& sets, float single) const
    {
        if (!m_bPerSet)
            return single;
        const auto* entry = FindElement(sets, m_iSet);
        if (entry == nullptr)
            return std::nullopt;
        return static_cast<float>(entry->Get());
    }
    // The level's Bolton history of the set; null when the record holds none for it.
    const CLoadResult::CBoltonPairs* History(const CLoadResult& row) const
    {
        return m_bPerSet ? FindElement(row.BoltonIterationSets, m_iSet) : &row.BoltonIterations;
    }
};

// A factor's cell: the number when shown, "N.A." when not, "-" when the results lack the value.
std::string NqFactorText(const ResultsView& view, std::optional<float> value, bool shown)
{
    if (!value)
        return kMissingValue;
    return shown ? NumberText(view, *value, Tarko::DIMENSION_NONE) : kNotApplicable;
}

// A factor shown when it is not negative; NaN is not.
std::string NonNegativeText(const ResultsView& view, std::optional<float> value)
{
    return NqFactorText(view, value, value && *value >= 0.0f);
}

void WriteNqRow(ResultsView& view, const CPileData& model, int stage, int profile, const FactorSet& set,
                const CLoadResult& row, std::optional<int> method)
{
    const std::optional<float> nq = set.Value(row.NqSets, row.GetNq());
    const bool nqShown = nq && *nq >= 0.0f && method && *method != PileDrainedMaterial::BEREZANTZEV;
    AddDataCell(view, LevelText(view, row));
    AddDataCell(view,
                NumberText(view, PileLengthOfRow(model, stage, profile, row.GetDepth()), Tarko::DIMENSION_LENGTH));
    AddDataCell(view, NqFactorText(view, nq, nqShown));
    // Vesic's Nq* is shown as found, negative or not.
    AddDataCell(view,
                NqFactorText(view, set.Value(row.Nq_starSets, row.GetNq_star()), method == PileDrainedMaterial::VESIC));
    AddDataCell(view, NonNegativeText(view, set.Value(row.AlphaTSets, row.GetAlphaT())));
    AddDataCell(view, NonNegativeText(view, set.Value(row.AkSets, row.GetAk())));
    AddDataCell(view, NonNegativeText(view, set.Value(row.BkSets, row.GetBk())));
}

// Whether the per-set values are written: the code-based Eurocodes, and IS 2911 with its material
// factors on.
bool PerSetValues(const CPileData& model)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    if (options.GetDesignOp() != AnalysisOptions::CODE_BASED)
        return false;
    switch (options.GetDesCode()) {
    case AnalysisOptions::EC7:
    case AnalysisOptions::EC7_UK: return true;
    case AnalysisOptions::IS2911: return Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_bIS2911MaterialFactors;
    default: break;
    }
    return false;
}

} // namespace

void ResultsView::WriteNqDetails(int stage, int section)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    const CStageData* stageData = Varnek::FindStage(model, stage);
    if (stageData == nullptr)
        return;
    CQvtFormat::AddHeader(m_Markup, "Nq Calculation Details", 1, 3);
    CQvtFormat::AddBlankLine(m_Markup);

    const CCapacitySwitches switches = ReadCapacitySwitches(model);
    const bool perSet = PerSetValues(model);
    // DA1 and the UK annex report the first material factor set only.
    const int sets =
        perSet && switches.m_bTwoCombinations ? 1 : model.m_AnalysisOptions.GetNumMaterialDesignFactorSets();
    const std::vector<CSoilProfile>& profiles = stageData->m_SoilProfiles;
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const int profile = static_cast<int>(p);
        const std::span<const CLoadResult> scanned = LoadRowsOf(model, stage, profile, 0);
        const std::span<const CLoadResult> rows = LoadRowsOf(model, stage, profile, section);
        for (int j = 0; j < sets; ++j) {
            const std::string title = "Soil Profile " + Kelm::ToString(profile + 1) + ": " + profiles[p].Name();
            CQvtFormat::AddHeader(m_Markup,
                                  perSet ? title + " - Material Factor Set - " + Kelm::ToString(j + 1) : title, 9, 4);
            // The first cross-section decides whether the profile has toe levels to report.
            bool qualifies = false;
            for (const CLoadResult& row : scanned)
                qualifies = qualifies || UsesBearingFactors(EndBearingMethodAt(model, stage, profile, row.GetDepth()));
            if (!qualifies) {
                CQvtFormat::AddBlankLine(m_Markup);
                CQvtFormat::AddString(m_Markup, kNoToeLevels, 0);
                CQvtFormat::AddBlankLine(m_Markup);
                continue;
            }

            SetColumns(7, {8, 10, 10, 10, 10, 10});
            StartTable();
            AddHeaderRow(*this, {m_DatumHeader, "Davo length", "Nq", "Nq*", "&alpha;<sub>T</sub>", "A<sub>k</sub>",
                                 "B<sub>k</sub>"});
            AddHeaderRow(*this, {m_DatumUnit, UnitLabel(Tarko::DIMENSION_LENGTH), "", "", "", "", ""});
            const FactorSet set{perSet, j};
            bool boltonSeen = false;
            WriteLoadRows(*this, rows, [&](std::size_t, const CLoadResult& row) {
                const std::optional<int> method = EndBearingMethodAt(model, stage, profile, row.GetDepth());
                boltonSeen = boltonSeen || method == PileDrainedMaterial::BOLTON;
                WriteNqRow(*this, model, stage, profile, set, row, method);
            });
            CQvtFormat::EndTable(m_Markup);
            if (boltonSeen) {
                // The signed pile head level; the Bolton tables measure their lengths from the
                // same head as this table.
                const float head = PileLengthOfRow(model, stage, profile, 0.0f);
                WriteBoltonIterations(stage, profile, section, switches.m_iDatumSign, head, perSet, j);
            }
        }
    }
}

// The pile length of each level comes from the capacity section's pile-length helper, as in the Nq
// table above it, so the datum sign and reference level of the interface are not needed.
void ResultsView::WriteBoltonIterations(int stage, int profile, int section, int, float, bool perSet, int set)
{
    if (m_pDoc == nullptr)
        return;
    const CPileData& model = m_pDoc->m_PileData;
    CQvtFormat::AddBlankLine(m_Markup);
    CQvtFormat::AddHeader(m_Markup, "Iteration Details for Nq Calculation by Bolton Method", 1, 4);
    CQvtFormat::AddBlankLine(m_Markup);

    const FactorSet factorSet{perSet, set};
    for (const CLoadResult& row : LoadRowsOf(model, stage, profile, section)) {
        if (EndBearingMethodAt(model, stage, profile, row.GetDepth()) != PileDrainedMaterial::BOLTON)
            continue;
        // A level whose Nq is known to be negative found none; an unknown one (NaN, or a set the
        // results lack) is shown with what the history holds.
        const std::optional<float> nq = factorSet.Value(row.NqSets, row.GetNq());
        if (nq && *nq < 0.0f)
            continue;
        // The heading gives the length in metres, whatever the display units.
        const double length = PileLengthOfRow(model, stage, profile, row.GetDepth());
        CQvtFormat::AddHeader(m_Markup, Kelm::Format("Davo Length : %f m", length), 9, 4);
        SetColumns(3, {6, 10, 10});
        StartTable();
        AddHeaderRow(*this, {"Iteration", "Phi", "Nq"});
        if (const CLoadResult::CBoltonPairs* history = factorSet.History(row)) {
            for (std::size_t k = 0; k < history->size(); ++k) {
                StartDataRow(static_cast<int>(k));
                CQvtFormat::AddTableData(m_Markup, Kelm::Format("%d", static_cast<int>(k) + 1),
                                         Davo::StageReport::kTextCell, 1, 1, true);
                AddDataCell(*this, NumberText(*this, (*history)[k].first, Tarko::DIMENSION_NONE));
                AddDataCell(*this, NumberText(*this, (*history)[k].second, Tarko::DIMENSION_NONE));
                EndDataRow();
            }
        } else {
            StartDataRow(0);
            for (int cell = 0; cell < 3; ++cell)
                AddDataCell(*this, kMissingValue);
            EndDataRow();
        }
        CQvtFormat::EndTable(m_Markup);
        CQvtFormat::AddBlankLine(m_Markup);
    }
}
