// Costs of the number texts and of whole 23-bar tables (compute and all formatting).
#include <benchmark/benchmark.h>

#include "compute_command.h"
#include "number_text.h"

namespace {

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
    const auto shape = static_cast<calc::Shape>(state.range(0));
    const calc::FieldTexts fields{"2000", "1000", "300", "20", "5"};
    for (auto _ : state) {
        calc::ComputeState compute;
        calc::RunComputeCommand(fields, calc::ShapeFlags::Only(shape), 22, ".", compute);
        benchmark::DoNotOptimize(compute.result.lines.data());
    }
    state.SetLabel(calc::ShapeName(shape));
}
BENCHMARK(BM_WholeTable)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
