// The clock behind QueryPerformanceCounter: by default the monotonic steady clock, in its own
// ticks; a backend may replace it (the fake backend's clock moves only when a test says so).
#pragma once

#include <cstdint>

namespace platform {

class ClockBackend {
public:
    virtual ~ClockBackend() = default;

    // Ticks per second; false when the clock is unavailable.
    virtual bool queryFrequency(std::int64_t* frequency);
    virtual bool queryCounter(std::int64_t* counter);
};

}  // namespace platform
