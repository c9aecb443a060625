// The window's side of the instrument file and of the melody as WAV: what the pupil has set, read
// from the controls and put back into them.
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "app/program_window.h"
#include "gui/stop_sound.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/engine/playback.h"

namespace sonavik::editor {
namespace {

// The count slider runs from 1 at the top (20 notes) to 20 at the bottom (1 note).
QScrollBar* countSlider(const QWidget& form) {
    return form.findChild<QScrollBar*>(QStringLiteral("SBAntalToner"));
}

// Types text into the field as the pupil would: the old text selected and typed over, so the
// field's edit handlers run as for typing.
void typeInto(QLineEdit* field, const std::string& text) {
    const QString typed = QString::fromStdString(text);
    if (field->text() == typed)
        return;
    field->selectAll();
    if (typed.isEmpty())
        field->del();
    else
        field->insert(typed);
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
    file_ = std::make_unique<InstrumentFile>(*this, window, messages_);
    // A drop during a melody would run its handlers under the one that plays.
    const auto mayDrop = [this] { return !soundPlays_ && waitingFor_ == nullptr; };
    const auto open = [this](const QString& path) { file_->open(path); };
    window.acceptFileDrops(mayDrop, open);
    stopSoundAction_ = gui::addStopSoundAction(
        *window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyd")),
        [this] { stopSound(); });
}

bool TForm1::openFile(const QString& path) {
    return file_ != nullptr && file_->open(path);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->setAccepted(file_ == nullptr || file_->mayDiscardChanges());
}

formats::SonavikInstrument TForm1::instrument() const {
    formats::SonavikInstrument i;
    for (int k = 1; k <= kPartialCount; ++k) {
        i.sinePositions[k - 1] = grid_->slider(k, kSine)->value();
        i.cosinePositions[k - 1] = grid_->slider(k, kCosine)->value();
    }
    i.dataLine = datafelt_->text().toStdString();
    for (int j = 1; j <= 3; ++j)
        i.envTimes[j - 1] = envTimeEdits_[j]->text().toStdString();
    for (int j = 1; j <= 2; ++j)
        i.envLevels[j - 1] = envLevelEdits_[j]->text().toStdString();
    const QScrollBar* count = countSlider(*this);
    i.noteCount = count->maximum() + 1 - count->value();
    for (int n = 1; n <= formats::kSonavikNotes; ++n) {
        i.notes[n - 1] = {melody_->freqEdit(n)->text().toStdString(),
                          melody_->startEdit(n)->text().toStdString(),
                          melody_->endEdit(n)->text().toStdString()};
    }
    i.modFrequency = EdModulationsFrekvens_->text().toStdString();
    i.modDepth = EdModulationsdybde_->text().toStdString();
    i.fmMode = state_.fmMode;
    i.sampleRate = state_.sampleRate;
    i.volume = SbVolReg_->value();
    return i;
}

void TForm1::applyInstrument(const formats::SonavikInstrument& i) {
    {
        const QScopedValueRollback hold(toneChangesHeld_, true);
        typeInstrument(i);
    }
    tellToneChanged();
}

void TForm1::typeInstrument(const formats::SonavikInstrument& i) {
    // The rate button goes round 11025, 22050, 44100.
    for (int press = 0; press < 3 && state_.sampleRate != i.sampleRate; ++press)
        BtSamplerate_->click();
    SbVolReg_->setValue(i.volume);
    (i.fmMode == 1 ? RbMode1_ : RbMode2_)->click();
    typeInto(EdModulationsFrekvens_, i.modFrequency);
    typeInto(EdModulationsdybde_, i.modDepth);
    for (int j = 1; j <= 3; ++j)
        typeInto(envTimeEdits_[j], i.envTimes[j - 1]);
    for (int j = 1; j <= 2; ++j)
        typeInto(envLevelEdits_[j], i.envLevels[j - 1]);
    // The count first: its change tidies the shown rows' fields, which are typed over after.
    QScrollBar* count = countSlider(*this);
    count->setValue(count->maximum() + 1 - i.noteCount);
    for (int n = 1; n <= formats::kSonavikNotes; ++n) {
        typeInto(melody_->freqEdit(n), i.notes[n - 1].frequency);
        typeInto(melody_->startEdit(n), i.notes[n - 1].start);
        typeInto(melody_->endEdit(n), i.notes[n - 1].end);
    }
    for (int k = 1; k <= kPartialCount; ++k) {
        grid_->slider(k, kSine)->setValue(i.sinePositions[k - 1]);
        grid_->slider(k, kCosine)->setValue(i.cosinePositions[k - 1]);
    }
    // Last: typing into the data line does not move the sliders, and the sliders leave it alone.
    typeInto(datafelt_, i.dataLine);
}

std::optional<std::vector<std::uint8_t>> TForm1::nextMelodyImage() {
    // The press and its three ticks, on a copy of the state, with the image kept instead of
    // played.
    SynthState state = state_;
    const PressOutcome press = sonavik::LydMS2Click(state, *this, decimalSeparator_);
    if (press.error) {
        reportFieldError(*press.error);
        return std::nullopt;
    }
    ImageKeeper keeper;
    for (int tick = 0; tick < 3 && !keeper.image; ++tick) {
        const TickOutcome outcome =
            sonavik::TimerLydMS2Timer(state, *this, decimalSeparator_, keeper);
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
