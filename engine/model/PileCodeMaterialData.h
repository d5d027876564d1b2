// CPileCodeMaterialData: the concrete and reinforcement design materials of the pile's concrete code.
#pragma once

#include "framework/ConcCode.h"
#include "framework/Entity.h"
#include "framework/MatConc.h"
#include "framework/MatRebar.h"

#include <vector>

// Derived from the chosen concrete design code and never stored: the pile's concrete grade is an
// index into the concrete list. Copies copy both lists element by element.
class CPileCodeMaterialData : public Tarko::BaseEntity
{
public:
    CPileCodeMaterialData() : Tarko::BaseEntity(0) {}
    ~CPileCodeMaterialData() override = default;
    CPileCodeMaterialData(const CPileCodeMaterialData&) = default;
    CPileCodeMaterialData& operator=(const CPileCodeMaterialData&) = default;

    // Replaces both lists by the grades of the code, in the code's order; a code without data
    // (no code, or an unknown one) leaves both lists empty.
    void SetDesignMaterials(const Tarko::Data::Design::CConcCode& code);

    bool operator==(const CPileCodeMaterialData&) const = default;

    std::vector<Tarko::Data::Design::CMatConc> m_ConcMaterials;
    std::vector<Tarko::Data::Design::CMatRebar> m_RebarMaterials;
};
