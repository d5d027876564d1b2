// Test helper: a user prompt that records every message and question and answers from a script.
#pragma once

#include "engine/model/EngineInterfaces.h"

#include <deque>
#include <string>
#include <vector>

namespace PileTest {

// Questions take the scripted answers in order; once the script is used up, each takes its default
// answer, as nobody at the screen would. Messages and questions are kept with their answers, so a
// test can check what was asked, how often and what came back.
class CScriptedUserPrompt : public IUserPrompt
{
public:
    struct CQuestion
    {
        std::string m_sText;
        bool m_bDefault = false;
        bool m_bAnswer = false;
    };

    explicit CScriptedUserPrompt(std::deque<bool> answers = {}) : m_Answers(std::move(answers)) {}

    void Message(const std::string& text) override { m_Messages.push_back(text); }
    bool Question(const std::string& text, bool defaultAnswer) override
    {
        bool answer = defaultAnswer;
        if (!m_Answers.empty()) {
            answer = m_Answers.front();
            m_Answers.pop_front();
        }
        m_Questions.push_back({text, defaultAnswer, answer});
        return answer;
    }

    // Appends answers to the script.
    void Answer(bool answer) { m_Answers.push_back(answer); }

    const std::vector<std::string>& Messages() const { return m_Messages; }
    const std::vector<CQuestion>& Questions() const { return m_Questions; }

private:
    std::deque<bool> m_Answers;
    std::vector<std::string> m_Messages;
    std::vector<CQuestion> m_Questions;
};

} // namespace PileTest
