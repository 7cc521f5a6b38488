// What a GL test does when it finds no X display or no GL context. On a developer's machine
// it is skipped; in CI (CI=true) and whenever VELMORA_REQUIRE_GL=1 (the test command sets it)
// it fails, so that a machine without a display cannot report the GL tests as passed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

inline bool glRequired() {
    const char* ci = std::getenv("CI");
    const char* require = std::getenv("VELMORA_REQUIRE_GL");
    return (ci != nullptr && std::string_view(ci) == "true") ||
           (require != nullptr && std::string_view(require) == "1");
}

// Ends the current test (a void function) for want of a display or context: `why` says what
// was missing.
#define VELMORA_GL_UNAVAILABLE(why)                                                           \
    do {                                                                                      \
        if (glRequired()) {                                                                   \
            GTEST_FAIL() << "no display or GL context, and GL tests are required: " << (why); \
        }                                                                                     \
        GTEST_SKIP() << (why);                                                                \
    } while (false)

// Calls `open` (which returns something that tests false on failure) until it succeeds, a few
// times over a second when a display is named: an X server resets when its last client
// leaves and refuses connections meanwhile, so a test that starts just after another can
// find the display missing for a moment.
template <class Open>
auto openDisplayWithRetries(Open open) {
    auto opened = open();
    const bool named =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    for (int attempt = 0; named && !opened && attempt < 10; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        opened = open();
    }
    return opened;
}
