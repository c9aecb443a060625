// «Klang»: Harmoval's chords in a Sonavik instrument's timbre, through the window: what the held
// chord sounds, what the lessons keep, what is refused and what is remembered.
#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "app/program_window.h"
#include "formats/sonavik_file.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/sound/listening_test.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/tform1.h"
#include "harmoval/view/timbre_choice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A streaming device the test pulls the samples from.
class PulledStream final : public audio::StreamPlayer {
  public:
    bool start(int sampleRate, audio::SampleSource& source) override {
        rate = sampleRate;
        source_ = &source;
        return true;
    }
    void stop() override { source_ = nullptr; }
    bool running() const override { return source_ != nullptr; }
    void update(const std::function<void()>& change) override { change(); }
    Bytes pull(std::size_t count) {
        Bytes samples(count);
        source_->fill(samples);
        return samples;
    }
    int rate = 0;

  private:
    audio::SampleSource* source_ = nullptr;
};

// An instrument of partials 1, 2, 4, 5 and 7, two of them with cosines, partials 3 and 6 silent.
formats::SonavikInstrument fixture() {
    formats::SonavikInstrument i;
    i.sinePositions = {-100, -60, 0, 40, 0, 0, -20, 0, 0, 0};
    i.cosinePositions = {0, 0, 0, -30, -45, 0, 0, 0, 0, 0};
    i.envTimes = {"30", "70", "200"};
    i.envLevels = {"60", "20"};
    i.notes[0] = {"440", "0", "1000"};
    return i;
}
// |partial k|: the length of its sine and cosine amplitude, -position / 100 each.
double magnitude(const formats::SonavikInstrument& i, int k) {
    return std::hypot(i.sinePositions[k - 1], i.cosinePositions[k - 1]) / 100.0;
}

// The amplitude of the sinusoid at hz in the samples (each byte's offset from the silence 127/128
// left in: it lies at 0 Hz), by a Hann-windowed Fourier sum at that very frequency.
double amplitudeAt(const Bytes& samples, double rate, double hz) {
    std::complex<double> sum = 0;
    double weights = 0;
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        sum += w * static_cast<double>(samples[i]) *
               std::polar(1.0, -2 * std::numbers::pi * hz * i / rate);
        weights += w;
    }
    return 2 * std::abs(sum) / weights;
}

}  // namespace

using harmoval::TForm1;
using harmoval::TimbreChoice;

class TimbreTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    QTemporaryDir files_;
    std::unique_ptr<TForm1> window_;
    PulledStream* stream_ = nullptr;
    std::vector<Bytes> played_;
    gui::testing::MessageRecorder messages_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    TimbreChoice& choice() { return *window_->findChild<TimbreChoice*>(); }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = files_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }
    QString fixtureFile(const formats::SonavikInstrument& i = fixture()) {
        return write(QStringLiteral("trompet.sonavik"),
                     QByteArray::fromStdString(formats::writeSonavikFile(i)));
    }
    void newWindow() {
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) {
                played_.emplace_back(image.begin(), image.end());
            }));
        auto stream = std::make_unique<PulledStream>();
        stream_ = stream.get();
        window_->earTraining().setStreamPlayer(std::move(stream));
    }
    // The triad lesson's first chord, as the window plays it now.
    Bytes triadLessonChord() {
        played_.clear();
        find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        auto* timer = find<QTimer>(QStringLiteral("Timer3"));
        while (played_.empty() && timer->isActive())
            QMetaObject::invokeMethod(timer, "timeout");
        window_->stopSound();
        return played_.empty() ? Bytes{} : played_.front();
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY(settingsDir_.isValid() && files_.isValid());
        gui::testing::keepSettingsIn(settingsDir_, QStringLiteral("harmoval-timbre"));
    }
    void init() {
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        played_.clear();
        messages_.clear();
        newWindow();
    }
    void cleanup() {
        if (window_)
            choice().useBuiltIn();
        window_.reset();
    }

    // The held triad of an instrument sounds each voice in the instrument's partials. From a
    // Fourier sum over 6 s of the stream: each partial's amplitude against the voice's first is
    // the file's magnitude against partial 1's within 1 %; the silent partials are not there; and
    // every amplitude is, within 1 %, that of a stream made here from the file's amplitudes (their
    // magnitudes adding up to 1.1141 at the level 20, as the built-in timbre's) and encoded as the
    // program encodes every sample, truncated toward zero (which takes some 3 % off).
    void theHeldChordSoundsTheInstrumentsPartials() {
        QVERIFY(choice().open(fixtureFile()));
        QVERIFY(messages_.messages().empty());
        find<QPushButton>(QStringLiteral("lige"))->click();
        window_->earTraining().toggleHeldChord();
        QVERIFY(window_->earTraining().isHolding());
        const std::size_t skipped = 11025 / 10;  // past the fade-in of the cosines
        stream_->pull(skipped);
        const Bytes samples = stream_->pull(6 * 11025);
        window_->earTraining().stopHeldChord();

        const formats::SonavikInstrument i = fixture();
        double sum = 0;
        for (int k = 1; k <= 10; ++k)
            sum += magnitude(i, k);
        const harmoval::FrequencyTable f = harmoval::exactFrequencyTable(window_->tuning());
        const double notes[] = {f[1], f[5], f[8]};
        Bytes made(samples.size());
        for (std::size_t n = 0; n < made.size(); ++n) {
            const double t = static_cast<double>(n + skipped) / 11025;
            double v = 0;
            for (const double hz : notes) {
                for (int k = 1; k <= 10; ++k) {
                    const double w = 2 * std::numbers::pi * k * hz * t;
                    v -= (i.sinePositions[k - 1] * std::sin(w) +
                          i.cosinePositions[k - 1] * std::cos(w)) /
                         100;
                }
            }
            made[n] = static_cast<std::uint8_t>(127 + std::trunc(20 * 1.1141 / sum * v));
        }
        QStringList wrong;
        for (const double hz : notes) {
            const double first = amplitudeAt(samples, 11025, hz);
            for (int k = 1; k <= 10; ++k) {
                const double heard = amplitudeAt(samples, 11025, k * hz);
                const double meant = magnitude(i, k);
                const double expected = amplitudeAt(made, 11025, k * hz);
                const bool right = meant > 0 ? std::fabs(heard / first - meant) <= 0.01 * meant &&
                                                   std::fabs(heard - expected) <= 0.01 * expected
                                             : heard < 0.01 * first;
                if (!right)
                    wrong << QStringLiteral("%1 Hz, partial %2: %3 (%4 of the first) against %5")
                                 .arg(hz)
                                 .arg(k)
                                 .arg(heard)
                                 .arg(heard / first)
                                 .arg(expected);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // By default the lessons keep their own timbre whatever is chosen; the pupil may have them
    // play in the chosen one.
    void theLessonsKeepTheirTimbreUnlessAsked() {
        const Bytes own = triadLessonChord();
        QVERIFY(!own.empty());
        QVERIFY(choice().open(fixtureFile()));
        QVERIFY(triadLessonChord() == own);
        QAction* lessons = window_->findChild<QAction*>(QStringLiteral("actLektionerIKlang"));
        QVERIFY(lessons == nullptr);  // no menus without a program window
        choice().setLessonsInTimbre(true);
        const Bytes chosen = triadLessonChord();
        QCOMPARE(chosen.size(), own.size());
        QVERIFY(chosen != own);
        choice().setLessonsInTimbre(false);
        QVERIFY(triadLessonChord() == own);
    }

    // The listening test sounds its chords in the chosen timbre.
    void theListeningTestSoundsInTheChosenTimbre() {
        QVERIFY(choice().open(fixtureFile()));
        const harmoval::FrequencyTable f = harmoval::exactFrequencyTable(window_->tuning());
        const auto image = harmoval::sound::renderThreeVoiceChord(
            f, 11025, {1, 5, 8}, harmoval::sound::kListeningChordMs, 20, choice().timbre());
        const auto builtIn = harmoval::sound::renderThreeVoiceChord(
            f, 11025, {1, 5, 8}, harmoval::sound::kListeningChordMs, 20);
        QVERIFY(image.bytes().size() == builtIn.bytes().size());
        QVERIFY(!std::equal(image.bytes().begin(), image.bytes().end(), builtIn.bytes().begin()));
        window_->earTraining().openListeningTest();
        QPushButton* play = gui::testing::findOrFail<QPushButton>(
            &window_->earTraining().listeningTest(), QStringLiteral("btNyRunde"));
        play->click();
        // B, the current tuning's chord, is the second sound after a pause.
        QTRY_VERIFY(played_.size() >= 3);
        QVERIFY(played_[2] == Bytes(image.bytes().begin(), image.bytes().end()));
        window_->stopSound();
    }

    // Files that give no timbre are refused with a message naming them; the timbre stays.
    void filesThatGiveNoTimbreAreRefused() {
        formats::SonavikInstrument silent = fixture();
        silent.sinePositions.fill(0);
        silent.cosinePositions.fill(0);
        const struct {
            QString path;
            const char* says;
        } cases[] = {
            {write(QStringLiteral("brev.sonavik"), "Kære Sonavik\n"), "kan ikke bruges som klang"},
            {write(QStringLiteral("stum.sonavik"),
                   QByteArray::fromStdString(formats::writeSonavikFile(silent))),
             "alle dens deltoner står på 0"},
            {files_.filePath(QStringLiteral("findes-ikke.sonavik")), "findes-ikke.sonavik"},
        };
        for (const auto& c : cases) {
            messages_.clear();
            QVERIFY(!choice().open(c.path));
            QCOMPARE(messages_.messages().size(), std::size_t{1});
            const QString text = messages_.messages().front().text;
            QVERIFY2(text.contains(QString::fromUtf8(c.says)), qPrintable(text));
            QVERIFY2(text.contains(QFileInfo(c.path).fileName()), qPrintable(text));
            QVERIFY(choice().timbre().builtIn);
        }
    }

    // The choice is remembered with the instrument itself: it holds after the file is gone.
    void theChoiceIsRemembered() {
        const QString path = fixtureFile();
        QVERIFY(choice().open(path));
        const harmoval::sound::Timbre chosen = choice().timbre();
        choice().setLessonsInTimbre(true);
        QVERIFY(QFile::remove(path));
        newWindow();
        QVERIFY(choice().timbre() == chosen);
        QCOMPARE(choice().name(), QStringLiteral("trompet.sonavik"));
        QVERIFY(choice().lessonTimbre() == chosen);
        choice().useBuiltIn();
        newWindow();
        QVERIFY(choice().timbre().builtIn);
        choice().setLessonsInTimbre(false);
    }

    // The menu: «Klang» in "Lyt" with the built-in timbre checked, the instrument's entry once
    // one is chosen, and the lessons' choice only for a chosen timbre.
    void theMenuShowsTheChoice() {
        app::ProgramWindow shell(window_.get());
        window_.release();  // the shell owns the window now
        TForm1* form = shell.findChild<TForm1*>();
        form->addMenus(shell);
        const auto action = [&](const char* name) {
            return gui::testing::findOrFail<QAction>(&shell, QString::fromLatin1(name));
        };
        QVERIFY(action("actIndbyggetKlang")->isChecked());
        QVERIFY(!action("actSonavikKlang")->isVisible());
        QVERIFY(!action("actLektionerIKlang")->isEnabled());
        auto* timbre = form->findChild<TimbreChoice*>();
        QVERIFY(timbre->open(fixtureFile()));
        QVERIFY(action("actSonavikKlang")->isVisible());
        QVERIFY(action("actSonavikKlang")->isChecked());
        QCOMPARE(action("actSonavikKlang")->text(), QStringLiteral("Sonavik: trompet.sonavik"));
        QVERIFY(action("actLektionerIKlang")->isEnabled());
        QVERIFY(!action("actLektionerIKlang")->isChecked());
        action("actIndbyggetKlang")->trigger();
        QVERIFY(timbre->timbre().builtIn);
        QVERIFY(!action("actSonavikKlang")->isVisible());
    }
};

QTEST_MAIN(TimbreTest)
#include "timbre_test.moc"
