#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "formats/result_file.h"
#include "formats/task_file.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gui {
class Messages;
}

namespace app {

class FileMenu;

// How the window judged what the pupil set, for a task judged by the window's state (a pitch
// tuned, partials set by ear).
struct Judgement {
    int score = 0;
    int maxScore = 1;
    bool passed = false;
    QStringList answers;  // what the pupil set and how it was judged, one line each
    QString shown;        // the result in a sentence or two, as the band shows it
};

// The question band above the laid-out area while a task is open: the task's title and question,
// the pupil's name, the answer (one of the choices, a written text, or «Svar» on what the window
// shows), and once answered, the result and «Gem resultat…». A task is answered once: the score
// stands as the first answer made it.
class TaskBand final : public QWidget {
    Q_OBJECT

  public:
    using JudgeState = std::function<Judgement()>;

    // The band for task, judged by judge where the window's state is judged; files asks where a
    // result is saved, messages tells the pupil what is missing.
    TaskBand(formats::Task task, JudgeState judge, FileMenu& files, gui::Messages& messages,
             QWidget* parent = nullptr);

    const formats::Task& task() const { return task_; }
    // A button of the program's own before «Svar» («Hør målet»).
    QPushButton* addButton(const QString& caption, const QString& name,
                           std::function<void()> handler);
    static constexpr int kHeight = 96;

    // «Svar»: the answer judged and the result shown; refused with a message while the pupil's
    // name or the answer is missing. Whether it was judged.
    bool answer();
    bool answered() const { return result_.has_value(); }
    // The result of the answer; nothing before it.
    const std::optional<formats::TaskResult>& result() const { return result_; }
    // «Gem resultat…», and the saving itself; whether it was saved.
    void saveResultChosen();
    bool saveResultTo(const QString& path);

    // The result file's name the save dialog starts with: «aase-stem-tertsen-ren.opgave-resultat».
    QString suggestedResultName() const;
    static QString resultFilter();

  signals:
    void answeredTask();

  private:
    void buildAnswerRow(QWidget* row);
    void finish(int score, int maxScore, formats::Passed passed, const QStringList& answers,
                const QString& shown);

    formats::Task task_;
    JudgeState judge_;
    FileMenu& files_;
    gui::Messages& messages_;
    QElapsedTimer clock_;
    QLineEdit* name_ = nullptr;
    QLineEdit* written_ = nullptr;
    QButtonGroup* choices_ = nullptr;
    QPushButton* answerButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* outcome_ = nullptr;
    std::optional<formats::TaskResult> result_;
};

}  // namespace app
