#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

#include "app/task_band.h"
#include "app/task_dialog.h"
#include "app/task_locks.h"
#include "formats/task_file.h"
#include "sonavik/engine/instrument.h"

class QWidget;

namespace app {
class FileMenu;
class ProgramWindow;
}  // namespace app
namespace gui {
class Messages;
}

namespace sonavik::editor {

// Sonavik's tasks: «Gem som opgave…» writes the instrument shown with the teacher's question,
// locks and judging; a task opened («Åbn», a drop or the command line) puts the window into its
// instrument, locks what it names and shows its question in the band above the laid-out area;
// «Resultater…» collects the class's results. For «Byg klangen efter gehør» the tone shown when
// the task is made is the target, and the pupil starts from the first partial alone.
class Tasks final {
    Q_DECLARE_TR_FUNCTIONS(sonavik::editor::Tasks)

  public:
    struct Window {
        QWidget& form;  // the laid-out form, whose controls the locks find by their names
        const Instrument& document;
        // Puts an instrument into the window as a file opened does (the steps before forgotten).
        std::function<void(const formats::SonavikInstrument&)> open;
        // Plays the melody with the partial sliders at these positions.
        std::function<void(const std::array<int, 10>& sine, const std::array<int, 10>& cosine)>
            play;
    };
    using AskTask = std::function<std::optional<formats::Task>(const app::TaskOffer& offer,
                                                               const formats::Task& proposal)>;

    Tasks(Window window, app::ProgramWindow& shell, app::FileMenu& files, gui::Messages& messages);

    // «Gem som opgave…» and «Resultater…» in "&Filer" («Åbn» opens tasks as well).
    void addMenuEntries();
    void setAskTask(AskTask ask) { ask_ = std::move(ask); }
    app::FileMenu& menu() { return files_; }

    // Opens the task at path, whose bytes are read already: a file that does not read, or a task
    // of Harmoval, is refused with a message and the window keeps its state. Whether it opened.
    bool open(const QString& path, const QByteArray& bytes);
    void saveChosen();
    bool saveTo(const QString& path, const formats::Task& task);
    void showResults();

    formats::Task proposal() const;
    app::TaskOffer offer() const;
    // A partials task judged on the sliders shown.
    app::Judgement judge() const;
    app::TaskBand* band() const { return band_; }

  private:
    void lockControls(const formats::Task& task);

    Window window_;
    app::ProgramWindow& shell_;
    app::FileMenu& files_;
    gui::Messages& messages_;
    AskTask ask_;
    app::TaskBand* band_ = nullptr;
    app::TaskLocks locks_;
};

}  // namespace sonavik::editor
