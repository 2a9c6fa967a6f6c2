// The one place where widget text meets core text: QString <-> Windows-1251 bytes, and the
// program's own UTF-8 texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace varguna {

QString FromCp1251(std::string_view bytes);
// Characters that Windows-1251 lacks become '?'.
std::string ToCp1251(const QString& text);
// A program text (UTF-8) as a QString.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace varguna
