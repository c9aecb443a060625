#pragma once

#include <string_view>

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/synth_state.h"

// Sonavik's start-up: the one order in which the window's creation brings the synthesizer state
// and the window's controls into their first state. The window supplies its own steps; the state's
// steps are the engine's.
namespace sonavik {

// The window's own steps of the start-up, called by FormCreate in their place in the order.
class StartUpWindow {
  public:
    virtual ~StartUpWindow() = default;
    // Binds the control tables.
    virtual void GivNavnClick() = 0;
    // Puts the defaults' texts into the fields they name, and the fold captions from
    // state.foldCaptions (written just before) onto the four fold buttons.
    virtual void writeDefaultTexts(const DefaultFieldTexts& texts) = 0;
    // The layout of foldMode 0, with the placement of the partial grid.
    virtual void GivPladsClick() = 0;
    // AnbringFelterClick, then VisFelterClick: placement and visibility of the melody rows.
    virtual void placeMelodyRows() = 0;
    // Writes the thirty value panels.
    virtual void showPartialValues(const PartialPanelValues& values) = 0;
    // SbVolReg's position, percent.
    virtual int volumePosition() const = 0;
};

// The start-up sequence (FormCreate) in its order:
//   1 sampleRate 11025, fmMode 2, foldMode 0 (startUpSettings);
//   2 window.GivNavnClick();
//   3 GivVaerdiSTARTClick, and window.writeDefaultTexts with the texts it gives;
//   4 note refresh (opdaterToneClick), reading the fields through `fields`;
//   5 amplitude refresh (GivVaerdiClick), reading the sliders through `sliders`;
//   6 window.GivPladsClick();
//   7 window.placeMelodyRows();
//   8 OpdaterScrollbarsClick, and window.showPartialValues with the values it gives;
//   9 SbVolRegChange(window.volumePosition());
//  10 modulation refresh (udregnModulationsFrekvensClick).
// `fields` must read the texts the window holds, so that step 4 sees what step 3 wrote. The
// refreshes of steps 4 and 10 read only texts the defaults wrote or "0"; if one fails anyway, the
// sequence stops at that field, as every handler does, and the error is returned (no value: every
// field converted).
RefreshResult FormCreate(SynthState& state, StartUpWindow& window, const FieldTexts& fields,
                         const PartialSliderPositions& sliders, std::string_view decimalSeparator);

}  // namespace sonavik
