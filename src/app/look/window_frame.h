// One model of the desktop frame the program's windows were laid out for, and every window's
// client size derived from its outer size through it.
//
// The help window is stated both ways: 436 x 343 outer with a 428 x 309 client. That is a sizing
// border of 4 pixels on each side ((436 - 428) / 2) and a caption of 26 pixels
// (343 - 309 - 2 * 4). A fixed border is 3 pixels, under the same caption. So:
//   main window       518 x 355, fixed   ->  512 x 323, the menu bar's rows included
//   selection window  413 x 273, fixed   ->  407 x 241
//   help window       436 x 343, sizing  ->  428 x 309
//   agreement window  502 x 382, sizing  ->  494 x 348
// What the stated layout places beyond a client edge is cut off by it: the main window's boiler
// picture view (375 + 140) loses its last 3 columns, and the selection window's search-value
// label at row 240 shows none of its rows.
#pragma once

namespace varguna {

struct TFrameSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const TFrameSize&, const TFrameSize&) = default;
};

enum class TFrameBorder { Fixed, Sizing };

inline constexpr int kCaptionHeight = 26;
inline constexpr int kFixedBorderWidth = 3;
inline constexpr int kSizingBorderWidth = 4;

constexpr TFrameSize ClientSizeOf(TFrameSize outer, TFrameBorder border) {
    const int side = border == TFrameBorder::Fixed ? kFixedBorderWidth : kSizingBorderWidth;
    return TFrameSize{outer.width - 2 * side, outer.height - kCaptionHeight - 2 * side};
}

inline constexpr TFrameSize kMainWindowClient = ClientSizeOf({518, 355}, TFrameBorder::Fixed);
inline constexpr TFrameSize kSelectionWindowClient = ClientSizeOf({413, 273}, TFrameBorder::Fixed);
inline constexpr TFrameSize kHelpWindowClient = ClientSizeOf({436, 343}, TFrameBorder::Sizing);
inline constexpr TFrameSize kAgreementWindowClient = ClientSizeOf({502, 382}, TFrameBorder::Sizing);

// The model reproduces the one window stated both ways.
static_assert(kHelpWindowClient == TFrameSize{428, 309});

}  // namespace varguna
