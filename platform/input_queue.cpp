#include "platform/input_queue.h"

#include <algorithm>

namespace platform {

void inputQueue::push(const queuedInput& event) {
    if (events_.size() >= kLimit) {
        events_.pop_front();
    }
    events_.push_back(event);
}

std::vector<queuedInput> inputQueue::takeFrame() {
    std::vector<queuedInput> frame;
    std::vector<int> changed;  // keys whose state this frame already changes
    bool pressed = false;      // a key went down in this frame
    while (!events_.empty()) {
        const queuedInput& e = events_.front();
        if (e.what == queuedInput::kind::character) {
            if (pressed) {
                break;
            }
        } else if (!e.repeat) {
            if (std::find(changed.begin(), changed.end(), e.key) != changed.end()) {
                break;
            }
            changed.push_back(e.key);
            pressed = pressed || e.down;
        }
        frame.push_back(e);
        events_.pop_front();
    }
    return frame;
}

}  // namespace platform
