/*
 * Each call opens a modal box on the stack and blocks until it closes, unless a callback set
 * beforehand takes the call instead.
 */
#include "gui/messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace gui {

Messages::Messages(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

void Messages::setRecorder(Recorder recorder) {
    recorder_ = std::move(recorder);
}

void Messages::show(const QString& text) const {
    show(title_, text);
}

void Messages::show(const QString& title, const QString& text) const {
    if (recorder_) {
        recorder_(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

void Messages::setAnswerer(Answerer answerer) {
    answerer_ = std::move(answerer);
}

int Messages::ask(const QString& text, const QStringList& answers) const {
    if (answerer_)
        return answerer_(title_, text, answers);
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::NoButton, parent_);
    // Same order as answers, so a button's index is its answer's, wherever the style places it.
    QList<QAbstractButton*> buttons;
    for (const QString& answer : answers)
        buttons.append(box.addButton(answer, QMessageBox::ActionRole));
    // front() and back() below need at least one button.
    if (buttons.isEmpty())
        return -1;
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    // Among several ActionRole buttons Qt finds no escape button itself, and Escape would do
    // nothing.
    box.setEscapeButton(buttons.back());
    box.exec();
    const int chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
    // An index of -1 counts as the last answer: 2 of three.
    return chosen < 0 ? static_cast<int>(buttons.size()) - 1 : chosen;
}

}  // namespace gui
