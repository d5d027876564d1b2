// CDialogExchange: one data exchange between a page's members and its controls, with the ranges that hold while their conditions do.
#pragma once

#include "app/dialogs/core/ControlStates.h"
#include "engine/model/InputRanges.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Tarko::Data {
class CUnit;
}

// A page's DoDataExchange names each control once with its member; the exchange runs one way:
// - loading (saveAndValidate false): every member is written into its control, a number as text;
// - saving: every control's text or state is read into its member, in the order named. The first
//   text that is no number, or value outside a range that applies, refuses the exchange: the
//   members after it keep their values, and the refusal names its control and message. The message
//   names the field (its name and unit, as the page gives them) and says what to type, worded as
//   every window words a refusal (FieldRefusalText, RangeRefusalText).
// A number is shown in the C locale with up to the significant figures given, fixed from 1e-4 to
// 1e9 and in exponent form outside; a text the user left as it was shown gives back the exact
// value it was made from, so that showing and taking back never rounds a member.
class CDialogExchange
{
public:
    static constexpr const char* kNotANumber = "Invalid input entered";
    static constexpr int kDoubleDigits = 10; // significant figures of a double member
    static constexpr int kFloatDigits = 7;   // significant figures of a member the model keeps as a float
    // The largest magnitude any number control takes, whatever its own range: beyond it a unit
    // factor could make the stored value infinite.
    static constexpr double kLargestNumber = 1e20;

    // The texts last shown in the number controls with the values they came from; kept by the page
    // from one exchange to the next.
    using ShownNumbers = std::map<int, std::pair<std::string, double>>;

    struct CRefusal
    {
        int m_nControl = 0;
        std::string m_sMessage;
    };

    CDialogExchange(CControlStates& controls, ShownNumbers& shown, bool saveAndValidate)
        : m_Controls(controls), m_Shown(shown), m_bSave(saveAndValidate)
    {
    }

    bool IsSaving() const { return m_bSave; }

    // A number in an edit box, shown to the significant figures given, which the page names by its
    // label and unit (FieldName: "Model factor", "Limiting stress [kPa]"): a refusal of it, here or
    // by Range, begins with the name. A text that is no finite number is refused, and so is one
    // beyond +-kLargestNumber, with that range, unless the range the model states for the box
    // (Range, next) decides instead.
    void Number(int control, double& value, const std::string& name, int significantDigits = kDoubleDigits);
    // The same without a name, for an exchange that only shows the number: every box a saving
    // exchange reads is named, so that its refusals say which field they refuse.
    void Number(int control, double& value, int significantDigits = kDoubleDigits)
    {
        Number(control, value, std::string(), significantDigits);
    }
    // The range of the number just exchanged through the control, checked on saving only while
    // applies holds.
    void Range(int control, double value, double minimum, double maximum, bool applies);
    // The same with the range the model states for the value (Varnek::InputRanges), read in the unit
    // the page shows the value in (Varnek::InputRanges::ShownRange), so that a page takes and refuses the
    // same stored values whatever unit it shows. While it applies it replaces the +-kLargestNumber
    // a box takes otherwise, and a text that is no number is refused with it, saying what to type.
    void Range(int control, double value, const Varnek::InputRanges::CValueRange& stored,
               const Tarko::Data::CUnit& units, bool applies);
    // The text of an edit box or of an editable list, as typed.
    void Text(int control, std::string& value);
    // A check box: 0 or 1.
    void Check(int control, int& value);
    // A group of radio buttons with consecutive ids from first: the index of the one checked (the
    // value kept when none is).
    void Radio(int first, int count, int& index);
    // The chosen entry of a drop-down list (-1 none).
    void ListIndex(int control, int& index);

    // A choice the page cannot take, refused with the message when saving (a list's entry that the
    // model would not keep).
    void RefuseChoice(int control, const std::string& message)
    {
        if (Reading())
            Refuse(control, message);
    }

    bool IsRefused() const { return m_Refusal.has_value(); }
    const std::optional<CRefusal>& GetRefusal() const { return m_Refusal; }

    // The text of a number as shown, and the number of a text (nothing when it is none).
    static std::string FormatNumber(double value, int significantDigits);
    static std::optional<double> ParseNumber(const std::string& text);

private:
    // A number Number refused before its range was known: what was typed (nothing for no number)
    // and the member it goes to, for the range the model states to decide.
    struct CUnranged
    {
        int m_nControl = 0;
        double* m_pValue = nullptr;
        std::optional<double> m_Number;
    };

    bool Reading() const { return m_bSave && !m_Refusal; }
    void Refuse(int control, const std::string& message);
    // A box's number held to its range as the page shows it.
    void Decide(int control, double value, const Varnek::InputRanges::CValueRange& shown, bool applies);

    CControlStates& m_Controls;
    ShownNumbers& m_Shown;
    bool m_bSave;
    std::optional<CRefusal> m_Refusal;
    std::optional<CUnranged> m_Unranged;
    std::map<int, std::string> m_Names; // of the controls named so far
};
