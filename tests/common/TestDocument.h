// One pile document for a test, with what a document needs around it: the program's state, a
// scripted prompt, a local usage log, and a private home so that nothing the document writes reaches
// the real user's files. A test fixture derives from it beside ::testing::Test; the members are
// made in the order written, so the document's collaborators exist before it and outlive it.
#pragma once

#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/support/KelmTestEnvironment.h"

#include <memory>

namespace PileTest {

// Prompt: the scripted prompt the document's questions go to (CScriptedUserPrompt, or
// CScriptedShellPrompt for tests of windows' presenters that ask the user themselves).
template <class Prompt = CScriptedUserPrompt>
class CTestDocument
{
protected:
    // The model of the document.
    CPileData& Model() { return m_Document.m_PileData; }

    // Another document on the same state, prompt and usage log (a file written and read back).
    std::unique_ptr<CPileDoc> MakeDocument() { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    Prompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    CPileDoc m_Document{m_App, m_Prompt, m_UsageLog};
};

} // namespace PileTest
