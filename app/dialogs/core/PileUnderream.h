// CPileUnderream: the last page of the pile properties sheet: the under-ream's base diameter, height and height without skin friction.
#pragma once

#include "app/dialogs/core/PileGeometryPage.h"

// Reached only for a solid pile with under-ream, whose three values it then enables. Finish takes
// the values in range first, then asks the results question; its Cancel shows the model's values
// again and keeps the page.
class CPileUnderream : public CPileGeometryPage
{
public:
    static constexpr int kTemplateId = 1508;
    static constexpr int kHelpContext = 2950;
    enum CONTROL {
        IDC_DIAMETER = 15081, // D
        IDC_DIAMETER_UNIT,
        IDC_HEIGHT, // H
        IDC_HEIGHT_UNIT,
        IDC_NO_FRICTION, // L
        IDC_NO_FRICTION_UNIT,
    };

    explicit CPileUnderream(CPileGeometry& sheet);

    bool OnWizardFinish() override;

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    void DoDataExchange(CDialogExchange& exchange) override;

private:
    // D, H and L from the model.
    void ReadModel();
    void Refresh();
};
