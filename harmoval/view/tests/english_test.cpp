// Harmoval on a desktop that speaks English: the program's own choice of language, then every
// text the window shows, in every state a pupil can bring it to (both arrangements, every
// temperament and readout mode, a tone tuned by hand, every lesson step, the fixed C's message),
// then the program as it runs, in its desktop window: its menus, the comparison lines of the
// tooltips, the listening test through ten rounds, the file dialogs and every kind of file
// message; compared against the Danish source texts of the translation: none may be left.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/command_line.h"
#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/untranslated.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/tform1.h"
#include "harmoval/view/tuning_file.h"

using harmoval::NodeShape;
using harmoval::TForm1;

class EnglishTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    gui::testing::DanishSources danish_{QStringLiteral(HS_TRANSLATION_SOURCE)};
    int checkedTexts_ = 0;
    // The program in its desktop window (then window_ is its form), with the texts its dialogs
    // were given.
    std::unique_ptr<app::ProgramWindow> shell_;
    QStringList asked_;
    QString savePath_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }

    // No text on screen, nor any message so far, is one of the Danish sources.
    void verifyNoDanish(const char* state) {
        QStringList texts;
        if (shell_) {
            texts << gui::testing::shownTexts(shell_.get())
                  << gui::testing::menuTexts(shell_->menuBar()) << asked_;
            if (window_->earTraining().listeningTest().isVisible())
                texts << gui::testing::shownTexts(&window_->earTraining().listeningTest());
        } else {
            texts << gui::testing::shownTexts(window_.get());
        }
        for (const auto& message : messages_.messages())
            texts << message.title << message.text;
        for (const QString& text : texts) {
            // A text composed of several, one of them left in Danish, shows its letters.
            static const QRegularExpression danishLetters(QStringLiteral("[æøåÆØÅ]"));
            QVERIFY2(
                !text.contains(danishLetters),
                qPrintable(
                    QStringLiteral("%1: \"%2\" is Danish").arg(QString::fromLatin1(state), text)));
            const QString source = danish_.match(text);
            QVERIFY2(source.isEmpty(),
                     qPrintable(QStringLiteral("%1: \"%2\" is Danish (\"%3\")")
                                    .arg(QString::fromLatin1(state), text, source)));
        }
        checkedTexts_ += static_cast<int>(texts.size());
    }

    // The program as main() shows it: the window in its desktop window with the menus it adds, its
    // file dialogs answered from savePath_.
    void openProgram() {
        TForm1* form = window_.release();
        form->hide();
        shell_ = std::make_unique<app::ProgramWindow>(form);
        window_.reset(form);
        form->addMenus(*shell_);
        const auto open = [this](const QString& caption, const QString& filter) {
            asked_ << caption << filter;
            return QString();
        };
        const auto save = [this](const QString& caption, const QString& suggested,
                                 const QString& filter) {
            asked_ << caption << suggested << filter;
            return savePath_;
        };
        form->tuningFile()->menu().setDialogs(open, save);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }
    QStringList menuCaptions() const {
        QStringList captions;
        for (const QAction* action : shell_->menuBar()->actions())
            captions << action->text();
        return captions;
    }
    template <typename T>
    T* inTest(const char* name) const {
        return gui::testing::findOrFail<T>(&window_->earTraining().listeningTest(),
                                           QString::fromLatin1(name));
    }

  private slots:
    void initTestCase() {
        // The recent files kept apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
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
    void cleanup() {
        // The desktop window owns the form once it has one.
        if (shell_)
            (void)window_.release();
        shell_.reset();
        window_.reset();
        asked_.clear();
        savePath_.clear();
    }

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

    void theMenusAndTheComparisonSpeakEnglish() {
        openProgram();
        QCOMPARE(menuCaptions(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                              QStringLiteral("&Listen"), QStringLiteral("&Help")}));
        const QStringList menus = gui::testing::menuTexts(shell_->menuBar());
        for (const char* entry :
             {"&Import tuning…", "Recent &files", "&Export tuning…", "Save &sound as WAV…", "&Quit",
              "&Listening test…", "&Hold the chord", "&Compare with", "Pythagorean", "Just", "None",
              "Stop the sound", "&About Harmoval …"})
            QVERIFY2(menus.contains(QString::fromUtf8(entry)), entry);
        verifyNoDanish("the menus");
        // Compared with just intonation, every node's tooltip ends in the difference.
        auto* compare = shell_->findChild<QMenu*>(QStringLiteral("mnuSammenlign"));
        QVERIFY(compare != nullptr);
        compare->actions()[1]->trigger();
        const QString tip = find<NodeShape>(QStringLiteral("knap11"))->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("\nCompared with Just intonation: ")),
                 qPrintable(tip));
        verifyNoDanish("compared with just intonation");
    }

    void theListeningTestSpeaksEnglish() {
        openProgram();
        QMenu* listen = shell_->menu(QStringLiteral("&Listen"));
        listen->actions()[0]->trigger();
        harmoval::ListeningTestWindow& test = window_->earTraining().listeningTest();
        QVERIFY(test.isVisible());
        QCOMPARE(test.windowTitle(), QStringLiteral("Listening test"));
        verifyNoDanish("the listening test opened");
        // The start-up tuning's fifths are pure: the test says so before a round.
        QTest::mouseClick(inTest<QRadioButton>("rbKvint"), Qt::LeftButton);
        QCOMPARE(inTest<QLabel>("lbStatus")->text(),
                 QStringLiteral("In this tuning the fifth in C is pure, so A and B sound the same. "
                                "Choose another tuning, key or test."));
        verifyNoDanish("a pure fifth");
        QTest::mouseClick(inTest<QRadioButton>("rbTreklang"), Qt::LeftButton);
        test.setSeed(2024);
        for (int round = 1; round <= 10; ++round) {
            QTest::mouseClick(inTest<QPushButton>("btNyRunde"), Qt::LeftButton);
            verifyNoDanish("a round played");
            QTest::keyClick(&test, round % 3 == 0 ? Qt::Key_B : Qt::Key_A);
            verifyNoDanish("a round answered");
        }
        QVERIFY2(inTest<QLabel>("lbPoint")->text().endsWith(QStringLiteral(" of 10 right")),
                 qPrintable(inTest<QLabel>("lbPoint")->text()));
        QVERIFY2(inTest<QLabel>("lbGaet")->text().startsWith(
                     QStringLiteral("Guessing gets this many right")),
                 qPrintable(inTest<QLabel>("lbGaet")->text()));
        const QStringList answer = inTest<QLabel>("lbSvar")->text().split(QLatin1Char('\n'));
        QCOMPARE(answer.size(), 3);
        // The verdict is composed of two texts, so it is compared whole.
        const QStringList verdicts{
            QStringLiteral("Right! X was A, the pure one."),
            QStringLiteral("Right! X was B, the tempered one."),
            QStringLiteral("Wrong. X was A, the pure one."),
            QStringLiteral("Wrong. X was B, the tempered one."),
        };
        QVERIFY2(verdicts.contains(answer[0]), qPrintable(answer[0]));
        QVERIFY2(answer[1].startsWith(QStringLiteral("The third C–E: ")), qPrintable(answer[1]));
        QVERIFY2(answer[2].endsWith(QStringLiteral(" beats per second")), qPrintable(answer[2]));
    }

    // English names B♭ and B what Danish calls Bb and H: on the lattice, in the key buttons'
    // names, in what a lesson says.
    void theNoteNamesAreEnglish() {
        openProgram();
        QStringList names;
        for (int c = 1; c <= 13; ++c)
            names << find<QLabel>(QStringLiteral("na%1").arg(c))->text();
        QVERIFY2(names.contains(QStringLiteral("B")) && names.contains(QStringLiteral("B♭")),
                 qPrintable(names.join(' ')));
        QVERIFY(!names.contains(QStringLiteral("H")) && !names.contains(QStringLiteral("Bb")));
        for (int c = 1; c < 13; ++c) {
            QCOMPARE(find<QWidget>(QStringLiteral("sp%1").arg(c))->accessibleName(),
                     QStringLiteral("Key %1").arg(names[c - 1]));
        }
        verifyNoDanish("note names");
    }

    void theTuningFileSpeaksEnglish() {
        openProgram();
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        harmoval::TuningFile& file = *window_->tuningFile();
        // The About box.
        // (After the guide and "What's this?" in the help menu.)
        shell_->findChild<QAction*>(QStringLiteral("om"))->trigger();
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QVERIFY(messages_.messages()[0].text.startsWith(QStringLiteral("Harmoval, version ")));
        QCOMPARE(messages_.messages()[0].title, QStringLiteral("About Harmoval"));
        QVERIFY(messages_.messages()[0].text.contains(
            QStringLiteral("under the terms of the GNU General Public License")));
        QVERIFY(messages_.messages()[0].text.contains(QStringLiteral("GPL-3.0-or-later")));
        // A missing file, then a scale whose count of notes is no number.
        QVERIFY(!file.importFrom(dir.filePath(QStringLiteral("mangler.scl"))));
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("“mangler.scl” cannot be opened: the file does not exist."));
        QFile scale(dir.filePath(QStringLiteral("tolv.scl")));
        QVERIFY(scale.open(QIODevice::WriteOnly));
        scale.write("! tolv.scl\nEn stemning\ntolv\n");
        scale.close();
        QVERIFY(!file.importFrom(scale.fileName()));
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("“tolv.scl” cannot be used as a tuning: line 3: \"tolv\" is not "
                                "a number of notes. The tuning is unchanged."));
        // No sound yet to save; the dialogs; an export to a folder that does not exist.
        file.saveSoundChosen();
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("No sound has been played yet. Play a triad or a chorale first."));
        file.importChosen();
        savePath_ = dir.filePath(QStringLiteral("ingen/stemning.scl"));
        file.exportChosen();
        QVERIFY2(messages_.messages().back().text.startsWith(QStringLiteral(
                     "“stemning.scl” could not be saved: the folder does not exist")),
                 qPrintable(messages_.messages().back().text));
        QVERIFY(asked_.contains(QStringLiteral("Import tuning")));
        QVERIFY(asked_.contains(QStringLiteral("Scala scales (*.scl *.kbm)")));
        // The export starts from the tuning's name, in English.
        QVERIFY(asked_.contains(QStringLiteral("pythagorean-tuning.scl")));
        QCOMPARE(messages_.messages().size(), std::size_t{5});
        verifyNoDanish("file dialogs and messages");
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
