/*
 * Puts a task above the pupil's work: its title, a name field, the question and a row for
 * answering, then takes one answer and keeps it as a result that can be saved. The constructor
 * builds the row to suit the task's way of judging. answer() checks the input and settles choice
 * and written tasks itself, while pitch and partials go to judge_. Each of them ends in finish(),
 * which fills result_, locks the controls and emits answeredTask(). Saving works from result_ and
 * does nothing before it is set.
 */
#include "app/task_band.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/file_menu.h"
#include "gui/look.h"
#include "gui/messages.h"

namespace app {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

// A text cut to the number of characters the result file keeps for it.
QString cut(QString text, std::size_t maxChars) {
    // The length is measured by fieldCharacters() on the UTF-8 text, not by QString's own count,
    // which is in UTF-16 units and takes an emoji as two. One unit is dropped at a time until the
    // text fits; a text that already fits is returned as it is.
    while (formats::fieldCharacters(toUtf8(text)) > maxChars)
        text.chop(1);
    return text;
}

}  // namespace

// files and messages are kept as references and must outlive the band. judge is called only for
// pitch and partials tasks.
TaskBand::TaskBand(formats::Task task, JudgeState judge, FileMenu& files, gui::Messages& messages,
                   QWidget* parent)
    : QWidget(parent),
      task_(std::move(task)),
      judge_(std::move(judge)),
      files_(files),
      messages_(messages) {
    setObjectName(QStringLiteral("opgave"));
    setFixedHeight(kHeight);
    // A plain child widget does not paint its own background, so without this the colour set below
    // would not show.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));
    setPalette(look);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("opgaveTitel"));
    title->setFont(gui::style::font(gui::style::kHeadingPixels, true));
    // Set so that a title with something like a tag in it is shown letter by letter; by default a
    // label guesses whether its text is rich text.
    title->setTextFormat(Qt::PlainText);
    title->setText(fromUtf8(task_.title));
    top->addWidget(title, 1);
    auto* nameLabel = new QLabel(tr("Dit &navn:"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("opgaveNavn"));
    // Limits what can be typed; finish() still cuts the name by the result file's own way of
    // counting characters.
    name_->setMaxLength(static_cast<int>(formats::kPupilNameMaxChars));
    name_->setFixedWidth(180);
    name_->setAccessibleName(tr("Dit navn"));
    // Lets Alt+N, from the label's caption, move the focus to the name field.
    nameLabel->setBuddy(name_);
    top->addWidget(nameLabel);
    top->addWidget(name_);
    layout->addLayout(top);

    auto* question = new QLabel(fromUtf8(task_.question), this);
    question->setObjectName(QStringLiteral("opgaveSpoergsmaal"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The band's height is fixed, so a long question scrolls inside its own 30 pixels instead of
    // pushing the answer row out. The label follows the width of the area and wraps, which is why
    // no horizontal bar is needed.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(question);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(30);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setBackgroundRole(QPalette::Window);
    question->setBackgroundRole(QPalette::Window);
    layout->addWidget(scroll);

    auto* row = new QWidget(this);
    buildAnswerRow(row);
    layout->addWidget(row);
    // The time in the result runs from here, when the band has been built, until finish().
    clock_.start();
}

// Makes just the control the task's kind calls for: choices_, written_ or prompt_. Code shared by
// all kinds, such as finish(), must therefore test these for null before using them.
void TaskBand::buildAnswerRow(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (task_.answer.judging) {
        case formats::Judging::choice: {
            choices_ = new QButtonGroup(this);
            // Ids count from 1, as rightChoice does, so answer() can compare the two directly.
            int id = 1;
            for (const std::string& choice : task_.answer.choices) {
                auto* button = new QRadioButton(fromUtf8(choice), row);
                button->setObjectName(QStringLiteral("opgaveValg%1").arg(id));
                choices_->addButton(button, id++);
                layout->addWidget(button);
            }
            break;
        }
        case formats::Judging::written:
            written_ = new QLineEdit(row);
            written_->setObjectName(QStringLiteral("opgaveTekst"));
            written_->setMaxLength(static_cast<int>(formats::kAnswerMaxChars));
            written_->setAccessibleName(tr("Dit svar"));
            written_->setPlaceholderText(tr("Skriv dit svar her"));
            layout->addWidget(written_, 1);
            break;
        case formats::Judging::pitch:
        case formats::Judging::partials:
            prompt_ = new QLabel(tr("Indstil vinduet, og tryk så på «Svar»."), row);
            layout->addWidget(prompt_);
            break;
    }
    answerButton_ = new QPushButton(tr("&Svar"), row);
    answerButton_->setObjectName(QStringLiteral("opgaveSvar"));
    connect(answerButton_, &QPushButton::clicked, this, [this] { answer(); });
    layout->addWidget(answerButton_);
    outcome_ = new QLabel(row);
    outcome_->setObjectName(QStringLiteral("opgaveResultat"));
    outcome_->setTextFormat(Qt::PlainText);
    // Two lines where the result needs them; the whole of it in the tooltip too.
    outcome_->setWordWrap(true);
    // One widget takes the spare width: the text field in a written task, otherwise the outcome.
    layout->addWidget(outcome_, task_.answer.judging == formats::Judging::written ? 0 : 1);
    saveButton_ = new QPushButton(tr("&Gem resultat…"), row);
    saveButton_->setObjectName(QStringLiteral("opgaveGemResultat"));
    // Stays off until finish() has a result to save.
    saveButton_->setEnabled(false);
    connect(saveButton_, &QPushButton::clicked, this, &TaskBand::saveResultChosen);
    layout->addWidget(saveButton_);
}

// Puts the button just before «Svar», looking its place up on each call, so buttons stand in the
// order they were added: A, then B, gives A, B, «Svar». It works only after buildAnswerRow(), and
// relies on the row's layout being the QHBoxLayout made there.
QPushButton* TaskBand::addButton(const QString& caption, const QString& name,
                                 std::function<void()> handler) {
    auto* row = static_cast<QHBoxLayout*>(answerButton_->parentWidget()->layout());
    auto* button = new QPushButton(caption, answerButton_->parentWidget());
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, std::move(handler));
    row->insertWidget(row->indexOf(answerButton_), button);
    return button;
}

// Returns true only when this call recorded a result. Missing input gives a message and false and
// changes nothing, so the pupil can try again while the clock runs on; once the task is answered,
// further calls return false silently.
bool TaskBand::answer() {
    if (answered())
        return false;
    // Tested before any judging, so a result never gets a blank name and judge_ is not called in
    // vain.
    if (name_->text().trimmed().isEmpty()) {
        messages_.show(tr("Skriv dit navn, før du svarer."));
        name_->setFocus();
        return false;
    }
    const formats::TaskAnswer& a = task_.answer;
    switch (a.judging) {
        case formats::Judging::choice: {
            // The group gives -1 when no button is checked, and real ids start at 1, so anything
            // below 1 means no choice yet.
            const int picked = choices_->checkedId();
            if (picked < 1) {
                messages_.show(tr("Vælg et af svarene, før du trykker på «Svar»."));
                return false;
            }
            const bool right = picked == a.rightChoice;
            // From ids counted from 1 to indexes counted from 0: button 3 is choices[2].
            // rightChoice must lie between 1 and the number of choices.
            const QString pickedText = fromUtf8(a.choices[picked - 1]);
            const QString rightText = fromUtf8(a.choices[a.rightChoice - 1]);
            // One question alone is passed by a guess this often: said beside the score, so
            // nobody takes a lucky guess for knowledge.
            const QString chance =
                tr("Et gæt er rigtigt i 1 af %1 tilfælde.").arg(a.choices.size());
            finish(
                right ? 1 : 0, 1, right ? formats::Passed::yes : formats::Passed::no,
                {tr("Valgt: %1").arg(pickedText)},
                (right ? tr("Rigtigt!") : tr("Forkert: det rigtige svar er «%1».").arg(rightText)) +
                    QLatin1Char(' ') + chance);
            break;
        }
        case formats::Judging::written: {
            const QString text = written_->text().trimmed();
            if (text.isEmpty()) {
                messages_.show(tr("Skriv dit svar, før du trykker på «Svar»."));
                written_->setFocus();
                return false;
            }
            // A score of 0 out of 0 marks the answer as unscored; the results table shows it as a
            // dash, and the CSV leaves its score cells empty.
            finish(0, 0, formats::Passed::notJudged, {text}, tr("Dit svar er gemt til læreren."));
            // finish() locks the name and the choices but not this field. Read-only instead of
            // disabled, so the pupil can still select and copy the text.
            written_->setReadOnly(true);
            break;
        }
        case formats::Judging::pitch:
        case formats::Judging::partials: {
            // Asked only now, after the name check, so the judgement is of the moment the pupil
            // answers.
            const Judgement j = judge_();
            finish(j.score, j.maxScore, j.passed ? formats::Passed::yes : formats::Passed::no,
                   j.answers, j.shown);
            break;
        }
    }
    return true;
}

// Fills result_ first, then shows the outcome and locks the band, so that what is on the screen
// stays what was recorded.
void TaskBand::finish(int score, int maxScore, formats::Passed passed, const QStringList& answers,
                      const QString& shown) {
    formats::TaskResult r;
    r.program = task_.program;
    r.pupil = toUtf8(cut(name_->text().trimmed(), formats::kPupilNameMaxChars));
    r.task = task_.title;
    r.score = score;
    r.maxScore = maxScore;
    r.passed = passed;
    // Qt writes a plain local time in ISO form without its offset. Turning it into a time with a
    // fixed offset keeps the same clock time and adds an ending such as "+02:00".
    r.finishedAt = toUtf8(QDateTime::currentDateTime()
                              .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                              .toString(Qt::ISODate));
    // Part seconds are dropped: 59999 ms gives 59. The limit is applied in 64 bits, before the
    // cast, so a band left open very long cannot overflow the int.
    r.seconds = static_cast<int>(std::min<qint64>(clock_.elapsed() / 1000, 999999));
    // Lines beyond kMaxAnswers are left out, and each one kept is cut to the length the file
    // allows.
    for (const QString& line : answers.mid(0, formats::kMaxAnswers))
        r.answers.push_back(toUtf8(cut(line, formats::kAnswerMaxChars)));
    result_ = r;
    outcome_->setText(shown);
    outcome_->setToolTip(shown);
    // The result takes the prompt's room.
    if (prompt_ != nullptr)
        prompt_->hide();
    name_->setReadOnly(true);
    answerButton_->setEnabled(false);
    if (choices_ != nullptr) {
        for (QAbstractButton* button : choices_->buttons())
            button->setEnabled(false);
    }
    // Enabled before it is given the focus, since a disabled button cannot take it.
    saveButton_->setEnabled(true);
    saveButton_->setFocus();
    // Last, so that a slot called directly finds the result stored and the controls locked.
    emit answeredTask();
}

// ResultsWindow uses this filter too when it opens files. The ending must agree with the one in
// suggestedResultName() and saveResultChosen().
QString TaskBand::resultFilter() {
    return tr("Opgaveresultater (*.opgave-resultat)");
}

// After the answer the recorded name is used, trimmed and cut; before it, whatever stands in the
// field. The ending is added after fileNameFor(), which sees only the name and the title.
QString TaskBand::suggestedResultName() const {
    const QString pupil = result_ ? fromUtf8(result_->pupil) : name_->text();
    return fileNameFor(pupil + QLatin1Char(' ') + fromUtf8(task_.title), tr("resultat")) +
           QStringLiteral(".opgave-resultat");
}

void TaskBand::saveResultChosen() {
    if (!result_)
        return;
    const QString path = files_.askSavePath(tr("Gem resultat"), suggestedResultName(),
                                            resultFilter(), QStringLiteral("opgave-resultat"));
    if (!path.isEmpty())
        saveResultTo(path);
}

// result_ is kept after saving, so the same result can be saved again, to another place too. On
// failure the problem is shown, the outcome text is left alone and false is returned.
bool TaskBand::saveResultTo(const QString& path) {
    if (!result_)
        return false;
    const std::string text = formats::writeResultFile(*result_);
    if (const auto problem = saveFileAtomically(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        messages_.show(*problem);
        return false;
    }
    // Added after the outcome instead of replacing it, so the pupil can still read how the answer
    // went.
    outcome_->setText(outcome_->text() + QLatin1Char(' ') +
                      tr("Gemt som «%1».").arg(shownFileName(path)));
    return true;
}

}  // namespace app
