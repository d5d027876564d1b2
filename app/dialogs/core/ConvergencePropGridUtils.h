// Tarko::CConvergencePropGridUtils: the Convergence Data pane's four properties over the model's convergence control.
#pragma once

#include "app/dialogs/core/PilePropGridUtils.h"

namespace Tarko {

// The settlement analysis's iteration limit, its two tolerances (shown in the displacement and
// pressure units) and the damping coefficient; the three numbers must be above zero.
class CConvergencePropGridUtils : public CPilePropGridUtils
{
public:
    enum FIELD { ITERATIONS = 1, DISPLACEMENT_TOLERANCE, SKIN_FRICTION_TOLERANCE, DAMPING };

    using CPilePropGridUtils::CPilePropGridUtils;

    void SetFields(int) override {}
    int LastGridFieldID() const override { return DAMPING; }
    // An id the pane does not know is described as the first property.
    std::string CreatePropertyDesc(int id) const override;

protected:
    std::string GetGroupName() const override { return "Convergence Control"; }
    void AddGroupProperties(CPropertyGroup& group, bool editable) override;
    void WriteModel() override;
    void ReadModel() override;
};

} // namespace Tarko
