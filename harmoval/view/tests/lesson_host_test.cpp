// The lessons' view of Harmoval's window alone, on a bare window with the lattice, the captions,
// the lesson timer, the rings and the messages: what a lesson step reads and changes through it.
#include "harmoval/view/lesson_host.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "gui/look.h"
#include "gui/messages.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/widgets.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

using harmoval::kFifthRow;
using harmoval::kRootRow;
using harmoval::kThirdRow;
using harmoval::Lattice;
using harmoval::WindowLessonHost;
using harmoval::sound::LessonTextColour;

// A node as (column, row).
using Nodes = std::vector<std::pair<int, int>>;
// QTest passes table cells through QVariant, so the type must be known to Qt's meta-type system
// before chordRings_data makes a column of it.
Q_DECLARE_METATYPE(Nodes)

class LessonHostTest : public QObject {
    Q_OBJECT

  private:
    // Parent of the raw pointers below, which Qt deletes with it: they dangle from cleanup until
    // the next init.
    std::unique_ptr<QWidget> window_;
    Lattice lattice_;
    QLabel* lessonText_ = nullptr;
    QTimer* timer_ = nullptr;
    harmoval::ChordRings* rings_ = nullptr;
    std::unique_ptr<gui::Messages> messages_;
    gui::testing::MessageRecorder recorder_;
    harmoval::TuningDocument document_;
    // A sum of the players' steps, not a count of calls, so that its value tells which player was
    // used.
    int played_ = 0;
    std::unique_ptr<WindowLessonHost> host_;

    std::unique_ptr<gui::testing::FunctionPlayer> countingPlayer(int step) {
        return std::make_unique<gui::testing::FunctionPlayer>(
            [this, step](std::span<const std::uint8_t>) { played_ += step; });
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // QTest runs this before each test function and each data row, so no row sees the checked key,
    // document or messages of another.
    void init() {
        window_ = std::make_unique<QWidget>();
        lattice_ = Lattice();
        lattice_.createShapes(window_.get());
        lattice_.createKeyButtons(window_.get(), new QButtonGroup(window_.get()));
        auto* panel = new QFrame(window_.get());
        lattice_.createColumnLabels(panel);
        // One name for each column from 1 to 13, with C at both ends; column c takes names[c - 1],
        // so the array must reach as far as kLastColumn.
        const char* const names[] = {"C", "C#", "D", "Eb", "E", "F", "F#",
                                     "G", "G#", "A", "Bb", "H", "C"};
        for (int c = harmoval::kFirstColumn; c <= harmoval::kLastColumn; ++c)
            gui::setCaption(lattice_.nameLabel(c), QString::fromUtf8(names[c - 1]));
        lessonText_ = new QLabel(window_.get());
        timer_ = new QTimer(window_.get());
        // A minute is far longer than a test runs, so the timer never fires here and its remaining
        // time only counts down.
        timer_->setInterval(60 * 1000);
        rings_ = new harmoval::ChordRings(window_.get());
        messages_ = std::make_unique<gui::Messages>(window_.get(), QStringLiteral("Radadiduda1"));
        // The recorder outlives each Messages object; without clearing it, old messages would
        // spoil the count of one in playerSampleRateAndMessages.
        recorder_.clear();
        recorder_.attach(*messages_);
        document_ = {};
        document_.setTemperamentName("Prætoriansk", 0);
        played_ = 0;
        host_ = std::make_unique<WindowLessonHost>(
            WindowLessonHost::Parts{lattice_, *lessonText_, *timer_, *rings_, *messages_,
                                    document_},
            countingPlayer(1));
    }
    void cleanup() {
        // The host works on all the other parts, so it goes first, and the window, which takes its
        // child widgets with it, goes last.
        host_.reset();
        messages_.reset();
        window_.reset();
    }

    void readsTheKeyNamesAndTemperament() {
        lattice_.keyButton(4)->setChecked(true);
        for (int i = 1; i <= 13; ++i)
            QCOMPARE(host_->isKeyButtonChecked(i), i == 4);
        QCOMPARE(host_->noteName(2), std::string("C#"));
        QCOMPARE(host_->noteName(13), std::string("C"));
        // keyColumn is 0 when no key was found: no name, and nothing outside the columns.
        for (int outside : {0, 14, -1})
            QCOMPARE(host_->noteName(outside), std::string());
        QCOMPARE(host_->temperamentName(), std::string("Prætoriansk"));
        // The chosen key is the document's.
        host_->setKeyColumn(7);
        // Written through the host and read from the document, then the other way round: a host
        // keeping its own copy of the key would fail one of the two.
        QCOMPARE(document_.keyColumn(), 7);
        document_.setKeyColumn(3);
        QCOMPARE(host_->keyColumn(), 3);
    }

    void lessonTextTakesItsColourAndCaption() {
        // The host takes UTF-8 bytes; read as Latin-1, the ø would become two characters and the
        // comparison below would fail.
        host_->setLessonText(LessonTextColour::Red, "Du hører den RENE treklang");
        QCOMPARE(lessonText_->text(), QStringLiteral("Du hører den RENE treklang"));
        QCOMPARE(lessonText_->palette().color(QPalette::WindowText), gui::style::kRed);
        host_->setLessonText(LessonTextColour::Black, "Ren");
        QCOMPARE(lessonText_->text(), QStringLiteral("Ren"));
        QCOMPARE(lessonText_->palette().color(QPalette::WindowText), gui::style::kWindowText);
        host_->setLessonTextVisible(false);
        // The window is never shown, so isVisible would be false either way; isHidden tells
        // whether the label itself was hidden.
        QVERIFY(lessonText_->isHidden());
        host_->setLessonTextVisible(true);
        QVERIFY(!lessonText_->isHidden());
    }

    // Switched on while it runs, the timer keeps its rhythm: it is not started again.
    void lessonTimerKeepsItsRhythm() {
        host_->setLessonTimerEnabled(true);
        QVERIFY(timer_->isActive());
        const int id = timer_->timerId();
        QTest::qWait(20);
        // Measured after a short wait, because a restart would set it back to nearly the full
        // 60,000 ms, above this value. The id alone might not show that, as Qt may hand out a
        // freed id again.
        const int remaining = timer_->remainingTime();
        host_->setLessonTimerEnabled(true);
        QCOMPARE(timer_->timerId(), id);
        QVERIFY(timer_->remainingTime() <= remaining);
        host_->setLessonTimerEnabled(false);
        QVERIFY(!timer_->isActive());
        host_->setLessonTimerEnabled(false);
        QVERIFY(!timer_->isActive());
    }

    // The frequency tables are the document's tuning's, filled from its cents (C = 261 Hz).
    void frequenciesAreTheWindowsTuning() {
        // Every slider at 0: equal temperament, cents[k] = (k - 1) x 100.
        document_.setPositions({});
        host_->fillFrequencies();
        const harmoval::TuningState& tuning = document_.tuning();
        QCOMPARE(tuning.frequencies[1], 261.0);
        // QCOMPARE allows doubles only a tiny relative difference, so 438.95 would not pass for
        // 439: the table must hold whole hertz.
        QCOMPARE(tuning.frequencies[10], 439.0);  // 261 x 2^(9/12) = 438.95
        // The addresses are compared, not the contents: an equal copy would fail, since the host
        // must hand out the document's own tables.
        QCOMPARE(&host_->frequencies(), &tuning.frequencies);
        QCOMPARE(&host_->savedFrequencies(), &tuning.savedFrequencies);
    }

    void playerSampleRateAndMessages() {
        QCOMPARE(host_->sampleRate(), 0);
        host_->setSampleRate(11025);
        QCOMPARE(host_->sampleRate(), 11025);
        const std::uint8_t image[] = {0};
        host_->player().play(image);
        QCOMPARE(played_, 1);
        host_->setPlayer(countingPlayer(10));
        host_->player().play(image);
        // 1 from the first player and 10 from its replacement; had the old one played again, the
        // sum would be 2.
        QCOMPARE(played_, 11);
        host_->showMessage("Vælg først en toneart!");
        QCOMPARE(recorder_.messages().size(), std::size_t{1});
        QCOMPARE(recorder_.messages()[0].title, QStringLiteral("Radadiduda1"));
        QCOMPARE(recorder_.messages()[0].text, QStringLiteral("Vælg først en toneart!"));
    }

    void chordRings_data() {
        QTest::addColumn<std::vector<int>>("notes");
        QTest::addColumn<bool>("triad");
        QTest::addColumn<int>("key");
        QTest::addColumn<Nodes>("ringed");
        // C's root stands in the first and in the last column.
        QTest::newRow("C major, voices only")
            << std::vector<int>{1, 5, 8} << false << 1 << Nodes{{1, 0}, {13, 0}, {5, 0}, {8, 0}};
        // Any octave names the same pitch class, and a node is ringed once.
        QTest::newRow("C in four octaves")
            << std::vector<int>{1, 13, -11, 25} << false << 1 << Nodes{{1, 0}, {13, 0}};
        // Note indices repeat every 12, so 0 + 12 and -12 + 24 both lead to column 12, which is
        // ringed once.
        QTest::newRow("note 0 is the H below")
            << std::vector<int>{0, -12} << false << 1 << Nodes{{12, 0}};
        // The third and fifth rows are ringed in the key's column 5, not in columns 9 and 12,
        // where the voices G# and H have their root nodes.
        QTest::newRow("E major triad")
            << std::vector<int>{5, 9, 12} << true << 5
            << Nodes{{5, kRootRow}, {9, kRootRow}, {12, kRootRow}, {5, kThirdRow}, {5, kFifthRow}};
        // Key 0 names no column, so only the three root nodes are ringed although the chord is a
        // triad.
        QTest::newRow("triad with no key found")
            << std::vector<int>{5, 9, 12} << true << 0 << Nodes{{5, 0}, {9, 0}, {12, 0}};
    }
    void chordRings() {
        QFETCH(std::vector<int>, notes);
        QFETCH(bool, triad);
        QFETCH(int, key);
        QFETCH(Nodes, ringed);
        // Must be set before the chord sounds: chordSounding is given only the notes and the triad
        // flag, and the key comes from the document.
        document_.setKeyColumn(key);
        // A control created after the rings: they are raised over it.
        new QLabel(window_.get());
        host_->chordSounding(notes, triad);
        // Raising a widget moves it to the end of its parent's list of children, so the last child
        // is the one on top.
        QCOMPARE(window_->children().last(), rings_);
        std::vector<QRect> expected;
        for (const auto& [column, row] : ringed)
            expected.push_back(lattice_.node(column, row)->geometry());
        std::vector<QRect> got = rings_->rings();
        // The nodes expected in a row are all different, so equal sizes and every expected ring
        // found leave no room for an extra or doubled one. The order of the rings does not matter.
        QCOMPARE(got.size(), expected.size());
        for (const QRect& r : expected)
            QVERIFY(std::find(got.begin(), got.end(), r) != got.end());
        host_->chordEnded();
        QVERIFY(rings_->rings().empty());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(LessonHostTest)
#include "lesson_host_test.moc"
