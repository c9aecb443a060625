// "Stor visning" in both programs on a real X server of projector size (the test runs once at
// 1920 x 1080 and once at 1366 x 768): the laid-out window scaled to fill the screen with its
// proportions kept, every text drawn at least 24 pixels high and every caption inside its control;
// the window as it was afterwards, also after folds and with a sound playing; high contrast.
#include "app/projector_view.h"

#include <QAbstractSlider>
#include <QAction>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>

#include "app/program_window.h"
#include "audio/sound_player.h"
#include "gui/look.h"
#include "gui/testing/captions_fit.h"
#include "gui/testing/text_sizes.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

namespace {

// Every control's place and font, by its path of names, for comparing a window before and after.
using Snapshot = std::map<QString, QString>;
Snapshot snapshot(QWidget& form) {
    Snapshot shot;
    int unnamed = 0;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        QString name = widget->objectName();
        if (name.isEmpty())
            name = QStringLiteral("#%1").arg(++unnamed);
        // Qt's own unnamed parts (a scroll area's viewport) are sized as Qt sees fit.
        if (name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1String("qt_")))
            continue;
        const QRect g = widget->geometry();
        shot[name] = QStringLiteral("%1,%2 %3x%4 %5 %6 %7")
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(widget->font().toString())
                         .arg(widget->isVisible())
                         .arg(widget->testAttribute(Qt::WA_SetFont));
    }
    return shot;
}

// Plays nothing: runs a check while "the sound plays", and counts the stops asked of it.
class CheckingPlayer final : public audio::SoundPlayer {
  public:
    explicit CheckingPlayer(std::function<void()> whilePlaying)
        : whilePlaying_(std::move(whilePlaying)) {}
    void play(std::span<const std::uint8_t>) override {
        ++plays;
        whilePlaying_();
    }
    void stop() override { ++stops; }
    int plays = 0;
    int stops = 0;

  private:
    std::function<void()> whilePlaying_;
};

// A program's form in its desktop window with the projector view, shown.
template <typename Form>
struct Program {
    Form* form = new Form;
    app::ProgramWindow window{form};
    std::unique_ptr<app::ProjectorView> projector;
    Program() {
        form->addMenus(window);
        projector = std::make_unique<app::ProjectorView>(window);
        window.show();
    }
};

}  // namespace

class ProjectorViewTest : public QObject {
    Q_OBJECT

    // The enlarged window as the projector shows it: the screen filled along one side, the
    // proportions kept, the smallest text and every caption measured.
    static void verifyEnlarged(app::ProjectorView& projector, app::ProgramWindow& window,
                               QWidget& form) {
        const QRect screen = window.screen()->geometry();
        QTRY_COMPARE(window.geometry(), screen);
        QGraphicsView* view = projector.view();
        QVERIFY(view != nullptr);
        QTRY_COMPARE(view->size(),
                     QSize(screen.width(), screen.height() - window.menuBar()->height()));
        // What the form shows, without its empty margins, fills the screen.
        QTRY_COMPARE(projector.scale(),
                     app::ProjectorView::fillingScale(projector.shownArea().size(), view->size()));
        const qreal scale = projector.scale();
        // Captions measured again once the last change is painted.
        QTest::qWait(50);
        QVERIFY(scale > 1);
        const QRect area = projector.shownArea();
        QVERIFY(form.rect().contains(area));
        // Every control the pupil can see lies on the screen, caption and all.
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            const bool seen =
                control->isVisible() && (qobject_cast<const QAbstractButton*>(control) != nullptr ||
                                         qobject_cast<const QLabel*>(control) != nullptr ||
                                         qobject_cast<const QAbstractSlider*>(control) != nullptr ||
                                         qobject_cast<const QLineEdit*>(control) != nullptr);
            if (!seen)
                continue;
            // What its boxes let be seen of it.
            QRect place = control->geometry();
            for (const QWidget* box = control->parentWidget(); box != &form;
                 box = box->parentWidget())
                place = (place & box->rect()).translated(box->pos());
            QVERIFY2(place.isEmpty() || area.contains(place), qPrintable(control->objectName()));
        }
        const QRectF onScreen = view->viewportTransform().mapRect(
            QRectF(area).translated(form.graphicsProxyWidget()->pos()));
        QVERIFY2(QRectF(view->rect()).adjusted(-1, -1, 1, 1).contains(onScreen),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(onScreen.width())
                                .arg(onScreen.height())));
        // One side filled to within a pixel, the other within the screen.
        const QSizeF shown = QSizeF(area.size()) * scale;
        QVERIFY(std::abs(shown.width() - view->width()) < 1 ||
                std::abs(shown.height() - view->height()) < 1);
        QVERIFY(shown.width() <= view->width() + 0.5 && shown.height() <= view->height() + 0.5);

        const gui::testing::TextSizes texts(*view);
        QVERIFY(!texts.texts().empty());
        // The controls' captions (labels, buttons, boxes) and the pictures' own text apart: the
        // captions are raised to the floor where their room allows, the pictures keep their
        // layout and are only scaled.
        QSet<QString> captions;
        for (const QWidget* widget : form.findChildren<QWidget*>()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                captions.insert(label->text());
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                captions.insert(button->text());
            else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
                captions.insert(box->title());
        }
        gui::testing::TextSizes::Text smallest{QString(), 1e9};
        gui::testing::TextSizes::Text smallestCaption{QString(), 1e9};
        int atTheFloor = 0;
        int captionCount = 0;
        QStringList belowTheFloor;
        const int floor = app::ProjectorView::smallestScreenText(screen.height());
        QCOMPARE(floor, screen.height() == 1080 ? 24 : (24 * screen.height() + 1079) / 1080);
        for (const auto& text : texts.texts()) {
            if (text.text.trimmed().isEmpty())
                continue;
            if (text.pixels < smallest.pixels)
                smallest = text;
            if (text.pixels < floor - 0.01)
                belowTheFloor << QStringLiteral("\"%1\" %2 px").arg(text.text).arg(text.pixels);
            if (captions.contains(text.text)) {
                ++captionCount;
                atTheFloor += text.pixels >= floor - 0.01 ? 1 : 0;
                if (text.pixels < smallestCaption.pixels)
                    smallestCaption = text;
            }
        }
        qInfo(
            "%dx%d: scale %.3f, smallest text %.1f px (\"%s\"), smallest caption %.1f px "
            "(\"%s\"), %d of %d captions at %d px or more",
            screen.width(), screen.height(), scale, smallest.pixels, qPrintable(smallest.text),
            smallestCaption.pixels, qPrintable(smallestCaption.text), atTheFloor, captionCount,
            floor);
        // Nothing smaller than the window's own smallest text (10 px) scaled, and a caption that
        // had room at the floor.
        QVERIFY2(
            smallest.pixels >= 10 * scale - 0.01,
            qPrintable(QStringLiteral("\"%1\" is %2 px").arg(smallest.text).arg(smallest.pixels)));
        QVERIFY(atTheFloor > 0);
        // On a projector of 1080 lines every text the window draws is 24 pixels high or more:
        // captions, the lattice's and the readout's figures, the tone panel's pictures.
        if (screen.height() == 1080)
            QVERIFY2(belowTheFloor.isEmpty(), qPrintable(belowTheFloor.join(QLatin1Char('\n'))));
        // The menu bar's text too.
        QVERIFY(window.menuBar()->font().pixelSize() >= app::ProjectorView::kSmallestTextPixels);
        const QStringList overflowing = gui::testing::captionsThatDoNotFit(&form);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1Char('\n'))));
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void harmovalFillsTheScreenAndComesBack() {
        Program<harmoval::TForm1> program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        // Once the lattice has taken its fifth arrangement.
        QTest::qWait(300);
        const QRect before = program.window.geometry();
        const Snapshot controls = snapshot(*program.form);
        QCOMPARE(program.projector->toggleAction()->shortcut(), QKeySequence(Qt::Key_F11));

        // F11 as the pupil presses it, to the window that has the keyboard.
        program.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(program.projector->isOn());
        verifyEnlarged(*program.projector, program.window, *program.form);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(!program.projector->isOn());
        QTRY_COMPARE(program.window.geometry().size(), before.size());
        QCOMPARE(program.window.centralWidget(), program.form);
        QCOMPARE(program.window.menuBar()->height(), app::kMenuBarHeight);
        const Snapshot after = snapshot(*program.form);
        QStringList differing;
        for (const auto& [name, place] : after) {
            const QString was = controls.count(name) != 0 ? controls.at(name) : QString();
            if (was != place)
                differing << name + QStringLiteral(": ") + place + QStringLiteral(" instead of ") +
                                 was;
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }

    // Every fold state of Sonavik, reached while enlarged, with the tone panel shown: each fits,
    // and leaving the view gives the window the fold states would give it anyway.
    void sonavikInEveryFoldState() {
        const char* folds[] = {"PtStor", "IndhyldStor", "MelodiStor", "FrekvensStor"};
        Snapshot unenlarged;
        {
            Program<sonavik::editor::SonavikWindow> program;
            program.form->setTonePanelShown(true);
            QVERIFY(QTest::qWaitForWindowExposed(&program.window));
            for (const char* fold : folds) {
                program.form->findChild<QPushButton*>(QString::fromLatin1(fold))->click();
                program.form->findChild<QPushButton*>(QString::fromLatin1(fold))->click();
            }
            program.form->findChild<QPushButton*>(QStringLiteral("MelodiStor"))->click();
            unenlarged = snapshot(*program.form);
        }
        Program<sonavik::editor::SonavikWindow> program;
        program.form->setTonePanelShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        program.projector->setOn(true);
        verifyEnlarged(*program.projector, program.window, *program.form);
        for (const char* fold : folds) {
            auto* button = program.form->findChild<QPushButton*>(QString::fromLatin1(fold));
            button->click();
            verifyEnlarged(*program.projector, program.window, *program.form);
            button->click();
        }
        program.form->findChild<QPushButton*>(QStringLiteral("MelodiStor"))->click();
        verifyEnlarged(*program.projector, program.window, *program.form);
        program.projector->setOn(false);
        const Snapshot after = snapshot(*program.form);
        QStringList differing;
        for (const auto& [name, place] : after) {
            if (unenlarged[name] != place)
                differing << name + QStringLiteral(": ") + place + QStringLiteral(" instead of ") +
                                 unenlarged[name];
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }

    // The tone panel hidden: the laid-out window alone fills the screen.
    void sonavikWithoutTheTonePanel() {
        Program<sonavik::editor::SonavikWindow> program;
        program.form->setTonePanelShown(false);
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        const QSize before = program.window.size();
        program.projector->setOn(true);
        verifyEnlarged(*program.projector, program.window, *program.form);
        // Shown and hidden again while enlarged: the view follows, and so does the window after.
        program.form->setTonePanelShown(true);
        verifyEnlarged(*program.projector, program.window, *program.form);
        program.form->setTonePanelShown(false);
        program.projector->setOn(false);
        QTRY_COMPARE(program.window.size(), before);
    }

    // Turned on and off while a sound plays: the sound is not stopped.
    void whileTheSoundPlays() {
        Program<sonavik::editor::SonavikWindow> program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        bool enlargedWhilePlaying = false;
        bool toggled = false;
        auto owned = std::make_unique<CheckingPlayer>([&] {
            // Once, in the first sound the window plays.
            if (std::exchange(toggled, true))
                return;
            program.projector->toggleAction()->trigger();
            enlargedWhilePlaying = program.projector->isOn();
        });
        CheckingPlayer* player = owned.get();
        program.form->form().setSoundPlayer(std::move(owned));
        program.form->findChild<QPushButton*>(QStringLiteral("BTTolvin"))->click();
        QTRY_VERIFY(player->plays > 0);
        QVERIFY(enlargedWhilePlaying);
        verifyEnlarged(*program.projector, program.window, *program.form);
        // And back while the next sound plays.
        bool backWhilePlaying = false;
        bool toggledBack = false;
        auto again = std::make_unique<CheckingPlayer>([&] {
            if (std::exchange(toggledBack, true))
                return;
            program.projector->toggleAction()->trigger();
            backWhilePlaying = !program.projector->isOn();
        });
        CheckingPlayer* second = again.get();
        const int firstStops = player->stops;
        program.form->form().setSoundPlayer(std::move(again));
        program.form->findChild<QPushButton*>(QStringLiteral("BTTolvin"))->click();
        QTRY_VERIFY(second->plays > 0);
        QVERIFY(backWhilePlaying);
        QCOMPARE(firstStops + second->stops, 0);
    }

    void highContrast() {
        Program<harmoval::TForm1> program;
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        const QColor window = program.form->palette().color(QPalette::Window);
        program.projector->setHighContrast(true);
        program.projector->setOn(true);
        QCOMPARE(program.form->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(program.form->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(program.form->palette().color(QPalette::ButtonText), QColor(Qt::white));
        program.projector->setOn(false);
        QCOMPARE(program.form->palette().color(QPalette::Window), window);
    }
};

QTEST_MAIN(ProjectorViewTest)
#include "projector_view_test.moc"
