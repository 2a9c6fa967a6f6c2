/*
 * Column definition of the catalogue lists; the numbers are column widths.
 */
#include "catalogue/catalogue_text.h"

#include "expr/cp1251.h"

namespace varguna {

std::string CatalogueColumnDefinition() {
    return Utf8ToCp1251("Тип котла=151\r\nМощность, кВт=95\r\nПроизводитель=150");
}

}  // namespace varguna
