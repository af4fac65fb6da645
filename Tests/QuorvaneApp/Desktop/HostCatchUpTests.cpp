#include "Desktop/HostCatchUp.h"

#include "ManualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct HostCatchUpTest : ::testing::Test {
    ManualScheduler clock;
    std::optional<double> cpu = 40.0;
    std::vector<bool> heard;
    HostCatchUp watch{clock, [this] { return cpu; }, [this](bool on) { heard.push_back(on); }};

    // The host keeps that share of a core busy for so many seconds.
    void busy(double share, int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            if (cpu)
                *cpu += share;
            clock.advance(1.0);
        }
    }
};

} // namespace

TEST_F(HostCatchUpTest, AHostBusyPastTheFirstSecondsIsCatchingUpUntilItsFirstCalmSecond)
{
    watch.switchEnded();
    busy(0.9, 2);
    EXPECT_TRUE(heard.empty()); // any host redraws for a moment
    busy(0.9, 1);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(watch.catchingUp());
    busy(0.6, 30);
    EXPECT_EQ(heard, std::vector<bool>{true});
    busy(0.3, 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(watch.catchingUp());
    // Nothing is read any more: a busy host later is no switch's.
    EXPECT_EQ(clock.pendingCount(), 0u);
    busy(1.0, 10);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(HostCatchUpTest, AHostThatRedrawsAtOnceNeverIs)
{
    watch.switchEnded();
    busy(0.95, 2);
    busy(0.1, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(HostCatchUpTest, TheNextSwitchTheHostsEndOrNoHostEndTheWatch)
{
    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    watch.switchStarted(); // what it still does is the last switch's
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(clock.pendingCount(), 0u);

    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    cpu.reset(); // the host ended
    busy(0, 1);
    EXPECT_FALSE(watch.catchingUp());

    // Another host (a new process, its time counted from zero) is not read as this one.
    cpu = 100.0;
    watch.switchEnded();
    cpu = 1.0;
    busy(0.9, 5);
    EXPECT_FALSE(watch.catchingUp());

    // No host at the switch's end: nothing to watch.
    cpu.reset();
    watch.switchEnded();
    EXPECT_EQ(clock.pendingCount(), 0u);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HostCatchUpTest, AHostBusyForAnHourIsBusyWithSomethingElse)
{
    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    busy(0.9, int(HostCatchUp::longestSeconds));
    EXPECT_FALSE(watch.catchingUp());
}
