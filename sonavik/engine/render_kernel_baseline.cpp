// The renderer's fast kernel compiled for one CPU variant (see the engine's CMakeLists.txt for
// its flags), on vectors of 2 doubles; the renderer calls it only where the CPU has the variant's
// features.
#define SONAVIK_KERNEL_NAME renderBlockBaseline
#define SONAVIK_KERNEL_LANES 2
#include "sonavik/engine/render_kernel_body.inc"
