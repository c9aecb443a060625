#pragma once

#include <QObject>
#include <functional>

#include "platform/indexed_table.h"
#include "sonavik/editor/spectrum_line.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/synth_state.h"

class QLabel;
class QScrollBar;
class QWidget;

namespace sonavik::editor {

// The grid of the partials box: for each of the ten partials a sine slider (pt11 ... pt101) and
// a cosine slider (pt12 ... pt102), each from -100 at the top to 100 at the bottom (the value a
// slider stands for is minus its position), the thirty value panels (pl11 ... pl103: sine,
// cosine, magnitude) and the row labels "sinus" and "cosinus".
//
// Every slider runs the change callback whenever its position really changes, whether the pupil
// moved it or the program did (the spectrum line sets the sliders one by one through it).
class PartialGrid final : public QObject, public SpectrumSliders {
    Q_OBJECT
  public:
    // Creates the controls inside the partials box, at their places before the first layout.
    explicit PartialGrid(QWidget* box);

    // What runs on every real change of a slider's position (the window's slider refresh), with
    // the slider's partial, column and new position.
    using ChangeHandler = std::function<void(int partial, int column, int position)>;
    void setChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }

    // Fills the reference tables of the sliders and panels (part of the window's GivNavn).
    void GivNavnClick();

    // Places the grid for layout state 0 (all boxes folded in: sliders 77 high, only the
    // magnitude panels shown) or 1 (partials box unfolded: sliders 113 high, all thirty panels
    // shown), and gives every slider its lower bound -100. Other states leave the grid alone.
    void place(int foldMode, int magnitudePanelRow);

    // Puts the row labels "sinus" and "cosinus" where they were created (part of every layout).
    void placeRowLabels();

    // Writes the panel texts from the values of the slider refresh.
    void showValues(const PartialPanelValues& values);

    // SpectrumSliders: partial 1 ... 10, column kSine or kCosine.
    int partialSliderPosition(int partial, int column) const override;
    void setPartialSliderPosition(int partial, int column, int position) override;

    QScrollBar* slider(int partial, int column) const { return sliders_[partial][column]; }
    QLabel* panel(int partial, int column) const { return panels_[partial][column]; }

  private:
    QWidget* box_;
    ChangeHandler onChange_;
    platform::IndexedTable<platform::IndexedTable<QScrollBar*, 1, 2>, 1, kPartialCount> sliders_{};
    platform::IndexedTable<platform::IndexedTable<QLabel*, 1, 3>, 1, kPartialCount> panels_{};
    QLabel* sineLabel_ = nullptr;
    QLabel* cosineLabel_ = nullptr;
};

}  // namespace sonavik::editor
