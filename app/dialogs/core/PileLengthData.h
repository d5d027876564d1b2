// CPileLengthData: the second page of the pile properties sheet: one pile length, or a range of lengths with its increments, and the pile top position.
#pragma once

#include "app/dialogs/core/PileGeometryPage.h"

// The number of increments and the increment size describe one range two ways: the one chosen is
// entered and the other derived from it when an edit is left or the choice changes. Typing in the
// minimum or maximum empties the derived box until it is derived again.
class CPileLengthData : public CPileGeometryPage
{
public:
    static constexpr int kTemplateId = 1510;
    static constexpr int kHelpContext = 3070;
    enum CONTROL {
        IDC_SINGLE = 15101, // "Single pile length"
        IDC_MIN_CAPTION,
        IDC_MIN,
        IDC_MIN_UNIT,
        IDC_MAX_CAPTION,
        IDC_MAX,
        IDC_MAX_UNIT,
        IDC_BY_NUMBER, // two radio buttons: number of increments, increment size
        IDC_BY_SIZE,
        IDC_NUMBER,
        IDC_SIZE,
        IDC_SIZE_UNIT,
        IDC_TOP,
        IDC_TOP_UNIT,
    };
    static constexpr const char* kMinimumCaption = "Minimum pile length";
    static constexpr const char* kSingleCaption = "Davo length";
    static constexpr double kSizeTolerance = 0.001; // a derived size closer to the shown one is not shown

    explicit CPileLengthData(CPileGeometry& sheet);

    void OnControlChanged(int control) override;
    void OnEditChanged(int control) override;
    void OnEditFocus(int control, bool gained) override;
    // The controls taken in, then the derived value made to agree.
    bool UpdateData() override;

protected:
    void OnInitDialog() override;
    void OnActivate() override;
    void DoDataExchange(CDialogExchange& exchange) override;

private:
    // The value not chosen from the one chosen.
    void DeriveValue();
    // The controls taken in, the value derived and shown; false when a value was refused.
    bool Derive();
    void ApplySingleLengthRule();
    bool ChosenByNumber() const;
};
