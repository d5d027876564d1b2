// The soil layers table without a display: material list, headers by datum, records, sort, pages, edit commands and the Layers Wizard.
#include "app/tables/core/TableLayers.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;
namespace Commands = Davo::Commands;

// What a window of the document heard: each hint with its sender, and the material type of the
// first layer of the first profile at that moment (-1 without one).
class CLayersHintRecorder : public IDocumentObserver
{
public:
    // The sender is kept as a bare pointer and only compared, as with nullptr in the wizard test.
    // It is never followed.
    struct CHeard
    {
        long m_nHint;
        const IDocumentObserver* m_pSender;
        int m_nFirstMaterialType;
    };

    // The recorder holds a reference, not a copy, so the document must outlive it and each hint is
    // judged against the live model.
    explicit CLayersHintRecorder(const CPileDoc& document) : m_Document(document) {}

    // The model is read inside the call itself. That is what lets a test tell a hint sent before a
    // save from one sent after it: the same hint number comes with the old or the new material
    // type.
    void OnUpdate(const IDocumentObserver* sender, long hint) override
    {
        const std::vector<CStageData>& stages = m_Document.m_PileData.m_Stages;
        int type = -1;
        // The checks run from stage to profile to layer, and each guards the index used by the
        // next. A document that is still empty when a hint arrives is recorded as -1 instead of
        // being read out of range.
        if (!stages.empty() && !stages[0].m_SoilProfiles.empty() && stages[0].m_SoilProfiles[0].GetNumLayers() > 0)
            type = stages[0].m_SoilProfiles[0][0].GetMaterialType();
        m_Heard.push_back({hint, sender, type});
    }
    // Drops sender and material type, so a test can compare the number and order of hints in a
    // single expectation.
    std::vector<long> Hints() const
    {
        std::vector<long> hints;
        for (const CHeard& heard : m_Heard)
            hints.push_back(heard.m_nHint);
        return hints;
    }

    const CPileDoc& m_Document;
    std::vector<CHeard> m_Heard;
};

// The wizard's answer on Finish: a material stored (counted) and a layer.
class CFinishedSheet : public ILayersWizardSheet
{
public:
    // The layer is copied but the counter is a reference. The count can therefore be read after
    // the table has let go of the sheet, provided the test's variable outlives it.
    CFinishedSheet(PileGeoLayer layer, int& saves) : m_Layer(layer), m_nSaves(saves) {}
    void SaveData() override { ++m_nSaves; }
    const PileGeoLayer& GetLayer() const override { return m_Layer; }

private:
    PileGeoLayer m_Layer;
    int& m_nSaves;
};

class TableLayersTest : public PileTest::CProfileTableFixture<CTableLayers>
{
protected:
    // The base fixture's document and the member m_Heard both exist before this body runs, so the
    // address handed over is that of a finished object.
    TableLayersTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_Heard); }
    // This body runs before m_Heard is destroyed. Without the removal the document, which belongs
    // to the base and lives longer, would keep a pointer to a dead observer.
    ~TableLayersTest() override { m_Document.RemoveObserver(&m_Heard); }

    // Clay over sand over clay, at depths 0, 5 and 12 m.
    void OpenThreeLayers(bool results = false)
    {
        // Clay is undrained material 1 and Sand drained material 1, as each kind is numbered from
        // 1 by itself. With results set, commands that change the model ask the results question
        // first.
        PileTest::CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f)
            .Drained("Sand", 32.0f)
            .Profile("Borehole 1")
            .Layer(0.0f, "Clay")
            .Layer(5.0f, "Sand")
            .Layer(12.0f, "Clay");
        Open(builder, results);
    }
    // The at() calls throw on a wrong index, so a missing stage or profile fails the test instead
    // of reading beyond the vector.
    CSoilProfile& Profile(int profile = 0) { return Model().m_Stages.at(0).m_SoilProfiles.at(profile); }
    std::vector<float> Levels(int profile = 0)
    {
        std::vector<float> levels;
        for (const PileGeoLayer& layer : Profile(profile).GetLayersArray())
            levels.push_back(layer.GetTopLevel());
        return levels;
    }
    // Answers the next results question.
    void AnswerResults(bool answer) { m_Prompt.Recorder().Answer(answer); }
    // Counts the questions asked so far in the test, accepted and refused alike.
    std::size_t ResultsQuestions() { return m_Prompt.Recorder().Questions().size(); }

    CLayersHintRecorder m_Heard{m_Document};
};

TEST_F(TableLayersTest, AStageWithoutProfilesOpensOnADefaultProfileWithoutLayers)
{
    // The builder is given no profile, so the one found below was made by opening the table.
    PileTest::CCapacityModelBuilder builder;
    Open(builder);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Soil Profile 1"}));
    ASSERT_EQ(Model().m_Stages[0].m_SoilProfiles.size(), 1u);
    EXPECT_EQ(Profile().GetNumLayers(), 0);
    EXPECT_EQ(m_Table.GetRecordCount(), 0);
    EXPECT_TRUE(m_Table.HasAppendRow());
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Soil Profiles");
    EXPECT_TRUE(m_Table.GetSetUp().m_bPageCommands);
    EXPECT_EQ(m_Table.GetHelpContext(), 2610);

    // The first layer typed on the append row becomes layer 1, the table's defaults with it.
    ASSERT_TRUE(Type(1, 1, "3.5"));
    // Saves the record while the cursor stays on it; most other tests save by moving to another
    // row.
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_EQ(Profile().GetNumLayers(), 1);
    EXPECT_EQ(Profile()[0].GetTopLevel(), 3.5f);
    // Only the level was typed, so this flag of 1 comes from the default layer.
    EXPECT_EQ(Profile()[0].IsSFPositive(), 1);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>{HINT_SOIL_PROFILES, HINT_SOIL_PROFILES}))
        << "the append, then the save";
}

TEST_F(TableLayersTest, TheMaterialListNamesMaterialsAndNumbersThoseMissing)
{
    PileTest::CCapacityModelBuilder builder;
    for (const char* name : {"C1", "C2", "C3", "C4", "C5"})
        builder.Undrained(name, 40e3f, 80e3f);
    builder.Drained("Sand", 32.0f).Drained("Gravel", 36.0f).Profile("P").Layer(0.0f, "C2").Layer(4.0f, "Gravel");
    // The builder takes materials by name, so a layer that refers to a number with no material is
    // put together by hand and pushed into the model.
    PileGeoLayer missing;
    missing.SetTopLevel(9.0f);
    missing.SetMaterialType(PileGeoLayer::UNDRAINED);
    missing.SetMaterial(7);
    builder.Model().m_Stages[0].m_SoilProfiles[0].GetLayersArray().push_back(missing);
    Open(builder);

    // The undrained part of the list runs up to the highest number in use. There are five
    // materials and a layer refers to 7, so U6 and U7 fill the gap. The drained names follow, and
    // Air/Void closes the list.
    EXPECT_EQ(m_Table.GetMaterialTexts(),
              (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5", "U6", "U7", "Sand", "Gravel", "Air/Void"}));
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "C2");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "Gravel");
    EXPECT_EQ(m_Table.GetCellValue(Row(3), 2), "U7");

    ASSERT_TRUE(Type(2, 2, "Air/Void"));
    // Leaving the row is what saves it. Until then the typed text is only in the table, so the
    // model is checked after the move.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Profile()[1].GetMaterialType(), PileGeoLayer::AIR_VOID);
    // Air/Void has no material behind it, so the number is reset to 0 instead of keeping Gravel's.
    EXPECT_EQ(Profile()[1].GetMaterial(), 0);
    ASSERT_TRUE(Type(3, 2, "C4"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Profile()[2].GetMaterialType(), PileGeoLayer::UNDRAINED);
    // Names map to numbers counted from 1 within their kind, so C4 is undrained material 4.
    EXPECT_EQ(Profile()[2].GetMaterial(), 4);
    m_Table.RebuildTableView();
    // Layer 3 now refers to 4, so the list shrinks to five undrained, two drained and Air/Void: 5
    // + 2 + 1 = 8. The rebuild is needed because the list is checked after the references changed.
    EXPECT_EQ(m_Table.GetMaterialTexts().size(), 8u) << "no layer refers to 6 or 7 any more";
}

TEST_F(TableLayersTest, ALayerWhoseMaterialIsNotListedKeepsIt)
{
    OpenThreeLayers();
    Profile()[1].SetMaterial(0); // drained material 0: in no list
    m_Table.RebuildTableView();
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "");
    // Only the level is edited, but the whole record is saved. The empty material cell must not be
    // written back as a choice, or the layer would lose its type and number.
    ASSERT_TRUE(Type(2, 1, "6"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Profile()[1].GetTopLevel(), 6.0f);
    EXPECT_EQ(Profile()[1].GetMaterialType(), PileGeoLayer::DRAINED);
    EXPECT_EQ(Profile()[1].GetMaterial(), 0);
}

TEST_F(TableLayersTest, TheNegativeSkinFrictionColumnSaysWhetherTheLayerContributes)
{
    // The model's flag is positive skin friction: 0 means the layer drags the pile down. The report
    // and the Layers Wizard print and tick "contributes" for flag 0; the table must say the same.
    OpenThreeLayers();
    // The two flags differ, so a column that showed the flag as it stands would fail on both rows.
    Profile()[0].SetNegSF(0);
    Profile()[1].SetNegSF(1);
    m_Table.RebuildTableView();
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "Yes");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 3), "No");

    // The cases build on each other. Layer 2 starts at flag 1 and goes to 0; layer 1 starts at 0,
    // goes to 1 and then back to 0. Each case therefore changes the stored flag, and reordering
    // them could let one pass without a change.
    const struct
    {
        int record;
        const char* typed;
        int flag; // IsSFPositive afterwards
    } cases[] = {{2, "Yes", 0}, {1, "No", 1}, {1, "Yes", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.typed) + " on layer " + std::to_string(row.record));
        ASSERT_TRUE(Type(row.record, 3, row.typed));
        // Row 3 is in none of the cases, so this move always leaves the edited row and saves it.
        ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
        EXPECT_EQ(Profile()[row.record - 1].IsSFPositive(), row.flag);
        // After the rebuild the cell is made from the model again, so the check covers reading the
        // flag as well as writing it.
        m_Table.RebuildTableView();
        EXPECT_EQ(m_Table.GetCellValue(Row(row.record), 3), row.typed);
    }
}

TEST_F(TableLayersTest, TheLevelsHeaderAndUnitFollowTheDatumAndTheLengthUnit)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        int lengthUnit; // 0 m, 1 mm
        const char* header;
        const char* unit;
        const char* shown; // a 2 m level
    } cases[] = {
        {"depth in m", AnalysisOptions::DEPTH, 0, "Depth below ground level ", "[m]", "2.00"},
        {"elevation in m", AnalysisOptions::ELEVATION, 0, "Level at layer top ", "[mOD]", "2.00"},
        {"elevation in mm", AnalysisOptions::ELEVATION, 1, "Level at layer top ", "[mmOD]", "2000.00"},
        {"a user datum", AnalysisOptions::USER_DEF, 0, "", "", "2.00"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        PileTest::CCapacityModelBuilder builder;
        builder.Datum(row.datum).Undrained("Clay", 40e3f, 80e3f).Profile("P").Layer(2.0f, "Clay");
        // The unit is chosen before the document is opened, so the table's first build already
        // uses it. Each case sets it, which also undoes the millimetres of the case before.
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, row.lengthUnit));
        Open(builder);
        // Rows 0 to 2 carry the title and row 3 the unit, which is why the title is read at both 0
        // and 2 below.
        ASSERT_EQ(m_Table.GetHeaderRowCount(), 4);
        EXPECT_EQ(m_Table.GetCellValue(0, 0), "Layer");
        EXPECT_EQ(m_Table.GetCellValue(0, 1), row.header);
        EXPECT_EQ(m_Table.GetCellValue(2, 1), row.header) << "the title spans three rows";
        EXPECT_EQ(m_Table.GetCellValue(3, 1), row.unit);
        EXPECT_EQ(m_Table.GetCellValue(1, 2), "Material");
        EXPECT_EQ(m_Table.GetCellValue(0, 3), "Contributes to negative skin friction");
        // The model holds metres throughout: 2 m times 1000 is shown as 2000.00 in millimetres.
        EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), row.shown);
        EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "No") << "a new layer carries positive skin friction";
    }
    // Saving divides by the unit's factor.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    m_Table.RebuildTableView();
    ASSERT_TRUE(Type(1, 1, "1500"));
    // There is one layer, so row 2 is the append row; moving there saves record 1, and 1500 / 1000
    // gives 1.5 m.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_EQ(Profile()[0].GetTopLevel(), 1.5f);
    // The range is 1e10 m either way, in the unit shown: 1e13 mm.
    EXPECT_TRUE(Type(1, 1, "1e13"));
    // 2e13 / 1000 is 2e10 m, twice the limit, and it is refused on typing, before any save.
    EXPECT_FALSE(Type(1, 1, "2e13")) << "beyond 1e10 m";
}

TEST_F(TableLayersTest, SortingExchangesWholeLayersAndNeverEqualLevels)
{
    // The first case fixes how ties behave. With levels 2, 2, 1 the first and third layers change
    // places, giving c, b, a, while a stable sort would give c, a, b. Replacing the method with a
    // stable one would fail here.
    const struct
    {
        const char* note;
        int command;
        std::vector<float> levels;
        std::vector<std::string> materials; // as given
        std::vector<std::string> sorted;    // materials afterwards
    } cases[] = {
        {"equal levels are not exchanged", Commands::ID_SORT_INCREASING, {2, 2, 1}, {"a", "b", "c"}, {"c", "b", "a"}},
        {"decreasing", Commands::ID_SORT_DECREASING, {1, 2, 3}, {"a", "b", "c"}, {"c", "b", "a"}},
        {"in order already", Commands::ID_SORT_INCREASING, {1, 2, 3}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"equal levels keep their order", Commands::ID_SORT_INCREASING, {1, 1, 3}, {"a", "b", "c"}, {"a", "b", "c"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        PileTest::CCapacityModelBuilder builder;
        // The three materials differ in name only, so the material column shows where each whole
        // layer went, even between equal levels.
        builder.Undrained("a", 1e3f, 1e3f).Undrained("b", 1e3f, 1e3f).Undrained("c", 1e3f, 1e3f).Profile("P");
        for (std::size_t i = 0; i < row.levels.size(); ++i)
            builder.Layer(row.levels[i], row.materials[i]);
        Open(builder);
        // The recorder gathers hints over the whole test, including those of earlier cases and of
        // opening. Clearing it leaves only what the sort sends.
        m_Heard.m_Heard.clear();

        EXPECT_TRUE(m_Table.OnMenuCommand(row.command));
        std::vector<std::string> materials;
        for (int rec = 1; rec <= 3; ++rec)
            materials.push_back(m_Table.GetCellValue(Row(rec), 2));
        EXPECT_EQ(materials, row.sorted) << "the table shows the new order";
        // The document is marked only if at least one exchange took place; a sort that finds the
        // layers in order leaves it unmodified.
        EXPECT_EQ(m_Document.IsModified(), row.materials != row.sorted);
        EXPECT_TRUE(m_Heard.m_Heard.empty()) << "no hint";
    }
}

TEST_F(TableLayersTest, ARefusedResultsQuestionChangesNothing)
{
    OpenThreeLayers(true);
    const std::vector<float> levels = Levels();

    // No answer has been queued, and the recorder then counts the question as refused.
    EXPECT_FALSE(m_Table.OnMenuCommand(Commands::ID_SORT_DECREASING));
    EXPECT_EQ(Levels(), levels);

    // A changed row: refused, and shown again from the model.
    m_Prompt.Recorder().Answer(true); // starting the edit of a layer row asks first
    ASSERT_TRUE(Type(2, 1, "7"));
    // The accepted question deleted the results, so without this line the save below would have
    // nothing to ask about.
    Model().m_StageResults.resize(1); // results again, as after a run in between
    // Leaving the row starts the save, which asks again. This refusal must drop the typed 7 and
    // bring back 5.00.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Levels(), levels);
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 1), "5.00");

    // The append row: nothing appended either.
    ASSERT_TRUE(Type(4, 1, "20"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Levels(), levels);
    EXPECT_EQ(m_Table.GetRecordCount(), 3);
    EXPECT_TRUE(Model().HasResults());

    // Starting the edit of a layer row asks too.
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 1));
    // The five are the sort, the start of the edit on row 2, its save, the save of the append row
    // and this last start. Starting to type on the append row asks nothing.
    EXPECT_EQ(ResultsQuestions(), 5u);
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>{HINT_RESULTS_DELETED})) << "the one accepted question";
}

TEST_F(TableLayersTest, PageCommandsChangeTheStagesProfiles)
{
    PileTest::CCapacityModelBuilder builder;
    // A has one layer and B has two, so a copy taken from the wrong page would show in the
    // comparison of layers.
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Profile("A")
        .Layer(0.0f, "Clay")
        .Profile("B")
        .Layer(1.0f, "Clay")
        .Layer(6.0f, "Clay");
    Open(builder);

    // The empty name makes the table choose one: with two profiles present the new one becomes
    // Soil Profile 3.
    ASSERT_TRUE(m_Table.PageCommand(CTableView::PAGE_ADD, 0, ""));
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"A", "B", "Soil Profile 3"}));
    EXPECT_EQ(m_Table.GetPage(), 2) << "the new profile is shown";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>{HINT_SOIL_PROFILES}));

    ASSERT_TRUE(m_Table.SelectPage(1));
    // The flag is cleared so that the check after the copy sees the copy's own mark and not the
    // one left by the add.
    m_Document.SetModifiedFlag(false);
    ASSERT_TRUE(m_Table.PageCommand(CTableView::PAGE_COPY, 1, "X"));
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"A", "B", "Soil Profile 3", "X"}));
    // The copy goes to the end of the list, but the page shown stays on the source, unlike an add,
    // which moves to the new page.
    EXPECT_EQ(m_Table.GetPage(), 1);
    EXPECT_EQ(Profile(3).GetLayersArray(), Profile(1).GetLayersArray());
    EXPECT_TRUE(m_Document.IsModified());

    ASSERT_TRUE(m_Table.PageCommand(CTableView::PAGE_RENAME, 1, "B2"));
    EXPECT_EQ(Profile(1).Name(), "B2");
    EXPECT_EQ(m_Table.GetPage(), 3) << "rename shows the last profile";

    // The rename left page 3 shown, so this deletes the page on display, and the table has to fall
    // back to page 0.
    ASSERT_TRUE(m_Table.PageCommand(CTableView::PAGE_DELETE, 3, ""));
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"A", "B2", "Soil Profile 3"}));
    EXPECT_EQ(m_Table.GetPage(), 0);
    // One hint for each of add, copy, rename and delete; selecting a page sends none.
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>(4, HINT_SOIL_PROFILES)));

    // With results, Cancel refuses the command.
    Model().m_StageResults.resize(1);
    m_Document.SetModifiedFlag(false);
    // Without a queued answer the question is refused, and the command must stop before it touches
    // either the profiles or the modified flag.
    EXPECT_FALSE(m_Table.PageCommand(CTableView::PAGE_DELETE, 0, ""));
    EXPECT_EQ(Model().m_Stages[0].m_SoilProfiles.size(), 3u);
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_EQ(ResultsQuestions(), 1u);
}

TEST_F(TableLayersTest, AMaterialChosenTellsTheOtherWindowsBeforeTheRowIsSaved)
{
    OpenThreeLayers();
    // The first layer starts as Clay, undrained, so a change to drained in the recorder can only
    // come from this choice. A material chosen is saved without leaving the row, unlike a typed
    // level.
    ASSERT_TRUE(Type(1, 2, "Sand"));
    // Told before the save, then the choice stored at once.
    ASSERT_EQ(m_Heard.m_Heard.size(), 2u);
    EXPECT_EQ(m_Heard.m_Heard[0].m_nHint, HINT_SOIL_PROFILES);
    EXPECT_EQ(m_Heard.m_Heard[0].m_nFirstMaterialType, PileGeoLayer::UNDRAINED) << "before the save";
    EXPECT_EQ(m_Heard.m_Heard[1].m_nFirstMaterialType, PileGeoLayer::DRAINED) << "the save";
    EXPECT_TRUE(Type(1, 1, "0.5")) << "a level tells nobody";
    EXPECT_EQ(m_Heard.m_Heard.size(), 2u);

    // A paste tells them after its saves only.
    m_Heard.m_Heard.clear();
    // Going to row 2 and back saves the pending level 0.5. The recorder is cleared again
    // afterwards, so hints of that save cannot mix with those of the paste.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    m_Heard.m_Heard.clear();
    ASSERT_TRUE(m_Table.OnEditPaste("Air/Void\n"));
    ASSERT_FALSE(m_Heard.m_Heard.empty());
    // Each hint must already see Air/Void. One sent before the paste had stored its value would
    // still carry the drained type.
    for (const CLayersHintRecorder::CHeard& heard : m_Heard.m_Heard)
        EXPECT_EQ(heard.m_nFirstMaterialType, PileGeoLayer::AIR_VOID);
}

TEST_F(TableLayersTest, ARecordAfterOneWithABlankFieldCannotBeEdited)
{
    OpenThreeLayers();
    Profile()[1].SetMaterial(0); // record 2: drained material 0, its material cell empty
    m_Table.RebuildTableView();

    // The refusal also moves the cursor to the field that blocks it, record 2, column 2, so the
    // user lands on the cell to fill.
    EXPECT_FALSE(m_Table.StartEditing(Row(3), 1));
    EXPECT_EQ(LastBox(), "This append record cannot be edited as the previous record has blank fields.");
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCurrentCol(), 2);
    EXPECT_FALSE(m_Table.IsEditing());
    EXPECT_TRUE(m_Table.StartEditing(Row(2), 2)) << "the blank cell itself can be filled";
}

TEST_F(TableLayersTest, ADeleteReachingTheAppendRowDeletesNothing)
{
    OpenThreeLayers();
    // With three layers, row 4 is the append row. Its presence in the selection stops the whole
    // delete, so layers 2 and 3 stay as well.
    m_Table.SelectRows(Row(2), Row(4));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_EQ(Profile().GetNumLayers(), 3);
    EXPECT_TRUE(m_Document.IsModified()) << "marked before the check";

    m_Table.OnEditSelectNone();
    m_Table.SelectRows(Row(2), Row(3));
    EXPECT_TRUE(m_Table.OnEditDelete());
    EXPECT_EQ(Levels(), (std::vector<float>{0.0f}));
    // Two layers went in one command with a single hint, and the refused delete before it sent
    // none.
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>{HINT_SOIL_PROFILES}));

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_TRUE(m_Table.OnEditInsert());
    // The inserted layer has the default level 0, the same as the one it joins; inserting does not
    // require levels to differ.
    EXPECT_EQ(Levels(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(Profile()[0].GetMaterialType(), PileGeoLayer::UNDRAINED) << "a default layer";
    EXPECT_EQ(Profile()[0].GetMaterial(), 1);
}

TEST_F(TableLayersTest, TheLayersWizardInsertsItsLayerAtTheCurrentRecord)
{
    OpenThreeLayers();
    int saves = 0;
    std::vector<std::pair<int, int>> runs;
    PileGeoLayer wizardLayer;
    wizardLayer.SetTopLevel(3.0f);
    wizardLayer.SetMaterialType(PileGeoLayer::DRAINED);
    // The lambda captures the test's locals by reference, so it may only be run while this test is
    // active. It records its arguments to show what the table passes on.
    m_Table.SetRunLayersWizard([&](CPileData& model, int profile, int row) -> std::unique_ptr<ILayersWizardSheet> {
        EXPECT_EQ(&model, &Model());
        runs.emplace_back(profile, row);
        return std::make_unique<CFinishedSheet>(wizardLayer, saves);
    });

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    EXPECT_TRUE(m_Table.OnMenuCommand(Commands::ID_LAYERS_WIZARD));
    // The profile and the row are counted from 0, so record 2 of the first profile arrives as 0
    // and 1.
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(saves, 1);
    // The new layer takes index 1 and pushes Sand and the lower Clay down by one.
    EXPECT_EQ(Levels(), (std::vector<float>{0.0f, 3.0f, 5.0f, 12.0f}));
    EXPECT_EQ(m_Table.GetRecordCount(), 4);
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 1), "3.00");
    ASSERT_EQ(m_Heard.m_Heard.size(), 1u);
    EXPECT_EQ(m_Heard.m_Heard[0].m_nHint, HINT_SOIL_LAYERS);
    // The null sender names no window as the source of the change.
    EXPECT_EQ(m_Heard.m_Heard[0].m_pSender, nullptr);
    EXPECT_TRUE(m_Document.IsModified());

    // With results, Cancel of the results question changes nothing; beyond the append row nothing runs.
    Model().m_StageResults.resize(1);
    m_Document.SetModifiedFlag(false);
    // No answer is queued, so the question is refused. The count stays at 1, which shows that
    // SaveData was not reached.
    EXPECT_FALSE(m_Table.OnLayersWizard());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Profile().GetNumLayers(), 4);
    EXPECT_FALSE(m_Document.IsModified());
    // There are four layers now, so row 5 is the append row.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(5), 1));
    runs.clear();
    AnswerResults(true);
    EXPECT_TRUE(m_Table.OnLayersWizard()) << "the append row: appended";
    // The layer goes where the cursor is and is not sorted in by level: 3 m ends up below 12 m.
    EXPECT_EQ(Levels().back(), 3.0f);
}

// The wizard's answer when it made a drained material for its layer.
class CMaterialMakingSheet : public ILayersWizardSheet
{
public:
    CMaterialMakingSheet(CPileData& model, PileGeoLayer layer) : m_Model(model), m_Layer(layer) {}
    // The drained list grows during the save and not when the sheet is made, so the table can only
    // notice a new material once SaveData has run.
    void SaveData() override { m_Model.m_DrainedMaterials.emplace_back(); }
    const PileGeoLayer& GetLayer() const override { return m_Layer; }

private:
    CPileData& m_Model;
    PileGeoLayer m_Layer;
};

TEST_F(TableLayersTest, AMaterialTheLayersWizardMadeIsToldToTheMaterialsWindows)
{
    OpenThreeLayers();
    PileGeoLayer wizardLayer;
    wizardLayer.SetTopLevel(3.0f);
    m_Table.SetRunLayersWizard([&](CPileData& model, int, int) -> std::unique_ptr<ILayersWizardSheet> {
        return std::make_unique<CMaterialMakingSheet>(model, wizardLayer);
    });
    const std::size_t drained = Model().m_DrainedMaterials.size();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    EXPECT_TRUE(m_Table.OnLayersWizard());
    EXPECT_EQ(Model().m_DrainedMaterials.size(), drained + 1);
    // The layers hint comes first, then the one for materials. The wizard test above, whose sheet
    // adds no material, gets the layers hint alone.
    EXPECT_EQ(m_Heard.Hints(), (std::vector<long>{HINT_SOIL_LAYERS, HINT_GENERAL_MATERIALS}));
}

TEST_F(TableLayersTest, WithoutALayersWizardTheCommandChangesNothing)
{
    OpenThreeLayers();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    // No wizard function has been set on the table. The command then reports false without a
    // message box and leaves the document unmodified.
    EXPECT_FALSE(m_Table.OnMenuCommand(Commands::ID_LAYERS_WIZARD));
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    EXPECT_EQ(Profile().GetNumLayers(), 3);
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(TableLayersTest, TheStageChosenInTheStageTreeIsShownAndSavedInto)
{
    OpenThreeLayers();
    // The new stage is a full copy with its own profiles and layers, so a save into the wrong
    // stage shows up in the last two checks.
    Model().m_Stages.push_back(Model().m_Stages[0]);
    Model().m_Stages[1].m_SoilProfiles[0].SetName("Later");
    // The index must be set before the hint goes out, because the table picks up the current stage
    // when it is told.
    Model().m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Later"}));

    ASSERT_TRUE(Type(1, 1, "1"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_EQ(Model().m_Stages[1].m_SoilProfiles[0][0].GetTopLevel(), 1.0f);
    EXPECT_EQ(Model().m_Stages[0].m_SoilProfiles[0][0].GetTopLevel(), 0.0f);
}

TEST_F(TableLayersTest, TheTableRegeneratesOnItsHintsOnly)
{
    OpenThreeLayers();
    // Renames a drained material behind the table's back and sends the hint. Cell 2 of the Sand
    // layer shows the new name only if the table read the materials again.
    const auto regenerates = [this](long hint) {
        Model().m_DrainedMaterials[0].SetName("Renamed");
        UpdateAllViewsAndPanes(&m_Document, nullptr, hint);
        const bool renamed = m_Table.GetCellValue(Row(2), 2) == "Renamed";
        Model().m_DrainedMaterials[0].SetName("Sand");
        // Restores the display as well as the name. Otherwise the cell would still read Renamed,
        // and the next hint would seem to regenerate the table even if it did nothing.
        m_Table.RebuildTableView();
        return renamed;
    };
    for (const long hint : {1L, 3L, 4L, 5L, 9L, 18L, 41222L, 41223L, 41224L, 41225L})
        EXPECT_TRUE(regenerates(hint)) << hint;
    // These must leave the table as it is; a table that regenerated on every hint would pass the
    // loop above but fail here.
    for (const long hint : {0L, 2L, 6L, 7L, 100L, 34213L})
        EXPECT_FALSE(regenerates(hint)) << hint;
    ASSERT_EQ(m_Table.ContextMenu().back().m_sText, "Sort");
    // The two entries are the increasing and the decreasing sort.
    EXPECT_EQ(m_Table.ContextMenu().back().m_Popup.size(), 2u);
}

} // namespace
