#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// For tests: a JACK server of the test's own on the dummy back end (no sound card), under a name
// no other test uses (the process id and a tag), made the default server of this process, and
// stopped at the end. The dummy back end runs its cycles on the system clock as a sound card would
// on its own, so a client's buffers are asked for in real time.
namespace audio::testing {

inline std::string jackdPath() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path path = std::filesystem::path(dir) / "jackd";
        if (std::filesystem::exists(path))
            return path.string();
    }
    return {};
}

inline bool jackdInstalled() {
    return !jackdPath().empty();
}

class DummyJack {
  public:
    // realtime runs the server's and its clients' cycles at real-time priority, as a desktop's
    // JACK does where the system allows it (tests stay without: no test needs the privilege).
    explicit DummyJack(const std::string& tag, int sampleRate = 44100, int period = 256,
                       bool realtime = false) {
        using namespace std::chrono_literals;
        name_ = "hs-" + tag + "-" + std::to_string(getpid());
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        const std::string priority = realtime ? "-R" : "-r";
        std::vector<std::string> args = {"jackd", priority,
                                         "-n",    name_,
                                         "-d",    "dummy",
                                         "-r",    std::to_string(sampleRate),
                                         "-p",    std::to_string(period)};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string path = jackdPath();
        const pid_t parent = getpid();
        // fork and exec by hand rather than posix_spawn: the server must end with the test even
        // when the test is killed (a timeout, a crash) and must hold none of its descriptors. A
        // server that outlived its test once kept the lock file of whoever ran the tests held
        // (an inherited descriptor) and a stale server name in /dev/shm. Between fork and exec
        // only async-signal-safe calls: the path and the arguments are made before.
        pid_ = path.empty() ? -1 : fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            close_range(3, ~0U, 0);
            execve(path.c_str(), argv.data(), environ);
            _exit(127);
        }
        // A client that tries before the server listens leaves the JACK library of this process
        // unable to connect later: wait for the server's socket first.
        const std::filesystem::path socket =
            "/dev/shm/jack_" + name_ + "_" + std::to_string(getuid()) + "_0";
        for (int i = 0; i < 250 && pid_ > 0 && !std::filesystem::exists(socket); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                pid_ = -1;  // the server would not start (or exec failed): no server
            else
                std::this_thread::sleep_for(20ms);
        }
    }
    ~DummyJack() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    DummyJack(const DummyJack&) = delete;
    DummyJack& operator=(const DummyJack&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
};

}  // namespace audio::testing
