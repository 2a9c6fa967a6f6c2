// Fuzzes the calculations of the evaluator. The input is a settings byte, then the formula, up to
// five argument texts and optionally a second formula, separated by '\n'. Checks on every input:
// exactly one event per calculation; an error carries kind 0 or 1 and a position within
// 0 .. formula length; a result is finite; no infinity or NaN is ever handed to an argument
// source.
//
// Settings byte: bits 0-2 argument count (0..7), bit 3 integer results, bit 4 degrees, bit 5 no
// error handler (the message box hook answers instead), bit 6 the command value is a text, bit 7
// the argument count, the angle unit and the result kind change after the first calculation.
// Every input is also run through the evaluator that reads the text on every calculation
// (evaluator_reference.cpp), calculation by calculation: the events, result bits, error kinds
// and positions and the box texts must be the same.
//
// The calculations: the formula; then again without setting one (the same formula, or the last
// one a source set meanwhile); the second formula (default "%0"); the first formula again.
//
// An argument text's first byte picks what its source answers: none (empty text) "NULL",
// \x02 "Break", \x03 an "Array", \x04 a "Matrix", \x05 an "Integer" read from the rest,
// \x06 no source connected, \x07 "Real" 2 after setting each of the formulas the rest holds,
// separated by \x07, while the calculation runs; any other text answers itself as a "String".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "evaluator_reference.h"
#include "expr/conversions.h"
#include "expr/t_data.h"
#include "expr/t_math_parse.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

bool FiniteRealOrNull(const TData& value) {
    return value.IsNull() || (value.kind() == TDataKind::Real && std::isfinite(value.real()));
}

class TFuzzArray : public TDataArray {
  public:
    explicit TFuzzArray(std::string text) : text_(std::move(text)) {}
    bool Item(const TData& index, TData& element) const override {
        FUZZ_CHECK(FiniteRealOrNull(index), "array index is not a finite real");
        const double i = index.real();
        if (i < 0) return false;
        if (i < 1) {
            element = TData::String(text_);
        } else {
            element = TData::Real(i * 2);
        }
        return true;
    }

  private:
    std::string text_;
};

class TFuzzMatrix : public TDataMatrix {
  public:
    explicit TFuzzMatrix(std::string text) : text_(std::move(text)) {}
    TData Item(std::int32_t i, std::int32_t j) const override {
        if (i < 0) return TData();
        if (i == 0) return TData::String(text_);
        return TData::Integer(i ^ j);
    }

  private:
    std::string text_;
};

// What one calculation did, as far as a caller can see it.
struct TOutcome {
    int results = 0, errors = 0, boxes = 0;
    TData result, error;
    std::string box_text;
    int error_kind = 0;
    long long error_position = 0;
    double last_result = 0.0;
};

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The outcomes of the calculations, in order.
using TOutcomes = std::vector<TOutcome>;

// Splits `text` at every `separator`.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Sets `Parse` up from the input and runs the calculations.
template <class Parse>
TOutcomes Run(std::uint8_t settings, const std::string& formula, const std::string& second,
              const std::vector<std::string>& args) {
    Parse parse;
    const int count = settings & 7;
    const int result_kind = (settings & 8) ? 0 : 1;
    parse.SetArgumentCount(count);
    parse.SetResultKind(result_kind);
    parse.SetDefault(0.0);
    parse.SetAngleUnit((settings & 16) ? Parse::TAngleUnit::Degrees : Parse::TAngleUnit::Radians);
    parse.SetFormula(TData::String(formula));

    for (int k = 1; k <= 5; ++k) {
        const std::string& text = args[k - 1];
        const char tag = text.empty() ? 0 : text[0];
        const std::string rest = text.empty() ? std::string() : text.substr(1);
        typename Parse::TArgumentSource source;
        switch (tag) {
            case 0:
                source = [](const TData& request) {
                    FUZZ_CHECK(FiniteRealOrNull(request), "request is not a finite real");
                    return TData();
                };
                break;
            case '\x02':
                source = [](const TData&) { return TData::Break(); };
                break;
            case '\x03': {
                auto array = std::make_shared<TFuzzArray>(rest);
                source = [array](const TData&) { return TData::Array(array); };
                break;
            }
            case '\x04': {
                auto matrix = std::make_shared<TFuzzMatrix>(rest);
                source = [matrix](const TData&) { return TData::Matrix(matrix); };
                break;
            }
            case '\x05': {
                const std::int32_t v = TextToInteger(rest);
                source = [v](const TData&) { return TData::Integer(v); };
                break;
            }
            case '\x06':
                break;  // not connected
            case '\x07':
                source = [&parse, formulas = Split(rest, '\x07')](const TData&) {
                    for (const std::string& f : formulas) parse.SetFormula(TData::String(f));
                    return TData::Real(2);
                };
                break;
            default:
                source = [text](const TData& request) {
                    FUZZ_CHECK(FiniteRealOrNull(request), "request is not a finite real");
                    return TData::String(text);
                };
                break;
        }
        parse.SetArgumentSource(k, std::move(source));
    }

    // Each calculation's events go into the outcome `into` points at.
    TOutcomes outcomes(4);
    TOutcome* into = &outcomes[0];
    parse.SetResultHandler([&](const TData& v) {
        ++into->results;
        into->result = v;
    });
    if (settings & 32) {
        parse.SetErrorHandler({});
        parse.SetMessageBoxHook([&](const std::string& text, const std::string&) {
            ++into->boxes;
            into->box_text = text;
        });
    } else {
        parse.SetErrorHandler([&](const TData& v) {
            ++into->errors;
            into->error = v;
        });
    }
    const auto calculate = [&](TOutcome& out) {
        into = &out;
        parse.Calculate((settings & 64) ? TData::String("7") : TData());
        out.error_kind = parse.ErrorKind();
        out.error_position = parse.ErrorPosition();
        out.last_result = parse.LastResult();
    };
    calculate(outcomes[0]);
    if (settings & 128) {
        parse.SetArgumentCount(7 - count);
        parse.SetAngleUnit((settings & 16) ? Parse::TAngleUnit::Radians
                                           : Parse::TAngleUnit::Degrees);
        parse.SetResultKind(1 - result_kind);
    }
    calculate(outcomes[1]);
    // Another formula, then the first again, as the load calculation switches between its two:
    // the evaluator takes it from the formulas it keeps.
    parse.SetFormula(TData::String(second));
    calculate(outcomes[2]);
    parse.SetFormula(TData::String(formula));
    calculate(outcomes[3]);
    return outcomes;
}

// The outcome of a calculation against the reference's.
void CompareOutcome(const TOutcome& o, const TOutcome& ref, const std::string& shown) {
    FUZZ_CHECK(o.results + o.errors + o.boxes == 1, "%d results, %d errors, %d boxes for '%s'",
               o.results, o.errors, o.boxes, shown.c_str());
    FUZZ_CHECK(o.results == ref.results && o.errors == ref.errors && o.boxes == ref.boxes,
               "events %d/%d/%d, the reference's %d/%d/%d for '%s'", o.results, o.errors, o.boxes,
               ref.results, ref.errors, ref.boxes, shown.c_str());
    FUZZ_CHECK(o.error_kind == ref.error_kind && o.error_position == ref.error_position,
               "error kind %d at %lld, the reference's %d at %lld for '%s'", o.error_kind,
               o.error_position, ref.error_kind, ref.error_position, shown.c_str());
    FUZZ_CHECK(SameBits(o.last_result, ref.last_result),
               "last result %.17g, the reference's %.17g for '%s'", o.last_result, ref.last_result,
               shown.c_str());
    FUZZ_CHECK(o.result.kind() == ref.result.kind() && o.result.integer() == ref.result.integer() &&
                   SameBits(o.result.real(), ref.result.real()),
               "result event differs from the reference's for '%s'", shown.c_str());
    FUZZ_CHECK(o.error.kind() == ref.error.kind() && o.error.integer() == ref.error.integer() &&
                   o.box_text == ref.box_text,
               "error event differs from the reference's for '%s'", shown.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::TReader in(data, size);
    const std::uint8_t settings = in.Byte();
    const std::string formula = in.Until('\n');
    std::vector<std::string> args;
    for (int k = 0; k < 5; ++k) args.push_back(in.Until('\n'));
    const std::string second = in.empty() ? std::string("%0") : in.Until('\n');
    const int result_kind = (settings & 8) ? 0 : 1;

    const TOutcomes outcomes = Run<TMathParse>(settings, formula, second, args);
    const TOutcomes references = Run<reference::TMathParse>(settings, formula, second, args);

    const std::string shown = fuzz::Printable(formula);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        CompareOutcome(outcomes[i], references[i],
                       shown + " (calculation " + std::to_string(i + 1) + ")");
    }
    const TOutcome& o = outcomes[0];

    if (o.results == 1) {
        FUZZ_CHECK(o.error_kind == -1 && o.error_position == -1,
                   "success left error kind %d, position %lld for '%s'", o.error_kind,
                   o.error_position, shown.c_str());
        FUZZ_CHECK(std::isfinite(o.last_result), "last result not finite for '%s'", shown.c_str());
        if (result_kind == 1) {
            FUZZ_CHECK(o.result.kind() == TDataKind::Real && std::isfinite(o.result.real()),
                       "result not a finite real for '%s'", shown.c_str());
            FUZZ_CHECK(
                o.result.real() == o.last_result || (o.result.real() == 0 && o.last_result == 0),
                "result and last result differ for '%s'", shown.c_str());
        } else {
            FUZZ_CHECK(o.result.kind() == TDataKind::Integer, "result not an integer for '%s'",
                       shown.c_str());
        }
        // The result can be shown and read back.
        const std::string text = RealToText(o.last_result);
        FUZZ_CHECK(!text.empty(), "empty text of a result");
    } else {
        const int kind = o.error_kind;
        FUZZ_CHECK(kind == 0 || kind == 1, "error kind %d for '%s'", kind, shown.c_str());
        const long long pos = o.error_position;
        FUZZ_CHECK(pos >= 0 && pos <= static_cast<long long>(formula.size()),
                   "error position %lld outside 0..%zu for '%s'", pos, formula.size(),
                   shown.c_str());
        if (o.errors == 1) {
            FUZZ_CHECK(o.error.kind() == TDataKind::Integer && o.error.integer() == kind,
                       "error event does not carry the error kind for '%s'", shown.c_str());
        } else {
            const std::string tail = std::to_string(pos);
            FUZZ_CHECK(
                o.box_text.size() > tail.size() &&
                    o.box_text.compare(o.box_text.size() - tail.size(), tail.size(), tail) == 0,
                "box text does not end with the position for '%s'", shown.c_str());
        }
    }
    return 0;
}
