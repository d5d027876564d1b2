// Checks of a bar of labels, lists and buttons on the screen: every control shown whole inside the bar, none over another, each list wide enough for its longest entry.
#pragma once

#include <wx/choice.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <string>

namespace PileWindowTest {

// The drop-down arrow and the padding beside a list's text, pixels: the least a list needs beyond its
// longest entry.
constexpr int kListArrowWidth = 20;

inline void ExpectControlsWholeAndApart(wxWindow& bar)
{
    const wxRect inside(wxPoint(0, 0), bar.GetClientSize());
    wxWindowList shown;
    for (wxWindow* control : bar.GetChildren())
        if (control->IsShown())
            shown.push_back(control);
    ASSERT_FALSE(shown.empty());
    for (const wxWindow* control : shown) {
        const wxRect rect = control->GetRect();
        const std::string name = control->GetLabel().utf8_string();
        EXPECT_TRUE(inside.Contains(rect)) << name << " at " << rect.x << "," << rect.y << " " << rect.width << "x"
                                           << rect.height << " in " << inside.width << "x" << inside.height;
        EXPECT_GE(rect.width, control->GetBestSize().GetWidth()) << name << " is cut";
        for (const wxWindow* other : shown) {
            if (other != control) {
                EXPECT_FALSE(rect.Intersects(other->GetRect())) << name << " over " << other->GetLabel().utf8_string();
            }
        }
        if (const auto* list = dynamic_cast<const wxChoice*>(control)) {
            for (unsigned i = 0; i < list->GetCount(); ++i) {
                EXPECT_GE(rect.width, list->GetTextExtent(list->GetString(i)).GetWidth() + kListArrowWidth)
                    << "\"" << list->GetString(i).utf8_string() << "\" is cut";
            }
        }
    }
}

} // namespace PileWindowTest
