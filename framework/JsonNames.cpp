// The one table of JSON member names, gathered from the area files.
#include "framework/JsonNames.h"

#include <unordered_map>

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

const std::unordered_map<JsonNameID, const char*>& NameMap()
{
    static const std::unordered_map<JsonNameID, const char*> map = [] {
        std::unordered_map<JsonNameID, const char*> built;
        for (const JsonNameEntry& entry : kJsonNames)
            built.emplace(entry.m_ID, entry.m_Name); // a duplicate keeps the first; the test reports it
        return built;
    }();
    return map;
}

} // namespace

std::span<const JsonNameEntry> AllJsonNames() { return kJsonNames; }

const char* FindJsonName(JsonNameID id)
{
    const auto& map = NameMap();
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

std::string JsonMemberName(JsonNameID id)
{
    if (const char* name = FindJsonName(id))
        return name;
    return std::to_string(id);
}

} // namespace Tarko
