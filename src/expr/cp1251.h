// Windows-1251, the code page of every text inside the core.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varguna {

// UTF-8 to Windows-1251. A character the code page lacks (or a broken UTF-8 sequence) becomes
// '?', so the result always has one byte per character of the input.
std::string Utf8ToCp1251(std::string_view utf8);

// Windows-1251 to UTF-8. Every byte has a meaning; the one unassigned byte (0x98) maps to U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

// Decodes the UTF-8 sequence at text[i] and moves i past it. A broken sequence (cut, overlong, a
// surrogate, beyond U+10FFFF, a stray continuation byte) gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

// True when every character of the UTF-8 text exists in Windows-1251 and the text is valid UTF-8.
bool FitsCp1251(std::string_view utf8);

// The single-byte lower-case mapping of the code page: Latin A-Z and every Cyrillic capital
// (including the Serbian, Macedonian, Ukrainian and Belarusian letters) to its small letter.
unsigned char Cp1251ToLower(unsigned char c);
std::string Cp1251ToLower(std::string_view text);

// Latin capitals A-Z to small letters, every other byte as it is: how the evaluator's words,
// the edits' exponent letter and the shared value names ignore case (Cyrillic letters keep
// their case there).
inline char LatinToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LatinToLower(std::string_view text);

}  // namespace varguna
