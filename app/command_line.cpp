/*
 * Settles, before there is a window, what the command line asks for and which language the program
 * speaks. withoutQtOptions filters the raw argv, the application object is made from the result,
 * and answerCommandLine reads the arguments back from that object and returns an exit status or
 * kOpenWindow. userReadsDanish works the language out afresh from the system locale at each call,
 * and its answer steers both the console texts and the translators installed for the windows.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace app {
namespace {

// Danish for the few words QCommandLineParser writes itself. Qt's own catalogues may be missing on
// a school machine, and these are all the program needs.
class DanishParserWords : public QTranslator {
  public:
    // A QTranslator with no catalogue loaded calls itself empty; this one has its texts in code
    // and must say otherwise.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (std::strcmp(context, "QCommandLineParser") != 0) {
            return {};
        }
        // The keys must match Qt's source texts letter for letter, and the %1 must stay in the
        // Danish, because the parser fills it in afterwards. A text not listed gives a null
        // QString, on which Qt asks the next translator and in the end shows the English.
        static const QHash<QString, QString> words{
            {QStringLiteral("Usage: %1"), QStringLiteral("Brug: %1")},
            {QStringLiteral("Options:"), QStringLiteral("Tilvalg:")},
            {QStringLiteral("[options]"), QStringLiteral("[tilvalg]")},
            {QStringLiteral("Arguments:"), QStringLiteral("Argumenter:")},
            {QStringLiteral("Unknown option '%1'."), QStringLiteral("Ukendt tilvalg '%1'.")},
            {QStringLiteral("Unknown options: %1."), QStringLiteral("Ukendte tilvalg: %1.")},
            {QStringLiteral("Missing value after '%1'."),
             QStringLiteral("Der mangler en værdi efter '%1'.")},
            {QStringLiteral("Unexpected value after '%1'."),
             QStringLiteral("Uventet værdi efter '%1'.")},
        };
        return words.value(QString::fromUtf8(sourceText));
    }
};

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

std::vector<char*> withoutQtOptions(int argc, char* argv[]) {
    // Qt 6's options of QCoreApplication, QGuiApplication (with the X11 platform's) and
    // QApplication.
    static const char* const withValue[] = {
        "platform",
        "platformpluginpath",
        "platformtheme",
        "plugin",
        "qwindowgeometry",
        "qwindowicon",
        "qwindowtitle",
        "session",
        "display",
        "name",
        "geometry",
        "title",
        "icon",
        "style",
        "stylesheet",
        "visual",
        "dpiawareness",
    };
    static const char* const alone[] = {"reverse", "widgetcount", "testability",  "nograb",
                                        "dograb",  "sync",        "qmljsdebugger"};
    // Holds the pointers of argv, not copies, so those strings must outlive the result.
    std::vector<char*> own;
    if (argc > 0)
        own.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            // The "--" is kept as well: the parser needs it to take what follows as arguments,
            // even a name such as "-style".
            own.insert(own.end(), argv + i, argv + argc);
            break;
        }
        // Qt reads -name and --name alike, and some options also as -name=value.
        const char* name = argument[0] == '-' ? argument + 1 : nullptr;
        if (name && name[0] == '-')
            ++name;
        // The whole name must match, not just its start: "platformtheme" begins with "platform",
        // but the character after those eight letters is "t", so the search goes on. name must not
        // be null here.
        const auto is = [&](const char* option, bool* withEquals) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(name, option, length) != 0)
                return false;
            *withEquals = name[length] == '=';
            return name[length] == '\0' || *withEquals;
        };
        bool withEquals = false;
        bool qtOption = false;
        if (name) {
            for (const char* option : withValue) {
                if (is(option, &withEquals)) {
                    qtOption = true;
                    // In "-platform offscreen" the value is the next argument and is skipped; in
                    // "-platform=offscreen" it is part of this one, and skipping would swallow an
                    // argument of the program's own.
                    if (!withEquals && i + 1 < argc)
                        ++i;  // its value
                    break;
                }
            }
            for (const char* option : alone)
                qtOption = qtOption || is(option, &withEquals);
        }
        if (!qtOption)
            own.push_back(argv[i]);
    }
    return own;
}

QString version() {
    return QStringLiteral(HS_VERSION);
}

bool userReadsDanish() {
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first language counts: "en-US" ahead of "da-DK" means English.
    const QString first = languages.isEmpty() ? QLocale::system().name() : languages.first();
    const QLocale::Language language = QLocale(first).language();
    // "C" and "POSIX" are no language: the programs' own, Danish, is meant.
    return language == QLocale::Danish || language == QLocale::C || first == QLatin1String("POSIX");
}

bool installQtTranslation(QLocale::Language language) {
    if (language == QLocale::English)
        return false;
    // The application, as parent, deletes the translator at its end; one that fails to load is
    // deleted below.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the dialogs' and buttons' texts; qt_<language> gathers it with the others.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool installUserLanguage(const ProgramText& program) {
    if (userReadsDanish()) {
        // The result is not needed: without Qt's catalogue only Qt's own texts stay English, and
        // false tells the caller that the English translation is not in place.
        installQtTranslation(QLocale::Danish);
        return false;
    }
    if (program.englishTranslation.isEmpty())
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(program.englishTranslation)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int answerCommandLine(const ProgramText& program, QString* file) {
    const bool danish = userReadsDanish();
    DanishParserWords danishWords;
    if (danish) {
        // Must come before the parser builds its help and error texts, which are translated as
        // they are built.
        QCoreApplication::installTranslator(&danishWords);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(danish ? program.summaryDanish : program.summaryEnglish);
    const QCommandLineOption helpOption(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        danish ? QStringLiteral("Viser denne hjælp.") : QStringLiteral("Shows this help."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           danish ? QStringLiteral("Viser programmets version.")
                                                  : QStringLiteral("Shows the program's version."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    const bool takesFile = !program.fileArgument.isEmpty();
    if (takesFile)
        parser.addPositionalArgument(program.fileArgument,
                                     danish ? program.fileDanish : program.fileEnglish,
                                     QStringLiteral("[%1]").arg(program.fileArgument));

    const QString executable = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    const QString tryHelp = danish ? QStringLiteral("Skriv '%1 --help' for at se tilvalgene.\n")
                                   : QStringLiteral("Try '%1 --help' for the options.\n");
    int status = kOpenWindow;
    // parse only reports, where process would print and exit by itself. The first branch that fits
    // decides: an unknown option beside --help is an error, and --help wins over --version.
    if (!parser.parse(QCoreApplication::arguments())) {
        // One arg call fills both places in a single pass, so a "%2" typed by the user stays as
        // typed.
        print(stderr, QStringLiteral("%1: %2\n").arg(executable, parser.errorText()) +
                          tryHelp.arg(executable));
        status = 2;
    } else if (parser.isSet(helpOption)) {
        print(stdout, parser.helpText());
        status = 0;
    } else if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program.name, version()));
        status = 0;
    } else if (parser.positionalArguments().size() > (takesFile ? 1 : 0)) {
        const QString unexpected = danish ? QStringLiteral("%1: uventet argument '%2'.\n")
                                          : QStringLiteral("%1: unexpected argument '%2'.\n");
        // Names the first argument too many: for "a b" that is "b" (index 1) when the program
        // takes a file, else "a" (index 0).
        print(stderr,
              unexpected.arg(executable, parser.positionalArguments().value(takesFile ? 1 : 0)) +
                  tryHelp.arg(executable));
        status = 2;
    } else if (file != nullptr && takesFile && !parser.positionalArguments().isEmpty()) {
        *file = parser.positionalArguments().first();
    }
    if (danish) {
        // danishWords is local, so the application must let go of it before it is destroyed.
        QCoreApplication::removeTranslator(&danishWords);
    }
    return status;
}

}  // namespace app
