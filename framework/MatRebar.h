// A reinforcement grade of a design code: its name and its characteristic yield strength.
#pragma once

#include <string>
#include <utility>

namespace Tarko::Data::Design {

class CMatRebar
{
public:
    CMatRebar() = default;
    CMatRebar(std::string name, double fy) : m_Name(std::move(name)), m_Fy(fy) {}

    const std::string& Name() const { return m_Name; }
    double Fy() const { return m_Fy; } // Pa, characteristic yield strength

    bool operator==(const CMatRebar&) const = default;

private:
    std::string m_Name;
    double m_Fy = 0.0; // Pa
};

} // namespace Tarko::Data::Design
