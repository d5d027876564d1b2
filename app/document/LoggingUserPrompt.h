// CLoggingUserPrompt: a prompt that never blocks and writes every text and answer to the diagnostic trace.
#pragma once

#include "engine/model/EngineInterfaces.h"

// Used by the document wherever nobody can answer (automation and batch runs, tests without a
// display): each question takes its default answer, as the silent prompt does, but every message
// and question, with the answer given, goes to Kelm::traceLine so that a run can be followed later.
class CLoggingUserPrompt : public IUserPrompt
{
public:
    void Message(const std::string& text) override;
    bool Question(const std::string& text, bool defaultAnswer) override;
};
