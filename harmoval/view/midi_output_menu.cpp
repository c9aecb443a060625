/*
 * Sends the shown tuning, live notes and, if wanted, the lessons' chords to a MIDI output chosen
 * in a menu. The output is made only when the menu opens or a remembered choice is looked for, and
 * from then on a timer polls for instruments that come and go. Tuning changes pass through
 * schedule_ and sendTimer_, which gather them, to sendTuningNow, where sender_ turns the key
 * frequencies into messages. A lesson's chord lays its own frequencies over the tuning in
 * lessonHz_ until it ends. The choices are kept in QSettings.
 */
#include "harmoval/view/midi_output_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "gui/messages.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/frequency_table.h"
#include "harmoval/model/tuning_document.h"
#include "midi/midi_messages.h"

namespace harmoval {
namespace {

using namespace std::chrono_literals;

// These names, and the value kScaleOctave, are what is stored between runs; changing one loses the
// choice users have saved under it.
const QString kOutputKey = QStringLiteral("midi/output");
const QString kFormKey = QStringLiteral("midi/tuningForm");
const QString kProgramKey = QStringLiteral("midi/tuningProgram");
const QString kDeviceKey = QStringLiteral("midi/deviceId");
const QString kLessonsKey = QStringLiteral("midi/lessons");
const QString kScaleOctave = QStringLiteral("scaleOctave2Byte");

// An instrument on a slow cable (31250 baud: a key's change takes about 1.3 ms) keeps up with a
// held slider, and the ear hears no steps.
constexpr auto kTuningGap = 20ms;
// The outputs are looked at this often, so that an instrument plugged in is found within 2 s.
constexpr int kPollMs = 1000;
// The channel the notes are played on: channel 1, where instruments listen by default.
constexpr int kChannel = 0;
// A lesson's chord at the computer keyboard's velocity, neither loud nor soft.
constexpr double kLessonVelocity = midi::kComputerKeyVelocity / 127.0;

// Gives the ID in decimal and as two hexadecimal digits: 10 becomes "10 (0A)". The ID for all
// devices has a text of its own.
QString deviceText(int deviceId) {
    return deviceId == formats::kMtsAllDevices ? MidiOutputMenu::tr("alle (7F)")
                                               : QStringLiteral("%1 (%2)")
                                                     .arg(deviceId)
                                                     .arg(deviceId, 2, 16, QLatin1Char('0'))
                                                     .toUpper();
}

}  // namespace

MidiOutputMenu::MidiOutputMenu(QWidget& window, const TuningDocument& document,
                               gui::Messages& messages, PortsMaker ports, QObject* parent)
    : QObject(parent),
      window_(window),
      document_(document),
      messages_(messages),
      makePorts_(std::move(ports)),
      schedule_(kTuningGap) {
    // A caller may give its own ports; the system's are taken when none are given.
    if (!makePorts_)
        makePorts_ = [] { return midi::systemOutputPorts(); };
    const QSettings settings;
    midi::TuningTarget target;
    // A missing or unknown value leaves the target's default form.
    if (settings.value(kFormKey).toString() == kScaleOctave)
        target.form = midi::TuningForm::scaleOctave2Byte;
    // The stored numbers may have been edited by hand, so they are brought into MIDI's seven bits:
    // 300 becomes 127 and -5 becomes 0.
    target.program = std::clamp(settings.value(kProgramKey, 0).toInt(), 0, 127);
    target.deviceId = static_cast<std::uint8_t>(
        std::clamp(settings.value(kDeviceKey, formats::kMtsAllDevices).toInt(), 0, 127));
    sender_.setTarget(target);
    lessonsToo_ = settings.value(kLessonsKey, false).toBool();
    showNote_ = [this](const QString& text) {
        QToolTip::showText(window_.mapToGlobal(QPoint(8, window_.height() - 24)), text, &window_,
                           {}, 8000);
    };
    sendTimer_ = new QTimer(this);
    sendTimer_->setSingleShot(true);
    connect(sendTimer_, &QTimer::timeout, this, &MidiOutputMenu::sendDue);
    // An output chosen in an earlier run is looked for at once.
    const QString remembered = settings.value(kOutputKey).toString();
    // Waits for the event loop, so the constructor does not ask the MIDI system. If the output has
    // been made by then, the remembered name no longer overrides what was chosen meanwhile.
    if (!remembered.isEmpty())
        QTimer::singleShot(0, this, [this, remembered] {
            if (!output_)
                chooseOutput(remembered);
        });
}

MidiOutputMenu::~MidiOutputMenu() {
    // play() takes the output from this pointer, so it is cleared before the output itself goes;
    // from here on play() finds null and returns.
    playing_.store(nullptr);
    // The output's own end lets every note go.
}

// Makes the output once and does nothing on later calls. The pointer for play() is set only when
// the object is complete, and polling begins here, so nothing is polled before an output is
// needed.
void MidiOutputMenu::makeOutput() {
    if (output_)
        return;
    output_ = std::make_unique<midi::MidiOutput>(makePorts_());
    playing_.store(output_.get());
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(kPollMs);
    connect(pollTimer_, &QTimer::timeout, this, &MidiOutputMenu::poll);
    pollTimer_->start();
}

QMenu* MidiOutputMenu::addTo(QMenu& menu) {
    menu_ = menu.addMenu(tr("MIDI-udgang"));
    menu_->setObjectName(QStringLiteral("mnuMidiUdgang"));
    menu_->menuAction()->setObjectName(QStringLiteral("midiUdgang"));
    menu_->menuAction()->setStatusTip(
        tr("Et digitalklaver eller en synthesizer spiller med i den stemning, der vises"));
    // Filled as it opens: the MIDI system is asked only then (or for an output chosen before).
    connect(menu_, &QMenu::aboutToShow, this, &MidiOutputMenu::fillMenu);
    return menu_;
}

// Builds the menu anew from the present state each time, both when it opens and when poll sees the
// list change while it is open.
void MidiOutputMenu::fillMenu() {
    makeOutput();
    if (!menu_)
        return;
    menu_->clear();
    const QString chosen = QString::fromStdString(output_->chosen());
    auto* outputs = new QActionGroup(menu_);
    QAction* none = menu_->addAction(tr("Ingen"));
    none->setObjectName(QStringLiteral("midiUdgangIngen"));
    none->setCheckable(true);
    none->setChecked(chosen.isEmpty());
    outputs->addAction(none);
    // An empty name stands for no output, in the settings as well as in chooseOutput.
    connect(none, &QAction::triggered, this, [this] { chooseOutput(QString()); });
    bool chosenListed = false;
    for (const std::string& port : output_->ports()) {
        const QString name = QString::fromStdString(port);
        QAction* action = menu_->addAction(name);
        action->setCheckable(true);
        action->setChecked(name == chosen);
        chosenListed = chosenListed || name == chosen;
        outputs->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { chooseOutput(name); });
    }
    if (!chosen.isEmpty() && !chosenListed) {
        // Chosen but not there now: it is taken as soon as it comes back.
        QAction* away = menu_->addAction(tr("%1 (ikke tilsluttet)").arg(chosen));
        away->setCheckable(true);
        away->setChecked(true);
        away->setEnabled(false);
    }
    // Tells two cases apart: a MIDI system without outputs, and no MIDI system at all.
    if (output_->ports().empty()) {
        QAction* note = menu_->addAction(
            output_->available() ? tr("Ingen MIDI-udgang fundet")
                                 : tr("Ingen MIDI-forbindelse (hverken ALSA eller JACK)"));
        note->setEnabled(false);
    }

    menu_->addSeparator();
    // A group of its own, so that choosing a form does not uncheck the output.
    auto* forms = new QActionGroup(menu_);
    const midi::TuningTarget target = sender_.target();
    QAction* single = menu_->addAction(tr("Stemning som enkelttoner (alle 128 taster)"));
    single->setObjectName(QStringLiteral("midiEnkelttoner"));
    single->setStatusTip(tr("Hver tast for sig, på 100/16384 cent (0,006 cent) nær"));
    QAction* scale = menu_->addAction(tr("Stemning som skala/oktav (2 byte)"));
    scale->setObjectName(QStringLiteral("midiSkalaOktav"));
    scale->setStatusTip(
        tr("For instrumenter, der kun tager den: hver tone ens i alle oktaver, "
           "på 100/8192 cent (0,012 cent) nær"));
    for (QAction* form : {single, scale}) {
        form->setCheckable(true);
        forms->addAction(form);
    }
    single->setChecked(target.form == midi::TuningForm::singleNote);
    scale->setChecked(target.form == midi::TuningForm::scaleOctave2Byte);
    // The target is read again at the click and only its form changed, so program and device ID
    // are kept.
    connect(single, &QAction::triggered, this, [this] {
        midi::TuningTarget t = sender_.target();
        t.form = midi::TuningForm::singleNote;
        setTarget(t);
    });
    connect(scale, &QAction::triggered, this, [this] {
        midi::TuningTarget t = sender_.target();
        t.form = midi::TuningForm::scaleOctave2Byte;
        setTarget(t);
    });
    QAction* settings = menu_->addAction(tr("Stemningsprogram %1, enheds-ID %2 …")
                                             .arg(target.program)
                                             .arg(deviceText(target.deviceId)));
    settings->setObjectName(QStringLiteral("midiIndstillinger"));
    connect(settings, &QAction::triggered, this, &MidiOutputMenu::tuningDialog);

    menu_->addSeparator();
    QAction* lessons = menu_->addAction(tr("Spil lektionerne på MIDI-udgangen"));
    lessons->setObjectName(QStringLiteral("midiLektioner"));
    lessons->setCheckable(true);
    lessons->setChecked(lessonsToo_);
    // Connected after setChecked, so that filling the menu does not count as a choice and write
    // the setting.
    connect(lessons, &QAction::toggled, this, &MidiOutputMenu::setLessonsToo);
}

void MidiOutputMenu::chooseOutput(const QString& name) {
    makeOutput();
    // Stored before opening is tried, so that an instrument which is absent or fails now is still
    // looked for in the next run.
    QSettings().setValue(kOutputKey, name);
    // A new choice starts clean: a later loss is announced again, and the chord sounding on the
    // former output is forgotten together with its pitches.
    lost_ = false;
    lessonKeys_.clear();
    lessonHz_ = {};
    if (name.isEmpty()) {
        output_->close();
        return;
    }
    switch (output_->open(name.toStdString())) {
        case midi::MidiOutput::Opened::yes:
            opened();
            break;
        case midi::MidiOutput::Opened::notThere:
            // Taken when a poll finds it (an instrument switched on later).
            break;
        case midi::MidiOutput::Opened::failed:
            messages_.show(tr("MIDI-udgangen »%1« kunne ikke åbnes. Harmoval prøver igen, "
                              "når den næste gang findes; vælg »Ingen« for at lade være.")
                               .arg(name));
            break;
    }
}

void MidiOutputMenu::opened() {
    // A new instrument, or one back again: it knows nothing of the tuning yet.
    sender_.forget();
    sendTuningNow();
}

void MidiOutputMenu::setTarget(const midi::TuningTarget& target) {
    QSettings settings;
    settings.setValue(kFormKey, target.form == midi::TuningForm::scaleOctave2Byte
                                    ? kScaleOctave
                                    : QStringLiteral("singleNote"));
    settings.setValue(kProgramKey, target.program);
    settings.setValue(kDeviceKey, target.deviceId);
    sender_.setTarget(target);
    // Without an open output the new target just waits in sender_; opened() sends the tuning once
    // there is an instrument.
    if (output_ && output_->isOpen())
        sendTuningNow();
}

void MidiOutputMenu::setLessonsToo(bool on) {
    lessonsToo_ = on;
    QSettings().setValue(kLessonsKey, on);
    // An empty chord takes lessonChord's way out: the sounding keys get their note-offs and the
    // retuned keys return to the tuning.
    if (!on && !lessonKeys_.empty())
        lessonChord({}, FrequencyTable{});
}

void MidiOutputMenu::tuningDialog() {
    QDialog dialog(&window_);
    dialog.setWindowTitle(tr("MIDI-udgang"));
    auto* layout = new QFormLayout(&dialog);
    auto* program = new QSpinBox(&dialog);
    program->setObjectName(QStringLiteral("midiStemningsprogram"));
    program->setRange(0, 127);
    program->setValue(sender_.target().program);
    program->setToolTip(tr("Det stemningsprogram, stemningen gemmes i og kanalerne bruger"));
    auto* device = new QSpinBox(&dialog);
    device->setObjectName(QStringLiteral("midiEnhedsId"));
    // -1 stands for 7F, the ID every instrument answers to, shown first as the usual choice.
    device->setRange(-1, 126);
    // QSpinBox shows this text in place of its minimum, which is -1 here.
    device->setSpecialValueText(deviceText(formats::kMtsAllDevices));
    device->setValue(
        sender_.target().deviceId == formats::kMtsAllDevices ? -1 : sender_.target().deviceId);
    device->setToolTip(tr("Instrumentets enheds-ID (se dets vejledning); »alle« når alle"));
    layout->addRow(tr("Stemningsprogram:"), program);
    layout->addRow(tr("Enheds-ID:"), device);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts from the current target, since the dialog sets the program and the ID but not the
    // form.
    midi::TuningTarget target = sender_.target();
    target.program = program->value();
    target.deviceId =
        static_cast<std::uint8_t>(device->value() < 0 ? formats::kMtsAllDevices : device->value());
    setTarget(target);
}

void MidiOutputMenu::poll() {
    if (!output_)
        return;
    const midi::MidiOutput::Change change = output_->poll();
    // lost_ lets the note appear once for each loss; it is reset when the output reopens or
    // another is chosen. The keys are dropped without note-offs, as there is nothing to send them
    // to.
    if (change.lost && !lost_) {
        lost_ = true;
        lessonKeys_.clear();
        showNote_(tr("MIDI-udgangen »%1« er væk. Den tages i brug igen, når den kommer tilbage.")
                      .arg(QString::fromStdString(output_->chosen())));
    }
    if (change.reopened) {
        lost_ = false;
        opened();
    }
    // A closed menu needs no refill, because it is filled again when it opens.
    if (change.listChanged && menu_ && menu_->isVisible())
        fillMenu();
}

void MidiOutputMenu::tuningChanged() {
    if (!output_ || !output_->isOpen())
        return;
    // The sliders of one preset move one after the other: they go out together.
    const auto now = midi::SendSchedule::Clock::now();
    const auto due = schedule_.changed(now);
    // A running timer is left as it is. Starting it again at every change would keep pushing the
    // sending back while a slider moves.
    if (!sendTimer_->isActive()) {
        // Rounded up, so that the timer does not fire before the time is due: 12.3 ms becomes 13.
        // A time already past gives 0, since a timer takes no negative interval.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
        sendTimer_->start(static_cast<int>(std::max<std::int64_t>(0, wait.count())));
    }
}

void MidiOutputMenu::sendDue() {
    const auto now = midi::SendSchedule::Clock::now();
    if (!schedule_.takeDue(now)) {
        if (schedule_.pending()) {
            // A timer a little early: the rest of the gap.
            const auto due = schedule_.changed(now);
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
            // At least 1 ms, so that a remainder of nothing does not make the timer fire again and
            // again without a pause.
            sendTimer_->start(static_cast<int>(std::max<std::int64_t>(1, wait.count())));
        }
        return;
    }
    sendTuningNow();
}

// Starts with the tuning's frequencies for all keys and replaces those the lesson's chord has set,
// so every sending while the chord sounds keeps its pitches.
formats::KeyFrequencies MidiOutputMenu::keysToSend() const {
    formats::KeyFrequencies keys = midiKeyFrequenciesHz(document_.tuning());
    const bool scale = sender_.target().form == midi::TuningForm::scaleOctave2Byte;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        if (!lessonHz_[key])
            continue;
        if (scale) {
            // The scale's pitch class takes the chord's pitch, moved by octaves to keys 60 ... 71.
            const int pitchClass = static_cast<int>(key % 12);
            // The division is exact, as both keys have the same pitch class. Key 52 has pitch
            // class 4, (60 + 4 - 52) / 12 = 1, so its frequency is doubled for key 64; key 76
            // gives -1 and is halved. If two chord notes share a pitch class, the higher key is
            // written last and stays.
            const int octaves = (kMidiKeyOfMiddleC + pitchClass - static_cast<int>(key)) / 12;
            keys[static_cast<std::size_t>(kMidiKeyOfMiddleC + pitchClass)] =
                *lessonHz_[key] * std::exp2(static_cast<long double>(octaves));
        } else {
            keys[key] = *lessonHz_[key];
        }
    }
    return keys;
}

void MidiOutputMenu::sendTuningNow() {
    if (!output_ || !output_->isOpen())
        return;
    // sender_ decides which messages the new frequencies need; they go out in the order it gives
    // them.
    for (const formats::Bytes& message : sender_.update(keysToSend()))
        output_->send(message);
}

void MidiOutputMenu::play(const live::Event& event) {
    // Loaded once into a local, so that the check and the call use the same pointer even if
    // playing_ is cleared in between.
    midi::MidiOutput* output = playing_.load();
    if (output == nullptr)
        return;
    const std::vector<std::uint8_t> message = midi::channelMessage(event, kChannel);
    // An event that has no channel message gives an empty one, and nothing is sent.
    if (!message.empty())
        output->send(message);
}

// Ends the chord before, then sounds the new one. The order is note-offs, retuning, note-ons, so
// that no key of the old chord is still held when its pitch changes. An empty list only ends the
// chord.
void MidiOutputMenu::lessonChord(const std::vector<int>& noteIndices,
                                 const FrequencyTable& frequencies) {
    if (!output_ || !output_->isOpen())
        return;
    for (const std::uint8_t key : lessonKeys_) {
        // 0x80 is the note-off status, with the channel in its low four bits.
        const std::uint8_t off[] = {0x80 | kChannel, key, 0};
        output_->send(off);
    }
    lessonKeys_.clear();
    // Cleared before any sending below, or the former chord's pitches would be laid over the
    // tuning once more.
    lessonHz_ = {};
    if (!lessonsToo_ || noteIndices.empty()) {
        // The keys the chord retuned are the tuning's again.
        sendTuningNow();
        return;
    }
    for (const int index : noteIndices) {
        // Index 1 is middle C: 60 - 1 + 1 = 60, and index 5 gives key 64.
        const int key = kMidiKeyOfMiddleC - 1 + index;
        // The index is checked before it is used to read the table. Writing the last test as !(x >
        // 0) also turns away a NaN, which x <= 0 would let through. Such a note is left out and
        // the rest of the chord still sounds.
        if (index < FrequencyTable::kLowestIndex || index > FrequencyTable::kHighestIndex ||
            key < 0 || key > 127 || !(frequencies[index] > 0))
            continue;
        lessonKeys_.push_back(static_cast<std::uint8_t>(key));
        lessonHz_[static_cast<std::size_t>(key)] = frequencies[index];
    }
    // The keys at the chord's pitches first (a pure third is no key of the tuning), then the notes.
    sendTuningNow();
    for (const std::uint8_t key : lessonKeys_) {
        const std::vector<std::uint8_t> on =
            midi::channelMessage({live::Event::Kind::noteOn, key, 0, kLessonVelocity, 0}, kChannel);
        output_->send(on);
    }
}

// Forgets the lesson's chord along with its notes, so the next tuning sent is the document's
// alone; nothing is retuned here. The state is cleared even when no output has been made.
void MidiOutputMenu::releaseAll() {
    lessonKeys_.clear();
    lessonHz_ = {};
    if (output_)
        output_->releaseAll();
}

}  // namespace harmoval
