// The window's parts on their own, each in a bare group box: the partial grid, the melody table
// and the fold layout.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <memory>

#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "sonavik/editor/fold_layout.h"
#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"

using gui::testing::findOrFail;
using sonavik::SynthState;
using sonavik::editor::FoldControls;
using sonavik::editor::FoldLayout;
using sonavik::editor::MelodyTable;
using sonavik::editor::PartialGrid;

// Drives the partial grid, the melody table and the fold layout directly and reads the outcome
// back from widget geometry, slider positions, visibility and the shared SynthState. Each test
// builds its own window with plain group boxes as children and puts the parts in those, so nothing
// carries over from one test to the next. The melody tests share a fixture whose table and test
// code work on the same state: moving a slider changes the state, and the test checks both.
// Visibility is read only after the window is shown, because Qt reports a widget as visible only
// when its parents are too.
class PartsTest : public QObject {
    Q_OBJECT

  private:
    // A melody table in a folded-in melody box, with the fields of twenty numbered notes.
    struct MelodyFixture {
        // Declared first so that it is destroyed last: the table is built on this same state, and
        // the tests both change it and read the table's results from it.
        SynthState state;
        QWidget window;
        // The window owns the box as its child and deletes it with itself.
        QGroupBox* box = new QGroupBox(&window);
        MelodyTable* table;

        MelodyFixture() {
            box->setGeometry(248, 48, 320, 160);
            state.noteCount = 1;
            state.firstVisibleNote = 1;
            table = new MelodyTable(state, box, ".");
            table->GivNavnClick();
            // Notes count from 1. Note 1 gets 101 Hz from 10 ms and note 20 gets 120 Hz from 200
            // ms; all end at 4000 ms, so each note starts before it ends and no two have the same
            // frequency.
            for (int i = 1; i <= 20; ++i) {
                table->freqEdit(i)->setText(QString::number(100 + i));
                table->startEdit(i)->setText(QString::number(10 * i));
                table->endEdit(i)->setText(QStringLiteral("4000"));
            }
            table->place(0, box->width());
            window.show();
        }
        QScrollBar* count() const {
            return findOrFail<QScrollBar>(box, QStringLiteral("SBAntalToner"));
        }
        QScrollBar* rows() const { return findOrFail<QScrollBar>(box, QStringLiteral("SBToner")); }
        // The notes whose fields are shown, first and last (0, 0 for none).
        std::pair<int, int> shownNotes() const {
            int first = 0, last = 0;
            for (int i = 1; i <= 20; ++i) {
                // Needs the window shown, as the constructor leaves it; before that each field
                // would count as hidden.
                if (table->freqEdit(i)->isVisible()) {
                    // Zero can stand for "none yet" because no note has the number 0.
                    if (!first)
                        first = i;
                    last = i;
                }
            }
            return {first, last};
        }
    };

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // Every real change of a slider runs the refresh once; setting the same position runs nothing.
    void gridRunsItsHandlerOnRealChangesOnly() {
        // Declared before the grid, so the grid is destroyed first, while the box it was given
        // still exists.
        QWidget window;
        auto* box = new QGroupBox(&window);
        PartialGrid grid(box);
        grid.GivNavnClick();
        int runs = 0;
        std::array<int, 3> moved{};
        grid.setChangeHandler([&](int partial, int column, int position) {
            ++runs;
            moved = {partial, column, position};
        });
        // The handler is already set here, so a run caused by placing the grid would be counted.
        grid.place(0, 1);
        QCOMPARE(runs, 0);  // a new lower bound moves no thumb
        grid.setPartialSliderPosition(3, sonavik::kCosine, -40);
        grid.setPartialSliderPosition(3, sonavik::kCosine, -40);
        QCOMPARE(runs, 1);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(moved, (std::array<int, 3>{3, sonavik::kCosine, -40}));
        QCOMPARE(grid.partialSliderPosition(3, sonavik::kCosine), -40);
        grid.setPartialSliderPosition(1, sonavik::kSine, -250);  // held at the top end
        QCOMPARE(grid.partialSliderPosition(1, sonavik::kSine), -100);
        // The -250 was cut to -100, yet no run was added: the slider is expected to have stood at
        // -100 already, so the call changed nothing.
        QCOMPARE(runs, 1);
    }

    void gridPlacement_data() {
        QTest::addColumn<int>("foldMode");
        QTest::addColumn<int>("cosineTop");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("valuesShown");
        QTest::addColumn<int>("magnitudeTop");
        // Folded in, the magnitude panel fits between the two sliders: the sine slider covers rows
        // 20 to 96, the panel 96 to 120, and the cosine slider starts at 122. Unfolded, the panel
        // lies below both, since the cosine slider ends at row 280 and the panel starts at 335.
        QTest::newRow("folded in") << 0 << 122 << 77 << false << 96;
        QTest::newRow("unfolded") << 1 << 168 << 113 << true << 335;
    }
    void gridPlacement() {
        QFETCH(int, foldMode);
        QFETCH(int, cosineTop);
        QFETCH(int, height);
        QFETCH(bool, valuesShown);
        QFETCH(int, magnitudeTop);
        QWidget window;
        auto* box = new QGroupBox(&window);
        box->resize(553, 377);
        PartialGrid grid(box);
        grid.GivNavnClick();
        grid.place(foldMode, 1);
        window.show();
        for (int k = 1; k <= 10; ++k) {
            // The columns are 40 pixels apart: partial 1 has its sliders at x = 100 and partial 10
            // at x = 460, within the box's width of 553.
            QCOMPARE(grid.slider(k, sonavik::kSine)->geometry(),
                     QRect(40 * k + 60, 20, 15, height));
            QCOMPARE(grid.slider(k, sonavik::kCosine)->geometry(),
                     QRect(40 * k + 60, cosineTop, 15, height));
            QCOMPARE(grid.slider(k, sonavik::kCosine)->minimum(), -100);
            QCOMPARE(grid.panel(k, sonavik::kSine)->isVisible(), valuesShown);
            QCOMPARE(grid.panel(k, sonavik::kCosine)->isVisible(), valuesShown);
            QVERIFY(grid.panel(k, sonavik::kMagnitude)->isVisible());
            QCOMPARE(grid.panel(k, sonavik::kMagnitude)->geometry(),
                     QRect(40 * k + 48, magnitudeTop, 41, 25));
        }
    }

    // The row slider's maximum cut below its position runs the nested row change; the end state
    // is that of the count change alone, in every layout state.
    void melodyViewEndsAtTheLastNote_data() {
        QTest::addColumn<int>("foldMode");
        QTest::addColumn<int>("noteCount");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("lastShown");
        QTest::addColumn<bool>("rowSlider");
        // Folded in, the table shows three rows, and with the melody box unfolded ten. The first
        // note shown is therefore the count less the rows plus one: 20 - 3 + 1 = 18, 20 - 10 + 1 =
        // 11 and 4 - 3 + 1 = 2. When all the notes fit, the view starts at note 1 and the row
        // slider is hidden.
        QTest::newRow("20 notes folded in") << 0 << 20 << 18 << 20 << true;
        QTest::newRow("20 notes, melody box unfolded") << 3 << 20 << 11 << 20 << true;
        QTest::newRow("10 notes unfolded fit") << 3 << 10 << 1 << 10 << false;
        QTest::newRow("3 notes folded in fit") << 0 << 3 << 1 << 3 << false;
        QTest::newRow("4 notes folded in") << 0 << 4 << 2 << 4 << true;
    }
    void melodyViewEndsAtTheLastNote() {
        QFETCH(int, foldMode);
        QFETCH(int, noteCount);
        QFETCH(int, firstShown);
        QFETCH(int, lastShown);
        QFETCH(bool, rowSlider);
        MelodyFixture f;
        // The count slider runs backwards: the number of notes is 21 less its value, so 1 gives 20
        // notes and 18 gives 3. Starting each case from 20 notes puts the row slider far along, so
        // that a smaller count or more rows must pull it back.
        f.count()->setValue(1);  // 20 notes folded in: the row slider at 17
        f.state.foldMode = foldMode;
        f.table->place(foldMode, foldMode == 3 ? 554 : 320);
        // The slider already stands at 1, and setting a Qt slider to the value it has sends no
        // change signal, so the handler is called directly.
        if (noteCount == 20)
            f.table->SBAntalTonerChange();  // the fold's own run of the count change
        else
            f.count()->setValue(21 - noteCount);
        QCOMPARE(f.state.noteCount, noteCount);
        QCOMPARE(f.shownNotes(), std::make_pair(firstShown, lastShown));
        QCOMPARE(f.rows()->isVisible(), rowSlider);
        if (rowSlider) {
            // The slider counts from 0 and the notes from 1. With 20 notes in ten rows the maximum
            // is 10, and the value 10 shows note 11 first, so the slider ends at its maximum.
            QCOMPARE(f.rows()->maximum(), noteCount - f.table->rowCapacity());
            QCOMPARE(f.rows()->value(), firstShown - 1);
        }
        QCOMPARE(f.state.firstVisibleNote, firstShown);
    }

    // Unfolded modulation box with more than three notes: the row slider stays as it was.
    void modulationStateLeavesTheRowSlider() {
        MelodyFixture f;
        f.count()->setValue(1);
        f.state.foldMode = 4;
        // Position 5 is well short of the end position 17, so a refresh that moved the view to the
        // last notes would be noticed.
        f.rows()->setValue(5);
        QCOMPARE(f.shownNotes(), std::make_pair(6, 8));
        f.table->VisFelterClick();
        QVERIFY(f.rows()->isVisible());
        QCOMPARE(f.rows()->value(), 5);
    }

    // The fold layout's visibility table alone: a dash leaves a control as it was.
    void foldVisibility() {
        QWidget window;
        SynthState state;
        FoldControls c;
        auto* pt = new QGroupBox(&window);
        auto* indhyld = new QGroupBox(&window);
        auto* melodi = new QGroupBox(&window);
        auto* frekvens = new QGroupBox(&window);
        PartialGrid grid(pt);
        grid.GivNavnClick();
        MelodyTable melody(state, melodi, ".");
        melody.GivNavnClick();
        c.PtGB = pt;
        c.IndhyldGB = indhyld;
        c.MelodiGB = melodi;
        c.FrekvensGB = frekvens;
        c.PtStor = new QPushButton(pt);
        c.IndhyldStor = new QPushButton(indhyld);
        c.MelodiStor = new QPushButton(melodi);
        c.FrekvensStor = new QPushButton(frekvens);
        c.edHyA2 = new QLineEdit(indhyld);
        c.MemoFrek = new QPlainTextEdit(frekvens);
        c.RbMode2 = new QRadioButton(frekvens);
        for (auto& label : c.columnLabels)
            label = new QLabel(&window);
        c.IndhyldMemo = new QPlainTextEdit(indhyld);
        c.LydMS2 = new QPushButton(&window);
        c.Image1 = new QLabel(indhyld);
        c.datafelt = new QLineEdit(pt);
        c.DataInd = new QPushButton(pt);
        const FoldLayout layout(c, grid, melody);
        window.show();

        // Reads the widgets anew at each call: first the four boxes, then one control each for the
        // unfolded content box, two for the frequency box and one column label. A control inside a
        // hidden box reads as hidden whatever its own setting, while the label sits directly in
        // the window and does not depend on a box.
        const auto shown = [&] {
            return QList<bool>{pt->isVisible(),        indhyld->isVisible(),
                               melodi->isVisible(),    frekvens->isVisible(),
                               c.edHyA2->isVisible(),  c.MemoFrek->isVisible(),
                               c.RbMode2->isVisible(), c.columnLabels[0]->isVisible()};
        };
        layout.applyVisibility(0);
        QCOMPARE(shown(), (QList<bool>{true, true, true, true, false, false, false, false}));
        layout.applyVisibility(3);  // the melody box over the two still shown below it
        QCOMPARE(shown(), (QList<bool>{true, true, true, false, false, false, false, false}));
        // Going back to state 0 before each further state matters because a control that a state
        // leaves alone keeps its earlier visibility; without it the result would depend on the
        // state tested before.
        layout.applyVisibility(0);
        layout.applyVisibility(4);
        // The four boxes read the same as in state 0, so only the memo and the radio button in the
        // frequency box tell the two states apart.
        QCOMPARE(shown(), (QList<bool>{true, true, true, true, false, true, true, false}));
        layout.applyVisibility(0);
        layout.applyVisibility(1);
        QCOMPARE(shown(), (QList<bool>{true, false, false, false, false, false, false, true}));
        layout.applyVisibility(0);
        layout.applyVisibility(2);
        QCOMPARE(shown(), (QList<bool>{false, true, false, false, true, false, false, false}));
    }
};

QTEST_MAIN(PartsTest)
#include "parts_test.moc"
