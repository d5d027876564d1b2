// The under-ream page: enabled for a solid pile with under-ream, its ranges, and the results question at Finish.
#include "tests/app/dialogs/core/PageBounds.h"
#include "tests/app/dialogs/core/PileGeometryFixture.h"

namespace {

using PileUnderreamUnderream = CPileUnderream;

// Tests the wizard page that takes the base diameter, the height and the height without friction
// of an under-ream. Each test prepares the pile in the model before the sheet opens, moves to the
// page through the presenter, and types texts that are checked at Finish. An accepted Finish is
// followed by Save where the test reads the pile afterwards. With results present, Finish first
// asks whether they may be deleted, and the answer decides between going on and returning to the
// model's values.
class PileUnderreamTest : public PileTest::PileGeometryFixture
{
protected:
    // Both flags must be set before Open, since the page is reached only for a solid pile with
    // under-ream. The three sizes differ from one another, so a mixed-up field would show.
    CPileUnderream& OpenUnderream()
    {
        Pile().SetSolid(1);
        Pile().SetUnderream(1);
        Pile().SetUnderDia(2.5f);
        Pile().SetUnderHeight(3.0f);
        Pile().SetUnderNoSF(0.5f);
        Open();
        // An EXPECT, because a googletest ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(GoTo(PileUnderreamUnderream::kTemplateId));
        return Sheet().UnderreamPage();
    }
    std::string Shown(int control) { return Sheet().UnderreamPage().Controls().GetLabel(control); }
};

TEST_F(PileUnderreamTest, ASolidPileWithUnderreamReachesItThroughTheDimensionsPage)
{
    Pile().SetSolid(1);
    Pile().SetUnderream(1);
    Open();
    ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    // With the under-ream on, another page follows the dimensions, so this one offers Next; with
    // it off, further down, the same page offers Finish.
    EXPECT_EQ(Presenter().Current().GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_NEXT);
    EXPECT_FALSE(Presenter().Finish()) << "no Finish while the page shows Next";
    ASSERT_TRUE(Presenter().Next());
    CPileUnderream& page = Sheet().UnderreamPage();
    EXPECT_EQ(page.GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    // This test sets no diameter, so 2 is the value the pile already had.
    EXPECT_EQ(Shown(PileUnderreamUnderream::IDC_DIAMETER), "2");
    EXPECT_EQ(Shown(PileUnderreamUnderream::IDC_DIAMETER_UNIT), "[m]");
    for (const int edit : {PileUnderreamUnderream::IDC_DIAMETER, PileUnderreamUnderream::IDC_HEIGHT,
                           PileUnderreamUnderream::IDC_NO_FRICTION})
        EXPECT_TRUE(page.Controls().IsEnabled(edit));

    // Back to the properties page, under-ream off, and on again: the page follows the working values.
    ASSERT_TRUE(Presenter().Back());
    // The first Back returned to the dimensions page; the properties page lies two steps before
    // that.
    ASSERT_TRUE(Presenter().Back());
    ASSERT_TRUE(Presenter().Back());
    Click(Sheet().PropertiesPage(), CPileGeoProp::IDC_WITHOUT_UNDERREAM);
    ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    EXPECT_EQ(Presenter().Current().GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH);
    EXPECT_FALSE(Presenter().Next());
}

TEST_F(PileUnderreamTest, TheDiameterAndHeightMustExceedZeroTheHeightWithoutFrictionNeedNot)
{
    CPileUnderream& page = OpenUnderream();
    // Zero is below the lower bound of 1e-06, so Finish is refused with one message and the page
    // remembers which control was at fault.
    Type(page, PileUnderreamUnderream::IDC_DIAMETER, "0");
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Base diameter (D) [m]: Enter a value from 1e-06 to 100000."});
    EXPECT_EQ(page.GetRefusedControl(), PileUnderreamUnderream::IDC_DIAMETER);
    Type(page, PileUnderreamUnderream::IDC_DIAMETER, "3");
    Type(page, PileUnderreamUnderream::IDC_NO_FRICTION, "0");
    EXPECT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_EQ(Pile().GetUnderDia(), 3.0f);
    // The height was never typed: 3 is the value set before opening, which Finish and Save must
    // carry through unchanged.
    EXPECT_EQ(Pile().GetUnderHeight(), 3.0f);
    EXPECT_EQ(Pile().GetUnderNoSF(), 0.0f);
}

// D and H range from 1e-6 m to 1e5 m, L from 0 to 1e5 m, in m by default and in cm apart.
TEST_F(PileUnderreamTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEitherUnit)
{
    using Bound = PileTest::CPageBound;
    // Each row gives the control, the lowest value taken, one just below it, the highest value
    // taken, one just above it, and the range the message names.
    const Bound metres[] = {
        {PileUnderreamUnderream::IDC_DIAMETER, "1e-6", "9e-7", "100000", "100001", "from 1e-06 to 100000"},
        {PileUnderreamUnderream::IDC_HEIGHT, "1e-6", "9e-7", "100000", "100001", "from 1e-06 to 100000"},
        {PileUnderreamUnderream::IDC_NO_FRICTION, "0", "-1e-6", "100000", "100001", "from 0 to 100000"},
    };
    // The same limits times 100: 1e-6 m is 1e-4 cm and 1e5 m is 1e7 cm. The message must name the
    // converted range.
    const Bound centimetres[] = {
        {PileUnderreamUnderream::IDC_DIAMETER, "1e-4", "9e-5", "1e7", "10000001", "from 0.0001 to 1e+07"},
        {PileUnderreamUnderream::IDC_HEIGHT, "1e-4", "9e-5", "1e7", "10000001", "from 0.0001 to 1e+07"},
        {PileUnderreamUnderream::IDC_NO_FRICTION, "0", "-1e-6", "1e7", "10000001", "from 0 to 1e+07"},
    };
    PileTest::ExpectPageBounds(OpenUnderream(), m_Prompt, {std::begin(metres), std::end(metres)});
    // The units change before the page is opened again, so the second round starts from a page
    // built in centimetres, with the pile's three sizes set afresh.
    SetUnitsApart();
    PileTest::ExpectPageBounds(OpenUnderream(), m_Prompt, {std::begin(centimetres), std::end(centimetres)});
}

TEST_F(PileUnderreamTest, CancelInTheResultsQuestionShowsTheModelsValuesAgainAndStays)
{
    GiveResults();
    CPileUnderream& page = OpenUnderream();
    Type(page, PileUnderreamUnderream::IDC_DIAMETER, "7");
    Type(page, PileUnderreamUnderream::IDC_HEIGHT, "8");
    Type(page, PileUnderreamUnderream::IDC_NO_FRICTION, "9");
    // The answer is lined up beforehand because the question is asked inside Finish.
    m_Prompt.Recorder().Answer(false);
    EXPECT_FALSE(Presenter().Finish());
    ASSERT_EQ(m_Prompt.Recorder().Questions().size(), 1u);
    EXPECT_EQ(m_Prompt.Recorder().Questions()[0].m_sText, CPileDoc::kDeleteResultsQuestion);
    // The typed 7, 8 and 9 are gone and the sizes set before opening are back, so the page was
    // reloaded from the model and not from what was typed.
    EXPECT_EQ(Shown(PileUnderreamUnderream::IDC_DIAMETER), "2.5");
    EXPECT_EQ(Shown(PileUnderreamUnderream::IDC_HEIGHT), "3");
    EXPECT_EQ(Shown(PileUnderreamUnderream::IDC_NO_FRICTION), "0.5");
    EXPECT_EQ(CurrentPage(), PileUnderreamUnderream::kTemplateId);
    EXPECT_TRUE(m_Document.m_PileData.HasResults());

    // The page now holds the model's own values again, yet agreeing still deletes the results: the
    // question does not depend on a changed size.
    m_Prompt.Recorder().Answer(true);
    EXPECT_TRUE(Presenter().Finish());
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
}

} // namespace
