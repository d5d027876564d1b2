// CPileGeoDim: the third page of the pile properties sheet: the cross sections and the unit of their dimensions.
#pragma once

#include "app/dialogs/core/PileGeometryPage.h"

// Leads on to the under-ream page for a solid pile with under-ream, else finishes the sheet. On
// leaving, every working section gets the uniform flag of its kind: off for a solid pile (its size
// is in its (depth, value) pairs), on for hollow and H piles (their eight dimensions).
class CPileGeoDim : public CPileGeometryPage
{
public:
    static constexpr int kTemplateId = 1506;
    static constexpr int kHelpContext = 2940;

    explicit CPileGeoDim(CPileGeometry& sheet);

    int OnWizardBack() override;
    int OnWizardNext() override;
    // The results question (Cancel stays), then the values taken in and the kind-flag rule.
    bool OnWizardFinish() override;

protected:
    void OnInitDialog() override {}
    void OnActivate() override;
    void DoDataExchange(CDialogExchange& exchange) override { (void)exchange; }

private:
    // Every working section's uniform flag from the section kind.
    void ApplyKindFlagRule();
};
