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
    int remedies = 0;
    bool remedyUnderWay = true;
    HostCatchUp watch{clock, [this] { return cpu; }, [this](bool on) { heard.push_back(on); }, [this] {
                          ++remedies;
                          return remedyUnderWay; }};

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

TEST_F(HostCatchUpTest, AHostAtWorkPastTheFirstSecondsIsCatchingUpWhateverItsShareUntilIdleForSeconds)
{
    watch.switchEnded();
    busy(0.9, 2);
    EXPECT_TRUE(heard.empty()); // any host redraws for a moment
    busy(0.9, 1);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(watch.catchingUp());
    // Less than half a core, and single idle seconds between, is still work on the switch.
    for (int i = 0; i < 20; ++i) {
        busy(0.0, 1);
        busy(0.3, 2);
    }
    busy(0.15, 30);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(remedies, 0); // it rests between its work: finishing, not stuck
    busy(0.02, HostCatchUp::calmSeconds - 1);
    EXPECT_TRUE(watch.catchingUp());
    busy(0.02, 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Nothing is read any more: a busy host later is no switch's.
    EXPECT_EQ(clock.pendingCount(), 0u);
    busy(1.0, 10);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(remedies, 0);
}

TEST_F(HostCatchUpTest, AHostThatRedrawsAtOnceNeverIsNorIsItRemedied)
{
    watch.switchEnded();
    busy(0.95, 2);
    busy(0.0, HostCatchUp::calmSeconds);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(remedies, 0);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(HostCatchUpTest, ALaggingHostIsRemediedOnceAndTheOneInItsPlaceIsWatched)
{
    watch.switchEnded();
    busy(0.5, int(HostCatchUp::remedySeconds) - 1);
    EXPECT_TRUE(watch.catchingUp());
    EXPECT_EQ(remedies, 0);
    busy(0.5, 1);
    EXPECT_EQ(remedies, 1);
    // The host is gone for a moment, then a new one draws, its time counted from zero.
    cpu.reset();
    busy(0, 2);
    EXPECT_TRUE(watch.catchingUp());
    cpu = 0.1;
    busy(0.8, 2);
    EXPECT_TRUE(watch.catchingUp());
    busy(0.0, HostCatchUp::calmSeconds);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(remedies, 1);

    // The next switch may be remedied again; a host that never comes back ends the watch.
    cpu = 50.0;
    watch.switchEnded();
    busy(0.5, int(HostCatchUp::remedySeconds));
    EXPECT_EQ(remedies, 2);
    cpu.reset();
    busy(0, int(HostCatchUp::remedyGoneSeconds) + 1);
    EXPECT_FALSE(watch.catchingUp());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(HostCatchUpTest, TheNextSwitchTheHostsEndOrNoHostEndTheWatch)
{
    remedyUnderWay = false;
    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    watch.switchStarted(); // what it still does is the last switch's
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(clock.pendingCount(), 0u);

    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    cpu.reset(); // the host ended, nothing started again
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
    remedyUnderWay = false;
    watch.switchEnded();
    busy(0.9, 4);
    ASSERT_TRUE(watch.catchingUp());
    busy(0.9, int(HostCatchUp::longestSeconds));
    EXPECT_FALSE(watch.catchingUp());
}
