#include "harmoval/view/lattice_shapes.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "gui/look.h"

namespace harmoval {

NodeShape::NodeShape(QColor brush, QWidget* parent) : QWidget(parent), brush_(brush) {
    // The right button's context request is raised from the press itself, in a fixed order.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void NodeShape::setPenWidth(int width) {
    if (width == penWidth_)
        return;
    penWidth_ = width;
    update();
}

void NodeShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(gui::style::kWindowText, penWidth_));
    painter.setBrush(brush_);
    // The outline stays inside the shape's rectangle, however wide it is.
    const qreal inset = penWidth_ / 2.0;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void NodeShape::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    event->accept();
    emit pressed(button);
    if (button == Qt::RightButton)
        emit contextMenuRequested();
}

RailShape::RailShape(QColor fill, QColor outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline) {}

void RailShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(outline_, 1));
    painter.setBrush(fill_);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

ReferenceLines::ReferenceLines(std::vector<int> rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ReferenceLines::paintEvent(QPaintEvent*) {
    ++paintCount_;
    QPainter painter(this);
    QPen pen(gui::style::kRed, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (int row : rows_) {
        painter.drawLine(QPointF(0.5, row + 0.5), QPointF(width() - 0.5, row + 0.5));
    }
}

}  // namespace harmoval
