// The explanation of one house: the steps with the values the calculation read (no region chosen
// and an empty area are the 0 it took), and the lines the companion and the web edition show.
#include "calc/house_explanation.h"

#include <gtest/gtest.h>

#include "calc/load_calculation.h"
#include "calc/regions.h"

#include <string>
#include <vector>

namespace varguna {
namespace {

TEST(HouseExplanation, NoRegionChosenAndAnEmptyAreaAreZero) {
    THouseRoad calculator;
    calculator.KeepSteps(true);
    THouse house;
    house.region = -1;  // nothing chosen in the region list
    house.insulation = 3;
    house.area = TData();  // an empty edit
    house.extra = TData::Real(5.5);
    house.consumers = TData::Integer(2);
    THouseResult result;
    ASSERT_TRUE(calculator.Compute(house, result));
    const THouseExplanation e = ExplainHouse(result);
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

// The lines tell every step with the numbers the calculation used; a band with no values and a
// value that found nothing say so in words.
TEST(HouseExplanation, LinesTellEveryStep) {
    struct TCase {
        int region;
        int insulation;
        TData area;
        TData extra;
        std::vector<std::string> lines;
    };
    const std::string insulation_1 =
        "Теплоизоляция: строка 1 (С улицей граничат две или три стены толщиной не менее, чем в "
        "один кирпич с теплоизоляцией или из бруса, общая площадь окон и дверей до 25% "
        "(среднеутепленный дом)), коэффициент теплоизоляции 0.5";
    const std::string formula =
        "Мощность котла = коэффициент теплоизоляции × коэффициент района × площадь + "
        "дополнительная мощность";
    const std::vector<TCase> cases = {
        // Several boilers for one value, and a value with none.
        {1,
         1,
         TData::Real(120),
         TData::Real(0),
         {"Район: Центральный район, коэффициент района 0.13", insulation_1, "Площадь, м2: 120",
          "Дополнительная мощность, кВт: 0", formula, "  0.5*0.13*120 + 1*0 = 7.8 кВт",
          "Постоянных потребителей: 3",
          "Объем бойлера = 50 литров на потребителя, округлено до целого", "  3*50 = 150 литров",
          "Диапазон поиска: от 0.9 до 1.3 мощности котла", "  0.9*7.8 = 7.02, округлено 7",
          "  1.3*7.8 = 10.14, округлено 10", "Значения поиска (целые кВт, не больше 100): 7 8 9 10",
          "Найдено в каталоге (мощность котла начинается со значения поиска):",
          "  7: ATON АОГВ -7,5С (7.5); котел ATON АОГВ (7.0)", "  8: ничего",
          "  9: Electrolux GCB 24 Basic X i (9.3)", "  10: котел ATON (10.0)"}},
        // A negative power: no search values, so nothing is listed as found.
        {2,
         1,
         TData::Real(120),
         TData::Real(-10),
         {"Район: Южный район, коэффициент района 0.07", insulation_1, "Площадь, м2: 120",
          "Дополнительная мощность, кВт: -10", formula, "  0.5*0.07*120 + 1*(-10) = -5.8 кВт",
          "Постоянных потребителей: 3",
          "Объем бойлера = 50 литров на потребителя, округлено до целого", "  3*50 = 150 литров",
          "Диапазон поиска: от 0.9 до 1.3 мощности котла", "  0.9*-5.8 = -5.22, округлено -5",
          "  1.3*-5.8 = -7.54, округлено -8", "Значения поиска (целые кВт, не больше 100): нет",
          "Найдено в каталоге (мощность котла начинается со значения поиска):"}},
    };
    THouseRoad calculator;
    calculator.KeepSteps(true);
    for (const TCase& c : cases) {
        THouse house;
        house.region = c.region;
        house.insulation = c.insulation;
        house.area = c.area;
        house.extra = c.extra;
        house.consumers = TData::Integer(3);
        THouseResult result;
        ASSERT_TRUE(calculator.Compute(house, result));
        EXPECT_EQ(ExplanationLines(ExplainHouse(result)), c.lines);
    }
}

// The explanation prints what the road read and computed: a coefficient and the litres per
// consumer come from where the calculation defines them, so changing a definition changes the
// explanation with it.
TEST(HouseExplanation, FollowsTheDefinitionsTheCalculationUses) {
    THouseRoad road;
    road.KeepSteps(true);
    THouse house;
    house.region = 0;
    house.insulation = 0;
    house.area = TData::Real(100);
    house.extra = TData::Real(0);
    house.consumers = TData::Integer(4);
    THouseResult result;
    ASSERT_TRUE(road.Compute(house, result));
    const THouseExplanation e = ExplainHouse(result);
    const std::string region_coefficient(kRegions[0].coefficient);
    const std::string litres(TLoadCalculation::kLitresPerConsumer);
    EXPECT_EQ(e.region_coefficient, region_coefficient);
    EXPECT_EQ(e.power_substituted, "0.4*" + region_coefficient + "*100 + 1*0");
    EXPECT_EQ(e.volume_per_consumer, litres);
    EXPECT_EQ(e.volume_substituted, "4*" + litres);
    EXPECT_EQ(e.volume_formula, TLoadCalculation::VolumeFormulaText());
    // Without its steps kept, a result has nothing to explain from.
    THouseRoad quiet;
    THouseResult bare;
    ASSERT_TRUE(quiet.Compute(house, bare));
    EXPECT_TRUE(bare.steps.matches.empty());
    EXPECT_TRUE(bare.steps.power_substituted.empty());
}

}  // namespace
}  // namespace varguna
