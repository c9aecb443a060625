#include "gui/live_keyboard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "audio/sdl_player.h"
#include "audio/sdl_stream_player.h"
#include "gui/no_sound_note.h"
#include "live/keyboard_map.h"

namespace gui {
namespace {

const QString kEnabledKey = QStringLiteral("live/keyboard");
const QString kOctaveKey = QStringLiteral("live/keyboardC");

}  // namespace

int LiveKeyboard::deviceFrames(int sampleRate) {
    // Short enough that a key sounds within about a hundredth of a second, long enough that the
    // audio thread's buffer is never late on a loaded two-core machine (16 voices take a few
    // percent of it).
    return sampleRate <= 11025 ? 128 : 256;
}

LiveKeyboard::LiveKeyboard(QWidget& window, ToneOf tone, FrequencyOf frequency, QObject* parent)
    : QObject(parent),
      window_(window),
      tone_(std::move(tone)),
      frequency_(std::move(frequency)),
      lowestC_(live::kDefaultKeyboardC) {
    const QSettings settings;
    enabled_ = settings.value(kEnabledKey, false).toBool();
    lowestC_ = std::clamp(settings.value(kOctaveKey, live::kDefaultKeyboardC).toInt(),
                          live::kLowestKeyboardC, live::kHighestKeyboardC);
    lowestC_ -= (lowestC_ - live::kLowestKeyboardC) % 12;
    qApp->installEventFilter(this);
}

LiveKeyboard::~LiveKeyboard() {
    if (stream_)
        stream_->stop();
}

QAction* LiveKeyboard::addTo(QMenu& menu) {
    action_ = menu.addAction(tr("Spil med tastaturet"));
    action_->setObjectName(QStringLiteral("spilMedTastaturet"));
    action_->setCheckable(true);
    action_->setChecked(enabled_);
    action_->setStatusTip(
        tr("Tasterne fra Z og fra Q spiller som et klaver; Page Down og Page Up flytter en oktav"));
    connect(action_, &QAction::toggled, this, &LiveKeyboard::setEnabled);
    return action_;
}

void LiveKeyboard::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (!on)
        releaseAll();
    QSettings().setValue(kEnabledKey, on);
    if (action_ && action_->isChecked() != on)
        action_->setChecked(on);
}

QList<int> LiveKeyboard::heldNotes() const {
    QList<int> notes = down_.values();
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

void LiveKeyboard::setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player) {
    if (stream_)
        stream_->stop();
    stream_ = std::move(player);
    engine_.reset();
    failed_ = false;
}

bool LiveKeyboard::ensureStream() {
    const live::Tone tone = tone_();
    if (engine_ && tone.sampleRate != current_.sampleRate) {
        // Another rate needs the device opened again.
        stream_->stop();
        engine_.reset();
    }
    if (engine_) {
        if (!(tone == current_)) {
            current_ = tone;
            engine_->setTone(tone);
        }
        return true;
    }
    if (failed_)
        return false;
    current_ = tone;
    engine_ = std::make_unique<live::Engine>(tone);
    if (!stream_)
        stream_ = std::make_unique<audio::SdlStreamPlayer>(
            static_cast<std::uint16_t>(deviceFrames(tone.sampleRate)));
    if (!stream_->start(tone.sampleRate, *engine_)) {
        engine_.reset();
        failed_ = true;
        showNoSoundNoteOnce(&window_);
        return false;
    }
    if (stream_->opening()) {
        if (!openWatch_) {
            openWatch_ = new QTimer(this);
            openWatch_->setInterval(10);
            connect(openWatch_, &QTimer::timeout, this, &LiveKeyboard::watchOpening);
        }
        openDeadline_ = std::chrono::steady_clock::now() + audio::SdlPlayer::kDefaultDeviceDeadline;
        openWatch_->start();
    }
    return true;
}

void LiveKeyboard::watchOpening() {
    if (!stream_ || stream_->running()) {
        openWatch_->stop();
        return;
    }
    if (stream_->opening() && std::chrono::steady_clock::now() < openDeadline_)
        return;
    // No device after all, or none in time: the keys go on silently, and the window says why once.
    openWatch_->stop();
    stream_->stop();
    engine_.reset();
    failed_ = true;
    showNoSoundNoteOnce(&window_);
}

void LiveKeyboard::post(const live::Event& event) {
    if (engine_)
        engine_->post(event);
}

void LiveKeyboard::retune() {
    if (!engine_)
        return;
    for (const int note : heldNotes())
        post({live::Event::Kind::retune, note, frequency_(note), 1, 0});
}

void LiveKeyboard::updateTone() {
    if (engine_)
        ensureStream();
}

void LiveKeyboard::releaseAll() {
    if (down_.isEmpty())
        return;
    down_.clear();
    post({live::Event::Kind::allOff, 0, 0, 1, 0});
    emit notesChanged();
}

bool LiveKeyboard::takesKeys(QObject* watched) const {
    return qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched) ||
           qobject_cast<QAbstractSlider*>(watched) || qobject_cast<QTextEdit*>(watched) ||
           qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QComboBox*>(watched);
}

bool LiveKeyboard::keyPress(QObject* watched, QKeyEvent& event) {
    if (takesKeys(watched) ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    if (event.key() == Qt::Key_PageDown || event.key() == Qt::Key_PageUp) {
        if (!event.isAutoRepeat()) {
            const int step = event.key() == Qt::Key_PageUp ? 12 : -12;
            lowestC_ = std::clamp(lowestC_ + step, live::kLowestKeyboardC, live::kHighestKeyboardC);
            QSettings().setValue(kOctaveKey, lowestC_);
        }
        return true;
    }
    const std::optional<int> note = live::keyboardNote(event.nativeScanCode(), lowestC_);
    if (!note)
        return false;
    // A held key's repeats, and a press the window has seen already, play nothing new.
    if (event.isAutoRepeat() || down_.contains(event.nativeScanCode()))
        return true;
    down_.insert(event.nativeScanCode(), *note);
    if (ensureStream())
        post({live::Event::Kind::noteOn, *note, frequency_(*note), 1, 0});
    emit notesChanged();
    return true;
}

bool LiveKeyboard::keyRelease(QKeyEvent& event) {
    const auto found = down_.find(event.nativeScanCode());
    if (found == down_.end())
        return false;
    if (event.isAutoRepeat())
        return true;
    const int note = found.value();
    down_.erase(found);
    if (!down_.values().contains(note))
        post({live::Event::Kind::noteOff, note, 0, 1, 0});
    emit notesChanged();
    return true;
}

bool LiveKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!enabled_ || widget == nullptr || widget->window() != window_.window())
                break;
            auto& key = static_cast<QKeyEvent&>(*event);
            if (event->type() == QEvent::KeyPress ? keyPress(watched, key) : keyRelease(key))
                return true;
            break;
        }
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            if (watched == window_.window() || watched == &window_)
                releaseAll();
            break;
        case QEvent::ApplicationStateChange:
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                releaseAll();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace gui
