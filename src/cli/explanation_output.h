// The explanation of one house as the companion prints it: the core's lines of Russian text under
// their heading, or JSON members.
#pragma once

#include <string>

#include "calc/house_explanation.h"
#include "cli/json.h"

namespace varguna::cli {

void AppendExplanationText(std::string& out, const THouseExplanation& e);
TJson ExplanationJson(const THouseExplanation& e);

}  // namespace varguna::cli
