/*
 * Exercises the timer against a scripted counter that moves only when a test assigns it, so
 * elapsed seconds are exact quotients of counter steps and frequency. The clock is set up before
 * the timer is constructed, because `available` is checked straight after construction.
 */
#include "app/frame_timer.h"

#include <gtest/gtest.h>

#include "platform/fake_backend.h"

namespace velmora {

using namespace platform;

TEST(FrameTimer, TickMeasuresFromTheLastTickOrReset) {
    FakeBackend clock;
    clock.frequency = 1000;
    clock.counter = 5000;
    frameTimer t;
    EXPECT_TRUE(t.stopped);
    EXPECT_TRUE(t.available);
    t.start();
    EXPECT_FALSE(t.stopped);
    EXPECT_EQ(t.lastTime, 5000);
    clock.counter = 5250;
    // 250 counts at 1000 per second.
    EXPECT_DOUBLE_EQ(t.tick(), 0.25);
    clock.counter = 5300;
    t.reset();
    clock.counter = 5400;
    // The reset at 5300 is the base, giving 100 counts; from the tick at 5250 it would be 0.15.
    EXPECT_DOUBLE_EQ(t.tick(), 0.1);
}

TEST(FrameTimer, StopFreezesTheTimer) {
    FakeBackend clock;
    clock.frequency = 1000;
    clock.counter = 100;
    frameTimer t;
    t.start();
    clock.counter = 400;
    t.stop();
    EXPECT_TRUE(t.stopped);
    EXPECT_EQ(t.stopTime, 400);
    EXPECT_EQ(t.lastTime, 400);
    clock.counter = 900;
    t.stop();  // a second stop changes nothing
    EXPECT_EQ(t.stopTime, 400);
    EXPECT_DOUBLE_EQ(t.tick(), 0.0);
    t.reset();
    // While stopped, a reset takes the frozen 400, not the counter's 900.
    EXPECT_EQ(t.lastTime, 400);
    t.start();
    EXPECT_EQ(t.stopTime, 0);
    clock.counter = 1000;
    // Counted from the restart at 900, so the 500 stopped counts are left out.
    EXPECT_DOUBLE_EQ(t.tick(), 0.1);
}

TEST(FrameTimer, WithoutACounterTickIsMinusOneAndNothingElseChanges) {
    FakeBackend clock;
    clock.counterAvailable = false;
    frameTimer t;
    EXPECT_FALSE(t.available);
    t.start();
    EXPECT_TRUE(t.stopped);
    EXPECT_DOUBLE_EQ(t.tick(), -1.0);
    t.stop();
    t.reset();
    EXPECT_EQ(t.lastTime, 0);
    EXPECT_DOUBLE_EQ(t.tick(), -1.0);
}

}  // namespace velmora
