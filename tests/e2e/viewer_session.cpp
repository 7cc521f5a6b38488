/*
 * Drives a real viewer process from a test: starts it, sends it mouse and keyboard input through
 * xdotool and judges the result from screenshots, stderr and the exit code. PrivateDisplay points
 * DISPLAY at its own X server, so it has to be built before the Viewer and the helper programs
 * that inherit that variable. Most input methods call settle between their steps, which watches
 * the frame count in framesPath_ so that one event is seen before the next is sent. In both
 * classes a positive pid_ means a child that still has to be killed and reaped.
 */
#include "viewer_session.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

namespace {

// Only makes up a name and creates nothing. The process id keeps test programs running side by
// side apart, the counter the calls within one: the third call in process 812 may give
// /tmp/velmora_e2e_812_3.png.
std::string tempPath(const char* suffix) {
    static int counter = 0;
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/velmora_e2e_" +
           std::to_string(::getpid()) + "_" + std::to_string(++counter) + suffix;
}

}  // namespace

Rgb Image::at(int x, int y) const {
    // Packed rows of three bytes a pixel: in an image 1280 wide, (10, 2) starts at byte (2 * 1280
    // + 10) * 3 = 7710. The position must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Waits for the program to end and returns its exit code: 127 if it could not be started, -1 if a
// signal ended it or no pipe could be made. Its standard output is appended to `out`, which is not
// cleared first.
int run(const std::vector<std::string>& argv, std::string* out) {
    int pipeFds[2] = {-1, -1};
    if (out != nullptr && ::pipe(pipeFds) != 0) {
        return -1;
    }
    // execvp takes a null-terminated array of char pointers. These point into argv's strings,
    // which outlive the call.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (out != nullptr) {
            ::dup2(pipeFds[1], 1);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // The parent's write end must go first, or read would never see the end of the output. Reading
    // before waitpid keeps a child with much to say from blocking on a full pipe.
    if (out != nullptr) {
        ::close(pipeFds[1]);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            out->append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipeFds[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// On failure the image has width 0: countPixels finds nothing in it, but at() must not be called
// on it.
Image screenshot() {
    const std::string path = tempPath(".png");
    Image image;
    if (run({"import", "-window", "root", path}) != 0) {
        return image;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) != 0) {
        // Set between the two libpng calls, this has any kind of PNG converted to the three bytes
        // a pixel that Image::at counts on.
        png.format = PNG_FORMAT_RGB;
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
        image.rgb.resize(PNG_IMAGE_SIZE(png));
        if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
            image = Image{};
        }
    }
    std::remove(path.c_str());
    return image;
}

// The box excludes its right and bottom edges and is clipped to the image, so it may reach beyond
// the screen.
int countPixels(const Image& image, Box box, bool (*cls)(Rgb)) {
    int n = 0;
    for (int y = std::max(0, box.y0); y < std::min(image.height, box.y1); ++y) {
        for (int x = std::max(0, box.x0); x < std::min(image.width, box.x1); ++x) {
            n += cls(image.at(x, y)) ? 1 : 0;
        }
    }
    return n;
}

bool isClearGrey(Rgb c) {
    return std::abs(c.r - 64) <= 3 && std::abs(c.g - 64) <= 3 && std::abs(c.b - 64) <= 3;
}
bool isRed(Rgb c) {
    return c.r > 130 && c.g < 90 && c.b < 90;
}
bool isGreen(Rgb c) {
    return c.g > 130 && c.r < 90 && c.b < 90;
}
bool isBlue(Rgb c) {
    return c.b > 130 && c.r < 90 && c.g < 90;
}
bool isWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool isBlack(Rgb c) {
    return c.r < 35 && c.g < 35 && c.b < 35;
}
// The spread between the strongest and weakest channel: (200, 100, 110) gives 100 and counts, any
// grey gives 0.
bool isSaturated(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
}
// Anything but the background counts, menus and texts too, so the box has to leave those out.
bool isModel(Rgb c) {
    return !isClearGrey(c);
}

// Xvfb picks a free display number itself and reports it through the pipe, so tests running at
// once do not clash.
PrivateDisplay::PrivateDisplay() {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    // Ends at the newline, or at end of file if Xvfb quit without a number; the latter needs our
    // write end closed above.
    while (::read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(fds[0]);
    if (number.empty()) {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return;
    }
    // Copied into a string, as setenv may invalidate the pointer getenv gave.
    const char* previous = std::getenv("DISPLAY");
    hadPrevious_ = previous != nullptr;
    previous_ = hadPrevious_ ? previous : "";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // A variable that was not set before is removed again rather than left empty.
    if (hadPrevious_) {
        ::setenv("DISPLAY", previous_.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
}

// Returns right after the fork, so a failed start shows only later, as exit code 126 (no such
// working folder) or 127 (binary not run).
Viewer::Viewer(const std::string& binary, const std::vector<std::string>& args,
               const std::vector<std::string>& env, const std::string& workDir) {
    stderrPath_ = tempPath(".stderr");
    // A settings folder of its own: the user's recent files never leak into a test, nor back.
    configDir_ = tempPath(".config");
    std::filesystem::create_directories(configDir_);
    framesPath_ = configDir_ + "/frames";
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
        ::setenv("VELMORA_TEST_FRAME_FILE", framesPath_.c_str(), 1);
        // Applied last, so an entry here overrides the two settings above. Only the first '='
        // splits, so a value may contain more of them.
        for (const std::string& kv : env) {
            const std::size_t eq = kv.find('=');
            ::setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
        }
        if (::chdir(workDir.c_str()) != 0) {
            ::_exit(126);
        }
        const int fd = ::open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        std::vector<char*> a;
        for (const std::string& s : argv) {
            a.push_back(const_cast<char*>(s.c_str()));
        }
        a.push_back(nullptr);
        ::execv(a[0], a.data());
        ::_exit(127);
    }
}

// The test on pid_ matters: after the viewer was reaped it is -1, and kill(-1) would signal every
// process the user may signal.
Viewer::~Viewer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::remove(stderrPath_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(configDir_, ignored);
}

bool Viewer::waitShown(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // A viewer that exits early ends the wait at once instead of using up the timeout.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        const Image shot = screenshot();
        // Grey in both right-hand corners means the view is drawn and nothing covers them. The
        // width test comes first because at() needs a real image.
        if (shot.width >= kViewWidth && isClearGrey(shot.at(kViewWidth - 10, kStrip + 10)) &&
            isClearGrey(shot.at(kViewWidth - 10, kBottom - 10))) {
            // Let GLFW and ImGui see the pointer inside the window once before any click.
            run({"xdotool", "mousemove", "400", "300"});
            settle(3);
            return true;
        }
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

// A viewer ended by a signal gives 128 plus its number, so a segmentation fault (11) reads as 139.
// One still running at the timeout is killed and gives -1.
int Viewer::waitExit(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(50ms);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}

std::string Viewer::stderrText() const {
    std::ifstream in(stderrPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long Viewer::framesDrawn() const {
    std::ifstream in(framesPath_);
    long frames = -1;
    in >> frames;
    // The stream is tested, not the number, since a failed parse stores 0, which would pass for a
    // real count.
    return in ? frames : -1;
}

void Viewer::settle(int frames) {
    // Waits until the viewer has taken input in `frames` more frames, and one more, since the
    // frame in progress may have read its input before ours came (ImGui pop-ups need two or
    // three). A viewer that counts no frames (not yet drawing) is given the time instead.
    const long start = framesDrawn();
    if (start < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120 * frames));
        return;
    }
    // With 100 frames drawn, settle(3) waits for 104. The result is dropped: a hung viewer costs
    // ten seconds here and the caller's next check has to notice it.
    waitUntil([&] { return framesDrawn() >= start + frames + 1; }, std::chrono::seconds(10));
}

void Viewer::click(int x, int y, int button) {
    // Press and release in separate frames, or ImGui may see neither.
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    settle();
    run({"xdotool", "mousedown", std::to_string(button)});
    settle();
    run({"xdotool", "mouseup", std::to_string(button)});
    settle(2);
}

bool Viewer::openMenu(int titleX) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        click(titleX, 9);
        const Image shot = screenshot();
        // The pop-up's dark background just below the title.
        if (shot.width > 0 && shot.at(titleX + 8, kFirstItemY + 6).r < 40) {
            return true;
        }
    }
    return false;
}

// True says that the item was clicked, not that it did anything; callers check for the effect.
bool Viewer::choose(int titleX, int itemX, int itemYPos) {
    if (!openMenu(titleX)) {
        return false;
    }
    click(itemX, itemYPos);
    // Move away so that nothing stays highlighted in later screenshots.
    run({"xdotool", "mousemove", "790", "300"});
    settle(3);
    return true;
}

void Viewer::drag(int x0, int y0, int x1, int y1, int button) {
    run({"xdotool", "mousemove", std::to_string(x0), std::to_string(y0)});
    settle();
    run({"xdotool", "mousedown", std::to_string(button)});
    settle();
    // Eight moves rather than one jump, so the viewer can see positions in between. Multiplying
    // before dividing makes the last step land exactly on the end point.
    for (int i = 1; i <= 8; ++i) {
        run({"xdotool", "mousemove", std::to_string(x0 + (x1 - x0) * i / 8),
             std::to_string(y0 + (y1 - y0) * i / 8)});
        std::this_thread::sleep_for(40ms);
    }
    run({"xdotool", "mouseup", std::to_string(button)});
    settle(3);
}

void Viewer::wheel(int x, int y, int notches) {
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    settle();
    // X reports the wheel as buttons, 4 for up and 5 for down: -3 notches are three clicks of
    // button 5.
    const std::string button = notches > 0 ? "4" : "5";
    for (int i = 0; i < std::abs(notches); ++i) {
        run({"xdotool", "click", button});
        std::this_thread::sleep_for(60ms);
    }
    settle(3);
}

// Unlike key, waits for no frame, so press and release may fall within one. Callers poll for the
// effect.
void Viewer::quickKeys(const std::vector<std::string>& names) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), names.begin(), names.end());
    run(argv);
}

void Viewer::quickType(const std::string& text) {
    run({"xdotool", "type", "--delay", "0", text});
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    // A last look after the deadline catches a condition that came true during the final sleep.
    return done();
}

void Viewer::key(const std::string& name) {
    // Held across a frame, as a person would: ImGui only sees keys that are down at a frame.
    run({"xdotool", "keydown", name});
    settle();
    run({"xdotool", "keyup", name});
    settle(3);
}

}  // namespace e2e
