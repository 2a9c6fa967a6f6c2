/*
 * Holds the TFormulaProgram constructor, which moves in the formula's text and steps and stores
 * the stack depth and slot count unchecked.
 */
#include "expr/formula_program.h"

#include <utility>

namespace varguna {

TFormulaProgram::TFormulaProgram(std::string text, std::vector<TStep> steps,
                                 std::size_t stack_depth, std::size_t slots)
    : text_(std::move(text)), steps_(std::move(steps)), stack_depth_(stack_depth), slots_(slots) {}

}  // namespace varguna
