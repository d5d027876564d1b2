// Test helper: the shell's prompt, recording like the scripted engine prompt, with scripted answers and file choices.
#pragma once

#include "app/document/ShellPrompt.h"
#include "tests/common/ScriptedUserPrompt.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace PileTest {

// Messages and questions go to the recording prompt; boxes with buttons and file choosers answer
// from their own scripts (Cancel and nothing once used up) and are kept with what they were given.
class CScriptedShellPrompt : public IShellPrompt
{
public:
    struct CBox
    {
        std::string m_sText;
        ICON m_Icon;
        BUTTONS m_Buttons;
    };
    struct CChooser
    {
        std::string m_sFolder;
        std::string m_sPattern;
        std::string m_sFilter;
    };

    void Message(const std::string& text) override { m_Recorder.Message(text); }
    bool Question(const std::string& text, bool defaultAnswer) override
    {
        return m_Recorder.Question(text, defaultAnswer);
    }
    ANSWER Ask(const std::string& text, ICON icon, BUTTONS buttons) override
    {
        m_Boxes.push_back({text, icon, buttons});
        return Next(m_BoxAnswers, ANSWER_CANCEL);
    }
    std::optional<std::string> ChooseFileToOpen(const std::string& folder, const std::string& pattern,
                                                const std::string& filter) override
    {
        m_Choosers.push_back({folder, pattern, filter});
        return Next(m_Choices, std::optional<std::string>());
    }

    void AnswerBox(ANSWER answer) { m_BoxAnswers.push_back(answer); }
    void ChooseFile(std::optional<std::string> path) { m_Choices.push_back(std::move(path)); }

    CScriptedUserPrompt& Recorder() { return m_Recorder; }
    const std::vector<CBox>& Boxes() const { return m_Boxes; }
    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const CBox& box : m_Boxes)
            texts.push_back(box.m_sText);
        return texts;
    }
    const std::vector<CChooser>& Choosers() const { return m_Choosers; }

private:
    template <class T>
    static T Next(std::deque<T>& script, T fallback)
    {
        if (script.empty())
            return fallback;
        T value = std::move(script.front());
        script.pop_front();
        return value;
    }

    CScriptedUserPrompt m_Recorder;
    std::deque<ANSWER> m_BoxAnswers;
    std::deque<std::optional<std::string>> m_Choices;
    std::vector<CBox> m_Boxes;
    std::vector<CChooser> m_Choosers;
};

} // namespace PileTest
