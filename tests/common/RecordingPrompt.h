// CRecordingPrompt and CRecordingProgress: engine prompt and progress stand-ins that record what a run shows and asks.
#pragma once

#include "engine/model/EngineInterfaces.h"

#include <deque>
#include <string>
#include <vector>

namespace PileTest {

// Records every message and question; answers the questions from m_Answers in order and, once they
// run out, with the question's default.
class CRecordingPrompt : public IUserPrompt
{
public:
    void Message(const std::string& text) override { m_Messages.push_back(text); }
    bool Question(const std::string& text, bool defaultAnswer) override
    {
        m_Questions.push_back(text);
        if (m_Answers.empty())
            return defaultAnswer;
        const bool answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    std::deque<bool> m_Answers;
    std::vector<std::string> m_Messages;
    std::vector<std::string> m_Questions;
};

// A silent progress that also records every position set.
class CRecordingProgress : public CSilentProgress
{
public:
    void SetPos(int position) override
    {
        m_Positions.push_back(position);
        CSilentProgress::SetPos(position);
    }

    std::vector<int> m_Positions;
};

} // namespace PileTest
