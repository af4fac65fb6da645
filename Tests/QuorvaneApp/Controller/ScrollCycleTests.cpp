#include "Controller/ScrollCycle.h"
#include "Controller/ScrollDisplay.h"
#include "Controller/SwitchCoordinatorHarness.h"

using namespace quorvane;

namespace {

// The wheel's gesture alone, with its display, asking a switch coordinator of its own.
struct Scrolling : test::ControllerHarness {
    static StatusItem::Wheel notch(double dy) { return {dy, false, false, {}}; }
    static StatusItem::Wheel pixels(double dy, bool momentum = false) { return {dy, true, momentum, {}}; }

    std::vector<std::pair<QString, QStringList>> desktops(int count)
    {
        std::vector<std::pair<QString, QStringList>> result;
        for (int i = 0; i < count; ++i)
            result.push_back({QString(QChar(u'A' + i)), {QStringLiteral("f%1").arg(i)}});
        return result;
    }
    void setActive(const QString &name)
    {
        Config config = load();
        config.activeWorkspace = name;
        save(config);
    }

    test::SwitchCoordinatorAlone alone{*this};
    ScrollCycleHUD hud{scheduler, screens, [this] { return pointer; }};
    ScrollCycle cycle{scheduler, alone.store, alone.session, alone.gate, hud};
};

} // namespace

TEST_F(Scrolling, PreciseScrollingStepsEveryNinetyPointsAndSwitchesAfterThePause)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    cycle.wheel(pixels(-89));
    EXPECT_EQ(hud.panel(), nullptr); // short of a step
    cycle.wheel(pixels(-111));
    // Two steps forward: to B, then held at the end of a short ring, with 20 points left over.
    EXPECT_EQ(hud.labels().current, "B");
    EXPECT_TRUE(hud.panel()->isVisible());
    cycle.wheel(pixels(109));
    EXPECT_EQ(hud.labels().current, "B");
    scheduler.advance(0.39);
    EXPECT_EQ(load().activeWorkspace, "A");
    // Momentum after the fingers lift neither steps nor postpones the commit.
    cycle.wheel(pixels(-500, true));
    EXPECT_EQ(hud.labels().current, "B");
    scheduler.advance(0.02);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    scheduler.advance(0.3);
    EXPECT_FALSE(hud.panel()->isVisible());
    // The next gesture starts afresh from B, no points carried over.
    cycle.wheel(pixels(89));
    EXPECT_FALSE(hud.panel()->isVisible());
    cycle.wheel(pixels(1));
    EXPECT_EQ(hud.labels().current, "A");
}

TEST_F(Scrolling, FiveDesktopsWrapThreeStopAtTheEnds)
{
    layOut(desktops(5));
    setActive("C");
    cycle.wheel(notch(1));
    EXPECT_EQ(hud.labels().current, "B");
    for (int i = 0; i < 4; ++i)
        cycle.wheel(notch(3)); // one step per event, whatever the size
    EXPECT_EQ(hud.labels(), (ScrollCycleHUD::Labels{"B", "C", "D"}));
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "C"); // back where it started: no switch
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Scrolling, AShortRingIsClampedWithoutASlide)
{
    layOut(desktops(3));
    cycle.wheel(notch(1)); // before the first: stays on A
    EXPECT_EQ(hud.slideOffset(), 0);
    EXPECT_EQ(hud.labels(), (ScrollCycleHUD::Labels{"", "A", "B"}));
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "A");
}

TEST_F(Scrolling, FromTheBlankDesktopTheFirstStepPicksAnEnd)
{
    layOut(desktops(2));
    setActive(Config::blankWorkspaceName);
    cycle.wheel(pixels(60)); // less than a step: nothing selected
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, Config::blankWorkspaceName);
    cycle.wheel(notch(1)); // a step back selects the last desktop
    EXPECT_EQ(hud.labels().current, "B");
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "B");

    setActive(Config::blankWorkspaceName);
    cycle.wheel(notch(-1)); // a step forward, the first
    EXPECT_EQ(hud.labels().current, "A");
}

TEST_F(Scrolling, ATemporaryDesktopIsInTheRingAnArchivedOneNeverBecomesActive)
{
    layOut(desktops(3));
    Config config = load();
    config.workspaces[1].type = WorkspaceType::temporary;
    save(config);
    cycle.wheel(notch(-1));
    EXPECT_EQ(hud.labels().current, "B");

    // The desktop goes to the archive before the commit: nothing is switched to it.
    config = load();
    config.workspaces[1].state = WorkspaceState::archivedUnsorted;
    save(config);
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "A");
    EXPECT_EQ(entries(desktop()), QStringList{"f0"});
    // The next gesture takes the ring afresh, without it.
    cycle.wheel(notch(-1));
    EXPECT_EQ(hud.labels().current, "C");
}

// The status item's wheel reaches the gesture only while the settings ask for it.
TEST_F(Scrolling, TurnedOffTheWheelDoesNothing)
{
    layOut(desktops(2));
    Config config = load();
    config.settings.scrollToCycle = false;
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    status->wheel(notch(-1));
    EXPECT_EQ(test::scrollDisplayShows(), "");
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "A");

    config.settings.scrollToCycle = true;
    save(config);
    status->wheel(notch(-1));
    EXPECT_EQ(test::scrollDisplayShows(), "B");
    scheduler.advance(0.5);
    EXPECT_EQ(load().activeWorkspace, "B");
}
