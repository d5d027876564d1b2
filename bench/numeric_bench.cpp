// Speed of the numeric library's hot paths: significant-figure rounding (curve interpolation), tensor
// transformation, shape-function evaluation and inverse mapping.
#include "numeric/DirCos.h"
#include "numeric/Interpolate.h"
#include "numeric/Round.h"
#include "numeric/Shape.h"

#include <benchmark/benchmark.h>

namespace {
void BM_Round(benchmark::State& state)
{
    double value = 0.0012345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tarko::Round(value, 4));
        // The argument moves on each pass, 0.0012345, 1.1012345, 2.2012345 and so on, so the
        // rounding is not timed on one repeated number.
        value += 1.1;
    }
}
BENCHMARK(BM_Round);

void BM_TensorGlobalToLocal(benchmark::State& state)
{
    // Built once before the loop, so the time per pass leaves out the rotation and covers the
    // transformation alone.
    const Tarko::Util::CDirCos axes = Tarko::Util::CDirCos().Rotate(Vec3<double>(1, -2, 0.5), 0.9);
    TensSym3<double> tensor(1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(axes.GtoL(tensor));
}
BENCHMARK(BM_TensorGlobalToLocal);

void BM_BrickShapeFunctions(benchmark::State& state)
{
    const Vec3<double> point(0.1, -0.3, 0.7);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tarko::Util::Interpolate3d::HDerivatives(8, point, Tarko::OrderType::Full));
}
BENCHMARK(BM_BrickShapeFunctions);

void BM_FindRS(benchmark::State& state)
{
    // Four corners, then a point for each side. These lie off the straight sides: the first is at
    // (2, -0.3) where the middle of its side is (2, 0.25), so the sides are curved and the mapping
    // is not linear.
    const Tarko::Util::CShape quad(
        Tarko::SpaceType::Area,
        {{0, 0, 0}, {4, 0.5, 0}, {5, 4, 0}, {-0.5, 3, 0}, {2, -0.3, 0}, {4.7, 2.1, 0}, {2.2, 3.8, 0}, {-0.2, 1.4, 0}});
    // Mapping (0.3, -0.6) forward gives a point for which the inverse is known to have a solution.
    const Vec3<double> point = quad.CoorAtRS(0.3, -0.6);
    Vec2<double> rs;
    for (auto _ : state)
        benchmark::DoNotOptimize(quad.FindRS(point, rs, 1e-10));
}
BENCHMARK(BM_FindRS);
} // namespace
