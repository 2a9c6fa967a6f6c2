#include "calc/load_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/coefficient_list.h"
#include "calc/named_values.h"

namespace varguna {
namespace {

// The five inputs as the input panel hands them over: numbers from the edits, coefficient texts
// from the lookup lists, no value for an empty edit or a missing choice.
class TLoadCalculationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        calc_ = std::make_unique<TLoadCalculation>();
        calc_->SetNamedValues(values_);
        for (int k = 1; k <= 5; ++k) {
            calc_->SetArgumentSource(k, [this, k] {
                reads_.push_back(k);
                return args_[k - 1];
            });
        }
        calc_->SetErrorReporter([this](int kind) { errors_.push_back(kind); });
        SetDefaults();
    }

    void SetDefaults() {
        args_[0] = TData::Real(120);
        args_[1] = TData::Real(0);
        args_[2] = TData::Integer(3);
        args_[3] = TData();
        args_[4] = TData();
    }

    TData Power() { return values_.Read(BoilerPowerName()); }
    TData Volume() { return values_.Read(TankVolumeName()); }

    void Run() {
        reads_.clear();
        calc_->Run();
        EXPECT_EQ(calc_->selector(), 0);
    }

    TNamedValues values_;
    std::unique_ptr<TLoadCalculation> calc_;
    TData args_[5];
    std::vector<int> reads_;
    std::vector<int> errors_;
};

TEST_F(TLoadCalculationTest, SlotsExistWithoutValueOnceTheStoreIsHandedOver) {
    EXPECT_TRUE(values_.Exists(BoilerPowerName()));
    EXPECT_TRUE(values_.Exists(TankVolumeName()));
    EXPECT_TRUE(Power().IsNull());
    EXPECT_TRUE(Volume().IsNull());
    EXPECT_EQ(calc_->formula(), TLoadCalculation::kPowerFormula);
    EXPECT_EQ(calc_->selector(), 0);
}

TEST_F(TLoadCalculationTest, RegionAndInsulationPairs) {
    struct TCase {
        const char* region;
        const char* insulation;
        double power;
    };
    const TCase cases[] = {
        {"0.18", "0.4", 8.639999999999999},
        {"0.18", "0.5", 10.799999999999999},
        {"0.18", "0.67", 14.472},
        {"0.18", "1.43", 30.887999999999995},
        {"0.13", "0.4", 6.24},
        {"0.13", "0.5", 7.800000000000001},
        {"0.13", "0.67", 10.452000000000002},
        {"0.13", "1.43", 22.308},
        {"0.07", "0.4", 3.3600000000000003},
        {"0.07", "0.5", 4.2},
        {"0.07", "0.67", 5.628},
        {"0.07", "1.43", 12.012},
    };
    // The coefficients as texts, and as the lookup lists hand them over (the numbers they read
    // from the same texts): the same bits either way.
    TCoefficientList regions(RegionCoefficientItems());
    TCoefficientList insulations(InsulationCoefficientItems());
    const auto index_of = [](const std::vector<std::string>& items, const char* text) {
        return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
    };
    for (const TCase& c : cases) {
        for (const bool from_lists : {false, true}) {
            SCOPED_TRACE(std::string(c.region) + " x " + c.insulation +
                         (from_lists ? " from the lists" : " as texts"));
            if (from_lists) {
                regions.Select(index_of(RegionCoefficientItems(), c.region));
                insulations.Select(index_of(InsulationCoefficientItems(), c.insulation));
                args_[3] = regions.SelectedValue();
                args_[4] = insulations.SelectedValue();
                ASSERT_EQ(args_[3].kind(), TDataKind::Real);
            } else {
                args_[3] = TData::String(c.region);
                args_[4] = TData::String(c.insulation);
            }
            Run();
            EXPECT_EQ(Power().kind(), TDataKind::Real);
            EXPECT_EQ(Power().real(), c.power);
            EXPECT_EQ(Volume().kind(), TDataKind::Real);
            EXPECT_EQ(Volume().real(), 150.0);
            // Read when needed, each once, in the order the formulas name them.
            EXPECT_EQ(reads_, (std::vector<int>{5, 4, 1, 2, 3}));
        }
    }
    EXPECT_TRUE(errors_.empty());
}

// A list hands over its selected coefficient; no selection is no value (0), and an item beyond
// the double range stays its text, so that the calculation fails on it as it would on the text.
TEST_F(TLoadCalculationTest, CoefficientListSelection) {
    TCoefficientList list({"0.13", "1e400", "12,5"});
    args_[4] = TData::String("0.5");
    const struct {
        int index;
        TDataKind kind;
        std::string text;
        bool error;
        double power;
    } cases[] = {
        {0, TDataKind::Real, "0.13", false, 7.800000000000001},
        {2, TDataKind::Real, "12,5", false, 7500.0},
        {-1, TDataKind::Null, "", false, 0.0},
        {3, TDataKind::Null, "", false, 0.0},
        {1, TDataKind::String, "1e400", true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        list.Select(c.index);
        EXPECT_EQ(list.SelectedValue().kind(), c.kind);
        EXPECT_EQ(list.SelectedText(), c.text);
        args_[3] = list.SelectedValue();
        values_.Write(BoilerPowerName(), TData::Real(-1));
        errors_.clear();
        Run();
        EXPECT_EQ(errors_, c.error ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Power().real(), c.error ? -1.0 : c.power);
    }
}

TEST_F(TLoadCalculationTest, MissingAndOddInputs) {
    // No region, no insulation: the power is the extra power alone.
    Run();
    EXPECT_EQ(Power().real(), 0.0);
    EXPECT_EQ(Volume().real(), 150.0);

    args_[1] = TData::Real(-10);
    Run();
    EXPECT_EQ(Power().real(), -10.0);

    // An empty consumers edit gives no value: no tank.
    args_[2] = TData();
    Run();
    EXPECT_EQ(Volume().real(), 0.0);

    args_[0] = TData::Real(150.5);
    args_[1] = TData::Real(2.5);
    args_[2] = TData::Integer(4);
    args_[3] = TData::String("0.13");
    args_[4] = TData::String("0.5");
    Run();
    EXPECT_EQ(Power().real(), 12.2825);
    EXPECT_EQ(Volume().real(), 200.0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TLoadCalculationTest, OverflowKeepsTheSelectorInStep) {
    args_[3] = TData::String("0.13");
    args_[4] = TData::String("0.5");
    Run();
    ASSERT_EQ(Power().real(), 7.800000000000001);

    args_[0] = TData::Real(1.7e308);
    args_[1] = TData::Real(1.7e308);
    args_[3] = TData::String("0.18");
    args_[4] = TData::String("1.43");
    args_[2] = TData::Integer(4);
    Run();
    EXPECT_EQ(errors_, (std::vector<int>{1}));
    EXPECT_EQ(Power().real(), 7.800000000000001);  // kept
    EXPECT_EQ(Volume().real(), 200.0);             // written as usual

    SetDefaults();
    args_[3] = TData::String("0.07");
    args_[4] = TData::String("0.4");
    Run();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(Power().real(), 3.3600000000000003);
    EXPECT_EQ(Volume().real(), 150.0);
}

TEST_F(TLoadCalculationTest, TextBeyondTheDoubleRangeIsACalculationError) {
    // What the area edit hands over for "1e400".
    args_[0] = TData::String("1e400");
    Run();
    EXPECT_EQ(errors_, (std::vector<int>{1}));
    EXPECT_TRUE(Power().IsNull());
    EXPECT_EQ(Volume().real(), 150.0);

    args_[2] = TData::String("1e400");
    Run();
    EXPECT_EQ(errors_, (std::vector<int>{1, 1, 1}));
}

// What the consumers edit hands over for a whole number past 32 bits: the power is calculated,
// the volume is a calculation error (no wrapped count, no -107374182400 litres); the largest
// 32-bit count still calculates.
TEST_F(TLoadCalculationTest, ConsumersPast32BitsAreACalculationError) {
    args_[3] = TData::String("0.13");
    args_[4] = TData::String("1.43");
    const struct {
        TData consumers;
        bool error;
        double volume;
    } cases[] = {
        {TData::String("2147483648"), true, 150.0},
        {TData::String("99999999999999999999"), true, 150.0},
        {TData::Integer(2147483647), false, 107374182350.0},
        {TData::String("2147483647"), false, 107374182350.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consumers.kind() == TDataKind::String ? c.consumers.text() : "integer");
        values_.Write(TankVolumeName(), TData::Real(150));
        errors_.clear();
        args_[2] = c.consumers;
        Run();
        EXPECT_EQ(Power().real(), 22.308);
        EXPECT_EQ(errors_, c.error ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Volume().real(), c.volume);
    }
}

TEST(LoadCalculationRounding, VolumeRoundsHalfToEven) {
    const struct {
        double in, out;
    } cases[] = {{150, 150},
                 {2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {0.49999999999999994, 0},
                 {1.5000000000000002, 2},
                 {-0.4, -0.0},
                 {1e300, 1e300}};
    for (const auto& c : cases) {
        EXPECT_EQ(TLoadCalculation::RoundVolume(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace varguna
