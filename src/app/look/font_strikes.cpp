/*
 * Reads the bitmap strike table of an sfnt file and builds on it. StrikeTable finds the EBLC table
 * through the table directory and checks that every strike record lies inside the file, so the
 * public functions index records without further bounds checks. BitmapStrikes decodes each
 * record's sizes. SingleStrikeFont rewrites the table down to one record. StrikeForPointSize picks
 * a strike from the decoded list.
 */
#include "app/look/font_strikes.h"

#include <cstdint>
#include <utility>

namespace varguna {

namespace {

constexpr std::size_t kTableDirectoryStart = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kStrikeTableStart = 8;  // after the EBLC version and strike count
constexpr std::size_t kStrikeRecordSize = 48;
constexpr std::size_t kAscentOffset = 16;       // the horizontal line metrics' ascender
constexpr std::size_t kPixelHeightOffset = 45;  // ppemY

// Big-endian, as sfnt stores all integers; the caller ensures both bytes exist.
std::uint32_t Read16(std::string_view d, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 8) |
           static_cast<unsigned char>(d[at + 1]);
}
std::uint32_t Read32(std::string_view d, std::size_t at) {
    return (Read16(d, at) << 16) | Read16(d, at + 2);
}

// The EBLC table's start and its strike count; nothing when the file has none or is cut short.
std::optional<std::pair<std::size_t, std::size_t>> StrikeTable(std::string_view font) {
    if (font.size() < kTableDirectoryStart) return std::nullopt;
    // The table count sits at offset 4 of the header.
    const std::size_t tables = Read16(font, 4);
    for (std::size_t i = 0; i < tables; ++i) {
        // Directory records are 16 bytes from offset 12; for example, i = 2 starts at 44.
        const std::size_t record = kTableDirectoryStart + i * kTableRecordSize;
        if (record + kTableRecordSize > font.size()) return std::nullopt;
        if (font.substr(record, 4) != "EBLC") continue;
        // Each record holds the tag, checksum, offset and length; the offset is at byte 8.
        const std::size_t start = Read32(font, record + 8);
        if (start + kStrikeTableStart > font.size()) return std::nullopt;
        const std::size_t count = Read32(font, start + 4);
        // Compared by division, not by multiplying count, so a huge count cannot wrap. For
        // example, a 1000-byte file with the table at 100 has room for (1000 - 100 - 8) / 48 = 18
        // strikes.
        if (count > (font.size() - start - kStrikeTableStart) / kStrikeRecordSize) {
            return std::nullopt;
        }
        return std::make_pair(start, count);
    }
    return std::nullopt;
}

}  // namespace

std::vector<TFontStrike> BitmapStrikes(std::string_view font) {
    std::vector<TFontStrike> strikes;
    const auto table = StrikeTable(font);
    if (!table) return strikes;
    for (std::size_t i = 0; i < table->second; ++i) {
        const std::size_t record = table->first + kStrikeTableStart + i * kStrikeRecordSize;
        // Ascender and descender are signed bytes; the descender is negative below the baseline,
        // so it is negated to give a pixel count.
        const auto ascent = static_cast<signed char>(font[record + kAscentOffset]);
        const auto descent = static_cast<signed char>(font[record + kAscentOffset + 1]);
        strikes.push_back(
            {static_cast<unsigned char>(font[record + kPixelHeightOffset]), ascent, -descent});
    }
    return strikes;
}

std::optional<std::string> SingleStrikeFont(std::string_view font, std::size_t index) {
    const auto table = StrikeTable(font);
    if (!table || index >= table->second) return std::nullopt;
    std::string copy(font);
    const std::size_t first = table->first + kStrikeTableStart;
    // The chosen record overwrites the first slot; later records stay in place but fall outside
    // the new count of one.
    copy.replace(first, kStrikeRecordSize,
                 font.substr(first + index * kStrikeRecordSize, kStrikeRecordSize));
    // The strike count, big-endian: one.
    copy.replace(table->first + 4, 4, std::string("\0\0\0\1", 4));
    return copy;
}

int StrikeForPointSize(const std::vector<TFontStrike>& strikes, double point_size) {
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    // For example, 8 points is about 10.67 pixels.
    const double wanted = point_size * kPixelsPerPoint;
    const TFontStrike* best = nullptr;
    const TFontStrike* smallest = nullptr;
    for (const TFontStrike& s : strikes) {
        if (!smallest || s.ascent < smallest->ascent) smallest = &s;
        // Half a pixel of tolerance: for 8 points, any ascent up to 11.17 qualifies, so an ascent
        // of 11 is accepted.
        if (s.ascent <= wanted + 0.5 && (!best || s.ascent > best->ascent)) best = &s;
    }
    // Every strike is taller than wanted: the smallest is used. An empty list leaves both null and
    // gives 0.
    if (!best) best = smallest;
    return best ? best->pixel_height : 0;
}

}  // namespace varguna
