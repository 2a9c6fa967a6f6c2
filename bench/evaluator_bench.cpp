// The evaluator on the power formula, beside muparser on the same formula: evaluating a formula
// compiled once (as a calculation does), and compiling and evaluating per iteration (as a
// formula set anew before each calculation is).
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "expr/conversions.h"
#include "expr/t_data.h"
#include "expr/t_math_parse.h"

namespace {

const char kPowerFormula[] = "%5*%4*%1 + 1*%2";
const char kPowerFormulaMuparser[] = "a5*a4*a1 + 1*a2";

// The power formula with argument k answered by answers[k - 1]; each calculation's result
// lands in `result`.
void SetUpPowerFormula(varguna::TMathParse& parse, const varguna::TData (&answers)[5],
                       double& result) {
    using varguna::TData;
    parse.SetArgumentCount(5);
    parse.SetFormula(TData::String(kPowerFormula));
    parse.SetResultKind(1);
    parse.SetDefault(0.0);
    for (int k = 1; k <= 5; ++k) {
        const TData answer = answers[k - 1];
        parse.SetArgumentSource(k, [answer](const TData&) { return answer; });
    }
    parse.SetResultHandler([&result](const TData& value) { result = value.real(); });
    parse.SetErrorHandler([](const TData&) { std::abort(); });
}

void RunPowerFormula(benchmark::State& state, const varguna::TData (&answers)[5]) {
    varguna::TMathParse parse;
    double result = 0.0;
    SetUpPowerFormula(parse, answers, result);
    for (auto _ : state) {
        parse.Calculate();
        benchmark::DoNotOptimize(result);
    }
    if (result != 7.800000000000001) state.SkipWithError("wrong result");
}

// The answers as the input panel hands them over: the edits' numbers, the consumers' integer, the
// coefficient lists' numbers (read once from their texts "0.13" and "0.5").
void BmTMathParsePowerFormula(benchmark::State& state) {
    using varguna::TData;
    const TData answers[5] = {TData::Real(120), TData::Real(0), TData::Integer(3),
                              TData::Real(varguna::TextToReal("0.13")),
                              TData::Real(varguna::TextToReal("0.5"))};
    RunPowerFormula(state, answers);
}
BENCHMARK(BmTMathParsePowerFormula);

// The same with every argument answered as a text, read again each calculation: what a source
// that hands over texts costs.
void BmTMathParsePowerFormulaTexts(benchmark::State& state) {
    using varguna::TData;
    const TData answers[5] = {TData::String("120"), TData::String("0"), TData::String("3"),
                              TData::String("0.13"), TData::String("0.5")};
    RunPowerFormula(state, answers);
}
BENCHMARK(BmTMathParsePowerFormulaTexts);

// A new formula before every calculation, among more than the evaluator keeps: each is compiled
// and then calculated once.
void BmTMathParseSetFormulaAndCalculate(benchmark::State& state) {
    using varguna::TData;
    const TData answers[5] = {TData::Real(120), TData::Real(0), TData::Integer(3),
                              TData::Real(varguna::TextToReal("0.13")),
                              TData::Real(varguna::TextToReal("0.5"))};
    varguna::TMathParse parse;
    double result = 0.0;
    SetUpPowerFormula(parse, answers, result);
    std::vector<TData> formulas;
    for (int i = 0; i < 8; ++i) {
        formulas.push_back(TData::String(std::string(kPowerFormula) + "+" + std::to_string(i)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        parse.SetFormula(formulas[next]);
        next = (next + 1) % formulas.size();
        parse.Calculate();
        benchmark::DoNotOptimize(result);
    }
    if (result < 7.8 || result > 14.81) state.SkipWithError("wrong result");
}
BENCHMARK(BmTMathParseSetFormulaAndCalculate);

// The arguments as muparser variables.
struct TMuparserSetup {
    double a1 = 120, a2 = 0, a3 = 3, a4 = 0.13, a5 = 0.5;
    mu::Parser parser;
    TMuparserSetup() {
        parser.DefineVar("a1", &a1);
        parser.DefineVar("a2", &a2);
        parser.DefineVar("a3", &a3);
        parser.DefineVar("a4", &a4);
        parser.DefineVar("a5", &a5);
    }
};

void BmMuparserSetExprEval(benchmark::State& state) {
    TMuparserSetup mu;
    double result = 0.0;
    for (auto _ : state) {
        mu.parser.SetExpr(kPowerFormulaMuparser);
        result = mu.parser.Eval();
        benchmark::DoNotOptimize(result);
    }
    if (result < 7.79 || result > 7.81) state.SkipWithError("wrong result");
}
BENCHMARK(BmMuparserSetExprEval);

void BmMuparserEval(benchmark::State& state) {
    TMuparserSetup mu;
    mu.parser.SetExpr(kPowerFormulaMuparser);
    double result = 0.0;
    for (auto _ : state) {
        result = mu.parser.Eval();
        benchmark::DoNotOptimize(result);
    }
    if (result < 7.79 || result > 7.81) state.SkipWithError("wrong result");
}
BENCHMARK(BmMuparserEval);

}  // namespace

BENCHMARK_MAIN();
