/*
 * Turns each table record into one output line or one report, buffering both in a TBatchOutput
 * that Emit later writes out onto the two streams. TBatchRows sets up its calculator once for the
 * form. Header writes the column names unless JSON lines are asked for. Row checks the field
 * count, the region, the insulation and the three edit texts in that order, and the first failure
 * ends the row with a report. A row that computes is written as a table row through the layout's
 * answer columns, or as a JSON object.
 */
#include "cli/batch_rows.h"

#include "cli/batch_cells.h"
#include "cli/json.h"
#include "cli/text_output.h"

namespace varguna::cli {

// Each report's `at` is the text size when it was pushed, so the offsets never decrease; writing
// the text up to each offset before its message keeps the err lines in step with the out rows (two
// reports at 40: 40 bytes, the first message, 0 bytes, the second).
bool TBatchOutput::Emit(std::ostream& out, std::ostream& err) {
    std::size_t from = 0;
    for (const TReport& report : reports) {
        out.write(text.data() + from, static_cast<std::streamsize>(report.at - from));
        from = report.at;
        err << report.message;
    }
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    // Both are emptied so that the same output can gather the next rows; out.good() reflects a
    // failure in any of the writes above.
    text.clear();
    reports.clear();
    return out.good();
}

TBatchRows::TBatchRows(const TBatchForm& form, const TBatchLayout& layout)
    : form_(form),
      layout_(layout),
      cells_(layout.answer.size()),
      boilers_cells_(THouseRoad::kPickKeyCount) {
    // Only the JSON lines show the search values.
    calculator_.KeepSearchValues(form.json);
    // Margins are only written by WriteBoilersMember, which only the JSON lines call.
    calculator_.KeepMargins(form.json);
    // The models cell is kept by the list's key, and the list asked for once per key.
    calculator_.KeepBoilers(form.json);
}

void TBatchRows::Header(TBatchOutput& out) const {
    if (form_.json) return;
    // The return above comes first, so JSON lines never get the mark; it goes ahead of the
    // header's names.
    if (form_.byte_order_mark) out.text += "\xEF\xBB\xBF";
    // The header line is where a reader finds the separator: a name holding the other one is
    // quoted too, so that the answer read again splits as this one.
    const char other = form_.separator == ';' ? ',' : ';';
    // Reserved for one string per name, so the strings the cells are made from do not move while
    // `names` is built.
    std::vector<std::string> quoted;
    quoted.reserve(layout_.names.size());
    std::vector<TCsvCell> names;
    for (const std::string& name : layout_.names) {
        if (name.find(other) == std::string_view::npos) {
            names.push_back(TCsvCell::Text(name));
            continue;
        }
        // Written as a field of the other separator's line: quoted, and as valid in this one.
        std::string& field = quoted.emplace_back();
        AppendCsvField(field, name, other);
        names.push_back(TCsvCell::Written(field));
    }
    // The header row itself is split by the table's own separator.
    AppendCsvRow(out.text, names, form_.separator);
}

// The offset is taken before anything of this line is appended, and Row returns right after each
// report, so the message lands exactly between the preceding and following rows.
void TBatchRows::Report(std::int64_t line, std::string_view reason, TBatchOutput& out) {
    std::string message = "varguna-cli batch: line " + std::to_string(line) + ": ";
    message += reason;
    message += '\n';
    out.reports.push_back({out.text.size(), std::move(message)});
}

void TBatchRows::Row(std::int64_t line, std::span<const std::string_view> fields,
                     TBatchOutput& out) {
    // The field count is checked first, so a record with fewer fields than the layout expects
    // never reaches the `field` lookups below.
    if (fields.size() != layout_.field_count) {
        Report(line,
               "expected " + std::to_string(layout_.field_count) +
                   " fields, as the header has, found " + std::to_string(fields.size()),
               out);
        return;
    }
    const auto field = [&](TBatchColumn column) { return fields[layout_.inputs[column]]; };
    const std::string_view region_text = field(kRegion);
    const auto region = ParseRegionCell(region_text);
    if (!region) {
        Report(line,
               std::string(kBatchColumnNames[kRegion]) + ": " + Quoted(region_text) +
                   " is not a region (" + RegionCellWords() + ")",
               out);
        return;
    }
    const std::string_view insulation_text = field(kInsulation);
    const auto insulation = ParseInsulation(TableWholeText(insulation_text));
    if (!insulation) {
        Report(line,
               std::string(kBatchColumnNames[kInsulation]) + ": " + Quoted(insulation_text) +
                   " is not an insulation category (0 to 3)",
               out);
        return;
    }
    // house_ is kept between rows: region and insulation are set here, and ReadEditValues
    // overwrites area, extra and consumers.
    house_.region = *region;
    house_.insulation = *insulation;
    // The numbers in the edits' form; a refused text is named as the table holds it.
    const TEditViews texts{TableRealText(field(kArea), scratch_[0]),
                           TableRealText(field(kExtra), scratch_[1]),
                           TableWholeText(field(kConsumers))};
    if (const auto refused = ReadEditValues(texts, house_)) {
        // Consumers is read as a whole number, area and extra as reals; the report quotes the cell
        // as the table holds it, not the converted view.
        const bool whole = *refused == TEditField::Consumers;
        const TBatchColumn column = whole                          ? kConsumers
                                    : *refused == TEditField::Area ? kArea
                                                                   : kExtra;
        Report(
            line,
            std::string(kBatchColumnNames[column]) + ": " + Quoted(field(column)) + " " +
                TableNumberProblem(whole ? TNumberForm::Integer : TNumberForm::Real, field(column)),
            out);
        return;
    }
    if (!calculator_.Compute(house_, result_)) {
        Report(line, std::string("the calculation failed: ") + CalculationErrorMessage(), out);
        return;
    }
    if (form_.json) {
        WriteJson(line, fields, texts, out);
        return;
    }
    // The table's fields as it holds them; the answer's numbers with its decimal mark.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const TBatchLayout::TColumn& column = layout_.answer[i];
        switch (column.column) {
            case kPower:
                cells_[i] = TCsvCell::Number(result_.power);
                break;
            case kVolume:
                cells_[i] = TCsvCell::Number(result_.volume);
                break;
            case kModels:
                cells_[i] = TCsvCell::Written(BoilersCell());
                break;
            default:
                // Kept columns and the inputs are copied from their own field of this record,
                // unchanged.
                cells_[i] = TCsvCell::Text(fields[column.field]);
                break;
        }
    }
    // decimal_comma is the form's choice for the numbers of a table answer.
    AppendCsvRow(out.text, cells_, form_.separator, form_.decimal_comma);
}

// Members go in this order: "line", the house members, "boilers", then "columns" with the user's
// own columns under their header names, left out when the table has none.
void TBatchRows::WriteJson(std::int64_t line, std::span<const std::string_view> fields,
                           const TEditViews& texts, TBatchOutput& out) {
    TJsonObjectWriter object(out.text);
    object.Member("line", TJson(line));
    WriteHouseMembers(object, house_, texts, result_);
    // Each boiler with this house's margin: written for every line.
    WriteBoilersMember(object, result_);
    TJson columns = TJson::object();
    for (std::size_t i = 0; i < layout_.answer.size(); ++i) {
        const TBatchLayout::TColumn& column = layout_.answer[i];
        if (column.column == kKeptColumn) {
            columns[layout_.names[i]] = std::string(fields[column.field]);
        }
    }
    if (!columns.empty()) object.Member("columns", columns);
    object.End();
    out.text += '\n';
}

// The first row whose search range maps to a key asks the calculator for the boilers and writes
// their models as one CSV field for the separator; later rows with that key reuse it. The returned
// reference stays valid because boilers_cells_ never resizes.
const std::string& TBatchRows::BoilersCell() {
    const TSearchBand::TRange values = result_.search_range;
    std::optional<std::string>& cell = boilers_cells_[THouseRoad::ListKey(values)];
    if (!cell) {
        cell.emplace();
        AppendCsvField(*cell, calculator_.Boilers(values).models(), form_.separator);
    }
    return *cell;
}

}  // namespace varguna::cli
