// Design resistances of every criterion at one level, per code, direction and section kind.
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/GeoPileCode.h"
#include "engine/design/IS_2911.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Marks a criterion that has no value. As the largest finite double, it cannot be the smallest
// entry beside a real resistance. Where a code divides it by a model factor, the result is still
// huge but no longer equal to the marker, so the expected lists spell out kNone / g.
constexpr double kNone = std::numeric_limits<double>::max();
// Differs from the user-defined strengths in the cases, so the result shows which one was used:
// 3.0e6 x 0.1 gives 300000, while 5.0e6 x 0.1 gives 500000.
constexpr double kGradeStrength = 3.0e6; // Pa, the grade-based strength the solver passes
constexpr double kArea = 0.1;            // m2

// Resistances of the two material factor sets (M1, M2), distinct so that a wrong term shows.
struct Resistances
{
    // Index 0 is set M1 and index 1 is set M2. Shaft terms add up: 100 + 30 = 130 for the
    // unplugged case and 100 + 10 = 110 for the auto case.
    std::vector<double> m_External{100.0, 80.0};
    std::vector<double> m_Internal{30.0, 20.0};
    std::vector<double> m_InternalAuto{10.0, 5.0};
    std::vector<double> m_Base{200.0, 150.0};
    // Takes the place of m_Base in the plugged criteria of a hollow section, together with the
    // external shaft alone: 100 and 400 for M1.
    std::vector<double> m_Plugged{400.0, 300.0};
    // The negative friction values are passed in, but no expected figure contains 7 or 9, so a
    // code that took them into account would fail.
    std::vector<double> m_NegativeInternal{7.0, 7.0};
    std::vector<double> m_NegativeExternal{9.0, 9.0};
};

std::vector<double> Calculate(const CGeoPileCode& code, bool solid, bool compression, bool autoPlugging)
{
    Resistances r;
    // Starts with twelve stale values, more than any case expects, to prove that the call replaces
    // the contents and sets the size. They are negative so that a leftover cannot pass for a
    // resistance.
    std::vector<double> results{-1.0, -2.0, -3.0, -4.0, -5.0, -6.0, -7.0, -8.0, -9.0, -10.0, -11.0, -12.0};
    code.CalculateResistancesForAllCriteria(solid, kGradeStrength, kArea, compression, &r.m_External, &r.m_Internal,
                                            &r.m_InternalAuto, &r.m_Base, &r.m_Plugged, &r.m_NegativeInternal,
                                            &r.m_NegativeExternal, &results, autoPlugging);
    return results;
}

// The three flags stand in the order solid, compression, auto-plugging. Expected values are
// checked by position, so they must follow the order in which the code numbers its criteria.
struct CriteriaCase
{
    std::string m_Note;
    std::function<std::unique_ptr<CGeoPileCode>()> m_Make;
    bool m_bSolid;
    bool m_bCompression;
    bool m_bAutoPlugging;
    std::vector<double> m_Expected;
};

template <class Code, class Setup>
std::function<std::unique_ptr<CGeoPileCode>()> Make(Setup setup)
{
    // The setup is captured by copy because the factory runs later, after the temporary passed to
    // Make is gone.
    return [setup] {
        auto code = std::make_unique<Code>();
        setup(*code);
        // The explicit base type fixes what the lambda returns, and the move hands ownership to
        // the caller.
        return std::unique_ptr<CGeoPileCode>(std::move(code));
    };
}

void CheckCriteria(const std::vector<CriteriaCase>& cases)
{
    for (const CriteriaCase& c : cases) {
        SCOPED_TRACE(c.m_Note);
        const auto code = c.m_Make();
        const std::vector<double> results = Calculate(*code, c.m_bSolid, c.m_bCompression, c.m_bAutoPlugging);
        // Ties the number of results to GetNumCriteria, which takes compression first and solid
        // second, the reverse of Calculate. Both size checks are ASSERTs because the loop below
        // indexes the two vectors together.
        ASSERT_EQ(static_cast<int>(results.size()), code->GetNumCriteria(c.m_bCompression, c.m_bSolid));
        ASSERT_EQ(results.size(), c.m_Expected.size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE("criterion " + std::to_string(i));
            EXPECT_DOUBLE_EQ(results[i], c.m_Expected[i]);
        }
    }
}

TEST(CriteriaResistancesTest, Eurocode7)
{
    const double g = 1.5; // model factor of the alternative procedure
    // Returns a setup for the chosen approach. Some cases call it inside a lambda that captures it
    // by reference, which holds because it outlives the table and the check at the end.
    auto bored = [g](CEC7::DESIGN_APPROACH_TYPE approach) {
        return [g, approach](CEC7& code) {
            code.SetDesignApproach(approach);
            code.SetModelFactor(g);
        };
    };
    // DA1 takes set M1 in both combinations and changes only the divisors: (100 + 160) / 1.5 =
    // 173.33 and (76.92 + 125) / 1.5 = 134.62. Hollow compression lists plugged, unplugged and
    // auto in turn, with both combinations inside each, which gives six entries. DA2 and DA3 have
    // one entry per end condition.
    const std::vector<CriteriaCase> cases = {
        {"DA1 solid compression: R1 then R4, both divided by the model factor",
         Make<CEC7>(bored(CEC7::DA1)),
         true,
         true,
         false,
         {(100.0 / 1.0 + 200.0 / 1.25) / g, (100.0 / 1.3 + 200.0 / 1.6) / g}},
        {"DA1 solid compression with the user-defined strength limit: strength x area, no model factor",
         Make<CEC7>([&](CEC7& code) {
             // Adds one entry after the approach criteria, 5.0e6 x 0.1 = 500000, which is not
             // divided by 1.5.
             bored(CEC7::DA1)(code);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetCompressiveCalculationType(1);
             code.SetUserDefinedCompressiveStrength(5.0e6);
         }),
         true,
         true,
         false,
         {(100.0 / 1.0 + 200.0 / 1.25) / g, (100.0 / 1.3 + 200.0 / 1.6) / g, 5.0e6 * kArea}},
        {"grade-based limit takes the strength the solver passes",
         Make<CEC7>([&](CEC7& code) {
             // The calculation type is left unset, so the stored 5.0e6 must be ignored and the
             // entry is 3.0e6 x 0.1 = 300000.
             bored(CEC7::DA2)(code);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetUserDefinedCompressiveStrength(5.0e6);
         }),
         true,
         true,
         false,
         {(100.0 / 1.1 + 200.0 / 1.1) / g, kGradeStrength * kArea}},
        {"the model-pile procedure divides by 1",
         Make<CEC7>([&](CEC7& code) {
             // The setup stores a model factor of 1.5 first, so the expected 272.73 shows that the
             // procedure overrides it; with the stored factor the result would be 181.82.
             bored(CEC7::DA2)(code);
             code.SetModelPileProcedure(true);
         }),
         true,
         true,
         false,
         {100.0 / 1.1 + 200.0 / 1.1}},
        {"DA3 uses material set M2", Make<CEC7>(bored(CEC7::DA3)), true, true, false, {(80.0 + 150.0) / g}},
        {"DA2 tension: shaft over the tension factor, no base",
         Make<CEC7>(bored(CEC7::DA2)),
         false,
         false,
         false,
         {100.0 / 1.15 / g}},
        {"DA1 hollow tension", Make<CEC7>(bored(CEC7::DA1)), false, false, true, {100.0 / 1.25 / g, 100.0 / 1.6 / g}},
        {"DA1 hollow compression, auto-plugging off: the auto criteria keep the no-value marker over the factor",
         Make<CEC7>(bored(CEC7::DA1)),
         false,
         true,
         false,
         {(100.0 / 1.0 + 400.0 / 1.25) / g, (100.0 / 1.3 + 400.0 / 1.6) / g, (130.0 / 1.0 + 200.0 / 1.25) / g,
          (130.0 / 1.3 + 200.0 / 1.6) / g, kNone / g, kNone / g}},
        {"DA1 hollow compression, auto-plugging on",
         Make<CEC7>(bored(CEC7::DA1)),
         false,
         true,
         true,
         {(100.0 / 1.0 + 400.0 / 1.25) / g, (100.0 / 1.3 + 400.0 / 1.6) / g, (130.0 / 1.0 + 200.0 / 1.25) / g,
          (130.0 / 1.3 + 200.0 / 1.6) / g, (110.0 / 1.0 + 200.0 / 1.25) / g, (110.0 / 1.3 + 200.0 / 1.6) / g}},
        {"DA3 hollow compression: one criterion per end condition, set M2",
         Make<CEC7>(bored(CEC7::DA3)),
         false,
         true,
         true,
         {(80.0 + 300.0) / g, (20.0 + 80.0 + 150.0) / g, (80.0 + 5.0 + 150.0) / g}},
        {"an unknown approach has only the material criterion",
         Make<CEC7>([&](CEC7& code) {
             // NUM_COMBS matches none of the approaches, so no shaft or base criterion is produced
             // and the material limit moves up to index 0.
             bored(CEC7::NUM_COMBS)(code);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         }),
         false,
         true,
         true,
         {kGradeStrength * kArea}},
    };
    CheckCriteria(cases);
}

TEST(CriteriaResistancesTest, Eurocode7UkNationalAnnex)
{
    // The setups never set a model factor: the annex picks 1.4 itself, or 1.2 once the load test
    // is verified.
    const double g = 1.4; // no maintained load test
    // Fixes the pile type because the expected C2 divisors, 1.5 for shaft, 1.7 for base and 2.0
    // for tension, are those for driven piles. C1 divides by 1, so solid compression gives 300 /
    // 1.4 = 214.29.
    auto driven = [](bool serviceability) {
        return [serviceability](CEC7_UK& code) {
            code.SetPileType(CEC7::DRIVEN);
            code.SetBS8004SLS_Active(serviceability);
        };
    };
    const double sls = 100.0 / 1.2; // shaft over the shaft-only factor: model factor and base drop out
    // With the check on, hollow compression gains one serviceability entry per end condition at
    // indices 6 to 8: 100 / 1.2, 130 / 1.2 and the auto one. With auto-plugging off, that last
    // entry is the marker over 1.4, the model factor, and not over 1.2.
    const std::vector<CriteriaCase> cases = {
        {"solid compression C1 and C2",
         Make<CEC7_UK>(driven(false)),
         true,
         true,
         false,
         {(100.0 + 200.0) / g, (100.0 / 1.5 + 200.0 / 1.7) / g}},
        {"maintained load test: model factor 1.2",
         Make<CEC7_UK>([&](CEC7_UK& code) {
             driven(false)(code);
             code.SetMLVerification(true);
         }),
         true,
         true,
         false,
         {(100.0 + 200.0) / 1.2, (100.0 / 1.5 + 200.0 / 1.7) / 1.2}},
        {"solid compression with the serviceability check",
         Make<CEC7_UK>(driven(true)),
         true,
         true,
         false,
         {(100.0 + 200.0) / g, (100.0 / 1.5 + 200.0 / 1.7) / g, sls}},
        {"tension with the serviceability check",
         Make<CEC7_UK>(driven(true)),
         false,
         false,
         false,
         {100.0 / 1.0 / g, 100.0 / 2.0 / g, sls}},
        {"hollow compression, check off, limit on: the material criterion is index 6",
         Make<CEC7_UK>([&](CEC7_UK& code) {
             // With the check off there are no serviceability entries, so the limit follows
             // directly after the six strength criteria: 4.0e6 x 0.1 = 400000.
             driven(false)(code);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetCompressiveCalculationType(1);
             code.SetUserDefinedCompressiveStrength(4.0e6);
         }),
         false,
         true,
         true,
         {(100.0 + 400.0) / g, (100.0 / 1.5 + 400.0 / 1.7) / g, (130.0 + 200.0) / g, (130.0 / 1.5 + 200.0 / 1.7) / g,
          (110.0 + 200.0) / g, (110.0 / 1.5 + 200.0 / 1.7) / g, 4.0e6 * kArea}},
        {"hollow compression with the check, auto-plugging off",
         Make<CEC7_UK>(driven(true)),
         false,
         true,
         false,
         {(100.0 + 400.0) / g, (100.0 / 1.5 + 400.0 / 1.7) / g, (130.0 + 200.0) / g, (130.0 / 1.5 + 200.0 / 1.7) / g,
          kNone / g, kNone / g, sls, 130.0 / 1.2, kNone / g}},
    };
    CheckCriteria(cases);
}

TEST(CriteriaResistancesTest, Is2911)
{
    // The partial factors are stored in both variants and only the switch differs. Off, solid
    // compression gives 300 / 2.5 = 120 and 300 / 1.25 = 240; on, the second becomes 66.67 + 80 =
    // 146.67.
    auto factors = [](bool partial) {
        return [partial](CIS_2911& code) {
            code.SetGlobalComp(2.5);
            code.SetGlobalTension(3.0);
            // Applies to the shaft before the global tension factor: 0.7 x 100 / 3.0 = 23.33.
            // Tension has this single criterion.
            code.SetTensionReductionFactor(0.7);
            code.SetUsePartialFactors(partial);
            code.SetPartialShaft(1.5);
            code.SetPartialBase(2.5);
        };
    };
    // Hollow lists run through the three end conditions with the global factor first, indices 0 to
    // 2, then again with the partial factors, 3 to 5. This differs from the Eurocode order. The
    // marker is expected undivided here, as exactly kNone.
    const std::vector<CriteriaCase> cases = {
        {"solid, partial factors off: the partial criterion uses half the global factor",
         Make<CIS_2911>(factors(false)),
         true,
         true,
         false,
         {(100.0 + 200.0) / 2.5, (100.0 + 200.0) / 1.25}},
        {"solid, partial factors on",
         Make<CIS_2911>(factors(true)),
         true,
         true,
         false,
         {(100.0 + 200.0) / 2.5, 100.0 / 1.5 + 200.0 / 2.5}},
        {"tension: reduced shaft over the global tension factor",
         Make<CIS_2911>(factors(false)),
         true,
         false,
         false,
         {0.7 * 100.0 / 3.0}},
        {"hollow, auto-plugging off: criteria 2 and 5 keep the no-value marker",
         Make<CIS_2911>(factors(true)),
         false,
         true,
         false,
         {(100.0 + 400.0) / 2.5, (130.0 + 200.0) / 2.5, kNone, 100.0 / 1.5 + 400.0 / 2.5, 130.0 / 1.5 + 200.0 / 2.5,
          kNone}},
        {"hollow, auto-plugging on, limit on",
         Make<CIS_2911>([&](CIS_2911& code) {
             // The calculation type is not set, so the limit at index 6 uses the grade-based
             // strength. The auto entries now hold real values: 110 + 200 = 310, giving 124 and
             // 248.
             factors(false)(code);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         }),
         false,
         true,
         true,
         {(100.0 + 400.0) / 2.5, (130.0 + 200.0) / 2.5, (110.0 + 200.0) / 2.5, (100.0 + 400.0) / 1.25,
          (130.0 + 200.0) / 1.25, (110.0 + 200.0) / 1.25, kGradeStrength * kArea}},
    };
    CheckCriteria(cases);
}

} // namespace
