/*
 * Measures frame times as differences of counter readings. `lastTime` is the start of the current
 * interval, and each reading passes through now(), which a stopped timer answers with its frozen
 * time.
 */
#include "app/frame_timer.h"

#include "platform/window_api.h"

namespace velmora {

using namespace platform;

frameTimer::frameTimer() {
    available = QueryPerformanceFrequency(&frequency) != FALSE;
}

frameTimer& frameTimer::get() {
    static frameTimer timer;
    return timer;
}

std::int64_t frameTimer::now() const {
    // Zero doubles as "not frozen", which is why start() clears it.
    if (stopTime != 0) {
        return stopTime;
    }
    std::int64_t c = 0;
    QueryPerformanceCounter(&c);
    return c;
}

void frameTimer::start() {
    if (!available) {
        return;
    }
    std::int64_t c = 0;
    // Read directly, because now() would still return the frozen time here.
    QueryPerformanceCounter(&c);
    stopTime = 0;
    lastTime = c;
    stopped = false;
}

void frameTimer::reset() {
    if (!available) {
        return;
    }
    lastTime = now();
}

double frameTimer::tick() {
    if (!available) {
        return -1.0;
    }
    const std::int64_t current = now();
    // With a frequency of 10,000,000, a difference of 160,000 counts gives 0.016 s.
    const double seconds = static_cast<double>(current - lastTime) / static_cast<double>(frequency);
    lastTime = current;
    return seconds;
}

void frameTimer::stop() {
    if (!available || stopped) {
        return;
    }
    const std::int64_t current = now();
    stopTime = current;
    lastTime = current;
    stopped = true;
}

}  // namespace velmora
