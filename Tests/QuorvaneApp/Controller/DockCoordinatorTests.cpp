/*
 * Drives one DockCoordinatorAlone against desktops laid out on a temporary home, checking both
 * what lands on disk and what config.json records. Each test saves its document before building
 * the coordinator, since the coordinator reads the document and hears its changes from
 * construction on. Drops go through the floating dock's drag-entry and drop handlers, and switches
 * go through the shared request gate. Refusals from a journal, a read-only document or a running
 * switch therefore reach drops, the corner and the toggle alike. What the user is told is read
 * from the coordinator's notices, and the log through LogCapture.
 */
#include "Controller/DockCoordinatorHarness.h"
#include "Journal.h"
#include "LogCapture.h"

#include <QRegularExpression>

using namespace quorvane;

namespace {

// The dock and its corner alone, beside a switch coordinator on the same request gate.
struct DockWiring : test::ControllerHarness {
    // File URLs for names in the harness's Desktop folder; a name with a slash, such as
    // "folder/inner", gives a URL below a subfolder rather than a Desktop item.
    QList<QUrl> onDesktop(const QStringList &names) const
    {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl::fromLocalFile(desktop() + '/' + name));
        return urls;
    }
    // Names of the tiles the dock model holds now, in model order, used to see when the dock has
    // reloaded after the document changed.
    std::vector<QString> tileNames(test::DockCoordinatorAlone &alone) const
    {
        std::vector<QString> names;
        for (const DockSurface &surface : alone.dock.floatingDock().model().surfaces())
            names.push_back(surface.name);
        return names;
    }
    // A journal of a switch from A to B; the tests below only rely on its being on disk.
    void pendingJournal() { store().saveJournal(Journal{"A", "B", {"a1"}, {"b1"}}); }
    // A drag that comes into the dock and is dropped on a tile.
    static void drop(test::DockCoordinatorAlone &alone, const QList<QUrl> &urls, const QString &name)
    {
        // The entry comes first because a drop is judged against the latest drag entry, and one
        // made before a switch ended moves nothing.
        alone.dock.floatingDock().onDragEnter();
        alone.dock.floatingDock().onDrop(urls, name);
    }
};

} // namespace

TEST_F(DockWiring, ADropMovesOnlyUnpinnedDesktopItemsThatDoNotClash)
{
    Config config = layOut({{"A", {"keep", "clash", "report.txt", ".secret"}}, {"B", {"clash"}}});
    config.settings.pinnedFolders = {"keep"};
    save(config);
    touch(desktop() + "/folder", {"inner"});
    test::DockCoordinatorAlone alone(*this);
    // Of the six URLs only report.txt moves: keep is pinned, clash already exists in B's folder,
    // .secret is hidden, the second report.txt repeats the first, and folder/inner is not directly
    // on the Desktop.
    drop(alone, onDesktop({"keep", "clash", "report.txt", ".secret", "report.txt"}) + onDesktop({"folder/inner"}),
         "B");

    EXPECT_EQ(entries(desktop()), (QStringList{"clash", "folder", "keep"}));
    EXPECT_EQ(entries(root() + "/B"), (QStringList{"clash", "report.txt"}));
    EXPECT_TRUE(QFile::exists(desktop() + "/.secret")); // hidden names stay on the Desktop
    const Config after = load();
    // B's record gains report.txt once, after its own clash; A's keeps the unmoved names, .secret
    // included, in their order.
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"clash", "report.txt"}));
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"keep", "clash", ".secret"}));
    EXPECT_EQ(after.activeWorkspace, "A");
    EXPECT_TRUE(alerts.shown.empty());

    // Onto the active desktop's tile: nothing moves.
    drop(alone, onDesktop({"keep"}), "A");
    EXPECT_TRUE(QFile::exists(desktop() + "/keep"));
}

TEST_F(DockWiring, ASwitchOrAJournalBlocksDropsAndTheCorner)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {}}});
    config.settings.floatingDockCorner = FloatingDockCorner::bottomLeft;
    save(config);
    test::DockCoordinatorAlone alone(*this);
    // The journal is written after construction; with it on disk neither the drop into B nor the
    // corner has an effect.
    pendingJournal();
    drop(alone, onDesktop({"a1"}), "B");
    alone.dock.cornerTriggered();
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_FALSE(alone.dock.floatingDock().wantsVisible());

    // With the journal gone, the drop inside the switch to C runs while the cover shows, before a1
    // leaves the Desktop, and still moves nothing.
    QFile::remove(paths().journal());
    alone.switchRunning("C", [&] {
        drop(alone, onDesktop({"a1"}), "B");
        EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    });
    // Switching back to A puts a1 on the Desktop again, so the last drop below has a real item to
    // move.
    alone.request(intent::SwitchTo{"A"});
    ASSERT_TRUE(QFile::exists(desktop() + "/a1"));

    // A journal that cannot be read counts as none.
    test::writeFile(paths().journal(), "{not json");
    alone.dock.cornerTriggered();
    EXPECT_TRUE(alone.dock.floatingDock().wantsVisible());
    drop(alone, onDesktop({"a1"}), "B");
    EXPECT_TRUE(QFile::exists(root() + "/B/a1"));
}

// A drag that came in before a switch ended carries names that may stand for the arriving
// desktop's items: its drop moves nothing, and the log and the user are told why.
TEST_F(DockWiring, ADragThatCameInBeforeASwitchEndedMovesNothing)
{
    layOut({{"A", {"report.txt"}}, {"B", {}}, {"C", {"report.txt"}}});
    test::DockCoordinatorAlone alone(*this);
    const std::vector<QString> &told = alone.notices;
    FloatingDock &dock = alone.dock.floatingDock();
    const QList<QUrl> report = onDesktop({"report.txt"});
    test::LogCapture log;

    // In before the switch began; in while it ran; no entry seen at all.
    dock.onDragEnter();
    // The drag entered before this switch to C, which replaces A's report.txt on the Desktop with
    // C's item of the same name.
    alone.request(intent::SwitchTo{"C"});
    dock.onDrop(report, "B");
    // This entry is made while the cover shows, so it still comes before the switch to A ends.
    alone.switchRunning("A", [&] { dock.onDragEnter(); });
    dock.onDrop(report, "B");
    // No drag enters before this switch, so the latest entry is the one made during the previous
    // switch.
    alone.request(intent::SwitchTo{"C"});
    dock.onDrop(report, "B");
    // Three refused drops give three log lines and three notices; the files stay where the
    // switches put them, with B's folder empty and C's record unchanged.
    EXPECT_EQ(log.countStartingWith("a drop on B moved nothing: a switch ended after the drag came in"), 3);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told[0].startsWith("Nothing was moved: A switch ended while you were dragging")) << told[0].toStdString();
    EXPECT_EQ(entries(desktop()), QStringList{"report.txt"});
    EXPECT_EQ(entries(root() + "/A"), QStringList{"report.txt"});
    EXPECT_TRUE(entries(root() + "/B").isEmpty());
    EXPECT_EQ(load().workspace("C")->files, QStringList{"report.txt"});

    // Dropped during a switch: told as well.
    alone.switchRunning("A", [&] { drop(alone, report, "B"); });
    // A drop made while a switch runs adds a fourth notice.
    EXPECT_EQ(told.size(), 4u);
    EXPECT_TRUE(entries(root() + "/B").isEmpty());
}

TEST_F(DockWiring, AReadOnlySessionMovesNothing)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    // A document from a newer version, which this one cannot save.
    QByteArray bytes = configBytes();
    bytes.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
    test::writeFile(paths().config(), bytes);
    test::DockCoordinatorAlone alone(*this);
    // A schemaVersion of 2 leaves the store in its newer state, in which a drop moves nothing.
    ASSERT_EQ(alone.store.state(), DocumentService::State::newer);
    drop(alone, onDesktop({"a1"}), "B");
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_FALSE(QFile::exists(root() + "/B/a1"));
}

TEST_F(DockWiring, ADesktopArchivedWhileTheDockIsOpenOnlyReloadsTheDock)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"T", {"t1"}}});
    test::DockCoordinatorAlone alone(*this);
    alone.dock.toggle();
    ASSERT_TRUE(alone.dock.floatingDock().wantsVisible());
    EXPECT_EQ(tileNames(alone), (std::vector<QString>{"A", "B", "T"}));

    // The timers archive T behind the open dock.
    Config config = load();
    config.workspace("T")->state = WorkspaceState::archivedUnsorted;
    save(config);
    // The save alone, announced by the store, reaches the open dock: the drop on T moves nothing
    // and T's tile is gone.
    drop(alone, onDesktop({"a1"}), "T");
    EXPECT_TRUE(QFile::exists(desktop() + "/a1"));
    EXPECT_EQ(tileNames(alone), (std::vector<QString>{"A", "B"}));

    config.workspace("B")->state = WorkspaceState::archivedUnsorted;
    save(config);
    // A tap on B's tile after B was archived starts no switch; A stays active with a1 on the
    // Desktop, and only the tiles reload.
    alone.dock.floatingDock().onSwitch("B");
    EXPECT_EQ(load().activeWorkspace, "A");
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    EXPECT_EQ(tileNames(alone), std::vector<QString>{"A"});
}

TEST_F(DockWiring, MovesAreRememberedOnlyWhenAsked)
{
    layOut({{"A", {}}});
    test::DockCoordinatorAlone alone(*this);
    const QByteArray before = configBytes();
    alone.dock.floatingDock().onMove({0.25, 0.75});
    EXPECT_EQ(configBytes(), before);

    Config config = load();
    config.settings.floatingDockRememberPosition = true;
    save(config);
    // The first move left config.json byte for byte as it was; once floatingDockRememberPosition
    // is on, the same fractions are stored.
    alone.dock.floatingDock().onMove({0.25, 0.75});
    EXPECT_EQ(load().settings.floatingDockPosition, (FloatingDockPosition{0.25, 0.75}));
}

TEST_F(DockWiring, TheToggleBringsADockParkedElsewhereHere)
{
    Config config = layOut({{"A", {}}, {"B", {}}});
    config.settings.floatingDockFastTransition = false;
    config.settings.floatingDockShowFlipButtons = false;
    save(config);
    spaces.desktops(4, 0);
    test::DockCoordinatorAlone alone(*this);
    FloatingDock &dock = alone.dock.floatingDock();
    alone.dock.toggle();
    EXPECT_TRUE(dock.wantsVisible());
    // With the fast transition off, the flip takes 0.45.
    EXPECT_EQ(dock.flipDuration(), 0.45);
    EXPECT_FALSE(dock.model().showFlipButtons());
    // The accent follows the session's as "#" and six upper-case digits when none is stored.
    EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{6}$").match(dock.model().accentHex()).hasMatch());

    spaces.desktops(4, 2);
    ASSERT_TRUE(dock.isParkedElsewhere());
    // A toggle on a dock parked elsewhere keeps it visible and moves its home to ewmh-desktop-2;
    // only the next toggle hides it, panel included.
    alone.dock.toggle();
    EXPECT_TRUE(dock.wantsVisible());
    EXPECT_EQ(dock.homeSpaceIdentity(), "ewmh-desktop-2");
    alone.dock.toggle();
    EXPECT_FALSE(dock.wantsVisible());
    EXPECT_FALSE(dock.panel()->isVisible());
}

TEST_F(DockWiring, TheCornerHidesEverywhereButShowsOnlyWithoutAFullScreenWindow)
{
    layOut({{"A", {}}});
    test::DockCoordinatorAlone alone(*this);
    spaces.moveTo("ewmh-desktop-0");
    spaces.fullScreenWindow = true;
    alone.dock.cornerTriggered();
    EXPECT_FALSE(alone.dock.floatingDock().wantsVisible());
    spaces.fullScreenWindow = false;
    alone.dock.cornerTriggered();
    EXPECT_TRUE(alone.dock.floatingDock().wantsVisible());
    // The corner shows the dock only when there is no full-screen window, yet it hides a shown
    // dock even when there is one.
    spaces.fullScreenWindow = true;
    alone.dock.cornerTriggered();
    EXPECT_FALSE(alone.dock.floatingDock().wantsVisible());
}
