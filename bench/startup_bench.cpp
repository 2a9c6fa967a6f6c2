// Launch-to-viewable of programs on the X display in $DISPLAY, alternating runs: the time
// from starting a program until its top-level window is mapped (viewable), and until it shows
// painted pixels (a probe point inside the window is no longer black, the colour of a window
// nobody has drawn yet on Xvfb). Beside the wall-clock times, the processor time all the
// program's threads have used by then (those already ended too), which a busy machine disturbs
// far less. Prints every run, the medians and each program's ratios to the last one (the
// yardstick); each program is ended once measured.
//
//   startup_bench RUNS PROGRAM... YARDSTICK
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct TSample {
    double mapped_ms = 0;
    double painted_ms = 0;
    double mapped_cpu_ms = 0;
    double painted_cpu_ms = 0;
};

// Processor time used so far by process `pid`, in ms: every thread's, those already ended
// included.
double CpuMs(pid_t pid) {
    clockid_t clock{};
    if (clock_getcpuclockid(pid, &clock) != 0) return 0;
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    // A few probe points inside the client area, away from the frame and the menu bar.
    const int points[][2] = {{attributes.width / 2, attributes.height / 2},
                             {attributes.width / 4, attributes.height * 3 / 4},
                             {attributes.width * 3 / 4, attributes.height / 3}};
    for (const auto& p : points) {
        XImage* image = XGetImage(display, window, p[0], p[1], 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if ((pixel & 0xFFFFFF) != 0) return true;
    }
    return false;
}

TSample Run(Display* display, const char* program) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    TSample sample;
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window mapped = 0;
    while (mapped == 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            mapped = event.xmap.window;
        }
    }
    sample.mapped_ms = Now() - start;
    sample.mapped_cpu_ms = CpuMs(pid);
    while (!Painted(display, mapped)) usleep(200);
    sample.painted_ms = Now() - start;
    sample.painted_cpu_ms = CpuMs(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return sample;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM... YARDSTICK\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const std::size_t count = programs.size();
    std::vector<std::vector<double>> mapped(count), painted(count), mapped_cpu(count),
        painted_cpu(count);
    // One unmeasured run each fills the file caches.
    for (const char* p : programs) Run(display, p);
    for (int r = 0; r < runs; ++r) {
        for (std::size_t k = 0; k < count; ++k) {
            const TSample s = Run(display, programs[k]);
            mapped[k].push_back(s.mapped_ms);
            painted[k].push_back(s.painted_ms);
            mapped_cpu[k].push_back(s.mapped_cpu_ms);
            painted_cpu[k].push_back(s.painted_cpu_ms);
            std::printf("run %2d %-32s viewable %7.2f ms  painted %7.2f ms  (cpu %6.2f, %6.2f)\n",
                        r + 1, programs[k], s.mapped_ms, s.painted_ms, s.mapped_cpu_ms,
                        s.painted_cpu_ms);
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::printf("median %-32s viewable %7.2f ms  painted %7.2f ms  (cpu %6.2f, %6.2f)\n",
                    programs[k], Median(mapped[k]), Median(painted[k]), Median(mapped_cpu[k]),
                    Median(painted_cpu[k]));
    }
    const std::size_t last = count - 1;
    for (std::size_t k = 0; k < last; ++k) {
        std::printf(
            "ratio %s / %s: viewable %.3f  painted %.3f  (cpu: viewable %.3f  painted %.3f)\n",
            programs[k], programs[last], Median(mapped[k]) / Median(mapped[last]),
            Median(painted[k]) / Median(painted[last]),
            Median(mapped_cpu[k]) / Median(mapped_cpu[last]),
            Median(painted_cpu[k]) / Median(painted_cpu[last]));
    }
    XCloseDisplay(display);
    return 0;
}
