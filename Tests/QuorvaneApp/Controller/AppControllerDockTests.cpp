/*
 * Drives an AppController built from the harness's environment through its dock: drops on the
 * floating dock's tiles, the hot corner, the toggle, dock moves and following spaces. Each test
 * lays out desktops with layOut and save before building the controller. It then checks the
 * Desktop, the desktop folders under root(), the saved config, alerts and notices. The fixture's
 * helpers build Desktop URLs, read the dock's tile order, write a journal that reads as an
 * unfinished switch, and send a drag entry before each drop.
 */
#include "Controller/ControllerHarness.h"
#include "Journal.h"

#include "LogCapture.h"

#include <QRegularExpression>

using namespace quorvane;

namespace {

struct DockWiring : test::ControllerHarness {
    // Each name becomes a file URL below desktop(). A name with a slash, such as "folder/inner",
    // points below a Desktop folder rather than at a top-level Desktop item.
    QList<QUrl> onDesktop(const QStringList &names) const
    {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl::fromLocalFile(desktop() + '/' + name));
        return urls;
    }
    // Names come back in the model's order, so comparisons check the tiles' order as well as which
    // tiles there are.
    std::vector<QString> tileNames(AppController &controller) const
    {
        std::vector<QString> names;
        for (const DockSurface &surface : controller.dock().floatingDock().model().surfaces())
            names.push_back(surface.name);
        return names;
    }
    // Saves a journal for a switch from A to B holding a1 and b1. The controller then sees an
    // unfinished switch, which blocks drops and the corner, as the second test shows.
    void pendingJournal() { store().saveJournal(Journal{"A", "B", {"a1"}, {"b1"}}); }
    // A drag that comes into the dock and is dropped on a tile.
    static void drop(AppController &controller, const QList<QUrl> &urls, const QString &name)
    {
        // The entry has to come before the drop. A drop whose last entry came before a switch
        // ended is refused, as the third test shows.
        controller.dock().floatingDock().onDragEnter();
        controller.dock().floatingDock().onDrop(urls, name);
    }
};

} // namespace

// Of the dropped items, only report.txt moves, and only once although it is listed twice. "keep"
// is pinned, "clash" meets B's own "clash", ".secret" is hidden, and "folder/inner" is not a
// top-level Desktop item.
TEST_F(DockWiring, ADropMovesOnlyUnpinnedDesktopItemsThatDoNotClash)
{
    // layOut returns the config, so settings can be changed before save writes it.
    Config config = layOut({{"A", {"keep", "clash", "report.txt", ".secret"}}, {"B", {"clash"}}});
    config.settings.pinnedFolders = {"keep"};
    save(config);
    touch(desktop() + "/folder", {"inner"});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    drop(controller, onDesktop({"keep", "clash", "report.txt", ".secret", "report.txt"}) + onDesktop({"folder/inner"}),
         "B");

    // entries leaves hidden names out, so .secret is checked separately below; folder was made
    // after the save and was never recorded.
    EXPECT_EQ(entries(desktop()), (QStringList{"clash", "folder", "keep"}));
    EXPECT_EQ(entries(root() + "/B"), (QStringList{"clash", "report.txt"}));
    EXPECT_TRUE(QFile::exists(desktop() + "/.secret")); // hidden names stay on the Desktop
    const Config after = load();
    // The records follow the move: report.txt leaves A's list and joins B's, A stays active and no
    // alert is shown.
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"clash", "report.txt"}));
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"keep", "clash", ".secret"}));
    EXPECT_EQ(after.activeWorkspace, "A");
    EXPECT_TRUE(alerts.shown.empty());

    // Onto the active desktop's tile: nothing moves.
    drop(controller, onDesktop({"keep"}), "A");
    // A drop on the active desktop's own tile moves nothing; "keep" is on the Desktop, not in A's
    // folder.
    EXPECT_TRUE(QFile::exists(desktop() + "/keep"));
}

// A pending journal blocks a drop and keeps the corner from showing the dock. A running switch
// blocks a drop, and an unreadable journal blocks neither.
TEST_F(DockWiring, ASwitchOrAJournalBlocksDropsAndTheCorner)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {}}});
    config.settings.floatingDockCorner = FloatingDockCorner::bottomLeft;
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    pendingJournal();
    drop(controller, onDesktop({"a1"}), "B");
    controller.dock().cornerTriggered();
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_FALSE(controller.dock().floatingDock().wantsVisible());

    // Removing the journal file ends the pending state, so the next refusal can come only from the
    // running switch.
    QFile::remove(paths().journal());
    switchRunning(controller, "C", [&] {
        drop(controller, onDesktop({"a1"}), "B");
        EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    });
    // The switch to C put a1 into A's folder; switching back to A puts it on the Desktop again for
    // the last drop.
    controller.request(intent::SwitchTo{"A"});
    ASSERT_TRUE(QFile::exists(desktop() + "/a1"));

    // A journal that cannot be read counts as none.
    test::writeFile(paths().journal(), "{not json");
    // With the unreadable journal ignored, the corner now shows the dock and the drop below moves
    // a1 into B's folder.
    controller.dock().cornerTriggered();
    EXPECT_TRUE(controller.dock().floatingDock().wantsVisible());
    drop(controller, onDesktop({"a1"}), "B");
    EXPECT_TRUE(QFile::exists(root() + "/B/a1"));
}

// A drag that came in before a switch ended carries names that may stand for the arriving
// desktop's items: its drop moves nothing, and the log and the user are told why.
TEST_F(DockWiring, ADragThatCameInBeforeASwitchEndedMovesNothing)
{
    // Both A and C hold a report.txt, so a name carried by a stale drag can match the arriving
    // desktop's item.
    layOut({{"A", {"report.txt"}}, {"B", {}}, {"C", {"report.txt"}}});
    std::vector<QString> told;
    AppEnvironment env = environment();
    // Each notice is kept as "title: body", so the count and the first text can be checked.
    env.notify = [&](const QString &title, const QString &body) { told.push_back(title + ": " + body); };
    AppController controller(env);
    controller.applicationDidFinishLaunching();
    FloatingDock &dock = controller.dock().floatingDock();
    const QList<QUrl> report = onDesktop({"report.txt"});
    test::LogCapture log;

    // In before the switch began; in while it ran; no entry seen at all.
    dock.onDragEnter();
    // The switch to C begins and ends inside request, so the drop that follows comes after a
    // switch that ended after the entry.
    controller.request(intent::SwitchTo{"C"});
    dock.onDrop(report, "B");
    // This entry falls while the switch to A runs, and that switch has ended before the next drop.
    switchRunning(controller, "A", [&] { dock.onDragEnter(); });
    dock.onDrop(report, "B");
    // No entry follows this switch, so the last entry seen is from before it.
    controller.request(intent::SwitchTo{"C"});
    dock.onDrop(report, "B");
    // One log line and one notice for each of the three refused drops.
    EXPECT_EQ(log.countStartingWith("a drop on B moved nothing: a switch ended after the drag came in"), 3);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told[0].startsWith("Nothing was moved: A switch ended while you were dragging")) << told[0].toStdString();
    // After the switch back to C, the Desktop holds C's report.txt, A's copy sits in A's folder,
    // and B's folder stays empty.
    EXPECT_EQ(entries(desktop()), QStringList{"report.txt"});
    EXPECT_EQ(entries(root() + "/A"), QStringList{"report.txt"});
    EXPECT_TRUE(entries(root() + "/B").isEmpty());
    EXPECT_EQ(load().workspace("C")->files, QStringList{"report.txt"});

    // Dropped during a switch: told as well.
    switchRunning(controller, "A", [&] { drop(controller, report, "B"); });
    // Entry and drop both inside the running switch give a fourth notice, and B's folder still
    // gets nothing.
    EXPECT_EQ(told.size(), 4u);
    EXPECT_TRUE(entries(root() + "/B").isEmpty());
}

TEST_F(DockWiring, AReadOnlySessionMovesNothing)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    // A document from a newer version, which this one cannot save.
    QByteArray bytes = configBytes();
    // The replace relies on configBytes writing the key exactly as "schemaVersion":1 with no
    // spaces. If it did not, the document would stay writable and the assert below would stop the
    // test.
    bytes.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
    test::writeFile(paths().config(), bytes);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    ASSERT_TRUE(controller.sessionState().readOnly());
    drop(controller, onDesktop({"a1"}), "B");
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_FALSE(QFile::exists(root() + "/B/a1"));
}

// Archived state is written straight into the saved config while the dock is open. A drop on the
// archived tile and a switch to an archived tile only rebuild the tiles.
TEST_F(DockWiring, ADesktopArchivedWhileTheDockIsOpenOnlyReloadsTheDock)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"T", {"t1"}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    controller.dock().toggle();
    ASSERT_TRUE(controller.dock().floatingDock().wantsVisible());
    EXPECT_EQ(tileNames(controller), (std::vector<QString>{"A", "B", "T"}));

    // The timers archive T behind the open dock.
    Config config = load();
    config.workspace("T")->state = WorkspaceState::archivedUnsorted;
    save(config);
    // The drop meets T archived in the saved config: a1 stays on the Desktop and T's tile is gone
    // from the model.
    drop(controller, onDesktop({"a1"}), "T");
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_EQ(tileNames(controller), (std::vector<QString>{"A", "B"}));

    config.workspace("B")->state = WorkspaceState::archivedUnsorted;
    save(config);
    // Switching from the dock to a desktop that is now archived leaves A active and the Desktop as
    // it was; only B's tile goes.
    controller.dock().floatingDock().onSwitch("B");
    EXPECT_EQ(load().activeWorkspace, "A");
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    EXPECT_EQ(tileNames(controller), std::vector<QString>{"A"});
}

// onMove writes nothing unless floatingDockRememberPosition is set; the byte compare shows that
// not even an unchanged rewrite happens. Once it is set, the two fractions are stored as given.
TEST_F(DockWiring, MovesAreRememberedOnlyWhenAsked)
{
    layOut({{"A", {}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    const QByteArray before = configBytes();
    controller.dock().floatingDock().onMove({0.25, 0.75});
    EXPECT_EQ(configBytes(), before);

    Config config = load();
    config.settings.floatingDockRememberPosition = true;
    save(config);
    controller.dock().floatingDock().onMove({0.25, 0.75});
    EXPECT_EQ(load().settings.floatingDockPosition, (FloatingDockPosition{0.25, 0.75}));
}

// With the fast transition off, the flip takes 0.45, and with flip buttons off the model hides
// them.
TEST_F(DockWiring, TheToggleBringsADockParkedElsewhereHere)
{
    Config config = layOut({{"A", {}}, {"B", {}}});
    config.settings.floatingDockFastTransition = false;
    config.settings.floatingDockShowFlipButtons = false;
    save(config);
    spaces.desktops(4, 0);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    FloatingDock &dock = controller.dock().floatingDock();
    controller.dock().toggle();
    EXPECT_TRUE(dock.wantsVisible());
    EXPECT_EQ(dock.flipDuration(), 0.45);
    EXPECT_FALSE(dock.model().showFlipButtons());
    // The accent follows the session's as "#" and six upper-case digits when none is stored.
    EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{6}$").match(dock.model().accentHex()).hasMatch());

    // The current desktop moves to index 2 while the dock stays on index 0. A toggle then brings
    // the dock to the new space instead of hiding it, and a second toggle hides both the dock and
    // its panel.
    spaces.desktops(4, 2);
    ASSERT_TRUE(dock.isParkedElsewhere());
    controller.dock().toggle();
    EXPECT_TRUE(dock.wantsVisible());
    EXPECT_EQ(dock.homeSpaceIdentity(), "ewmh-desktop-2");
    controller.dock().toggle();
    EXPECT_FALSE(dock.wantsVisible());
    EXPECT_FALSE(dock.panel()->isVisible());
}

// A full-screen window keeps the corner from showing the dock. Once the dock is shown, the corner
// hides it whether or not a full-screen window is present.
TEST_F(DockWiring, TheCornerHidesEverywhereButShowsOnlyWithoutAFullScreenWindow)
{
    layOut({{"A", {}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    spaces.moveTo("ewmh-desktop-0");
    spaces.fullScreenWindow = true;
    controller.dock().cornerTriggered();
    EXPECT_FALSE(controller.dock().floatingDock().wantsVisible());
    spaces.fullScreenWindow = false;
    controller.dock().cornerTriggered();
    EXPECT_TRUE(controller.dock().floatingDock().wantsVisible());
    spaces.fullScreenWindow = true;
    controller.dock().cornerTriggered();
    EXPECT_FALSE(controller.dock().floatingDock().wantsVisible());
}

TEST_F(DockWiring, ASettledSpaceSwitchesToItsDesktop)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {}}});
    config.settings.followSpaces = true;
    config.workspace("B")->spaceUUID = "ewmh-desktop-1";
    config.settings.shownFirstSwitchNote = true;
    save(config);
    AppController controller(environment());
    // No desktop is mapped to this space, so there is nothing to follow; the controller has not
    // been launched here.
    EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-3"), SpaceFollowResult::done);
    // Settled while a switch runs: followed once it has ended, after the switch to C.
    config = load();
    config.settings.switchTransition = SwitchTransition::blur;
    save(config);
    // midSwitch runs while the blur cover of the switch to C is up; the check after settle shows
    // that the harness ran it and cleared it.
    midSwitch = [&] {
        EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-1"), SpaceFollowResult::switched);
        // The follow is queued behind the running switch, so exactly one request waits.
        EXPECT_EQ(controller.requests().waiting(), 1);
    };
    controller.request(intent::SwitchTo{"C"});
    settle(controller);
    EXPECT_FALSE(midSwitch) << "no cover showed";
    // B is active and C is the previous desktop, so the queued follow ran after the switch to C
    // had finished.
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(controller.sessionState().previous(), QString("C"));
    controller.request(intent::SwitchTo{"A"});
    pendingJournal();
    // While a journal is pending, following gives done without switching; once the journal is
    // removed, the same space switches to B.
    EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-1"), SpaceFollowResult::done);
    QFile::remove(paths().journal());
    EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-1"), SpaceFollowResult::switched);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    // B is already active, so settling on its space again is done with no switch.
    EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-1"), SpaceFollowResult::done);

    config = load();
    config.settings.followSpaces = false;
    config.workspace("A")->spaceUUID = "ewmh-desktop-0";
    save(config);
    // With followSpaces off, even A's mapped space is not followed.
    EXPECT_EQ(controller.handleSpaceSettled("ewmh-desktop-0"), SpaceFollowResult::done);
}

TEST_F(DockWiring, FollowingRunsFromTheWorkspaceNotification)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    config.settings.followSpaces = true;
    config.settings.shownFirstSwitchNote = true;
    config.workspace("B")->spaceUUID = "ewmh-desktop-1";
    save(config);
    spaces.desktops(4, 0);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // The follower is started by the launch, because followSpaces is on.
    ASSERT_TRUE(controller.spaceFollower().isStarted());
    spaces.desktops(4, 1);
    // The session's workspace event starts the follow, and it waits on the scheduler; advancing
    // 0.7 seconds is enough for it to switch to B here.
    sessionEvents.changeWorkspace();
    scheduler.advance(0.7);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
}
