#pragma once

namespace app {
class ProgramWindow;
}

namespace harmoval {

// Harmoval's guide in the window's "&Hjælp": «Vejledning» (F1) at the section of the focused
// control, «Hvad er det?» (Shift+F1) on every control. The sections follow the window's parts:
// the lattice, the temperaments, the hand tuning, the readout, the key, the lessons, the
// arrangement, the ear training and the files.
void addGuide(app::ProgramWindow& window);

}  // namespace harmoval
