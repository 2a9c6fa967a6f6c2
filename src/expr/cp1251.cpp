/*
 * Converts between UTF-8 and Windows-1251 and gives the code page's lower-case mapping. Both
 * directions go through Unicode code points. ByteToCodePoint and CodePointToByte handle ASCII and
 * the contiguous Cyrillic block by arithmetic and all other bytes through kHigh, while DecodeUtf8
 * and AppendUtf8 handle the UTF-8 side. The lower-case table is built at compile time and indexed
 * by byte.
 */
#include "expr/cp1251.h"

#include <array>
#include <cstdint>

namespace varguna {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0 marks the unassigned byte 0x98.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t ByteToCodePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);  // А..я are contiguous
    char16_t cp = kHigh[b - 0x80];
    // An unassigned entry, held as 0 in kHigh, becomes U+FFFD.
    return cp == 0 ? 0xFFFD : cp;
}

// Returns the byte for a code point, or -1 when the code page lacks it.
int CodePointToByte(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    // U+0410..U+044F map back to 0xC0..0xFF, the inverse of the arithmetic in ByteToCodePoint.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
    // Only the 64 entries for 0x80..0xBF are searched, since the bytes from 0xC0 up were handled
    // above.
    for (int i = 0; i < 64; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // One to three bytes are enough, because every code point ByteToCodePoint returns is below
    // 0x10000 (kHigh holds char16_t).
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::array<unsigned char, 256> MakeLowerTable() {
    std::array<unsigned char, 256> t{};
    // The table starts as the identity, so every byte without a pair, small letters included, maps
    // to itself.
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
    // 0xC0..0xDF are the capitals of the contiguous block, and their small letters lie 32 above:
    // 0xC0 gives 0xE0.
    for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);
    // Capitals outside the contiguous block and their small letters.
    constexpr unsigned char kPairs[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (const auto& p : kPairs) t[p[0]] = p[1];
    return t;
}

constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // i must be below text.size() on entry.
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A stray continuation byte, or a lead byte of 0xF8 or more, ends up here with only that
        // one byte consumed.
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return 0xFFFD;
        auto c = static_cast<unsigned char>(text[i]);
        // i is left on the offending byte, so the next call decodes it as a character of its own.
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are caught by the minimum for their length: C0 80 builds 0, which is below
    // 0x80, and gives U+FFFD.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Each decoded character yields exactly one byte, whether or not its sequence was broken.
        int b = CodePointToByte(DecodeUtf8(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    // This is only a starting size, because a code point of 0x800 or more takes three bytes.
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool FitsCp1251(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = DecodeUtf8(utf8, i);
        // A literal U+FFFD in the text is rejected along with broken sequences, because DecodeUtf8
        // returns the same value for both.
        if (cp == 0xFFFD || CodePointToByte(cp) < 0) return false;
    }
    return true;
}

unsigned char Cp1251ToLower(unsigned char c) {
    return kLower[c];
}

std::string Cp1251ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
    return out;
}

std::string LatinToLower(std::string_view text) {
    std::string out(text);
    // Bytes from 0x80 up are left as they are, so UTF-8 sequences and Windows-1251 letters pass
    // through unchanged.
    for (char& c : out) c = LatinToLower(c);
    return out;
}

}  // namespace varguna
