// «Vis ruhed»: the meters of the lattice's thirds and fifths, their legend and the beating
// partials in the tooltips, through the window.
#include "harmoval/view/roughness_layer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/program_window.h"
#include "formats/sonavik_file.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/settings.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/view/comparison_outlines.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"
#include "harmoval/view/timbre_choice.h"

using harmoval::RoughnessLayer;
using harmoval::TForm1;

class RoughnessLayerTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    QTemporaryDir files_;
    std::unique_ptr<app::ProgramWindow> shell_;
    TForm1* window_ = nullptr;

    RoughnessLayer& layer() { return *window_->findChild<RoughnessLayer*>(); }
    harmoval::NodeShape* node(int column, int row) {
        return gui::testing::findOrFail<harmoval::NodeShape>(
            window_, QStringLiteral("knap%1%2").arg(column).arg(row));
    }
    void preset(const char* name) {
        gui::testing::findOrFail<QPushButton>(window_, QString::fromLatin1(name))->click();
    }
    // A rich instrument: partials 1 ... 8 at 1/k.
    void chooseRichTimbre() {
        formats::SonavikInstrument i;
        for (int k = 1; k <= 8; ++k)
            i.sinePositions[k - 1] = -100 / k;
        i.envTimes = {"10", "10", "100"};
        i.envLevels = {"60", "10"};
        const QString path = files_.filePath(QStringLiteral("sav.sonavik"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(formats::writeSonavikFile(i)));
        file.close();
        QVERIFY(window_->findChild<harmoval::TimbreChoice*>()->open(path));
    }
    // The pixels of a meter's track in the colour of its figure.
    static int filledLength(const QImage& picture, const QRect& track, const QColor& colour) {
        int filled = 0;
        for (int x = track.left(); x <= track.right(); ++x)
            filled += picture.pixelColor(x, track.center().y()).rgb() == colour.rgb() ? 1 : 0;
        return filled;
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY(settingsDir_.isValid() && files_.isValid());
        gui::testing::keepSettingsIn(settingsDir_, QStringLiteral("harmoval-roughness"));
    }
    void init() {
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        window_ = new TForm1;
        shell_ = std::make_unique<app::ProgramWindow>(window_);
        window_->addMenus(*shell_);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }
    void cleanup() {
        layer().setMetersShown(false);
        window_->findChild<harmoval::TimbreChoice*>()->useBuiltIn();
        shell_.reset();
    }

    // Off by default; «Vis ruhed» shows the meters and the legend, and is remembered.
    void theMenuShowsTheMeters() {
        QAction* action =
            gui::testing::findOrFail<QAction>(shell_.get(), QStringLiteral("actVisRuhed"));
        QVERIFY(!action->isChecked());
        QVERIFY(layer().isHidden());
        action->trigger();
        QVERIFY(layer().isVisible());
        QVERIFY(layer().legend()->isVisible());
        shell_.reset();
        init();
        QVERIFY(layer().isVisible());
    }

    // In a rich timbre the pure tuning's C-E meter is shorter than the Pythagorean one, and its
    // colour is the figure's; the meters lie over no node and no label, under their own node.
    void theMetersShowTheRoughness() {
        chooseRichTimbre();
        layer().setMetersShown(true);
        int lengths[2] = {};
        const char* presets[] = {"ren", "pyt"};
        for (int i = 0; i < 2; ++i) {
            preset(presets[i]);
            QCoreApplication::processEvents();
            const QImage picture = window_->grab().toImage();
            const QRect track = layer().meterRect(1, true);
            const double r = layer().figures(1, true).roughness;
            lengths[i] = filledLength(picture, track, RoughnessLayer::colourOf(r));
            QCOMPARE(picture.pixelColor(track.left() + 2, track.center().y()).rgb(),
                     RoughnessLayer::colourOf(r).rgb());
        }
        QVERIFY2(lengths[0] < lengths[1],
                 qPrintable(QStringLiteral("%1 %2").arg(lengths[0]).arg(lengths[1])));
        for (int c = harmoval::kFirstColumn; c <= harmoval::kLastColumn; ++c) {
            for (const bool third : {true, false}) {
                const QRect meter = layer().meterRect(c, third);
                for (auto* other : window_->findChildren<harmoval::NodeShape*>())
                    QVERIFY(!meter.intersects(other->geometry()));
                for (auto* label : window_->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->parentWidget() == window_)
                        QVERIFY2(!meter.intersects(label->geometry()),
                                 qPrintable(label->objectName()));
                }
            }
        }
        // The legend: whole, beside the comparison's.
        const auto* legend = layer().legend();
        QVERIFY(legend->triadRect().right() < legend->width());
        QVERIFY(!legend->geometry().intersects(harmoval::ComparisonLegend::kArea));
        QVERIFY2(legend->triad().startsWith(QStringLiteral("treklangen C–E–G: 0,")),
                 qPrintable(legend->triad()));
    }

    // The tooltips name the partials that beat and how fast, at the tuned frequencies; with the
    // built-in timbre and no meters they stay as they were.
    void theTipsListTheBeatingPartials() {
        preset("lige");
        const QString plain = node(1, harmoval::kThirdRow)->toolTip();
        QVERIFY(!plain.contains(QStringLiteral("Ruhed")));
        chooseRichTimbre();
        const QString tip = node(1, harmoval::kThirdRow)->toolTip();
        QVERIFY2(tip.startsWith(plain + QStringLiteral("\nRuhed med denne klang: 0,")),
                 qPrintable(tip));
        // 4 x 329.5947... - 5 x 261.6 = 10.38 Hz.
        QVERIFY2(
            tip.contains(QStringLiteral("5. deltone af C og 4. af E: 10,4 svævninger i sekundet")),
            qPrintable(tip));
        // A pure fifth: nothing beats.
        preset("ren");
        QVERIFY2(node(1, harmoval::kFifthRow)
                     ->toolTip()
                     .contains(QStringLiteral("Ingen af deltonerne svæver hørbart")),
                 qPrintable(node(1, harmoval::kFifthRow)->toolTip()));
    }
};

QTEST_MAIN(RoughnessLayerTest)
#include "roughness_layer_test.moc"
