#pragma once

// How many CPUs this process may run on: the CPUs of its affinity mask (as `taskset` or a
// container's cpuset restrict it), never the machine's whole count. Every thread count of the
// programs is sized from this, so that a process pinned to two cores starts work for two.
namespace platform {

// At least 1. Asked afresh on every call: the mask can change while the process runs.
unsigned usableCpuCount();

}  // namespace platform
