#include "gui/responsive_player.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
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

bool isStopKey(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
        case QEvent::Shortcut:
            // A window's own shortcut for Esc takes the key before it becomes a key press.
            return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
        default:
            return false;
    }
}

// Whether a held timer event for this receiver and timer is among held already.
template <typename HeldList>
bool timerHeld(const HeldList& held, const QObject* receiver, int timerId) {
    return std::any_of(held.begin(), held.end(), [&](const auto& h) {
        return h.receiver == receiver && h.event->type() == QEvent::Timer &&
               static_cast<QTimerEvent*>(h.event.get())->timerId() == timerId;
    });
}

// The window a close request is honoured through: a widget's own window handle where it has one
// (a close event posted to the widget itself would not hide it).
QObject* closeTarget(QObject* receiver) {
    if (receiver->isWidgetType()) {
        if (QWindow* handle = static_cast<QWidget*>(receiver)->windowHandle())
            return handle;
    }
    return receiver;
}

bool isWindowObject(QObject* receiver) {
    return receiver->isWindowType() ||
           (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow());
}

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

}  // namespace

InputHold::InputHold(std::function<void()> stop, Reach reach) : stop_(std::move(stop)) {
    if (reach == Reach::application) {
        QCoreApplication* application = QCoreApplication::instance();
        application->installEventFilter(this);
        watched_.emplace_back(application);
        return;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        watch(top);
}

void InputHold::watch(QObject* object) {
    // The menu bar and its menus stay live: "Stop lyden" is chosen there.
    if (qobject_cast<QMenuBar*>(object) != nullptr || qobject_cast<QMenu*>(object) != nullptr)
        return;
    object->installEventFilter(this);
    watched_.emplace_back(object);
    if (object->isWidgetType()) {
        if (QWindow* handle = static_cast<QWidget*>(object)->windowHandle()) {
            handle->installEventFilter(this);
            watched_.emplace_back(handle);
        }
    }
    for (QObject* child : object->children())
        watch(child);
}

InputHold::~InputHold() {
    for (const QPointer<QObject>& object : watched_) {
        if (object)
            object->removeEventFilter(this);
    }
    for (Held& held : held_) {
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
    }
    // The X11 platform keeps the input it read during the sound in a queue of its own, and its
    // event source (GLib's or Qt's) looks at that queue only when woken: by new events from the X
    // server, or by events the program posts. A hold that kept nothing posts none, and a sound
    // played from a timer tick that stops its timer leaves no event either: a close or typing
    // made during the sound would wait for the next mouse move. Waking the loop here has it
    // handle them as soon as the hold is gone.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
    // The window system's input reaches a window first and its widgets from there: it is held
    // at the widget, so that what goes to the menu bar gets through.
    if (receiver->isWindowType() && event->type() != QEvent::Close)
        return false;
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
    // Timers: the event dispatcher of this platform leaves them unfired during a wait of its own,
    // but not every platform's does. One tick per timer comes back after the sound, as a tick
    // that fell due; the others are missed, not made up.
    if (event->type() == QEvent::Timer) {
        const int timerId = static_cast<QTimerEvent*>(event)->timerId();
        if (!timerHeld(held_, receiver, timerId))
            held_.push_back({receiver, std::make_unique<QTimerEvent>(timerId)});
        return true;
    }
    // A window asked to close says no for now; the request comes back after the sound.
    if (event->type() == QEvent::Close && isWindowObject(receiver)) {
        stop_();
        event->ignore();
        QObject* target = closeTarget(receiver);
        const bool alreadyHeld = std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
            return h.receiver == target && h.event->type() == QEvent::Close;
        });
        if (!alreadyHeld)
            held_.push_back({target, std::make_unique<QCloseEvent>()});
        return true;
    }
    return false;
}

ResponsivePlayer::ResponsivePlayer() : sdl_(std::make_unique<audio::SdlPlayer>()) {
    const QByteArray report = qgetenv("HS_REPORT_SOUND_STOP");
    reportStops_ = !report.isEmpty() && report != "0";
    // The SDL2 player queues, watches and ends the sound in steps of a millisecond or less.
    service_.setInterval(1);
    service_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&service_, &QTimer::timeout, [this] { sdl_->service(); });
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

void ResponsivePlayer::start(std::vector<std::uint8_t> wavImage, Ended ended) {
    if (!startsOnDevice()) {
        play(wavImage);
        if (ended)
            ended();
        return;
    }
    startOnDevice([&](Ended heard) { sdl_->start(std::move(wavImage), std::move(heard)); },
                  std::move(ended));
}

void ResponsivePlayer::startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) {
    if (!startsOnDevice()) {
        playSequence(*sequence);
        if (ended)
            ended();
        return;
    }
    startOnDevice([&](Ended heard) { sdl_->startSequence(std::move(sequence), std::move(heard)); },
                  std::move(ended));
}

bool ResponsivePlayer::startsOnDevice() const {
    return sdl_ && !playing_ && onGuiThread();
}

void ResponsivePlayer::startOnDevice(const std::function<void(Ended heard)>& startSound,
                                     Ended ended) {
    stopped_ = false;
    playing_ = true;
    if (!hold_)
        hold_ = std::make_unique<InputHold>([this] { stop(); });
    startSound([this, ended = std::move(ended)] { soundEnded(ended); });
    if (playing_ && sdl_->busy())
        service_.start();
}

void ResponsivePlayer::soundEnded(const Ended& ended) {
    service_.stop();
    playing_ = false;
    const bool noDevice = sdl_->lastSoundFoundNoDevice();
    if (ended)
        ended();
    // What ended() did may have started the next sound, which keeps the hold.
    if (playing_)
        return;
    hold_.reset();
    if (noDevice)
        showNoSoundNoteOnce(mainWindowForNote());
}

void ResponsivePlayer::prepare(std::int32_t sampleRate) {
    if (sdl_)
        sdl_->prepare(sampleRate);
}

void ResponsivePlayer::stop() {
    if (!playing_)
        return;
    stopped_ = true;
    if (!sdl_)
        return;
    if (reportStops_) {
        const std::optional<std::int64_t> clock = sdl_->deviceClockSamples();
        const long long heard =
            clock ? std::max<long long>(0, *clock - sdl_->deviceBufferSamples()) : -1;
        std::fprintf(stderr, "sound-stop %lld\n", heard);
        std::fflush(stderr);
    }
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
        const InputHold hold([this] { stop(); }, InputHold::Reach::application);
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
