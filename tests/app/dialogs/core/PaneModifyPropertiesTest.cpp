// The pile panes: no properties without a document, read-only while results exist, and the step after every edit.
#include "app/dialogs/core/PaneModifyProperties.h"

#include "app/dialogs/core/AnalysisOptionsPropGridUtils.h"
#include "app/dialogs/core/ConvergencePropGridUtils.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/dialogs/core/SettlementPropGridUtils.h"
#include "app/dialogs/core/ThermalPropGridUtils.h"
#include "tests/app/dialogs/core/PaneFixture.h"
#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PaneTest::PaneFixture;
using Tarko::CPropertyItem;

// Drives the analysis, convergence, settlement and thermal panes over one document and checks the
// behaviour they have in common. Fill builds a pane's property list from the active document, an
// edit goes through the pane into the model, and the pane's hint then comes out at the recording
// observers m_View, m_Explorer and m_Frame. Whether results exist decides if the listed items can
// be edited, and without an active document the list is empty. The panes in a loop share the
// document and observers, so a test that changes them must put them back before the next pane.
class PaneModifyPropertiesTest : public PaneFixture
{
protected:
    // The panes of this kind, each with the hint it sends.
    std::vector<std::unique_ptr<CPilePaneModifyProperties>> Panes()
    {
        std::vector<std::unique_ptr<CPilePaneModifyProperties>> panes;
        panes.push_back(std::make_unique<AnalysisOptionsPaneModifyProperties>());
        panes.push_back(std::make_unique<CConvergencePaneModifyProperties>());
        panes.push_back(std::make_unique<CSettlementPaneModifyProperties>());
        panes.push_back(std::make_unique<CThermalPaneModifyProperties>(m_ShellPrompt));
        return panes;
    }

    // A fixture member, so it outlives the thermal panes the tests build with it as locals.
    PileTest::CScriptedShellPrompt m_ShellPrompt;
};

TEST_F(PaneModifyPropertiesTest, TheHintOfEachPane)
{
    EXPECT_EQ(AnalysisOptionsPaneModifyProperties().GetUpdateHint(), HINT_ANALYSIS_OPTIONS);
    // Convergence and thermal send the same number, so a hint of 633 alone does not tell which of
    // the two panes was edited.
    EXPECT_EQ(CConvergencePaneModifyProperties().GetUpdateHint(), 633);
    EXPECT_EQ(AnalysisOptionsPaneModifyProperties().m_lHint, 1);
    EXPECT_EQ(CSettlementPaneModifyProperties().GetUpdateHint(), 15);
    EXPECT_EQ(CThermalPaneModifyProperties(m_ShellPrompt).GetUpdateHint(), 633);
}

TEST_F(PaneModifyPropertiesTest, WithResultsEveryPropertyIsReadOnlyUntilTheResultsAreDeleted)
{
    GiveResults();
    for (const auto& pane : Panes()) {
        SCOPED_TRACE(pane->GetUpdateHint());
        pane->Fill();
        // An empty list would let the loop below pass without checking a single item.
        ASSERT_FALSE(pane->GetList().GetItems().empty());
        for (const CPropertyItem* item : pane->GetList().GetItems())
            EXPECT_FALSE(item->m_bEditable) << item->m_sName;
    }
    ASSERT_TRUE(DeleteResults(&m_Document, false));
    // Exactly one hint reaches the frame, so filling the four panes above sent none.
    EXPECT_EQ(m_Frame.m_Hints, std::vector<long>{34213});
    for (const auto& pane : Panes()) {
        SCOPED_TRACE(pane->GetUpdateHint());
        pane->Fill();
        for (const CPropertyItem* item : pane->GetList().GetItems())
            EXPECT_TRUE(item->m_bEditable) << item->m_sName;
    }
}

TEST_F(PaneModifyPropertiesTest, WithoutADocumentNoPropertiesAndEditsDoNothing)
{
    for (const auto& pane : Panes()) {
        SCOPED_TRACE(pane->GetUpdateHint());
        // Filled once with a document first, so that the second Fill has groups to remove.
        pane->Fill();
        m_bActive = false;
        pane->Fill();
        EXPECT_TRUE(pane->GetList().GetGroups().empty());
        pane->PropertyChanged(1);
        pane->GetUtils()->SetValues();
        // The cast to a reference throws if the utilities are of another type, which fails the
        // test instead of skipping the two checks.
        const auto& utils = dynamic_cast<const CPilePropGridUtils&>(*pane->GetUtils());
        EXPECT_FALSE(utils.HasModelData());
        EXPECT_FALSE(utils.HasNoResults());
        // The next pane's first Fill needs the document again.
        m_bActive = true;
    }
    EXPECT_TRUE(m_Frame.m_Hints.empty());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(Model().m_AnalysisOptions == AnalysisOptions{});
    // A pane never filled has no utilities to run.
    AnalysisOptionsPaneModifyProperties unfilled;
    unfilled.PropertyChanged(1);
    EXPECT_TRUE(m_Frame.m_Hints.empty());
}

TEST_F(PaneModifyPropertiesTest, AnEditMarksTheDocumentModifiedAndSendsThePanesHintWithoutASender)
{
    const struct
    {
        std::unique_ptr<CPilePaneModifyProperties> pane;
        int id;
        long hint;
    } rows[] = {
        {std::make_unique<AnalysisOptionsPaneModifyProperties>(), Tarko::AnalysisOptionsPropGridUtils::STAGES, 1},
        {std::make_unique<CConvergencePaneModifyProperties>(), Tarko::CConvergencePropGridUtils::ITERATIONS, 633},
        {std::make_unique<CSettlementPaneModifyProperties>(), Tarko::CSettlementPropGridUtils::PILE_ELEMENTS, 15},
        {std::make_unique<CThermalPaneModifyProperties>(m_ShellPrompt), Tarko::CThermalPropGridUtils::CYCLES, 633},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hint);
        // Cleared for each row, otherwise the flag left by the previous pane's edit would satisfy
        // the check below.
        m_Document.SetModifiedFlag(false);
        m_View = m_Explorer = m_Frame = {};
        row.pane->Fill();
        // The same 1 serves all rows: it switches multiple stages on and is a plain count for
        // iterations, pile elements and cycles.
        Edit(*row.pane, row.id, [](CPropertyItem& item) { item.m_iValue = 1; });
        EXPECT_TRUE(m_Document.IsModified());
        for (const PaneTest::CRecordingObserver* observer : {&m_View, &m_Explorer, &m_Frame}) {
            EXPECT_EQ(observer->m_Hints, std::vector<long>{row.hint});
            EXPECT_EQ(observer->m_Senders, std::vector<const IDocumentObserver*>{nullptr});
        }
    }
    // Each row edits a different field of the same model, so all four edits can be checked
    // together after the loop.
    EXPECT_TRUE(Model().m_AnalysisOptions.GetMultipleStages());
    EXPECT_EQ(Model().m_ConvergenceControl.GetMax_Num_Iterations(), 1);
    EXPECT_EQ(Model().m_AnalysisOptions.GetNum_Pile_Elements(), 1);
    EXPECT_EQ(Model().m_Stages[0].GetNumCycles(), 1);
}

} // namespace
