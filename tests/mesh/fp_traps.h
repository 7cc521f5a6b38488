// Floating-point traps for the tests on analytic surfaces, whose every value must be finite:
// while a guard lives, an invalid operation (0/0, inf - inf, sqrt of a negative) or a
// division by zero raises SIGFPE at the instruction that made it, instead of leaving a NaN or
// an infinity that a tolerance check could let through. Threads started meanwhile (the
// curvature passes' helpers) inherit the traps. Only in Debug builds: optimised code may
// evaluate both sides of a branch speculatively.
#pragma once

#include <fenv.h>

class fpTraps {
public:
#ifndef NDEBUG
    fpTraps() : previous_(fegetexcept()) {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_INVALID | FE_DIVBYZERO);
    }
    ~fpTraps() {
        fedisableexcept(FE_ALL_EXCEPT);
        feenableexcept(previous_);
    }
#else
    fpTraps() {}  // user-provided: a guard that does nothing is still no unused variable
#endif
    fpTraps(const fpTraps&) = delete;
    fpTraps& operator=(const fpTraps&) = delete;

private:
#ifndef NDEBUG
    int previous_;
#endif
};
