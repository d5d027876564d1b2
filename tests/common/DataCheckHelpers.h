// Test helper: running the data check on a model and spelling out the numbered texts it should give.
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/PileData.h"

#include <string>
#include <vector>

namespace PileTest {

// A fresh solver bound to the model, its current soil profile set to `profile`, then CheckData.
inline CAnalCheckResult RunDataCheck(CPileData& model, Tarko::Data::CUnit* units = nullptr, int profile = 0)
{
    CSolver solver(units, true);
    solver.GetInputData(&model);
    solver.m_iSoilProfile = profile;
    return solver.CheckData();
}

// The heading followed by each entry numbered from 1, as the check writes them.
inline std::string Numbered(const std::string& heading, const std::vector<std::string>& entries)
{
    std::string text = heading;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += std::to_string(i + 1) + ". " + entries[i];
    return text;
}

inline std::string NumberedErrors(const std::vector<std::string>& entries)
{
    return Numbered("Errors:\r\n", entries);
}

inline std::string NumberedWarnings(const std::vector<std::string>& entries)
{
    return Numbered("Warnings:\r\n", entries);
}

} // namespace PileTest
