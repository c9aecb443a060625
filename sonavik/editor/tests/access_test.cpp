// Sonavik's window for a pupil who works it with a screen reader and the keyboard alone: the
// accessible names of its controls, which follow the values they stand for, and keyboard-only
// walks that fold each box out and in, type a melody and play it, with no mouse event at all.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "gui/look.h"
#include "gui/testing/accessible_text.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/keys.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/tform1.h"

using gui::testing::accessibleDescription;
using gui::testing::accessibleName;
using gui::testing::key;
using gui::testing::tabTo;
using sonavik::editor::TForm1;

// Every test gets a new window from init, while the message recorder and the play counter are
// members that init resets. A test may therefore change sliders and fields without restoring them.
class AccessTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    int played_ = 0;

    template <typename T>
    T* find(const QString& name) const {
        // The pointer belongs to the window and is dead after cleanup.
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    void tabToNamed(const QString& objectName) {
        // Reaches the control by walking the focus with Tab instead of setting it directly, so the
        // tab order is tested along the way.
        tabTo([&](QWidget* w) { return w->objectName() == objectName; });
    }

  private slots:
    void initTestCase() {
        // The default locale has to be set before the first window is built, since a QLocale made
        // without arguments takes the default of that moment.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        gui::style::applyApplicationLook();
    }
    void init() {
        played_ = 0;
        messages_.clear();
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        // Stands in for the sound output: the bytes are ignored and only the number of plays is
        // counted.
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++played_; }));
        window_->show();
        window_->activateWindow();
        // Key tests need an active window, as focusWidget() is null without one. A failure here
        // keeps the test function from running.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // Destroys the window while messages_ is still alive; left to the member order, the recorder
    // would be destroyed first.
    void cleanup() { window_.reset(); }

    // ------------------------------------------------------------------ names

    void partialSlidersAreNamedByPartialAndRowWithTheirValues() {
        // A set drops duplicates, so two sliders with the same accessible name would leave 19
        // entries and fail the count below.
        QSet<QString> names;
        for (int k = 1; k <= 10; ++k) {
            for (int c = 1; c <= 2; ++c) {
                auto* slider = find<QScrollBar>(QStringLiteral("pt%1%2").arg(k).arg(c));
                names.insert(accessibleName(slider));
            }
        }
        QCOMPARE(names.size(), 20);
        auto* sine3 = find<QScrollBar>(QStringLiteral("pt31"));
        QCOMPARE(accessibleName(sine3), QStringLiteral("Deltone 3, sinus"));
        QCOMPARE(accessibleName(find<QScrollBar>(QStringLiteral("pt32"))),
                 QStringLiteral("Deltone 3, cosinus"));
        // The value follows the slider (a position stands for minus its value).
        sine3->setValue(-40);
        QCOMPARE(accessibleDescription(sine3), QStringLiteral("Værdi 40"));
        QCOMPARE(accessibleName(find<QLabel>(QStringLiteral("pl31"))),
                 QStringLiteral("Deltone 3, sinus: 40"));
        // Only the beginning is compared, which leaves the strength's number and its format free.
        QVERIFY(accessibleName(find<QLabel>(QStringLiteral("pl33")))
                    .startsWith(QStringLiteral("Deltone 3, styrke: ")));
    }

    void fieldsAreNamedByWhatTheyHold() {
        // The digits run together as tone and then column: EDToneT201 is tone 20, column 1.
        const std::pair<const char*, const char*> fields[] = {
            {"EdHyT1", "Attack-tid i ms"},
            {"edHyA1", "Sustain-niveau"},
            {"EDtoneF1", "Tone 1, frekvens i Hz"},
            {"EDToneT201", "Tone 20, starttid i ms"},
            {"EdModulationsdybde", "Modulationsdybde"},
        };
        for (const auto& [name, expected] : fields) {
            QCOMPARE(accessibleName(find<QLineEdit>(QString::fromLatin1(name))),
                     QString::fromUtf8(expected));
        }
        QCOMPARE(accessibleDescription(find<QPushButton>(QStringLiteral("IndhyldStor"))),
                 QStringLiteral("Indhyldningskurve"));
    }

    // ------------------------------------------------------------------ the keyboard alone

    void eachBoxFoldsOutAndInFromTheKeyboard_data() {
        // Each row runs the test once with init and cleanup around it, so a box left open by a
        // failure can't affect the next row.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("partials") << QStringLiteral("PtStor") << QStringLiteral("PtGB");
        QTest::newRow("envelope") << QStringLiteral("IndhyldStor") << QStringLiteral("IndhyldGB");
        QTest::newRow("melody") << QStringLiteral("MelodiStor") << QStringLiteral("MelodiGB");
        QTest::newRow("modulation")
            << QStringLiteral("FrekvensStor") << QStringLiteral("FrekvensGB");
    }
    void eachBoxFoldsOutAndInFromTheKeyboard() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        auto* fold = find<QPushButton>(button);
        // Caption and size are taken before the first key press, as the folded state that the
        // second press must restore exactly.
        const QString foldedCaption = fold->text();
        const QSize folded = find<QGroupBox>(box)->size();
        tabToNamed(button);
        key(Qt::Key_Space);
        QVERIFY(fold->text() != foldedCaption);
        QVERIFY(find<QGroupBox>(box)->size() != folded);
        // Walks to the button again, so the second press doesn't rely on the focus having stayed
        // there when the box changed size.
        tabToNamed(button);
        key(Qt::Key_Space);
        QCOMPARE(fold->text(), foldedCaption);
        QCOMPARE(find<QGroupBox>(box)->size(), folded);
    }

    void aMelodyIsTypedAndPlayedFromTheKeyboard() {
        const std::pair<const char*, const char*> typed[] = {
            {"EDtoneF1", "440"}, {"EDToneT11", "0"}, {"EDToneT14", "400"}};
        for (const auto& [name, text] : typed) {
            tabToNamed(QString::fromLatin1(name));
            // Selects what the field already holds, so that typing replaces it; otherwise "440"
            // would be added to the old text.
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        }
        tabToNamed(QStringLiteral("LydMS2"));
        key(Qt::Key_Space);
        // Keeps handling events for up to ten seconds until the count is 1, so the play need not
        // have happened when the key press returns.
        QTRY_COMPARE_WITH_TIMEOUT(played_, 1, 10000);
        // The state's arrays count tones from 1: EDtoneF1 lands in noteFreq[1], and EDToneT11 in
        // noteTimes[1][1].
        QCOMPARE(window_->state().noteFreq[1], 440.0);
        QCOMPARE(window_->state().noteTimes[1][1], 0);
        // Playing must not have raised a message either, which an entry refused with a message
        // would have done.
        QVERIFY(messages_.messages().empty());
    }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"
