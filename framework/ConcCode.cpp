// Concrete design codes and the concrete and reinforcement grades each code offers.
#include "framework/ConcCode.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace Tarko::Data::Design {

namespace {

// Grades are typed below in MPa, as the class names carry them, and stored in pascals: 30 becomes
// 30 * 1.0e6 = 3.0e7 Pa.
constexpr double kMPa = 1.0e6;

struct CodeEntry
{
    // The key FindCode searches by, so a number need not equal its entry's position in the table.
    int code;
    std::string_view name; // short name, stored in data files
    std::string_view fullName;
};

// A new code needs an entry here and a case in DataOf; with the entry alone it would be listed and
// selectable, but ConcCodePtr would be null for it. LoadDesignCodes returns this order unsorted,
// so the entries have to stay in ascending number. NONE has no entry.
constexpr std::array<CodeEntry, 2> kCodes{{
    {CConcCode::EC2, "EC2", "EN 1992-1-1 Eurocode 2: Design of concrete structures"},
    {CConcCode::IS456, "IS 456", "IS 456:2000 Plain and reinforced concrete - Code of practice"},
}};

// The result points into the constant table and so stays valid; NONE and unknown numbers give
// null, which both name functions turn into an empty string.
const CodeEntry* FindCode(int code)
{
    const auto it = std::find_if(kCodes.begin(), kCodes.end(), [code](const CodeEntry& e) { return e.code == code; });
    return it == kCodes.end() ? nullptr : &*it;
}

// EN 1992-1-1 Table 3.1: strength classes by characteristic cylinder strength fck;
// reinforcement of Annex C, fyk 500 MPa in all three ductility classes.
CConcCodeData MakeEc2()
{
    std::vector<CMatConc> concrete;
    // Only the figure before the slash becomes the strength: "C30/37" is stored as 30 MPa marked
    // CYLINDER, and the cube figure 37 survives in the name alone.
    for (const auto& [name, fck] : std::initializer_list<std::pair<const char*, double>>{{"C12/15", 12},
                                                                                         {"C16/20", 16},
                                                                                         {"C20/25", 20},
                                                                                         {"C25/30", 25},
                                                                                         {"C30/37", 30},
                                                                                         {"C35/45", 35},
                                                                                         {"C40/50", 40},
                                                                                         {"C45/55", 45},
                                                                                         {"C50/60", 50},
                                                                                         {"C55/67", 55},
                                                                                         {"C60/75", 60},
                                                                                         {"C70/85", 70},
                                                                                         {"C80/95", 80},
                                                                                         {"C90/105", 90}})
        concrete.emplace_back(name, fck * kMPa, CMatConc::CYLINDER);
    // The three classes share one strength, 5.0e8 Pa, so only the name tells them apart.
    return CConcCodeData(std::move(concrete), {{"B500A", 500 * kMPa}, {"B500B", 500 * kMPa}, {"B500C", 500 * kMPa}});
}

// IS 456:2000 Table 2: grades by characteristic cube strength fck; reinforcement of IS 1786
// (Fe 415, Fe 500) and mild steel of IS 432 (Fe 250).
CConcCodeData MakeIs456()
{
    std::vector<CMatConc> concrete;
    // These figures are cube strengths and cannot be compared directly with the cylinder figures
    // above: CConcGrade::ConvertTo turns the 25 MPa of M25 into a cylinder strength of 20 MPa.
    for (const auto& [name, fck] : std::initializer_list<std::pair<const char*, double>>{
             {"M20", 20}, {"M25", 25}, {"M30", 30}, {"M35", 35}, {"M40", 40}, {"M45", 45}, {"M50", 50}})
        concrete.emplace_back(name, fck * kMPa, CMatConc::CUBE);
    return CConcCodeData(std::move(concrete), {{"Fe 250", 250 * kMPa}, {"Fe 415", 415 * kMPa}, {"Fe 500", 500 * kMPa}});
}

const CConcCodeData* DataOf(int code)
{
    // Both tables are built on the first call, whichever code is asked for, and the language makes
    // that initialisation safe across threads. Being static, they keep the returned pointers valid
    // after the call.
    static const CConcCodeData ec2 = MakeEc2();
    static const CConcCodeData is456 = MakeIs456();
    switch (code) {
    case CConcCode::EC2: return &ec2;
    case CConcCode::IS456: return &is456;
    default: return nullptr;
    }
}

} // namespace

bool CConcCode::SetCode(const std::string& name)
{
    // The comparison is exact, spaces and case included: "IS 456" is found, "IS456" is not. A
    // failed search still overwrites the earlier choice with NONE.
    const auto it = std::find_if(kCodes.begin(), kCodes.end(), [&name](const CodeEntry& e) { return e.name == name; });
    m_Code = it == kCodes.end() ? NONE : it->code;
    return it != kCodes.end();
}

std::string CConcCode::Name(bool full) const
{
    const CodeEntry* entry = FindCode(m_Code);
    if (entry == nullptr)
        return {};
    return std::string(full ? entry->fullName : entry->name);
}

std::string CConcCode::String(int code)
{
    const CodeEntry* entry = FindCode(code);
    return entry == nullptr ? std::string() : std::string(entry->name);
}

void CConcCodeData::FillConcreteMaterials(std::vector<CMatConc>& out) const
{
    out.insert(out.end(), m_Concrete.begin(), m_Concrete.end());
}

void CConcCodeData::FillRebarMaterials(std::vector<CMatRebar>& out) const
{
    out.insert(out.end(), m_Rebar.begin(), m_Rebar.end());
}

// The data is looked up once, here, so a later SetCode on the same CConcCode does not change this
// pointer. The country plays no part in the choice of grades.
ConcCodePtr::ConcCodePtr(const CConcCode& code) : m_Data(DataOf(code.Code())) {}

} // namespace Tarko::Data::Design

std::vector<Tarko::CDesignCodeItem> Tarko::LoadDesignCodes(bool full)
{
    std::vector<CDesignCodeItem> items;
    for (const auto& entry : Data::Design::kCodes)
        items.push_back({entry.code, std::string(full ? entry.fullName : entry.name)});
    return items;
}
