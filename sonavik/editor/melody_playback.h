#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "audio/sound_player.h"
#include "sonavik/engine/melody_ahead.h"
#include "sonavik/engine/synth_state.h"

class QLabel;

namespace gui {
class InputHold;
}

namespace sonavik::editor {

// Plays the melody that a MelodyAhead renders once the rendering is ready, without waiting for
// it: the event loop goes on meanwhile, the window's input is held as during a sound (then the
// player's own hold takes over), Esc, a close and "Stop lyden" cancel it, and once it has taken
// kProgressAfterMs the label shows its progress in place of its own caption.
class MelodyPlayback final : public QObject {
  public:
    static constexpr int kProgressAfterMs = 300;

    enum class Result { played, cancelled, outOfMemory };
    struct Parts {
        audio::SoundPlayer& player;
        QLabel& progressLabel;
        // The label's caption at a percentage of the rendering done.
        std::function<QString(int percent)> progressCaption;
        // The rendering runs (true) or has ended (false).
        std::function<void(bool)> rendering;
    };

    explicit MelodyPlayback(Parts parts);
    ~MelodyPlayback() override;
    MelodyPlayback(const MelodyPlayback&) = delete;
    MelodyPlayback& operator=(const MelodyPlayback&) = delete;

    // Plays the melody that ahead has rendering (MelodyAhead::ensure) for state, which receives
    // what the rendering writes (polyphony, melodySampleCount) and must outlive the rendering,
    // then tells after: when the sound has been heard, at once when the rendering was cancelled
    // or did not fit in memory.
    void play(MelodyAhead& ahead, SynthState& state, std::function<void(Result)> after);
    // Whether a rendering is being waited for.
    bool rendering() const { return hold_ != nullptr; }
    // Cancels the rendering waited for; nothing when none.
    void cancel();

  private:
    void poll();
    void rendered();

    Parts parts_;
    MelodyAhead* ahead_ = nullptr;
    SynthState* state_ = nullptr;
    std::function<void(Result)> after_;
    std::unique_ptr<gui::InputHold> hold_;
    QTimer poll_;
    QElapsedTimer clock_;
    int shownPercent_ = -1;
    QString labelCaption_;
    QRect labelGeometry_;
};

}  // namespace sonavik::editor
