/*
 * Tells a callback true before a sound plays and false once it has ended, and turns such a flag
 * into the enabled state of a menu bar's commands. The blocking calls pair true with false through
 * a scope guard, the started ones through the ended callback handed to the inner player. The menu
 * half finds the bar by climbing from the stop action, then walks down through its menus.
 */
#include "gui/stop_sound.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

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
    // A reference, not a copy: the function must outlive the guard, as the player's own member
    // does here.
    const std::function<void(bool)>& running_;
};

}  // namespace

WatchedPlayer::WatchedPlayer(std::unique_ptr<audio::SoundPlayer> player,
                             std::function<void(bool)> running)
    : player_(std::move(player)), running_(std::move(running)) {}

void WatchedPlayer::play(std::span<const std::uint8_t> wavImage) {
    const Running running(running_);
    player_->play(wavImage);
}

void WatchedPlayer::playSequence(audio::SoundSequence& sequence) {
    const Running running(running_);
    player_->playSequence(sequence);
}

void WatchedPlayer::start(std::vector<std::uint8_t> wavImage, Ended ended) {
    // Told before the start, because a blocking player may run ended before start returns; true
    // would then come last and stick.
    if (running_)
        running_(true);
    player_->start(std::move(wavImage), [this, ended = std::move(ended)] {
        // False goes out before the caller's ended, which may start the next sound: its true must
        // come after this false.
        if (running_)
            running_(false);
        if (ended)
            ended();
    });
}

void WatchedPlayer::startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) {
    if (running_)
        running_(true);
    player_->startSequence(std::move(sequence), [this, ended = std::move(ended)] {
        if (running_)
            running_(false);
        if (ended)
            ended();
    });
}

QAction* addStopSoundAction(QMenu& menu, const std::function<void()>& stop) {
    QAction* action = menu.addAction(QCoreApplication::translate("gui::StopSound", "Stop lyden"));
    action->setObjectName(QStringLiteral("actStopLyden"));
    action->setShortcut(QKeySequence(Qt::Key_Escape));
    action->setEnabled(false);
    QObject::connect(action, &QAction::triggered, action, stop);
    return action;
}

namespace {

// Set on a command that a sound disabled, so that its end enables that one again.
constexpr char kDisabledBySound[] = "disabledBySound";

// Climbs from an action to the menu holding it, then to that menu's own action, until a bar turns
// up; null when no holder leads to one.
QMenuBar* menuBarOf(const QAction& action) {
    for (QObject* holder : action.associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(holder))
            return bar;
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            if (QMenuBar* bar = menuBarOf(*menu->menuAction()))
                return bar;
        }
    }
    return nullptr;
}

void disableDuringSound(const QList<QAction*>& actions, const QAction& stop, bool running) {
    for (QAction* action : actions) {
        // The stop itself, and what only changes how the window is shown (the projector view).
        if (action == &stop || action->property(kUsableDuringSound).toBool())
            continue;
        if (QMenu* menu = action->menu()) {
            // A menu opens during the sound; what it holds waits.
            disableDuringSound(menu->actions(), stop, running);
            continue;
        }
        // Only a command enabled now gets the mark. With Save enabled and Paste disabled, true
        // disables and marks Save alone, and false enables Save alone. A repeated true finds Save
        // disabled and leaves its mark.
        if (running && action->isEnabled() && !action->isSeparator()) {
            action->setEnabled(false);
            action->setProperty(kDisabledBySound, true);
        } else if (!running && action->property(kDisabledBySound).toBool()) {
            action->setProperty(kDisabledBySound, QVariant());
            action->setEnabled(true);
        }
    }
}

}  // namespace

void soundRunningInMenus(QAction& stop, bool running) {
    stop.setEnabled(running);
    if (QMenuBar* bar = menuBarOf(stop))
        disableDuringSound(bar->actions(), stop, running);
}

}  // namespace gui
