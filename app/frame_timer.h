// Elapsed time between frames in seconds, read from the performance counter (a monotonic
// clock). A stopped timer is frozen at the moment it was stopped, so `tick` then returns 0.
// Without a counter every `tick` returns -1 and the other operations do nothing.
#pragma once

#include <cstdint>

namespace velmora {

struct frameTimer {
    frameTimer();

    void start();
    void reset();
    double tick();
    void stop();

    bool stopped = true;
    bool available = false;
    std::int64_t frequency = 0;
    std::int64_t stopTime = 0;
    std::int64_t lastTime = 0;

    // The process's one timer, created on first use.
    static frameTimer& get();

private:
    std::int64_t now() const;
};

}  // namespace velmora
