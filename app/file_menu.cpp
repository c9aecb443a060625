/*
 * Reads and writes whole files with error texts for the user, and fills the file and help menus of
 * a ProgramWindow. FileMenu is used in order: the constructor fetches the menu, the program adds
 * its entries, and finish closes it with the quit entry. end_ ties these together as the place
 * before which entries are inserted. The list of recent files lives in QSettings, and the submenu
 * is rebuilt from there after each change.
 */
#include "app/file_menu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>

#include "app/command_line.h"
#include "app/program_window.h"
#include "gui/messages.h"

namespace app {
namespace {

// Lists already stored on users' machines are found by this key; under another name they would
// seem empty.
const QString kRecentKey = QStringLiteral("seneste-filer");

// Why a write failed, as the pupil can act on it.
QString writeFailure(const QSaveFile& file) {
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return FileMenu::tr("mappen findes ikke, eller der må ikke skrives i den");
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return FileMenu::tr("der kunne ikke skrives til disken (er den fuld?)");
        case QFileDevice::RenameError:
            return FileMenu::tr("den nye fil kunne ikke komme i den gamles sted");
        default:
            return FileMenu::tr("der opstod en skrivefejl");
    }
}

}  // namespace

QString shownFileName(const QString& path) {
    return QFileInfo(path).fileName();
}

std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file, and the file at path stays untouched until commit puts
    // the new one in its place.
    QSaveFile file(path);
    // Reads the error state of file when called, so it belongs after the step that failed.
    const auto failed = [&]() -> std::optional<QString> {
        return FileMenu::tr(
                   "«%1» kunne ikke gemmes: %2. En tidligere fil med samme navn er "
                   "uændret.")
            .arg(shownFileName(path), writeFailure(file));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // write returns the number of bytes taken, or -1 on an error; a partial write counts as a
    // failure too.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    if (!file.commit())
        return failed();
    return std::nullopt;
}

// The caller tells success from failure by the type held: QByteArray for the content, which may be
// empty, QString for the message.
std::variant<QByteArray, QString> readWholeFile(const QString& path, qint64 maxBytes) {
    const QString name = shownFileName(path);
    const auto tooLarge = [&] {
        return FileMenu::tr("«%1» kan ikke åbnes: filen er større end %2 kB.")
            .arg(name)
            .arg(maxBytes / 1024);
    };
    // These checks come before opening so that a missing file, a folder and an oversized file each
    // get their own message instead of the general one about access.
    const QFileInfo info(path);
    if (!info.exists())
        return FileMenu::tr("«%1» kan ikke åbnes: filen findes ikke.").arg(name);
    if (info.isDir())
        return FileMenu::tr("«%1» kan ikke åbnes: det er en mappe.").arg(name);
    if (info.size() > maxBytes)
        return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileMenu::tr("«%1» kan ikke åbnes: der er ikke adgang til at læse den.").arg(name);
    // Read one byte past the limit, so a file that grew meanwhile is refused too.
    QByteArray bytes = file.read(maxBytes + 1);
    // read returns an empty array on failure as well, so the error state is what separates a
    // failed read from an empty file.
    if (file.error() != QFileDevice::NoError)
        return FileMenu::tr("«%1» kan ikke åbnes: der opstod en læsefejl.").arg(name);
    // With a limit of 10, a file of 10 bytes passes, while a longer one yields 11 bytes here and
    // is refused.
    if (bytes.size() > maxBytes)
        return tooLarge();
    return bytes;
}

// The window is the QObject parent and deletes this object; messages is held by reference and must
// live as long as the menu can be used.
FileMenu::FileMenu(ProgramWindow& window, gui::Messages& messages, AboutText about)
    : QObject(&window),
      window_(window),
      messages_(messages),
      about_(std::move(about)),
      file_(window.menu(FileMenu::tr("&Filer"))) {
    openDialog_ = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(&window_, caption, QString(), filter);
    };
    saveDialog_ = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(&window_, caption, suggested, filter);
    };
}

// Both functions must be callable, as the ask methods call them without a check.
void FileMenu::setDialogs(OpenDialog open, SaveDialog save) {
    openDialog_ = std::move(open);
    saveDialog_ = std::move(save);
}

QString FileMenu::askOpenPath(const QString& caption, const QString& filter) const {
    return openDialog_(caption, filter);
}

QString FileMenu::askSavePath(const QString& caption, const QString& suggested,
                              const QString& filter, const QString& extension) const {
    QString path = saveDialog_(caption, suggested, filter);
    // With the extension "sonavik", "lyd" becomes "lyd.sonavik" and "lyd.v2" becomes
    // "lyd.v2.sonavik", while "lyd.SONAVIK" stays as it is. A cancelled dialog's empty path must
    // stay empty, or it would turn into ".sonavik".
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + extension;
    return path;
}

QAction* FileMenu::addAction(const QString& caption, const QKeySequence& shortcut,
                             std::function<void()> handler) {
    auto* action = new QAction(caption, file_);
    action->setShortcut(shortcut);
    const auto run = [handler = std::move(handler)] { handler(); };
    connect(action, &QAction::triggered, this, run);
    // While end_ is null, before finish, Qt appends the entry; afterwards it lands just above the
    // quit entry.
    file_->insertAction(end_, action);
    return action;
}

void FileMenu::addSeparator() {
    file_->insertSeparator(end_);
}

void FileMenu::addRecentFiles(std::function<void(const QString&)> open) {
    openRecent_ = std::move(open);
    recent_ = new QMenu(tr("Seneste &filer"), file_);
    file_->insertMenu(end_, recent_);
    rebuildRecentMenu();
}

QStringList FileMenu::recentFiles() const {
    return QSettings().value(kRecentKey).toStringList();
}

void FileMenu::noteRecentFile(const QString& path) {
    // Stored as an absolute path, so the entry still holds when a later run starts in another
    // folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    // Removing before prepending moves a known file to the top instead of listing it twice: noting
    // c in a, b, c gives c, a, b. A ninth file pushes out the oldest.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    QSettings().setValue(kRecentKey, files);
    rebuildRecentMenu();
}

void FileMenu::rebuildRecentMenu() {
    // A program that never called addRecentFiles has no submenu, yet noteRecentFile may still
    // store paths.
    if (recent_ == nullptr)
        return;
    // clear also deletes the old actions, which the submenu owns, and their connections with them.
    recent_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The number is the entry's keyboard mnemonic, "&1" for the newest file.
        QAction* action = recent_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        const auto openThis = [this, path] { openRecent_(path); };
        connect(action, &QAction::triggered, this, openThis);
    }
    recent_->setEnabled(!files.isEmpty());
}

void FileMenu::finish() {
    file_->addSeparator();
    end_ = file_->addAction(tr("&Afslut"));
    end_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Goes through the window's closeEvent, so the form can refuse to quit here just as with the
    // window's close button.
    connect(end_, &QAction::triggered, &window_, &QWidget::close);

    QMenu* help = window_.menu(ProgramWindow::helpCaption());
    QAction* about = help->addAction(tr("&Om %1 …").arg(about_.name));
    const auto showAbout = [this] {
        messages_.show(tr("%1, version %2\n\n%3\n\nLicens: udviklerne har endnu ikke "
                          "udgivet en licens for programmerne; spørg dem, før du "
                          "giver pakken videre.")
                           .arg(about_.name, version(), about_.purpose));
    };
    connect(about, &QAction::triggered, this, showAbout);
}

}  // namespace app
