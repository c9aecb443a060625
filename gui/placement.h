#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the windows open. Their layouts give the outer rectangle of each window (frame and
// caption bar included) on the classic desktop; the controls lie in the client area inside it.
namespace gui {

// The classic desktop's frame around the client area of a sizeable window: a 4-pixel sizing
// border on every side, and above the client area a 19-pixel caption bar (18 pixels and its line).
inline constexpr QMargins kClassicSizeableFrame{4, 4 + 19, 4, 4};

// The client size of a window laid out with the outer size `outer` in the classic frame
// (902 x 575 gives 894 x 548).
QSize clientSizeInClassicFrame(QSize outer);

// The top-left corner, in screen coordinates, for a window whose whole frame is `frame` at its
// laid-out place, on a screen whose available area (without panels and docks) is `available`:
// the laid-out place wherever the frame fits wholly inside the area; otherwise moved, along each
// axis on its own, just far enough to lie inside; along an axis where the frame is larger than
// the area, at the area's left or top edge.
QPoint placeWithin(const QRect& frame, const QRect& available);

// Moves the top-level `window` so that its frame's top-left corner is at `laidOutTopLeft`, or as
// near as placeWithin allows on the screen at that point (the primary screen when none is there).
// Before the window is shown its frame is taken to be the classic frame around its present
// size; once shown, the window system's own frame counts.
void placeOnScreen(QWidget* window, QPoint laidOutTopLeft);

}  // namespace gui
