// The capacity solver's pile material-strength limit, by method and design code, and the strength of a concrete grade.
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/PileGeometry.h"

#include "framework/ConcGrade.h"
#include "framework/MatConc.h"

#include <cstddef>
#include <stdexcept>
#include <string>

// Whether compression capacity is also limited by the pile material strength, and how that strength
// is obtained: the working-load and design-resistance methods take the options' own settings; the
// code-based method (and any other method value, which runs as code based) those of its design code.
// A code without the limit sets none.
inline CMaterialLimit GetMaterialStrengthLimit(const AnalysisOptions& options)
{
    const AnalysisOptions::CALC_METH method = options.GetDesignOp();
    if (method == AnalysisOptions::WORKING_LOAD || method == AnalysisOptions::DESIGN_RESISTANCE)
        return {options.IsCompressiveCapacityLimitedByPileMaterialStrength(), options.GetCompressiveCalculationType(),
                options.GetUserDefinedCompressiveStrength()};
    return Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_MaterialLimit;
}

// The limiting compressive stress (Pa) of a concrete pile from its grade: the grade's characteristic
// strength, as a cylinder strength, times the concrete capacity factor. 0 for a pile of another
// material. A grade index outside the pile's list of grades throws std::out_of_range: a strength
// guessed for a grade that does not exist would govern the capacity unseen.
inline double GetGradeMaterialStrength(const PileGeometry& pile)
{
    if (pile.GetMaterialType() != 0)
        return 0.0;
    const auto& grades = pile.GetCodeMaterialData().m_ConcMaterials;
    const int grade = pile.GetConcreteGrade();
    if (grade < 0 || static_cast<std::size_t>(grade) >= grades.size())
        throw std::out_of_range("concrete grade " + std::to_string(grade) + " is not among the " +
                                std::to_string(grades.size()) + " grades of the pile's concrete code");
    const Tarko::Data::Design::CMatConc& concrete = grades[static_cast<std::size_t>(grade)];
    double strength = concrete.Fc();
    if (concrete.Type() == Tarko::Data::Design::CMatConc::CUBE)
        strength = Tarko::Data::Design::CConcGrade::ConvertTo(Tarko::Data::Design::CMatConc::CYLINDER, strength);
    return strength * pile.GetConcreteCapacityFactor();
}

// The limiting compressive stress (Pa) that the material-strength criterion multiplies by the area.
inline double GetLimitingMaterialStrength(const CMaterialLimit& limit, const PileGeometry& pile)
{
    return limit.m_iCalculationType == 1 ? limit.m_dUserDefinedStrength : GetGradeMaterialStrength(pile);
}
