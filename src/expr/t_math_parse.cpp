#include "expr/t_math_parse.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/formula_compiler.h"
#include "expr/formula_program.h"
#include "expr/formula_program_run.h"
#include "expr/low32.h"
#include "expr/rounding.h"

namespace varguna {
namespace {

constexpr double kDegree = 0.017453292519943295;  // pi/180

// A failed argument read or collection access: a calculation error.
struct TArgumentFailure {};

// How many compiled formulas an evaluator keeps between calculations.
constexpr std::size_t kKeptFormulas = 4;

const TData kNullValue;

}  // namespace

// The settings, the state kept between calculations, and what the argument reads of the
// calculation under way fall back on.
struct TMathParse::TImpl final {
    // Settings.
    int argument_count = 5;
    // The current formula, one of `compiled`.
    const TFormulaProgram* formula = nullptr;
    // The formulas set lately, each compiled once: an owner that switches between a few formulas
    // (the load calculation sets its two in turn) never has one read again. At most
    // kKeptFormulas are kept between calculations; one in use by a calculation is never dropped.
    std::vector<std::unique_ptr<const TFormulaProgram>> compiled;
    int result_kind = 1;
    double default_value = 0.0;
    double angle_factor = 1.0;
    std::vector<TArgumentSource> sources;  // index k-1 for argument k
    // The event handlers live apart from the evaluator, each where it was put: a handler called
    // in place may replace itself (or the other) while it runs, so a replaced handler is kept
    // until no handler runs any more.
    std::unique_ptr<const TEventHandler> result_handler;
    std::unique_ptr<const TEventHandler> error_handler;
    std::vector<std::unique_ptr<const TEventHandler>> replaced_handlers;
    int handlers_running = 0;
    TMessageBoxHook message_box;

    // State kept between calculations.
    double last_result = 0.0;
    std::int64_t read_position = -1;
    int error_kind = kNoError;

    // The calculation under way (the innermost one, should a source calculate again). The value
    // that came with the calculate command: the fallback for argument reads, spent after its
    // first use.
    const TData* command = nullptr;
    bool command_spent = false;
    int calculations_running = 0;  // more than one while a source calculates again

    void Calculate(const TData& command_value);
    void Report(int failure);
    void SetHandler(std::unique_ptr<const TEventHandler>& slot, TEventHandler handler);
    [[gnu::always_inline]] inline void Fire(const TEventHandler& handler, const TData& value);

    void SetFormula(const std::string& text);
    void DropOldFormulas();

    // The argument reads the evaluation asks for.
    const TArgumentSource* Source(int k) const;
    // Taken inline by the run's loop: the most frequent read of a calculation.
    [[gnu::always_inline]] inline double Plain(int k);
    double Request(int k, double x);
    double Element(int k, double i);
    double Element(int k, double i, double j);
};

// One calculation of the current formula (a source may set another one meanwhile: this
// calculation goes on with its own), then exactly one event fires.
void TMathParse::TImpl::Calculate(const TData& command_value) {
    // A calculation started from inside another (by a source) has its own command value; each
    // run keeps its own argument reads.
    const TData* const outer_command = command;
    const bool outer_spent = command_spent;
    command = &command_value;
    command_spent = false;
    ++calculations_running;
    if (read_position != -1) last_result = default_value;
    read_position = 1;
    error_kind = kNoError;

    // The program of the formula current now; a source that sets another one meanwhile does not
    // take it away (see DropOldFormulas).
    const TFormulaProgram::TOutcome outcome =
        formula->Run({argument_count, angle_factor, last_result}, *this);
    const double value = outcome.value;
    std::int32_t integer_value = 0;
    int failure = outcome.failure == TFormulaProgram::TFailure::None     ? kNoError
                  : outcome.failure == TFormulaProgram::TFailure::Syntax ? kSyntaxError
                                                                         : kCalculationError;
    if (failure == kNoError && result_kind == 0) {
        try {
            integer_value = Low32(RoundToInt64Strict(value));
        } catch (...) {
            failure = kCalculationError;
        }
    }
    command = outer_command;
    command_spent = outer_spent;
    if (--calculations_running == 0 && compiled.size() > kKeptFormulas) DropOldFormulas();

    if (failure != kNoError) {
        read_position = outcome.position;
        error_kind = failure;
        Report(failure);
        return;
    }
    last_result = value;
    read_position = -1;
    if (result_handler) {
        Fire(*result_handler,
             result_kind == 0 ? TData::Integer(integer_value) : TData::Real(value));
    }
}

void TMathParse::TImpl::SetHandler(std::unique_ptr<const TEventHandler>& slot,
                                   TEventHandler handler) {
    std::unique_ptr<const TEventHandler> old = std::move(slot);
    if (handler) slot = std::make_unique<const TEventHandler>(std::move(handler));
    if (old && handlers_running > 0) replaced_handlers.push_back(std::move(old));
}

inline void TMathParse::TImpl::Fire(const TEventHandler& handler, const TData& value) {
    struct TRunning {
        TImpl& impl;
        explicit TRunning(TImpl& i) : impl(i) { ++impl.handlers_running; }
        ~TRunning() {
            if (--impl.handlers_running == 0) impl.replaced_handlers.clear();
        }
    } running(*this);
    handler(value);
}

// A failure goes to the error handler, or without one to a message box.
void TMathParse::TImpl::Report(int failure) {
    if (error_handler) {
        Fire(*error_handler, TData::Integer(failure));
        return;
    }
    if (const TMessageBoxHook hook = message_box) {
        std::string text = Utf8ToCp1251(failure == kSyntaxError
                                            ? "Ошибка синтаксиса в элементе MathParser\r\n"
                                              "Обнаружена в позиции "
                                            : "Ошибка вычисления в элементе MathParser\r\n"
                                              "Обнаружена в позиции ");
        text += std::to_string(read_position);
        hook(text, "String-Debug");
    }
}

void TMathParse::TImpl::SetFormula(const std::string& text) {
    for (const std::unique_ptr<const TFormulaProgram>& kept : compiled) {
        if (kept->text() == text) {
            formula = kept.get();
            return;
        }
    }
    compiled.push_back(std::make_unique<const TFormulaProgram>(CompileFormula(text)));
    formula = compiled.back().get();
    if (calculations_running == 0) DropOldFormulas();
}

// Keeps the kKeptFormulas formulas set last (the current one among them); only between
// calculations, when none is in use.
void TMathParse::TImpl::DropOldFormulas() {
    while (compiled.size() > kKeptFormulas) {
        const auto oldest =
            compiled.front().get() != formula ? compiled.begin() : compiled.begin() + 1;
        compiled.erase(oldest);
    }
}

const TMathParse::TArgumentSource* TMathParse::TImpl::Source(int k) const {
    // k - 1 taken unsigned: one comparison refuses k < 1 too.
    const auto index = static_cast<std::size_t>(k) - 1;
    if (index >= sources.size() || !sources[index]) return nullptr;
    return &sources[index];
}

// %k: the source's answer, or the command value when there is no source or it answers "Break"
// (once per calculation; 0 after that). The program asks once per calculation and keeps it.
inline double TMathParse::TImpl::Plain(int k) {
    if (const TArgumentSource* source = Source(k)) {
        const TData answer = (*source)(kNullValue);
        if (!answer.IsBreak()) return ValueAsReal(answer);
    }
    if (command_spent) return 0.0;
    command_spent = true;
    return ValueAsReal(*command);
}

// %k(x): the source asked afresh, at x; not connected gives 0, no value is an error.
double TMathParse::TImpl::Request(int k, double x) {
    const TArgumentSource* source = Source(k);
    if (source == nullptr) return 0.0;
    const TData answer = (*source)(TData::Real(x));
    if (answer.IsNull()) throw TArgumentFailure();
    return ValueAsReal(answer);
}

// %k[i]: an element of the one-dimensional collection the source answers.
double TMathParse::TImpl::Element(int k, double i) {
    const TArgumentSource* source = Source(k);
    if (source == nullptr) throw TArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Array || answer.array() == nullptr) throw TArgumentFailure();
    TData element;
    if (!answer.array()->Item(TData::Real(i), element)) throw TArgumentFailure();
    return ValueAsReal(element);
}

// %k[i, j]: an element of the two-dimensional collection the source answers, at the rounded
// indices.
double TMathParse::TImpl::Element(int k, double i, double j) {
    const std::int32_t row = Low32(RoundToInt64Strict(i));
    const std::int32_t column = Low32(RoundToInt64Strict(j));
    const TArgumentSource* source = Source(k);
    if (source == nullptr) throw TArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Matrix || answer.matrix() == nullptr) throw TArgumentFailure();
    const TData element = answer.matrix()->Item(row, column);
    if (element.IsNull()) throw TArgumentFailure();
    return ValueAsReal(element);
}

TMathParse::TMathParse() : impl_(std::make_unique<TImpl>()) {
    impl_->SetFormula(std::string());
}
TMathParse::~TMathParse() = default;

void TMathParse::SetArgumentCount(int count) {
    impl_->argument_count = count < 0 ? 0 : count;
}
int TMathParse::ArgumentCount() const {
    return impl_->argument_count;
}
void TMathParse::SetResultKind(int kind) {
    impl_->result_kind = kind == 0 ? 0 : 1;
}

void TMathParse::SetDefault(double value) {
    // %0 must never hand out an infinity or NaN.
    if (!std::isfinite(value)) value = 0.0;
    impl_->default_value = value;
    impl_->last_result = value;
    impl_->read_position = -1;
    impl_->error_kind = kNoError;
}

void TMathParse::SetAngleUnit(TAngleUnit unit) {
    impl_->angle_factor = unit == TAngleUnit::Degrees ? kDegree : 1.0;
}

void TMathParse::SetFormula(const TData& formula) {
    if (formula.kind() == TDataKind::String) impl_->SetFormula(formula.text());
}
const std::string& TMathParse::Formula() const {
    return impl_->formula->text();
}

void TMathParse::SetArgumentSource(int k, TArgumentSource source) {
    if (k < 1) return;
    if (static_cast<std::size_t>(k) > impl_->sources.size()) {
        if (!source) return;
        impl_->sources.resize(static_cast<std::size_t>(k));
    }
    impl_->sources[k - 1] = std::move(source);
}

void TMathParse::SetResultHandler(TEventHandler handler) {
    impl_->SetHandler(impl_->result_handler, std::move(handler));
}
void TMathParse::SetErrorHandler(TEventHandler handler) {
    impl_->SetHandler(impl_->error_handler, std::move(handler));
}
void TMathParse::SetMessageBoxHook(TMessageBoxHook hook) {
    impl_->message_box = std::move(hook);
}

void TMathParse::Calculate(const TData& command) {
    impl_->Calculate(command);
}

int TMathParse::ErrorKind() const {
    return impl_->error_kind;
}
std::int64_t TMathParse::ErrorPosition() const {
    return impl_->read_position;
}
double TMathParse::LastResult() const {
    return impl_->last_result;
}

}  // namespace varguna
