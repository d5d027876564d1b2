// IUserPrompt and IProgress: how engine code asks the user and reports progress, with silent defaults.
#pragma once

#include <stdexcept>
#include <string>

// Messages and questions of the engine go to the model's owner through this interface; the engine
// shows no window itself. The silent prompt below never blocks, so batch and automation runs go on.
class IUserPrompt
{
public:
    virtual ~IUserPrompt() = default;
    // An information message with an OK button only.
    virtual void Message(const std::string& text) = 0;
    // A yes/no (OK/Cancel) question; the answer, or defaultAnswer where nobody can answer.
    virtual bool Question(const std::string& text, bool defaultAnswer) = 0;
};

// Shows nothing and answers every question with its default.
class CSilentUserPrompt : public IUserPrompt
{
public:
    void Message(const std::string&) override {}
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }

    // One shared instance: it holds no state.
    static CSilentUserPrompt& Instance()
    {
        static CSilentUserPrompt prompt;
        return prompt;
    }
};

// Progress of a long run: a range, a position inside it, and a step size for StepIt.
class IProgress
{
public:
    virtual ~IProgress() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual int GetPos() const = 0;
    virtual void SetPos(int position) = 0;
    virtual void SetStep(int step) = 0;
    // Moves the position on by one step.
    virtual void StepIt() = 0;
};

// Keeps the position (so callers that read it back see what they set) and shows nothing.
class CSilentProgress : public IProgress
{
public:
    void SetRange(int lower, int upper) override
    {
        m_iLower = lower;
        m_iUpper = upper;
    }
    int GetPos() const override { return m_iPos; }
    void SetPos(int position) override { m_iPos = position; }
    void SetStep(int step) override { m_iStep = step; }
    void StepIt() override { m_iPos += m_iStep; }

    int GetLower() const { return m_iLower; }
    int GetUpper() const { return m_iUpper; }

private:
    int m_iLower = 0;
    int m_iUpper = 100;
    int m_iPos = 0;
    int m_iStep = 10;
};

// Asked by a long run, at each load increment, pile length and depth interval, whether its user
// (or its automation client, by going away) wants it stopped. An answer may take a moment: the
// window's source lets its Cancel button be pressed while it is asked.
class IRunStop
{
public:
    virtual ~IRunStop() = default;
    virtual bool IsStopRequested() = 0;
};

// Thrown by an analysis whose stop source asked it to stop; the run that catches it keeps none of
// its results.
class CRunCancelled : public std::runtime_error
{
public:
    CRunCancelled() : std::runtime_error("Analysis cancelled") {}
};

namespace Varnek {

// Throws CRunCancelled when a stop source is given and asks to stop.
inline void StopIfRequested(IRunStop* stop)
{
    if (stop != nullptr && stop->IsStopRequested())
        throw CRunCancelled();
}

} // namespace Varnek
