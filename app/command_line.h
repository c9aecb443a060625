#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

// The command line of both programs: --help and --version, in Danish where the user's language is
// Danish and in English otherwise. The windows take no options and no arguments of their own.
namespace app {

struct ProgramText {
    QString name;            // as it heads --version: "Harmoval"
    QString summaryEnglish;  // one sentence under the usage line of --help
    QString summaryDanish;
    // The file the window opens when one is given ("FIL.sonavik"), as the help names it, with
    // what it is; empty when the program takes no file.
    QString fileArgument;
    QString fileEnglish;
    QString fileDanish;
    // The English translation of the windows' texts, a compiled .qm in the program's resources
    // (":/translations/harmoval_en.qm"); none: the windows speak Danish to everyone.
    QString englishTranslation = {};
    // The settings file's name, ~/.config/harmoval-sonavik/<settingsName>.conf ("harmoval"), and
    // the files (relative to ~/.config) where earlier versions kept their settings, moved into it
    // once.
    QString settingsName = {};
    QStringList earlierSettings = {};
};

// argv without Qt's own options (-platform offscreen, -style=fusion, -display :1 ...; with one
// dash or two, and the value that follows those that take one), which only the window reads:
// argv[0] and the program's own arguments, in order, all of them after a "--". Whatever remains
// beside argv[0] is answered without a window, and so without a display.
std::vector<char*> withoutQtOptions(int argc, char* argv[]);

// The version of both programs, the project's: "0.1".
QString version();

// Reads QCoreApplication::arguments(), made from withoutQtOptions.
// Prints the help or the version on stdout and returns 0, prints what is wrong and how to get
// the help on stderr and returns 2 for an unknown option or any argument, and returns
// kOpenWindow when the command line asks for nothing but the window. A program with a
// fileArgument takes one argument, the file to open, which goes to *file. Needs an application
// object.
inline constexpr int kOpenWindow = -1;
int answerCommandLine(const ProgramText& program, QString* file = nullptr);

// Whether texts for the user are to be Danish: the first of the user's preferred languages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is Danish, or no language is chosen at all (the C or
// POSIX locale, or none set). Every other language reads English, until more translations exist.
bool userReadsDanish();

// Installs the English translation of program on the application where the user does not read
// Danish; returns whether it did. Where the user reads Danish, installs Qt's own Danish
// translation instead (qtbase_da from Qt's translations folder, Debian's qt6-translations-l10n),
// so that the file dialogs and standard buttons read Danish like the windows. Needs an
// application object; the translators live as long as the application.
bool installUserLanguage(const ProgramText& program);

// Installs Qt's own translation of its dialogs and buttons for language on the application,
// from Qt's translations folder; whether one was found. Nothing is needed for English, Qt's own.
bool installQtTranslation(QLocale::Language language);

}  // namespace app
