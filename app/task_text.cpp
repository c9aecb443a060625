/*
 * Words the problems met when a task or result file is opened, and supplies the file dialogs'
 * filters and extensions for the two programs. fileError() picks a phrase by the kind of problem,
 * then sets it in a sentence with the file's name and, where there is one, the line. The functions
 * are static and keep no state between calls.
 */
#include "app/task_text.h"

#include "app/file_menu.h"
#include "gui/translation.h"

namespace app {
namespace {

QString fromUtf8(const std::string& text) {
    return printable(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

QString TaskText::fileError(const QString& path, const formats::TaskFileError& e) {
    using P = formats::TaskFileProblem;
    const QString field = fromUtf8(e.field);
    // What detail holds depends on the problem: another line's number for fieldTwice, the refused
    // value for outOfRange, the limit for tooLong.
    const QString detail = fromUtf8(e.detail);
    QString what;
    switch (e.problem) {
        case P::tooLarge:
            what = tr("filen er større end %1 kB og kan ikke være en opgave eller et resultat")
                       .arg(detail);
            break;
        case P::empty:
            what = tr("filen er tom");
            break;
        case P::notATask:
            what = tr("filen er ikke en opgave eller et resultat fra Harmoval eller Sonavik");
            break;
        case P::otherVersion:
            what = tr("filen er af version %1, og dette program læser kun version %2")
                       .arg(detail)
                       .arg(formats::kTaskFileVersion);
            break;
        case P::notUtf8:
            what = tr("linjen er ikke gyldig UTF-8-tekst");
            break;
        case P::noLineEnd:
            what = tr("linjen slutter ikke (filen er afkortet)");
            break;
        case P::notKeyValue:
            what = tr("linjen har ikke formen felt=værdi");
            break;
        case P::unknownField:
            what = tr("feltet \"%1\" kendes ikke her").arg(field);
            break;
        case P::fieldTwice:
            // One call with both texts fills the places in a single pass, so a "%2" inside the
            // field's name is shown as it is and not replaced by detail.
            what = tr("feltet \"%1\" står også i linje %2").arg(field, detail);
            break;
        case P::notANumber:
            what = tr("feltet \"%1\" har værdien \"%2\", som ikke er et tal med decimalpunktum")
                       .arg(field, detail);
            break;
        case P::outOfRange:
            what = tr("feltet \"%1\" har værdien \"%2\", som ligger uden for det tilladte")
                       .arg(field, detail);
            break;
        case P::badEscape:
            what = tr("feltet \"%1\" har en ukendt \\-kode i teksten").arg(field);
            break;
        case P::tooLong:
            what = tr("feltet \"%1\" er længere end %2 tegn").arg(field, detail);
            break;
        case P::unknownControl:
            what = tr("feltet \"%1\" nævner \"%2\", som ikke kan låses eller skjules her")
                       .arg(field, detail);
            break;
        case P::unknownJudging:
            what =
                tr("feltet \"%1\" har bedømmelsen \"%2\", som ikke findes her").arg(field, detail);
            break;
        case P::missingField:
            what = tr("feltet \"%1\" mangler").arg(field);
            break;
        case P::noState:
            what = tr("opgavens udgangspunkt mangler (filen er afkortet)");
            break;
        case P::badInstrument:
            // The instrument reader speaks Danish; its fixed texts are translated where Sonavik has
            // them.
            what = gui::coreText("sonavik::core", e.detail);
            break;
    }
    const QString name = shownFileName(path);
    // Without a line number above 0 the sentence leaves the line out and speaks of the file as a
    // whole.
    if (e.line > 0)
        return tr("«%1» kan ikke åbnes: linje %2: %3.").arg(name).arg(e.line).arg(what);
    return tr("«%1» kan ikke åbnes: %2.").arg(name, what);
}

QString TaskText::otherProgram(const QString& path, formats::TaskProgram program) {
    const QString other = QString::fromUtf8(formats::taskProgramName(program).data());
    // program is the one the task belongs to, not the one running. Its name fills both places
    // marked %2.
    return tr("«%1» er en opgave til %2. Åbn den i %2.").arg(shownFileName(path), other);
}

QString TaskText::taskFilter(formats::TaskProgram program) {
    // The pattern in parentheses is what the file dialog filters by, so a translation must keep
    // it, and it must match taskExtension(), which is not translated and has no leading point.
    return program == formats::TaskProgram::harmoval ? tr("Harmoval-opgaver (*.harmoval-opgave)")
                                                     : tr("Sonavik-opgaver (*.sonavik-opgave)");
}

QString TaskText::taskExtension(formats::TaskProgram program) {
    return program == formats::TaskProgram::harmoval ? QStringLiteral("harmoval-opgave")
                                                     : QStringLiteral("sonavik-opgave");
}

}  // namespace app
