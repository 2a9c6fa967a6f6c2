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
#include <utility>
#include <vector>

#include "cli/batch_layout.h"
#include "cli/batch_rows.h"
#include "cli/batch_workers.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/io.h"
#include "cli/options.h"
#include "cli/table_encoding.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

// The help text; {inputs} and {answer} stand for the columns' names from their one table.
std::string BatchHelp() {
    std::string help =
        R"(Usage: varguna-cli batch [--json] [--decimal-comma | --decimal-point] [--jobs N] [FILE]

Computes every house of a table read from FILE, or from standard input when FILE is
absent or "-". The table may be UTF-8 (a byte-order mark is allowed) or Windows-1251,
as a spreadsheet on a Russian Windows saves it: when its first 64 KiB are not UTF-8 it
is read as Windows-1251, and so is any later line that is not UTF-8. Fields may be
quoted with ". The first line names the columns, in any order, beside any columns of
your own (names match with letter case and surrounding blanks ignored):

  {inputs}

The separator is the one of that header line: "," or ";". Each field is read as the
same option of varguna-cli calc reads it (see its --help), and also as spreadsheets
write numbers: in area and extra a decimal comma ("95,5", quoted in a "," table)
and digit groups split by blanks or no-break spaces ("1 250,50" is 1250.5); in
consumers and insulation a zero fraction ("3,00" is 3). The region may also be the
window's own item, such as "Северный район". An empty area, extra or consumers field
counts as 0, as an empty edit does in the window. Blank lines are skipped. A record of
more than 64 fields or 65536 bytes, or with a field of more than 4096 bytes, is
reported and skipped whole (a quoted field to its closing quote), so memory stays
small whatever the input holds.

Output, one line per computed house, in input order: a table in UTF-8 with every
column of the input in its order, each field as the table holds it (a Windows-1251
table's in UTF-8), and power, volume and models (the suitable boilers' models joined
by "; ") put in their places or added at the end, so an answer read again gives the
same answer; a table of the five columns in this order answers with
  {answer}
With --json, one JSON object per line, as
varguna-cli calc --json prints it plus the members "line" and, for your own
columns, "columns" (name: text).

A ";" table is what a spreadsheet in a Russian locale saves: its answer has ";",
power and volume with decimal commas, and a byte-order mark, so the same spreadsheet
opens it in columns of numbers. A "," table cannot tell which decimal mark its
reader's spreadsheet wants: its answer's power and volume have decimal points, which
a spreadsheet in a Russian locale opens as text. For one, answer with decimal commas:

  varguna-cli batch --decimal-comma houses.csv > answer.csv

  --decimal-comma  power and volume with a decimal comma (quoted in a "," answer)
  --decimal-point  power and volume with a decimal point (a ";" answer too)
The answer begins with a byte-order mark when it has ";" or decimal commas, when the
table was Windows-1251, or when the table began with one. --json is
the same for every table (numbers with a decimal point).

A row that cannot be computed is reported on standard error with its line number and the
reason, and left out of the output; the other rows are still computed.

  --jobs N   compute the rows on N workers (default: one per core of the machine); the
             output is the same for every N, in input order

Exit status: 0 every row computed, 1 some row failed or the output could not be written
(the rows written before stay written), 2 wrong arguments, an input that cannot be opened
or read, or no usable header line.
)";
    for (const auto& [mark, list] :
         {std::pair<std::string_view, std::string>{"{inputs}", BatchColumnList()},
          {"{answer}", BatchColumnList(kBatchColumnCount)}}) {
        help.replace(help.find(mark), mark.size(), list);
    }
    return help;
}

// Workers by default: one per core of the machine.
int DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}
constexpr int kMaxJobs = 256;

// Caps of one record: a table row has a few short fields.
constexpr TCsvLimits kLimits{4096, 64, 1 << 16};

// A record as the reader hands it on: its fields, or the reason it refused the record.
struct TReadRecord {
    std::int64_t line = 0;
    std::span<const std::string_view> fields;
    std::optional<std::string_view> refusal;
    // The line the fields lie in, when they are the reader's own views of a plain line.
    std::string_view plain_line;
};

// Reads the records after the header, in UTF-8, and hands each one that is not a blank line to
// `take`, until the input ends, it fails (`read_error`), or `take` answers false.
template <class Take>
void ReadRecords(TCsvReader& reader, TTableEncoding& encoding, bool& read_error, Take take) {
    std::vector<std::string_view> fields;
    for (;;) {
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::End) return;
        if (status == TCsvReader::TStatus::ReadError) {
            read_error = true;
            return;
        }
        TReadRecord record{reader.recordLine(), {}, std::nullopt, {}};
        if (status == TCsvReader::TStatus::Error) {
            record.refusal = reader.error();
        } else if (fields.size() == 1 && fields[0].empty()) {
            continue;  // a blank line
        } else {
            record.fields = encoding.Decode(fields, reader.recordAscii());
            if (record.fields.data() == fields.data()) record.plain_line = reader.plainLine();
        }
        if (!take(record)) return;
    }
}

// The records one by one on this thread: each row is computed and written where the reader holds
// it. The output goes out in pieces of about kFlushSize, and before every report, so a report
// stands next to the rows before it when both go to one terminal.
// Returns whether a row failed; `read_error` tells when the input failed.
bool RunOneWorker(TCsvReader& reader, TTableEncoding& encoding, const TBatchForm& form,
                  const TBatchLayout& layout, std::ostream& out, std::ostream& err,
                  bool& read_error) {
    constexpr std::size_t kFlushSize = 1 << 16;
    TBatchRows rows(form, layout);
    TBatchOutput output;
    rows.Header(output);
    bool failed = false;
    ReadRecords(reader, encoding, read_error, [&](const TReadRecord& record) {
        if (record.refusal) {
            TBatchRows::Report(record.line, *record.refusal, output);
        } else {
            rows.Row(record.line, record.fields, output);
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
bool RunWorkers(int jobs, TCsvReader& reader, TTableEncoding& encoding, const TBatchForm& form,
                const TBatchLayout& layout, std::ostream& out, std::ostream& err,
                bool& read_error) {
    {
        TBatchOutput header;
        TBatchRows(form, layout).Header(header);
        if (!header.Emit(out, err)) return false;
    }
    TBatchWorkers workers(jobs, form, layout, out, err);
    bool failed = false;
    bool writable = true;
    ReadRecords(reader, encoding, read_error, [&](const TReadRecord& record) {
        if (record.refusal) {
            failed = true;
            workers.filling().AddRefused(record.line, *record.refusal);
        } else {
            workers.filling().AddRecord(record.line, record.fields, record.plain_line);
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
    static const std::string kHelp = BatchHelp();
    TCommandLine command_line("batch", kHelp.c_str());
    bool json = false;
    bool decimal_comma = false;
    bool decimal_point = false;
    std::string file;
    int jobs = DefaultJobs();
    command_line.Flag("--json", json, "JSON lines");
    CLI::Option* comma_option =
        command_line.Flag("--decimal-comma", decimal_comma, "numbers with a decimal comma");
    command_line.Flag("--decimal-point", decimal_point, "numbers with a decimal point")
        ->excludes(comma_option);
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
    TTableEncoding encoding(reader.Lookahead());
    std::vector<std::string_view> fields;
    TBatchLayout layout;
    for (;;) {
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::ReadError) return read_failed();
        if (status == TCsvReader::TStatus::End) {
            err << "varguna-cli batch: the input is empty; the first line must be the header "
                   "naming "
                << BatchColumnList() << '\n';
            return 2;
        }
        if (status == TCsvReader::TStatus::Error) {
            err << "varguna-cli batch: line " << reader.recordLine() << ": " << reader.error()
                << '\n';
            return 2;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;  // blank line
        std::string error;
        if (!ReadBatchLayout(encoding.Decode(fields, reader.recordAscii()), layout, error)) {
            err << "varguna-cli batch: line " << reader.recordLine() << ": " << error << '\n';
            return 2;
        }
        break;
    }

    TBatchForm form;
    form.json = json;
    form.separator = reader.separator() == ';' ? ';' : ',';
    form.decimal_comma = decimal_comma || (form.separator == ';' && !decimal_point);
    // The mark tells a spreadsheet that the answer is UTF-8.
    form.byte_order_mark = form.separator == ';' || form.decimal_comma || encoding.cp1251() ||
                           reader.byteOrderMark();
    bool read_error = false;
    const bool failed =
        jobs <= 1 ? RunOneWorker(reader, encoding, form, layout, out, err, read_error)
                  : RunWorkers(jobs, reader, encoding, form, layout, out, err, read_error);
    if (read_error) return read_failed();
    out.flush();
    return failed || !out.good() ? 1 : 0;
}

}  // namespace varguna::cli
