// The capacity solver's pile material strengths: the strength of a concrete grade and the limiting stress of a material limit.
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/PileGeometry.h"

#include "framework/ConcGrade.h"
#include "framework/MatConc.h"

#include <cstddef>
#include <stdexcept>
#include <string>

// Whether the pile's concrete grade (its 0-based index) is one of the grades of its list.
inline bool IsConcreteGradeHeld(const PileGeometry& pile)
{
    const int grade = pile.GetConcreteGrade();
    return grade >= 0 && static_cast<std::size_t>(grade) < pile.GetCodeMaterialData().m_ConcMaterials.size();
}

// The limiting compressive stress (Pa) of a concrete pile from its grade: the grade's characteristic
// strength, as a cylinder strength, times the concrete capacity factor. 0 for a pile of another
// material. A grade index outside the pile's list of grades throws std::out_of_range (the data check
// refuses such a grade first): a strength guessed for a grade that does not exist would govern the
// capacity unseen.
inline double GetGradeMaterialStrength(const PileGeometry& pile)
{
    if (pile.GetMaterialType() != PileGeometry::CONCRETE)
        return 0.0;
    const auto& grades = pile.GetCodeMaterialData().m_ConcMaterials;
    const int grade = pile.GetConcreteGrade();
    if (!IsConcreteGradeHeld(pile))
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
    return limit.IsUserDefined() ? limit.m_dUserDefinedStrength : GetGradeMaterialStrength(pile);
}
