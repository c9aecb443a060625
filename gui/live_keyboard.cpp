/*
 * Plays notes from the computer's keys and from a MIDI input through one live engine. An
 * application-wide event filter picks out key presses and releases; each becomes an event that
 * goes to the voices through post() and on to follow(), which keeps the record of sounding notes
 * and emits the signals. MIDI events arrive on another thread: they go straight to the voices and
 * are queued to follow() on the window's thread. ensureStream() opens, reopens or replaces the
 * output when it is needed, and streamRate_ and streaming_ tell the two threads whether the voices
 * may be posted to.
 */
#include "gui/live_keyboard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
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

#include "audio/jack_stream_player.h"
#include "audio/sdl_player.h"
#include "audio/sdl_stream_player.h"
#include "gui/keyboard_picture.h"
#include "gui/no_sound_note.h"
#include "live/keyboard_map.h"

namespace gui {
namespace {

// Pupils' remembered choices are stored under these names, so a changed name would lose what was
// chosen.
const QString kEnabledKey = QStringLiteral("live/keyboard");
const QString kOctaveKey = QStringLiteral("live/keyboardC");
const QString kMidiKey = QStringLiteral("live/midiInput");
const QString kOutputKey = QStringLiteral("live/output");

// The same text is written by chooseOutput() and compared at the start, so both directions stay in
// step.
QString outputSetting(LiveKeyboard::Output output) {
    switch (output) {
        case LiveKeyboard::Output::jack:
            return QStringLiteral("jack");
        case LiveKeyboard::Output::sdl:
            return QStringLiteral("sdl");
        case LiveKeyboard::Output::automatic:
            break;
    }
    return QStringLiteral("automatic");
}
// The inputs are looked at this often, so that a keyboard plugged in is found within 2 s.
constexpr int kMidiPollMs = 1000;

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
    // Brings a stored value down to a whole number of octaves above the lowest C: one that lies 17
    // semitones above it has a remainder of 5 and becomes 12 above.
    lowestC_ -= (lowestC_ - live::kLowestKeyboardC) % 12;
    const QString output = settings.value(kOutputKey).toString();
    // A missing or unknown text matches none of these and leaves output_ at automatic.
    for (const Output o : {Output::automatic, Output::jack, Output::sdl}) {
        if (output == outputSetting(o))
            output_ = o;
    }
    // The window's document is asked already here, so tone must be able to answer while this
    // object is being made.
    current_ = tone_();
    engine_ = std::make_unique<live::Engine>(current_);
    // Installed on the application because key events go to whichever child widget has the focus;
    // a filter on the window alone would not see those.
    qApp->installEventFilter(this);
    // An input chosen in an earlier run is looked for at once.
    if (!settings.value(kMidiKey).toString().isEmpty())
        makeMidiInput();
}

// The order matters: the MIDI thread and the stream both use engine_, so both must have ended
// before the members are destroyed.
LiveKeyboard::~LiveKeyboard() {
    midi_.reset();  // no more events from its thread
    if (stream_)
        stream_->stop();
}

QAction* LiveKeyboard::addTo(QMenu& menu) {
    action_ = menu.addAction(tr("Spil med tastaturet"));
    action_->setObjectName(QStringLiteral("spilMedTastaturet"));
    action_->setCheckable(true);
    // Set before toggled is connected, so that showing the remembered state does not call
    // setEnabled().
    action_->setChecked(enabled_);
    action_->setStatusTip(
        tr("Tasterne fra Z og fra Q spiller som et klaver; Page Down og Page Up flytter en oktav"));
    connect(action_, &QAction::toggled, this, &LiveKeyboard::setEnabled);
    QAction* picture = menu.addAction(tr("Klaveret på tastaturet…"));
    picture->setObjectName(QStringLiteral("klaverPaaTastaturetVis"));
    connect(picture, &QAction::triggered, this, &LiveKeyboard::showPicture);
    midiMenu_ = menu.addMenu(tr("MIDI-indgang"));
    midiMenu_->setObjectName(QStringLiteral("mnuMidiIndgang"));
    midiMenu_->menuAction()->setObjectName(QStringLiteral("midiIndgang"));
    // Filled each time it opens, so that the inputs found and the tick are up to date.
    connect(midiMenu_, &QMenu::aboutToShow, this, &LiveKeyboard::fillMidiMenu);
    outputMenu_ = menu.addMenu(tr("Lydudgang"));
    outputMenu_->setObjectName(QStringLiteral("mnuLydudgang"));
    outputMenu_->menuAction()->setObjectName(QStringLiteral("lydudgang"));
    connect(outputMenu_, &QMenu::aboutToShow, this, &LiveKeyboard::fillOutputMenu);
    return action_;
}

void LiveKeyboard::makeMidiInput() {
    if (midi_)
        return;
    // Every note needs its frequency in hz_ before the input exists, since its thread may use the
    // table from then on.
    publishFrequencies();
    const auto sink = [this](const live::Event& event) {
        // On the MIDI library's thread: straight to the voices.
        if (event.kind == live::Event::Kind::noteOn || event.kind == live::Event::Kind::noteOff)
            midiHeld_[static_cast<std::size_t>(event.note)].store(
                event.kind == live::Event::Kind::noteOn, std::memory_order_relaxed);
        else if (event.kind == live::Event::Kind::allOff)
            for (auto& held : midiHeld_)
                held.store(false, std::memory_order_relaxed);
        // Pairs with the release stores in ensureStream() and stopStream(): before the output has
        // started, or after it is stopped, the event skips the voices but still reaches the tap
        // and the window.
        if (streaming_.load(std::memory_order_acquire))
            engine_->postMidi(event);
        // Pairs with the release in setNoteTap(), so that this thread sees tap_ fully written
        // before it calls it.
        if (tapSet_.load(std::memory_order_acquire))
            tap_(event);
        // The window hears of it on its own thread; queued events go with this object.
        const auto tellWindow = [this, event] { follow(event); };
        // The event is captured by value because it is read after this call has returned. Queuing
        // also keeps sounding_ on the window's thread, where it needs no lock.
        QMetaObject::invokeMethod(this, tellWindow, Qt::QueuedConnection);
    };
    // midi_ must be set before chooseMidiInput() below, which calls back into makeMidiInput() and
    // relies on the early return there.
    midi_ = std::make_unique<midi::MidiInput>(sink, hz_);
    midiPoll_ = new QTimer(this);
    midiPoll_->setInterval(kMidiPollMs);
    connect(midiPoll_, &QTimer::timeout, this, &LiveKeyboard::pollMidi);
    midiPoll_->start();
    const QString remembered = QSettings().value(kMidiKey).toString();
    if (!remembered.isEmpty())
        chooseMidiInput(remembered);
}

void LiveKeyboard::pollMidi() {
    // Only a menu on show is refilled here; a closed one is filled when it next opens.
    if (midi_ && midi_->poll() && midiMenu_ && midiMenu_->isVisible())
        fillMidiMenu();
    // A keyboard back again opens by itself; the voices must be there for it.
    if (midi_ && midi_->isOpen())
        ensureStream();
}

void LiveKeyboard::chooseMidiInput(const QString& name) {
    makeMidiInput();
    // Stored before the input is known to be there, so a keyboard that is unplugged now is still
    // the chosen one in the next run.
    QSettings().setValue(kMidiKey, name);
    if (name.isEmpty()) {
        midi_->close();
        return;
    }
    // Frequencies and voices are made ready before the input opens, so that its first note finds
    // both.
    publishFrequencies();
    ensureStream();
    // Not there now, it opens when a poll finds it.
    midi_->open(name.toStdString());
}

void LiveKeyboard::fillMidiMenu() {
    makeMidiInput();
    midiMenu_->clear();
    const QString chosen = QSettings().value(kMidiKey).toString();
    QAction* none = midiMenu_->addAction(tr("Ingen"));
    none->setCheckable(true);
    none->setChecked(chosen.isEmpty());
    connect(none, &QAction::triggered, this, [this] { chooseMidiInput(QString()); });
    if (midi_->ports().empty()) {
        // Said quietly, where the pupil looks for a keyboard: no message box.
        QAction* note = midiMenu_->addAction(
            midi_->available() ? tr("Ingen MIDI-keyboard fundet")
                               : tr("Ingen MIDI-forbindelse (hverken ALSA eller JACK)"));
        note->setEnabled(false);
    }
    for (const std::string& port : midi_->ports()) {
        const QString name = QString::fromStdString(port);
        QAction* input = midiMenu_->addAction(name);
        input->setCheckable(true);
        input->setChecked(name == chosen);
        connect(input, &QAction::triggered, this, [this, name] { chooseMidiInput(name); });
    }
}

void LiveKeyboard::showPicture() {
    // picture_ becomes null if the window is destroyed, and then a new one is made; otherwise the
    // same window is shown again.
    if (!picture_)
        picture_ = new KeyboardPictureWindow(*this, window_.window());
    picture_->show();
    picture_->raise();
}

void LiveKeyboard::fillOutputMenu() {
    outputMenu_->clear();
    // clear() removes the actions but not the groups, which are children of the menu; without
    // this, one more would stay behind each time the menu opens.
    qDeleteAll(outputMenu_->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    const bool jackRuns = audio::JackStreamPlayer::serverRunning();
    const struct {
        Output output;
        QString caption;
    } choices[] = {
        {Output::automatic, tr("Automatisk (JACK når en JACK-server kører)")},
        {Output::jack, tr("JACK")},
        {Output::sdl, tr("Lydkortet gennem SDL")},
    };
    // One of them, drawn as radio buttons.
    auto* group = new QActionGroup(outputMenu_);
    for (const auto& choice : choices) {
        QAction* a = outputMenu_->addAction(choice.caption);
        group->addAction(a);
        a->setCheckable(true);
        a->setChecked(output_ == choice.output);
        // The choice is copied into the lambda, since the array is gone by the time the action is
        // triggered.
        connect(a, &QAction::triggered, this, [this, o = choice.output] { chooseOutput(o); });
    }
    outputMenu_->addSeparator();
    // What is heard now, said quietly where the pupil chooses.
    QString now;
    if (outputInUse().isEmpty())
        now = jackRuns ? tr("En JACK-server kører") : tr("Ingen JACK-server kører");
    else
        now = tr("Spiller nu gennem %1").arg(outputInUse());
    outputMenu_->addAction(now)->setEnabled(false);
}

void LiveKeyboard::chooseOutput(Output output) {
    // Stored ahead of the comparison, so that picking the current output writes it down too.
    QSettings().setValue(kOutputKey, outputSetting(output));
    if (output == output_)
        return;
    output_ = output;
    // A player handed in through setStreamPlayer() is kept whatever is chosen.
    if (ownStream_) {
        // Heard through the new output from the next note on (at once for a MIDI keyboard).
        releaseAll();
        // Comes after releaseAll(), because post() reaches the engine only while streamRate_ is
        // not 0; the other way round the voices would miss the all-off. Clearing failed_ then
        // gives the new output a fresh try.
        stopStream();
        stream_.reset();
        failed_ = false;
        if (midi_ && midi_->isOpen())
            ensureStream();
    }
}

QString LiveKeyboard::outputInUse() const {
    // While a device is still opening streamRate_ is already set, so running() is asked as well
    // and the answer stays empty until sound can be heard.
    if (streamRate_ == 0 || !stream_ || !stream_->running())
        return QString();
    return streamIsJack_ ? QStringLiteral("JACK") : QStringLiteral("SDL");
}

void LiveKeyboard::stopStream() {
    // The MIDI thread is told first, so that it begins no new posts once the stream is being
    // stopped. The player itself is kept and can be started again at another rate.
    streaming_.store(false, std::memory_order_release);
    if (stream_)
        stream_->stop();
    streamRate_ = 0;
}

// The document is asked here, on the window's thread, and the MIDI input works from the table, so
// its thread never calls frequency_.
void LiveKeyboard::publishFrequencies() {
    for (int note = 0; note < midi::kMidiNotes; ++note)
        hz_.set(note, frequency_(note));
}

void LiveKeyboard::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (!on)
        releaseAll();
    QSettings().setValue(kEnabledKey, on);
    // setChecked() comes back here through toggled; enabled_ already has the new value, so that
    // second call returns at once.
    if (action_ && action_->isChecked() != on)
        action_->setChecked(on);
}

QList<int> LiveKeyboard::heldNotes() const {
    QList<int> notes;
    for (const int note : sounding_.notes())
        notes.append(note);
    return notes;
}

// Compares the notes before and after the event, since one event can change several. With 60 and
// 64 sounding, an all-off that empties the record gives noteStopped(60) and noteStopped(64), then
// a single notesChanged().
void LiveKeyboard::follow(const live::Event& event) {
    const std::vector<int> before = sounding_.notes();
    if (!sounding_.apply(event))
        return;
    const std::vector<int> after = sounding_.notes();
    for (const int note : before) {
        if (!sounding_.sounding(note))
            emit noteStopped(note);
    }
    for (const int note : after) {
        if (std::find(before.begin(), before.end(), note) == before.end())
            emit noteStarted(note, event.hz);
    }
    emit notesChanged();
}

void LiveKeyboard::setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player) {
    stopStream();
    stream_ = std::move(player);
    // Keeps ensureStream() from discarding this player or putting SDL in its place when it fails.
    ownStream_ = false;
    streamIsJack_ = false;
    failed_ = false;
}

// Makes the output fit the document's tone and returns whether the voices can be posted to. The
// order counts: a stream at the wrong rate is stopped before the engine gets the new tone, so
// going from 22050 to 44100 Hz never plays the new tone through the old device. True can also mean
// that the device is still opening.
bool LiveKeyboard::ensureStream() {
    const live::Tone tone = tone_();
    if (streamRate_ != 0 && tone.sampleRate != streamRate_) {
        // Another rate needs the device opened again.
        stopStream();
    }
    // Neither running nor opening means the stream has ended by itself; without the second test, a
    // device still on its way would be thrown away at the next key.
    if (streamRate_ != 0 && !stream_->running() && !stream_->opening()) {
        // The JACK server quit under the voices: a new output is chosen for this note.
        stopStream();
        if (ownStream_)
            stream_.reset();
    }
    if (!(tone == current_)) {
        current_ = tone;
        engine_->setTone(tone);
    }
    if (streamRate_ != 0)
        return true;
    // After a failure the tone is still kept up to date above, but no device is tried again until
    // another output is chosen or a player is handed in. Otherwise each key would repeat the wait.
    if (failed_)
        return false;
    const auto sdl = [&tone] {
        return std::make_unique<audio::SdlStreamPlayer>(
            static_cast<std::uint16_t>(deviceFrames(tone.sampleRate)));
    };
    // A player kept from a change of rate is started again as it is; whether a JACK server runs is
    // asked only when a new one is made.
    if (!stream_) {
        streamIsJack_ = output_ != Output::sdl && audio::JackStreamPlayer::serverRunning();
        if (streamIsJack_)
            stream_ = std::make_unique<audio::JackStreamPlayer>(
                QCoreApplication::applicationName().toStdString());
        else
            stream_ = sdl();
    }
    bool started = stream_->start(tone.sampleRate, *engine_);
    if (!started && streamIsJack_ && ownStream_) {
        // The server went away or would not take the program: the sound card after all.
        streamIsJack_ = false;
        stream_ = sdl();
        started = stream_->start(tone.sampleRate, *engine_);
    }
    if (!started) {
        failed_ = true;
        showNoSoundNoteOnce(&window_);
        return false;
    }
    // Set even while the device is opening, so that the note which opened it is posted and not
    // dropped.
    streamRate_ = tone.sampleRate;
    streaming_.store(true, std::memory_order_release);
    // start() may return before the device is ready, so a timer looks every 10 ms until it runs,
    // gives up or passes the deadline, and the window is not held up meanwhile.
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

// Ends in one of two ways: the stream runs, or is gone because another output was chosen, and the
// timer just stops; or opening has ended without success or lasted too long, and the output is
// marked as failed.
void LiveKeyboard::watchOpening() {
    if (!stream_ || stream_->running()) {
        openWatch_->stop();
        return;
    }
    if (stream_->opening() && std::chrono::steady_clock::now() < openDeadline_)
        return;
    // No device after all, or none in time: the keys go on silently, and the window says why once.
    openWatch_->stop();
    streaming_.store(false, std::memory_order_release);
    stream_->stop();
    streamRate_ = 0;
    failed_ = true;
    showNoSoundNoteOnce(&window_);
}

void LiveKeyboard::post(const live::Event& event) {
    // Nothing is kept for a stream that is not running: it would sound when it starts. What the
    // window shows follows the keys all the same.
    if (streamRate_ != 0)
        engine_->post(event);
    // Called directly, as post() is used on the window's thread; the MIDI input's events reach
    // follow() through the queue instead.
    follow(event);
}

void LiveKeyboard::retune() {
    // Done even with no stream, so that the next MIDI note has the new tuning.
    if (midi_)
        publishFrequencies();
    if (streamRate_ == 0)
        return;
    // The MIDI thread's own record too: a note it began that the window has not heard of yet.
    for (int note = 0; note < midi::kMidiNotes; ++note) {
        if (sounding_.sounding(note) ||
            midiHeld_[static_cast<std::size_t>(note)].load(std::memory_order_relaxed))
            post({live::Event::Kind::retune, note, frequency_(note), 1, 0});
    }
}

void LiveKeyboard::updateTone() {
    // With no stream nothing is opened just for a new tone; the next note's ensureStream() fetches
    // it.
    if (streamRate_ != 0)
        ensureStream();
}

void LiveKeyboard::releaseAll() {
    // With no computer key down nothing is sent, so a MIDI keyboard plays on when the window loses
    // the focus.
    if (down_.isEmpty())
        return;
    if (tap_) {
        // Only the keys' own notes: a MIDI keyboard's go on, on an instrument.
        QList<int> notes = down_.values();
        // Two keys can hold the same note, and an instrument should get one note off for it: 72,
        // 60, 72 becomes 60, 72.
        std::sort(notes.begin(), notes.end());
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
        for (const int note : notes)
            tap_({live::Event::Kind::noteOff, note, 0, 1, 0});
    }
    // Once forgotten here, a key let go later is not found by keyRelease() and sends no second
    // note off.
    down_.clear();
    post({live::Event::Kind::allOff, 0, 0, 1, 0});
}

bool LiveKeyboard::takesKeys(QObject* watched) const {
    // The casts match subclasses too, so a scroll bar counts as a slider here.
    return qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched) ||
           qobject_cast<QAbstractSlider*>(watched) || qobject_cast<QTextEdit*>(watched) ||
           qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QComboBox*>(watched);
}

// Returns true when the key is used up and must not reach the widget. Shift is not among the
// modifiers tested, so a key pressed with it still plays.
bool LiveKeyboard::keyPress(QObject* watched, QKeyEvent& event) {
    if (takesKeys(watched) ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    if (event.key() == Qt::Key_PageDown || event.key() == Qt::Key_PageUp) {
        // A held octave key moves the rows once; its repeats are swallowed.
        if (!event.isAutoRepeat()) {
            const int step = event.key() == Qt::Key_PageUp ? 12 : -12;
            lowestC_ = std::clamp(lowestC_ + step, live::kLowestKeyboardC, live::kHighestKeyboardC);
            QSettings().setValue(kOctaveKey, lowestC_);
            emit octaveChanged();
        }
        return true;
    }
    const std::optional<int> note = live::keyboardNote(event.nativeScanCode(), lowestC_);
    if (!note)
        return false;
    // A held key's repeats, and a press the window has seen already, play nothing new.
    if (event.isAutoRepeat() || down_.contains(event.nativeScanCode()))
        return true;
    // The note is stored with the key, so that moving the octave meanwhile cannot leave it
    // hanging: a key pressed as 60 and released after Page Up still stops 60, not 72.
    down_.insert(event.nativeScanCode(), *note);
    // The tap comes before ensureStream(), so an instrument does not wait for the sound device. It
    // is given the computer keys' velocity as a share of 127, while the voices get 1.
    if (tap_)
        tap_({live::Event::Kind::noteOn, *note, frequency_(*note),
              midi::kComputerKeyVelocity / 127.0, 0});
    // The result is not needed: with no device post() skips the voices and the window still shows
    // the note.
    ensureStream();
    post({live::Event::Kind::noteOn, *note, frequency_(*note), 1, 0});
    return true;
}

// Neither the focus nor the modifiers are tested here, so a key that began a note ends it even if
// Ctrl was pressed in between. A key that began none is passed on.
bool LiveKeyboard::keyRelease(QKeyEvent& event) {
    const auto found = down_.find(event.nativeScanCode());
    if (found == down_.end())
        return false;
    // Repeats can arrive as pairs of release and press; the key is still down, so the note goes
    // on.
    if (event.isAutoRepeat())
        return true;
    const int note = found.value();
    down_.erase(found);
    // Asked after the key is erased, so only other keys count. With the lower C at 60, \",\" and
    // \"Q\" both play 72, and it stops when the second of them is let go.
    if (!down_.values().contains(note)) {
        post({live::Event::Kind::noteOff, note, 0, 1, 0});
        if (tap_)
            tap_({live::Event::Kind::noteOff, note, 0, 1, 0});
    }
    return true;
}

bool LiveKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Qt also sends key events to the native window object, which is no QWidget; those
            // pass by, and the event is judged when it reaches the widget with the focus.
            auto* widget = qobject_cast<QWidget*>(watched);
            // The window's keys, and the picture's beside it.
            if (!enabled_ || widget == nullptr ||
                (widget->window() != window_.window() && widget->window() != picture_))
                break;
            auto& key = static_cast<QKeyEvent&>(*event);
            if (event->type() == QEvent::KeyPress ? keyPress(watched, key) : keyRelease(key))
                return true;
            break;
        }
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            // Only the window itself counts: a child losing the focus to another child does not
            // cut the notes.
            if (watched == window_.window() || watched == &window_)
                releaseAll();
            break;
        case QEvent::ApplicationStateChange:
            // Also covers leaving the program from the picture's window, whose own deactivation is
            // not matched above.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                releaseAll();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace gui
