/*
 * Keeps the slider positions and the tuning computed from them in step: each change of position
 * ends in updateIntervals, after the cents and their octave copies are written. A snapshot stores
 * only the choices, so restoring one computes the tuning again.
 */
#include "harmoval/model/tuning_document.h"

namespace harmoval {

void TuningDocument::setPosition(int pitchClass, int positionSteps) {
    positions_[pitchClass] = positionSteps;
    tuning_.cents[pitchClass] = centsOfPosition(pitchClass, positionSteps);
    // One slider alters several intervals: pitch class 5 is the third of column 1 and, through its
    // copy at 17, the fifth of column 10, so all copies and columns are redone.
    restenCent(tuning_);
    updateIntervals(tuning_);
}

void TuningDocument::setPositions(const SliderPositions& positions) {
    positions_ = positions;
    scrolTILcent(tuning_, positions_);
    updateIntervals(tuning_);
}

std::array<long double, 11> TuningDocument::scaleCents() const {
    std::array<long double, 11> cents{};
    // Computed from the positions because the stored cents are already rounded to double.
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        cents[static_cast<std::size_t>(k - kFirstSliderPitchClass)] =
            extendedCentsOfPosition(k, positions_[k]);
    return cents;
}

void TuningDocument::setTemperamentName(std::string_view name, int left) {
    temperamentName_ = name;
    temperamentNameLeft_ = left;
}

void TuningDocument::select(int column, int row) {
    selectedColumn_ = column;
    selectedRow_ = row;
}

TuningDocument::Snapshot TuningDocument::snapshot() const {
    // Filled by position, so the order must match the members of Snapshot.
    return {positions_,        temperamentName_, temperamentNameLeft_, keyColumn_,
            checkedKeyButton_, selectedColumn_,  selectedRow_};
}

void TuningDocument::restore(const Snapshot& snapshot) {
    setPositions(snapshot.positions);
    temperamentName_ = snapshot.temperamentName;
    temperamentNameLeft_ = snapshot.temperamentNameLeft;
    keyColumn_ = snapshot.keyColumn;
    checkedKeyButton_ = snapshot.checkedKeyButton;
    selectedColumn_ = snapshot.selectedColumn;
    selectedRow_ = snapshot.selectedRow;
}

}  // namespace harmoval
