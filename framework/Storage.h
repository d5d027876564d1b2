// Storage<T>: a persistent value together with the name (JSON name id and dimension) it is stored under.
#pragma once

#include "framework/Dimension.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace Tarko {

// A numeric member name of the keyed file form; JsonNames.h turns it into a readable member name.
// 0 means "no name": such a value is stored as an unnamed value (see CDataFile).
using JsonNameID = int;

struct StorageName
{
    JsonNameID m_JsonNameID = 0;
    Dimension m_Dimension = DIMENSION_NONE;

    bool operator==(const StorageName&) const = default;
};

// A value and its storage name. The name is fixed when the storage is constructed: copying a
// storage copies both, assigning one storage to another (or assigning a T) changes only the value.
// Equality compares the values only, so records can default their operator==; two NaNs compare
// equal (whatever their sign) so that a record holding NaN equals its own round trip.
template <class T>
class Storage
{
public:
    Storage() = default;
    Storage(T value, StorageName name) : m_Value(std::move(value)), m_Name(name) {}
    Storage(T value, JsonNameID id, Dimension dimension = DIMENSION_NONE)
        : m_Value(std::move(value)), m_Name{id, dimension}
    {
    }
    Storage(const Storage&) = default;
    Storage(Storage&&) = default;
    ~Storage() = default;

    Storage& operator=(const Storage& other)
    {
        m_Value = other.m_Value;
        return *this;
    }
    Storage& operator=(Storage&& other)
    {
        m_Value = std::move(other.m_Value);
        return *this;
    }
    Storage& operator=(const T& value)
    {
        m_Value = value;
        return *this;
    }

    operator const T&() const { return m_Value; }
    const T& Get() const { return m_Value; }
    T& Get() { return m_Value; }
    void Set(const T& value) { m_Value = value; }

    const StorageName& Name() const { return m_Name; }
    JsonNameID GetJsonNameID() const { return m_Name.m_JsonNameID; }
    Dimension GetDimension() const { return m_Name.m_Dimension; }

    bool operator==(const Storage& other) const
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(m_Value) && std::isnan(other.m_Value))
                return true;
        }
        return m_Value == other.m_Value;
    }

private:
    T m_Value{};
    StorageName m_Name;
};

} // namespace Tarko
