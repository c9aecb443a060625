#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "audio/sound_player.h"
#include "gui/messages.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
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
class ProgramWindow;
}

namespace harmoval {

class ChordRings;
class EarTraining;

// Harmoval's one window: the lattice of roots, thirds and fifths, the temperament buttons, the
// readout row, the key buttons, the lesson buttons and the arrangement switch.
//
// The window's named operations are plain member functions; they run in the orders the
// program has always kept, and several of them depend on the captions that hold state: the
// temperament's name in lbStemning and the arrangement in kromkvint. The lattice, the readout row
// and the lessons' view of the window are parts of their own.
//
// The listening lessons run their steps on Timer3 and read the key, the note names, the
// temperament's name and the tuning from the window as each step runs (WindowLessonHost).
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

    // The tuning as it stands, the selection and the chosen key (read-only views).
    const TuningState& tuning() const { return tuning_; }
    int selectedColumn() const { return selectedColumn_; }
    int selectedRow() const { return selectedRow_; }
    int keyColumn() const { return keyColumn_; }

    // What the ear training (the listening test, the held chord, the compared temperament) uses
    // of the window: the lattice, the note names, the sample rate, the player (which stops a held
    // chord before anything else sounds) and the rings of a sounding chord.
    EarTraining& earTraining() { return *earTraining_; }
    const Lattice& lattice() const { return lattice_; }
    std::int32_t chordSampleRate() const { return lessonHost_->sampleRate(); }
    // Whether the lessons play the tuning's exact frequencies rather than their whole hertz (off
    // unless the pupil chooses it); counts from the next lesson's start.
    void setExactLessonFrequencies(bool exact) { lessonHost_->setExactFrequencies(exact); }
    bool exactLessonFrequencies() const { return lessonHost_->exactFrequencies(); }
    audio::SoundPlayer& soundPlayer();
    void ringChord(const std::vector<int>& notes, bool triad);
    void clearChordRings();

    // The menus of the window on the desktop: the tuning to and from Scala files, the last sound
    // as WAV, About, the ear training's commands ("&Lyt") and after them "Stop lyden" (Esc),
    // enabled while a sound plays.
    void addMenus(app::ProgramWindow& window);
    // The Scala files and the WAV export; null until addMenus.
    TuningFile* tuningFile() const { return file_.get(); }
    // Imports a Scala scale (from the command line); whether it was taken.
    bool openFile(const QString& path);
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
    void restenCent();
    void IndlaesFrek();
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

    // The temperament's name and where it stands.
    void setTemperamentCaption(const QString& caption, int left);

    // State of the tuning and of the lattice.
    TuningState tuning_;
    int selectedColumn_ = 14;  // 14: no node selected
    int selectedRow_ = 1;
    int selectedPenWidth_ = 0;
    int normalPenWidth_ = 0;
    int keyColumn_ = 0;
    int ownTuningCaptionLeft_ = 0;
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
    std::unique_ptr<HeardSounds> heard_;
    std::unique_ptr<TuningFile> file_;
};

}  // namespace harmoval
