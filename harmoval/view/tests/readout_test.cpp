// The readout row alone, on a bare window with the lattice's nodes and labels: which mode its
// buttons choose, the values it writes under the columns in each mode and locale, and the tips of
// the third and fifth nodes.
#include "harmoval/view/readout.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "gui/look.h"
#include "gui/widgets.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

using harmoval::kFifthRow;
using harmoval::kThirdRow;
using harmoval::Lattice;
using harmoval::Readout;
using harmoval::ReadoutMode;
using harmoval::TuningState;

Q_DECLARE_METATYPE(ReadoutMode)

namespace {

// Equal temperament with E 10 cents low, so that the columns differ: the octave copies and the
// interval sizes computed, the frequency table left at 0 Hz as before any sound.
TuningState lowE() {
    TuningState tuning;
    for (int k = 1; k <= 12; ++k)
        tuning.cents[k] = (k - 1) * 100;
    tuning.cents[5] = 390;
    harmoval::restenCent(tuning);
    harmoval::updateIntervals(tuning);
    return tuning;
}

}  // namespace

class ReadoutTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QWidget> window_;
    Lattice lattice_;
    std::unique_ptr<Readout> readout_;

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void init() {
        window_ = std::make_unique<QWidget>();
        window_->setLocale(QLocale::c());
        lattice_ = Lattice();
        lattice_.createShapes(window_.get());
        auto* panel = new QFrame(window_.get());
        panel->setGeometry(120, 360, 545, 169);
        lattice_.createColumnLabels(panel);
        const char* const names[] = {"C", "C#", "D", "Eb", "E", "F", "F#",
                                     "G", "G#", "A", "Bb", "H", "C"};
        for (int c = harmoval::kFirstColumn; c <= harmoval::kLastColumn; ++c)
            gui::setCaption(lattice_.nameLabel(c), QString::fromUtf8(names[c - 1]));
        readout_ = std::make_unique<Readout>(lattice_, *window_);
        readout_->createModeButtons(panel);
    }
    void cleanup() {
        readout_.reset();
        window_.reset();
    }

    void eachModeHasItsButton_data() {
        QTest::addColumn<ReadoutMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("frequency") << ReadoutMode::frequency << "rbFre";
        QTest::newRow("cent") << ReadoutMode::cent << "rbCent";
        QTest::newRow("third") << ReadoutMode::thirdError << "rbterts";
        QTest::newRow("fifth") << ReadoutMode::fifthError << "rbkvint";
    }
    void eachModeHasItsButton() {
        QFETCH(ReadoutMode, mode);
        QFETCH(QString, name);
        // The row starts on the frequencies.
        QCOMPARE(readout_->mode(), ReadoutMode::frequency);
        QVERIFY(readout_->modeButton(ReadoutMode::frequency)->isChecked());
        QRadioButton* button = readout_->modeButton(mode);
        QCOMPARE(button->objectName(), name);
        button->setChecked(true);
        QCOMPARE(readout_->mode(), mode);
        // The four exclude one another.
        int checked = 0;
        for (QRadioButton* b : window_->findChildren<QRadioButton*>())
            checked += b->isChecked();
        QCOMPARE(checked, 1);
    }

    void valuesInEachModeAndLocale_data() {
        QTest::addColumn<ReadoutMode>("mode");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        const QLocale c = QLocale::c();
        const QLocale danish(QLocale::Danish, QLocale::Denmark);
        // 261.6 Hz x 2^(390 / 1200) = 327.70; A 439.96 shows no tenths.
        QTest::newRow("C's frequency") << ReadoutMode::frequency << c << 1 << "261.6";
        QTest::newRow("E's frequency") << ReadoutMode::frequency << c << 5 << "327.7";
        QTest::newRow("A's frequency") << ReadoutMode::frequency << c << 10 << "440";
        QTest::newRow("upper C's frequency") << ReadoutMode::frequency << c << 13 << "523.2";
        QTest::newRow("E's frequency, Danish") << ReadoutMode::frequency << danish << 5 << "327,7";
        QTest::newRow("E's cents") << ReadoutMode::cent << c << 5 << "390";
        QTest::newRow("upper C's cents") << ReadoutMode::cent << c << 13 << "1200";
        // 390 - 386.314; the upper C's third is its octave's E.
        QTest::newRow("C's third") << ReadoutMode::thirdError << c << 1 << "3.7";
        QTest::newRow("upper C's third") << ReadoutMode::thirdError << c << 13 << "3.7";
        QTest::newRow("C's third, Danish") << ReadoutMode::thirdError << danish << 1 << "3,7";
        // Equal temperament's third: 400 - 386.314.
        QTest::newRow("D's third") << ReadoutMode::thirdError << c << 2 << "13.7";
        // E to H: 710 - 701.955; A to E: 690 - 701.955.
        QTest::newRow("E's fifth") << ReadoutMode::fifthError << c << 5 << "8";
        QTest::newRow("A's fifth") << ReadoutMode::fifthError << c << 10 << "-12";
        QTest::newRow("C's fifth") << ReadoutMode::fifthError << c << 1 << "-2";
    }
    void valuesInEachModeAndLocale() {
        QFETCH(ReadoutMode, mode);
        QFETCH(QLocale, locale);
        QFETCH(int, column);
        QFETCH(QString, text);
        window_->setLocale(locale);
        readout_->modeButton(mode)->setChecked(true);
        readout_->showValues(lowE());
        QCOMPARE(lattice_.valueLabel(column)->text(), text);
    }

    // The tips read the names the lattice shows, and the beats of the tuning's own frequencies
    // (C = 261.6 Hz) from the cents, whatever the frequency table held before.
    void tipsTellDeviationAndBeatsOfTheSounds() {
        gui::setCaption(lattice_.nameLabel(5), QStringLiteral("Mi"));
        lattice_.node(9, kThirdRow)->setToolTip(QStringLiteral("the fixed C"));
        window_->setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
        const TuningState tuning = lowE();
        readout_->showIntervalTips(tuning);
        // E sounds at 327.697 Hz: |5 x 261.6 - 4 x 327.697| = 2.79.
        QCOMPARE(
            lattice_.node(1, kThirdRow)->toolTip(),
            QStringLiteral("Tertsen C–Mi: 3,7 cent større end ren, 2,8 svævninger i sekundet"));
        // H at 493.835 Hz: |3 x 327.697 - 2 x 493.835| = 4.58.
        QCOMPARE(
            lattice_.node(5, kFifthRow)->toolTip(),
            QStringLiteral("Kvinten Mi–H: 8,0 cent større end ren, 4,6 svævninger i sekundet"));
        // G at 391.957 Hz: |3 x 261.6 - 2 x 391.957| = 0.89.
        QCOMPARE(lattice_.node(1, kFifthRow)->toolTip(),
                 QStringLiteral("Kvinten C–G: 2,0 cent mindre end ren, 0,9 svævninger i sekundet"));
        // G#'s third is the fixed C, whose nodes keep their own tip.
        QCOMPARE(lattice_.node(9, kThirdRow)->toolTip(), QStringLiteral("the fixed C"));
    }
};

QTEST_MAIN(ReadoutTest)
#include "readout_test.moc"
