// The layout habits the dialogs and wizard pages share: the gap between controls and the plain group box.
#pragma once

#include <wx/sizer.h>

namespace Davo {

inline constexpr int kControlGap = 6; // px between controls

// A group box with a fixed caption, its contents one below another.
inline wxStaticBoxSizer* FixedGroup(wxWindow* parent, const char* caption)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, caption);
}

} // namespace Davo
