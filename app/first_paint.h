#pragma once

class QWidget;

namespace app {

// With HS_REPORT_FIRST_PAINT set in the environment (to anything but empty or "0"), prints
// "first-paint <ns>" on stderr once the first frame of window is painted and handed to the
// screen, <ns> being CLOCK_MONOTONIC in nanoseconds; bench/first_paint.sh measures start-up by
// it. Otherwise does nothing. Call before window is shown.
void reportFirstPaintWhenAsked(QWidget& window);

}  // namespace app
