#include "harmoval/view/pitch_slider.h"

#include <QKeyEvent>

namespace harmoval {

PitchSlider::PitchSlider(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // Scroll bars take no focus by default; these are moved by the keyboard only.
    setFocusPolicy(Qt::StrongFocus);
    // The scroll bar's own menu (English, with "Top" and "Bottom") is no way to move a tone.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PitchSlider::keyPressEvent(QKeyEvent* event) {
    // Qt reverses Left and Right on a vertical scroll bar; here they follow Up and Down.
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
            QScrollBar::keyPressEvent(event);
    }
}

}  // namespace harmoval
