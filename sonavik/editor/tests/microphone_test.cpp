// The microphone of «Analysér lyd…» through SDL's disk driver, which reads a file as the
// microphone: a note played in is recorded for a chosen time and analysed to the same figures as
// the note itself; the level's sign for a quiet, a good and a cut-off input; the comparison heard
// through the disk driver's output. Run a second time with a driver that does not exist, as on a
// machine without sound: the panel says there is no microphone and offers nothing to press.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/tone_analysis.h"
#include "gui/look.h"
#include "gui/messages.h"
#include "gui/testing/find_child.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/analysis_window.h"
#include "sonavik/editor/microphone_panel.h"

using gui::testing::findOrFail;
using sonavik::editor::AnalysisWindow;
using sonavik::editor::MicrophonePanel;

namespace {

constexpr int kRate = 48000;
constexpr double kF0 = 330.0;
// Partial k's amplitude and phase (of a sine, at time 0).
constexpr double kAmplitudes[10] = {0.3, 0.15, 0.1, 0.06, 0.03, 0.02, 0.012, 0.008, 0.005, 0.003};
constexpr double kPhasesDegrees[10] = {0, 40, -70, 120, 10, -150, 60, 90, -30, 170};

// Silence, then the note: an attack of 40 ms, a sustain and a release of 80 ms, then silence; as
// the disk driver reads it, raw 32-bit floats at 48000 Hz.
std::vector<float> note(double gain, double silenceSeconds, double noteSeconds) {
    std::vector<float> x(static_cast<std::size_t>((2 * silenceSeconds + noteSeconds) * kRate));
    const auto begin = static_cast<std::size_t>(silenceSeconds * kRate);
    for (std::size_t i = 0; i + begin < x.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double envelope =
            std::clamp(std::min(t / 0.040, (noteSeconds - t) / 0.080), 0.0, 1.0);
        double v = 0;
        for (int k = 1; k <= 10; ++k)
            v += kAmplitudes[k - 1] * std::sin(2 * std::numbers::pi * k * kF0 * t +
                                               kPhasesDegrees[k - 1] * std::numbers::pi / 180);
        x[begin + i] = static_cast<float>(std::clamp(gain * envelope * v, -1.0, 1.0));
    }
    return x;
}

void writeRaw(const QString& path, const std::vector<float>& x) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(x.data()),
               static_cast<qint64>(x.size() * sizeof(float)));
}

bool diskDriver() {
    return qgetenv("SDL_AUDIODRIVER") == "disk";
}

}  // namespace

class MicrophoneTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QWidget parent_;
    gui::Messages messages_{&parent_, QStringLiteral("Sonavik")};
    gui::testing::MessageRecorder recorder_;

    AnalysisWindow* openOnTheMicrophone(const std::vector<float>& input) {
        writeRaw(folder_.filePath(QStringLiteral("mikrofon.raw")), input);
        auto* window = new AnalysisWindow(&parent_, messages_, {[] { return 100; }, {}});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        findOrFail<QTabWidget>(window, QStringLiteral("kilder"))->setCurrentIndex(1);
        return window;
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        recorder_.attach(messages_);
        qputenv("SDL_DISKAUDIOFILEIN",
                QFile::encodeName(folder_.filePath(QStringLiteral("mikrofon.raw"))));
        qputenv("SDL_DISKAUDIOFILE",
                QFile::encodeName(folder_.filePath(QStringLiteral("hoejttaler.raw"))));
    }

    // Two seconds recorded from the note played in come back as the note: its pitch within a
    // cent, its partials within 0.5 dB and 5 degrees, its attack and release within 10 ms.
    void aTimedRecordingIsAnalysedAsTheNote() {
        if (!diskDriver())
            QSKIP("needs SDL's disk driver");
        AnalysisWindow* window = openOnTheMicrophone(note(1.0, 0.3, 1.6));
        auto* panel = findOrFail<MicrophonePanel>(window, QStringLiteral("mikrofon"));
        QVERIFY(findOrFail<QPushButton>(panel, QStringLiteral("btnOptagTid"))->isEnabled());
        findOrFail<QSpinBox>(panel, QStringLiteral("sekunder"))->setValue(2);
        findOrFail<QPushButton>(panel, QStringLiteral("btnOptagTid"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->analysis().has_value(), 15000);
        QVERIFY(recorder_.messages().empty());
        const analysis::ToneAnalysis& tone = *window->analysis();
        QVERIFY2(std::abs(1200 * std::log2(tone.fundamentalHz / kF0)) < 1.0,
                 qPrintable(QString::number(tone.fundamentalHz)));
        for (int k = 1; k <= 10; ++k) {
            const analysis::Partial& p = tone.partials[k - 1];
            const double db = 20 * std::log10(p.amplitude / kAmplitudes[k - 1]);
            QVERIFY2(std::abs(db) < 0.5,
                     qPrintable(QStringLiteral("partial %1: %2 dB").arg(k).arg(db)));
            const double phase = std::remainder(p.phaseDegrees - kPhasesDegrees[k - 1], 360.0);
            QVERIFY2(std::abs(phase) < 5,
                     qPrintable(QStringLiteral("partial %1: %2°").arg(k).arg(phase)));
        }
        QVERIFY2(std::abs(tone.envelope.attackMs - 40) < 10,
                 qPrintable(QString::number(tone.envelope.attackMs)));
        QVERIFY2(std::abs(tone.envelope.releaseMs - 80) < 10,
                 qPrintable(QString::number(tone.envelope.releaseMs)));
        window->close();
    }

    // «Sammenlign» as the device plays it: the recording, then the rebuilt tone, back to back,
    // each with the note's pitch and partials and both equally loud.
    void theComparisonIsHeardThroughTheDevice() {
        if (!diskDriver())
            QSKIP("needs SDL's disk driver");
        AnalysisWindow* window = openOnTheMicrophone(note(1.0, 0.3, 1.6));
        findOrFail<QSpinBox>(window, QStringLiteral("sekunder"))->setValue(2);
        findOrFail<QPushButton>(window, QStringLiteral("btnOptagTid"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->analysis().has_value(), 15000);
        findOrFail<QTabWidget>(window, QStringLiteral("kilder"))->setCurrentIndex(0);
        auto* playing = findOrFail<QLabel>(window, QStringLiteral("lbSpiller"));
        QTest::mouseClick(findOrFail<QPushButton>(window, QStringLiteral("btnSammenlign")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(playing->text(), QStringLiteral("Nu: den genskabte tone"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(playing->text(), QString(), 10000);
        window->close();

        QFile file(folder_.filePath(QStringLiteral("hoejttaler.raw")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The sound between the device's silence before and after it.
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (std::abs(static_cast<unsigned char>(bytes[i]) - 127.5) > 4) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        QVERIFY(first >= 0);
        const qsizetype half = (last + 1 - first) / 2;
        std::vector<double> rms;
        for (qsizetype from : {first, first + half}) {
            std::vector<float> x(static_cast<std::size_t>(half));
            for (qsizetype i = 0; i < half; ++i)
                x[static_cast<std::size_t>(i)] =
                    (static_cast<unsigned char>(bytes[from + i]) - 127.0f) / 128.0f;
            double squares = 0;
            for (float v : x)
                squares += v * v;
            rms.push_back(std::sqrt(squares / static_cast<double>(x.size())));
            const analysis::AnalysisOutcome heard = analysis::analyseTone(x, kRate);
            QVERIFY(std::holds_alternative<analysis::ToneAnalysis>(heard));
            const analysis::ToneAnalysis& tone = std::get<analysis::ToneAnalysis>(heard);
            QVERIFY2(std::abs(1200 * std::log2(tone.fundamentalHz / kF0)) < 1.0,
                     qPrintable(QString::number(tone.fundamentalHz)));
            // The partials' shares as made, relative to the fundamental (8-bit: within 1 dB down
            // to the fourth partial, 26 dB below the loudest).
            for (int k = 2; k <= 4; ++k) {
                const double made = 20 * std::log10(kAmplitudes[k - 1] / kAmplitudes[0]);
                const double found =
                    20 * std::log10(tone.partials[k - 1].amplitude / tone.partials[0].amplitude);
                QVERIFY2(std::abs(found - made) < 1.0,
                         qPrintable(QStringLiteral("partial %1: %2 dB").arg(k).arg(found - made)));
            }
        }
        QVERIFY2(std::abs(rms[1] / rms[0] - 1) < 0.05,
                 qPrintable(QStringLiteral("%1 %2").arg(rms[0]).arg(rms[1])));
    }

    // The sign under the level for what comes in.
    void theLevelSaysTooWeakOrOverdriven_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<QString>("sign");
        QTest::newRow("quiet") << 0.005 << QStringLiteral("for svagt");
        QTest::newRow("good") << 1.0 << QStringLiteral("godt niveau");
        QTest::newRow("cut off") << 4.0 << QStringLiteral("overstyret");
    }
    void theLevelSaysTooWeakOrOverdriven() {
        if (!diskDriver())
            QSKIP("needs SDL's disk driver");
        QFETCH(double, gain);
        QFETCH(QString, sign);
        AnalysisWindow* window = openOnTheMicrophone(note(gain, 0.0, 3.0));
        auto* label = findOrFail<QLabel>(window, QStringLiteral("lbNiveau"));
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), sign, 5000);
        window->close();
    }

    // Without a microphone the panel says so; nothing can be pressed, and the recording source
    // works as before.
    void withoutAMicrophoneNothingCanBePressed() {
        if (diskDriver())
            QSKIP("needs a driver without a microphone");
        AnalysisWindow* window = openOnTheMicrophone({});
        auto* none = findOrFail<QLabel>(window, QStringLiteral("lbIngenMikrofon"));
        QVERIFY(none->isVisible());
        QCOMPARE(none->text(), QStringLiteral("Der blev ikke fundet nogen mikrofon."));
        QVERIFY(!findOrFail<QPushButton>(window, QStringLiteral("btnOptagTid"))->isEnabled());
        QVERIFY(!findOrFail<QPushButton>(window, QStringLiteral("btnOptagHold"))->isEnabled());
        QVERIFY(recorder_.messages().empty());
        window->close();
    }
};

QTEST_MAIN(MicrophoneTest)
#include "microphone_test.moc"
