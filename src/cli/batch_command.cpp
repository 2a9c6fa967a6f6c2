// varguna-cli batch: many houses from CSV on standard input, one answer per house, streamed.
#include <array>
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kBatchHelp[] =
    "Usage: varguna-cli batch [--json] < houses.csv\n"
    "\n"
    "Computes every house of a CSV table read from standard input (UTF-8, comma-separated,\n"
    "fields may be quoted with \"). The first line names the columns, in any order:\n"
    "\n"
    "  region,insulation,area,extra,consumers\n"
    "\n"
    "Each field is read as the same option of varguna-cli calc reads it (see its --help); an\n"
    "empty area, extra or consumers field counts as 0, as an empty edit does in the window.\n"
    "Blank lines are skipped.\n"
    "\n"
    "Output, one line per computed house, in input order: CSV with the columns\n"
    "  region,insulation,area,extra,consumers,power,volume,models\n"
    "(models: the suitable boilers' models joined by \"; \"), or with --json one JSON object per\n"
    "line, as varguna-cli calc --json prints it plus the member \"line\".\n"
    "\n"
    "A row that cannot be computed is reported on standard error with its line number and the\n"
    "reason, and left out of the output; the other rows are still computed.\n"
    "\n"
    "Exit status: 0 every row computed, 1 some row failed, 2 wrong arguments or no usable\n"
    "header line.\n";

enum Column { kRegion, kInsulation, kArea, kExtra, kConsumers, kColumnCount };
constexpr std::array<const char*, kColumnCount> kColumnNames = {"region", "insulation", "area",
                                                                "extra", "consumers"};

// Where each column stands in the input, from the header line.
bool ReadHeader(std::vector<std::string> header, std::array<std::size_t, kColumnCount>& where,
                std::string& error) {
    if (!header.empty() && header[0].rfind("\xEF\xBB\xBF", 0) == 0) header[0].erase(0, 3);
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

class TBatch {
  public:
    TBatch(bool json, std::ostream& out, std::ostream& err) : json_(json), out_(out), err_(err) {}

    // One record of the table; false when it failed (already reported).
    bool Row(std::int64_t line, const std::vector<std::string>& fields,
             const std::array<std::size_t, kColumnCount>& where) {
        if (fields.size() != kColumnCount) {
            return Fail(line, "expected " + std::to_string(kColumnCount) + " fields, found " +
                                  std::to_string(fields.size()));
        }
        const std::string& region_text = fields[where[kRegion]];
        const std::string& insulation_text = fields[where[kInsulation]];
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
        texts_.area = fields[where[kArea]];
        texts_.extra = fields[where[kExtra]];
        texts_.consumers = fields[where[kConsumers]];
        std::string error;
        if (!ReadEdits(texts_, "", house_, error)) return Fail(line, error);
        if (!calculator_.Compute(house_, result_)) {
            return Fail(line, std::string("the calculation failed: ") + CalculationErrorMessage());
        }
        if (json_) {
            JsonWriter json(buffer_);
            json.BeginObject();
            json.Key("line");
            json.Integer(line);
            WriteHouseMembers(json, house_, texts_, result_);
            json.EndObject();
        } else {
            AppendCsvField(buffer_, RegionName(house_.region));
            buffer_ += ',';
            buffer_ += static_cast<char>('0' + house_.insulation);
            buffer_ += ',';
            AppendCsvField(buffer_, texts_.area);
            buffer_ += ',';
            AppendCsvField(buffer_, texts_.extra);
            buffer_ += ',';
            AppendCsvField(buffer_, texts_.consumers);
            buffer_ += ',';
            AppendCsvField(buffer_, result_.power);
            buffer_ += ',';
            AppendCsvField(buffer_, result_.volume);
            buffer_ += ',';
            AppendCsvField(buffer_, JoinModels(result_));
        }
        buffer_ += '\n';
        if (buffer_.size() >= kFlushSize) Flush();
        return true;
    }

    bool Fail(std::int64_t line, const std::string& reason) {
        Flush();  // keeps the report next to the rows before it when both go to one terminal
        err_ << "varguna-cli batch: line " << line << ": " << reason << '\n';
        return false;
    }

    void Header() {
        if (!json_) buffer_ += "region,insulation,area,extra,consumers,power,volume,models\n";
    }

    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    bool json_;
    std::ostream& out_;
    std::ostream& err_;
    THouseCalculator calculator_;
    THouse house_;
    TEditTexts texts_;
    THouseResult result_;
    std::string buffer_;
};

}  // namespace

int RunBatchCommand(const TArgs& args, std::istream& in, std::ostream& out, std::ostream& err) {
    TOptions options;
    std::string error;
    if (!options.Parse(args, {{"json", false}, {"help", false}}, error)) {
        err << "varguna-cli batch: " << error << "\n(see varguna-cli batch --help)\n";
        return 2;
    }
    if (options.Has("help")) {
        out << kBatchHelp;
        return 0;
    }

    CsvReader reader(in);
    std::vector<std::string> fields;
    std::array<std::size_t, kColumnCount> where{};
    for (;;) {
        const CsvReader::Status status = reader.Next(fields);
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
        if (!ReadHeader(fields, where, error)) {
            err << "varguna-cli batch: line " << reader.recordLine() << ": " << error << '\n';
            return 2;
        }
        break;
    }

    TBatch batch(options.Has("json"), out, err);
    batch.Header();
    bool failed = false;
    for (;;) {
        const CsvReader::Status status = reader.Next(fields);
        if (status == CsvReader::Status::kEnd) break;
        if (status == CsvReader::Status::kError) {
            failed = true;
            batch.Fail(reader.recordLine(), reader.error());
            continue;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (!batch.Row(reader.recordLine(), fields, where)) failed = true;
    }
    batch.Flush();
    out.flush();
    return failed ? 1 : 0;
}

}  // namespace varguna::cli
