// «Konsonans»: the dissonance curve of Sonavik's tone through the window: its minima for a tone
// of six harmonics, none for a sine, redrawn as a slider moves, the marks of the chosen tuning,
// and labels that are whole and apart.
#include "sonavik/editor/consonance_view.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::ConsonanceView;
using sonavik::editor::ConsonanceWindow;
using sonavik::editor::SonavikWindow;

class ConsonanceViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<app::ProgramWindow> shell_;
    SonavikWindow* window_ = nullptr;

    void setSine(int partial, int position) {
        findOrFail<QScrollBar>(window_, QStringLiteral("pt%1%2").arg(partial).arg(1))
            ->setValue(position);
    }
    ConsonanceWindow& consonance() {
        shell_->menu(QStringLiteral("&Vis"))
            ->findChild<QAction*>(QStringLiteral("visKonsonans"))
            ->trigger();
        auto* shown = window_->form().findChild<ConsonanceWindow*>();
        if (shown == nullptr)
            qFatal("no consonance window");
        return *shown;
    }
    static double centsOf(int p, int q) { return 1200 * std::log2(static_cast<double>(p) / q); }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        window_ = new SonavikWindow;
        shell_ = std::make_unique<app::ProgramWindow>(window_);
        window_->addMenus(*shell_);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }
    void cleanup() {
        shell_.reset();
        window_ = nullptr;
    }

    // Six harmonics of amplitudes 1, 1/2 ... 1/6 (as the sliders give them, to the hundredth):
    // the minima lie within 2 cents of 6/5, 5/4, 4/3, 3/2, 5/3 and 2/1 and carry those ratios.
    // Partial 2 taken away, the curve is drawn again.
    void sixHarmonicsDipAtTheSimpleRatios() {
        for (int k = 1; k <= 6; ++k)
            setSine(k, -static_cast<int>(std::lround(100.0 / k)));
        ConsonanceWindow& shown = consonance();
        const ConsonanceView& view = shown.view();
        QVERIFY(view.f0Hz() > 0);
        QCOMPARE(view.f0Hz(), window_->form().state().noteFreq[1]);
        const int ratios[][2] = {{6, 5}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {2, 1}};
        QCOMPARE(view.minima().size(), std::size(ratios));
        for (std::size_t i = 0; i < std::size(ratios); ++i) {
            const auto& m = view.minima()[i];
            QVERIFY2(std::fabs(m.cents - centsOf(ratios[i][0], ratios[i][1])) <= 2,
                     qPrintable(QString::number(m.cents)));
            QCOMPARE(m.ratio.p, ratios[i][0]);
            QCOMPARE(m.ratio.q, ratios[i][1]);
        }
        QVERIFY(view.accessibleDescription().contains(QStringLiteral("5/4")));
        // Partial 6 taken away, the curve is drawn again, and 6/5, where it met partial 5, is no
        // minimum any more.
        const std::vector<double> before = view.curve();
        setSine(6, 0);
        QVERIFY(view.curve() != before);
        QVERIFY(!view.minima().empty());
        QVERIFY(view.minima().front().ratio.p != 6);
    }

    // A sine (the start-up tone) has no minimum inside the octave.
    void aSineHasNoMinimum() {
        const ConsonanceView& view = consonance().view();
        QCOMPARE(view.curve().size(), std::size_t{1201});
        QVERIFY(view.minima().empty());
        QVERIFY2(view.accessibleDescription().contains(QStringLiteral("ingen minima")),
                 qPrintable(view.accessibleDescription()));
    }

    // The pure ratios are marked first; a temperament marks its twelve thirds and twelve fifths
    // (equal temperament's all at 400 and 700 cents).
    void theMarksAreTheChosenTuningsIntervals() {
        ConsonanceWindow& shown = consonance();
        const auto& marks = shown.view().marks();
        QCOMPARE(marks.size(), std::size_t{6});
        QCOMPARE(marks[1].label, QStringLiteral("5/4"));
        QCOMPARE(shown.tuningChoice().count(), 8);
        shown.tuningChoice().setCurrentIndex(7);  // Ligesvævende
        QCOMPARE(shown.view().marks().size(), std::size_t{24});
        for (const auto& mark : shown.view().marks())
            QVERIFY(std::fabs(mark.cents - (mark.fifth ? 700 : 400)) < 0.01);
        // Each temperament's thirds and fifths above C ... H, from its pitch classes' cents.
        for (int i = 0; i < 7; ++i) {
            shown.tuningChoice().setCurrentIndex(i + 1);
            harmoval::TuningState state;
            harmoval::scrolTILcent(state, harmoval::presetPositions(harmoval::kAllPresets[i]));
            std::vector<double> thirds, fifths, markedThirds, markedFifths;
            for (int c = 1; c <= 12; ++c) {
                thirds.push_back(state.cents[c + 4] - state.cents[c]);
                fifths.push_back(state.cents[c + 7] - state.cents[c]);
            }
            for (const auto& mark : shown.view().marks())
                (mark.fifth ? markedFifths : markedThirds).push_back(mark.cents);
            for (auto* v : {&thirds, &fifths, &markedThirds, &markedFifths})
                std::sort(v->begin(), v->end());
            QCOMPARE(markedThirds.size(), thirds.size());
            for (std::size_t k = 0; k < thirds.size(); ++k) {
                QVERIFY(std::fabs(markedThirds[k] - thirds[k]) < 1e-9);
                QVERIFY(std::fabs(markedFifths[k] - fifths[k]) < 1e-9);
            }
        }
    }

    // Every label lies whole inside the view and on no other, at 1366 x 768's window size too.
    void labelsAreWholeAndApart() {
        for (int k = 1; k <= 10; ++k)
            setSine(k, -static_cast<int>(std::lround(100.0 / k)));
        ConsonanceWindow& shown = consonance();
        for (const QSize size : {QSize(560, 340), QSize(520, 300)}) {
            shown.resize(size);
            QCoreApplication::processEvents();
            const auto labels = shown.view().labels();
            QVERIFY(labels.size() > 7);
            const QRect inside = shown.view().rect();
            for (std::size_t i = 0; i < labels.size(); ++i) {
                QVERIFY2(inside.contains(labels[i].rect), qPrintable(labels[i].text));
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    QVERIFY2(!labels[i].rect.intersects(labels[j].rect),
                             qPrintable(labels[i].text + QStringLiteral(" / ") + labels[j].text));
            }
        }
    }
};

QTEST_MAIN(ConsonanceViewTest)
#include "consonance_view_test.moc"
