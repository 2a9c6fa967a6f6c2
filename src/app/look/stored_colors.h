// The program's colours by name, as stored 24-bit values (low byte red, then green, then blue).
// Every colour the windows draw with is named here once; the widgets turn them into QColor
// through one conversion (app/widgets/program_look.h).
#pragma once

#include <cstdint>

namespace varguna {

// A colour as three 0..255 channels.
struct TRgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// A stored colour value (low byte red, then green, then blue) as its three channels.
constexpr TRgb RgbFromStored(std::uint32_t value) {
    return TRgb{static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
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

// The light desktop look the standard controls (push buttons, edits, combo boxes, scroll bars,
// lists, text views) are drawn with, whatever the desktop's own theme is: the light face shown on
// a default desktop, by role. An inactive window draws as an active one.
namespace desktop {
inline constexpr std::uint32_t kButtonFace = 15724527;     // RGB 239,239,239
inline constexpr std::uint32_t kWindow = 15724527;         // RGB 239,239,239
inline constexpr std::uint32_t kLight = 16777215;          // RGB 255,255,255
inline constexpr std::uint32_t kMidlight = 13290186;       // RGB 202,202,202
inline constexpr std::uint32_t kDark = 10461087;           // RGB 159,159,159
inline constexpr std::uint32_t kMid = 12105912;            // RGB 184,184,184
inline constexpr std::uint32_t kShadow = 7763574;          // RGB 118,118,118
inline constexpr std::uint32_t kText = 0;                  // RGB 0,0,0: window, edit, button texts
inline constexpr std::uint32_t kBrightText = 16777215;     // RGB 255,255,255
inline constexpr std::uint32_t kBase = 16777215;           // RGB 255,255,255
inline constexpr std::uint32_t kAlternateBase = 16250871;  // RGB 247,247,247
inline constexpr std::uint32_t kHighlight = 13012016;      // RGB 48,140,198
inline constexpr std::uint32_t kHighlightedText = 16777215;  // RGB 255,255,255
inline constexpr std::uint32_t kLink = 16711680;             // RGB 0,0,255
inline constexpr std::uint32_t kLinkVisited = 16711935;      // RGB 255,0,255
inline constexpr std::uint32_t kToolTipBase = 14483455;      // RGB 255,255,220
inline constexpr std::uint32_t kToolTipText = 0;             // RGB 0,0,0
// Half-transparent black: the placeholder text of an empty edit.
inline constexpr std::uint32_t kPlaceholderText = 0;
inline constexpr int kPlaceholderAlpha = 128;
// What differs in a disabled control.
inline constexpr std::uint32_t kDisabledText = 12500670;      // RGB 190,190,190 (and its dark edge)
inline constexpr std::uint32_t kDisabledBase = 15724527;      // RGB 239,239,239
inline constexpr std::uint32_t kDisabledShadow = 11645361;    // RGB 177,177,177
inline constexpr std::uint32_t kDisabledHighlight = 9539985;  // RGB 145,145,145
}  // namespace desktop

}  // namespace stored

}  // namespace varguna
