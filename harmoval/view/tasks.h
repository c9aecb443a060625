#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/task_band.h"
#include "app/task_dialog.h"
#include "app/task_locks.h"
#include "formats/task_file.h"
#include "harmoval/model/tuning_document.h"

class QWidget;

namespace app {
class FileMenu;
class ProgramWindow;
}  // namespace app
namespace gui {
class Messages;
}

namespace harmoval {

// Harmoval's tasks: «Gem som opgave…» writes the tuning shown with the teacher's question, locks
// and judging; a task opened (its file on the command line, dropped, or «Åbn opgave…») puts the
// window into its state, locks and hides what it names and shows its question in the band above
// the laid-out area; «Resultater…» collects the class's results.
class Tasks final {
    Q_DECLARE_TR_FUNCTIONS(harmoval::Tasks)

  public:
    struct Window {
        QWidget& form;  // the laid-out form, whose controls the locks find by their names
        const TuningDocument& document;
        // Shows a task's state as the window's own (the steps made before are forgotten).
        std::function<void(const TuningDocument::Snapshot& state, bool fifthArrangement)> show;
    };
    // The teacher's dialog; tests replace it. Nothing when cancelled.
    using AskTask = std::function<std::optional<formats::Task>(const app::TaskOffer& offer,
                                                               const formats::Task& proposal)>;

    Tasks(Window window, app::ProgramWindow& shell, app::FileMenu& files, gui::Messages& messages);
    ~Tasks();

    // «Gem som opgave…», «Åbn opgave…» and «Resultater…» in "&Filer".
    void addMenuEntries();
    void setAskTask(AskTask ask) { ask_ = std::move(ask); }

    // Whether path names a task file (by its extension), which open() takes.
    static bool isTaskPath(const QString& path);
    // Opens the task at path: a file that does not read, or a task of Sonavik, is refused with a
    // message and the window keeps its state. Whether it was opened.
    bool open(const QString& path);
    void openChosen();
    // «Gem som opgave…»: the dialog, then the file.
    void saveChosen();
    bool saveTo(const QString& path, const formats::Task& task);
    void showResults();

    // The task the window's state makes with the teacher's texts: its state, and the proposal the
    // dialog starts from (the seven temperaments to choose among, the one shown as the right one;
    // the pure third above C to tune).
    formats::Task proposal() const;
    formats::HarmovalTaskState state() const;
    // A pitch task judged on the tuning shown.
    app::Judgement judge() const;
    app::TaskOffer offer() const;

    // The file dialogs it asks through (the window's "&Filer").
    app::FileMenu& menu() { return files_; }
    // The band of the task open now; null when none is.
    app::TaskBand* band() const { return band_; }

  private:
    void lockAndHide(const formats::Task& task);

    Window window_;
    app::ProgramWindow& shell_;
    app::FileMenu& files_;
    gui::Messages& messages_;
    AskTask ask_;
    app::TaskBand* band_ = nullptr;
    app::TaskLocks locks_;
};

}  // namespace harmoval
