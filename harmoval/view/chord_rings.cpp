/*
 * Draws an antialiased ellipse around the ringed nodes and keeps it there as they move. setRings
 * watches the nodes through an event filter; their geometry and visibility events lead to follow,
 * which refreshes drawn_, the list paintEvent draws from. Those rectangles stay in the parent's
 * coordinates until pos() is subtracted.
 */
#include "harmoval/view/chord_rings.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace harmoval {

const QColor ChordRings::kRingColour{0xFF, 0x8C, 0x00};  // orange

namespace {
constexpr int kRingPenWidth = 2;
// The pen straddles the ellipse, so it reaches 1 pixel past the gap of 3; 5 covers that and the
// soft edge.
constexpr int kRingReach = ChordRings::kRingGap + kRingPenWidth;
}  // namespace

ChordRings::ChordRings(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void ChordRings::setRings(const std::vector<QWidget*>& nodes) {
    // Unhook first: a node dropped from the list would otherwise keep triggering follow.
    for (const QPointer<QWidget>& node : nodes_) {
        if (node)
            node->removeEventFilter(this);
    }
    nodes_.assign(nodes.begin(), nodes.end());
    for (QWidget* node : nodes)
        node->installEventFilter(this);
    follow();
}

std::vector<QRect> ChordRings::rings() const {
    std::vector<QRect> rects;
    for (const QPointer<QWidget>& node : nodes_) {
        // A deleted node reads as null here. isVisibleTo counts a node even before the window
        // itself is shown.
        if (node && node->isVisibleTo(parentWidget()))
            rects.push_back(node->geometry());
    }
    return rects;
}

bool ChordRings::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void ChordRings::follow() {
    const auto repaint = [this](const QRect& node) {
        update(node.translated(-pos()).adjusted(-kRingReach, -kRingReach, kRingReach, kRingReach));
    };
    // Must run before drawn_ is overwritten, or a moved ring would leave its old image.
    for (const QRect& r : drawn_)
        repaint(r);
    drawn_ = rings();
    for (const QRect& r : drawn_)
        repaint(r);
}

void ChordRings::paintEvent(QPaintEvent*) {
    if (drawn_.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kRingColour);
    pen.setWidth(kRingPenWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QRect& node : drawn_) {
        const QRectF ellipse =
            QRectF(node.translated(-pos())).adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap);
        painter.drawEllipse(ellipse);
    }
}

}  // namespace harmoval
