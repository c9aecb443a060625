/*
 * Takes live playing down as timed notes and turns them into the melody when recording is switched
 * off. The keyboard's signals feed recording_ while it holds a value; setRecording(false) finishes
 * it into pending_, and offer() hands that list to take_, again and again until it is accepted. On
 * the document's side, useRecordedMelody refuses while a sound plays and otherwise sets the
 * instrument that withRecordedMelody builds.
 */
#include "sonavik/editor/live_recording.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "gui/live_keyboard.h"
#include "platform/number_text.h"
#include "sonavik/editor/melody_fields.h"
#include "sonavik/editor/tform1.h"

namespace sonavik::editor {

LiveRecorder::LiveRecorder(gui::LiveKeyboard& keyboard, Take take, QObject* parent)
    : QObject(parent), take_(std::move(take)) {
    elapsed_.start();
    // Connected for the recorder's whole life; with no recording_ the notes pass by. A key already
    // down when recording begins therefore reaches recording_ as a stop without a start.
    connect(&keyboard, &gui::LiveKeyboard::noteStarted, this, [this](int note, double hz) {
        if (recording_)
            recording_->noteStarted(note, hz, now());
    });
    connect(&keyboard, &gui::LiveKeyboard::noteStopped, this, [this](int note) {
        if (recording_)
            recording_->noteStopped(note, now());
    });
}

QAction* LiveRecorder::addTo(QMenu& menu) {
    action_ = menu.addAction(QCoreApplication::translate("sonavik::editor::LiveRecorder", "Optag"));
    action_->setObjectName(QStringLiteral("optag"));
    action_->setCheckable(true);
    action_->setStatusTip(QCoreApplication::translate(
        "sonavik::editor::LiveRecorder",
        "Det, du spiller med tastaturet, bliver til melodien, når du slår Optag fra igen"));
    connect(action_, &QAction::toggled, this, &LiveRecorder::setRecording);
    return action_;
}

bool TForm1::useRecordedMelody(const std::vector<live::RecordedNote>& notes) {
    if (soundPlays_)
        return false;
    {
        const Request step(
            *this, nullptr,
            QCoreApplication::translate("sonavik::editor::LiveRecorder", "optagelse"), false);
        // Both flags are true while setInstrument runs. They are put back before step is
        // destroyed, and the two notifications below come after all of that.
        const QScopedValueRollback holdTone(toneChangesHeld_, true);
        const QScopedValueRollback holdFile(documentChangesHeld_, true);
        setInstrument(withRecordedMelody(document_.fileContents(), notes, decimalSeparator_));
    }
    tellToneChanged();
    documentChanged();
    return true;
}

void LiveRecorder::setRecording(bool on) {
    if (on == recording()) {
        return;
    }
    if (on) {
        recording_.emplace(formats::kSonavikNotes);
    } else {
        // finish() has to come before reset(), which destroys the notes. By the time offer() runs,
        // recording() is already false.
        pending_ = recording_->finish(now());
        recording_.reset();
        offer();
    }
    // Keeps the menu item in step when the call came from code. setChecked emits toggled, which
    // calls this method again, and the comparison at the top ends that second call.
    if (action_ && action_->isChecked() != on)
        action_->setChecked(on);
}

// An empty list ends the chain of retries, so switching off without a note leaves the melody
// alone. The list is cleared after take_ has accepted it, not before.
void LiveRecorder::offer() {
    if (pending_.empty())
        return;
    if (take_(pending_)) {
        pending_.clear();
        return;
    }
    // A sound plays: the notes wait for its end, never lost.
    QTimer::singleShot(kRetryMs, this, &LiveRecorder::offer);
}

// Starts, stops and finish() share this one time base. The fallback counts from the recorder's
// construction, not from the start of a recording.
qint64 LiveRecorder::now() const {
    return clock_ ? clock_() : elapsed_.elapsed();
}

formats::SonavikInstrument withRecordedMelody(formats::SonavikInstrument instrument,
                                              const std::vector<live::RecordedNote>& notes,
                                              std::string_view decimalSeparator) {
    // Notes beyond the instrument's rows are dropped: 25 played into 20 rows gives 20.
    const std::size_t count = std::min(notes.size(), instrument.notes.size());
    if (count == 0)
        return instrument;
    // A field holds a whole number of milliseconds; a tune hours long stops at the largest.
    const auto ms = [](std::int64_t t) {
        return std::to_string(
            std::clamp<std::int64_t>(t, 0, std::numeric_limits<std::int32_t>::max()));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const live::RecordedNote& n = notes[i];
        // 261.63 Hz is written as 261.6; where roundToTenth gives no value, the field gets 0.
        const std::optional<double> hz = roundToTenth(static_cast<long double>(n.hz));
        instrument.notes[i].frequency =
            platform::formatGeneral(static_cast<long double>(hz.value_or(0)), decimalSeparator);
        instrument.notes[i].start = ms(n.startMs);
        instrument.notes[i].end = ms(n.endMs);
    }
    instrument.noteCount = static_cast<int>(count);
    return instrument;
}

}  // namespace sonavik::editor
