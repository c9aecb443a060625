// Sonavik's window as the pupil uses it: start-up, the fold buttons, the melody table, the
// spectrum line, the sliders' keys, the play sequence and the messages of a field that does not
// convert. Run once with the point and once with a Danish decimal separator.
#include "sonavik/editor/tform1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/keys.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/pixels.h"
#include "gui/testing/posted_events.h"
#include "platform/testing/pinned_cpus.h"

using gui::testing::findOrFail;
using gui::testing::key;
using sonavik::editor::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;
// The number of bytes before the first sample of a played image. Sample n lies at
// image[kHeaderBytes + n], one byte per sample, so 60637 samples make an image of 60683 bytes.
constexpr int kHeaderBytes = 46;

const QString kFoldOut = QStringLiteral("Fold ud!");
const QString kFoldIn = QStringLiteral("Fold ind!");

// One melody handed to the player. The image is a copy of its own, and the time lets a test
// measure the delay from a press of the button to the sound.
struct Played {
    Bytes image;
    qint64 atMs;  // since the test's clock started
};

}  // namespace

// Each test gets a new window from init() and loses it in cleanup(), so no test sees the sliders
// or fields another has left. The player's callback writes into played_ through this, which works
// because the test object outlives every window it makes.
class TForm1Test : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    std::vector<Played> played_;
    QElapsedTimer clock_;

    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(window_.get(), name);
    }
    QPushButton* button(const char* name) const {
        return find<QPushButton>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    QWidget* widget(const char* name) const { return find<QWidget>(QString::fromLatin1(name)); }
    QScrollBar* bar(const QString& name) const { return find<QScrollBar>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    // The object names differ in the case of one letter: notes 1 to 3 are "EDtoneF1" to
    // "EDtoneF3", from note 4 on it is "EDToneF4". Names are matched exactly, so both spellings
    // are needed.
    QLineEdit* freqEdit(int i) const {
        return edit(i <= 3 ? QStringLiteral("EDtoneF%1").arg(i)
                           : QStringLiteral("EDToneF%1").arg(i));
    }
    // The closing digit is appended after arg() because "%11" in the pattern would be read as
    // place marker 11. Note 1 gives "EDToneT11" and note 11 gives "EDToneT111".
    QLineEdit* startEdit(int i) const {
        return edit(QStringLiteral("EDToneT%1").arg(i) + QLatin1Char('1'));
    }
    // The last digit is 4 for the end of a note, as it is 1 for the start; the state's noteTimes
    // and noteSampleTimes use the same second index.
    QLineEdit* endEdit(int i) const {
        return edit(QStringLiteral("EDToneT%1").arg(i) + QLatin1Char('4'));
    }
    // The row r counts from 1 to 10 and is not checked. The names are listed in full because their
    // capitals follow no rule that could be computed.
    QLabel* rowPanel(int r) const {
        static const char* const names[10] = {"plTone1", "pltone2", "plTone3", "plTone4",
                                              "PLTone5", "PLtone6", "PLTone7", "plTone8",
                                              "plTone9", "plTone10"};
        return label(QString::fromLatin1(names[r - 1]));
    }
    // A reference into the living window: reading it after a click gives the new values, and it
    // must not be kept beyond cleanup().
    const sonavik::SynthState& state() const { return window_->state(); }

    // The user's decimal separator, as the window writes numbers.
    static QString sep() { return QLocale().decimalPoint(); }
    // Turns a number written with a point into the text the window shows under the current locale:
    // "311.25" becomes "311,25" in the Danish run and stays as it is in the other. A text without
    // a point comes back unchanged.
    static QString decimal(const char* pointText) {
        return QString::fromLatin1(pointText).replace(QLatin1Char('.'), sep());
    }

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A radio button without a caption is clicked on its round indicator.
    void clickIndicator(QRadioButton* b) {
        // The button's middle may lie outside the part that takes the click, so the point is set 7
        // px from the left edge, at half the height.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
    }
    // Clicks a slider's trough just below its thumb, the way a pupil takes hold of a slider.
    void clickSlider(QScrollBar* slider) {
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 2));
    }

    // Notes firstNote ... lastNote are shown in rows 1 ..., every other note's fields hidden.
    void verifyShownNotes(int firstNote, int lastNote) {
        // All twenty notes are gone through, so a field left visible by mistake is found as well
        // as a missing one. At most ten notes can be asked for, as there are ten row panels. A
        // failing QCOMPARE returns from this helper and not from its caller; the failure is
        // recorded all the same.
        for (int i = 1; i <= 20; ++i) {
            const bool shown = i >= firstNote && i <= lastNote;
            QCOMPARE(freqEdit(i)->isVisible(), shown);
            QCOMPARE(startEdit(i)->isVisible(), shown);
            QCOMPARE(endEdit(i)->isVisible(), shown);
            if (shown) {
                // The first shown note stands at 32 and the others follow at steps of 32. With
                // notes 18 to 20 shown, note 18 is at 32, note 19 at 64 and note 20 at 96.
                const int top = 32 * (i - firstNote + 1);
                QCOMPARE(freqEdit(i)->geometry().topLeft(), QPoint(56, top));
                QCOMPARE(startEdit(i)->geometry().topLeft(), QPoint(104, top));
                QCOMPARE(endEdit(i)->geometry().topLeft(), QPoint(152, top));
            }
        }
        for (int r = 1; r <= 10; ++r) {
            // The panels belong to rows, not to notes: they stay in place and change their text.
            // With notes 18 to 20 shown, row 1 reads "18" and rows 4 to 10 are hidden.
            QCOMPARE(rowPanel(r)->isVisible(), r <= lastNote - firstNote + 1);
            if (r <= lastNote - firstNote + 1)
                QCOMPARE(rowPanel(r)->text(), QString::number(firstNote + r - 1));
        }
    }

    // The window's whole Tab cycle, walked with the Tab key from the focused control until the
    // focus comes back to it: every control that takes the focus, in order.
    std::vector<QWidget*> tabCycle() {
        // The walk starts at the control that has the focus, so the caller sets the focus first.
        // The starting control itself is not in the result, because the walk ends when it is
        // reached again.
        QWidget* start = QApplication::focusWidget();
        std::vector<QWidget*> stops;
        if (!start)
            return stops;
        // The bound ends the walk if Tab has fallen into a ring that does not contain the starting
        // control. The result is then empty, which the callers tell apart from a finished walk by
        // its size.
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == start)
                return stops;
            stops.push_back(now);
        }
        return {};  // no cycle
    }
    // The melody fields among the stops, in the order Tab reaches them.
    std::vector<QWidget*> melodyFields(const std::vector<QWidget*>& stops) const {
        std::vector<QWidget*> fields;
        for (QWidget* w : stops) {
            // The comparison ignores case, so that it takes both spellings, "EDtoneF1" and
            // "EDToneF4", and the start and end fields "EDToneT..." too.
            if (w->objectName().startsWith(QStringLiteral("EDtone"), Qt::CaseInsensitive))
                fields.push_back(w);
        }
        return fields;
    }

    // Waits until the window has played `count` melodies, or the deadline has passed.
    void waitForPlayed(std::size_t count, int deadlineMs) {
        // Passing the deadline is no failure here; the caller compares the number of melodies
        // afterwards. The waiting runs the event loop, without which the timer would not tick and
        // nothing would be played.
        QElapsedTimer waited;
        waited.start();
        while (played_.size() < count && waited.elapsed() < deadlineMs)
            QTest::qWait(10);
    }

  private slots:
    void initTestCase() {
        // The default locale has to be set before the first window is built and before sep() is
        // asked, since both the window's texts and the expected ones follow it. Any other value of
        // the variable, or none, leaves the locale of the environment.
        if (qEnvironmentVariable("SONAVIK_TEST_LOCALE") == QStringLiteral("da"))
            QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        gui::style::applyApplicationLook();
    }

    // The order matters: the records are emptied and the clock started before the window exists,
    // and the recorder and the player are in place before it is shown, so that nothing from
    // start-up can go by unrecorded.
    void init() {
        played_.clear();
        messages_.clear();
        clock_.start();
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) {
                // The span is just a view of the player's bytes, so they are copied for checks
                // made after the callback has returned.
                played_.push_back({Bytes(image.begin(), image.end()), clock_.elapsed()});
            }));
        window_->show();
        window_->activateWindow();
        // Many tests ask for the focus widget, and Qt has none for a window that is not active. A
        // failure here ends the test before its body runs.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // Every push button of the window, the fold buttons, the presets, "Indlæs data", "SPIL!",
    // the sample rate and the built-in melody, is pressed by Return and by the keypad's Enter as
    // by Space.
    void everyButtonPressesOnEnter() {
        // The push buttons these tests name add up to 17: four fold buttons, eight presets,
        // DataInd, LydMS2, BtSamplerate, BTTolvin and btFS. A button added to the window changes
        // the number.
        gui::testing::everyButtonPressesOnEnter(window_.get(), 17);
        // A check that fails in the helper returns from the helper alone, so this test has to ask
        // and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The rates follow each other as 11025, 22050, 44100 and round again. Two presses from the
        // start-up rate give 44100, so a key that did nothing, or pressed twice, would show up
        // here.
        QCOMPARE(button("BtSamplerate")->text(), QStringLiteral("Samplerate=44100"));
    }

    // ------------------------------------------------------------------------ start-up

    void startUpWindow() {
        QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Sonavik"));
        QVERIFY(!window_->windowIcon().isNull());
        // The client area that the laid-out outer rectangle, 686 x 484, holds in its frame.
        QCOMPARE(window_->size(), QSize(678, 457));
        // Every control lies inside the client area.
        for (const QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden children are passed over; just the places of controls that can be seen are
            // held against the client area.
            if (child->isVisible())
                QVERIFY2(window_->rect().contains(child->geometry()),
                         qPrintable(child->objectName()));
        }
        QCOMPARE(label("Label2")->text(), QStringLiteral("reguler volumen"));
        QCOMPARE(label("Label9")->text(), QStringLiteral("Arbejder stadig på det ..."));
        QCOMPARE(button("BtSamplerate")->text(), QStringLiteral("Samplerate=11025"));
        QCOMPARE(button("BtSamplerate")->geometry(), QRect(240, 8, 131, 17));
        QScrollBar* volume = bar(QStringLiteral("SbVolReg"));
        QCOMPARE(volume->orientation(), Qt::Horizontal);
        QCOMPARE(volume->geometry(), QRect(96, 8, 121, 17));
        QCOMPARE(volume->minimum(), 50);
        QCOMPARE(volume->maximum(), 800);
        QCOMPARE(volume->value(), 100);

        QPushButton* play = button("LydMS2");
        QCOMPARE(play->text(), QStringLiteral("SPIL!"));
        QCOMPARE(play->geometry(), QRect(576, 52, 75, 377));
        QVERIFY(play->font().bold());
        QCOMPARE(play->font().pixelSize(), 19);
        QCOMPARE(play->palette().color(QPalette::ButtonText), QColor(0xFF, 0x00, 0x00));
        QVERIFY(label("Panel1")->isHidden());
        QCOMPARE(label("Panel1")->text(), QStringLiteral("Panel1"));
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        // Three ticks of 200 ms make up the delay of about 600 ms that the play tests measure.
        QCOMPARE(find<QTimer>(QStringLiteral("TimerLydMS2"))->interval(), 200);

        // The boxes' geometry is in the window's coordinates, but foldAt is relative to the box,
        // because a widget's position is given within its parent.
        const struct {
            const char* box;
            const char* caption;
            QRect geometry;
            const char* foldButton;
            QPoint foldAt;
        } boxes[] = {
            {"IndhyldGB", "Indhyldningskurve", {16, 48, 217, 161}, "IndhyldStor", {157, 136}},
            {"MelodiGB", "Toner/melodi", {248, 48, 320, 160}, "MelodiStor", {260, 135}},
            {"PtGB", "Partialtoner - grundtone/overtoner", {16, 216, 290, 209}, "PtStor", {5, 184}},
            {"FrekvensGB",
             "VIBRATO-Frekvensmodulation",
             {320, 216, 250, 209},
             "FrekvensStor",
             {190, 184}},
        };
        for (const auto& b : boxes) {
            auto* box = find<QGroupBox>(QString::fromLatin1(b.box));
            QCOMPARE(box->title(), QString::fromUtf8(b.caption));
            QCOMPARE(box->geometry(), b.geometry);
            QVERIFY(box->isVisible());
            QCOMPARE(button(b.foldButton)->text(), kFoldOut);
            QCOMPARE(button(b.foldButton)->pos(), b.foldAt);
        }
        // isHidden() tells that the control itself was hidden. isVisible() would also be false
        // because of a hidden parent, and so would say less.
        for (const char* hidden : {"edHyA2", "MemoFrek", "RbMode2"})
            QVERIFY2(widget(hidden)->isHidden(), hidden);
        for (int k = 1; k <= 10; ++k)
            QVERIFY(label(QStringLiteral("pt%1").arg(k))->isHidden());
        // The second mode is chosen although its button is hidden in the folded box; the state's
        // fmMode starts at 2 to match.
        QVERIFY(find<QRadioButton>(QStringLiteral("RbMode2"))->isChecked());
        QVERIFY(!find<QRadioButton>(QStringLiteral("RbMode1"))->isChecked());
        // The caption names what a click would change to, so it says OVERTONER while the title of
        // the box still says VIBRATO.
        QCOMPARE(button("btFS")->text(), QStringLiteral("Skift til OVERTONER-Frekvensmodulation"));
    }

    void startUpFieldsAndState() {
        QCOMPARE(freqEdit(1)->text(), QStringLiteral("220"));
        QCOMPARE(freqEdit(17)->text(), QStringLiteral("1100"));
        QCOMPARE(freqEdit(20)->text(), QStringLiteral("990"));
        QCOMPARE(startEdit(1)->text(), QStringLiteral("0"));
        QCOMPARE(startEdit(20)->text(), QStringLiteral("2850"));
        QCOMPARE(endEdit(13)->text(), QStringLiteral("4000"));
        // The start fields do not share one width: note 15's is 8 px wider than note 14's.
        QCOMPARE(startEdit(15)->width(), 49);
        QCOMPARE(startEdit(14)->width(), 41);
        const char* const envelope[5] = {"EdHyT1", "edHyT2", "edHyT3", "edHyA1", "edHyA2"};
        const char* const texts[5] = {"0", "0", "0", "30", "0"};
        for (int j = 0; j < 5; ++j)
            QCOMPARE(edit(QString::fromLatin1(envelope[j]))->text(), QString::fromLatin1(texts[j]));
        QCOMPARE(edit(QStringLiteral("EdModulationsFrekvens"))->text(), QStringLiteral("0"));
        QCOMPARE(edit(QStringLiteral("EdModulationsdybde"))->text(), QStringLiteral("0"));
        QCOMPARE(edit(QStringLiteral("datafelt"))->text(),
                 QStringLiteral("{100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}"));

        // One row (note 1), no row slider; the count slider at its bottom end.
        verifyShownNotes(1, 1);
        QVERIFY(bar(QStringLiteral("SBToner"))->isHidden());
        // The count slider runs backwards: the number of notes is 21 minus its value. Its bottom
        // end, 20, therefore means one note, and its top end, 1, means twenty.
        QCOMPARE(bar(QStringLiteral("SBAntalToner"))->value(), 20);
        QCOMPARE(label("PLAntalToner")->text(), QStringLiteral("1"));

        // The panels: 100 for the fundamental's sine and magnitude, 0 elsewhere; only the
        // magnitude panels are shown, between the two sliders of their partial.
        for (int k = 1; k <= 10; ++k) {
            for (int c = 1; c <= 3; ++c) {
                QLabel* panel = label(QStringLiteral("pl%1%2").arg(k).arg(c));
                // The last digit of a panel's name tells what it shows: 1 the sine, 2 the cosine,
                // 3 the magnitude. At the start, partial 1 has the sine 100 and the cosine 0, so
                // its magnitude is 100 too, while the other partials have 0 throughout.
                QCOMPARE(panel->text(), QString::number(k == 1 && c != 2 ? 100 : 0));
                QCOMPARE(panel->isVisible(), c == 3);
            }
            QCOMPARE(label(QStringLiteral("pl%1%2").arg(k).arg(3))->pos(), QPoint(40 * k + 48, 96));
            // In the folded box the sine slider covers 20 to 97 from the top and the cosine slider
            // begins at 122. The magnitude panel at 96 sits in the gap between them.
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(1))->geometry(),
                     QRect(40 * k + 60, 20, 15, 77));
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(2))->geometry(),
                     QRect(40 * k + 60, 122, 15, 77));
            // The minimum, -100, is at the top of a vertical slider, so an amplitude upwards is a
            // negative position. The tests below turn the sign when they compare sliders with
            // panels or with the state.
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(2))->minimum(), -100);
        }

        const sonavik::SynthState& s = state();
        QCOMPARE(s.sampleRate, 11025);
        QCOMPARE(s.fmMode, 2);
        QCOMPARE(s.foldMode, 0);
        QCOMPARE(s.noteCount, 1);
        QCOMPARE(s.volume, 100);
        // The amplitudes are indexed by partial and column, both from 1, and the sliders' 100
        // becomes 1.0.
        QCOMPARE(s.partialAmp[1][1], 1.0);
        QCOMPARE(s.partialAmp[1][3], 1.0);
        QCOMPARE(s.magnitudeSum, 1.0);
        // The sample times follow from the milliseconds and the rate: an end time of 4000 ms at
        // 11025 samples per second is 4 * 11025 = 44100.
        QCOMPARE(s.noteSampleTimes[1][4], 44100);
        QCOMPARE(s.polyphony, 0);
    }

    void memosHoldTheirLines() {
        const QString envelope = find<QPlainTextEdit>(QStringLiteral("IndhyldMemo"))->toPlainText();
        QVERIFY(envelope.startsWith(QStringLiteral("Indhyldningskurven deler lyden op i \n")));
        // Nineteen line breaks separate twenty entries, and the fifteen in MemoFrek separate
        // sixteen; the test of the laid-out lines expects the same two numbers.
        QCOMPARE(envelope.count(QLatin1Char('\n')), 19);
        QVERIFY(envelope.endsWith(QStringLiteral("for for kraftige signaler.")));
        auto* frek = find<QPlainTextEdit>(QStringLiteral("MemoFrek"));
        QVERIFY(frek->isReadOnly());
        QCOMPARE(frek->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(frek->toPlainText().count(QLatin1Char('\n')), 15);
        QVERIFY(frek->toPlainText().contains(
            QStringLiteral("tonen \"ustabil\". Jeg ved ikke hvorfor. ")));
    }

    // Each memo shows its entries as lines wherever the font's metrics let a line fit between
    // the memo's frame (or its scroll bar); only wider lines wrap, into two. The scroll bar is
    // there exactly when the laid-out text is taller than the memo, so no line is out of reach.
    void memosShowTheirLinesAsLines_data() {
        QTest::addColumn<QString>("foldButton");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("entries");
        QTest::newRow("envelope") << QStringLiteral("IndhyldStor") << QStringLiteral("IndhyldMemo")
                                  << 20;
        QTest::newRow("vibrato") << QStringLiteral("FrekvensStor") << QStringLiteral("MemoFrek")
                                 << 16;
    }
    void memosShowTheirLinesAsLines() {
        QFETCH(QString, foldButton);
        QFETCH(QString, memo);
        QFETCH(int, entries);
        // The box is unfolded first, as the lines are to be measured at the width the memo has
        // when it is being read.
        click(find<QPushButton>(foldButton));
        auto* m = find<QPlainTextEdit>(memo);
        QVERIFY(m->isVisible());
        QVERIFY(!m->horizontalScrollBar()->isVisible());
        const QFontMetricsF metrics(m->font());
        // The viewport is what the frame and a shown vertical scroll bar leave over, so the room
        // shrinks by itself when the bar is there.
        const qreal room = m->viewport()->width();
        int blocks = 0;
        qreal height = 0;
        for (QTextBlock block = m->document()->firstBlock(); block.isValid();
             block = block.next(), ++blocks) {
            // Trailing blanks may run past the edge without making a line of their own.
            QString text = block.text();
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            const bool fits = metrics.horizontalAdvance(text) <= room;
            // The heights are added up over all blocks, wrapped ones with both their lines. The
            // sum decides below whether the vertical scroll bar has to be shown.
            height += m->document()->documentLayout()->blockBoundingRect(block).height();
            const int lines = block.layout()->lineCount();
            QVERIFY2(fits ? lines == 1 : lines == 2,
                     qPrintable(QStringLiteral("%1: %2 lines").arg(text).arg(lines)));
        }
        QCOMPARE(blocks, entries);
        // The comparison works both ways: a bar without need fails just as a missing bar does.
        QCOMPARE(m->verticalScrollBar()->isVisible(), height > m->viewport()->height());
    }

    // ---------------------------------------------------------------------- fold buttons

    void foldTransitions_data() {
        QTest::addColumn<QString>("foldButton");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRect>("unfolded");
        QTest::addColumn<QPoint>("buttonUnfolded");
        QTest::addColumn<QStringList>("hidden");  // boxes hidden while unfolded
        QTest::addColumn<QStringList>("shown");   // controls shown only then
        QTest::newRow("partials") << "PtStor" << 1 << "PtGB" << QRect(16, 48, 553, 377)
                                  << QPoint(5, 352)
                                  << QStringList{"IndhyldGB", "MelodiGB", "FrekvensGB"}
                                  << QStringList{"pt1", "pt10", "pl11", "pl12", "pl102"};
        QTest::newRow("envelope") << "IndhyldStor" << 2 << "IndhyldGB" << QRect(16, 48, 553, 377)
                                  << QPoint(493, 352)
                                  << QStringList{"PtGB", "MelodiGB", "FrekvensGB"}
                                  << QStringList{"edHyA2"};
        // Only FrekvensGB is hidden in this state. PtGB and IndhyldGB stay visible to Qt beneath
        // the unfolded box, so the stacking order has to keep them out of sight.
        QTest::newRow("melody") << "MelodiStor" << 3 << "MelodiGB" << QRect(16, 48, 554, 377)
                                << QPoint(494, 352) << QStringList{"FrekvensGB"} << QStringList{};
        QTest::newRow("modulation")
            << "FrekvensStor" << 4 << "FrekvensGB" << QRect(16, 48, 553, 377) << QPoint(493, 352)
            << QStringList{} << QStringList{"MemoFrek", "RbMode2"};
    }
    void foldTransitions() {
        QFETCH(QString, foldButton);
        QFETCH(int, mode);
        QFETCH(QString, box);
        QFETCH(QRect, unfolded);
        QFETCH(QPoint, buttonUnfolded);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        QPushButton* fold = find<QPushButton>(foldButton);
        auto* group = find<QGroupBox>(box);
        // The places are read from the window before the first click and compared after the
        // second, so the test needs no table of the folded layout.
        const QRect foldedIn = group->geometry();
        const QPoint buttonFoldedIn = fold->pos();

        click(fold);
        QCOMPARE(state().foldMode, mode);
        QCOMPARE(fold->text(), kFoldIn);
        QCOMPARE(group->geometry(), unfolded);
        QCOMPARE(fold->pos(), buttonUnfolded);
        QVERIFY(group->isVisible());
        for (const QString& name : hidden)
            QVERIFY2(find<QWidget>(name)->isHidden(), qPrintable(name));
        for (const QString& name : shown)
            QVERIFY2(find<QWidget>(name)->isVisible(), qPrintable(name));
        // The unfolded box lies over every box still shown.
        const QWidgetList order = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Qt keeps the children of a widget in their stacking order, the topmost last, so a lower
        // index means lying further down. Only visible boxes that really overlap the unfolded one
        // are compared.
        for (const char* other : {"PtGB", "IndhyldGB", "MelodiGB", "FrekvensGB"}) {
            QWidget* w = widget(other);
            if (w != group && w->isVisible() && w->geometry().intersects(group->geometry()))
                QVERIFY2(order.indexOf(w) < order.indexOf(group), other);
        }
        // "SPIL!" begins at x = 576. The widest unfolded box ends at 16 + 554 = 570, so the button
        // can be reached in every state.
        QVERIFY(!button("LydMS2")->geometry().intersects(group->geometry()));

        click(fold);
        QCOMPARE(state().foldMode, 0);
        QCOMPARE(fold->text(), kFoldOut);
        QCOMPARE(group->geometry(), foldedIn);
        QCOMPARE(fold->pos(), buttonFoldedIn);
        for (const char* b : {"PtGB", "IndhyldGB", "MelodiGB", "FrekvensGB"})
            QVERIFY(widget(b)->isVisible());
        // The filter leaves pl11, pl12 and pl102 of the names in the table, the sine and cosine
        // panels, which must be hidden again. The magnitude panels, ending in 3, are shown in the
        // folded box too.
        for (const QString& name : shown) {
            if (!name.startsWith(QStringLiteral("pl1")) || name.endsWith(QLatin1Char('3')))
                continue;
            QVERIFY2(find<QWidget>(name)->isHidden(), qPrintable(name));
        }
        for (const char* h : {"edHyA2", "MemoFrek", "RbMode2", "pt1"})
            QVERIFY2(widget(h)->isHidden(), h);
    }

    void unfoldedPartialsShowEveryPanel() {
        click(button("PtStor"));
        for (int k = 1; k <= 10; ++k) {
            // Unfolded, the three panels of a partial stand in one column: the sine at 133, the
            // cosine at 280 and the magnitude at 335. Folded in, the magnitude is at 96.
            QCOMPARE(label(QStringLiteral("pl%1%2").arg(k).arg(1))->pos(),
                     QPoint(40 * k + 48, 133));
            QCOMPARE(label(QStringLiteral("pl%1%2").arg(k).arg(2))->pos(),
                     QPoint(40 * k + 48, 280));
            QCOMPARE(label(QStringLiteral("pl%1%2").arg(k).arg(3))->pos(),
                     QPoint(40 * k + 48, 335));
            // The cosine slider grows from 77 to 113 px and now begins at 168. It ends at 168 +
            // 113 = 281, where its panel begins.
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(2))->geometry(),
                     QRect(40 * k + 60, 168, 15, 113));
        }
        // The labels pt1 to pt10 carry the numbers of the partials. They are told from the sliders
        // by the missing column digit: pt1 is a label and pt11 a slider.
        QCOMPARE(label("pt2")->text(), QStringLiteral("2"));
        QCOMPARE(label("pt10")->pos(), QPoint(470, 32));
        QCOMPARE(edit(QStringLiteral("datafelt"))->pos(), QPoint(96, 315));
        QCOMPARE(button("DataInd")->pos(), QPoint(480, 315));
    }

    // In the unfolded melody box the other fold buttons lie under it, out of sight: Tab passes
    // them by, and the melody box's own fold button leads back to them.
    void coveredFoldButtonIsNoTabStop() {
        click(button("MelodiStor"));
        QCOMPARE(state().foldMode, 3);
        QPushButton* ptStor = button("PtStor");
        // Qt calls a widget visible even when a sibling covers it, so visibility alone cannot show
        // that the button is out of the pupil's sight. The Tab walk has to show it.
        QVERIFY(ptStor->isVisible());
        button("LydMS2")->setFocus();
        const std::vector<QWidget*> stops = tabCycle();
        QVERIFY(std::find(stops.begin(), stops.end(), ptStor) == stops.end());
        QVERIFY(std::find(stops.begin(), stops.end(), button("MelodiStor")) != stops.end());
        // The box is folded in by the keyboard, as a pupil without a mouse would do it: the button
        // that unfolded the box is still a stop and takes the space key.
        button("MelodiStor")->setFocus();
        key(Qt::Key_Space);
        QCOMPARE(state().foldMode, 0);
        // In view again, it is a stop again.
        button("LydMS2")->setFocus();
        const std::vector<QWidget*> again = tabCycle();
        QVERIFY(std::find(again.begin(), again.end(), ptStor) != again.end());
    }

    // In every layout state no pixel of a shown box's frame lies inside a shown control of the
    // box: the line runs through the caption's middle, above the controls laid out at 16 px. The
    // covered boxes of states 3 and 4 are checked too.
    void groupBoxFramesClearTheirControls_data() {
        QTest::addColumn<QString>("foldButton");
        QTest::newRow("0 folded in") << QString();
        QTest::newRow("1 partials") << QStringLiteral("PtStor");
        QTest::newRow("2 envelope") << QStringLiteral("IndhyldStor");
        QTest::newRow("3 melody") << QStringLiteral("MelodiStor");
        QTest::newRow("4 modulation") << QStringLiteral("FrekvensStor");
    }
    void groupBoxFramesClearTheirControls() {
        QFETCH(QString, foldButton);
        if (!foldButton.isEmpty())
            click(find<QPushButton>(foldButton));
        // Twenty notes, so that the row slider is shown too.
        bar(QStringLiteral("SBAntalToner"))->setValue(1);
        int boxes = 0;
        for (QGroupBox* box : window_->findChildren<QGroupBox*>()) {
            if (!box->isVisible())
                continue;
            ++boxes;
            const std::vector<QPoint> frame = gui::testing::groupBoxFramePixels(*box);
            // The check guards the loop below, which would pass without testing anything if no
            // frame were found. The smallest folded box, 217 x 161, has an outline of about 750
            // px, drawn two pixels wide, so more than 1000 are there even with a gap for the
            // caption.
            QVERIFY(frame.size() > 1000);
            int controls = 0;
            for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The part of a control that reaches beyond its box is clipped away. What lies
                // wholly outside is not on the screen and is passed over.
                const QRect shown = control->geometry() & box->rect();
                if (!control->isVisible() || shown.isEmpty())
                    continue;
                ++controls;
                // A control laid out into the box's side or bottom edge (partial 5's panels
                // reach one pixel into the right one) covers the two-pixel line there, as on the
                // classic desktop; the top line is kept clear of every control.
                const QRect g = control->geometry();
                const int w = box->width();
                const int h = box->height();
                // The part to be kept clear of the frame leaves out the two outermost columns or
                // rows at the left, the right and the bottom. In a box 290 px wide, a control
                // whose right edge is column 288 is moved by 290 - 3 - 288 = -1 to 287, which
                // leaves columns 288 and 289 to the line.
                const QRect inner = shown.adjusted(g.left() < 2 ? 2 - g.left() : 0, 0,
                                                   g.right() >= w - 2 ? w - 3 - g.right() : 0,
                                                   g.bottom() >= h - 2 ? h - 3 - g.bottom() : 0);
                for (const QPoint& p : frame) {
                    QVERIFY2(!inner.contains(p),
                             qPrintable(QStringLiteral("%1: %2 at %3,%4")
                                            .arg(box->objectName(), control->objectName())
                                            .arg(p.x())
                                            .arg(p.y())));
                }
            }
            QVERIFY(controls >= 2);  // the folded envelope box: its diagram and fold button
        }
        // The number of boxes makes sure that none was passed over as hidden: four when folded in,
        // four with the modulation unfolded over the other three, three with the melody unfolded,
        // where FrekvensGB is hidden, and one in the two remaining states.
        QCOMPARE(boxes, foldButton.isEmpty()                           ? 4
                        : foldButton == QStringLiteral("FrekvensStor") ? 4
                        : foldButton == QStringLiteral("MelodiStor")   ? 3
                                                                       : 1);
    }

    // Tab passes by what a box clips away, and reaches it again once the box shows it.
    void tabSkipsControlsOutOfView() {
        QWidget* release = widget("edHyT3");
        QWidget* builtIn = widget("BTTolvin");
        QWidget* savtak = widget("btnSavtak");
        // These three belong to folded boxes too small to show them. Qt counts them as visible
        // although they are clipped, so it is the focus policy that has to keep Tab away from
        // them.
        QCOMPARE(release->focusPolicy(), Qt::NoFocus);
        QCOMPARE(builtIn->focusPolicy(), Qt::NoFocus);
        QCOMPARE(savtak->focusPolicy(), Qt::NoFocus);
        QCOMPARE(widget("btnTrp")->focusPolicy(), Qt::StrongFocus);
        click(button("IndhyldStor"));
        QCOMPARE(release->focusPolicy(), Qt::StrongFocus);
        click(button("IndhyldStor"));
        click(button("MelodiStor"));
        QCOMPARE(builtIn->focusPolicy(), Qt::StrongFocus);
        // Unfolding the melody box brings its own button into view, but the partials box is still
        // folded in, so the preset stays out of the Tab order.
        QCOMPARE(savtak->focusPolicy(), Qt::NoFocus);
        click(button("MelodiStor"));
        QCOMPARE(builtIn->focusPolicy(), Qt::NoFocus);
    }

    // Tab reaches the fields of exactly the notes the melody table shows, row by row (frequency,
    // start, end), after every count and every position of the row slider, folded in and in the
    // unfolded melody box.
    void tabReachesTheShownRows_data() {
        QTest::addColumn<bool>("unfolded");
        QTest::addColumn<int>("count");
        // Two layouts times twenty counts give forty rows, each named after its layout and count,
        // as in "folded in, 7 notes".
        for (const bool unfolded : {false, true}) {
            for (int count = 1; count <= 20; ++count) {
                const char* layout = unfolded ? "unfolded" : "folded in";
                const QString name = QStringLiteral("%1, %2 notes").arg(layout).arg(count);
                QTest::newRow(qPrintable(name)) << unfolded << count;
            }
        }
    }
    void tabReachesTheShownRows() {
        QFETCH(bool, unfolded);
        QFETCH(int, count);
        if (unfolded)
            click(button("MelodiStor"));
        // The slider runs backwards, so a count of 20 is set as 1. For a count of 1 the value is
        // 20, which it already has from start-up.
        bar(QStringLiteral("SBAntalToner"))->setValue(21 - count);
        QCOMPARE(state().noteCount, count);
        const int capacity = unfolded ? 10 : 3;
        QScrollBar* rows = bar(QStringLiteral("SBToner"));
        // The highest note that can stand in the first row. Twenty notes in three rows give 20 - 3
        // + 1 = 18; two notes in three rows would give 0, which max() lifts to 1.
        const int lastFirstNote = std::max(1, count - capacity + 1);
        // From the view the count leaves (the last notes) up to the first notes, and down again.
        std::vector<int> firstNotes;
        for (int first = lastFirstNote; first >= 1; --first)
            firstNotes.push_back(first);
        // The way back starts at 2 because the way down has just ended at 1.
        for (int first = 2; first <= lastFirstNote; ++first)
            firstNotes.push_back(first);
        for (const int first : firstNotes) {
            // The row slider counts from 0, so the first note minus 1 is its value. When all the
            // notes fit, it is hidden and the only first note in the list is 1.
            if (rows->isVisible())
                rows->setValue(first - 1);
            QCOMPARE(state().firstVisibleNote, first);
            const int last = std::min(count, first + capacity - 1);
            std::vector<QWidget*> expected;
            for (int i = first; i <= last; ++i)
                expected.insert(expected.end(), {freqEdit(i), startEdit(i), endEdit(i)});
            // The walk begins at "SPIL!", which lies outside the table, so that no melody field is
            // left out of the result as the starting control.
            button("LydMS2")->setFocus();
            const std::vector<QWidget*> stops = tabCycle();
            QVERIFY2(!stops.empty(), "the focus never came back to \"SPIL!\"");
            for (QWidget* stop : stops)
                QVERIFY2(stop->isVisible(), qPrintable(stop->objectName()));
            // The lists are compared as a whole, so a field too many, a field missing and a wrong
            // order all fail.
            QVERIFY2(melodyFields(stops) == expected,
                     qPrintable(QStringLiteral("notes %1 to %2: %3 melody stops of %4")
                                    .arg(first)
                                    .arg(last)
                                    .arg(melodyFields(stops).size())
                                    .arg(stops.size())));
        }
    }

    // Under an unfolded box the pupil sees nothing of the boxes it covers: Tab passes over their
    // controls, their fold buttons too; the arrow keys on such a fold button (given the focus by
    // the program) do not move the focus to a covered neighbour; a field of a covered box that
    // fails to convert is reported without taking the focus. In states 1 and 2 the other boxes are
    // hidden.
    void tabPassesOverWhatAnUnfoldedBoxCovers_data() {
        QTest::addColumn<QString>("foldButton");
        QTest::addColumn<QStringList>("coveredBoxes");
        QTest::newRow("1 partials") << QStringLiteral("PtStor") << QStringList();
        QTest::newRow("2 envelope") << QStringLiteral("IndhyldStor") << QStringList();
        QTest::newRow("3 melody") << QStringLiteral("MelodiStor")
                                  << QStringList{QStringLiteral("PtGB"),
                                                 QStringLiteral("IndhyldGB")};
        QTest::newRow("4 modulation")
            << QStringLiteral("FrekvensStor")
            << QStringList{QStringLiteral("PtGB"), QStringLiteral("IndhyldGB"),
                           QStringLiteral("MelodiGB")};
    }
    void tabPassesOverWhatAnUnfoldedBoxCovers() {
        QFETCH(QString, foldButton);
        QFETCH(QStringList, coveredBoxes);
        // Twenty notes, so that the melody box's row slider is shown too.
        bar(QStringLiteral("SBAntalToner"))->setValue(1);
        click(find<QPushButton>(foldButton));
        std::vector<QWidget*> coveredFoldButtons;
        for (const QString& name : coveredBoxes) {
            auto* box = find<QGroupBox>(name);
            // The box is still visible to Qt; otherwise the test would pass just because hidden
            // controls take no focus.
            QVERIFY(box->isVisible());
            QPushButton* fold = nullptr;
            for (auto* b : box->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                if (b->objectName().endsWith(QStringLiteral("Stor"), Qt::CaseInsensitive))
                    fold = b;
            }
            QVERIFY(fold);
            coveredFoldButtons.push_back(fold);
        }
        // A covered control is a direct child of a covered box. The covered boxes' fold buttons
        // are left out, because the arrow-key test below gives them the focus on purpose; that Tab
        // avoids them is checked on its own.
        const auto covered = [&](QWidget* w) {
            const bool inCoveredBox =
                w->parentWidget() && coveredBoxes.contains(w->parentWidget()->objectName());
            return inCoveredBox && std::find(coveredFoldButtons.begin(), coveredFoldButtons.end(),
                                             w) == coveredFoldButtons.end();
        };

        button("LydMS2")->setFocus();
        const std::vector<QWidget*> stops = tabCycle();
        // A walk that failed gives an empty list, in which no covered control could be found, so a
        // least number of stops is asked for first.
        QVERIFY(stops.size() >= 5);
        for (QWidget* stop : stops)
            QVERIFY2(!covered(stop), qPrintable(stop->objectName()));
        for (QWidget* fold : coveredFoldButtons) {
            QVERIFY2(std::find(stops.begin(), stops.end(), fold) == stops.end(),
                     qPrintable(fold->objectName()));
            for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
                // Round i starts again at the fold button and presses the arrow i + 1 times, so
                // the focus is checked after one step, two steps and so on up to six.
                for (int i = 0; i < 6; ++i) {
                    fold->setFocus();
                    for (int k = 0; k <= i; ++k)
                        key(arrow);
                    QVERIFY2(!covered(QApplication::focusWidget()),
                             qPrintable(QApplication::focusWidget()->objectName()));
                }
            }
        }

        // This holds for the modulation box, the one row that covers the melody. With twenty notes
        // set, note 20 is read on a press and its "x" is reported, but the focus stays on "SPIL!"
        // because the field is out of sight.
        if (coveredBoxes.contains(QStringLiteral("MelodiGB"))) {
            QLineEdit* bad = startEdit(20);
            bad->setText(QStringLiteral("x"));
            button("LydMS2")->setFocus();
            click(button("LydMS2"));
            QCOMPARE(messages_.messages().size(), std::size_t{1});
            QCOMPARE(QApplication::focusWidget(), button("LydMS2"));
        }
    }

    // A fold refreshes the amplitudes from the sliders as they stand (pt11 too) but not the
    // magnitudes: they follow at the next slider move.
    void foldLeavesTheMagnitudesOfTheLastSliderMove() {
        // The preset moves the sliders, and each move works out the magnitudes again. Partial 1
        // gets the sine 90 and the cosine 0, so amplitude and magnitude are both 0.9 before the
        // fold.
        click(button("btnTrp"));
        QCOMPARE(bar(QStringLiteral("pt11"))->value(), -90);
        QCOMPARE(state().partialAmp[1][1], 0.9);
        const double magnitude = state().partialAmp[1][3];
        const double sum = state().magnitudeSum;
        QCOMPARE(magnitude, 0.9);
        click(button("IndhyldStor"));
        QCOMPARE(state().partialAmp[1][1], 0.9);
        QCOMPARE(state().partialAmp[1][3], magnitude);
        QCOMPARE(state().magnitudeSum, sum);
        click(button("IndhyldStor"));
        // Partial 10 has the sine 0 in this preset, so a cosine of 5 alone gives its magnitude:
        // the root of 0 + 25 is 5.
        bar(QStringLiteral("pt102"))->setValue(-5);
        QCOMPARE(state().partialAmp[1][1], 0.9);
        QCOMPARE(label("pl103")->text(), QStringLiteral("5"));
    }

    // ---------------------------------------------------------------------- melody table

    void twentyNotesFoldedAndUnfolded() {
        QScrollBar* count = bar(QStringLiteral("SBAntalToner"));
        QScrollBar* rows = bar(QStringLiteral("SBToner"));
        count->setValue(1);
        QCOMPARE(state().noteCount, 20);
        QCOMPARE(label("PLAntalToner")->text(), QStringLiteral("20"));
        // A change of the count brings the last notes into view. Three rows fit in the folded box,
        // so notes 18 to 20 are shown.
        verifyShownNotes(18, 20);
        QVERIFY(rows->isVisible());
        // The slider counts the notes above the view. Twenty notes in three rows leave 17, and the
        // value 17 puts note 18 in the first row.
        QCOMPARE(rows->maximum(), 17);
        QCOMPARE(rows->value(), 17);
        QCOMPARE(rows->geometry(), QRect(216, 88, 17, 65));

        click(button("MelodiStor"));
        // Ten rows fit in the unfolded box. The view is again the end of the list, notes 11 to 20,
        // and the slider's range shrinks to 20 - 10 = 10.
        verifyShownNotes(11, 20);
        QCOMPARE(rows->maximum(), 10);
        QCOMPARE(rows->value(), 10);
        QCOMPARE(rows->geometry(), QRect(216, 55, 17, 270));
        QCOMPARE(count->pos(), QPoint(450, 16));
        QCOMPARE(label("PLAntalToner")->pos(), QPoint(480, 40));
        QCOMPARE(label("AntalTonerLabel")->pos(), QPoint(250, 16));

        rows->setValue(0);
        verifyShownNotes(1, 10);

        click(button("MelodiStor"));
        // Folding in goes back to the last notes, although notes 1 to 10 were in view just before.
        verifyShownNotes(18, 20);
        QCOMPARE(rows->maximum(), 17);
        QCOMPARE(count->pos(), QPoint(216, 16));

        // Back to three notes: they fit, the row slider goes.
        count->setValue(18);
        verifyShownNotes(1, 3);
        QVERIFY(rows->isHidden());
    }

    void shownRowsAreNormalised_data() {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("freqShown");
        QTest::addColumn<QString>("startShown");
        QTest::addColumn<double>("noteFreq");
        QTest::addColumn<int>("noteStart");
        // 440.25 can be held exactly in binary, so it lies truly halfway between two tenths, and
        // the even one, 440.2, is taken.
        QTest::newRow("440.25 rounds to the even tenth") << "440.25"
                                                         << "100"
                                                         << "440.2"
                                                         << "100" << 440.2 << 100;
        QTest::newRow("letters become 0") << "abc"
                                          << "100"
                                          << "0"
                                          << "100" << 0.0 << 100;
        QTest::newRow("an empty start becomes 0") << "440"
                                                  << ""
                                                  << "440"
                                                  << "0" << 440.0 << 0;
        // A time takes the number its text begins with, here 150, and leaves the text as typed. A
        // frequency is written back as the number that was read, so "abc" turns into "0".
        QTest::newRow("150abc keeps its text") << "440"
                                               << "150abc"
                                               << "440"
                                               << "150abc" << 440.0 << 150;
        // 1e400 is beyond what a double can hold. The field does not keep an infinity but becomes
        // 0.
        QTest::newRow("too large for a frequency") << "1e400"
                                                   << "5"
                                                   << "0"
                                                   << "5" << 0.0 << 5;
        QTest::newRow("a point always reads") << "311.25"
                                              << "7"
                                              << "311.2"
                                              << "7" << 311.2 << 7;
    }
    void shownRowsAreNormalised() {
        QFETCH(QString, freq);
        QFETCH(QString, start);
        QFETCH(QString, freqShown);
        QFETCH(QString, startShown);
        QFETCH(double, noteFreq);
        QFETCH(int, noteStart);
        freqEdit(2)->setText(freq);
        startEdit(2)->setText(start);
        // Note 2 is hidden while its texts are set. Raising the count to 21 - 19 = 2 brings its
        // row into view, and that is when the texts are read and rewritten.
        bar(QStringLiteral("SBAntalToner"))->setValue(19);  // two notes
        // The expected text is written with a point in the table and turned to the locale's
        // separator here. The replacement changes just the copy that QFETCH made.
        QCOMPARE(freqEdit(2)->text(), freqShown.replace(QLatin1Char('.'), sep()));
        QCOMPARE(startEdit(2)->text(), startShown);
        QCOMPARE(state().noteFreq[2], noteFreq);
        QCOMPARE(state().noteTimes[2][1], noteStart);
        verifyShownNotes(1, 2);
    }

    void builtInMelodyInTheUnfoldedBox() {
        click(button("MelodiStor"));
        QCOMPARE(label("PLAntalToner")->text(), QStringLiteral("1"));
        click(button("BTTolvin"));
        waitForPlayed(1, 3000);
        QCOMPARE(played_.size(), std::size_t{1});
        QCOMPARE(state().noteCount, 20);
        QCOMPARE(state().baseFrequency, 249.0);
        // The notes are simple ratios to the base of 249 Hz: 5/4 gives 311.25, 3/2 gives 373.5, 2
        // gives 498 and 5/2 gives 622.5.
        const char* const hz[10] = {"249",   "311.25", "373.5", "498", "622.5",
                                    "373.5", "498",    "622.5", "249", "311.25"};
        // The built-in melody shows its first ten notes, unlike a change of the count, which shows
        // the last ones.
        verifyShownNotes(1, 10);
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(freqEdit(i)->text(), decimal(hz[i - 1]));
        QCOMPARE(startEdit(18)->text(), QStringLiteral("3550"));
        QCOMPARE(endEdit(20)->text(), QStringLiteral("5000"));
        QCOMPARE(bar(QStringLiteral("SBToner"))->maximum(), 10);
        QCOMPARE(bar(QStringLiteral("SBToner"))->value(), 0);
        // The label keeps the 1 of the count slider, although the state now holds twenty notes:
        // the melody sets the notes without moving that slider.
        QCOMPARE(label("PLAntalToner")->text(), QStringLiteral("1"));
        QCOMPARE(label("Panel1")->text(), QString::number(state().polyphony));
        QVERIFY(state().polyphony > 0);
        // 5.5 s at 11025 samples per second.
        QCOMPARE(played_[0].image.size(), std::size_t(kHeaderBytes + 60637));
    }

    void foldingInAfterTheBuiltInMelodyNormalisesTheLastNotes() {
        // The count slider is set to twenty notes before the melody is loaded, so that it agrees
        // with the melody's own count when the box is folded in again.
        bar(QStringLiteral("SBAntalToner"))->setValue(1);
        click(button("MelodiStor"));
        click(button("BTTolvin"));
        waitForPlayed(1, 3000);
        click(button("MelodiStor"));
        verifyShownNotes(18, 20);
        // Only the rows that come into view are rounded to one decimal. 311.25 becomes 311.2,
        // while 373.5 has one decimal already and stays.
        QCOMPARE(freqEdit(18)->text(), decimal("311.2"));
        QCOMPARE(freqEdit(19)->text(), decimal("373.5"));
        QCOMPARE(freqEdit(20)->text(), QStringLiteral("498"));
        QCOMPARE(freqEdit(2)->text(), decimal("311.25"));  // not shown, not normalised
    }

    // ---------------------------------------------------------------------- spectrum line

    void presetsAndTheLookOfTheLine() {
        QLineEdit* line = edit(QStringLiteral("datafelt"));
        // The colour is read before the line is first clicked, so that the return to grey can be
        // compared with what the window itself started with.
        const QColor grey = line->palette().color(QPalette::Text);
        click(button("btnSavtak"));
        const int sines[10] = {100, 50, 33, 25, 20, 17, 14, 12, 11, 10};
        for (int k = 1; k <= 10; ++k) {
            // A value of 50 in the line puts the slider at -50, upwards, while the magnitude panel
            // shows it without the sign.
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(1))->value(), -sines[k - 1]);
            QCOMPARE(bar(QStringLiteral("pt%1%2").arg(k).arg(2))->value(), 0);
            QCOMPARE(label(QStringLiteral("pl%1%2").arg(k).arg(3))->text(),
                     QString::number(sines[k - 1]));
        }
        QCOMPARE(line->text(),
                 QStringLiteral("{100,50,33,25,20,17,14,12,11,10,0,0,0,0,0,0,0,0,0,0}"));
        QVERIFY(messages_.messages().empty());

        // The line lies at y = 315 in the unfolded partials box, below the folded box's height of
        // 209, so the box has to be opened before the line can be clicked.
        click(button("PtStor"));
        click(line);
        QCOMPARE(line->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(line->palette().color(QPalette::Text), QColor(Qt::black));
        line->setText(QStringLiteral("{3,2.12,6.6}"));
        click(button("DataInd"));
        QCOMPARE(line->palette().color(QPalette::Text), grey);
        QCOMPARE(line->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QCOMPARE(messages_.messages()[0].title, QStringLiteral("Sonavik"));
        QVERIFY(messages_.messages()[0].text.startsWith(
            QStringLiteral("Der er fejl i din dataindlæsning.")));
        // The reading sets sliders as it goes. 3 and 2.12 have arrived as -3 and -2 when the third
        // item, which ends in the brace instead of a comma, fails. The third slider keeps the -33
        // of the sawtooth.
        QCOMPARE(bar(QStringLiteral("pt11"))->value(), -3);
        QCOMPARE(bar(QStringLiteral("pt21"))->value(), -2);
        QCOMPARE(bar(QStringLiteral("pt31"))->value(), -33);  // kept
        QCOMPARE(label("pl11")->text(), QStringLiteral("3"));
    }

    // ---------------------------------------------------------------- sliders by keyboard

    void slidersTakeTheKeyboardOnAClick_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("stepKey");  // one step towards the top or the left end
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("up");    // after the step key
        QTest::addColumn<int>("down");  // after Page Down twice
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("end");
        // Page Down moves this slider by 1, so two presses lead from -1 to 1.
        QTest::newRow("sine of partial 2")
            << "pt21" << int(Qt::Key_Up) << 0 << -1 << 1 << -100 << 100;
        // Two pages from 19 would be 21, but the slider stops at its maximum of 20, which is one
        // note.
        QTest::newRow("count") << "SBAntalToner" << int(Qt::Key_Left) << 20 << 19 << 20 << 1 << 20;
        // The volume slider's page is 10: from 99 two presses lead to 119.
        QTest::newRow("volume") << "SbVolReg" << int(Qt::Key_Left) << 100 << 99 << 119 << 50 << 800;
    }
    void slidersTakeTheKeyboardOnAClick() {
        QFETCH(QString, slider);
        QFETCH(int, stepKey);
        QFETCH(int, start);
        QFETCH(int, up);
        QFETCH(int, down);
        QFETCH(int, home);
        QFETCH(int, end);
        QScrollBar* s = bar(slider);
        QCOMPARE(s->value(), start);
        // The volume slider lies on its side, so the click goes 30 px from its right end; the
        // other two stand upright and are clicked near the top.
        if (slider == QStringLiteral("SbVolReg"))
            QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 30, s->height() / 2));
        else
            clickSlider(s);
        QCOMPARE(QApplication::focusWidget(), s);
        // The click that gives the focus may move the slider as well, so the value is set back
        // before the keys are counted.
        s->setValue(start);
        key(Qt::Key(stepKey));
        QCOMPARE(s->value(), up);
        key(Qt::Key_PageDown);
        key(Qt::Key_PageDown);
        QCOMPARE(s->value(), down);
        key(Qt::Key_Home);
        QCOMPARE(s->value(), home);
        key(Qt::Key_End);
        QCOMPARE(s->value(), end);
        // In the volume row the slider now stands at 800, and the state must have followed it. In
        // the other rows both are still at 100.
        QCOMPARE(state().volume, bar(QStringLiteral("SbVolReg"))->value());
    }

    // ------------------------------------------------------------------- play controls

    void sampleRateModeAndCaptionSwitch() {
        for (const int rate : {22050, 44100, 11025}) {
            click(button("BtSamplerate"));
            QCOMPARE(state().sampleRate, rate);
            QCOMPARE(button("BtSamplerate")->text(), QStringLiteral("Samplerate=%1").arg(rate));
        }
        // The mode buttons can be used in the unfolded box only; RbMode2 is hidden while the box
        // is folded in.
        click(button("FrekvensStor"));
        clickIndicator(find<QRadioButton>(QStringLiteral("RbMode1")));
        QCOMPARE(state().fmMode, 1);
        QVERIFY(!find<QRadioButton>(QStringLiteral("RbMode2"))->isChecked());
        clickIndicator(find<QRadioButton>(QStringLiteral("RbMode2")));
        QCOMPARE(state().fmMode, 2);
        // This button exchanges its own caption and the title of the box. The mode of the
        // modulation does not follow it: fmMode is still 2 after both clicks.
        click(button("btFS"));
        QCOMPARE(button("btFS")->text(), QStringLiteral("Skift til VIBRATO-Frekvensmodulation"));
        QCOMPARE(find<QGroupBox>(QStringLiteral("FrekvensGB"))->title(),
                 QStringLiteral("OVERTONER-Frekvensmodulation"));
        click(button("btFS"));
        QCOMPARE(button("btFS")->text(), QStringLiteral("Skift til OVERTONER-Frekvensmodulation"));
        QCOMPARE(find<QGroupBox>(QStringLiteral("FrekvensGB"))->title(),
                 QStringLiteral("VIBRATO-Frekvensmodulation"));
        QCOMPARE(state().fmMode, 2);
    }

    // The start-up melody, about 600 ms after the press: a sine of amplitude 30 around 127 for
    // 4 s, then silence, 5.5 s at 11025 samples per second.
    void playAfterThreeTicks() {
        QTest::qWait(250);  // the window settled; the clock counts from the press
        const qint64 pressedAt = clock_.elapsed();
        click(button("LydMS2"));
        // Panel1 shows the polyphony of the melody played last. Before the first one it is 0, and
        // the press at the end of this test finds 1.
        QCOMPARE(label("Panel1")->text(), QStringLiteral("0"));
        QVERIFY(find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        waitForPlayed(1, 3000);
        QCOMPARE(played_.size(), std::size_t{1});
        const qint64 delay = played_[0].atMs - pressedAt;
        // Three ticks of 200 ms make 600 ms. The lower bound leaves 50 ms for an early timer, the
        // upper one 400 ms for the rendering and a busy machine.
        QVERIFY2(delay >= 550 && delay <= 1000, qPrintable(QString::number(delay)));
        const Bytes& image = played_[0].image;
        QCOMPARE(image.size(), std::size_t(kHeaderBytes + 60637));
        int low = 255, high = 0;
        for (int n = 0; n < 44100; ++n) {
            low = std::min<int>(low, image[kHeaderBytes + n]);
            high = std::max<int>(high, image[kHeaderBytes + n]);
        }
        // The level of 30 around 127 would span 97 to 157; the samples reach one step less on each
        // side.
        QCOMPARE(low, 98);
        QCOMPARE(high, 156);
        // From 4 s on the melody is silent, and silence is the middle value 127, not 0.
        for (std::size_t n = kHeaderBytes + 44100; n < image.size(); ++n)
            QCOMPARE(image[n], std::uint8_t{127});
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        // A tick still waiting in the event queue could start the timer or the melody again, so
        // the queue is emptied before both are checked a second time.
        gui::testing::handlePostedEvents();
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        QCOMPARE(played_.size(), std::size_t{1});
        click(button("LydMS2"));
        QCOMPARE(label("Panel1")->text(), QStringLiteral("1"));
    }

    // A second press starts the sequence over while the timer keeps its rhythm: the melody
    // plays once, at the third tick after the last press.
    void repeatedPressesPlayOnce() {
        const qint64 firstPress = clock_.elapsed();
        click(button("LydMS2"));
        // The first tick falls at 200 ms, before the second press at 300 ms. The timer goes on at
        // 400, 600 and 800 ms, so the melody is due at 800 ms.
        QTest::qWait(300);
        const qint64 lastPress = clock_.elapsed();
        click(button("LydMS2"));
        waitForPlayed(1, 3000);
        // Once the timer is still and nothing it posted is left, no second melody can come.
        QTRY_VERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        gui::testing::handlePostedEvents();
        QCOMPARE(played_.size(), std::size_t{1});
        // Depending on where the press falls between two ticks, the third one after it comes 400
        // to 600 ms later. The bound of 390 ms leaves a little for the timer.
        QVERIFY2(played_[0].atMs - lastPress >= 390,
                 qPrintable(QString::number(played_[0].atMs - lastPress)));
        // Had the second press not started the count over, the melody would have come at 600 ms,
        // which this bound rules out.
        QVERIFY2(played_[0].atMs - firstPress >= 750,
                 qPrintable(QString::number(played_[0].atMs - firstPress)));
    }

    void malformedFieldsAreReportedAndPlayNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("start time") << "EDToneT11"
                                    << "12a"
                                    << "Starttiden for tone 1 skal være et helt tal: \"12a\" er "
                                       "ikke et gyldigt heltal.";
        QTest::newRow("empty end time") << "EDToneT14"
                                        << ""
                                        << "Sluttiden for tone 1 skal være et helt tal, men feltet "
                                           "er tomt.";
        // A field with nothing but blanks gets the message of an empty field.
        QTest::newRow("blank attack time") << "EdHyT1"
                                           << "  "
                                           << "Attack-tiden skal være et helt tal, men feltet er "
                                              "tomt.";
        QTest::newRow("empty depth") << "EdModulationsdybde"
                                     << ""
                                     << "Modulationsdybden skal være et tal, men feltet er tomt.";
        QTest::newRow("start time too large")
            << "EDToneT11"
            << "99999999999"
            << "Starttiden for tone 1 skal være et helt tal fra -2147483648 til 2147483647: "
               "\"99999999999\" er for stort.";
        // 2147483648 is one above the largest 32-bit integer, so it is a proper number that does
        // not fit and gets the message about the range.
        QTest::newRow("just above the range")
            << "EDToneT14"
            << "2147483648"
            << "Sluttiden for tone 1 skal være et helt tal fra -2147483648 til 2147483647: "
               "\"2147483648\" er for stort.";
        // The "$" marks a hexadecimal number, which the whole-number fields accept. With the minus
        // sign the nine digits lie far below the range, so the text is called too small rather
        // than invalid.
        QTest::newRow("sustain level too small")
            << "edHyA1"
            << "-$FFFFFFFFF"
            << "Sustain-niveauet skal være et helt tal fra -2147483648 til 2147483647: "
               "\"-$FFFFFFFFF\" er for lille.";
        // A whole-number field takes no decimal comma, not even where the locale uses it.
        QTest::newRow("sustain level") << "edHyA1"
                                       << "3,5"
                                       << "Sustain-niveauet skal være et helt tal: \"3,5\" er ikke "
                                          "et gyldigt heltal.";
        // A long text is quoted by its first 24 characters (not bytes: "ø" is two in UTF-8).
        QTest::newRow("a long text")
            << "EdModulationsdybde" << QString(30, QChar(0xF8))
            << "Modulationsdybden skal være et tal: \"" + QString(24, QChar(0xF8)) +
                   "…\" er ikke et gyldigt tal. Decimaltal skrives med punktum" +
                   (decimal(".") == "." ? ", fx 0.5." : " eller komma, fx 0.5 eller 0,5.");
        // Twenty-four characters are the longest text quoted in full; the ellipsis comes with the
        // next one.
        QTest::newRow("24 characters in full")
            << "EDToneT11" << QString(24, QLatin1Char('x'))
            << "Starttiden for tone 1 skal være et helt tal: \"" + QString(24, QLatin1Char('x')) +
                   "\" er ikke et gyldigt heltal.";
    }
    void malformedFieldsAreReportedAndPlayNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QLineEdit* bad = edit(field);
        bad->setText(text);
        // The modulation frequency gets a proper value, so the state can show how far the reading
        // came: it holds 5 although a later field failed.
        edit(QStringLiteral("EdModulationsFrekvens"))->setText(QStringLiteral("5"));
        click(button("LydMS2"));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QCOMPARE(messages_.messages()[0].text, message);
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        QCOMPARE(state().modFrequency, 5.0);  // read before the failing field
        // The focus goes to the field with its whole text selected, so that typing replaces it.
        // For a field that is not visible, neither is asked.
        if (bad->isVisible()) {
            QCOMPARE(QApplication::focusWidget(), bad);
            QCOMPARE(bad->selectedText(), text);
        }
        // After the failure no tick may be left in the event queue that could still start the
        // timer or play.
        gui::testing::handlePostedEvents();
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        QVERIFY(played_.empty());
    }

    // Every field keeps what its content needs with room to spare, and no more: a paste of
    // 100 000 characters is cut at 32 in a field for one number and at 662 in the spectrum line,
    // which holds twenty numbers of 32 characters, each with a blank, in braces.
    void fieldsKeepWhatTheirContentNeeds() {
        const QString paste(100000, QLatin1Char('9'));
        const QList<QLineEdit*> fields = window_->findChildren<QLineEdit*>();
        QVERIFY(fields.size() >= 66);  // 60 melody fields, 5 envelope fields, the modulation's
        for (QLineEdit* field : fields) {
            const int expected = field->objectName() == "datafelt" ? 662 : 32;
            QCOMPARE(field->maxLength(), expected);
            // insert() works like a paste: what goes beyond the field's maximum length is cut off.
            field->clear();
            field->insert(paste);
            QCOMPARE(field->text().size(), expected);
        }
        const QString number(32, QLatin1Char('1'));
        QString line = QStringLiteral("{");
        // The line has 1 brace, 19 numbers with a blank after each (19 * 33 = 627), and a last
        // number with a brace and a blank (34). Together that is 662, the limit exactly, so
        // nothing may be cut.
        for (int i = 0; i < 20; ++i)
            line += number + (i < 19 ? QStringLiteral(" ") : QStringLiteral("} "));
        edit(QStringLiteral("datafelt"))->setText(line);
        QCOMPARE(edit(QStringLiteral("datafelt"))->text(), line);
    }

    // A malformed note the table does not show is scrolled into view, ready for the correction.
    void aMalformedNoteOutOfViewIsScrolledIn() {
        bar(QStringLiteral("SBAntalToner"))->setValue(1);  // 20 notes, 18 to 20 shown
        endEdit(5)->setText(QStringLiteral("4000ms"));
        click(button("LydMS2"));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QCOMPARE(messages_.messages()[0].text,
                 QStringLiteral("Sluttiden for tone 5 skal være et helt tal: \"4000ms\" er ikke et "
                                "gyldigt heltal."));
        QVERIFY(endEdit(5)->isVisible());
        QCOMPARE(QApplication::focusWidget(), endEdit(5));
        QCOMPARE(endEdit(5)->selectedText(), QStringLiteral("4000ms"));
        // The table is scrolled until the failing note stands in the first row, with the two notes
        // after it below.
        verifyShownNotes(5, 7);
    }

    // A note above the count is not read: its malformed fields do not stop the play.
    void notesAboveTheCountAreNotRead() {
        // The count is 1 at the start, so note 5 is beyond it and its text is not looked at.
        startEdit(5)->setText(QStringLiteral("xyz"));
        click(button("LydMS2"));
        waitForPlayed(1, 3000);
        QCOMPARE(played_.size(), std::size_t{1});
        QVERIFY(messages_.messages().empty());
    }

    // A rendering that takes long (the twenty notes at 44100 samples per second with a vibrato
    // depth above 64, which the literal arithmetic computes, on one CPU) shows its progress in
    // place of Label9's caption without moving or covering a control, and Esc cancels it: within
    // 100 ms the window is as after a finished play (timer stopped, captions as before, a click
    // made meanwhile handled afterwards), and "SPIL!" plays again.
    void escCancelsALongRendering() {
        // Holds the process to one CPU until the end of the test, so that the rendering takes long
        // enough to be caught on a machine with many.
        const audio::testing::PinnedCpus oneCpu(1);
        click(button("BTTolvin"));
        waitForPlayed(1, 5000);
        QCOMPARE(played_.size(), std::size_t{1});
        edit(QStringLiteral("EdModulationsFrekvens"))->setText(QStringLiteral("5"));
        edit(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("100000"));
        // Two clicks lead from 11025 past 22050 to 44100, which makes four times as many samples
        // to compute.
        click(button("BtSamplerate"));
        click(button("BtSamplerate"));
        QCOMPARE(button("BtSamplerate")->text(), QStringLiteral("Samplerate=44100"));

        QLabel* const label9 = label(QStringLiteral("Label9"));
        const QString workCaption = label9->text();
        const QRect workGeometry = label9->geometry();
        // Every widget's place is noted before the press and compared after the cancelled
        // rendering, nested controls included.
        std::map<QWidget*, QRect> laidOut;
        for (QWidget* w : window_->findChildren<QWidget*>())
            laidOut[w] = w->geometry();

        // This flag is the one value both threads use, so it is atomic. The other variables are
        // touched in the window's thread only, where the probe runs too.
        std::atomic<bool> escaped{false};
        QString progress;
        QRect progressGeometry;
        QElapsedTimer sinceEsc;
        const auto probe = [&] {
            // The probe may run before the rendering has begun and again after it has done its
            // work; in both cases it returns without doing anything.
            if (escaped || !label9->text().startsWith(QStringLiteral("Beregner")))
                return;
            progress = label9->text();
            progressGeometry = label9->geometry();
            // The click is made during the rendering and takes effect afterwards, when the rate
            // goes on from 44100 to 11025. The caption is checked for this further down.
            click(button("BtSamplerate"));  // held until the rendering has ended
            QCoreApplication::postEvent(QApplication::focusWidget(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
            // The stopwatch starts before the flag is set, so whoever sees the flag finds the time
            // already running.
            sinceEsc.start();
            escaped = true;
        };
        // The rendering keeps the window's thread inside the play tick; calls queued from another
        // thread run there, as painting does.
        std::thread prober([&] {
            // At most 500 rounds of 20 ms, so the thread ends by itself after about 10 s if no
            // progress text ever appears.
            for (int i = 0; i < 500 && !escaped; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                QMetaObject::invokeMethod(window_.get(), probe, Qt::QueuedConnection);
            }
        });
        click(button("LydMS2"));
        QElapsedTimer waited;
        waited.start();
        // Waits for both: the Esc has been sent and the play sequence has passed the tick that
        // renders. The steps of 1 ms keep the waiting from blurring the 100 ms limit.
        while (!(escaped && state().playTick == sonavik::kRenderTick + 1) &&
               waited.elapsed() < 15000)
            QTest::qWait(1);
        const qint64 stopMs = sinceEsc.isValid() ? sinceEsc.elapsed() : -1;
        // Setting the flag ends the thread's loop if the wait ran out, and makes a probe still in
        // the queue return at once. The join has to come before the first check: a failing check
        // returns, and destroying a thread that was not joined ends the program.
        escaped = true;
        prober.join();

        QVERIFY2(!progress.isEmpty(), "no progress was shown");
        QVERIFY2(progress.contains(QStringLiteral(" %")), qPrintable(progress));
        // -1 means that no Esc was ever sent; it fails here instead of counting as a quick stop.
        QVERIFY2(stopMs >= 0 && stopMs < 100, qPrintable(QString::number(stopMs)));
        QVERIFY(window_->rect().contains(progressGeometry));
        // Controls that already touched the caption's old place are left out. The others must not
        // be covered by the progress text, which may be wider than the caption.
        for (QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == label9 || !w->isVisible() || w->geometry().intersects(workGeometry))
                continue;
            QVERIFY2(!w->geometry().intersects(progressGeometry), qPrintable(w->objectName()));
        }
        QCOMPARE(played_.size(), std::size_t{1});
        QVERIFY(!find<QTimer>(QStringLiteral("TimerLydMS2"))->isActive());
        QCOMPARE(label9->text(), workCaption);
        for (QWidget* w : window_->findChildren<QWidget*>())
            QCOMPARE(w->geometry(), laidOut[w]);
        // The held click is delivered by the event loop some time after the rendering has ended,
        // so the caption is waited for.
        QTRY_COMPARE(button("BtSamplerate")->text(), QStringLiteral("Samplerate=11025"));
        QVERIFY(messages_.messages().empty());

        // With a depth of 0 the rendering is quick again, and the second melody shows that the
        // cancelled one left nothing behind that blocks "SPIL!".
        edit(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("0"));
        click(button("LydMS2"));
        waitForPlayed(2, 5000);
        QCOMPARE(played_.size(), std::size_t{2});
    }

    void realFieldsTakeThePointAndTheUsersSeparator() {
        edit(QStringLiteral("EdModulationsFrekvens"))->setText(QStringLiteral("5"));
        // The Danish run types "0,5" here and the other one "0.5"; both must be read as one half.
        edit(QStringLiteral("EdModulationsdybde"))->setText(decimal("0.5"));
        click(button("LydMS2"));
        // The fields are read during the press itself, not at the tick that renders, so the state
        // can be checked without waiting for the sound.
        QCOMPARE(state().modDepth, 0.5);
        // The point must be read in the Danish run as well, where it is not the locale's
        // separator.
        edit(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("0.25"));
        click(button("LydMS2"));
        QCOMPARE(state().modDepth, 0.25);
        QVERIFY(messages_.messages().empty());
    }
};

// Makes a program that runs the private slots in the order they are declared, each between init()
// and cleanup(), and once for every row of a slot's data function.
QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
