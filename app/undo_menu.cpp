/*
 * Gives a window its undo and redo commands and gathers the steps of one control into a single
 * undo step. UndoMenu refreshes both commands whenever the stack or the sound state changes.
 * StepRuns stamps each step it pushes with a run number, and mergeWith joins steps that share a
 * number. A run ends when another control pushes, the mouse is released, the focus is lost or the
 * stack moves for another reason.
 */
#include "app/undo_menu.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

#include "app/program_window.h"

namespace app {
namespace {

// A step's name as a menu entry shows it: an ampersand in it is a letter, not a mnemonic.
QString menuText(const QString& command, const QString& step) {
    if (step.isEmpty())
        return command;
    return command + QLatin1Char(' ') +
           QString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

QString UndoMenu::caption() {
    return tr("&Rediger");
}

UndoMenu::UndoMenu(ProgramWindow& window, QUndoStack& stack) : QObject(&window), stack_(stack) {
    QMenu* menu = window.menu(caption());
    undo_ = menu->addAction(QString());
    undo_->setObjectName(QStringLiteral("undo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = menu->addAction(QString());
    redo_->setObjectName(QStringLiteral("redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, &stack_, &QUndoStack::undo);
    connect(redo_, &QAction::triggered, &stack_, &QUndoStack::redo);
    connect(&stack_, &QUndoStack::indexChanged, this, &UndoMenu::update);
    connect(&stack_, &QUndoStack::undoTextChanged, this, &UndoMenu::update);
    connect(&stack_, &QUndoStack::redoTextChanged, this, &UndoMenu::update);
    connect(&stack_, &QUndoStack::canUndoChanged, this, &UndoMenu::update);
    connect(&stack_, &QUndoStack::canRedoChanged, this, &UndoMenu::update);
    // Both actions were added without a text, so they are filled in here before any signal
    // arrives.
    update();
}

void UndoMenu::setSoundRunning(bool running) {
    soundRunning_ = running;
    update();
}

void UndoMenu::update() {
    if (undo_ == nullptr || redo_ == nullptr)
        return;
    undo_->setText(menuText(tr("Fortryd"), stack_.undoText()));
    redo_->setText(menuText(tr("Gentag"), stack_.redoText()));
    undo_->setEnabled(stack_.canUndo() && !soundRunning_);
    redo_->setEnabled(stack_.canRedo() && !soundRunning_);
}

// The earlier step absorbs the later one, so one undo takes back both; a negative run number never
// merges.
bool RunStep::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const RunStep*>(other);
    if (later == nullptr || later->run_ != run_ || run_ < 0)
        return false;
    absorb(*later);
    return true;
}

StepRuns::StepRuns(QUndoStack& stack, QObject* parent) : QObject(parent), stack_(stack) {
    // Whatever moves the stack but a step of the run (an undo, a redo, another step) ends it.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        if (!pushing_)
            endRun();
    });
}

void StepRuns::watch(QWidget* control) {
    control->installEventFilter(this);
}

void StepRuns::push(QWidget* control, RunStep* step) {
    if (!runGoesOn_ || control_ != control) {
        ++run_;
        control_ = control;
    }
    // Set before the push, because the stack tries the merge during it and deletes a step that was
    // merged.
    step->run_ = run_;
    // The push itself changes the index, and without this flag the handler above would end the run
    // at every step.
    pushing_ = true;
    stack_.push(step);
    pushing_ = false;
    runGoesOn_ = true;
}

bool StepRuns::eventFilter(QObject* watched, QEvent* event) {
    // Events of other watched controls leave the run alone, and no event is held back from its
    // control.
    if (watched == control_ &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusOut))
        endRun();
    return QObject::eventFilter(watched, event);
}

}  // namespace app
