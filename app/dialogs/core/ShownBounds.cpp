// A range the model states, read in a page's or a pane's unit to the figures a double holds surely.
#include "app/dialogs/core/ShownBounds.h"

#include "framework/Unit.h"

#include <array>
#include <charconv>

Varnek::InputRanges::CValueRange Davo::Dialogs::ShownBounds(const Varnek::InputRanges::CValueRange& range,
                                                            const Tarko::Data::CUnit& units)
{
    Varnek::InputRanges::CValueRange shown = Varnek::InputRanges::ShownRange(range, units);
    for (double* bound : {&shown.m_dMin, &shown.m_dMax}) {
        std::array<char, 32> text{};
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), *bound, std::chars_format::general, kBoundDigits);
        std::from_chars(text.data(), written.ptr, *bound);
    }
    return shown;
}
