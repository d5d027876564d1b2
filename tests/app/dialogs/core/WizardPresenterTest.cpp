// The wizard's steps: Next and Back move one page in order and stop at either end, a page that
// refuses its controls keeps the wizard where it is, and pages are found by id.
#include "app/dialogs/core/WizardPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A page that lets the wizard leave it unless told to refuse its controls.
class CStubPage : public IPagePresenter
{
public:
    CStubPage(int id, std::string caption) : m_nId(id), m_sCaption(std::move(caption)) {}
    int GetPageId() const override { return m_nId; }
    std::string GetCaption() const override { return m_sCaption; }
    int GetHelpContext() const override { return 0; }
    int GetButtons() const override { return BUTTON_BACK | BUTTON_NEXT; }
    CControlStates& Controls() override { return m_Controls; }
    void OnSetActive() override { ++m_nActivations; }
    void OnControlChanged(int) override {}
    bool UpdateData() override { return !m_bRefuse; }
    int GetRefusedControl() const override { return 0; }

    bool m_bRefuse = false;
    int m_nActivations = 0;

private:
    int m_nId;
    std::string m_sCaption;
    CControlStates m_Controls;
};

TEST(WizardPresenterTest, StepsOnePageInOrderStopsAtTheEndsAndKeepsARefusingPage)
{
    CWizardPresenter wizard("Wizard");
    CStubPage first(1, "First");
    CStubPage second(2, "Second");
    CStubPage third(3, "Third");
    wizard.AddPage(first);
    wizard.AddPage(second);
    wizard.AddPage(third);
    EXPECT_EQ(wizard.IndexOf(3), 2);
    EXPECT_EQ(wizard.IndexOf(4), -1);

    ASSERT_TRUE(wizard.Start());
    EXPECT_FALSE(wizard.Back()) << "no page before the first";
    EXPECT_EQ(wizard.GetCurrent(), 0);
    EXPECT_TRUE(wizard.Next());
    EXPECT_EQ(wizard.GetCurrent(), 1);
    EXPECT_EQ(second.m_nActivations, 1);

    second.m_bRefuse = true;
    EXPECT_FALSE(wizard.Next());
    EXPECT_EQ(wizard.GetCurrent(), 1);
    EXPECT_EQ(third.m_nActivations, 0);

    second.m_bRefuse = false;
    EXPECT_TRUE(wizard.Next());
    EXPECT_FALSE(wizard.Next()) << "no page after the last";
    EXPECT_EQ(wizard.GetCurrent(), 2);
    EXPECT_TRUE(wizard.Back());
    EXPECT_EQ(&wizard.Current(), &second);
}

} // namespace
