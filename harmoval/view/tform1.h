#pragma once

#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/undo_menu.h"
#include "audio/sound_player.h"
#include "gui/messages.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "harmoval/model/tuning_document.h"
#include "harmoval/sound/lessons.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lesson_host.h"
#include "harmoval/view/readout.h"
#include "harmoval/view/tuning_file.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QFrame;

namespace app {
class PictureMenu;
class ProgramWindow;
}  // namespace app

namespace harmoval {

class ChordRings;
class EarTraining;
class LivePlay;
class MidiOutputMenu;
class RoughnessLayer;
class TimbreChoice;
class Tasks;

// Harmoval's one window: the lattice of roots, thirds and fifths, the temperament buttons, the
// readout row, the key buttons, the lesson buttons and the arrangement switch.
//
// The window's named operations are plain member functions; they run in the orders the
// program has always kept, and several of them depend on the captions that hold state: the
// temperament's name in lbStemning and the arrangement in kromkvint. The lattice, the readout row
// and the lessons' view of the window are parts of their own.
//
// What the pupil makes lives in the tuning document, which the widgets show; the ear training,
// the lessons and the files read it. The listening lessons run their steps on Timer3 and read the
// key, the note names, the temperament's name and the tuning as each step runs
// (WindowLessonHost). A slider's run, a temperament, a key and an imported scale are one undo step
// each ("&Rediger").
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // The application's title, which is also the title of its message boxes.
    static const QString kApplicationTitle;
    // The window's caption: "Harmoval: Lyt til dur-treklange i forskellige stemninger!", 59
    // blanks and the credit.
    static const QString kWindowCaption;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's messages to the pupil, titled with the application title: a modal box with
    // an OK button, or a test's recorder.
    gui::Messages& messages() { return messages_; }

    // What plays the lessons' chords: by default the SDL2 player, which keeps the window painting
    // and holds the pupil's input until each chord has been heard. Tests put their own here
    // (never while a sound plays); null puts the default back.
    void setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player);

    // Stops the sound that plays now, as Esc does during a sound (for a menu command "Stop
    // lyden"); what follows a sound's end follows at once. Does nothing when no sound plays.
    void stopSound();
    // "Stop lyden" enabled while anything sounds or is to sound: a chord, a lesson between its
    // chords, the held chord; the lesson timer and the held chord tell when they change.
    void updateStopSound();

    // The document the window shows, and read-only views of it: the tuning as it stands, the
    // selection and the chosen key.
    const TuningDocument& document() const { return document_; }
    const TuningState& tuning() const { return document_.tuning(); }
    int selectedColumn() const { return document_.selectedColumn(); }
    int selectedRow() const { return document_.selectedRow(); }
    int keyColumn() const { return document_.keyColumn(); }

    // The steps the pupil made, for undo and redo.
    QUndoStack& undoStack() { return undo_; }

    // The listening test, the held chord and the compared temperament.
    EarTraining& earTraining() { return *earTraining_; }
    const Lattice& lattice() const { return lattice_; }
    std::int32_t chordSampleRate() const { return lessonHost_->sampleRate(); }
    // Whether the lessons play the tuning's exact frequencies rather than their whole hertz (off
    // unless the pupil chooses it); counts from the next lesson's start.
    void setExactLessonFrequencies(bool exact) { lessonHost_->setExactFrequencies(exact); }
    bool exactLessonFrequencies() const { return lessonHost_->exactFrequencies(); }
    audio::SoundPlayer& soundPlayer();

    // The menus of the window on the desktop: the tuning to and from Scala files, the last sound
    // as WAV, About, "&Rediger" with undo and redo, the ear training's commands ("&Lyt") and
    // after them "Stop lyden" (Esc), enabled while a sound plays.
    void addMenus(app::ProgramWindow& window);
    // The Scala files and the WAV export; null until addMenus.
    TuningFile* tuningFile() const { return file_.get(); }
    // Imports a Scala scale, opens a task or takes a Sonavik instrument's timbre (from the command
    // line); whether it was taken.
    bool openFile(const QString& path);
    // «MIDI-udgang ▸»: the tuning and the notes on another instrument; null until addMenus.
    MidiOutputMenu* midiOutput() const { return midiOutput_.get(); }
    // The teacher's tasks; null until addMenus.
    Tasks* tasks() const { return tasks_.get(); }
    // A task's state shown as the window's own; the steps made before are forgotten.
    void showTaskState(const TuningDocument::Snapshot& state, bool fifthArrangement);
    // "Eksportér billede…" and "Udskriv…"; null until addMenus.
    app::PictureMenu* pictureMenu() const { return pictures_.get(); }
    // Every sound the window plays passes through here; it keeps the last chord or lesson.
    HeardSounds& heardSounds() { return *heard_; }

  private:
    // Creates every control at its laid-out place with its first caption.
    void createControls();
    void createLattice();
    void createReadoutPanel();
    void createKeyRow();
    void createTemperamentButtons();
    void createLessonButtons();
    void createArrangementSwitch();

    // Start-up, run once from the constructor.
    void FormCreate();

    // The named operations.
    void BTnavngivning();
    void BTplacering();
    void scrolTILcent();
    void opdaterLabel();
    void centTILnode();
    void tegnRenStreg();
    void nodetykkelse();
    void focus();
    void tonemark();
    void Timer1Timer();
    void Timer2Timer();

    // Presses on the lattice nodes.
    void knapMouseDown(int column, int row);  // the nodes of the eleven movable pitch classes
    void knapCMouseDown();                    // the four nodes of the fixed C
    void knap12ContextPopup();

    // The change handler of the slider of pitch class k (sb2Change ... sb12Change).
    void sbChange(int k);

    // Runs change as one undo step named text (none when it changed nothing).
    void asStep(const QString& text, const std::function<void()>& change);
    // The window as the document's snapshot says (an undo or a redo).
    void showSnapshot(const TuningDocument::Snapshot& snapshot);
    // An imported scale taken as the pupil's own tuning (one step).
    void takeTuning(const SliderPositions& positions, const QString& path);

    // The temperament buttons.
    void pytClick();
    void renClick();
    void praetClick();
    void tolvinClick();
    void werck1Click();
    void werck3Click();
    void ligeClick();
    void applyPreset(Preset preset);

    // The readout-mode buttons.
    void rbFreClick();
    void rbCentClick();
    void rbtertsClick();
    void rbkvintClick();

    void kromkvintClick();

    // The lesson buttons and the lesson timer's tick.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Timer3Timer();

    // The accessible name of pitch class k's slider, from its position: "E: 13,65 cent under
    // ligesvævende".
    void nameSlider(int k);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Quitting keeps an own tuning (TuningFile::keepOwnTuning), so nothing made by hand is lost.
    void closeEvent(QCloseEvent* event) override;

    // The temperament's name (as the core names it) and where it stands.
    void setTemperamentCaption(std::string_view name, int left);
    // The document's temperament name in lbStemning at its Left.
    void showTemperamentCaption();
    // The selected node drawn and named as the document has it.
    void showSelection();

    // What the pupil makes.
    TuningDocument document_;
    QUndoStack undo_{this};
    app::StepRuns runs_{undo_};
    app::UndoMenu* undoMenu_ = nullptr;  // once the menus are there
    // While a step runs (a temperament, an imported scale), the sliders it moves make no steps
    // of their own.
    bool makingStep_ = false;

    // How the lattice draws.
    int selectedPenWidth_ = 0;
    int normalPenWidth_ = 0;
    IndexedTable<QString, 1, 2> hintTexts_;

    // The lattice's nodes, rails and lines, and the controls under its columns.
    Lattice lattice_;
    Readout readout_{lattice_, *this};
    ChordRings* chordRings_ = nullptr;
    // The pitch sliders, found by BTnavngivning.
    IndexedTable<QScrollBar*, kFirstSliderPitchClass, kLastSliderPitchClass> sliders_{};

    // The single controls the operations use.
    QFrame* Panel1_ = nullptr;
    QLabel* plFlytMedPil_ = nullptr;
    QLabel* lbStemning_ = nullptr;
    QLabel* DuHoer_ = nullptr;
    QPushButton* kromkvint_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;

    gui::Messages messages_{this, kApplicationTitle};
    // Made once the controls they use exist.
    std::unique_ptr<WindowLessonHost> lessonHost_;
    std::unique_ptr<sound::ListeningLessons> lessons_;
    // Made last, once the window stands; told of every change of what a held chord plays.
    std::unique_ptr<EarTraining> earTraining_;
    QAction* stopSoundAction_ = nullptr;  // once the menus are there
    // Whether a sound plays now (a drop of a file waits for its end).
    bool soundRunning_ = false;
    // The player (the default one for null) as the window plays through it: "Stop lyden" enabled
    // while it plays.
    std::unique_ptr<audio::SoundPlayer> watchedPlayer(std::unique_ptr<audio::SoundPlayer> player);
    void soundingChanged();
    // The beats and deviations in the nodes' tooltips, and the ear training told of them.
    void updateIntervalTips();
    // A held chord and held keys sound on in the new timbre.
    void timbreChanged();
    std::unique_ptr<HeardSounds> heard_;
    std::unique_ptr<TuningFile> file_;
    std::unique_ptr<app::PictureMenu> pictures_;
    // Before the live keys, whose MIDI input plays through it until it has gone.
    std::unique_ptr<MidiOutputMenu> midiOutput_;
    std::unique_ptr<LivePlay> live_;
    std::unique_ptr<Tasks> tasks_;
    TimbreChoice* timbre_ = nullptr;       // «Klang»
    RoughnessLayer* roughness_ = nullptr;  // «Vis ruhed»
};

}  // namespace harmoval
