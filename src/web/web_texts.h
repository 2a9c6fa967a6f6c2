// Texts only the page shows so far, shared by the bindings and the page generator.
#pragma once

#include <string_view>

namespace varguna::web {

// The boilers table's column of each boiler's power margin.
inline constexpr std::string_view kMarginHeading = "Запас мощности, %";
// The caption of the table of the house in every region with every insulation.
inline constexpr std::string_view kWhatIfCaption = "Если район или теплоизоляция другие";

}  // namespace varguna::web
