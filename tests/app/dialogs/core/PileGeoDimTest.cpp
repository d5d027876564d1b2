// The dimensions page over the tables' grids: the grid and picture by section kind, the unit change, and the checks of Next and Finish.
#include "tests/app/dialogs/core/PileGeometryFixture.h"

#include "app/shell/core/PileDimGridTables.h"
#include "app/tables/core/PileDimTables.h"

#include <string>
#include <vector>

namespace {

using PileGeoDimDim = CPileGeoDim;

// Takes the pile sheet to its dimensions page with real table grids and checks what the page
// shows, converts and refuses. OpenDimensions writes the section kind into the model, builds a new
// sheet from it and steps to the page; the tests then edit cells through Grid and press Next or
// Finish on the presenter. Edits stay in the sheet until Finish and Save carry them to the pile,
// except that a new unit marks the document modified at once. Sections must therefore be put in
// the model before OpenDimensions is called.
class PileGeoDimTest : public PileTest::PileGeometryFixture
{
protected:
    // The sheet with the program's grids, on its dimensions page.
    CPileGeoDim& OpenDimensions(int solid, int circular, int underream)
    {
        Pile().SetSolid(solid);
        Pile().SetCircular(circular);
        Pile().SetUnderream(underream);
        // Replacing the sheet destroys the previous one, so a page or grid reference kept from an
        // earlier call is no longer valid.
        m_pSheet = std::make_unique<CPileGeometry>(m_Document, m_Prompt, Davo::PileProperties::MakeDimGrids);
        EXPECT_TRUE(Presenter().Start());
        // GoTo presses Next, so the pages before this one must accept the pile's values.
        EXPECT_TRUE(GoTo(PileGeoDimDim::kTemplateId));
        return Sheet().DimensionsPage();
    }
    Tarko::CTableView& Grid(IPileDimGrids::GRID grid)
    {
        // The cast throws unless the page's grids are CPileDimGridTables, which the factory given
        // in OpenDimensions provides.
        return dynamic_cast<CPileDimGridTables&>(*Sheet().DimensionsPage().GetGrids()).Table(grid);
    }
    static CPileCrossSectionDim Stepped(std::vector<std::pair<double, double>> pairs)
    {
        CPileCrossSectionDim section;
        section.m_VaryingCrossSections = std::move(pairs);
        section.SetUniformSection(false);
        return section;
    }
};

TEST_F(PileGeoDimTest, TheGridPictureAndButtonsFollowTheSectionKind)
{
    struct Row
    {
        const char* m_sNote;
        int m_nSolid, m_nCircular, m_nUnderream;
        IPileDimGrids::GRID m_eGrid;
        PileGeoDimDim::PICTURE m_ePicture;
        int m_nButtons;
    };
    constexpr int kFinish = IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_FINISH;
    constexpr int kNext = IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_NEXT;
    // The H pile keeps its own picture although its circular flag is 1. Under-ream puts a solid
    // pile on the uniform grid and gives Next in place of Finish, because the under-ream page
    // still follows.
    const Row rows[] = {
        {"H pile", 2, 1, 0, IPileDimGrids::GRID_UNIFORM, PileGeoDimDim::PICTURE_H, kFinish},
        {"hollow square", 0, 0, 0, IPileDimGrids::GRID_UNIFORM, PileGeoDimDim::PICTURE_HOLLOW_SQUARE, kFinish},
        {"solid circular with under-ream", 1, 1, 1, IPileDimGrids::GRID_UNIFORM, PileGeoDimDim::PICTURE_SOLID_CIRCULAR,
         kNext},
        {"solid square", 1, 0, 0, IPileDimGrids::GRID_STEPPED, PileGeoDimDim::PICTURE_SOLID_SQUARE, kFinish},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        CPileGeoDim& page = OpenDimensions(row.m_nSolid, row.m_nCircular, row.m_nUnderream);
        EXPECT_EQ(page.GetGridInUse(), row.m_eGrid);
        EXPECT_EQ(page.GetPicture(), row.m_ePicture);
        EXPECT_EQ(page.GetButtons(), row.m_nButtons);
        // One grid is shown at a time, and the note goes with the stepped one.
        const bool stepped = row.m_eGrid == IPileDimGrids::GRID_STEPPED;
        EXPECT_EQ(page.Controls().IsShown(PileGeoDimDim::IDC_STEPPED_GRID), stepped);
        EXPECT_EQ(page.Controls().IsShown(PileGeoDimDim::IDC_UNIFORM_GRID), !stepped);
        EXPECT_EQ(page.Controls().IsShown(PileGeoDimDim::IDC_NOTE), stepped);
        EXPECT_FALSE(page.Controls().IsShown(PileGeoDimDim::IDC_KIND_LIST));
    }
    // The order matters to the unit test below, which picks mm by its index 1.
    EXPECT_EQ(*Sheet().DimensionsPage().Controls().Get(PileGeoDimDim::IDC_UNITS).m_Entries,
              (std::vector<std::string>{"m", "mm", "cm"}));
}

TEST_F(PileGeoDimTest, NextWithUnderreamNeedsASizeInEverySection)
{
    Pile().GetPileDimArray() = {CPileCrossSectionDim()};
    OpenDimensions(1, 1, 1);
    EXPECT_FALSE(Presenter().Next());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Record-1 cannot be empty"});
    EXPECT_EQ(CurrentPage(), PileGeoDimDim::kTemplateId);

    Tarko::CTableView& grid = Grid(IPileDimGrids::GRID_UNIFORM);
    // The edit is committed to the cell but the row is not left, so Next has to save the row
    // before it checks the sections.
    ASSERT_TRUE(grid.StartEditing(grid.RecToRow(1), 1));
    ASSERT_TRUE(grid.CommitEdit("0.8"));
    EXPECT_TRUE(Presenter().Next()) << "the row being edited is saved first";
    EXPECT_EQ(CurrentPage(), CPileUnderream::kTemplateId);
    // Once Next is taken, the sheet holds the section as not uniform, although its size was typed
    // in the uniform grid.
    EXPECT_FALSE(Sheet().m_Sections[0].IsUniformSection());
}

TEST_F(PileGeoDimTest, FinishNeedsASectionAndStepsInEachSteppedSection)
{
    Pile().GetPileDimArray().clear();
    OpenDimensions(0, 1, 0);
    EXPECT_FALSE(Presenter().Finish());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Enter data for at least one cross-section!"});

    // A section of a hollow pile, without steps, in a pile made solid.
    Pile().GetPileDimArray() = {Stepped({{0.0, 0.9}}), CPileCrossSectionDim()};
    OpenDimensions(1, 0, 0);
    Tarko::CTableView& grid = Grid(IPileDimGrids::GRID_STEPPED);
    EXPECT_FALSE(Presenter().Finish());
    // The prompt keeps the first message too, so only the last one is compared. Records count from
    // 1: the first section has its step at 0.0, the second has none and is named.
    EXPECT_EQ(Boxes().back(), "No stepped-dimensions specified in Davo Cross-section Dimensions for record-2.");

    // One step is entered for the second section, then 0.7 as its size, which is what Finish found
    // lacking.
    ASSERT_TRUE(grid.StartEditing(grid.RecToRow(2), CPileVaryingDimTableDlg::FIELD_COUNT));
    ASSERT_TRUE(grid.CommitEdit("1"));
    ASSERT_TRUE(grid.StartEditing(grid.RecToRow(2), CPileVaryingDimTableDlg::FIELD_TOP));
    ASSERT_TRUE(grid.CommitEdit("0.7"));
    // A row inserted is a section of one step already (the pile's default size from the top).
    ASSERT_TRUE(grid.SetCurrentCell(grid.RecToRow(3), 1));
    ASSERT_TRUE(grid.OnEditInsert());
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    // The two sections given and the inserted one.
    ASSERT_EQ(Pile().GetPileDimArray().size(), 3u);
    // Compared with 0.7f because the size has been through a float: widened to double it is about
    // 0.69999999, too far from 0.7 for this check.
    EXPECT_DOUBLE_EQ(Pile().GetPileDim(1).m_VaryingCrossSections.at(0).second, 0.7f);
    EXPECT_EQ(Pile().GetPileDim(2), PileGeometry::NewCrossSection(1, 0));
}

TEST_F(PileGeoDimTest, ANewUnitConvertsEverySectionAndMarksTheDocumentAtOnce)
{
    CPileCrossSectionDim hollow;
    hollow.SetShaftDia(0.6f);
    hollow.SetShaftWallThickness(0.02f);
    Pile().GetPileDimArray() = {hollow};
    m_Document.SetModifiedFlag(false);
    CPileGeoDim& page = OpenDimensions(0, 1, 0);
    Tarko::CTableView& grid = Grid(IPileDimGrids::GRID_UNIFORM);
    EXPECT_EQ(grid.GetFloatFieldValue(1, 1), 0.6f);
    // Lengths are multiplied by 1000: 0.6 m becomes 600 and the 0.02 m wall becomes 20. The third
    // field was not set here, so its 100 mm is the 0.1 m a new section starts with.
    Choose(page, PileGeoDimDim::IDC_UNITS, 1); // mm
    EXPECT_FLOAT_EQ(grid.GetFloatFieldValue(1, 1), 600.0f);
    EXPECT_FLOAT_EQ(grid.GetFloatFieldValue(1, 2), 20.0f);
    EXPECT_FLOAT_EQ(grid.GetFloatFieldValue(1, 3), 100.0f);
    EXPECT_TRUE(m_Document.IsModified());
    Sheet().Cancel(nullptr);
    EXPECT_TRUE(m_Document.IsModified()) << "the sheet's Cancel leaves the mark";

    // Finish: the section unit set in mm, the sections in metres.
    OpenDimensions(0, 1, 0);
    Choose(Sheet().DimensionsPage(), PileGeoDimDim::IDC_UNITS, 1);
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    // The unit choice and the sizes are stored apart: the selection is 1 for mm, while 600 mm goes
    // back to the model as 0.6 m.
    EXPECT_EQ(Pile().GetSectionUnits()->GetCurSel(Tarko::DIMENSION_LENGTH), 1);
    EXPECT_FLOAT_EQ(Pile().GetPileDim(0).GetShaftDia(), 0.6f);
    EXPECT_FLOAT_EQ(Pile().GetPileDim(0).GetShaftWallThickness(), 0.02f);
    // Shown again in mm.
    OpenDimensions(0, 1, 0);
    EXPECT_FLOAT_EQ(Grid(IPileDimGrids::GRID_UNIFORM).GetFloatFieldValue(1, 1), 600.0f);
    EXPECT_EQ(Sheet().DimensionsPage().Controls().GetSelection(PileGeoDimDim::IDC_UNITS), 1);
}

} // namespace
