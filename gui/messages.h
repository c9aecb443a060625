#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace gui {

// The one way a window tells the pupil something: a modal message box with the application's
// title, no icon and a single OK button. A test puts a recorder in the box's place, so that a
// message is recorded instead of blocking the test on a modal dialog.
class Messages {
  public:
    // parent: the window the box is modal to (it must outlive this object); title: the box's
    // window title.
    Messages(QWidget* parent, QString title);

    using Recorder = std::function<void(const QString& title, const QString& text)>;
    // From now on show() hands its title and text to the recorder instead of opening the box; a
    // null recorder puts the box back.
    void setRecorder(Recorder recorder);

    // Shows text in the modal box and returns when the pupil has closed it (or hands it to the
    // recorder and returns at once).
    void show(const QString& text) const;
    // The same box under a title of its own ("Om Harmoval"), for what is no message of the
    // program's (the recorder gets that title).
    void show(const QString& title, const QString& text) const;

    // A question to the pupil with its answers as buttons (the first is the default, the last
    // what Escape and the close button choose): the index of the answer chosen. A test puts an
    // answerer in the box's place, which gets the title, the text and the answers.
    using Answerer =
        std::function<int(const QString& title, const QString& text, const QStringList& answers)>;
    void setAnswerer(Answerer answerer);
    int ask(const QString& text, const QStringList& answers) const;

    const QString& title() const { return title_; }

  private:
    QWidget* parent_;
    QString title_;
    Recorder recorder_;
    Answerer answerer_;
};

}  // namespace gui
