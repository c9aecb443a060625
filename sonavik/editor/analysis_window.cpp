/*
 * Runs the dialog that turns a recording of one tone into a sound for the host. A file or the
 * microphone delivers a recording, useRecording analyses it, and on success showAnalysis fills the
 * pictures, the table and the summary and enables the two buttons. The tone and its recording are
 * then kept together: useAsTone hands the converted tone to the host, and comparePressed plays the
 * recording against the rebuilt tone. Player, microphone and host report back through callbacks
 * that hold this window, so playing is stopped before the window goes.
 */
#include "sonavik/editor/analysis_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "audio/sdl_player.h"
#include "sonavik/analysis/comparison.h"
#include "sonavik/editor/analysis_pictures.h"
#include "sonavik/editor/microphone_panel.h"

namespace sonavik::editor {
namespace {

// The comparison's two sounds, one after the other, again and again while the button is held.
class Alternation final : public audio::SoundSequence {
  public:
    Alternation(ComparisonImages images, std::shared_ptr<bool> held,
                std::function<void(bool rebuilt)> began)
        : images_(std::move(images)), held_(std::move(held)), began_(std::move(began)) {}

    // Hands out the next sound to play; an empty vector ends the sequence.
    std::vector<std::uint8_t> next() override {
        // A pair always plays whole; another follows only while the button is held.
        if (given_ >= 2 && given_ % 2 == 0 && !*held_)
            return {};
        // Even counts give the recording, odd ones the rebuilt tone. After a short press the
        // counts 0 and 1 are served and 2 ends it. If the button is let go once three sounds are
        // given, the fourth still follows and the end comes at 4.
        return given_++ % 2 == 0 ? images_.original : images_.rebuilt;
    }
    // The index follows the same order as next(), so an odd one is the rebuilt tone.
    void began(std::size_t index) override { began_(index % 2 == 1); }

  private:
    ComparisonImages images_;
    // Shared with the window, which changes the flag while the sequence is playing.
    std::shared_ptr<bool> held_;
    std::function<void(bool)> began_;
    std::size_t given_ = 0;
};

constexpr int kColumns = 5;

// The user's locale without group separators: "1176,50 Hz", "44100 Hz".
QLocale figures() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A figure with its decimals, never "-0" (a phase of -0.2 degrees shows as 0).
QString figure(double value, int decimals) {
    // Rounding comes before the test for zero: -0.2 with no decimals becomes -0.0, which equals 0
    // and is replaced by a plain 0.0.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return figures().toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent, gui::Messages& messages, Host host)
    : QDialog(parent),
      messages_(messages),
      host_(std::move(host)),
      held_(std::make_shared<bool>()) {
    setObjectName(QStringLiteral("AnalyseLyd"));
    setWindowTitle(tr("Analysér lyd"));
    // Fits a school laptop's 1366 x 768 screen with the taskbar.
    resize(980, 660);

    auto* layout = new QVBoxLayout(this);
    sources_ = new QTabWidget(this);
    sources_->setObjectName(QStringLiteral("kilder"));
    {
        auto* page = new QWidget(sources_);
        auto* row = new QHBoxLayout(page);
        auto* open = new QPushButton(tr("Åbn optagelse…"), page);
        open->setObjectName(QStringLiteral("btnAabnOptagelse"));
        connect(open, &QPushButton::clicked, this, &AnalysisWindow::askForRecording);
        fileLabel_ =
            new QLabel(tr("Ingen optagelse åbnet: WAV, FLAC, Ogg, AIFF og andre lydfiler."), page);
        fileLabel_->setObjectName(QStringLiteral("lbOptagelse"));
        row->addWidget(open);
        row->addWidget(fileLabel_, 1);
        sources_->addTab(page, tr("Optagelse"));
    }
    microphone_ = new MicrophonePanel(sources_);
    microphone_->setObjectName(QStringLiteral("mikrofon"));
    sources_->addTab(microphone_, tr("Mikrofon"));
    // The length and description are worked out before the recording is moved away. If the
    // analysis fails, recordingShown_ stays false and the live spectrogram goes on.
    microphone_->recorded = [this](analysis::Recording recording, const QString& input) {
        const double seconds = static_cast<double>(recording.samples.size()) / recording.sampleRate;
        const QString description = tr("Mikrofon «%1»: %2 s").arg(input, figure(seconds, 2));
        recordingShown_ = useRecording(std::move(recording), description);
    };
    // A new take gives the spectrogram back to the live input until its recording has been
    // analysed.
    microphone_->began = [this] { recordingShown_ = false; };
    // Blocks from the microphone can be shorter than a frame, so they are gathered in live_. It
    // may grow to 8192 samples before it is cut to the newest 2048, which spares moving the
    // samples at every block and leaves enough for a column.
    microphone_->listened = [this](std::span<const float> samples, int rate) {
        live_.insert(live_.end(), samples.begin(), samples.end());
        constexpr std::size_t kFrame = 2048;
        if (live_.size() > 4 * kFrame)
            live_.erase(live_.begin(), live_.end() - static_cast<std::ptrdiff_t>(kFrame));
        if (!recordingShown_)
            spectrogram_->appendLive(live_, rate, 5000.0);
    };
    // Connected after both tabs are in place: adding the first tab already changes the current
    // index, and sourceChosen needs microphone_.
    connect(sources_, &QTabWidget::currentChanged, this, &AnalysisWindow::sourceChosen);
    layout->addWidget(sources_);

    waveform_ = new WaveformPicture(this);
    waveform_->setObjectName(QStringLiteral("bolgeform"));
    waveform_->setAccessibleName(tr("Optagelsen med den stabile del og omhyllingskurven"));
    spectrogram_ = new SpectrogramPicture(this);
    spectrogram_->setObjectName(QStringLiteral("spektrogram"));
    spectrogram_->setAccessibleName(tr("Spektrogram af optagelsen"));
    layout->addWidget(waveform_, 3);
    layout->addWidget(spectrogram_, 2);

    auto* lower = new QHBoxLayout;
    spectrum_ = new SpectrumPicture(this);
    spectrum_->setObjectName(QStringLiteral("spektrum"));
    spectrum_->setAccessibleName(tr("Spektret af den stabile del med de ti partialtoner"));
    lower->addWidget(spectrum_, 3);
    table_ = new QTableWidget(analysis::kPartials, kColumns, this);
    table_->setObjectName(QStringLiteral("partialtabel"));
    table_->setHorizontalHeaderLabels({tr("Frekvens (Hz)"), tr("Afvigelse (cent)"),
                                       tr("Styrke (dB)"), tr("Fase (°)"), tr("Fundet")});
    QStringList rows;
    for (int k = 1; k <= analysis::kPartials; ++k)
        rows << QString::number(k);
    table_->setVerticalHeaderLabels(rows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lower->addWidget(table_, 2);
    layout->addLayout(lower, 4);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lbResultat"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* buttons = new QHBoxLayout;
    useButton_ = new QPushButton(tr("Brug som klang"), this);
    useButton_->setObjectName(QStringLiteral("btnBrugSomKlang"));
    useButton_->setToolTip(
        tr("Sætter de tyve partialskydere, omhyllingskurven og tone 1's frekvens (kan fortrydes)"));
    compareButton_ = new QPushButton(tr("Sammenlign"), this);
    compareButton_->setObjectName(QStringLiteral("btnSammenlign"));
    compareButton_->setToolTip(
        tr("Spiller optagelsen og den genskabte tone efter hinanden; hold "
           "knappen nede for at blive ved med at skifte"));
    nowPlaying_ = new QLabel(this);
    nowPlaying_->setObjectName(QStringLiteral("lbSpiller"));
    auto* close = new QPushButton(tr("Luk"), this);
    close->setObjectName(QStringLiteral("btnLuk"));
    connect(useButton_, &QPushButton::clicked, this, &AnalysisWindow::useAsTone);
    connect(compareButton_, &QPushButton::pressed, this, &AnalysisWindow::comparePressed);
    connect(compareButton_, &QPushButton::released, this, &AnalysisWindow::compareReleased);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(useButton_);
    buttons->addWidget(compareButton_);
    buttons->addWidget(nowPlaying_, 1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Drives an SdlPlayer from the event loop every 2 ms while a comparison plays. The timer stops
    // itself when service() returns false or when another kind of player has been set.
    service_ = new QTimer(this);
    service_->setInterval(2);
    connect(service_, &QTimer::timeout, this, [this] {
        if (auto* sdl = dynamic_cast<audio::SdlPlayer*>(player_.get());
            sdl == nullptr || !sdl->service())
            service_->stop();
    });
    // Null picks the default SDL player, so player_ is set from here on.
    setSoundPlayer(nullptr);
    // Comes last because it writes to the pictures, the summary and the buttons, which must exist
    // by now.
    clear();
}

// The microphone runs just while the window is visible with its tab in front; every other case
// stops it. Both a change of tab and the window's appearing come through here.
void AnalysisWindow::sourceChosen() {
    if (isVisible() && sources_->currentWidget() == microphone_)
        microphone_->start();
    else
        microphone_->stop();
}

// Reopening the window changes no tab, so the microphone has to be started from here if its tab
// was left in front.
void AnalysisWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    sourceChosen();
}

// Changing tabs isn't the only way to leave the microphone: a closed dialog is merely hidden and
// would otherwise go on listening.
void AnalysisWindow::hideEvent(QHideEvent* event) {
    microphone_->stop();
    QDialog::hideEvent(event);
}

// The sequence's callbacks write to nowPlaying_ and comparing_, so the player is stopped while
// these still exist.
AnalysisWindow::~AnalysisWindow() {
    if (player_)
        player_->stop();
}

// Takes ownership of the player. The old one is stopped before it is replaced, and null brings in
// a new SdlPlayer.
void AnalysisWindow::setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player) {
    if (player_)
        player_->stop();
    player_ = player ? std::move(player) : std::make_unique<audio::SdlPlayer>();
}

// The reason in words for the user. kOther leaves the switch and gets the general sentence at the
// end.
QString AnalysisWindow::failureText(analysis::RecordingFailure failure, const QString& name) {
    using F = analysis::RecordingFailure;
    switch (failure) {
        case F::kMissing:
            return tr("Filen «%1» findes ikke.").arg(name);
        case F::kNoRights:
            return tr("Der er ikke adgang til at læse «%1».").arg(name);
        case F::kNotRegular:
            return tr("«%1» er ikke en almindelig fil.").arg(name);
        case F::kTooLarge:
            return tr("«%1» er større end 100 MB: det er for stor en optagelse.").arg(name);
        case F::kTooLong:
            return tr("«%1» varer mere end 10 minutter: optag kun den ene tone.").arg(name);
        case F::kNotSound:
            return tr("«%1» er ikke en lydfil, som programmet kan læse, eller den er beskadiget.")
                .arg(name);
        case F::kEmpty:
            return tr("Optagelsen «%1» er tom.").arg(name);
        case F::kBadSamples:
            return tr("Optagelsen «%1» er beskadiget: nogle af dens værdier er ikke tal.")
                .arg(name);
        case F::kOther:
            break;
    }
    return tr("«%1» kunne ikke læses.").arg(name);
}

// The same for a recording that was read but could not be analysed; kNoPitch takes the sentence
// after the switch.
QString AnalysisWindow::failureText(analysis::AnalysisFailure failure) {
    using F = analysis::AnalysisFailure;
    switch (failure) {
        case F::kTooShort:
            return tr("Optagelsen er for kort til tonen: hold tonen mindst et halvt sekund.");
        case F::kSilent:
            return tr("Optagelsen er for svag til at blive analyseret: den er næsten stille.");
        case F::kClipped:
            return tr(
                "Optagelsen er overstyret: dens toppe er skåret af. Optag den igen lidt "
                "svagere.");
        case F::kNoPitch:
            break;
    }
    return tr("Der blev ikke fundet nogen tone i optagelsen");
}

void AnalysisWindow::askForRecording() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Åbn optagelse"), QString(),
                                     tr("Lydfiler (*.wav *.flac *.ogg *.oga *.opus *.aif *.aiff "
                                        "*.au *.caf *.w64);;Alle filer (*)"));
    if (!path.isEmpty())
        openRecording(path);
}

// Reads the file and passes it on to useRecording. It returns true only if the recording could be
// both read and analysed; otherwise a message has been shown and the previous result stays on
// screen.
bool AnalysisWindow::openRecording(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    analysis::RecordingRead read =
        analysis::readRecordingFile(QFile::encodeName(path).toStdString());
    if (const auto* failure = std::get_if<analysis::RecordingFailure>(&read)) {
        messages_.show(failureText(*failure, name));
        return false;
    }
    auto& recording = std::get<analysis::Recording>(read);
    const QLocale locale = figures();
    const QString channels = recording.channels == 1   ? tr("mono")
                             : recording.channels == 2 ? tr("stereo")
                                                       : tr("%1 kanaler").arg(recording.channels);
    // A bit depth of 0 adds nothing to the description, not even the comma, which is why the comma
    // is part of the format text.
    QString format = recording.bitsPerSample == 0 ? QString()
                     : recording.floatingPoint
                         ? tr(", %1 bit kommatal").arg(recording.bitsPerSample)
                         : tr(", %1 bit").arg(recording.bitsPerSample);
    const double seconds = static_cast<double>(recording.samples.size()) / recording.sampleRate;
    // All five values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file name containing "%2" would have been taken for a place to fill. A result could
    // read "a.wav: 44100 Hz, mono, 16 bit, 2,50 s" in a Danish locale.
    const QString description = tr("%1: %2 Hz, %3%4, %5 s")
                                    .arg(name, locale.toString(recording.sampleRate), channels,
                                         format, locale.toString(seconds, 'f', 2));
    return useRecording(std::move(recording), description);
}

// Analyses first and touches the window only on success, so a failed attempt leaves the earlier
// tone and its recording usable.
bool AnalysisWindow::useRecording(analysis::Recording recording, const QString& description) {
    const analysis::AnalysisOutcome outcome =
        analysis::analyseTone(recording.samples, recording.sampleRate);
    if (const auto* failure = std::get_if<analysis::AnalysisFailure>(&outcome)) {
        messages_.show(failureText(*failure));
        return false;
    }
    // Must come before the move below, since it reads the samples and the sample rate. It also
    // sets tone_, so tone_ and recording_ change together.
    showAnalysis(recording, std::get<analysis::ToneAnalysis>(outcome), description);
    recording_ = std::move(recording);
    return true;
}

// The nearest note of the tempered scale with A4 at 440 Hz, and the distance from it in cents, at
// most 50 either way. The frequency must be above 0 for the logarithm.
QString AnalysisWindow::noteName(double hz) const {
    static const std::array<const char*, 12> kNames = {
        QT_TR_NOOP("C"),  QT_TR_NOOP("C#"), QT_TR_NOOP("D"),  QT_TR_NOOP("Eb"),
        QT_TR_NOOP("E"),  QT_TR_NOOP("F"),  QT_TR_NOOP("F#"), QT_TR_NOOP("G"),
        QT_TR_NOOP("G#"), QT_TR_NOOP("A"),  QT_TR_NOOP("Bb"), QT_TR_NOOP("H")};
    // Semitones from A4: 450 Hz gives about 0.389, so the nearest note is A4 itself and the result
    // is "A4 +38,9 cent" with a decimal comma.
    const double fromA4 = 12 * std::log2(hz / 440.0);
    const long nearest = std::lround(fromA4);
    const double cents = (fromA4 - static_cast<double>(nearest)) * 100;
    // A4 lies 57 semitones above C0: 57 % 12 is 9, the A in the table, and (57 - 9) / 12 is octave
    // 4.
    const long fromC0 = nearest + 57;
    // The remainder of a negative number is negative in C++, so 12 is added. One semitone below C0
    // gives -1, then 11, an H, and octave -1.
    const long pitchClass = ((fromC0 % 12) + 12) % 12;
    const long octave = (fromC0 - pitchClass) / 12;
    // The plus sign is decided on the rounded tenths, as figure rounds too: -0.04 cents shows as
    // "+0,0".
    return tr("%1%2 %3 cent")
        .arg(tr(kNames[static_cast<std::size_t>(pitchClass)]))
        .arg(octave)
        .arg(figure(cents, 1).prepend(std::round(cents * 10) >= 0 ? QStringLiteral("+")
                                                                  : QString()));
}

void AnalysisWindow::showAnalysis(const analysis::Recording& recording,
                                  const analysis::ToneAnalysis& tone, const QString& description) {
    tone_ = tone;
    fileLabel_->setText(description);
    waveform_->showRecording(recording.samples, recording.sampleRate, &tone);
    // Shows up to one place above the last partial, but no further than 5000 Hz. With ten partials
    // a tone of 200 Hz gives 2200 Hz, while one of 523 Hz would give 5753 and is held at 5000.
    spectrogram_->showRecording(recording.samples, recording.sampleRate,
                                std::min(5000.0, (analysis::kPartials + 1) * tone.fundamentalHz));
    spectrum_->showTone(&tone);
    const QLocale locale = figures();
    for (int k = 1; k <= analysis::kPartials; ++k) {
        const analysis::Partial& p = tone.partials[k - 1];
        // An amplitude of 0 has no level in dB; -200 stands in for it and falls under the -150
        // limit below, where the cell shows a dash.
        const double db = p.amplitude > 0 ? 20 * std::log10(p.amplitude) : -200;
        const QString cells[kColumns] = {
            figure(p.frequencyHz, 2),
            p.found ? figure(p.centsFromHarmonic, 1) : QStringLiteral("–"),
            db > -150 ? figure(db, 1) : QStringLiteral("–"),
            p.found ? figure(p.phaseDegrees, 0) : QStringLiteral("–"),
            p.found ? tr("ja") : tr("nej")};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so a new
            // analysis can simply fill the cells again.
            table_->setItem(k - 1, c, item);
        }
    }
    // The same conversion as in useAsTone, so the summary shows the figures the host would be
    // given at the present volume. A host without a volume counts as 100 percent.
    const RecordedTone made = recordedTone(tone, host_.volumePercent ? host_.volumePercent() : 100);
    // The order of the arg calls matters, as each fills the lowest places still open: the pair
    // takes %1 and %2, the five envelope figures %3 to %7, and the last pair the stable part in
    // seconds. Sample 22050 at 44100 Hz shows as 0.50.
    summary_->setText(
        tr("Grundtone %1 Hz (%2). Anslag %3 ms, henfald %4 ms, holdeniveau %5 (toppen %6 over), "
           "udklingning %7 ms. Den stabile del: %8–%9 s.")
            .arg(locale.toString(tone.fundamentalHz, 'f', 2), noteName(tone.fundamentalHz))
            .arg(made.attackMs)
            .arg(made.decayMs)
            .arg(made.sustainLevel)
            .arg(made.peakIncrement)
            .arg(made.releaseMs)
            .arg(locale.toString(static_cast<double>(tone.stableBegin) / recording.sampleRate, 'f',
                                 2),
                 locale.toString(static_cast<double>(tone.stableEnd) / recording.sampleRate, 'f',
                                 2)));
    useButton_->setEnabled(true);
    compareButton_->setEnabled(true);
}

// The state before any recording: empty pictures, a hint in place of the summary, and neither
// button to be pressed.
void AnalysisWindow::clear() {
    waveform_->showRecording({}, 0, nullptr);
    spectrogram_->showRecording({}, 0, 0);
    spectrum_->showTone(nullptr);
    summary_->setText(
        tr("Åbn en optagelse af én tone, der holdes stille, fx fra en klarinet, en "
           "blokfløjte eller en stemme."));
    useButton_->setEnabled(false);
    compareButton_->setEnabled(false);
}

void AnalysisWindow::useAsTone() {
    if (!tone_ || !host_.useTone)
        return;
    // The host answers false when it can't take the tone at the moment; nothing is changed here
    // then, and the user can press again.
    if (!host_.useTone(recordedTone(*tone_, host_.volumePercent ? host_.volumePercent() : 100)))
        messages_.show(
            tr("Tonen kan ikke bruges, mens en lyd spiller. Prøv igen, når den er slut."));
}

void AnalysisWindow::comparePressed() {
    *held_ = true;
    // The flag above is set before this test, so pressing again while a comparison plays doesn't
    // start a second one but keeps the running one alternating.
    if (comparing_ || !tone_ || !recording_)
        return;
    // Set before the player starts, because the end callback clears it and may run while
    // startSequence is still at work.
    comparing_ = true;
    // The sequence gets its own images and a share in held_, so it doesn't read recording_ or
    // tone_ while playing.
    auto sequence = std::make_unique<Alternation>(
        comparisonImages(recording_->samples, *tone_, recording_->sampleRate), held_,
        [this](bool rebuilt) {
            nowPlaying_->setText(rebuilt ? tr("Nu: den genskabte tone") : tr("Nu: optagelsen"));
        });
    player_->startSequence(std::move(sequence), [this] {
        comparing_ = false;
        nowPlaying_->clear();
    });
    // If the end callback has already run, there is nothing to serve and the timer stays off.
    // Other players don't need it.
    if (comparing_ && dynamic_cast<audio::SdlPlayer*>(player_.get()) != nullptr)
        service_->start();
}

// Letting go doesn't stop the sound. The sequence sees the flag when it is next asked at the end
// of a pair, so both sounds are heard even after a quick click.
void AnalysisWindow::compareReleased() {
    *held_ = false;
}

}  // namespace sonavik::editor
