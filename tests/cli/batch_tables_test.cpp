// batch with the tables installers really have: spreadsheet exports, damaged files, files named
// on the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "expr/cp1251.h"

namespace varguna::cli {
namespace {

// Shorthand for a batch run: the arguments are moved into RunCommand, with `input` as standard
// input.
TRun Batch(std::vector<std::string> a, const std::string& input) {
    return RunCommand("batch", std::move(a), input);
}

// getline drops each '\n' and adds no empty last element for a trailing newline, but it keeps a
// '\r'; the exact comparisons with these lines therefore expect the answer's lines to end with a
// bare '\n', even for "\r\n" input.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The same houses as a Russian spreadsheet saves them and as a "," table.
const char kSemicolonTable[] =
    "\xEF\xBB\xBF"
    "region;insulation;area;extra;consumers\r\n"
    "central;1;95,5;0;3\r\n"
    "north;3;120;2,5;4\r\n"
    "south;0;\"1,5e2\";-1,25;0\r\n";
// The same three houses with '.' as the decimal mark, and no byte-order mark, quotes or "\r\n", so
// any difference between the two answers comes from the table's kind alone.
const char kCommaTable[] =
    "region,insulation,area,extra,consumers\n"
    "central,1,95.5,0,3\n"
    "north,3,120,2.5,4\n"
    "south,0,1.5e2,-1.25,0\n";

// The answer keeps the input's byte-order mark and separator, and writes power and volume with the
// input's decimal mark.
TEST(BatchTablesTest, SemicolonTableWithDecimalCommasAnswersInKind) {
    const TRun semicolon = Batch({}, kSemicolonTable);
    const TRun comma = Batch({}, kCommaTable);
    ASSERT_EQ(semicolon.rc, 0) << semicolon.err;
    ASSERT_EQ(comma.rc, 0) << comma.err;
    const std::vector<std::string> s = Lines(semicolon.out);
    const std::vector<std::string> c = Lines(comma.out);
    // One header line plus one line for each of the three houses.
    ASSERT_EQ(s.size(), 4u);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(s[0],
              "\xEF\xBB\xBF"
              "region;insulation;area;extra;consumers;power;volume;models");
    EXPECT_EQ(c[0], "region,insulation,area,extra,consumers,power,volume,models");
    // The models field contains both ',' and ';', so it is quoted in both answers, and its text is
    // the same in both.
    EXPECT_EQ(c[1], "central,1,95.5,0,3,6.2075,150,\"ATON АОГВ -7,5С; котел ATON АОГВ\"");
    EXPECT_EQ(s[1], "central;1;95,5;0;3;6,2075;150;\"ATON АОГВ -7,5С; котел ATON АОГВ\"");
    // Every row: the "," row's fields, numbers with a decimal comma, models as they are.
    std::istringstream s_in(semicolon.out), c_in(comma.out);
    TCsvReader s_reader(s_in, {}, ';'), c_reader(c_in, {}, ',');
    std::vector<std::string> s_fields, c_fields;
    // The loop is driven by the "," answer; the ';' reader must give a record for each of its
    // rows.
    while (c_reader.Next(c_fields) == TCsvReader::TStatus::Record) {
        ASSERT_EQ(s_reader.Next(s_fields), TCsvReader::TStatus::Record);
        ASSERT_EQ(c_fields.size(), 8u);
        // Only the first seven fields are mapped '.' to ','; for example "6.2075" is expected as
        // "6,2075". The eighth field, models, must match unchanged.
        for (std::size_t f = 0; f + 1 < c_fields.size(); ++f) {
            std::string expected = c_fields[f];
            for (char& ch : expected) ch = ch == '.' ? ',' : ch;
            EXPECT_EQ(s_fields[f], expected);
        }
        EXPECT_EQ(s_fields[7], c_fields[7]);
    }
    // --json is the same for both.
    EXPECT_EQ(Batch({"--json"}, kSemicolonTable).out, Batch({"--json"}, kCommaTable).out);
    const TJson first = TJson::parse(Lines(Batch({"--json"}, kSemicolonTable).out)[0]);
    // Area is a string with a decimal point, as the input's text normalised, while power is a JSON
    // number.
    EXPECT_EQ(first["area"], "95.5");
    EXPECT_EQ(first["power"], 6.2075);
}

// The byte-order mark sits right before a quote, so the header must still be found when its first
// name is quoted, with "\r\n" line ends.
TEST(BatchTablesTest, ByteOrderMarkBeforeAQuotedHeader) {
    const TRun run =
        Batch({"--json"},
              "\xEF\xBB\xBF\"region\",\"insulation\",\"area\",\"extra\",\"consumers\"\r\n"
              "\"central\",\"3\",\"120\",\"0\",\"3\"\r\n");
    ASSERT_EQ(run.rc, 0) << run.err;
    // The output is one JSON line, so it parses as a whole.
    EXPECT_EQ(TJson::parse(run.out)["power"], 22.308);
}

// A damaged file: a quote opened in a long text. The text inside is skipped whole, however many
// lines it spans; nothing made from it comes out, and the real row after it does.
TEST(BatchTablesTest, OversizedQuotedFieldIsSkippedToItsClosingQuote) {
    // Each line is 14 bytes, so 400 of them are 5600 bytes, past the 4096-byte limit on a field.
    std::string inside;
    for (int i = 0; i < 400; ++i) inside += "north,0,1,0,1\n";  // looks like rows
    const std::string table =
        "region,insulation,area,extra,consumers\n"
        "central,1,\"" +
        inside +
        "\",0,3\n"
        "central,3,120,0,3\n";
    // rc 1: a record was refused, but the run went on to the next one.
    const TRun run = Batch({"--json"}, table);
    EXPECT_EQ(run.rc, 1);
    const std::vector<std::string> lines = Lines(run.out);
    // None of the 400 row-like lines inside the quote may come out as a row.
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const TJson row = TJson::parse(lines[0]);
    EXPECT_EQ(row["region"], "central");
    EXPECT_EQ(row["power"], 22.308);
    EXPECT_EQ(row["line"], 403);
    // The whole damaged record gives exactly one report, not one for each line it spans.
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("line 2: field 3 is longer than 4096 bytes"), std::string::npos)
        << run.err;
}

TEST(BatchTablesTest, LongLinesAreReportedAndSkipped) {
    const std::string table = "region,insulation,area,extra,consumers\n" +
                              std::string(200000, ',') + "\ncentral,1,120,0,3\n" + "central,1," +
                              std::string(70000, '1') + ",0,3\n" + "central,3,120,0,3\n";
    const TRun run = Batch({}, table);
    EXPECT_EQ(run.rc, 1);
    // Header plus the two good rows.
    EXPECT_EQ(Lines(run.out).size(), 3u) << run.out.substr(0, 300);
    EXPECT_NE(run.err.find("line 2: more than 64 fields"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 4: field 3 is longer than 4096 bytes"), std::string::npos)
        << run.err;
}

TEST(BatchTablesTest, FileOrStandardInput) {
    // mkstemp fills in the X's of `path` in place. The descriptor is closed at once, and the file
    // is written again through ofstream.
    char path[] = "/tmp/varguna_batch_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << kCommaTable;
    // Standard input is empty here, so any rows must come from the named file.
    const TRun from_file = Batch({path}, "");
    const TRun from_stdin = Batch({"-"}, kCommaTable);
    const TRun absent = Batch({}, kCommaTable);
    // The file is removed before the expectations run, so a failing check cannot leave it behind.
    std::remove(path);
    EXPECT_EQ(from_file.rc, 0) << from_file.err;
    EXPECT_EQ(Lines(from_file.out).size(), 4u);
    EXPECT_EQ(from_file.out, from_stdin.out);
    EXPECT_EQ(from_file.out, absent.out);

    struct TCase {
        std::string file;
        std::string error;
    };
    // A path that cannot be opened, and one that opens but cannot be read as a file: both end with
    // rc 2 and no output at all.
    for (const TCase& c :
         std::vector<TCase>{{"/nonexistent/houses.csv",
                             "cannot open /nonexistent/houses.csv: No such file or directory"},
                            {"/tmp", "cannot read /tmp: Is a directory"}}) {
        const TRun run = Batch({c.file}, kCommaTable);
        EXPECT_EQ(run.rc, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// The sheet behind the spreadsheet fixtures in data/spreadsheet: the houses as their user typed
// them (make_tables.sh writes the sheet and saves it).
struct TSheetHouse {
    // Every field is the text as typed, passed unchanged to calc as an option value.
    const char* name;
    const char* region;
    const char* insulation;
    const char* area;
    const char* extra;
    const char* consumers;
};
// The order matters: answer row i + 1 of each fixture is compared with kSheet[i].
const TSheetHouse kSheet[] = {
    {"Дом Ивановых", "north", "1", "95.5", "0", "3"},
    {"Дача «Берёзка»", "central", "3", "1250.5", "2.5", "4"},
    {"Коттедж №3", "south", "0", "180", "0", "2"},
    {"Баня", "north", "2", "24.75", "1.25", "1"},
    {"Гостевой дом", "central", "1", "12345.67", "0", "6"},
    {"Мастерская", "south", "3", "60", "5", "0"},
    {"Дом Петровых", "central", "0", "140.2", "0", "3"},
    {"Флигель", "north", "2", "48", "0.5", "2"},
};

// The power varguna-cli calc prints for a house of the sheet.
std::string CalcPower(const TSheetHouse& house) {
    // Each house field becomes the value of the calc option of the same name.
    const TRun run =
        RunCommand("calc", {"--region", house.region, "--insulation", house.insulation, "--area",
                            house.area, "--extra", house.extra, "--consumers", house.consumers});
    const std::string label = "Мощность котла, кВт: ";
    const auto at = run.out.find(label);
    // On failure it returns a text that cannot equal a power, so the caller's comparison fails and
    // shows calc's error.
    if (run.rc != 0 || at == std::string::npos) return "calc failed: " + run.err;
    const auto from = at + label.size();
    // If no '\n' follows the label, find gives npos and substr takes the rest of the output.
    return run.out.substr(from, run.out.find('\n', from) - from);
}

// Collects records until Next gives anything but Record, so reading stops quietly at the end or at
// the first bad record.
std::vector<std::vector<std::string>> ReadTable(const std::string& text, char separator) {
    std::istringstream in(text);
    TCsvReader reader(in, {}, separator);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fields;
    while (reader.Next(fields) == TCsvReader::TStatus::Record) rows.push_back(fields);
    return rows;
}

// Turns every '.' into ','; for example "6.2075" becomes "6,2075".
std::string Commas(std::string text) {
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
}

// Tables as a spreadsheet under a Russian locale saved the same sheet: every house computed as
// calc computes it, the user's columns kept, and the answer read again gives itself.
TEST(BatchTablesTest, SpreadsheetTablesGiveEveryHouseAsCalcDoes) {
    struct TFixture {
        const char* file;
        char separator;
        bool cyrillic;  // the default export writes the sheet's Cyrillic letters as '?'
        bool windows;   // not UTF-8: read as Windows-1251
        std::vector<std::string> options;
    };
    // default.csv is run twice, once with --decimal-comma, so both decimal marks of the answer are
    // checked on the same file.
    const TFixture fixtures[] = {
        {"default.csv", ',', false, true, {}},
        {"default.csv", ',', false, true, {"--decimal-comma"}},
        {"comma-utf8.csv", ',', true, false, {}},
        {"comma-utf8.csv", ',', true, false, {"--decimal-comma"}},
        {"semicolon-utf8.csv", ';', true, false, {}},
        {"semicolon-1251.csv", ';', true, true, {}},
    };
    for (const TFixture& f : fixtures) {
        // VARGUNA_CLI_TEST_DATA must be defined at build time as the directory that holds
        // spreadsheet/.
        const std::string path = std::string(VARGUNA_CLI_TEST_DATA) + "/spreadsheet/" + f.file;
        SCOPED_TRACE(path + (f.options.empty() ? "" : " " + f.options[0]));
        std::vector<std::string> args = f.options;
        args.push_back(path);
        const TRun run = Batch(args, "");
        ASSERT_EQ(run.rc, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // A ';' table answers with decimal commas. The only option the fixtures pass is
        // --decimal-comma, so any option means commas too.
        const bool commas = f.separator == ';' || !f.options.empty();
        const auto rows = ReadTable(run.out, f.separator);
        // One header line plus one row per house of the sheet.
        ASSERT_EQ(rows.size(), 1 + std::size(kSheet));
        // Every field of the sheet as the spreadsheet saved it ("1,00", "1 250,50"), in UTF-8.
        std::ifstream file(path, std::ios::binary);
        // Read as raw bytes; Windows-1251 fixtures are converted to UTF-8 before splitting, so
        // their fields can be compared with the UTF-8 answer.
        const std::string saved((std::istreambuf_iterator<char>(file)), {});
        const auto sheet = ReadTable(f.windows ? Cp1251ToUtf8(saved) : saved, f.separator);
        ASSERT_EQ(sheet.size(), rows.size());
        // The expected header is the file's own header with the three computed names added at its
        // end.
        std::vector<std::string> header = sheet[0];
        header.insert(header.end(), {"power", "volume", "models"});
        EXPECT_EQ(rows[0], header);
        if (f.cyrillic) {
            EXPECT_EQ(header[0], "Название");
        }
        for (std::size_t i = 0; i < std::size(kSheet); ++i) {
            const TSheetHouse& house = kSheet[i];
            const std::vector<std::string>& row = rows[i + 1];
            ASSERT_EQ(row.size(), header.size());
            // The seven saved fields, the user's columns and the five, come back as the
            // spreadsheet wrote them, number text such as "1 250,50" included.
            EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 7), sheet[i + 1]);
            if (f.cyrillic) {
                EXPECT_EQ(row[0], house.name);
            }
            const std::string power = CalcPower(house);
            // Index 7 is the first added column, power.
            EXPECT_EQ(row[7], commas ? Commas(power) : power) << house.name;
        }
        // Feeding the answer back with the same options must reproduce it byte for byte.
        EXPECT_EQ(Batch(f.options, run.out).out, run.out) << "read again";
    }
    // The JSON lines carry the user's columns by name.
    const TRun json = Batch(
        {"--json", std::string(VARGUNA_CLI_TEST_DATA) + "/spreadsheet/semicolon-1251.csv"}, "");
    const std::vector<std::string> lines = Lines(json.out);
    // JSON mode writes no header line: one line per house.
    ASSERT_EQ(lines.size(), std::size(kSheet));
    const TJson second = TJson::parse(lines[1]);
    // The second house's fields outside the five are grouped under "columns" by their header
    // names, converted to UTF-8.
    EXPECT_EQ(second["columns"],
              TJson::parse(R"({"Название":"Дача «Берёзка»","Адрес":"СНТ Ромашка"})"));
    // The grouping is dropped and the comma becomes a point, but the trailing zero of "1 250,50"
    // is kept as text.
    EXPECT_EQ(second["area"], "1250.50");
    EXPECT_EQ(second["region"], "central");
}

// One cell of a house as a spreadsheet or a person writes it: what it is read as, or why not.
TEST(BatchTablesTest, CellsAreReadAsSpreadsheetsWriteThem) {
    struct TCase {
        char separator;
        const char* region;
        const char* insulation;
        const char* area;
        const char* extra;
        const char* consumers;
        // Read as: "region insulation area extra consumers" of the JSON line; or a piece of the
        // report.
        std::string expected;
    };
    const std::vector<TCase> cases = {
        {',', "north", "1", "95,5", "0", "3", "north 1 95.5 0 3"},
        {';', "north", "1", "1 250,50", "-2,5", "3", "north 1 1250.50 -2.5 3"},
        {';', "north", "1",
         "1\xC2\xA0"
         "250,5",
         "-1\xE2\x80\xAF"
         "000",
         "3", "north 1 1250.5 -1000 3"},
        {',', "north", "1", "12 345 678.5", "+1 000", "3", "north 1 12345678.5 +1000 3"},
        {';', "north", "1", "1 e2", "0", "3", "north 1 1 e2 0 3"},  // the edit's own blank
        {';', "north", "1,00", "120", "0", "3,00", "north 1 120 0 3"},
        {',', "north", "2.0", "120", "0", "3.000", "north 2 120 0 3"},
        {';', " Северный РАЙОН ", "0", "120", "0", "3", "north 0 120 0 3"},
        {';', "ЮЖНЫЙ район", "0", "120", "0", "3", "south 0 120 0 3"},
        {',', " Central", "0", "120", "0", "3", "central 0 120 0 3"},
        {';', "north", "1", "12 34", "0", "3", "area: \"12 34\" is not a number ("},
        {';', "north", "1", "1234 567", "0", "3", "area: \"1234 567\" is not a number ("},
        {';', "north", "1", "1,2,3", "0", "3",
         "area: \"1,2,3\" is not a number: it has more than one"},
        {',', "north", "1", "1.250,5", "0", "3",
         "area: \"1.250,5\" is not a number: it has more than one"},
        {',', "north", "1", "120", "12a", "3", "extra: \"12a\" is not a number ("},
        {';', "north", "1", "120", "0", "3,5",
         "consumers: \"3,5\" is not a whole number: its fraction"},
        {',', "north", "1", "120", "0", "3.", "consumers: \"3.\" is not a whole number ("},
        {';', "north", "1,5", "120", "0", "3", "insulation: \"1,5\" is not an insulation category"},
        {';', "Западный район", "1", "120", "0", "3",
         "region: \"Западный район\" is not a region (north, central, south, 0, 1, 2, Северный "
         "район, Центральный район, Южный район)"},
    };
    for (const TCase& c : cases) {
        const std::string s(1, c.separator);
        // Every cell is quoted, so a separator or space inside it stays in the cell. The quotes
        // are not doubled, so no cell may contain '"'.
        const auto quoted = [](const char* text) { return '"' + std::string(text) + '"'; };
        const std::string table = "region" + s + "insulation" + s + "area" + s + "extra" + s +
                                  "consumers\n" + quoted(c.region) + s + quoted(c.insulation) + s +
                                  quoted(c.area) + s + quoted(c.extra) + s + quoted(c.consumers) +
                                  "\n";
        SCOPED_TRACE(table);
        const TRun run = Batch({"--json"}, table);
        if (run.rc != 0) {
            EXPECT_EQ(run.rc, 1);
            EXPECT_NE(run.err.find("line 2: " + c.expected), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("no comma"), std::string::npos) << run.err;
            continue;
        }
        const TJson row = TJson::parse(run.out);
        // Insulation is read as an int and the other four as strings, then joined with single
        // spaces as `expected` is written.
        const std::string read =
            row["region"].get<std::string>() + " " + std::to_string(row["insulation"].get<int>()) +
            " " + row["area"].get<std::string>() + " " + row["extra"].get<std::string>() + " " +
            row["consumers"].get<std::string>();
        EXPECT_EQ(read, c.expected);
    }
}

// The models of a house of the "," five-column answer, for the lines that carry the same house.
std::string ModelsOf(const std::string& house) {
    // A one-house, five-column "," table; the answer's last field is the models.
    const TRun run = Batch({}, "region,insulation,area,extra,consumers\n" + house + "\n");
    const auto rows = ReadTable(run.out, ',');
    // Gives an empty string unless the answer is exactly a header and one row.
    return rows.size() == 2 ? rows[1].back() : "";
}

TEST(BatchTablesTest, OwnColumnsAreKeptInTheirPlaces) {
    const std::string models = ModelsOf("central,1,120,0,3");
    // An empty models string would mean the one-house run failed, and every comparison below would
    // be meaningless.
    ASSERT_FALSE(models.empty());
    // The header names differ in case and spacing (" Region ", "INSULATION") and already holds a
    // "power" column. The second row has a quoted "120,0" area and an empty last field.
    const std::string table =
        "Name, Region ,power,INSULATION,area,extra,consumers,note\n"
        "Дом,1,old,1,120,0,3,\"a,b\"\n"
        "\" Дача \",central,,1,\"120,0\",0,3,\n";
    const TRun run = Batch({}, table);
    ASSERT_EQ(run.rc, 0) << run.err;
    std::string cell;
    // The models text written as one CSV field, quoted as the answer writes it.
    AppendCsvField(cell, models);
    // Every field as the table holds it, names too; power in its place, the others added.
    EXPECT_EQ(run.out,
              "Name,\" Region \",power,INSULATION,area,extra,consumers,note,volume,models\n"
              "Дом,1,7.8,1,120,0,3,\"a,b\",150," +
                  cell + "\n" + "\" Дача \",central,7.8,1,\"120,0\",0,3,,150," + cell + "\n");
    EXPECT_EQ(Batch({}, run.out).out, run.out) << "read again";
    // Two workers must give the same answer for this table too.
    EXPECT_EQ(Batch({"--jobs", "2"}, table).out, run.out);

    const std::vector<std::string> lines = Lines(Batch({"--json"}, table).out);
    ASSERT_EQ(lines.size(), 2u);
    // Only the columns outside the five and power go under "columns"; power is its own number.
    EXPECT_EQ(TJson::parse(lines[0])["columns"], TJson::parse(R"({"Name":"Дом","note":"a,b"})"));
    EXPECT_EQ(TJson::parse(lines[0])["power"], 7.8);

    // A reader finds the separator in the header line: a name there holding the other one is
    // quoted, so that the answer read again splits as the table did.
    for (const std::string& own : {std::string("\"a;b\",region,insulation,area,extra,consumers\n"
                                               "x,north,1,120,0,3\n"),
                                   std::string("\"a,b\";region;insulation;area;extra;consumers\n"
                                               "x;north;1;120;0;3\n")}) {
        const TRun first = Batch({}, own);
        ASSERT_EQ(first.rc, 0) << first.err;
        // The first five bytes are the quoted first name, so finding them shows its quotes were
        // kept.
        EXPECT_NE(first.out.find(own.substr(0, 5)), std::string::npos) << first.out;
        const TRun again = Batch({}, first.out);
        EXPECT_EQ(again.rc, 0) << again.err;
        EXPECT_EQ(again.out, first.out);
    }

    // The five alone, in any order, answer in theirs, with the JSON lines as calc's.
    EXPECT_EQ(Batch({}, "consumers,extra,area,insulation,region\n3,0,120,1,central\n").out,
              "consumers,extra,area,insulation,region,power,volume,models\n"
              "3,0,120,1,central,7.8,150," +
                  cell + "\n");
    // With only the five columns, a JSON line carries no "columns" key.
    EXPECT_EQ(Batch({"--json"}, "consumers,extra,area,insulation,region\n3,0,120,1,central\n")
                  .out.find("columns"),
              std::string::npos);
}

TEST(BatchTablesTest, HeadersThatCannotBeReadAndRowsThatDoNotFitThem) {
    struct TCase {
        std::string table;
        int rc;
        std::string error;
    };
    // Duplicate names are found across case and trailing spaces ("Region " against region, "POWER"
    // against power).
    const std::vector<TCase> cases = {
        {"name,region,insulation,area,extra\n", 2,
         "line 1: the header has no column consumers; it must name "
         "region,insulation,area,extra,consumers"},
        {"region,insulation,area,extra,consumers,Region \n", 2,
         "line 1: the header names the column \"Region \" twice"},
        {"name,region,insulation,area,extra,consumers,name\n", 2,
         "line 1: the header names the column \"name\" twice"},
        {"power,region,insulation,area,extra,consumers,POWER\n", 2, "\"POWER\" twice"},
        {"", 2,
         "the input is empty; the first line must be the header naming "
         "region,insulation,area,extra,consumers"},
        {"name,region,insulation,area,extra,consumers\nx,central,1,120,0\n", 1,
         "line 2: expected 6 fields, as the header has, found 5"},
    };
    // Header faults and empty input end with rc 2 and no output. A row with the wrong number of
    // fields is refused with rc 1.
    for (const TCase& c : cases) {
        const TRun run = Batch({}, c.table);
        EXPECT_EQ(run.rc, c.rc) << c.table;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        if (c.rc == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(BatchTablesTest, WindowsTablesAnswerInUtf8) {
    const std::string utf8 =
        "Название;region;insulation;area;extra;consumers\r\n"
        "Дом «Ёлка»;Южный район;0;1\xC2\xA0"
        "250,5;0;3\r\n"
        "Рё;north;1;120;0;3\r\n";
    // The same as Windows-1251: the last name's bytes happen to be UTF-8 too ("и"), but the
    // table is Windows-1251 throughout.
    const std::string cp1251 = Utf8ToCp1251(utf8);
    // Pins the name's Windows-1251 bytes, so that line alone cannot show the table is not UTF-8.
    ASSERT_EQ(Utf8ToCp1251("Рё"), "\xD0\xB8");
    const TRun from_utf8 = Batch({}, utf8);
    const TRun from_cp1251 = Batch({}, cp1251);
    ASSERT_EQ(from_utf8.rc, 0) << from_utf8.err;
    EXPECT_EQ(from_cp1251.rc, 0) << from_cp1251.err;
    // The Windows-1251 table answers with the same UTF-8 bytes as the UTF-8 one.
    EXPECT_EQ(from_cp1251.out, from_utf8.out);
    // The name is 4 bytes in UTF-8, so the line starts with it and the ';' in 5 bytes.
    EXPECT_EQ(Lines(from_cp1251.out)[2].substr(0, 5), "Рё;");

    // A "," table: the answer gains the byte-order mark that tells its spreadsheet it is UTF-8.
    const std::string comma =
        "Название,region,insulation,area,extra,consumers\r\n"
        "Дом «Ёлка»,Южный район,0,\"1\xC2\xA0"
        "250,5\",0,3\r\n";
    const TRun comma_utf8 = Batch({}, comma);
    ASSERT_EQ(comma_utf8.rc, 0) << comma_utf8.err << comma;
    // The Windows-1251 "," table answers as the UTF-8 one does, with the byte-order mark added in
    // front.
    EXPECT_EQ(Batch({}, Utf8ToCp1251(comma)).out, "\xEF\xBB\xBF" + comma_utf8.out);

    // A UTF-8 table whose first Windows-1251 line comes late: that line is read as Windows-1251.
    std::string late = "name,region,insulation,area,extra,consumers\n";
    while (late.size() < (1 << 17)) late += "house,north,1,120,0,3\n";
    late += "\xC4\xEE\xEC,north,1,120,0,3\n";
    const TRun late_run = Batch({"--jobs", "2"}, late);
    ASSERT_EQ(late_run.rc, 0) << late_run.err;
    // The name's 3 bytes must come out as its 6 UTF-8 bytes plus ','.
    EXPECT_EQ(Lines(late_run.out).back().substr(0, 7), "Дом,");
}

TEST(BatchTablesTest, DecimalMarkOfTheAnswer) {
    const std::string models = ModelsOf("central,1,95.5,0,3");
    std::string comma_cell, semicolon_cell;
    // The models as one field for each separator, quoted as each answer writes it.
    AppendCsvField(comma_cell, models, ',');
    AppendCsvField(semicolon_cell, models, ';');
    struct TCase {
        std::string table;
        std::vector<std::string> options;
        // The mark chooses power and volume's decimal mark; the table's own fields stay as they
        // are. The header line is the five and the three, with the separator.
        std::string answer;
    };
    const std::string comma_header = "region,insulation,area,extra,consumers\n";
    const std::string bom = "\xEF\xBB\xBF";
    // The cases are: a plain "," answer; --decimal-comma, which adds the byte-order mark and
    // quotes "6,2075" because it contains the separator; an input's mark, which is kept; and ';'
    // tables under either option, both answered with the mark.
    const std::vector<TCase> cases = {
        {comma_header + "central,1,95.5,0,3\n", {}, "central,1,95.5,0,3,6.2075,150," + comma_cell},
        {comma_header + "central,1,95.5,0,3\n",
         {"--decimal-comma"},
         bom + "central,1,95.5,0,3,\"6,2075\",150," + comma_cell},
        {bom + comma_header + "central,1,95.5,0,3\n",
         {},
         bom + "central,1,95.5,0,3,6.2075,150," + comma_cell},
        {"region;insulation;area;extra;consumers\ncentral;1;95,5;0;3\n",
         {"--decimal-point"},
         bom + "central;1;95,5;0;3;6.2075;150;" + semicolon_cell},
        {"region;insulation;area;extra;consumers\ncentral;1;95,5;0;3\n",
         {"--decimal-comma"},
         bom + "central;1;95,5;0;3;6,2075;150;" + semicolon_cell},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.table);
        // A case's separator is ';' if its table contains one anywhere.
        const char separator = c.table.find(';') == std::string::npos ? ',' : ';';
        const TRun run = Batch(c.options, c.table);
        ASSERT_EQ(run.rc, 0) << run.err;
        // rfind(bom, 0) == 0 tests whether the answer starts with the mark. If it does, the mark
        // goes before the header line and is cut from the rest.
        const std::string header = c.answer.rfind(bom, 0) == 0 ? bom : "";
        std::string names = "region,insulation,area,extra,consumers,power,volume,models\n";
        for (char& ch : names) ch = ch == ',' ? separator : ch;
        EXPECT_EQ(run.out, header + names + c.answer.substr(header.size()) + "\n");
    }
    // --json is the same whatever the mark; both marks at once are refused.
    EXPECT_EQ(Batch({"--json", "--decimal-comma"}, comma_header + "central,1,95.5,0,3\n").out,
              Batch({"--json"}, comma_header + "central,1,95.5,0,3\n").out);
    // A header-only table is enough, since the two options are refused before any row is read,
    // with rc 2 and a report containing "excludes".
    const TRun both = Batch({"--decimal-comma", "--decimal-point"}, comma_header);
    EXPECT_EQ(both.rc, 2);
    EXPECT_NE(both.err.find("excludes"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace varguna::cli
