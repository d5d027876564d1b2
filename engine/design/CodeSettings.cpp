// CCodeSettings: the one reading of a design code object's class and own settings.
#include "engine/design/CodeSettings.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include <typeinfo>

namespace Varnek {

// Turns a design code object into a plain settings record, and compares or casts code objects by
// their class. The tests run from the most derived class down, since a CEC7_UK also passes as a
// CEC7. Null or an unrecognised class fails each cast and leaves the defaults. The pointers in the
// record refer to the object passed in, which has to outlive them.
CCodeSettings ReadCodeSettings(const CGeoPileCode* code)
{
    CCodeSettings settings;
    // Most derived first: a CEC7_UK is also a CEC7, and its virtual settings are its own.
    if (const auto* uk = dynamic_cast<const CEC7_UK*>(code)) {
        settings.m_eKind = CCodeSettings::EC7_UK;
        settings.m_pUKAnnex = uk;
    } else if (const auto* is2911 = dynamic_cast<const CIS_2911*>(code)) {
        settings.m_eKind = CCodeSettings::IS2911;
        settings.m_pIS2911 = is2911;
        settings.m_MaterialLimit = {is2911->IsCompressiveCapacityLimitedByPileMaterialStrength(),
                                    is2911->GetCompressiveCalculationType(),
                                    is2911->GetUserDefinedCompressiveStrength()};
        settings.m_bIS2911MaterialFactors = is2911->AreMaterialFactorsEnabled();
        settings.m_bIS2911PartialFactors = is2911->GetUsePartialFactors();
        // Returning here keeps the Eurocode fields at their defaults, so the model factor stays
        // 1.0 and m_pEurocode null.
        return settings;
    }
    const auto* eurocode = settings.m_pUKAnnex ? settings.m_pUKAnnex : dynamic_cast<const CEC7*>(code);
    if (eurocode == nullptr)
        return settings;
    // A kind still NONE at this point means a CEC7 that is not a CEC7_UK, so the annex keeps its
    // own kind and no model-pile flag.
    if (settings.m_eKind == CCodeSettings::NONE) {
        settings.m_eKind = CCodeSettings::EC7;
        settings.m_bModelPileProcedure = eurocode->IsModelPileProcedure();
    }
    settings.m_pEurocode = eurocode;
    settings.m_MaterialLimit = {eurocode->IsCompressiveCapacityLimitedByPileMaterialStrength(),
                                eurocode->GetCompressiveCalculationType(),
                                eurocode->GetUserDefinedCompressiveStrength()};
    settings.m_dModelFactor = eurocode->GetModelFactor();
    return settings;
}

template <class Code>
Code* CodeToEdit(CGeoPileCode* code)
{
    return dynamic_cast<Code*>(code);
}

// The classes a page edits; any other would give a link error.
template CEC7* CodeToEdit<CEC7>(CGeoPileCode* code);
template CEC7_UK* CodeToEdit<CEC7_UK>(CGeoPileCode* code);
template CIS_2911* CodeToEdit<CIS_2911>(CGeoPileCode* code);

bool SameCode(const CGeoPileCode& a, const CGeoPileCode& b)
{
    // The exact classes must match first: this makes the static_casts of b valid and stops a CEC7
    // from comparing equal to a CEC7_UK.
    if (typeid(a) != typeid(b))
        return false;
    // Tested before CEC7, whose comparison would otherwise be chosen for two annex objects.
    if (const auto* uk = dynamic_cast<const CEC7_UK*>(&a))
        return *uk == static_cast<const CEC7_UK&>(b);
    if (const auto* ec7 = dynamic_cast<const CEC7*>(&a))
        return *ec7 == static_cast<const CEC7&>(b);
    if (const auto* is2911 = dynamic_cast<const CIS_2911*>(&a))
        return *is2911 == static_cast<const CIS_2911&>(b);
    return false;
}

} // namespace Varnek
