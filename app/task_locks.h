#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

// The controls a task locks or hides. A locked control stays where it is and shows its value, but
// takes no mouse, no keys and no focus (it is disabled), a text field no typing either (it is
// read-only as well), and a screen reader can neither press it nor set its value or its text: a
// slider's accessible value and a field's text are refused, which Qt would otherwise let through
// a disabled control. Its tooltip and accessible description say why.
namespace app {

bool isLockedControl(const QWidget& control);

// The controls one task locked and hid, given back as they were when the task is closed.
class TaskLocks {
  public:
    TaskLocks() = default;
    TaskLocks(const TaskLocks&) = delete;
    TaskLocks& operator=(const TaskLocks&) = delete;
    ~TaskLocks() { releaseAll(); }

    void lock(QWidget& control, const QString& why);
    // Hidden for the task: not shown, and so not read by a screen reader either.
    void hide(QWidget& control);
    void releaseAll();

  private:
    struct Before {
        QPointer<QWidget> control;
        bool enabled;
        bool visible;
        bool readOnly;
        QString toolTip;
        QString description;
    };
    void remember(QWidget& control);
    std::vector<Before> before_;
    // Keeps hidden controls hidden when the window's own code shows them again (Harmoval shows the
    // temperament's name whenever it names one).
    std::unique_ptr<QObject> keepHidden_;
};

}  // namespace app
