// What the property pane tests share: an active pile document and an observer of each kind that records its refreshes.
#pragma once

#include "app/dialogs/core/PaneModifyProperties.h"
#include "app/document/ActivePileDoc.h"
#include "app/document/PileDoc.h"
#include "tests/common/FullModel.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PaneTest {

// Records the hints and senders it is given.
class CRecordingObserver : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver* sender, long hint) override
    {
        m_Hints.push_back(hint);
        m_Senders.push_back(sender);
    }
    std::vector<long> m_Hints;
    std::vector<const IDocumentObserver*> m_Senders;
};

// A new model, the active document while the test runs, watched by a view, the explorer and a frame.
class PaneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetActivePileDocSource([this] { return m_bActive ? &m_Document : nullptr; });
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_View);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frame);
    }
    void TearDown() override { SetActivePileDocSource({}); }

    // The texts of the list's properties, in order.
    static std::vector<std::string> Texts(const Tarko::CPropertyList& list)
    {
        std::vector<std::string> texts;
        for (const Tarko::CPropertyItem* item : list.GetItems())
            texts.push_back(item->GetText());
        return texts;
    }

    // A user's edit of one property: its new value in the list, then the pane's edit sequence.
    template <class Change>
    static void Edit(CPaneModifyProperties& pane, int id, Change change)
    {
        Tarko::CPropertyItem* item = pane.GetList().Find(id);
        ASSERT_NE(item, nullptr) << id;
        change(*item);
        pane.PropertyChanged(id);
    }

    void GiveResults() { m_Document.m_PileData.m_StageResults.push_back(PileTest::FullStageResults()); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    CPileDoc m_Document{m_App, m_Prompt, m_UsageLog};
    bool m_bActive = true;
    CRecordingObserver m_View;
    CRecordingObserver m_Explorer;
    CRecordingObserver m_Frame;
};

} // namespace PaneTest
