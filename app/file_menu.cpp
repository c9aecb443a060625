/*
 * Builds the programs' file menu and does the work behind it: asking for paths, reading and
 * writing whole files, and wording failures for the user. A path is held as a QString in which
 * undecodable bytes survive as lone surrogates, so it goes to the file functions through
 * systemPathBytes and into messages through printable. FileMenu puts new entries before end_,
 * which is null until finish() adds the quit entry. The recent files live in QSettings, and the
 * submenu is rebuilt from there after each change. Dialogs run through two replaceable functions,
 * guarded so that one cannot open inside another.
 */
#include "app/file_menu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QTreeView>

#include "app/command_line.h"
#include "app/program_window.h"
#include "formats/utf8.h"
#include "formats/whole_file.h"
#include "gui/messages.h"

namespace app {
namespace {

// The list is stored under this key between runs; with another key, the lists users already have
// would no longer be found.
const QString kRecentKey = QStringLiteral("seneste-filer");

// A byte of a file name that is not UTF-8, kept in a QString as a lone low surrogate
// (U+DC80 ... U+DCFF), which no decoded text holds.
constexpr char16_t kRawByteBase = 0xDC00;

// A low surrogate after a high one is half of an ordinary character, not a raw byte: U+1F480 is
// stored as D83D DC80, and its DC80 lies in the range tested here. i must be a valid index.
bool isRawByte(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF &&
           (i == 0 || !text[i - 1].isHighSurrogate());
}

std::string systemPath(const QString& path) {
    return systemPathBytes(path).toStdString();
}

// Why a write failed, as the pupil can act on it.
QString writeFailure(const formats::FileFailure& failure) {
    // The words end up inside a longer sentence, after "kunne ikke gemmes: ", so they start in
    // lower case and have no full stop.
    switch (failure.problem) {
        case formats::FileProblem::kFull:
            return FileMenu::tr("der er ikke plads på disken");
        case formats::FileProblem::kReadOnly:
            return FileMenu::tr("disken er skrivebeskyttet");
        case formats::FileProblem::kNoRights:
            return FileMenu::tr("du har ikke lov til at skrive der");
        case formats::FileProblem::kFolderInTheWay:
            return FileMenu::tr("der ligger en mappe med det navn");
        case formats::FileProblem::kNoFolder:
        case formats::FileProblem::kMissing:
            return FileMenu::tr("mappen findes ikke");
        case formats::FileProblem::kNotRegular:
            return FileMenu::tr("navnet hører til noget, der ikke er en almindelig fil");
        case formats::FileProblem::kTooLarge:
        case formats::FileProblem::kOther:
            break;
    }
    return FileMenu::tr("der opstod en skrivefejl");
}

}  // namespace

QString printable(QString text) {
    // Control characters from a file or a file name would break the message's lines or be
    // shown as nothing at all; a byte of a name that is not UTF-8 has no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // Line breaks and tabs count as control characters too. One unit replaces one unit, so the
        // length stays, and the test of the next unit is not disturbed, because a replaced unit
        // was never a high surrogate.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || isRawByte(text, i))
            text[i] = QChar(0xFFFD);
    }
    return text;
}

QString pathFromSystem(const QByteArray& bytes) {
    // Qt decodes such names with U+FFFD for every byte that is not UTF-8, and the name no
    // longer leads back to the file; this keeps each such byte.
    QString path;
    // Read as unsigned, since a plain char may be negative from 0x80 up and the range tests below
    // would fail.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The first byte tells how long the sequence should be. 0 marks a byte that cannot start
        // one: a continuation byte (0x80 to 0xBF), 0xC0, 0xC1 or anything above 0xF4.
        qsizetype length = data[i] < 0x80                       ? 1
                           : data[i] >= 0xC2 && data[i] <= 0xDF ? 2
                           : data[i] >= 0xE0 && data[i] <= 0xEF ? 3
                           : data[i] >= 0xF0 && data[i] <= 0xF4 ? 4
                                                                : 0;
        // At the end of the name mid gives fewer bytes than asked for, which is why the size is
        // checked before the piece is tried as UTF-8.
        const QByteArray piece = length > 0 ? bytes.mid(i, length) : QByteArray();
        if (length > 0 && piece.size() == length &&
            formats::isValidUtf8(std::string_view(piece.constData(), std::size_t(length)))) {
            path += QString::fromUtf8(piece);
            i += length;
        } else {
            // Only one byte is used up, so that what follows gets its own chance. In the bytes 66
            // F8 72 ("før" in Latin-1) F8 becomes U+DCF8, and the "r" after it is still read as a
            // letter.
            path += QChar(char16_t(kRawByteBase + data[i]));
            ++i;
        }
    }
    return path;
}

QByteArray systemPathBytes(const QString& path) {
    bool raw = false;
    for (qsizetype i = 0; i < path.size() && !raw; ++i)
        raw = isRawByte(path, i);
    // Without raw bytes Qt's usual encoding of file names applies; the rest is for names that
    // toUtf8 alone would spoil, as it cannot express a lone surrogate.
    if (!raw)
        return QFile::encodeName(path);
    QByteArray bytes;
    qsizetype from = 0;
    // Runs one step past the end, so that the text after the last raw byte is added too. For "f",
    // U+DCF8, "r": at i = 1 "f" and the byte F8 are added and from becomes 2; at i = 3 "r"
    // follows.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isRawByte(path, i))
            continue;
        bytes += path.mid(from, i - from).toUtf8();
        if (i < path.size())
            bytes += char(path[i].unicode() - kRawByteBase);
        from = i + 1;
    }
    return bytes;
}

QString fileNameFor(const QString& text, const QString& fallback) {
    QString name;
    bool hyphen = false;
    // The Danish letters as Danish spells them without them; other accents come off their
    // letters (é -> e).
    const QString spelt = text.toLower()
                              .replace(u'æ', QStringLiteral("ae"))
                              .replace(u'ø', QStringLiteral("oe"))
                              .replace(u'å', QStringLiteral("aa"))
                              .normalized(QString::NormalizationForm_D);
    for (const QChar c : spelt) {
        // An accent split off its letter is passed over without asking for a hyphen, so "idéer"
        // gives "ideer" and not "ide-er".
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!kept) {
            // A hyphen is only noted here and written when the next kept character comes, so none
            // stands first or last and a run gives just one: " Kvint -- 3/2 " becomes "kvint-3-2".
            hyphen = !name.isEmpty();
            continue;
        }
        if (hyphen)
            name += QLatin1Char('-');
        hyphen = false;
        name += c;
    }
    return name.isEmpty() ? fallback : name;
}

QString aboutTitle(const AboutText& about) {
    return FileMenu::tr("Om %1").arg(about.name);
}

QString aboutText(const AboutText& about) {
    return FileMenu::tr(
               "%1, version %2\n\n%3\n\n"
               "Ophavsret © 2026 Harmoval- og Sonavik-udviklerne.\n\n"
               "%1 er fri software: du må give programmet videre og ændre det på de "
               "vilkår, som GNU General Public License, version 3 eller (hvis du "
               "vil) en senere version, fastsætter, sådan som Free Software "
               "Foundation har udgivet den. Programmet gives videre i håb om, at det "
               "er nyttigt, men UDEN NOGEN GARANTI, heller ikke for, at det kan "
               "sælges eller bruges til et bestemt formål.\n\n"
               "Licens: GPL-3.0-or-later. Licensens tekst: "
               "https://www.gnu.org/licenses/gpl-3.0.html")
        .arg(about.name, version(), about.purpose);
}

void fitFileDialog(QFileDialog& dialog) {
    // Qt's own dialog opens at 624x408, where the sizes and dates are cut ("162…tes"); a school
    // laptop's 1366x768 screen has room for more, and a smaller screen gets what it has.
    constexpr QSize kRoomy{860, 540};
    constexpr int kMargin = 80;
    QSize size = kRoomy;
    if (const QScreen* screen = dialog.screen()) {
        const QSize available = screen->availableGeometry().size();
        // Width and height are limited separately: an available area of 800x600 gives 720x520,
        // while 1366x768 leaves the full 860x540.
        size = size.boundedTo(available - QSize(kMargin, kMargin));
    }
    dialog.resize(size);
    // The size, type and date columns as wide as what they hold; the name takes the rest.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (int column = 1; column < view->header()->count(); ++column)
            view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& suggested, const QString& filter) {
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(mode);
    // Saving needs AnyFile, since the name typed need not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    fitFileDialog(dialog);
    // exec runs an event loop of its own until the dialog closes, so other actions of the program
    // can run in the meantime; FileMenu::mayOpenDialog guards against that.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString shownFileName(const QString& path) {
    return printable(QFileInfo(path).fileName());
}

std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes) {
    // The view points into bytes without copying. The message below promises that an earlier file
    // is unchanged, and that promise rests on writeFileWhole replacing the file wholly or not at
    // all.
    const auto failure = formats::writeFileWhole(
        systemPath(path), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!failure)
        return std::nullopt;
    return FileMenu::tr(
               "«%1» kunne ikke gemmes: %2. En tidligere fil med samme navn er "
               "uændret.")
        .arg(shownFileName(path), writeFailure(*failure));
}

std::optional<QString> saveFilesAtomically(const QString& first, const QByteArray& firstBytes,
                                           const QString& second, const QByteArray& secondBytes) {
    // Kept in a variable because the failure names its file in the system's spelling; comparing
    // with it tells which of the two QString paths to show.
    const std::string firstPath = systemPath(first);
    const formats::FileBytes files[] = {
        {firstPath, std::string_view(firstBytes.constData(), std::size_t(firstBytes.size()))},
        {systemPath(second),
         std::string_view(secondBytes.constData(), std::size_t(secondBytes.size()))},
    };
    const auto failure = formats::writeFilesWhole(files);
    if (!failure)
        return std::nullopt;
    const QString failed = failure->path == firstPath ? first : second;
    return FileMenu::tr("«%1» kunne ikke gemmes: %2. Hverken «%3» eller «%4» er ændret.")
        .arg(shownFileName(failed), writeFailure(*failure), shownFileName(first),
             shownFileName(second));
}

std::variant<QByteArray, QString> readWholeFile(const QString& path, qint64 maxBytes) {
    const QString name = shownFileName(path);
    // maxBytes must not be negative: as a std::size_t it would turn into a huge limit.
    auto read = formats::readRegularFile(systemPath(path), std::size_t(maxBytes));
    if (auto* bytes = std::get_if<std::string>(&read))
        return QByteArray(bytes->data(), qsizetype(bytes->size()));
    switch (std::get<formats::FileFailure>(read).problem) {
        case formats::FileProblem::kMissing:
        case formats::FileProblem::kNoFolder:
            return FileMenu::tr("«%1» kan ikke åbnes: filen findes ikke.").arg(name);
        case formats::FileProblem::kFolderInTheWay:
            return FileMenu::tr("«%1» kan ikke åbnes: det er en mappe.").arg(name);
        case formats::FileProblem::kNotRegular:
            return FileMenu::tr("«%1» kan ikke åbnes: det er ikke en almindelig fil.").arg(name);
        case formats::FileProblem::kTooLarge:
            return FileMenu::tr("«%1» kan ikke åbnes: filen er større end %2 kB.")
                .arg(name)
                .arg(maxBytes / 1024);
        case formats::FileProblem::kNoRights:
            return FileMenu::tr("«%1» kan ikke åbnes: der er ikke adgang til at læse den.")
                .arg(name);
        case formats::FileProblem::kFull:
        case formats::FileProblem::kReadOnly:
        case formats::FileProblem::kOther:
            break;
    }
    return FileMenu::tr("«%1» kan ikke åbnes: der opstod en læsefejl.").arg(name);
}

// The window is the QObject parent and deletes this menu with itself. window and messages are held
// by reference and must live at least as long. The dialogs set here are the real ones, until
// setDialogs replaces them.
FileMenu::FileMenu(ProgramWindow& window, gui::Messages& messages, AboutText about)
    : QObject(&window),
      window_(window),
      messages_(messages),
      about_(std::move(about)),
      file_(window.menu(FileMenu::tr("&Filer"))) {
    openDialog_ = [this](const QString& caption, const QString& filter) {
        return chooseFile(&window_, QFileDialog::AcceptOpen, caption, QString(), filter);
    };
    saveDialog_ = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return chooseFile(&window_, QFileDialog::AcceptSave, caption, suggested, filter);
    };
}

void FileMenu::setDialogs(OpenDialog open, SaveDialog save) {
    // Both must be callable, as the ask functions call them without a check.
    openDialog_ = std::move(open);
    saveDialog_ = std::move(save);
}

// Two tests are needed: dialogOpen_ covers a dialog function that shows no modal Qt widget, such
// as a replaced one, and activeModalWidget covers modal dialogs opened elsewhere in the program.
bool FileMenu::mayOpenDialog() const {
    // A dialog's own event loop still runs actions that are triggered directly (by a screen
    // reader's "do action", a test driver), though the window under it takes no input: a second
    // dialog would open inside the first, and its answer go to a handler that is still waiting.
    return !dialogOpen_ && QApplication::activeModalWidget() == nullptr;
}

QString FileMenu::askOpenPath(const QString& caption, const QString& filter) const {
    if (!mayOpenDialog())
        return {};
    // Set back when the function is left, by whatever way, even an exception; a flag left standing
    // would block later dialogs. It is mutable because asking is const.
    const QScopedValueRollback open(dialogOpen_, true);
    return openDialog_(caption, filter);
}

QString FileMenu::askSavePath(const QString& caption, const QString& suggested,
                              const QString& filter, const QString& extension) const {
    if (!mayOpenDialog())
        return {};
    const QScopedValueRollback open(dialogOpen_, true);
    QString path = saveDialog_(caption, suggested, filter);
    // The suffix is what follows the last dot, compared without regard to case: with "sonavik",
    // "min.SONAVIK" stays, and "stemning.v2" becomes "stemning.v2.sonavik". An empty path means
    // cancelled and must stay empty.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + extension;
    return path;
}

QString FileMenu::askSavePath(const QString& caption, const QString& suggested,
                              const QString& filter, const QStringList& extensions) const {
    // An empty list is refused before the dialog opens, because front() below needs an element.
    if (!mayOpenDialog() || extensions.isEmpty())
        return {};
    const QScopedValueRollback open(dialogOpen_, true);
    QString path = saveDialog_(caption, suggested, filter);
    // With the extensions "scl" and "txt", "skala.TXT" stays as it is and "skala.mid" becomes
    // "skala.mid.scl".
    if (!path.isEmpty() && !extensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        path += QLatin1Char('.') + extensions.front();
    return path;
}

QAction* FileMenu::addAction(const QString& caption, const QKeySequence& shortcut,
                             std::function<void()> handler) {
    auto* action = new QAction(caption, file_);
    action->setShortcut(shortcut);
    const auto run = [handler = std::move(handler)] { handler(); };
    connect(action, &QAction::triggered, this, run);
    // While end_ is null, insertAction appends; after finish() the entry lands just above
    // "Afslut". Either way entries keep the order in which they are added.
    file_->insertAction(end_, action);
    return action;
}

void FileMenu::addSeparator() {
    file_->insertSeparator(end_);
}

void FileMenu::addRecentFiles(std::function<void(const QString&)> open) {
    // Stored before the entries are made, as each of them calls it when chosen; open must
    // therefore be callable.
    openRecent_ = std::move(open);
    recent_ = new QMenu(tr("Seneste &filer"), file_);
    file_->insertMenu(end_, recent_);
    rebuildRecentMenu();
}

QStringList FileMenu::recentFiles() const {
    // A QSettings made without arguments uses the application's organization and application
    // names, so these must be set before the first call. With nothing stored the list is empty.
    return QSettings().value(kRecentKey).toStringList();
}

void FileMenu::noteRecentFile(const QString& path) {
    // The absolute path makes one file one entry, whether it was opened by a relative or a full
    // path.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    // Removing before prepending moves a known file to the top instead of doubling it: a, b, c
    // with c noted again gives c, a, b. A ninth file pushes out the oldest.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    // Must be stored before the rebuild, which reads the list from the settings again.
    QSettings().setValue(kRecentKey, files);
    rebuildRecentMenu();
}

void FileMenu::nameRecentFile(const QString& path, const QString& caption) {
    // Keyed by the absolute path, as noteRecentFile stores it, or the lookup would miss. Captions
    // are kept in memory only and must be given again in each run.
    recentCaptions_.insert(QFileInfo(path).absoluteFilePath(), caption);
    rebuildRecentMenu();
}

void FileMenu::rebuildRecentMenu() {
    // Files may be noted before addRecentFiles, or in a program that never calls it; the list is
    // then stored without a menu to show it.
    if (recent_ == nullptr)
        return;
    recent_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        const QString shown = recentCaptions_.value(path, QDir::toNativeSeparators(path));
        // The number goes in first and the shown text last, so a "%1" or "%2" within a path is not
        // taken for a place to fill. The "&" makes the digit the entry's access key.
        QAction* action = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        // path is captured by value, since the local list is gone when the entry is chosen.
        const auto openThis = [this, path] { openRecent_(path); };
        connect(action, &QAction::triggered, this, openThis);
    }
    recent_->setEnabled(!files.isEmpty());
}

// Call it once: a second call would add the separator, "Afslut" and "Om" again.
void FileMenu::finish() {
    file_->addSeparator();
    end_ = file_->addAction(tr("&Afslut"));
    end_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting goes through the window's close, so its close event is handled just as when the
    // user closes the window itself.
    connect(end_, &QAction::triggered, &window_, &QWidget::close);

    QMenu* help = window_.menu(ProgramWindow::helpCaption());
    QAction* about = help->addAction(tr("&Om %1 …").arg(about_.name));
    // A fixed name by which the action can be found, whereas its caption varies with program and
    // language.
    about->setObjectName(QStringLiteral("om"));
    const auto showAbout = [this] { messages_.show(aboutTitle(about_), aboutText(about_)); };
    connect(about, &QAction::triggered, this, showAbout);
}

}  // namespace app
