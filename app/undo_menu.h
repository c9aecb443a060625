#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class QAction;
class QUndoStack;
class QWidget;

namespace app {

class ProgramWindow;

// "&Rediger" in a program window's menu bar, over the program's undo stack: «Fortryd <step>»
// (Ctrl+Z) and «Gentag <step>» (Ctrl+Shift+Z and Ctrl+Y), each naming the step it would take back
// or make again (a QUndoCommand's text(), in the user's language). A command is disabled while
// there is nothing to undo or redo, and while a sound plays: a step taken back under a sound would
// run the window's handlers under the one that plays.
//
// Usage: the window owns a QUndoStack, pushes one command per step the pupil makes, and calls
// setSoundRunning from its player's running report.
class UndoMenu final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(app::UndoMenu)

  public:
    // Adds "&Rediger" to window's menu bar (after the menus made before it, before "&Hjælp").
    // stack must outlive the menu.
    UndoMenu(ProgramWindow& window, QUndoStack& stack);

    // "&Rediger" in the user's language.
    static QString caption();

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // While running, neither command can be chosen; afterwards they are as the stack says.
    void setSoundRunning(bool running);

  private:
    void update();

    QUndoStack& stack_;
    // The menu may go before the stack does (as the window's children go).
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
    bool soundRunning_ = false;
};

// A step that a pupil makes on one control in one go, which the undo stack keeps as one step
// however many values it passes through: a held slider drag, a held arrow button of a scroll bar,
// a run of arrow-key (or Page, Home, End) steps on the focused control.
//
// A run ends, and the control's next change begins a new undo step, when
//  - the mouse button is let go over the control (so each drag and each click is a step),
//  - the control loses the keyboard focus,
//  - anything else changes the stack's index: another step pushed, an undo or a redo.
// Steps of two controls never merge. There is no timeout: two runs of arrow keys on one focused
// control with nothing in between are one step.
class RunStep : public QUndoCommand {
  public:
    // text: the step's name as the menu shows it after «Fortryd » («deltone 3, sinus»).
    explicit RunStep(const QString& text) { setText(text); }

    int id() const final { return kId; }
    bool mergeWith(const QUndoCommand* other) final;

  protected:
    // Makes this step lead from its own state before to later's state after: later (a step of
    // the same run, already done) is then dropped by the stack. Undoing this step must then undo
    // both.
    virtual void absorb(const RunStep& later) = 0;

  private:
    friend class StepRuns;
    static constexpr int kId = 0x5275;  // any fixed id: the run decides what merges
    int run_ = -1;
};

// Pushes the steps of watched controls onto an undo stack, grouped into runs as RunStep says.
class StepRuns final : public QObject {
  public:
    // stack must outlive this object.
    explicit StepRuns(QUndoStack& stack, QObject* parent = nullptr);

    // Watches control for the ends of its runs (mouse release, focus out).
    void watch(QWidget* control);

    // Pushes step (owned by the stack from now on), made by control, onto the stack: it runs
    // redo() at once, and merges into the step before it when that step is of the same run.
    void push(QWidget* control, RunStep* step);

    // Ends the run that goes on now, if any.
    void endRun() { runGoesOn_ = false; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QUndoStack& stack_;
    QPointer<QWidget> control_;
    int run_ = 0;
    bool runGoesOn_ = false;
    bool pushing_ = false;
};

}  // namespace app
