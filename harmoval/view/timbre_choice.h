#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "formats/sonavik_file.h"
#include "harmoval/sound/timbre.h"

class QAction;
class QMenu;

namespace app {
class ProgramWindow;
}
namespace gui {
class Messages;
}

namespace harmoval {

// The timbre of a Sonavik instrument as Sonavik plays it: its ten partials' amplitudes as its
// sliders give them, and its envelope for live notes (attack, decay and release, and the sustain
// as a share of the peak). A vibrato is left out: Harmoval's tones hold their tuning still. None
// when every partial is silent.
std::optional<sound::Timbre> sonavikTimbre(const formats::SonavikInstrument& instrument);

// «Klang ▸» in "&Lyt": the chords' built-in timbre (the default) or a Sonavik instrument's, chosen
// from the menu or by dropping a .sonavik file on the window, and whether the lessons play in it
// too («Spil lektionerne med denne klang», off until the pupil chooses it). The choice, with the
// instrument's own text (the file may move), is remembered between runs.
class TimbreChoice : public QObject {
    Q_OBJECT
  public:
    TimbreChoice(QWidget& form, const gui::Messages& messages);

    // What the held chord, the listening test and live play sound in.
    const sound::Timbre& timbre() const { return timbre_; }
    // What the lessons sound in: the built-in timbre unless the pupil chose this one for them.
    const sound::Timbre& lessonTimbre() const;
    // The chosen instrument's file name, empty for the built-in timbre.
    const QString& name() const { return name_; }

    // Takes a Sonavik file's timbre; a file that cannot be read or has no partials is refused
    // with a message, and the timbre stays as it was.
    bool open(const QString& path);
    void useBuiltIn();
    void setLessonsInTimbre(bool lessons);

    static bool isSonavikFile(const QString& path);
    void addMenu(app::ProgramWindow& window);
    QMenu* menu() const { return menu_; }

  signals:
    void changed();

  private:
    bool take(const formats::SonavikInstrument& instrument, const QString& name);
    void remember() const;
    void showChoice();

    QWidget& form_;
    const gui::Messages& messages_;
    sound::Timbre timbre_ = sound::builtInTimbre();
    sound::Timbre builtIn_ = sound::builtInTimbre();
    QString name_;
    std::string text_;  // the instrument's file text, as remembered
    bool lessons_ = false;
    QMenu* menu_ = nullptr;
    QAction* builtInAction_ = nullptr;
    QAction* chosenAction_ = nullptr;
    QAction* lessonsAction_ = nullptr;
};

}  // namespace harmoval
