// Test fixture of the stage commands: a document with three stages, a scripted prompt, recorded windows and refreshes.
#pragma once

#include "app/document/PileDoc.h"
#include "app/shell/core/StageWindows.h"
#include "tests/common/FullModel.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace StageTest {

// What the windows were asked to do, in order: "stage 2", "open template 28", "open command
// 34298", "close graphics", "ask new stage <title> after <n>".
class CRecordingStageWindows : public IStageWindows
{
public:
    void ShowStage(int stage) override { m_Calls.push_back(StageStatusText(stage)); }
    void OpenWindow(const CStageWindow& window) override
    {
        m_Calls.push_back(std::string("open ") + (window.m_eKind == CStageWindow::TEMPLATE ? "template " : "command ") +
                          std::to_string(window.m_nNumber));
    }
    void CloseGraphicsWindow() override { m_Calls.push_back("close graphics"); }
    std::optional<CNewStage> AskNewStage(const CNewStage& preset) override
    {
        m_Calls.push_back("ask new stage '" + preset.m_sTitle + "' after " + std::to_string(preset.m_nAfter));
        if (m_NewStages.empty())
            return std::nullopt;
        std::optional<CNewStage> answer = m_NewStages.front();
        m_NewStages.pop_front();
        return answer;
    }

    std::vector<std::string> m_Calls;
    std::deque<std::optional<CNewStage>> m_NewStages; // the dialog's answers; Cancel once used up
};

// The hints each kind of observer was given, in order.
class CHintLog : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

class StageFixture : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    StageFixture()
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_View);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frame);
    }

    // Three stages: stage 1 a copy of stage 0, stage 2 differing from stage 1 in its soil profiles
    // only; one cyclic record per stage; stage 0 current; no results.
    void MakeThreeStages()
    {
        CStageData first = PileTest::FullStage(0);
        CStageData second = first;
        second.SetName("Copy");
        CStageData third = second;
        third.SetName("Fill");
        third.m_SoilProfiles[0].m_Layers[1].SetTopLevel(third.m_SoilProfiles[0].m_Layers[1].GetTopLevel() + 0.5f);
        Model().m_Stages = {first, second, third};
        Model().m_CyclicStageData.assign(3, CCyclicStageData());
        Model().m_iCurrentStage = 0;
    }

    // Results for the first `count` stages.
    void GiveResults(std::size_t count) { Model().m_StageResults.assign(count, PileTest::FullStageResults()); }

    std::vector<std::string> StageNames()
    {
        std::vector<std::string> names;
        for (const CStageData& stage : Model().m_Stages)
            names.push_back(stage.Name());
        return names;
    }

    CRecordingStageWindows m_Windows;
    CHintLog m_View;
    CHintLog m_Explorer;
    CHintLog m_Frame;
};

} // namespace StageTest
