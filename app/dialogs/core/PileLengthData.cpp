// The lengths page: reading the model, the two ways of stepping a range and the single-length rule.
#include "app/dialogs/core/PileLengthData.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/LengthStep.h"
#include "engine/model/RefusalText.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Edits a single pile length or a stepped range, and keeps the number of increments and the
// increment size in agreement. Values pass from the model to the sheet's working values in
// OnInitDialog, and between those and the controls through DoDataExchange. DeriveValue then
// recomputes whichever of the two step values was not chosen. The enabling rule reads the check
// boxes and not the working values, so it has to run after ShowValues has set them.
CPileLengthData::CPileLengthData(CPileGeometry& sheet)
    : CPileGeometryPage(sheet, kTemplateId, "Davo Lengths", kHelpContext)
{
}

void CPileLengthData::OnInitDialog()
{
    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    m_Sheet.m_nSingle = pile.GetCalcProf() == 0 ? 1 : 0;
    m_Sheet.m_nIncKind = pile.GetIncType() == PileGeometry::INC_SIZE ? 1 : 0;
    // One edit box serves both cases, so its value and its unit label are taken from the same
    // storage: the base depth for a single length, the top of the range otherwise.
    const Tarko::Storage<float>& minLength =
        m_Sheet.m_nSingle != 0 ? pile.GetPileBaseDepthStorage() : pile.GetRangeTopStorage();
    m_Sheet.m_dMinLength = units.Shown(minLength);
    m_Sheet.m_dMaxLength = units.Shown(pile.GetRangeBaseStorage());
    // Held at 1 or more because DeriveValue divides the span by it.
    m_Sheet.m_nNumberInc = std::max(pile.GetNumberInc(), 1);
    m_Sheet.m_dIncSize = units.Shown(pile.GetIncSizeStorage());
    m_Sheet.m_dTopPosition = units.Shown(pile.GetPileTopPositionStorage());
    DeriveValue();
    Controls().SetLabel(IDC_MIN_UNIT, units.Label(minLength, false, false));
    Controls().SetLabel(IDC_MAX_UNIT, units.Label(pile.GetRangeBaseStorage(), false, false));
    Controls().SetLabel(IDC_SIZE_UNIT, units.Label(pile.GetIncSizeStorage(), false, false));
    Controls().SetLabel(IDC_TOP_UNIT, units.Label(pile.GetPileTopPositionStorage(), false, false));
    ShowValues();
    ApplySingleLengthRule();
    DeriveValue();
    ShowValues();
}

// Offers Back and Next but no Finish, so the sheet cannot be completed from this page.
void CPileLengthData::OnActivate()
{
    SetButtons(BUTTON_BACK | BUTTON_NEXT);
    ShowValues();
    ApplySingleLengthRule();
}

// Runs in both directions, and the order matters when saving. The single-length check, the
// minimum, the maximum and the radio choice are taken first because the limits and conditions
// further down are computed from them.
void CPileLengthData::DoDataExchange(CDialogExchange& exchange)
{
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    namespace Ranges = Varnek::InputRanges;
    CPileGeometry& sheet = m_Sheet;
    const Tarko::Data::CUnit& units = sheet.Units();
    exchange.Check(IDC_SINGLE, sheet.m_nSingle);
    const bool single = sheet.m_nSingle != 0;
    const std::string unit = units.Label(Ranges::kPileLength.m_Dimension, true, false);
    exchange.Number(IDC_MIN, sheet.m_dMinLength, Ranges::FieldName(single ? kSingleCaption : kMinimumCaption, unit),
                    kFloat);
    exchange.Range(IDC_MIN, sheet.m_dMinLength, Ranges::kPileLength, units, true);
    exchange.Number(IDC_MAX, sheet.m_dMaxLength, Ranges::FieldName("Maximum pile length", unit), kFloat);
    // The limits for the maximum depend on the minimum just taken, converted from display to
    // stored units.
    const double shortest = units.Stored(sheet.m_dMinLength, Ranges::kPileLength.m_Dimension);
    exchange.Range(IDC_MAX, sheet.m_dMaxLength, Ranges::LongestLengthRange(shortest), units, !single);
    exchange.Radio(IDC_BY_NUMBER, 2, sheet.m_nIncKind);
    // Shown both; taken back only the one chosen, and neither for a single length.
    const bool reading = exchange.IsSaving();
    // When saving, the derived box is skipped: it may be blank at that moment, because
    // OnEditChanged and OnEditFocus empty it.
    if (!reading || (!single && sheet.m_nIncKind == 0)) {
        double number = sheet.m_nNumberInc;
        exchange.Number(IDC_NUMBER, number, "Number of increments");
        exchange.Range(IDC_NUMBER, number, Ranges::kLengthSteps, units, !single && sheet.m_nIncKind == 0);
        // The count goes through a double and is cast back only if nothing has been refused so
        // far, so a bad entry leaves the previous count standing.
        if (!exchange.IsRefused())
            sheet.m_nNumberInc = static_cast<int>(number);
    }
    if (!reading || (!single && sheet.m_nIncKind == 1)) {
        exchange.Number(IDC_SIZE, sheet.m_dIncSize, Ranges::FieldName("Increment size", unit), kFloat);
        // Computed here and not earlier, since the increment limits need both ends of the range as
        // already taken.
        const double longest = units.Stored(sheet.m_dMaxLength, Ranges::kPileLength.m_Dimension);
        exchange.Range(IDC_SIZE, sheet.m_dIncSize, Ranges::LengthIncrementRange(shortest, longest), units,
                       !single && sheet.m_nIncKind == 1);
    }
    exchange.Number(IDC_TOP, sheet.m_dTopPosition,
                    Ranges::FieldName("Depth of pile top below the top of the highest soil layer", unit), kFloat);
    exchange.Range(IDC_TOP, sheet.m_dTopPosition, Ranges::kPileTopPosition, units, true);
}

// Works on the working values alone and shows nothing. By number, a range of 10 to 20 in 4
// increments gives a size of 2.5; by size, the count comes from StepsBySize.
void CPileLengthData::DeriveValue()
{
    CPileGeometry& sheet = m_Sheet;
    const double span = sheet.m_dMaxLength - sheet.m_dMinLength;
    if (sheet.m_nIncKind == 1) {
        // The steps the analyses take of the range as the model will keep it.
        const PileGeometry& pile = sheet.GetDocument().m_PileData.m_PileGeometry;
        const Tarko::Data::CUnit& units = sheet.Units();
        // Uses the same conversions as the sheet's Save, so the count is worked out from the
        // figures the model will receive and not from the displayed ones.
        const double count = Varnek::StepsBySize(units.Stored(sheet.m_dMinLength, pile.GetRangeTopStorage()),
                                                 units.Stored(sheet.m_dMaxLength, pile.GetRangeBaseStorage()),
                                                 units.Stored(sheet.m_dIncSize, pile.GetIncSizeStorage()));
        // A count no int holds (or none at all, from a size of 0) keeps the model's.
        const bool fits = count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max();
        sheet.m_nNumberInc =
            fits ? static_cast<int>(count) : sheet.GetDocument().m_PileData.m_PileGeometry.GetNumberInc();
    } else if (const double size = span / sheet.m_nNumberInc; std::abs(size - sheet.m_dIncSize) > kSizeTolerance) {
        sheet.m_dIncSize = size;
    }
}

// Calls the base class directly, which avoids deriving twice. After a refusal nothing is derived
// or redrawn, so the typed text remains.
bool CPileLengthData::Derive()
{
    if (!CPileGeometryPage::UpdateData())
        return false;
    DeriveValue();
    ShowValues();
    return true;
}

// Needed when the page is left, because Save writes both the number and the size of a range.
// Unlike Derive, it does not refresh the controls.
bool CPileLengthData::UpdateData()
{
    if (!CPileGeometryPage::UpdateData())
        return false;
    DeriveValue();
    return true;
}

// Reads the radio button because the working value lags behind it until the next exchange. With
// neither button checked, the answer is by number.
bool CPileLengthData::ChosenByNumber() const { return !Controls().IsChecked(IDC_BY_SIZE); }

// With a single length, the maximum, the radio buttons and both step boxes are disabled. For a
// range, just the step box that was chosen is enabled. The minimum and the top position are left
// alone.
void CPileLengthData::ApplySingleLengthRule()
{
    CControlStates& controls = Controls();
    const bool single = controls.IsChecked(IDC_SINGLE);
    controls.SetLabel(IDC_MIN_CAPTION, single ? kSingleCaption : kMinimumCaption);
    for (const int control : {IDC_MAX, IDC_MAX_CAPTION, IDC_MAX_UNIT, IDC_BY_NUMBER, IDC_BY_SIZE})
        controls.Enable(control, !single);
    const bool byNumber = ChosenByNumber();
    controls.Enable(IDC_NUMBER, !single && byNumber);
    controls.Enable(IDC_SIZE, !single && !byNumber);
    controls.Enable(IDC_SIZE_UNIT, !single && !byNumber);
}

void CPileLengthData::OnControlChanged(int control)
{
    switch (control) {
    case IDC_SINGLE: ApplySingleLengthRule(); return;
    case IDC_BY_NUMBER:
    case IDC_BY_SIZE:
        // Both buttons are set before anything reads them: the enabling rule and the exchange
        // inside Derive depend on the new choice.
        Controls().SetCheck(IDC_BY_NUMBER, control == IDC_BY_NUMBER);
        Controls().SetCheck(IDC_BY_SIZE, control == IDC_BY_SIZE);
        ApplySingleLengthRule();
        Derive();
        return;
    default: return;
    }
}

void CPileLengthData::OnEditChanged(int control)
{
    // The derived figure belongs to the old ends of the range, so it is blanked while they are
    // being typed.
    if (control == IDC_MIN || control == IDC_MAX)
        Controls().SetLabel(ChosenByNumber() ? IDC_SIZE : IDC_NUMBER, "");
}

void CPileLengthData::OnEditFocus(int control, bool gained)
{
    if (gained) {
        if (control == IDC_NUMBER && ChosenByNumber())
            Controls().SetLabel(IDC_SIZE, "");
        else if (control == IDC_SIZE && !ChosenByNumber())
            Controls().SetLabel(IDC_NUMBER, "");
        return;
    }
    // Leaving one of these boxes refills the blanked one through Derive, unless a value is
    // refused. The top position is not in the list because no step value depends on it.
    if (control == IDC_MIN || control == IDC_MAX || control == IDC_NUMBER || control == IDC_SIZE)
        Derive();
}
