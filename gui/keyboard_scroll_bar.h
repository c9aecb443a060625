#pragma once

#include <QScrollBar>
#include <QString>
#include <functional>

namespace gui {

// A scroll bar that the pupil moves with the keyboard, as every slider of the programs is.
//  - It takes the keyboard focus, by a click as by Tab (scroll bars take none by default).
//  - It shows no context menu (the scroll bar's own one is English, with "Scroll here", "Top"
//    and "Bottom", and no way to move a value the program understands).
//  - On a vertical bar Left acts as Up (a step towards the minimum) and Right as Down (a step
//    towards the maximum); Qt would reverse them. On a horizontal bar Left steps towards the
//    minimum and Right towards the maximum, as the thumb moves (Qt reverses these too). Page Up
//    and Page Down step by a page, Home and End go to the ends.
// A key that leaves the value where it is (at an end) raises no valueChanged.
class KeyboardScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    KeyboardScrollBar(Qt::Orientation orientation, QWidget* parent);

    // A bar that shows no figure can give it as its tooltip and accessible description, kept
    // with every change of the value, a program's own included (an undo, a file): figure makes
    // the text of a value ("250 %").
    void setValueFigure(std::function<QString(int)> figure);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void sliderChange(SliderChange change) override;
    // The style draws no focus on a scroll bar: with the focus, a frame in the highlight colour
    // lies inside the bar's edge, so that a pupil on the keyboard sees which bar the arrows move.
    void paintEvent(QPaintEvent* event) override;

  private:
    void showFigure();
    std::function<QString(int)> figure_;
};

}  // namespace gui
