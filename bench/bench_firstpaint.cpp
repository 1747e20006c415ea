// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program under X and watches its first window come up: the time
// from the start to the window being mapped, the time to its first paint, the
// CPU the program had used by that paint, and its peak memory.
//
// The first paint is the first moment the window (or the rectangle given)
// shows the pixels it still shows once the program has settled. The window is
// read from the server every few milliseconds for a second after it is
// mapped; with each read the program's CPU time is noted, the sum of the first
// field of /proc/PID/task/*/schedstat (nanoseconds on a CPU, per thread). The
// CPU of the first read that matches is the figure; it may hold up to one
// polling gap of work after the paint, and leaves out threads that already
// ended. The peak memory is VmHWM from /proc/PID/status after the second.
//
//   bench_firstpaint [--rect X,Y,W,H] PROGRAM [ARGUMENTS...]
// prints one line: "map_us paint_us cpu_us peak_kB", or fails with a message.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto settleTime = std::chrono::milliseconds(1000);
constexpr auto pollingGap = std::chrono::milliseconds(2);

long long microsecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

// Nanoseconds on a CPU of the live threads of `pid`.
long long cpuNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    long long sum = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu)
            sum += onCpu;
    }
    closedir(dir);
    return sum;
}

long long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return 0;
}

// FNV-1a of the pixels, enough to tell two screenfuls apart.
unsigned long long digest(std::string_view bytes)
{
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

unsigned long long windowDigest(xcb_connection_t *x, xcb_window_t window, const xcb_rectangle_t &rect)
{
    const auto cookie =
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, rect.x, rect.y, rect.width, rect.height, ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(x, cookie, nullptr);
    if (!reply)
        return 0; // not viewable (yet)
    const auto *data = reinterpret_cast<const char *>(xcb_get_image_data(reply));
    const unsigned long long hash = digest({data, std::size_t(xcb_get_image_data_length(reply))});
    std::free(reply);
    return hash;
}

// Waits for the first window mapped on the root, or gives 0 after 20 seconds.
xcb_window_t waitForMappedWindow(xcb_connection_t *x)
{
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            std::free(event);
            if (mapped)
                return window;
        }
        poll(&fd, 1, 10);
    }
    return 0;
}

struct Sample
{
    Clock::time_point at;
    long long cpu;
    unsigned long long pixels;
};

bool parseRect(const char *text, xcb_rectangle_t &rect)
{
    int x, y, w, h;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
        return false;
    rect = {int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)};
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    xcb_rectangle_t rect{};
    bool wholeWindow = true;
    if (argc > 2 && std::strcmp(argv[1], "--rect") == 0) {
        if (!parseRect(argv[2], rect)) {
            std::fprintf(stderr, "--rect takes X,Y,W,H\n");
            return 2;
        }
        wholeWindow = false;
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: bench_firstpaint [--rect X,Y,W,H] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot connect to the X display \"%s\" (error %d)\n", std::getenv("DISPLAY"),
                     xcb_connection_has_error(x));
        return 1;
    }
    fcntl(xcb_get_file_descriptor(x), F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int k = 0; k < screenNumber; ++k)
        xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const xcb_window_t window = waitForMappedWindow(x);
    const Clock::time_point mapped = Clock::now();
    if (!window) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "%s mapped no window\n", argv[first]);
        return 1;
    }
    if (wholeWindow) {
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
        rect = {0, 0, geometry ? geometry->width : uint16_t(1), geometry ? geometry->height : uint16_t(1)};
        std::free(geometry);
    }

    std::vector<Sample> samples;
    while (Clock::now() - mapped < settleTime) {
        // Pixels first: the CPU read after them covers all the work they show.
        const unsigned long long pixels = windowDigest(x, window, rect);
        samples.push_back({Clock::now(), cpuNanoseconds(pid), pixels});
        std::this_thread::sleep_for(pollingGap);
    }
    const long long peak = peakKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);

    const unsigned long long settled = samples.back().pixels;
    for (const Sample &sample : samples)
        if (sample.pixels == settled) {
            std::printf("%lld %lld %lld %lld\n", microsecondsBetween(start, mapped),
                        microsecondsBetween(start, sample.at), sample.cpu / 1000, peak);
            return 0;
        }
    return 1; // not reached: the last sample matches itself
}
