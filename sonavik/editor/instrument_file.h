#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "formats/sonavik_file.h"
#include "formats/whole_file.h"
#include "sonavik/engine/instrument.h"

namespace app {
class FileMenu;
class ProgramWindow;
}  // namespace app
namespace gui {
class Messages;
}

class QWidget;

namespace sonavik::editor {

// Sonavik's menus and its instrument file (.sonavik): open, save, save as, the melody as WAV,
// recent files, About. Keeps the window's title ("navn.sonavik[*] – Sonavik" once the work has a
// file, "Uden navn[*] – Sonavik" for changed work without one) and whether the document differs
// from what was opened or saved, and asks before unsaved work would be lost.
class InstrumentFile final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(sonavik::editor::InstrumentFile)

  public:
    // What the file reads and writes: the window whose title it keeps (the program's name in
    // it), the document it saves, how the window takes an instrument opened, and the WAV image
    // "SPIL!" would play now (nothing when it cannot be made; the window has said why).
    struct Editor {
        QWidget& window;
        QString programName;
        const Instrument& document;
        std::function<void(const formats::SonavikInstrument&)> open;
        std::function<std::optional<std::vector<std::uint8_t>>()> nextMelodyImage;
        // Opens a task (a file that begins as one), whose bytes are read: whether it opened. The
        // work it opens into has no file of its own, so «Gem» asks where to save it.
        std::function<bool(const QString& path, const QByteArray& bytes)> openTask = {};
    };

    InstrumentFile(Editor editor, app::ProgramWindow& window, gui::Messages& messages);

    // The document has changed: its title shows whether it is now saved.
    void documentChanged();
    ~InstrumentFile() override;

    app::FileMenu& menu() { return *menu_; }

    // Opens the file at path after asking about unsaved changes; a file that does not read is
    // refused with a message and the window keeps its state. Whether the file was opened.
    bool open(const QString& path);
    // The menu entries.
    void openChosen();
    // Gem: to the open file (asking first when another program changed or removed it since it
    // was opened or saved here), else as Gem som.
    bool save();
    bool saveAs();
    void saveMelodyAsWav();

    // Whether the window may let its work go: no unsaved changes, or the pupil saved them or
    // chose to discard them (Gem / Kassér / Annullér).
    bool mayDiscardChanges();

    bool isModified() const { return modified_; }
    // The name "Gem lyd som WAV…" starts with, without its extension: the file's own once the
    // work has one, else the program and the preset the sliders stand at («sonavik-klarinet»),
    // else the program and «melodi».
    QString suggestedSoundName() const;
    const QString& path() const { return path_; }

    static QString filter();          // "Sonavik-filer (*.sonavik)"
    static const QString kExtension;  // "sonavik"

  private:
    void refreshModified();
    void showTitle();
    bool writeTo(const QString& path);
    // The file now open and what it holds: the window is unmodified, its title names the file.
    void rememberFile(const QString& path, const formats::SonavikInstrument& saved);

    Editor editor_;
    gui::Messages& messages_;
    app::FileMenu* menu_;
    QString path_;
    formats::SonavikInstrument saved_;
    // The file as it was when it was opened or saved here.
    std::optional<formats::FileStamp> stamp_;
    bool modified_ = false;
};

}  // namespace sonavik::editor
