/*
 * Converts between QString and Windows-1251 bytes by way of UTF-8, the form the core converters
 * read and write.
 */
#include "app/widgets/qt_text.h"

#include "expr/cp1251.h"

namespace varguna {

QString FromCp1251(std::string_view bytes) {
    const std::string utf8 = Cp1251ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1251(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace varguna
