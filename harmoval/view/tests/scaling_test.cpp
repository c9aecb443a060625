// Harmoval's window on a high-resolution school screen: at the scale factor CTest gives it
// (QT_SCALE_FACTOR 1.25, 1.5, 2) and in the language it gives it, every caption stays inside its
// control in every state: both arrangements, each temperament's name, a tone tuned by hand.
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/command_line.h"
#include "gui/look.h"
#include "gui/testing/captions_fit.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

class ScalingTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<harmoval::TForm1> window_;

    void verifyCaptionsFit(const char* state) {
        const QStringList overflowing = gui::testing::captionsThatDoNotFit(window_.get());
        QVERIFY2(overflowing.isEmpty(),
                 qPrintable(QString::fromLatin1(state) + QStringLiteral(": ") +
                            overflowing.join(QStringLiteral("; "))));
    }
    void click(const char* name) {
        QTest::mouseClick(
            gui::testing::findOrFail<QAbstractButton>(window_.get(), QString::fromLatin1(name)),
            Qt::LeftButton);
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        app::ProgramText program;
        program.englishTranslation = QStringLiteral(":/translations/harmoval_en.qm");
        app::installUserLanguage(program);
    }

    void everyCaptionFitsItsControl() {
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        window_ = std::make_unique<harmoval::TForm1>();
        window_->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->devicePixelRatio(), scale);
        QTest::qWait(200);  // the start-up's switch to the fifth arrangement
        verifyCaptionsFit("start-up");
        click("kromkvint");
        verifyCaptionsFit("chromatic arrangement");
        for (const char* preset : {"ren", "praet", "tolvin", "werck1", "werck3", "lige", "pyt"}) {
            click(preset);
            verifyCaptionsFit(preset);
        }
        QTest::mousePress(
            gui::testing::findOrFail<harmoval::NodeShape>(window_.get(), QStringLiteral("knap11")),
            Qt::LeftButton, {}, QPoint(12, 8));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        verifyCaptionsFit("tuned by hand");
        window_.reset();
    }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
