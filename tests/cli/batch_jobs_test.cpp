// batch --jobs N: rows computed on several workers come out as one worker writes them, reports
// included, and a failing output or input ends the run as it does with one worker.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/commands.h"

namespace varguna::cli {
namespace {

// A long table of every kind of record: good rows, refused fields, a failing calculation, a
// damaged quote, a short record and blank lines, over several of the chunks the workers take.
// With `own_columns`, a Windows-1251 table with a name column of its own before the five.
std::string MixedTable(char separator, int rows = 3000, bool own_columns = false) {
    const std::string s(1, separator);
    std::string table = "area" + s + "region" + s + "consumers" + s + "insulation" + s + "extra\n";
    const char* const regions[] = {"north", "central", "south", "1", "west"};
    for (int i = 0; i < rows; ++i) {
        const std::string area = std::to_string(30 + i % 500) + (separator == ';' ? ",5" : ".5");
        switch (i % 97) {
            case 13:
                table += "\n";
                break;
            case 29:
                table += "1e400" + s + "north" + s + "3" + s + "3" + s + "1e400\n";
                break;
            case 41:
                table += "\"12\"x" + s + "north" + s + "3" + s + "3" + s + "0\n";
                break;
            case 55:
                table += "120" + s + "north\n";
                break;
            case 71:
                table += "12a" + s + "south" + s + "3" + s + "0" + s + "0\n";
                break;
            default:
                table += area + s + regions[i % 5] + s + std::to_string(i % 9) + s +
                         std::to_string(i % 4) + s + (i % 3 == 0 ? "2.5" : "0") + "\n";
        }
    }
    if (own_columns) {
        std::string named = "\xC8\xEC\xFF" + s;  // "Имя"
        for (std::size_t line = 0, at = 0; at < table.size(); ++line) {
            named += table.substr(at, table.find('\n', at) + 1 - at);
            at = table.find('\n', at) + 1;
            if (at < table.size()) named += "\xC4\xEE\xEC " + std::to_string(line) + s;  // "Дом N"
        }
        return named;
    }
    return table;
}

// Standard output and standard error as one stream, so the order of rows and reports shows.
std::string Interleaved(const std::vector<std::string>& a, const std::string& input, int& rc) {
    const TArgs args(a.begin(), a.end());
    std::istringstream in(input);
    std::ostringstream both;
    rc = RunBatchCommand(args, in, both, both);
    return both.str();
}

TEST(BatchJobsTest, AnyNumberOfWorkersWritesWhatOneWrites) {
    struct TCase {
        const char* what;
        std::vector<std::string> args;
        char separator;
        bool own_columns = false;
    };
    const TCase cases[] = {
        {"\",\" table", {}, ','},
        {"\";\" table with decimal commas", {}, ';'},
        {"JSON lines", {"--json"}, ','},
        {"a Windows-1251 table of its own columns", {}, ';', true},
        {"its JSON lines", {"--json"}, ',', true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = MixedTable(c.separator, 3000, c.own_columns);
        std::vector<std::string> one = c.args;
        one.insert(one.end(), {"--jobs", "1"});
        int one_rc = 0;
        const std::string expected = Interleaved(one, table, one_rc);
        EXPECT_EQ(one_rc, 1);
        ASSERT_NE(expected.find("line 3001: "), std::string::npos);  // rows and reports both
        if (c.own_columns) {
            EXPECT_NE(expected.find("Дом 2"), std::string::npos);
        }
        for (const char* jobs : {"2", "3", "8"}) {
            SCOPED_TRACE(jobs);
            std::vector<std::string> many = c.args;
            many.insert(many.end(), {"--jobs", jobs});
            int rc = 0;
            EXPECT_EQ(Interleaved(many, table, rc), expected);
            EXPECT_EQ(rc, one_rc);
        }
    }
}

TEST(BatchJobsTest, WorkersMustBeAPositiveNumber) {
    for (const char* jobs : {"0", "-1", "x", ""}) {
        const TRun run =
            RunCommand("batch", {"--jobs", jobs}, "region,insulation,area,extra,consumers\n");
        EXPECT_EQ(run.rc, 2) << jobs;
        EXPECT_EQ(run.out, "") << jobs;
        EXPECT_NE(run.err.find("--jobs"), std::string::npos) << run.err;
    }
}

// An output that takes `room` bytes and then fails, as a full disk does.
class TFullAfter : public std::streambuf {
  public:
    explicit TFullAfter(std::size_t room) : room_(room) {}
    std::string taken;

  protected:
    std::streamsize xsputn(const char* data, std::streamsize n) override {
        const auto take = std::min(room_ - taken.size(), static_cast<std::size_t>(n));
        taken.append(data, take);
        return static_cast<std::streamsize>(take);
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::size_t room_;
};

// An input that fails, as a broken disk does, at the first read that would go past `limit`
// bytes of `text`; every read before it is given in full.
class TBrokenAfter : public std::streambuf {
  public:
    TBrokenAfter(const std::string& text, std::size_t limit) : text_(text), limit_(limit) {}
    std::size_t given = 0;

  protected:
    std::streamsize xsgetn(char* to, std::streamsize n) override {
        const auto size = static_cast<std::size_t>(n);
        if (given + size > limit_) throw std::runtime_error("the disk is gone");
        text_.copy(to, size, given);
        given += size;
        return n;
    }
    int_type underflow() override { throw std::runtime_error("the disk is gone"); }

  private:
    const std::string& text_;
    std::size_t limit_;
};

TEST(BatchJobsTest, FailedOutputStopsWithTheRowsBeforeItWritten) {
    const std::string table = MixedTable(',');
    const TRun whole = RunCommand("batch", {"--jobs", "1"}, table);
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        TFullAfter sink(5000);
        std::ostream out(&sink);
        std::ostringstream err;
        std::istringstream in(table);
        EXPECT_EQ(RunBatchCommand({"--jobs", jobs}, in, out, err), 1);
        EXPECT_EQ(sink.taken, whole.out.substr(0, 5000));
        // Reports stop where the output stopped: none of the last rows' is given.
        EXPECT_EQ(err.str().find("line 3001:"), std::string::npos);
    }
}

TEST(BatchJobsTest, FailedInputIsReportedAfterTheRowsReadBeforeIt) {
    const std::string table = MixedTable(',', 8000);
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        TBrokenAfter source(table, table.size() - 1);
        std::istream in(&source);
        std::ostringstream out, err;
        EXPECT_EQ(RunBatchCommand({"--jobs", jobs}, in, out, err), 2);
        // The rows of the whole lines read before the failure, as a table ending there gives.
        ASSERT_GT(source.given, 0u);
        const std::size_t whole = table.rfind('\n', source.given - 1) + 1;
        const TRun read = RunCommand("batch", {"--jobs", "1"}, table.substr(0, whole));
        ASSERT_GT(read.out.size(), 1000u);
        EXPECT_EQ(out.str(), read.out);
        EXPECT_EQ(err.str(),
                  read.err + "varguna-cli batch: cannot read standard input: read error\n");
    }
}

}  // namespace
}  // namespace varguna::cli
