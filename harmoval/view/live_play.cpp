/*
 * Connects a live keyboard with the tuning, the lattice and the readout. The keyboard asks for
 * tones and frequencies through two callbacks and reports changes of the held notes; each report
 * sets the rings anew and writes the beats. A change of tuning takes a path of its own, retuning
 * the held notes and rewriting the beats while the rings stay. The beats and the explanation share
 * one place in the panel, so showBeats hides the one whenever it shows the other.
 */
#include "harmoval/view/live_play.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "gui/live_keyboard.h"
#include "gui/look.h"
#include "gui/widgets.h"
#include "harmoval/model/sounding_beats.h"
#include "harmoval/sound/live_tone.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {

LivePlay::LivePlay(QWidget& window, TuningOf tuning, RateOf sampleRate, const Lattice& lattice,
                   ChordRings& rings, QLabel& readoutLine)
    : tuning_(std::move(tuning)), lattice_(lattice), rings_(rings), readoutLine_(readoutLine) {
    // Looks at tone_ when called, not now, so a tone set later is found by the same callback. An
    // empty tone_ falls back to the chords' timbre.
    const auto tone = [this, sampleRate] {
        return tone_ ? tone_(sampleRate()) : sound::liveChordTone(sampleRate());
    };
    const auto frequency = [this](int note) { return sound::liveFrequencyHz(tuning_(), note); };
    keyboard_ = std::make_unique<gui::LiveKeyboard>(window, tone, frequency);
    connect(keyboard_.get(), &gui::LiveKeyboard::notesChanged, this, &LivePlay::notesChanged);

    // Over the line of explanation, in its font and colour, as wide as the panel lets it be, two
    // lines high.
    QWidget* panel = readoutLine.parentWidget();
    beats_ = new QLabel(panel);
    beats_->setObjectName(QStringLiteral("lbSvaevninger"));
    beats_->setFont(readoutLine.font());
    beats_->setPalette(readoutLine.palette());
    beats_->setWordWrap(true);
    beats_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPoint at = readoutLine.pos();
    // Keeps the explanation's left margin on the right as well: at x = 10 in a panel 300 wide the
    // line is 300 - 20 = 280 wide. Two pixels stay free below.
    beats_->setGeometry(at.x(), at.y(), panel->width() - 2 * at.x(), panel->height() - at.y() - 2);
    beats_->hide();
}

void LivePlay::setTone(ToneOf tone) {
    tone_ = std::move(tone);
    keyboard_->updateTone();
}

// Defined here, where gui::LiveKeyboard is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
LivePlay::~LivePlay() = default;

void LivePlay::addTo(QMenu& menu) {
    keyboard_->addTo(menu);
}

void LivePlay::tuningChanged() {
    keyboard_->retune();
    showBeats();
}

void LivePlay::notesChanged() {
    // The pitch classes sounding, C in its first and its last column.
    std::vector<QWidget*> rings;
    const auto ring = [&](int column) {
        QWidget* node = lattice_.node(column, kRootRow);
        // The same note held in two octaves leads to the same node, which must be ringed just
        // once.
        if (std::find(rings.begin(), rings.end(), node) == rings.end())
            rings.push_back(node);
    };
    for (const int note : keyboard_->heldNotes()) {
        const int pitchClass = sound::pitchClassOfMidi(note);
        ring(pitchClass);
        if (pitchClass == kFixedPitchClass)
            ring(kLastColumn);
    }
    rings_.raise();
    rings_.setRings(rings);
    showBeats();
}

void LivePlay::showBeats() {
    const QList<int> held = keyboard_->heldNotes();
    const std::vector<int> notes(held.begin(), held.end());
    const std::vector<SoundingInterval> intervals = soundingIntervals(tuning_(), notes);
    // No notes, or notes without a third or fifth among them, give the explanation its place back.
    if (intervals.empty()) {
        beats_->hide();
        readoutLine_.show();
        return;
    }
    // One decimal as the nodes' tips show beats, with the window's decimal separator.
    const std::string separator = gui::decimalSeparator(*beats_);
    QStringList parts;
    for (const SoundingInterval& i : intervals) {
        const QString lower = lattice_.nameLabel(sound::pitchClassOfMidi(i.lowerNote))->text();
        const QString upper = lattice_.nameLabel(sound::pitchClassOfMidi(i.upperNote))->text();
        // Only the beats of the figures are used, so the deviation is passed as 0.
        const QString figure =
            QString::fromStdString(intervalTipFigures(0, i.beats, separator).beats);
        parts << (i.interval == Interval::third
                      ? QCoreApplication::translate("harmoval::LivePlay", "tertsen %1–%2: %3")
                      : QCoreApplication::translate("harmoval::LivePlay", "kvinten %1–%2: %3"))
                     .arg(lower, upper, figure);
    }
    const QString text =
        QCoreApplication::translate("harmoval::LivePlay", "Svævninger i sekundet, %1")
            .arg(parts.join(QStringLiteral(" · ")));
    beats_->setText(text);
    // The tooltip holds the whole text, should many intervals need more than the line's height.
    beats_->setToolTip(text);
    readoutLine_.hide();
    beats_->show();
    beats_->raise();
}

}  // namespace harmoval
