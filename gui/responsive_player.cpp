#include "gui/responsive_player.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/sdl_player.h"
#include "gui/no_sound_note.h"

namespace gui {
namespace {

// Input that reaches a program's handlers. (Drag and drop is left out: a held drop event would
// outlive the data it points to; the windows that take dropped files refuse them during a sound.)
bool isHeldInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// Holds, while it exists, the input and close requests that reach the application by any route
// other than the window system's queue (which processEvents holds back by itself): events that
// are posted or sent synchronously. On destruction it posts them again, in order, so that they
// are handled once the event loop runs again, and wakes the event loop for the input that the
// window system's queue holds back.
class EventHold final : public QObject {
  public:
    explicit EventHold(std::function<void()> stop) : stop_(std::move(stop)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventHold() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (Held& held : held_) {
            if (held.receiver)
                QCoreApplication::postEvent(held.receiver, held.event.release());
        }
        // The X11 platform keeps the input it read during the sound in a queue of its own, and
        // its event source (GLib's or Qt's) looks at that queue only when woken: by new events
        // from the X server, or by events the program posts. A sound played from a timer tick
        // that stops its timer leaves neither, and a close or typing made during the sound would
        // wait for the next mouse move. Waking the loop here has it handle them as soon as the
        // handler that played the sound returns.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
    EventHold(const EventHold&) = delete;
    EventHold& operator=(const EventHold&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Esc stops the sound and goes no further: neither now nor after the sound.
        if (isStopKey(event)) {
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::Shortcut)
                stop_();
            return true;
        }
        if (isHeldInput(event->type())) {
            held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
        // Timers: the event dispatcher of this platform leaves them unfired during the wait, but
        // not every platform's does. One tick per timer comes back after the sound, as a tick
        // that fell due; the others are missed, not made up.
        if (event->type() == QEvent::Timer) {
            const int timerId = static_cast<QTimerEvent*>(event)->timerId();
            const bool alreadyHeld = std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
                return h.receiver == receiver && h.event->type() == QEvent::Timer &&
                       static_cast<QTimerEvent*>(h.event.get())->timerId() == timerId;
            });
            if (!alreadyHeld)
                held_.push_back({receiver, std::make_unique<QTimerEvent>(timerId)});
            return true;
        }
        // A window asked to close says no for now; the request comes back after the sound.
        if (event->type() == QEvent::Close && receiver->isWindowType()) {
            stop_();
            event->ignore();
            held_.push_back({receiver, std::make_unique<QCloseEvent>()});
            return true;
        }
        return false;
    }

  private:
    static bool isStopKey(const QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
            case QEvent::Shortcut:
                // A window's own shortcut for Esc takes the key before it becomes a key press.
                return static_cast<const QShortcutEvent*>(event)->key() ==
                       QKeySequence(Qt::Key_Escape);
            default:
                return false;
        }
    }

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::function<void()> stop_;
    std::vector<Held> held_;
};

void keepWindowsAlive() {
    // Painting and the answers to the desktop go on, and window-system input is read, so that
    // Esc can stop the sound; the hold keeps all other input for after the sound. Timers stay
    // unfired.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// How often a wait for work on another thread looks after the windows and at the work.
constexpr auto kWaitPass = std::chrono::milliseconds(2);

}  // namespace

void waitLookingAfterWindows(const std::function<bool()>& finished,
                             const std::function<void()>& stop,
                             const std::function<void()>& eachPass) {
    if (!onGuiThread()) {
        while (!finished())
            std::this_thread::sleep_for(kWaitPass);
        return;
    }
    const EventHold hold(stop);
    while (!finished()) {
        keepWindowsAlive();
        if (eachPass)
            eachPass();
        if (!finished())
            std::this_thread::sleep_for(kWaitPass);
    }
}

ResponsivePlayer::ResponsivePlayer() : sdl_(std::make_unique<audio::SdlPlayer>()) {
    player_ = [sdl = sdl_.get()](std::span<const std::uint8_t> wavImage,
                                 const std::function<void()>& waitHook) {
        sdl->setWaitHook(waitHook);
        sdl->play(wavImage);
        sdl->setWaitHook({});
    };
}

ResponsivePlayer::ResponsivePlayer(BlockingPlayer player) : player_(std::move(player)) {}

ResponsivePlayer::~ResponsivePlayer() = default;

void ResponsivePlayer::play(std::span<const std::uint8_t> wavImage) {
    const auto once = [&](const std::function<void()>& waitHook) { player_(wavImage, waitHook); };
    playLookingAfterWindows(once);
}

void ResponsivePlayer::playSequence(audio::SoundSequence& sequence) {
    const auto all = [&](const std::function<void()>& waitHook) {
        if (sdl_) {
            sdl_->setWaitHook(waitHook);
            sdl_->playSequence(sequence);
            sdl_->setWaitHook({});
            return;
        }
        for (std::size_t index = 0;; ++index) {
            const std::vector<std::uint8_t> image = sequence.next();
            if (image.empty())
                return;
            sequence.began(index);
            player_(image, waitHook);
            if (stopped_)
                return;
        }
    };
    playLookingAfterWindows(all);
}

void ResponsivePlayer::stop() {
    if (!playing_)
        return;
    stopped_ = true;
    if (sdl_)
        sdl_->stop();
}

void ResponsivePlayer::playLookingAfterWindows(
    const std::function<void(const std::function<void()>& waitHook)>& sound) {
    if (playing_ || !onGuiThread()) {
        sound({});
        return;
    }
    stopped_ = false;
    {
        struct PlayingFlag {
            bool& playing;
            explicit PlayingFlag(bool& flag) : playing(flag) { playing = true; }
            ~PlayingFlag() { playing = false; }
        } const flag(playing_);
        const EventHold hold([this] { stop(); });
        sound(keepWindowsAlive);
    }
    if (sdl_ && sdl_->lastSoundFoundNoDevice())
        showNoSoundNoteOnce(mainWindowForNote());
}

std::optional<std::int64_t> ResponsivePlayer::playedSamples() const {
    if (sdl_ && playing_)
        return sdl_->playedSamples();
    return std::nullopt;
}

}  // namespace gui
