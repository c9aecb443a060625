/*
 * Runs a blind A/B/X test as a dialog and keeps its score. newRound takes a snapshot of the kind,
 * key and chords, opens the round in rounds_ and starts a chain of sounds in which each finished
 * part starts the next. answer closes the round, writes the result and lets showScore and
 * checkDifferent bring the labels and the button for the next round up to date. staircase_ decides
 * the mode throughout: when it holds a value, B is a mistuned pure chord and the score text speaks
 * of a threshold, otherwise B comes from the document's tuning. Whatever changes the kind, the
 * number of rounds or the mode goes through kindChanged, which begins a new run.
 */
#include "harmoval/view/listening_test_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <random>
#include <utility>

#include "audio/wav_image.h"
#include "gui/look.h"
#include "gui/translation.h"
#include "gui/widgets.h"
#include "harmoval/model/beats.h"
#include "harmoval/model/tuning_document.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lesson_host.h"
#include "harmoval/view/timbre_choice.h"

namespace harmoval {
namespace {

constexpr QSize kClientSize{420, 328};
// The numbers of rounds a run may have; the second is chosen at first.
constexpr int kRoundChoices[] = {10, 16, 20, 30};
// The client width less a margin of 12 on either side: 420 - 2 * 12 = 396.
constexpr int kTextWidth = 396;

// Plain text keeps Qt from reading markup into what is shown, and word wrap lets a long
// translation use the height given in geometry.
QLabel* textLabel(QWidget* parent, const QString& name, QRect geometry, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(gui::style::font(gui::style::kDefaultPixels, bold));
    return label;
}

// The figures of an interval, as the lattice's tooltips give them and gui::coreText matches them.
const char* const kTipTemplates[] = {
    QT_TRANSLATE_NOOP("harmoval::Readout", "%1: %2, %3 svævninger i sekundet"),
    QT_TRANSLATE_NOOP("harmoval::Readout", "Tertsen %1–%2"),
    QT_TRANSLATE_NOOP("harmoval::Readout", "Kvinten %1–%2"),
    QT_TRANSLATE_NOOP("harmoval::Readout", "%1 cent større end ren"),
    QT_TRANSLATE_NOOP("harmoval::Readout", "%1 cent mindre end ren"),
};

QString shownTip(const std::string& danish) {
    return gui::coreText("harmoval::Readout", danish, kTipTemplates);
}

// The result is put into the middle of checkDifferent's sentence, so the names are in the definite
// form and begin with a small letter.
QString intervalName(sound::RoundKind kind) {
    switch (kind) {
        case sound::RoundKind::triad:
            return ListeningTestWindow::tr("treklangens terts og kvint");
        case sound::RoundKind::third:
            return ListeningTestWindow::tr("tertsen");
        case sound::RoundKind::fifth:
            return ListeningTestWindow::tr("kvinten");
    }
    return {};
}

}  // namespace

// The order matters: kind(), roundsChosen() and the label updates read the controls through their
// pointers, so the signals are connected only after the first choices are set, and the state is
// shown last, when every control exists.
ListeningTestWindow::ListeningTestWindow(const EarTrainingParts& parts)
    : QDialog(&parts.form), parts_(parts), rounds_(std::random_device{}()) {
    setObjectName(QStringLiteral("Lyttetest"));
    setWindowTitle(tr("Lyttetest"));
    setFont(gui::style::font(gui::style::kDefaultPixels));
    gui::applyWindowPalette(this);
    setFixedSize(kClientSize);

    gui::makeLabel(this, QStringLiteral("lbHvad"), tr("Hvad vil du høre?"), {12, 10},
                   gui::style::font(gui::style::kDefaultPixels, true));
    auto* kinds = new QButtonGroup(this);
    rbTreklang_ =
        gui::makeRadioButton(this, QStringLiteral("rbTreklang"), tr("Durtreklangen"), {12, 30});
    rbTerts_ = gui::makeRadioButton(this, QStringLiteral("rbTerts"), tr("Tertsen"), {140, 30});
    rbKvint_ = gui::makeRadioButton(this, QStringLiteral("rbKvint"), tr("Kvinten"), {250, 30});
    // Checked before the connections below are made; otherwise kindChanged would run now, while
    // the buttons and labels it writes to are still null.
    rbTreklang_->setChecked(true);
    for (QRadioButton* rb : {rbTreklang_, rbTerts_, rbKvint_}) {
        kinds->addButton(rb);
        // A change of choice toggles two buttons, one off and one on. Acting on the one switched
        // on gives one new run for each change.
        connect(rb, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                kindChanged();
        });
    }

    textLabel(this, QStringLiteral("lbForklaring"), QRect(12, 54, kTextWidth, 32))
        ->setText(tr("A er akkorden med rene intervaller, B er den samme i den aktuelle "
                     "stemning. Er X lig med A eller med B?"));
    btNyRunde_ =
        gui::makeButton(this, QStringLiteral("btNyRunde"), tr("Ny runde"), QRect(12, 92, 96, 25));
    btHoerIgen_ =
        gui::makeButton(this, QStringLiteral("btHoerIgen"), tr("Hør igen"), QRect(114, 92, 96, 25));
    btXerA_ = gui::makeButton(this, QStringLiteral("btXerA"), tr("X er A"), QRect(216, 92, 96, 25));
    btXerB_ = gui::makeButton(this, QStringLiteral("btXerB"), tr("X er B"), QRect(318, 92, 96, 25));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them, for instance
    // an answer the pupil did not mean to give.
    for (QPushButton* b : {btNyRunde_, btHoerIgen_, btXerA_, btXerB_})
        b->setAutoDefault(false);
    connect(btNyRunde_, &QPushButton::clicked, this, &ListeningTestWindow::newRound);
    connect(btHoerIgen_, &QPushButton::clicked, this, &ListeningTestWindow::playAgain);
    connect(btXerA_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(btXerB_, &QPushButton::clicked, this, [this] { answer(false); });

    lbStatus_ = textLabel(this, QStringLiteral("lbStatus"), QRect(12, 126, kTextWidth, 32), true);
    lbSvar_ = textLabel(this, QStringLiteral("lbSvar"), QRect(12, 162, kTextWidth, 64));
    lbPoint_ = textLabel(this, QStringLiteral("lbPoint"), QRect(12, 230, kTextWidth, 18), true);
    lbGaet_ = textLabel(this, QStringLiteral("lbGaet"), QRect(12, 250, kTextWidth, 40));
    gui::makeLabel(this, QStringLiteral("lbRunder"), tr("Runder:"), {12, 302},
                   gui::style::font(gui::style::kDefaultPixels));
    cbRunder_ = new QComboBox(this);
    cbRunder_->setObjectName(QStringLiteral("cbRunder"));
    // The number is also stored as the item's data, which roundsChosen reads, so the visible text
    // may change without changing the count.
    for (const int rounds : kRoundChoices)
        cbRunder_->addItem(QString::number(rounds), rounds);
    cbRunder_->setCurrentIndex(1);
    cbRunder_->setGeometry(64, 298, 56, 22);
    cbRunder_->setAccessibleName(tr("Antal runder"));
    cbGraense_ = new QCheckBox(tr("Find din grænse i cent"), this);
    cbGraense_->setObjectName(QStringLiteral("cbGraense"));
    cbGraense_->setGeometry(140, 300, 268, 20);
    // Connected after the list is filled and its second entry chosen, since both change the
    // current index and would call restartRun before cbGraense_ exists.
    connect(cbRunder_, &QComboBox::currentIndexChanged, this, [this] { restartRun(); });
    connect(cbGraense_, &QCheckBox::toggled, this, [this] { restartRun(); });
    enableAnswers(false);
    showScore();
    checkDifferent();
}

int ListeningTestWindow::roundsChosen() const {
    return cbRunder_->currentData().toInt();
}

// The count alone does not end a run: while a round is open and unanswered the run goes on, so
// that its last answer is still taken.
bool ListeningTestWindow::runFinished() const {
    return rounds_.rounds() >= roundsChosen() && (!rounds_.inRound() || rounds_.answered());
}

// The staircase is made or removed before kindChanged, because the score text and checkDifferent
// choose their branch by whether it holds a value.
void ListeningTestWindow::restartRun() {
    if (cbGraense_->isChecked())
        staircase_.emplace();
    else
        staircase_.reset();
    kindChanged();
}

void ListeningTestWindow::setSeed(std::uint32_t seed) {
    rounds_.setSeed(seed);
    enableAnswers(false);
    lbSvar_->clear();
    showScore();
}

// The choice now shown by the buttons, with the triad as the fallback. A round already started is
// described by roundKind_ instead.
sound::RoundKind ListeningTestWindow::kind() const {
    if (rbTerts_->isChecked())
        return sound::RoundKind::third;
    if (rbKvint_->isChecked())
        return sound::RoundKind::fifth;
    return sound::RoundKind::triad;
}

void ListeningTestWindow::kindChanged() {
    // Another kind of round is another run.
    rounds_.resetScore();
    // Puts a fresh staircase in place of the old one, so the answers of the former run have no
    // part in the new threshold. The ordinary test stays without one.
    if (staircase_)
        staircase_.emplace();
    // Comes after resetScore, since it asks rounds_ whether there is still a round to hear again.
    enableAnswers(false);
    lbSvar_->clear();
    parts_.lessons.chordEnded();
    showScore();
    checkDifferent();
}

void ListeningTestWindow::tuningChanged() {
    checkDifferent();
}

// Returns whether a new round may start, which also takes a run that is not finished. The message
// about equal chords comes before the one about the finished run. While a round is open and A and
// B differ, the status text is left alone, so that the captions of playPart stay.
bool ListeningTestWindow::checkDifferent() {
    const int key = parts_.document.keyColumn();
    // The adaptive test makes its own B, never alike.
    const bool alike = !staircase_ && sound::soundsAlike(parts_.document.tuning(), key, kind());
    btNyRunde_->setEnabled(!alike && !runFinished());
    if (alike) {
        const Lattice& lattice = parts_.lattice;
        lbStatus_->setText(tr("I denne stemning er %1 i %2 ren, så A og B lyder ens. "
                              "Vælg en anden stemning, toneart eller prøve.")
                               .arg(intervalName(kind()), lattice.nameLabel(key)->text()));
        return false;
    }
    if (runFinished())
        lbStatus_->setText(tr("Runderne er slut. Vælg et antal runder for at begynde forfra."));
    else if (!rounds_.inRound() || rounds_.answered())
        lbStatus_->setText(tr("Tryk på \"Ny runde\" for at høre A, B og X."));
    return !runFinished();
}

// Asks checkDifferent again rather than relying on the disabled button, since this is a public
// command that can be called without a click.
void ListeningTestWindow::newRound() {
    if (!checkDifferent())
        return;
    // Kind and key are kept for the round, so that answer names the interval that was played and
    // not what the controls or the document say by then.
    roundKind_ = kind();
    roundKey_ = parts_.document.keyColumn();
    chords_ = staircase_ ? sound::mistunedChords(parts_.document.tuning(), roundKey_, roundKind_,
                                                 staircase_->cents())
                         : sound::roundChords(parts_.document.tuning(), roundKey_, roundKind_);
    // The round must be open before the next steps: enableAnswers asks whether one is running, and
    // playPart asks whether X is A.
    rounds_.newRound();
    parts_.lessons.chordEnded();
    lbSvar_->clear();
    enableAnswers(true);
    playChords();
}

// Plays the same chords_ with the same X, so hearing a round again gives no new draw. Without a
// round there is nothing to play.
void ListeningTestWindow::playAgain() {
    if (rounds_.inRound())
        playChords();
}

void ListeningTestWindow::playChords() {
    playPart(0);
}

// Plays one part and leaves the rest to the player's callback. Even parts are chords and odd ones
// pauses: 0 is A, 1 a pause, 2 B, 3 a pause, 4 X. Part 5 plays nothing and ends the chain.
void ListeningTestWindow::playPart(std::size_t part) {
    constexpr std::size_t kParts = 5;
    // Reached after X or straight from a stopped sound. A round heard again after its answer gets
    // an empty status, since the question is already settled.
    if (part == kParts) {
        lbStatus_->setText(rounds_.answered() ? QString() : tr("Var X lig med A eller med B?"));
        return;
    }
    const std::int32_t rate = parts_.lessons.sampleRate();
    // X refers to the very table of A or B, so it is rendered from the same frequencies as the
    // chord it equals.
    const FrequencyTable& x = rounds_.xIsA() ? chords_.pure : chords_.tempered;
    struct Chord {
        const char* caption;
        const FrequencyTable* table;
    };
    // The captions are only marked for translation here; tr looks them up where the label is set.
    // With (part + 1) / 2 as the index, part 1 gives 1, so the pause after A already announces B,
    // and part 2 gives 3 / 2 = 1, B itself.
    const Chord chords[] = {{QT_TR_NOOP("Du hører A …"), &chords_.pure},
                            {QT_TR_NOOP("Du hører B …"), &chords_.tempered},
                            {QT_TR_NOOP("Du hører X …"), &x}};
    // A pause comes before the chord it names.
    lbStatus_->setText(tr(chords[(part + 1) / 2].caption));
    std::vector<std::uint8_t> image;
    // The pause is a sound of its own made of zero samples, so it runs through the same player and
    // callback as the chords and needs no timer.
    if (part % 2 == 1) {
        const std::int32_t samples = audio::wavSampleCount(sound::kListeningPauseMs, rate);
        audio::WavImage silence(rate, samples);
        for (std::int32_t i = 0; i < samples; ++i)
            silence.appendSample(0);
        image = std::move(silence).release();
    } else {
        // Halving the even part gives the chord: 0 is A, 2 / 2 = 1 is B and 4 / 2 = 2 is X. Notes,
        // length, amplitude and timbre are the same for all three, which leaves the frequencies as
        // the only difference to hear.
        const Chord& chord = chords[part / 2];
        image = sound::renderThreeVoiceChord(*chord.table, rate, chords_.notes,
                                             sound::kListeningChordMs, sound::kChordAmplitude,
                                             parts_.timbre.timbre())
                    .release();
    }
    // The player keeps this window painting while it plays; the buttons wait meanwhile. A stopped
    // sound ends the whole of A, B and X: the pupil may play them again.
    audio::SoundPlayer& player = parts_.lessons.player();
    player.start(std::move(image), [this, played = &player, part] {
        playPart(played->lastSoundStopped() ? kParts : part + 1);
    });
}

// The keys A and B come here even while the answer buttons are disabled, so the check is needed to
// keep a round from being answered twice or before it exists.
void ListeningTestWindow::answer(bool saysA) {
    if (!rounds_.inRound() || rounds_.answered())
        return;
    const bool right = rounds_.answer(saysA);
    // Read before the staircase gets the answer, which may move it to the next round's cents; the
    // text below must tell the mistuning just heard.
    const double mistunedCents = staircase_ ? staircase_->cents() : 0.0;
    if (staircase_)
        staircase_->answer(right);
    // The pupil goes on with the next round: the focus waits there, rather than moving on from
    // the answer button that is disabled now to the first control of the window.
    btNyRunde_->setFocus(Qt::OtherFocusReason);
    enableAnswers(false);
    // Switched on whatever enableAnswers made of it, so that the pupil can compare the chords
    // again knowing the answer.
    btHoerIgen_->setEnabled(true);
    QString text = right ? tr("Rigtigt! ") : tr("Forkert. ");
    text += rounds_.xIsA() ? tr("X var A, den rene.") : tr("X var B, den tempererede.");
    // The figures of B's third and fifth: their deviation as the readout shows it, and the beats
    // of the frequencies B was played at (its root on the round's first note index).
    if (staircase_) {
        // Below 1 cent two decimals are shown, so 0.35 stays 0.35 and a small mistuning does not
        // look like none; from 1 cent on one decimal is enough, as in 12.5.
        text += QLatin1Char('\n') +
                tr("B var %1 cent fra ren.")
                    .arg(QLocale().toString(mistunedCents, 'f', mistunedCents < 1 ? 2 : 1));
        lbSvar_->setText(text);
        gui::setTextColour(lbSvar_, right ? gui::style::kGreen : gui::style::kRed);
        showScore();
        checkDifferent();
        return;
    }
    // A copy, so that updateIntervals works out the intervals without touching the document's own
    // state.
    TuningState sounding = parts_.document.tuning();
    updateIntervals(sounding);
    const FrequencyTable& played = chords_.tempered;
    const int root = chords_.notes[0];
    const std::string separator = gui::decimalSeparator(parts_.form);
    const Lattice& lattice = parts_.lattice;
    const int c = roundKey_;
    const auto name = [&](int column) { return lattice.nameLabel(column)->text().toStdString(); };
    // Testing for the other single interval lets the triad through both conditions: it gets a line
    // for its third and one for its fifth, while a single interval gets just its own.
    if (roundKind_ != sound::RoundKind::fifth) {
        text +=
            QLatin1Char('\n') +
            shownTip(intervalTipText(Interval::third, name(c), name(pitchClassOfNode(c, kThirdRow)),
                                     readoutValue(sounding, ReadoutMode::thirdError, c),
                                     thirdBeats(played, root), separator));
    }
    if (roundKind_ != sound::RoundKind::third) {
        text +=
            QLatin1Char('\n') +
            shownTip(intervalTipText(Interval::fifth, name(c), name(pitchClassOfNode(c, kFifthRow)),
                                     readoutValue(sounding, ReadoutMode::fifthError, c),
                                     fifthBeats(played, root), separator));
    }
    lbSvar_->setText(text);
    gui::setTextColour(lbSvar_, right ? gui::style::kGreen : gui::style::kRed);
    lbStatus_->setText(tr("Tryk på \"Ny runde\" for at høre A, B og X."));
    parts_.lessons.chordSounding(sound::soundingNotes(chords_, roundKind_),
                                 roundKind_ == sound::RoundKind::triad);
    // The last answer can finish the run, so these two come at the end: showScore then gives the
    // verdict, and checkDifferent replaces the invitation set above and disables the button.
    showScore();
    checkDifferent();
}

// Writes the score and, below it, one of two kinds of text: the threshold when there is a
// staircase, otherwise the verdict of a finished run or the chance of guessing so far.
void ListeningTestWindow::showScore() {
    lbPoint_->setText(
        gui::translated("harmoval::core", sound::score(rounds_.right(), rounds_.rounds())));
    if (staircase_) {
        // A negative threshold means that none has been found yet; found then stays empty and the
        // texts without a threshold are chosen.
        const double threshold = staircase_->thresholdCents();
        const QString found = threshold < 0 ? QString() : QLocale().toString(threshold, 'f', 1);
        if (runFinished())
            lbGaet_->setText(threshold < 0 ? tr("Runderne var for få til at finde din grænse.")
                                           : tr("Din grænse: %1 cent. Så lidt hører du forskel "
                                                "på ren og uren.")
                                                 .arg(found));
        else
            lbGaet_->setText(
                threshold < 0 ? tr("Næste runde: %1 cent. Testen gør forskellen mindre, når "
                                   "du svarer rigtigt, og større, når du svarer forkert.")
                                    .arg(QLocale().toString(staircase_->cents(), 'f', 1))
                              : tr("Næste runde: %1 cent. Din grænse indtil nu: %2 cent.")
                                    .arg(QLocale().toString(staircase_->cents(), 'f', 1), found));
        return;
    }
    if (runFinished()) {
        // A run is passed with exactly this many right answers as well as with more, and the text
        // shows the same number as the limit.
        const int passing = sound::passingScore(rounds_.rounds());
        const QString chance = tr("Et gæt får mindst %1 rigtige af %2 i højst 1 af 20 forsøg.")
                                   .arg(passing)
                                   .arg(rounds_.rounds());
        lbGaet_->setText((rounds_.right() >= passing ? tr("Bestået! ") : tr("Ikke bestået. ")) +
                         chance);
        return;
    }
    const std::optional<platform::Message> guessing =
        sound::guessing(rounds_.right(), rounds_.rounds());
    lbGaet_->setText(!guessing ? tr("Efter 10 runder kan du se, om det kan være gæt.")
                               : gui::translated("harmoval::core", *guessing));
}

// Hearing the round again depends on there being a round, not on whether it can be answered, hence
// the wider condition.
void ListeningTestWindow::enableAnswers(bool enabled) {
    btXerA_->setEnabled(enabled);
    btXerB_->setEnabled(enabled);
    btHoerIgen_->setEnabled(enabled || rounds_.inRound());
}

void ListeningTestWindow::showEvent(QShowEvent* event) {
    // A round's A sounds at the click: the device is opened now and kept open while the window
    // shows, so that it does not have to open first (the player closes a device idle for 2 s).
    if (keepDevice_ == nullptr) {
        keepDevice_ = new QTimer(this);
        keepDevice_->setInterval(1000);
        // The rate is asked for at each tick, so a rate changed while the window shows is
        // followed.
        connect(keepDevice_, &QTimer::timeout, this,
                [this] { parts_.lessons.prepareSound(parts_.lessons.sampleRate()); });
    }
    // The timer's first tick comes only after a second, so the device is prepared once at once.
    parts_.lessons.prepareSound(parts_.lessons.sampleRate());
    keepDevice_->start();
    QDialog::showEvent(event);
}

void ListeningTestWindow::hideEvent(QHideEvent* event) {
    parts_.lessons.chordEnded();
    // Without the ticks the player can close its idle device again. A window shown later reuses
    // the same timer.
    if (keepDevice_ != nullptr)
        keepDevice_->stop();
    QDialog::hideEvent(event);
}

void ListeningTestWindow::keyPressEvent(QKeyEvent* event) {
    // Shift is let through so that a capital A or B counts too. With Ctrl or Alt the key goes on
    // to QDialog, as do all other keys, among them Escape, which closes the window.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
        if (event->key() == Qt::Key_A) {
            answer(true);
            return;
        }
        if (event->key() == Qt::Key_B) {
            answer(false);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace harmoval
