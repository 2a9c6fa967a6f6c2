// The program's colours by name, as stored 24-bit values (low byte red, then green, then blue).
// Every colour the windows draw with is named here once; the widgets turn them into QColor
// through one conversion (app/widgets/program_look.h).
#pragma once

#include <cstdint>

namespace varguna {

// A colour as three 0..255 channels.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A stored colour value (low byte red, then green, then blue) as its three channels.
constexpr Rgb RgbFromStored(std::uint32_t value) {
    return Rgb{static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>((value >> 16) & 0xFF)};
}

// The same channels as a stored value.
constexpr std::uint32_t StoredFromRgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}

namespace stored {

// Backgrounds of the main window, the panels, the picture and the selection window.
inline constexpr std::uint32_t kWhite = 16777215;  // RGB 255,255,255
inline constexpr std::uint32_t kBlack = 0;         // RGB 0,0,0: labels and result texts

// The site buttons (main window, selection window) and the help and agreement text views.
inline constexpr std::uint32_t kSiteFace = 15793151;   // RGB 255,251,240
inline constexpr std::uint32_t kSiteFrame = 15780518;  // RGB 166,202,240
inline constexpr std::uint32_t kSiteText = 8388608;    // RGB 0,0,128

// The input panel's edits and combo boxes.
inline constexpr std::uint32_t kInput = 12639424;  // RGB 192,220,192

// The results panel: the two result boxes and the pick button.
inline constexpr std::uint32_t kResultBox = 15780518;  // RGB 166,202,240
inline constexpr std::uint32_t kPickFrame = 8421504;   // RGB 128,128,128
inline constexpr std::uint32_t kPickText = 255;        // RGB 255,0,0

// The menu bar's highlight and its gradient partner, the text colour of an inactive caption on
// the classic desktop (there is no such system colour here, so the program carries it).
inline constexpr std::uint32_t kMenuHighlight = 15780518;        // RGB 166,202,240
inline constexpr std::uint32_t kInactiveCaptionText = 16311512;  // RGB 216,228,248

// The frame of the themed group boxes.
inline constexpr std::uint32_t kGroupFrame = 15065045;  // RGB 213,223,229

}  // namespace stored

}  // namespace varguna
