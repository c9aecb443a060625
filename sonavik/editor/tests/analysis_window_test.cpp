// «Analysér lyd…» in Sonavik's window: a recording of Sonavik's own clarinet opened, its tone
// made the window's in one step that "Rediger" takes back and makes again; recordings that are
// not one note refused with their message and nothing changed; the comparison's two sounds, and
// their alternation while the button is held.
#include "sonavik/editor/analysis_window.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <random>

#include "analysis/recording.h"
#include "app/program_window.h"
#include "audio/wav_image.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::AnalysisWindow;
using sonavik::editor::TForm1;

namespace {

// Holds a sequence to be pulled image by image, as a device asks for them.
class PulledPlayer final : public audio::SoundPlayer {
  public:
    void play(std::span<const std::uint8_t>) override {}
    // Takes over the sequence and its end callback but asks for nothing yet, so the test decides
    // when each image is made. A sequence still held is replaced without its end being told.
    void startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) override {
        sequence_ = std::move(sequence);
        ended_ = std::move(ended);
        pulled_ = 0;
    }
    // The next image, or an empty one once the sequence is over (and its end told).
    std::vector<std::uint8_t> pull() {
        if (!sequence_)
            return {};
        // next() comes before began(), and both fall within one pull, so a test can read what
        // began() changed as soon as pull() returns.
        std::vector<std::uint8_t> image = sequence_->next();
        if (image.empty()) {
            // The sequence is let go before the end is told, so a further pull() returns empty at
            // once and the end is not told twice.
            sequence_.reset();
            if (ended_)
                ended_();
            return image;
        }
        // Images are numbered from 0 for the whole sequence: the third pull tells 2, not 0 again.
        sequence_->began(pulled_++);
        return image;
    }

  private:
    std::unique_ptr<audio::SoundSequence> sequence_;
    Ended ended_;
    std::size_t pulled_ = 0;
};

// A form in its desktop window, made afresh for each test. The order of the members matters: shell
// is built from form, so form must be declared first.
struct Window {
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;

    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        // The player's function does nothing, so the form's own sounds stay silent.
        form->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        shell.show();
    }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    // Types as a user does. Without selectAll the keys would be added to the old text: 25 typed
    // over 440 could give 44025.
    void type(const QString& name, const QString& text) const {
        auto* field = find<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The window is looked up only after the menu entry is triggered, and below form, while the
    // action itself is found below shell.
    AnalysisWindow* analysis() {
        findOrFail<QAction>(&shell, QStringLiteral("actAnalyseLyd"))->trigger();
        return findOrFail<AnalysisWindow>(form, QStringLiteral("AnalyseLyd"));
    }
    QAction* undo() const { return findOrFail<QAction>(&shell, QStringLiteral("undo")); }
    QAction* redo() const { return findOrFail<QAction>(&shell, QStringLiteral("redo")); }
};

// A failed QVERIFY leaves only this function: the test is marked as failed, but the caller runs
// on.
void writeBytes(const QString& path, std::span<const std::uint8_t> bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

}  // namespace

// Each test builds its own Window, so what they share is the folder and the clarinet recording
// that initTestCase writes once. If that fails, Qt Test runs none of them.
class AnalysisWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString clarinet_;  // Sonavik's clarinet at 44100, sustain level 100, note 1 at 220 Hz

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY(folder_.isValid());
        Window w;
        w.find<QPushButton>(QStringLiteral("btnKla"))->click();
        w.find<QPushButton>(QStringLiteral("BtSamplerate"))->click();
        w.find<QPushButton>(QStringLiteral("BtSamplerate"))->click();
        w.type(QStringLiteral("edHyA1"), QStringLiteral("100"));
        const auto image = w.form->nextMelodyImage();
        QVERIFY(image.has_value());
        clarinet_ = folder_.filePath(QStringLiteral("klarinet.wav"));
        writeBytes(clarinet_, *image);
    }

    // The recording's tone set as the clarinet's sliders (its largest at 100), note 1's pitch and
    // the envelope, in one step named in "Rediger"; undone, the window is as before; made again,
    // as after.
    void useAsToneIsOneStep() {
        Window w;
        // Moves the window away from what the recording will give, 330 against 220 and 25 against
        // 0, so that a button doing nothing would be noticed. The copy is taken after these edits,
        // because undo must come back to them and not to the start-up tone.
        w.find<QPushButton>(QStringLiteral("btnSavtak"))->click();
        w.type(QStringLiteral("EDtoneF1"), QStringLiteral("330"));
        w.type(QStringLiteral("EdHyT1"), QStringLiteral("25"));
        const formats::SonavikInstrument before = w.form->instrument();

        AnalysisWindow* analysis = w.analysis();
        QVERIFY(analysis->isVisible());
        QVERIFY(analysis->openRecording(clarinet_));
        QVERIFY(w.messages.messages().empty());
        findOrFail<QPushButton>(analysis, QStringLiteral("btnBrugSomKlang"))->click();
        const formats::SonavikInstrument after = w.form->instrument();
        // Expected heights for partials 1 to 10. The sliders' positions are negative upwards,
        // hence the minus: partial 3, expected at 45, passes from -44 to -46.
        const int clarinet[10] = {100, 0, 45, 12, 56, 30, 48, 30, 12, 0};
        for (int k = 0; k < 10; ++k) {
            QVERIFY2(
                std::abs(-after.sinePositions[k] - clarinet[k]) <= 1,
                qPrintable(QStringLiteral("sine %1: %2").arg(k + 1).arg(after.sinePositions[k])));
            // A partial's strength could also be split between sine and cosine: 32 and 32 make
            // about 45 together. Near-zero cosines show that the phase was found too, not just the
            // strength.
            QVERIFY(std::abs(after.cosinePositions[k]) <= 1);
        }
        // These values are kept as text and compared exactly, so "220.0" would fail.
        QCOMPARE(after.notes[0].frequency, std::string("220"));
        QCOMPARE(after.envTimes[0], std::string("0"));
        QCOMPARE(after.envLevels[0], std::string("100"));
        QCOMPARE(after.notes[1].frequency, before.notes[1].frequency);
        // The window shows the document: the sliders and the typed fields.
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("EDtoneF1"))->text(), QStringLiteral("220"));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("edHyA1"))->text(), QStringLiteral("100"));

        QCOMPARE(w.undo()->text(), QStringLiteral("Fortryd brug som klang"));
        w.undo()->trigger();
        // The whole instrument is compared after a single undo; had the change been stored as
        // several steps, part of it would remain here.
        QVERIFY(w.form->instrument() == before);
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("EDtoneF1"))->text(), QStringLiteral("330"));
        w.redo()->trigger();
        QVERIFY(w.form->instrument() == after);
    }

    // What is not one note is refused with its message, and the window and the analysis shown
    // stay as they were.
    void badRecordingsChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Builds a complete WAV file in memory at 11025 samples a second, so a count of 11025 is
        // one second and 300 about 27 ms. QByteArray copies the bytes, which must outlive the
        // local image.
        const auto wav = [](const std::function<double(int)>& sample, int count) {
            audio::WavImage image(11025, count);
            for (int i = 0; i < count; ++i)
                image.appendSample(sample(i));
            const auto bytes = image.bytes();
            return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size()));
        };
        QTest::newRow("a text") << QByteArray("Dette er ikke en lyd.\n")
                                << QStringLiteral(
                                       "«x.wav» er ikke en lydfil, som programmet kan "
                                       "læse, eller den er beskadiget.");
        QTest::newRow("silence") << wav([](int) { return 0.0; }, 11025)
                                 << QStringLiteral(
                                        "Optagelsen er for svag til at blive "
                                        "analyseret: den er næsten stille.");
        // The sine of about 219 Hz is cut wherever it passes 127 of its 300, which is nearly three
        // quarters of the time.
        QTest::newRow("clipped")
            << wav([](int i) { return std::clamp(300 * std::sin(i * 0.125), -127.0, 127.0); },
                   11025)
            << QStringLiteral(
                   "Optagelsen er overstyret: dens toppe er "
                   "skåret af. Optag den igen lidt svagere.");
        QTest::newRow("too short") << wav([](int i) { return 60 * std::sin(i * 0.125); }, 300)
                                   << QStringLiteral(
                                          "Optagelsen er for kort til tonen: hold "
                                          "tonen mindst et halvt sekund.");
        // A fixed seed repeats the same noise at each run. With a deviation of 30 the limit of 127
        // lies over four deviations out, so the noise is hardly ever clipped.
        std::mt19937 random(7);
        std::normal_distribution<double> hiss(0.0, 30.0);
        QTest::newRow("noise") << wav([&](int) { return hiss(random); }, 11025)
                               << QStringLiteral("Der blev ikke fundet nogen tone i optagelsen");
    }
    void badRecordingsChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Window w;
        AnalysisWindow* analysis = w.analysis();
        // A good recording comes first, so that there is an analysis which the bad one could
        // wrongly replace.
        QVERIFY(analysis->openRecording(clarinet_));
        const double shown = analysis->analysis()->fundamentalHz;
        const formats::SonavikInstrument before = w.form->instrument();
        // The name matters: the message for the text row quotes it. The rows reuse the file, so
        // Truncate keeps a short one from ending in the bytes of a longer one.
        const QString path = folder_.filePath(QStringLiteral("x.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing writes out what QFile still buffers; openRecording might otherwise read an
        // incomplete file.
        file.close();
        QVERIFY(!analysis->openRecording(path));
        // Exactly one message also shows that the good recording gave none.
        QCOMPARE(w.messages.messages().size(), std::size_t{1});
        QCOMPARE(w.messages.messages().front().text, message);
        QCOMPARE(analysis->analysis()->fundamentalHz, shown);
        QVERIFY(w.form->instrument() == before);
        // Opening a recording, good or bad, leaves no step to undo; only its use as the tone does.
        QVERIFY(!w.undo()->isEnabled());
    }

    // «Sammenlign»: the recording, then the rebuilt tone, of one length and one loudness; while
    // the button is held they go on alternating, and a pair always ends whole.
    void compareAlternatesWhileHeld() {
        Window w;
        AnalysisWindow* analysis = w.analysis();
        auto owned = std::make_unique<PulledPlayer>();
        // Kept before the ownership moves to the analysis window; valid only while that window
        // holds this player.
        PulledPlayer* player = owned.get();
        analysis->setSoundPlayer(std::move(owned));
        QVERIFY(analysis->openRecording(clarinet_));
        auto* compare = findOrFail<QPushButton>(analysis, QStringLiteral("btnSammenlign"));
        auto* playing = findOrFail<QLabel>(analysis, QStringLiteral("lbSpiller"));
        // Pressed without release, since a click would let go before the first pull. The pulls
        // then give recording, rebuilt tone, recording, and after the release the rebuilt tone and
        // the end.
        QTest::mousePress(compare, Qt::LeftButton);
        const std::vector<std::uint8_t> original = player->pull();
        QCOMPARE(playing->text(), QStringLiteral("Nu: optagelsen"));
        const std::vector<std::uint8_t> rebuilt = player->pull();
        QCOMPARE(playing->text(), QStringLiteral("Nu: den genskabte tone"));
        QVERIFY(player->pull() == original);  // still held
        QTest::mouseRelease(compare, Qt::LeftButton);
        QVERIFY(player->pull() == rebuilt);  // the pair ends whole
        QVERIFY(player->pull().empty());
        QCOMPARE(playing->text(), QString());

        QCOMPARE(original.size(), rebuilt.size());
        // Both at the recording's rate, equally loud, and of the same pitch.
        const auto rms = [](const std::vector<std::uint8_t>& image) {
            double squares = 0;
            for (std::size_t i = audio::kWavHeaderBytes; i < image.size(); ++i)
                squares += (image[i] - 127.0) * (image[i] - 127.0);
            return std::sqrt(squares / static_cast<double>(image.size() - audio::kWavHeaderBytes));
        };
        // Within 3 percent, about a quarter of a decibel. Two silent images would give 0/0, which
        // is not below 0.03, so they fail as well.
        QVERIFY2(std::abs(rms(original) / rms(rebuilt) - 1) < 0.03,
                 qPrintable(QStringLiteral("%1 %2").arg(rms(original)).arg(rms(rebuilt))));
        for (const auto* image : {&original, &rebuilt}) {
            const auto read = analysis::readRecordingBytes(*image);
            QVERIFY(std::holds_alternative<analysis::Recording>(read));
            const auto& r = std::get<analysis::Recording>(read);
            QCOMPARE(r.sampleRate, 44100);
            const auto tone = analysis::analyseTone(r.samples, r.sampleRate);
            QVERIFY(std::holds_alternative<analysis::ToneAnalysis>(tone));
            // The distance from 220 Hz in cents, 1200 to the octave: less than 1 cent allows about
            // 0.13 Hz.
            QVERIFY(std::abs(1200 * std::log2(std::get<analysis::ToneAnalysis>(tone).fundamentalHz /
                                              220)) < 1);
        }
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
