// The one table of JSON member names, gathered from the area files.
#include "framework/JsonNames.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarko {

namespace {

// One include line per area; an engineer adding names to a new area adds its file here.
constexpr JsonNameEntry kJsonNames[] = {
#define PILE_JSON_NAME(id, name) {id, name},
#include "framework/jsonnames/core.inc"
#include "framework/jsonnames/table.inc"
#include "framework/jsonnames/options.inc"
#include "framework/jsonnames/codes.inc"
#include "framework/jsonnames/geometry.inc"
#include "framework/jsonnames/materials.inc"
#include "framework/jsonnames/soil.inc"
#include "framework/jsonnames/stages.inc"
#include "framework/jsonnames/loads.inc"
#include "framework/jsonnames/curves.inc"
#include "framework/jsonnames/results.inc"
#include "framework/jsonnames/model.inc"
#include "framework/jsonnames/shell.inc"
#undef PILE_JSON_NAME
};

// The names by id: the ids below kDenseIDs (nearly all, among them every name of the stored results)
// straight by index, since the keyed writer looks one up for every member it writes; the rest in a map.
constexpr JsonNameID kDenseIDs = 8192;

struct CNameIndex
{
    std::vector<std::string_view> m_Dense;
    std::unordered_map<JsonNameID, std::string_view> m_Sparse;
};

const CNameIndex& NameIndex()
{
    static const CNameIndex index = [] {
        CNameIndex built;
        built.m_Dense.resize(kDenseIDs);
        // A duplicate keeps the first; the test reports it.
        for (const JsonNameEntry& entry : kJsonNames) {
            if (entry.m_ID >= 0 && entry.m_ID < kDenseIDs) {
                std::string_view& name = built.m_Dense[static_cast<std::size_t>(entry.m_ID)];
                if (name.empty())
                    name = entry.m_Name;
            } else {
                built.m_Sparse.emplace(entry.m_ID, entry.m_Name);
            }
        }
        return built;
    }();
    return index;
}

} // namespace

std::span<const JsonNameEntry> AllJsonNames() { return kJsonNames; }

std::string_view FindJsonName(JsonNameID id)
{
    const CNameIndex& index = NameIndex();
    if (id >= 0 && id < kDenseIDs)
        return index.m_Dense[static_cast<std::size_t>(id)];
    const auto found = index.m_Sparse.find(id);
    return found == index.m_Sparse.end() ? std::string_view() : found->second;
}

std::string JsonMemberName(JsonNameID id)
{
    if (const std::string_view name = FindJsonName(id); !name.empty())
        return std::string(name);
    return std::to_string(id);
}

} // namespace Tarko
