#pragma once

#include <QColor>

#include "harmoval/model/tuning.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QWidget;

namespace harmoval {

class NodeShape;
class RailShape;
class ReferenceLines;

// The columns of the lattice: C, C#, ... H (1 ... 12) and the C an octave up (13).
inline constexpr int kFirstColumn = 1;
inline constexpr int kLastColumn = 13;

// C, from which every tone is tuned: its nodes never move and have no slider.
inline constexpr int kFixedPitchClass = 1;

// The rows of nodes in each column, bottom up. The rails carry the movable rows only.
inline constexpr int kRootRow = 0;   // the root
inline constexpr int kThirdRow = 1;  // the major third above the root
inline constexpr int kFifthRow = 2;  // the fifth above the root

// Outline widths of the nodes in pixels: as created, until the start-up sets them; unselected;
// selected.
inline constexpr int kDesignPenWidth = 4;
inline constexpr int kNormalPenWidth = 3;
inline constexpr int kSelectedPenWidth = 5;

// Tops, in the readout panel, of the note names: every name, and the name of the chosen key (in
// a bigger font, two pixels higher).
inline constexpr int kNameLabelTop = 15;
inline constexpr int kKeyNameLabelTop = 13;

// The x of the centre of slot s (1 ... 13), in the window.
constexpr int slotCentre(int slot) {
    return 40 * slot + 100;
}

// The slot at which a column stands in the fifth arrangement: each even column takes the slot of
// its partner six semitones away, so that neighbouring slots are a fifth apart; the odd columns
// and the upper C keep their own. (In the chromatic arrangement every column stands at its own
// slot.)
constexpr int fifthArrangementSlot(int column) {
    return column % 2 == 0 && column <= 12 ? (column + 5) % 12 + 1 : column;
}

// The lattice of Harmoval's window. Each column is a pitch class: its three nodes (root, third,
// fifth), the rails its third and fifth move along, and the controls that stand under it and move
// with it: its note name and readout value in the readout panel and its key button. A column
// stands at a slot; the arrangement switch moves the even columns between two orders.
//
// The shapes and controls are children of the window and of the readout panel, which own them;
// the lattice creates them, keeps their addresses and lays them out. Stacking follows creation,
// so the window calls each create function at the place its controls belong in the stack.
class Lattice {
  public:
    // The rails of every column, then every node over them (objectNames linieCR and knapCR), at
    // their places as laid out; the nodes' brushes are their pitch classes' colours and the fixed
    // C's third and fifth carry a tooltip. No handlers are connected.
    void createShapes(QWidget* window);
    // The dotted lines of a pure fifth, a pure third and the roots, over everything created on
    // window so far (objectName referenceLines).
    void createReferenceLines(QWidget* window);
    // The thirteen key buttons spC, all in group, the first checked.
    void createKeyButtons(QWidget* window, QButtonGroup* group);
    // The note names naC and readout values lbC, in the readout panel, with their design captions.
    void createColumnLabels(QWidget* readoutPanel);

    NodeShape* node(int column, int row) const { return nodes_[column][row]; }
    RailShape* rail(int column, int row) const { return rails_[column][row]; }
    QLabel* nameLabel(int column) const { return nameLabels_[column]; }
    QLabel* valueLabel(int column) const { return valueLabels_[column]; }
    QRadioButton* keyButton(int column) const { return keyButtons_[column]; }
    ReferenceLines* referenceLines() const { return referenceLines_; }

    // Places a column's nodes, labels and key button at a slot, keeping their tops. They are
    // centred by the widths of the controls of the column whose own slot it is (the slot's home
    // column): in the chromatic arrangement the column's own, in the fifth arrangement its
    // partner's, so that each of the two takes exactly the Lefts the other has in the chromatic
    // arrangement. The nodes are centred over the slot's rails, the labels on the slot's centre
    // (halves to even), and the key button stands 4 pixels right of the name's Left.
    void placeColumn(int column, int slot);
    // The start-up layout: every rail at its column's own slot, every column placed at its own
    // slot, the names at kNameLabelTop, the key buttons at their top and without captions.
    void placeHome();
    // The arrangement switch: the even columns to their fifth-arrangement slots, or back to their
    // own; the rail of H's fifth goes along with H.
    void arrangeInFifths();
    void arrangeChromatically();

    // The tops of the thirds and fifths from the interval sizes of tuning (its thirdCents and
    // fifthCents, as updateIntervals leaves them).
    void setNodeHeights(const TuningState& tuning);
    // The outline width of every node.
    void setPenWidths(int width);
    // The text colour of a column's note name and readout value.
    void setColumnTextColour(int column, const QColor& colour);
    // Every note name at kNameLabelTop in the names' font, the chosen key's (1 ... 13; any other
    // value: none) at kKeyNameLabelTop in the bigger one; each sized to its caption.
    void markKeyName(int keyColumn);
    // Draws the dotted lines again.
    void repaintReferenceLines();

    // The one node Tab reaches in the lattice (at the start the fixed C's root); the arrow keys
    // move from it across the lattice (stepFocus).
    void setKeyboardNode(int column, int row);
    // Moves the keyboard's node, and the focus, a number of slots left or right in the order the
    // lattice shows them now and a number of rows up or down; at an edge it stays.
    void stepFocus(int slotSteps, int rows);

  private:
    template <typename T>
    using PerColumn = platform::IndexedTable<T, kFirstColumn, kLastColumn>;

    PerColumn<platform::IndexedTable<NodeShape*, kRootRow, kFifthRow>> nodes_{};
    PerColumn<platform::IndexedTable<RailShape*, kThirdRow, kFifthRow>> rails_{};
    PerColumn<QLabel*> nameLabels_{};
    PerColumn<QLabel*> valueLabels_{};
    PerColumn<QRadioButton*> keyButtons_{};
    ReferenceLines* referenceLines_ = nullptr;
    QWidget* readoutPanel_ = nullptr;
    bool inFifths_ = false;
    int keyboardColumn_ = kFirstColumn;
    int keyboardRow_ = kRootRow;
};

}  // namespace harmoval
