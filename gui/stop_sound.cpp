/*
 * Wraps another sound player so that a callback hears true before each sound and false after it,
 * and builds the menu command that stops a sound.
 */
#include "gui/stop_sound.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace gui {
namespace {

// Says running while it exists, and ended when it goes, also on the way out of an exception.
class Running {
  public:
    explicit Running(const std::function<void(bool)>& running) : running_(running) {
        if (running_)
            running_(true);
    }
    ~Running() {
        if (running_)
            running_(false);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    // Held by reference, not copied: the function must outlive this object, as WatchedPlayer's
    // member does for the guards in its methods.
    const std::function<void(bool)>& running_;
};

}  // namespace

WatchedPlayer::WatchedPlayer(std::unique_ptr<audio::SoundPlayer> player,
                             std::function<void(bool)> running)
    : player_(std::move(player)), running_(std::move(running)) {}

void WatchedPlayer::play(std::span<const std::uint8_t> wavImage) {
    // Needs a name: an unnamed temporary would die at once and report the end before the sound
    // began.
    const Running running(running_);
    player_->play(wavImage);
}

void WatchedPlayer::playSequence(audio::SoundSequence& sequence) {
    // One true and one false span the whole sequence, however many images it holds.
    const Running running(running_);
    player_->playSequence(sequence);
}

QAction* addStopSoundAction(QMenu& menu, const std::function<void()>& stop) {
    QAction* action = menu.addAction(QCoreApplication::translate("gui::StopSound", "Stop lyden"));
    action->setObjectName(QStringLiteral("actStopLyden"));
    action->setShortcut(QKeySequence(Qt::Key_Escape));
    action->setEnabled(false);
    // With action as context, the connection ends when the action is destroyed; whatever stop
    // captures must live until then.
    QObject::connect(action, &QAction::triggered, action, stop);
    return action;
}

}  // namespace gui
