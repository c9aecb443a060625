#include "gui/messages.h"

#include <QMessageBox>
#include <utility>

namespace gui {

Messages::Messages(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

void Messages::setRecorder(Recorder recorder) {
    recorder_ = std::move(recorder);
}

void Messages::show(const QString& text) const {
    if (recorder_) {
        recorder_(title_, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace gui
