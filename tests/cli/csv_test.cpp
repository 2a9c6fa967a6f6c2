/*
 * Exercises the CSV reader and writer. ReadAll drives TCsvReader::Next until End and records, for
 * each record, the line it began on and either its fields or its error text; reading goes on after
 * an error. Every reading case runs under tiny and large buffer sizes. Quotes, CR LF pairs, the
 * byte-order mark and whole records that straddle reads must come out as they do when read at
 * once. The cap tests wrap a bad record between good ones to prove it is skipped whole. The writer
 * tests read their own output back through the same reader.
 */
#include "cli/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace varguna::cli {
namespace {

// One record as read: its starting line and fields, or its error.
struct TRead {
    // This is recordLine() as reported after Next, the line on which the record began.
    std::int64_t line;
    std::vector<std::string> fields;  // empty for an error
    std::string error;                // a piece of the error text
};

// Limits default to TCsvLimits' defaults and the separator defaults to a comma. The buffer size
// lets each case be read with records whole in the buffer or split across reads.
std::vector<TRead> ReadAll(const std::string& input, std::size_t buffer_size,
                           TCsvLimits limits = {}, char separator = ',') {
    std::istringstream in(input);
    TCsvReader reader(in, limits, separator, buffer_size);
    std::vector<TRead> records;
    std::vector<std::string> fields;
    for (;;) {
        // On a record, Next overwrites fields. recordLine() and error() describe the record just
        // returned, so they are read before the next call.
        const TCsvReader::TStatus status = reader.Next(fields);
        if (status == TCsvReader::TStatus::End) break;
        if (status == TCsvReader::TStatus::Error) {
            records.push_back({reader.recordLine(), {}, reader.error()});
        } else {
            records.push_back({reader.recordLine(), fields, ""});
        }
        // No case holds more than a handful of records, so 101 records means the reader has
        // stopped advancing.
        if (records.size() > 100) break;  // a reader that never ends is a failure, not a hang
    }
    return records;
}

// A named input and the records it must yield, in order.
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
        {"a byte-order mark belongs to no field",
         "\xEF\xBB\xBF\"region\",b\n",
         {{1, {"region", "b"}, ""}}},
        {"a byte-order mark later is text",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{1, {"a"}, ""},
          {2,
           {"\xEF\xBB\xBF"
            "b"},
           ""}}},
        {"a semicolon is text in a comma table", "1;5,x\n", {{1, {"1;5", "x"}, ""}}},
    };
    for (const TCsvCase& c : cases) {
        // Buffers of 3 and 4 bytes split the three-byte mark, CR LF pairs and doubled quotes
        // across reads, while 65536 holds each input whole.
        for (std::size_t buffer : {std::size_t{3}, std::size_t{4}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer));
            const std::vector<TRead> got = ReadAll(c.input, buffer);
            ASSERT_EQ(got.size(), c.expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].line, c.expected[i].line) << "record " << i;
                // For an error, only a piece of the message is compared and the fields are not
                // checked.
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

TEST(CsvReaderTest, RecordsPastACapAreSkippedWholeAndReadingGoesOn) {
    // As the expected messages show, the caps are 50 bytes per field, 4 fields per record and 120
    // bytes per record.
    const TCsvLimits limits{50, 4, 120};
    struct TCase {
        const char* name;
        std::string input;
        std::string error;
    };
    // The ten thousand commas are refused for the field count, the cap they pass first. The quoted
    // field holds 40 + 1 + 90 = 131 bytes as read, past the field cap. The long record has three
    // 45-byte fields, each within every cap, but 137 bytes in all.
    const std::vector<TCase> cases = {
        {"long unquoted field", std::string(100, 'y') + ",z", "field 1 is longer than 50"},
        {"too many fields", "a,b,c,d,e", "more than 4 fields"},
        {"a line of commas", std::string(10000, ','), "more than 4 fields"},
        {"long quoted field with a doubled quote",
         "\"" + std::string(40, 'q') + "\"\"" + std::string(90, 'r') + "\"",
         "field 1 is longer than 50"},
        {"long record",
         std::string(45, 'a') + "," + std::string(45, 'b') + "," + std::string(45, 'c'),
         "the record is longer than 120 bytes"},
        // A quoted field too long to keep is skipped to its closing quote: nothing inside it
        // (here a line that looks like a record) comes out, and the next real record does.
        {"long quoted field with line breaks",
         "\"" + std::string(60, 'x') + "\nnorth,1,2,3\n\",tail", "field 1 is longer than 50"},
    };
    for (const TCase& c : cases) {
        for (std::size_t buffer : {std::size_t{3}, std::size_t{7}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer));
            // Record 2 is the bad one. "ok" before it and "last,1" after it must both come
            // through, so the reader neither loses its place nor merges the rest of the skipped
            // record into the next one.
            const std::vector<TRead> got = ReadAll("ok\n" + c.input + "\nlast,1\n", buffer, limits);
            ASSERT_EQ(got.size(), 3u);
            EXPECT_EQ(got[0].fields, std::vector<std::string>{"ok"});
            EXPECT_NE(got[1].error.find(c.error), std::string::npos) << got[1].error;
            // The error is tied to the line where the bad record began, even when its quoted field
            // spans lines.
            EXPECT_EQ(got[1].line, 2);
            EXPECT_EQ(got[2].fields, (std::vector<std::string>{"last", "1"}));
        }
    }
}

// Every cap is a limit that is reached, not passed: a record exactly at it is read, one byte or
// field more is refused, whether the record lies whole in the read buffer or spans reads.
TEST(CsvReaderTest, CapsAreExactWhereverTheRecordLies) {
    const TCsvLimits limits{50, 4, 120};
    struct TCase {
        const char* name;
        std::string record;
        std::string error;  // empty: read as it is
    };
    const std::string field50(50, 'f');
    // The largest record is 40 + 1 + 40 + 1 + 37 = 119 bytes and is read, while 120 bytes are
    // refused, whether lines end in LF or CR LF. "a,b,c,d," has five fields, the last one empty.
    const std::vector<TCase> cases = {
        {"a field of the largest size", field50 + ",x", ""},
        {"a field one byte longer", field50 + "f,x", "field 1 is longer than 50"},
        {"the last field of the largest size", "x," + field50, ""},
        {"as many fields as allowed", "a,b,c,d", ""},
        {"one field more", "a,b,c,d,", "more than 4 fields"},
        // 119 bytes and the line break make the largest record.
        {"a record of the largest size", std::string(40, 'a') + "," + std::string(40, 'b') +
                                             "," + std::string(37, 'c'),
         ""},
        {"a record one byte longer", std::string(40, 'a') + "," + std::string(40, 'b') + "," +
                                         std::string(38, 'c'),
         "the record is longer than 120 bytes"},
    };
    for (const TCase& c : cases) {
        for (const char* lf : {"\n", "\r\n"}) {
            // A 64-byte buffer splits the long records across two reads; a 3-byte buffer splits
            // everything.
            for (std::size_t buffer : {std::size_t{3}, std::size_t{64}, std::size_t{1} << 16}) {
                SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(buffer) +
                             (lf[0] == '\r' ? ", CR LF" : ", LF"));
                const std::vector<TRead> got =
                    ReadAll("ok" + std::string(lf) + c.record + lf + "last,1" + lf, buffer, limits);
                ASSERT_EQ(got.size(), 3u);
                EXPECT_EQ(got[0].fields, std::vector<std::string>{"ok"});
                EXPECT_EQ(got[1].line, 2);
                if (c.error.empty()) {
                    // The expected fields are the record split at every comma. substr with npos -
                    // from takes the rest, so "x," + field50 yields "x" and the 50-byte field.
                    std::vector<std::string> expected;
                    std::string::size_type from = 0;
                    for (;;) {
                        const auto comma = c.record.find(',', from);
                        expected.push_back(c.record.substr(from, comma - from));
                        if (comma == std::string::npos) break;
                        from = comma + 1;
                    }
                    EXPECT_EQ(got[1].fields, expected);
                } else {
                    EXPECT_NE(got[1].error.find(c.error), std::string::npos) << got[1].error;
                }
                EXPECT_EQ(got[2].line, 3);
                EXPECT_EQ(got[2].fields, (std::vector<std::string>{"last", "1"}));
            }
        }
    }
}

TEST(CsvReaderTest, AutomaticSeparatorIsTheFirstOfTheHeader) {
    struct TCase {
        std::string input;
        char separator;
        std::vector<std::vector<std::string>> records;
    };
    // Separator 0 asks the reader to choose: the first ';' or ',' in the header outside quotes,
    // after any byte-order mark. "\"a,b\";c" picks ';' because its comma is quoted. A one-column
    // header holds neither, so the separator stays 0. Once chosen, the other character is plain
    // text in later rows, as "95,5" and "1;5" show.
    const std::vector<TCase> cases = {
        {"a;b\r\n95,5;x\r\n", ';', {{"a", "b"}, {"95,5", "x"}}},
        {"a,b\n1;5,x\n", ',', {{"a", "b"}, {"1;5", "x"}}},
        {"\xEF\xBB\xBF\"a\";\"b\"\n\"c;d\";e\n", ';', {{"a", "b"}, {"c;d", "e"}}},
        {"\"a,b\";c\n", ';', {{"a,b", "c"}}},
        {"alone\n", 0, {{"alone"}}},
    };
    for (const TCase& c : cases) {
        std::istringstream in(c.input);
        TCsvReader reader(in, {}, 0);
        std::vector<std::vector<std::string>> got;
        std::vector<std::string> fields;
        while (reader.Next(fields) == TCsvReader::TStatus::Record) got.push_back(fields);
        EXPECT_EQ(got, c.records) << c.input;
        EXPECT_EQ(reader.separator(), c.separator) << c.input;
    }
}

TEST(CsvWriterTest, QuotesWhatNeedsItAndReadsBack) {
    // A field is quoted when it holds the separator, a quote or a line break, or ends in a space
    // ("8 "). An empty field and plain text stay bare, and a quote inside is doubled.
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
        // The line joins every field with commas, the empty one included, and so holds a quoted
        // line break.
        if (!fields.empty()) line += ',';
        AppendCsvField(line, field);
        fields.push_back(field);
    }
    // The written line reads back as the same fields.
    const std::vector<TRead> got = ReadAll(line + "\n", 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fields, fields);
}

TEST(CsvWriterTest, SemicolonTablesQuoteTheSemicolonNotTheComma) {
    // With ';' as separator, commas stay bare and only the semicolon forces quotes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ATON АОГВ -7,5С", "ATON АОГВ -7,5С"},
        {"ATON; котел ATON", "\"ATON; котел ATON\""},
        {"6,2075", "6,2075"},
    };
    for (const auto& [field, written] : cases) {
        std::string out;
        AppendCsvField(out, field, ';');
        EXPECT_EQ(out, written);
    }
}

TEST(CsvWriterTest, DecimalCommaWritesEveryPointAsAComma) {
    struct TCase {
        std::string field;
        char separator;
        std::string written;
    };
    // Every '.' becomes ',', even in a text that is no number, such as "1.2.3". Quoting is decided
    // on the replaced text: with ',' as separator, "1.5" becomes "1,5", which now holds the
    // separator and is quoted.
    const std::vector<TCase> cases = {
        {"6.2075", ';', "6,2075"},
        {"-2.5e3", ';', "-2,5e3"},
        {"150", ';', "150"},
        {"", ';', ""},
        {"1.2.3", ';', "1,2,3"},
        // Quoted for another reason, the comma still goes in.
        {"1.5 ", ';', "\"1,5 \""},
        {"x\"1.5", ';', "\"x\"\"1,5\""},
        {"1.5;2", ';', "\"1,5;2\""},
        // Where the comma separates, a comma written for a point needs quotes.
        {"1.5", ',', "\"1,5\""},
        {"15", ',', "15"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field + " with '" + c.separator + "'");
        // The buffer is sized by CsvFieldMaxSize for a field of this length and prefilled with
        // '#'. Only the text up to the pointer WriteCsvField returns is compared.
        std::string out(CsvFieldMaxSize(c.field.size()), '#');
        const char* const end = WriteCsvField(out.data(), c.field, c.separator, true);
        EXPECT_EQ(std::string(out.c_str(), end), c.written);
    }
}

}  // namespace
}  // namespace varguna::cli
