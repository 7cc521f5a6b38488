/*
 * Holds input events in arrival order and hands them out in batches, one per frame. For A down,
 * the character "a" and A up, the first batch is A down alone and the second holds the other two.
 */
#include "platform/input_queue.h"

#include <algorithm>

namespace platform {

void InputQueue::push(const QueuedInput& event) {
    if (events_.size() >= kLimit) {
        events_.pop_front();
    }
    events_.push_back(event);
}

std::vector<QueuedInput> InputQueue::takeFrame() {
    std::vector<QueuedInput> frame;
    std::vector<int> changed;  // keys whose state this frame already changes
    bool pressed = false;      // a key went down in this frame
    while (!events_.empty()) {
        const QueuedInput& e = events_.front();
        if (e.what == QueuedInput::kind::character) {
            if (pressed) {
                break;
            }
        } else if (!e.repeat) {
            // Repeats skip this test, since they leave the key's state unchanged and can share a
            // frame.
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
