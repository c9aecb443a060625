#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/sonavik_file.h"
#include "live/recording.h"

class QAction;
class QMenu;

namespace gui {
class LiveKeyboard;
}

namespace sonavik::editor {

// «Optag» in Sonavik's menu "Lyd": while it is on, what is played live (the computer keyboard or a
// MIDI keyboard) is taken down, and when it is turned off the notes become the melody (at most
// twenty, the first note at 0 ms), one step that "Rediger" takes back, so that the pupil plays a
// tune, then edits, saves and renders it exactly with "SPIL!". Turned off before a note was played,
// it leaves the melody as it was.
class LiveRecorder final : public QObject {
    Q_OBJECT

  public:
    // take puts the notes into the document; false when it cannot now (a sound plays), and they
    // are offered again a moment later.
    using Take = std::function<bool(const std::vector<live::RecordedNote>&)>;
    using Clock = std::function<qint64()>;

    LiveRecorder(gui::LiveKeyboard& keyboard, Take take, QObject* parent = nullptr);

    // «Optag», checkable, added to menu.
    QAction* addTo(QMenu& menu);
    bool recording() const { return recording_.has_value(); }
    void setRecording(bool on);
    // For tests: the milliseconds the notes are timed by (a steady clock unless set).
    void setClock(Clock clock) { clock_ = std::move(clock); }

  private:
    static constexpr int kRetryMs = 200;
    qint64 now() const;
    void offer();

    Take take_;
    Clock clock_;
    QElapsedTimer elapsed_;
    std::optional<live::Recording> recording_;
    std::vector<live::RecordedNote> pending_;
    QPointer<QAction> action_;
};

// The instrument with the recorded notes as its melody: as many notes as were played, each row's
// frequency to a tenth of a hertz in the general format (with decimalSeparator), its start and end
// in whole milliseconds; the rows after them and everything else as they were.
formats::SonavikInstrument withRecordedMelody(formats::SonavikInstrument instrument,
                                              const std::vector<live::RecordedNote>& notes,
                                              std::string_view decimalSeparator);

}  // namespace sonavik::editor
