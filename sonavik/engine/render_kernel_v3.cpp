// The renderer's fast kernel compiled for one CPU variant (see the engine's CMakeLists.txt for
// its flags), on vectors of 4 doubles; the renderer calls it only where the CPU has the variant's
// features.
#define SONAVIK_KERNEL_NAME renderBlockV3
#define SONAVIK_KERNEL_LANES 4
#include "sonavik/engine/render_kernel_body.inc"
