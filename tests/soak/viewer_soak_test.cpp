// The real viewer (linked with the leak checker) under an X server of its own, driven through its
// menus for VELMORA_SOAK_CYCLES cycles (200 by default): each cycle loads the next of the
// samples and a real mesh through the open-file dialog, then runs Mesh Curvatures, each map,
// the three overlays and Flip Mesh. The viewer's resident memory after the last round of the
// five models stays within a few percent of that after the round ending at the tenth cycle,
// and LeakSanitizer reports nothing at exit. A round's peak is compared, not one reading: the
// resident size after a cycle depends on the model shown and moves by some 10 % from one
// reading to the next with the software GL driver's threads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "viewer_session.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

int soakCycles() {
    const char* text = std::getenv("VELMORA_SOAK_CYCLES");
    const int cycles = text != nullptr ? std::atoi(text) : 200;
    return cycles > 0 ? cycles : 200;
}

// The viewer is the test's only child running VELMORA_SOAK_VIEWER; its pid is found in /proc
// so that the session driver needs no accessor for it.
pid_t viewerPid() {
    const fs::path binary = fs::canonical(VELMORA_SOAK_VIEWER);
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code error;
        if (fs::read_symlink(entry.path() / "exe", error) != binary)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string pid, comm, state;
        pid_t parent = 0;
        stat >> pid >> comm >> state >> parent;
        if (parent == ::getpid())
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Menu items by their row in the pop-up.
struct Command {
    const char* name;
    int titleX;
    int row;
};
constexpr Command kCurvatures{"Mesh Curvatures", kCalculateX, 0};
constexpr Command kFlip{"Flip Mesh", 70, 0};  // Edit sits between File and Calculate
constexpr Command kCycleCommands[] = {
    {"Gauss Curvature", kViewX, 4},   {"Mean Curvature", kViewX, 5},
    {"k1_k2 combination", kViewX, 6}, {"Face Normals", kViewX, 1},
    {"Vertex Normals", kViewX, 2},    {"Principal Curvatures", kViewX, 3},
};

// Load through the File menu, the dialog's stand-in answering `model`; returns once the
// legend's line shows the new file.
void loadThroughTheDialog(Viewer& v, const fs::path& answer, const std::string& model) {
    std::ofstream(answer) << model << "\n";
    // The legend names the shown file: its line changes once the new model is in.
    constexpr Box legendLine{0, kLegend.y0, kViewWidth, kLegend.y1};
    const Image before = screenshot();
    ASSERT_TRUE(v.choose(kFileX, kFileX + 20, itemY(0))) << v.stderrText();
    bool loaded = false;
    for (int poll = 0; poll < 150 && !loaded; ++poll) {
        const Image now = screenshot();
        int changed = 0;
        for (int y = legendLine.y0; y < legendLine.y1; ++y)
            for (int x = legendLine.x0; x < legendLine.x1; ++x)
                changed += isWhite(now.at(x, y)) != isWhite(before.at(x, y)) ? 1 : 0;
        loaded = changed > 10;
        if (!loaded)
            std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(loaded) << v.stderrText();
}

// Mesh Curvatures, each map and overlay in turn, then Flip Mesh.
void runCycleCommands(Viewer& v) {
    ASSERT_TRUE(v.choose(kCurvatures.titleX, kCurvatures.titleX + 20, itemY(kCurvatures.row)));
    for (const Command& command : kCycleCommands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(v.choose(command.titleX, command.titleX + 20, itemY(command.row)))
            << v.stderrText();
        if (command.row == 6) {
            EXPECT_GT(countPixels(screenshot(), kModelArea, isSaturated), 200);
        }
    }
    ASSERT_TRUE(v.choose(kFlip.titleX, kFlip.titleX + 20, itemY(kFlip.row))) << v.stderrText();
}

TEST(ViewerSoak, LoadsAndCommandsManyTimesWithoutGrowingOrLeaking) {
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "Xvfb could not be started";
    const fs::path bin =
        fs::path(::testing::TempDir()) / ("velmora_soak_bin_" + std::to_string(::getpid()));
    fs::create_directories(bin);
    // The open-file dialog's stand-in answers with the path written before each Load.
    const fs::path answer = bin / "answer";
    std::ofstream(bin / "zenity") << "#!/bin/sh\ncat '" << answer.string() << "'\n";
    ::chmod((bin / "zenity").c_str(), 0755);

    const std::vector<std::string> models = {
        VELMORA_SAMPLES_DIR "/torus_quads.obj", VELMORA_SAMPLES_DIR "/two_objects.obj",
        VELMORA_SAMPLES_DIR "/bicubic_patch.nurbs", VELMORA_SAMPLES_DIR "/surfaces.nurbs",
        VELMORA_TEST_DATA_DIR "/npm_bunny.obj"};
    const int cycles = soakCycles();
    const auto round = static_cast<std::ptrdiff_t>(models.size());  // cycles per round
    // LeakSanitizer's own exit code would hide which report it was; the text is checked.
    Viewer v(VELMORA_SOAK_VIEWER, {},
             {"PATH=" + bin.string() + ":/usr/bin:/bin",
              "LSAN_OPTIONS=exitcode=0:suppressions=" VELMORA_LSAN_SUPPRESSIONS},
             VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(60s)) << v.stderrText();
    const pid_t pid = viewerPid();
    ASSERT_GT(pid, 0);

    long peakToTenth = -1;  // over the round of cycles 6 to 10
    std::vector<long> residents;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string& model = models[static_cast<std::size_t>(cycle - 1) % models.size()];
        SCOPED_TRACE("cycle " + std::to_string(cycle) + ", " + model);
        ASSERT_NO_FATAL_FAILURE(loadThroughTheDialog(v, answer, model));
        ASSERT_NO_FATAL_FAILURE(runCycleCommands(v));

        const long resident = residentKb(pid);
        ASSERT_GT(resident, 0);
        residents.push_back(resident);
        if (cycle == 2 * round)
            peakToTenth = *std::max_element(residents.end() - round, residents.end());
        std::printf("cycle %d: resident %ld kB\n", cycle, resident);
        std::fflush(stdout);
    }

    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));  // Exit
    EXPECT_EQ(v.waitExit(60s), 0) << v.stderrText();
    const std::string err = v.stderrText();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    if (peakToTenth > 0) {
        const long peakAtEnd = *std::max_element(residents.end() - round, residents.end());
        std::printf("resident peak over cycles 6-10 %ld kB, over cycles %d-%d %ld kB\n",
                    peakToTenth, cycles - 4, cycles, peakAtEnd);
        EXPECT_LE(peakAtEnd, peakToTenth + peakToTenth / 20);  // within 5 %
    }
    fs::remove_all(bin);
}

}  // namespace
