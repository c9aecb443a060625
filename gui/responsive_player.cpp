#include "gui/responsive_player.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <vector>

#include "platform/sdl_player.h"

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
// are handled once the event loop runs again.
class EventHold final : public QObject {
  public:
    EventHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventHold() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (Held& held : held_) {
            if (held.receiver)
                QCoreApplication::postEvent(held.receiver, held.event.release());
        }
    }
    EventHold(const EventHold&) = delete;
    EventHold& operator=(const EventHold&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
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
            event->ignore();
            held_.push_back({receiver, std::make_unique<QCloseEvent>()});
            return true;
        }
        return false;
    }

  private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> held_;
};

void keepWindowsAlive() {
    // Window-system input stays queued and timers stay unfired; painting and the answers to the
    // desktop go on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
}

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

ResponsivePlayer::ResponsivePlayer() : sdl_(std::make_unique<platform::SdlPlayer>()) {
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
    if (playing_ || !onGuiThread()) {
        player_(wavImage, {});
        return;
    }
    struct PlayingFlag {
        bool& playing;
        explicit PlayingFlag(bool& flag) : playing(flag) { playing = true; }
        ~PlayingFlag() { playing = false; }
    } const flag(playing_);
    const EventHold hold;
    player_(wavImage, keepWindowsAlive);
}

}  // namespace gui
