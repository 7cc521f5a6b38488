// The real viewer binary under an X server: its window, what it shows, resizing, closing from
// the window manager's side, and the message it gives without any display.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gl_required.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

using namespace std::chrono_literals;

struct Child {
    pid_t pid = -1;
    std::string stderrPath;
};

// Starts the viewer on `model` with `unset` removed from the environment and `extra` added;
// stderr goes to a file of the test's own.
Child startViewer(const std::vector<std::string>& unset, const std::vector<std::string>& extra,
                  const std::string& model = VELMORA_SAMPLES_DIR "/torus_quads.obj") {
    Child c;
    c.stderrPath = ::testing::TempDir() + "velmora_stderr_" + std::to_string(::getpid()) + "_" +
                   std::to_string(std::rand());
    c.pid = ::fork();
    if (c.pid == 0) {
        for (const std::string& name : unset) {
            ::unsetenv(name.c_str());
        }
        for (const std::string& kv : extra) {
            ::putenv(const_cast<char*>(kv.c_str()));
        }
        const int fd = ::open(c.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        const char* argv[] = {VELMORA_VIEWER, model.c_str(), nullptr};
        ::execv(VELMORA_VIEWER, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    return c;
}

// Exit status, or -1 if the process did not end within the timeout (it is then killed).
int waitFor(const Child& c, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(c.pid, SIGKILL);
    ::waitpid(c.pid, &status, 0);
    return -1;
}

// Whether process `pid` has `path` open or mapped: its read has begun.
bool isReading(pid_t pid, const std::string& path) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd", error)) {
        if (std::filesystem::read_symlink(fd.path(), error) == path) {
            return true;
        }
    }
    std::ifstream maps(proc + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with(" " + path)) {
            return true;
        }
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long windowPid(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// The window with this title that belongs to process `pid` (other tests may show theirs).
Window findNamed(Display* d, Window parent, const std::string& name, pid_t pid) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, parent, &root, &up, &children, &n) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < n && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(d, children[i], &title) != 0 && title != nullptr) {
            if (name == title && windowPid(d, children[i]) == pid) {
                found = children[i];
            }
            XFree(title);
        }
        if (found == 0) {
            found = findNamed(d, children[i], name, pid);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

struct Rgb {
    int r, g, b;
};

// Read from the screen, as a screenshot would: the window's own contents are not readable
// while it is not yet mapped.
Rgb pixelAt(Display* d, Window w, int x, int y) {
    Window root = DefaultRootWindow(d);
    Window child = 0;
    int rx = 0;
    int ry = 0;
    XTranslateCoordinates(d, w, root, x, y, &rx, &ry, &child);
    XImage* image = XGetImage(d, root, rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {-1, -1, -1};
    }
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

bool isClearGrey(Rgb c) {
    return c.r == 64 && c.g == 64 && c.b == 64;
}

// What a window manager sends when the user clicks the close box.
void requestClose(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// The viewer's top-level window, once it is mapped (0 after ten seconds without it).
Window waitForViewerWindow(Display* d, const Child& c) {
    Window w = 0;
    for (int i = 0; i < 500 && w == 0; ++i) {
        std::this_thread::sleep_for(20ms);
        w = findNamed(d, DefaultRootWindow(d), "Velmora", c.pid);
    }
    return w;
}

TEST(Viewer, WithoutADisplayItSaysSoInOneLineAndFails) {
    const Child c = startViewer({"DISPLAY", "WAYLAND_DISPLAY"}, {});
    const int code = waitFor(c, 20s);
    const std::string err = readFile(c.stderrPath);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1);
    EXPECT_LT(code, 128) << "ended by a signal";
    EXPECT_EQ(err.rfind("velmora: cannot open a display", 0), 0U) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST(Viewer, ShowsTheViewBelowTheMenuStripFollowsResizesAndClosesCleanly) {
    Display* d = openDisplayWithRetries([] { return XOpenDisplay(nullptr); });
    if (d == nullptr) {
        VELMORA_GL_UNAVAILABLE("no X display");
    }
    // The window may go away between a look-up and a read; that is not an error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Leaks are reported, not turned into the exit status, so both can be checked.
    const Child c = startViewer({}, {"LSAN_OPTIONS=exitcode=0"});
    const Window w = waitForViewerWindow(d, c);
    ASSERT_NE(w, 0U) << readFile(c.stderrPath);
    XWindowAttributes a;
    ASSERT_NE(XGetWindowAttributes(d, w, &a), 0);
    EXPECT_EQ(a.width, 800);
    const int strip = a.height - 600;
    EXPECT_GT(strip, 0);
    EXPECT_LT(strip, 40);

    // Frames keep coming while idle: the client area turns the clear grey, the strip does not.
    // The corners checked are those no overlay covers (the status line of the loaded model
    // takes the top left), and they are waited for together: a loaded machine shows the first
    // frames one by one.
    const auto clientArea = [&] {
        return std::array{pixelAt(d, w, 400, strip + 300), pixelAt(d, w, 799, strip + 599),
                          pixelAt(d, w, 799, strip)};
    };
    std::array<Rgb, 3> client{};
    for (int i = 0; i < 250 && !std::ranges::all_of(client, isClearGrey); ++i) {
        std::this_thread::sleep_for(20ms);
        client = clientArea();
    }
    for (std::size_t k = 0; k < client.size(); ++k)
        EXPECT_TRUE(isClearGrey(client[k]))
            << "point " << k << ": " << client[k].r << "," << client[k].g << "," << client[k].b;
    EXPECT_FALSE(isClearGrey(pixelAt(d, w, 400, strip / 2)));

    XResizeWindow(d, w, 1000, 700 + static_cast<unsigned>(strip));
    XFlush(d);
    Rgb corner{};
    for (int i = 0; i < 250 && !isClearGrey(corner); ++i) {
        std::this_thread::sleep_for(20ms);
        corner = pixelAt(d, w, 995, strip + 695);
    }
    EXPECT_TRUE(isClearGrey(corner));

    requestClose(d, w);
    const int code = waitFor(c, 20s);
    XCloseDisplay(d);
    const std::string err = readFile(c.stderrPath);
    EXPECT_EQ(code, 0) << err;
    // Driver libraries unloaded at exit may leave records of their own (their frames show as
    // unknown modules); nothing may be allocated from this program's code.
    if (err.find("LeakSanitizer") != std::string::npos) {
        EXPECT_EQ(err.find(VELMORA_SOURCE_DIR), std::string::npos) << err;
        EXPECT_EQ(err.find("velmora_leakcheck"), std::string::npos) << err;
        EXPECT_EQ(err.find("Direct leak"), std::string::npos) << err;
    }
}

// The close box while a long load runs: the load stops and the viewer ends at once, cleanly,
// instead of after the whole file.
TEST(Viewer, TheCloseBoxDuringALongLoadStopsItAndCloses) {
    Display* d = openDisplayWithRetries([] { return XOpenDisplay(nullptr); });
    if (d == nullptr) {
        VELMORA_GL_UNAVAILABLE("no X display");
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    testTempDir dir;
    const std::string big = dir.file("big.obj");
    ASSERT_EQ(writeObj(makeTorusGrid(1.0, 0.4, 1024, 1024, false), big, "two million faces"), "");
    const Child c = startViewer({}, {"LSAN_OPTIONS=exitcode=0"}, big);
    const Window w = waitForViewerWindow(d, c);
    ASSERT_NE(w, 0U) << readFile(c.stderrPath);
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!isReading(c.pid, big) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    requestClose(d, w);
    const int code = waitFor(c, 20s);
    XCloseDisplay(d);
    const std::string err = readFile(c.stderrPath);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(err.find(big + ": loading cancelled"), std::string::npos) << err;
}

// A file on the command line that cannot be read (missing, or a FIFO nobody writes to, which
// must not block) is told on stderr as velmora-cli tells it; the viewer opens and runs on.
TEST(Viewer, AnUnreadableFileOnTheCommandLineIsToldAndTheViewerRunsOn) {
    Display* d = openDisplayWithRetries([] { return XOpenDisplay(nullptr); });
    if (d == nullptr) {
        VELMORA_GL_UNAVAILABLE("no X display");
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::string dir = ::testing::TempDir() + "velmora_files_" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    const std::string fifo = dir + "/pipe.obj";
    ::mkfifo(fifo.c_str(), 0600);
    const std::pair<std::string, std::string> cases[] = {
        {dir + "/missing.obj", "cannot open: No such file or directory"},
        {fifo, "cannot open: not a regular file but a named pipe (FIFO)"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const Child c = startViewer({}, {"LSAN_OPTIONS=exitcode=0"}, path);
        const Window w = waitForViewerWindow(d, c);
        ASSERT_NE(w, 0U) << readFile(c.stderrPath);
        XWindowAttributes a;
        ASSERT_NE(XGetWindowAttributes(d, w, &a), 0);
        const int strip = a.height - 600;
        Rgb centre{};
        for (int i = 0; i < 250 && !isClearGrey(centre); ++i) {
            std::this_thread::sleep_for(20ms);
            centre = pixelAt(d, w, 400, strip + 300);
        }
        EXPECT_TRUE(isClearGrey(centre));
        // The window may be drawn before the load has said why it failed: wait for the line.
        const std::string line = "velmora: " + path + ": " + reason + "\n";
        std::string told = readFile(c.stderrPath);
        for (int i = 0; i < 250 && told.size() < line.size(); ++i) {
            std::this_thread::sleep_for(20ms);
            told = readFile(c.stderrPath);
        }
        EXPECT_EQ(told.substr(0, line.size()), line);
        requestClose(d, w);
        EXPECT_EQ(waitFor(c, 20s), 0) << readFile(c.stderrPath);
    }
    ::unlink(fifo.c_str());
    ::rmdir(dir.c_str());
    XCloseDisplay(d);
}

// A recent-files list that is a FIFO nobody writes to must not hold up the start (opening it for
// reading would block for ever): the viewer says it ignores the list, draws its model at once
// and closes cleanly.
TEST(Viewer, StartsPromptlyAndWorksWhenTheRecentFilesListIsAFifo) {
    Display* d = openDisplayWithRetries([] { return XOpenDisplay(nullptr); });
    if (d == nullptr) {
        VELMORA_GL_UNAVAILABLE("no X display");
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    testTempDir config;
    ASSERT_EQ(::mkdir(config.file("velmora").c_str(), 0700), 0);
    const std::string store = config.file("velmora/recent");
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    const std::string home = "XDG_CONFIG_HOME=" + config.path().string();
    const auto started = std::chrono::steady_clock::now();
    const Child c = startViewer({}, {"LSAN_OPTIONS=exitcode=0", home});
    const Window w = waitForViewerWindow(d, c);
    ASSERT_NE(w, 0U) << readFile(c.stderrPath);
    XWindowAttributes a;
    ASSERT_NE(XGetWindowAttributes(d, w, &a), 0);
    const int strip = a.height - 600;
    // A point of the torus's ring, right of the hole at the view's centre.
    Rgb ring{64, 64, 64};
    for (int i = 0; i < 500 && isClearGrey(ring); ++i) {
        std::this_thread::sleep_for(20ms);
        ring = pixelAt(d, w, 430, strip + 300);
    }
    EXPECT_FALSE(isClearGrey(ring)) << readFile(c.stderrPath);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    const std::string line = "velmora: cannot read the recent-files list " + store + ": ignored\n";
    std::string told = readFile(c.stderrPath);
    for (int i = 0; i < 250 && told.find(line) == std::string::npos; ++i) {
        std::this_thread::sleep_for(20ms);
        told = readFile(c.stderrPath);
    }
    EXPECT_NE(told.find(line), std::string::npos) << told;
    requestClose(d, w);
    EXPECT_EQ(waitFor(c, 20s), 0) << readFile(c.stderrPath);
    XCloseDisplay(d);
}

}  // namespace

}  // namespace velmora
