/*
 * Computes window positions that keep the whole frame on the screen, treating the two axes
 * independently, and converts an outer size to a client size.
 */
#include "gui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gui {
namespace {

// The start of [start, start + length) moved just inside [areaStart, areaStart + areaLength).
int placeAlong(int start, int length, int areaStart, int areaLength) {
    // Tested first, since a length beyond the area fits at neither end.
    if (length >= areaLength)
        return areaStart;
    if (start < areaStart)
        return areaStart;
    // Ends are exclusive: start 1500 and length 902 in an area 0 to 1920 give 1018.
    if (start + length > areaStart + areaLength)
        return areaStart + areaLength - length;
    return start;
}

}  // namespace

QSize clientSizeInClassicFrame(QSize outer) {
    return outer.shrunkBy(kClassicSizeableFrame);
}

QPoint placeWithin(const QRect& frame, const QRect& available) {
    return {placeAlong(frame.left(), frame.width(), available.left(), available.width()),
            placeAlong(frame.top(), frame.height(), available.top(), available.height())};
}

void placeOnScreen(QWidget* window, QPoint laidOutTopLeft) {
    QScreen* screen = QGuiApplication::screenAt(laidOutTopLeft);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect frameGeometry = window->frameGeometry();
    // A visible window whose frame still equals its client area is also measured with the classic
    // frame, 8 px wider and 27 px higher.
    const QSize outer = window->isVisible() && frameGeometry != window->geometry()
                            ? frameGeometry.size()
                            : window->size().grownBy(kClassicSizeableFrame);
    const QRect frame(laidOutTopLeft, outer);
    window->move(screen ? placeWithin(frame, screen->availableGeometry()) : laidOutTopLeft);
}

}  // namespace gui
