// What the property pane tests share: an active pile document and an observer of each kind that records its refreshes.
#pragma once

#include "app/dialogs/core/PaneModifyProperties.h"
#include "app/document/ActivePileDoc.h"
#include "app/document/PileDoc.h"
#include "tests/common/FullModel.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <limits>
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
class PaneFixture : public ::testing::Test, public PileTest::CTestDocument<>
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

    // One property as a pane is to show it.
    struct CExpected
    {
        const char* m_sName;
        Tarko::CPropertyItem::KIND m_eKind;
        const char* m_sText;
        const char* m_sDescription;
    };

    // The list's properties across its groups, numbered from 1 in order and editable.
    static void ExpectItems(const Tarko::CPropertyList& list, const std::vector<CExpected>& expected)
    {
        const auto items = list.GetItems();
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(expected[i].m_sName);
            EXPECT_EQ(items[i]->m_nID, static_cast<int>(i) + 1);
            EXPECT_EQ(items[i]->m_sName, expected[i].m_sName);
            EXPECT_EQ(items[i]->m_eKind, expected[i].m_eKind);
            EXPECT_EQ(items[i]->GetText(), expected[i].m_sText);
            EXPECT_EQ(items[i]->m_sDescription, expected[i].m_sDescription);
            EXPECT_TRUE(items[i]->m_bEditable);
        }
    }

    // The pane's one group and its properties, numbered from 1 in order, editable and shown.
    static void ExpectProperties(const CPaneModifyProperties& pane, const std::string& group,
                                 const std::vector<CExpected>& expected)
    {
        const Tarko::CPropertyList& list = const_cast<CPaneModifyProperties&>(pane).GetList();
        ASSERT_EQ(list.GetGroups().size(), 1u);
        EXPECT_EQ(list.GetGroups()[0].m_sName, group);
        ExpectItems(list, expected);
        EXPECT_EQ(ShownIds(list).size(), expected.size()) << "every property shown";
    }

    // The ids of the properties shown, in order.
    static std::vector<int> ShownIds(const Tarko::CPropertyList& list)
    {
        std::vector<int> ids;
        for (const Tarko::CPropertyItem* item : list.GetItems())
            if (item->m_bShown)
                ids.push_back(item->m_nID);
        return ids;
    }

    // A number that must be above zero: the smallest positive value the panes take and the
    // largest entry are accepted; zero and below, a number beyond the largest entry (which a unit
    // factor could make infinite once stored) and NaN refused.
    static void ExpectAboveZero(const Tarko::CPropertyItem& item)
    {
        SCOPED_TRACE(item.m_sName);
        EXPECT_FALSE(item.Accepts(0.0));
        EXPECT_FALSE(item.Accepts(-1.0));
        EXPECT_TRUE(item.Accepts(1e-12));
        EXPECT_TRUE(item.Accepts(Tarko::CPropGridUtils::kLargestEntry));
        EXPECT_FALSE(item.Accepts(std::numeric_limits<double>::max()));
        EXPECT_FALSE(item.Accepts(std::numeric_limits<double>::quiet_NaN()));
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

    void GiveResults() { Model().m_StageResults.push_back(PileTest::FullStageResults()); }

    bool m_bActive = true;
    CRecordingObserver m_View;
    CRecordingObserver m_Explorer;
    CRecordingObserver m_Frame;
};

} // namespace PaneTest
