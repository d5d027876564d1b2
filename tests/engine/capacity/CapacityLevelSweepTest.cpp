// Tests of the capacity analysis with every kind of level a model holds moved in steps of 1 cm, which single precision rounds either way, in both datums.
#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"
#include "tests/common/ScriptedUserPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace CapacityLevelSweepTest {

using PileTest::CCapacityModelBuilder;

constexpr double kPi = 3.141592653589793;
constexpr int kSteps = 12; // x.x0, x.x1, ... x.x11: single precision rounds them up and down in turn

// Where a model stands: its datum and its ground, with the level of a depth below the ground. The
// depth datum stands at a ground of 0, the elevation datum at 100.1 m, where levels near 92 m are
// 7.6e-6 m apart in single precision and the ground itself is kept 1.5e-6 m low.
struct CSite
{
    AnalysisOptions::DATUM m_Datum;
    double m_dGround;

    bool Elevation() const { return m_Datum == AnalysisOptions::ELEVATION; }
    double Level(double depth) const { return Elevation() ? m_dGround - depth : depth; }
    float Top(double depth) const { return static_cast<float>(Level(depth)); }
};
const CSite kSites[] = {{AnalysisOptions::DEPTH, 0.0}, {AnalysisOptions::ELEVATION, 100.1}};

// The results of the run at the toe of its single pile, and the pore pressures it stored along it.
struct CToe
{
    double m_dShaft = 0.0;                          // N, external shaft friction
    double m_dBase = 0.0;                           // N, end bearing
    double m_dUltimate = 0.0;                       // N, ultimate compression capacity
    std::vector<std::pair<double, double>> m_Water; // (level, pore pressure Pa) of the stored profile
};

CToe RunCapacity(CPileData& model)
{
    const CAnalCheckResult result = PileTest::SolveCapacity(model);
    EXPECT_EQ(result.m_nErrors, 0);
    const CSoilProfileResult& stored = model.m_StageResults.at(0).m_SoilProfileResults.at(0);
    const std::vector<CLoadResult>& rows = stored.GetSectionResultArray().at(0).GetLoadResultArray();
    CToe toe;
    if (rows.empty()) {
        ADD_FAILURE() << "no result at the toe";
        return toe;
    }
    toe.m_dShaft = rows.back().GetExtSF();
    toe.m_dBase = rows.back().GetEndBear();
    toe.m_dUltimate = rows.back().GetUltimateCap();
    for (const CProfileResults& point : stored.m_ProfileResults)
        toe.m_Water.emplace_back(point.GetDepth(), point.GetWaterPressure());
    return toe;
}

// ---- The method's adhesion worked outside the analysis ----

// API method 1 (API RP 2A): alpha = 0.5 psi^-0.5 for psi = cu / sigma'v at most 1, 0.5 psi^-0.25 above,
// no more than 1; no effective stress gives psi 1e10.
double ApiAlpha(double cu, double sigma)
{
    const double psi = sigma < 1e-6 ? 1e10 : cu / sigma;
    return std::min(1.0, psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 * std::pow(psi, -0.25));
}

// An interval of the pile between two calculation levels (depths below the ground) with the
// vertical effective stress at its ends; the analysis takes the stress as linear between them.
struct CStretch
{
    double m_dTop;
    double m_dBottom;
    double m_dSigmaTop; // Pa
    double m_dSigmaBottom;
};

// Shaft friction (N) of a pile of diameter d in clay of cu = 40 + 3 z kPa by API method 1 over the
// stretches, by Simpson's rule in 2000 steps a stretch.
double ApiShaft(const std::vector<CStretch>& stretches, double d)
{
    double perPerimeter = 0.0;
    for (const CStretch& r : stretches) {
        const int n = 2000;
        const double h = (r.m_dBottom - r.m_dTop) / n;
        double sum = 0.0;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            const double z = r.m_dTop + i * h;
            const double cu = 40e3 + 3e3 * z;
            const double sigma = r.m_dSigmaTop + t * (r.m_dSigmaBottom - r.m_dSigmaTop);
            const double w = i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
            sum += w * ApiAlpha(cu, sigma) * cu;
        }
        perPerimeter += sum * h / 3.0;
    }
    return perPerimeter * kPi * d;
}

// ---- The models ----

// Clay of 18.5 kN/m3 and cu 40 kPa at the ground to 100 kPa at 20 m, by API method 1, over sand; a
// surcharge of 50 kPa at the ground; a pile 0.6 m across. The groundwater is set by the row.
CCapacityModelBuilder ApiClay(const CSite& site, double length, float pileTop = 0.0f)
{
    CCapacityModelBuilder builder;
    builder.Datum(site.m_Datum)
        .SolidCircular(0.6f)
        .SingleLength(static_cast<float>(length))
        .PileTop(pileTop)
        .Undrained("Clay", 40e3f, 100e3f, 18500.0f)
        .Drained("Sand", 32.0f)
        .Profile("A")
        .Layer(site.Top(0.0), "Clay")
        .Layer(site.Top(20.0), "Sand");
    CPileData& model = builder.Model();
    model.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::API1);
    CUDLSurcharges surcharge;
    surcharge.Setlevel(site.Level(0.0));
    surcharge.SetSurcharge(50e3);
    model.m_Stages[0].m_UDLSurcharges.push_back(surcharge);
    return builder;
}

// Clay of cu 50 kPa by alpha 0.5 (25 kPa of shaft friction) and Nc 9, a solid pile 0.9 m across.
CCapacityModelBuilder UniformClay(const CSite& site, double length, float pileTop = 0.0f)
{
    CCapacityModelBuilder builder;
    builder.Datum(site.m_Datum)
        .SolidCircular(0.9f)
        .SingleLength(static_cast<float>(length))
        .PileTop(pileTop)
        .Undrained("Clay", 50e3f, 50e3f)
        .Profile("A")
        .Layer(site.Top(0.0), "Clay");
    PileUndrainedMaterial& clay = builder.Model().m_UndrainedMaterials[0];
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    return builder;
}

// Clay of cu 30 kPa at the ground to 90 kPa at its base at depth `sandTop`, alpha 0.5 and Nc 9, over
// sand of 32 degrees by beta 0.4 and Nq 40; a solid pile 0.9 m across.
CCapacityModelBuilder ClayOverSand(const CSite& site, double sandTop, double length)
{
    CCapacityModelBuilder builder;
    builder.Datum(site.m_Datum)
        .SolidCircular(0.9f)
        .SingleLength(static_cast<float>(length))
        .Undrained("Clay", 30e3f, 90e3f, 18000.0f)
        .Drained("Sand", 32.0f, 19000.0f)
        .Profile("A")
        .Layer(site.Top(0.0), "Clay")
        .Layer(site.Top(sandTop), "Sand");
    CPileData& model = builder.Model();
    model.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    model.m_UndrainedMaterials[0].SetAlpha(0.5f);
    model.m_UndrainedMaterials[0].SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    model.m_DrainedMaterials[0].SetSFCompMethod(PileDrainedMaterial::BETA);
    model.m_DrainedMaterials[0].SetBeta(0.4f);
    model.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
    model.m_DrainedMaterials[0].SetNq(40.0f);
    return builder;
}

// A kind of level moved through x (m, a depth below the ground), with what a hand calculation gives
// there when one is worked.
struct CKind
{
    const char* m_Note;
    double m_dFirst; // the first x; the others follow 1 cm apart
    std::function<std::unique_ptr<CPileData>(const CSite&, double x)> m_Model;
    // By hand, where worked (an empty function where not): the shaft friction (N) and the end
    // bearing (N) at the toe, and a depth with the pore pressure (Pa) stored there.
    std::function<std::optional<double>(double x)> m_HandShaft = {};
    std::function<std::optional<double>(double x)> m_HandBase = {};
    std::function<std::optional<std::pair<double, double>>(double x)> m_HandWater = {};
};

const double kD06 = static_cast<double>(0.6f);
const double kD09 = static_cast<double>(0.9f);
// N per m of pile 0.9 m across in 25 kPa of shaft friction.
const double kUniformShaft = 25e3 * kPi * kD09;

std::vector<CKind> Kinds()
{
    std::vector<CKind> kinds;

    // A groundwater point of pressure 0 inside the clay at depth x, the toe at 15 m. At the point the
    // pore pressure is 0 (at or above the first point); below it hydrostatic plus the surcharge the
    // undrained clay carries. Intervals: the ground to x, with sigma'v 50 kPa (the surcharge) to
    // 18.5 x + 50 kPa; x to 15 m, from 18.5 x + 50 kPa to 18.5 x 15 + 50 - (10 (15 - x) + 50) kPa.
    kinds.push_back({"a groundwater point in clay",
                     7.80,
                     [](const CSite& site, double x) {
                         return ApiClay(site, 15.0).Groundwater({{site.Level(x), 0.0}}).Build();
                     },
                     [](double x) -> std::optional<double> {
                         return ApiShaft({{0.0, x, 50e3, 18.5e3 * x + 50e3},
                                          {x, 15.0, 18.5e3 * x + 50e3, 18.5e3 * 15.0 - 10e3 * (15.0 - x)}},
                                         kD06);
                     },
                     {},
                     [](double x) -> std::optional<std::pair<double, double>> {
                         return std::pair{x, 0.0};
                     }});

    // Points at 1 m (pressure 0) and at x (hydrostatic from it): at and below the last point the
    // pressure is its own plus the surcharge, (x - 1) 10 + 50 kPa. Intervals: the ground to 1 m
    // (dry), 1 m to x (pore pressure 0 to (x - 1) 10 + 50 kPa), x to 15 m.
    kinds.push_back({"the last of two groundwater points in clay",
                     7.80,
                     [](const CSite& site, double x) {
                         return ApiClay(site, 15.0)
                             .Groundwater({{site.Level(1.0), 0.0}, {site.Level(x), (x - 1.0) * 10e3}})
                             .Build();
                     },
                     [](double x) -> std::optional<double> {
                         const double atX = 18.5e3 * x + 50e3 - ((x - 1.0) * 10e3 + 50e3);
                         return ApiShaft({{0.0, 1.0, 50e3, 18.5e3 + 50e3},
                                          {1.0, x, 18.5e3 + 50e3, atX},
                                          {x, 15.0, atX, 18.5e3 * 15.0 - 10e3 * 14.0}},
                                         kD06);
                     },
                     {},
                     [](double x) -> std::optional<std::pair<double, double>> {
                         return std::pair{x, (x - 1.0) * 10e3 + 50e3};
                     }});

    // A groundwater point of pressure 0 at the toe in clay: dry down to it, 0 at it.
    kinds.push_back({"a groundwater point at the toe in clay",
                     14.80,
                     [](const CSite& site, double x) {
                         return ApiClay(site, x).Groundwater({{site.Level(x), 0.0}}).Build();
                     },
                     [](double x) -> std::optional<double> {
                         return ApiShaft({{0.0, x, 50e3, 18.5e3 * x + 50e3}}, kD06);
                     },
                     {},
                     [](double x) -> std::optional<std::pair<double, double>> {
                         return std::pair{x, 0.0};
                     }});

    // A groundwater point of pressure 0 at a pile head buried x below the ground, the pile 10 m long:
    // no friction above the head; from it, sigma'v 18.5 x + 50 kPa to 18.5 (x + 10) + 50 - (100 + 50) kPa.
    kinds.push_back({"a groundwater point at a buried pile head",
                     2.80,
                     [](const CSite& site, double x) {
                         return ApiClay(site, 10.0, static_cast<float>(x)).Groundwater({{site.Level(x), 0.0}}).Build();
                     },
                     [](double x) -> std::optional<double> {
                         return ApiShaft({{x, x + 10.0, 18.5e3 * x + 50e3, 18.5e3 * (x + 10.0) - 100e3}}, kD06);
                     },
                     {},
                     [](double x) -> std::optional<std::pair<double, double>> {
                         return std::pair{x, 0.0};
                     }});

    // The toe at the top of the sand, x below the ground: the base is the clay's, 9 cu at the
    // clay's base (90 kPa) on pi 0.9^2 / 4 m2 = 515,300 N; the shaft 0.5 x the mean cu (60 kPa) x
    // pi 0.9 x x.
    kinds.push_back({"a toe at a layer top", 7.80,
                     [](const CSite& site, double x) { return ClayOverSand(site, x, x).Build(); },
                     [](double x) -> std::optional<double> { return 0.5 * 60e3 * kPi * kD09 * x; },
                     [](double) -> std::optional<double> { return 9.0 * 90e3 * kPi * kD09 * kD09 / 4.0; }});

    // An under-ream 1.9 m high with 0.9 m without friction above it, on a pile x long: the friction
    // of the shaft above the zone, 25 kPa x pi 0.9 x (x - 2.8).
    kinds.push_back({"an under-ream and its friction-free zone", 30.00,
                     [](const CSite& site, double x) {
                         auto model = UniformClay(site, x).Build();
                         PileGeometry& pile = model->m_PileGeometry;
                         pile.SetUnderream(1);
                         pile.SetUnderDia(1.8f);
                         pile.SetUnderHeight(1.9f);
                         pile.SetUnderNoSF(0.9f);
                         return model;
                     },
                     [](double x) -> std::optional<double> {
                         return kUniformShaft * (x - static_cast<double>(1.9f) - static_cast<double>(0.9f));
                     }});

    // The same under-ream on a pile x long near 70 m, and on the longest of a range of lengths from
    // 20 m to x in four steps (the toe the run stores last).
    const auto underreamed = [](std::unique_ptr<CPileData> model) {
        PileGeometry& pile = model->m_PileGeometry;
        pile.SetUnderream(1);
        pile.SetUnderDia(1.8f);
        pile.SetUnderHeight(1.9f);
        pile.SetUnderNoSF(0.9f);
        return model;
    };
    const auto underreamShaft = [](double x) -> std::optional<double> {
        return kUniformShaft * (x - static_cast<double>(1.9f) - static_cast<double>(0.9f));
    };
    kinds.push_back({"an under-ream on a pile near 70 m", 70.00,
                     [=](const CSite& site, double x) { return underreamed(UniformClay(site, x).Build()); },
                     underreamShaft});
    kinds.push_back({"an under-ream on the longest pile of a range", 30.00,
                     [=](const CSite& site, double x) {
                         return underreamed(UniformClay(site, x).LengthRange(20.0f, static_cast<float>(x), 4).Build());
                     },
                     underreamShaft});

    // The pile head x below the ground, the pile 10 m long in uniform clay: 25 kPa x pi 0.9 x 10 m
    // wherever it stands; the base 9 x 50 kPa on pi 0.9^2 / 4 m2.
    kinds.push_back({"the pile head", 0.80,
                     [](const CSite& site, double x) { return UniformClay(site, 10.0, static_cast<float>(x)).Build(); },
                     [](double) -> std::optional<double> { return kUniformShaft * 10.0; },
                     [](double) -> std::optional<double> { return 9.0 * 50e3 * kPi * kD09 * kD09 / 4.0; }});

    // The toe x below the ground in uniform clay.
    kinds.push_back({"the toe", 12.80, [](const CSite& site, double x) { return UniformClay(site, x).Build(); },
                     [](double x) -> std::optional<double> { return kUniformShaft * x; }});

    // A stepped section 0.9 m across down to x below the head and 0.7 m below, the pile 15 m long in
    // uniform clay: 25 kPa x pi (0.9 x + 0.7 (15 - x)); the base the lower section's.
    kinds.push_back({"a step of a stepped section", 6.80,
                     [](const CSite& site, double x) {
                         auto model = UniformClay(site, 15.0).Build();
                         CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray()[0];
                         section.SetUniformSection(false);
                         section.m_VaryingCrossSections = {{0.0, 0.9}, {x, 0.7}};
                         return model;
                     },
                     [](double x) -> std::optional<double> { return 25e3 * kPi * (0.9 * x + 0.7 * (15.0 - x)); },
                     [](double) -> std::optional<double> { return 9.0 * 50e3 * kPi * 0.7 * 0.7 / 4.0; }});

    // A layer top x below the ground, mid-pile: the clay above it, the sand below.
    kinds.push_back(
        {"a layer top", 7.80, [](const CSite& site, double x) { return ClayOverSand(site, x, 15.0).Build(); }});

    // A surcharge of 30 kPa at the top of the sand, x below the ground.
    kinds.push_back({"a surcharge at a layer top", 7.80, [](const CSite& site, double x) {
                         auto model = ClayOverSand(site, x, 15.0).Build();
                         CUDLSurcharges surcharge;
                         surcharge.Setlevel(site.Level(x));
                         surcharge.SetSurcharge(30e3);
                         model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);
                         return model;
                     }});

    // Stress increments at the top of the sand (20 kPa) and 6 m below it (40 kPa).
    kinds.push_back({"a stress increment at a layer top", 7.80, [](const CSite& site, double x) {
                         auto model = ClayOverSand(site, x, 15.0).Build();
                         for (const auto& [depth, stress] : {std::pair{x, 20e3}, std::pair{x + 6.0, 40e3}}) {
                             CStressIncrement increment;
                             increment.Setlevel(site.Level(depth));
                             increment.SetVstress(stress);
                             increment.SetHstress(0.5 * stress);
                             model->m_Stages[0].m_StressIncrements.push_back(increment);
                         }
                         return model;
                     }});
    return kinds;
}

// Within `relative` of the larger of the two, and of 1 N.
bool Close(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::max({std::fabs(a), std::fabs(b), 1.0});
}

TEST(CapacityLevelSweep, EveryKindOfLevelMovesTheResultsOnlyAsTheMoveExplains)
{
    for (const CKind& kind : Kinds()) {
        SCOPED_TRACE(kind.m_Note);
        // results[site][step]
        std::vector<std::vector<CToe>> results(std::size(kSites));
        for (std::size_t k = 0; k < std::size(kSites); ++k) {
            const CSite& site = kSites[k];
            for (int i = 0; i < kSteps; ++i) {
                const double x = kind.m_dFirst + 0.01 * i;
                SCOPED_TRACE(::testing::Message() << (site.Elevation() ? "elevation" : "depth") << ", x " << x);
                auto model = kind.m_Model(site, x);
                const CToe toe = RunCapacity(*model);
                results[k].push_back(toe);
                if (const std::optional<double> shaft = kind.m_HandShaft ? kind.m_HandShaft(x) : std::nullopt) {
                    EXPECT_TRUE(Close(toe.m_dShaft, *shaft, 2e-5)) << toe.m_dShaft << " by hand " << *shaft;
                }
                if (const std::optional<double> base = kind.m_HandBase ? kind.m_HandBase(x) : std::nullopt) {
                    EXPECT_TRUE(Close(toe.m_dBase, *base, 1e-5)) << toe.m_dBase << " by hand " << *base;
                }
                if (const auto water = kind.m_HandWater ? kind.m_HandWater(x) : std::nullopt) {
                    const double level = site.Level(water->first);
                    int found = 0;
                    for (const auto& [stored, pressure] : toe.m_Water) {
                        if (std::fabs(stored - level) > 1e-4)
                            continue;
                        ++found;
                        EXPECT_NEAR(pressure, water->second, 0.5) << "pore pressure stored at the point";
                    }
                    EXPECT_GT(found, 0) << "a profile point at the level";
                }
            }
        }
        // The same model in either datum gives the same results, however single precision rounds
        // its levels there.
        for (int i = 0; i < kSteps; ++i) {
            SCOPED_TRACE(::testing::Message() << "x " << kind.m_dFirst + 0.01 * i);
            const CToe& depth = results[0][static_cast<std::size_t>(i)];
            const CToe& elevation = results[1][static_cast<std::size_t>(i)];
            EXPECT_TRUE(Close(depth.m_dShaft, elevation.m_dShaft, 1e-5)) << depth.m_dShaft << " " << elevation.m_dShaft;
            EXPECT_TRUE(Close(depth.m_dBase, elevation.m_dBase, 1e-5)) << depth.m_dBase << " " << elevation.m_dBase;
            EXPECT_TRUE(Close(depth.m_dUltimate, elevation.m_dUltimate, 1e-5))
                << depth.m_dUltimate << " " << elevation.m_dUltimate;
        }
        // A move of 1 cm changes each result by what a move of 1 cm explains: steadily, each result
        // within 1e-5 of the mean of its neighbours (a step that single precision decided would
        // stand out by percents).
        for (std::size_t k = 0; k < std::size(kSites); ++k) {
            SCOPED_TRACE(kSites[k].Elevation() ? "elevation" : "depth");
            const std::vector<CToe>& r = results[k];
            for (std::size_t i = 1; i + 1 < r.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "x " << kind.m_dFirst + 0.01 * static_cast<double>(i));
                const auto steady = [&](double CToe::*value) {
                    return Close(r[i].*value, 0.5 * (r[i - 1].*value + r[i + 1].*value), 1e-5);
                };
                EXPECT_TRUE(steady(&CToe::m_dShaft))
                    << r[i - 1].m_dShaft << " " << r[i].m_dShaft << " " << r[i + 1].m_dShaft;
                EXPECT_TRUE(steady(&CToe::m_dBase))
                    << r[i - 1].m_dBase << " " << r[i].m_dBase << " " << r[i + 1].m_dBase;
                EXPECT_TRUE(steady(&CToe::m_dUltimate));
            }
        }
    }
}

// A toe 0.1, 0.99, 1.00 and 1.01 cm below the step of a section 0.9 m across stepping to 0.6 m, in dry sand
// (20 kN/m3, beta 0.4, Nq 35), in depths and in elevations at grounds single precision keeps well and
// badly: each result takes one section at its toe, the 0.6 m the pile has just above it, for its
// base and for its tension limit (1 kPa of limiting tension stress over the least area), however
// single precision keeps the centimetre; a toe at the step takes the 0.9 m for both. The shaft takes
// the 0.9 m down to the step and the 0.6 m below it, however close below the step the toe lies: a
// step is a calculation level of its own wherever it is not one level with the toe.
//
// By hand, the toe L and the step d below the ground, where the head is (m), and the area A of the
// section above the toe (pi 0.6^2 / 4 below the step, pi 0.9^2 / 4 at it):
//   base = 35 x 20 kPa x L x A
//   tension limit = 1 kPa x A
//   shaft = 0.4 x 20 kPa x (pi 0.9 d^2 / 2 + pi 0.6 (L^2 - d^2) / 2), which is 0.4 x 20 kPa x pi 0.9 L^2 / 2
//   for a toe at the step
TEST(CapacityLevelSweep, AToeJustBelowASectionStepTakesOneSectionForEveryQuantityInEveryDatum)
{
    const std::pair<AnalysisOptions::DATUM, double> grounds[] = {
        {AnalysisOptions::DEPTH, 0.0},       {AnalysisOptions::DEPTH, 11.11},
        {AnalysisOptions::ELEVATION, 100.1}, {AnalysisOptions::ELEVATION, 1234.56},
        {AnalysisOptions::ELEVATION, -15.3}, {AnalysisOptions::ELEVATION, 5000.0},
    };
    for (const auto& [datum, ground] : grounds)
        for (const double step : {12.0, 40.41})
            for (const double below : {0.0, 0.001, 0.0099, 0.01, 0.0101}) {
                const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
                const double length = step + below;
                SCOPED_TRACE(::testing::Message()
                             << (s < 0 ? "depth " : "elevation ") << ground << ", step " << step << ", toe " << length);
                CCapacityModelBuilder builder;
                builder.Datum(datum)
                    .SolidCircular(0.9f)
                    .SingleLength(static_cast<float>(length))
                    .Drained("Sand", 34.0f, 20000.0f)
                    .Profile("A")
                    .Layer(static_cast<float>(ground), "Sand");
                CPileData& model = builder.Model();
                PileDrainedMaterial& sand = model.m_DrainedMaterials[0];
                sand.SetSFCompMethod(PileDrainedMaterial::BETA);
                sand.SetBeta(0.4f);
                sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
                sand.SetNq(35.0f);
                CPileCrossSectionDim& section = model.m_PileGeometry.GetPileDimArray()[0];
                section.SetUniformSection(false);
                section.m_VaryingCrossSections = {{0.0, 0.9}, {step, 0.6}};
                model.m_AnalysisOptions.SetLimitPileStress_T_WL(true);
                model.m_AnalysisOptions.SetLimitingPileStress_T_WL(1e3);
                auto built = builder.Build();

                CSolver solver(nullptr, true);
                solver.GetInputData(built.get());
                solver.SetSoilProfile(0);
                solver.SetDepthArray();
                solver.SetMatArray(nullptr);
                EXPECT_EQ(solver.Solve(nullptr).m_nErrors, 0);
                const std::vector<CLoadResult>& rows = built->m_StageResults.at(0)
                                                           .m_SoilProfileResults.at(0)
                                                           .GetSectionResultArray()
                                                           .at(0)
                                                           .GetLoadResultArray();
                ASSERT_EQ(rows.size(), 1u);
                const CLoadResult& toe = rows.front();

                const double area = kPi * (below > 0.0 ? 0.6 * 0.6 : 0.9 * 0.9) / 4.0;
                const double shaft = 8e3 * kPi * (0.9 * step * step + 0.6 * (length * length - step * step)) / 2.0;
                // The toe and the ground are kept in single precision, a few units in their last place.
                const double rounding = 1e-6 + 4.0 * FLT_EPSILON * std::max(std::fabs(ground), length) / length;
                EXPECT_TRUE(Close(toe.GetEndBear(), 35.0 * 20e3 * length * area, rounding)) << toe.GetEndBear();
                EXPECT_TRUE(Close(toe.GetAllowableCapTension(), 1e3 * area, 1e-6)) << toe.GetAllowableCapTension();
                EXPECT_TRUE(Close(toe.GetExtSF(), shaft, rounding)) << toe.GetExtSF() << " by hand " << shaft;
            }
}

// The base of a pile ending at a section step is the base of the section above the step for every
// end-bearing method that reads the pile's size besides its area (Berezantzev's weight term and
// depth factor, Bolton's trials through them, Vesic's breadth), and the base of a pile ending 0.99,
// 1.00 or 1.01 cm below the step is the lower section's, in depths and in elevations at grounds
// single precision keeps well and badly. Each is worked apart: the same pile of one section
// throughout, the 0.9 m of the upper section or the 0.6 m of the lower, ending at the same toe in
// the same soil, has the same base.
TEST(CapacityLevelSweep, ABaseAtASectionStepTakesTheSectionAboveItForEveryMethodThatReadsItsSize)
{
    const std::pair<AnalysisOptions::DATUM, double> grounds[] = {
        {AnalysisOptions::DEPTH, 0.0},       {AnalysisOptions::DEPTH, 11.11},
        {AnalysisOptions::ELEVATION, 100.1}, {AnalysisOptions::ELEVATION, 1234.56},
        {AnalysisOptions::ELEVATION, -15.3}, {AnalysisOptions::ELEVATION, 5000.0},
    };
    const PileDrainedMaterial::DRAINED_EB_COMP_METH methods[] = {
        PileDrainedMaterial::BEREZANTZEV, PileDrainedMaterial::BOLTON, PileDrainedMaterial::VESIC};
    // The base (N) of a pile `length` long ending in dry sand, stepped from 0.9 m to 0.6 m at `step`
    // or, without a step, of one size throughout.
    const auto base = [](AnalysisOptions::DATUM datum, double ground, PileDrainedMaterial::DRAINED_EB_COMP_METH method,
                         double length, std::optional<double> step, float size) {
        CCapacityModelBuilder builder;
        builder.Datum(datum)
            .SolidCircular(size)
            .SingleLength(static_cast<float>(length))
            .Drained("Sand", 34.0f, 20000.0f)
            .Profile("A")
            .Layer(static_cast<float>(ground), "Sand");
        CPileData& model = builder.Model();
        PileDrainedMaterial& sand = model.m_DrainedMaterials[0];
        sand.SetSFCompMethod(PileDrainedMaterial::BETA);
        sand.SetBeta(0.4f);
        sand.SetEBCompMethod(method);
        sand.SetNonLinear(0);
        sand.SetPhiD(30.0f);
        sand.SetPhiCv(32.0f);
        sand.SetId(0.5f);
        sand.SetNq(35.0f);
        sand.SetEd(50e6f);
        sand.SetKo(0.5f);
        CPileCrossSectionDim& section = model.m_PileGeometry.GetPileDimArray()[0];
        section.SetUniformSection(false);
        section.m_VaryingCrossSections = {{0.0, size}};
        if (step)
            section.m_VaryingCrossSections.emplace_back(*step, 0.6);
        auto built = builder.Build();
        return RunCapacity(*built).m_dBase;
    };
    for (const auto& [datum, ground] : grounds)
        for (const auto method : methods)
            for (const double step : {12.0, 40.41})
                for (const double below : {0.0, 0.0099, 0.01, 0.0101}) {
                    const double length = step + below;
                    SCOPED_TRACE(::testing::Message()
                                 << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground << ", method "
                                 << method << ", step " << step << ", toe " << length);
                    const double stepped = base(datum, ground, method, length, step, 0.9f);
                    const double alone = base(datum, ground, method, length, std::nullopt, below > 0.0 ? 0.6f : 0.9f);
                    EXPECT_TRUE(Close(stepped, alone, 1e-6)) << stepped << " against " << alone;
                }
}

// A range stepped by exactly the least step, 1 mm in 1000 steps of 1e-6 m, is analysed whole wherever
// it starts and however its step is given, although single precision keeps 10.001 m as 10.0010004 m
// and 20.001 m as 20.0009995 m (1000.4 and 999.45 steps of 1e-6 m): in 1000 equal steps from 10 m and
// from 20 m, and by a size of 1e-6 m from either, the run stores 1001 lengths and says nothing.
TEST(CapacityLevelSweep, ARangeSteppedByTheLeastStepIsAnalysedAlikeWhereverItStartsAndHoweverItIsStepped)
{
    for (const float top : {10.0f, 20.0f})
        for (const bool bySize : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "from " << top << (bySize ? " m by a size" : " m in equal steps"));
            const float base = top + 0.001f;
            CCapacityModelBuilder builder = UniformClay(kSites[0], 30.0);
            if (bySize)
                builder.LengthRangeBySize(top, base, 1e-6f);
            else
                builder.LengthRange(top, base, 1000);
            auto model = builder.Build();
            PileTest::CScriptedUserPrompt prompt;
            model->SetUserPrompt(&prompt);
            CSolver solver(nullptr, false);
            solver.GetInputData(model.get());
            solver.SetSoilProfile(0);
            solver.SetDepthArray();
            solver.SetMatArray(nullptr);
            const CAnalCheckResult result = solver.Solve(nullptr);
            EXPECT_EQ(result.m_nErrors, 0);
            EXPECT_TRUE(prompt.Messages().empty());
            const std::vector<CLoadResult>& rows = model->m_StageResults.at(0)
                                                       .m_SoilProfileResults.at(0)
                                                       .GetSectionResultArray()
                                                       .at(0)
                                                       .GetLoadResultArray();
            EXPECT_EQ(rows.size(), 1001u);
            model->SetUserPrompt(nullptr);
        }
}

} // namespace CapacityLevelSweepTest
