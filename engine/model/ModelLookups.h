// Checked look-ups of a model's stages, soil profiles, layers, layer materials and profile results.
#pragma once

#include "engine/model/PileData.h"

#include <cstddef>
#include <stdexcept>
#include <string>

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

} // namespace Varnek
