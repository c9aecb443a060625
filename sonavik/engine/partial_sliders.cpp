/*
 * Turns the twenty slider positions into the amplitudes, lengths and total that the state holds,
 * and returns the rounded numbers for the panels. Each call rebuilds all ten partials from the
 * positions, so nothing depends on which slider moved or on earlier amplitudes. The panel numbers
 * are taken from the stored doubles, not from the positions.
 */
#include "sonavik/engine/partial_sliders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/rounding.h"

namespace sonavik {
namespace {

// The panels show hundredths of an amplitude as whole numbers.
constexpr long double kPanelScale = 100;

// Clamps while the value is still 64 bits wide, since narrowing first could wrap a huge amplitude
// into a plausible number.
std::int32_t panelValue(double amplitude) {
    const std::int64_t hundredths = platform::roundHalfEven(kPanelScale * amplitude);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(hundredths, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PartialPanelValues OpdaterScrollbarsClick(SynthState& state,
                                          const PartialSliderPositions& sliders) {
    PartialPanelValues panels;
    // The loop adds to this sum, so it must start from zero on every refresh.
    state.magnitudeSum = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        auto& amp = state.partialAmp[k];
        for (int c = kSine; c <= kCosine; ++c) {
            // Negated in extended precision, so that no slider position can overflow.
            const long double position = sliders.partialSliderPosition(k, c);
            amp[c] = static_cast<double>(-position / 100);
        }
        // Positions -60 and -80 give 0.6 and 0.8, hence length 1 and panel values 60, 80 and 100.
        const long double sine = amp[kSine];
        const long double cosine = amp[kCosine];
        amp[kMagnitude] = static_cast<double>(std::sqrt(sine * sine + cosine * cosine));
        state.magnitudeSum =
            static_cast<double>(state.magnitudeSum + static_cast<long double>(amp[kMagnitude]));
        for (int c = kSine; c <= kMagnitude; ++c)
            panels[k][c] = panelValue(amp[c]);
    }
    return panels;
}

}  // namespace sonavik
