#include "harmoval/view/ear_training.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <chrono>
#include <thread>

#include "app/program_window.h"
#include "audio/sdl_player.h"
#include "audio/sdl_stream_player.h"
#include "gui/look.h"
#include "gui/translation.h"
#include "gui/widgets.h"
#include "harmoval/model/comparison.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/tuning_document.h"
#include "harmoval/view/comparison_outlines.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/lesson_host.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/timbre_choice.h"
#include "harmoval/view/tuning_file.h"

namespace harmoval {
namespace {

// Under the jazz chorale's button and above the arrangement switch's caption.
constexpr QRect kHeldTextPlace{672, 454, 218, 18};

// The remembered choice of exact frequencies in the lessons.
const QString kExactLessonsKey = QStringLiteral("lektioner/praeciseFrekvenser");

// Where the lattice's thirds and fifths can stand (the rows' tops reach from about -20 to 260).
constexpr QRect kOutlineArea{100, 0, 560, 300};

// The compared temperament's name in a tooltip: its caption, without the blank some end in.
QString temperamentNameText(Preset preset) {
    return gui::coreText("harmoval::core", temperamentName(preset)).trimmed();
}

// The comparison's line of a tooltip: «I forhold til Ren stemning: 21,5 cent større».
QString comparisonLine(const QString& comparedName, const IntervalComparison& comparison) {
    const QString amount = QString::fromStdString(comparison.amount);
    switch (comparison.kind) {
        case IntervalComparison::Kind::larger:
            return EarTraining::tr("I forhold til %1: %2 cent større").arg(comparedName, amount);
        case IntervalComparison::Kind::smaller:
            return EarTraining::tr("I forhold til %1: %2 cent mindre").arg(comparedName, amount);
        case IntervalComparison::Kind::same:
            break;
    }
    return EarTraining::tr("I forhold til %1: den samme").arg(comparedName);
}

}  // namespace

EarTraining::EarTraining(const EarTrainingParts& parts) : QObject(&parts.form), parts_(parts) {
    outlines_ = new ComparisonOutlines(parts.lattice, kOutlineArea, &parts.form);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &parts.form);
    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &EarTraining::stopHeldChord);
    // What a held chord holds, in the free room under the lesson buttons (nothing moves for it).
    heldLabel_ = new QLabel(&parts.form);
    heldLabel_->setObjectName(QStringLiteral("lbAkkordHoldes"));
    heldLabel_->setGeometry(kHeldTextPlace);
    heldLabel_->setFont(gui::style::font(gui::style::kDefaultPixels, true));
    gui::setTextColour(heldLabel_, gui::style::kRed);
    heldLabel_->hide();
}

EarTraining::~EarTraining() {
    destroying_ = true;
    stopHeldChord();
}

void EarTraining::addMenus(app::ProgramWindow& window) {
    QMenu* menu = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyt"));
    QAction* test = menu->addAction(tr("&Lyttetest…"));
    test->setObjectName(QStringLiteral("actLyttetest"));
    connect(test, &QAction::triggered, this, &EarTraining::openListeningTest);
    holdAction_ = menu->addAction(tr("&Hold akkorden"));
    holdAction_->setObjectName(QStringLiteral("actHoldAkkorden"));
    holdAction_->setCheckable(true);
    holdAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The action only toggles; its check mark follows the chord, which Esc or a lesson may stop.
    connect(holdAction_, &QAction::triggered, this, [this] {
        toggleHeldChord();
        holdAction_->setChecked(isHolding());
    });
    connect(menu, &QMenu::aboutToShow, this, [this] { holdAction_->setChecked(isHolding()); });

    QMenu* compare = menu->addMenu(tr("&Sammenlign med"));
    compare->setObjectName(QStringLiteral("mnuSammenlign"));
    auto* group = new QActionGroup(compare);
    group->setExclusive(true);
    const auto add = [&](const QString& caption, std::optional<Preset> preset) {
        QAction* action = compare->addAction(caption);
        action->setCheckable(true);
        action->setChecked(!preset);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, preset] { compareWith(preset); });
    };
    for (const Preset preset : kAllPresets)
        add(presetCaption(preset), preset);
    compare->addSeparator();
    add(tr("Ingen"), std::nullopt);

    menu->addSeparator();
    exactLessons_ = menu->addAction(tr("&Præcise frekvenser i lektionerne"));
    exactLessons_->setObjectName(QStringLiteral("actPraeciseFrekvenser"));
    exactLessons_->setCheckable(true);
    const bool exact = QSettings().value(kExactLessonsKey, false).toBool();
    exactLessons_->setChecked(exact);
    parts_.lessons.setExactFrequencies(exact);
    connect(exactLessons_, &QAction::toggled, this, [this](bool checked) {
        parts_.lessons.setExactFrequencies(checked);
        QSettings().setValue(kExactLessonsKey, checked);
    });
}

// ------------------------------------------------------------------------------ the held chord

void EarTraining::setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player) {
    // The old player may still be playing from held_, so the chord ends before the player is
    // replaced.
    stopHeldChord();
    stream_ = std::move(player);
}

std::vector<int> EarTraining::heldNotes() const {
    const int column = parts_.document.selectedColumn();
    if (column >= kFirstColumn && column <= kLastColumn) {
        const int k = pitchClassOfNode(column, parts_.document.selectedRow());
        if (k != kFixedPitchClass)
            return {kFixedPitchClass, k};
    }
    // The key's triad where the lessons play it: the root on index keyColumn mod 12.
    const int r = parts_.document.keyColumn() % 12;
    return {r, r + 4, r + 7};
}

sound::HeldChord::Voices EarTraining::heldVoices() const {
    // The tuning's own frequencies, so that every 1/20-cent step is heard.
    const FrequencyTable f = exactFrequencyTable(parts_.document.tuning());
    sound::HeldChord::Voices voices{};
    const std::vector<int> notes = heldNotes();
    for (std::size_t v = 0; v < notes.size(); ++v)
        voices[v] = f[notes[v]];
    return voices;
}

QString EarTraining::heldText() const {
    QStringList names;
    for (const int note : heldNotes()) {
        const int pitchClass = ((note - 1) % 12 + 12) % 12 + 1;
        names << parts_.lattice.nameLabel(pitchClass)->text();
    }
    return tr("Akkorden holdes: %1").arg(names.join(QStringLiteral("–")));
}

void EarTraining::showHeld() {
    if (held_) {
        heldLabel_->setText(heldText());
        heldLabel_->show();
        parts_.heard.holdChord(parts_.lessons.sampleRate(), held_->voices(),
                               parts_.timbre.timbre());
    } else {
        heldLabel_->hide();
    }
}

void EarTraining::toggleHeldChord() {
    if (isHolding())
        stopHeldChord();
    else
        startHeldChord();
}

void EarTraining::startHeldChord() {
    if (isHolding())
        return;
    if (!stream_)
        stream_ = std::make_unique<audio::SdlStreamPlayer>();
    const std::int32_t rate = parts_.lessons.sampleRate();
    held_ = std::make_unique<sound::HeldChord>(rate, heldVoices(), parts_.timbre.timbre());
    if (!stream_->start(rate, *held_)) {
        held_.reset();  // no device: silently nothing, as with every sound of the program
        return;
    }
    escape_->setEnabled(true);
    // The device opens on the player's own thread; the window goes on meanwhile, and gives the
    // device as long as the lessons' player gives its own.
    if (stream_->opening()) {
        if (!openWatch_) {
            openWatch_ = new QTimer(this);
            openWatch_->setInterval(10);
            connect(openWatch_, &QTimer::timeout, this, &EarTraining::watchOpening);
        }
        openDeadline_ = std::chrono::steady_clock::now() + audio::SdlPlayer::kDefaultDeviceDeadline;
        openWatch_->start();
    }
    showHeld();
    if (holdingChanged_)
        holdingChanged_();
    // Closing the window (the form's own, or the program window around it) stops the chord.
    QObject* window = parts_.form.window();
    if (window != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
}

void EarTraining::watchOpening() {
    if (!held_ || stream_->running()) {
        openWatch_->stop();
        return;
    }
    // No device after all, or none in time: silently nothing, as with every sound.
    if (!stream_->opening() || std::chrono::steady_clock::now() >= openDeadline_)
        stopHeldChord();
}

void EarTraining::stopHeldChord() {
    if (!held_)
        return;
    if (openWatch_)
        openWatch_->stop();
    escape_->setEnabled(false);
    if (holdAction_)
        holdAction_->setChecked(false);
    if (!stream_->running()) {
        // Nothing sounds yet: nothing to fade, and an opening still under way is given up.
        stream_->stop();
        held_.reset();
        showHeld();
        if (!destroying_ && holdingChanged_)
            holdingChanged_();
        return;
    }
    // Fade out rather than cut the wave off, then let the device play the fade before it closes.
    using namespace std::chrono_literals;
    stream_->update([this] { held_->release(); });
    const auto deadline = std::chrono::steady_clock::now() + 200ms;
    bool silent = false;
    while (!silent && std::chrono::steady_clock::now() < deadline) {
        stream_->update([&] { silent = held_->silent(); });
        if (!silent)
            std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(stream_->latency());
    stream_->stop();
    held_.reset();
    showHeld();
    // The window, going too, has nothing left to show.
    if (!destroying_ && holdingChanged_)
        holdingChanged_();
}

bool EarTraining::eventFilter(QObject* watched, QEvent* event) {
    // The chord fades out before the window handles the close, and the event itself is passed on.
    if (watched == watchedWindow_ && event->type() == QEvent::Close)
        stopHeldChord();
    return QObject::eventFilter(watched, event);
}

void EarTraining::soundingChanged() {
    if (held_) {
        const sound::HeldChord::Voices voices = heldVoices();
        if (voices != held_->voices())
            stream_->update([&] { held_->retune(voices); });
        showHeld();
    }
    if (listeningTest_)
        listeningTest_->tuningChanged();
}

QString EarTraining::presetCaption(Preset preset) {
    switch (preset) {
        case Preset::pyt:
            return tr("Pythagoræisk");
        case Preset::ren:
            return tr("Ren");
        case Preset::praet:
            return tr("Prætoriansk");
        case Preset::tolvin:
            return QStringLiteral("\"Wohltemperierte\"");
        case Preset::werck1:
            return QStringLiteral("Werckmeister-III");
        case Preset::werck3:
            return QStringLiteral("Werckmeister-V");
        case Preset::lige:
            return tr("Ligesvævende");
    }
    return {};
}

void EarTraining::compareWith(std::optional<Preset> preset) {
    // The outlines hold the chosen preset and its tuning, and writeComparisonTips reads both from
    // there, so they must be set first.
    outlines_->setCompared(preset);
    writeComparisonTips();
}

ListeningTestWindow& EarTraining::listeningTest() {
    if (!listeningTest_) {
        listeningTest_ = new ListeningTestWindow(parts_);
        // Beside the main window, not over the lattice.
        const QRect frame = parts_.form.window()->frameGeometry();
        listeningTest_->move(frame.right() - listeningTest_->width() - 24, frame.top() + 40);
    }
    return *listeningTest_;
}

void EarTraining::openListeningTest() {
    ListeningTestWindow& test = listeningTest();
    // Brings the test up to date with the current tuning before it is shown.
    test.tuningChanged();
    test.show();
    test.raise();
    test.activateWindow();
}

std::optional<Preset> EarTraining::compared() const {
    return outlines_->compared();
}

void EarTraining::intervalTipsWritten() {
    baseTips_.clear();
    const Lattice& lattice = parts_.lattice;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            if (pitchClassOfNode(c, row) == kFixedPitchClass)
                continue;  // the fixed C's tooltip says only that it stays
            baseTips_.push_back(lattice.node(c, row)->toolTip());
        }
    }
    // Without a comparison the tips are the readout's own, as just written.
    if (outlines_->compared())
        writeComparisonTips();
}

void EarTraining::writeComparisonTips() {
    const std::optional<Preset> preset = outlines_->compared();
    const TuningState& current = parts_.document.tuning();
    const TuningState& other = outlines_->comparedTuning();
    const std::string separator = gui::decimalSeparator(parts_.form);
    const QString name = preset ? temperamentNameText(*preset) : QString();
    const Lattice& lattice = parts_.lattice;
    std::size_t next = 0;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            if (pitchClassOfNode(c, row) == kFixedPitchClass)
                continue;
            if (next >= baseTips_.size())
                return;
            QString tip = baseTips_[next++];
            if (preset) {
                // The interval sizes as the window holds them after its last change.
                const long double difference =
                    row == kThirdRow
                        ? static_cast<long double>(current.thirdCents[c]) - other.thirdCents[c]
                        : static_cast<long double>(current.fifthCents[c]) - other.fifthCents[c];
                tip += QLatin1Char('\n') +
                       comparisonLine(name, compareInterval(difference, separator));
            }
            lattice.node(c, row)->setToolTip(tip);
        }
    }
}

}  // namespace harmoval
