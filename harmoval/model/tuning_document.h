#pragma once

#include <array>
#include <string>
#include <string_view>

#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"

namespace harmoval {

// The selected column when no node of the lattice is selected.
inline constexpr int kNoSelection = 14;

// What the pupil makes in Harmoval's window, and what everything else reads instead of the
// widgets: the pitch sliders' positions and the cents and interval sizes computed from them, the
// temperament's name as the window's caption shows it (the caption holds state: moving a slider
// makes it "Din Egen Stemning!", and the lessons name the tuning by it), the key chosen and the
// key button checked, the selected node and the arrangement of the lattice.
//
// The window shows the document and sends it requests; it pushes the document's values into its
// widgets without echoing them back. The frequency tables of the sounds are filled from the cents
// just before a sound is made (the lessons may change and restore them meanwhile).
class TuningDocument {
  public:
    // The part an undo step takes back and makes again: everything the pupil chooses but the
    // arrangement (a way of looking at the lattice, not a change of the tuning).
    struct Snapshot {
        SliderPositions positions{};
        std::string temperamentName;
        int temperamentNameLeft = 0;
        int keyColumn = 0;
        int checkedKeyButton = 1;
        int selectedColumn = kNoSelection;
        int selectedRow = 1;
        bool operator==(const Snapshot&) const = default;
    };

    // The tuning: cents[1 ... 25] of the positions, the interval sizes of every column, and the
    // frequency tables as last filled.
    const TuningState& tuning() const { return tuning_; }
    const SliderPositions& positions() const { return positions_; }
    int position(int pitchClass) const { return positions_[pitchClass]; }

    // Pitch class k (2 ... 12) at positionSteps: its cents, their octave copies and every
    // interval size follow, as they do when the pupil moves one slider.
    void setPosition(int pitchClass, int positionSteps);
    // All eleven positions at once; the cents and interval sizes follow.
    void setPositions(const SliderPositions& positions);

    // The cents of pitch classes 2 ... 12 above C in extended precision, for a scale file.
    std::array<long double, 11> scaleCents() const;

    // The temperament's name as the caption shows it (Danish, UTF-8, as the core names it:
    // temperamentName(preset) or kOwnTuningName), and the Left the caption takes with it.
    const std::string& temperamentName() const { return temperamentName_; }
    int temperamentNameLeft() const { return temperamentNameLeft_; }
    void setTemperamentName(std::string_view name, int left);
    // The Left of the own tuning's name (set at start-up).
    int ownTuningNameLeft() const { return ownTuningNameLeft_; }
    void setOwnTuningNameLeft(int left) { ownTuningNameLeft_ = left; }

    // The key (column 1 ... 13; 0 before any was looked up), as last looked up from the checked
    // key button, which may differ from it (the upper C's button counts only when the key is next
    // looked up).
    int keyColumn() const { return keyColumn_; }
    void setKeyColumn(int column) { keyColumn_ = column; }
    int checkedKeyButton() const { return checkedKeyButton_; }
    void setCheckedKeyButton(int column) { checkedKeyButton_ = column; }

    // The selected node: column 1 ... 13 and row (0 = root, 1 = third, 2 = fifth); column
    // kNoSelection when none is.
    int selectedColumn() const { return selectedColumn_; }
    int selectedRow() const { return selectedRow_; }
    bool hasSelection() const { return selectedColumn_ != kNoSelection; }
    void select(int column, int row);
    // No node selected; the row stays as it was.
    void clearSelection() { selectedColumn_ = kNoSelection; }

    // Whether the lattice stands in the fifth arrangement (its switch then offers the chromatic).
    bool fifthArrangement() const { return fifthArrangement_; }
    void setFifthArrangement(bool fifths) { fifthArrangement_ = fifths; }

    // The frequency tables of the sounds: filled from the cents (IndlaesFrek), and the lessons'
    // saved copy.
    void fillFrequencies() { IndlaesFrek(tuning_); }
    FrequencyTable& frequencies() { return tuning_.frequencies; }
    FrequencyTable& savedFrequencies() { return tuning_.savedFrequencies; }

    Snapshot snapshot() const;
    // Puts the snapshot's choices back; the cents and interval sizes follow its positions.
    void restore(const Snapshot& snapshot);

  private:
    SliderPositions positions_{};
    TuningState tuning_;
    std::string temperamentName_;
    int temperamentNameLeft_ = 0;
    int ownTuningNameLeft_ = kOwnTuningNameLeft;
    int keyColumn_ = 0;
    int checkedKeyButton_ = 1;
    int selectedColumn_ = kNoSelection;
    int selectedRow_ = 1;
    bool fifthArrangement_ = false;
};

}  // namespace harmoval
