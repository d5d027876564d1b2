// Test fixture: a table over the profiles of a model's stage, opened on a model the capacity-model builder made.
#pragma once

#include "app/document/PileDoc.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PileTest {

// Table: a table class made from the document and the scripted prompt. The results question is
// answered from m_Prompt.Recorder() (Cancel once its script is used up), the boxes from m_Prompt.
template <class Table>
class CProfileTableFixture : public ::testing::Test, protected CTestDocument<CScriptedShellPrompt>
{
protected:
    // The builder's model in the document, without results unless asked, unmodified; then the table opened.
    void Open(CCapacityModelBuilder& builder, bool results = false)
    {
        const std::unique_ptr<CPileData> model = builder.Build();
        LoadIntoDocument(*model, m_Document);
        if (!results)
            Model().m_StageResults.clear();
        m_Document.SetModifiedFlag(false);
        m_Table.InitialUpdate();
    }
    int Row(int rec) const { return m_Table.RecToRow(rec); }
    // Starts editing a cell of a record and commits the text.
    bool Type(int rec, int field, const std::string& text)
    {
        return m_Table.StartEditing(Row(rec), field) && m_Table.CommitEdit(text);
    }
    std::string LastBox() const { return m_Prompt.Boxes().empty() ? "" : m_Prompt.Boxes().back().m_sText; }

    Table m_Table{m_Document, m_Prompt};
};

} // namespace PileTest
