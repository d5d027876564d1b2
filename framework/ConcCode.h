// Concrete design codes and the concrete and reinforcement grades each code offers.
#pragma once

#include "framework/MatConc.h"
#include "framework/MatRebar.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarko::Data::Design {

// One concrete design code chosen by number, optionally with a country (national annex).
class CConcCode
{
public:
    enum CODE { NONE = -1, EC2 = 0, IS456 = 1 };

    // `code` is a CODE value; a number no code has behaves as NONE (no grades). `country` -1 = none.
    explicit CConcCode(int code = EC2, int country = -1) : m_Code(code), m_Country(country) {}

    // Selects the code whose short name (String) is exactly `name` and returns true; any other
    // text, the empty one included, selects NONE and returns false. The country is kept.
    bool SetCode(const std::string& name);

    int Code() const { return m_Code; }
    int Country() const { return m_Country; }

    // The short name ("EC2") or, with `full`, the title of the standard; empty for NONE.
    std::string Name(bool full) const;

    // The short name of a code number, the text SetCode accepts; empty for a number no code has.
    static std::string String(int code);

    bool operator==(const CConcCode&) const = default;

private:
    int m_Code;
    int m_Country;
};

// The grades of one code, in the order the code lists them.
class CConcCodeData
{
public:
    CConcCodeData(std::vector<CMatConc> concrete, std::vector<CMatRebar> rebar)
        : m_Concrete(std::move(concrete)), m_Rebar(std::move(rebar))
    {
    }

    // Both append to `out`, which the caller empties first when it wants the code's list alone.
    void FillConcreteMaterials(std::vector<CMatConc>& out) const;
    void FillRebarMaterials(std::vector<CMatRebar>& out) const;

private:
    std::vector<CMatConc> m_Concrete;
    std::vector<CMatRebar> m_Rebar;
};

// The data of a code, null for a code that has none (NONE or an unknown number). The data is
// shared, read-only and lives as long as the program.
class ConcCodePtr
{
public:
    explicit ConcCodePtr(const CConcCode& code);

    explicit operator bool() const { return m_Data != nullptr; }
    const CConcCodeData* get() const { return m_Data; }
    const CConcCodeData* operator->() const { return m_Data; }
    const CConcCodeData& operator*() const { return *m_Data; }

private:
    const CConcCodeData* m_Data;
};

} // namespace Tarko::Data::Design

namespace Tarko {

// One entry of a list of concrete codes: the code number and the text shown for it.
struct CDesignCodeItem
{
    int m_nCode = Data::Design::CConcCode::NONE;
    std::string m_sText;
    bool operator==(const CDesignCodeItem&) const = default;
};

// Every concrete code in number order, shown by its short name (CConcCode::String) or, with full,
// by the title of its standard.
std::vector<CDesignCodeItem> LoadDesignCodes(bool full);

} // namespace Tarko
