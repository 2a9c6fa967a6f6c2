// The number texts as a house meets them: RealToText on boiler powers (coefficient products
// times areas, some with an extra power) and on whole tank volumes, TextToReal on the areas the
// edits read and on the power texts the search band reads back. Each figure is the time per
// conversion over a fixed set of 1 000 values.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "expr/conversions.h"

namespace {

std::vector<double> Powers() {
    const double coefficients[] = {0.18 * 0.4, 0.13 * 0.5, 0.07 * 1.43, 0.18 * 0.67, 0.13 * 1.43};
    std::vector<double> powers;
    for (int i = 0; i < 1000; ++i) {
        powers.push_back(coefficients[i % 5] * (30.0 + i * 0.7) + (i % 3 == 0 ? 2.5 : 0.0));
    }
    return powers;
}

std::vector<std::string> Texts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (const double v : values) texts.push_back(varguna::RealToText(v));
    return texts;
}

void RealToTexts(benchmark::State& state, const std::vector<double>& values) {
    std::size_t length = 0;
    for (auto _ : state) {
        for (const double v : values) length += varguna::RealToText(v).size();
    }
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void TextsToReal(benchmark::State& state, const std::vector<std::string>& texts) {
    double sum = 0.0;
    for (auto _ : state) {
        for (const std::string& t : texts) sum += varguna::TextToReal(t);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BmRealToTextPowers(benchmark::State& state) {
    RealToTexts(state, Powers());
}
BENCHMARK(BmRealToTextPowers);

void BmRealToTextVolumes(benchmark::State& state) {
    std::vector<double> volumes;
    for (int i = 0; i < 1000; ++i) volumes.push_back(50.0 * (i % 40));
    RealToTexts(state, volumes);
}
BENCHMARK(BmRealToTextVolumes);

void BmTextToRealPowers(benchmark::State& state) {
    TextsToReal(state, Texts(Powers()));
}
BENCHMARK(BmTextToRealPowers);

void BmTextToRealAreas(benchmark::State& state) {
    std::vector<double> areas;
    for (int i = 0; i < 1000; ++i) areas.push_back(30.0 + (i * 37 % 5710) / 10.0);
    TextsToReal(state, Texts(areas));
}
BENCHMARK(BmTextToRealAreas);

}  // namespace

BENCHMARK_MAIN();
