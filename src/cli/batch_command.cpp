// varguna-cli batch: many houses from a table (a file or standard input), one answer per house,
// streamed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/batch_rows.h"
#include "cli/batch_workers.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/io.h"
#include "cli/options.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kBatchHelp[] =
    "Usage: varguna-cli batch [--json] [--jobs N] [FILE]\n"
    "\n"
    "Computes every house of a table read from FILE, or from standard input when FILE is\n"
    "absent or \"-\" (UTF-8, fields may be quoted with \"; a byte-order mark is allowed). The\n"
    "first line names the columns, in any order:\n"
    "\n"
    "  region,insulation,area,extra,consumers\n"
    "\n"
    "The separator is the one of that header line: \",\" or \";\". A \";\" table is what a\n"
    "spreadsheet in a Russian locale saves; in it area and extra may have a decimal comma\n"
    "(\"95,5\" reads as 95.5). In a \",\" table \"1,5\" is refused, as the window's edit refuses "
    "it.\n"
    "\n"
    "Each field is read as the same option of varguna-cli calc reads it (see its --help); an\n"
    "empty area, extra or consumers field counts as 0, as an empty edit does in the window.\n"
    "Blank lines are skipped. A record of more than 64 fields or 65536 bytes, or with a field\n"
    "of more than 4096 bytes, is reported and skipped whole (a quoted field to its closing\n"
    "quote), so memory stays small whatever the input holds.\n"
    "\n"
    "Output, one line per computed house, in input order: a table with the columns\n"
    "  region,insulation,area,extra,consumers,power,volume,models\n"
    "(models: the suitable boilers' models joined by \"; \"), or with --json one JSON object per\n"
    "line, as varguna-cli calc --json prints it plus the member \"line\". The table answers in\n"
    "kind: a \";\" input gives \";\"-separated output with decimal commas in every number and a\n"
    "byte-order mark, so the same spreadsheet opens it in columns; a \",\" input gives \",\" and\n"
    "decimal points. --json is the same for both (numbers with a decimal point).\n"
    "\n"
    "A row that cannot be computed is reported on standard error with its line number and the\n"
    "reason, and left out of the output; the other rows are still computed.\n"
    "\n"
    "  --jobs N   compute the rows on N workers (default: one per core of the machine); the\n"
    "             output is the same for every N, in input order\n"
    "\n"
    "Exit status: 0 every row computed, 1 some row failed or the output could not be written\n"
    "(the rows written before stay written), 2 wrong arguments, an input that cannot be opened\n"
    "or read, or no usable header line.\n";

// Workers by default: one per core of the machine.
int DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}
constexpr int kMaxJobs = 256;

// Caps of one record: a table row has five short fields.
constexpr TCsvLimits kLimits{4096, 64, 1 << 16};

constexpr std::array<const char*, kBatchColumnCount> kColumnNames = {"region", "insulation", "area",
                                                                     "extra", "consumers"};

// Where each column stands in the input, from the header line.
bool ReadHeader(const std::vector<std::string_view>& header, TColumnPlaces& where,
                std::string& error) {
    where.fill(static_cast<std::size_t>(-1));
    if (header.size() != kBatchColumnCount) {
        error = "the header must name the " + std::to_string(kBatchColumnCount) +
                " columns region,insulation,area,extra,consumers; it has " +
                std::to_string(header.size()) + " field(s)";
        return false;
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        bool known = false;
        for (std::size_t c = 0; c < kBatchColumnCount; ++c) {
            if (header[i] != kColumnNames[c]) continue;
            known = true;
            if (where[c] != static_cast<std::size_t>(-1)) {
                error = "the header names the column " + Quoted(header[i]) + " twice";
                return false;
            }
            where[c] = i;
        }
        if (!known) {
            error = "unknown column " + Quoted(header[i]) +
                    " in the header (expected region,insulation,area,extra,consumers)";
            return false;
        }
    }
    return true;
}

// A record as the reader hands it on: its fields, or the reason it refused the record.
struct TReadRecord {
    std::int64_t line = 0;
    std::span<const std::string_view> fields;
    std::optional<std::string_view> refusal;
};

// Reads the records after the header and hands each one that is not a blank line to `take`,
// until the input ends, it fails (`read_error`), or `take` answers false.
template <class Take>
void ReadRecords(TCsvReader& reader, bool& read_error, Take take) {
    std::vector<std::string_view> fields;
    for (;;) {
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::End) return;
        if (status == TCsvReader::TStatus::ReadError) {
            read_error = true;
            return;
        }
        TReadRecord record{reader.recordLine(), fields, std::nullopt};
        if (status == TCsvReader::TStatus::Error) {
            record.fields = {};
            record.refusal = reader.error();
        } else if (fields.size() == 1 && fields[0].empty()) {
            continue;  // a blank line
        }
        if (!take(record)) return;
    }
}

// The records one by one on this thread: each row is computed and written where the reader holds
// it. The output goes out in pieces of about kFlushSize, and before every report, so a report
// stands next to the rows before it when both go to one terminal.
// Returns whether a row failed; `read_error` tells when the input failed.
bool RunOneWorker(TCsvReader& reader, bool json, char separator, const TColumnPlaces& where,
                  std::ostream& out, std::ostream& err, bool& read_error) {
    constexpr std::size_t kFlushSize = 1 << 16;
    TBatchRows rows(json, separator);
    TBatchOutput output;
    rows.Header(output);
    bool failed = false;
    ReadRecords(reader, read_error, [&](const TReadRecord& record) {
        if (record.refusal) {
            TBatchRows::Report(record.line, *record.refusal, output);
        } else {
            rows.Row(record.line, record.fields, where, output);
        }
        if (!output.reports.empty()) {
            failed = true;
            return output.Emit(out, err);
        }
        return output.text.size() < kFlushSize || output.Emit(out, err);
    });
    output.Emit(out, err);
    return failed;
}

// The same with `jobs` workers: this thread reads and writes, the workers compute.
bool RunWorkers(int jobs, TCsvReader& reader, bool json, char separator, const TColumnPlaces& where,
                std::ostream& out, std::ostream& err, bool& read_error) {
    {
        TBatchOutput header;
        TBatchRows(json, separator).Header(header);
        if (!header.Emit(out, err)) return false;
    }
    TBatchWorkers workers(jobs, json, separator, where, out, err);
    bool failed = false;
    bool writable = true;
    ReadRecords(reader, read_error, [&](const TReadRecord& record) {
        if (record.refusal) {
            failed = true;
            workers.filling().AddRefused(record.line, *record.refusal);
        } else {
            workers.filling().AddRecord(record.line, record.fields);
        }
        writable = !workers.filling().Full() || workers.Submit();
        return writable;
    });
    if (!writable) return failed;
    workers.Finish();
    return failed || workers.reported();
}

// Why the input stream failed, when its buffer knows.
std::string ReadErrorReason(const std::istream& in) {
    if (const auto* fd = dynamic_cast<const TFdInput*>(in.rdbuf()); fd && !fd->error().empty()) {
        return fd->error();
    }
    return "read error";
}

}  // namespace

int RunBatchCommand(const TArgs& args, std::istream& standard_input, std::ostream& out,
                    std::ostream& err) {
    TCommandLine command_line("batch", kBatchHelp);
    bool json = false;
    std::string file;
    int jobs = DefaultJobs();
    command_line.Flag("--json", json, "JSON lines");
    command_line.app()
        .add_option("--jobs", jobs, "workers computing rows")
        ->expected(1)
        ->allow_extra_args(false)
        ->check(CLI::Range(1, kMaxJobs));
    command_line.app().add_option("FILE", file, "the table; standard input when absent or -");
    if (const auto rc = command_line.Parse(args, out, err)) return *rc;

    std::unique_ptr<TFdInput> file_buffer;
    std::unique_ptr<std::istream> file_stream;
    std::string input_name = "standard input";
    if (!file.empty() && file != "-") {
        std::string error;
        file_buffer = TFdInput::Open(file, error);
        if (!file_buffer) {
            err << "varguna-cli batch: cannot open " << file << ": " << error << '\n';
            return 2;
        }
        file_stream = std::make_unique<std::istream>(file_buffer.get());
        input_name = file;
    }
    std::istream& in = file_stream ? *file_stream : standard_input;
    const auto read_failed = [&] {
        err << "varguna-cli batch: cannot read " << input_name << ": " << ReadErrorReason(in)
            << '\n';
        return 2;
    };

    TCsvReader reader(in, kLimits, 0);
    std::vector<std::string_view> fields;
    TColumnPlaces where{};
    for (;;) {
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::ReadError) return read_failed();
        if (status == TCsvReader::TStatus::End) {
            err << "varguna-cli batch: the input is empty; the first line must be the header "
                   "region,insulation,area,extra,consumers\n";
            return 2;
        }
        if (status == TCsvReader::TStatus::Error) {
            err << "varguna-cli batch: line " << reader.recordLine() << ": " << reader.error()
                << '\n';
            return 2;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;  // blank line
        std::string error;
        if (!ReadHeader(fields, where, error)) {
            err << "varguna-cli batch: line " << reader.recordLine() << ": " << error << '\n';
            return 2;
        }
        break;
    }

    const char separator = reader.separator() == ';' ? ';' : ',';
    bool read_error = false;
    const bool failed =
        jobs <= 1 ? RunOneWorker(reader, json, separator, where, out, err, read_error)
                  : RunWorkers(jobs, reader, json, separator, where, out, err, read_error);
    if (read_error) return read_failed();
    out.flush();
    return failed || !out.good() ? 1 : 0;
}

}  // namespace varguna::cli
