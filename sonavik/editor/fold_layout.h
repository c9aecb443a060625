#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "sonavik/engine/synth_state.h"

class QLabel;
class QPushButton;
class QWidget;

namespace sonavik::editor {

class PartialGrid;
class MelodyTable;

// The controls whose visibility or place follows the layout state.
struct FoldControls {
    // The four boxes, stacked in this order from bottom to top, and their fold buttons.
    QWidget* PtGB = nullptr;
    QWidget* IndhyldGB = nullptr;
    QWidget* MelodiGB = nullptr;
    QWidget* FrekvensGB = nullptr;
    QPushButton* PtStor = nullptr;
    QPushButton* IndhyldStor = nullptr;
    QPushButton* MelodiStor = nullptr;
    QPushButton* FrekvensStor = nullptr;
    // Shown only in the unfolded state of their box.
    QWidget* edHyA2 = nullptr;
    QWidget* MemoFrek = nullptr;
    QWidget* RbMode2 = nullptr;
    std::array<QLabel*, kPartialCount> columnLabels{};  // pt1 ... pt10, above the partials box
    // Placed in every state or in their box's states (the grid places its own row labels).
    QWidget* IndhyldMemo = nullptr;
    QWidget* LydMS2 = nullptr;
    QWidget* Image1 = nullptr;
    QWidget* datafelt = nullptr;
    QWidget* DataInd = nullptr;
};

// The window's four group boxes two by two (layout state 0), or one of them unfolded over the
// whole work area (1 partials, 2 envelope, 3 melody, 4 frequency modulation). In states 1 and 2
// the other boxes are hidden; in states 3 and 4 the boxes below the unfolded one in the stacking
// order stay shown under it, so their fold buttons are reached by the keyboard only.
class FoldLayout {
  public:
    FoldLayout(const FoldControls& controls, PartialGrid& grid, MelodyTable& melody);

    // The boxes, in their stacking order from bottom to top.
    enum class Box { partials, envelope, melody, modulation };

    // Where the window creates what the layout places: the places of layout state 0, with all
    // four boxes folded in.
    static QRect foldedInBox(Box box);
    // A box's fold button in a box of that size: 25 px above the box's bottom edge, 60 px left of
    // its right edge (the partials box's at its left edge).
    static QRect foldButton(Box box, QSize boxSize);
    // pt1 ... pt10 (k = 1 ... 10), above the partials box.
    static QPoint columnLabelPlace(int k);
    static constexpr QRect kEnvelopeMemo{360, 52, 185, 273};    // IndhyldMemo
    static constexpr QRect kPlayButton{576, 52, 75, 377};       // LydMS2
    static constexpr QRect kFoldedInPicture{24, 26, 153, 105};  // Image1, the envelope diagram

    // The unfolding state of each box's fold button (PtStor 1 ... FrekvensStor 4).
    static constexpr int kPartialsState = 1;
    static constexpr int kEnvelopeState = 2;
    static constexpr int kMelodyState = 3;
    static constexpr int kModulationState = 4;

    // The visibility part of TilstandClick: what the state shows and hides; what it does not
    // name keeps its visibility.
    void applyVisibility(int foldMode) const;

    // GivPladsClick: the places and sizes of the state, then the fold buttons from the boxes'
    // sizes. A box the state does not name keeps its geometry. Then the keyboard's reach.
    void GivPladsClick(int foldMode, int magnitudePanelRow) const;

    // Which controls take the keyboard focus: none that its box leaves outside its area, and
    // none that an unfolded box covers, except the covered boxes' fold buttons. Runs after every
    // placement and whenever the melody table shows other rows.
    void updateKeyboardReach() const;
    // Whether the control lies in a box that an unfolded box higher in the stack covers (its
    // fold button included).
    bool isCovered(const QWidget* control) const;

  private:
    FoldControls c_;
    PartialGrid& grid_;
    MelodyTable& melody_;
};

}  // namespace sonavik::editor
