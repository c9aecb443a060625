/*
 * Runs the start-up as one fixed chain in which the engine's steps and the window's alternate,
 * later ones reading what earlier ones left in the state and the fields.
 */
#include "sonavik/engine/startup.h"

#include "sonavik/engine/playback.h"

namespace sonavik {

RefreshResult FormCreate(SynthState& state, StartUpWindow& window, const FieldTexts& fields,
                         const PartialSliderPositions& sliders, std::string_view decimalSeparator) {
    startUpSettings(state);
    window.GivNavnClick();
    window.writeDefaultTexts(GivVaerdiSTARTClick(state, decimalSeparator));
    // A result with a value is an error: the sliders and volume then stay unread.
    if (RefreshResult error = opdaterToneClick(state, fields, decimalSeparator))
        return error;
    GivVaerdiClick(state, sliders);
    window.GivPladsClick();
    window.placeMelodyRows();
    window.showPartialValues(OpdaterScrollbarsClick(state, sliders));
    SbVolRegChange(state, window.volumePosition());
    return udregnModulationsFrekvensClick(state, fields, decimalSeparator);
}

}  // namespace sonavik
