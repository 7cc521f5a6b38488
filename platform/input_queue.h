// Keys and characters on their way from the window system to an overlay that, like Dear ImGui
// 1.86, sees the keyboard only as the state of each key at the start of a frame. A key pressed
// and released between two frames would never be seen down; a shortcut and the text typed after
// it would arrive in one frame, the text first. So the events wait here and each frame takes
// only as many as it can see one by one: it stops before a second change of a key it has already
// seen change, and before a character that follows a key press (the overlay handles a frame's
// characters before its keys, so the key must act a frame earlier). Nothing is dropped or merged:
// every event reaches the overlay once, in order, whatever the frame time.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

struct QueuedInput {
    enum class kind { key, character };
    kind what = kind::key;
    int key = 0;          // the window system's key code (kind::key)
    int scancode = 0;     // (kind::key)
    bool down = false;    // pressed or repeating, not released (kind::key)
    bool repeat = false;  // held down: the key's state does not change (kind::key)
    int action = 0;       // the window system's own action code, passed on as it came
    int mods = 0;
    unsigned codePoint = 0;  // (kind::character)
};

class InputQueue {
public:
    // A window that draws no frames (hidden, or never presented) takes nothing: past this many
    // waiting events the oldest go, so that such a window cannot hoard memory.
    static constexpr std::size_t kLimit = 4096;
    void push(const QueuedInput& event);
    // The events the next frame may apply, in order; the rest stay for later frames.
    std::vector<QueuedInput> takeFrame();
    bool empty() const { return events_.empty(); }
    std::size_t size() const { return events_.size(); }

private:
    std::deque<QueuedInput> events_;
};

}  // namespace platform
