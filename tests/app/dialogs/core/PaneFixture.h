// What the property pane tests share: an active pile document and an observer of each kind that records its refreshes.
#pragma once

#include "app/dialogs/core/PaneModifyProperties.h"
#include "app/document/ActivePileDoc.h"
#include "app/document/PileDoc.h"
#include "tests/common/FullModel.h"
#include "tests/common/TestDocument.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <cmath>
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

    // A pane's property of a stored member: what the member measures, stated here as an engineer
    // would (a modulus is a stress, a tolerance of skin friction a unit resistance), the dimension
    // the member's storage names, and the member's value.
    template <class Owner>
    struct CStoredRow
    {
        int m_nId;
        Tarko::Dimension m_nMeasures;
        Tarko::Dimension (*m_Storage)(const Owner&);
        double (*m_Get)(const Owner&);
        void (*m_Set)(Owner&, double);
    };

    // The model's units set apart for every dimension, and each row's member given a value of its
    // own, so that a property converted or labelled with another dimension, or reading another
    // member, shows. The values are small multiples of a power of two, exact in single precision.
    template <class Owner>
    void GiveStoredRowsTheirOwnValues(Owner& owner, const std::vector<CStoredRow<Owner>>& rows)
    {
        Model().SetUnits(PileTest::UnitsApart());
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].m_Set(owner, 0.375 * static_cast<double>(i + 1));
    }

    // Each row's storage names what its member measures, and the filled pane shows the member's
    // value in that dimension's unit, with its unit label after the number and after the
    // description.
    template <class Owner>
    void ExpectStoredRowsShown(const CPaneModifyProperties& pane, const Owner& owner,
                               const std::vector<CStoredRow<Owner>>& rows)
    {
        const Tarko::Data::CUnit& units = Model().GetUnits();
        const Tarko::CPropertyList& list = const_cast<CPaneModifyProperties&>(pane).GetList();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CStoredRow<Owner>& row = rows[i];
            SCOPED_TRACE("property " + std::to_string(row.m_nId));
            EXPECT_EQ(row.m_Storage(owner), row.m_nMeasures) << "the member's storage";
            const Tarko::CPropertyItem* item = list.Find(row.m_nId);
            ASSERT_NE(item, nullptr);
            EXPECT_DOUBLE_EQ(item->m_dValue, 0.375 * static_cast<double>(i + 1) * units.Conversion(row.m_nMeasures));
            const std::string label = units.Label(row.m_nMeasures, true, false);
            EXPECT_EQ(item->m_sUnit, label);
            if (!label.empty()) {
                ASSERT_GT(item->m_sDescription.size(), label.size());
                EXPECT_EQ(item->m_sDescription.substr(item->m_sDescription.size() - label.size() - 1), " " + label);
            }
        }
    }

    // Each row typed as 2, 3, ... in its shown unit, then an edit of the property edited: each
    // member holds the typed value in SI, as closely as the member's precision allows.
    template <class Owner>
    void ExpectStoredRowsTyped(CPaneModifyProperties& pane, const Owner& owner,
                               const std::vector<CStoredRow<Owner>>& rows, int edited)
    {
        const Tarko::Data::CUnit& units = Model().GetUnits();
        for (std::size_t i = 0; i < rows.size(); ++i)
            pane.GetList().Find(rows[i].m_nId)->m_dValue = 2.0 + static_cast<double>(i);
        pane.PropertyChanged(edited);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("property " + std::to_string(rows[i].m_nId));
            const double expected = (2.0 + static_cast<double>(i)) / units.Conversion(rows[i].m_nMeasures);
            EXPECT_NEAR(rows[i].m_Get(owner), expected, 1e-6 * std::abs(expected));
        }
    }

    bool m_bActive = true;
    CRecordingObserver m_View;
    CRecordingObserver m_Explorer;
    CRecordingObserver m_Frame;
};

} // namespace PaneTest
