// Tarko::AnalysisOptionsPropGridUtils: the Analysis Options pane's five properties over the model's analysis options.
#pragma once

#include "app/dialogs/core/PilePropGridUtils.h"

namespace Tarko {

// Both analyses, the effective-stress source, the level datum and single or multiple stages.
// Every edit writes all five back. The datum list has two entries: elevation, and depth for every
// other datum, which is stored as depth below ground level once any property is edited.
class AnalysisOptionsPropGridUtils : public CPilePropGridUtils
{
public:
    enum FIELD { CAPACITY = 1, SETTLEMENT, EFFECTIVE_STRESS, DATUM, STAGES };

    using CPilePropGridUtils::CPilePropGridUtils;

    void SetFields(int) override {}
    int LastGridFieldID() const override { return STAGES; }
    std::string CreatePropertyDesc(int id) const override;

protected:
    std::string GetGroupName() const override { return "Analysis Options"; }
    void AddGroupProperties(CPropertyGroup& group, bool editable) override;
    void WriteModel() override;
    void ReadModel() override;
};

} // namespace Tarko
