// The ear training beside Harmoval's lessons, through the window: a second temperament's outlines
// and tooltip lines.
#include "harmoval/view/ear_training.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/settings.h"
#include "harmoval/model/comparison.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/presets.h"
#include "harmoval/sound/chords.h"
#include "harmoval/sound/listening_test.h"
#include "harmoval/sound/tests/sound_fixture.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/comparison_outlines.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/tform1.h"

namespace {

// A streaming device that plays nothing: the test pulls the samples, and every update lets one
// device buffer go by, as a real device would while the window waits.
class PulledStream final : public audio::StreamPlayer {
  public:
    bool start(int sampleRate, audio::SampleSource& source) override {
        rate = sampleRate;
        source_ = &source;
        return true;
    }
    void stop() override { source_ = nullptr; }
    bool running() const override { return source_ != nullptr; }
    void update(const std::function<void()>& change) override {
        change();
        if (source_)
            pull(256);
    }
    void pull(std::size_t count) {
        const std::size_t at = samples.size();
        samples.resize(at + count);
        source_->fill(std::span(samples).subspan(at));
    }
    int rate = 0;
    std::vector<std::uint8_t> samples;

  private:
    audio::SampleSource* source_ = nullptr;
};

}  // namespace

using harmoval::ComparisonOutlines;
using harmoval::NodeShape;
using harmoval::Preset;
using harmoval::TForm1;

class EarTrainingTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    std::vector<std::vector<std::uint8_t>> played_;

    using Bytes = std::vector<std::uint8_t>;
    // A three-voice chord of the listening test, rendered here from a table of our own.
    static Bytes chord(const harmoval::FrequencyTable& table,
                       const harmoval::sound::ThreeVoices& n) {
        const auto image = harmoval::sound::renderThreeVoiceChord(
            table, 11025, n, harmoval::sound::kListeningChordMs, 20);
        return Bytes(image.bytes().begin(), image.bytes().end());
    }
    // The pure and the tempered table of a preset's tuning: its exact frequencies from C =
    // 261.6 Hz, and for A the third and fifth above the root r then 5/4 and 3/2 of it.
    static std::pair<harmoval::FrequencyTable, harmoval::FrequencyTable> tables(Preset preset,
                                                                                int r) {
        harmoval::TuningState state;
        harmoval::scrolTILcent(state, harmoval::presetPositions(preset));
        const harmoval::FrequencyTable tempered = harmoval::exactFrequencyTable(state);
        harmoval::FrequencyTable pure = tempered;
        pure[r + 4] = static_cast<double>(pure[r] * 5.0L / 4);
        pure[r + 7] = static_cast<double>(pure[r] * 3.0L / 2);
        return {pure, tempered};
    }
    static bool isSilence(const Bytes& image, int milliseconds) {
        if (image.size() != 46u + 11025u * milliseconds / 1000)
            return false;
        return std::all_of(image.begin() + 46, image.end(),
                           [](std::uint8_t b) { return b == 127; });
    }
    PulledStream* stream_ = nullptr;
    harmoval::EarTraining& ear() { return window_->earTraining(); }
    // The window's exact frequencies, at which the held chord and the listening test sound.
    harmoval::FrequencyTable frequencies() const {
        return harmoval::exactFrequencyTable(window_->tuning());
    }

    harmoval::ListeningTestWindow& test() { return window_->earTraining().listeningTest(); }
    template <typename T>
    T* inTest(const char* name) {
        return gui::testing::findOrFail<T>(&test(), QString::fromUtf8(name));
    }

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    NodeShape* node(int column, int row) const {
        return find<NodeShape>(QStringLiteral("knap%1%2").arg(column).arg(row));
    }
    ComparisonOutlines& outlines() const { return window_->earTraining().outlines(); }

    // Every outline at the compared preset's node tops, as the model computes them, and at the
    // Left and size of the current node of its column and row.
    void verifyOutlines(Preset preset) {
        const harmoval::TuningState other = harmoval::presetTuning(preset);
        for (int c = 1; c <= 13; ++c) {
            const QRect third = outlines().outlineRect(c, 1);
            const QRect fifth = outlines().outlineRect(c, 2);
            QCOMPARE(third.top(), harmoval::thirdNodeTop(other.thirdCents[c]));
            QCOMPARE(fifth.top(), harmoval::fifthNodeTop(other.fifthCents[c]));
            QCOMPARE(third.left(), node(c, 1)->x());
            QCOMPARE(fifth.left(), node(c, 2)->x());
            QCOMPARE(third.size(), node(c, 1)->size());
            // Inside the widget that draws them, so none is cut off.
            QVERIFY(outlines().geometry().contains(third));
            QVERIFY(outlines().geometry().contains(fifth));
        }
    }

    // The rings' orange, as drawn (antialiased) over the window's grey and the nodes.
    static bool isRingOrange(QRgb c) {
        return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 180 && qBlue(c) < 80;
    }
    // The window shows a ring around each of these nodes and nowhere else on the lattice.
    void verifyRingsDrawnAround(const std::vector<NodeShape*>& nodes) {
        // Where the rings can be drawn: over the lattice (the piano picture beside it has an
        // orange of its own).
        const QRect area = find<harmoval::ChordRings>(QStringLiteral("chordRings"))->geometry();
        const QImage picture = window_->grab().toImage();
        const int reach = harmoval::ChordRings::kRingGap + 3;
        std::vector<int> around(nodes.size(), 0);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!isRingOrange(picture.pixel(x, y)))
                    continue;
                bool ringed = false;
                for (std::size_t i = 0; i < nodes.size(); ++i) {
                    if (nodes[i]
                            ->geometry()
                            .adjusted(-reach, -reach, reach, reach)
                            .contains(x, y)) {
                        ++around[i];
                        ringed = true;
                    }
                }
                QVERIFY2(ringed, qPrintable(QStringLiteral("a ring at %1, %2").arg(x).arg(y)));
            }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i)
            QVERIFY2(around[i] > 20, qPrintable(nodes[i]->objectName()));
    }

    // What a click at a point of the window reaches.
    QWidget* hit(QPoint p) const { return window_->childAt(p); }

    QTemporaryDir settingsDir_;

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        // The remembered choices of this run go into a folder of its own.
        QVERIFY(settingsDir_.isValid());
        gui::testing::keepSettingsIn(settingsDir_, QStringLiteral("harmoval-ear"));
    }

    void init() {
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        window_ = std::make_unique<TForm1>();
        played_.clear();
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) {
                played_.emplace_back(image.begin(), image.end());
            }));
        auto stream = std::make_unique<PulledStream>();
        stream_ = stream.get();
        window_->earTraining().setStreamPlayer(std::move(stream));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_COMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                     QStringLiteral("vis i KROMATISK opstilling"));
    }
    void cleanup() { window_.reset(); }

    void outlinesStandAtTheComparedPresetsHeightsInBothArrangements() {
        for (const Preset preset : harmoval::kAllPresets) {
            window_->earTraining().compareWith(preset);
            QCOMPARE(window_->earTraining().compared(), std::optional<Preset>(preset));
            verifyOutlines(preset);  // the fifth arrangement
            find<QPushButton>(QStringLiteral("kromkvint"))->click();
            verifyOutlines(preset);  // the chromatic one
            find<QPushButton>(QStringLiteral("kromkvint"))->click();
        }
        // The current tuning changes; the outlines stay where the compared preset puts them.
        find<QPushButton>(QStringLiteral("lige"))->click();
        verifyOutlines(Preset::lige);
        window_->earTraining().compareWith(Preset::ren);
        verifyOutlines(Preset::ren);
    }

    // The legend says what the dashed outlines are: their dash and the compared temperament's
    // name, whole, above the lattice's rails; none without a comparison.
    void theLegendNamesTheComparedTemperament() {
        auto* legend = find<harmoval::ComparisonLegend>(QStringLiteral("comparisonLegend"));
        QVERIFY(legend->isHidden());
        const struct {
            Preset preset;
            const char* name;
        } cases[] = {{Preset::ren, "Ren stemning"},
                     {Preset::pyt, "Pythagoræisk stemning"},
                     {Preset::tolvin, "\"Wohltemperierte\""},
                     {Preset::werck1, "Werckmeister-III"}};
        for (const auto& c : cases) {
            window_->earTraining().compareWith(c.preset);
            QVERIFY(legend->isVisible());
            QCOMPARE(legend->name(), QString::fromUtf8(c.name));
            const QImage picture = legend->grab().toImage();
            int dash = 0;
            for (int x = 0; x < harmoval::ComparisonLegend::kDashLength; ++x)
                dash += picture.pixelColor(x, picture.height() / 2) ==
                                harmoval::ComparisonOutlines::kOutlineColour
                            ? 1
                            : 0;
            QVERIFY2(dash > 8, qPrintable(QString::number(dash)));
            QVERIFY(QFontMetrics(legend->font()).horizontalAdvance(legend->name()) <
                    legend->width() - harmoval::ComparisonLegend::kDashLength - 6);
        }
        // Above the highest rail.
        for (const auto* rail : window_->findChildren<harmoval::RailShape*>())
            QVERIFY(!rail->geometry().intersects(legend->geometry()));
        window_->earTraining().compareWith(std::nullopt);
        QVERIFY(legend->isHidden());
    }

    void outlinesLieUnderTheNodesAndTakeNoClicks() {
        // Pythagorean against just intonation: the thirds stand far apart.
        window_->earTraining().compareWith(Preset::ren);
        const QObjectList& children = window_->children();
        const auto stackIndex = [&](const QObject* o) { return children.indexOf(o); };
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row) {
                NodeShape* n = node(c, row);
                QVERIFY(stackIndex(&outlines()) < stackIndex(n));
                QCOMPARE(hit(n->geometry().center()), n);
            }
            for (const int row : {1, 2}) {
                // The middle of the outline reaches whatever lies below it, never the outlines.
                QVERIFY(hit(outlines().outlineRect(c, row).center()) != &outlines());
            }
        }
        QVERIFY(stackIndex(&outlines()) >
                stackIndex(find<harmoval::RailShape>(QStringLiteral("linie132"))));
        // A press on a node selects it as before, with the outlines shown.
        NodeShape* e = node(1, 1);  // the third above C: E
        QWidget* reached = hit(e->geometry().center());
        QCOMPARE(reached, e);
        QTest::mousePress(reached, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        QCOMPARE(window_->selectedColumn(), 1);
        QCOMPARE(window_->selectedRow(), 1);
        QCOMPARE(e->penWidth(), 5);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("sb5")));
    }

    void tooltipsTellTheDifferenceAndIngenRemovesEverything() {
        const QString thirdOfC = node(1, 1)->toolTip();
        const QString fifthOfD = node(3, 2)->toolTip();
        QVERIFY(!thirdOfC.contains(QLatin1Char('\n')));
        window_->earTraining().compareWith(Preset::ren);
        // Pythagorean against just: C-E 407.8 against 386.3 cents, D-A 701.75 against 680.45.
        const harmoval::TuningState now = window_->tuning();
        const harmoval::TuningState ren = harmoval::presetTuning(Preset::ren);
        const auto line = [](long double difference) {
            const harmoval::IntervalComparison c = harmoval::compareInterval(difference, ",");
            const QString amount = QString::fromStdString(c.amount);
            using Kind = harmoval::IntervalComparison::Kind;
            return QStringLiteral("I forhold til Ren stemning: ") +
                   (c.kind == Kind::same     ? QStringLiteral("den samme")
                    : c.kind == Kind::larger ? amount + QStringLiteral(" cent større")
                                             : amount + QStringLiteral(" cent mindre"));
        };
        QCOMPARE(node(1, 1)->toolTip(),
                 thirdOfC + "\n" +
                     line(static_cast<long double>(now.thirdCents[1]) - ren.thirdCents[1]));
        QVERIFY(node(1, 1)->toolTip().endsWith(QStringLiteral("21,5 cent større")));
        QVERIFY(node(3, 2)->toolTip().endsWith(QStringLiteral("21,3 cent større")));
        // The fixed C keeps its own tooltip.
        QCOMPARE(node(6, 2)->toolTip(), QStringLiteral("Dette er tonen c. Den ligger fast!"));
        // The same temperament as the current one: no difference anywhere.
        find<QPushButton>(QStringLiteral("ren"))->click();
        QVERIFY(node(1, 1)->toolTip().endsWith(
            QStringLiteral("I forhold til Ren stemning: den samme")));
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(outlines().outlineRect(c, 1).top(), node(c, 1)->y());

        window_->earTraining().compareWith(std::nullopt);
        QCOMPARE(window_->earTraining().compared(), std::optional<Preset>());
        QVERIFY(!node(1, 1)->toolTip().contains(QLatin1Char('\n')));
        find<QPushButton>(QStringLiteral("pyt"))->click();
        QCOMPARE(node(1, 1)->toolTip(), thirdOfC);
        QCOMPARE(node(3, 2)->toolTip(), fifthOfD);
    }

    // ------------------------------------------------------------------ the listening test

    void roundsPlayAThenBThenXAndScoreTheAnswers() {
        // Werckmeister III in D: A is D-F#-A pure, B as the temperament has it.
        find<QPushButton>(QStringLiteral("werck1"))->click();
        find<QRadioButton>(QStringLiteral("sp3"))->click();
        window_->earTraining().openListeningTest();
        test().setSeed(2024);
        harmoval::sound::ListeningRounds expected(2024);  // the same draws, made here
        const auto [pure, tempered] = tables(Preset::werck1, 3);
        const Bytes a = chord(pure, {3, 7, 10});
        const Bytes b = chord(tempered, {3, 7, 10});
        QVERIFY(a != b);
        int right = 0;
        for (int round = 1; round <= 10; ++round) {
            played_.clear();
            QTest::mouseClick(inTest<QPushButton>("btNyRunde"), Qt::LeftButton);
            const bool xIsA = expected.newRound();
            QCOMPARE(played_.size(), 5u);
            QVERIFY(played_[0] == a);
            QVERIFY(isSilence(played_[1], harmoval::sound::kListeningPauseMs));
            QVERIFY(played_[2] == b);
            QVERIFY(isSilence(played_[3], harmoval::sound::kListeningPauseMs));
            QVERIFY(played_[4] == (xIsA ? a : b));
            // No rings while the pupil listens; the answer lights the chord.
            QVERIFY(find<harmoval::ChordRings>(QStringLiteral("chordRings"))->rings().empty());
            // Eight right of ten: rounds 3 and 7 answered wrongly, by key.
            const bool answerRight = round != 3 && round != 7;
            const bool saysA = answerRight == xIsA;
            QTest::keyClick(&test(), saysA ? Qt::Key_A : Qt::Key_B);
            // The focus waits where the pupil goes on, not on the first kind of round.
            QCOMPARE(test().focusWidget(), inTest<QPushButton>("btNyRunde"));
            right += answerRight;
            QCOMPARE(test().rounds().rounds(), round);
            QCOMPARE(test().rounds().right(), right);
            QCOMPARE(inTest<QLabel>("lbPoint")->text(),
                     QStringLiteral("%1 rigtige af %2").arg(right).arg(round));
            QVERIFY(inTest<QLabel>("lbSvar")->text().startsWith(
                answerRight ? QStringLiteral("Rigtigt!") : QStringLiteral("Forkert.")));
            QCOMPARE(find<harmoval::ChordRings>(QStringLiteral("chordRings"))->rings().size(), 5u);
            // A second answer counts nothing.
            QTest::mouseClick(inTest<QPushButton>("btXerA"), Qt::LeftButton);
            QCOMPARE(test().rounds().rounds(), round);
        }
        QCOMPARE(inTest<QLabel>("lbPoint")->text(), QStringLiteral("8 rigtige af 10"));
        QCOMPARE(inTest<QLabel>("lbGaet")->text(),
                 QStringLiteral("Så mange rigtige sker kun ved gæt i 1 af 18 forsøg. Det kan godt "
                                "være gæt."));
        // The figures after an answer are the tooltips' of the key's third and fifth.
        const QStringList lines = inTest<QLabel>("lbSvar")->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], node(3, 1)->toolTip());
        QCOMPARE(lines[2], node(3, 2)->toolTip());
        // "Hør igen" plays the same three once more.
        played_.clear();
        QTest::mouseClick(inTest<QPushButton>("btHoerIgen"), Qt::LeftButton);
        QCOMPARE(played_.size(), 5u);
        QVERIFY(played_[0] == a && played_[2] == b);
    }

    // The rings of an answer stand around the chord's nodes in either arrangement, follow them
    // when the nodes move, and go when the listening test's window closes.
    void answerRingsFollowTheirNodesAndLeaveWithTheWindow() {
        find<QPushButton>(QStringLiteral("werck1"))->click();
        find<QRadioButton>(QStringLiteral("sp3"))->click();  // D major: D, F# and A
        window_->earTraining().openListeningTest();
        test().newRound();
        test().answer(true);
        const std::vector<NodeShape*> chord{node(3, 0), node(7, 0), node(10, 0), node(3, 1),
                                            node(3, 2)};
        const auto verifyRings = [&] {
            std::vector<QRect> expected;
            for (NodeShape* n : chord)
                expected.push_back(n->geometry());
            std::vector<QRect> rings =
                find<harmoval::ChordRings>(QStringLiteral("chordRings"))->rings();
            const auto byPlace = [](const QRect& a, const QRect& b) {
                return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
            };
            std::sort(expected.begin(), expected.end(), byPlace);
            std::sort(rings.begin(), rings.end(), byPlace);
            QCOMPARE(rings, expected);
            verifyRingsDrawnAround(chord);
        };
        verifyRings();  // the fifth arrangement
        const QPoint aBefore = node(10, 0)->pos();
        find<QPushButton>(QStringLiteral("kromkvint"))->click();
        QVERIFY(node(10, 0)->pos() != aBefore);
        verifyRings();  // the chromatic one
        // A retuning moves the third's node; its ring goes along.
        find<QPushButton>(QStringLiteral("lige"))->click();
        verifyRings();
        test().close();
        QVERIFY(find<harmoval::ChordRings>(QStringLiteral("chordRings"))->rings().empty());
        verifyRingsDrawnAround({});
    }

    // Esc or "Stop lyden" during A ends the round's sound there: no pause, B or X follows, and
    // the round waits for its answer or for "Hør igen", which plays all three again.
    void aStoppedRoundSoundsNoFurther() {
        struct StoppedAt final : audio::SoundPlayer {
            std::vector<Bytes>& played;
            std::size_t stopAt;
            StoppedAt(std::vector<Bytes>& p, std::size_t at) : played(p), stopAt(at) {}
            void play(std::span<const std::uint8_t> image) override {
                played.emplace_back(image.begin(), image.end());
            }
            bool lastSoundStopped() const override { return played.size() == stopAt; }
        };
        for (const std::size_t stopAt : {std::size_t{1}, std::size_t{2}}) {
            window_->setSoundPlayer(std::make_unique<StoppedAt>(played_, stopAt));
            window_->earTraining().openListeningTest();
            played_.clear();
            QTest::mouseClick(inTest<QPushButton>("btNyRunde"), Qt::LeftButton);
            QCOMPARE(played_.size(), stopAt);
            QVERIFY(test().rounds().inRound());
            QCOMPARE(inTest<QLabel>("lbStatus")->text(),
                     QStringLiteral("Var X lig med A eller med B?"));
            played_.clear();
            QTest::mouseClick(inTest<QPushButton>("btHoerIgen"), Qt::LeftButton);
            QCOMPARE(played_.size(), stopAt);
        }
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) {
                played_.emplace_back(image.begin(), image.end());
            }));
        played_.clear();
        QTest::mouseClick(inTest<QPushButton>("btHoerIgen"), Qt::LeftButton);
        QCOMPARE(played_.size(), 5u);
    }

    void roundsOfOneIntervalPlayItsTwoNotes() {
        // Equal temperament in Bb: the fifth Bb-F (indices 11 and 18), the third Bb-D (11, 15).
        find<QPushButton>(QStringLiteral("lige"))->click();
        find<QRadioButton>(QStringLiteral("sp11"))->click();
        test().setSeed(1);
        const auto [pure, tempered] = tables(Preset::lige, 11);
        struct Case {
            const char* button;
            harmoval::sound::ThreeVoices notes;
            int lines;
        };
        const Case cases[] = {{"rbKvint", {11, 18, -25}, 2}, {"rbTerts", {11, 15, -25}, 2}};
        for (const Case& c : cases) {
            QTest::mouseClick(inTest<QRadioButton>(c.button), Qt::LeftButton);
            QCOMPARE(inTest<QLabel>("lbPoint")->text(), QStringLiteral("0 rigtige af 0"));
            played_.clear();
            test().newRound();
            QCOMPARE(played_.size(), 5u);
            QVERIFY(played_[0] == chord(pure, c.notes));
            QVERIFY(played_[2] == chord(tempered, c.notes));
            test().answer(true);
            QCOMPARE(inTest<QLabel>("lbSvar")->text().split(QLatin1Char('\n')).size(), c.lines);
            QCOMPARE(find<harmoval::ChordRings>(QStringLiteral("chordRings"))->rings().size(), 2u);
        }
    }

    void aPureIntervalIsSaidBeforeARoundStarts() {
        // Pythagorean fifths are pure: A and B of a fifth in C would be the same.
        window_->earTraining().openListeningTest();
        QTest::mouseClick(inTest<QRadioButton>("rbKvint"), Qt::LeftButton);
        QVERIFY(!inTest<QPushButton>("btNyRunde")->isEnabled());
        QCOMPARE(inTest<QLabel>("lbStatus")->text(),
                 QStringLiteral("I denne stemning er kvinten i C ren, så A og B lyder ens. Vælg en "
                                "anden stemning, toneart eller prøve."));
        test().newRound();
        QVERIFY(played_.empty());
        QVERIFY(!test().rounds().inRound());
        // The third is not pure: the test can start; so it can when the key moves to the wolf.
        QTest::mouseClick(inTest<QRadioButton>("rbTerts"), Qt::LeftButton);
        QVERIFY(inTest<QPushButton>("btNyRunde")->isEnabled());
        QTest::mouseClick(inTest<QRadioButton>("rbKvint"), Qt::LeftButton);
        QVERIFY(!inTest<QPushButton>("btNyRunde")->isEnabled());
        find<QRadioButton>(QStringLiteral("sp9"))->click();  // G#-Eb, the wolf fifth
        QVERIFY(inTest<QPushButton>("btNyRunde")->isEnabled());
        test().newRound();
        QCOMPARE(played_.size(), 5u);
    }

    // What is heard is what the window shows: in every temperament the fundamentals of the held
    // triad and of the listening test's A and B, measured in the sound that reaches the player,
    // lie within 0.05 Hz of the tuning's frequencies from C = 261.6 Hz (worked out here from the
    // cents), A's third and fifth 5/4 and 3/2 of its root. In just intonation B is A, and the
    // window says so instead of starting a round.
    void heardFrequenciesAreTheTuningsOwn() {
        using harmoval::sound::testing::peakHz;
        using harmoval::sound::testing::sampleValues;
        const auto measure = [](const std::vector<int>& values, const std::array<double, 3>& hz) {
            std::array<double, 3> heard{};
            for (std::size_t v = 0; v < 3; ++v)
                heard[v] = peakHz(values, hz[v], 11025);
            return heard;
        };
        const auto near = [](const std::array<double, 3>& heard, const std::array<double, 3>& hz) {
            for (std::size_t v = 0; v < 3; ++v) {
                if (!(std::fabs(heard[v] - hz[v]) <= 0.05)) {
                    qWarning("voice %zu: heard %.4f Hz, the tuning has %.4f Hz", v, heard[v],
                             hz[v]);
                    return false;
                }
            }
            return true;
        };
        window_->earTraining().openListeningTest();
        test().setSeed(3);
        const std::pair<Preset, const char*> presets[] = {
            {Preset::pyt, "pyt"},       {Preset::ren, "ren"},       {Preset::praet, "praet"},
            {Preset::tolvin, "tolvin"}, {Preset::werck1, "werck1"}, {Preset::werck3, "werck3"},
            {Preset::lige, "lige"}};
        for (const auto& [preset, button] : presets) {
            find<QPushButton>(QString::fromLatin1(button))->click();
            std::array<double, 3> tempered{};
            for (std::size_t v = 0; v < 3; ++v) {
                const int semitones = std::array{0, 4, 7}[v];
                tempered[v] = 261.6 * std::exp2(window_->tuning().cents[1 + semitones] / 1200);
            }
            const std::array<double, 3> pure{tempered[0], tempered[0] * 5 / 4, tempered[0] * 3 / 2};

            ear().startHeldChord();
            const std::size_t from = stream_->samples.size();
            stream_->pull(16537);
            const Bytes held(stream_->samples.begin() + static_cast<std::ptrdiff_t>(from),
                             stream_->samples.end());
            ear().stopHeldChord();
            std::vector<int> heldValues;
            for (const std::uint8_t b : held)
                heldValues.push_back(int{b} - 127);
            QVERIFY2(near(measure(heldValues, tempered), tempered), "the held chord");

            Bytes a, b;
            if (preset == Preset::ren) {
                QVERIFY(!inTest<QPushButton>("btNyRunde")->isEnabled());
                QVERIFY(inTest<QLabel>("lbStatus")
                            ->text()
                            .contains(QStringLiteral("så A og B lyder ens")));
                const auto chords = harmoval::sound::roundChords(window_->tuning(), 1,
                                                                 harmoval::sound::RoundKind::triad);
                a = chord(chords.pure, chords.notes);
                b = chord(chords.tempered, chords.notes);
            } else {
                played_.clear();
                test().newRound();
                QCOMPARE(played_.size(), 5u);
                a = played_[0];
                b = played_[2];
            }
            const std::array<double, 3> heardA = measure(sampleValues(a), pure);
            const std::array<double, 3> heardB = measure(sampleValues(b), tempered);
            QVERIFY2(near(heardA, pure), "A");
            QVERIFY2(near(heardB, tempered), "B");
            if (preset == Preset::ren)
                QVERIFY2(near(heardB, heardA), "B is A in just intonation");
        }
    }

    // ------------------------------------------------------------------ the held chord

    void theHeldTriadIsTheLessonsTriadAndFollowsKeyAndTemperament() {
        ear().toggleHeldChord();
        QVERIFY(ear().isHolding());
        QCOMPARE(stream_->rate, 11025);
        stream_->pull(22050);
        // C major in the Pythagorean tuning, as the triad lesson's second chord.
        const auto image =
            harmoval::sound::renderThreeVoiceChord(frequencies(), 11025, {1, 5, 8}, 2000, 20);
        QVERIFY(stream_->samples == Bytes(image.bytes().begin() + 46, image.bytes().end()));
        // A preset, then a key: the voices follow at once.
        find<QPushButton>(QStringLiteral("ren"))->click();
        harmoval::FrequencyTable f = frequencies();
        QCOMPARE(ear().heldVoices(), (harmoval::sound::HeldChord::Voices{f[1], f[5], f[8]}));
        find<QRadioButton>(QStringLiteral("sp12"))->click();  // H: H3, Eb4, F#4
        f = frequencies();
        QCOMPARE(ear().heldVoices(), (harmoval::sound::HeldChord::Voices{f[0], f[4], f[7]}));
        QVERIFY(ear().isHolding());
        ear().toggleHeldChord();
        QVERIFY(!ear().isHolding());
        QVERIFY(!stream_->running());
    }

    void aSelectedNodeHoldsItsToneWithCAndTheKeysRetuneIt() {
        find<QPushButton>(QStringLiteral("werck1"))->click();
        NodeShape* e = node(1, 1);  // the third above C: E
        QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        ear().startHeldChord();
        harmoval::FrequencyTable f = frequencies();
        QCOMPARE(ear().heldVoices(), (harmoval::sound::HeldChord::Voices{f[1], f[5], 0}));
        const std::size_t before = stream_->samples.size();
        // End: E as low as it goes, 30 cents under equal temperament.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("sb5")));
        f = frequencies();
        QVERIFY(std::fabs(f[5] - 261.6 * std::exp2(370.0 / 1200)) < 1e-9);
        QCOMPARE(ear().heldVoices(), (harmoval::sound::HeldChord::Voices{f[1], f[5], 0}));
        // Heard in the next device buffer: the stand-in let one go by.
        QVERIFY(stream_->samples.size() > before);
        // Esc stops it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!ear().isHolding());
        // It ended in silence, faded, not cut off.
        QCOMPARE(stream_->samples.back(), 127);
    }

    // While a chord is held the window says which, in room of its own that covers nothing; the
    // chord is the last sound heard, saved as 4 s of what it holds, until another sound plays.
    void theHeldChordIsShownAndSaved() {
        auto* label = find<QLabel>(QStringLiteral("lbAkkordHoldes"));
        QVERIFY(label->isHidden());
        QVERIFY(window_->heardSounds().empty());
        ear().startHeldChord();
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Akkorden holdes: C–E–G"));
        QVERIFY(window_->rect().contains(label->geometry()));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
        for (QWidget* other : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool overlay = other->testAttribute(Qt::WA_TransparentForMouseEvents);
            if (other != label && other->isVisible() && !overlay)
                QVERIFY2(!other->geometry().intersects(label->geometry()),
                         qPrintable(other->objectName()));
        }
        // The chord saved: its frequencies for 4 s, as the lessons' renderer makes them.
        const auto saved = [&](const harmoval::sound::ThreeVoices& notes) {
            const auto image =
                harmoval::sound::renderThreeVoiceChord(frequencies(), 11025, notes, 4000, 20);
            return window_->heardSounds().lastSound() ==
                   Bytes(image.bytes().begin(), image.bytes().end());
        };
        QVERIFY(!window_->heardSounds().empty());
        QVERIFY(saved({1, 5, 8}));
        find<QRadioButton>(QStringLiteral("sp12"))->click();
        QCOMPARE(label->text(), QStringLiteral("Akkorden holdes: H–Eb–F#"));
        QVERIFY(saved({0, 4, 7}));
        QTest::mousePress(node(1, 1), Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        QCOMPARE(label->text(), QStringLiteral("Akkorden holdes: C–E"));
        QVERIFY(saved({1, 5, -25}));
        ear().stopHeldChord();
        QVERIFY(label->isHidden());
        QVERIFY(saved({1, 5, -25}));
        // The listening test's round is the last sound now.
        test().newRound();
        QCOMPARE(played_.size(), 5u);
        QVERIFY(window_->heardSounds().lastSound() != Bytes());
        QVERIFY(!saved({1, 5, -25}));
    }

    void nothingSoundsOverTheHeldChord() {
        // A lesson's first chord finds the held chord stopped.
        std::vector<bool> holdingWhenPlayed;
        window_->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([&](std::span<const std::uint8_t>) {
                holdingWhenPlayed.push_back(ear().isHolding());
            }));
        ear().startHeldChord();
        find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!holdingWhenPlayed.empty(), 3000);
        QCOMPARE(holdingWhenPlayed.front(), false);
        QVERIFY(!ear().isHolding());
        // Nor does the listening test play over it.
        holdingWhenPlayed.clear();
        ear().startHeldChord();
        test().newRound();
        QVERIFY(!holdingWhenPlayed.empty());
        QCOMPARE(holdingWhenPlayed.front(), false);
        // Closing the window stops it.
        ear().startHeldChord();
        window_->close();
        QVERIFY(!ear().isHolding());
        QVERIFY(!stream_->running());
    }

    // The pictures of docs/ (a comparison, a round of the listening test), taken only when
    // HS_EAR_TRAINING_SHOTS names a folder for them.
    void pictures() {
        const QString dir = qEnvironmentVariable("HS_EAR_TRAINING_SHOTS");
        if (dir.isEmpty())
            QSKIP("HS_EAR_TRAINING_SHOTS not set");
        find<QPushButton>(QStringLiteral("werck1"))->click();
        ear().compareWith(Preset::praet);
        QVERIFY(window_->grab().save(dir + QStringLiteral("/harmoval-comparison.png")));
        find<QRadioButton>(QStringLiteral("sp3"))->click();
        ear().openListeningTest();
        test().setSeed(5);
        for (int i = 0; i < 10; ++i) {
            test().newRound();
            test().answer(i % 4 != 3 ? test().rounds().xIsA() : !test().rounds().xIsA());
        }
        QTest::qWait(50);
        QVERIFY(test().grab().save(dir + QStringLiteral("/harmoval-listening-test.png")));
        QVERIFY(window_->grab().save(dir + QStringLiteral("/harmoval-listening-test-lattice.png")));
    }

    // ------------------------------------------------------------------ the menu

    // Keys played from the computer keyboard ring their pitch classes on the lattice, C in its
    // first and its last column, until they are let go; the thirds and fifths among them show
    // their beats in the readout's line.
    void keysPlayedAreRingedOnTheLattice() {
        auto* form = new TForm1;
        app::ProgramWindow program(form);
        form->addMenus(program);
        program.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program));
        auto* play = program.findChild<QAction*>(QStringLiteral("spilMedTastaturet"));
        QVERIFY(play);
        play->setChecked(true);
        auto* rings = form->findChild<harmoval::ChordRings*>();
        QVERIFY(rings);
        const auto key = [&](QEvent::Type type, quint32 scanCode, Qt::Key qtKey) {
            QKeyEvent event(type, qtKey, Qt::NoModifier, scanCode, 0, 0, QString());
            QApplication::sendEvent(form, &event);
        };
        auto* explanation = form->findChild<QLabel*>(QStringLiteral("Label2"));
        auto* beats = form->findChild<QLabel*>(QStringLiteral("lbSvaevninger"));
        QVERIFY(explanation && beats);
        form->findChild<QPushButton*>(QStringLiteral("lige"))->click();
        key(QEvent::KeyPress, 52, Qt::Key_Z);  // C3
        QVERIFY(beats->isHidden());            // one note makes no interval
        key(QEvent::KeyPress, 54, Qt::Key_C);  // E3
        QCOMPARE(rings->rings().size(), std::size_t{3});
        // The third's beats in its own octave, C3 at 130.8 Hz, in place of the line of
        // explanation: |5 f(C) - 4 f(E)|.
        const double c3 = 130.8;
        const auto figure = [](double hz) {
            return QLocale(QLocale::Danish, QLocale::Denmark).toString(hz, 'f', 1);
        };
        QVERIFY(!beats->isHidden());
        QVERIFY(explanation->isHidden());
        QCOMPARE(beats->text(), QStringLiteral("Svævninger i sekundet, tertsen C–E: %1")
                                    .arg(figure(4 * c3 * std::exp2(4 / 12.0) - 5 * c3)));
        // A temperament chosen while the keys are held: the beats follow at once; just
        // intonation's third is pure to a tenth.
        form->findChild<QPushButton*>(QStringLiteral("ren"))->click();
        QCOMPARE(beats->text(), QStringLiteral("Svævninger i sekundet, tertsen C–E: 0,0"));
        form->findChild<QPushButton*>(QStringLiteral("lige"))->click();
        key(QEvent::KeyPress, 56, Qt::Key_B);  // G3: the fifth C-G and the minor third E-G
        QCOMPARE(beats->text(),
                 QStringLiteral("Svævninger i sekundet, tertsen C–E: %1 · kvinten C–G: %2")
                     .arg(figure(4 * c3 * std::exp2(4 / 12.0) - 5 * c3),
                          figure(3 * c3 - 2 * c3 * std::exp2(7 / 12.0))));
        // Laid out on the panel, every word whole.
        QVERIFY(beats->geometry().right() < beats->parentWidget()->width());
        QVERIFY(beats->heightForWidth(beats->width()) <= beats->height());
        key(QEvent::KeyRelease, 56, Qt::Key_B);
        key(QEvent::KeyRelease, 52, Qt::Key_Z);
        QCOMPARE(rings->rings().size(), std::size_t{1});
        QVERIFY(beats->isHidden());
        QVERIFY(!explanation->isHidden());
        key(QEvent::KeyRelease, 54, Qt::Key_C);
        QVERIFY(rings->rings().empty());
        play->setChecked(false);
    }

    void theLytMenuRunsTheCommands() {
        auto* form = new TForm1;
        auto stream = std::make_unique<PulledStream>();
        PulledStream* pulled = stream.get();
        form->earTraining().setStreamPlayer(std::move(stream));
        app::ProgramWindow program(form);
        form->addMenus(program);
        program.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program));
        QMenu* lyt = program.menu(QStringLiteral("&Lyt"));
        QCOMPARE(program.menuBar()->actions().contains(lyt->menuAction()), true);
        QStringList captions;
        for (QAction* a : lyt->actions())
            captions << a->text();
        QCOMPARE(captions,
                 (QStringList{
                     QStringLiteral("&Lyttetest…"), QStringLiteral("&Hold akkorden"),
                     QStringLiteral("&Sammenlign med"), QString(),
                     QStringLiteral("&Præcise frekvenser i lektionerne"), QStringLiteral("&Klang"),
                     QStringLiteral("Stop lyden"), QString(), QStringLiteral("Spil med tastaturet"),
                     QStringLiteral("Klaveret på tastaturet…"), QStringLiteral("MIDI-indgang"),
                     QStringLiteral("Lydudgang"), QStringLiteral("MIDI-udgang")}));
        auto* compare = program.findChild<QMenu*>(QStringLiteral("mnuSammenlign"));
        QVERIFY(compare);
        QStringList presets;
        for (QAction* a : compare->actions())
            if (!a->isSeparator())
                presets << a->text();
        QCOMPARE(presets,
                 (QStringList{"Pythagoræisk", "Ren", "Prætoriansk", "\"Wohltemperierte\"",
                              "Werckmeister-III", "Werckmeister-V", "Ligesvævende", "Ingen"}));
        compare->actions()[1]->trigger();
        QCOMPARE(form->earTraining().compared(), std::optional<Preset>(Preset::ren));
        compare->actions().back()->trigger();
        QCOMPARE(form->earTraining().compared(), std::optional<Preset>());

        // Ctrl+H starts and stops the held chord; the check mark follows, also after Esc.
        QAction* hold = form->earTraining().holdAction();
        QCOMPARE(hold->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
        hold->trigger();
        QVERIFY(form->earTraining().isHolding());
        QVERIFY(hold->isChecked());
        QVERIFY(pulled->running());
        form->earTraining().stopHeldChord();
        QVERIFY(!hold->isChecked());

        lyt->actions()[0]->trigger();
        QVERIFY(form->earTraining().listeningTest().isVisible());
        // The form keeps its coordinates below the menu bar.
        QCOMPARE(form->geometry().topLeft(), QPoint(0, app::kMenuBarHeight));

        // The lessons' exact frequencies: off until chosen, and the choice kept for the next run.
        QAction* exact = form->earTraining().exactLessonsAction();
        QVERIFY(exact->isCheckable());
        QVERIFY(!exact->isChecked());
        QVERIFY(!form->exactLessonFrequencies());
        exact->trigger();
        QVERIFY(form->exactLessonFrequencies());
        for (const bool chosen : {true, false}) {
            auto* next = new TForm1;
            app::ProgramWindow nextRun(next);
            QVERIFY(!next->exactLessonFrequencies());  // nothing read before the menus
            next->addMenus(nextRun);
            QCOMPARE(next->earTraining().exactLessonsAction()->isChecked(), chosen);
            QCOMPARE(next->exactLessonFrequencies(), chosen);
            if (chosen)
                next->earTraining().exactLessonsAction()->trigger();
        }
    }

    // A run of the rounds chosen before it starts ends with its last answer, passed only where
    // guessing reaches the score at most 1 in 20; another number of rounds begins a new run.
    void aRunOfChosenRoundsEndsPassedOrNot() {
        find<QPushButton>(QStringLiteral("werck1"))->click();
        window_->earTraining().openListeningTest();
        test().setSeed(7);
        inTest<QComboBox>("cbRunder")->setCurrentIndex(0);  // 10 rounds
        QCOMPARE(test().roundsChosen(), 10);
        const struct {
            int wrong;
            const char* verdict;
        } cases[] = {
            {1, "Bestået! Et gæt får mindst 9 rigtige af 10 i højst 1 af 20 forsøg."},
            {2, "Ikke bestået. Et gæt får mindst 9 rigtige af 10 i højst 1 af 20 forsøg."},
        };
        for (const auto& c : cases) {
            for (int round = 1; round <= 10; ++round) {
                test().newRound();
                const bool right = round > c.wrong;
                test().answer(right == test().rounds().xIsA());
            }
            QVERIFY(test().runFinished());
            QCOMPARE(inTest<QLabel>("lbGaet")->text(), QString::fromUtf8(c.verdict));
            QVERIFY(!inTest<QPushButton>("btNyRunde")->isEnabled());
            test().newRound();
            QCOMPARE(test().rounds().rounds(), 10);
            // Choosing the rounds again starts afresh.
            inTest<QComboBox>("cbRunder")->setCurrentIndex(1);
            inTest<QComboBox>("cbRunder")->setCurrentIndex(0);
            QCOMPARE(test().rounds().rounds(), 0);
            QVERIFY(inTest<QPushButton>("btNyRunde")->isEnabled());
        }
    }

    // «Find din grænse»: B is the pure chord with its third raised by the staircase's cents,
    // smaller after three right answers; also where the tuning's own third is pure.
    void theAdaptiveTestPlaysTheStaircasesMistuning() {
        find<QPushButton>(QStringLiteral("ren"))->click();
        find<QRadioButton>(QStringLiteral("sp1"))->click();
        window_->earTraining().openListeningTest();
        test().setSeed(11);
        inTest<QRadioButton>("rbTerts")->click();
        inTest<QCheckBox>("cbGraense")->click();
        QVERIFY(test().staircase() != nullptr);
        QVERIFY(inTest<QPushButton>("btNyRunde")->isEnabled());
        harmoval::TuningState state;
        harmoval::scrolTILcent(state, harmoval::presetPositions(Preset::ren));
        for (const double cents : {16.0, 16.0, 16.0, 12.0}) {
            QCOMPARE(test().staircase()->cents(), cents);
            played_.clear();
            test().newRound();
            const auto chords =
                harmoval::sound::mistunedChords(state, 1, harmoval::sound::RoundKind::third, cents);
            QCOMPARE(played_.size(), 5u);
            QVERIFY(played_[0] == chord(chords.pure, chords.notes));
            QVERIFY(played_[2] == chord(chords.tempered, chords.notes));
            test().answer(test().rounds().xIsA());
            QVERIFY(inTest<QLabel>("lbSvar")->text().endsWith(
                QStringLiteral("B var %1 cent fra ren.").arg(QLocale().toString(cents, 'f', 1))));
        }
        QVERIFY(
            inTest<QLabel>("lbGaet")->text().startsWith(QStringLiteral("Næste runde: 12,0 cent.")));
    }
};

QTEST_MAIN(EarTrainingTest)
#include "ear_training_test.moc"
