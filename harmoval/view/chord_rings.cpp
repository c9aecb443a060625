/*
 * Draws an orange ring around each node rectangle it is given, on a transparent widget above the
 * lattice. setRings stores the rectangles in the parent's coordinates and asks for repaints;
 * paintEvent later shifts them into the widget's own coordinates and draws them.
 */
#include "harmoval/view/chord_rings.h"

#include <QPainter>
#include <QPen>

namespace harmoval {

const QColor ChordRings::kRingColour{0xFF, 0x8C, 0x00};  // orange

namespace {
constexpr int kRingPenWidth = 2;
}

ChordRings::ChordRings(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void ChordRings::setRings(std::vector<QRect> nodeRects) {
    if (nodeRects == nodeRects_)
        return;
    // Repaint where the rings were and where they will be.
    for (const QRect& r : nodeRects_)
        update(r.translated(-pos()).adjusted(-kRingGap - kRingPenWidth, -kRingGap - kRingPenWidth,
                                             kRingGap + kRingPenWidth, kRingGap + kRingPenWidth));
    // The old areas have to be marked for repainting before the list is replaced, or stale rings
    // would stay on screen. The margin of 3 + 2 = 5 pixels leaves room for the gap and the pen.
    nodeRects_ = std::move(nodeRects);
    for (const QRect& r : nodeRects_)
        update(r.translated(-pos()).adjusted(-kRingGap - kRingPenWidth, -kRingGap - kRingPenWidth,
                                             kRingGap + kRingPenWidth, kRingGap + kRingPenWidth));
}

void ChordRings::paintEvent(QPaintEvent*) {
    if (nodeRects_.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kRingColour);
    pen.setWidth(kRingPenWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QRect& node : nodeRects_) {
        // With a gap of 3, a 40 x 40 node gets a 46 x 46 ellipse.
        const QRectF ellipse =
            QRectF(node.translated(-pos())).adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap);
        painter.drawEllipse(ellipse);
    }
}

}  // namespace harmoval
