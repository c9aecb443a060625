/*
 * Adds a one-line label below a window's present content, at most once per run, and picks the
 * window to carry it. The window's height before growing becomes the label's top, and the window
 * then grows by the label's height. From there an event filter on the window keeps the label as
 * wide as it.
 */
#include "gui/no_sound_note.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include "gui/look.h"

namespace gui {
namespace {

// The note's line, 20 px high, under the laid-out area; it follows the window's width.
class NoteLine final : public QLabel {
  public:
    NoteLine(QWidget* window, int top)
        : QLabel(QCoreApplication::translate(
                     "gui::NoSoundNote",
                     "Der blev ikke fundet nogen lydenhed, så programmet kører uden lyd."),
                 window),
          top_(top) {
        setObjectName(QStringLiteral("noSoundNote"));
        setFont(style::font(12));
        setIndent(8);
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setGeometry(0, top_, window->width(), kHeight);
        window->installEventFilter(this);
    }

    static constexpr int kHeight = 20;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the window handle its own resize as well.
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(0, top_, parentWidget()->width(), kHeight);
        return false;
    }

  private:
    int top_;
};

}  // namespace

bool showNoSoundNoteOnce(QWidget* window) {
    static bool shown = false;
    // A null window leaves the flag unset, so a later call can still show the note.
    if (shown || !window)
        return false;
    shown = true;
    const QSize laidOut = window->size();
    // Equal limits mean a fixed size, which resize() could not exceed; setFixedSize moves both
    // limits along.
    const bool fixed = window->minimumSize() == window->maximumSize();
    auto* note = new NoteLine(window, laidOut.height());
    const QSize grown(laidOut.width(), laidOut.height() + NoteLine::kHeight);
    if (fixed)
        window->setFixedSize(grown);
    else
        window->resize(grown);
    // A child added to a window already visible stays hidden until it is shown.
    note->show();
    return true;
}

QWidget* mainWindowForNote() {
    // The active window may be a dialog, whose type is not Qt::Window; then the visible top-level
    // windows are searched.
    if (QWidget* active = QApplication::activeWindow();
        active && active->windowType() == Qt::Window)
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    }
    return nullptr;
}

}  // namespace gui
