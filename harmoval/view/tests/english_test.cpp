// Harmoval on a desktop that speaks English: the program's own choice of language, then every
// text the window shows, in every state a pupil can bring it to (both arrangements, every
// temperament and readout mode, a tone tuned by hand, every lesson step, the fixed C's message),
// compared against the Danish source texts of the translation: none may be left.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/command_line.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/untranslated.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

using harmoval::NodeShape;
using harmoval::TForm1;

class EnglishTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    gui::testing::DanishSources danish_{QStringLiteral(HS_TRANSLATION_SOURCE)};
    int checkedTexts_ = 0;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }

    // No text on screen, nor any message so far, is one of the Danish sources.
    void verifyNoDanish(const char* state) {
        QStringList texts = gui::testing::shownTexts(window_.get());
        for (const auto& message : messages_.messages())
            texts << message.text;
        for (const QString& text : texts) {
            const QString source = danish_.match(text);
            QVERIFY2(source.isEmpty(),
                     qPrintable(QStringLiteral("%1: \"%2\" is Danish (\"%3\")")
                                    .arg(QString::fromLatin1(state), text, source)));
        }
        checkedTexts_ += static_cast<int>(texts.size());
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY2(danish_.size() > 50, "the translation's sources were not read");
        // The language as the program chooses it: the test runs with LANG=en_US.UTF-8.
        QVERIFY(!app::userReadsDanish());
        app::ProgramText program;
        program.englishTranslation = QStringLiteral(":/translations/harmoval_en.qm");
        QVERIFY(app::installUserLanguage(program));
    }

    void init() {
        messages_.clear();
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTRY_COMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                     QStringLiteral("show in CHROMATIC order"));
    }
    void cleanup() { window_.reset(); }

    void theWindowSpeaksEnglishInEveryState() {
        QVERIFY(window_->windowTitle().startsWith(QStringLiteral("Harmoval: Listen to major")));
        verifyNoDanish("start-up");
        click(QStringLiteral("kromkvint"));
        QCOMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                 QStringLiteral("show in FIFTHS order"));
        verifyNoDanish("chromatic arrangement");
        for (const char* preset : {"pyt", "ren", "praet", "tolvin", "werck1", "werck3", "lige"}) {
            click(QString::fromLatin1(preset));
            verifyNoDanish(preset);
        }
        for (const char* mode : {"rbCent", "rbterts", "rbkvint", "rbFre"}) {
            click(QString::fromLatin1(mode));
            verifyNoDanish(mode);
        }
        // A tone tuned by hand.
        NodeShape* e = find<NodeShape>(QStringLiteral("knap11"));
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(12, 8));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(find<QLabel>(QStringLiteral("lbStemning"))->text(),
                 QStringLiteral("Your Own Tuning!"));
        verifyNoDanish("tuned by hand");
        // The fixed C explains itself.
        QTest::mousePress(find<NodeShape>(QStringLiteral("knap10")), Qt::LeftButton, {},
                          QPoint(12, 8));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        verifyNoDanish("the fixed C's message");
    }

    void everyLessonStepSpeaksEnglish_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("triad") << QStringLiteral("BitBtn1");
        QTest::newRow("chorale") << QStringLiteral("BitBtn2");
        QTest::newRow("jazz chorale") << QStringLiteral("BitBtn3");
    }
    void everyLessonStepSpeaksEnglish() {
        QFETCH(QString, button);
        auto* timer = find<QTimer>(QStringLiteral("Timer3"));
        QStringList lines;
        // After the lesson's own handler: what each step shows.
        connect(timer, &QTimer::timeout, this, [&] {
            lines << find<QLabel>(QStringLiteral("DuHoer"))->text();
            verifyNoDanish("a lesson step");
        });
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 20000);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.first().contains(QStringLiteral("major")), qPrintable(lines.first()));
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
