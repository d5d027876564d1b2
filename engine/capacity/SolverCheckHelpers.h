// Helpers of the data check shared by its source files: engine texts, the model's warning lists, safe look-ups.
#pragma once

#include "engine/model/AnalCheckResult.h"
#include "engine/model/PileData.h"
#include "engine/model/VarnekStrings.h"
#include "support/TextConversion.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace Varnek::SolverCheck {

// Engine string numbers of the data check that more than one file uses.
inline constexpr unsigned kErrorsHeading = 607;
inline constexpr unsigned kWarningsHeading = 608;

// The engine string `id` with its placeholders filled by printf rules (texts as const char*).
template <class... Args>
std::string EngineText(unsigned id, Args... args)
{
    const std::string format = Varnek::LoadEngineString(id);
    if constexpr (sizeof...(Args) == 0)
        return format;
    else
        return Kelm::Format(format.c_str(), args...);
}

// Appends a numbered warning to the result and the message alone to the model's list (the general
// list or a stage's), where the report shows it.
inline void ReportWarning(CAnalCheckResult& result, std::vector<std::string>& list, const std::string& message)
{
    Varnek::AddWarning(result, message);
    list.push_back(message);
}

// Element `index` (0-based) of a model list, or null when the index lies outside it: stored files
// and earlier edits can leave references that designate nothing.
template <class List>
const typename List::value_type* ElementAt(const List& list, long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &*std::next(list.begin(), index);
}

// The material a layer designates (1-based number of its kind), or null.
inline const PileUndrainedMaterial* UndrainedMaterial(const CPileData& model, int number)
{
    return ElementAt(model.m_UndrainedMaterials, static_cast<long>(number) - 1);
}
inline const PileDrainedMaterial* DrainedMaterial(const CPileData& model, int number)
{
    return ElementAt(model.m_DrainedMaterials, static_cast<long>(number) - 1);
}

// The pile length the checks use: the single length, or the shortest of the range (m).
inline float CheckedPileLength(const PileGeometry& geometry)
{
    return geometry.GetCalcProf() == 0 ? geometry.GetPileBaseDepth() : geometry.GetRangeTop();
}

} // namespace Varnek::SolverCheck
