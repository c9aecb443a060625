/*
 * Chooses the render kernel to suit the CPU at run time. A requested variant first goes through
 * variantToRun, which asks cpuHasVariant, and its result then selects both the kernel and the lane
 * count. kernelFor itself checks nothing, so giving it an unresolved request could run
 * instructions the CPU lacks.
 */
#include "sonavik/engine/render_dispatch.h"

namespace sonavik {

namespace render {

kernel::BlockFunction kernelFor(CpuVariant variant) {
    switch (variant) {
        case CpuVariant::x86_64_v4:
            return kernel::renderBlockV4;
        case CpuVariant::x86_64_v3:
            return kernel::renderBlockV3;
        default:
            return kernel::renderBlockBaseline;
    }
}

// The thread choice divides its estimated operations by this count, so it has to come from the
// same variant as the kernel.
int lanesOf(CpuVariant variant) {
    switch (variant) {
        case CpuVariant::x86_64_v4:
            return 8;
        case CpuVariant::x86_64_v3:
            return 4;
        default:
            return 2;
    }
}

CpuVariant variantToRun(CpuVariant requested) {
    if (requested == CpuVariant::automatic) {
        // Widest first, because the first variant the CPU has is returned.
        for (CpuVariant widest : {CpuVariant::x86_64_v4, CpuVariant::x86_64_v3}) {
            if (cpuHasVariant(widest))
                return widest;
        }
        return CpuVariant::baseline;
    }
    // There is no step down by one level: x86_64_v4 requested on a CPU that has only v3 runs the
    // baseline.
    return cpuHasVariant(requested) ? requested : CpuVariant::baseline;
}

}  // namespace render

bool cpuHasVariant(CpuVariant variant) {
#if defined(__clang__)
    // clang 14 (the fuzz build) knows no level names here, nor F16C, LZCNT or MOVBE, which every
    // CPU with AVX2, FMA and BMI2 has anyway: the levels by the features it can name.
    const bool v3 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                    __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    const bool v4 = v3 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
                    __builtin_cpu_supports("avx512vl");
#else
    const bool v3 = __builtin_cpu_supports("x86-64-v3");
    const bool v4 = __builtin_cpu_supports("x86-64-v4");
#endif
    switch (variant) {
        case CpuVariant::x86_64_v3:
            return v3;
        case CpuVariant::x86_64_v4:
            return v4;
        // The baseline needs no test, and automatic can be met on any CPU because variantToRun
        // ends at the baseline.
        default:
            return true;
    }
}

const char* cpuVariantName(CpuVariant variant) {
    switch (variant) {
        case CpuVariant::baseline:
            return "baseline";
        case CpuVariant::x86_64_v3:
            return "x86-64-v3";
        case CpuVariant::x86_64_v4:
            return "x86-64-v4";
        default:
            return "automatic";
    }
}

}  // namespace sonavik
