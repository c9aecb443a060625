// The window's side of the instrument file and of the melody as WAV: what the pupil has set, read
// from the document and put into it and the controls.
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "app/program_window.h"
#include "app/undo_menu.h"
#include "gui/stop_sound.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"
#include "sonavik/editor/tasks.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/editor/tone_picture.h"
#include "sonavik/engine/playback.h"

namespace sonavik::editor {
namespace {

// The count slider runs from 1 at the top (20 notes) to 20 at the bottom (1 note).
QScrollBar* countSlider(const QWidget& form) {
    return form.findChild<QScrollBar*>(QStringLiteral("SBAntalToner"));
}

// Keeps the image a sound would be played from.
class ImageKeeper final : public audio::SoundPlayer {
  public:
    void play(std::span<const std::uint8_t> wavImage) override {
        image.emplace(wavImage.begin(), wavImage.end());
    }
    std::optional<std::vector<std::uint8_t>> image;
};

}  // namespace

void TForm1::addMenus(app::ProgramWindow& window) {
    const auto apply = [this](const formats::SonavikInstrument& i) { applyInstrument(i); };
    const auto image = [this] { return nextMelodyImage(); };
    const auto task = [this](const QString& path, const QByteArray& bytes) {
        return tasks_->open(path, bytes);
    };
    file_ = std::make_unique<InstrumentFile>(
        InstrumentFile::Editor{*this, kApplicationTitle, document_, apply, image, task}, window,
        messages_);
    const auto target = [this](const std::array<int, 10>& sine, const std::array<int, 10>& cosine) {
        playWithPartials(sine, cosine);
    };
    tasks_ = std::make_unique<Tasks>(Tasks::Window{*this, document_, apply, target}, window,
                                     file_->menu(), messages_);
    tasks_->addMenuEntries();
    // A drop during a melody would run its handlers under the one that plays.
    const auto mayDrop = [this] { return !soundPlays_; };
    const auto open = [this](const QString& path) { file_->open(path); };
    window.acceptFileDrops(mayDrop, open);
    undoMenu_ = new app::UndoMenu(window, undoStack_);
    QMenu* sound = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyd"));
    stopSoundAction_ = gui::addStopSoundAction(*sound, [this] { stopSound(); });
    addAnalysisAction(*sound);
}

bool TForm1::openFile(const QString& path) {
    return file_ != nullptr && file_->open(path);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->setAccepted(file_ == nullptr || file_->mayDiscardChanges());
}

formats::SonavikInstrument TForm1::instrument() const {
    return document_.fileContents();
}

void TForm1::applyInstrument(const formats::SonavikInstrument& i) {
    {
        // A file opened starts the steps afresh: none leads back to the work before it.
        const Request noStep(*this);
        const QScopedValueRollback holdTone(toneChangesHeld_, true);
        const QScopedValueRollback holdFile(documentChangesHeld_, true);
        setInstrument(i);
    }
    undoStack_.clear();
    tellToneChanged();
    documentChanged();
}

void TForm1::setInstrument(const formats::SonavikInstrument& i) {
    SynthState& state = document_.state;
    // The rate as the button's presses would leave it: round 11025, 22050, 44100.
    for (int press = 0; press < 3 && state.sampleRate != i.sampleRate; ++press)
        BtSamplerate_->setText(QString::fromStdString(sonavik::BtSamplerateClick(state)));
    {
        const QSignalBlocker noEcho(SbVolReg_);
        SbVolReg_->setValue(i.volume);
    }
    document_.volumePosition = SbVolReg_->value();
    sonavik::SbVolRegChange(state, document_.volumePosition);
    if (i.fmMode == 1)
        sonavik::RbMode1Click(state);
    else
        sonavik::RbMode2Click(state);
    {
        QRadioButton* mode = i.fmMode == 1 ? RbMode1_ : RbMode2_;
        const QSignalBlocker noEcho(mode);
        mode->setChecked(true);
    }
    showText(Text::modFrequency, 0, i.modFrequency);
    showText(Text::modDepth, 0, i.modDepth);
    for (int j = 1; j <= 3; ++j)
        showText(Text::envTime, j, i.envTimes[j - 1]);
    for (int j = 1; j <= 2; ++j)
        showText(Text::envLevel, j, i.envLevels[j - 1]);
    // The count first: its change tidies the shown rows' fields and stores what they held, as the
    // count slider's handler does; the rows' texts are then set over what it left.
    QScrollBar* count = countSlider(*this);
    count->setValue(count->maximum() + 1 - i.noteCount);
    for (int n = 1; n <= formats::kSonavikNotes; ++n) {
        showText(Text::noteFrequency, n, i.notes[n - 1].frequency);
        showText(Text::noteStart, n, i.notes[n - 1].start);
        showText(Text::noteEnd, n, i.notes[n - 1].end);
    }
    // One slider refresh for all twenty positions: each reads every slider, so the last of the
    // twenty a pupil would move leaves what this leaves.
    bool moved = false;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (const int c : {kSine, kCosine}) {
            QScrollBar* slider = grid_->slider(k, c);
            const QSignalBlocker noEcho(slider);
            slider->setValue((c == kSine ? i.sinePositions : i.cosinePositions)[k - 1]);
            moved = document_.setPartialSliderPosition(k, c, slider->value()) || moved;
        }
    }
    if (moved)
        OpdaterScrollbarsClick();
    // Last: the data line does not move the sliders, and the sliders leave it alone. A new line
    // stands as typed, not yet applied.
    if (document_.text(Text::dataLine) != i.dataLine) {
        showText(Text::dataLine, 0, i.dataLine);
        datafeltClick();
    }
}

void TForm1::playWithPartials(const std::array<int, 10>& sine, const std::array<int, 10>& cosine) {
    if (soundPlays_)
        return;
    Instrument target = document_;
    for (int p = 1; p <= kPartialCount; ++p) {
        target.setPartialSliderPosition(p, kSine, sine[p - 1]);
        target.setPartialSliderPosition(p, kCosine, cosine[p - 1]);
    }
    sonavik::OpdaterScrollbarsClick(target.state, target);
    const auto asTyped = tone::stateAsFieldsStand(target.state, target, decimalSeparator_);
    if (const FieldError* error = std::get_if<FieldError>(&asTyped)) {
        reportFieldError(*error);
        return;
    }
    partialState_ = std::get<SynthState>(asTyped);
    try {
        partialAhead_.ensure(partialState_);
    } catch (const std::bad_alloc&) {
        showOutOfMemoryMessage();
        return;
    }
    playRendered(partialAhead_, partialState_, {});
}

std::optional<std::vector<std::uint8_t>> TForm1::nextMelodyImage() {
    // The press and its three ticks, on a copy of the state, with the image kept instead of
    // played.
    SynthState state = document_.state;
    const PressOutcome press = sonavik::LydMS2Click(state, document_, decimalSeparator_);
    if (press.error) {
        reportFieldError(*press.error);
        return std::nullopt;
    }
    ImageKeeper keeper;
    for (int tick = 0; tick < 3 && !keeper.image; ++tick) {
        const TickOutcome outcome =
            sonavik::TimerLydMS2Timer(state, document_, decimalSeparator_, keeper);
        if (outcome.error) {
            reportFieldError(*outcome.error);
            return std::nullopt;
        }
        if (outcome.renderFailed) {
            showOutOfMemoryMessage();
            return std::nullopt;
        }
    }
    return keeper.image;
}

}  // namespace sonavik::editor
