// A concrete grade of a design code: its name and its characteristic compressive strength.
#pragma once

#include <string>
#include <utility>

namespace Tarko::Data::Design {

class CMatConc
{
public:
    // Which test specimen the strength refers to; design formulas work with cylinder strengths.
    enum TYPE { CYLINDER = 0, CUBE = 1 };

    CMatConc() = default;
    CMatConc(std::string name, double fc, int type) : m_Name(std::move(name)), m_Fc(fc), m_Type(type) {}

    const std::string& Name() const { return m_Name; }
    double Fc() const { return m_Fc; }  // Pa, characteristic compressive strength of the grade
    int Type() const { return m_Type; } // TYPE of the specimen behind Fc()

    bool operator==(const CMatConc&) const = default;

private:
    std::string m_Name;
    double m_Fc = 0.0; // Pa
    int m_Type = CYLINDER;
};

} // namespace Tarko::Data::Design
