// Sonavik's window on a high-resolution school screen: at the scale factor CTest gives it
// (QT_SCALE_FACTOR 1.25, 1.5, 2) and in the language it gives it, every caption stays inside its
// control in every layout state and in both modulation views.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/command_line.h"
#include "gui/look.h"
#include "gui/testing/captions_fit.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "sonavik/editor/tform1.h"

class ScalingTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<sonavik::editor::TForm1> window_;

    // A failing QVERIFY2 returns from this helper alone. The test is marked as failed, but the
    // caller goes on to the next state.
    void verifyCaptionsFit(const QString& state) {
        const QStringList overflowing = gui::testing::captionsThatDoNotFit(window_.get());
        QVERIFY2(overflowing.isEmpty(),
                 qPrintable(state + QStringLiteral(": ") + overflowing.join(QStringLiteral("; "))));
    }
    void click(const QString& name) {
        QWidget* w = gui::testing::findOrFail<QWidget>(window_.get(), name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

  private slots:
    // The look and the language must be in place before the window is built, because both decide
    // how much room a caption takes.
    void initTestCase() {
        gui::style::applyApplicationLook();
        app::ProgramText program;
        program.englishTranslation = QStringLiteral(":/translations/sonavik_en.qm");
        app::installUserLanguage(program);
    }

    void everyCaptionFitsItsControl() {
        // Without the variable the factor is 1, so the test also runs by itself at normal size.
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        window_ = std::make_unique<sonavik::editor::TForm1>();
        // This player ignores what it is given, so the test needs no audio device.
        window_->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Shows that the scale factor really took effect; otherwise the captions would be measured
        // at another scale than the one asked for.
        QCOMPARE(window_->devicePixelRatio(), scale);
        verifyCaptionsFit(QStringLiteral("all folded in"));
        // Each button is clicked twice, out and in again, so every box is unfolded from the state
        // with all folded in.
        for (const char* fold : {"PtStor", "IndhyldStor", "MelodiStor", "FrekvensStor"}) {
            const QString button = QString::fromLatin1(fold);
            click(button);
            verifyCaptionsFit(button + QStringLiteral(" folded out"));
            // The modulation view is switched while its box is unfolded, and switched back before
            // the box is folded in.
            if (button == QStringLiteral("FrekvensStor")) {
                click(QStringLiteral("btFS"));
                verifyCaptionsFit(QStringLiteral("overtone modulation"));
                click(QStringLiteral("btFS"));
            }
            click(button);
        }
        window_.reset();
    }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
