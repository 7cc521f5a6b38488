/*
 * Remembers the last unpaired press and compares the next one with it.
 */
#include "platform/click_tracker.h"

#include <cstdlib>

namespace platform {

bool ClickTracker::press(HWND target, int button, int x, int y, std::int64_t timeMs) {
    // Both limits are inclusive: after a press at 1000 ms, 1500 still pairs and 1501 starts
    // afresh, as does an earlier time.
    const bool doubleClick = valid_ && target == target_ && button == button_ &&
                             timeMs >= timeMs_ && timeMs - timeMs_ <= kDoubleClickMs &&
                             std::abs(x - x_) <= kSlop && std::abs(y - y_) <= kSlop;
    if (doubleClick) {
        valid_ = false;
        return true;
    }
    valid_ = true;
    target_ = target;
    button_ = button;
    x_ = x;
    y_ = y;
    timeMs_ = timeMs;
    return false;
}

}  // namespace platform
