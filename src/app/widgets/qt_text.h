// The one place where widget text meets core text: QString <-> Windows-1251 bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace varguna {

QString FromCp1251(std::string_view bytes);
// Characters that Windows-1251 lacks become '?'.
std::string ToCp1251(const QString& text);

}  // namespace varguna
