// The capacity solver's reading of the pile material-strength limit and the model factor, by method and design code.
#pragma once

#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"
#include "engine/model/AnalysisOptions.h"
#include "engine/model/PileGeometry.h"

#include "framework/ConcGrade.h"
#include "framework/MatConc.h"

#include <cstddef>
#include <stdexcept>
#include <string>

// Whether compression capacity is also limited by the pile material strength, and how that strength
// is obtained.
struct CMaterialStrengthLimit
{
    bool m_bLimited = false;
    int m_iCalculationType = 0;    // 1: the user-defined strength; otherwise from the concrete grade
    double m_dUserStrength = 0.0;  // Pa
};

// The working-load and design-resistance methods take the options' own settings; the code-based
// method (and any other method value, which runs as code based) those of its design code, CEC7 (with
// CEC7_UK) or CIS_2911. A design code value outside the three sets no limit.
inline CMaterialStrengthLimit GetMaterialStrengthLimit(const AnalysisOptions& options)
{
    const AnalysisOptions::CALC_METH method = options.GetDesignOp();
    if (method == AnalysisOptions::WORKING_LOAD || method == AnalysisOptions::DESIGN_RESISTANCE)
        return {options.IsCompressiveCapacityLimitedByPileMaterialStrength(), options.GetCompressiveCalculationType(),
                options.GetUserDefinedCompressiveStrength()};
    switch (options.GetDesCode()) {
    case AnalysisOptions::EC7:
    case AnalysisOptions::EC7_UK:
        if (const auto* code = dynamic_cast<const CEC7*>(options.m_pDesignCode.get()))
            return {code->IsCompressiveCapacityLimitedByPileMaterialStrength(), code->GetCompressiveCalculationType(),
                    code->GetUserDefinedCompressiveStrength()};
        break;
    case AnalysisOptions::IS2911:
        if (const auto* code = dynamic_cast<const CIS_2911*>(options.m_pDesignCode.get()))
            return {code->IsCompressiveCapacityLimitedByPileMaterialStrength(), code->GetCompressiveCalculationType(),
                    code->GetUserDefinedCompressiveStrength()};
        break;
    default: break;
    }
    return {};
}

// The model factor by which the Eurocode 7 codes divide every design resistance; 1.0 for any other
// design code.
inline double GetCodeModelFactor(const AnalysisOptions& options)
{
    const AnalysisOptions::DESIGN_CODE code = options.GetDesCode();
    if (code != AnalysisOptions::EC7 && code != AnalysisOptions::EC7_UK)
        return 1.0;
    const auto* ec7 = dynamic_cast<const CEC7*>(options.m_pDesignCode.get());
    return ec7 ? ec7->GetModelFactor() : 1.0;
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
inline double GetLimitingMaterialStrength(const CMaterialStrengthLimit& limit, const PileGeometry& pile)
{
    return limit.m_iCalculationType == 1 ? limit.m_dUserStrength : GetGradeMaterialStrength(pile);
}
