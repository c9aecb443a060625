/*
 * Builds the form in which a teacher finishes a proposed task, and reads it back as a
 * formats::Task. The constructor fills the fields from the proposal once; after that the widgets
 * hold the state, and task() reads them afresh at each call. problem() tests what task() gives,
 * and accept() closes the dialog when problem() is empty, so task() asked for after that returns
 * the values that were tested. The offer's program decides which answer fields are built, and
 * task() branches on the same value.
 */
#include "app/task_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "formats/key_value.h"

namespace app {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number as the pupil's desktop writes it (a decimal comma in Danish) or with a point.
std::optional<std::int32_t> thousandthsOf(const QString& text) {
    // With a Danish desktop "386,314" becomes "386.314", that is 386314 thousandths. The second
    // replacement turns a comma into a point whatever the locale, so the same typing works where
    // the desktop writes a point. Text the parser refuses gives an empty optional, not zero.
    QString plain = text.trimmed();
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return formats::plainThousandths(
        plain.replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
}

QString thousandthsShown(std::int32_t thousandths) {
    return QString::fromStdString(formats::thousandthsText(thousandths))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The choices as the teacher typed them: one a line, empty lines left out.
QStringList choiceLines(const QString& text) {
    // The place in this list is the number that the right answer is given by. The lines "ren", ""
    // and "høj" make two choices, and "høj" is number 2, not 3.
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    }
    return out;
}

}  // namespace

TaskDialog::TaskDialog(TaskOffer offer, const formats::Task& proposal, QWidget* parent)
    : QDialog(parent), offer_(std::move(offer)), proposal_(proposal) {
    setObjectName(QStringLiteral("opgaveDialog"));
    setWindowTitle(tr("Gem som opgave"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    title_ = new QLineEdit(fromUtf8(proposal.title), this);
    title_->setObjectName(QStringLiteral("opgaveTitel"));
    title_->setMaxLength(static_cast<int>(formats::kTaskTitleMaxChars));
    form->addRow(tr("&Titel:"), title_);
    question_ = new QPlainTextEdit(fromUtf8(proposal.question), this);
    question_->setObjectName(QStringLiteral("opgaveSpoergsmaal"));
    question_->setTabChangesFocus(true);
    question_->setFixedHeight(72);
    form->addRow(tr("&Spørgsmål:"), question_);
    layout->addLayout(form);

    auto* locks = new QGroupBox(tr("Eleven må ikke ændre"), this);
    auto* lockGrid = new QGridLayout(locks);
    // The index ties together the caption, the checkbox in locks_ and the control's name. task()
    // asks for the same list again and matches by index, so no box may be skipped or reordered
    // here.
    const auto lockable = formats::lockableControls(offer_.program);
    for (std::size_t i = 0; i < lockable.size(); ++i) {
        auto* box = new QCheckBox(offer_.lockCaptions.value(static_cast<int>(i)), locks);
        box->setObjectName(QStringLiteral("laas_%1").arg(QLatin1String(lockable[i].data())));
        box->setChecked(std::find(proposal.locked.begin(), proposal.locked.end(), lockable[i]) !=
                        proposal.locked.end());
        lockGrid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        locks_.push_back(box);
    }
    const auto hideable = formats::hideableControls(offer_.program);
    for (std::size_t i = 0; i < hideable.size(); ++i) {
        auto* box = new QCheckBox(offer_.hideCaptions.value(static_cast<int>(i)), locks);
        box->setObjectName(QStringLiteral("skjul_%1").arg(QLatin1String(hideable[i].data())));
        box->setChecked(std::find(proposal.hidden.begin(), proposal.hidden.end(), hideable[i]) !=
                        proposal.hidden.end());
        // The hide boxes carry on in the two-column grid after the locks. With 3 lockable controls
        // the first of them gets place 3, which is row 1, column 1, beside the third lock.
        const int at = static_cast<int>(lockable.size() + i);
        lockGrid->addWidget(box, at / 2, at % 2);
        hides_.push_back(box);
    }
    layout->addWidget(locks);

    auto* answer = new QGroupBox(tr("Sådan bedømmes svaret"), this);
    auto* answerLayout = new QVBoxLayout(answer);
    judging_ = new QComboBox(answer);
    judging_->setObjectName(QStringLiteral("opgaveBedoemmelse"));
    // These three entries must stand in the order of the pages added to details_ below, and the
    // switch in task() counts on it too: 0 written, 1 choice, 2 the window's state.
    judging_->addItem(tr("Eleven skriver et svar, som læreren læser"));
    judging_->addItem(tr("Eleven vælger ét af flere svar"));
    judging_->addItem(offer_.stateJudgingCaption);
    answerLayout->addWidget(judging_);
    details_ = new QStackedWidget(answer);
    details_->addWidget(
        new QLabel(tr("Svaret bedømmes ikke; det står i elevens resultat."), details_));

    auto* choicePage = new QWidget(details_);
    auto* choiceForm = new QFormLayout(choicePage);
    choices_ = new QPlainTextEdit(choicePage);
    choices_->setObjectName(QStringLiteral("opgaveSvarmuligheder"));
    choices_->setTabChangesFocus(true);
    choices_->setFixedHeight(108);
    QStringList proposed;
    for (const std::string& c : proposal.answer.choices)
        proposed << fromUtf8(c);
    choices_->setPlainText(proposed.join(QLatin1Char('\n')));
    choiceForm->addRow(tr("S&var (ét pr. linje, 2 til 7):"), choices_);
    rightChoice_ = new QSpinBox(choicePage);
    rightChoice_->setObjectName(QStringLiteral("opgaveRigtigt"));
    // The range is fixed while the number of lines varies, so 5 can stand here beside three
    // choices; problem() catches that. setValue() keeps to the range: a proposed 0 shows as 1.
    rightChoice_->setRange(1, formats::kTaskMaxChoices);
    rightChoice_->setValue(proposal.answer.rightChoice);
    choiceForm->addRow(tr("Det &rigtige svar er nr.:"), rightChoice_);
    details_->addWidget(choicePage);

    auto* statePage = new QWidget(details_);
    auto* stateForm = new QFormLayout(statePage);
    // One of the two sets of fields is made and the pointers of the other stay null, so code that
    // reads them must test the program first, as task() does.
    if (offer_.program == formats::TaskProgram::harmoval) {
        pitchClass_ = new QComboBox(statePage);
        pitchClass_->setObjectName(QStringLiteral("opgaveTone"));
        pitchClass_->addItems(offer_.pitchClassNames);
        // The list starts at pitch class 2: class 5 is shown at index 3, and task() adds the 2
        // again.
        pitchClass_->setCurrentIndex(proposal.answer.pitchClass - 2);
        stateForm->addRow(tr("T&onen:"), pitchClass_);
        cents_ = new QLineEdit(thousandthsShown(proposal.answer.targetMillicents), statePage);
        cents_->setObjectName(QStringLiteral("opgaveCent"));
        stateForm->addRow(tr("skal stå &cent over C:"), cents_);
        tolerance_ =
            new QLineEdit(thousandthsShown(proposal.answer.toleranceMillicents), statePage);
        tolerance_->setObjectName(QStringLiteral("opgaveTolerance"));
        stateForm->addRow(tr("med en &tolerance i cent på:"), tolerance_);
    } else {
        toleranceDb_ = new QSpinBox(statePage);
        toleranceDb_->setObjectName(QStringLiteral("opgaveToleranceDb"));
        toleranceDb_->setRange(1, 6);
        toleranceDb_->setSuffix(tr(" dB"));
        toleranceDb_->setValue(proposal.answer.toleranceDb);
        stateForm->addRow(tr("Hver deltone skal ramme inden for:"), toleranceDb_);
        stateForm->addRow(new QLabel(tr("Klangen, som den står nu, er målet; eleven begynder med "
                                        "første deltone alene."),
                                     statePage));
    }
    details_->addWidget(statePage);
    answerLayout->addWidget(details_);
    connect(judging_, &QComboBox::currentIndexChanged, details_, &QStackedWidget::setCurrentIndex);
    // The cast counts on written and choice being 0 and 1 in formats::Judging, as in the list.
    // Anything higher selects the single entry for the window's state, and the program then tells
    // pitch from partials.
    const int judging = static_cast<int>(proposal.answer.judging);
    judging_->setCurrentIndex(judging >= 2 ? 2 : judging);
    // Setting an index the combo box already has sends no signal, so the page is also set
    // directly.
    details_->setCurrentIndex(judging_->currentIndex());
    layout->addWidget(answer);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TaskDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TaskDialog::reject);
    layout->addWidget(buttons);
}

formats::Task TaskDialog::task() const {
    formats::Task t = proposal_;
    t.program = offer_.program;
    t.title = title_->text().trimmed().toStdString();
    t.question = question_->toPlainText().trimmed().toStdString();
    // The copied proposal brings its own lists. Without the clearing, a control the teacher
    // unticked would stay locked or hidden, and a ticked one could be listed twice.
    t.locked.clear();
    t.hidden.clear();
    const auto lockable = formats::lockableControls(offer_.program);
    for (std::size_t i = 0; i < locks_.size(); ++i) {
        if (locks_[i]->isChecked())
            t.locked.emplace_back(lockable[i]);
    }
    const auto hideable = formats::hideableControls(offer_.program);
    for (std::size_t i = 0; i < hides_.size(); ++i) {
        if (hides_[i]->isChecked())
            t.hidden.emplace_back(hideable[i]);
    }
    // A fresh answer rather than the proposal's, so choices or targets of a judging the teacher
    // left do not follow along.
    formats::TaskAnswer a;
    switch (judging_->currentIndex()) {
        case 0:
            a.judging = formats::Judging::written;
            break;
        case 1:
            a.judging = formats::Judging::choice;
            for (const QString& line : choiceLines(choices_->toPlainText()))
                a.choices.push_back(line.toStdString());
            a.rightChoice = rightChoice_->value();
            break;
        default:
            if (offer_.program == formats::TaskProgram::harmoval) {
                a.judging = formats::Judging::pitch;
                a.pitchClass = pitchClass_->currentIndex() + 2;
                // -1 stands for text that is no number. It lies below both lower limits in
                // problem(), 0 and 1, so such text is refused with the same message as a number
                // out of range.
                a.targetMillicents = thousandthsOf(cents_->text()).value_or(-1);
                a.toleranceMillicents = thousandthsOf(tolerance_->text()).value_or(-1);
            } else {
                a.judging = formats::Judging::partials;
                // No field shows the target partials, so they come unchanged from the proposal;
                // the fresh answer would otherwise lack them.
                a.targetSine = proposal_.answer.targetSine;
                a.targetCosine = proposal_.answer.targetCosine;
                a.toleranceDb = toleranceDb_->value();
            }
    }
    t.answer = a;
    return t;
}

QString TaskDialog::problem() const {
    // The finished task is tested, not the widgets, so trimming is already done and a title of
    // spaces counts as empty. The first problem found, from the top of the form down, is the one
    // returned.
    const formats::Task t = task();
    if (t.title.empty())
        return tr("Giv opgaven en titel.");
    if (formats::fieldCharacters(t.question) > formats::kTaskQuestionMaxChars)
        return tr("Spørgsmålet må højst være %1 tegn.").arg(formats::kTaskQuestionMaxChars);
    const formats::TaskAnswer& a = t.answer;
    if (a.judging == formats::Judging::choice) {
        const int n = static_cast<int>(a.choices.size());
        if (n < formats::kTaskMinChoices || n > formats::kTaskMaxChoices)
            return tr("Skriv mellem 2 og 7 svar, ét pr. linje.");
        for (const std::string& c : a.choices) {
            if (formats::fieldCharacters(c) > formats::kTaskChoiceMaxChars)
                return tr("Et svar må højst være %1 tegn.").arg(formats::kTaskChoiceMaxChars);
        }
        if (a.rightChoice > n)
            return tr("Det rigtige svar skal være et af de %1 svar.").arg(n);
    }
    if (a.judging == formats::Judging::pitch) {
        // Both values are in thousandths of a cent: 1200000 is 1200 cents, a whole octave.
        if (a.targetMillicents < 0 || a.targetMillicents > 1200000)
            return tr("Skriv tonens mål som et antal cent mellem 0 og 1200, fx 386,314.");
        if (a.toleranceMillicents < 1 || a.toleranceMillicents > 50000)
            return tr("Skriv tolerancen som et antal cent mellem 0,001 og 50.");
    }
    return {};
}

void TaskDialog::accept() {
    if (const QString why = problem(); !why.isEmpty()) {
        QMessageBox::information(this, windowTitle(), why);
        // Returning without the base call keeps the dialog open with everything the teacher typed.
        return;
    }
    QDialog::accept();
}

}  // namespace app
