// TMathParse: evaluates a formula over numbered arguments %1..%n. A formula is compiled once, when
// it is set; each calculate runs it, computing left to right as the text reads, and answers with
// exactly one event: a result ("Real", or "Integer" with result kind 0) or an error ("Integer"
// 0 = syntax, 1 = calculation).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expr/t_data.h"

namespace varguna {

class TMathParse {
  public:
    enum class TAngleUnit { Radians, Degrees };
    enum TErrorKind : int { kNoError = -1, kSyntaxError = 0, kCalculationError = 1 };

    // Answers argument k. `request` is NULL for a plain %k and for the collection forms, and a
    // "Real" holding x for the request form %k(x). Answering "Break" means "nothing to give".
    using TArgumentSource = std::function<TData(const TData& request)>;
    using TEventHandler = std::function<void(const TData& value)>;
    // Shows a message box (text, caption) when an error occurs and no error handler is
    // connected. Texts are Windows-1251. Each evaluator has its own, set by its owner; without
    // one such an error is only kept in the state below.
    using TMessageBoxHook = std::function<void(const std::string& text, const std::string& caption)>;

    TMathParse();
    ~TMathParse();
    TMathParse(const TMathParse&) = delete;
    TMathParse& operator=(const TMathParse&) = delete;

    // Settings.
    void SetArgumentCount(int count);
    int ArgumentCount() const;
    void SetResultKind(int kind);  // 1: "Real" results, 0: "Integer" results
    // Also resets the last result, read position and error kind. A non-finite value is taken as 0.
    void SetDefault(double value);
    void SetAngleUnit(TAngleUnit unit);

    // Set formula: only a "String" value replaces the formula; any other kind is ignored.
    void SetFormula(const TData& formula);
    const std::string& Formula() const;

    // Argument k (1-based); an empty function disconnects it.
    void SetArgumentSource(int k, TArgumentSource source);

    void SetResultHandler(TEventHandler handler);
    void SetErrorHandler(TEventHandler handler);  // empty: not connected (message box fallback)
    void SetMessageBoxHook(TMessageBoxHook hook);

    // Runs one calculation with `command` as the command value, then fires exactly one event.
    void Calculate(const TData& command = TData());

    // State after the last calculation.
    int ErrorKind() const;  // -1, 0 or 1
    // Characters consumed when the error was found; -1 after success.
    std::int64_t ErrorPosition() const;
    double LastResult() const;

  private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace varguna
