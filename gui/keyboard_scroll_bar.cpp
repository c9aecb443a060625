#include "gui/keyboard_scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace gui {

KeyboardScrollBar::KeyboardScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void KeyboardScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's scroll bars invert their keys: on a horizontal bar Left would step towards the
    // maximum. The thumb follows the arrow here: Left towards the minimum, Right towards the
    // maximum, whichever way the bar lies.
    {
        switch (event->key()) {
            case Qt::Key_Left:
                triggerAction(SliderSingleStepSub);
                event->accept();
                return;
            case Qt::Key_Right:
                triggerAction(SliderSingleStepAdd);
                event->accept();
                return;
            default:
                break;
        }
    }
    QScrollBar::keyPressEvent(event);
}

void KeyboardScrollBar::setValueFigure(std::function<QString(int)> figure) {
    figure_ = std::move(figure);
    showFigure();
}

void KeyboardScrollBar::sliderChange(SliderChange change) {
    QScrollBar::sliderChange(change);
    if (change == SliderValueChange)
        showFigure();
}

void KeyboardScrollBar::showFigure() {
    if (!figure_)
        return;
    const QString text = figure_(value());
    setToolTip(text);
    setAccessibleDescription(text);
}

void KeyboardScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Two pixels wide, inside the bar: a neighbour drawn over its edge cannot hide it.
    constexpr int kMarkWidth = 2;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), kMarkWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(kMarkWidth / 2.0, kMarkWidth / 2.0, -kMarkWidth / 2.0,
                                             -kMarkWidth / 2.0));
}

}  // namespace gui
