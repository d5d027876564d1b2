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
//   members after it keep their values, and the refusal names its control and message.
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

    // A number in an edit box, shown to the significant figures given. A text that is no finite
    // number is refused, and so is one beyond +-kLargestNumber, with that range.
    void Number(int control, double& value, int significantDigits = kDoubleDigits);
    // The same for a number the page names (its label and unit, "Model factor",
    // "Limiting stress [kPa]"): a refusal of it, here or by Range, begins with the name.
    void Number(int control, double& value, const std::string& name, int significantDigits = kDoubleDigits);
    // The range of the number just exchanged through the control, checked on saving only while
    // applies holds.
    void Range(int control, double value, double minimum, double maximum, bool applies);
    // The same with the range the model states for the value (Varnek::InputRanges), read in the unit
    // the page shows the value in (Varnek::InputRanges::ShownRange), so that a page takes and refuses the
    // same stored values whatever unit it shows.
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

    bool IsRefused() const { return m_Refusal.has_value(); }
    const std::optional<CRefusal>& GetRefusal() const { return m_Refusal; }

    // The text of a number as shown, and the number of a text (nothing when it is none).
    static std::string FormatNumber(double value, int significantDigits);
    static std::optional<double> ParseNumber(const std::string& text);

private:
    bool Reading() const { return m_bSave && !m_Refusal; }
    void Refuse(int control, const std::string& message);

    CControlStates& m_Controls;
    ShownNumbers& m_Shown;
    bool m_bSave;
    std::optional<CRefusal> m_Refusal;
    std::map<int, std::string> m_Names; // of the controls named so far
};
