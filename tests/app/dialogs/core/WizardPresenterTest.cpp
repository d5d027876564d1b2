// The wizard's steps: a page not built yet is refused by name and the wizard stays.
#include "app/dialogs/core/WizardPresenter.h"

#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A page that always lets the wizard leave it.
class CStubPage : public IPagePresenter
{
public:
    CStubPage(int id, std::string caption, bool built) : m_nId(id), m_sCaption(std::move(caption)), m_bBuilt(built) {}
    int GetPageId() const override { return m_nId; }
    std::string GetCaption() const override { return m_sCaption; }
    int GetHelpContext() const override { return 0; }
    int GetButtons() const override { return BUTTON_BACK | BUTTON_NEXT; }
    bool IsBuilt() const override { return m_bBuilt; }
    CControlStates& Controls() override { return m_Controls; }
    void OnSetActive() override {}
    void OnControlChanged(int) override {}
    bool UpdateData() override { return true; }
    int GetRefusedControl() const override { return 0; }

private:
    int m_nId;
    std::string m_sCaption;
    bool m_bBuilt;
    CControlStates m_Controls;
};

TEST(WizardPresenterTest, APageNotBuiltYetIsRefusedByNameAndTheWizardStays)
{
    PileTest::CScriptedShellPrompt prompt;
    CWizardPresenter wizard("Wizard", prompt);
    CStubPage first(1, "First", true);
    CStubPage unbuilt(2, "Second", false);
    CStubPage third(3, "Third", true);
    wizard.AddPage(first);
    wizard.AddPage(unbuilt);
    wizard.AddPage(third);
    ASSERT_TRUE(wizard.Start());
    EXPECT_FALSE(wizard.Next());
    EXPECT_EQ(wizard.GetCurrent(), 0);
    ASSERT_EQ(prompt.Boxes().size(), 1u);
    EXPECT_EQ(prompt.Boxes()[0].m_sText, "Second: not built yet");
    EXPECT_EQ(wizard.IndexOf(3), 2);
    EXPECT_EQ(wizard.IndexOf(4), -1);
}

} // namespace
