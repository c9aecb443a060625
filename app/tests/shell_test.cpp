/*
 * Checks the parts the programs share around their windows: where settings are stored and moved
 * from, how a shown name becomes a file name, the About box, and Qt's own file dialog in Danish.
 * Before each test a new temporary folder becomes the place for user settings, so no stored value
 * passes from one test to the next. A test that uses settings first names the program, since a
 * plain QSettings object finds its file by that name. The dialog test comes last and installs a
 * translation for the whole application, so a test that expects Qt's English texts has to run
 * before it.
 */
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "app/command_line.h"
#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/settings.h"
#include "gui/messages.h"
#include "gui/testing/message_recorder.h"

namespace {

// Creates the folders on the way, since the settings folders do not exist in a new temporary
// folder. A failure or a short write ends the whole run, because a failed QVERIFY in a helper
// would only return from the helper.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Searches all descendants, not just direct children, and returns the texts with their mnemonic
// ampersands, so callers must look for "File &name:" and not "File name:".
QStringList texts(const QWidget& dialog) {
    QStringList found;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        found << button->text();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        found << label->text();
    return found;
}

}  // namespace

// What both programs are on the desktop besides their windows: where their settings live, the
// About box, and Qt's own dialogs in the user's language.
class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Assigning a new folder deletes the previous test's folder and the files in it.
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        // The path applies only to QSettings objects made afterwards, so it has to be set before a
        // test creates one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_->path());
    }

    // Both programs share one folder, but each has its own file in it.
    void settingsLiveInThePairsFolder() {
        app::nameSettings(QStringLiteral("harmoval"));
        QCOMPARE(QSettings().fileName(), config_->filePath("harmoval-sonavik/harmoval.conf"));
        app::nameSettings(QStringLiteral("sonavik"));
        QCOMPARE(QSettings().fileName(), config_->filePath("harmoval-sonavik/sonavik.conf"));
    }

    void earlierSettingsAreMovedOverOnce() {
        app::nameSettings(QStringLiteral("sonavik"));
        // "Unknown Organization" is the folder Qt itself uses when a program has set no
        // organization name.
        const QString recent = config_->filePath("Unknown Organization/Sonavik.conf");
        const QString panel = config_->filePath("Sonavik/Sonavik.conf");
        const QString someoneElses = config_->filePath("Unknown Organization/Andet.conf");
        // Keys under [General] are read without a group prefix, and QSettings reads an unquoted
        // comma-separated value as a list, hence the two paths expected below.
        writeFile(recent, "[General]\nseneste-filer=/a.sonavik, /b.sonavik\n");
        // Andet/Navn is also set in the new settings, to "ny", so this file brings one key to move
        // and one that must give way.
        writeFile(panel, "[Vis]\nLyden=false\n[Andet]\nNavn=gammel\n");
        writeFile(someoneElses, "[General]\nx=1\n");
        // Set since the move could have happened: never overwritten by an old value.
        QSettings().setValue(QStringLiteral("Andet/Navn"), QStringLiteral("ny"));
        QSettings().sync();

        // The result counts files moved, not keys: two of the three exist, and the missing one is
        // passed over without failing.
        QCOMPARE(app::moveEarlierSettings({QStringLiteral("Unknown Organization/Sonavik.conf"),
                                           QStringLiteral("Sonavik/Sonavik.conf"),
                                           QStringLiteral("Mangler/Mangler.conf")}),
                 2);
        const QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("seneste-filer")).toStringList(),
                 (QStringList{"/a.sonavik", "/b.sonavik"}));
        QCOMPARE(settings.value(QStringLiteral("Vis/Lyden")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("Andet/Navn")).toString(), QStringLiteral("ny"));
        // The old files are gone, an emptied folder with them; another program's file stays.
        QVERIFY(!QFile::exists(recent));
        QVERIFY(!QFile::exists(panel));
        // This folder held only the moved file, whereas "Unknown Organization" still holds
        // Andet.conf and so has to stay.
        QVERIFY(!QDir(config_->filePath("Sonavik")).exists());
        QVERIFY(QFile::exists(someoneElses));
        // Once: a second start finds nothing to move.
        QCOMPARE(app::moveEarlierSettings({QStringLiteral("Unknown Organization/Sonavik.conf"),
                                           QStringLiteral("Sonavik/Sonavik.conf")}),
                 0);
    }

    void fileNamesAreMadeOfWhatTheWindowShows() {
        // Letters become lower case, æ, ø and å become ae, oe and aa, and other accents are
        // dropped. A run of other characters gives one hyphen, and none at either end: "Équal
        // temperament / 12" becomes "equal-temperament-12". When nothing is left, the reserve name
        // is used.
        const struct {
            const char* text;
            const char* name;
        } cases[] = {
            {"Werckmeister-III", "werckmeister-iii"},
            {"Pythagoræisk stemning", "pythagoraeisk-stemning"},
            {"\"Wohltemperierte\" ", "wohltemperierte"},
            {"Din Egen Stemning!", "din-egen-stemning"},
            {"Blåbærgrød på Ærø", "blaabaergroed-paa-aeroe"},
            {"Équal  temperament / 12", "equal-temperament-12"},
            {"!!!", "reserve"},
            {"", "reserve"},
        };
        for (const auto& c : cases) {
            QCOMPARE(app::fileNameFor(QString::fromUtf8(c.text), QStringLiteral("reserve")),
                     QString::fromUtf8(c.name));
        }
    }

    void theAboutBoxIsTitledWithTheProgramAndNamesItsLicence() {
        app::nameSettings(QStringLiteral("harmoval"));
        app::ProgramWindow window(new QWidget);
        // This title differs from the program's name on purpose, so that the checks can tell the
        // About box's own title from the one ordinary messages carry.
        gui::Messages messages(&window, QStringLiteral("Radadiduda1"));
        gui::testing::MessageRecorder recorder;
        recorder.attach(messages);
        app::FileMenu menu(window, messages,
                           {QStringLiteral("Harmoval"), QStringLiteral("Formål.")});
        menu.finish();
        QAction* about = window.findChild<QAction*>(QStringLiteral("om"));
        QVERIFY(about != nullptr);
        QCOMPARE(about->text(), QStringLiteral("&Om Harmoval …"));
        about->trigger();
        QCOMPARE(recorder.messages().size(), std::size_t{1});
        QCOMPARE(recorder.messages()[0].title, QStringLiteral("Om Harmoval"));
        const QString text = recorder.messages()[0].text;
        // The text opens with the name and version, then a blank line and the purpose that was
        // handed to the file menu.
        QVERIFY(text.startsWith(QStringLiteral("Harmoval, version ") + app::version() +
                                QStringLiteral("\n\nFormål.")));
        QVERIFY(text.contains(QStringLiteral("GNU General Public License, version 3 eller")));
        QVERIFY(text.contains(QStringLiteral("Licens: GPL-3.0-or-later")));
        // The program's own messages keep their title.
        messages.show(QStringLiteral("Besked"));
        QCOMPARE(recorder.messages()[1].title, QStringLiteral("Radadiduda1"));
    }

    // Qt's file dialog as the programs open it, before and after Qt's Danish is installed: the
    // labels and buttons in the user's language, the columns wide enough for what they show, the
    // dialog inside a school laptop's screen.
    void qtsOwnDialogsSpeakTheUsersLanguage() {
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The only file in the folder, so the list must reach exactly one row, and its size column
        // has a known text, "162 bytes".
        writeFile(folder.filePath("lille.scl"), QByteArray(162, 'x'));
        const auto open = [&](QFileDialog::AcceptMode mode) {
            auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Gem"),
                                                        folder.path(), QStringLiteral("(*.scl)"));
            // A native dialog has no Qt child widgets to search, so its labels, buttons and
            // columns could not be checked.
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setAcceptMode(mode);
            dialog->setViewMode(QFileDialog::Detail);
            app::fitFileDialog(*dialog);
            dialog->show();
            return dialog;
        };
        {
            // This dialog must be made before the translation is installed, and the block closes
            // it before the Danish ones open.
            const auto english = open(QFileDialog::AcceptSave);
            QVERIFY(texts(*english).contains(QStringLiteral("Cancel")));
            QVERIFY(texts(*english).contains(QStringLiteral("File &name:")));
        }
        QVERIFY2(app::installQtTranslation(QLocale::Danish),
                 "Qt's Danish translation is missing (qt6-translations-l10n)");
        for (const auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
            const auto dialog = open(mode);
            const QStringList shown = texts(*dialog);
            QVERIFY2(shown.contains(QStringLiteral("Annuller")), qPrintable(shown.join('|')));
            QVERIFY(shown.contains(QStringLiteral("&Filnavn:")));
            QVERIFY(shown.contains(QStringLiteral("Kig i:")));
            QVERIFY(shown.contains(mode == QFileDialog::AcceptSave ? QStringLiteral("&Gem")
                                                                   : QStringLiteral("&Åbn")));
            // The dialog's size is laid from the screen's corner, so only its size counts, not
            // where the window system put it.
            QVERIFY(QRect(0, 0, 1366, 768).contains(QRect(QPoint(0, 0), dialog->size())));
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view != nullptr);
            // The file system model reads the folder in the background, so the row may appear only
            // after the dialog is shown.
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
            // Each cell of the one file's row holds its whole text ("162 bytes", not "162…tes").
            const QFontMetrics metrics(view->font());
            // Column 0, the file name, is left out; only the columns after it must show their text
            // in full.
            for (int column = 1; column < view->header()->count(); ++column) {
                const QModelIndex cell = view->model()->index(0, column, view->rootIndex());
                const QString text = cell.data().toString();
                QTRY_VERIFY2(view->columnWidth(column) > metrics.horizontalAdvance(text),
                             qPrintable(QStringLiteral("column %1 (%2): %3 px")
                                            .arg(column)
                                            .arg(text)
                                            .arg(view->columnWidth(column))));
            }
        }
    }

  private:
    // Held by pointer so that init can replace the folder for each test.
    std::unique_ptr<QTemporaryDir> config_;
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
