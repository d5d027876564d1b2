// CPileData: pile lengths, factor sets, factored loads, the layer at a level and base dimensions.
#include "engine/model/PileData.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/InputRanges.h"
#include "engine/model/LengthStep.h"
#include "engine/model/LevelText.h"
#include "engine/model/Levels.h"
#include "engine/model/LoadResult.h"
#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool IsCodeBased(const AnalysisOptions& options) { return options.GetDesignOp() == AnalysisOptions::CODE_BASED; }

const CGeoPileCode& DesignCode(const AnalysisOptions& options) { return *options.m_pDesignCode; }

CCodeSettings CodeSettings(const AnalysisOptions& options)
{
    return Varnek::ReadCodeSettings(options.m_pDesignCode.get());
}

// The entry of a per-set value list, or 0 for an entry the list does not hold.
double ValueAt(const CLoadResult::CValueList& values, int index)
{
    if (index < 0 || index >= static_cast<int>(values.size()))
        return 0.0;
    return values[static_cast<std::size_t>(index)];
}

// The rows of a stage that act on a pile of the given length in a soil profile: those whose level
// lies between the pile head and the toe, or at either (Varnek::CPileEnds), so that a row entered at
// the ground or at the toe acts on the pile whichever way single precision rounded the ground. A
// profile without layers has no ground level, so no row acts on it.
template <class Visit>
void ForEachRowInWindow(const CPileData& model, int stage, int profile, double length, Visit&& visit)
{
    const CStageData& stageData = Varnek::StageOf(model, stage);
    const CSoilProfile& soil = Varnek::ProfileOf(model, stage, profile);
    if (soil.m_Layers.empty())
        return;
    const Varnek::CLevels levels(model, soil);
    const Varnek::CPileEnds ends = levels.Ends(length);
    for (const CPileSoilInterfaceData& row : stageData.m_AppliedLoads) {
        const double level = levels.Signed(row.GetLevel());
        if (ends.IsOnThePile(level))
            visit(row);
    }
}

} // namespace

void CPileData::GetLengthsArray(std::vector<double>& lengths) const
{
    lengths = Varnek::PileLengths(m_PileGeometry, false);
}

const CAkBkCurve& CPileData::GetCAkBkCurves(CAkBkCurve::ECurve e) const
{
    return m_AkBkCurves[static_cast<std::size_t>(e)];
}

int CPileData::GetNumMaterialFactorSets() const
{
    return IsCodeBased(m_AnalysisOptions) ? DesignCode(m_AnalysisOptions).GetNumMaterialCombinations() : 1;
}

int CPileData::GetNumActionFactorSets() const
{
    return IsCodeBased(m_AnalysisOptions) ? DesignCode(m_AnalysisOptions).GetNumActionFactorSets() : 1;
}

bool CPileData::AreMaterialFactorSetsActive() const
{
    const AnalysisOptions::DESIGN_CODE code = m_AnalysisOptions.GetDesCode();
    return IsCodeBased(m_AnalysisOptions) && (code == AnalysisOptions::EC7 || code == AnalysisOptions::EC7_UK);
}

bool CPileData::AreActionFactorSetsActive() const { return AreMaterialFactorSetsActive(); }

void CPileData::ResetMaterialFactorSets()
{
    const int count = GetNumMaterialFactorSets();
    for (PileDrainedMaterial& material : m_DrainedMaterials)
        material.ResetMaterialFactorSets(count);
    for (PileUndrainedMaterial& material : m_UndrainedMaterials)
        material.ResetMaterialFactorSets(count);
}

void CPileData::ResetActionFactorSets()
{
    const int count = GetNumActionFactorSets();
    for (CStageData& stage : m_Stages)
        for (CPileSoilInterfaceData& row : stage.m_AppliedLoads)
            row.ResetActionFactors(count);
}

void CPileData::ResetCodeSpecificMaterialParameterData()
{
    for (PileDrainedMaterial& material : m_DrainedMaterials) {
        if (material.GetEBCompMethod() == PileDrainedMaterial::IS_2911) {
            material.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
            material.SetNq(10.0f);
        }
    }
    for (PileUndrainedMaterial& material : m_UndrainedMaterials) {
        if (material.GetSFCompMethod() == PileUndrainedMaterial::IS_2911) {
            material.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
            material.SetAlpha(0.3f);
        }
    }
}

bool CPileData::IsIS2911Active() const
{
    return IsCodeBased(m_AnalysisOptions) && CodeSettings(m_AnalysisOptions).m_pIS2911 != nullptr;
}

bool CPileData::AreMaterialFactorsEnabledinIS2911() const
{
    return CodeSettings(m_AnalysisOptions).m_bIS2911MaterialFactors;
}

bool CPileData::IsModelPileProcedure() const { return CodeSettings(m_AnalysisOptions).m_bModelPileProcedure; }

void CPileData::GetLoad_Material_CombinationFromCapacityCriterion(int criterion, bool compression, int& loadCombination,
                                                                  int& materialCombination, int& secondaryCombination,
                                                                  int& resultIndex,
                                                                  CGeoPileCode::PILE_END_CONDITION& endCondition) const
{
    loadCombination = 0;
    materialCombination = 0;
    secondaryCombination = 0;
    resultIndex = 0;
    const bool solid = m_PileGeometry.GetSolid() != 0;
    DesignCode(m_AnalysisOptions)
        .GetLoad_Material_CombinationFromCapacityCriterion(criterion, compression, solid, loadCombination,
                                                           materialCombination, secondaryCombination, resultIndex,
                                                           endCondition);
}

double CPileData::GetFactoredAppliedLoad_ModelPile(int stage, int profile, double length, int combination) const
{
    const CEC7* code = CodeSettings(m_AnalysisOptions).m_pEurocode;
    if (code == nullptr)
        return 0.0;

    // The action set of the combination: DA1 has two (combinations 1-2 use A1, 3-4 use A2); DA2 and
    // DA3 use A1 throughout.
    int actionSet = 0;
    switch (code->GetDesignApproach()) {
    case CEC7::DA1:
        if (combination == 1 || combination == 2)
            actionSet = 1;
        else if (combination == 3 || combination == 4)
            actionSet = 2;
        break;
    case CEC7::DA2:
    case CEC7::DA3: actionSet = 1; break;
    default: break;
    }
    if (actionSet < 1)
        return 0.0; // no action set: nothing to factor with

    double sum = 0.0;
    ForEachRowInWindow(*this, stage, profile, length, [&](const CPileSoilInterfaceData& row) {
        sum += code->GetCriteriaLoadFactor(actionSet - 1, row.IsPermanent(), row.IsFavourable()) * row.GetAppliedLoad();
    });
    return sum;
}

double CPileData::GetFactoredLoad(int stage, int profile, double length, int criterion, bool withNSF,
                                  const CLoadResult& result) const
{
    int loadCombination = 0;
    int materialCombination = 0;
    int secondaryCombination = 0;
    int resultIndex = 0;
    CGeoPileCode::PILE_END_CONDITION endCondition = CGeoPileCode::PLUGGED;
    GetLoad_Material_CombinationFromCapacityCriterion(criterion, withNSF, loadCombination, materialCombination,
                                                      secondaryCombination, resultIndex, endCondition);
    if (loadCombination < 1)
        return 0.0; // the code knows no combination for this criterion

    const CGeoPileCode& code = DesignCode(m_AnalysisOptions);
    const bool uk = m_AnalysisOptions.GetDesCode() == AnalysisOptions::EC7_UK;
    // The UK annex factors each row by its own factor of the combination (combination 3, the
    // serviceability one, unfactored); the other codes by their partial factors on actions.
    double sum = 0.0;
    ForEachRowInWindow(*this, stage, profile, length, [&](const CPileSoilInterfaceData& row) {
        double factor = 1.0;
        if (uk)
            factor = loadCombination == 3 ? 1.0 : row.GetLoadFactor(loadCombination - 1);
        else
            factor = code.GetCriteriaLoadFactor(loadCombination - 1, row.IsPermanent(), row.IsFavourable());
        sum += factor * row.GetAppliedLoad();
    });
    if (!withNSF)
        return sum;

    double nsfFactor = 1.0;
    if (uk) {
        if (loadCombination != 3) {
            const CEC7_UK* ukCode = CodeSettings(m_AnalysisOptions).m_pUKAnnex;
            if (ukCode == nullptr)
                return sum;
            nsfFactor = loadCombination == 1 ? ukCode->GetA1_NSF_Factor() : ukCode->GetA2_NSF_Factor();
        }
    } else {
        nsfFactor = code.GetCriteriaLoadFactor(loadCombination - 1, true, false); // permanent, unfavourable
    }

    const int entry = resultIndex - 1;
    const double external = ValueAt(result.ExtNegSFSets, entry);
    switch (endCondition) {
    case CGeoPileCode::PLUGGED: return sum + nsfFactor * external;
    case CGeoPileCode::UNPLUGGED: return sum + nsfFactor * (external + ValueAt(result.IntNegSFAutoSets, entry));
    case CGeoPileCode::UNPLUGGED_AUTO: return sum + nsfFactor * (external + ValueAt(result.IntNegSFSets, entry));
    default: return sum;
    }
}

// Layer i holds the levels from its top down to the next layer's top, both ends as levels
// (Varnek::CLevels), so a level on a boundary belongs to the upper layer, whether levels are depths or
// elevations. The last layer reaches down without end.
int CPileData::GetLayerAtLevel(int stage, int profile, double level) const
{
    const CSoilProfile& soil = Varnek::ProfileOf(*this, stage, profile);
    const std::vector<PileGeoLayer>& layers = soil.m_Layers;
    const int count = static_cast<int>(layers.size());
    if (count == 0)
        return -1;
    const Varnek::CLevels levels(*this, soil);
    auto top = [&](int i) { return static_cast<double>(layers[static_cast<std::size_t>(i)].GetTopLevel()); };
    for (int i = 0; i + 1 < count; ++i) {
        if (levels.IsAtOrBelow(level, top(i)) && levels.IsAtOrAbove(level, top(i + 1)))
            return i;
    }
    return levels.IsAtOrBelow(level, top(count - 1)) ? count - 1 : -1;
}

double CPileData::GetSectionDimAtDepth(int section, double depth) const
{
    const CPileCrossSectionDim& dim = m_PileGeometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    if (dim.m_VaryingCrossSections.empty())
        return m_PileGeometry.GetCircular() != 0 ? dim.GetShaftDia() : dim.GetSideWidth();
    return dim.GetCrossSectionDimAtDepth(depth);
}

float CPileData::GetBaseMajorDimension(int section, double depth) const
{
    const PileGeometry& geometry = m_PileGeometry;
    const CPileCrossSectionDim& dim = geometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    const int circular = geometry.GetCircular();
    switch (geometry.GetSolid()) {
    case 0: // hollow
        return circular == 1 ? dim.GetShaftDia() : circular == 0 ? dim.GetSideWidth() : 0.0f;
    case 1: // solid
        if (geometry.GetUnderream() != 0)
            return geometry.GetUnderDia();
        if (dim.IsUniformSection())
            return circular == 0 ? dim.GetSideWidth() : circular == 1 ? dim.GetShaftDia() : 0.0f;
        return static_cast<float>(GetSectionDimAtDepth(section, depth));
    case 2: // H-section
        return std::max(dim.GetFlangeThickness(), dim.GetFlangeWidth());
    default: return 0.0f;
    }
}

// A toe in the drained layer less than twice the base's size below an undrained layer, the toe at
// the drained layer's top included, as levels compare: a toe exactly twice the size below is
// embedded twice the size, which is not less, wherever the ground lies.
bool CPileData::IsPileEmbedmentInsufficient_IS2911(int stage, int section, int profile, float toeLevel) const
{
    const CSoilProfile& soil = Varnek::ProfileOf(*this, stage, profile);
    const std::vector<PileGeoLayer>& layers = soil.m_Layers;
    if (layers.size() <= 1)
        return false;
    const Varnek::CLevels levels(*this, soil);
    const CPileCrossSectionDim& dim = m_PileGeometry.GetPileDimArray().at(static_cast<std::size_t>(section));
    const double dimension = GetBaseMajorDimension(section, levels.SectionDepth(dim, toeLevel));
    // The embedment is measured between the toe and the layer's top as entered, as a pile's length
    // is: the levels alone, kept in single precision, cannot tell a 9.499 m pile from a 9.5 m one at
    // a ground of 4090 m, and the pile's own length decides (a level that is no pile's toe is read
    // as entered from its figures). A top entered in more figures than single precision keeps at
    // its size is read back only to the spacing of the levels there (a clay base of 2044.6657 m as
    // 2044.6656 m), so the embedment is short only by more than the tolerance of a distance between
    // two levels kept there: exactly twice the size is enough wherever the ground lies.
    const std::optional<double> length = Varnek::EnteredLengthAt(*this, levels, toeLevel);
    const double toeDepth = length ? *length : levels.DepthBelowHeadAsEntered(toeLevel);
    const double needed = 2.0 * Varnek::AsEntered(dimension);
    for (std::size_t i = 1; i < layers.size(); ++i) {
        const bool drainedBelowUndrained = layers[i].GetMaterialType() == PileGeoLayer::DRAINED &&
                                           layers[i - 1].GetMaterialType() == PileGeoLayer::UNDRAINED;
        const float top = layers[i].GetTopLevel();
        const double embedment = toeDepth - levels.DepthBelowHeadAsEntered(top);
        if (drainedBelowUndrained && embedment < needed - levels.Tolerance(toeLevel, top) &&
            levels.IsAtOrBelow(toeLevel, top))
            return true;
    }
    return false;
}

bool CPileData::IsToeMovedUp_IS2911(int stage, int section, int profile, float toeLevel, bool justBelow) const
{
    if (!IsIS2911Active())
        return false;
    const CSoilProfile& soil = Varnek::ProfileOf(*this, stage, profile);
    const std::vector<PileGeoLayer>& layers = soil.m_Layers;
    const Varnek::CLevels levels(*this, soil);
    // The lowest layer whose top lies above the toe (at or above it for the soil just below the toe).
    std::ptrdiff_t layer = -1;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const double top = layers[i].GetTopLevel();
        if (justBelow ? levels.IsAtOrAbove(top, toeLevel) : levels.IsAbove(top, toeLevel))
            layer = static_cast<std::ptrdiff_t>(i);
    }
    if (layer <= 0)
        return false;
    const auto at = static_cast<std::size_t>(layer);
    return layers[at].GetMaterialType() == PileGeoLayer::DRAINED &&
           layers[at - 1].GetMaterialType() == PileGeoLayer::UNDRAINED &&
           IsPileEmbedmentInsufficient_IS2911(stage, section, profile, toeLevel);
}
