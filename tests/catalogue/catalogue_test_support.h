// Shared pieces of the catalogue tests: Windows-1251 literals and the catalogue as listed.
#pragma once

#include <string>
#include <string_view>

#include "expr/cp1251.h"

namespace varguna::test {

inline std::string Cp1251(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

inline constexpr std::string_view kSecondaryAddress = "https://lorventa.example/kotly";

struct TCatalogueRow {
    const char* model;  // UTF-8
    const char* power;
};

// The 46 boilers in catalogue order. "АОГВ", the final "С" of row 0, "котел", the "А" of rows
// 27-28, the "К" of rows 41-45 and the final "Е" of row 44 are Cyrillic; the rest is Latin.
inline constexpr TCatalogueRow kCatalogue[46] = {
    {"ATON \u0410\u041E\u0413\u0412 -7,5\u0421", "7.5"},
    {"\u043A\u043E\u0442\u0435\u043B ATON \u0410\u041E\u0413\u0412", "7.0"},
    {"\u043A\u043E\u0442\u0435\u043B ATON", "10.0"},
    {"\u043A\u043E\u0442\u0435\u043B ATON", "12.5"},
    {"BAXI SLIM 1.230 iN", "22.1"},
    {"BAXI SLIM 1.300 iN", "29.7"},
    {"BAXI SLIM 1.400 iN", "40.0"},
    {"BAXI SLIM 1.490 IN", "48.7"},
    {"BAXI SLIM 1.620 iN", "62.2"},
    {"LUNA HT 1.450", "46.4"},
    {"LUNA HT 1.550", "56.7"},
    {"LUNA HT 1.650", "67.0"},
    {"ALKON 35 R", "33.5"},
    {"ALKON 35 PLUS C", "33.5"},
    {"ALKON 35 PLUS B", "33.5"},
    {"ALKON 35 CARGO", "33.5"},
    {"ALKON 50", "47.2"},
    {"VITOLA 200 VB2A", "15.0"},
    {"VITOLA 200 VB2A", "18.0"},
    {"VITOLA 200 VB2A", "22.0"},
    {"VITOLA 200 VB2A", "27.0"},
    {"VITOLA 200 VB2A", "33.0"},
    {"VITOLA 200 VB2A", "40.0"},
    {"VITOLA 200 VB2A", "50.0"},
    {"VITOLA 200 VB2A", "63.0"},
    {"Electrolux GCB 24 Basic X i", "9.3"},
    {"Junkers ZS 12-1 AE", "12.0"},
    {"Junkers ZW 23-1 \u0410E", "23.0"},
    {"Junkers ZS 23-1 \u0410E", "23.0"},
    {"Junkers ZWE24-4MFA", "24.0"},
    {"Junkers ZWE28-4MFA", "28.0"},
    {"Junkers ZBR 11-42 A", "41.0"},
    {"Junkers K 34-8 E", "34.0"},
    {"Junkers K 40-8 E", "40.0"},
    {"Junkers K 45-8 E", "45.0"},
    {"Junkers K 51-8 E", "51.0"},
    {"Junkers K 56-8 E", "56.0"},
    {"Junkers K144-8", "144.0"},
    {"Junkers K180-8", "180.0"},
    {"Junkers K234-8", "234.0"},
    {"Junkers K306-8", "306.0"},
    {"Junkers \u041AN 45-9", "45.0"},
    {"Junkers \u041AN 54-9", "54.0"},
    {"Junkers \u041AN 63-9", "63.0"},
    {"Junkers \u041AN72-9 \u0415", "72.0"},
    {"Junkers \u041AN 81-9", "81.0"},
};

// Catalogue line `index` in Windows-1251: model=power=address.
inline std::string CatalogueLine(int index) {
    return Cp1251(kCatalogue[index].model) + "=" + kCatalogue[index].power + "=" +
           std::string(kSecondaryAddress);
}

// The whole catalogue text block as stored: lines joined by CR LF, NUL at the end.
inline std::string ExpectedCatalogueBlock() {
    std::string block;
    for (int i = 0; i < 46; ++i) {
        if (i > 0) block += "\r\n";
        block += CatalogueLine(i);
    }
    block += '\0';
    return block;
}

}  // namespace varguna::test
