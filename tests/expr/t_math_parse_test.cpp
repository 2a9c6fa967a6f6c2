#include "expr/t_math_parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expr/conversions.h"
#include "expr/cp1251.h"

namespace varguna {
namespace {

std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

const char* const kPowerFormula = "%5*%4*%1 + 1*%2";
const char* const kVolumeFormula = "%3*50";

// An evaluator with five arguments whose events and argument reads are recorded.
class TEvaluator {
  public:
    TEvaluator() {
        parse.SetArgumentCount(5);
        parse.SetResultKind(1);
        parse.SetDefault(0.0);
        parse.SetResultHandler([this](const TData& v) { results.push_back(v); });
        parse.SetErrorHandler([this](const TData& v) { errors.push_back(v); });
    }

    // Connects argument k to a source answering `answer` (and recording the read).
    void Connect(int k, TData answer) {
        parse.SetArgumentSource(k, [this, k, answer](const TData& request) {
            reads.push_back(k);
            requests.push_back(request);
            return answer;
        });
    }
    void ConnectText(int k, const std::string& text) { Connect(k, TData::String(text)); }

    // Sets the formula, calculates, and checks that exactly one event fired.
    void Run(const std::string& formula, const TData& command = TData()) {
        parse.SetFormula(TData::String(formula));
        results.clear();
        errors.clear();
        reads.clear();
        requests.clear();
        parse.Calculate(command);
        ASSERT_EQ(results.size() + errors.size(), 1u) << "formula '" << formula << "'";
    }
    bool Succeeded() const { return results.size() == 1; }
    double Value() const { return results.at(0).real(); }

    TMathParse parse;
    std::vector<TData> results;
    std::vector<TData> errors;
    std::vector<int> reads;
    std::vector<TData> requests;
};

struct TValueCase {
    const char* formula;
    double value;
};

TEST(TMathParseLanguage, Values) {
    const double pi = 3.141592653589793;
    const TValueCase cases[] = {
        {"2+3*4", 14},
        {"2^3^2", 64},
        {"-2^2", 4},
        {"2*(-3)", -6},
        {"1 + 2 and 3", 2},
        {"3 xor 0", 1},
        {"3 xor 4", 0},
        {"2 or 0", 1},
        {"0 or 0", 0},
        {"1<2", 1},
        {"2<=2", 1},
        {"3>=4", 0},
        {"3>4", 0},
        {"1=1.0", 1},
        {"1<2<3", 1},
        {"3>2>1", 0},
        {"1 < -1", 0},
        {"7 div 2", 3},
        {"-7 div 2", -3},
        {"7 mod -2", 1},
        {"-7 mod 2", -1},
        {"7.5 div 2", 4},
        {"6.5 div 2", 3},
        {"3 mod 2.5", 1},
        {"7 DIV 2", 3},
        {"round(2.5)", 2},
        {"round(3.5)", 4},
        {"round(-2.5)", -2},
        {"round(1234,100)", 1200},
        {"trunc(-7.5,2)", -6},
        {"trunc(7.9)", 7},
        {"frac(7.5,2)", 1.5},
        {"frac(-2.25)", -0.25},
        {"min(3,1,2)", 1},
        {"max(3)", 3},
        {"max(1,5,2)", 5},
        {"log(2,8)", 3},
        {"lg(1000)", 3},
        {"ln(e)", 1},
        {"exp(0)", 1},
        {"sqr(-3)", 9},
        {"sqrt(16)", 4},
        {"abs(-2.5)", 2.5},
        {"atan(1,1)", pi / 4},
        {"atan(0,0)", 0},
        {"arctg(1)", pi / 4},
        {"arcctg(0)", pi / 2},
        {"arccos(1)", 0},
        {"arcsin(0)", 0},
        {"arcch(1)", 0},
        {"arcsh(0)", 0},
        {"arcth(0)", 0},
        {"ch(0)", 1},
        {"sh(0)", 0},
        {"th(0)", 0},
        {"th(-400)", -1},
        {"cos(0)", 1},
        {"cos(1e19)", 0},  // beyond 2^63 the cosine is 0
        {"sin(pi/2)", 1},
        {"sin(1e19)", 0},
        {"tg(0)", 0},
        {"sign(-3)", -1},
        {"sign(2.5)", 1},
        {"sign(0)", 0},
        {"$FF", 255},
        {"$ff", 255},
        {"0x10", 16},
        {"0x1f", 31},
        {"$FFFFFFFF", -1},
        {"$100000000", 0},
        {"1.5 e 3", 1500},
        {"1.5e-3*1000", 1.5},
        {"PI", pi},
        {"pi", pi},
        {"e", 2.718281828459045},
        {"Sin(0)", 0},
        {".5+1", 1.5},
        {"5.", 5},
        {"+5", 5},
        {"007", 7},
        {"0.3", 0.30000000000000004},
        {"0.1+0.2", 0.30000000000000004},
        {"2^10", 1024},
        {"(-2)^3", -8},
        {"2^(-1)", 0.5},
        {"(-2)^(-2)", 0.25},
        {"0^2", 0},
        {"0^0.5", 0},
        {"4^0.5", 2},
        {"2^0", 1},
        {"1e-200*1e-200", 0},  // underflow is not an error
        {" \t2 + 3 ", 5},
        {"2\x01 garbage", 2},  // a code-1 character ends the formula
    };
    for (const TValueCase& c : cases) {
        TEvaluator ev;
        ev.Run(c.formula);
        ASSERT_TRUE(ev.Succeeded())
            << "formula '" << c.formula << "' failed at " << ev.parse.ErrorPosition();
        EXPECT_EQ(Bits(ev.Value()), Bits(c.value))
            << "formula '" << c.formula << "' gave " << ev.Value();
        EXPECT_EQ(ev.results[0].kind(), TDataKind::Real);
        EXPECT_EQ(ev.parse.ErrorKind(), -1);
        EXPECT_EQ(ev.parse.ErrorPosition(), -1);
    }
}

TEST(TMathParseLanguage, NegatedLogicGivesNegativeZero) {
    TEvaluator ev;
    ev.Run("-1 and 0");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(Bits(ev.Value()), Bits(-0.0));
    EXPECT_EQ(RealToText(ev.Value()), "0");
}

TEST(TMathParseLanguage, Degrees) {
    const TValueCase cases[] = {
        {"sin(90)", 1},    {"cos(0)", 1},     {"arcsin(1)", 90}, {"arctg(1)", 45},
        {"atan(1,0)", 90}, {"arccos(0)", 90}, {"arcctg(0)", 90}, {"tg(45)", 0.9999999999999999},
    };
    for (const TValueCase& c : cases) {
        TEvaluator ev;
        ev.parse.SetAngleUnit(TMathParse::TAngleUnit::Degrees);
        ev.Run(c.formula);
        ASSERT_TRUE(ev.Succeeded()) << c.formula;
        EXPECT_EQ(Bits(ev.Value()), Bits(c.value)) << c.formula << " gave " << ev.Value();
    }
}

struct TErrorCase {
    const char* formula;
    int kind;
    std::int64_t position;  // -1: not checked
};

void CheckErrors(const std::vector<TErrorCase>& cases) {
    for (const TErrorCase& c : cases) {
        TEvaluator ev;
        ev.Run(c.formula);
        ASSERT_EQ(ev.errors.size(), 1u) << "formula '" << c.formula << "' gave " << ev.Value();
        EXPECT_EQ(ev.errors[0].kind(), TDataKind::Integer);
        EXPECT_EQ(ev.errors[0].integer(), c.kind) << "formula '" << c.formula << "'";
        EXPECT_EQ(ev.parse.ErrorKind(), c.kind) << "formula '" << c.formula << "'";
        if (c.position >= 0) {
            EXPECT_EQ(ev.parse.ErrorPosition(), c.position) << "formula '" << c.formula << "'";
        }
    }
}

TEST(TMathParseErrors, PositionsOfTheEvaluatorTable) {
    CheckErrors({
        {"", 0, 0},
        {"2+", 0, 2},
        {"(1+2", 0, 4},
        {"2*-3", 0, 2},
        {"2pi", 0, 3},
        {"%6", 0, 2},
        {"sin 0", 0, 5},
        {"sin(1,2)", 0, 6},
        {"1/0", 1, 3},
        {"5 mod 0", 1, 7},
        {"sqrt(-1)", 1, 8},
        {"1e308*10", 1, 8},
    });
}

TEST(TMathParseErrors, SyntaxErrors) {
    CheckErrors({
        {"2 e", 0, 3},       {"1.2.3", 0, 5} /* ".3" is a second literal */,
        {".", 0, 1},         {"--1", 0, 1},
        {"2--3", 0, 2},      {"2+-3", 0, 2},
        {"2^-1", 0, 2},      {"2 * - 3", 0, 4},
        {"1 and -1", 0, -1}, {"2 {3", 0, 2},  // the stray character is not consumed
        {"{", 0, 0},         {"2 3", 0, 3},
        {"2)", 0, 2},        {"%1 %2", 0, -1},
        {"pi(1)", 0, 3},     {"max()", 0, 5},
        {"min(1,)", 0, 7},   {"((2)", 0, 4},
        {"%1.5", 0, 4},      {"%$1", 0, 3},
        {"%", 0, 1},         {"%99999999999999999999999", 0, 24},
        {"atan(1)", 0, 7},   {"log(10)", 0, 7},
        {"sin", 0, 3},       {"foo(1)", 0, 3},
        {"div", 0, 3},       {"\xEF\xE8", 0, 2},  // a Cyrillic name is never a function
        {"\xA8", 0, 0},                           // the Cyrillic capital Yo is outside the language
        {"$", 0, 1},         {"0x", 0, 2},
        {"0X10", 0, 4},      {"1 <> 2", 0, 4},
        {"%0(1)", 0, 3},     {"%1(1", 0, 4},
        {"%1[1", 0, 4},      {"%1[1 2]", 0, 6},   // a missing "]" as a missing ")"
        {"%1[1,2", 0, 6},    {"%1[1,2)", 0, 7},
        {"1e", 0, 2},        {"e5", 0, 2},
        {"2 exp(1)", 0, 3},
    });
}

TEST(TMathParseErrors, CalculationErrors) {
    CheckErrors({
        {"5 div 0.4", 1, 9},    {"0^0", 1, 3},
        {"0^(-1)", 1, 6},       {"(-8)^(1/3)", 1, 10},
        {"ln(0)", 1, 5},        {"lg(-1)", 1, 6},
        {"log(1,5)", 1, 8},     {"arccos(2)", 1, 9},
        {"arcch(0.5)", 1, 10},  {"arcth(1)", 1, 8},
        {"cth(0)", 1, 6},       {"ctg(0)", 1, 6},
        {"tg(1e19)", 1, 8},     {"round(2.5,0)", 1, 12},
        {"frac(1,0)", 1, 9},    {"trunc(1,0)", 1, 10},
        {"round(1e19)", 1, 11}, {"exp(710)", 1, 8},
        {"th(400)", 1, 7},      {"ch(-800)", 1, 8},
        {"sh(800)", 1, 7},      {"1e400", 1, 5},
        {"1e400+1", 1, 6},      {"2^1e19", 1, 6},
        {"1e19 div 1", 1, 10},  {"0/0", 1, 3},
        {"sqrt(-1", 1, 7},  // computed before the missing bracket matters
        {"1e308+1e308", 1, 11}, {"-1e308-1e308", 1, 12},
        {"sqr(1e200)", 1, 10},  {"10^400", 1, 6},
    });
}

// The evaluator's cases with arguments, as the load calculation drives it.
TEST(TMathParseArguments, PowerAndVolumeFormulas) {
    struct TCase {
        TData a1, a2, a4, a5;
        double power;
        const char* shown;
    };
    const TCase cases[] = {
        {TData::Real(120), TData::Real(0), TData::String("0.13"), TData::String("0.5"),
         7.800000000000001, "7.8"},
        {TData::Real(120), TData::Real(0), TData::String("0.18"), TData::String("0.4"),
         8.639999999999999, "8.64"},
        {TData::Real(150), TData::Real(5), TData::String("0.07"), TData::String("1.43"), 20.015,
         "20.015"},
        {TData::String("120"), TData::String("0"), TData::String("0.13"), TData::String("0.5"),
         7.800000000000001, "7.8"},
    };
    for (const TCase& c : cases) {
        TEvaluator ev;
        ev.Connect(1, c.a1);
        ev.Connect(2, c.a2);
        ev.Connect(3, TData::Integer(3));
        ev.Connect(4, c.a4);
        ev.Connect(5, c.a5);
        ev.Run(kPowerFormula);
        ASSERT_TRUE(ev.Succeeded());
        EXPECT_EQ(Bits(ev.Value()), Bits(c.power)) << ev.Value();
        EXPECT_EQ(RealToText(ev.Value()), c.shown);
        // Read once each, left to right; argument 3 is never asked for.
        EXPECT_EQ(ev.reads, (std::vector<int>{5, 4, 1, 2}));
        for (const TData& request : ev.requests) EXPECT_TRUE(request.IsNull());

        ev.Run(kVolumeFormula);
        ASSERT_TRUE(ev.Succeeded());
        EXPECT_EQ(ev.Value(), 150.0);
        EXPECT_EQ(ev.results[0].kind(), TDataKind::Real);
        EXPECT_EQ(ev.reads, std::vector<int>{3});
    }
    TEvaluator ev;
    ev.ConnectText(3, "1,5");
    ev.Run(kVolumeFormula);
    EXPECT_EQ(ev.Value(), 750.0);
    ev.ConnectText(3, "abc");  // an unreadable text is 0, not an error
    ev.Run(kVolumeFormula);
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 0.0);
}

TEST(TMathParseArguments, EachArgumentIsReadOncePerCalculation) {
    TEvaluator ev;
    ev.ConnectText(1, "2");
    ev.ConnectText(2, "3");
    ev.Run("%1*%1+%2+%1+%2*(%1)");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 15.0);
    EXPECT_EQ(ev.reads, (std::vector<int>{1, 2}));
    ev.Run("%2+%1");  // the cache does not outlive a calculation
    EXPECT_EQ(ev.reads, (std::vector<int>{2, 1}));
    ev.Run("% 1");
    EXPECT_EQ(ev.Value(), 2.0);
}

// A source that moves among texts from one calculation to the next: every calculation gets the
// number of the text answered now, never one left from an earlier calculation, and a text that
// cannot be read (an overflow) is an error each time.
TEST(TMathParseArguments, TextReadingsFollowTheAnswer) {
    TEvaluator ev;
    const std::vector<std::pair<std::string, double>> texts = {
        {"0.18", 0.18}, {"0.13", 0.13}, {"0.07", 0.07}, {"0.5", 0.5},
        {"0.2", 0.2},   {"0.18", 0.18}, {"7", 7.0},     {"0.13", 0.13},
        {"0.5", 0.5},   {"0.07", 0.07}, {"0.180", 0.18}, {"0.2", 0.2},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& [text, number] : texts) {
            SCOPED_TRACE(text);
            ev.ConnectText(4, text);
            ev.Run("%4*100");
            ASSERT_TRUE(ev.Succeeded());
            EXPECT_EQ(ev.Value(), static_cast<double>(static_cast<long double>(number) * 100));
        }
        ev.ConnectText(4, "1e400");
        ev.Run("%4*100");
        EXPECT_EQ(ev.errors.size(), 1u);
    }
}

TEST(TMathParseArguments, OverflowingArgumentIsACalculationError) {
    TEvaluator ev;
    ev.ConnectText(3, "1e400");
    ev.Run(kVolumeFormula);
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 1);
    EXPECT_EQ(ev.parse.ErrorPosition(), 3);

    TEvaluator power;
    power.ConnectText(1, "1e400");
    power.ConnectText(2, "0");
    power.ConnectText(4, "0.13");
    power.ConnectText(5, "0.5");
    power.Run(kPowerFormula);
    ASSERT_EQ(power.errors.size(), 1u);
    EXPECT_EQ(power.errors[0].integer(), 1);
    EXPECT_EQ(power.parse.ErrorPosition(), 11);
    EXPECT_EQ(power.reads, (std::vector<int>{5, 4, 1}));  // stops at the failure
}

TEST(TMathParseArguments, InfinityOrNaNFromASourceIsRefused) {
    for (double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        TEvaluator ev;
        ev.Connect(1, TData::Real(bad));
        ev.Run("%1*0");
        ASSERT_EQ(ev.errors.size(), 1u);
        EXPECT_EQ(ev.errors[0].integer(), 1);
        ev.Run("%1(2)");
        ASSERT_EQ(ev.errors.size(), 1u);
        EXPECT_EQ(ev.errors[0].integer(), 1);
    }
}

TEST(TMathParseArguments, UnconnectedOrBreakFallsBackToTheCommandValueOnce) {
    TEvaluator ev;
    ev.Connect(2, TData::Break());
    // Argument 1 is not connected: it takes the command value, which is then spent, so
    // argument 2 (answering Break) reads NULL, that is 0.
    ev.Run("%1*10+%2", TData::String("7"));
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 70.0);
    ev.Run("%2*10+%1", TData::Integer(4));
    EXPECT_EQ(ev.Value(), 40.0);
    // A NULL answer is used as it is (0), not replaced by the command value.
    ev.Connect(3, TData());
    ev.Run("%3+%1", TData::Real(5));
    EXPECT_EQ(ev.Value(), 5.0);
    // No command value: everything reads 0.
    ev.Run("%1+%2+%4+1");
    EXPECT_EQ(ev.Value(), 1.0);
    // The command value is a fresh copy in every calculation.
    ev.Run("%1", TData::Real(2.5));
    EXPECT_EQ(ev.Value(), 2.5);
    ev.Run("%1", TData::Real(3.5));
    EXPECT_EQ(ev.Value(), 3.5);
}

TEST(TMathParseArguments, PercentZeroIsTheLastResult) {
    TEvaluator ev;
    ev.parse.SetDefault(7.0);
    ev.Run("%0");
    EXPECT_EQ(ev.Value(), 7.0);  // no result yet: the default
    ev.Run("%0*2");
    EXPECT_EQ(ev.Value(), 14.0);
    ev.Run("%0+1");
    EXPECT_EQ(ev.Value(), 15.0);
    ev.Run("1/0");
    ASSERT_FALSE(ev.Succeeded());
    EXPECT_EQ(ev.parse.LastResult(), 15.0);  // a failure leaves it until the next start
    ev.Run("%0");
    EXPECT_EQ(ev.Value(), 7.0);  // after a failure: the default again
    ev.Run("%0+1");
    EXPECT_EQ(ev.Value(), 8.0);
    ev.parse.SetDefault(0.0);
    ev.Run("%0");
    EXPECT_EQ(ev.Value(), 0.0);
    ev.parse.SetDefault(std::numeric_limits<double>::infinity());  // never handed out
    ev.Run("%0");
    EXPECT_EQ(ev.Value(), 0.0);
}

TEST(TMathParse, NonTextFormulaIsIgnored) {
    TEvaluator ev;
    ev.Run("2+3");
    for (const TData& value : {TData::Real(9), TData::Integer(9), TData(), TData::Break()}) {
        ev.parse.SetFormula(value);
        EXPECT_EQ(ev.parse.Formula(), "2+3");
        ev.results.clear();
        ev.parse.Calculate();
        ASSERT_EQ(ev.results.size(), 1u);
        EXPECT_EQ(ev.Value(), 5.0);
    }
}

TEST(TMathParse, IntegerResultKind) {
    TEvaluator ev;
    ev.parse.SetResultKind(0);
    const std::pair<const char*, std::int32_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"7.8", 8}, {"1e10", 1410065408}};
    for (const auto& [formula, value] : cases) {
        ev.Run(formula);
        ASSERT_TRUE(ev.Succeeded()) << formula;
        EXPECT_EQ(ev.results[0].kind(), TDataKind::Integer);
        EXPECT_EQ(ev.results[0].integer(), value) << formula;
    }
    ev.Run("1e19");  // cannot be rounded to 64 bits
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 1);
}

TEST(TMathParse, ErrorStateAndRecovery) {
    TEvaluator ev;
    ev.Run("2+");
    EXPECT_EQ(ev.parse.ErrorKind(), 0);
    EXPECT_EQ(ev.parse.ErrorPosition(), 2);
    ev.Run("2+1");
    EXPECT_EQ(ev.Value(), 3.0);
    EXPECT_EQ(ev.parse.ErrorKind(), -1);
    EXPECT_EQ(ev.parse.ErrorPosition(), -1);
}

TEST(TMathParse, MessageBoxHookWhenNoErrorHandler) {
    struct TBox {
        std::string text, caption;
    };
    std::vector<TBox> boxes;
    TMathParse parse;
    parse.SetMessageBoxHook([&boxes](const std::string& text, const std::string& caption) {
        boxes.push_back({text, caption});
    });
    TMathParse other;  // the hook belongs to the evaluator it was given to
    other.SetFormula(TData::String("2+"));
    other.Calculate();
    parse.SetFormula(TData::String("2+"));
    parse.Calculate();
    parse.SetFormula(TData::String("1/0"));
    parse.Calculate();
    std::vector<TData> errors;
    parse.SetErrorHandler([&errors](const TData& v) { errors.push_back(v); });
    parse.Calculate();  // a connected handler takes the error; no box
    parse.SetMessageBoxHook(nullptr);
    parse.SetErrorHandler(nullptr);
    parse.Calculate();  // no hook: nothing happens

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8(boxes[0].text),
              "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 2");
    EXPECT_EQ(Cp1251ToUtf8(boxes[1].text),
              "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 3");
    EXPECT_EQ(boxes[0].caption, "String-Debug");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].integer(), 1);
}

// Collection and request forms, with sources that offer them.
class TFakeArray : public TDataArray {
  public:
    bool Item(const TData& index, TData& element) const override {
        const double i = index.real();
        if (i < 0 || i > 2) return false;
        element = TData::Real(i * 10);
        return true;
    }
};

class TFakeMatrix : public TDataMatrix {
  public:
    TData Item(std::int32_t i, std::int32_t j) const override {
        if (i == 9) return TData();
        return TData::Integer(i * 100 + j);
    }
};

TEST(TMathParseArguments, RequestAndCollectionForms) {
    TEvaluator ev;
    ev.parse.SetArgumentSource(1, [&ev](const TData& request) {
        ev.requests.push_back(request);
        if (request.kind() == TDataKind::Real) {
            return request.real() < 0 ? TData() : TData::Real(request.real() * 2);
        }
        return TData::Real(3);
    });
    ev.Connect(2, TData::Array(std::make_shared<TFakeArray>()));
    ev.Connect(3, TData::Matrix(std::make_shared<TFakeMatrix>()));
    ev.Connect(4, TData::String("5"));

    ev.Run("%1(2+2)+%1(1)+%1+%1");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 8.0 + 2.0 + 3.0 + 3.0);
    ASSERT_EQ(ev.requests.size(), 3u);  // the request form asks afresh and skips the cache
    EXPECT_EQ(ev.requests[0].kind(), TDataKind::Real);
    EXPECT_EQ(ev.requests[0].real(), 4.0);
    EXPECT_TRUE(ev.requests[2].IsNull());

    ev.Run("%2[1]+%2[2]");
    EXPECT_EQ(ev.Value(), 30.0);
    ev.Run("%3[1.5, 2.5]");  // indices rounded half to even
    EXPECT_EQ(ev.Value(), 202.0);
    ev.Run("%4(1)");  // a plain source answers its plain value
    EXPECT_EQ(ev.Value(), 5.0);
    ev.Run("%5(1)");  // not connected
    EXPECT_EQ(ev.Value(), 0.0);

    const std::pair<const char*, std::int64_t> failures[] = {
        {"%1(-1)", 6},       // NULL answer
        {"%2[7]", 5},        // refused index
        {"%2[1,1]", 7},      // an array is not a matrix
        {"%3[1]", 5},        // a matrix is not an array
        {"%3[9,0]", 7},      // NULL element
        {"%4[1]", 5},        // a plain value is no collection
        {"%5[1]", 5},        // not connected
        {"%3[1e19,0]", 10},  // index beyond 64 bits
    };
    for (const auto& [formula, position] : failures) {
        ev.Run(formula);
        ASSERT_EQ(ev.errors.size(), 1u) << formula;
        EXPECT_EQ(ev.errors[0].integer(), 1) << formula;
        EXPECT_EQ(ev.parse.ErrorPosition(), position) << formula;
    }
}

TEST(TMathParseArguments, ThrowingSourceIsACalculationError) {
    TEvaluator ev;
    ev.parse.SetArgumentSource(1, [](const TData&) -> TData { throw std::runtime_error("gone"); });
    ev.Run("1+%1");
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 1);
}

// What a source or a handler may do to its own evaluator while a calculation runs: set another
// formula (the running calculation finishes on its own), replace itself, or calculate again (each
// calculation keeps its own arguments and command value).
TEST(TMathParseReentry, SourcesAndHandlersThatChangeTheEvaluator) {
    TEvaluator ev;
    ev.parse.SetArgumentSource(1, [&ev](const TData&) {
        ev.parse.SetFormula(TData::String("%1*1000 + 1"));
        return TData::Real(2);
    });
    ev.Run("%1 + %1*10 + 0.5");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 22.5);
    ev.results.clear();
    ev.parse.Calculate();
    ASSERT_EQ(ev.results.size(), 1u);
    EXPECT_EQ(ev.Value(), 2001.0);

    std::vector<std::string> heard;
    TMathParse parse;
    parse.SetResultHandler([&](const TData&) {
        heard.push_back("first");
        parse.SetResultHandler([&](const TData&) { heard.push_back("second"); });
        heard.push_back("first, after replacing itself");
    });
    parse.SetFormula(TData::String("1"));
    parse.Calculate();
    parse.Calculate();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first, after replacing itself", "second"}));

    // Argument 2 calculates "%1*100" with the same evaluator, whose argument 1 falls back to the
    // command value: 7 inside, 3 outside.
    TMathParse nested;
    nested.SetArgumentCount(2);
    std::vector<double> results;
    nested.SetResultHandler([&results](const TData& v) { results.push_back(v.real()); });
    int depth = 0;
    nested.SetArgumentSource(2, [&](const TData&) {
        if (depth > 0) return TData::Real(0);
        ++depth;
        nested.SetFormula(TData::String("%1*100"));
        nested.Calculate(TData::Real(7));
        --depth;
        return TData::Real(results.back());
    });
    nested.SetFormula(TData::String("%1 + %2 + %1"));
    nested.Calculate(TData::Real(3));
    EXPECT_EQ(results, (std::vector<double>{700.0, 706.0}));
}

// The evaluator keeps the formulas it was given scanned; a source that sets many of them while a
// calculation runs must not take the running one away (the sanitizer build would see it read
// after being freed), and the last one set is current afterwards. Formulas set again come back.
TEST(TMathParseReentry, ManyFormulasSetWhileACalculationRuns) {
    TEvaluator ev;
    ev.parse.SetArgumentSource(1, [&ev](const TData&) {
        for (int i = 1; i <= 10; ++i) ev.parse.SetFormula(TData::String(std::to_string(i) + "+0"));
        return TData::Real(2);
    });
    ev.Run("%1 + %1*10 + 0.5");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 22.5);
    EXPECT_EQ(ev.parse.Formula(), "10+0");
    ev.results.clear();
    ev.parse.Calculate();
    ASSERT_EQ(ev.results.size(), 1u);
    EXPECT_EQ(ev.Value(), 10.0);

    for (const char* formula : {"1+1", "2+2", "3+3", "4+4", "5+5", "1+1", "2+", "1+1"}) {
        ev.Run(formula);
    }
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 2.0);
    ev.Run("2+");
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.parse.ErrorPosition(), 2);
}

// A formula is compiled once; the settings it meets are those of each calculation. The argument
// count is checked where the argument stands, so an argument beyond it stops the calculation
// before anything after it is asked for.
TEST(TMathParseCompiled, SettingsOfEachCalculationApplyToAKeptFormula) {
    TEvaluator ev;
    ev.Connect(1, TData::Real(2));
    ev.Connect(2, TData::Real(3));
    ev.Connect(3, TData::Real(4));
    struct TCase {
        int argument_count;
        bool succeeds;
        std::int64_t position;
        std::vector<int> reads;
    };
    const TCase cases[] = {
        {5, true, -1, {1, 3, 2}},
        {2, false, 5, {1}},  // %3 refused: the request inside it is not made
        {3, true, -1, {1, 3, 2}},
        {0, false, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.argument_count);
        ev.parse.SetArgumentCount(c.argument_count);
        ev.Run("%1+%3(%1)*%2");
        ASSERT_EQ(ev.Succeeded(), c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(ev.Value(), 2.0 + 4.0 * 3.0);
        } else {
            EXPECT_EQ(ev.errors[0].integer(), 0);
        }
        EXPECT_EQ(ev.parse.ErrorPosition(), c.position);
        EXPECT_EQ(ev.reads, c.reads);
    }

    ev.parse.SetArgumentCount(5);
    ev.Run("sin(90)");
    EXPECT_EQ(ev.Value(), std::sin(90.0));
    ev.parse.SetAngleUnit(TMathParse::TAngleUnit::Degrees);
    ev.Run("sin(90)");
    EXPECT_EQ(ev.Value(), 1.0);
    ev.parse.SetResultKind(0);
    ev.Run("2.5+%1");
    ASSERT_EQ(ev.results.size(), 1u);
    EXPECT_EQ(ev.results[0].kind(), TDataKind::Integer);
    EXPECT_EQ(ev.results[0].integer(), 4);
}

// Left to right as the text reads: the arguments before a syntax error are asked for, and a
// calculation error before it is the one reported.
TEST(TMathParseCompiled, WhatComesBeforeAnErrorHappensFirst) {
    struct TCase {
        const char* formula;
        int kind;
        std::int64_t position;
        std::vector<int> reads;
    };
    const TCase cases[] = {
        {"%1+%2+)", 0, 7, {1, 2}},
        {"%2*%1 $", 0, 7, {2, 1}},
        {"%1/0 + %2 )", 1, 7, {1}},  // an operator takes the blanks after it
        {"%1+1e400+)", 1, 9, {1}},
        {"%1+%9+%2", 0, 5, {1}},
        {"%2+sqrt(-%1 %2", 1, 13, {2, 1}},
        {"%1(%2)+%1[1]", 1, 12, {2, 1, 1}},
    };
    for (const TCase& c : cases) {
        TEvaluator ev;
        ev.Connect(1, TData::Real(1));
        ev.Connect(2, TData::Real(2));
        ev.Run(c.formula);
        ASSERT_EQ(ev.errors.size(), 1u) << c.formula;
        EXPECT_EQ(ev.errors[0].integer(), c.kind) << c.formula;
        EXPECT_EQ(ev.parse.ErrorPosition(), c.position) << c.formula;
        EXPECT_EQ(ev.reads, c.reads) << c.formula;
    }
}

// Formulas whose values and arguments outgrow what a calculation keeps at hand.
TEST(TMathParseCompiled, ManyValuesAtOnce) {
    TEvaluator ev;
    std::string nested;
    for (int i = 0; i < 200; ++i) nested += "1+(";
    nested += "1" + std::string(200, ')');
    ev.Run(nested);
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 201.0);

    std::string many = "max(0";
    for (int i = 1; i <= 100; ++i) many += "," + std::to_string(i % 37);
    ev.Run(many + ")");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 36.0);

    ev.parse.SetArgumentCount(40);
    std::string sum = "%1";
    std::vector<int> expected_reads{1};
    for (int k = 2; k <= 40; ++k) {
        ev.Connect(k, TData::Integer(k));
        sum += "+%" + std::to_string(k);
        expected_reads.push_back(k);
    }
    ev.Connect(1, TData::Integer(1));
    ev.Run(sum + "+%1*%40");
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 820.0 + 40.0);
    EXPECT_EQ(ev.reads, expected_reads);
}

// A source that calculates the very formula being calculated: the inner calculation reads its
// own arguments, and the outer one keeps its own (argument 1 is the command value: 7 inside,
// 3 outside).
TEST(TMathParseReentry, FormulaCalculatedAgainFromInsideItself) {
    TMathParse parse;
    parse.SetArgumentCount(2);
    std::vector<double> results;
    parse.SetResultHandler([&results](const TData& v) { results.push_back(v.real()); });
    int depth = 0;
    parse.SetArgumentSource(2, [&](const TData&) {
        if (depth > 0) return TData::Real(0);
        ++depth;
        parse.Calculate(TData::Real(7));
        --depth;
        return TData::Real(results.back());
    });
    parse.SetFormula(TData::String("%1 + %2*10 + %1"));
    parse.Calculate(TData::Real(3));
    EXPECT_EQ(results, (std::vector<double>{14.0, 146.0}));
}

// Robustness: nesting is bounded, positions do not wrap, nothing depends on the locale.
TEST(TMathParseRobustness, DeepNestingEndsInASyntaxError) {
    TEvaluator ev;
    ev.Run(std::string(100000, '('));
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 0);
    EXPECT_EQ(ev.parse.ErrorPosition(), 257);  // the first bracket beyond the limit

    ev.Run(std::string(256, '(') + "1" + std::string(256, ')'));  // at the limit: fine
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), 1.0);

    std::string calls;
    for (int i = 0; i < 100000; ++i) calls += "abs(";
    ev.Run(calls);
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 0);
    EXPECT_EQ(ev.parse.ErrorPosition(), 257 * 4);

    std::string requests;
    for (int i = 0; i < 100000; ++i) requests += "%1[";
    ev.Run(requests);
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 0);
    EXPECT_EQ(ev.parse.ErrorPosition(), 257 * 3);
}

TEST(TMathParseRobustness, LongFormulasKeepTheirPositions) {
    std::string sum = "1";
    while (sum.size() < 100000) sum += "+1";
    TEvaluator ev;
    ev.Run(sum);
    ASSERT_TRUE(ev.Succeeded());
    EXPECT_EQ(ev.Value(), static_cast<double>((sum.size() + 1) / 2));

    ev.Run(sum + "+");
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.parse.ErrorPosition(), static_cast<std::int64_t>(sum.size()) + 1);

    ev.Run(std::string(70000, ' ') + "1/0");
    ASSERT_EQ(ev.errors.size(), 1u);
    EXPECT_EQ(ev.errors[0].integer(), 1);
    EXPECT_EQ(ev.parse.ErrorPosition(), 70003);
}

TEST(TMathParseRobustness, SameResultsUnderRussianLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
    }
    TEvaluator ev;
    ev.ConnectText(4, "0.13");
    ev.ConnectText(5, "0.5");
    ev.Connect(1, TData::Real(120));
    ev.Connect(2, TData::Real(0));
    ev.Run(kPowerFormula);
    const bool power_ok = ev.Succeeded() && Bits(ev.Value()) == Bits(7.800000000000001);
    ev.Run("1.5 e 3 + 0.25");
    const bool literal_ok = ev.Succeeded() && ev.Value() == 1500.25;
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(power_ok);
    EXPECT_TRUE(literal_ok);
}

}  // namespace
}  // namespace varguna
