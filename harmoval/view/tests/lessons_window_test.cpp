// The three listening lessons as the pupil runs them in the window: the picture buttons, the
// lesson timer, what DuHoer shows at each step and the chords that are played.
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "gui/look.h"
#include "gui/responsive_player.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/posted_events.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"
#include "lesson_chords.h"

using harmoval::FrequencyTable;
using harmoval::TForm1;
using namespace harmoval::lesson_testing;

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);
const QString kPythagorean = QStringLiteral("Pythagoræisk stemning");
const QString kOwnTuning = QStringLiteral("Din Egen Stemning!");

// A chord as the window played it, with what DuHoer showed meanwhile and the table it read.
struct PlayedChord {
    Bytes image;
    QString caption;
    bool captionShown = false;
    FrequencyTable frequencies;
    QSet<QString> ringedNodes;  // the nodes ringed on the lattice while the chord sounds
};

// What DuHoer shows, as the pupil sees it.
struct LessonText {
    QString caption;
    QColor colour;
    bool shown = false;
};

QString triadCaption(const QString& key) {
    return QStringLiteral("Du hører en ") + key +
           QStringLiteral(
               "-durtreklang, med REN terts og "
               "REN kvint");
}
QString temperedCaption(const QString& key, const QString& temperament) {
    return QStringLiteral("Du hører nu en ") + key + QStringLiteral("-durtreklang stemt i ") +
           temperament;
}
QString choraleCaption(const QString& key) {
    return QStringLiteral("Koral: En 4-stemmig sats i ") + key +
           QStringLiteral("-dur uden kromatik");
}
QString jazzChoraleCaption(const QString& key) {
    return QStringLiteral("\"Jazz-koral\": En 4-stemmig sats i ") + key +
           QStringLiteral("-dur med kromatik");
}

}  // namespace

class LessonsWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    std::vector<PlayedChord> played_;
    gui::testing::MessageRecorder messages_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    QPushButton* button(int n) const {
        return find<QPushButton>(QStringLiteral("BitBtn%1").arg(n));
    }
    QRadioButton* keyButton(int i) const {
        return find<QRadioButton>(QStringLiteral("sp%1").arg(i));
    }
    QLabel* duHoer() const { return find<QLabel>(QStringLiteral("DuHoer")); }
    QTimer* timer3() const { return find<QTimer>(QStringLiteral("Timer3")); }

    LessonText lessonText() const {
        return {duHoer()->text(), duHoer()->palette().color(QPalette::WindowText),
                duHoer()->isVisible()};
    }
    void verifyLessonText(const QString& caption, const QColor& colour) {
        const LessonText text = lessonText();
        QCOMPARE(text.caption, caption);
        QCOMPARE(text.colour, colour);
        QVERIFY(text.shown);
    }

    // What the window plays: each image recorded with the moment's DuHoer and frequency table.
    void record(std::span<const std::uint8_t> image) {
        played_.push_back({Bytes(image.begin(), image.end()), duHoer()->text(),
                           duHoer()->isVisible(), window_->tuning().frequencies, ringedNodes()});
    }

    // The names of the lattice nodes that a ring stands around now.
    QSet<QString> ringedNodes() const {
        QSet<QString> names;
        const auto* rings = find<harmoval::ChordRings>(QStringLiteral("chordRings"));
        for (const QRect& ring : rings->rings()) {
            for (auto* node : window_->findChildren<harmoval::NodeShape*>()) {
                if (node->geometry() == ring)
                    names.insert(node->objectName());
            }
        }
        return names;
    }
    // The root nodes of the pitch classes of these note indices (C's in both C columns).
    static QSet<QString> rootNodes(std::initializer_list<int> notes) {
        QSet<QString> names;
        for (const int n : notes) {
            const int pitchClass = ((n - 1) % 12 + 12) % 12 + 1;
            names.insert(QStringLiteral("knap%1").arg(pitchClass) + QLatin1Char('0'));
            if (pitchClass == 1)
                names.insert(QStringLiteral("knap130"));
        }
        return names;
    }

    // One tick of the lesson timer, delivered the way the timer delivers it. Only a running timer
    // ticks.
    void tick() {
        QVERIFY2(timer3()->isActive(), "the lesson timer is off; it cannot tick");
        QVERIFY(QMetaObject::invokeMethod(timer3(), "timeout"));
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The frequency table of the sounds, derived from the pitch sliders as they stand: C = 261 Hz,
    // pitch class k at (k - 1) x 100 - position / 20 cents rounded to whole hertz in the middle
    // octave, the other octaves exact multiples, and index -24 the H an octave below index -12.
    FrequencyTable expectedTable() const {
        FrequencyTable table;
        table[1] = 261;
        for (int k = 2; k <= 12; ++k) {
            const int position = find<QScrollBar>(QStringLiteral("sb%1").arg(k))->value();
            const double cents = (k - 1) * 100.0 - position / 20.0;
            table[k] = std::nearbyint(261 * std::exp2(cents / 1200));
        }
        for (int k = 1; k <= 12; ++k) {
            table[k + 12] = 2 * table[k];
            table[k - 12] = table[k] / 2;
            table[k + 24] = 4 * table[k];
            table[k - 24] = table[k] / 4;
        }
        table[-24] = table[12] / 8;
        return table;
    }

    static void addKeyColumns() {
        QTest::addColumn<int>("key");  // the key button sp<key>
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("r");  // note index of the tonic
    }
    static void addKeyRows() {
        QTest::newRow("C (sp1)") << 1 << "C" << 1;
        QTest::newRow("E (sp5)") << 5 << "E" << 5;
        QTest::newRow("Bb (sp11)") << 11 << "Bb" << 11;
        QTest::newRow("H (sp12), the H below middle C") << 12 << "H" << 0;
        QTest::newRow("the upper C (sp13), as sp1") << 13 << "C" << 1;
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void init() {
        played_.clear();
        messages_.clear();
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) { record(image); }));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void idleAtStart() {
        QCOMPARE(timer3()->interval(), 500);
        QVERIFY(!timer3()->isActive());
        QVERIFY(duHoer()->isHidden());
        QCOMPARE(duHoer()->text(), QStringLiteral("DuHoer"));
        // The start-up's own timers run once; once they have, and with the lesson timer still,
        // nothing is left that could play.
        QTRY_VERIFY(!find<QTimer>(QStringLiteral("Timer1"))->isActive() &&
                    !find<QTimer>(QStringLiteral("Timer2"))->isActive());
        gui::testing::handlePostedEvents();
        QVERIFY(!timer3()->isActive());
        QVERIFY(played_.empty());
    }

    // Shown, DuHoer lies over the heading of the key row, and hides it.
    void lessonTextCoversTheKeyHeading() {
        auto* heading = find<QLabel>(QStringLiteral("Label21"));
        const QPoint centre = heading->geometry().center();
        QCOMPARE(window_->childAt(centre), heading);
        click(button(2));
        QVERIFY(duHoer()->isVisible());
        QVERIFY(duHoer()->geometry().contains(heading->geometry()));
        QCOMPARE(window_->childAt(centre), duHoer());
    }

    // The pure and then the tempered triad, step by step on the lesson timer, in every kind of
    // key; afterwards the table is what the tuning gives again.
    void triadLesson_data() {
        addKeyColumns();
        addKeyRows();
    }
    void triadLesson() {
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, r);
        click(keyButton(key));
        const FrequencyTable tempered = expectedTable();
        const FrequencyTable pure = withPureTriad(tempered, r);

        click(button(1));
        verifyLessonText(triadCaption(name), kBlack);
        QVERIFY(timer3()->isActive());
        QVERIFY(played_.empty());

        tick();  // the pure triad
        QCOMPARE(played_.size(), std::size_t{1});
        QCOMPARE(played_[0].frequencies[r + 4], 1.25 * tempered[r]);
        QCOMPARE(played_[0].frequencies[r + 7], 1.5 * tempered[r]);
        QVERIFY(played_[0].frequencies == pure);
        QVERIFY(played_[0].image == triadImage(pure, r));
        QCOMPARE(played_[0].caption, triadCaption(name));
        QVERIFY(played_[0].captionShown);

        tick();
        verifyLessonText(temperedCaption(name, kPythagorean), kRed);
        tick();  // a pause
        verifyLessonText(temperedCaption(name, kPythagorean), kRed);
        QCOMPARE(played_.size(), std::size_t{1});

        tick();  // the tempered triad
        QCOMPARE(played_.size(), std::size_t{2});
        QVERIFY(played_[1].frequencies == tempered);
        QVERIFY(played_[1].image == triadImage(tempered, r));
        QVERIFY(played_[1].image != played_[0].image);
        QCOMPARE(played_[1].caption, temperedCaption(name, kPythagorean));

        tick();  // the end
        QVERIFY(duHoer()->isHidden());
        QVERIFY(!timer3()->isActive());
        QVERIFY(window_->tuning().frequencies == tempered);
        for (int n = -24; n <= 26; ++n)
            QCOMPARE(window_->tuning().frequencies[n], window_->tuning().savedFrequencies[n]);
        QCOMPARE(played_.size(), std::size_t{2});
        QVERIFY(messages_.messages().empty());
    }

    // Both chorales: the red caption at once, the seven chords on the first tick, the text gone
    // on the second. With the key H the lowest bass (index -24) sounds too.
    void chorales_data() {
        QTest::addColumn<int>("lesson");  // BitBtn2 or BitBtn3
        addKeyColumns();
        struct Key {
            const char* row;
            int key;
            const char* name;
            int r;
        };
        const Key keys[] = {
            {"C", 1, "C", 1}, {"Bb", 11, "Bb", 11}, {"H", 12, "H", 0}, {"upper C", 13, "C", 1}};
        for (const int lesson : {2, 3}) {
            for (const Key& k : keys) {
                QTest::addRow("%s in %s", lesson == 2 ? "Koral" : "Jazz-koral", k.row)
                    << lesson << k.key << QString::fromUtf8(k.name) << k.r;
            }
        }
    }
    void chorales() {
        QFETCH(int, lesson);
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, r);
        click(keyButton(key));
        const FrequencyTable table = expectedTable();
        const SpelledChorale& chorale = lesson == 2 ? kChoraleInC : kJazzChoraleInC;
        const QString caption = lesson == 2 ? choraleCaption(name) : jazzChoraleCaption(name);

        click(button(lesson));
        verifyLessonText(caption, kRed);
        QVERIFY(played_.empty());
        tick();
        const std::vector<Bytes> expected = choraleImages(table, chorale, r);
        QCOMPARE(played_.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QVERIFY2(played_[i].image == expected[i],
                     qPrintable(QStringLiteral("chord %1").arg(i + 1)));
            QCOMPARE(played_[i].caption, caption);
            QVERIFY(played_[i].frequencies == table);
        }
        tick();
        QVERIFY(duHoer()->isHidden());
        QVERIFY(!timer3()->isActive());
        QCOMPARE(played_.size(), expected.size());

        if (key == 11) {
            // Bb: the first chord has D5 on top and Bb2 in the bass.
            QCOMPARE(inKey(chorale[0], r), (harmoval::sound::FourVoices{15, 11, 6, -13}));
        }
        if (key == 12) {
            // H: chords 1 and 7 reach down to index -24, which holds a real H.
            QCOMPARE(inKey(chorale[0], r)[3], -24);
            QCOMPARE(inKey(chorale[6], r)[3], -24);
            QCOMPARE(table[-24], window_->tuning().frequencies[12] / 8);
            QVERIFY(window_->tuning().frequencies[-24] > 0);
        }
    }

    // Chosen, the lessons play the tuning's exact frequencies (C = 261.6 Hz, worked out here from
    // the sliders) instead of whole hertz, from the next lesson on; chosen off, whole hertz again.
    void exactFrequenciesWhenChosen() {
        click(keyButton(1));
        QVERIFY(!window_->exactLessonFrequencies());
        window_->setExactLessonFrequencies(true);
        FrequencyTable exact;
        for (int n = -24; n <= 36; ++n) {
            const int k = ((n - 1) % 12 + 12) % 12 + 1;
            const int position =
                k == 1 ? 0 : find<QScrollBar>(QStringLiteral("sb%1").arg(k))->value();
            const double cents = (k - 1) * 100.0 - position / 20.0;
            exact[n] = 261.6 * std::exp2(cents / 1200 + (n - k) / 12);
        }
        const auto nearExact = [&](const FrequencyTable& table) {
            for (int n = -24; n <= 36; ++n) {
                if (!(std::fabs(table[n] - exact[n]) <= exact[n] * 1e-12))
                    return false;
            }
            return true;
        };
        click(button(1));
        for (int i = 0; i < 4; ++i)
            tick();
        QCOMPARE(played_.size(), std::size_t{2});
        QVERIFY(nearExact(played_[1].frequencies));
        QCOMPARE(played_[0].frequencies[5], played_[1].frequencies[1] * 1.25);
        QVERIFY(played_[1].image == triadImage(played_[1].frequencies, 1));
        QVERIFY(played_[1].image != triadImage(expectedTable(), 1));
        tick();
        played_.clear();
        click(button(2));
        tick();
        QCOMPARE(played_.size(), std::size_t{7});
        QVERIFY(nearExact(played_[0].frequencies));
        QVERIFY(played_[0].image == choraleImages(played_[0].frequencies, kChoraleInC, 1)[0]);
        tick();

        window_->setExactLessonFrequencies(false);
        played_.clear();
        click(button(1));
        for (int i = 0; i < 4; ++i)
            tick();
        QCOMPARE(played_.size(), std::size_t{2});
        QVERIFY(played_[1].frequencies == expectedTable());
    }

    // While a chord sounds its voices' root nodes are ringed, and for a triad the third and the
    // fifth node of the key's column; once the lesson has ended the window is as it was.
    void theSoundingChordLightsUp_data() {
        QTest::addColumn<bool>("fifthArrangement");
        QTest::newRow("chromatic") << false;
        QTest::newRow("fifths") << true;
    }
    void theSoundingChordLightsUp() {
        QFETCH(bool, fifthArrangement);
        if (!fifthArrangement)
            click(find<QPushButton>(QStringLiteral("kromkvint")));
        click(keyButton(5));  // E: E4, G#4, H4
        QTest::qWait(300);    // the dotted lines drawn again after the switch
        const QImage before = window_->grab().toImage();

        click(button(1));
        while (timer3()->isActive())
            tick();
        QCOMPARE(played_.size(), std::size_t{2});
        QSet<QString> triad = rootNodes({5, 9, 12});
        triad << QStringLiteral("knap51") << QStringLiteral("knap52");
        QCOMPARE(played_[0].ringedNodes, triad);
        QCOMPARE(played_[1].ringedNodes, triad);
        QVERIFY(ringedNodes().isEmpty());
        QCOMPARE(window_->grab().toImage(), before);

        played_.clear();
        click(keyButton(1));
        click(button(2));
        while (timer3()->isActive())
            tick();
        QCOMPARE(played_.size(), kChoraleInC.size());
        for (std::size_t i = 0; i < kChoraleInC.size(); ++i) {
            const harmoval::sound::FourVoices v = inKey(kChoraleInC[i], 1);
            QCOMPARE(played_[i].ringedNodes, rootNodes({v[0], v[1], v[2], v[3]}));
        }
        QVERIFY(ringedNodes().isEmpty());
    }

    // Step 2 names the temperament that lbStemning shows when the step runs, and the tempered
    // triad is the tuning as it stands when the lesson starts.
    void stepTwoNamesTheTemperament_data() {
        QTest::addColumn<QString>("preset");  // a temperament button, or "" for a hand change
        QTest::addColumn<QString>("temperament");
        QTest::newRow("Pythagorean") << "pyt" << kPythagorean;
        QTest::newRow("Werckmeister III") << "werck1"
                                          << "Werckmeister-III";
        QTest::newRow("equal") << "lige"
                               << "Ligesvævende stemning";
        QTest::newRow("a tuning of the pupil's own") << "" << kOwnTuning;
    }
    void stepTwoNamesTheTemperament() {
        QFETCH(QString, preset);
        QFETCH(QString, temperament);
        const FrequencyTable atStart = expectedTable();
        if (preset.isEmpty()) {
            // E 5 cents up, by a node press and the arrow key as the pupil does it.
            auto* e = find<harmoval::NodeShape>(QStringLiteral("knap50"));
            QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
            QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
            QVERIFY(QApplication::focusWidget());
            for (int i = 0; i < 100; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QVERIFY(expectedTable()[5] != atStart[5]);
        } else {
            click(find<QPushButton>(preset));
        }
        QCOMPARE(find<QLabel>(QStringLiteral("lbStemning"))->text(), temperament);
        const FrequencyTable tempered = expectedTable();

        click(button(1));
        tick();
        tick();
        verifyLessonText(temperedCaption(QStringLiteral("C"), temperament), kRed);
        tick();
        tick();
        QCOMPARE(played_.size(), std::size_t{2});
        QVERIFY(played_[1].image == triadImage(tempered, 1));
    }

    // A button clicked in a pause starts its lesson from the first step; the table is filled
    // afresh, so no pure interval of an abandoned triad lesson is left in the chords.
    void anotherButtonInAPauseStartsItsLesson() {
        const FrequencyTable table = expectedTable();
        click(button(1));
        tick();  // the pure triad, then the pause before step 2
        QCOMPARE(played_.size(), std::size_t{1});
        QCOMPARE(window_->tuning().frequencies[5], 1.25 * 261);

        click(button(2));
        verifyLessonText(choraleCaption(QStringLiteral("C")), kRed);
        QVERIFY(timer3()->isActive());
        QVERIFY(window_->tuning().frequencies == table);
        tick();
        std::vector<Bytes> expected = choraleImages(table, kChoraleInC, 1);
        QCOMPARE(played_.size(), 1 + expected.size());

        click(button(3));  // in the pause before the chorale's end
        verifyLessonText(jazzChoraleCaption(QStringLiteral("C")), kRed);
        tick();
        for (Bytes& chord : choraleImages(table, kJazzChoraleInC, 1))
            expected.push_back(std::move(chord));
        QCOMPARE(played_.size(), 1 + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(played_[1 + i].image == expected[i], qPrintable(QString::number(i)));

        click(button(1));  // in the pause before the jazz chorale's end
        verifyLessonText(triadCaption(QStringLiteral("C")), kBlack);
        for (int step = 1; step <= 5; ++step)
            tick();
        QVERIFY(duHoer()->isHidden());
        QVERIFY(!timer3()->isActive());
        QCOMPARE(played_.size(), 1 + expected.size() + 2);
        QVERIFY(played_.back().image == triadImage(table, 1));
    }

    // The steps come on their own, every 500 ms: for a chorale the chords half a second after the
    // click, the text gone half a second later, and no tick after that.
    void theTimerPacesTheSteps() {
        QElapsedTimer clock;
        std::vector<qint64> ticks;
        connect(timer3(), &QTimer::timeout, this, [&] { ticks.push_back(clock.elapsed()); });
        clock.start();
        click(button(2));
        QVERIFY(duHoer()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(duHoer()->isHidden(), 5000);
        QCOMPARE(played_.size(), kChoraleInC.size());
        QCOMPARE(ticks.size(), std::size_t{2});
        // Qt may fire a coarse timer up to 5 % early.
        QVERIFY2(ticks[0] >= 475, qPrintable(QString::number(ticks[0])));
        QVERIFY2(ticks[1] >= 950, qPrintable(QString::number(ticks[1])));
        QVERIFY(!timer3()->isActive());
        gui::testing::handlePostedEvents();
        QVERIFY(!timer3()->isActive());
        QCOMPARE(ticks.size(), std::size_t{2});
    }

    // A lesson started while another runs keeps the timer's rhythm instead of restarting it.
    void aRestartKeepsTheTimersRhythm() {
        QElapsedTimer clock;
        clock.start();
        click(button(2));
        QTest::qWait(300);
        click(button(3));
        const qint64 elapsed = clock.elapsed();
        const int remaining = timer3()->remainingTime();
        if (elapsed >= 450)
            QSKIP("the machine was too busy to click within the first pause");
        QVERIFY2(remaining <= 500 - 300 + 25, qPrintable(QString::number(remaining)));
        verifyLessonText(jazzChoraleCaption(QStringLiteral("C")), kRed);
    }

    // With no key button checked (which the radio group never allows a pupil) the triad button
    // only asks for a key.
    void triadButtonWithoutAKey() {
        find<QButtonGroup>(QStringLiteral("keyButtons"))->setExclusive(false);
        keyButton(1)->setChecked(false);
        click(button(1));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QCOMPARE(messages_.messages()[0].title, QStringLiteral("Radadiduda1"));
        QCOMPARE(messages_.messages()[0].text,
                 QStringLiteral("Du skal markere hvilken grundtone, der skal anvendes under "
                                "noderne"));
        QVERIFY(duHoer()->isHidden());
        QVERIFY(!timer3()->isActive());
        QCOMPARE(window_->keyColumn(), 0);
        QVERIFY(window_->tuning().frequencies == FrequencyTable{});
        gui::testing::handlePostedEvents();
        QVERIFY(!timer3()->isActive());
        QVERIFY(played_.empty());
    }

    // Through the window's own player: a click on another lesson button made while a chord plays
    // is handled only once the chord has been heard, and no tick of the lesson timer runs during
    // the chord although one falls due.
    void aClickDuringAChordRunsAfterIt() {
        const FrequencyTable table = expectedTable();
        QString captionAtEndOfChord;
        std::size_t chordsAtEndOfChord = 0;
        auto sound = [&](std::span<const std::uint8_t> image,
                         const std::function<void()>& waitHook) {
            record(image);
            if (played_.size() != 1)
                return;  // the later chords end at once
            QElapsedTimer clock;
            clock.start();
            bool clicked = false;
            while (clock.elapsed() < 700) {  // longer than a tick
                if (waitHook)
                    waitHook();
                if (!clicked && clock.elapsed() >= 20) {
                    const QPoint at = button(2)->mapTo(window_.get(), button(2)->rect().center());
                    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                    clicked = true;
                }
                QThread::msleep(5);
            }
            captionAtEndOfChord = duHoer()->text();
            chordsAtEndOfChord = played_.size();
        };
        window_->setSoundPlayer(std::make_unique<gui::ResponsivePlayer>(sound));

        click(button(1));
        tick();  // the pure triad, 700 ms
        QCOMPARE(chordsAtEndOfChord, std::size_t{1});
        QCOMPARE(captionAtEndOfChord, triadCaption(QStringLiteral("C")));
        QCOMPARE(duHoer()->text(), triadCaption(QStringLiteral("C")));

        QTRY_COMPARE_WITH_TIMEOUT(duHoer()->text(), choraleCaption(QStringLiteral("C")), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(duHoer()->isHidden(), 3000);
        const std::vector<Bytes> chorale = choraleImages(table, kChoraleInC, 1);
        QCOMPARE(played_.size(), 1 + chorale.size());
        QVERIFY(played_[0].image == triadImage(withPureTriad(table, 1), 1));
        for (std::size_t i = 0; i < chorale.size(); ++i)
            QVERIFY(played_[1 + i].image == chorale[i]);
    }
};

QTEST_MAIN(LessonsWindowTest)
#include "lessons_window_test.moc"
