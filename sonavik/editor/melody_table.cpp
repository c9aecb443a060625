/*
 * Builds the melody table's controls and keeps their texts and the shared SynthState in step. A
 * move of the count slider sets noteCount, then reads the fields into the state, places the rows
 * and shows them; a move of the row slider needs just the last two steps. The visible rows are a
 * window of rowCapacity() notes that begins at firstVisibleNote. GivNavnClick has to run before
 * any of this, because it fills the pointer tables the other methods use.
 */
#include "sonavik/editor/melody_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "gui/keyboard_scroll_bar.h"
#include "gui/look.h"
#include "gui/widgets.h"
#include "platform/number_text.h"
#include "sonavik/editor/melody_fields.h"

namespace sonavik::editor {
namespace {

constexpr int kUnfoldedMelodyState = 3;
constexpr int kRowsFoldedIn = 3;
constexpr int kRowsUnfolded = 10;
constexpr int kRowSpacing = 32;  // row r lies at top 32 r
constexpr int kFreqLeft = 56;
constexpr int kStartLeft = 104;
constexpr int kEndLeft = 152;
constexpr int kFieldHeight = 21;
constexpr int kFieldWidth = 41;
constexpr int kWideFieldWidth = 49;  // the start fields of notes 15, 16 and 19
constexpr QSize kRowPanelSize{41, 21};
constexpr int kRowPanelLeft = 8;
constexpr int kCountSliderFromRight = 104;
constexpr int kCountPanelFromRight = 74;
constexpr int kCountLabelFromRight = 70;

// The spelling changes after the third note: EDtoneF3, then EDToneF4. The constructor names the
// fields with these helpers and GivNavnClick finds them by the same names, so both must go on
// using them.
QString freqName(int note) {
    return note <= 3 ? QStringLiteral("EDtoneF%1").arg(note)
                     : QStringLiteral("EDToneF%1").arg(note);
}
// The last digit is appended after arg() because "%11" in the pattern would be read as place
// marker 11. Note 12 gives EDToneT121.
QString startName(int note) {
    return QStringLiteral("EDToneT%1").arg(note) + QLatin1Char('1');
}
QString endName(int note) {
    return QStringLiteral("EDToneT%1").arg(note) + QLatin1Char('4');
}
// The row panels kept the spellings they were given one by one.
const char* const kRowPanelNames[10] = {"plTone1", "pltone2", "plTone3", "plTone4", "PLTone5",
                                        "PLtone6", "PLTone7", "plTone8", "plTone9", "plTone10"};

}  // namespace

MelodyTable::MelodyTable(SynthState& state, QWidget* box, std::string decimalSeparator)
    : QObject(box), state_(state), box_(box), decimalSeparator_(std::move(decimalSeparator)) {
    const QFont font = gui::style::font(gui::style::kDefaultPixels);
    gui::makeLabel(box, QStringLiteral("Label5"), tr("frek"), {64, 16}, font);
    gui::makeLabel(box, QStringLiteral("Label6"), tr("starttid"), {112, 16}, font);
    gui::makeLabel(box, QStringLiteral("Label7"), tr("sluttid"), {160, 16}, font);
    for (int r = 1; r <= kRowsUnfolded; ++r) {
        auto* panel = new QLabel(box);
        panel->setObjectName(QString::fromLatin1(kRowPanelNames[r - 1]));
        panel->setGeometry(QRect(QPoint(kRowPanelLeft, kRowSpacing * r), kRowPanelSize));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setText(QString::number(r));
    }
    // Tab runs along each note's row: frequency, start, end.
    for (int i = 1; i <= kMaxNotes; ++i) {
        // Notes 11 to 20 start out on the tenth row's place: note 14 gets top 320.
        // AnbringFelterClick gives the notes in view their real rows later.
        const int top = kRowSpacing * std::min(i, kRowsUnfolded);
        QLineEdit* freq = makeField(freqName(i), kFieldWidth);
        freq->move(kFreqLeft, top);
        freq->setAccessibleName(tr("Tone %1, frekvens i Hz").arg(i));
        const bool wide = i == 15 || i == 16 || i == 19;
        QLineEdit* start = makeField(startName(i), wide ? kWideFieldWidth : kFieldWidth);
        start->move(kStartLeft, top);
        start->setAccessibleName(tr("Tone %1, starttid i ms").arg(i));
        QLineEdit* end = makeField(endName(i), kFieldWidth);
        end->move(kEndLeft, top);
        end->setAccessibleName(tr("Tone %1, sluttid i ms").arg(i));
    }

    SBAntalToner_ = new gui::KeyboardScrollBar(Qt::Vertical, box);
    SBAntalToner_->setObjectName(QStringLiteral("SBAntalToner"));
    SBAntalToner_->setRange(1, kMaxNotes);
    SBAntalToner_->setSingleStep(1);
    SBAntalToner_->setPageStep(1);
    // The slider runs opposite to the count, so its largest value stands for one note. The value
    // is set before the signal is connected; otherwise SBAntalTonerChange would run here, while
    // the pointer tables are still empty.
    SBAntalToner_->setValue(kMaxNotes);
    SBAntalToner_->setGeometry(box->width() - kCountSliderFromRight, 16, 17, 65);
    SBAntalToner_->setAccessibleName(tr("Antal toner"));
    connect(SBAntalToner_, &QScrollBar::valueChanged, this, &MelodyTable::SBAntalTonerChange);

    PLAntalToner_ = new QLabel(QStringLiteral("1"), box);
    PLAntalToner_->setObjectName(QStringLiteral("PLAntalToner"));
    PLAntalToner_->setFont(gui::style::font(16, true));
    PLAntalToner_->setAlignment(Qt::AlignCenter);
    PLAntalToner_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PLAntalToner_->setGeometry(box->width() - kCountPanelFromRight, 40, 57, 41);
    // A screen reader hears the count from the start, not only once it has changed.
    showCount(1);

    AntalTonerLabel_ = gui::makeLabel(box, QStringLiteral("AntalTonerLabel"), tr("Antal toner"),
                                      {box->width() - kCountLabelFromRight, 16}, font);

    SBToner_ = new gui::KeyboardScrollBar(Qt::Vertical, box);
    SBToner_->setObjectName(QStringLiteral("SBToner"));
    SBToner_->setRange(0, 0);
    SBToner_->setSingleStep(1);
    SBToner_->setPageStep(1);
    SBToner_->setGeometry(216, 88, 17, 65);
    SBToner_->setAccessibleName(tr("Vis toner fra"));
    connect(SBToner_, &QScrollBar::valueChanged, this, &MelodyTable::SBTonerChange);

    builtInButton_ = gui::makeButton(box, QStringLiteral("BTTolvin"), QStringLiteral("BTTolvin"),
                                     QRect(408, 200, 75, 25));
    // Its caption is its old internal name; a screen reader says what it does.
    builtInButton_->setAccessibleName(tr("Spil den indbyggede melodi"));
}

QLineEdit* MelodyTable::makeField(const QString& name, int width) {
    auto* field = new QLineEdit(box_);
    field->setObjectName(name);
    field->resize(width, kFieldHeight);
    field->setMaxLength(gui::kNumberFieldMaxLength);
    return field;
}

// Finds the controls by object name among the children of box_. A name that matches nothing leaves
// a null pointer, which the other methods would dereference without a test.
void MelodyTable::GivNavnClick() {
    for (int i = 1; i <= kMaxNotes; ++i) {
        freqEdits_[i] = box_->findChild<QLineEdit*>(freqName(i));
        startEdits_[i] = box_->findChild<QLineEdit*>(startName(i));
        endEdits_[i] = box_->findChild<QLineEdit*>(endName(i));
    }
    for (int r = 1; r <= kRowsUnfolded; ++r)
        rowPanels_[r] = box_->findChild<QLabel*>(QString::fromLatin1(kRowPanelNames[r - 1]));
}

int MelodyTable::rowCapacity() const {
    return state_.foldMode == kUnfoldedMelodyState ? kRowsUnfolded : kRowsFoldedIn;
}

void MelodyTable::SBAntalTonerChange() {
    // With twenty notes at most, slider value 20 gives 1 note and value 1 gives 20.
    state_.noteCount = kMaxNotes + 1 - SBAntalToner_->value();
    const int capacity = rowCapacity();
    // Brings the last notes into view: 14 notes in 3 rows start at note 12, so 12 to 14 are shown.
    // When all of them fit, the view starts at note 1. RigtigeTalClick begins its loop at this
    // value, so it must be set before that call.
    state_.firstVisibleNote = state_.noteCount > capacity ? state_.noteCount - capacity + 1 : 1;
    showCount(state_.noteCount);
    RigtigeTalClick();
    AnbringFelterClick();
    VisFelterClick();
}

void MelodyTable::showCount(int notes) {
    PLAntalToner_->setText(QString::number(notes));
    PLAntalToner_->setAccessibleName(tr("Antal toner: %1").arg(notes));
    SBAntalToner_->setAccessibleDescription(PLAntalToner_->accessibleName());
}

void MelodyTable::detachCountSlider() {
    disconnect(SBAntalToner_, &QScrollBar::valueChanged, this, &MelodyTable::SBAntalTonerChange);
}

// Scrolling changes which notes are seen, not their values, so the fields are not read into the
// state here.
void MelodyTable::SBTonerChange() {
    state_.firstVisibleNote = SBToner_->value() + 1;
    AnbringFelterClick();
    VisFelterClick();
}

// Reads from the first visible note up to noteCount, which can reach past the rows on screen: with
// 14 notes, 3 rows and the view at note 5, it covers 5 to 14. Notes above the view keep the values
// stored earlier.
void MelodyTable::RigtigeTalClick() {
    for (int i = state_.firstVisibleNote; i <= state_.noteCount; ++i) {
        const NoteRowTexts typed{freqEdits_[i]->text().toStdString(),
                                 startEdits_[i]->text().toStdString(),
                                 endEdits_[i]->text().toStdString()};
        // A start of "12ab" stores 12 and stays as typed, while "ab" stores 0 and the field
        // changes to "0".
        const NormalisedNoteRow row = normaliseNoteRow(typed, decimalSeparator_);
        state_.noteTimes[i][kNoteStart] = row.startMs;
        state_.noteTimes[i][kNoteEnd] = row.endMs;
        state_.noteFreq[i] = row.frequencyHz;
        // A time field keeps its text as typed unless it is reset to "0"; the frequency is always
        // shown as stored.
        if (row.texts.start != typed.start)
            startEdits_[i]->setText(QString::fromStdString(row.texts.start));
        if (row.texts.end != typed.end)
            endEdits_[i]->setText(QString::fromStdString(row.texts.end));
        freqEdits_[i]->setText(QString::fromStdString(row.texts.frequency));
    }
}

void MelodyTable::AnbringFelterClick() {
    for (int r = 1; r <= kRowsUnfolded; ++r)
        rowPanels_[r]->move(kRowPanelLeft, kRowSpacing * r);
    for (int i = state_.firstVisibleNote; i <= state_.noteCount; ++i) {
        // The first visible note gets top 32, the next 64: with the view at note 12, note 14 lies
        // at 96. Notes past the last visible row are placed further down, and VisFelterClick hides
        // them.
        const int top = kRowSpacing * (i - state_.firstVisibleNote + 1);
        freqEdits_[i]->move(kFreqLeft, top);
        startEdits_[i]->move(kStartLeft, top);
        endEdits_[i]->move(kEndLeft, top);
    }
}

void MelodyTable::VisFelterClick() {
    const int capacity = rowCapacity();
    // Fewer notes than rows leave the surplus row panels hidden: 2 notes in 3 rows show two
    // panels.
    const int rows = std::min(state_.noteCount, capacity);
    for (int r = 1; r <= kRowsUnfolded; ++r) {
        rowPanels_[r]->setText(QString::number(state_.firstVisibleNote + r - 1));
        rowPanels_[r]->setAccessibleName(tr("Tone %1").arg(state_.firstVisibleNote + r - 1));
        rowPanels_[r]->setVisible(r <= rows);
    }
    // With 14 notes, 3 rows and the view at note 5, the last one shown is 7. The limit at
    // noteCount hides the fields of unused notes.
    const int last = std::min(state_.noteCount, state_.firstVisibleNote + capacity - 1);
    for (int i = 1; i <= kMaxNotes; ++i) {
        const bool shown = i >= state_.firstVisibleNote && i <= last;
        freqEdits_[i]->setVisible(shown);
        startEdits_[i]->setVisible(shown);
        endEdits_[i]->setVisible(shown);
    }
    const bool unfolded = state_.foldMode == kUnfoldedMelodyState;
    const bool foldedIn = state_.foldMode <= 2;
    if ((unfolded && state_.noteCount > kRowsUnfolded) ||
        (foldedIn && state_.noteCount > kRowsFoldedIn)) {
        SBToner_->show();
        // Each of these may move the thumb and so run SBTonerChange in between, which places
        // and shows the rows for the position the slider then has.
        SBToner_->setMaximum(state_.noteCount - capacity);
        // The maximum has to be set first, because setValue clamps to the range. For 14 notes in 3
        // rows the maximum is 11, and a view that starts at note 12 is position 11.
        // firstVisibleNote is read afresh here, since a change of the maximum may already have
        // altered it through SBTonerChange.
        SBToner_->setValue(state_.firstVisibleNote - 1);
    } else if (unfolded || foldedIn || state_.noteCount <= kRowsFoldedIn) {
        // Reached when every note fits in the rows, so there is nothing to scroll and the view
        // goes back to note 1.
        SBToner_->hide();
        state_.firstVisibleNote = 1;
    }
    // With the modulation box unfolded and more than three notes the row slider stays as it is.
    emit rowsShown();
}

void MelodyTable::place(int foldMode, int boxWidth) {
    // The count controls keep their distance from the right edge: in a box 300 wide the slider
    // lies at 196 and its panel at 226. In layout 3 the row slider also starts higher and grows
    // from 65 to 270 pixels, alongside the ten rows.
    if (foldMode == 0) {
        SBAntalToner_->move(boxWidth - kCountSliderFromRight, SBAntalToner_->y());
        PLAntalToner_->move(boxWidth - kCountPanelFromRight, PLAntalToner_->y());
        AntalTonerLabel_->move(boxWidth - kCountLabelFromRight, AntalTonerLabel_->y());
        SBToner_->setGeometry(SBToner_->x(), 88, SBToner_->width(), 65);
    } else if (foldMode == kUnfoldedMelodyState) {
        SBAntalToner_->move(boxWidth - kCountSliderFromRight, SBAntalToner_->y());
        PLAntalToner_->move(boxWidth - kCountPanelFromRight, PLAntalToner_->y());
        SBToner_->setGeometry(SBToner_->x(), 55, SBToner_->width(), 270);
    }
}

void MelodyTable::scrollToNote(int note) {
    // Position note - 1 would make the note the top row, and the clamp stops at the last full
    // view. With 14 notes in 3 rows, note 14 asks for 13 and gets 11, which shows 12 to 14. A
    // changed value runs SBTonerChange, which moves the rows.
    if (SBToner_->isVisible())
        SBToner_->setValue(std::clamp(note - 1, SBToner_->minimum(), SBToner_->maximum()));
}

// The opposite direction to RigtigeTalClick: the state is the source and the fields are
// overwritten. It covers all kMaxNotes rows whatever noteCount is, and leaves placing and
// visibility as they are.
void MelodyTable::showAllNotes() {
    for (int i = 1; i <= kMaxNotes; ++i) {
        freqEdits_[i]->setText(
            QString::fromStdString(platform::formatGeneral(state_.noteFreq[i], decimalSeparator_)));
        startEdits_[i]->setText(QString::number(state_.noteTimes[i][kNoteStart]));
        endEdits_[i]->setText(QString::number(state_.noteTimes[i][kNoteEnd]));
    }
}

}  // namespace sonavik::editor
