// Sonavik on a desktop that speaks English: the program's own choice of language, then every text
// the window shows in every layout state, with both modulation views, and its messages for a
// wrong field and a wrong data line; then the program as it runs, in its desktop window: the
// menus, the tone panel and the progress caption, the file dialogs, the question before changes
// are lost and every kind of file message. All compared against the Danish source texts of the
// translation: none may be left.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/command_line.h"
#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/untranslated.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/editor/tone_panel.h"

using sonavik::editor::SonavikWindow;
using sonavik::editor::TForm1;

class EnglishTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    gui::testing::DanishSources danish_{QStringLiteral(HS_TRANSLATION_SOURCE)};
    int played_ = 0;
    // The program in its desktop window, with the texts its dialogs and questions were given.
    std::unique_ptr<app::ProgramWindow> shell_;
    SonavikWindow* program_ = nullptr;
    QStringList asked_;
    QString savePath_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    void click(const QString& name) {
        QWidget* w = find<QWidget>(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    void verifyNoDanish(const QString& state) {
        QStringList texts = shell_ ? gui::testing::shownTexts(shell_.get()) +
                                         gui::testing::menuTexts(shell_->menuBar()) + asked_
                                   : gui::testing::shownTexts(window_.get());
        for (const auto& message : messages_.messages())
            texts << message.title << message.text;
        for (const QString& text : texts) {
            // A text composed of several, one of them left in Danish, shows its letters.
            static const QRegularExpression danishLetters(QStringLiteral("[æøåÆØÅ]"));
            QVERIFY2(!text.contains(danishLetters),
                     qPrintable(QStringLiteral("%1: \"%2\" is Danish").arg(state, text)));
            const QString source = danish_.match(text);
            QVERIFY2(source.isEmpty(),
                     qPrintable(
                         QStringLiteral("%1: \"%2\" is Danish (\"%3\")").arg(state, text, source)));
        }
    }

    // The program as main() shows it: the window in its desktop window with the menus it adds,
    // its questions answered "&Annullér" and its file dialogs answered from savePath_.
    void openProgram() {
        window_.reset();
        messages_.clear();
        program_ = new SonavikWindow;
        shell_ = std::make_unique<app::ProgramWindow>(program_);
        program_->addMenus(*shell_);
        TForm1& form = program_->form();
        messages_.attach(form.messages());
        const auto answer = [this](const QString&, const QString& text,
                                   const QStringList& answers) {
            asked_ << text << answers;
            return 2;
        };
        form.messages().setAnswerer(answer);
        const auto open = [this](const QString& caption, const QString& filter) {
            asked_ << caption << filter;
            return QString();
        };
        const auto save = [this](const QString& caption, const QString& suggested,
                                 const QString& filter) {
            asked_ << caption << suggested << filter;
            return savePath_;
        };
        form.instrumentFile()->menu().setDialogs(open, save);
        form.setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++played_; }));
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
    }
    QStringList menuCaptions() const {
        QStringList captions;
        for (const QAction* action : shell_->menuBar()->actions())
            captions << action->text();
        return captions;
    }
    void trigger(const QString& menu, int entry) {
        const QList<QAction*> actions = shell_->menu(menu)->actions();
        QVERIFY(entry < actions.size());
        actions[entry]->trigger();
    }

  private slots:
    void initTestCase() {
        // The panel's shown state and the recent files, kept apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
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
    void cleanup() {
        window_.reset();
        shell_.reset();
        program_ = nullptr;
        asked_.clear();
        savePath_.clear();
    }

    void theWindowSpeaksEnglishInEveryLayoutState() {
        QCOMPARE(find<QPushButton>(QStringLiteral("PtStor"))->text(), QStringLiteral("Unfold!"));
        verifyNoDanish(QStringLiteral("all folded in"));
        for (const char* fold : {"PtStor", "IndhyldStor", "MelodiStor", "FrekvensStor"}) {
            const QString button = QString::fromLatin1(fold);
            click(button);
            QCOMPARE(find<QPushButton>(button)->text(), QStringLiteral("Fold up!"));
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

    void emptyAndOutOfRangeFieldsAreToldInEnglish_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty whole number")
            << "EDToneT11"
            << ""
            << "The start time of note 1 must be a whole number, but the field is empty.";
        QTest::newRow("empty number")
            << "EdModulationsdybde"
            << " "
            << "The modulation depth must be a number, but the field is empty.";
        QTest::newRow("too large")
            << "EDToneT11"
            << "99999999999"
            << "The start time of note 1 must be a whole number from -2147483648 to 2147483647: "
               "\"99999999999\" is too large.";
        QTest::newRow("too small")
            << "EDToneT11"
            << "-99999999999"
            << "The start time of note 1 must be a whole number from -2147483648 to 2147483647: "
               "\"-99999999999\" is too small.";
    }
    void emptyAndOutOfRangeFieldsAreToldInEnglish() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        find<QLineEdit>(field)->setText(typed);
        click(QStringLiteral("LydMS2"));
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QCOMPARE(messages_.messages()[0].text, message);
        verifyNoDanish(QString::fromLatin1(QTest::currentDataTag()));
    }

    void theMenusAndTheTonePanelSpeakEnglish() {
        openProgram();
        QCOMPARE(menuCaptions(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                              QStringLiteral("&Sound"), QStringLiteral("&View"),
                                              QStringLiteral("&Help")}));
        const QStringList menus = gui::testing::menuTexts(shell_->menuBar());
        for (const char* entry :
             {"&Open…", "Recent &files", "&Save", "Save &as…", "Save &sound as WAV…", "&Quit",
              "Stop the sound", "Sound", "&About Sonavik …"})
            QVERIFY2(menus.contains(QString::fromUtf8(entry)), entry);
        QCOMPARE(program_->tonePanel().title(), QStringLiteral("Sound"));
        // The pictures' descriptions: the core's text, then the panel's own.
        const auto description = [this](const char* name) {
            QWidget* w = program_->findChild<QWidget*>(QString::fromLatin1(name));
            return w != nullptr ? w->accessibleDescription() : QString();
        };
        QVERIFY2(description("LydBoelgeform").startsWith(QStringLiteral("Waveform: ")),
                 qPrintable(description("LydBoelgeform")));
        QVERIFY2(description("LydSpektrum").startsWith(QStringLiteral("Spectrum: partial 1 ")),
                 qPrintable(description("LydSpektrum")));
        QVERIFY2(description("LydSpektrum").contains(QStringLiteral(". Chosen: partial ")),
                 qPrintable(description("LydSpektrum")));
        QVERIFY2(description("LydMelodi").startsWith(QStringLiteral("Melody: ")),
                 qPrintable(description("LydMelodi")));
        verifyNoDanish(QStringLiteral("the program at start-up"));
        // Twenty notes: partials of the highest lie over half the sample rate.
        program_->form().findChild<QScrollBar*>(QStringLiteral("SBAntalToner"))->setValue(1);
        QVERIFY2(program_->tonePanel().warning().startsWith(
                     QStringLiteral("Partial 6–10 of note 17 (1100 Hz) lies above 5512")),
                 qPrintable(program_->tonePanel().warning()));
        verifyNoDanish(QStringLiteral("the half-rate warning"));
        QCOMPARE(TForm1::progressCaption(42),
                 QStringLiteral("Computing the sound ... 42 % (Esc stops)"));
    }

    void theFileDialogsQuestionsAndMessagesSpeakEnglish() {
        openProgram();
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&dir](const char* name, const QByteArray& bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write a test file");
            return file.fileName();
        };
        sonavik::editor::InstrumentFile& file = *program_->form().instrumentFile();
        // The About box.
        // (After the guide and "What's this?" in the help menu.)
        shell_->findChild<QAction*>(QStringLiteral("om"))->trigger();
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QVERIFY(messages_.messages()[0].text.startsWith(QStringLiteral("Sonavik, version ")));
        QCOMPARE(messages_.messages()[0].title, QStringLiteral("About Sonavik"));
        QVERIFY(messages_.messages()[0].text.contains(
            QStringLiteral("under the terms of the GNU General Public License")));
        QVERIFY(messages_.messages()[0].text.contains(QStringLiteral("GPL-3.0-or-later")));
        // A file that is missing, a folder, one that is no Sonavik file, a wrong field and one
        // that is cut short.
        QVERIFY(!file.open(dir.filePath(QStringLiteral("mangler.sonavik"))));
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("“mangler.sonavik” cannot be opened: the file does not exist."));
        QVERIFY(!file.open(dir.path()));
        QVERIFY(!file.open(write("tekst.sonavik", "Dette er ikke en Sonavik-fil\n")));
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("“tekst.sonavik” cannot be opened: line 1: the file does not "
                                "begin with \"Sonavik-instrument\" and is not a Sonavik file."));
        QVERIFY(!file.open(write("felt.sonavik", "Sonavik-instrument 1\nsamplerate=elleve\n")));
        QCOMPARE(messages_.messages().back().text,
                 QStringLiteral("“felt.sonavik” cannot be opened: line 2: the field "
                                "\"samplerate\": \"elleve\" is not a whole number."));
        QVERIFY(!file.open(write("kort.sonavik", "Sonavik-instrument 1\nsamplerate=11025")));
        // The dialogs' captions and filters; a save to a folder that does not exist.
        file.openChosen();
        savePath_ = dir.filePath(QStringLiteral("ingen/mappe.sonavik"));
        QVERIFY(!file.saveAs());
        QVERIFY2(messages_.messages().back().text.startsWith(
                     QStringLiteral("“mappe.sonavik” could not be saved: ")),
                 qPrintable(messages_.messages().back().text));
        savePath_.clear();
        file.saveMelodyAsWav();
        // The question before changes are lost.
        program_->form()
            .findChild<QLineEdit*>(QStringLiteral("EdModulationsdybde"))
            ->setText(QStringLiteral("7"));
        QVERIFY(!file.mayDiscardChanges());
        QVERIFY(asked_.contains(QStringLiteral("Open")));
        QVERIFY(asked_.contains(QStringLiteral("Sonavik files (*.sonavik)")));
        QVERIFY(asked_.contains(QStringLiteral("sonavik-melody.wav")));
        QVERIFY(asked_.contains(QStringLiteral(
            "There are changes in “Untitled” that are not saved. Do you want to save them?")));
        QVERIFY(asked_.contains(QStringLiteral("&Discard")));
        QCOMPARE(messages_.messages().size(), std::size_t{7});
        verifyNoDanish(QStringLiteral("file dialogs and messages"));
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
