// The pile document: construction defaults, New, delete results, settlement series, explorer counts, refresh order.
#include "app/document/PileDoc.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/ModuleID.h"
#include "engine/model/CapacityDataPropSheet.h"
#include "tests/common/FullModel.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records every refresh it is given, in one list shared by all observers of a test.
struct CRefresh
{
    // The name given to the observer's constructor. With one list for several observers, this is
    // what tells their entries apart, and the position in the list gives the order of the calls.
    std::string m_sObserver;
    std::string m_sCall; // "update" or "title"
    // Stays at -1 for a "title" entry, because OnTitleChanged is given no hint to record.
    long m_iHint = -1;
    // Kept for comparing addresses. The tests check which pointer was passed on and do not call
    // through it.
    const IDocumentObserver* m_pSender = nullptr;
    std::string m_sTitle;
};

// Holds its log by reference, so the vector has to outlive the observer. In this file the vector
// is a fixture member and the observers are locals of the test body, which gives that order.
class CRecordingObserver : public IDocumentObserver
{
public:
    CRecordingObserver(std::string name, std::vector<CRefresh>& log) : m_sName(std::move(name)), m_Log(log) {}
    void OnUpdate(const IDocumentObserver* sender, long hint) override
    {
        // Appends rather than overwrites, so a second call to the same observer shows up as an
        // extra entry and breaks the size checks of the tests.
        m_Log.push_back({m_sName, "update", hint, sender, {}});
    }
    void OnTitleChanged(const std::string& title) override { m_Log.push_back({m_sName, "title", -1, nullptr, title}); }

private:
    std::string m_sName;
    std::vector<CRefresh>& m_Log;
};

// A document that is not a pile document, for the callback's type test.
class COtherDoc : public Tarko::CModelDoc
{
public:
    // Gives the base class a model to return, which makes the type concrete. The model stays as
    // constructed, since the callback is expected to turn this document away by its type.
    Tarko::CModelData& ModelData() override { return m_Model; }

private:
    Tarko::CModelData m_Model;
};

// The application state, prompt, usage log and document come from the CTestDocument base.
// GoogleTest builds a new fixture object for each test, so units, answers and observers set in one
// test do not reach the next.
class PileDocTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Three stages, each with results; the second is cyclic with sub-stage results.
    void FillThreeStagesWithResults()
    {
        // FillFullModel supplies the first two stages, and the lines below add the third to the
        // stages, the stage results and the cyclic data alike. The three lists are indexed by
        // stage, so an entry added to one needs its partner in the others.
        CPileData& model = m_Document.m_PileData;
        PileTest::FillFullModel(model);
        model.m_Stages.push_back(PileTest::FullStage(1));
        model.m_StageResults.push_back(PileTest::FullStageResults());
        // Reads m_Stages[2], the stage appended above, so the stage has to be pushed before its
        // cyclic record is made.
        model.m_CyclicStageData.push_back(PileTest::FullCyclicStageData(model.m_Stages[2]));
    }

    // Shared by the observers of one test. A test that triggers several refreshes clears it
    // between them, or the counts would add up.
    std::vector<CRefresh> m_Refreshes;
};

TEST_F(PileDocTest, ANewDocumentHoldsAnEmptyModelAndTheDefaults)
{
    EXPECT_EQ(m_App.TestMode, 1);
    EXPECT_FALSE(m_App.m_bAutomationServer);
    EXPECT_EQ(m_App.m_NumFormat, Tarko::Util::CNumFormat{});
    EXPECT_EQ(m_Document.m_PileData.m_Stages.size(), 1u);
    EXPECT_EQ(m_Document.m_PileData.m_Stages[0].Name(), "Initial Stage");
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_EQ(m_Document.m_History.NumRecord(), 0);
    EXPECT_TRUE(m_Document.m_SettlementSeriesVisible.empty());
    EXPECT_TRUE(m_Document.m_SettlementSeriesNames.empty());
    EXPECT_TRUE(m_Document.m_bSaveUpdatesTitles);
    EXPECT_FALSE(m_Document.m_bLegacyKeys);
    EXPECT_FALSE(m_Document.m_bImportPending);
    EXPECT_TRUE(m_Document.m_sWorkingCopyPath.empty());
    EXPECT_TRUE(m_Document.m_sBackupPath.empty());
    EXPECT_EQ(m_Document.m_AkBkGraphCurve.GetName(), "");
    // The model's messages reach the document's prompt.
    EXPECT_EQ(&m_Document.m_PileData.GetUserPrompt(), &m_Prompt);

    const auto& members = CPrintSectionFlags::Members();
    for (int number = 1; number <= CPrintSectionFlags::kCount; ++number) {
        SCOPED_TRACE(number);
        // The flags are numbered from 1 and the member table from 0, so number 24 reads
        // members[23]. Flags 24 and 25 start clear and the rest start set; a flag inserted ahead
        // of them shifts both numbers.
        EXPECT_EQ(m_Document.PrintSectionFlags.*members[number - 1], number != 24 && number != 25);
    }
}

TEST_F(PileDocTest, OnNewDocumentRecordsNewTakesTheApplicationUnitsAndNamesItsFilesAfterTheTitle)
{
    // Switched on before the call, because the test reads the key that the call itself adds to the
    // log.
    m_UsageLog.Enable(true);
    // A new document starts in metres, so choosing mm in the application makes the unit checks
    // below tell a copy from a default that happened to match.
    m_App.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1); // mm
    // Has to come before OnNewDocument, which builds the working copy and backup paths from the
    // title it finds.
    m_Document.SetTitle("Pile1");
    // Set on purpose, so that the check further down shows New clearing the mark rather than
    // finding it clear.
    m_Document.SetModifiedFlag(true);

    ASSERT_TRUE(m_Document.OnNewDocument());

    ASSERT_EQ(m_Document.m_History.NumRecord(), 1);
    EXPECT_EQ(m_Document.m_History.GetRecord(0).m_sText, "New");
    EXPECT_EQ(m_Document.m_History.GetRecord(0).m_iAction, 1);
    EXPECT_EQ(m_UsageLog.GetKeys(), std::vector<std::string>{"file::new"});
    EXPECT_EQ(m_Document.m_Units, m_App.m_Units);
    EXPECT_EQ(m_Document.m_PileData.GetUnits(), m_App.m_Units);
    EXPECT_FALSE(m_Document.IsModified());
    // Both files share one folder, whose last part is a key made from the title. For "Pile1" the
    // names differ by suffix alone: Pile1_M.pls for the working copy and Pile1_bak.pls for the
    // backup.
    const std::string folder = Davo::DefaultWorkingFolder() + Davo::WorkingFolderKey("Pile1") + "/";
    EXPECT_EQ(m_Document.m_sWorkingCopyPath, folder + "Pile1_M.pls");
    EXPECT_EQ(m_Document.m_sBackupPath, folder + "Pile1_bak.pls");
}

TEST_F(PileDocTest, DeleteResultsOnAModelWithoutResultsAsksAndChangesNothing)
{
    CRecordingObserver view("view", m_Refreshes);
    m_Document.AddObserver(IDocumentObserver::VIEW, &view);
    // Five flags serve as a marker. A deletion resets this list to two entries, so finding five
    // afterwards shows that the call returned before touching the document.
    m_Document.m_SettlementSeriesVisible = {false, true, false, false, false};

    // True means that the caller may go on with its change, not that something was deleted.
    // Without results there is nothing to lose, so the question is skipped even though asking was
    // requested.
    EXPECT_TRUE(DeleteResults(&m_Document, true));

    EXPECT_TRUE(m_Prompt.Questions().empty());
    EXPECT_TRUE(m_Refreshes.empty());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_EQ(m_Document.m_SettlementSeriesVisible.size(), 5u);
    // A deletion would size this list to the number of stages, which is one here, so zero is
    // another sign that nothing ran.
    EXPECT_EQ(m_Document.m_PileData.m_CyclicStageData.size(), 0u);
}

TEST_F(PileDocTest, DeleteResultsWithoutAsking)
{
    FillThreeStagesWithResults();
    CRecordingObserver view("view", m_Refreshes);
    CRecordingObserver explorer("explorer", m_Refreshes);
    CRecordingObserver frame("frame", m_Refreshes);
    // Registered in the reverse of the order expected below, so the refresh order must come from
    // the observer kind and not from the order of registration.
    m_Document.AddObserver(IDocumentObserver::FRAME, &frame);
    m_Document.AddObserver(IDocumentObserver::EXPLORER, &explorer);
    m_Document.AddObserver(IDocumentObserver::VIEW, &view);

    EXPECT_TRUE(DeleteResults(&m_Document, false));

    const CPileData& model = m_Document.m_PileData;
    EXPECT_TRUE(model.m_StageResults.empty());
    EXPECT_FALSE(model.HasResults());
    // The cyclic records are reset in place of being removed: one default record remains for each
    // of the three stages, which keeps the list indexable by stage.
    ASSERT_EQ(model.m_CyclicStageData.size(), 3u);
    for (const CCyclicStageData& record : model.m_CyclicStageData)
        EXPECT_EQ(record, CCyclicStageData());
    EXPECT_EQ(m_Document.m_SettlementSeriesVisible, (std::vector<bool>{true, true}));
    EXPECT_EQ(m_Document.m_SettlementSeriesNames,
              (std::vector<std::string>{"Limiting shaft skin friction", "Limiting shaft skin friction"}));
    EXPECT_TRUE(m_Prompt.Questions().empty());
    EXPECT_TRUE(m_Document.IsModified());
    // Once to each observer, views first, and no title renewal for this hint.
    ASSERT_EQ(m_Refreshes.size(), 3u);
    const char* order[] = {"view", "explorer", "frame"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(m_Refreshes[i].m_sObserver, order[i]);
        EXPECT_EQ(m_Refreshes[i].m_sCall, "update");
        EXPECT_EQ(m_Refreshes[i].m_iHint, 34213);
        // No sender is named, so no view is left out of the refresh. A deletion concerns the view
        // that started it as much as the others.
        EXPECT_EQ(m_Refreshes[i].m_pSender, nullptr);
    }
    // The stored copy of results for a comparison run is not the model's results.
    EXPECT_EQ(model.m_ComparisonStageResults.size(), 1u);
}

TEST_F(PileDocTest, DeleteResultsAskedAndCancelledKeepsTheResults)
{
    FillThreeStagesWithResults();
    CRecordingObserver view("view", m_Refreshes);
    m_Document.AddObserver(IDocumentObserver::VIEW, &view);
    // The reply is scripted ahead of the call, because the question is put and answered inside
    // DeleteResults.
    m_Prompt.Answer(false);

    EXPECT_FALSE(DeleteResults(&m_Document, true));

    // An assertion that stops the test, since the next lines index the first question.
    ASSERT_EQ(m_Prompt.Questions().size(), 1u);
    EXPECT_EQ(m_Prompt.Questions()[0].m_sText, "This change will invalidate your results and they will be deleted.");
    EXPECT_FALSE(m_Prompt.Questions()[0].m_bDefault); // Cancel where nobody answers
    EXPECT_EQ(m_Document.m_PileData.m_StageResults.size(), 3u);
    // Stage 1 is the cyclic one, so its record is where a reset made before the question would
    // show. Declining has to leave results, cyclic records, refreshes and the modified mark as
    // they were.
    EXPECT_EQ(m_Document.m_PileData.m_CyclicStageData[1],
              PileTest::FullCyclicStageData(m_Document.m_PileData.m_Stages[1]));
    EXPECT_TRUE(m_Refreshes.empty());
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(PileDocTest, DeleteResultsAskedAndConfirmedDeletes)
{
    FillThreeStagesWithResults();
    m_Prompt.Answer(true);
    EXPECT_TRUE(DeleteResults(&m_Document, true));
    EXPECT_EQ(m_Prompt.Questions().size(), 1u);
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
    EXPECT_TRUE(m_Document.IsModified());
}

TEST_F(PileDocTest, DeleteResultsWithoutADocumentAndThroughTheCallback)
{
    // No document is passed and no active one has been set, so there is nothing to delete and the
    // answer is true.
    EXPECT_TRUE(DeleteResults(nullptr, true));

    FillThreeStagesWithResults();
    COtherDoc other;
    // The callback answers false for a null document or one of another type, where DeleteResults
    // answers true for null. The two are therefore not interchangeable for a caller that tests the
    // result.
    EXPECT_FALSE(DeleteResultsCallback(&other, false));
    EXPECT_FALSE(DeleteResultsCallback(nullptr, false));
    EXPECT_TRUE(m_Document.m_PileData.HasResults());

    // Goes through both outcomes on one set of results. The declined call has to come first, as
    // the call that does not ask removes the results it needs.
    m_Prompt.Answer(false);
    EXPECT_FALSE(DeleteResultsCallback(&m_Document, true));
    EXPECT_TRUE(m_Document.m_PileData.HasResults());
    EXPECT_TRUE(DeleteResultsCallback(&m_Document, false));
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
}

// The capacity-data sheet's page deletes results through the callback the program binds to it.
TEST_F(PileDocTest, TheCapacityDataSheetBoundToTheCallbackDeletesAPileDocumentsResultsOnly)
{
    class CDeletingPage : public CCapacityDataPropPage
    {
    public:
        CDeletingPage() : CCapacityDataPropPage(1) {}
        void LoadData(CPileData*, const Tarko::Data::CUnit*) override {}
        // Uses the function pointer and document held by the page, although the test sets them on
        // the sheet: the sheet has to hand both on before its pages save. The 0 asks for deletion
        // without a question.
        void SaveData(CPileData*) override { m_bDeleted = m_pfnDeleteResults(m_pDocument, 0); }
        bool m_bDeleted = false;
    };

    FillThreeStagesWithResults();
    // The other kind goes first because its pass must leave the results in place. In the reverse
    // order they would already be gone when the test expects them to survive.
    for (const bool pile : {false, true}) {
        SCOPED_TRACE(pile ? "a pile document" : "another kind");
        COtherDoc other;
        // The cast gives both branches a common base type. The two document classes are siblings,
        // and the conditional operator could not bind one reference to either of them without it.
        Tarko::CModelDoc& document = pile ? static_cast<Tarko::CModelDoc&>(m_Document) : other;
        CCapacityDataPropSheet sheet("Capacity Data", nullptr, 0);
        CDeletingPage page;
        sheet.AddPage(&page);
        sheet.m_pfnDeleteResults = &DeleteResultsCallback;
        // The model is the pile document's in both passes and just the document argument changes,
        // so the outcome depends on the type of the document and not on the data being edited.
        sheet.LoadData(&m_Document.m_PileData, &m_Document.m_Units, &document);
        sheet.SaveData(&m_Document.m_PileData);
        EXPECT_EQ(page.m_bDeleted, pile);
        EXPECT_EQ(m_Document.m_PileData.HasResults(), !pile);
    }
    EXPECT_TRUE(m_Prompt.Questions().empty()) << "ask 0 deletes without a question";
}

TEST_F(PileDocTest, DeleteResultsWithoutADocumentTakesTheActiveOneWhileTheWindowsNameIt)
{
    FillThreeStagesWithResults();
    // A function is registered instead of a pointer, so the active document is looked up when it
    // is needed. The lambda captures the fixture and must be withdrawn before the fixture goes.
    SetActivePileDocSource([this] { return &m_Document; });
    EXPECT_EQ(GetActivePileDoc(), &m_Document);
    m_Prompt.Answer(false);
    // False is the proof that the active document was found: without one the same call returns
    // true and puts no question.
    EXPECT_FALSE(DeleteResults(nullptr, true)) << "the active document's question was declined";
    EXPECT_TRUE(m_Document.m_PileData.HasResults());
    EXPECT_TRUE(DeleteResults(nullptr, false));
    EXPECT_FALSE(m_Document.m_PileData.HasResults());

    // Once the windows have gone there is no active document again.
    FillThreeStagesWithResults();
    SetActivePileDocSource({});
    EXPECT_EQ(GetActivePileDoc(), nullptr);
    // True again, yet the results remain. The return value alone does not tell a caller that
    // results were deleted.
    EXPECT_TRUE(DeleteResults(nullptr, false));
    EXPECT_TRUE(m_Document.m_PileData.HasResults());
}

TEST_F(PileDocTest, RefreshGoesToViewsButTheSenderThenExplorerThenFrameTitlesOnHintZeroThenPanes)
{
    CRecordingObserver sender("sender", m_Refreshes);
    CRecordingObserver view("view", m_Refreshes);
    CRecordingObserver explorer("explorer", m_Refreshes);
    CRecordingObserver frame("frame", m_Refreshes);
    // The kinds are registered out of order, with the two views apart, so that grouping by kind is
    // visible in the log.
    m_Document.AddObserver(IDocumentObserver::FRAME, &frame);
    m_Document.AddObserver(IDocumentObserver::VIEW, &sender);
    m_Document.AddObserver(IDocumentObserver::EXPLORER, &explorer);
    m_Document.AddObserver(IDocumentObserver::VIEW, &view);
    m_Document.SetTitle("Pile7");

    // Expected calls for one refresh per hint. The sender appears in neither row, and the general
    // hint adds a title call to the frame ahead of its update, which makes four entries against
    // three.
    const struct
    {
        long hint;
        std::vector<std::pair<std::string, std::string>> calls;
    } rows[] = {
        {HINT_GENERAL, {{"view", "update"}, {"explorer", "update"}, {"frame", "title"}, {"frame", "update"}}},
        {HINT_STATIC_LOADS, {{"view", "update"}, {"explorer", "update"}, {"frame", "update"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hint);
        m_Refreshes.clear();
        UpdateAllViewsAndPanes(&m_Document, &sender, row.hint);
        // Stops the test on a different count, because the loop below indexes the log by the
        // length of the expected row.
        ASSERT_EQ(m_Refreshes.size(), row.calls.size());
        for (std::size_t i = 0; i < row.calls.size(); ++i) {
            EXPECT_EQ(m_Refreshes[i].m_sObserver, row.calls[i].first);
            EXPECT_EQ(m_Refreshes[i].m_sCall, row.calls[i].second);
            if (m_Refreshes[i].m_sCall == "title") {
                EXPECT_EQ(m_Refreshes[i].m_sTitle, "Pile7");
            } else {
                EXPECT_EQ(m_Refreshes[i].m_iHint, row.hint);
                // The sender is skipped but its pointer still reaches the others, so an observer
                // can tell where a change came from.
                EXPECT_EQ(m_Refreshes[i].m_pSender, &sender);
            }
        }
    }

    m_Document.RemoveObserver(&view);
    m_Refreshes.clear();
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Refreshes.size(), 3u); // sender (now no sender), explorer, frame
    // A null document is accepted: the call just has to return.
    UpdateAllViewsAndPanes(nullptr, nullptr, HINT_UNITS);
}

TEST_F(PileDocTest, CommitModelChangeMarksModifiedThenSendsTheHintToAllButTheSender)
{
    CRecordingObserver sender("sender", m_Refreshes);
    CRecordingObserver other("other", m_Refreshes);
    m_Document.AddObserver(IDocumentObserver::VIEW, &sender);
    m_Document.AddObserver(IDocumentObserver::VIEW, &other);

    // Two views are registered and one is the sender, so exactly one entry is expected, carrying
    // the hint unchanged.
    CommitModelChange(&m_Document, &sender, HINT_DRAINED_MATERIALS);
    EXPECT_TRUE(m_Document.IsModified());
    ASSERT_EQ(m_Refreshes.size(), 1u);
    EXPECT_EQ(m_Refreshes[0].m_sObserver, "other");
    EXPECT_EQ(m_Refreshes[0].m_iHint, HINT_DRAINED_MATERIALS);
    EXPECT_EQ(m_Refreshes[0].m_pSender, &sender);

    // Without a hint: modified, nothing sent.
    m_Refreshes.clear();
    // Cleared so that the next check shows the second commit setting the mark, not the first one's
    // mark still standing.
    m_Document.SetModifiedFlag(false);
    // An absent hint is a case of its own and differs from HINT_GENERAL, which is a real hint and
    // does refresh the observers.
    CommitModelChange(&m_Document, nullptr, std::nullopt);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_TRUE(m_Refreshes.empty());
    CommitModelChange(nullptr, nullptr, HINT_UNITS);

    m_Document.RemoveObserver(&sender);
    m_Document.RemoveObserver(&other);
}

TEST_F(PileDocTest, ProcessStageDataNamesOneSeriesPerRadiusInTheDocumentsLengthUnit)
{
    CPileData& model = m_Document.m_PileData;
    for (const double radius : {0.5, 1.25})
        model.m_DisplacementRadii.push_back(CPileData::DisplacementRadius(radius));
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "m");
    // Three flags meet seven series, and the second flag is false on purpose: it comes back true
    // below, so the visibility list is rebuilt from defaults and old choices are not carried over.
    m_Document.m_SettlementSeriesVisible = {true, false, true}; // as the plots left them

    m_Document.ProcessStageData(0);

    // Five fixed names come first, then one for each radius in list order, so two radii make
    // seven. The visibility list below runs parallel to it, with the first three shown.
    EXPECT_EQ(
        m_Document.m_SettlementSeriesNames,
        (std::vector<std::string>{"Applied Load", "Limiting shaft skin friction", "Shaft skin friction", "Davo stress",
                                  "Davo displacement", "Soil Disp @ radii 0.5 m", "Soil Disp @ radii 1.25 m"}));
    EXPECT_EQ(m_Document.m_SettlementSeriesVisible, (std::vector<bool>{true, true, true, false, false, false, false}));
    // Colours needed are four plus the number of radii, here 4 + 2 = 6. The list may be longer,
    // hence the lower bound.
    EXPECT_GE(model.m_ItemColours.NumItems(), 6);
}

TEST_F(PileDocTest, TakingTheModelsUnitsShowsTheRadiiInItsLengthUnit)
{
    CPileData& model = m_Document.m_PileData;
    for (const double radius : {0.5, 1.25})
        model.m_DisplacementRadii.push_back(CPileData::DisplacementRadius(radius));
    // Builds the names in metres first, so that the later check shows TakeModelUnits renewing
    // them.
    m_Document.ProcessStageData(0);
    ASSERT_TRUE(model.GetUnits().SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm, as a file or the Units pane sets it

    m_Document.TakeModelUnits();

    EXPECT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "mm");
    // Guards the two indexes below. The radius names start at 5, after the five fixed ones, and
    // 0.5 m has to read as 500 mm.
    ASSERT_EQ(m_Document.m_SettlementSeriesNames.size(), 7u);
    EXPECT_EQ(m_Document.m_SettlementSeriesNames[5], "Soil Disp @ radii 500 mm");
    EXPECT_EQ(m_Document.m_SettlementSeriesNames[6], "Soil Disp @ radii 1250 mm");
}

TEST_F(PileDocTest, ProcessStageDataGrowsTheItemColoursAndKeepsThoseSet)
{
    CPileData& model = m_Document.m_PileData;
    // Three items exist beforehand, one of them with its own colour, so the call has to extend the
    // list from 3 to 8 and not refill it.
    model.m_ItemColours.SetDefaultColourToItems(3);
    model.m_ItemColours.SetColour(2, 0x00123456);
    for (int radius = 1; radius <= 4; ++radius)
        model.m_DisplacementRadii.push_back(CPileData::DisplacementRadius(radius));

    m_Document.ProcessStageData(0);
    EXPECT_EQ(model.m_ItemColours.NumItems(), 8);
    EXPECT_EQ(model.m_ItemColours.GetColour(2), 0x00123456u);
    // The reference list is filled in one go. Items 1 and 3 were there before and 4 and 8 are the
    // ends of the added range, so a default colour must depend on the item number and not on how
    // the list grew.
    CItemColourN defaults;
    defaults.SetDefaultColourToItems(8);
    for (const int item : {1, 3, 4, 8})
        EXPECT_EQ(model.m_ItemColours.GetColour(item), defaults.GetColour(item)) << item;

    // More colours than needed stay as they are.
    model.m_ItemColours.SetColour(12, 0x00ABCDEF);
    m_Document.ProcessStageData(0);
    // The colour set at item 12 lengthened the list beyond the 8 needed, and the second call must
    // not shorten it. The names still number 5 + 4 = 9.
    EXPECT_EQ(model.m_ItemColours.NumItems(), 12);
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.size(), 9u);
}

TEST_F(PileDocTest, ExplorerCountsOfAFreshModel)
{
    const CPileData& model = m_Document.m_PileData;
    // Every model holds its API tip-load curve; the explorer shows no count for it.
    ASSERT_FALSE(model.m_APITipLoadCurves.empty());
    EXPECT_EQ(m_Document.GetNumModuleItems(MODULE_API_TIP_LOAD, 0), 0);
    EXPECT_EQ(m_Document.GetNumModuleItems(MODULE_UNDRAINED_MATERIALS, 0),
              static_cast<int>(model.m_UndrainedMaterials.size()));
}

TEST_F(PileDocTest, ExplorerCountsOfTheFullModel)
{
    PileTest::FillFullModel(m_Document.m_PileData);
    // Trimming the second stage makes the stages differ, 2 against 1 groundwater profiles and 3
    // against 2 loads, so a count that ignored its stage argument would fail.
    CStageData& second = m_Document.m_PileData.m_Stages[1];
    second.m_GroundWater.pop_back();
    second.m_AppliedLoads.pop_back();
    // Counts from FullModel.h: two of each material kind and Nq-phi curve, three radii; stage 1 of
    // the model with one groundwater profile and two loads removed above.
    const struct
    {
        int module;
        int stage;
        int count;
    } rows[] = {
        {MODULE_GENERAL_MATERIALS, 0, 2},
        {MODULE_UNDRAINED_MATERIALS, 0, 2},
        {MODULE_DRAINED_MATERIALS, 0, 2},
        {MODULE_NQ_PHI_CURVES, 0, 2},
        {MODULE_ELASTIC_PLASTIC_TZ, 0, 2},
        {MODULE_CHIN_POULOS_TZ, 0, 1},
        {MODULE_LOG_TZ, 0, 1},
        {MODULE_API_TZ, 0, 1},
        {MODULE_VIJAYVERGIYA_TZ, 0, 1},
        {MODULE_USER_TZ, 0, 1},
        {MODULE_ELASTIC_PLASTIC_TIP_LOAD, 0, 1},
        {MODULE_CHIN_POULOS_TIP_LOAD, 0, 1},
        {MODULE_LOG_TIP_LOAD, 0, 1},
        {MODULE_API_TIP_LOAD, 0, 0},
        {MODULE_VIJAYVERGIYA_TIP_LOAD, 0, 1},
        {MODULE_USER_TIP_LOAD, 0, 1},
        {MODULE_DISPLACEMENT_RADII, 0, 3},
        {MODULE_CONVERGENCE_CONTROL, 0, 0},
        {MODULE_SOIL_PROFILES, 1, 2},
        {MODULE_SOIL_PROFILE_GROUNDWATER_MAP, 1, 2},
        {MODULE_EFFECTIVE_STRESS_PROFILES, 1, 2},
        {MODULE_GROUNDWATER, 0, 2},
        {MODULE_GROUNDWATER, 1, 1},
        {MODULE_UDL_SURCHARGES, 1, 1},
        {MODULE_STRESS_INCREMENTS, 1, 1},
        {MODULE_STATIC_LOADS, 0, 3},
        {MODULE_STATIC_LOADS, 1, 2},
        {MODULE_STATIC_LOADS, 2, 0},
        {MODULE_SOIL_PROFILES, -1, 0},
        {MODULE_TITLES, 0, 0},
        {MODULE_THERMAL_CYCLIC, 0, 0},
        {MODULE_CHART_LABELS, 0, 0},
    };
    // Stage 2 lies past the last stage and -1 before the first; both must count as zero and not
    // index the list. Modules without a list of items, such as the titles, also give zero.
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "module " << row.module << " stage " << row.stage);
        EXPECT_EQ(m_Document.GetNumModuleItems(row.module, row.stage), row.count);
    }
}

TEST_F(PileDocTest, ModulusGradientFactorIsLengthSquaredOverStress)
{
    // Conversion factors of the unit catalogue: m 1, mm 1e3; Pa 1, kPa 1e-3, MPa 1e-6.
    const struct
    {
        int length;
        int stress;
        double factor;
    } rows[] = {
        {0, 1, 1.0e3},  // m, kPa: 1 / 1e-3
        {0, 0, 1.0},    // m, Pa
        {1, 2, 1.0e12}, // mm, MPa: 1e6 / 1e-6
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.length << " " << row.stress);
        // Units are changed on the document directly, and the factor has to follow without a
        // further call. Length enters squared: with mm it contributes 1e3 * 1e3 = 1e6.
        m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, row.length);
        m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, row.stress);
        // Compares within a few units in the last place, since a quotient such as 1 / 1e-3 need
        // not be exact in binary.
        EXPECT_DOUBLE_EQ(m_Document.GetModulusGradientFactor(), row.factor);
    }
}

} // namespace
