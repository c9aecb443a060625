#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

class QAction;
class QMenu;

namespace gui {
class Messages;
}

namespace app {

class ProgramWindow;

// Writes bytes to path so that the file is either wholly the new one, flushed to the disk, or, on
// any failure (a full disk, a read-only one, a missing folder, no right to write, a folder in the
// way), still wholly the old one with nothing left beside it: nothing when it worked, else what
// went wrong in the user's language ("«navn» kunne ikke gemmes: ...").
std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes);

// Writes two files that belong together (a scale and its keyboard mapping) all or nothing: both
// new, or both as they were, and the message names the one that failed and says neither changed.
std::optional<QString> saveFilesAtomically(const QString& first, const QByteArray& firstBytes,
                                           const QString& second, const QByteArray& secondBytes);

// The whole of a regular file of at most maxBytes, or what went wrong in the user's language
// ("«navn» kan ikke åbnes: ..."). A pipe or a device is refused without being opened for reading,
// so it cannot stall the window.
std::variant<QByteArray, QString> readWholeFile(const QString& path, qint64 maxBytes);

// Qt's file dialog as the programs open it: as large as a school laptop's screen allows, with
// the sizes, types and dates whole. Where the desktop offers a dialog of its own, that one opens
// instead (and sizes itself).
void fitFileDialog(QFileDialog& dialog);
// The file the pupil picks in such a dialog (mode: to open an existing file, or to save one,
// starting from suggested), or empty when cancelled.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& suggested, const QString& filter);

// A file name made of text the window shows ("Werckmeister-III" -> "werckmeister-iii",
// "Pythagoræisk stemning" -> "pythagoraeisk-stemning"): lower-case Latin letters and digits, the
// Danish letters spelt out, every other run of characters one hyphen; fallback where nothing is
// left.
QString fileNameFor(const QString& text, const QString& fallback);

// The file's name as the messages and the title show it (control characters shown as �).
QString shownFileName(const QString& path);

// Text from a file or a file name as a message can show it: control characters and bytes of a
// name that are not UTF-8 become �.
QString printable(QString text);

// A file name as the system spells it (bytes) and as the programs hold it: UTF-8 decoded, and
// each byte that is not UTF-8 kept as a character of its own, so that the name leads back to
// the file (Qt's own decoding replaces such bytes and loses the file).
QString pathFromSystem(const QByteArray& bytes);
QByteArray systemPathBytes(const QString& path);

// What the About box says of a program.
struct AboutText {
    QString name;     // "Sonavik"
    QString purpose;  // one Danish sentence: what the program is for
};

// The About box's title, «Om Harmoval», and its text: name, version, purpose, copyright and the
// licence (GPL-3.0-or-later), in the user's language.
QString aboutTitle(const AboutText& about);
QString aboutText(const AboutText& about);

// The standard part of a program's menus: "&Filer" with the program's own entries, "Seneste
// filer" and "Afslut" (Ctrl+Q), and "&Hjælp" with "Om ...". The file dialogs are a seam that
// tests replace.
class FileMenu final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(app::FileMenu)

  public:
    FileMenu(ProgramWindow& window, gui::Messages& messages, AboutText about);

    // The path the pupil picks to open or to save (empty when the dialog is cancelled). Empty
    // at once, with no dialog, while a file dialog or any other modal dialog is open.
    // filter: as QFileDialog takes it ("Sonavik-filer (*.sonavik)"); suggested: the file name or
    // path the save dialog starts with.
    using OpenDialog = std::function<QString(const QString& caption, const QString& filter)>;
    using SaveDialog = std::function<QString(const QString& caption, const QString& suggested,
                                             const QString& filter)>;
    void setDialogs(OpenDialog open, SaveDialog save);
    QString askOpenPath(const QString& caption, const QString& filter) const;
    // The path to save to; a name without the filter's extension gets it (extension: "sonavik").
    QString askSavePath(const QString& caption, const QString& suggested, const QString& filter,
                        const QString& extension) const;
    // The same for a dialog offering several formats: a name ending in one of extensions keeps
    // it, any other gets the first.
    QString askSavePath(const QString& caption, const QString& suggested, const QString& filter,
                        const QStringList& extensions) const;

    // Adds an entry to "&Filer", after those added before (and before "Afslut").
    QAction* addAction(const QString& caption, const QKeySequence& shortcut,
                       std::function<void()> handler);
    void addSeparator();

    // Adds "Seneste filer": the files opened or saved last (newest first, at most
    // kRecentFileCount), kept between runs; choosing one calls open with its path.
    static constexpr int kRecentFileCount = 8;
    void addRecentFiles(std::function<void(const QString&)> open);
    void noteRecentFile(const QString& path);
    // The entry of path in "Seneste filer" reads caption instead of the path («Sidste egne
    // stemning»).
    void nameRecentFile(const QString& path, const QString& caption);
    QStringList recentFiles() const;

    // Adds "Afslut" to "&Filer" and "Om ..." to "&Hjælp"; called once the program's own entries
    // are in.
    void finish();

  private:
    void rebuildRecentMenu();

    ProgramWindow& window_;
    gui::Messages& messages_;
    AboutText about_;
    QMenu* file_;
    QMenu* recent_ = nullptr;
    QAction* end_ = nullptr;
    std::function<void(const QString&)> openRecent_;
    QHash<QString, QString> recentCaptions_;
    OpenDialog openDialog_;
    SaveDialog saveDialog_;
    bool mayOpenDialog() const;
    mutable bool dialogOpen_ = false;
};

}  // namespace app
