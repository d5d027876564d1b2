// A page's range checks driven as the user meets them: each bound typed into its box and taken, and a value just beyond it refused, with the range the refusal names.
#pragma once

#include "app/dialogs/core/DialogExchange.h"
#include "app/dialogs/core/WizardPresenter.h"
#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PileTest {

// One box's range in the unit the page shows it in, as the test states it by hand: the least and
// greatest values taken, a value just beyond each (nullptr where nothing lies beyond), and the range
// as the refusal words it ("from 0 to 1e+10").
struct CPageBound
{
    int m_nControl;
    const char* m_sLeast;
    const char* m_sBelow;
    const char* m_sGreatest;
    const char* m_sAbove;
    const char* m_sRange;
};

// Every bound typed into its box and the page's values taken back as leaving the page takes them;
// the box's own text is put back after each bound, so that the other boxes hold what they showed.
inline void ExpectPageBounds(IPagePresenter& page, const CScriptedShellPrompt& prompt,
                             const std::vector<CPageBound>& bounds)
{
    CControlStates& controls = page.Controls();
    for (const CPageBound& bound : bounds) {
        SCOPED_TRACE(std::string("control ") + std::to_string(bound.m_nControl) + ", " + bound.m_sRange);
        const std::string shown = controls.GetLabel(bound.m_nControl);
        for (const char* taken : {bound.m_sLeast, bound.m_sGreatest}) {
            controls.SetLabel(bound.m_nControl, taken);
            EXPECT_TRUE(page.UpdateData()) << taken << " is taken";
        }
        for (const char* refused : {bound.m_sBelow, bound.m_sAbove}) {
            if (refused == nullptr)
                continue;
            controls.SetLabel(bound.m_nControl, refused);
            const std::size_t boxes = prompt.BoxTexts().size();
            EXPECT_FALSE(page.UpdateData()) << refused << " is refused";
            EXPECT_EQ(page.GetRefusedControl(), bound.m_nControl) << refused;
            ASSERT_EQ(prompt.BoxTexts().size(), boxes + 1) << refused;
            const std::string range = std::string("Enter a value ") + bound.m_sRange + ".";
            EXPECT_TRUE(prompt.BoxTexts().back().ends_with(range)) << prompt.BoxTexts().back();
        }
        controls.SetLabel(bound.m_nControl, shown);
        EXPECT_TRUE(page.UpdateData()) << "the box's own value again";
    }
}

// Every box of the page that shows a number given no number, then a number past any range: each
// box the page reads is refused, and each refusal begins with the box's field, its name (and unit),
// then ": " and what to type or what was wrong. Gives the boxes refused; the boxes keep their texts.
inline int ExpectEveryRefusalNamed(IPagePresenter& page, const CScriptedShellPrompt& prompt)
{
    CControlStates& controls = page.Controls();
    std::vector<int> boxes;
    for (const auto& [control, state] : controls.All()) {
        if (CDialogExchange::ParseNumber(state.m_sLabel))
            boxes.push_back(control);
    }
    int refused = 0;
    for (const int box : boxes) {
        const std::string shown = controls.GetLabel(box);
        for (const char* typed : {"x", "1e300", "-1e300"}) {
            SCOPED_TRACE(std::string("control ") + std::to_string(box) + " given " + typed);
            controls.SetLabel(box, typed);
            const std::size_t before = prompt.BoxTexts().size();
            if (page.UpdateData() || page.GetRefusedControl() != box)
                continue;
            ++refused;
            EXPECT_EQ(prompt.BoxTexts().size(), before + 1);
            const std::string text = prompt.BoxTexts().empty() ? std::string() : prompt.BoxTexts().back();
            const std::size_t colon = std::min(text.find(": "), text.size());
            EXPECT_LT(colon, text.size()) << text;
            const std::string field = text.substr(0, colon);
            const std::string rest = text.substr(std::min(colon + 2, text.size()));
            EXPECT_FALSE(field.empty()) << text;
            EXPECT_TRUE(rest.starts_with("Enter a value ") || rest.starts_with(CDialogExchange::kNotANumber)) << text;
            EXPECT_FALSE(field.starts_with("Enter")) << text;
        }
        controls.SetLabel(box, shown);
    }
    EXPECT_TRUE(page.UpdateData()) << "every box's own value again";
    return refused;
}

} // namespace PileTest
