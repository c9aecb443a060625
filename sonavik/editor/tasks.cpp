/*
 * Turns the shown instrument into a task that a teacher can save, and turns a task read from disk
 * into a window with locked controls and a question band. Saving runs from saveChosen through the
 * dialog behind ask_ and the path prompt to saveTo, which takes the instrument from the document
 * again. Opening refuses unsuitable bytes before it touches the window, then loads the instrument,
 * applies the locks and builds the band. The band calls back into judge, which compares the
 * document's present sliders with the target in the band's task, so band_ links the two halves.
 */
#include "sonavik/editor/tasks.h"

#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/results_window.h"
#include "app/task_text.h"
#include "gui/messages.h"
#include "sonavik/engine/partial_match.h"

namespace sonavik::editor {
namespace {

// The length is passed on explicitly, so the conversion doesn't depend on a terminating zero.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The widgets of each control a task can lock, by the pattern of their names in the form.
QString namePattern(std::string_view control) {
    // The patterns are anchored and case-sensitive. In a slider name the last digit is the column
    // and those before it the partial: "pt101" is partial 10, column 1, while a name ending in 3
    // stays unlocked.
    if (control == "deltoner")
        // The sliders, the presets and the spectrum line, which sets the sliders too.
        return QStringLiteral("^(pt\\d+[12]|btn[A-Z]\\w*|datafelt|DataInd)$");
    if (control == "datafelt")
        return QStringLiteral("^(datafelt|DataInd)$");
    if (control == "indhyldning")
        return QStringLiteral("^(EdHyT1|edHyT2|edHyT3|edHyA1|edHyA2)$");
    // Both spellings, EDtoneF and EDToneF, are listed because the match heeds case. Of the time
    // fields only those ending in 1 or 4 are taken, such as EDToneT11 and EDToneT14.
    if (control == "melodi")
        return QStringLiteral("^(SBAntalToner|EDtoneF\\d+|EDToneF\\d+|EDToneT\\d+[14]|BTTolvin)$");
    if (control == "vibrato")
        return QStringLiteral("^(EdModulationsFrekvens|EdModulationsdybde|RbMode1|RbMode2)$");
    if (control == "samplerate")
        return QStringLiteral("^BtSamplerate$");
    if (control == "lydstyrke")
        return QStringLiteral("^SbVolReg$");
    return QStringLiteral("^$");
}

}  // namespace

Tasks::Tasks(Window window, app::ProgramWindow& shell, app::FileMenu& files,
             gui::Messages& messages)
    : window_(std::move(window)), shell_(shell), files_(files), messages_(messages) {
    // The default question is a modal dialog, and anything but Accepted gives nullopt, which
    // saveChosen takes as a cancel. setAskTask can replace it, so that saving runs without the
    // dialog.
    ask_ = [this](const app::TaskOffer& offer,
                  const formats::Task& proposal) -> std::optional<formats::Task> {
        app::TaskDialog dialog(offer, proposal, &shell_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.task();
    };
}

// The entries capture this, so the object must live as long as they can be triggered.
void Tasks::addMenuEntries() {
    // A group of their own before «Afslut», after the separator above it.
    files_.addAction(tr("Gem som o&pgave…"), {}, [this] { saveChosen(); });
    files_.addAction(tr("&Resultater…"), {}, [this] { showResults(); });
    files_.addSeparator();
}

app::TaskOffer Tasks::offer() const {
    app::TaskOffer o;
    o.program = formats::TaskProgram::sonavik;
    // The captions stand in the same order as the branches of namePattern; keep the two in step
    // when a lock is added.
    o.lockCaptions = {tr("deltonerne"), tr("spektrumlinjen"), tr("indhyldningen"), tr("melodien"),
                      tr("vibratoen"),  tr("samplerate"),     tr("lydstyrken")};
    o.stateJudgingCaption = tr("Eleven bygger klangen efter gehør (deltonerne)");
    return o;
}

formats::Task Tasks::proposal() const {
    formats::Task t;
    t.program = formats::TaskProgram::sonavik;
    t.sonavik = window_.document.fileContents();
    t.answer.judging = formats::Judging::partials;
    t.answer.targetSine = t.sonavik.sinePositions;
    t.answer.targetCosine = t.sonavik.cosinePositions;
    // These are control keys as namePattern knows them, not captions or widget names.
    t.locked = {"melodi", "samplerate"};
    return t;
}

app::Judgement Tasks::judge() const {
    app::Judgement j;
    // With no task opened there is no target to compare with, and the default judgement is
    // returned.
    if (band_ == nullptr)
        return j;
    const formats::TaskAnswer& a = band_->task().answer;
    const formats::SonavikInstrument now = window_.document.fileContents();
    const PartialMatch m = matchPartials(now.sinePositions, now.cosinePositions, a.targetSine,
                                         a.targetCosine, a.toleranceDb);
    const QLocale locale;
    j.score = m.within;
    j.maxScore = formats::kSonavikPartials;
    j.passed = m.passed();
    // An index from 0, shown as worst + 1. The comparison below is strict, so of two partials
    // equally far off the lower one is named.
    int worst = 0;
    for (int p = 0; p < formats::kSonavikPartials; ++p) {
        // The first arg fills %1; the call with two arguments then fills %2 and %3 in a single
        // pass.
        const double level = partialLevelDb(now.sinePositions[p], now.cosinePositions[p]);
        j.answers << tr("Deltone %1: %2 dB, %3 dB fra målet")
                         .arg(p + 1)
                         .arg(locale.toString(level, 'f', 1),
                              locale.toString(m.differenceDb[p], 'f', 1));
        if (std::fabs(m.differenceDb[p]) > std::fabs(m.differenceDb[worst]))
            worst = p;
    }
    // A chance of 0.0005 is shown as 0,05 % under a Danish locale. Below 0.0001 the fixed text is
    // used, since 'g' would write a very small number such as 1e-8 with an exponent.
    const double chance = partialGuessChance(a.targetSine, a.targetCosine, a.toleranceDb);
    j.shown = tr("%1 af 10 deltoner inden for %2 dB").arg(m.within).arg(a.toleranceDb);
    if (!m.passed())
        j.shown += tr("; længst fra: deltone %1, %2 dB")
                       .arg(worst + 1)
                       .arg(locale.toString(m.differenceDb[worst], 'f', 1));
    j.shown += QStringLiteral(". ") + (m.passed() ? tr("Bestået!") : tr("Ikke bestået.")) +
               QLatin1Char(' ') +
               (chance < 1e-4 ? tr("Et gæt består med sandsynlighed under 0,01 %.")
                              : tr("Et gæt består med sandsynlighed %1 %.")
                                    .arg(locale.toString(100.0 * chance, 'g', 2)));
    return j;
}

void Tasks::lockControls(const formats::Task& task) {
    // Locks left by an earlier task go first, so that only the controls named by this one end up
    // locked.
    locks_.releaseAll();
    const QString why = tr("Låst af læreren i denne opgave.");
    for (const std::string& control : task.locked) {
        const QRegularExpression pattern(namePattern(control));
        // The search covers nested children too. A task naming both "deltoner" and "datafelt"
        // passes datafelt and DataInd to lock twice.
        for (QWidget* widget : window_.form.findChildren<QWidget*>(pattern))
            locks_.lock(*widget, why);
    }
}

bool Tasks::open(const QString& path, const QByteArray& bytes) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Asked before the full read, so that another program's task gets its own message instead of a
    // format error. If no program is recognised, readTaskFile decides.
    if (const auto program = formats::taskProgramOf(text);
        program && *program != formats::TaskProgram::sonavik) {
        messages_.show(app::TaskText::otherProgram(path, *program));
        return false;
    }
    const auto read = formats::readTaskFile(text);
    if (const auto* error = std::get_if<formats::TaskFileError>(&read)) {
        messages_.show(app::TaskText::fileError(path, *error));
        return false;
    }
    // A reference into the local read, valid only until this method returns.
    const formats::Task& task = std::get<formats::Task>(read);
    locks_.releaseAll();
    window_.open(task.sonavik);
    lockControls(task);
    // Runs judge at the time of the call, on the sliders as they then stand; the captured this
    // must outlive the band.
    const auto judged = [this] { return judge(); };
    band_ = new app::TaskBand(task, judged, files_, messages_);
    if (task.answer.judging == formats::Judging::partials) {
        // The target beside the pupil's own tone ("SPIL!"), as often as the pupil likes.
        const formats::TaskAnswer answer = task.answer;
        // The lambda holds its own copy of the answer, because the button is pressed long after
        // task has gone.
        band_->addButton(tr("Hør &målet"), QStringLiteral("opgaveHoerMaalet"),
                         [this, answer] { window_.play(answer.targetSine, answer.targetCosine); });
    }
    shell_.setBand(band_);
    return true;
}

void Tasks::saveChosen() {
    const std::optional<formats::Task> task = ask_(offer(), proposal());
    if (!task)
        return;
    // The title becomes the file name, with the translated "opgave" handed over as the
    // alternative.
    const QString suggested =
        app::fileNameFor(fromUtf8(task->title), tr("opgave")) + QStringLiteral(".sonavik-opgave");
    const QString path = files_.askSavePath(
        tr("Gem som opgave"), suggested, app::TaskText::taskFilter(formats::TaskProgram::sonavik),
        app::TaskText::taskExtension(formats::TaskProgram::sonavik));
    // An empty path means that no file was chosen, and nothing is written. The result of saveTo
    // can be dropped, as it has already shown its message.
    if (!path.isEmpty())
        saveTo(path, *task);
}

bool Tasks::saveTo(const QString& path, const formats::Task& task) {
    formats::Task whole = task;
    whole.program = formats::TaskProgram::sonavik;
    // Replaces whatever instrument the given task carries, so the file holds the tone shown at the
    // moment of saving.
    whole.sonavik = window_.document.fileContents();
    if (whole.answer.judging == formats::Judging::partials) {
        // The tone shown is the target; the pupil starts from the first partial alone.
        whole.answer.targetSine = whole.sonavik.sinePositions;
        // Both targets must be copied before the positions are zeroed, or the target would be
        // silence.
        whole.answer.targetCosine = whole.sonavik.cosinePositions;
        whole.sonavik.sinePositions = {};
        whole.sonavik.cosinePositions = {};
        // Positions are minus the amplitude, so -100 is the sine of partial 1 at +1.00.
        whole.sonavik.sinePositions[0] = -100;
        // The spectrum line as typed would give the target away.
        whole.sonavik.dataLine.clear();
    }
    const std::string text = formats::writeTaskFile(whole);
    if (const auto problem = app::saveFileAtomically(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        messages_.show(*problem);
        return false;
    }
    return true;
}

void Tasks::showResults() {
    auto* results = new app::ResultsWindow(files_, messages_, &shell_);
    // The window deletes itself when closed, so no pointer to it is kept, and each call opens a
    // new one.
    results->setAttribute(Qt::WA_DeleteOnClose);
    results->show();
    results->addChosen();
}

}  // namespace sonavik::editor
