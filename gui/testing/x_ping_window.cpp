// Asks an X11 window whether its program still answers, the way a window manager does before it
// offers to kill a hung program: a _NET_WM_PING message, which the program sends back to the root
// window. Prints the time to the answer in milliseconds and exits with 0, or with 1 when no answer
// came within TIMEOUT-MS. Usage: x_ping_window WINDOW-ID TIMEOUT-MS
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_ping_window WINDOW-ID TIMEOUT-MS\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "x_ping_window: not a window id: %s\n", argv[1]);
        return 2;
    }
    const long timeoutMs = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || timeoutMs <= 0) {
        std::fprintf(stderr, "x_ping_window: not a time in milliseconds: %s\n", argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_ping_window: cannot open the display\n");
        return 1;
    }
    const Window window = static_cast<Window>(id);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer goes to the root window for its structure-notify listeners.
    XSelectInput(display, root, StructureNotifyMask);

    using Clock = std::chrono::steady_clock;
    const auto sent = Clock::now();
    // The timestamp field tells this ping's answer from any other.
    const long stamp = static_cast<long>(sent.time_since_epoch().count() & 0x7fffffff);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    const auto deadline = sent + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
                answer.xclient.data.l[1] == stamp &&
                static_cast<Window>(answer.xclient.data.l[2]) == window) {
                const auto ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
                std::printf("%lld\n", static_cast<long long>(ms.count()));
                XCloseDisplay(display);
                return 0;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XCloseDisplay(display);
    return 1;
}
