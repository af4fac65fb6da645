/*
 * Drives a lone switch coordinator through its transitions on the manual clock, checking when
 * cover windows appear, lift and fade. Each test writes the transition settings into the document
 * with `useTransition`, then requests a switch, or a preview, and advances the scheduler to probe
 * the timings.
 */
#include "Controller/SwitchCoordinatorHarness.h"

using namespace quorvane;

namespace {

struct Transition : test::ControllerHarness {
    // Pins the minimum duration at 1000 ms and the fade-out at 500 ms, so each test's time steps
    // are measured against those values.
    void useTransition(SwitchTransition transition, std::int64_t holdMs = 0)
    {
        Config config = load();
        config.settings.switchTransition = transition;
        config.settings.switchRevealHoldMs = holdMs;
        config.settings.switchMinDurationMs = 1000;
        config.settings.switchFadeOutMs = 500;
        save(config);
    }
};

} // namespace

TEST_F(Transition, TheCoverLiftsAtTheLaterOfTheMinimumDurationAndTheHold)
{
    for (const std::int64_t hold : {0, 1500}) {
        layOut({{"A", {"a1"}}, {"B", {"b1"}}});
        useTransition(SwitchTransition::blur, hold);
        test::SwitchCoordinatorAlone controller(*this);
        SwitchTransitionOverlay &overlay = controller.transition;
        const int readsBefore = iconHost->reads;
        controller.request(intent::SwitchTo{"B"});
        ASSERT_EQ(overlay.windows().size(), 2u);
        // Positions travel with the files: one read of the leaving items' entries, no poll.
        EXPECT_EQ(iconHost->reads, readsBefore + 1);
        // With no hold the cover lifts at the 1.0 s minimum; with a 1500 ms hold it lifts at 1.5
        // s, the later of the two.
        const double lift = hold ? 1.5 : 1.0;
        // One hundredth of a second before the lift the cover is still up, and 0.02 s later it is
        // gone.
        scheduler.advance(lift - 0.01);
        EXPECT_EQ(overlay.windows().size(), 2u) << hold;
        scheduler.advance(0.02);
        EXPECT_TRUE(overlay.windows().empty()) << hold;
        EXPECT_EQ(iconHost->reads, readsBefore + 1);
        // 0.55 s outlasts the 500 ms fade-out, so nothing should still be fading.
        scheduler.advance(0.55);
        EXPECT_EQ(overlay.fadingCount(), 0u);
        controller.request(intent::SwitchTo{"A"}); // back, for the next round
        // Lets the return switch finish before the next round lays the folders out again.
        scheduler.advance(3);
    }
}

TEST_F(Transition, SweepAndNoneLeaveNothingToReveal)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    useTransition(SwitchTransition::sweep);
    test::SwitchCoordinatorAlone controller(*this);
    controller.request(intent::SwitchTo{"B"});
    EXPECT_EQ(controller.transition.sweepWindows().size(), 2u);
    EXPECT_TRUE(controller.transition.windows().empty());
    scheduler.advance(0.725 + 0.28 + 0.06);
    EXPECT_TRUE(controller.transition.sweepWindows().empty());

    // The new setting applies to the next request on the same coordinator.
    useTransition(SwitchTransition::none);
    controller.request(intent::SwitchTo{"A"});
    EXPECT_TRUE(controller.transition.windows().empty());
    EXPECT_TRUE(controller.transition.sweepWindows().empty());
}

TEST_F(Transition, ThePreviewFadesOutAFifthOfASecondAfterItBegan)
{
    layOut({{"A", {"a1"}}});
    useTransition(SwitchTransition::blur);
    test::SwitchCoordinatorAlone controller(*this);
    controller.switching.previewTransition();
    EXPECT_EQ(controller.transition.windows().size(), 2u);
    // At 0.21 s both windows remain; by 0.23 s both have moved from showing to fading.
    scheduler.advance(0.21);
    EXPECT_EQ(controller.transition.windows().size(), 2u);
    scheduler.advance(0.02);
    EXPECT_TRUE(controller.transition.windows().empty());
    EXPECT_EQ(controller.transition.fadingCount(), 2u);
    EXPECT_EQ(load().activeWorkspace, "A"); // nothing switched
    EXPECT_FALSE(controller.session.swapping());
}
