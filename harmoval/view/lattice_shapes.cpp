#include "harmoval/view/lattice_shapes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <mutex>
#include <utility>

#include "gui/look.h"

namespace harmoval {

namespace {

// A node as a screen reader sees it: a button, named by the window, whose press is the node's.
class NodeAccessible : public QAccessibleWidget {
  public:
    explicit NodeAccessible(NodeShape* node) : QAccessibleWidget(node, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            static_cast<NodeShape*>(widget())->press();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* nodeAccessible(const QString&, QObject* object) {
    if (auto* node = qobject_cast<NodeShape*>(object))
        return new NodeAccessible(node);
    return nullptr;
}

}  // namespace

NodeShape::NodeShape(QColor brush, QWidget* parent) : QWidget(parent), brush_(brush) {
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(nodeAccessible); });
    // The right button's context request is raised from the press itself, in a fixed order.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Reached by the keyboard only (the lattice decides which node Tab reaches); a click keeps
    // giving the focus to the slider, never to the node.
    setFocusPolicy(Qt::NoFocus);
}

void NodeShape::press() {
    emit pressed(Qt::LeftButton);
}

void NodeShape::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            press();
            break;
        case Qt::Key_Left:
            emit stepRequested(-1, 0);
            break;
        case Qt::Key_Right:
            emit stepRequested(1, 0);
            break;
        case Qt::Key_Up:
            emit stepRequested(0, 1);
            break;
        case Qt::Key_Down:
            emit stepRequested(0, -1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void NodeShape::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void NodeShape::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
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
    if (hasFocus()) {
        // The keyboard's place in the lattice: a frame in the highlight colour around the
        // ellipse, two pixels wide, so that it shows on the white C and at the corners of every
        // node, whatever its colour.
        constexpr int kFocusWidth = 2;
        QPen focusPen(palette().color(QPalette::Highlight), kFocusWidth);
        focusPen.setJoinStyle(Qt::MiterJoin);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(focusPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void NodeShape::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!dragScreenY_ || !(event->buttons() & Qt::LeftButton))
        return;
    const int pixelsUp = qRound(*dragScreenY_ - event->globalPosition().y());
    if (pixelsUp == 0)
        return;
    *dragScreenY_ -= pixelsUp;
    emit dragged(pixelsUp, event->modifiers() & Qt::ShiftModifier);
}

void NodeShape::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        dragScreenY_.reset();
}

void NodeShape::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    event->accept();
    if (button == Qt::LeftButton)
        dragScreenY_ = event->globalPosition().y();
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
