// The automation interface's method table: every method in slot order with its parameter kinds and a call through values.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

class CPileAutomation;

// The kinds of the interface's parameters: S short, D double, B text, L the interface's long.
enum class EAutomationKind {
    S,
    D,
    B,
    L,
};

// One parameter value, of the type its kind stands for.
using CAutomationValue = std::variant<short, double, std::string, std::int32_t>;

// A row of the table. The handler takes the inputs in order, each already of its kind, fills the
// outputs in order and returns the status (0 for Show, which has none).
struct CAutomationMethod
{
    using Handler = std::function<short(CPileAutomation&, const std::vector<CAutomationValue>& inputs,
                                        std::vector<CAutomationValue>& outputs)>;

    int m_nSlot = 0;
    std::string m_sName;
    std::vector<EAutomationKind> m_Inputs;
    std::vector<EAutomationKind> m_Outputs; // without the status
    bool m_bHasStatus = true;               // false for Show alone
    // Bit i set: input i is a D that the model holds as a float, so it must fit one.
    std::uint32_t m_FloatInputs = 0;
    Handler m_Handler;
};

// The 230 methods of slots 7 to 236 in slot order (slots 0 to 6 are the platform's own).
std::span<const CAutomationMethod> AutomationMethods();
// The row of a name (exact spelling), or null.
const CAutomationMethod* FindAutomationMethod(const std::string& name);
