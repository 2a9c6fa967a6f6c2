// The rows of varguna-cli batch: one table record in, its line of output (a table line or a JSON
// line) or its report out. One TBatchRows per worker: each has its own calculator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/house_road.h"
#include "cli/batch_layout.h"
#include "cli/command_support.h"
#include "cli/csv.h"

namespace varguna::cli {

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

// How the answer is written.
struct TBatchForm {
    bool json = false;
    char separator = ',';        // the table's, ',' or ';'
    bool decimal_comma = false;  // numbers of a table answer with ',' for the point
    bool byte_order_mark = false;
};

class TBatchRows {
  public:
    // `layout` stays in place while the rows are written.
    TBatchRows(const TBatchForm& form, const TBatchLayout& layout);

    // The output's header line (none for JSON lines).
    void Header(TBatchOutput& out) const;
    // One record of the table (UTF-8), read where it lies: its line, or its report.
    void Row(std::int64_t line, std::span<const std::string_view> fields, TBatchOutput& out);
    // A record that failed before it was read (the reader's reason).
    static void Report(std::int64_t line, std::string_view reason, TBatchOutput& out);

  private:
    // The models cell a table row writes of its suitable boilers: it depends on the boiler list
    // alone, so it is written once per list and kept by the list's key, beside the road's own
    // picks.
    const std::string& BoilersCell();
    void WriteJson(std::int64_t line, std::span<const std::string_view> fields,
                   const TEditViews& texts, TBatchOutput& out);

    TBatchForm form_;
    const TBatchLayout& layout_;
    THouseRoad calculator_;
    THouse house_;
    THouseResult result_;
    std::string scratch_[2];
    std::vector<TCsvCell> cells_;
    std::vector<std::optional<std::string>> boilers_cells_;
};

}  // namespace varguna::cli
