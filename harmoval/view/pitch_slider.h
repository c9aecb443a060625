#pragma once

#include <QScrollBar>

namespace harmoval {

// The vertical scroll bar of one pitch class. It takes the keyboard focus and moves as the
// pupil's keys say: Up, Left and Page Up one step towards the minimum (the tone higher), Down,
// Right and Page Down one step towards the maximum, Home and End to the ends. A key that leaves
// the position where it is raises no change.
class PitchSlider : public QScrollBar {
    Q_OBJECT
  public:
    explicit PitchSlider(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace harmoval
