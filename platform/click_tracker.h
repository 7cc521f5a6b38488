// Tells a second press of the same button, on the same window, soon enough and close enough to
// the first, from an ordinary press: the double-click rule of window classes with CS_DBLCLKS.
// A recognised double click resets the tracker, so a third press is an ordinary press again.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace platform {

class ClickTracker {
public:
    static constexpr std::int64_t kDoubleClickMs = 500;
    // Largest distance in pixels, per axis, between the two presses.
    static constexpr int kSlop = 2;

    // Records a press at `timeMs`; returns true if it completes a double click.
    bool press(HWND target, int button, int x, int y, std::int64_t timeMs);
    void reset() { valid_ = false; }

private:
    bool valid_ = false;
    HWND target_ = nullptr;
    int button_ = 0;
    int x_ = 0;
    int y_ = 0;
    std::int64_t timeMs_ = 0;
};

}  // namespace platform
