// The texts the program shows in more than one face (the window, the companion, the printed
// report and the page), each defined here once and read from here by every face. UTF-8: a
// widget turns them into a QString, the companion and the page write them as they are, and the
// core converts what it keeps as Windows-1251 bytes.
#pragma once

#include <string_view>

namespace varguna::text {

// The input panel.
inline constexpr std::string_view kInputTitle = "Исходные данные";
inline constexpr std::string_view kRegionLabel = "Климатический район";
inline constexpr std::string_view kConsumersLabel = "Количество потребителей горячей воды, человек";
inline constexpr std::string_view kAreaLabel = "Отапливаемая площадь, м2";
inline constexpr std::string_view kExtraLabel =
    "Дополнительная мощность на теплообмен (бассейн,итд), кВт";
inline constexpr std::string_view kInsulationLabel = "Теплоизоляция помещения (дома)";

// The calculate button.
inline constexpr std::string_view kCalculateCaption = "Выполнить расчет";

// The results panel.
inline constexpr std::string_view kResultsTitle = "Результаты расчета";
inline constexpr std::string_view kPowerCaption = "Мощность котла, кВт";
inline constexpr std::string_view kVolumeCaption = "Объем бойлера, литров";
inline constexpr std::string_view kPickCaption = "Подобрать марку котла";

// The box a failed calculation shows.
inline constexpr std::string_view kCalculationError = "Проверьте правильность исходных данных!";
inline constexpr std::string_view kCalculationErrorCaption = "ОШИБКА!!!";

// The selection of boilers.
inline constexpr std::string_view kSelectionTitle = "Подбор котлов";
// "Подходящие котлы: N" before the list of the suitable boilers.
inline constexpr std::string_view kSuitableCount = "Подходящие котлы";
inline constexpr std::string_view kNoSuitable = "Подходящих котлов в каталоге нет";
inline constexpr std::string_view kSearchValues = "Значения поиска";
// The column of each suitable boiler's power margin over the need.
inline constexpr std::string_view kMarginHeading = "Запас мощности, %";
// The table of the house's power in every region with every insulation.
inline constexpr std::string_view kWhatIfCaption = "Если район или теплоизоляция другие";

// The explanation of a result.
inline constexpr std::string_view kExplanationHeading = "Как получен результат";

// The menu's items, which are also the titles of what they open on the page.
inline constexpr std::string_view kHelpItem = "О программе";
inline constexpr std::string_view kAgreementItem = "Лицензионное соглашение";
// The help and agreement windows' title.
inline constexpr std::string_view kTextWindowTitle = "Помощь";

// The program's name, its description and the title of its main window.
inline constexpr std::string_view kProgramName = "Варгуна";
inline constexpr std::string_view kProgramDescription =
    "Расчет мощности котла и объема бойлера для небольшого дома";
inline constexpr std::string_view kMainWindowTitle = "Варгуна. ВЕРСИЯ 1.3";

// The maker's site, which the main window's site button and the page's link open.
inline constexpr std::string_view kSiteAddress = "https://lorventa.example/";

// The label of the day a printed calculation was made (the report, the page's printout).
inline constexpr std::string_view kCalculationDate = "Дата расчета";

}  // namespace varguna::text
