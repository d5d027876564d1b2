// Tarko::BaseEntity and Tarko::NamedEntity: the bases of the model's records.
#pragma once

#include "framework/Storage.h"

#include <string>

namespace Tarko {

// The root of every record. The model constructs it with id 0; the id takes no part in storage.
class BaseEntity
{
public:
    explicit BaseEntity(unsigned id = 0) : m_ID(id) {}
    virtual ~BaseEntity() = default;
    BaseEntity(const BaseEntity&) = default;
    BaseEntity& operator=(const BaseEntity&) = default;

    unsigned GetID() const { return m_ID; }

    bool operator==(const BaseEntity&) const = default;

private:
    unsigned m_ID = 0;
};

// A record with a name. The name is a text storage; nameID is the JSON name id it is stored
// under (records that store the name under their own id pass it here).
class NamedEntity : public BaseEntity
{
public:
    explicit NamedEntity(unsigned id = 0, std::string name = {}, JsonNameID nameID = 0)
        : BaseEntity(id), m_Name(std::move(name), nameID)
    {
    }

    const std::string& Name() const { return m_Name.Get(); }
    void SetName(const std::string& name) { m_Name = name; }

    Storage<std::string>& SCStrName() { return m_Name; }
    const Storage<std::string>& SCStrName() const { return m_Name; }

    bool operator==(const NamedEntity&) const = default;

private:
    Storage<std::string> m_Name;
};

} // namespace Tarko
