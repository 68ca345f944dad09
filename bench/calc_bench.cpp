// Costs of the number texts and of whole 23-bar tables (compute and all formatting), with and
// without the workshop figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "compute_command.h"
#include "number_text.h"
#include "soft_extended.h"
#include "workshop.h"

namespace {

// The index runs on across iterations and wraps at the six texts, so the reported time is a mean
// over plain integers, decimals, an exponent, a sign and a text with no leading digit.
// DoNotOptimize keeps the compiler from dropping a call whose result nobody reads.
void BM_ParseNumber(benchmark::State& state) {
    const char* texts[] = {"2000", "12.5", "1e-3", "-0.75", "999999", ".5"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(calc::ParseNumber(texts[i++ % std::size(texts)]));
}
BENCHMARK(BM_ParseNumber);

void BM_FloatText(benchmark::State& state) {
    const double values[] = {12949.1254544265, 1.0 / 3, 1e-5, 1.5e20, 207.9999999980, 1e300};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(calc::FloatText(values[i++ % std::size(values)], "."));
}
BENCHMARK(BM_FloatText);

void BM_FormatField(benchmark::State& state) {
    const double values[] = {1092.7050983116, 207.999999998, 0.5, -12.5, 1234567, 0.00001};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(calc::FormatField(values[i++ % std::size(values)], "."));
}
BENCHMARK(BM_FormatField);

void BM_WholeTable(benchmark::State& state) {
    // The benchmark argument is cast to Shape unchecked, so the range registered below has to stay
    // within the enumerators.
    const auto shape = static_cast<calc::Shape>(state.range(0));
    const calc::FieldTexts fields{"2000", "1000", "300", "20", "5"};
    for (auto _ : state) {
        // A fresh state for each iteration: no table starts with the lines of the one before, and
        // building and freeing the state is part of the measured cost.
        calc::ComputeState compute;
        // 22 gaps stand between 23 bars. The outcome is not looked at, so the fields have to be
        // ones that compute for each shape in the range.
        calc::RunComputeCommand(fields, calc::ShapeFlags::Only(shape), 22, ".", compute);
        benchmark::DoNotOptimize(compute.result.lines.data());
    }
    state.SetLabel(calc::ShapeName(shape));
}
BENCHMARK(BM_WholeTable)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A whole table with the workshop figures a gate maker reads beside it: the top line, the cut
// angle of every bar and, for the circular arcs, the rail.
void BM_WholeTableWithWorkshop(benchmark::State& state) {
    const auto shape = static_cast<calc::Shape>(state.range(0));
    const calc::FieldTexts fields{"2000", "1000", "300", "20", "5"};
    for (auto _ : state) {
        calc::ComputeState compute;
        calc::RunComputeCommand(fields, calc::ShapeFlags::Only(shape), 22, ".", compute);
        // Works from the parameters that the command has just left in compute, so it has to come
        // after RunComputeCommand.
        const calc::WorkshopData data = calc::ComputeWorkshop(shape, compute.computedParameters, 22);
        benchmark::DoNotOptimize(data.cutAngles.data());
        // Shapes of the other routines skip the rail, so times of different shapes do not cover
        // equal work.
        if (calc::RoutineOf(shape) == calc::BarRoutine::Circle) {
            benchmark::DoNotOptimize(calc::ComputeRail(shape, compute.computedParameters, 40));
        }
        benchmark::DoNotOptimize(compute.result.lines.data());
    }
    state.SetLabel(calc::ShapeName(shape));
}
BENCHMARK(BM_WholeTableWithWorkshop)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// One extended operation in software against the same on the x87, over ordinary operands.
constexpr std::size_t kOperandCount = 64;

// The same seed gives the same operands, which lets the software and the hardware benchmark work
// on identical values.
std::vector<calc::Extended> BenchOperands(std::uint64_t seed) {
    std::vector<calc::Extended> values;
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        // A linear congruential step; the unsigned arithmetic wraps modulo 2^64 by definition.
        seed = seed * 6364136223846793005 + 1442695040888963407;
        // The shift leaves 44 bits, 0 to 2^44 - 1; taking away 2^43 centres them on zero, so both
        // signs occur.
        const auto n = static_cast<std::int64_t>(seed >> 20) - (std::int64_t{1} << 43);
        // 977 is odd, so unless n is a multiple of it the quotient has no finite binary form and
        // fills the whole significand.
        values.push_back(calc::soft::Div(calc::soft::FromInteger(n), calc::soft::FromInteger(977)).value);
    }
    return values;
}

// The values serve as benchmark arguments, switch cases and indexes into the names below, so a new
// operation needs its name at the same position and the last enumerator as the end of both ranges.
enum BenchOperation { kBenchAdd, kBenchMul, kBenchDiv, kBenchToDouble };
const char* const kBenchOperationNames[] = {"add", "mul", "div", "to double"};

void BM_SoftExtended(benchmark::State& state) {
    const auto a = BenchOperands(1);
    const auto b = BenchOperands(2);
    std::size_t i = 0;
    const auto operation = state.range(0);
    for (auto _ : state) {
        const std::size_t k = i++ % kOperandCount;
        // The choice is made inside the timed loop here and in the hardware benchmark alike, so
        // its cost weighs on both sides.
        switch (operation) {
        case kBenchAdd: benchmark::DoNotOptimize(calc::soft::Add(a[k], b[k])); break;
        case kBenchMul: benchmark::DoNotOptimize(calc::soft::Mul(a[k], b[k])); break;
        case kBenchDiv: benchmark::DoNotOptimize(calc::soft::Div(a[k], b[k])); break;
        default: benchmark::DoNotOptimize(calc::soft::ToDouble(a[k])); break;
        }
    }
    state.SetLabel(kBenchOperationNames[operation]);
}
BENCHMARK(BM_SoftExtended)->DenseRange(kBenchAdd, kBenchToDouble);

#if defined(__x86_64__)
void BM_HardwareExtended(benchmark::State& state) {
    std::vector<long double> a(kOperandCount), b(kOperandCount);
    const auto softA = BenchOperands(1);
    const auto softB = BenchOperands(2);
    for (std::size_t k = 0; k < kOperandCount; ++k) {
        // An x87 extended number is 8 bytes of significand followed by 2 bytes of sign and
        // exponent. The two parts are copied bit for bit, with no conversion that could round; the
        // padding after them stays as the vector initialised it.
        std::memcpy(&a[k], &softA[k].significand, 8);
        std::memcpy(reinterpret_cast<char*>(&a[k]) + 8, &softA[k].signExponent, 2);
        std::memcpy(&b[k], &softB[k].significand, 8);
        std::memcpy(reinterpret_cast<char*>(&b[k]) + 8, &softB[k].signExponent, 2);
    }
    std::size_t i = 0;
    const auto operation = state.range(0);
    for (auto _ : state) {
        const std::size_t k = i++ % kOperandCount;
        switch (operation) {
        case kBenchAdd: benchmark::DoNotOptimize(a[k] + b[k]); break;
        case kBenchMul: benchmark::DoNotOptimize(a[k] * b[k]); break;
        case kBenchDiv: benchmark::DoNotOptimize(a[k] / b[k]); break;
        default: benchmark::DoNotOptimize(static_cast<double>(a[k])); break;
        }
    }
    state.SetLabel(kBenchOperationNames[operation]);
}
BENCHMARK(BM_HardwareExtended)->DenseRange(kBenchAdd, kBenchToDouble);
#endif

}  // namespace
