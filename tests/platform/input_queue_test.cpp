// What one frame of the overlay may see of the queued keys and characters.
#include "platform/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::InputQueue;
using platform::QueuedInput;

namespace {

QueuedInput down(int key) {
    QueuedInput e;
    e.key = key;
    e.down = true;
    return e;
}
// A release is simply an event whose down flag keeps its default of false.
QueuedInput up(int key) {
    QueuedInput e;
    e.key = key;
    return e;
}
// A repeat has both down and repeat set, so code that tells the two apart must look at repeat
// first.
QueuedInput held(int key) {
    QueuedInput e = down(key);
    e.repeat = true;
    return e;
}
QueuedInput text(char c) {
    QueuedInput e;
    e.what = QueuedInput::kind::character;
    e.codePoint = static_cast<unsigned>(c);
    return e;
}

// Each frame's events written as "+K" (down), "-K" (up), "~K" (repeat), "'c'", frames
// separated by " | ".
std::string frames(const std::vector<QueuedInput>& events) {
    // Queues the whole list before taking a frame, as if all the input had arrived between two
    // draws.
    InputQueue q;
    for (const QueuedInput& e : events) {
        q.push(e);
    }
    std::string out;
    // The guard ends the loop after 100 frames, so a queue that never empties gives a failed
    // comparison instead of a hang.
    for (int guard = 0; !q.empty() && guard < 100; ++guard) {
        if (!out.empty()) {
            out += " | ";
        }
        std::string frame;
        for (const QueuedInput& e : q.takeFrame()) {
            if (!frame.empty()) {
                frame += ' ';
            }
            if (e.what == QueuedInput::kind::character) {
                frame += "'" + std::string(1, static_cast<char>(e.codePoint)) + "'";
            } else {
                // repeat is tested before down because a held key has both set and would otherwise
                // be written as "+".
                frame += (e.repeat ? '~'
                          : e.down ? '+'
                                   : '-') +
                         std::string(1, static_cast<char>(e.key));
            }
        }
        out += frame;
    }
    return out;
}

// The expected strings show two reasons for a new frame: a key that already changed in this frame
// changes again, or text follows a key press in it. In the typing case 'x' must wait for +X to
// pass, but then shares its frame with -X and +Y, which are different keys; 'y' then waits for +Y.
// Text after a release does not wait, as "-B 'b'" shows, and neither do repeats.
TEST(InputQueue, EveryEventReachesAFrameOnceInOrder) {
    // C stands for Ctrl, E for Enter, B for Backspace.
    const struct {
        const char* what;
        std::vector<QueuedInput> events;
        const char* expected;
    } cases[] = {
        {"a press and release in one frame are seen in two", {down('E'), up('E')}, "+E | -E"},
        {"Ctrl+A then typing: the shortcut acts before the text",
         {down('C'), down('A'), up('A'), up('C'), text('x')},
         "+C +A | -A -C 'x'"},
        {"typed text after a key press waits a frame",
         {down('X'), text('x'), up('X'), down('Y'), text('y'), up('Y')},
         "+X | 'x' -X +Y | 'y' -Y"},
        {"text before a key shares its frame", {text('a'), text('b'), down('E')}, "'a' 'b' +E"},
        {"Backspace between characters keeps its place",
         {text('a'), down('B'), up('B'), text('b')},
         "'a' +B | -B 'b'"},
        {"different keys change together",
         {down('C'), down('S'), up('S'), up('C')},
         "+C +S | -S -C"},
        {"a held key's repeats are no change",
         {down('B'), held('B'), held('B'), up('B')},
         "+B ~B ~B | -B"},
        {"three quick taps",
         {down('E'), up('E'), down('E'), up('E'), down('E'), up('E')},
         "+E | -E | +E | -E | +E | -E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frames(c.events), c.expected);
    }
}

// A window that never draws keeps only the newest events.
TEST(InputQueue, AWindowWithoutFramesHoldsABoundedQueue) {
    InputQueue q;
    // The letters cycle through the alphabet so that the front event tells which ones were
    // dropped.
    for (std::size_t i = 0; i < InputQueue::kLimit + 10; ++i) {
        q.push(text(static_cast<char>('a' + i % 26)));
    }
    EXPECT_EQ(q.size(), InputQueue::kLimit);
    // Ten events too many push out indices 0 to 9, so the oldest one left is index 10, the letter
    // 'k'.
    EXPECT_EQ(q.takeFrame().front().codePoint, static_cast<unsigned>('a' + 10 % 26));
}

}  // namespace
