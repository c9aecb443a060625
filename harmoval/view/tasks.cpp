/*
 * Opens, judges and saves Harmoval's task files. Opening checks the whole file first, then shows
 * its tuning in the window, locks and hides the controls it names and puts up a band that is given
 * judge() to call. Saving goes the other way: state() reads the document, proposal() wraps it in a
 * task, ask_ lets the teacher complete it and saveTo writes it. band_ and locks_ belong to the
 * task in hand, so open() releases the old locks before it shows the next one.
 */
#include "harmoval/view/tasks.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <cmath>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/results_window.h"
#include "app/task_text.h"
#include "gui/messages.h"
#include "gui/translation.h"
#include "harmoval/model/presets.h"
#include "harmoval/view/lattice.h"

namespace harmoval {
namespace {

// The length is passed on because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The widgets of each control a task can lock or hide, by their names in the form.
QStringList controlNames(std::string_view control) {
    QStringList names;
    if (control == "stemninger")
        return {QStringLiteral("pyt"),    QStringLiteral("ren"),    QStringLiteral("praet"),
                QStringLiteral("tolvin"), QStringLiteral("werck1"), QStringLiteral("werck3"),
                QStringLiteral("lige")};
    if (control == "skydere") {
        for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
            names << QStringLiteral("sb%1").arg(k);
        // A node dragged up or down tunes its pitch class like its slider.
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            // The row is the last digit, so the names stay distinct: column 1, row 0 is knap10,
            // and column 10, row 1 is knap101.
            for (int row = 0; row <= 2; ++row)
                names << QStringLiteral("knap%1%2").arg(c).arg(row);
        }
        return names;
    }
    if (control == "toneart") {
        for (int c = kFirstColumn; c <= kLastColumn; ++c)
            names << QStringLiteral("sp%1").arg(c);
        return names;
    }
    if (control == "opstilling")
        return {QStringLiteral("kromkvint")};
    if (control == "lektioner")
        return {QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"), QStringLiteral("BitBtn3")};
    if (control == "navn")
        return {QStringLiteral("lbStemning")};
    // The readout's figures; the panel stays, as it covers the sliders beneath it.
    if (control == "aflaesning") {
        for (int c = kFirstColumn; c <= kLastColumn; ++c)
            names << QStringLiteral("lb%1").arg(c);
        return names;
    }
    // A control name not known here gives an empty list, so lockAndHide passes over it.
    return names;
}

// The small whole-number ratio each pitch class lies near above C, where it makes an interval
// whose beats the ear follows: p/q, beating at |q·f − p·f(C)| per second.
struct Ratio {
    // Counted with C as 1, so E is 5 and G is 8.
    int pitchClass;
    int p;
    int q;
};
// E is {5, 5, 4}, a ratio of 5/4. At 400 cents over a C of 261.6 Hz it sounds at about 329.6 Hz
// and beats |4 * 329.6 - 5 * 261.6|, about 10.4 times a second. A pitch class not listed gets no
// beats in its judgement.
constexpr Ratio kBeatingRatios[] = {{4, 6, 5}, {5, 5, 4}, {6, 4, 3},
                                    {8, 3, 2}, {9, 8, 5}, {10, 5, 3}};

// The comparison is with the core's own untranslated name, which is also what a task file holds.
// No match can mean the pupil's own tuning or an unknown name; the caller tells them apart.
std::optional<Preset> presetNamed(std::string_view name) {
    for (const Preset p : kAllPresets) {
        if (temperamentName(p) == name)
            return p;
    }
    return std::nullopt;
}

}  // namespace

Tasks::Tasks(Window window, app::ProgramWindow& shell, app::FileMenu& files,
             gui::Messages& messages)
    : window_(window), shell_(shell), files_(files), messages_(messages) {
    // saveChosen reaches the dialog only through this function. A dismissed dialog gives nullopt,
    // and nothing is saved.
    ask_ = [this](const app::TaskOffer& offer,
                  const formats::Task& proposal) -> std::optional<formats::Task> {
        app::TaskDialog dialog(offer, proposal, &shell_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.task();
    };
}

Tasks::~Tasks() = default;

// The entries call back into this object, so it must live as long as they can be chosen.
void Tasks::addMenuEntries() {
    // A group of their own before «Afslut», after the separator above it.
    files_.addAction(tr("Åbn &opgave…"), {}, [this] { openChosen(); });
    files_.addAction(tr("Gem som o&pgave…"), {}, [this] { saveChosen(); });
    files_.addAction(tr("&Resultater…"), {}, [this] { showResults(); });
    files_.addSeparator();
}

// Tasks of the sister program count as well, so they too can reach open(), which answers them with
// a message naming the other program. The comparison is case-sensitive.
bool Tasks::isTaskPath(const QString& path) {
    return path.endsWith(QStringLiteral(".harmoval-opgave")) ||
           path.endsWith(QStringLiteral(".sonavik-opgave"));
}

app::TaskOffer Tasks::offer() const {
    app::TaskOffer o;
    o.program = formats::TaskProgram::harmoval;
    // The captions follow the order of the controls in controlNames: five to lock, then "navn" and
    // "aflaesning" to hide.
    o.lockCaptions = {tr("stemningerne"), tr("tonernes skydere og knuder"), tr("tonearten"),
                      tr("opstillingen"), tr("lektionerne")};
    o.hideCaptions = {tr("skjul stemningens navn"), tr("skjul aflæsningen")};
    o.stateJudgingCaption = tr("Eleven stemmer en tone til et antal cent over C");
    // The list starts at C#, pitch class 2, as C is fixed and never a pupil's answer. judge()
    // relies on that offset of 2.
    o.pitchClassNames = {QStringLiteral("C#"),
                         QStringLiteral("D"),
                         QStringLiteral("Eb"),
                         QStringLiteral("E"),
                         QStringLiteral("F"),
                         QStringLiteral("F#"),
                         QStringLiteral("G"),
                         QStringLiteral("G#"),
                         QStringLiteral("A"),
                         tr("Bb"),
                         tr("H")};
    return o;
}

// The task numbers its positions from 0 and the document by pitch class, so the first slider's
// pitch class is taken off here and added back in open().
formats::HarmovalTaskState Tasks::state() const {
    const TuningDocument& d = window_.document;
    formats::HarmovalTaskState s;
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        s.positions[k - kFirstSliderPitchClass] = d.position(k);
    s.temperamentName = d.temperamentName();
    s.keyButton = d.checkedKeyButton();
    s.fifthArrangement = d.fifthArrangement();
    return s;
}

// Suggests a multiple-choice question on which temperament is sounding, with every preset as a
// choice.
formats::Task Tasks::proposal() const {
    formats::Task t;
    t.program = formats::TaskProgram::harmoval;
    t.harmoval = state();
    t.answer.judging = formats::Judging::choice;
    for (const Preset p : kAllPresets) {
        t.answer.choices.push_back(
            gui::coreText("harmoval::core", temperamentName(p)).trimmed().toStdString());
        // The right choice counts from 1, as the size is read after the push: a match on the third
        // preset gives 3. The untranslated names are compared, though the choices hold translated
        // ones. With a tuning of the pupil's own nothing matches and the field keeps its default.
        if (temperamentName(p) == t.harmoval.temperamentName)
            t.answer.rightChoice = static_cast<int>(t.answer.choices.size());
    }
    return t;
}

// Compares the judged pitch class, as it is tuned at this moment, with the task's target and
// builds the texts for the verdict. Before any task is open there is no target, and an empty
// judgement is returned.
app::Judgement Tasks::judge() const {
    app::Judgement j;
    if (band_ == nullptr)
        return j;
    const formats::TaskAnswer& a = band_->task().answer;
    const QLocale locale;
    // The scale leaves out C, so pitch class 5, E, is at index 3. The pitch class must be at least
    // 2.
    const long double cents =
        window_.document.scaleCents()[static_cast<std::size_t>(a.pitchClass - 2)];
    // The file counts in thousandths of a cent: 386314 is 386.314 cents. The floating-point
    // divisor keeps the fraction.
    const long double target = a.targetMillicents / 1000.0L;
    const long double off = cents - target;
    // The limit itself passes. With a target of 386.314 and a tolerance of 2 cents, 388.0 is 1.686
    // off and is right. The unrounded value decides, though the text shows two decimals.
    j.passed = std::fabs(off) <= a.toleranceMillicents / 1000.0L;
    j.score = j.passed ? 1 : 0;
    j.maxScore = 1;
    const QString name = offer().pitchClassNames.value(a.pitchClass - 2);
    // QLocale formats double but has no overload for long double, hence the cast.
    const auto number = [&](long double value, int decimals) {
        return locale.toString(static_cast<double>(value), 'f', decimals);
    };
    QString line = tr("%1 står %2 cent over C, %3 cent fra målet %4")
                       .arg(name, number(cents, 2), number(std::fabs(off), 2), number(target, 3));
    for (const Ratio& r : kBeatingRatios) {
        if (r.pitchClass != a.pitchClass)
            continue;
        const long double c = kDisplayReferenceHz;
        // 1200 cents double the frequency, so the exponent is the tone's distance from C in
        // octaves.
        const long double f = c * std::pow(2.0L, cents / 1200.0L);
        const long double beats = std::fabs(r.q * f - r.p * c);
        line += tr(" (%1 svævninger pr. sekund med C = 261,6 Hz)").arg(number(beats, 2));
    }
    j.answers = {line};
    j.shown =
        (j.passed ? tr("Rigtigt!")
                  : tr("Ikke inden for %1 cent.").arg(number(a.toleranceMillicents / 1000.0L, 3))) +
        QLatin1Char(' ') + line + QLatin1Char('.');
    return j;
}

// Releasing first keeps the controls of an earlier task from staying locked. Widgets are found by
// object name in the form, so renaming one there means changing controlNames too; a name that is
// not found is skipped.
void Tasks::lockAndHide(const formats::Task& task) {
    locks_.releaseAll();
    const QString why = tr("Låst af læreren i denne opgave.");
    for (const std::string& control : task.locked) {
        for (const QString& name : controlNames(control)) {
            if (auto* widget = window_.form.findChild<QWidget*>(name))
                locks_.lock(*widget, why);
        }
    }
    for (const std::string& control : task.hidden) {
        for (const QString& name : controlNames(control)) {
            if (auto* widget = window_.form.findChild<QWidget*>(name))
                locks_.hide(*widget);
        }
    }
}

// Nothing in the window changes until the file has passed every check; each early return has shown
// its message and leaves the earlier task in place.
bool Tasks::open(const QString& path) {
    const auto bytes = app::readWholeFile(path, formats::kTaskFileMaxBytes);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        messages_.show(*problem);
        return false;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    // A view into the bytes held above, which must therefore live until the parsing is done.
    const std::string_view text(data.constData(), static_cast<std::size_t>(data.size()));
    // The program is asked about before the full reading, so another program's task gets a message
    // saying so instead of a format error.
    if (const auto program = formats::taskProgramOf(text);
        program && *program != formats::TaskProgram::harmoval) {
        messages_.show(app::TaskText::otherProgram(path, *program));
        return false;
    }
    const auto read = formats::readTaskFile(text);
    if (const auto* error = std::get_if<formats::TaskFileError>(&read)) {
        messages_.show(app::TaskText::fileError(path, *error));
        return false;
    }
    const formats::Task& task = std::get<formats::Task>(read);
    const formats::HarmovalTaskState& s = task.harmoval;
    // Starts as the value for the pupil's own tuning; a preset's name replaces it, and a name that
    // is neither is refused.
    int left = window_.document.ownTuningNameLeft();
    if (const auto preset = presetNamed(s.temperamentName))
        left = temperamentNameLeft(*preset);
    else if (s.temperamentName != kOwnTuningName) {
        messages_.show(
            tr("«%1» kan ikke åbnes: stemningen \"%2\" kendes ikke af Harmoval.")
                .arg(app::shownFileName(path), app::printable(fromUtf8(s.temperamentName))));
        return false;
    }
    // The snapshot indexes its positions by pitch class. Both key fields take the file's one key
    // button, and no column starts selected.
    TuningDocument::Snapshot shown;
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        shown.positions[k] = s.positions[k - kFirstSliderPitchClass];
    shown.temperamentName = s.temperamentName;
    shown.temperamentNameLeft = left;
    shown.keyColumn = s.keyButton;
    shown.checkedKeyButton = s.keyButton;
    shown.selectedColumn = kNoSelection;
    // The old locks go before the new state is shown, and the new ones come after it, so the
    // window is updated with its controls free.
    locks_.releaseAll();
    window_.show(shown, s.fifthArrangement);
    lockAndHide(task);
    const auto judged = [this] { return judge(); };
    // judge() reads the task back from band_, so this member must point at the band on show.
    band_ = new app::TaskBand(task, judged, files_, messages_);
    shell_.setBand(band_);
    // Noted only after success, so a file that cannot be opened does not enter the list; the
    // absolute path holds whatever the working directory is.
    files_.noteRecentFile(QFileInfo(path).absoluteFilePath());
    return true;
}

void Tasks::openChosen() {
    const QString path = files_.askOpenPath(
        tr("Åbn opgave"), app::TaskText::taskFilter(formats::TaskProgram::harmoval));
    // An empty path means the dialog was cancelled. The result of open() can be ignored, as it
    // shows its own messages.
    if (!path.isEmpty())
        open(path);
}

// Asks for the task first and the path second; cancelling either one writes nothing.
void Tasks::saveChosen() {
    const std::optional<formats::Task> task = ask_(offer(), proposal());
    if (!task)
        return;
    const QString suggested =
        app::fileNameFor(fromUtf8(task->title), tr("opgave")) + QStringLiteral(".harmoval-opgave");
    const QString path = files_.askSavePath(
        tr("Gem som opgave"), suggested, app::TaskText::taskFilter(formats::TaskProgram::harmoval),
        app::TaskText::taskExtension(formats::TaskProgram::harmoval));
    if (!path.isEmpty())
        saveTo(path, *task);
}

bool Tasks::saveTo(const QString& path, const formats::Task& task) {
    formats::Task whole = task;
    whole.program = formats::TaskProgram::harmoval;
    // The tuning is read again at the moment of saving and replaces whatever state the given task
    // carries.
    whole.harmoval = state();
    const std::string text = formats::writeTaskFile(whole);
    // The call returns a problem to show, or nothing when the file was written.
    if (const auto problem = app::saveFileAtomically(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        messages_.show(*problem);
        return false;
    }
    return true;
}

void Tasks::showResults() {
    auto* results = new app::ResultsWindow(files_, messages_, &shell_);
    // No pointer to the window is kept here, so it deletes itself on closing; each call opens a
    // new one.
    results->setAttribute(Qt::WA_DeleteOnClose);
    results->show();
    results->addChosen();
}

}  // namespace harmoval
