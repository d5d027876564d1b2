// Test helper: a document with a model from the capacity builder, a hint-recording observer and a table over them (the materials and curve tables).
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/document/PileDoc.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PileTest {

// Records every hint the document sends to its views.
class CHintLog : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Table: the table class under test, made over the fixture's document and prompt.
template <class Table>
class CMaterialTableFixture : public ::testing::Test, protected CTestDocument<CScriptedShellPrompt>
{
protected:
    CMaterialTableFixture() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_HintLog); }
    ~CMaterialTableFixture() override
    {
        m_pTable.reset();
        m_Document.RemoveObserver(&m_HintLog);
    }

    // The builder's model into the document; its results dropped unless asked for.
    void Load(CCapacityModelBuilder& builder, bool results = false)
    {
        const std::unique_ptr<CPileData> model = builder.Build();
        LoadIntoDocument(*model, m_Document);
        if (!results) {
            Model().m_StageResults.clear();
            Model().m_CyclicStageData.clear();
        }
        m_Document.SetModifiedFlag(false);
    }
    // A new table over the document, shown for the first time.
    Table& OpenTable()
    {
        m_pTable.reset();
        m_pTable = std::make_unique<Table>(m_Document, m_Prompt);
        m_pTable->InitialUpdate();
        m_HintLog.m_Hints.clear();
        return *m_pTable;
    }
    Table& T() { return *m_pTable; }
    int Row(int rec) const { return m_pTable->RecToRow(rec); }
    // Starts editing a cell and commits the text; false when either is refused.
    bool Type(int rec, int field, const std::string& text)
    {
        return m_pTable->StartEditing(Row(rec), field) && m_pTable->CommitEdit(text);
    }
    // Leaves the record for another row, which saves it.
    void Leave(int toRec) { ASSERT_TRUE(m_pTable->SetCurrentCell(Row(toRec), 1)); }
    // The material of each layer of the first profile as (type, number).
    std::vector<std::pair<int, int>> LayerReferences()
    {
        std::vector<std::pair<int, int>> references;
        for (const PileGeoLayer& layer : Model().m_Stages.at(0).m_SoilProfiles.at(0).GetLayersArray())
            references.emplace_back(layer.GetMaterialType(), layer.GetMaterial());
        return references;
    }
    const std::vector<CScriptedShellPrompt::CBox>& Boxes() const { return m_Prompt.Boxes(); }
    std::string LastBox() const { return Boxes().empty() ? std::string() : Boxes().back().m_sText; }
    // One drained material "Sand" in one profile "A".
    void LoadSandProfile(bool results = false)
    {
        CCapacityModelBuilder builder;
        builder.Drained("Sand", 32.0f).Profile("A").Layer(0.0f, "Sand");
        Load(builder, results);
    }

    CHintLog m_HintLog;
    std::unique_ptr<Table> m_pTable;
};

} // namespace PileTest
