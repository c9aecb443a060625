/*
 * Drives a shown tuning window through Qt Test as a pupil would, with mouse presses, drags and
 * keys, and compares labels, node heights, slider positions and the tuning model with worked-out
 * values. Sliders are the hub: a preset, a key or a dragged node changes a slider position, and
 * from it follow the cents, the readout texts, the node heights and the temperament name. Every
 * test gets its own window, made by init and destroyed by cleanup, so tests share no tuning or
 * selection. Constructor-only checks build a second window, because the shared one has already
 * moved on to the fifth arrangement when a test body starts.
 */
#include "harmoval/view/tform1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "gui/look.h"
#include "gui/placement.h"
#include "gui/testing/find_child.h"
#include "gui/testing/keys.h"
#include "gui/testing/message_recorder.h"
#include "harmoval/view/lattice_shapes.h"

using gui::testing::key;
using harmoval::NodeShape;
using harmoval::RailShape;
using harmoval::TForm1;

namespace {

// Shown while no node is selected; kHint2 takes its place, in larger type, once a node is pressed.
// A preset or a click on a key button brings this one back.
const QString kHint1 =
    QStringLiteral("Klik på en tone og brug så piletasterne, hvis du vil flytte den.");
const QString kHint2 =
    QStringLiteral("Brug piletasterne \"pil-op\" og \"pil-ned\" til at flytte tonen.");
const QString kCMessage = QStringLiteral(
    "Den hvide er tonen C, og det er den vi stemmer ud fra. Det er den eneste tone du IKKE kan "
    "flytte.");
// The name that replaces a preset's as soon as a slider really changes through a key, a drag or
// setValue.
const QString kOwnTuning = QStringLiteral("Din Egen Stemning!");
// The switch button's caption names the arrangement the next click brings, not the one on view.
// While the window shows the fifth arrangement the button therefore reads kVisKromatisk, and init
// relies on that to know when start-up is over.
const QString kVisKvint = QStringLiteral("vis i KVINT-opstilling");
const QString kVisKromatisk = QStringLiteral("vis i KROMATISK opstilling");
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Centre in window pixels of one of the slots the columns stand in, 40 px apart: slot 1 is at 140,
// slot 13 at 620. A slot is a place on the screen and a column is a set of controls; the two
// numbers agree in the chromatic arrangement but not for even columns in the fifth arrangement.
int slotCentre(int slot) {
    return 40 * slot + 100;
}

// Half-to-even rounding of a centred Left, as the lattice lays its labels out.
int centredLeft(int x, int width) {
    // Dividing by 2.0 keeps the half pixel of an odd width, which the rounding then settles:
    // centre 140 and width 25 give 127.5 and so 128, while width 27 gives 126.5 and so 126.
    // Integer division or rounding half up would be a pixel off in some of these cases.
    const double left = x - width / 2.0;
    // nearbyint follows the current floating-point rounding mode, which is half-to-even unless a
    // program changes it.
    return static_cast<int>(std::nearbyint(left));
}

}  // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data feeds rows to its
// namesake and that initTestCase, init and cleanup are called around them. Helpers stay in the
// plain private section, since a helper declared as a slot without arguments would be run as a
// test of its own.
class TForm1Test : public QObject {
    Q_OBJECT

  private:
    // The window under test, null between tests. The find helpers search this one, so a test that
    // builds a further window has to look up that window's children itself.
    std::unique_ptr<TForm1> window_;
    // Collects what the window tells the pupil, so that a test can count the messages and read
    // their title and text. init clears it, because it outlives the windows.
    gui::testing::MessageRecorder messages_;

    template <typename T>
    T* find(const QString& name) const {
        // Looks up by object name, so the names built below are part of what the tests demand of
        // the window.
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    // Rows are 0 for the root, 1 for the third and 2 for the fifth. The last digit of the name is
    // the row, which keeps the names apart: column 1, row 2 is "knap12" and column 12, row 1 is
    // "knap121".
    NodeShape* node(int column, int row) const {
        return find<NodeShape>(QStringLiteral("knap%1%2").arg(column).arg(row));
    }
    // Used with k from 2 to 12, the pitch classes that can be tuned. C is fixed and is not looked
    // up here; labels, by contrast, run from 1 to 13 with the upper C as 13.
    QScrollBar* slider(int k) const { return find<QScrollBar>(QStringLiteral("sb%1").arg(k)); }
    QLabel* nameLabel(int k) const { return find<QLabel>(QStringLiteral("na%1").arg(k)); }
    QLabel* valueLabel(int k) const { return find<QLabel>(QStringLiteral("lb%1").arg(k)); }
    QLabel* label(const char* name) const { return find<QLabel>(QString::fromUtf8(name)); }
    QPushButton* button(const char* name) const {
        return find<QPushButton>(QString::fromUtf8(name));
    }
    QString stemning() const { return label("lbStemning")->text(); }

    // Reads the palette rather than rendered pixels, so red and black can be compared exactly,
    // without the blending at the edges of letters.
    static QColor textColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

    std::unique_ptr<TForm1> makeWindow() {
        auto window = std::make_unique<TForm1>();
        // Attached before the window is handed out, so the recorder is in place before a test
        // makes its first press.
        messages_.attach(window->messages());
        return window;
    }

    // A press on a node as the pupil makes it, then keys to whatever has the focus.
    void press(NodeShape* n, Qt::MouseButton b = Qt::LeftButton) {
        // The point (12, 8) is the middle pixel of a 25 x 17 node, well inside its outline. The
        // button is a parameter because a right press leaves the labels uncoloured, unlike a left
        // or middle one.
        QTest::mousePress(n, b, Qt::NoModifier, QPoint(12, 8));
        QTest::mouseRelease(n, b, Qt::NoModifier, QPoint(12, 8));
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The caption a control shows, and the room its style gives the caption.
    static QString captionOf(const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        // Widgets that are neither labels nor buttons give an empty caption, and
        // everyCaptionFitsItsControl skips those before it asks for their room.
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        return {};
    }
    // The widget must be a push button, a radio button or a label, since the last cast is
    // dereferenced without a test. For the buttons the style is asked for its contents rectangle,
    // which leaves out the frame of a push button and the round indicator of a radio button; the
    // full widget size would let clipped captions pass.
    static QRect captionRoom(QWidget* w) {
        QStyleOptionButton option;
        option.initFrom(w);
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            option.text = b->text();
            return b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        }
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            option.text = r->text();
            return r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r);
        }
        return qobject_cast<QLabel*>(w)->contentsRect();
    }
    // Whether one line of `text` in `font` fits `room` unclipped, by the font's metrics.
    static bool fits(const QString& text, const QFont& font, const QRect& room) {
        const QFontMetrics metrics(font);
        // Both bounds are inclusive: a caption exactly as wide as the room counts as fitting. The
        // height is that of the font, not of the letters in the text, so the answer does not
        // depend on which letters have descenders.
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    }

    // No node highlighted and every name and value label in the normal colour.
    void verifyNoHighlight() {
        // Penwidth 3 is the resting outline and 5 the highlighted one. A failing QCOMPARE returns
        // from this helper only; the test is marked as failed, but its following lines still run.
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row)
                QCOMPARE(node(c, row)->penWidth(), 3);
            QCOMPARE(textColour(nameLabel(c)), kBlack);
            QCOMPARE(textColour(valueLabel(c)), kBlack);
        }
    }
    // Exactly the node (column, row) highlighted, with pitch class k's labels red and its
    // slider holding the focus.
    void verifyHighlight(int column, int row, int k) {
        // Takes the pitch class k separately because it differs from the column for thirds and
        // fifths: column 7, row 2 is C#, so k is 2. The scan covers all 39 nodes and all labels,
        // so a highlight left over from an earlier selection fails as well.
        for (int c = 1; c <= 13; ++c) {
            for (int r = 0; r <= 2; ++r) {
                QCOMPARE(node(c, r)->penWidth(), (c == column && r == row) ? 5 : 3);
            }
            QCOMPARE(textColour(nameLabel(c)), c == k ? kRed : kBlack);
            QCOMPARE(textColour(valueLabel(c)), c == k ? kRed : kBlack);
        }
        // The focus matters as much as the colours, because the arrow keys go to the focused
        // slider and would tune nothing, or another tone, if it were elsewhere.
        QCOMPARE(QApplication::focusWidget(), slider(k));
    }

  private slots:
    // Runs once, before the first window exists, so the fonts and style measured by the geometry
    // tests are the application's own.
    void initTestCase() { gui::style::applyApplicationLook(); }

    // A shown, active window in the fifth arrangement, as the pupil first meets it.
    void init() {
        // Set anew for each test and before the window is built, since readoutFollowsTheLocale
        // changes the default locale and the expected readouts are written with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        messages_.clear();
        window_ = makeWindow();
        window_->show();
        window_->activateWindow();
        // Focus checks need an active window: QApplication::focusWidget() is null while none of
        // the application's windows is active. If this fails, Qt Test skips the test body.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The constructor leaves the chromatic layout and the change to fifths comes only once
        // events run, so this waits for the caption. Without the wait a test could start in either
        // arrangement.
        QTRY_COMPARE(button("kromkvint")->text(), kVisKromatisk);
    }
    // Destroys the window after each test and each data row, also after a failure, so neither its
    // timers nor its focus reach the next one.
    void cleanup() { window_.reset(); }

    // Every push button of the window, the presets, the picture buttons of the lessons and the
    // arrangement switch, is pressed by Return and by the keypad's Enter as by Space.
    void everyButtonPressesOnEnter() { gui::testing::everyButtonPressesOnEnter(window_.get(), 11); }

    // ------------------------------------------------------------------ start-up

    void startUpStateBeforeAnyEvent() {
        // The constructor alone: nothing has been delivered yet, the layout is chromatic.
        auto w = makeWindow();
        // Searches the local window, because the find helpers would return controls of window_,
        // which has already processed its start-up events.
        auto get = [&](const QString& n) { return w->findChild<QWidget*>(n); };
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Harmoval: Lyt til dur-treklange i forskellige stemninger!") +
                     QString(59, ' ') + QStringLiteral("Musik i skolen"));
        QVERIFY(!w->windowIcon().isNull());

        const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#",
                               "G", "G#", "A", "Bb", "H", "C"};
        // Expected tops, derived from the cents. A third of 400 cents rests at 160, and each cent
        // wider moves the node up by 89 / 80 px. C-E is 407.8 cents: 160 - 7.8 x 89 / 80 = 151.3,
        // so 151. C#-F is 384.4 cents: 160 + 15.6 x 89 / 80 = 177.4, so 177.
        const int thirdTops[] = {151, 177, 151, 151, 151, 151, 178, 151, 177, 151, 151, 177, 151};
        // Fifths rest at 48 for 700 cents, on the same scale: 702 cents gives 45.8 and so 46. The
        // one exception is G#-Eb, only 678.6 cents wide: 48 + 21.4 x 89 / 80 = 71.8, so 72.
        const int fifthTops[] = {46, 46, 46, 46, 46, 46, 46, 46, 72, 46, 46, 46, 46};
        // One decimal, with a final zero dropped: the ninth value comes to about 419.03 Hz and is
        // shown as "419", not "419,0".
        const char* frequencies[] = {"261,6", "279,3", "294,3", "310,1", "331,1", "348,8", "372,5",
                                     "392,4", "419",   "441,4", "465",   "496,6", "523,2"};
        for (int c = 1; c <= 13; ++c) {
            auto* na = qobject_cast<QLabel*>(get(QStringLiteral("na%1").arg(c)));
            auto* lb = qobject_cast<QLabel*>(get(QStringLiteral("lb%1").arg(c)));
            QCOMPARE(na->text(), QString::fromUtf8(names[c - 1]));
            QCOMPARE(lb->text(), QString::fromUtf8(frequencies[c - 1]));
            QCOMPARE(na->font().pixelSize(), c == 1 ? 19 : 16);
            QCOMPARE(na->y(), c == 1 ? 13 : 15);
            QVERIFY(na->font().bold());
            QCOMPARE(lb->y(), 56);
            // Label positions are 120 less than the window position of their slot, the same 120 as
            // the x of Panel1, whereas the nodes below are compared without that offset.
            QCOMPARE(lb->x(), centredLeft(slotCentre(c), lb->width()) - 120);
            auto* key = qobject_cast<QRadioButton*>(get(QStringLiteral("sp%1").arg(c)));
            QCOMPARE(key->text(), QString());
            QCOMPARE(key->y(), 300);
            QCOMPARE(key->isChecked(), c == 1);
            for (int row = 0; row <= 2; ++row) {
                auto* n = static_cast<NodeShape*>(get(QStringLiteral("knap%1%2").arg(c).arg(row)));
                QCOMPARE(n->penWidth(), 3);
                QCOMPARE(n->size(), QSize(25, 17));
                QCOMPARE(n->x(), 40 * c + 90);
                const int top = row == 0 ? (c >= 12 ? 265 : 264)
                                         : (row == 1 ? thirdTops[c - 1] : fifthTops[c - 1]);
                QCOMPARE(n->y(), top);
            }
        }
        // Slider positions for pitch classes 2 to 12, in twentieths of a cent and with the sign
        // turned round: a negative position is sharper than equal temperament. C# at -272 is 100 +
        // 13.6 = 113.6 cents.
        const int pythagorean[] = {-272, -80, 116, -156, 40, -236, -40, -312, -116, 80, -196};
        for (int k = 2; k <= 12; ++k) {
            auto* sb = qobject_cast<QScrollBar*>(get(QStringLiteral("sb%1").arg(k)));
            QCOMPARE(sb->value(), pythagorean[k - 2]);
            // C#'s slider does not follow the regular spacing: the formula for the others would
            // put it at 176, but it stands at 136.
            QCOMPARE(sb->geometry(), QRect(k == 2 ? 136 : 216 + 40 * (k - 3), 365, 17, 137));
            QCOMPARE(sb->orientation(), Qt::Vertical);
            // The range of 600 steps either way is 30 cents either way, so E can lie between 370
            // and 430 cents.
            QCOMPARE(sb->minimum(), -600);
            QCOMPARE(sb->maximum(), 600);
            // Under the readout panel, where no focus shows: Tab passes over them, a node's
            // choice gives them the focus.
            QCOMPARE(sb->focusPolicy(), Qt::ClickFocus);
            QCOMPARE(w->tuning().cents[k], 100.0 * (k - 1) - pythagorean[k - 2] / 20.0);
        }
        auto* stemningLabel = qobject_cast<QLabel*>(get(QStringLiteral("lbStemning")));
        QCOMPARE(stemningLabel->text(), QStringLiteral("Pythagoræisk stemning"));
        QCOMPARE(stemningLabel->pos(), QPoint(664, 24));
        QVERIFY(!stemningLabel->isHidden());
        // Column 14 stands for "nothing selected", as the real columns end at 13. The presets and
        // the key buttons return to it.
        QCOMPARE(w->selectedColumn(), 14);
        QCOMPARE(w->selectedRow(), 1);
        QCOMPARE(w->keyColumn(), 1);
        QVERIFY(qobject_cast<QRadioButton*>(get(QStringLiteral("rbFre")))->isChecked());
        auto* hint = qobject_cast<QLabel*>(get(QStringLiteral("plFlytMedPil")));
        QCOMPARE(hint->text(), kHint1);
        QCOMPARE(hint->font().pixelSize(), 11);
        QVERIFY(get(QStringLiteral("DuHoer"))->isHidden());
        QCOMPARE(qobject_cast<QPushButton*>(get(QStringLiteral("kromkvint")))->text(), kVisKvint);
        // Toggled three times (created running, then the preset and the start-up each once).
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(w->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 200);
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
        QCOMPARE(w->findChild<QTimer*>(QStringLiteral("Timer2"))->interval(), 50);
        // The frequency table still equals a default-constructed one here, although the labels
        // above already show hertz; the readout at this point cannot have come from this table.
        QVERIFY(w->tuning().frequencies == harmoval::FrequencyTable{});
    }

    void redrawTimerSwitchesItselfOff() {
        // Started at start-up, it draws once more and then stops.
        auto* timer = find<QTimer>(QStringLiteral("Timer1"));
        // Keeps the event loop running until the 200 ms timer has fired. A plain QVERIFY would
        // look before the timer had a chance to stop itself.
        QTRY_VERIFY(!timer->isActive());
        QVERIFY(!find<QTimer>(QStringLiteral("Timer2"))->isActive());
    }

    void controlsStandWhereTheyAreLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");  // width or height -1: sized to the caption
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("red");
        // The object name serves as the data tag too, so a failure names the control. The values
        // must be streamed in the order of the columns added above, since Qt matches them by
        // position.
        auto row = [](const char* name, QRect g, const char* text, int pixels, bool bold,
                      bool red) {
            QTest::newRow(name) << QString::fromUtf8(name) << g << QString::fromUtf8(text) << pixels
                                << bold << red;
        };
        const int a = -1;
        row("Label18", {47, 47, a, a}, "Den rene kvint", 11, false, false);
        row("Label19", {48, 176, a, a}, "Den rene terts", 11, false, false);
        row("Label20", {48, 265, a, a}, "Grundtonen", 11, false, false);
        row("Image1", {48, 104, 49, 41}, "", 11, false, false);
        // An empty text means that the caption is not compared in this test; here it changes with
        // the selection and is checked where that happens.
        row("plFlytMedPil", {128, 104, 537, 25}, "", 11, false, true);
        row("lbStemning", {664, 24, a, a}, "Pythagoræisk stemning", 19, true, false);
        row("Label21", {312, 328, a, a}, "Vælg TONEART / GRUNDTONE", 13, true, true);
        // This label is hidden at start-up, and its caption until then is simply its own name.
        row("DuHoer", {120, 328, 545, 25}, "DuHoer", 13, true, false);
        row("Panel1", {120, 360, 545, 169}, "", 11, false, false);
        row("rbFre", {32, 88, a, a}, "Vis grundtonens FREKVENS", 11, false, false);
        row("rbCent", {32, 104, a, a}, "Vis grundtonens CENT-værdi", 11, false, false);
        row("rbterts", {296, 88, a, a}, "Vis afvigelsen fra den RENE terts i cent", 11, false,
            false);
        row("rbkvint", {296, 104, a, a}, "Vis afvigelsen fra den RENE kvint i cent", 11, false,
            false);
        row("Label2", {7, 132, a, a},
            "Her kan du få vist frekvenser, centværdier eller afvigelse fra den rene kvint og den "
            "rene terts.",
            11, false, false);
        row("lbVaelg", {44, 320, a, a}, "Vælg ", 13, true, true);
        row("lbSTEMNING", {24, 336, a, a}, "STEMNING", 13, true, true);
        row("pyt", {16, 360, 91, 17}, "Pythagoræisk", 11, false, false);
        row("ren", {16, 384, 91, 17}, "Ren", 11, false, false);
        row("praet", {16, 408, 91, 17}, "Prætoriansk", 11, false, false);
        row("tolvin", {16, 440, 91, 17}, "\"Wohltemperierte\"", 11, false, false);
        row("werck1", {16, 464, 91, 17}, "Werckmeister-III", 11, false, false);
        row("werck3", {16, 488, 91, 17}, "Werckmeister-V", 11, false, false);
        row("lige", {16, 512, 91, 17}, "Ligesvævende", 11, false, false);
        row("lbVaelgLektion", {672, 72, a, a}, "Vælg TREKLANG eller SANG", 13, true, true);
        row("BitBtn1", {752, 128, 129, 97}, "", 11, false, false);
        row("BitBtn2", {752, 248, 129, 97}, "", 11, false, false);
        row("BitBtn3", {752, 352, 129, 97}, "", 11, false, false);
        row("Label22", {686, 476, a, a}, "Du kan få vist akkorderne i ", 11, false, false);
        row("Label23", {688, 488, a, a}, "kromatisk opstillin.", 11, false, false);
        // The expected caption is the one for the fifth arrangement, as init has waited for that
        // before the row is checked.
        row("kromkvint", {688, 504, 195, 25}, "vis i KROMATISK opstilling", 11, false, false);
    }
    void controlsStandWhereTheyAreLaidOut() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, red);
        auto* w = find<QWidget>(name);
        QCOMPARE(w->pos(), geometry.topLeft());
        // A width of -1 switches off the size comparison here; for labels with a given caption the
        // size hint is compared instead.
        if (geometry.width() >= 0)
            QCOMPARE(w->size(), geometry.size());
        if (auto* l = qobject_cast<QLabel*>(w); l && !text.isEmpty()) {
            QCOMPARE(l->text(), text);
            if (geometry.width() < 0)
                QCOMPARE(l->size(), l->sizeHint());  // sized to its caption
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !text.isEmpty()) {
            QCOMPARE(b->text(), text);
        }
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(textColour(w), red ? kRed : kBlack);
        // Everything fits the client area.
        const QRect inWindow(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
        QVERIFY(window_->rect().contains(inWindow));
    }

    // Each third and fifth node tells its deviation from pure (as the readout computes it) and
    // its beats at the tuning's own frequencies (C = 261.6 Hz, at which the held chord and the
    // listening test sound), and follows hand tuning.
    void intervalTipsTellDeviationAndBeats() {
        // The texts below written with a point, shown with the user's separator.
        const auto shown = [](const char* text) {
            // Replaces every point in the text, so the expected strings may hold points only as
            // decimal separators. With the Danish default locale set by init "13.7" becomes
            // "13,7".
            return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
        };
        button("lige")->click();
        // E at 329.595 Hz: |5 x 261.6 - 4 x 329.595| = 10.38 beats; the third is 400 - 386.314
        // cents. (The lessons' whole hertz, 261 and 329, would give 11.)
        QCOMPARE(node(1, 1)->toolTip(),
                 shown("Tertsen C–E: 13.7 cent større end ren, 10.4 svævninger i sekundet"));
        // D 293.635 Hz, A 439.948 Hz: |3 x 293.635 - 2 x 439.948| = 0.99; the fifth is 700 -
        // 701.955 cents.
        QCOMPARE(node(3, 2)->toolTip(),
                 shown("Kvinten D–A: 2.0 cent mindre end ren, 1.0 svævninger i sekundet"));
        // Lowering E by 13.7 cents (274 steps) makes the third pure: 326.997 Hz, 0.01 beats a
        // second (the lessons' 326 Hz would beat once a second).
        QScrollBar* e = slider(5);
        // Raising the position lowers the tone. The preset left E at 0, so it ends at 274, and 400
        // - 13.7 = 386.3 cents is within 0.02 of the pure third, close enough for the tip to say
        // "ren" instead of giving a deviation.
        e->setValue(e->value() + 274);
        QCOMPARE(node(1, 1)->toolTip(), shown("Tertsen C–E: ren, 0.0 svævninger i sekundet"));
    }

    void picturesAndHints() {
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
            QVERIFY(!button(name)->icon().isNull());
            QVERIFY(button(name)->text().isEmpty());
        }
        QCOMPARE(button("BitBtn1")->iconSize(), QSize(107, 71));
        QCOMPARE(button("BitBtn2")->iconSize(), QSize(104, 93));
        QCOMPARE(button("BitBtn3")->iconSize(), QSize(103, 93));
        QVERIFY(!label("Image1")->pixmap().isNull());
        QCOMPARE(button("kromkvint")->toolTip(),
                 QStringLiteral("Det er lettest at se systemet i kvint-opstilling!"));
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row) {
                // These two nodes are C reached from another root: the third over G# (8 + 4 = 12
                // semitones) and the fifth over F (5 + 7 = 12). The root nodes of columns 1 and 13
                // are C as well, but like the rest of row 0 they carry no tip.
                const bool fixedC = (c == 9 && row == 1) || (c == 6 && row == 2);
                const QString tip = node(c, row)->toolTip();
                if (fixedC)
                    QCOMPARE(tip, QStringLiteral("Dette er tonen c. Den ligger fast!"));
                else if (row == 0)
                    QCOMPARE(tip, QString());
                else
                    QVERIFY2(tip.startsWith(row == 1 ? QStringLiteral("Tertsen ")
                                                     : QStringLiteral("Kvinten ")),
                             qPrintable(tip));
            }
        }
        // The lesson texts stand to the left of their buttons.
        const char* lines[] = {"Hør en REN tre-", "klang og treklangen", "i DEN AKTUELLE",
                               "STEMNING"};
        for (int i = 0; i < 4; ++i) {
            QLabel* l = label(qPrintable(QStringLiteral("BitBtn1Tekst%1").arg(i + 1)));
            QCOMPARE(l->text(), QString::fromUtf8(lines[i]));
            // The numbers 752, 128 and 97 are the left, top and height of BitBtn1, so the four
            // lines must stay beside that button and within its height.
            QVERIFY(l->geometry().right() < 752);
            QVERIFY(l->y() >= 128 && l->geometry().bottom() <= 128 + 97);
        }
        QCOMPARE(label("BitBtn2Tekst4")->text(), QStringLiteral(" toneart."));
        QCOMPARE(label("BitBtn3Tekst2")->text(), QStringLiteral("mere kromatik"));
    }

    void nodeAndRailColours() {
        const QColor face(0xF0, 0xF0, 0xF0);
        // One colour for each pitch class from C to H, indexed by k - 1. C#, Eb, F#, G# and Bb
        // have the window's own face colour and stand out by their outline alone.
        const QColor colours[] = {Qt::white,
                                  face,
                                  QColor(0x3A, 0x6E, 0xA5),
                                  face,
                                  QColor(0x00, 0x80, 0x00),
                                  QColor(0xFF, 0xFF, 0x00),
                                  face,
                                  QColor(0xFF, 0x00, 0x00),
                                  face,
                                  QColor(0xFF, 0x00, 0xFF),
                                  face,
                                  QColor(0x80, 0x00, 0x80)};
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row) {
                // A node is coloured by the tone it sounds, not by its column: the third in column
                // 1 has E's colour.
                const int k = harmoval::pitchClassOfNode(c, row);
                QCOMPARE(node(c, row)->brushColour(), colours[k - 1]);
            }
            for (int row = 1; row <= 2; ++row) {
                auto* rail = find<RailShape>(QStringLiteral("linie%1%2").arg(c).arg(row));
                QCOMPARE(rail->size(), QSize(4, 89));
                // The rails to the two fixed C nodes above a root are still there, with their
                // usual size, but filled and outlined in the background colour. The comparison of
                // the window palette at the end of the test is what makes that amount to being
                // invisible.
                const bool hidden = (c == 6 && row == 2) || (c == 9 && row == 1);
                QCOMPARE(rail->fillColour(), hidden ? face : QColor(Qt::white));
                if (hidden)
                    QCOMPARE(rail->outlineColour(), face);
            }
        }
        QCOMPARE(window_->palette().color(QPalette::Window), face);
    }

    void slidersAreCoveredByTheReadoutPanel() {
        auto* panel = find<QFrame>(QStringLiteral("Panel1"));
        for (int k = 2; k <= 12; ++k) {
            QScrollBar* sb = slider(k);
            QVERIFY(panel->geometry().contains(sb->geometry().adjusted(0, 0, 0, -8)));
            // What lies on top at the slider's middle is the panel or something in it.
            QWidget* top = window_->childAt(sb->geometry().center());
            // childAt returns the innermost widget at a point, which may be a label inside the
            // panel, hence the ancestor test beside the equality.
            QVERIFY(top == panel || panel->isAncestorOf(top));
        }
    }

    void referenceLinesLieOverNodesAndRails() {
        auto* lines = find<harmoval::ReferenceLines>(QStringLiteral("referenceLines"));
        // The lines lie over the nodes, so without this attribute they would take the presses
        // meant for them.
        QVERIFY(lines->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(lines->geometry(), QRect(120, 54, 521, 219));
        const QObjectList& children = window_->children();
        // Siblings are painted in the order of the children list, later ones on top, so a higher
        // index means lying above.
        const auto index = [&](QObject* o) { return children.indexOf(o); };
        for (int c = 1; c <= 13; ++c) {
            QVERIFY(index(lines) > index(node(c, 2)));
            QVERIFY(index(lines) >
                    index(find<RailShape>(QStringLiteral("linie%1%2").arg(c).arg(1))));
        }
        // The pure fifth over C (702 cents) puts knap12's middle row on the line y = 54: the
        // rendered window shows red dots across the node.
        const QImage image = window_->grab().toImage();
        int red = 0;
        // Skips 3 px at each side, the width of the resting outline, and scans the 19 px between.
        // The node's top is 46, so its middle row is 46 + 8 = 54. Window coordinates are used as
        // image pixels, which holds at a device pixel ratio of 1.
        for (int x = node(1, 2)->x() + 3; x < node(1, 2)->x() + 22; ++x) {
            red += image.pixelColor(x, 54) == kRed ? 1 : 0;
        }
        QVERIFY2(red >= 5, qPrintable(QString::number(red)));
        // Every repaint draws them again.
        const int before = lines->paintCount();
        window_->repaint();
        QVERIFY(lines->paintCount() > before);
    }

    // ------------------------------------------------------------------ presets

    void presets_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        // Position and readout can be checked against each other. For "ren", 587 steps are 29.35
        // cents flat: 100 - 29.35 = 70.65 cents above 261.6 Hz, which is 272.5 Hz.
        QTest::addColumn<int>("c2");       // slider position of C#, spot-checked
        QTest::addColumn<QString>("lb2");  // its frequency readout
        QTest::newRow("pyt") << "pyt"
                             << "Pythagoræisk stemning" << 664 << -272 << "279,3";
        QTest::newRow("ren") << "ren"
                             << "Ren stemning" << 706 << 587 << "272,5";
        QTest::newRow("praet") << "praet"
                               << "Prætoriansk stemning" << 670 << 479 << "273,3";
        QTest::newRow("tolvin") << "tolvin"
                                << "\"Wohltemperierte\" " << 680 << 95 << "276,4";
        QTest::newRow("werck1") << "werck1"
                                << "Werckmeister-III" << 694 << 196 << "275,6";
        QTest::newRow("werck3") << "werck3"
                                << "Werckmeister-V" << 694 << 78 << "276,5";
        QTest::newRow("lige") << "lige"
                              << "Ligesvævende stemning" << 654 << 0 << "277,2";
    }
    void presets() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, c2);
        QFETCH(QString, lb2);
        // Finds the preset by its displayed name. If no name matches, the lambda falls back to
        // pyt, and the slider comparison then fails for another button, as no other row shares
        // pyt's C# position of -272.
        const auto preset = [&] {
            for (harmoval::Preset p : harmoval::kAllPresets) {
                if (QString::fromUtf8(harmoval::temperamentName(p).data()) == caption)
                    return p;
            }
            return harmoval::Preset::pyt;
        }();
        // Puts the window in a state that a preset has to undo: F# selected, and a tuning that no
        // longer bears a preset's name. Without it the checks on selection and caption could pass
        // with nothing having happened.
        press(node(3, 1));  // a selection that the preset ends
        key(Qt::Key_Up);    // and a tuning of our own
        QCOMPARE(stemning(), kOwnTuning);
        auto* timer = find<QTimer>(QStringLiteral("Timer1"));
        // Read before the click because a preset toggles this timer instead of starting it: a
        // running timer is stopped and a stopped one started.
        const bool timerWasActive = timer->isActive();

        // The fetched variable named button hides the member function, so the call needs this->.
        auto* b = this->button(qPrintable(button));
        click(b);
        QCOMPARE(stemning(), caption);
        QCOMPARE(label("lbStemning")->pos(), QPoint(left, 24));
        QVERIFY(label("lbStemning")->isVisible());
        QCOMPARE(slider(2)->value(), c2);
        QCOMPARE(valueLabel(2)->text(), lb2);
        for (int k = 2; k <= 12; ++k) {
            QCOMPARE(slider(k)->value(), harmoval::presetPosition(preset, k));
            // Ties the three representations together: the preset's table, the slider and the
            // cents in the tuning must agree for each of the eleven tones.
            QCOMPARE(window_->tuning().cents[k], harmoval::centsOfPosition(k, slider(k)->value()));
        }
        QCOMPARE(window_->selectedColumn(), 14);
        verifyNoHighlight();
        QCOMPARE(QApplication::focusWidget(), b);  // the button, not the slider, has the focus
        QCOMPARE(label("plFlytMedPil")->text(), kHint1);
        QCOMPARE(label("plFlytMedPil")->font().pixelSize(), 11);
        QCOMPARE(timer->isActive(), !timerWasActive);

        // The same preset again changes no slider, so no change handler renames it.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int k = 2; k <= 12; ++k) {
            spies.push_back(std::make_unique<QSignalSpy>(slider(k), &QScrollBar::valueChanged));
        }
        click(b);
        for (auto& spy : spies)
            QCOMPARE(spy->count(), 0);
        QCOMPARE(stemning(), caption);
    }

    void equalTemperamentPutsEveryNodeOnItsRestingHeight() {
        click(button("lige"));
        for (int c = 1; c <= 13; ++c) {
            // With thirds of 400 and fifths of 700 cents the nodes of a row are level; the heights
            // in other tunings are offsets from these two.
            QCOMPARE(node(c, 1)->y(), 160);
            QCOMPARE(node(c, 2)->y(), 48);
            QCOMPARE(window_->tuning().cents[c], 100.0 * (c - 1));
        }
        click(find<QRadioButton>(QStringLiteral("rbterts")));
        // Equal for every root: 400 - 386.314 = 13.7 for the third. The fifth below gives 700 -
        // 701.955, rounded to -2.0 and shown as "-2" without the zero.
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(valueLabel(c)->text(), QStringLiteral("13,7"));
        click(find<QRadioButton>(QStringLiteral("rbkvint")));
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(valueLabel(c)->text(), QStringLiteral("-2"));
    }

    void fromJustToMeantoneRunsNineChangeHandlers() {
        click(button("ren"));
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int k = 2; k <= 12; ++k) {
            spies.push_back(std::make_unique<QSignalSpy>(slider(k), &QScrollBar::valueChanged));
        }
        click(button("praet"));
        for (int k = 2; k <= 12; ++k) {
            // E and G# have the same positions in both.
            QCOMPARE(spies[k - 2]->count(), (k == 5 || k == 9) ? 0 : 1);
        }
    }

    // ------------------------------------------------------------------ hand tuning

    void nodePressSelectsItsPitchClass_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("k");
        // The pitch class is (column - 1 + interval) mod 12 + 1, with the interval 0, 4 or 7
        // semitones for rows 0, 1 and 2. Here 6 + 7 = 13, and 13 mod 12 + 1 = 2. The rows below
        // include columns 12 and 13, where the sum also wraps round the octave.
        QTest::newRow("knap72: C# is the fifth above F#") << 7 << 2 << 2;
        QTest::newRow("knap11") << 1 << 1 << 5;
        QTest::newRow("knap50") << 5 << 0 << 5;
        QTest::newRow("knap121") << 12 << 1 << 4;
        QTest::newRow("knap132") << 13 << 2 << 8;
        QTest::newRow("knap52") << 5 << 2 << 12;
    }
    void nodePressSelectsItsPitchClass() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, k);
        // The second pass presses a node that is already selected, so it also shows that a
        // repeated press keeps the selection and does not toggle it.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton}) {
            press(node(column, row), b);
            QCOMPARE(window_->selectedColumn(), column);
            QCOMPARE(window_->selectedRow(), row);
            verifyHighlight(column, row, k);
            QCOMPARE(label("plFlytMedPil")->text(), kHint2);
            QCOMPARE(label("plFlytMedPil")->font().pixelSize(), 16);
        }
        QVERIFY(messages_.messages().empty());
    }

    void theFixedCOnlyExplains() {
        // Selects C# first, so that the loop can show the selection, the red labels and the focus
        // surviving a press on a C.
        press(node(7, 2));
        // The four nodes that sound C: the roots of the two outer columns, the third over G# and
        // the fifth over F.
        for (auto [c, row] : {std::pair{1, 0}, {13, 0}, {9, 1}, {6, 2}}) {
            messages_.clear();
            press(node(c, row));
            QCOMPARE(messages_.messages().size(), std::size_t{1});
            QCOMPARE(messages_.messages()[0].title, QStringLiteral("Radadiduda1"));
            QCOMPARE(messages_.messages()[0].text, kCMessage);
            QCOMPARE(window_->selectedColumn(), 7);
            QCOMPARE(window_->selectedRow(), 2);
            verifyHighlight(7, 2, 2);
        }
    }

    void rightPressOnGOfColumnOne() {
        press(node(1, 2), Qt::RightButton);
        QCOMPARE(node(1, 2)->penWidth(), 5);
        QCOMPARE(QApplication::focusWidget(), slider(8));
        // A right press highlights and focuses like the others but leaves G's labels black, which
        // is why verifyHighlight cannot be used here.
        QCOMPARE(textColour(nameLabel(8)), kBlack);
        QCOMPARE(textColour(valueLabel(8)), kBlack);
        QCOMPARE(label("plFlytMedPil")->text(), kHint2);
        QCOMPARE(label("plFlytMedPil")->font().pixelSize(), 16);
        QCOMPARE(window_->selectedColumn(), 1);
        QCOMPARE(window_->selectedRow(), 2);
    }

    void keysMoveTheFocusedSlider_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");  // from E's Pythagorean -156
        // Up and Left lower the position and so raise the tone by 1/20 cent; Down and Right do the
        // opposite. The page keys move by a single step as well, and Home and End go to the
        // sharpest and flattest ends of the range.
        QTest::newRow("Up") << int(Qt::Key_Up) << -157;
        QTest::newRow("Left") << int(Qt::Key_Left) << -157;
        QTest::newRow("Down") << int(Qt::Key_Down) << -155;
        QTest::newRow("Right") << int(Qt::Key_Right) << -155;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << -157;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << -155;
        QTest::newRow("Home") << int(Qt::Key_Home) << -600;
        QTest::newRow("End") << int(Qt::Key_End) << 600;
    }
    void keysMoveTheFocusedSlider() {
        QFETCH(int, key);
        QFETCH(int, position);
        press(node(5, 0));
        // Qualified because the fetched variable key hides the function brought in by the using
        // declaration.
        gui::testing::key(static_cast<Qt::Key>(key));
        QCOMPARE(slider(5)->value(), position);
        QCOMPARE(window_->tuning().cents[5], 400.0 - position / 20.0);
        // The table goes on beyond the octave: index k + 12 is the same tone 1200 cents higher,
        // and it must follow each change of k.
        QCOMPARE(window_->tuning().cents[17], window_->tuning().cents[5] + 1200);
        QCOMPARE(stemning(), kOwnTuning);
        QCOMPARE(label("lbStemning")->x(), 670);
        verifyHighlight(5, 0, 5);  // moving keeps the selection and the red labels
    }

    void tabPassesOverTheHiddenSliders() {
        // Starts from an ordinary button, with no node selected, so a slider could get the focus
        // only by way of the Tab order.
        button("kromkvint")->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 80; ++i) {
            key(Qt::Key_Tab);
            QVERIFY2(!qobject_cast<QScrollBar*>(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        verifyNoHighlight();
    }

    // Ctrl with an arrow: a whole cent in one change, the arrows' way round, within the range.
    void ctrlArrowStepsAWholeCent() {
        press(node(1, 1));  // E, Pythagorean: 407.8 cents (position -156)
        QCOMPARE(slider(5)->value(), -156);
        int changes = 0;
        connect(slider(5), &QScrollBar::valueChanged, this, [&changes] { ++changes; });
        const struct {
            Qt::Key key;
            int position;
        } steps[] = {{Qt::Key_Down, -136},
                     {Qt::Key_Down, -116},
                     {Qt::Key_Up, -136},
                     {Qt::Key_Right, -116},
                     {Qt::Key_Left, -136}};
        for (const auto& step : steps) {
            // One cent is 20 positions: -156 + 20 = -136, which is 400 + 6.8 = 406.8 cents.
            key(step.key, Qt::ControlModifier);
            QCOMPARE(slider(5)->value(), step.position);
        }
        // Five keys and five signals: the 20 positions are taken in one change, so the handlers
        // run once a cent and not twenty times.
        QCOMPARE(changes, 5);
        QCOMPARE(window_->tuning().cents[5], 406.8);
        QCOMPARE(stemning(), kOwnTuning);
        // Near the end of the range it stops at 30 cents.
        slider(5)->setValue(590);
        // Only half a cent is left here: 590 + 20 = 610 is cut to 600.
        key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(slider(5)->value(), 600);
        // The arrow alone still steps 1/20 cent.
        key(Qt::Key_Up);
        QCOMPARE(slider(5)->value(), 599);
    }

    // A node dragged up or down tunes its tone: 1/10 cent a pixel, 1/20 with Shift, by the
    // pointer's moves on the screen while the node itself moves; nothing without the button.
    void aDraggedNodeTunesItsTone() {
        NodeShape* e = node(1, 1);
        const int before = slider(5)->value();
        QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        const QPoint start = e->mapToGlobal(QPoint(12, 8));
        // Sends a move for a point on the screen, converted to the node's coordinates at that
        // moment. The node shifts as its tone changes, so a local point worked out beforehand
        // would no longer match the pointer.
        const auto move = [e](QPoint global, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers) {
            QMouseEvent event(QEvent::MouseMove, e->mapFromGlobal(global), global, Qt::NoButton,
                              buttons, modifiers);
            QApplication::sendEvent(e, &event);
        };
        // Ten pixels up are 20 positions, or one cent sharper.
        move(start - QPoint(0, 10), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(slider(5)->value(), before - 20);
        QCOMPARE(window_->tuning().cents[5], 400.0 - (before - 20) / 20.0);
        // Measured from the last move, not from the press: going from 10 px to 4 px above the
        // start is 6 px down, and with Shift that is 6 positions, so -20 becomes -14. Counting
        // from the press would give -4.
        move(start - QPoint(0, 4), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(slider(5)->value(), before - 14);
        QCOMPARE(stemning(), kOwnTuning);
        QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, e->mapFromGlobal(start));
        // With the button up the same kind of move must leave the slider alone, however far it
        // goes.
        move(start - QPoint(0, 30), Qt::NoButton, Qt::NoModifier);
        QCOMPARE(slider(5)->value(), before - 14);
    }

    void oneStepDownOnE() {
        press(node(1, 1));
        key(Qt::Key_Down);
        QCOMPARE(window_->tuning().cents[5], 407.75);
        // The third over C equals E's cents, since C lies at 0; one step from -156 to -155 is
        // 407.75 in both.
        QCOMPARE(window_->tuning().thirdCents[1], 407.75);
        QCOMPARE(stemning(), kOwnTuning);
        click(find<QRadioButton>(QStringLiteral("rbCent")));
        QCOMPARE(valueLabel(5)->text(), QStringLiteral("407,8"));  // 4077.5 ties to even
        // Choosing a readout mode gives the focus back to the selected tone's slider, so the next
        // key goes on tuning without another press on the node.
        QCOMPARE(QApplication::focusWidget(), slider(5));
        key(Qt::Key_Down);
        QCOMPARE(valueLabel(5)->text(), QStringLiteral("407,7"));
        // A wide third moves its node up: 40 steps down make C-E 405.8 cents.
        for (int i = 0; i < 38; ++i)
            key(Qt::Key_Down);
        QCOMPARE(node(1, 1)->y(), 154);  // Round(160 - 5.8 x 89 / 80) = Round(153.5475)
    }

    void keysAtTheEndsChangeNothing() {
        press(node(5, 0));
        key(Qt::Key_Home);
        QCOMPARE(window_->tuning().cents[5], 430.0);
        // Created after the Home key, so the jump to the end is not counted and the expected
        // number stays 0.
        QSignalSpy spy(slider(5), &QScrollBar::valueChanged);
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home})
            key(k);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(slider(5)->value(), -600);

        key(Qt::Key_End);
        // End crosses the whole range in a single change, and the keys after it add none.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(window_->tuning().cents[5], 370.0);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End})
            key(k);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(slider(5)->value(), 600);
    }

    void anUnchangedPositionKeepsThePresetName() {
        click(button("lige"));
        QSignalSpy spy(slider(5), &QScrollBar::valueChanged);
        slider(5)->setValue(0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(stemning(), QStringLiteral("Ligesvævende stemning"));
        slider(5)->setValue(700);  // clamped into the range: a change
        QCOMPARE(spy.count(), 1);
        QCOMPARE(slider(5)->value(), 600);
        QCOMPARE(window_->tuning().cents[5], 370.0);
        QCOMPARE(stemning(), kOwnTuning);
        QCOMPARE(label("lbStemning")->x(), 670);
    }

    // ------------------------------------------------------------------ readout and key

    void readoutModes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("texts");
        // The thirteen texts stand in the order of the labels, from C to the upper C, and belong
        // to the Pythagorean tuning the window starts with.
        QTest::newRow("cent") << "rbCent" << QStringList{"0",   "113,6",  "204", "294,2", "407,8",
                                                         "498", "611,8",  "702", "815,6", "905,8",
                                                         "996", "1109,8", "1200"};
        // Deviation from 386.314 cents: C-E is 407.8, so 21.5 too wide, and F#-Bb is 996 - 611.8 =
        // 384.2, so -2.1.
        QTest::newRow("terts") << "rbterts" << QStringList{"21,5", "-1,9", "21,5", "21,5", "21,5",
                                                           "21,5", "-2,1", "21,5", "-1,9", "21,5",
                                                           "21,7", "-1,9", "21,5"};
        // Deviation from 701.955 cents. A fifth of 702 differs by 0.045 and shows as "0"; the
        // narrow G#-Eb of 678.6 cents gives -23.4.
        QTest::newRow("kvint") << "rbkvint"
                               << QStringList{"0", "0",     "-0,2", "-0,2", "0", "0", "-0,2",
                                              "0", "-23,4", "0",    "0",    "0", "0"};
        QTest::newRow("frekvens") << "rbFre"
                                  << QStringList{"261,6", "279,3", "294,3", "310,1", "331,1",
                                                 "348,8", "372,5", "392,4", "419",   "441,4",
                                                 "465",   "496,6", "523,2"};
    }
    void readoutModes() {
        QFETCH(QString, mode);
        QFETCH(QStringList, texts);
        // Another mode is chosen first so that the click under test is a real change, which for
        // rbFre, checked from the start, it would otherwise not be.
        auto* other = find<QRadioButton>(mode == "rbCent" ? "rbkvint" : "rbCent");
        click(other);
        auto* b = find<QRadioButton>(mode);
        // No selection: a mode change leaves every label in the normal colour.
        click(b);
        QVERIFY(b->isChecked());
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(valueLabel(c)->text(), texts[c - 1]);
        verifyNoHighlight();

        // A node of columns 1 ... 11 is highlighted again, with its slider focused.
        press(node(3, 1));
        click(other);
        click(b);
        verifyHighlight(3, 1, 7);
        // Of column 12 or 13 it is not.
        press(node(12, 2));
        click(other);
        // The selection itself is kept, as the column still reads 12; only the highlight and the
        // red labels are gone after the mode change.
        verifyNoHighlight();
        QCOMPARE(window_->selectedColumn(), 12);
    }

    void readoutFollowsTheLocale() {
        // Set before the second window is built, since the texts are written during construction.
        // init sets Danish again for the next test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto w = makeWindow();
        QCOMPARE(w->findChild<QLabel*>("lb1")->text(), QStringLiteral("261.6"));
        QCOMPARE(w->findChild<QLabel*>("lb13")->text(), QStringLiteral("523.2"));
        QCOMPARE(w->findChild<QLabel*>("lb9")->text(), QStringLiteral("419"));
    }

    void keyButtons() {
        click(find<QRadioButton>(QStringLiteral("sp5")));
        QCOMPARE(window_->keyColumn(), 5);
        // A second click on the checked key keeps it checked (and the readout mode as it was).
        click(find<QRadioButton>(QStringLiteral("sp5")));
        QVERIFY(find<QRadioButton>(QStringLiteral("sp5"))->isChecked());
        QVERIFY(find<QRadioButton>(QStringLiteral("rbFre"))->isChecked());
        for (int c = 1; c <= 13; ++c) {
            // The key's name is larger and starts 2 px higher; the scan over all thirteen shows
            // that the former key, C, has gone back to the normal size.
            QCOMPARE(nameLabel(c)->font().pixelSize(), c == 5 ? 19 : 16);
            QCOMPARE(nameLabel(c)->y(), c == 5 ? 13 : 15);
        }
        // The thirteenth button has no handler: the mark stays until the next look-up.
        click(find<QRadioButton>(QStringLiteral("sp13")));
        QVERIFY(find<QRadioButton>(QStringLiteral("sp13"))->isChecked());
        QCOMPARE(window_->keyColumn(), 5);
        QCOMPARE(nameLabel(5)->font().pixelSize(), 19);
        // A preset looks up which key button is checked, and so the click on the thirteenth takes
        // effect only now, on the number and on the size of the names.
        click(button("ren"));
        QCOMPARE(window_->keyColumn(), 13);
        QCOMPARE(nameLabel(13)->font().pixelSize(), 19);
        QCOMPARE(nameLabel(5)->font().pixelSize(), 16);
        // A key click also ends a selection.
        press(node(2, 0));
        click(find<QRadioButton>(QStringLiteral("sp2")));
        QCOMPARE(window_->selectedColumn(), 14);
        verifyNoHighlight();
        QCOMPARE(label("plFlytMedPil")->text(), kHint1);
    }

    // ------------------------------------------------------------------ arrangement

    void fifthArrangementAfterStart() {
        for (int row = 0; row <= 2; ++row) {
            // Column 8 and column 2 have changed places. Each even column moves six slots, while
            // the odd ones stay, and that alone turns semitone order into a row of fifths.
            QCOMPARE(node(8, row)->x(), 40 * 2 + 90);  // slot 2 shows G
            QCOMPARE(node(2, row)->x(), 40 * 8 + 90);  // slot 8 shows C#
            QCOMPARE(node(4, row)->x(), 490);          // Eb
            QCOMPARE(node(10, row)->x(), 250);         // A
            QCOMPARE(node(3, row)->x(), 40 * 3 + 90);  // odd columns stay
        }
        // Slot 6 now holds column 12, whose fifth needs a visible rail, but the rail standing
        // there is column 6's, painted in the background colour. So this one rail moves from 580
        // to 340 and both lie at the same place; the visible rails look alike and can stay.
        QCOMPARE(find<RailShape>(QStringLiteral("linie122"))->x(), 340);
        QCOMPARE(find<RailShape>(QStringLiteral("linie62"))->x(), 340);
        QCOMPARE(find<RailShape>(QStringLiteral("linie82"))->x(), slotCentre(8));  // rails stay
        for (int e = 2; e <= 12; e += 2) {
            // The slot an even column moves to: 2 goes to 8, 8 goes to (13 mod 12) + 1 = 2. The
            // rule is its own inverse, so partners swap.
            const int p = (e + 5) % 12 + 1;
            // Uses the width of label p, not of label e: a label takes over the Left its partner
            // had, instead of being centred by its own width.
            QCOMPARE(nameLabel(e)->x(), centredLeft(slotCentre(p), nameLabel(p)->width()) - 120);
            QCOMPARE(valueLabel(e)->x(), centredLeft(slotCentre(p), valueLabel(p)->width()) - 120);
            auto* key = find<QRadioButton>(QStringLiteral("sp%1").arg(e));
            QCOMPARE(key->x(), centredLeft(slotCentre(p) + 124, nameLabel(p)->width()) - 120);
        }
        // Slot s shows pitch class ((s - 1) x 7 mod 12) + 1.
        for (int s = 1; s <= 12; ++s) {
            // A fifth is seven semitones: slot 2 gives 7 + 1 = 8 (G) and slot 3 gives 14 mod 12 +
            // 1 = 3 (D). For odd slots the result is the slot itself, which agrees with the odd
            // columns staying put.
            const int k = ((s - 1) * 7) % 12 + 1;
            QCOMPARE(node(k, 0)->x(), 40 * s + 90);
        }
    }

    void twoClicksBringTheChromaticOrderBack() {
        click(button("kromkvint"));
        QCOMPARE(button("kromkvint")->text(), kVisKvint);
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row)
                QCOMPARE(node(c, row)->x(), 40 * c + 90);
            QCOMPARE(nameLabel(c)->x(), centredLeft(slotCentre(c), nameLabel(c)->width()) - 120);
        }
        QCOMPARE(find<RailShape>(QStringLiteral("linie122"))->x(), 580);
        click(button("kromkvint"));
        QCOMPARE(button("kromkvint")->text(), kVisKromatisk);
        QCOMPARE(node(4, 0)->x(), 490);
        QCOMPARE(find<RailShape>(QStringLiteral("linie122"))->x(), 340);
    }

    void switchKeepsTheHighlightOfColumnsOneToEleven() {
        press(node(3, 1));  // F#
        const int height = node(3, 1)->y();
        click(button("kromkvint"));
        verifyHighlight(3, 1, 7);
        // The switch moves nodes sideways only; the height tells the size of the interval, and the
        // tuning has not changed.
        QCOMPARE(node(3, 1)->y(), height);
        press(node(12, 0));  // H
        click(button("kromkvint"));
        verifyNoHighlight();
        QCOMPARE(window_->selectedColumn(), 12);
        QCOMPARE(window_->selectedRow(), 0);
    }

    // ------------------------------------------------------------------ on a school screen

    void windowHasTheLaidOutClientAreaAndFitsTheScreen() {
        // The outer rectangle 902 x 575 at (130, 276), less the classic sizeable frame.
        QCOMPARE(window_->size(), QSize(894, 548));
        // A window that has not been shown, so its position is still the one the constructor chose
        // and no window manager has moved it.
        auto w = makeWindow();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect laidOut(130, 276, 902, 575);
        QCOMPARE(w->pos(), gui::placeWithin(laidOut, available));
        if (available.contains(laidOut))
            QCOMPARE(w->pos(), laidOut.topLeft());
    }

    void readoutLabelsKeepApart_data() {
        QTest::addColumn<bool>("chromatic");
        QTest::newRow("fifth arrangement") << false;
        QTest::newRow("chromatic arrangement") << true;
    }
    void readoutLabelsKeepApart() {
        // A value label keeps the Left the arrangement gave it and grows to the right with a
        // longer value: every preset in every mode must still leave 2 px between neighbours.
        QFETCH(bool, chromatic);
        if (chromatic)
            click(button("kromkvint"));
        const char* presets[] = {"pyt", "ren", "praet", "tolvin", "werck1", "werck3", "lige"};
        const char* modes[] = {"rbFre", "rbCent", "rbterts", "rbkvint"};
        QStringList tooClose;
        int closest = std::numeric_limits<int>::max();
        for (const char* preset : presets) {
            click(button(preset));
            for (const char* mode : modes) {
                click(find<QRadioButton>(QString::fromUtf8(mode)));
                std::vector<QLabel*> row;
                for (int c = 1; c <= 13; ++c)
                    row.push_back(valueLabel(c));
                // Sorted by position because in the fifth arrangement the neighbours on the screen
                // are not neighbours by number.
                std::sort(row.begin(), row.end(),
                          [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
                for (std::size_t i = 0; i + 1 < row.size(); ++i) {
                    // The free pixels between one label's right edge and the next one's left; a
                    // negative gap means that they overlap.
                    const int gap = row[i + 1]->x() - (row[i]->x() + row[i]->width());
                    closest = std::min(closest, gap);
                    if (gap < 2) {
                        // Collected instead of failing at once, so a single run lists all the
                        // combinations of preset and mode that are too tight.
                        tooClose << QStringLiteral("%1 %2: \"%3\" and \"%4\" %5 px apart")
                                        .arg(preset, mode, row[i]->text(), row[i + 1]->text())
                                        .arg(gap);
                    }
                }
            }
        }
        qInfo("the closest value labels are %d px apart", closest);
        QVERIFY2(tooClose.isEmpty(), qPrintable(tooClose.join(QStringLiteral("; "))));
    }

    void everyCaptionFitsItsControl() {
        QStringList clipped;
        const auto checkAll = [&](const QString& state) {
            // Finds nested and hidden widgets as well, so captions that are not on view at the
            // moment are measured too.
            for (QWidget* w : window_->findChildren<QWidget*>()) {
                const QString text = captionOf(w);
                if (!text.isEmpty() && !fits(text, w->font(), captionRoom(w)))
                    clipped << QStringLiteral("%1 (%2): \"%3\"").arg(w->objectName(), state, text);
            }
        };
        checkAll(QStringLiteral("after start-up"));
        for (const char* preset : {"pyt", "ren", "praet", "tolvin", "werck1", "werck3", "lige"}) {
            click(button(preset));
            checkAll(QString::fromUtf8(preset));
            // The temperament's name lies inside the window, too.
            QVERIFY(window_->rect().contains(label("lbStemning")->geometry()));
        }
        press(node(5, 0));
        key(Qt::Key_Up);
        QCOMPARE(stemning(), kOwnTuning);
        checkAll(QStringLiteral("own tuning, a node selected"));
        QVERIFY(window_->rect().contains(label("lbStemning")->geometry()));
        click(button("kromkvint"));
        checkAll(QStringLiteral("chromatic"));

        // Every text a lesson writes into DuHoer, in every key and temperament.
        auto* duHoer = label("DuHoer");
        const char* keys[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "H"};
        const char* temperaments[] = {"Pythagoræisk stemning", "Ren stemning",
                                      "Prætoriansk stemning",  "\"Wohltemperierte\" ",
                                      "Werckmeister-III",      "Werckmeister-V",
                                      "Ligesvævende stemning", "Din Egen Stemning!"};
        for (const char* k : keys) {
            const QString name = QString::fromUtf8(k);
            // Measured against the label's font and room without running the lessons: 12 keys with
            // 3 fixed texts and 8 temperaments each make 132 texts.
            QStringList texts{"Du hører en " + name + "-durtreklang, med REN terts og REN kvint",
                              "Koral: En 4-stemmig sats i " + name + "-dur uden kromatik",
                              "\"Jazz-koral\": En 4-stemmig sats i " + name + "-dur med kromatik"};
            for (const char* t : temperaments)
                texts << "Du hører nu en " + name + "-durtreklang stemt i " + QString::fromUtf8(t);
            for (const QString& text : texts) {
                if (!fits(text, duHoer->font(), duHoer->contentsRect()))
                    clipped << QStringLiteral("DuHoer: \"%1\"").arg(text);
            }
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    void rowNamesEndLeftOfTheDottedLines() {
        const int linesLeft = find<harmoval::ReferenceLines>(QStringLiteral("referenceLines"))->x();
        for (const char* name : {"Label18", "Label19", "Label20"}) {
            QLabel* l = label(name);
            // Checks the end of the text as well as the edge of the label, since either one alone
            // could reach the lines if the label were not exactly as wide as its text.
            const int textRight = l->x() + QFontMetrics(l->font()).horizontalAdvance(l->text());
            QVERIFY2(textRight < linesLeft, name);
            QVERIFY2(l->geometry().right() < linesLeft, name);
        }
    }
};

// Supplies main with an application object and runs the class. The moc output has to be included
// after the class, because a Q_OBJECT class defined in a source file has no header from which its
// meta-object code would be built.
QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
