#include "platform/cpu_count.h"

#include <sched.h>

#include <thread>

namespace platform {

unsigned usableCpuCount() {
    // A mask sized for far more CPUs than a desktop has; sched_getaffinity fails with EINVAL on
    // a kernel configured for more, and the mask is then sized for those.
    for (int cpus = 1024; cpus <= 65536; cpus *= 4) {
        cpu_set_t* mask = CPU_ALLOC(cpus);
        if (mask == nullptr)
            break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, mask);
        const int result = sched_getaffinity(0, size, mask);
        const int count = result == 0 ? CPU_COUNT_S(size, mask) : 0;
        CPU_FREE(mask);
        if (result == 0)
            return count > 0 ? static_cast<unsigned>(count) : 1u;
    }
    // No mask to be had: the machine's count is the best guess left.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1u;
}

}  // namespace platform
