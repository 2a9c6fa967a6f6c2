// The HTML page of varguna-cli report, built from one computed house.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/house_explanation.h"
#include "cli/command_support.h"

namespace varguna::cli {

struct TReportPage {
    std::string date;
    TEditTexts texts;  // the inputs as given
    THouseResult result;
    THouseExplanation explanation;
    std::vector<std::string> headers;  // the selection window's column headers
    std::string_view picture_bmp;      // the boiler picture; none leaves it out
};

std::string ReportHtml(const TReportPage& page);

// Text for HTML: &, <, >, " and ' as character references.
std::string HtmlEscaped(std::string_view text);
// Standard base64 with padding.
std::string Base64(std::string_view bytes);

}  // namespace varguna::cli
