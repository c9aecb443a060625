#pragma once

#include "sonavik/engine/render_kernel.h"
#include "sonavik/engine/renderer_testing.h"

// Which of the kernel's CPU variants a rendering runs: the library runs on any x86-64 and picks
// the widest variant the CPU has at run time.
namespace sonavik::render {

// The variant that runs for the one asked for: automatic takes the widest the CPU has, one the
// CPU lacks is taken as the baseline.
CpuVariant variantToRun(CpuVariant requested);

// The kernel of a variant (of one variantToRun gave).
kernel::BlockFunction kernelFor(CpuVariant variant);

// The doubles in one of the variant's vectors: 2, 4 or 8.
int lanesOf(CpuVariant variant);

}  // namespace sonavik::render
