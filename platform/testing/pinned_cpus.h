#pragma once

#include <sched.h>

// For tests: pins the calling thread (and the threads it starts from then on) to the first count
// CPUs it may run on, and gives it back its whole mask when the object goes.
namespace audio::testing {

class PinnedCpus {
  public:
    explicit PinnedCpus(int count) {
        CPU_ZERO(&saved_);
        if (sched_getaffinity(0, sizeof saved_, &saved_) != 0)
            return;
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&mask) < count; ++cpu) {
            if (CPU_ISSET(cpu, &saved_))
                CPU_SET(cpu, &mask);
        }
        pinned_ = CPU_COUNT(&mask) == count && sched_setaffinity(0, sizeof mask, &mask) == 0;
        restore_ = true;
    }
    ~PinnedCpus() {
        if (restore_)
            sched_setaffinity(0, sizeof saved_, &saved_);
    }
    PinnedCpus(const PinnedCpus&) = delete;
    PinnedCpus& operator=(const PinnedCpus&) = delete;

    // Whether the thread now runs on exactly count CPUs (false on a machine with fewer).
    bool pinned() const { return pinned_; }
    // How many CPUs the thread could run on before.
    int cpusBefore() const { return CPU_COUNT(&saved_); }

  private:
    cpu_set_t saved_;
    bool restore_ = false;
    bool pinned_ = false;
};

}  // namespace audio::testing
