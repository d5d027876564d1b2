// The capacity-data sheet's walks: which pages it loads, what each page holds while it loads, and the save order.
#include "engine/model/CapacityDataPropSheet.h"

#include "engine/model/PileData.h"
#include "framework/ModelDoc.h"
#include "framework/Unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the pages did, in order: "load <n>" and "save <n>".
std::vector<std::string> g_Calls;

// Drives a real sheet with recording pages and checks its two walks by what the pages wrote down.
// Each load or save of a recording page appends its number to the shared g_Calls and keeps the
// pointers it was given, so a test can compare both order and arguments. Loading needs the
// callback set on the sheet beforehand and a non-null document, while saving works without either.
// Since g_Calls outlives a single test, the fixture clears it on construction.
class CRecordingPage : public CCapacityDataPropPage
{
public:
    // The template id is 100 plus the number, so page 1 gets 101, which the constructor test reads
    // back.
    explicit CRecordingPage(int number) : CCapacityDataPropPage(100 + number), m_nNumber(number) {}

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override
    {
        g_Calls.push_back("load " + std::to_string(m_nNumber));
        m_pModel = model;
        m_pUnits = units;
        // What the page sees of its sheet while it loads.
        m_pDocumentWhileLoading = m_pDocument;
        m_bCallbackWhileLoading = m_pfnDeleteResults != nullptr;
    }
    void SaveData(CPileData* model) override
    {
        g_Calls.push_back("save " + std::to_string(m_nNumber));
        m_pModel = model;
    }

    int m_nNumber;
    CPileData* m_pModel = nullptr;
    Tarko::CModelDoc* m_pDocumentWhileLoading = nullptr;
    // Starts as true so that the check for false in the load test can pass only if LoadData really
    // ran and saw a null callback.
    bool m_bCallbackWhileLoading = true;
};

// Lets a test pass a document together with the model it holds: ModelData() returns the same
// m_Model whose address goes to the sheet.
class CModelDocument : public Tarko::CModelDoc
{
public:
    Tarko::CModelData& ModelData() override { return m_Model; }
    CPileData m_Model;
};

// Serves as a non-null callback whose address can be compared on the pages afterwards.
bool DeleteNothing(Tarko::CModelDoc*, int) { return true; }

class CapacityDataPropSheetTest : public ::testing::Test
{
protected:
    CapacityDataPropSheetTest() { g_Calls.clear(); }

    // The sheet is declared before the pages and so destroyed after them. The pages belong to the
    // fixture, so the sheet must neither delete them nor use them in its destructor.
    CCapacityDataPropSheet m_Sheet{"Capacity Data", nullptr, 0};
    CRecordingPage m_First{1};
    CRecordingPage m_Second{2};
    CRecordingPage m_Third{3};
    CModelDocument m_Document;
    Tarko::Data::CUnit m_Units;
};

TEST_F(CapacityDataPropSheetTest, LoadingGivesEachPageTheDocumentFirstAndTheCallbackLast)
{
    m_Sheet.AddPage(&m_First);
    m_Sheet.AddPage(&m_Second);
    // Must be set before LoadData, because a sheet without a callback loads nothing.
    m_Sheet.m_pfnDeleteResults = &DeleteNothing;
    m_Sheet.LoadData(&m_Document.m_Model, &m_Units, &m_Document);

    EXPECT_EQ(g_Calls, (std::vector<std::string>{"load 1", "load 2"}));
    for (const CRecordingPage* page : {&m_First, &m_Second}) {
        SCOPED_TRACE(page->m_nNumber);
        EXPECT_EQ(page->m_pDocumentWhileLoading, &m_Document);
        EXPECT_FALSE(page->m_bCallbackWhileLoading) << "the callback is handed over after the page loaded";
        EXPECT_EQ(page->m_pfnDeleteResults, &DeleteNothing);
        EXPECT_EQ(page->m_pModel, &m_Document.m_Model);
        EXPECT_EQ(page->m_pUnits, &m_Units);
    }
}

// A sheet that cannot delete results, or has no document to delete them from, loads no page: the
// pages would otherwise edit the model without the deletion step.
TEST_F(CapacityDataPropSheetTest, ANullDocumentOrCallbackLoadsNoPage)
{
    m_Sheet.AddPage(&m_First);
    // The document is valid here and the callback still null, so this call tests the callback
    // condition alone.
    m_Sheet.LoadData(&m_Document.m_Model, &m_Units, &m_Document);
    EXPECT_TRUE(g_Calls.empty()) << "no callback";

    // Now the callback is present and the document is null, which isolates the other condition.
    m_Sheet.m_pfnDeleteResults = &DeleteNothing;
    m_Sheet.LoadData(&m_Document.m_Model, &m_Units, nullptr);
    EXPECT_TRUE(g_Calls.empty()) << "no document";
    // A refused load leaves the page untouched, so neither pointer may have been handed over
    // part-way.
    EXPECT_EQ(m_First.m_pDocument, nullptr);
    EXPECT_EQ(m_First.m_pfnDeleteResults, nullptr);
}

TEST_F(CapacityDataPropSheetTest, APlainPageStopsTheLoadingWalkAndSavingPassesItOver)
{
    // This page is not a CCapacityDataPropPage, and that type difference is what the two walks
    // treat differently.
    Tarko::CPropertyPage plain(200);
    m_Sheet.AddPage(&m_First);
    m_Sheet.AddPage(&plain);
    m_Sheet.AddPage(&m_Third);
    m_Sheet.m_pfnDeleteResults = &DeleteNothing;
    m_Sheet.LoadData(&m_Document.m_Model, &m_Units, &m_Document);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"load 1"}));
    // Loading ends at the plain page instead of stepping over it, so the third page never even
    // receives the document.
    EXPECT_EQ(m_Third.m_pDocument, nullptr);

    g_Calls.clear();
    m_Sheet.SaveData(&m_Document.m_Model);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"save 1", "save 3"}));
}

TEST_F(CapacityDataPropSheetTest, SavingCallsEveryPageInTabOrderWithTheModel)
{
    // The pages are added as 3, 1, 2 so that tab order differs from their numbers; a walk that
    // followed the numbers would give 1, 2, 3 and fail.
    m_Sheet.AddPage(&m_Third);
    m_Sheet.AddPage(&m_First);
    m_Sheet.AddPage(&m_Second);
    // Using a model outside the document shows that the pages receive the argument of SaveData
    // itself.
    CPileData other;
    m_Sheet.SaveData(&other);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"save 3", "save 1", "save 2"}));
    EXPECT_EQ(m_Second.m_pModel, &other);
}

TEST_F(CapacityDataPropSheetTest, TheConstructorsKeepTheCaptionAndStartWithoutACallback)
{
    // The unsigned literal selects the constructor taking a caption id, whereas the fixture's
    // sheet uses the one taking text. The first page 2 is kept as given although the sheet has no
    // pages.
    const CCapacityDataPropSheet byId(349u, nullptr, 2);
    EXPECT_EQ(byId.GetCaptionId(), 349u);
    EXPECT_EQ(byId.GetFirstPage(), 2u);
    EXPECT_EQ(byId.m_pfnDeleteResults, nullptr);
    EXPECT_EQ(m_Sheet.GetCaption(), "Capacity Data");
    EXPECT_EQ(m_Sheet.m_pfnDeleteResults, nullptr);

    EXPECT_EQ(m_First.GetTemplateId(), 101);
    EXPECT_EQ(m_First.m_pfnDeleteResults, nullptr);
    EXPECT_EQ(m_First.m_pDocument, nullptr);
    EXPECT_EQ(m_First.m_pUnits, nullptr);
    EXPECT_THROW(m_Sheet.GetPage(0), std::invalid_argument) << "no pages yet";
}

} // namespace
