// The fixed texts of the boiler catalogue's table views, in Windows-1251.
#pragma once

#include <string>

namespace varguna {

// "Тип котла=151", "Мощность, кВт=95", "Производитель=150", joined by CR LF.
std::string CatalogueColumnDefinition();

}  // namespace varguna
