// Look-ups of a model's stages, soil profiles, layers, layer materials and list elements: a throwing family for
// input that must be there, and a nullable family for readers to whom a missing item is a normal state.
#pragma once

#include "engine/model/PileData.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Varnek {

// Element `index` (0-based) of a model list. Stage and profile numbers are set from outside and the
// layers' material numbers come from files, so an index outside the list is bad input, not our bug:
// it throws std::runtime_error naming the item, the index and the list's size.
template <class List>
auto& CheckedAt(List& list, long index, const char* item)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::runtime_error(std::string(item) + " index " + std::to_string(index) + " is out of range (" +
                                 std::to_string(list.size()) + " defined)");
    return list[static_cast<std::size_t>(index)];
}

inline const CStageData& StageOf(const CPileData& model, int stage)
{
    return CheckedAt(model.m_Stages, stage, "stage");
}

inline const CSoilProfile& ProfileOf(const CPileData& model, int stage, int profile)
{
    return CheckedAt(StageOf(model, stage).m_SoilProfiles, profile, "soil profile");
}

inline const PileGeoLayer& LayerOf(const CSoilProfile& profile, int layer)
{
    return CheckedAt(profile.m_Layers, layer, "soil layer");
}

// The material of an undrained or drained layer: its 1-based number in the model's list of its kind.
inline const PileUndrainedMaterial& UndrainedMaterialOf(const CPileData& model, const PileGeoLayer& layer)
{
    return CheckedAt(model.m_UndrainedMaterials, static_cast<long>(layer.GetMaterial()) - 1, "undrained material");
}

inline const PileDrainedMaterial& DrainedMaterialOf(const CPileData& model, const PileGeoLayer& layer)
{
    return CheckedAt(model.m_DrainedMaterials, static_cast<long>(layer.GetMaterial()) - 1, "drained material");
}

// The results of one soil profile of a stage; whoever runs an analysis sizes both lists first.
inline CSoilProfileResult& ProfileResultOf(CPileData& model, int stage, int profile)
{
    return CheckedAt(CheckedAt(model.m_StageResults, stage, "stage result").m_SoilProfileResults, profile,
                     "soil profile result");
}

// ---- Nullable look-ups: the same items, or null when an index is outside its list ----
// For readers to whom a missing item is a normal state: results lag the input (a stage added after
// the run), a window's chosen stage or profile was deleted, a layer names a material not yet defined.
// A reader to whom a missing item is bad input uses the throwing family above.

// Element `index` (0-based) of a list (a vector or a linked list), or null when the list holds none
// there; a pointer to const when the list is const.
template <class List>
auto* FindElement(List& list, long long index)
{
    using Pointer = decltype(std::addressof(*list.begin()));
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
        return static_cast<Pointer>(nullptr);
    return std::addressof(*std::next(list.begin(), static_cast<std::ptrdiff_t>(index)));
}

// Given a model it may change, FindStage gives a stage it may change.
inline const CStageData* FindStage(const CPileData& model, int stage) { return FindElement(model.m_Stages, stage); }
inline CStageData* FindStage(CPileData& model, int stage) { return FindElement(model.m_Stages, stage); }

inline const CSoilProfile* FindProfile(const CPileData& model, int stage, int profile)
{
    const CStageData* data = FindStage(model, stage);
    return data == nullptr ? nullptr : FindElement(data->m_SoilProfiles, profile);
}

inline const PileGeoLayer* FindLayer(const CSoilProfile& profile, int layer)
{
    return FindElement(profile.m_Layers, layer);
}

// The results of soil profile `profile` of a stage.
inline const CSoilProfileResult* FindProfileResult(const CPileData& model, int stage, int profile)
{
    const CStageResults* results = FindElement(model.m_StageResults, stage);
    return results == nullptr ? nullptr : FindElement(results->m_SoilProfileResults, profile);
}

// Layer `layer` of soil profile `profile` of a stage.
inline const PileGeoLayer* FindLayer(const CPileData& model, int stage, int profile, int layer)
{
    const CSoilProfile* soil = FindProfile(model, stage, profile);
    return soil == nullptr ? nullptr : FindLayer(*soil, layer);
}

// The material of an undrained (Material = PileUndrainedMaterial) or drained (PileDrainedMaterial)
// layer, by its 1-based number; null also when the layer is of the other kind or air or void.
template <class Material>
const Material* FindMaterial(const CPileData& model, const PileGeoLayer& layer)
{
    constexpr bool undrained = std::is_same_v<Material, PileUndrainedMaterial>;
    static_assert(undrained || std::is_same_v<Material, PileDrainedMaterial>, "a layer holds one of these two kinds");
    if (layer.GetMaterialType() != (undrained ? PileGeoLayer::UNDRAINED : PileGeoLayer::DRAINED))
        return nullptr;
    const long long index = static_cast<long long>(layer.GetMaterial()) - 1;
    if constexpr (undrained)
        return FindElement(model.m_UndrainedMaterials, index);
    else
        return FindElement(model.m_DrainedMaterials, index);
}

// The material of a layer of either kind; null for air or void, an unknown kind or a number outside its list.
inline const PileBaseMaterial* FindMaterial(const CPileData& model, const PileGeoLayer& layer)
{
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: return FindMaterial<PileUndrainedMaterial>(model, layer);
    case PileGeoLayer::DRAINED: return FindMaterial<PileDrainedMaterial>(model, layer);
    default: return nullptr;
    }
}

} // namespace Varnek
