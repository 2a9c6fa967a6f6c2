#include "cli/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace varguna::cli {
namespace {

// One record as read: its starting line and fields, or its error.
struct TRead {
    std::int64_t line;
    std::vector<std::string> fields;  // empty for an error
    std::string error;                // a piece of the error text
};

std::vector<TRead> ReadAll(const std::string& input, std::size_t buffer_size,
                           std::size_t max_field = 1 << 20) {
    std::istringstream in(input);
    CsvReader reader(in, max_field, buffer_size);
    std::vector<TRead> records;
    std::vector<std::string> fields;
    for (;;) {
        const CsvReader::Status status = reader.Next(fields);
        if (status == CsvReader::Status::kEnd) break;
        if (status == CsvReader::Status::kError) {
            records.push_back({reader.recordLine(), {}, reader.error()});
        } else {
            records.push_back({reader.recordLine(), fields, ""});
        }
        if (records.size() > 100) break;  // a reader that never ends is a failure, not a hang
    }
    return records;
}

struct TCsvCase {
    const char* name;
    std::string input;
    std::vector<TRead> expected;
};

TEST(CsvReaderTest, ReadsRecordsWithTheirLines) {
    const std::vector<TCsvCase> cases = {
        {"plain, no final break", "a,b\nc,d", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
        {"CR LF and lone CR", "a\r\nb\rc\n", {{1, {"a"}, ""}, {2, {"b"}, ""}, {3, {"c"}, ""}}},
        {"empty fields", ",,\n\n", {{1, {"", "", ""}, ""}, {2, {""}, ""}}},
        {"quoted comma and doubled quote",
         "\"ATON АОГВ -7,5С\",\"say \"\"hi\"\"\"\n",
         {{1, {"ATON АОГВ -7,5С", "say \"hi\""}, ""}}},
        {"quoted line breaks count lines",
         "\"x\ny\",\"p\r\nq\"\nnext\n",
         {{1, {"x\ny", "p\r\nq"}, ""}, {4, {"next"}, ""}}},
        {"empty quoted field", "\"\",a\n", {{1, {"", "a"}, ""}}},
        {"quote inside an unquoted field is kept", "12\"\n", {{1, {"12\""}, ""}}},
        {"text after a closing quote, then recovery",
         "\"a\"b,c\nd\n",
         {{1, {}, "after the closing quote of field 1"}, {2, {"d"}, ""}}},
        {"unterminated quote at the end",
         "a\n\"open\nmore",
         {{1, {"a"}, ""}, {2, {}, "quote opens on line 2"}}},
        {"empty input", "", {}},
    };
    for (const TCsvCase& c : cases) {
        for (std::size_t buffer : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer));
            const std::vector<TRead> got = ReadAll(c.input, buffer);
            ASSERT_EQ(got.size(), c.expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].line, c.expected[i].line) << "record " << i;
                if (c.expected[i].error.empty()) {
                    EXPECT_EQ(got[i].fields, c.expected[i].fields) << "record " << i;
                    EXPECT_EQ(got[i].error, "");
                } else {
                    EXPECT_NE(got[i].error.find(c.expected[i].error), std::string::npos)
                        << got[i].error;
                }
            }
        }
    }
}

TEST(CsvReaderTest, OverlongFieldIsAnErrorAndReadingGoesOn) {
    const std::string input =
        "ok\n\"" + std::string(100, 'x') + "\"\n" + std::string(100, 'y') + ",z\nlast\n";
    const std::vector<TRead> got = ReadAll(input, 7, 50);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].fields, std::vector<std::string>{"ok"});
    EXPECT_NE(got[1].error.find("longer than 50"), std::string::npos);
    EXPECT_EQ(got[1].line, 2);
    EXPECT_NE(got[2].error.find("longer than 50"), std::string::npos);
    EXPECT_EQ(got[2].line, 3);
    EXPECT_EQ(got[3].fields, std::vector<std::string>{"last"});
    EXPECT_EQ(got[3].line, 4);
}

TEST(CsvWriterTest, QuotesWhatNeedsItAndReadsBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"", ""},
        {"ATON АОГВ -7,5С; котел ATON", "\"ATON АОГВ -7,5С; котел ATON\""},
        {"a\"b", "\"a\"\"b\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"8 ", "\"8 \""},
    };
    std::string line;
    std::vector<std::string> fields;
    for (const auto& [field, written] : cases) {
        std::string out;
        AppendCsvField(out, field);
        EXPECT_EQ(out, written);
        if (!fields.empty()) line += ',';
        AppendCsvField(line, field);
        fields.push_back(field);
    }
    // The written line reads back as the same fields.
    const std::vector<TRead> got = ReadAll(line + "\n", 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fields, fields);
}

}  // namespace
}  // namespace varguna::cli
