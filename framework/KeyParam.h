// The header of a data-file module (Tarko::Data::CKeyParam) and the version record it carries.
#pragma once

#include <string>

namespace Tarko::Data {

// A two-number version; modules use the first number as their record version.
struct CVersion
{
    int m_Major = 1;
    int m_Minor = 1;

    CVersion() = default;
    CVersion(int major, int minor) : m_Major(major), m_Minor(minor) {}
    bool operator==(const CVersion&) const = default;
};

// A module header: which module (key), its description, how many records and their version.
struct CKeyParam
{
    int m_Key = 0;
    std::string m_Description;
    int m_Count = 1;
    CVersion m_Version;

    bool operator==(const CKeyParam&) const = default;
};

// The header a module of this key starts from: the key, no description, count 1, version (1, 1).
inline CKeyParam KeyInfo(int key)
{
    CKeyParam header;
    header.m_Key = key;
    return header;
}

} // namespace Tarko::Data
