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

namespace varguna::cli {
namespace {

TRun Batch(std::vector<std::string> a, const std::string& input) {
    return RunCommand("batch", std::move(a), input);
}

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
const char kCommaTable[] =
    "region,insulation,area,extra,consumers\n"
    "central,1,95.5,0,3\n"
    "north,3,120,2.5,4\n"
    "south,0,1.5e2,-1.25,0\n";

TEST(BatchTablesTest, SemicolonTableWithDecimalCommasAnswersInKind) {
    const TRun semicolon = Batch({}, kSemicolonTable);
    const TRun comma = Batch({}, kCommaTable);
    ASSERT_EQ(semicolon.rc, 0) << semicolon.err;
    ASSERT_EQ(comma.rc, 0) << comma.err;
    const std::vector<std::string> s = Lines(semicolon.out);
    const std::vector<std::string> c = Lines(comma.out);
    ASSERT_EQ(s.size(), 4u);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(s[0],
              "\xEF\xBB\xBF"
              "region;insulation;area;extra;consumers;power;volume;models");
    EXPECT_EQ(c[0], "region,insulation,area,extra,consumers,power,volume,models");
    EXPECT_EQ(c[1], "central,1,95.5,0,3,6.2075,150,\"ATON АОГВ -7,5С; котел ATON АОГВ\"");
    EXPECT_EQ(s[1], "central;1;95,5;0;3;6,2075;150;\"ATON АОГВ -7,5С; котел ATON АОГВ\"");
    // Every row: the "," row's fields, numbers with a decimal comma, models as they are.
    std::istringstream s_in(semicolon.out), c_in(comma.out);
    TCsvReader s_reader(s_in, {}, ';'), c_reader(c_in, {}, ',');
    std::vector<std::string> s_fields, c_fields;
    while (c_reader.Next(c_fields) == TCsvReader::TStatus::Record) {
        ASSERT_EQ(s_reader.Next(s_fields), TCsvReader::TStatus::Record);
        ASSERT_EQ(c_fields.size(), 8u);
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
    EXPECT_EQ(first["area"], "95.5");
    EXPECT_EQ(first["power"], 6.2075);
}

TEST(BatchTablesTest, DecimalCommaOnlyWhereItBelongs) {
    struct TCase {
        std::string table;
        std::string error;  // empty: computes
    };
    const std::vector<TCase> cases = {
        {"region,insulation,area,extra,consumers\ncentral,1,\"95,5\",0,3\n", "area: \"95,5\""},
        {"region;insulation;area;extra;consumers\ncentral;1;95,5;0;3,0\n", "consumers: \"3,0\""},
        {"region;insulation;area;extra;consumers\ncentral;1;1,2,3;0;3\n", "area: \"1,2,3\""},
        {"region;insulation;area;extra;consumers\ncentral;1;1.5,2;0;3\n", "area: \"1.5,2\""},
        {"region;insulation;area;extra;consumers\ncentral;1;95;2,5x;3\n", "extra: \"2,5x\""},
        {"region;insulation;area;extra;consumers\ncentral;1;95.5;0;3\n", ""},
    };
    for (const TCase& c : cases) {
        const TRun run = Batch({}, c.table);
        EXPECT_EQ(run.rc, c.error.empty() ? 0 : 1) << c.table;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(BatchTablesTest, ByteOrderMarkBeforeAQuotedHeader) {
    const TRun run =
        Batch({"--json"},
              "\xEF\xBB\xBF\"region\",\"insulation\",\"area\",\"extra\",\"consumers\"\r\n"
              "\"central\",\"3\",\"120\",\"0\",\"3\"\r\n");
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_EQ(TJson::parse(run.out)["power"], 22.308);
}

// A damaged file: a quote opened in a long text. The text inside is skipped whole, however many
// lines it spans; nothing made from it comes out, and the real row after it does.
TEST(BatchTablesTest, OversizedQuotedFieldIsSkippedToItsClosingQuote) {
    std::string inside;
    for (int i = 0; i < 400; ++i) inside += "north,0,1,0,1\n";  // looks like rows
    const std::string table =
        "region,insulation,area,extra,consumers\n"
        "central,1,\"" +
        inside +
        "\",0,3\n"
        "central,3,120,0,3\n";
    const TRun run = Batch({"--json"}, table);
    EXPECT_EQ(run.rc, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const TJson row = TJson::parse(lines[0]);
    EXPECT_EQ(row["region"], "central");
    EXPECT_EQ(row["power"], 22.308);
    EXPECT_EQ(row["line"], 403);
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
    EXPECT_EQ(Lines(run.out).size(), 3u) << run.out.substr(0, 300);
    EXPECT_NE(run.err.find("line 2: more than 64 fields"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 4: field 3 is longer than 4096 bytes"), std::string::npos)
        << run.err;
}

TEST(BatchTablesTest, FileOrStandardInput) {
    char path[] = "/tmp/varguna_batch_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << kCommaTable;
    const TRun from_file = Batch({path}, "");
    const TRun from_stdin = Batch({"-"}, kCommaTable);
    const TRun absent = Batch({}, kCommaTable);
    std::remove(path);
    EXPECT_EQ(from_file.rc, 0) << from_file.err;
    EXPECT_EQ(Lines(from_file.out).size(), 4u);
    EXPECT_EQ(from_file.out, from_stdin.out);
    EXPECT_EQ(from_file.out, absent.out);

    struct TCase {
        std::string file;
        std::string error;
    };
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

}  // namespace
}  // namespace varguna::cli
