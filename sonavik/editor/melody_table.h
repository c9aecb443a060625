#pragma once

#include <QObject>
#include <string>

#include "platform/indexed_table.h"
#include "sonavik/engine/synth_state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace sonavik::editor {

// The melody table of the melody box: the count slider SBAntalToner (top end 20 notes, bottom
// end 1) with its panel PLAntalToner, rows of three fields per note (frequency in Hz, start and
// end in ms: EDtoneF1 ..., EDToneT11 ..., EDToneT14 ...), the ten row-number panels, the row
// slider SBToner that scrolls through the notes when they do not all fit, and the button
// BTTolvin of the built-in melody (whose click the window handles).
//
// All twenty rows of fields exist at all times; the table shows three of them while the melody
// box is folded in and ten while it is unfolded (foldMode 3), always ending at the last note.
class MelodyTable final : public QObject {
    Q_OBJECT
  public:
    // Creates the controls inside the melody box. The table reads and writes noteCount,
    // firstVisibleNote, noteFreq and noteTimes of the state, and knows the layout state from its
    // foldMode. Numbers are shown with the user's decimal separator.
    MelodyTable(SynthState& state, QWidget* box, std::string decimalSeparator);

    // Fills the reference tables of the fields and row panels (part of the window's GivNavn).
    void GivNavnClick();

    // The count slider moved (or the melody box was folded): noteCount from it, the view ends at
    // the last note, then RigtigeTal, AnbringFelter, VisFelter.
    void SBAntalTonerChange();
    // The count panel PLAntalToner and the count slider's description for a number of notes.
    void showCount(int notes);
    QScrollBar* countSlider() const { return SBAntalToner_; }
    // Leaves the count slider's changes to the window, which then runs SBAntalTonerChange.
    void detachCountSlider();
    // The row slider moved: firstVisibleNote := position + 1, then AnbringFelter, VisFelter.
    void SBTonerChange();
    // Normalises the shown rows' fields and stores their values: the times by the lenient
    // whole-number reading (a text unreadable from its first character becomes "0"), the
    // frequency to a tenth of a hertz, half to even, rewritten in the general format.
    void RigtigeTalClick();
    // Places the row panels and the fields of the shown notes.
    void AnbringFelterClick();
    // Numbers and shows the rows of the shown notes, hides all other fields, and shows, ranges
    // and positions the row slider.
    void VisFelterClick();

    // Places the count controls and the row slider for layout state 0 or 3 inside a melody box
    // of the given width; other states leave them alone.
    void place(int foldMode, int boxWidth);

    // Scrolls the table, where its row slider is shown, so that the note's row is shown.
    void scrollToNote(int note);

    // Writes every note's frequency, start and end from the state into its fields (the built-in
    // melody shows its twenty notes this way).
    void showAllNotes();

    QLineEdit* freqEdit(int note) const { return freqEdits_[note]; }
    QLineEdit* startEdit(int note) const { return startEdits_[note]; }
    QLineEdit* endEdit(int note) const { return endEdits_[note]; }
    QPushButton* builtInMelodyButton() const { return builtInButton_; }

    // Rows the melody box shows in the current layout state.
    int rowCapacity() const;

  signals:
    // VisFelter has shown the rows of other notes, or the same notes in other rows.
    void rowsShown();

  private:
    QLineEdit* makeField(const QString& name, int width);

    SynthState& state_;
    QWidget* box_;
    std::string decimalSeparator_;
    platform::IndexedTable<QLineEdit*, 1, kMaxNotes> freqEdits_{};
    platform::IndexedTable<QLineEdit*, 1, kMaxNotes> startEdits_{};
    platform::IndexedTable<QLineEdit*, 1, kMaxNotes> endEdits_{};
    platform::IndexedTable<QLabel*, 1, 10> rowPanels_{};
    QScrollBar* SBAntalToner_ = nullptr;
    QLabel* PLAntalToner_ = nullptr;
    QLabel* AntalTonerLabel_ = nullptr;
    QScrollBar* SBToner_ = nullptr;
    QPushButton* builtInButton_ = nullptr;
};

}  // namespace sonavik::editor
