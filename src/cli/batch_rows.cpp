#include "cli/batch_rows.h"

#include "cli/command_support.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

// A number of a ";" table as the edits read it: one decimal comma becomes the point. Any other
// text stays as it is (and is refused or taken as the edit takes it).
std::string_view PointFromComma(std::string_view text, std::string& scratch) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos ||
        text.find('.') != std::string_view::npos) {
        return text;
    }
    scratch.assign(text);
    scratch[comma] = '.';
    return scratch;
}

}  // namespace

bool TBatchOutput::Emit(std::ostream& out, std::ostream& err) {
    std::size_t from = 0;
    for (const TReport& report : reports) {
        out.write(text.data() + from, static_cast<std::streamsize>(report.at - from));
        from = report.at;
        err << report.message;
    }
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    text.clear();
    reports.clear();
    return out.good();
}

TBatchRows::TBatchRows(bool json, char separator)
    : json_(json), separator_(separator), boilers_cells_(THouseRoad::kPickKeyCount) {
    // Only the JSON lines show the search values.
    calculator_.KeepSearchValues(json);
    calculator_.KeepMargins(json);
}

void TBatchRows::Header(TBatchOutput& out) const {
    if (json_) return;
    if (separator_ == ';') out.text += "\xEF\xBB\xBF";
    const TCsvCell names[] = {
        TCsvCell::Text("region"), TCsvCell::Text("insulation"), TCsvCell::Text("area"),
        TCsvCell::Text("extra"),  TCsvCell::Text("consumers"),  TCsvCell::Text("power"),
        TCsvCell::Text("volume"), TCsvCell::Text("models"),
    };
    AppendCsvRow(out.text, names, separator_);
}

void TBatchRows::Report(std::int64_t line, std::string_view reason, TBatchOutput& out) {
    std::string message = "varguna-cli batch: line " + std::to_string(line) + ": ";
    message += reason;
    message += '\n';
    out.reports.push_back({out.text.size(), std::move(message)});
}

void TBatchRows::Row(std::int64_t line, std::span<const std::string_view> fields,
                     const TColumnPlaces& where, TBatchOutput& out) {
    if (fields.size() != kBatchColumnCount) {
        Report(line,
               "expected " + std::to_string(kBatchColumnCount) + " fields, found " +
                   std::to_string(fields.size()),
               out);
        return;
    }
    const std::string_view region_text = fields[where[kRegion]];
    const std::string_view insulation_text = fields[where[kInsulation]];
    const auto region = ParseRegion(region_text);
    if (!region) {
        Report(line,
               "region: " + Quoted(region_text) +
                   " is not a region (north, central, south or 0, 1, 2)",
               out);
        return;
    }
    const auto insulation = ParseInsulation(insulation_text);
    if (!insulation) {
        Report(line,
               "insulation: " + Quoted(insulation_text) + " is not an insulation category (0 to 3)",
               out);
        return;
    }
    house_.region = *region;
    house_.insulation = *insulation;
    // The edits read a ";" table's decimal comma as the point; a refused text is named as the
    // table holds it.
    const bool commas = separator_ == ';';
    const TEditViews shown{fields[where[kArea]], fields[where[kExtra]], fields[where[kConsumers]]};
    const TEditViews texts{commas ? PointFromComma(shown.area, scratch_[0]) : shown.area,
                           commas ? PointFromComma(shown.extra, scratch_[1]) : shown.extra,
                           shown.consumers};
    if (const auto refused = ReadEditValues(texts, house_)) {
        Report(line, EditRefusal(*refused, shown, ""), out);
        return;
    }
    if (!calculator_.Compute(house_, result_)) {
        Report(line, std::string("the calculation failed: ") + CalculationErrorMessage(), out);
        return;
    }
    if (json_) {
        TJsonObjectWriter object(out.text);
        object.Member("line", TJson(line));
        WriteHouseMembers(object, house_, texts, result_);
        object.DumpedMember("boilers", BoilersCell());
        object.End();
        out.text += '\n';
    } else {
        // Numbers with the table's decimal separator; the insulation is one digit, as nothing
        // else passes ParseInsulation.
        const TCsvCell cells[] = {
            TCsvCell::Text(RegionName(house_.region)),
            TCsvCell::Text(insulation_text),
            TCsvCell::Number(texts.area),
            TCsvCell::Number(texts.extra),
            TCsvCell::Number(texts.consumers),
            TCsvCell::Number(result_.power),
            TCsvCell::Number(result_.volume),
            TCsvCell::Written(BoilersCell()),
        };
        AppendCsvRow(out.text, cells, separator_, commas);
    }
}

const std::string& TBatchRows::BoilersCell() {
    std::optional<std::string>& cell = boilers_cells_[result_.boilers.key()];
    if (!cell) {
        cell.emplace();
        if (json_) {
            AppendDump(*cell, BoilersJson(result_.boilers.list()));
        } else {
            AppendCsvField(*cell, result_.boilers.models(), separator_);
        }
    }
    return *cell;
}

}  // namespace varguna::cli
