// varguna-cli batch: many houses from a table (a file or standard input), one answer per house,
// streamed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/io.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kBatchHelp[] =
    "Usage: varguna-cli batch [--json] [FILE]\n"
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
    "Exit status: 0 every row computed, 1 some row failed or the output could not be written\n"
    "(the rows written before stay written), 2 wrong arguments, an input that cannot be opened\n"
    "or read, or no usable header line.\n";

enum Column { kRegion, kInsulation, kArea, kExtra, kConsumers, kColumnCount };
constexpr std::array<const char*, kColumnCount> kColumnNames = {"region", "insulation", "area",
                                                                "extra", "consumers"};

// Caps of one record: a table row has five short fields.
constexpr TCsvLimits kLimits{4096, 64, 1 << 16};

// Where each column stands in the input, from the header line.
bool ReadHeader(const std::vector<std::string_view>& header,
                std::array<std::size_t, kColumnCount>& where, std::string& error) {
    where.fill(static_cast<std::size_t>(-1));
    if (header.size() != kColumnCount) {
        error = "the header must name the " + std::to_string(kColumnCount) +
                " columns region,insulation,area,extra,consumers; it has " +
                std::to_string(header.size()) + " field(s)";
        return false;
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        bool known = false;
        for (std::size_t c = 0; c < kColumnCount; ++c) {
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

class TBatch {
  public:
    TBatch(bool json, char separator, std::ostream& out, std::ostream& err)
        : json_(json), separator_(separator), out_(out), err_(err) {
        // Only the JSON lines show the search values.
        calculator_.KeepSearchValues(json);
    }

    // One record of the table; false when it failed (already reported). The fields are views
    // into the reader's buffer, read where they lie.
    bool Row(std::int64_t line, const std::vector<std::string_view>& fields,
             const std::array<std::size_t, kColumnCount>& where) {
        if (fields.size() != kColumnCount) {
            return Fail(line, "expected " + std::to_string(kColumnCount) + " fields, found " +
                                  std::to_string(fields.size()));
        }
        const std::string_view region_text = fields[where[kRegion]];
        const std::string_view insulation_text = fields[where[kInsulation]];
        const auto region = ParseRegion(region_text);
        if (!region) {
            return Fail(line, "region: " + Quoted(region_text) +
                                  " is not a region (north, central, south or 0, 1, 2)");
        }
        const auto insulation = ParseInsulation(insulation_text);
        if (!insulation) {
            return Fail(line, "insulation: " + Quoted(insulation_text) +
                                  " is not an insulation category (0 to 3)");
        }
        house_.region = *region;
        house_.insulation = *insulation;
        // The edits read a ";" table's decimal comma as the point; a refused text is named as the
        // table holds it.
        const bool commas = separator_ == ';';
        const std::string_view area_field = fields[where[kArea]];
        const std::string_view extra_field = fields[where[kExtra]];
        const std::string_view area = commas ? PointFromComma(area_field, scratch_[0]) : area_field;
        const std::string_view extra =
            commas ? PointFromComma(extra_field, scratch_[1]) : extra_field;
        const std::string_view consumers = fields[where[kConsumers]];
        if (!ReadEditValue(NumberForm::kReal, area, house_.area)) {
            return Fail(line, EditRefusal(NumberForm::kReal, area_field, "", "area"));
        }
        if (!ReadEditValue(NumberForm::kReal, extra, house_.extra)) {
            return Fail(line, EditRefusal(NumberForm::kReal, extra_field, "", "extra"));
        }
        if (!ReadEditValue(NumberForm::kInteger, consumers, house_.consumers)) {
            return Fail(line, EditRefusal(NumberForm::kInteger, consumers, "", "consumers"));
        }
        if (!calculator_.Compute(house_, result_)) {
            return Fail(line, std::string("the calculation failed: ") + CalculationErrorMessage());
        }
        if (json_) {
            texts_.area = area;
            texts_.extra = extra;
            texts_.consumers = consumers;
            Json json = Json::object();
            json["line"] = line;
            AddHouseMembers(json, house_, texts_, result_, false);
            // The object's dump with the cached dump of its boilers as the last member.
            json_line_.clear();
            AppendDump(json_line_, json);
            json_line_.pop_back();
            json_line_ += ",\"boilers\":";
            json_line_ += BoilersCell();
            json_line_ += "}\n";
            Append(json_line_);
        } else {
            // Every cell written straight into the output buffer, numbers with the table's decimal
            // separator; the models are joined and quoted once per list of search values.
            const std::string_view region_name = RegionName(house_.region);
            const char insulation_digit = static_cast<char>('0' + house_.insulation);
            const std::string_view numbers[] = {area, extra, consumers, result_.power,
                                                result_.volume};
            const std::string& models = BoilersCell();
            // The cells, the insulation digit, seven separators and the line break.
            std::size_t room = CsvFieldMaxSize(region_name.size()) + 1 + models.size() + 8;
            for (const std::string_view number : numbers) room += CsvFieldMaxSize(number.size());
            char* out = Room(room);
            out = WriteCsvField(out, region_name, separator_);
            *out++ = separator_;
            *out++ = insulation_digit;
            for (const std::string_view number : numbers) {
                *out++ = separator_;
                out = WriteCsvField(out, number, separator_, commas);
            }
            *out++ = separator_;
            out = std::copy(models.begin(), models.end(), out);
            *out++ = '\n';
            Commit(out);
        }
        if (used_ >= kFlushSize) Flush();
        return true;
    }

    bool Fail(std::int64_t line, const std::string& reason) {
        Flush();  // keeps the report next to the rows before it when both go to one terminal
        err_ << "varguna-cli batch: line " << line << ": " << reason << '\n';
        return false;
    }

    void Header() {
        if (json_) return;
        if (separator_ == ';') Append("\xEF\xBB\xBF");
        const std::string_view names[] = {"region",    "insulation", "area",   "extra",
                                          "consumers", "power",      "volume", "models"};
        std::string line;
        for (const std::string_view name : names) {
            if (!line.empty()) line += separator_;
            AppendCsvField(line, name, separator_);
        }
        line += '\n';
        Append(line);
    }

    // False once the output has failed: nothing more can reach it.
    bool Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
        return out_.good();
    }

    bool writable() const { return out_.good(); }

  private:
    // What a row writes of its suitable boilers: the boilers' JSON, or the models cell of a
    // table. Both depend on the boiler list alone, which the calculator hands out shared, one per
    // list of search values, and a batch meets the same lists over and over: so each is made once
    // per list and kept by the list's address (the kept list holds it alive, so no other list
    // takes its address), emptied past a limit so that memory stays flat.
    const std::string& BoilersCell() {
        const std::vector<TBoiler>* list = &result_.boilers.list();
        auto it = boilers_cells_.find(list);
        if (it == boilers_cells_.end()) {
            if (boilers_cells_.size() >= kCellCacheLimit) boilers_cells_.clear();
            std::string cell;
            if (json_) {
                cell = Dump(BoilersJson(*list));
            } else {
                AppendCsvField(cell, result_.boilers.models(), separator_);
            }
            it = boilers_cells_.emplace(list, TBoilersCell{result_.boilers, std::move(cell)}).first;
        }
        return it->second.cell;
    }

    // Room for `size` more bytes of output, written in place and handed back with Commit: a row
    // goes into the buffer in one piece, without an append per cell.
    char* Room(std::size_t size) {
        if (buffer_.size() < used_ + size) {
            buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
        }
        return buffer_.data() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void Append(std::string_view text) {
        Commit(std::copy(text.begin(), text.end(), Room(text.size())));
    }

    static constexpr std::size_t kFlushSize = 1 << 16;
    static constexpr std::size_t kCellCacheLimit = 1024;
    bool json_;
    char separator_;
    std::ostream& out_;
    std::ostream& err_;
    THouseCalculator calculator_;
    THouse house_;
    TEditTexts texts_;
    THouseResult result_;
    // The output not yet written: its first `used_` bytes.
    std::string buffer_;
    std::size_t used_ = 0;
    std::string json_line_;
    std::string scratch_[2];
    struct TBoilersCell {
        TBoilerList holder;
        std::string cell;
    };
    std::unordered_map<const std::vector<TBoiler>*, TBoilersCell> boilers_cells_;
};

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
    command_line.Flag("--json", json, "JSON lines");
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

    CsvReader reader(in, kLimits, 0);
    std::vector<std::string_view> fields;
    std::array<std::size_t, kColumnCount> where{};
    for (;;) {
        const CsvReader::Status status = reader.Next(fields);
        if (status == CsvReader::Status::kReadError) return read_failed();
        if (status == CsvReader::Status::kEnd) {
            err << "varguna-cli batch: the input is empty; the first line must be the header "
                   "region,insulation,area,extra,consumers\n";
            return 2;
        }
        if (status == CsvReader::Status::kError) {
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

    TBatch batch(json, reader.separator() == ';' ? ';' : ',', out, err);
    batch.Header();
    bool failed = false;
    while (batch.writable()) {
        const CsvReader::Status status = reader.Next(fields);
        if (status == CsvReader::Status::kEnd) break;
        if (status == CsvReader::Status::kReadError) {
            batch.Flush();
            return read_failed();
        }
        if (status == CsvReader::Status::kError) {
            failed = true;
            batch.Fail(reader.recordLine(), reader.error());
            continue;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (!batch.Row(reader.recordLine(), fields, where)) failed = true;
    }
    if (!batch.Flush()) return 1;
    out.flush();
    return failed || !out.good() ? 1 : 0;
}

}  // namespace varguna::cli
