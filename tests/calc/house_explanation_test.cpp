// The explanation of one house when the window's inputs are empty: no region chosen and an
// empty area are the 0 the calculation read, and the steps say so.
#include "calc/house_explanation.h"

#include <gtest/gtest.h>

namespace varguna {
namespace {

TEST(HouseExplanation, NoRegionChosenAndAnEmptyAreaAreZero) {
    THouseCalculator calculator;
    THouse house;
    house.region = -1;  // nothing chosen in the region list
    house.insulation = 3;
    house.area = TData();  // an empty edit
    house.extra = TData::Real(5.5);
    house.consumers = TData::Integer(2);
    THouseResult result;
    ASSERT_TRUE(calculator.Compute(house, result));
    const THouseExplanation e = ExplainHouse(house, result);
    EXPECT_EQ(e.region_name, "");
    EXPECT_EQ(e.region_coefficient, "0");
    EXPECT_EQ(e.insulation_coefficient, "1.43");
    EXPECT_EQ(e.insulation_name.rfind("Тонкие стены из лесоматериалов", 0), 0u)
        << e.insulation_name;
    EXPECT_EQ(e.area, "0");
    EXPECT_EQ(e.power_substituted, "1.43*0*0 + 1*5.5");
    EXPECT_EQ(e.power, "5.5");
    EXPECT_EQ(result.power, "5.5");
    EXPECT_EQ(result.volume, "100");
}

}  // namespace
}  // namespace varguna
