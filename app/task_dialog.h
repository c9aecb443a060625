#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/task_file.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;

namespace app {

// What a program offers the teacher in «Gem som opgave…».
struct TaskOffer {
    formats::TaskProgram program = formats::TaskProgram::harmoval;
    // Captions of lockableControls(program) and hideableControls(program), in their order.
    QStringList lockCaptions;
    QStringList hideCaptions;
    // The caption of the judging by the window's state (pitch or partials).
    QString stateJudgingCaption;
    // Harmoval: the names of pitch classes 2 ... 12, for the pitch judged.
    QStringList pitchClassNames;
};

// «Gem som opgave…»: the title, the question, the locks and how the answer is judged, starting
// from a proposal (the program's suggestions: for Harmoval the seven temperaments as the answers
// to choose among, the one shown as the right one).
class TaskDialog final : public QDialog {
    Q_OBJECT

  public:
    TaskDialog(TaskOffer offer, const formats::Task& proposal, QWidget* parent = nullptr);

    // The task as the fields say (its state left as the proposal's).
    formats::Task task() const;
    // What stops the task from being saved, in words; empty when nothing does.
    QString problem() const;

    void accept() override;

  private:
    TaskOffer offer_;
    formats::Task proposal_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* question_ = nullptr;
    std::vector<QCheckBox*> locks_;
    std::vector<QCheckBox*> hides_;
    QComboBox* judging_ = nullptr;
    QStackedWidget* details_ = nullptr;
    QPlainTextEdit* choices_ = nullptr;
    QSpinBox* rightChoice_ = nullptr;
    QComboBox* pitchClass_ = nullptr;
    QLineEdit* cents_ = nullptr;
    QLineEdit* tolerance_ = nullptr;
    QSpinBox* toleranceDb_ = nullptr;
};

}  // namespace app
