// Driving the real viewer as a user would, for the end-to-end tests: start the binary, click
// through the ImGui menu bar with xdotool, drag and scroll, take screenshots of the root
// window with ImageMagick's import and sort their pixels into colour classes. Needs an X
// display (the test command runs these under Xvfb, where the window sits at 0,0 with no frame).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const;
};

struct Box {
    int x0, y0, x1, y1;  // half-open pixel rectangle
};

// Runs a program (no shell) and returns its exit status; stdout into `out` when given.
int run(const std::vector<std::string>& argv, std::string* out = nullptr);

Image screenshot();
int countPixels(const Image& image, Box box, bool (*cls)(Rgb));

// Colour classes.
bool isClearGrey(Rgb c);  // the view's clear colour, 0.25 grey
bool isRed(Rgb c);
bool isGreen(Rgb c);
bool isBlue(Rgb c);
bool isWhite(Rgb c);
bool isBlack(Rgb c);
bool isSaturated(Rgb c);  // a colour-map colour, not a shade of grey
bool isModel(Rgb c);      // anything but the clear colour

// The window: 800 x 600 view below a 19-pixel menu strip, at the screen's top-left corner.
constexpr int kStrip = 19;
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kBottom = kStrip + kViewHeight;
// Where the model shows: the view without the status line at its top, the axes corner and the
// legend line.
constexpr int kStatusLine = 20;
constexpr Box kModelArea{150, kStrip + kStatusLine, kViewWidth, kBottom - 30};
constexpr Box kAxesCorner{0, kBottom - 150, 150, kBottom};
constexpr Box kLegend{0, kBottom - 25, 300, kBottom};

// An X server of the test's own (Xvfb, 1280 x 1024 x 24, on the first free display number),
// so that tests run side by side never share a screen. DISPLAY points at it while it lives.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    bool ok() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    std::string previous_;
    bool hadPrevious_ = false;
};

class Viewer {
public:
    // Starts `binary` with `args`, in `workDir`, with `env` entries added; stderr to a file.
    Viewer(const std::string& binary, const std::vector<std::string>& args,
           const std::vector<std::string>& env, const std::string& workDir);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Waits until the window shows its clear colour; false on timeout or early exit.
    bool waitShown(std::chrono::seconds timeout);
    // Exit status once the process ends (-1 on timeout, after which it is killed).
    int waitExit(std::chrono::seconds timeout);
    std::string stderrText() const;

    // Opens the menu whose title is at x; false if its pop-up does not show.
    bool openMenu(int titleX);
    // Opens a menu and clicks the item at (x, y).
    bool choose(int titleX, int itemX, int itemY);
    void click(int x, int y, int button = 1);
    void drag(int x0, int y0, int x1, int y1, int button);
    void wheel(int x, int y, int notches);
    void key(const std::string& name);
    // Keys as a script sends them: each pressed and released at once, with no pause between
    // keys ("ctrl+a", "Return"), or text typed the same way.
    void quickKeys(const std::vector<std::string>& names);
    void quickType(const std::string& text);
    // Waits for the viewer to take input in `frames` more frames (and the one in progress).
    void settle(int frames = 1);
    // Frames in which the viewer has taken input so far; -1 before its first.
    long framesDrawn() const;

private:
    pid_t pid_ = -1;
    std::string stderrPath_;
    std::string configDir_;
    std::string framesPath_;
};

// Polls `done` every 50 ms until it holds (true) or `timeout` passes (false).
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Menu geometry of the ImGui bar with its default font.
constexpr int kFileX = 25;
constexpr int kCalculateX = 130;
constexpr int kViewX = 193;
constexpr int kToolsX = 237;
constexpr int kHelpX = 288;
constexpr int kFirstItemY = 33;
constexpr float kItemStep = 17.2F;
inline int itemY(int index) {
    return kFirstItemY + static_cast<int>(kItemStep * static_cast<float>(index) + 0.5F);
}

}  // namespace e2e
