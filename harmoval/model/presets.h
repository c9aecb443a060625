#pragma once

#include <string_view>

#include "harmoval/model/tuning.h"

// The seven temperaments that retune all pitch classes at once.
namespace harmoval {

enum class Preset {
    pyt,     // Pythagorean: a chain of pure fifths, stored as whole slider positions
    ren,     // just intonation
    praet,   // Praetorius' quarter-comma meantone
    tolvin,  // a "Wohltemperierte" well temperament, from a table of frequencies with C = 249 Hz
    werck1,  // Werckmeister III
    werck3,  // Werckmeister V
    lige,    // equal temperament
};

inline constexpr Preset kAllPresets[] = {Preset::pyt,    Preset::ren,    Preset::praet,
                                         Preset::tolvin, Preset::werck1, Preset::werck3,
                                         Preset::lige};

// The slider position (1/20-cent steps, -600 ... 600) the preset gives pitch class 2 ... 12. For
// the five temperaments defined by frequency ratios it is computed here, at each call:
// Round((100 x (k - 1) - 1200 x log10(r) / log10(2)) x 20), in extended precision.
int presetPosition(Preset preset, int pitchClass);

// All eleven positions of a preset.
SliderPositions presetPositions(Preset preset);

// The name of the temperament as the caption of the window's temperament label (UTF-8), and the
// Left in pixels that label takes while showing it.
std::string_view temperamentName(Preset preset);
int temperamentNameLeft(Preset preset);

// The caption that names a tuning of the pupil's own, and its Left.
inline constexpr std::string_view kOwnTuningName = "Din Egen Stemning!";
inline constexpr int kOwnTuningNameLeft = 670;

}  // namespace harmoval
