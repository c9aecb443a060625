#include "gui/keyboard_scroll_bar.h"

#include <QKeyEvent>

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

}  // namespace gui
