// CPileData: post-load processing and upgrade of older models, cyclic sub-stages and envelope results.
#include "engine/model/PileData.h"

#include "engine/model/MaterialReferences.h"
#include "engine/model/PileSoilResults.h"
#include "engine/model/TZBasePressure.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- Post-load processing ----

// Message texts of the processing, shown as they are.
constexpr const char* kDatumMessage =
    "This file contains datum which is not supported in this version. The datum information will be changed.";
constexpr const char* kThermalRowsMessage =
    "This file is written with an older version. Thermal load is now moved in to a separate dialog, hence, the "
    "thermal records are deleted in the Applied loads' table. Results if any, will be deleted and the file has to "
    "be re-analysed.";
constexpr const char* kUndefinedMaterialsMessage =
    "Some soil layers are having undefined material references. These have been reset to Air/Void material. "
    "Please review the data.";
constexpr const char* kInternalNSFMessage =
    "This file seems to have been written by a older version of pile that uses incorrect calculation procedure "
    "for evaluation of internal negative skin friction.The results from this version will be deleted.";

// The caller passes the zero-based position in m_StageResults, so the first stage is reported as
// stage 0, in step with the sub-stage names built further down.
std::string IncompleteResultsMessage(int stage)
{
    return "The results of stage " + std::to_string(stage) +
           " in this file hold no soil profile results: the results are incomplete and have been deleted. The "
           "file has to be re-analysed.";
}

// Reports a message unless the processing runs silently.
class CReporter
{
public:
    // The model is held by reference, so a reporter must not outlive it; here it lives only for
    // one ProcessData call.
    CReporter(const CPileData& model, bool silent) : m_Model(model), m_bSilent(silent) {}

    void Message(const std::string& text) const
    {
        // Silence drops the message only. The change the message tells of has been or will be made
        // by the caller either way.
        if (!m_bSilent)
            m_Model.GetUserPrompt().Message(text);
    }

private:
    const CPileData& m_Model;
    bool m_bSilent;
};

// Visits stage by stage, profile by profile and layer by layer in stored order. The layer is
// passed by reference so that the visitor can re-point it in place; the visitor must not add or
// remove stages, profiles or layers, as that would invalidate the running loops.
template <class Visit>
void ForEachLayer(std::vector<CStageData>& stages, Visit visit)
{
    for (CStageData& stage : stages)
        for (CSoilProfile& profile : stage.m_SoilProfiles)
            for (PileGeoLayer& layer : profile.m_Layers)
                visit(layer);
}

// The range can only grow: with 3 to 5 stored, reference 8 gives 3 to 8, and reference 4 changes
// nothing. Ids that are no longer in a list therefore stay inside the range.
void WidenCurveIdRange(CurveIdRange& range, int reference)
{
    range.m_iLowest = std::min(range.m_iLowest, reference);
    range.m_iHighest = std::max(range.m_iHighest, reference);
}

// Widens the ranges already stored in the model instead of recomputing them, so an empty curve
// list leaves its range as it was.
void UpdateCurveIdRanges(CPileData& model)
{
    for (const Tarko::Data::GeoCurve& curve : model.m_NqPhiCurves)
        WidenCurveIdRange(model.m_NqPhiCurveIds, curve.GetRef());
    for (const GeoPileCurve& curve : model.m_UserTZCurves)
        WidenCurveIdRange(model.m_UserTZCurveIds, curve.m_Curve.GetRef());
    for (const GeoPileCurve& curve : model.m_UserTipLoadCurves)
        WidenCurveIdRange(model.m_UserTipLoadCurveIds, curve.m_Curve.GetRef());
}

void ReplaceUnsupportedDatum(CPileData& model, const CReporter& reporter)
{
    // Each unsupported datum is replaced by the supported one of its kind: a depth below mudline
    // becomes a depth, a user-defined one an elevation. Any other datum returns early, without a
    // message.
    AnalysisOptions& options = model.m_AnalysisOptions;
    if (options.GetDatum() == AnalysisOptions::DEPTH_MUDLINE)
        options.SetDatum(AnalysisOptions::DEPTH);
    else if (options.GetDatum() == AnalysisOptions::USER_DEF)
        options.SetDatum(AnalysisOptions::ELEVATION);
    else
        return;
    reporter.Message(kDatumMessage);
}

// The limiting shaft friction of old files belongs to the first soil-profile result. Without a
// stage result there is nothing it could describe, so it is dropped.
void MoveLegacyLimitingShaftFriction(CPileData& model)
{
    if (model.m_LegacyLimitingShaftFriction.empty())
        return;
    // The list goes to the first profile of the first stage and replaces what that profile held. A
    // profile entry added here also lets the first stage pass the check for missing soil-profile
    // results at the end of ProcessData.
    if (!model.m_StageResults.empty()) {
        std::vector<CSoilProfileResult>& profiles = model.m_StageResults.front().m_SoilProfileResults;
        if (profiles.empty())
            profiles.emplace_back();
        profiles.front().m_LimitingShaftFriction.assign(model.m_LegacyLimitingShaftFriction.begin(),
                                                        model.m_LegacyLimitingShaftFriction.end());
    }
    // Cleared whether or not it was moved, so that a second run of the processing finds nothing to
    // move and cannot overwrite newer results.
    model.m_LegacyLimitingShaftFriction.clear();
}

// Takes over just the total-stress side of the combined record. No factor lists are set here,
// which is why CompleteFactorSets has to run after the split.
PileUndrainedMaterial UndrainedFromCombined(const PileMaterial& combined)
{
    PileUndrainedMaterial material(0);
    material.SetName(combined.Name());
    material.SetUnitWeight(combined.GetUnitWeight());
    material.SetMFSoilStrength(combined.GetMFSoilStrength());
    material.SetCuTop(combined.GetCuTop());
    material.SetCuBase(combined.GetCuBase());
    // The undrained record has one method field for skin friction and one for end bearing; the
    // combined record's values for them are passed on unchanged.
    material.SetSFCompMethod(combined.GetAPI());
    material.SetAlpha(combined.GetAlpha());
    material.SetLSFTotalType(combined.GetLSFTotalType());
    material.SetLSFTotal(combined.GetLSFTotal());
    material.SetEBCompMethod(combined.GetEndBearing());
    material.SetNc(combined.GetNc());
    material.SetLEBTotalSpec(combined.IsLEBTotal());
    material.SetLEBTotal(combined.GetLEBTotal());
    return material;
}

// K at the layer top and base keep their defaults: the combined record's values never applied.
PileDrainedMaterial DrainedFromCombined(const PileMaterial& combined)
{
    PileDrainedMaterial material(0);
    material.SetName(combined.Name());
    material.SetUnitWeight(combined.GetUnitWeight());
    material.SetMFSoilStrength(combined.GetMFSoilStrength());
    // The combined record holds a flag where the drained one holds a method: any non-zero value
    // selects the earth pressure method, 0 the beta method.
    material.SetSFCompMethod(combined.GetBetaMeth() != 0 ? PileDrainedMaterial::EARTH_PRESSURE
                                                         : PileDrainedMaterial::BETA);
    material.SetBeta(combined.GetBeta());
    material.SetDelta(combined.GetDelta());
    material.SetHoriEff(combined.GetHoriEff());
    material.SetK(combined.GetK());
    material.SetLSFEffType(combined.GetLSFEffType());
    material.SetLSFEff(combined.GetLSFEff());
    material.SetEBCompMethod(combined.GetBolton());
    material.SetNq(combined.GetNq());
    material.SetPhi(combined.GetPhi());
    material.SetPhiD(combined.GetPhiD());
    material.SetPhiCv(combined.GetPhiCv());
    material.SetId(combined.GetId());
    material.SetLEBEffSpec(combined.IsLEBEff());
    material.SetLEBEff(combined.GetLEBEff());
    material.SetNonLinear(combined.GetNonLinear());
    return material;
}

// Each combined material becomes an undrained or a drained material (or air/void), and every layer
// of every stage that names one is re-pointed. Layers naming no combined material are left for the
// check of undefined references.
void SplitCombinedMaterials(CPileData& model)
{
    // Keeps one entry per combined material, in the same order, because the layers are looked up
    // by position. With both new lists empty, the materials undrained, drained, undrained give
    // (UNDRAINED, 1), (DRAINED, 1), (UNDRAINED, 2), and a layer naming 3 ends up at undrained
    // material 2.
    std::vector<std::pair<int, int>> mapped; // per combined material: (kind, 1-based number)
    mapped.reserve(model.m_Materials.size());
    for (const PileMaterial& combined : model.m_Materials) {
        switch (combined.GetType()) {
        case PileGeoLayer::UNDRAINED:
            // The number is the list's size after the append, which makes it 1-based and keeps it
            // right when the list already held materials before the split.
            model.m_UndrainedMaterials.push_back(UndrainedFromCombined(combined));
            mapped.emplace_back(PileGeoLayer::UNDRAINED, static_cast<int>(model.m_UndrainedMaterials.size()));
            break;
        case PileGeoLayer::DRAINED:
            model.m_DrainedMaterials.push_back(DrainedFromCombined(combined));
            mapped.emplace_back(PileGeoLayer::DRAINED, static_cast<int>(model.m_DrainedMaterials.size()));
            break;
        case PileGeoLayer::AIR_VOID: mapped.emplace_back(PileGeoLayer::AIR_VOID, 0); break;
        default:
            // Not a kind the record knows: layers naming it become undefined references.
            mapped.emplace_back(0, 0);
            break;
        }
    }
    // After this pass a layer's number counts within the list of its own kind and no longer within
    // m_Materials. Running the split again on the same model would read the new numbers as old
    // ones, so it must be asked for only while layers still name combined materials.
    ForEachLayer(model.m_Stages, [&](PileGeoLayer& layer) {
        const int reference = layer.GetMaterial();
        // Material numbers are 1-based: 0, negative numbers and numbers past the list name no
        // combined material.
        if (reference < 1 || reference > static_cast<int>(mapped.size()))
            return;
        const std::size_t index = static_cast<std::size_t>(reference - 1);
        layer.SetMaterialType(mapped[index].first);
        layer.SetMaterial(mapped[index].second);
        // The skin friction flag was kept per material and is now kept per layer, so it is copied
        // to each layer that names the material. It is read from the combined record by the old
        // index, not by the new number.
        layer.SetNegSF(model.m_Materials[index].IsSFPositive());
    });
}

// A factor list with at least `count` entries, the new ones 1.0 (no factoring), its first entry 1.0.
template <class Material, class GetSize, class SetSize, class SetFactor>
void PadFactorList(Material& material, int count, GetSize getSize, SetSize setSize, SetFactor setFactor)
{
    // With 2 entries and a count of 4, entries 2 and 3 are set to 1.0 and entry 1 is not written.
    // A list longer than count keeps its length. Entry 0 is written in each case, so the list must
    // not end up empty; the callers see to that by resetting materials with an empty list first.
    const int size = (material.*getSize)();
    if (size < count) {
        (material.*setSize)(count);
        for (int set = size; set < count; ++set)
            (material.*setFactor)(set, 1.0f);
    }
    (material.*setFactor)(0, 1.0f);
}

// The three lists are padded only if each already has an entry. One empty list sends the whole
// material to ResetMaterialFactorSets, so that the lists do not end up with different numbers of
// sets.
void CompleteFactorLists(PileDrainedMaterial& material, int count)
{
    if (material.GetQbFactorArraySize() == 0 || material.GetQsFactorArraySize() == 0 ||
        material.GetNqFactorArraySize() == 0) {
        material.ResetMaterialFactorSets(count);
        return;
    }
    PadFactorList(material, count, &PileDrainedMaterial::GetQbFactorArraySize,
                  &PileDrainedMaterial::SetQbFactorArraySize, &PileDrainedMaterial::SetQbFactor);
    PadFactorList(material, count, &PileDrainedMaterial::GetQsFactorArraySize,
                  &PileDrainedMaterial::SetQsFactorArraySize, &PileDrainedMaterial::SetQsFactor);
    PadFactorList(material, count, &PileDrainedMaterial::GetNqFactorArraySize,
                  &PileDrainedMaterial::SetNqFactorArraySize, &PileDrainedMaterial::SetNqFactor);
}

// The same rule as for drained materials, with the Nc list in place of the Nq list.
void CompleteFactorLists(PileUndrainedMaterial& material, int count)
{
    if (material.GetQbFactorArraySize() == 0 || material.GetQsFactorArraySize() == 0 ||
        material.GetNcFactorArraySize() == 0) {
        material.ResetMaterialFactorSets(count);
        return;
    }
    PadFactorList(material, count, &PileUndrainedMaterial::GetQbFactorArraySize,
                  &PileUndrainedMaterial::SetQbFactorArraySize, &PileUndrainedMaterial::SetQbFactor);
    PadFactorList(material, count, &PileUndrainedMaterial::GetQsFactorArraySize,
                  &PileUndrainedMaterial::SetQsFactorArraySize, &PileUndrainedMaterial::SetQsFactor);
    PadFactorList(material, count, &PileUndrainedMaterial::GetNcFactorArraySize,
                  &PileUndrainedMaterial::SetNcFactorArraySize, &PileUndrainedMaterial::SetNcFactor);
}

// A load row with fewer action factors than sets gets 1.0 for the missing ones; its own stay.
void PadActionFactors(CPileSoilInterfaceData& row, int count)
{
    // This has to be a copy taken before the reset, because the row's own factors are rewritten
    // from it afterwards. For a row holding 1.35 and 1.5 and a count of 3, sets 0 and 1 get their
    // values back and set 2 keeps what the reset gave it.
    const std::vector<double> factors = row.GetLoadFactorVector();
    if (static_cast<int>(factors.size()) >= count)
        return;
    row.ResetActionFactors(count);
    for (std::size_t set = 0; set < factors.size(); ++set)
        row.SetLoadFactorSet(static_cast<int>(set), factors[set]);
}

void CompleteFactorSets(CPileData& model, bool reset)
{
    // A requested reset replaces the completion altogether: the factors read with the model are
    // not looked at.
    if (reset) {
        model.ResetMaterialFactorSets();
        model.ResetActionFactorSets();
        return;
    }
    const int materialSets = model.GetNumMaterialFactorSets();
    // Without a material factor set there is no length to pad to, and the lists are left alone.
    // The action factors need no such test, since PadActionFactors returns at once for a count of
    // 0.
    if (materialSets >= 1) {
        for (PileDrainedMaterial& material : model.m_DrainedMaterials)
            CompleteFactorLists(material, materialSets);
        for (PileUndrainedMaterial& material : model.m_UndrainedMaterials)
            CompleteFactorLists(material, materialSets);
    }
    const int actionSets = model.GetNumActionFactorSets();
    for (CStageData& stage : model.m_Stages)
        for (CPileSoilInterfaceData& row : stage.m_AppliedLoads)
            PadActionFactors(row, actionSets);
}

template <class Record>
void NameUnnamed(std::vector<Record>& records, const std::string& prefix)
{
    // The position counts named records too. With the prefix "Load " and the names A, empty,
    // empty, the unnamed ones become "Load 2" and "Load 3". Existing names are not changed, so
    // repeated calls are harmless, but a generated name is not compared with the entered ones.
    int position = 0;
    for (Record& record : records) {
        ++position;
        if (record.Name().empty())
            record.SetName(prefix + std::to_string(position));
    }
}

// True when a row was removed.
bool RemoveThermalRows(CPileData& model)
{
    bool removed = false;
    for (CStageData& stage : model.m_Stages) {
        auto& rows = stage.m_AppliedLoads;
        // The remaining rows keep their order. The comparison with rows.end() has to come before
        // the erase, which invalidates both iterators.
        const auto end = std::remove_if(rows.begin(), rows.end(), [](const CPileSoilInterfaceData& row) {
            return row.GetLoadType() == CPileSoilInterfaceData::THERMAL;
        });
        removed = removed || end != rows.end();
        rows.erase(end, rows.end());
    }
    return removed;
}

void ReplaceIS2911Methods(CPileData& model, const CReporter& reporter)
{
    if (Varnek::IS2911MethodsApply(model.m_AnalysisOptions))
        return;
    // The names are collected before the loops below, since these replace the very method setting
    // by which the materials are listed; afterwards there would be nothing left to report.
    const Varnek::CIS2911Materials listed = Varnek::IS2911MethodMaterials(model);
    if (listed.Empty())
        return;
    for (PileDrainedMaterial& material : model.m_DrainedMaterials) {
        if (material.GetEBCompMethod() != PileDrainedMaterial::IS_2911)
            continue;
        // The method and its value are changed together. The 0 is a placeholder the user has to
        // fill in, as the message says, and it overwrites an Nq or alpha entered earlier.
        material.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        material.SetNq(0.0f);
    }
    for (PileUndrainedMaterial& material : model.m_UndrainedMaterials) {
        if (material.GetSFCompMethod() != PileUndrainedMaterial::IS_2911)
            continue;
        material.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        material.SetAlpha(0.0f);
    }
    std::string text;
    // The undrained sentence differs by case: it stands alone when no drained material is listed,
    // and otherwise follows the drained one without repeating the remark on the design code.
    if (listed.m_Drained.empty()) {
        text = "Though the design code is not \"IS 2911\", the following undrained materials have skin friction "
               "computation method set to IS2911: \n" +
               listed.m_Undrained + "\n\n";
    } else {
        text = "Though the design code is not \"IS 2911\", the following drained materials have end bearing "
               "computation method set to IS2911: \n" +
               listed.m_Drained + "\n\n";
        if (!listed.m_Undrained.empty())
            text += "The following undrained materials have skin friciton computation method set to IS2911: \n" +
                    listed.m_Undrained + "\n\n";
    }
    text += "These data have been temporarily set to respective user specified values of 0. Please review the data "
            "appropriately.";
    reporter.Message(text);
}

// True when a layer was reset.
bool ResetUndefinedMaterialReferences(CPileData& model)
{
    // Must run after SplitCombinedMaterials, which leaves unresolved layers to it. A type of
    // AIR_VOID with number 0 is the same pair the split gives to layers of air/void materials.
    bool reset = false;
    ForEachLayer(model.m_Stages, [&](PileGeoLayer& layer) {
        if (Varnek::IsDefinedMaterialReference(model, layer.GetMaterialType(), layer.GetMaterial()))
            return;
        layer.SetMaterialType(PileGeoLayer::AIR_VOID);
        layer.SetMaterial(0);
        reset = true;
    });
    return reset;
}

// A zero flag marks negative skin friction. One such layer in any stage is enough, so the search
// stops at the first.
bool AnyLayerWithNegativeSkinFriction(const std::vector<CStageData>& stages)
{
    for (const CStageData& stage : stages)
        for (const CSoilProfile& profile : stage.m_SoilProfiles)
            for (const PileGeoLayer& layer : profile.m_Layers)
                if (layer.IsSFPositive() == 0)
                    return true;
    return false;
}

// Solid piles keep every section's dimension in the (depth, value) table: a uniform section (or,
// in files older than the table, every section) becomes one pair from the pile top.
void ConvertUniformSolidSections(CPileData& model)
{
    PileGeometry& geometry = model.m_PileGeometry;
    if (geometry.GetSolid() != 1)
        return;
    const bool circular = geometry.GetCircular() == 1;
    for (CPileCrossSectionDim& section : geometry.GetPileDimArray()) {
        // Sections that already have a table of their own are skipped, unless the file predates
        // the table: then the uniform flag is not consulted and every section is converted.
        if (!model.m_bOldCrossSections && !section.IsUniformSection())
            continue;
        section.MakeTableOfOneSize(circular);
    }
}

// ---- Cyclic sub-stages ----

// A copy of a cyclic stage that the settlement analysis runs as a plain stage.
CStageData SubStageOf(const CStageData& stage, const std::string& name)
{
    // The copy carries the stage's own loads, profiles and temperature data. Clearing the cyclic
    // flag is what makes it a plain stage: CreateCyclicSubStages does not expand a stage without
    // it.
    CStageData subStage(stage);
    subStage.SetCyclic(0);
    subStage.SetName(name);
    return subStage;
}

std::string TransientName(int stage) { return "Stage " + std::to_string(stage) + ": Transient non-cyclic substage"; }

// The stage is the zero-based index handed down from CreateCyclicSubStages, while the cycle counts
// from 1.
std::string CycleName(int stage, int cycle, const char* label)
{
    return "Stage " + std::to_string(stage) + ": Cycle " + std::to_string(cycle) + " - " + label + " substage";
}

// The sub-stages of one cyclic stage: the transient one, then two per cycle, the first half of a
// cycle in the sense of the cyclic load or temperature change and the second against it.
std::vector<CStageData> ExpandCyclicStage(const CStageData& stage, int index, int cycles)
{
    std::vector<CStageData> subStages;
    // Two halves per cycle and the transient sub-stage: 3 cycles give 7. The cast needs cycles to
    // be 0 or more, which the caller ensures by clamping; a negative value would turn into a huge
    // size.
    subStages.reserve(2 * static_cast<std::size_t>(cycles) + 1);
    subStages.push_back(SubStageOf(stage, TransientName(index)));

    const float baseRange = static_cast<float>(stage.GetTempRange());
    const float change = static_cast<float>(stage.GetCyclicTempChange());
    const float load = static_cast<float>(stage.GetCyclicMechLoad());
    for (int half = 0; half < 2 * cycles; ++half) {
        // Halves 0 and 1 give signs +1 and -1 in cycle 1, halves 2 and 3 the same signs in cycle
        // 2.
        const int sign = half % 2 == 0 ? 1 : -1;
        const int cycle = half / 2 + 1;
        if (stage.IsCyclicThermal()) {
            // The label follows the signed change, not the half: with a change of -10 the first
            // half of each cycle is the cooling one. A change of 0 is labelled as cooling.
            const char* label = sign * change > 0.0f ? "Heating" : "Cooling";
            CStageData subStage = SubStageOf(stage, CycleName(index, cycle, label));
            // Each half starts from the stage's own range, so the changes do not add up over the
            // cycles. A range of 20 with a change of 10 alternates between 25 and 15.
            subStage.SetTempRange(static_cast<float>(baseRange + 0.5 * change * sign));
            subStages.push_back(std::move(subStage));
        } else {
            // A positive load is compression. A cyclic load of -500 therefore starts each cycle
            // with tension and ends it with compression.
            const float appliedLoad = static_cast<float>(sign * load);
            const char* label = appliedLoad > 0.0f ? "Compression" : "Tension";
            CStageData subStage = SubStageOf(stage, CycleName(index, cycle, label));
            // The cyclic load is added as a further row at its own level, next to the static loads
            // copied from the stage, so the sub-stage carries both.
            CPileSoilInterfaceData row;
            row.SetName(subStage.Name());
            row.SetLevel(stage.GetCyclicLoadLocation());
            row.SetAppliedLoad(appliedLoad);
            row.SetPrescribedSoilDisplacement(0.0);
            subStage.m_AppliedLoads.push_back(row);
            subStages.push_back(std::move(subStage));
        }
    }
    return subStages;
}

// ---- Envelope results ----

void KeepExtremes(double value, double& minimum, double& maximum)
{
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
}

} // namespace

// The order of the steps matters. Combined materials are split before the factor lists are
// completed and before references are checked, since both work on the split lists. Loads are named
// before thermal rows are removed, so a generated number is the row's position in the loaded
// table. deleteResults is an output telling the caller that the stored results no longer fit the
// data.
void CPileData::ProcessData(bool splitCombinedMaterials, bool resetFactorSets, bool silent, bool& deleteResults,
                            int testMode, std::string /*extension: both forms keep and drop alike*/)
{
    const CReporter reporter(*this, silent);

    // Only a missing list is created, with one record per stage. A loaded list is kept, because it
    // may hold sub-stage results.
    if (m_CyclicStageData.empty())
        m_CyclicStageData.resize(m_Stages.size());
    m_AnalysisOptions.SetMultipleStages(m_Stages.size() > 1);
    UpdateCurveIdRanges(*this);
    ReplaceUnsupportedDatum(*this, reporter);
    MoveLegacyLimitingShaftFriction(*this);
    if (splitCombinedMaterials)
        SplitCombinedMaterials(*this);
    CompleteFactorSets(*this, resetFactorSets);
    NameUnnamedRecords();
    // The general warnings and each stage's stay in their own lists, as the run left them: the
    // report shows both, and copying the general list over the first stage's lost that stage's own.

    deleteResults = false;
    if (RemoveThermalRows(*this)) {
        deleteResults = true;
        reporter.Message(kThermalRowsMessage);
    }

    ReplaceIS2911Methods(*this, reporter);

    if (ResetUndefinedMaterialReferences(*this)) {
        deleteResults = true;
        reporter.Message(kUndefinedMaterialsMessage);
    }

    // Results are affected only for a pile that is not solid and has a layer with negative skin
    // friction. Test mode 3 keeps such results but still gives the message. The option is then
    // changed in any case, so a second run does not come here again.
    if (m_AnalysisOptions.m_eNegSFHandler != AnalysisOptions::CONSIDER_INTERNAL_NSF) {
        if (m_PileGeometry.GetSolid() == 0 && AnyLayerWithNegativeSkinFriction(m_Stages)) {
            if (testMode != 3)
                deleteResults = true;
            reporter.Message(kInternalNSFMessage);
        }
        m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::CONSIDER_INTERNAL_NSF;
    }

    ConvertUniformSolidSections(*this);

    // Either form: a stage's results without soil-profile results are what a run that ended early
    // leaves, and the views, reports and the regression test read every stage's; such results go, said.
    const auto incomplete = std::find_if(m_StageResults.begin(), m_StageResults.end(),
                                         [](const CStageResults& r) { return r.m_SoilProfileResults.empty(); });
    // One stage without profile results costs the results of all stages. The message is built
    // first because clearing the vector invalidates the iterator from which the stage number is
    // computed.
    if (incomplete != m_StageResults.end()) {
        reporter.Message(IncompleteResultsMessage(static_cast<int>(incomplete - m_StageResults.begin())));
        m_StageResults.clear();
        deleteResults = true;
    }
}

// Repeats just the two ProcessData steps that fill in new records. It reports nothing and leaves
// results, materials and factor sets alone.
void CPileData::CompleteRecordsMadeAfterProcessing()
{
    NameUnnamedRecords();
    ConvertUniformSolidSections(*this);
}

void CPileData::NameUnnamedRecords()
{
    if (m_Stages.empty())
        return;
    // Only the first stage's records are named; those of later stages stay as they are. The test
    // above is needed because front() on an empty vector is undefined.
    CStageData& stage = m_Stages.front();
    NameUnnamed(stage.m_SoilProfiles, "Soil Profile ");
    NameUnnamed(stage.m_GroundWater, "Groundwater ");
    NameUnnamed(stage.m_AppliedLoads, "Load ");
}

void CPileData::CreateCyclicSubStages()
{
    // Checked before anything changes, so that a refused expansion leaves the entered stages.
    long long cycles = 0;
    // The limit applies to the sum over the cyclic stages, and the error names the stage that
    // takes the sum over it, even if its own number is below the limit. Negative numbers count as
    // 0 so that they cannot offset others. Stopping at the first excess keeps the sum small.
    for (std::size_t k = 0; k < m_Stages.size(); ++k) {
        if (m_Stages[k].IsCyclic() == 0)
            continue;
        cycles += std::max(m_Stages[k].GetNumCycles(), 0);
        if (cycles > kMaxCycles)
            throw std::runtime_error("stage " + std::to_string(k + 1) + ": number of cycles " +
                                     std::to_string(m_Stages[k].GetNumCycles()) + " exceeds the limit of " +
                                     std::to_string(kMaxCycles) + " cycles over all stages");
    }

    m_bSubStagesCreated = false;
    // From here the entered stages are saved, expanded and replaced. A plain stage, a cyclic one
    // with 2 cycles and another plain one become 1 + 5 + 1 = 7 stages with the counts 1, 5, 1.
    // RemoveCyclicSubStages needs the saved stages and the counts to undo this.
    const std::size_t count = m_Stages.size();
    m_OriginalStages = m_Stages;
    // Discards the sub-stages and results of an earlier expansion, which would not match the
    // stages now entered.
    m_CyclicStageData.assign(count, CCyclicStageData());
    m_SubStageCounts.resize(count, 1);

    std::vector<CStageData> expanded;
    expanded.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const CStageData& stage = m_OriginalStages[k];
        if (stage.IsCyclic() == 0) {
            m_SubStageCounts[k] = 1;
            expanded.push_back(stage);
            continue;
        }
        // A negative number of cycles from a file runs the transient sub-stage alone, as 0 does.
        const int cycles = std::max(stage.GetNumCycles(), 0);
        std::vector<CStageData> subStages = ExpandCyclicStage(stage, static_cast<int>(k), cycles);
        m_SubStageCounts[k] = static_cast<int>(subStages.size());
        CCyclicStageData& record = m_CyclicStageData[k];
        // Empty results, one for each sub-stage, are put in place now; RemoveCyclicSubStages fills
        // them after the analysis.
        record.m_SubStageResults.assign(subStages.size(), CStageResults());
        // The copy into the expanded list has to come before the move on the next line, which
        // empties subStages.
        expanded.insert(expanded.end(), subStages.begin(), subStages.end());
        record.m_SubStages = std::move(subStages);
        // Set only if a stage was really expanded. Without a cyclic stage the list is unchanged,
        // and RemoveCyclicSubStages has nothing to undo.
        m_bSubStagesCreated = true;
    }
    m_Stages = std::move(expanded);
}

void CPileData::RemoveCyclicSubStages()
{
    // Also makes a second call harmless: the results would otherwise be taken for sub-stage
    // results again.
    if (!m_bSubStagesCreated)
        return;
    assert(m_SubStageCounts.size() >= m_OriginalStages.size() && "one sub-stage count per entered stage");
    assert(m_CyclicStageData.size() >= m_OriginalStages.size() && "one cyclic record per entered stage");

    const std::size_t count = m_OriginalStages.size();
    // The number of consecutive results that entered stage i should have: its sub-stage count if
    // cyclic, otherwise one.
    auto subStagesOf = [&](std::size_t i) {
        return m_OriginalStages[i].IsCyclic() != 0 ? static_cast<std::size_t>(std::max(m_SubStageCounts[i], 1))
                                                   : std::size_t{1};
    };
    std::size_t expected = 0;
    for (std::size_t i = 0; i < count; ++i)
        expected += subStagesOf(i);

    // A run that ended early leaves results that belong to no stage it could name: they go.
    if (m_StageResults.size() != expected) {
        m_StageResults.clear();
    } else {
        // r is the place of stage i in the shrinking result list. It moves on by one per stage
        // because each stage is down to a single result once handled. With counts 1, 5, 1 and
        // results 0 to 6, stage 1 files results 1 to 5 and erases 1 to 4; what remains is 0, 5, 6,
        // and stage 2 finds its own result at place 2.
        std::size_t r = 0;
        for (std::size_t i = 0; i < count; ++i, ++r) {
            if (m_OriginalStages[i].IsCyclic() == 0)
                continue;
            const std::size_t subStages = subStagesOf(i);
            const auto first = m_StageResults.begin() + static_cast<std::ptrdiff_t>(r);
            // Points at the last sub-stage's result itself, not past it. The copy therefore runs
            // to last + 1, while the erase stops before last and keeps that result.
            const auto last = first + static_cast<std::ptrdiff_t>(subStages - 1);
            std::vector<CStageResults>& filed = m_CyclicStageData[i].m_SubStageResults;
            if (filed.size() < subStages)
                filed.resize(subStages);
            // Must precede the erase, which destroys all but the last of these results.
            std::copy(first, last + 1, filed.begin());
            // The last sub-stage's result stands for the stage.
            m_StageResults.erase(first, last);
        }
    }
    // The entered stages come back even if the results were dropped above. They are copied, so
    // m_OriginalStages stays filled.
    m_Stages = m_OriginalStages;
    m_bSubStagesCreated = false;
}

void CPileData::PopulateEnvelopeResults(int stage, int profile, int length, int section, int increment,
                                        CPile_Soil_Results& minimum, CPile_Soil_Results& maximum, double& minBaseStress,
                                        double& maxBaseStress) const
{
    // All early returns leave the four outputs as the caller passed them, so the caller has to
    // give them meaningful values beforehand.
    if (stage < 0 || stage >= static_cast<int>(m_StageResults.size()) ||
        stage >= static_cast<int>(m_CyclicStageData.size()) || !m_AnalysisOptions.GetCalcSettlements())
        return;
    // Filled by RemoveCyclicSubStages, so the envelope is available only after the sub-stages have
    // been folded back. Fewer than two entries means a plain stage or one with the transient
    // sub-stage alone.
    const std::vector<CStageResults>& subStages = m_CyclicStageData[static_cast<std::size_t>(stage)].m_SubStageResults;
    if (subStages.size() < 2)
        return;

    // A profile index that a sub-stage does not have throws std::out_of_range; it is not skipped.
    auto resultOf = [&](std::size_t subStage) -> const CPile_Soil_Results& {
        return subStages[subStage]
            .m_SoilProfileResults.at(static_cast<std::size_t>(profile))
            .m_SettlementResults.GetPileSoilResultsRef(length, section, increment);
    };
    // Entry 0 is the transient sub-stage and takes no part; the cycles start at 1. Copying a whole
    // result gives both outputs their nodes and levels, and whatever the loop does not compare
    // keeps the values of sub-stage 1.
    minimum = resultOf(1);
    maximum = minimum;

    const AnalysisOptions::SETT_CALC_METH method = m_AnalysisOptions.GetSettlementCalcMethod();
    bool baseStressSet = false;

    for (std::size_t i = 1; i < subStages.size(); ++i) {
        const CPile_Soil_Results& result = resultOf(i);
        if (result.GetFailureOption() != CPile_Soil_Results::Converged)
            continue;

        // The elastic-plastic method's last node is the base, which takes no part in the envelope.
        std::size_t nodes = result.m_vecLevelResults.size();
        if (method == AnalysisOptions::ELASTIC_PLASTIC && nodes > 0)
            --nodes;
        // Sub-stages may differ in their number of nodes, so only those present in all three lists
        // are compared, by position.
        nodes = std::min({nodes, minimum.m_vecLevelResults.size(), maximum.m_vecLevelResults.size()});
        for (std::size_t j = 0; j < nodes; ++j) {
            const CPile_Soil_Results_Level& node = result.m_vecLevelResults[j];
            CPile_Soil_Results_Level& low = minimum.m_vecLevelResults[j];
            CPile_Soil_Results_Level& high = maximum.m_vecLevelResults[j];
            // Each quantity is enveloped on its own, so the values at one node may come from
            // different sub-stages. Frictions of 30, -12 and 25 give a minimum of -12 and a
            // maximum of 30.
            low.m_dShaftSkinFriction = std::min(low.m_dShaftSkinFriction.Get(), node.m_dShaftSkinFriction.Get());
            high.m_dShaftSkinFriction = std::max(high.m_dShaftSkinFriction.Get(), node.m_dShaftSkinFriction.Get());
            low.m_dPileStress = std::min(low.m_dPileStress.Get(), node.m_dPileStress.Get());
            high.m_dPileStress = std::max(high.m_dPileStress.Get(), node.m_dPileStress.Get());
            low.m_dPileDisplacement = std::min(low.m_dPileDisplacement.Get(), node.m_dPileDisplacement.Get());
            high.m_dPileDisplacement = std::max(high.m_dPileDisplacement.Get(), node.m_dPileDisplacement.Get());
            const std::size_t values = std::min({node.m_vecSoilDisplacements.size(), low.m_vecSoilDisplacements.size(),
                                                 high.m_vecSoilDisplacements.size()});
            for (std::size_t v = 0; v < values; ++v) {
                low.m_vecSoilDisplacements[v] = std::min(low.m_vecSoilDisplacements[v], node.m_vecSoilDisplacements[v]);
                high.m_vecSoilDisplacements[v] =
                    std::max(high.m_vecSoilDisplacements[v], node.m_vecSoilDisplacements[v]);
            }
        }

        // Only the T-Z method supplies a base stress. For the others it stays 0, and both limits
        // become 0 once a converged sub-stage is found.
        double baseStress = 0.0;
        if (method == AnalysisOptions::T_Z) {
            // The base line's rule: the tip-load curve read at the toe's movement relative to the
            // soil's prescribed displacement there.
            const std::optional<double> pressure = Varnek::TZBasePressure(*this, stage, section, result);
            // The node values of this sub-stage are already in the envelope at this point; only
            // its base stress is left out.
            if (!pressure)
                continue;
            baseStress = *pressure;
        }
        // The first value sets both limits, so whatever the caller passed in cannot act as an
        // extreme. If no sub-stage supplies a value, the caller's numbers remain.
        if (!baseStressSet) {
            minBaseStress = baseStress;
            maxBaseStress = baseStress;
            baseStressSet = true;
        } else {
            KeepExtremes(baseStress, minBaseStress, maxBaseStress);
        }
    }
}
