// Counted lists in data files: the count check and the element readers for vectors and fixed arrays.
#pragma once

#include "framework/DataFile.h"

#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarko::FileIO {

// What a count of 0 or less means for a list: STRICT (a negative count is damage; 0 empties the
// list) or NON_POSITIVE_KEEPS (the list stays as it was, where a record's layout says so).
enum class ECountRule { STRICT, NON_POSITIVE_KEEPS };

// The fewest bytes one element of a positional list can take: a field or a record end, "0\n" / "E\n".
inline constexpr std::size_t kMinElementBytes = 2;
// The record end that follows each element of a record list or a fixed array, "E\n".
inline constexpr std::size_t kRecordEndBytes = 2;

// The fewest bytes one positional element of type R can take, so that a count is checked against
// what the bytes left could really hold: a record states it as kMinPositionalBytes (count only
// fields every version writes), a text takes "0:\n", anything else one field.
template <class R>
constexpr std::size_t MinPositionalBytes()
{
    if constexpr (requires { R::kMinPositionalBytes; })
        return R::kMinPositionalBytes;
    else if constexpr (std::is_same_v<R, std::string>)
        return 3;
    else
        return kMinElementBytes;
}

// Checks a count read from the file before it sizes anything: negative (under STRICT), or more
// elements than the bytes left could hold at minBytesPerElement each, throws "read error (vector)".
// Under NON_POSITIVE_KEEPS a count of 0 or less is returned as it is. The keyed form holds its
// arrays in memory already; there only the sign is checked.
inline int CheckCount(const CDataFile& file, int count, std::size_t minBytesPerElement = kMinElementBytes,
                      ECountRule rule = ECountRule::STRICT)
{
    if (count <= 0) {
        if (count < 0 && rule == ECountRule::STRICT)
            throw std::runtime_error("read error (vector)");
        return count;
    }
    if (!file.IsJson() && minBytesPerElement > 0 &&
        static_cast<std::size_t>(count) > file.File()->Remaining() / minBytesPerElement)
        throw std::runtime_error("read error (vector)");
    return count;
}

// ReadInt, then CheckCount.
inline int ReadCount(const CDataFile& file, std::size_t minBytesPerElement = kMinElementBytes,
                     ECountRule rule = ECountRule::STRICT)
{
    return CheckCount(file, file.ReadInt(), minBytesPerElement, rule);
}

// Builds one element that reads itself: through its constructor from (file, version) when it has
// one, else default-constructed and then Read(file, version) (or Read(file), for records that carry
// their own version).
template <class R>
R MakeElement(const CDataFile& file, int version)
{
    if constexpr (std::is_constructible_v<R, const CDataFile&, int>) {
        return R(file, version);
    } else {
        R element{};
        if constexpr (requires { element.Read(file, version); })
            element.Read(file, version);
        else
            element.Read(file);
        return element;
    }
}

// Reads one element into an existing object (the fixed-array reader's way).
template <class R>
void ReadInto(R& element, const CDataFile& file, int version)
{
    if constexpr (requires { element.Read(file, version); })
        element.Read(file, version);
    else
        element.Read(file);
}

// Keyed form: the elements of the current array in order, at most limit of them, each made current
// while element(index) reads it; an exception leaves the element before it passes on. Nothing
// happens when the current value is not an array.
template <class Element>
void ForEachCurrentElement(const CDataFile& file, std::size_t limit, Element&& element)
{
    for (std::size_t index = 0; index < limit; ++index) {
        const rapidjson::Value* item = file.GetRJElement(index);
        if (item == nullptr)
            return;
        file.SetCurrentRJObject(*item);
        try {
            element(index);
        } catch (...) {
            file.LeaveCurrentObject();
            throw;
        }
        file.FinishCurrentObject(true);
    }
}

// Element reader for a vector of records. The present elements are destroyed first.
// Keyed form: the caller has selected the array; every element of it becomes one record, read with
// elementVersion; count is not used. Positional form: count records, each followed by its record end;
// the count is checked against MinPositionalBytes<R>() and its record end. Elements are appended as
// they are read, so memory follows what the file holds rather than what its count claims.
// An exception part-way keeps the elements appended so far and passes on.
template <class R>
void ReadVectorElements(std::vector<R>& elements, int count, const CDataFile& file, int elementVersion)
{
    elements.clear();
    if (file.IsJson()) {
        ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(),
                              [&](std::size_t) { elements.push_back(MakeElement<R>(file, elementVersion)); });
        return;
    }
    count = CheckCount(file, count, MinPositionalBytes<R>() + kRecordEndBytes);
    for (int i = 0; i < count; ++i) {
        elements.push_back(MakeElement<R>(file, elementVersion));
        file.SetVersion(elementVersion, true);
        file.ReadEnd(true, false);
    }
}

// Element reader for fixed arrays (positional form): the array is emptied, then count elements are
// read in turn (a record with its Read, a double with ReadDouble, a text with ReadString), each
// followed by a record end. A count the file cannot hold (at MinPositionalBytes of the element and
// its record end each) throws "read error (vector)" before anything is sized, and elements are
// appended as they are read, so a damaged count costs no more memory than the elements present; an
// element that cannot be read throws, so later fields are never read out of place. False (array
// empty) only when memory runs out.
template <class Array>
bool ReadFixedArray(Array& array, int count, const CDataFile& file, int elementVersion)
{
    using Element = typename Array::value_type;
    array.clear();
    count = CheckCount(file, count, MinPositionalBytes<Element>() + kRecordEndBytes);
    for (int i = 0; i < count; ++i) {
        try {
            array.emplace_back();
        } catch (const std::bad_alloc&) {
            array.clear();
            return false;
        }
        Element& element = array.back();
        if constexpr (std::is_same_v<Element, double>) {
            element = file.ReadDouble(DIMENSION_NONE);
            file.SetVersion(1, true);
            file.ReadEnd(true, false);
        } else if constexpr (std::is_same_v<Element, std::string>) {
            element = file.ReadString();
            ReadScopeEnd(file.File(), SCOPE_RECORD);
        } else {
            ReadInto(element, file, elementVersion);
            ReadScopeEnd(file.File(), SCOPE_RECORD);
        }
    }
    return true;
}

} // namespace Tarko::FileIO
