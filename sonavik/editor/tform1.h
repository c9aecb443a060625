#pragma once

#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "formats/sonavik_file.h"
#include "gui/messages.h"
#include "platform/indexed_table.h"
#include "sonavik/editor/document_step.h"
#include "sonavik/editor/fold_layout.h"
#include "sonavik/editor/melody_playback.h"
#include "sonavik/editor/observed_player.h"
#include "sonavik/engine/instrument.h"
#include "sonavik/engine/melody_ahead.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/synth_state.h"

class QAction;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace app {
class ProgramWindow;
class StepRuns;
class UndoMenu;
}  // namespace app

namespace sonavik {
struct RecordedTone;
}

namespace live {
struct RecordedNote;
}

namespace sonavik::editor {

class AnalysisWindow;
class InstrumentFile;
class Tasks;
class MelodyTable;
class PartialGrid;

// Sonavik's one window: the partials box with its sliders, spectrum line and presets, the
// envelope box, the melody box, the frequency-modulation box, the volume slider, the sample-rate
// button and the big "SPIL!" button.
//
// The window shows the instrument document and runs the program's named operations as plain
// member functions: what the pupil types or moves goes into the document, and the engine reads the
// document, never the widgets. The partial grid, the melody table and the fold layout are parts
// of their own; the engine's start-up calls the window's own steps through StartUpSteps.
class TForm1 : public QWidget, private BuiltInMelodyWindow {
    Q_OBJECT
  public:
    // The application's title, which is also the title of its message boxes.
    static const QString kApplicationTitle;
    // The window's caption: the application's title, "Sonavik".
    static const QString kWindowCaption;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where the window's messages to the pupil go (tests attach a recorder).
    gui::Messages& messages() { return messages_; }

    // What plays the melodies: by default the SDL2 player, which keeps the window painting and
    // holds the pupil's input until the melody has been heard. Tests put their own here (never
    // while a sound plays); null puts the default back.
    void setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player);

    // Stops the sound that plays now, or cancels the melody's rendering, as Esc does meanwhile
    // (for a menu command "Stop lyden"); what follows a sound's end follows at once. Does
    // nothing when neither runs.
    void stopSound();

    // The caption of Label9 while a rendering has taken longer than kProgressAfterMs, for the
    // share done (0 ... 100 percent).
    static QString progressCaption(int percent);
    static constexpr int kProgressAfterMs = MelodyPlayback::kProgressAfterMs;

    const SynthState& state() const { return document_.state; }
    // What the window shows: the texts, the sliders, the captions and the state.
    const Instrument& document() const { return document_; }

    // For the tone panel beside the window: the separator the fields are read with, the player as
    // it plays (its images and its position), and the current melody played with one partial
    // alone, from a copy of the state as "SPIL!" would read the fields.
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    ObservedPlayer& observedPlayer() { return observed_; }
    void playPartialAlone(int partial);

  signals:
    // Something the tone panel shows may have changed: a slider, a fold, the sample rate, the
    // vibrato mode, the note count or the text of a note, envelope or vibrato field.
    void toneChanged();

  public:
    // The menus of the window on the desktop: the instrument file, the melody as WAV, About, and
    // "&Lyd" with "Stop lyden" (Esc), enabled while a melody is computed or plays.
    void addMenus(app::ProgramWindow& window);
    // The pupil's steps on the document, which "Rediger" takes back and makes again.
    QUndoStack& undoStack() { return undoStack_; }
    // The instrument file and its menu entries; null until addMenus.
    InstrumentFile* instrumentFile() const { return file_.get(); }
    // The teacher's tasks; null until addMenus.
    Tasks* tasks() const { return tasks_.get(); }
    // Plays the melody as "SPIL!" would with the partial sliders at these positions (partial 1
    // ... 10 at index 0 ... 9) instead of where they stand: a target tone heard beside the
    // pupil's own, at the same pitch and through the same envelope.
    void playWithPartials(const std::array<int, 10>& sine, const std::array<int, 10>& cosine);
    // Opens an instrument file (from the command line); whether it was opened.
    bool openFile(const QString& path);
    // «Analysér lyd…» (tform1_analysis.cpp): its window, and its tone made the document's in one
    // step, refused while a sound plays.
    void openAnalysis();
    bool useRecordedTone(const RecordedTone& tone);
    // «Optag» (live_recording.cpp): the notes played live made the melody in one step; refused
    // (false) while a sound plays.
    bool useRecordedMelody(const std::vector<live::RecordedNote>& notes);

    // Everything the pupil sets, as the controls and fields hold it now.
    formats::SonavikInstrument instrument() const;
    // Puts the instrument into the document in one step, leaving it as typing it into the fields,
    // moving the sliders and clicking the buttons would (the count slider's own handler runs when
    // the count changes), and shows it.
    void applyInstrument(const formats::SonavikInstrument& instrument);
    // The WAV image a press on "SPIL!" would play now, the window left as it is; nothing when a
    // field does not convert (its message shown as the press shows it) or memory runs out.
    std::optional<std::vector<std::uint8_t>> nextMelodyImage();

  protected:
    // With unsaved changes, asks first whether to save them.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Creating the controls, in the stacking order of the boxes (partials lowest).
    void createTopRow();
    void createPartialsBox();
    void createEnvelopeBox();
    void createMelodyBox();
    void createModulationBox();
    void createPlayControls();

    // The window's steps of the start-up sequence, which StartUpSteps hands the engine's
    // start-up; the volume it asks for is the document's.
    class StartUpSteps;
    void GivNavnClick();
    void writeDefaultTexts(const DefaultFieldTexts& texts);
    void GivPladsClick();
    void placeMelodyRows();
    void showPartialValues(const PartialPanelValues& values);

    // BuiltInMelodyWindow: the window's step of the built-in melody.
    void showBuiltInMelody() override;

    // A request of the pupil's on a control, from its start to its end: what it changes in the
    // document becomes one undo step named `name`, as part of the control's run (a held drag, a
    // run of keys) or, for a button (`run` false), a step of its own. A request made inside
    // another belongs to the outer one; one without a name (a play, a scroll of the rows, a step
    // undone, a file opened) leaves no step.
    class Request {
      public:
        explicit Request(TForm1& form, QWidget* control = nullptr, QString name = {},
                         bool run = true);
        ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

      private:
        TForm1& form_;
        QWidget* control_;
        QString name_;
        bool run_;
    };
    void endRequest(QWidget* control, const QString& name, bool run);
    // The step's name for a control: its accessible name, as the menu says it after «Fortryd ».
    static QString stepName(const QWidget* control);
    // Shows the document whole and puts the controls where they stood, as a step undone or made
    // again leaves them; what the last sound left in the state (its tick, its polyphony, its
    // length) stays.
    void showStep(const DocumentSide& side);
    void setDocument(const Instrument& document, const ViewState& view);
    ViewState viewState() const;
    // The document and the view as they are now are where the next step starts.
    void startStepHere();

    // What the pupil types or moves goes into the document.
    void connectFieldsToDocument();
    void fieldTyped(Text field, int index, const QString& text);
    void partialSliderMoved(int partial, int column, int position);
    // Something the instrument file keeps may have changed.
    void documentChanged();
    // Writes a typed text into the document and its field, without the field's echo.
    void showText(Text field, int index, const std::string& text);
    QLineEdit* fieldOf(Text field, int index) const;

    // The named operations.
    void OpdaterScrollbarsClick();
    void GivVaerdiClick();
    void TilstandClick();
    void foldButtonClick(FoldButton box, QPushButton* button, int unfoldingState);
    void PtstorClick();
    void IndhyldStorClick();
    void MelodiStorClick();
    void FrekvensStorClick();
    void datafeltClick();
    // The spectrum line's look, applied or being typed, as the document has it.
    void showDataLineLook();
    // A fold button's step: «fold ud: <the box's caption>».
    QString foldStepName(const QPushButton* button) const;
    void DataIndClick();
    void presetClick(const QString& line);
    void LydMS2Click();
    void TimerLydMS2Timer();
    void BTTolvinClick();
    void BtSamplerateClick();
    void SbVolRegChange();
    void RbMode1Click();
    void RbMode2Click();
    void btFSClick();

    // A field that did not convert: the message, then the field ready for the correction.
    void reportFieldError(const FieldError& error);
    QLineEdit* fieldOf(const FieldError& error) const;
    void showMessage(const QString& text);
    void showOutOfMemoryMessage();

    // applyInstrument's setting of the document and the controls.
    void setInstrument(const formats::SonavikInstrument& instrument);
    // Tells the tone panel that what it shows may have changed; a bulk write of many fields (a
    // file opened, the built-in melody shown) holds that until its end and tells it once.
    void tellToneChanged();

    void addAnalysisAction(QMenu& menu);
    AnalysisWindow* analysis_ = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A melody is being computed or plays (true), or has ended.
    void soundRunning(bool running);

    // Plays the melody left rendering in ahead for state, then after; a rendering that did not
    // fit in memory is told to the pupil before after.
    void playRendered(MelodyAhead& ahead, SynthState& state, std::function<void()> after);

    Instrument document_;
    // The document as the last step left it: a request's step leads from it to the document.
    DocumentSide stepBase_;
    int requestDepth_ = 0;
    QUndoStack undoStack_;
    app::StepRuns* runs_ = nullptr;
    // The named controls, whose places a step keeps, and the rows' slider.
    std::vector<QWidget*> placedControls_;
    QScrollBar* rowSlider_ = nullptr;
    app::UndoMenu* undoMenu_ = nullptr;  // once the menus are there
    // The window writes many requests at once (a file opened): the instrument file compares once.
    bool documentChangesHeld_ = false;
    std::string decimalSeparator_;
    gui::Messages messages_;
    std::unique_ptr<audio::SoundPlayer> player_;
    ObservedPlayer observed_{player_};
    // The melody rendering while the play sequence waits for its third tick.
    MelodyAhead ahead_;
    // The melody of one partial alone, rendering or sounding.
    MelodyAhead partialAhead_;
    SynthState partialState_;
    // Renders and plays without waiting; its progress in Label9, Esc cancelling it.
    std::unique_ptr<MelodyPlayback> playback_;
    QAction* stopSoundAction_ = nullptr;  // once the menus are there
    // Whether a sound plays now (a drop of a file waits for its end).
    bool soundPlays_ = false;
    bool toneChangesHeld_ = false;

    PartialGrid* grid_ = nullptr;
    MelodyTable* melody_ = nullptr;
    // What the fold layout shows, hides and places, filled in as the controls are created.
    FoldControls foldControls_;
    std::unique_ptr<FoldLayout> fold_;
    std::unique_ptr<InstrumentFile> file_;
    std::unique_ptr<Tasks> tasks_;

    // Filled by GivNavnClick.
    platform::IndexedTable<QLineEdit*, 1, 3> envTimeEdits_{};
    platform::IndexedTable<QLineEdit*, 1, 2> envLevelEdits_{};

    QScrollBar* SbVolReg_ = nullptr;
    QPushButton* BtSamplerate_ = nullptr;
    QGroupBox* PtGB_ = nullptr;
    QGroupBox* IndhyldGB_ = nullptr;
    QGroupBox* MelodiGB_ = nullptr;
    QGroupBox* FrekvensGB_ = nullptr;
    QPushButton* PtStor_ = nullptr;
    QPushButton* IndhyldStor_ = nullptr;
    QPushButton* MelodiStor_ = nullptr;
    QPushButton* FrekvensStor_ = nullptr;
    QLineEdit* datafelt_ = nullptr;
    QPushButton* DataInd_ = nullptr;
    QLineEdit* EdModulationsFrekvens_ = nullptr;
    QLineEdit* EdModulationsdybde_ = nullptr;
    QRadioButton* RbMode1_ = nullptr;
    QRadioButton* RbMode2_ = nullptr;
    QPushButton* btFS_ = nullptr;
    QPushButton* LydMS2_ = nullptr;
    QLabel* Panel1_ = nullptr;
    QLabel* Label9_ = nullptr;
    QTimer* TimerLydMS2_ = nullptr;
};

}  // namespace sonavik::editor
