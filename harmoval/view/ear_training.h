#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "audio/stream_player.h"
#include "harmoval/model/presets.h"
#include "harmoval/sound/held_chord.h"
#include "harmoval/view/window_parts.h"

class QAction;
class QLabel;
class QShortcut;
class QTimer;

namespace app {
class ProgramWindow;
}

namespace harmoval {

class ComparisonOutlines;
class ListeningTestWindow;

// What trains the pupil's ear beside the window's own lessons: a second temperament drawn beside
// the current one, the blind A/B/X listening test and a chord held while the pupil tunes. The
// window makes it once it stands, tells it when the interval tooltips have been written and when
// anything a held chord plays has changed (tuning, key, selection).
class EarTraining : public QObject {
    Q_OBJECT
  public:
    explicit EarTraining(const EarTrainingParts& parts);
    ~EarTraining() override;

    // "Sammenlign med": outlines of a preset's thirds and fifths beside the current nodes, and a
    // line in every interval tooltip with the difference; nullopt ("Ingen") removes them.
    void compareWith(std::optional<Preset> preset);
    std::optional<Preset> compared() const;
    ComparisonOutlines& outlines() { return *outlines_; }

    // The menu caption of a preset (the caption of its button).
    static QString presetCaption(Preset preset);

    // "Lyttetest…": shows the A/B/X test's window (made on first use) and brings it forward.
    void openListeningTest();
    ListeningTestWindow& listeningTest();

    // "Hold akkorden": a chord that sounds until it is stopped, for tuning by ear. With no node
    // selected it is the key's major triad; with one selected, the node's pitch class with C.
    // While it sounds it follows every change of the tuning, the key and the selection, within a
    // device buffer, each voice keeping its phase. It stops with the command again, with Esc,
    // when the window closes and before any other sound (a lesson, the listening test).
    void toggleHeldChord();
    void startHeldChord();
    void stopHeldChord();
    bool isHolding() const { return held_ != nullptr; }
    // The frequencies a held chord would sound now, and its note indices (two or three).
    sound::HeldChord::Voices heldVoices() const;
    std::vector<int> heldNotes() const;
    // What the window shows while a chord is held: "Akkorden holdes: C–E–G".
    QString heldText() const;
    // Runs whenever a held chord starts or stops.
    void setHoldingChanged(std::function<void()> changed) { holdingChanged_ = std::move(changed); }
    // Where a held chord plays: by default SDL2; tests put their own here (not while holding).
    void setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player);

    // The menu "&Lyt": "Lyttetest…", "Hold akkorden" (Ctrl+H, checked while it sounds),
    // "Sammenlign med" with the seven temperaments and "Ingen", and "Præcise frekvenser i
    // lektionerne" (the choice remembered between runs, off until the pupil makes it).
    void addMenus(app::ProgramWindow& window);
    QAction* holdAction() const { return holdAction_; }
    QAction* exactLessonsAction() const { return exactLessons_; }

    // From the window.
    void intervalTipsWritten();
    void soundingChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void writeComparisonTips();
    // While the held chord's device opens: gives it up when it fails or takes too long.
    void watchOpening();
    // The held chord's text shown (or hidden once it stops), and the chord made the last sound.
    void showHeld();

    EarTrainingParts parts_;
    ComparisonOutlines* outlines_ = nullptr;
    ListeningTestWindow* listeningTest_ = nullptr;
    // The interval tooltips as the window wrote them, per column and row (third, fifth).
    std::vector<QString> baseTips_;

    std::unique_ptr<audio::StreamPlayer> stream_;
    std::unique_ptr<sound::HeldChord> held_;
    QShortcut* escape_ = nullptr;
    QTimer* openWatch_ = nullptr;
    std::chrono::steady_clock::time_point openDeadline_;
    QObject* watchedWindow_ = nullptr;
    QAction* holdAction_ = nullptr;
    QAction* exactLessons_ = nullptr;
    QLabel* heldLabel_ = nullptr;
    std::function<void()> holdingChanged_;
    bool destroying_ = false;
};

}  // namespace harmoval
