// The readable member names of the keyed file form, one per JSON name id, unique across the program.
//
// The names live in framework/jsonnames/<area>.inc, one line per id:
//     PILE_JSON_NAME(1212, "TableName")
// Names are UpperCamelCase words from the member's meaning. An id may have only one name and a name
// only one id (a test checks both); an id without a name is stored as its decimal text.
#pragma once

#include "framework/Storage.h"

#include <span>
#include <string>
#include <string_view>

namespace Tarko {

struct JsonNameEntry
{
    JsonNameID m_ID;
    const char* m_Name;
};

// Every entry of every area file, in file order.
std::span<const JsonNameEntry> AllJsonNames();

// The readable name of an id, or an empty text when the id has none.
std::string_view FindJsonName(JsonNameID id);

// The member name written for an id: its readable name, else its decimal text.
std::string JsonMemberName(JsonNameID id);

} // namespace Tarko
