// The rows of varguna-cli batch: one table record in, its line of output (a table line or a JSON
// line) or its report out. One TBatchRows per worker: each has its own calculator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/house_road.h"

namespace varguna::cli {

enum TBatchColumn { kRegion, kInsulation, kArea, kExtra, kConsumers, kBatchColumnCount };
// Where each column stands in a record, from the header line.
using TColumnPlaces = std::array<std::size_t, kBatchColumnCount>;

// What the rows wrote: the output text, and the reports of failed rows at the places they
// belong among the rows.
struct TBatchOutput {
    struct TReport {
        std::size_t at;       // the output bytes before the report
        std::string message;  // the whole line, "varguna-cli batch: line N: reason\n"
    };
    std::string text;
    std::vector<TReport> reports;

    // Writes everything to `out` and the reports to `err` in their order, then forgets it.
    // False once `out` has failed.
    bool Emit(std::ostream& out, std::ostream& err);
};

class TBatchRows {
  public:
    // `separator`: the table's, ',' or ';' (a ";" table answers with decimal commas).
    TBatchRows(bool json, char separator);

    // The output's header line (none for JSON lines), a ";" table's with a byte-order mark.
    void Header(TBatchOutput& out) const;
    // One record of the table, read where it lies: its line, or its report.
    void Row(std::int64_t line, std::span<const std::string_view> fields,
             const TColumnPlaces& where, TBatchOutput& out);
    // A record that failed before it was read (the reader's reason).
    static void Report(std::int64_t line, std::string_view reason, TBatchOutput& out);

  private:
    // What a row writes of its suitable boilers: the JSON array, or the models cell of a table.
    // Both depend on the boiler list alone, so each is written once per list and kept by the
    // list's key, beside the calculator's own picks.
    const std::string& BoilersCell();

    bool json_;
    char separator_;
    THouseRoad calculator_;
    THouse house_;
    THouseResult result_;
    std::string scratch_[2];
    std::vector<std::optional<std::string>> boilers_cells_;
};

}  // namespace varguna::cli
