// bench-probe: starts a program and watches it from outside, as a person at
// the screen would see it, with nothing of the program's own help:
//   map    from the exec to the X server mapping the program's first
//          top-level window (MapNotify on the root window; the window is
//          known as the program's by its _NET_WM_PID);
//   frame  from the exec to the first drawing inside that window after the
//          map (the DAMAGE extension on the root window): the first frame;
//   pss    the process's Pss (/proc/PID/smaps_rollup) after it has settled;
//   cpu    CPU time of the process, all threads, from its start to then;
//   idle   CPU time of the process, all threads, over the idle interval.
// Prints one line, "map_ms frame_ms pss_kib cpu_ms idle_ms", then ends the
// program.
//   bench-probe [--no-frame] [--settle MS] [--idle MS] [--smaps FILE]
//               -- PROGRAM [ARG...]
// --no-frame skips the frame (prints "-"): for programs that run side by
// side, whose drawing the root window's damage would mix up. --smaps copies
// /proc/PID/smaps to FILE when Pss is read, mapping by mapping.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench-probe: %s\n", what);
    std::exit(1);
}

template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    auto reply =
        owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

bool ownedBy(xcb_connection_t *x, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid)
{
    auto reply = owned(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4
           && *static_cast<const uint32_t *>(xcb_get_property_value(reply.get())) == uint32_t(pid);
}

long pssKib(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long value = -1;
    while (std::getline(rollup, line)) {
        if (std::sscanf(line.c_str(), "Pss: %ld kB", &value) == 1)
            return value;
    }
    return -1;
}

double cpuMilliseconds(pid_t pid)
{
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return -1;
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

bool within(const xcb_rectangle_t &area, const xcb_rectangle_t &window)
{
    return area.x < window.x + window.width && window.x < area.x + area.width
           && area.y < window.y + window.height && window.y < area.y + area.height;
}

} // namespace

int main(int argc, char *argv[])
{
    bool frame = true;
    int settleMs = 1000;
    int idleMs = 0;
    const char *smapsCopy = nullptr;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--no-frame") == 0)
            frame = false;
        else if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--idle") == 0 && first + 1 < argc)
            idleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--smaps") == 0 && first + 1 < argc)
            smapsCopy = argv[++first];
        else
            fail("usage: bench-probe [--no-frame] [--settle MS] [--idle MS] [--smaps FILE] -- "
                 "PROGRAM [ARG...]");
    }
    if (first + 1 >= argc)
        fail("no program given");

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        fail("no X server");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");
    uint8_t damageEvent = 0;
    if (frame) {
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        owned(xcb_damage_query_version_reply(
            x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        xcb_damage_create(x, xcb_generate_id(x), screen->root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    }
    // Whatever the server sends from here on is after these requests.
    owned(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    if (pid < 0)
        fail("fork failed");

    double mapMs = -1;
    double frameMs = -1;
    xcb_window_t window = XCB_NONE;
    xcb_rectangle_t place{};
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mapMs < 0 || (frame && frameMs < 0)) {
        if (millisecondsSince(started) > 30000 || waitpid(pid, nullptr, WNOHANG) == pid)
            fail(mapMs < 0 ? "the program mapped no window" : "the program drew no frame");
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            poll(&connection, 1, 100);
            continue;
        }
        const auto received = millisecondsSince(started);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && mapMs < 0) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (ownedBy(x, map->window, pidAtom, pid)) {
                mapMs = received;
                window = map->window;
                auto geometry =
                    owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
                if (geometry)
                    place = {geometry->x, geometry->y, geometry->width, geometry->height};
            }
        } else if (frame && type == damageEvent && mapMs >= 0 && frameMs < 0) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (within(damage->area, place))
                frameMs = received;
        }
        std::free(event);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long pss = pssKib(pid);
    const double cpu = cpuMilliseconds(pid);
    if (smapsCopy) {
        std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream(smapsCopy) << smaps.rdbuf();
    }
    double idle = -1;
    if (idleMs > 0) {
        const double before = cpuMilliseconds(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
        idle = cpuMilliseconds(pid) - before;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);

    std::printf("%.2f ", mapMs);
    frame ? std::printf("%.2f ", frameMs) : std::printf("- ");
    std::printf("%ld %.2f ", pss, cpu);
    idleMs > 0 ? std::printf("%.2f\n", idle) : std::printf("-\n");
    return 0;
}
