/*
 * Builds the report subcommand's single HTML page from a TReportPage. The page shows the inputs,
 * the two results, the explanation steps and, when there are any, the suitable boilers with their
 * margins. The style sheet and the optional picture are embedded, the picture through Base64 as a
 * data URL, so the page needs no other file. Row escapes its label and value, while the page's
 * fixed captions and headings are inserted as they are.
 */
#include "calc/program_texts.h"
#include "cli/report.h"

namespace varguna::cli {

namespace {

// Screen first, then a phone's narrow screen (the tables turn into labelled lines), then paper:
// one A4 page, no table split over pages, links printed as text.
const char kStyle[] = R"css(
*{box-sizing:border-box}
body{margin:0;font-family:"DejaVu Sans",Arial,Helvetica,sans-serif;font-size:15px;color:#1a1a1a;background:#fff;line-height:1.35}
main{max-width:820px;margin:0 auto;padding:16px 20px}
header{display:flex;gap:18px;align-items:flex-start;border-bottom:3px solid #a6caf0;padding-bottom:10px}
header img{width:92px;height:auto;flex:none}
h1{font-size:1.45em;margin:0 0 6px}
h2{font-size:1.08em;margin:16px 0 6px;color:#17375e}
p{margin:0 0 4px}
.muted{color:#555}
table{border-collapse:collapse;width:100%}
th,td{border:1px solid #c8d3df;padding:4px 7px;text-align:left;vertical-align:top}
thead th,.inputs th,.steps th{background:#eef4fb;font-weight:normal}
.inputs th,.steps th{width:42%}
.result{display:flex;gap:12px}
.result div{flex:1;background:#a6caf0;padding:8px 12px;border-radius:4px}
.result span{display:block;font-size:.85em}
.result strong{font-size:1.6em}
td.num{white-space:nowrap}
a{color:#0b4f9c;word-break:break-all}
footer{margin-top:14px;font-size:.85em;color:#555;border-top:1px solid #c8d3df;padding-top:6px}
@media (max-width:600px){
main{padding:10px}
header{flex-direction:column;gap:6px}
header img{width:64px}
.result{flex-direction:column}
table,thead,tbody,tr,th,td{display:block;width:100%}
thead{display:none}
tr{margin-bottom:6px;border:1px solid #c8d3df}
th,td{border:none}
.inputs th,.steps th{width:100%;padding-bottom:0}
.boilers td::before{content:attr(data-label) ": ";color:#555}
}
@media print{
@page{size:A4;margin:10mm 12mm}
body{font-size:8.5pt;line-height:1.25}
main{max-width:none;padding:0}
header{padding-bottom:4px;gap:12px}
header img{width:48px}
h1{font-size:1.35em;margin:0 0 2px}
h2{font-size:1.05em;margin:7px 0 3px;break-after:avoid;page-break-after:avoid}
th,td{padding:1px 5px}
.result div{padding:3px 10px}
.result strong{font-size:1.3em}
table,tr,.result{break-inside:avoid;page-break-inside:avoid}
a{color:#000;text-decoration:none}
footer{margin-top:6px;padding-top:3px}
}
)css";

// Writes one two-cell table row. An empty value shows a fixed placeholder instead of an empty
// cell. A non-empty id also sets the nowrap class, and the id is written without escaping.
void Row(std::string& html, std::string_view label, std::string_view value,
         std::string_view id = {}) {
    html += "<tr><th scope=\"row\">";
    html += HtmlEscaped(label);
    html += "</th><td";
    if (!id.empty()) {
        html += " class=\"num\" id=\"";
        html += id;
        html += '"';
    }
    html += '>';
    html += value.empty() ? std::string("(пусто)") : HtmlEscaped(value);
    html += "</td></tr>\n";
}

}  // namespace

// Replaces the five HTML-special characters, so the text can stand in element content and in
// single- or double-quoted attribute values without ending them. Every other byte, including UTF-8
// sequences, is copied unchanged.
std::string HtmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Standard Base64 with padding: every 3 bytes become 4 characters. One leftover byte gives 2
// characters and "==", and two leftover bytes give 3 characters and "=". The reserved size
// (n+2)/3*4 gives 8 for n = 4.
std::string Base64(std::string_view bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    // The condition i + 2 < size guarantees that a whole triple is left.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        // The missing low bytes count as zero. Only the characters that carry real bits are
        // written, and the rest are padding.
        const unsigned v = at(i) << 16 | (two ? at(i + 1) << 8 : 0u);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += two ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ReportHtml(const TReportPage& page) {
    const THouseExplanation& e = page.explanation;
    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>Расчет котла и бойлера — Варгуна</title>\n<style>";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n<main>\n<header>\n";
    // With no picture bytes, no image is written. The width and height attributes are fixed, and
    // the style sheet sets the shown size.
    if (!page.picture_bmp.empty()) {
        html += "<img src=\"data:image/bmp;base64,";
        html += Base64(page.picture_bmp);
        html += "\" width=\"200\" height=\"325\" alt=\"Настенный газовый котел\">\n";
    }
    html += "<div>\n<h1>Расчет котла и бойлера для дома</h1>\n";
    // append returns the string itself, so += continues the same text. The date label goes in
    // unescaped, and the date itself is escaped.
    html.append("<p class=\"muted\">").append(text::kCalculationDate) += ": <time>";
    html += HtmlEscaped(page.date) + "</time></p>\n";
    html += "</div>\n</header>\n";

    html.append("<h2>").append(text::kInputTitle) += "</h2>\n<table class=\"inputs\">\n";
    Row(html, text::kRegionLabel, e.region_name);
    Row(html, "Теплоизоляция дома", e.insulation_name);
    // These ids, like power, volume and values, give the numeric cells fixed names in the page.
    Row(html, "Отапливаемая площадь, м²", page.texts.area, "area");
    Row(html, "Дополнительная мощность теплообмена, кВт", page.texts.extra, "extra");
    Row(html, "Постоянных потребителей горячей воды", page.texts.consumers, "consumers");
    html += "</table>\n";

    html += "<h2>Результат</h2>\n<div class=\"result\">\n";
    // The result values are escaped, while the captions are program constants inserted as they
    // are.
    html += "<div><span>" + std::string(text::kPowerCaption) + "</span><strong id=\"power\">" +
            HtmlEscaped(page.result.power) + "</strong></div>\n";
    html += "<div><span>" + std::string(text::kVolumeCaption) + "</span><strong id=\"volume\">" +
            HtmlEscaped(page.result.volume) + "</strong></div>\n</div>\n";

    html.append("<h2>").append(text::kExplanationHeading) += "</h2>\n<table class=\"steps\">\n";
    Row(html, "Коэффициент района", e.region_coefficient);
    Row(html, "Коэффициент теплоизоляции", e.insulation_coefficient);
    Row(html, "Площадь и дополнительная мощность в расчете", e.area + " м², " + e.extra + " кВт");
    Row(html,
        "Мощность котла = коэффициент теплоизоляции × коэффициент района × площадь + "
        "дополнительная мощность",
        e.power_substituted + " = " + e.power + " кВт");
    Row(html, "Объем бойлера = " + e.volume_per_consumer + " литров на потребителя, до целого",
        e.volume_substituted + " = " + e.volume + " литров");
    Row(html, "Диапазон поиска: от " + e.lower_factor + " до " + e.upper_factor + " мощности",
        e.lower + " … " + e.upper + ", округлено " + e.lower_rounded + " … " + e.upper_rounded);
    std::string values;
    // The searched values are joined with ", ". An empty list shows a fixed word instead of an
    // empty cell.
    for (const std::string& v : e.values) values += (values.empty() ? "" : ", ") + v;
    Row(html, "Искомые мощности, целые кВт", values.empty() ? "нет" : values, "values");
    // The values that found rows, one row each; those that found none, together.
    std::string none;
    // For values 10, 12 and 14 where only 12 finds boilers, this writes one row for 12, listing
    // each boiler as "model (power)" separated by "; ", and after the loop one row "10, 14".
    for (const auto& match : e.matches) {
        if (match.boilers.empty()) {
            none += (none.empty() ? "" : ", ") + match.value;
            continue;
        }
        std::string found;
        for (const TBoiler& b : match.boilers) {
            found += (found.empty() ? "" : "; ") + b.model + " (" + b.power + ")";
        }
        Row(html, "Найдено для " + match.value + " кВт", found);
    }
    if (!none.empty()) Row(html, "Ничего не найдено для, кВт", none);
    html += "</table>\n";

    html.append("<h2>").append(text::kSuitableCount).append(": ") +=
        std::to_string(page.result.boilers.size()) + "</h2>\n";
    if (!page.result.boilers.empty()) {
        const auto header = [&](std::size_t i) {
            // A missing header gives an empty column title instead of reading past page.headers.
            return HtmlEscaped(i < page.headers.size() ? page.headers[i] : std::string());
        };
        // The margin column goes third, between page.headers' second and third entries.
        const std::string margin_header = HtmlEscaped(std::string(text::kMarginHeading));
        html += "<table class=\"boilers\">\n<thead><tr><th scope=\"col\">" + header(0) +
                "</th><th scope=\"col\">" + header(1) + "</th><th scope=\"col\">" +
                margin_header + "</th><th scope=\"col\">" + header(2) +
                "</th></tr></thead>\n<tbody>\n";
        for (std::size_t i = 0; i < page.result.boilers.size(); ++i) {
            const TBoiler& b = page.result.boilers[i];
            // When there are fewer margins than boilers, the margin cell stays empty. MarginText's
            // output is inserted unescaped.
            const std::string margin =
                i < page.result.margins.size() ? MarginText(page.result.margins[i]) : "";
            // Each data-label carries the column title, which the narrow-screen style shows before
            // the cell once the table becomes labelled lines.
            html += "<tr><td data-label=\"" + header(0) + "\">" + HtmlEscaped(b.model) +
                    "</td><td class=\"num\" data-label=\"" + header(1) + "\">" +
                    HtmlEscaped(b.power) + "</td><td class=\"num\" data-label=\"" +
                    margin_header + "\">" + margin + "</td><td data-label=\"" + header(2) +
                    "\"><a href=\"" + HtmlEscaped(b.address) + "\">" + HtmlEscaped(b.address) +
                    "</a></td></tr>\n";
        }
        html += "</tbody>\n</table>\n";
    }
    // The footer's version is joined to the neighbouring literals at compile time.
    html += "<footer>Варгуна " VARGUNA_VERSION
            " — расчет мощности котла и объема бойлера для отопления дома.</footer>\n";
    html += "</main>\n</body>\n</html>\n";
    return html;
}

}  // namespace varguna::cli
