// A page's data exchange: numbers shown and read back, check boxes, radio groups, lists and ranges.
#include "app/dialogs/core/DialogExchange.h"

#include "engine/model/InputRanges.h"
#include "engine/model/RefusalText.h"
#include "framework/NumFormat.h"
#include "framework/Unit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

// On loading, the text and the exact value behind it are remembered together in m_Shown. On
// saving, the text is compared with the remembered one before it is parsed, and a number that
// cannot be taken is refused provisionally, for a following Range to confirm or overrule.
void CDialogExchange::Number(int control, double& value, const std::string& name, int significantDigits)
{
    m_Names[control] = name;
    if (!m_bSave) {
        std::string text = FormatNumber(value, significantDigits);
        m_Controls.SetLabel(control, text);
        m_Shown[control] = {std::move(text), value};
        return;
    }
    if (!Reading())
        return;
    const std::string text = m_Controls.GetLabel(control);
    // An untouched box gives back its exact value: 1/3 is shown as 0.3333333333, and parsing that
    // text would change the member although the user typed nothing.
    if (const auto shown = m_Shown.find(control); shown != m_Shown.end() && shown->second.first == text) {
        value = shown->second.second;
        return;
    }
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        Refuse(control, kNotANumber);
        // The member's address is kept so that Decide can still write to it after this call has
        // returned; the member must therefore outlive the exchange.
        m_Unranged = CUnranged{control, &value, std::nullopt};
        return;
    }
    if (std::fabs(*number) > kLargestNumber) {
        Refuse(control, Varnek::InputRanges::RangeRefusalText(-kLargestNumber, kLargestNumber));
        m_Unranged = CUnranged{control, &value, number};
        return;
    }
    value = *number;
}

void CDialogExchange::Range(int control, double value, double minimum, double maximum, bool applies)
{
    Decide(control, value, {minimum, maximum}, applies);
}

void CDialogExchange::Range(int control, double value, const Varnek::InputRanges::CValueRange& stored,
                            const Tarko::Data::CUnit& units, bool applies)
{
    Decide(control, value, Varnek::InputRanges::ShownRange(stored, units), applies);
}

// Settles a provisional refusal of the same control first, and otherwise checks the value just
// read. Range must directly follow its Number: a refusal left pending stops the reading of the
// controls named in between.
void CDialogExchange::Decide(int control, double value, const Varnek::InputRanges::CValueRange& shown, bool applies)
{
    // The box's own number refused before its range was known: the range decides, and says what to type.
    if (m_Unranged && m_Unranged->m_nControl == control && m_Refusal && m_Refusal->m_nControl == control) {
        // Taken out and cleared in one step, so that a provisional refusal is decided once.
        const CUnranged unranged = *std::exchange(m_Unranged, std::nullopt);
        if (!applies)
            return;
        // Dropping the refusal makes Reading() true again. If the range holds the number, it goes
        // into the member and the exchange carries on: 5e20 is beyond kLargestNumber but is
        // accepted under a range reaching 1e21.
        m_Refusal.reset();
        if (!unranged.m_Number)
            Refuse(control, std::string(kNotANumber).append(". ").append(Varnek::InputRanges::RangeRefusalText(shown)));
        else if (!shown.Holds(*unranged.m_Number))
            Refuse(control, Varnek::InputRanges::RangeRefusalText(shown));
        else
            *unranged.m_pValue = *unranged.m_Number;
        return;
    }
    // Number has already written the value to its member by now. A refusal here stops the exchange
    // but does not bring the earlier value back.
    if (Reading() && applies && !shown.Holds(value))
        Refuse(control, Varnek::InputRanges::RangeRefusalText(shown));
}

// Replaces any refusal already there. That the first one wins is due to the callers, which test
// Reading() or clear the old refusal beforehand.
void CDialogExchange::Refuse(int control, const std::string& message)
{
    const auto name = m_Names.find(control);
    m_Refusal = CRefusal{
        control, Varnek::InputRanges::FieldRefusalText(name != m_Names.end() ? name->second : std::string(), message)};
}

void CDialogExchange::Text(int control, std::string& value)
{
    if (!m_bSave)
        m_Controls.SetLabel(control, value);
    else if (Reading())
        value = m_Controls.GetLabel(control);
}

void CDialogExchange::Check(int control, int& value)
{
    if (!m_bSave)
        m_Controls.SetCheck(control, value != 0);
    else if (Reading())
        value = m_Controls.IsChecked(control) ? 1 : 0;
}

// On loading, an index outside 0 to count - 1 leaves the whole group unchecked.
void CDialogExchange::Radio(int first, int count, int& index)
{
    for (int i = 0; i < count; ++i) {
        if (!m_bSave)
            m_Controls.SetCheck(first + i, i == index);
        else if (Reading() && m_Controls.IsChecked(first + i)) {
            index = i;
            return;
        }
    }
}

void CDialogExchange::ListIndex(int control, int& index)
{
    if (!m_bSave)
        m_Controls.SetSelection(control, index);
    else if (Reading())
        index = m_Controls.GetSelection(control);
}

std::string CDialogExchange::FormatNumber(double value, int significantDigits)
{
    Tarko::Util::CNumFormat format;
    format.m_Kind = Tarko::Util::NumFormat::ENGINEERING;
    format.m_iEngSigFigs = significantDigits;
    format.m_dZeroThreshold = 0.0; // an entered value is shown however small
    return Kelm::StringFrom(value, format);
}

std::optional<double> CDialogExchange::ParseNumber(const std::string& text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at first, so a text of nothing but spaces gives an empty range
    // instead of running past the start.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    // std::from_chars takes no leading plus, so it is skipped by hand. Without the second test,
    // "+-5" would then be read as -5.
    if (first == last || (plus && *first == '-'))
        return std::nullopt;
    double value = 0.0;
    // std::from_chars never reads the locale, so the decimal point is always '.'.
    const auto [end, error] = std::from_chars(&*first, &*first + (last - first), value);
    // The whole text must be used up: "12 kPa" and "1,5" stop early and are refused. The last test
    // turns away "inf" and "nan", which std::from_chars accepts as numbers.
    if (error != std::errc() || end != &*first + (last - first) || !std::isfinite(value))
        return std::nullopt;
    return value;
}
