// Sonavik on a desktop that speaks English: the program's own choice of language, then every text
// the window shows in every layout state, with both modulation views, and its messages for a
// wrong field and a wrong data line, compared against the Danish source texts of the translation:
// none may be left.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/command_line.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/untranslated.h"
#include "sonavik/editor/tform1.h"

using sonavik::editor::TForm1;

class EnglishTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    gui::testing::DanishSources danish_{QStringLiteral(HS_TRANSLATION_SOURCE)};
    int played_ = 0;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    void click(const QString& name) {
        QWidget* w = find<QWidget>(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    void verifyNoDanish(const QString& state) {
        QStringList texts = gui::testing::shownTexts(window_.get());
        for (const auto& message : messages_.messages())
            texts << message.text;
        for (const QString& text : texts) {
            const QString source = danish_.match(text);
            QVERIFY2(source.isEmpty(),
                     qPrintable(
                         QStringLiteral("%1: \"%2\" is Danish (\"%3\")").arg(state, text, source)));
        }
    }

  private slots:
    void initTestCase() {
        gui::style::applyApplicationLook();
        QVERIFY2(danish_.size() > 50, "the translation's sources were not read");
        QVERIFY(!app::userReadsDanish());  // the test runs with LANG=en_US.UTF-8
        app::ProgramText program;
        program.englishTranslation = QStringLiteral(":/translations/sonavik_en.qm");
        QVERIFY(app::installUserLanguage(program));
    }
    void init() {
        played_ = 0;
        messages_.clear();
        window_ = std::make_unique<TForm1>();
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++played_; }));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void theWindowSpeaksEnglishInEveryLayoutState() {
        QCOMPARE(find<QPushButton>(QStringLiteral("PtStor"))->text(), QStringLiteral("Unfold!"));
        verifyNoDanish(QStringLiteral("all folded in"));
        for (const char* fold : {"PtStor", "IndhyldStor", "MelodiStor", "FrekvensStor"}) {
            const QString button = QString::fromLatin1(fold);
            click(button);
            QCOMPARE(find<QPushButton>(button)->text(), QStringLiteral("Fold in!"));
            verifyNoDanish(button + QStringLiteral(" folded out"));
            if (button == QStringLiteral("FrekvensStor")) {
                // The other modulation view, and back: the caption still tells the view.
                click(QStringLiteral("btFS"));
                QCOMPARE(find<QGroupBox>(QStringLiteral("FrekvensGB"))->title(),
                         QStringLiteral("OVERTONE frequency modulation"));
                verifyNoDanish(QStringLiteral("overtone modulation"));
                click(QStringLiteral("btFS"));
                QCOMPARE(find<QGroupBox>(QStringLiteral("FrekvensGB"))->title(),
                         QStringLiteral("VIBRATO frequency modulation"));
            }
            click(button);
            QCOMPARE(find<QPushButton>(button)->text(), QStringLiteral("Unfold!"));
        }
    }

    void theMessagesSpeakEnglish() {
        // A wrong data line, then one without its brace.
        auto* line = find<QLineEdit>(QStringLiteral("datafelt"));
        line->setText(QStringLiteral("{1,2,x}"));
        click(QStringLiteral("DataInd"));
        line->setText(QStringLiteral("1,2"));
        click(QStringLiteral("DataInd"));
        // A start time that is no whole number, and a modulation depth that is no number.
        find<QLineEdit>(QStringLiteral("EDToneT11"))->setText(QStringLiteral("12a"));
        click(QStringLiteral("LydMS2"));
        find<QLineEdit>(QStringLiteral("EDToneT11"))->setText(QStringLiteral("0"));
        find<QLineEdit>(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("0,5x"));
        click(QStringLiteral("LydMS2"));
        // The line without its brace is told so, and then that it could not be read.
        QCOMPARE(messages_.messages().size(), std::size_t{5});
        QVERIFY2(messages_.messages()[3].text.startsWith(
                     QStringLiteral("The start time of note 1 must be a whole number: \"12a\"")),
                 qPrintable(messages_.messages()[3].text));
        QVERIFY2(messages_.messages()[4].text.startsWith(
                     QStringLiteral("The modulation depth must be a number")),
                 qPrintable(messages_.messages()[4].text));
        verifyNoDanish(QStringLiteral("messages"));
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
