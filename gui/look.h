#pragma once

#include <QColor>
#include <QFont>

// Fixed stand-ins for the colours and fonts the windows were laid out with, so that they look
// and measure the same on every desktop.
namespace gui::style {

// The classic desktop's colours, which both windows paint their controls and pictures with.
inline const QColor kButtonFace{0xF0, 0xF0, 0xF0};  // the face of windows, panels and buttons
inline const QColor kBackground{0x3A, 0x6E, 0xA5};  // the classic desktop's background blue
inline const QColor kWindowText{0x00, 0x00, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kFuchsia{0xFF, 0x00, 0xFF};
inline const QColor kPurple{0x80, 0x00, 0x80};

// Text sizes in pixels (at 96 dots per inch: 8 point = 11 px, 10 = 13, 12 = 16, 14 = 19).
inline constexpr int kDefaultPixels = 11;
inline constexpr int kHeadingPixels = 13;
inline constexpr int kNamePixels = 16;
inline constexpr int kKeyNamePixels = 19;
inline constexpr int kTemperamentPixels = 19;

// The one font family of both windows and of the text in their pictures. The layouts were measured
// for the classic desktop's 8-point sans-serif with 6-pixel digits; Liberation Sans has the same
// metrics (at 11 px its digits are 6 px wide), so every caption fits where it was laid out.
inline constexpr const char* kFontFamily = "Liberation Sans";

// The windows' sans-serif at a pixel size.
QFont font(int pixelSize, bool bold = false);

// Gives the running application the one style and default font the windows are laid out with.
// The style is Fusion with the classic group box: its caption stands a little in from the left
// edge, and the etched frame line runs through the caption's middle, so that the controls laid
// out just below the caption stay clear of the frame. The programs and their window tests all
// start with this.
void applyApplicationLook();

// Where the classic group box puts its caption and frame.
inline constexpr int kGroupBoxCaptionIndent = 8;  // the caption's left edge from the box's
inline constexpr int kGroupBoxCaptionGap = 2;     // frame left open on each side of the caption

}  // namespace gui::style
