// Test helper: the data check's base model and error table, running the check, and the numbered texts it should give.
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/PileData.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PileTest {

// Depth datum, clay (cu 40 to 80 kPa) from 0 and sand (phi 32 degrees) from 5 in one soil profile,
// with groundwater from the ground down, one solid section of 0.6 m, 10 m long, capacity only: a
// model the data check passes without a message.
inline std::unique_ptr<CPileData> ClayOverSandModel(const std::string& profileName = "BH")
{
    return CCapacityModelBuilder()
        .Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile(profileName)
        .Layer(0.0f, "Clay")
        .Layer(5.0f, "Sand")
        .Groundwater({{0.0, 0.0}, {20.0, 200e3}})
        .Build();
}

// The first soil profile of stage 0.
inline CSoilProfile& FirstProfile(CPileData& model) { return model.m_Stages[0].m_SoilProfiles[0]; }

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

inline std::string NumberedErrors(const std::vector<std::string>& entries) { return Numbered("Errors:\r\n", entries); }

inline std::string NumberedWarnings(const std::vector<std::string>& entries)
{
    return Numbered("Warnings:\r\n", entries);
}

// A row of an error table: what the row changes in the model and every error the check must then
// report, in order.
struct ErrorCase
{
    const char* note;
    std::function<void(CPileData&)> change;
    std::vector<std::string> errors;
};

// Each row on a fresh model from makeModel: the numbered errors, their count, and the continue flag
// cleared exactly when there is an error.
inline void ExpectErrors(const std::function<std::unique_ptr<CPileData>()>& makeModel,
                         const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& row : cases) {
        SCOPED_TRACE(row.note);
        auto model = makeModel();
        row.change(*model);
        const CAnalCheckResult result = RunDataCheck(*model);
        EXPECT_EQ(result.m_strErrors, NumberedErrors(row.errors));
        EXPECT_EQ(result.m_nErrors, static_cast<int>(row.errors.size()));
        EXPECT_EQ(result.m_bContinue == 0, !row.errors.empty());
    }
}

} // namespace PileTest
