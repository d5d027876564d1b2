// The Titles pane: the model's file name and notes, the notes edited as lines, read-only with results, nothing without a model.
#include "app/dialogs/core/PileTitlesPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"

#include <gtest/gtest.h>

namespace {

using PaneTest::PaneFixture;
using Tarko::CPropertyItem;
using Tarko::TitlesPropGridUtils;

// Tests the pane that shows a model's file name and notes. The first two tests set the titles in
// the document's model, let Fill build the list and then send a changed text back, either as a
// user's edit or by calling GetValues directly. The last test runs the utilities without pane or
// document, over a subclass that owns two titles records. An item holds its own copy of the text,
// so a changed item reaches a record only when the write-back accepts it.
class PileTitlesPropGridUtilsTest : public PaneFixture
{
protected:
    Tarko::Data::CTitles& Titles() { return Model().GetTitles(); }
    CTitlesPaneModifyProperties m_Pane;
};

TEST_F(PileTitlesPropGridUtilsTest, TheFileNameIsShownAndTheNotesAreEditedAsLines)
{
    Titles().SetFileName("pile1.pls");
    Titles().SetNotes("Old notes");
    m_Pane.Fill();
    const Tarko::CPropertyList& list = m_Pane.GetList();
    ASSERT_EQ(list.GetGroups().size(), 1u) << "no second titles record";
    EXPECT_EQ(list.GetGroups()[0].m_sName, "Titles");
    ASSERT_EQ(list.GetItems().size(), 2u);
    // The assertion on two items ends the test on an empty list, before the results of Find are
    // dereferenced.
    const CPropertyItem& fileName = *list.Find(TitlesPropGridUtils::FILE_NAME);
    EXPECT_EQ(fileName.m_sName, "File name");
    EXPECT_EQ(fileName.m_eKind, CPropertyItem::TEXT);
    EXPECT_EQ(fileName.GetText(), "pile1.pls");
    EXPECT_FALSE(fileName.m_bEditable);
    EXPECT_FALSE(fileName.m_bMultiLine);
    const CPropertyItem& notes = *list.Find(TitlesPropGridUtils::NOTES);
    EXPECT_EQ(notes.m_sName, "Notes");
    EXPECT_EQ(notes.GetText(), "Old notes");
    EXPECT_TRUE(notes.m_bEditable);
    EXPECT_TRUE(notes.m_bMultiLine);
    EXPECT_FALSE(notes.m_sDescription.empty());
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(5), "");

    Edit(m_Pane, TitlesPropGridUtils::NOTES, [](CPropertyItem& item) { item.m_sValue = "Site A\nBorehole 3"; });
    EXPECT_EQ(Titles().Notes(), "Site A\nBorehole 3");
    EXPECT_EQ(Titles().FileName(), "pile1.pls");
    // Comparing with a list of one hint also fails if an observer is told twice about the single
    // edit.
    for (const PaneTest::CRecordingObserver* observer : {&m_View, &m_Explorer, &m_Frame})
        EXPECT_EQ(observer->m_Hints, std::vector<long>{630});
    EXPECT_TRUE(m_Document.IsModified());
    // The cast is to a reference, so utilities of another type throw std::bad_cast and fail the
    // test instead of giving a null pointer.
    const auto& utils = dynamic_cast<const TitlesPropGridUtils&>(*m_Pane.GetUtils());
    EXPECT_EQ(utils.GetSecondTitles(), nullptr);
}

TEST_F(PileTitlesPropGridUtilsTest, WithResultsTheNotesAreReadOnlyAndWithoutAModelNothingIsShown)
{
    Titles().SetNotes("Kept");
    GiveResults();
    m_Pane.Fill();
    EXPECT_FALSE(m_Pane.GetList().Find(TitlesPropGridUtils::NOTES)->m_bEditable);
    // The value is put straight into the item, past its read-only flag, so that GetValues itself
    // has to leave the model alone.
    m_Pane.GetList().Find(TitlesPropGridUtils::NOTES)->m_sValue = "Changed";
    m_Pane.GetUtils()->GetValues();
    EXPECT_EQ(Titles().Notes(), "Kept");

    // Only the pane loses its model here: Titles() still reaches the record, which lets the test
    // check that "Kept" survives.
    m_bActive = false;
    m_Pane.Fill();
    EXPECT_TRUE(m_Pane.GetList().GetGroups().empty());
    // The refilled list has no groups, so this id arrives without an item behind it and must
    // neither write nor notify.
    m_Pane.PropertyChanged(TitlesPropGridUtils::NOTES);
    EXPECT_EQ(Titles().Notes(), "Kept");
    EXPECT_TRUE(m_Frame.m_Hints.empty());
}

// The titles utilities themselves: a second record, when a program has one, follows read-only.
class CTwoRecordTitles : public TitlesPropGridUtils
{
public:
    using TitlesPropGridUtils::TitlesPropGridUtils;
    const Tarko::Data::CUnit& GetUnits() const override { return m_Units; }
    Tarko::Util::CNumFormat GetNumFormat() const override { return {}; }
    bool IsEditable() const override { return true; }
    // Both getters point at members of this object, so the records live as long as the utilities.
    // The second is handed out as const, which rules out a write through that pointer.
    Tarko::Data::CTitles* GetTitles() override { return &m_First; }
    const Tarko::Data::CTitles* GetSecondTitles() const override { return &m_Second; }

    Tarko::Data::CUnit m_Units;
    Tarko::Data::CTitles m_First;
    Tarko::Data::CTitles m_Second;
};

TEST(TitlesPropGridUtilsTest, ASecondRecordFollowsReadOnlyAndIsNeverWritten)
{
    Tarko::CPropertyList list;
    CTwoRecordTitles utils(list);
    utils.m_First.SetNotes("first");
    utils.m_Second.SetNotes("second");
    utils.m_Second.SetFileName("other.pls");
    utils.AddProperties();
    utils.SetValues();
    ASSERT_EQ(list.GetGroups().size(), 2u);
    EXPECT_EQ(list.Find(TitlesPropGridUtils::SECOND_FILE_NAME)->GetText(), "other.pls");
    EXPECT_EQ(list.Find(TitlesPropGridUtils::SECOND_NOTES)->GetText(), "second");
    EXPECT_FALSE(list.Find(TitlesPropGridUtils::SECOND_NOTES)->m_bEditable);
    // Both items are changed, although the second is not editable, so the one GetValues call shows
    // that "first, edited" is stored while the other record stays "second".
    list.Find(TitlesPropGridUtils::NOTES)->m_sValue = "first, edited";
    list.Find(TitlesPropGridUtils::SECOND_NOTES)->m_sValue = "second, edited";
    utils.GetValues();
    EXPECT_EQ(utils.m_First.Notes(), "first, edited");
    EXPECT_EQ(utils.m_Second.Notes(), "second");
}

} // namespace
