// varguna-cli batch over generated houses: CSV parsing, the calculation of every house through
// the window's core pieces, and the output, on one worker and on two (--jobs). The houses come
// from a pool of varied rows made once before the measure (so the time is batch's, not the
// generator's), handed out again and again, and the output is counted and dropped, so the
// process's peak memory shows what batch itself holds; the rss_growth_kb counter stays near 0
// from 100 000 to 1 000 000 houses when batch streams. muparser's evaluation of the precompiled power formula runs beside it
// as the yardstick a house's time is compared with (ns_per_house against its time per evaluation).
#include <benchmark/benchmark.h>
#include <muParser.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// Varied houses, made once before anything is measured: `kPoolRows` rows of
// "region,insulation,area.tenth,extra,consumers" and where each row begins (one entry more for
// the end), so that the input hands them out without making them while batch runs.
struct THousePool {
    static constexpr std::size_t kPoolRows = 1 << 16;
    std::string text;
    std::vector<std::size_t> starts;
};

const THousePool& HousePool() {
    static const THousePool kPool = [] {
        THousePool pool;
        static const char* const kRegions[] = {"north,", "central,", "south,"};
        static const char* const kExtras[] = {"0,", "0,", "0,", "2.5,", "5,"};
        std::uint64_t state = 42;
        const auto digit = [&pool](std::uint64_t d) { pool.text += static_cast<char>('0' + d); };
        for (std::size_t row = 0; row < THousePool::kPoolRows; ++row) {
            pool.starts.push_back(pool.text.size());
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const std::uint64_t r = state >> 1;
            pool.text += kRegions[r % 3];
            digit((r >> 8) % 4);
            pool.text += ',';
            const std::uint64_t area = 30 + (r >> 16) % 571;
            if (area >= 100) digit(area / 100);
            digit(area / 10 % 10);
            digit(area % 10);
            pool.text += '.';
            digit((r >> 32) % 10);
            pool.text += ',';
            pool.text += kExtras[(r >> 40) % 5];
            digit(1 + (r >> 48) % 8);
            pool.text += '\n';
        }
        pool.starts.push_back(pool.text.size());
        return pool;
    }();
    return kPool;
}

// Standard input of houses: the header, then `count` rows, the pool's rows over and over. The
// reader copies them out of the pool as it would out of a pipe.
class THouseSource : public std::streambuf {
  public:
    explicit THouseSource(std::int64_t count) : left_(count) {
        static char header[] = "region,insulation,area,extra,consumers\n";
        setg(header, header, header + sizeof header - 1);
    }

  protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const THousePool& pool = HousePool();
        const auto rows = static_cast<std::size_t>(
            std::min<std::int64_t>(left_, static_cast<std::int64_t>(THousePool::kPoolRows)));
        // The pool is only read through the get area, never written.
        char* const begin = const_cast<char*>(pool.text.data());
        setg(begin, begin, begin + pool.starts[rows]);
        left_ -= static_cast<std::int64_t>(rows);
        return traits_type::to_int_type(begin[0]);
    }

  private:
    std::int64_t left_;
};

// Standard output that counts what it is given and keeps nothing.
class TCountingSink : public std::streambuf {
  public:
    std::int64_t bytes = 0;

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
        return traits_type::not_eof(c);
    }
};

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// range(0): houses; range(1): workers.
void BmBatch(benchmark::State& state, bool json) {
    const std::int64_t houses = state.range(0);
    const std::string jobs = std::to_string(state.range(1));
    HousePool();  // made before the peak memory is first read
    const long rss_before = PeakRssKb();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        THouseSource source(houses);
        TCountingSink sink;
        std::istream in(&source);
        std::ostream out(&sink);
        std::ostream err(&sink);
        std::vector<std::string_view> args{"--jobs", jobs};
        if (json) args.push_back("--json");
        const int rc = varguna::cli::RunBatchCommand(args, in, out, err);
        if (rc != 0) state.SkipWithError("batch reported a failed row");
        bytes += sink.bytes;
    }
    state.SetItemsProcessed(state.iterations() * houses);
    state.counters["houses_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * houses), benchmark::Counter::kIsRate);
    state.counters["output_bytes_per_house"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * houses);
    state.counters["rss_growth_kb"] = static_cast<double>(PeakRssKb() - rss_before);
    state.counters["ns_per_house"] =
        benchmark::Counter(static_cast<double>(state.iterations() * houses) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BmBatchCsv(benchmark::State& state) {
    BmBatch(state, false);
}
void BmBatchJson(benchmark::State& state) {
    BmBatch(state, true);
}

// Wall time: with two workers the work is done on more than this thread.
BENCHMARK(BmBatchCsv)
    ->ArgNames({"houses", "jobs"})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BmBatchJson)
    ->ArgNames({"houses", "jobs"})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The yardstick: muparser evaluating the power formula compiled once.
void BmMuparserEval(benchmark::State& state) {
    double a1 = 120, a2 = 0, a4 = 0.13, a5 = 0.5;
    mu::Parser parser;
    parser.DefineVar("a1", &a1);
    parser.DefineVar("a2", &a2);
    parser.DefineVar("a4", &a4);
    parser.DefineVar("a5", &a5);
    parser.SetExpr("a5*a4*a1 + 1*a2");
    double result = 0.0;
    for (auto _ : state) {
        result = parser.Eval();
        benchmark::DoNotOptimize(result);
    }
    if (result < 7.79 || result > 7.81) state.SkipWithError("wrong result");
}
BENCHMARK(BmMuparserEval);

}  // namespace

BENCHMARK_MAIN();
