/*
 * Builds each text once, on the first call, and keeps it for the whole run; callers get references
 * to these function-local statics.
 */
#include "calc/calculation_texts.h"

#include <string_view>

#include "calc/program_texts.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace varguna {

const std::string& CalculationErrorText() {
    static const std::string kText = Utf8ToCp1251(text::kCalculationError);
    return kText;
}

const std::vector<std::string>& InsulationChoiceLines() {
    static const std::vector<std::string> kLines = [] {
        std::vector<std::string> out;
        // Each line of the embedded block is copied into a string of its own, keeping the block's
        // order.
        for (const std::string_view line : BlockLines(InsulationBlock())) out.emplace_back(line);
        return out;
    }();
    return kLines;
}

}  // namespace varguna
