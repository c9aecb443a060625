/*
 * Ties the document being edited to a file on disk and keeps the window's title in step. Whether
 * work is unsaved is found by comparing the document's present contents with saved_, the contents
 * last opened or saved. The menu entries lead to open, save and saveAs; an instrument opened or
 * written ends in rememberFile, which renews path, stamp and saved contents together. The window
 * must call documentChanged after an edit for the title to follow, while mayDiscardChanges
 * compares afresh before work is let go.
 */
#include "sonavik/editor/instrument_file.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QWidget>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/task_text.h"
#include "formats/whole_file.h"
#include "gui/messages.h"
#include "gui/translation.h"
#include "sonavik/editor/spectrum_line.h"

namespace sonavik::editor {
namespace {

QString untitled() {
    return InstrumentFile::tr("Uden navn");
}

QString fileReadError(const QString& path, const formats::SonavikFileError& error) {
    const QString where =
        error.line > 0 ? InstrumentFile::tr("linje %1: ").arg(error.line) : QString();
    // All three values go into one arg call, so a file name that itself contains "%2" is not
    // filled in by a later replacement.
    return InstrumentFile::tr("«%1» kan ikke åbnes: %2%3.")
        .arg(app::shownFileName(path), where,
             app::printable(gui::translated("sonavik::core", error.reason)));
}

}  // namespace

QString InstrumentFile::filter() {
    return tr("Sonavik-filer (*.sonavik)");
}
const QString InstrumentFile::kExtension = QStringLiteral("sonavik");

// Members are initialised in the order of their declaration, so editor_ is ready when menu_ and
// saved_ read from it; the parameter has been moved from by then. The document as it stands at
// construction counts as saved, so the window starts unmodified.
InstrumentFile::InstrumentFile(Editor editor, app::ProgramWindow& window, gui::Messages& messages)
    : editor_(std::move(editor)),
      messages_(messages),
      menu_(new app::FileMenu(
          window, messages,
          {editor_.programName, tr("Sonavik er en additiv synthesizer til undervisning: byg en "
                                   "klang af ti deltoner, giv den en indhyldningskurve og en "
                                   "vibrato, og spil en melodi med den, eller spil selv med "
                                   "computerens tastatur eller et MIDI-keyboard (Lyd → Spil med "
                                   "tastaturet) og optag det som melodien.")})),
      saved_(editor_.document.fileContents()) {
    const auto openChosen = [this] { this->openChosen(); };
    menu_->addAction(tr("&Åbn…"), QKeySequence(Qt::CTRL | Qt::Key_O), openChosen);
    const auto openRecent = [this](const QString& path) { open(path); };
    menu_->addRecentFiles(openRecent);
    menu_->addSeparator();
    const auto saveHere = [this] { save(); };
    menu_->addAction(tr("&Gem"), QKeySequence(Qt::CTRL | Qt::Key_S), saveHere);
    const auto saveElsewhere = [this] { saveAs(); };
    menu_->addAction(tr("Gem &som…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                     saveElsewhere);
    menu_->addSeparator();
    const auto saveWav = [this] { saveMelodyAsWav(); };
    menu_->addAction(tr("Gem &lyd som WAV…"), QKeySequence(), saveWav);
    menu_->finish();
}

InstrumentFile::~InstrumentFile() = default;

void InstrumentFile::documentChanged() {
    refreshModified();
}

// Since whole contents are compared, an edit taken back by hand makes the work unmodified again.
// The title is touched only when the answer changes.
void InstrumentFile::refreshModified() {
    const bool modified = editor_.document.fileContents() != saved_;
    if (modified == modified_)
        return;
    modified_ = modified;
    showTitle();
}

void InstrumentFile::showTitle() {
    // Without a file and without changes the window keeps its own caption; changed, it is named
    // as the question on close names it, with the mark.
    if (path_.isEmpty() && !modified_) {
        editor_.window.setWindowTitle(editor_.programName);
        editor_.window.setWindowModified(false);
        return;
    }
    const QString name = path_.isEmpty() ? untitled() : app::shownFileName(path_);
    // Qt shows its modified mark where "[*]" stands, and setWindowModified(true) expects that
    // placeholder, so the title is set first.
    editor_.window.setWindowTitle(QStringLiteral("%1[*] – %2").arg(name, editor_.programName));
    editor_.window.setWindowModified(modified_);
}

QString InstrumentFile::suggestedSoundName() const {
    // Only the last suffix is dropped: "klang.v2.sonavik" suggests "klang.v2".
    if (!path_.isEmpty())
        return QFileInfo(path_).completeBaseName();
    // The timbre's name while the sliders stand at a preset: «sonavik-klarinet».
    const SpectrumPreset* preset = presetOfSliders(editor_.document);
    const QString timbre =
        preset != nullptr ? gui::coreText("sonavik::core", preset->caption) : tr("melodi");
    return app::fileNameFor(editor_.programName + QLatin1Char(' ') + timbre, tr("melodi"));
}

bool InstrumentFile::mayDiscardChanges() {
    refreshModified();
    if (!modified_)
        return true;
    const QString name = path_.isEmpty() ? untitled() : app::shownFileName(path_);
    const int answer =
        messages_.ask(tr("Der er ændringer i «%1», som ikke er gemt. Vil du gemme dem?").arg(name),
                      {tr("&Gem"), tr("&Kassér"), tr("&Annullér")});
    // Choosing to save lets the work go only if the save succeeds; a cancelled file dialog or a
    // failed write returns false and the caller stops. Any answer other than 0 or 1 also keeps the
    // work.
    if (answer == 0)
        return save();
    return answer == 1;
}

void InstrumentFile::openChosen() {
    if (!mayDiscardChanges())
        return;
    // Task files are offered in the dialog only when the window has given a handler for them; ";;"
    // separates the filters.
    const QString tasks =
        editor_.openTask
            ? QStringLiteral(";;") + app::TaskText::taskFilter(formats::TaskProgram::sonavik)
            : QString();
    const QString path = menu_->askOpenPath(tr("Åbn"), filter() + tasks);
    if (!path.isEmpty())
        open(path);
}

// The file is read and parsed in full before editor_.open is called, so a failure on the way
// leaves the document, path and title as they were.
bool InstrumentFile::open(const QString& path) {
    if (!mayDiscardChanges())
        return false;
    const auto bytes = app::readWholeFile(path, formats::kSonavikFileMaxBytes);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        messages_.show(*problem);
        return false;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    // A task is recognised by its contents, not by its extension. Without a handler the bytes go
    // on to the instrument reader.
    if (editor_.openTask &&
        formats::taskProgramOf(std::string_view(data.constData(), data.size()))) {
        if (!editor_.openTask(path, data))
            return false;
        // The task file must not become the target of a save: with path_ empty, the next save goes
        // through saveAs. The saved contents are taken after the handler has filled the document,
        // so the opened task counts as unmodified.
        path_.clear();
        stamp_.reset();
        saved_ = editor_.document.fileContents();
        modified_ = false;
        showTitle();
        menu_->noteRecentFile(QFileInfo(path).absoluteFilePath());
        return true;
    }
    const auto read = formats::readSonavikFile(std::string_view(data.constData(), data.size()));
    if (const auto* error = std::get_if<formats::SonavikFileError>(&read)) {
        messages_.show(fileReadError(path, *error));
        return false;
    }
    editor_.open(std::get<formats::SonavikInstrument>(read));
    // The contents are read back from the document instead of reusing the parsed instrument, so a
    // value the window adjusts on taking it in does not show as an unsaved change.
    rememberFile(path, editor_.document.fileContents());
    return true;
}

bool InstrumentFile::save() {
    if (path_.isEmpty())
        return saveAs();
    // Another program (or another Sonavik) may have saved its own work there meanwhile.
    if (formats::fileStamp(app::systemPathBytes(path_).toStdString()) != stamp_) {
        const int answer = messages_.ask(
            tr("«%1» er blevet ændret eller slettet af et andet program, siden den blev åbnet "
               "eller gemt her. Vil du gemme oven i den?")
                .arg(app::shownFileName(path_)),
            {tr("Gem &oven i"), tr("Gem &som…"), tr("&Annullér")});
        // Answer 0 falls through to the write below, 1 picks another place, and anything else
        // leaves both file and document alone.
        if (answer == 1)
            return saveAs();
        if (answer != 0)
            return false;
    }
    return writeTo(path_);
}

bool InstrumentFile::saveAs() {
    const QString suggested = path_.isEmpty() ? untitled() + QStringLiteral(".sonavik") : path_;
    const QString path = menu_->askSavePath(tr("Gem som"), suggested, filter(), kExtension);
    // An empty path means no place was chosen; it counts as not saved, which also stops a caller
    // waiting in mayDiscardChanges.
    return !path.isEmpty() && writeTo(path);
}

bool InstrumentFile::writeTo(const QString& path) {
    // The contents are taken once, so what is written and what is remembered as saved are the
    // same.
    const formats::SonavikInstrument instrument = editor_.document.fileContents();
    const std::string text = formats::writeSonavikFile(instrument);
    if (const auto problem = app::saveFileAtomically(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        messages_.show(*problem);
        return false;
    }
    // Reached only after a successful write; a failed one leaves the old path, stamp and modified
    // state in force.
    rememberFile(path, instrument);
    return true;
}

// The stamp is taken after the file was read or written, so save compares against the state left
// by this window's own last access. The title is refreshed unconditionally, because the path can
// change while modified_ stays false.
void InstrumentFile::rememberFile(const QString& path, const formats::SonavikInstrument& saved) {
    path_ = QFileInfo(path).absoluteFilePath();
    stamp_ = formats::fileStamp(app::systemPathBytes(path_).toStdString());
    saved_ = saved;
    modified_ = false;
    showTitle();
    menu_->noteRecentFile(path_);
}

void InstrumentFile::saveMelodyAsWav() {
    // The sound is made before a name is asked for, so no dialog appears when there is nothing to
    // save. Exporting leaves path_ and saved_ untouched: unsaved changes to the instrument remain
    // unsaved.
    const std::optional<std::vector<std::uint8_t>> image = editor_.nextMelodyImage();
    if (!image)
        return;
    const QString path =
        menu_->askSavePath(tr("Gem lyd som WAV"), suggestedSoundName() + QStringLiteral(".wav"),
                           tr("WAV-lyd (*.wav)"), QStringLiteral("wav"));
    if (path.isEmpty())
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(image->data()),
                           static_cast<qsizetype>(image->size()));
    if (const auto problem = app::saveFileAtomically(path, bytes))
        messages_.show(*problem);
}

}  // namespace sonavik::editor
