// Starts a program and prints, in milliseconds, how long it took from exec to the first frame of
// its window, by CLOCK_MONOTONIC on both sides: the stamp taken in the child right before exec,
// and the one the program prints with HS_REPORT_FIRST_PAINT=1 ("first-paint <ns>" on stderr).
// Then ends the program. Exit code 0 with the figure on stdout; 1 when the program ended or went
// quiet for 30 s without painting; 2 for a wrong command line.
//
//   first_paint_probe PROGRAM [ARGUMENTS...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

constexpr int kQuietLimitMs = 30000;
constexpr char kMarker[] = "first-paint ";

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_paint_probe PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("first_paint_probe: pipe");
        return 1;
    }
    // The child's stamp and the program's both come through the pipe, as its stderr.
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_paint_probe: fork");
        return 1;
    }
    if (child == 0) {
        setenv("HS_REPORT_FIRST_PAINT", "1", 1);
        dup2(fds[1], STDERR_FILENO);  // dup2 clears close-on-exec on the copy
        char stamp[64];
        const int length = std::snprintf(stamp, sizeof stamp, "exec %lld\n", monotonicNs());
        if (write(STDERR_FILENO, stamp, static_cast<size_t>(length)) != length)
            _exit(127);
        execvp(argv[1], argv + 1);
        std::perror("first_paint_probe: exec");
        _exit(127);
    }
    close(fds[1]);

    long long execNs = -1;
    long long paintNs = -1;
    std::string pending;
    char buffer[4096];
    while (paintNs < 0) {
        pollfd watch{fds[0], POLLIN, 0};
        if (poll(&watch, 1, kQuietLimitMs) <= 0)
            break;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("exec ", 0) == 0 && execNs < 0)
                execNs = std::atoll(line.c_str() + 5);
            else if (line.rfind(kMarker, 0) == 0 && paintNs < 0)
                paintNs = std::atoll(line.c_str() + std::strlen(kMarker));
            else
                std::fprintf(stderr, "%s\n", line.c_str());  // the program's own messages
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);
    if (execNs < 0 || paintNs < 0) {
        std::fprintf(stderr, "first_paint_probe: %s showed no first paint\n", argv[1]);
        return 1;
    }
    std::printf("%.3f\n", static_cast<double>(paintNs - execNs) / 1e6);
    return 0;
}
