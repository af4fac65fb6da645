/*
 * Checks DesktopSwapper, which switches the Desktop between desktops by moving the items on the
 * Desktop into the left desktop's folder and the target's items onto the Desktop. One fixture runs
 * it on a temporary home through DiskDesks; the other uses a recording FakeFolderSurface and a
 * MemoryStateStore that share one log, so call order and counts can be checked. Each test seeds a
 * Config document, items in places and sometimes a Journal. It then calls switchTo or
 * recoverIfNeeded and checks where each item ended, what the document records, whether the journal
 * is gone and what was reported as staying behind. Pauses go to SleepLog rather than really
 * sleeping.
 */
#include "DesktopSwapper.h"
#include "FakeDesktopSurface.h"
#include "MemoryStateStore.h"
#include "StoreError.h"
#include "SurfaceError.h"
#include "SwapError.h"
#include "SwapTestSupport.h"
#include "UnrecordedSwitch.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Spelled out: a copy of another file's constant at start-up could still be empty.
const QString blank = QStringLiteral("_Hidden Desktop");

// Records each pause the swapper asks for instead of waiting it out; the gap cases show the values
// are seconds, so a 250 ms gap is logged as 0.25.
struct SleepLog {
    std::vector<double> sleeps;
    Sleeper sleeper()
    {
        // The lambda captures this, so the log must outlive every swapper holding the Sleeper;
        // both fixtures declare it before their swapper, which keeps that true.
        return [this](double s) { sleeps.push_back(s); };
    }
};

// ---------------------------------------------------------------------------------------------
// On disk: the file-system surface and the file store in a temporary home.

class SwapOnDisk : public testing::Test {
protected:
    // A temporary home with a file-system surface and a file store; tests use its put, names,
    // pathOf and paths helpers to seed and inspect it.
    DiskDesks d;
    SleepLog sleeps;
    // Members initialise in declaration order, so d and sleeps already exist when the swapper
    // takes references to them.
    DesktopSwapper swapper{d.surface, d.store, sleeps.sleeper()};

    // Takes the config by value and zeroes moveGapMs before writing it, so on-disk switches never
    // pause between moving items out and moving items in.
    void save(Config config)
    {
        config.settings.moveGapMs = 0;
        d.store.saveConfig(config);
    }
};

// Starting on A with a1 and a2 on the Desktop and b1 in B's folder, one switch must file A's
// items, bring b1 out, record each desktop's files and the new active desktop, and remove the
// journal. The switch back must undo it.
TEST_F(SwapOnDisk, PlainSwitchMovesBothWaysAndRecordsTheDocument)
{
    save(deskDocument("A", {"A", "B"}));
    d.put(Location::desktop(), "a1", "one");
    d.put(Location::desktop(), "a2");
    d.put(Location::workspace("B"), "b1", "bee");

    // The plain case expects switchTo to return no names, since nothing here shares a name.
    EXPECT_TRUE(swapper.switchTo("B").isEmpty());

    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"b1"}));
    EXPECT_EQ(d.names(Location::workspace("A")), (QStringList{"a1", "a2"}));
    EXPECT_TRUE(d.names(Location::workspace("B")).isEmpty());
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "a1")), "one");
    // a2 was put with no content and is read back as a folder holding "inner", so this checks that
    // a folder moves whole.
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "a2") + "/inner"), "a2");
    const Config after = d.store.loadConfig();
    EXPECT_EQ(after.activeWorkspace, "B");
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"a1", "a2"}));
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"b1"}));
    // The store's view and the file on disk are both checked, so a journal left behind in either
    // form fails the test.
    EXPECT_FALSE(d.store.loadJournal());
    EXPECT_FALSE(QFileInfo::exists(d.paths.journal()));

    EXPECT_TRUE(swapper.switchTo("A").isEmpty());
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1", "a2"}));
    EXPECT_EQ(d.names(Location::workspace("B")), (QStringList{"b1"}));
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "A");
}

// An unknown target throws SwapError::unknownWorkspace carrying the asked name before any journal
// is written or any item moves.
TEST_F(SwapOnDisk, UnknownTargetThrowsWithItsNameAndNothingMoves)
{
    save(deskDocument("A", {"A"}));
    d.put(Location::desktop(), "a1", "one");
    try {
        swapper.switchTo("Nowhere");
        FAIL() << "switch succeeded";
    } catch (const SwapError &error) {
        EXPECT_EQ(error, SwapError::unknownWorkspace("Nowhere"));
    }
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1"}));
    EXPECT_FALSE(QFileInfo::exists(d.paths.journal()));
}

// Each location holds its own ".DS_Store" with distinct content, so any move or overwrite of one
// shows up as changed text after either switch.
TEST_F(SwapOnDisk, AHiddenLayoutFileStaysWhereItIsAndIsNeverReplaced)
{
    save(deskDocument("A", {"A", "B"}));
    d.put(Location::desktop(), ".DS_Store", "on the Desktop");
    d.put(Location::workspace("A"), ".DS_Store", "in A");
    d.put(Location::workspace("B"), ".DS_Store", "in B");
    d.put(Location::desktop(), "a1", "ay");
    d.put(Location::workspace("B"), "b1", "bee");

    // Runs B and then A so both directions are covered; the file stays listed on the Desktop and
    // in B's folder at the end.
    for (const QString target : {"B", "A"}) {
        swapper.switchTo(target);
        EXPECT_EQ(readFile(d.pathOf(Location::desktop(), ".DS_Store")), "on the Desktop");
        EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), ".DS_Store")), "in A");
        EXPECT_EQ(readFile(d.pathOf(Location::workspace("B"), ".DS_Store")), "in B");
    }
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{".DS_Store", "a1"}));
    EXPECT_EQ(d.names(Location::workspace("B")), (QStringList{".DS_Store", "b1"}));
}

TEST_F(SwapOnDisk, AnInterruptedSwitchIsFinishedBeforeTheNextOne)
{
    // The document still says A with both items recorded, but the disk shows a switch to B cut off
    // midway: a1 is filed, a2 is still out and b1 is still in B's folder.
    Config config = deskDocument("A", {"A", "B", "C"});
    config.workspace("A")->files = {"a1", "a2"};
    save(config);
    // Interrupted A → B after a1 went out.
    d.put(Location::workspace("A"), "a1", "one");
    d.put(Location::desktop(), "a2", "two");
    d.put(Location::workspace("B"), "b1", "bee");
    d.put(Location::workspace("C"), "c1", "sea");
    d.store.saveJournal(Journal{"A", "B", {"a1", "a2"}, {"b1"}});

    // switchTo first finishes A→B from the journal (a2 filed, b1 out) and only then switches B→C,
    // so b1 goes back into B's folder and c1 comes out.
    EXPECT_TRUE(swapper.switchTo("C").isEmpty());

    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"c1"}));
    EXPECT_EQ(d.names(Location::workspace("A")), (QStringList{"a1", "a2"}));
    EXPECT_EQ(d.names(Location::workspace("B")), (QStringList{"b1"}));
    const Config after = d.store.loadConfig();
    EXPECT_EQ(after.activeWorkspace, "C");
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"b1"}));
    EXPECT_FALSE(QFileInfo::exists(d.paths.journal()));
}

TEST_F(SwapOnDisk, AReplayLeavesAnItemWhoseNameIsTakenAndFinishes)
{
    // a1 on the Desktop collides with a different a1 already in A's folder, and the journal has no
    // incoming items. The replay must keep both copies, file a2, report a1 and mark it as left on
    // the Desktop.
    save(deskDocument("A", {"A", "B", "C"}));
    d.put(Location::desktop(), "a1", "mine");
    d.put(Location::desktop(), "a2", "also mine");
    d.put(Location::workspace("A"), "a1", "someone else's");
    d.store.saveJournal(Journal{"A", "B", {"a1", "a2"}, {}});
    // The replay records A's files as both names and makes B active even though no item came in.
    swapper.recoverIfNeeded();
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"a1"});
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "a1")), "mine");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "a1")), "someone else's");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "a2")), "also mine");
    EXPECT_EQ(d.store.loadConfig().workspace("A")->files, (QStringList{"a1", "a2"}));
    EXPECT_EQ(d.store.loadConfig().workspace("A")->leftOnDesktop, QStringList{"a1"});
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "B");
    EXPECT_FALSE(d.store.loadJournal());
}

// The road a user meets: a budget.csv on the Desktop and another in the left desktop's folder.
// Neither is replaced; the one on the Desktop is told as stayed behind and stays listed on the
// desktop it came from, marked as left on the Desktop, at the switch and at a replay alike.
TEST_F(SwapOnDisk, AnItemWhoseNameTheLeftFolderHoldsStaysAndStaysItsDesktops)
{
    // Same collision on the switch itself: budget.csv exists on the Desktop and in Work's folder
    // with different content.
    save(deskDocument("Work", {"Work", "Personal"}));
    d.put(Location::desktop(), "budget.csv", "this year");
    d.put(Location::desktop(), "notes.txt", "notes");
    d.put(Location::workspace("Work"), "budget.csv", "last year");
    d.put(Location::workspace("Personal"), "p1", "personal");
    swapper.switchTo("Personal");
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"budget.csv"});
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "budget.csv")), "this year");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("Work"), "budget.csv")), "last year");
    // Work's folder ends with its own older budget.csv plus the filed notes.txt; the Desktop's
    // budget.csv is not in it.
    EXPECT_EQ(d.names(Location::workspace("Work")), (QStringList{"budget.csv", "notes.txt"}));
    const Config after = d.store.loadConfig();
    EXPECT_EQ(after.activeWorkspace, "Personal");
    EXPECT_EQ(after.workspace("Work")->files, (QStringList{"budget.csv", "notes.txt"}));
    EXPECT_EQ(after.workspace("Work")->leftOnDesktop, QStringList{"budget.csv"});
    EXPECT_EQ(after.workspace("Personal")->files, QStringList{"p1"});

    // Interrupted right after its journal was saved, the same switch ends with the same record.
    DiskDesks again;
    // A second home rebuilt as the switch leaves it just after saving its journal: Work's record
    // already lists both items and nothing has moved yet.
    Config config = deskDocument("Work", {"Work", "Personal"});
    config.workspace("Work")->files = {"budget.csv", "notes.txt"};
    again.store.saveConfig(config);
    again.put(Location::desktop(), "budget.csv", "this year");
    again.put(Location::desktop(), "notes.txt", "notes");
    again.put(Location::workspace("Work"), "budget.csv", "last year");
    again.put(Location::workspace("Personal"), "p1", "personal");
    again.store.saveJournal(Journal{"Work", "Personal", {"budget.csv", "notes.txt"}, {"p1"}});
    // A short-lived swapper is enough, since only its replay is of interest; it shares the
    // fixture's sleep log.
    DesktopSwapper(again.surface, again.store, sleeps.sleeper()).recoverIfNeeded();
    const Config replayed = again.store.loadConfig();
    // The replay's record of files and left-on-Desktop names must equal what the uninterrupted
    // switch recorded above.
    EXPECT_EQ(replayed.workspace("Work")->files, after.workspace("Work")->files);
    EXPECT_EQ(replayed.workspace("Work")->leftOnDesktop, after.workspace("Work")->leftOnDesktop);
    EXPECT_EQ(replayed.workspace("Personal")->files, after.workspace("Personal")->files);
}

// An item left on the Desktop because its desktop's folder holds another of its name stays that
// desktop's through every later switch: a switch to a third desktop files it into its own
// folder or leaves it where it is, never into the third one's; the switch back to its own
// desktop keeps it on the Desktop and leaves the folder's item of that name in the folder, told;
// once the name is free, the next switch files it normally.
TEST_F(SwapOnDisk, AnItemLeftOnTheDesktopKeepsItsDesktopUntilItsNameIsFree)
{
    // x on the Desktop belongs to A, but A's folder already holds a stray x, so x cannot be filed
    // for as long as the stray is there.
    save(deskDocument("A", {"A", "B", "C"}));
    d.put(Location::desktop(), "x", "mine");
    d.put(Location::desktop(), "a1", "a1");
    d.put(Location::workspace("A"), "x", "stray");
    d.put(Location::workspace("B"), "b1", "b1");
    d.put(Location::workspace("C"), "c1", "c1");
    // Reloads the document on each call and copies the record, so every check sees the latest
    // saved state.
    const auto recordOf = [&](const QString &name) { return *d.store.loadConfig().workspace(name); };

    // Leaving A, x stays out, is reported, and is recorded both as A's file and as left on the
    // Desktop.
    swapper.switchTo("B");
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"x"});
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"b1", "x"}));
    EXPECT_EQ(recordOf("A").files, (QStringList{"a1", "x"}));
    EXPECT_EQ(recordOf("A").leftOnDesktop, QStringList{"x"});
    EXPECT_EQ(recordOf("B").files, QStringList{"b1"});

    swapper.switchTo("C"); // x's folder is still taken: it stays, told again, and goes with no one
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"x"});
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"c1", "x"}));
    // B's folder gains nothing: x is A's, so leaving B never files it into B.
    EXPECT_EQ(d.names(Location::workspace("B")), QStringList{"b1"});
    EXPECT_EQ(recordOf("B").files, QStringList{"b1"});
    EXPECT_EQ(recordOf("C").files, QStringList{"c1"});
    // A keeps its mark on x while C is active, because x still sits on the Desktop belonging to A.
    EXPECT_EQ(recordOf("A").leftOnDesktop, QStringList{"x"});

    swapper.switchTo("A"); // home again: the user's x stays on the Desktop, the stray in the folder
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"x"});
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "x")), "mine");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "x")), "stray");
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1", "x"}));
    EXPECT_EQ(d.names(Location::workspace("C")), QStringList{"c1"});
    EXPECT_EQ(recordOf("A").files, (QStringList{"a1", "x"}));
    // Back on A, x is on the Desktop where A's items belong, so A lists it as a file and the
    // left-on-Desktop mark clears.
    EXPECT_TRUE(recordOf("A").leftOnDesktop.isEmpty());
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "A");

    swapper.switchTo("B");
    // Leaving A again with the stray still in the folder sets the mark once more.
    EXPECT_EQ(recordOf("A").leftOnDesktop, QStringList{"x"});
    // The user puts the stray away; the next switch files x where it belongs.
    ASSERT_TRUE(QFile::rename(d.pathOf(Location::workspace("A"), "x"), d.paths.home() + "/stray"));
    // The desktop being left is B, yet x goes into A's now-free folder because the record says x
    // is A's.
    swapper.switchTo("C");
    EXPECT_TRUE(swapper.stayedBehind().isEmpty());
    EXPECT_EQ(d.names(Location::desktop()), QStringList{"c1"});
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "x")), "mine");
    EXPECT_EQ(recordOf("A").files, (QStringList{"a1", "x"}));
    EXPECT_TRUE(recordOf("A").leftOnDesktop.isEmpty());
    EXPECT_EQ(d.names(Location::workspace("B")), QStringList{"b1"});
}

// Interrupted after its journal, a switch back to the desktop whose item was left on the Desktop
// ends with the record the whole switch makes.
TEST_F(SwapOnDisk, AReplayKeepsTheTargetsItemLeftOnTheDesktop)
{
    // Replays an interrupted switch from B back to A. b1 is already filed, a1 is still in A's
    // folder, and A's x is out with a stray x in the folder, marked left on the Desktop.
    Config config = deskDocument("B", {"A", "B"});
    config.workspace("A")->files = {"a1", "x"};
    config.workspace("A")->leftOnDesktop = {"x"};
    config.workspace("B")->files = {"b1"};
    save(config);
    d.put(Location::desktop(), "x", "mine");
    d.put(Location::workspace("B"), "b1", "b1"); // already out
    d.put(Location::workspace("A"), "x", "stray");
    d.put(Location::workspace("A"), "a1", "a1");
    d.store.saveJournal(Journal{"B", "A", {"b1"}, {"a1"}});
    // The replay must end like the whole switch: A active, both names listed, the mark cleared,
    // the stray still in the folder.
    swapper.recoverIfNeeded();
    const Config after = d.store.loadConfig();
    EXPECT_EQ(after.activeWorkspace, "A");
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"a1", "x"}));
    EXPECT_TRUE(after.workspace("A")->leftOnDesktop.isEmpty());
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1", "x"}));
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "x")), "stray");
}

TEST_F(SwapOnDisk, RecoveryDrainsTheStashAndTheBlankFolderUnlessTheBlankDesktopIsActive)
{
    // A is active while the stash and the blank desktop's folder still hold items. The blank
    // record lists h1 and taken, each with a stored position.
    Config config = deskDocument("A", {"A", blank});
    config.workspace(blank)->files = {"h1", "taken"};
    config.workspace(blank)->positions = {{"h1", {1, 2}}, {"taken", {3, 4}}};
    save(config);
    d.put(Location::workspace(DesktopSwapper::pinnedStash), "pin", "pinned");
    d.put(Location::workspace(blank), "h1", "hidden");
    d.put(Location::workspace(blank), "taken", "hidden twin");
    d.put(Location::desktop(), "taken", "on the desktop");

    // Recovery brings pin and h1 onto the Desktop; taken stays in the blank folder because the
    // Desktop already has a taken whose content must survive.
    swapper.recoverIfNeeded();

    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"h1", "pin", "taken"}));
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "taken")), "on the desktop");
    EXPECT_EQ(d.names(Location::workspace(blank)), (QStringList{"taken"}));
    EXPECT_TRUE(d.names(Location::workspace(DesktopSwapper::pinnedStash)).isEmpty());
    const Config after = d.store.loadConfig();
    const Workspace *hidden = after.workspace(blank);
    // The blank record keeps only what is still in its folder: files and positions both shrink to
    // taken.
    EXPECT_EQ(hidden->files, (QStringList{"taken"}));
    EXPECT_EQ(hidden->positions.keys(), (QStringList{"taken"}));
}

// With the blank desktop active, its folder and the stash are where they should be, so recovery
// must leave them alone.
TEST_F(SwapOnDisk, RecoveryWithTheBlankDesktopActiveChangesNothing)
{
    save(deskDocument(blank, {"A", blank}));
    d.put(Location::workspace(DesktopSwapper::pinnedStash), "pin", "pinned");
    d.put(Location::workspace(blank), "h1", "hidden");
    const QByteArray document = readFile(d.paths.config());

    swapper.recoverIfNeeded();

    EXPECT_TRUE(d.names(Location::desktop()).isEmpty());
    EXPECT_EQ(d.names(Location::workspace(DesktopSwapper::pinnedStash)), (QStringList{"pin"}));
    EXPECT_EQ(d.names(Location::workspace(blank)), (QStringList{"h1"}));
    // A byte-for-byte comparison, so even rewriting the document unchanged would fail.
    EXPECT_EQ(readFile(d.paths.config()), document);
}

// A journal whose outgoing and incoming lists share a name, replayed at each stage the
// interrupted switch may have reached. The name on the Desktop after the incoming move is the
// target's item and must stay; the replay then moves nothing and ends the journal.
struct OverlapCase {
    // Printed after each failed expectation to tell the stages apart.
    const char *what;
    bool aOnDesktop; // A's "X" still on the Desktop (not moved out yet)
    bool bInFolder;  // B's "X" still in B's folder (not moved in yet)
};

// Reuses the on-disk fixture and adds one OverlapCase per instance.
class OverlappingReplay : public SwapOnDisk, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingReplay, FinishesWithTheTargetsItemOnTheDesktop)
{
    const OverlapCase &c = GetParam();
    save(deskDocument("A", {"A", "B"}));
    // Places A's X and B's X according to the stage the interrupted switch reached; in the last
    // stage B's X is already on the Desktop and A's X already filed.
    d.put(c.aOnDesktop ? Location::desktop() : Location::workspace("A"), "X", "A's X");
    d.put(c.bInFolder ? Location::workspace("B") : Location::desktop(), "X", "B's X");
    d.put(Location::workspace("A"), "a", "a");
    // Both lists carry X; a is already filed in every stage, so it counts as moved out.
    d.store.saveJournal(Journal{"A", "B", {"a", "X"}, {"X"}});

    swapper.recoverIfNeeded();
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "X")), "B's X") << c.what;
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("A"), "X")), "A's X") << c.what;
    EXPECT_EQ(d.names(Location::workspace("A")), (QStringList{"X", "a"})) << c.what;
    EXPECT_FALSE(d.store.loadJournal()) << c.what;
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "B") << c.what;
    // Not stuck: the next switch works.
    EXPECT_NO_THROW(swapper.switchTo("A")) << c.what;
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "X")), "A's X") << c.what;
}

// The name generator tests aOnDesktop first, then bInFolder, giving the three cases the names
// Start, OutDone and InDone.
INSTANTIATE_TEST_SUITE_P(Swapper, OverlappingReplay,
                         testing::Values(OverlapCase{"nothing moved yet", true, true},
                                         OverlapCase{"outgoing done", false, true},
                                         OverlapCase{"incoming done", false, false}),
                         [](const auto &info) { return std::string(info.param.aOnDesktop ? "Start" : info.param.bInFolder ? "OutDone"
                                                                                                                          : "InDone"); });

// Leaving the blank desktop: a deposit that stays on the Desktop keeps the target's item of the
// same name in its folder, and the switch completes.
TEST_F(SwapOnDisk, AStayingDepositKeepsTheTargetsItemOfItsNameInTheFolder)
{
    // Leaving the blank desktop with B as the expand target, so the deposit on the Desktop is not
    // handed over and meets B's own draft.
    Config config = deskDocument(blank, {"B", blank});
    config.lastExpandedWorkspace = "B"; // the expand target is the target: deposits stay
    save(config);
    d.put(Location::desktop(), "draft", "dropped on the blank desktop");
    d.put(Location::workspace("B"), "draft", "B's draft");
    d.put(Location::workspace("B"), "b1", "bee");

    // The staying deposit is returned by switchTo, while B's draft stays in its folder rather than
    // replacing it.
    EXPECT_EQ(swapper.switchTo("B"), (QStringList{"draft"}));
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "draft")), "dropped on the blank desktop");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("B"), "draft")), "B's draft");
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"b1", "draft"}));
    EXPECT_FALSE(d.store.loadJournal());
    // B's record lists only b1, so the deposit still on the Desktop is not counted among B's
    // files.
    EXPECT_EQ(d.store.loadConfig().workspace("B")->files, (QStringList{"b1"}));
}

TEST_F(SwapOnDisk, AFailedHandOverKeepsTheTargetsItemOfItsNameInTheFolder)
{
    // The expand target is E, so deposits are handed over to E's folder; draft cannot go because E
    // already holds a draft, while note can.
    Config config = deskDocument(blank, {"E", "B", blank});
    config.lastExpandedWorkspace = "E";
    save(config);
    d.put(Location::desktop(), "draft", "deposit");
    d.put(Location::desktop(), "note", "handed over");
    d.put(Location::workspace("E"), "draft", "E's draft"); // the hand-over of "draft" fails
    d.put(Location::workspace("B"), "draft", "B's draft");

    // The deposit that failed its hand-over stays and is returned; B's draft, which shares its
    // name, stays in B's folder.
    EXPECT_EQ(swapper.switchTo("B"), (QStringList{"draft"}));
    EXPECT_EQ(readFile(d.pathOf(Location::desktop(), "draft")), "deposit");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("E"), "draft")), "E's draft");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("B"), "draft")), "B's draft");
    EXPECT_EQ(readFile(d.pathOf(Location::workspace("E"), "note")), "handed over");
    EXPECT_FALSE(d.store.loadJournal());
    // E's record gains only the item that really moved.
    EXPECT_EQ(d.store.loadConfig().workspace("E")->files, (QStringList{"note"}));
}

// Names from the document or the journal that cannot be a folder name never address a folder:
// in particular an empty desktop name never means the desktops folder itself.
TEST_F(SwapOnDisk, UnsafeDesktopNamesAreRefusedBeforeAnythingMoves)
{
    // Unusable path components, and the desktops folder's own entries (moving ".store" would
    // carry the document onto the Desktop, "Archive" every archived desktop).
    for (const QString &name : {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("x/y"),
                                QStringLiteral(".store"), QStringLiteral(".pinned"), QStringLiteral("archive")}) {
        // First half: the bad name as the target must throw before anything moves, with the
        // document bytes unchanged and no journal.
        save(deskDocument("A", {"A", name}));
        d.put(Location::desktop(), "a1", "one");
        const QByteArray document = readFile(d.paths.config());
        EXPECT_THROW(swapper.switchTo(name), SwapError) << name.toStdString();
        EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1"})) << name.toStdString();
        EXPECT_EQ(readFile(d.paths.config()), document);
        EXPECT_FALSE(QFileInfo::exists(d.paths.journal()));

        // Second half: the bad name as the active desktop being left must also throw, with a1
        // still on the Desktop.
        save(deskDocument(name, {"A", name}));
        EXPECT_THROW(swapper.switchTo("A"), SwapError) << name.toStdString();
        EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1"})) << name.toStdString();
        // Removing a1 gives every iteration the same starting Desktop before the next put.
        QFile::remove(d.pathOf(Location::desktop(), "a1"));
    }
}

TEST_F(SwapOnDisk, AJournalNamingNoFolderMovesNothingFromTheDesktopsFolder)
{
    save(deskDocument("A", {"A"}));
    d.put(Location::workspace("A"), "a1", "one");
    d.put(Location::desktop(), "d1", "on the desktop");
    // The empty target name paired with "A" as incoming would address A's own folder if an empty
    // name meant the desktops folder itself; the checks show nothing moves either way.
    d.store.saveJournal(Journal{"..", "", {"d1"}, {"A"}});
    EXPECT_THROW(swapper.recoverIfNeeded(), SwapError);
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"d1"}));
    EXPECT_EQ(d.names(Location::workspace("A")), (QStringList{"a1"}));

    // A journal naming the store folder leaves the document where it is.
    d.store.saveJournal(Journal{"A", ".store", {"d1"}, {"config.json", "journal.json"}});
    // The replay refuses ".store" as a desktop name, so the document file stays in place.
    EXPECT_THROW(swapper.recoverIfNeeded(), SwapError);
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"d1"}));
    EXPECT_TRUE(QFileInfo::exists(d.paths.config()));
}

TEST_F(SwapOnDisk, ATargetSpelledDifferentlyUsesTheRecordsFolder)
{
    // Two byte spellings of one name; the record is created under the composed one.
    const QString composed = QString::fromUtf8("Caf\xC3\xA9");
    const QString decomposed = QString::fromUtf8("Cafe\xCC\x81");
    save(deskDocument("A", {"A", composed}));
    d.put(Location::workspace(composed), "c1", "coffee");
    d.put(Location::desktop(), "a1", "one");

    // Asking with the other spelling finds the record, stores the record's spelling as active and
    // creates no folder under the asked spelling.
    swapper.switchTo(decomposed);
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"c1"}));
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, composed);
    EXPECT_FALSE(QFileInfo::exists(d.folderOf(Location::workspace(decomposed))));
    // Switching away files c1 back into the record's folder, confirming the active name used the
    // composed spelling.
    swapper.switchTo("A");
    EXPECT_EQ(d.names(Location::workspace(composed)), (QStringList{"c1"}));
}

// ---------------------------------------------------------------------------------------------
// In memory: a recording surface and a store that keeps every setting, for the paths with
// native positions off and for exact call orders and counts.

class SwapInMemory : public testing::Test {
protected:
    // Shared by the surface and the store, so one sequence shows file operations and store writes
    // interleaved.
    std::vector<QString> log;
    FakeFolderSurface surface;
    MemoryStateStore store;
    SleepLog sleeps;
    DesktopSwapper swapper{surface, store, sleeps.sleeper()};

    // Hooks both fakes to the fixture's log before any test body runs.
    SwapInMemory()
    {
        surface.log = &log;
        store.log = &log;
    }

    // Installs the config straight into the store with the given native-positions flag, placement
    // routine and gap, defaulting to settle placement with no gap.
    void use(Config config, bool native, IconPlacement placement = IconPlacement::settle, std::int64_t gapMs = 0)
    {
        config.settings.nativePositions = native;
        config.settings.iconPlacement = placement;
        config.settings.moveGapMs = gapMs;
        store.config = config;
    }
};

TEST_F(SwapInMemory, StepsRunInOrderWithNativePositionsOff)
{
    // B has a stored position for b1, and surface.finder reports a1's current position.
    Config config = deskDocument("A", {"A", "B"});
    config.workspace("B")->positions = {{"b1", {5, 6}}};
    use(config, false);
    surface.desktop = {"a1"};
    surface.desks["B"] = {"b1"};
    surface.finder = {{"a1", {1, 2}}};

    swapper.switchTo("B");

    // With native positions off, a1's position is read and saved in the document before the
    // journal, so a replay never needs it. The second save records the moves, and the closing read
    // of b1 belongs to placing it.
    EXPECT_EQ(log, (std::vector<QString>{"read a1", "save config", "save journal", "move a1 Desktop>A", "move b1 B>Desktop", "save config", "read b1", "delete journal"}));
    // The first saved document already holds a1's position as read from the surface.
    EXPECT_EQ(store.savedConfigs.front().workspace("A")->positions, (QMap<QString, IconPosition>{{"a1", {1, 2}}}));
    EXPECT_EQ(store.savedJournals.front(), (Journal{"A", "B", {"a1"}, {"b1"}}));
    // b1 is placed at B's stored position; with the gap at zero and placement done on the first
    // try, nothing sleeps.
    EXPECT_EQ(surface.finder.at("b1"), (IconPosition{5, 6}));
    EXPECT_TRUE(sleeps.sleeps.empty());
}

TEST_F(SwapInMemory, StepsRunInOrderWithNativePositionsOn)
{
    use(deskDocument("A", {"A", "B"}), true);
    surface.desktop = {"a1"};
    surface.desks["B"] = {"b1"};

    swapper.switchTo("B");

    // Nothing changed before the journal that its replay would not record: the document is
    // written once, after the moves.
    EXPECT_EQ(log, (std::vector<QString>{"save journal", "carry Desktop>A a1", "move a1 Desktop>A", "carry B>Desktop b1", "move b1 B>Desktop", "finish carry", "save config", "delete journal"}));

    // A document of a newer version stops the next switch before anything moves.
    store.config.schemaVersion = Config::currentSchemaVersion + 1;
    log.clear();
    EXPECT_THROW(swapper.switchTo("A"), StoreError);
    EXPECT_TRUE(log.empty());
}

TEST_F(SwapInMemory, ASwitchReadsTheDocumentOnceAndListsTheDesktopAndTheTargetOnce)
{
    use(deskDocument("A", {"A", "B"}), true);
    surface.desktop = {"a1", "a2"};
    surface.desks["B"] = {"b1"};

    swapper.switchTo("B");

    // The store's load counter and the surface's list of listed locations pin each read to once
    // per switch.
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(std::count(surface.listed.begin(), surface.listed.end(), "Desktop"), 1);
    EXPECT_EQ(std::count(surface.listed.begin(), surface.listed.end(), "B"), 1);
    EXPECT_EQ(surface.desktop, (QStringList{"b1"}));
    EXPECT_EQ(surface.desks["A"], (QStringList{"a1", "a2"}));
}

// A is already active, yet the stash holds pin, so recovery still drains it.
TEST_F(SwapInMemory, SwitchingToTheActiveDesktopWritesNothingButStillRecovers)
{
    use(deskDocument("A", {"A", "B"}), true);
    surface.desks[DesktopSwapper::pinnedStash] = {"pin"};
    EXPECT_TRUE(swapper.switchTo("A").isEmpty());
    EXPECT_EQ(surface.desktop, (QStringList{"pin"})); // the stash drain of the recovery ran
    EXPECT_EQ(store.savedJournals.size(), 0u);
    // Only the drain saves; no journal is written because nothing switches.
    EXPECT_EQ(store.savedConfigs.size(), 1u); // the drain's own save only
    store.savedConfigs.clear();
    // With the stash now empty the second call has nothing to drain and saves no document.
    EXPECT_TRUE(swapper.switchTo("A").isEmpty());
    EXPECT_TRUE(store.savedConfigs.empty());
}

TEST_F(SwapInMemory, OtherVolumeIsRefusedAfterTheReplayAndBeforeTheDocumentIsRead)
{
    // The surface reports the store on another volume, and a journal for A→B is pending.
    use(deskDocument("A", {"A", "B", "C"}), true);
    surface.volumesMatch = false;
    surface.desks["B"] = {"b1"};
    store.journal = Journal{"A", "B", {}, {"b1"}};
    try {
        // The journal is replayed first, b1 coming out and B becoming active, and only then is the
        // switch to C refused with crossVolumeStore.
        swapper.switchTo("C");
        FAIL() << "switch succeeded";
    } catch (const SwapError &error) {
        EXPECT_EQ(error, SwapError::crossVolumeStore());
    }
    EXPECT_EQ(surface.desktop, (QStringList{"b1"}));
    EXPECT_EQ(store.config.activeWorkspace, "B");
}

// gapMs is the configured pause, desktop what starts on it, and sleeps the exact pauses expected.
struct GapCase {
    const char *what;
    std::int64_t gapMs;
    QStringList desktop;
    std::vector<double> sleeps;
};

class GapSleep : public SwapInMemory, public testing::WithParamInterface<GapCase> {};

// Exactly one pause, and only when at least one item moved out; icon placement adds none because
// native positions are on.
TEST_P(GapSleep, SleepsOnceOnlyWhenSomethingMovedOut)
{
    const GapCase &c = GetParam();
    use(deskDocument("A", {"A", "B"}), true, IconPlacement::settle, c.gapMs);
    surface.desktop = c.desktop;
    surface.desks["B"] = {"b1"};
    swapper.switchTo("B");
    EXPECT_EQ(sleeps.sleeps, c.sleeps) << c.what;
}

// 250 ms is logged as 0.25 seconds; an empty Desktop skips the gap despite 250 ms; a gap of 10^18
// ms is cut to a 2-second pause.
INSTANTIATE_TEST_SUITE_P(Swapper, GapSleep,
                         testing::Values(GapCase{"no gap", 0, {"a1", "a2"}, {}},
                                         GapCase{"gap with items out", 250, {"a1", "a2"}, {0.25}},
                                         GapCase{"gap, nothing out", 250, {}, {}},
                                         GapCase{"a gap beyond two seconds", 1'000'000'000'000'000, {"a1"}, {2.0}}));

TEST_F(SwapInMemory, APinnedItemKeepsTheTargetsItemOfItsNameInTheFolder)
{
    // The third argument to deskDocument marks Notes as pinned, and B's folder also holds a Notes.
    use(deskDocument("A", {"A", "B"}, {"Notes"}), true);
    surface.desktop = {"Notes", "a1"};
    surface.desks["B"] = {"Notes", "b1"};

    // The pinned Notes stays on the Desktop and is returned, while B's Notes stays in its folder
    // instead of landing on it.
    EXPECT_EQ(swapper.switchTo("B"), (QStringList{"Notes"}));
    EXPECT_EQ(surface.desks["B"], (QStringList{"Notes"}));
    EXPECT_EQ(surface.desktop, (QStringList{"Notes", "b1"}));
    // Neither journal list carries Notes, and neither desktop's record lists it.
    EXPECT_EQ(store.savedJournals.front(), (Journal{"A", "B", {"a1"}, {"b1"}}));
    EXPECT_EQ(store.config.workspace("B")->files, (QStringList{"b1"}));
    EXPECT_EQ(store.config.workspace("A")->files, (QStringList{"a1"}));
}

// Pinned items park in the stash on the blank desktop and come back to their places, whatever
// native positions and the placement routine say.
struct StashCase {
    // Both native-positions modes with both placement routines; the pinned item's round trip must
    // be the same in all four.
    const char *what;
    bool native;
    IconPlacement placement;
};

class PinnedStash : public SwapInMemory, public testing::WithParamInterface<StashCase> {};

TEST_P(PinnedStash, ParksOnTheBlankDesktopAndReturnsToItsPlace)
{
    const StashCase &c = GetParam();
    // pin is pinned; the surface reports its position, so switching to the blank desktop can
    // record it.
    use(deskDocument("A", {"A", "B", blank}, {"pin"}), c.native, c.placement);
    surface.desktop = {"a1", "pin"};
    surface.finder = {{"pin", {40, 50}}, {"a1", {1, 1}}};

    // On the blank desktop the Desktop ends empty: a1 is filed in A's folder and pin is parked in
    // the stash.
    EXPECT_TRUE(swapper.switchTo(blank).isEmpty());
    EXPECT_EQ(surface.desks[DesktopSwapper::pinnedStash], (QStringList{"pin"})) << c.what;
    EXPECT_TRUE(surface.desktop.isEmpty()) << c.what;
    // The blank record keeps pin's position and not a1's, since only the parked item returns
    // through it.
    EXPECT_EQ(store.config.workspace(blank)->positions, (QMap<QString, IconPosition>{{"pin", {40, 50}}})) << c.what;

    // With the surface's knowledge wiped, a correct position after the next switch can only come
    // from the blank record.
    surface.finder.clear(); // the file manager forgot the parked item
    surface.written.clear();
    EXPECT_TRUE(swapper.switchTo("B").isEmpty());
    EXPECT_EQ(surface.desktop, (QStringList{"pin"})) << c.what;
    EXPECT_TRUE(surface.desks[DesktopSwapper::pinnedStash].isEmpty()) << c.what;
    EXPECT_EQ(surface.finder.at("pin"), (IconPosition{40, 50})) << c.what;
    // The first position write restores pin, after which the blank record's positions are emptied.
    EXPECT_EQ(surface.written.front(), (IconPositions{{"pin", {40, 50}}})) << c.what;
    EXPECT_TRUE(store.config.workspace(blank)->positions.isEmpty()) << c.what;
    EXPECT_TRUE(sleeps.sleeps.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Swapper, PinnedStash,
                         testing::Values(StashCase{"native on, settle", true, IconPlacement::settle},
                                         StashCase{"native on, batch", true, IconPlacement::batch},
                                         StashCase{"native off, settle", false, IconPlacement::settle},
                                         StashCase{"native off, batch", false, IconPlacement::batch}),
                         [](const auto &info) {
                             // Builds parameter names such as NativeOnBatch from the mode and the
                             // routine.
                             return std::string(info.param.native ? "NativeOn" : "NativeOff")
                                 + (info.param.placement == IconPlacement::batch ? "Batch" : "Settle");
                         });

// lastExpanded sets the document's expand target; handedOver says whether the Desktop's deposits
// should end in E's folder.
struct DepositCase {
    const char *what;
    std::optional<QString> lastExpanded;
    bool handedOver;
};

class BlankDeposits : public SwapInMemory, public testing::WithParamInterface<DepositCase> {};

TEST_P(BlankDeposits, GoToTheExpandTargetUnlessItIsTheTarget)
{
    const DepositCase &c = GetParam();
    Config config = deskDocument(blank, {"E", "B", blank});
    // E lists draft with a position, and also a position for e1, which it does not list as a file.
    config.lastExpandedWorkspace = c.lastExpanded;
    config.workspace("E")->files = {"draft"};
    config.workspace("E")->positions = {{"draft", {9, 9}}, {"e1", {3, 3}}};
    use(config, true);
    surface.desktop = {"draft", "new"};
    surface.desks["B"] = {"b1"};

    EXPECT_TRUE(swapper.switchTo("B").isEmpty());
    // In both cases the journal's outgoing list is empty, so the hand-over of blank-desktop
    // deposits is not journaled as outgoing items.
    EXPECT_EQ(store.savedJournals.front()->outgoing, QStringList()) << c.what;
    const Workspace *e = store.config.workspace("E");
    if (c.handedOver) {
        EXPECT_EQ(surface.desks["E"], (QStringList{"draft", "new"})) << c.what;
        EXPECT_EQ(surface.desktop, (QStringList{"b1"})) << c.what;
        EXPECT_EQ(e->files, (QStringList{"draft", "new"})) << c.what;
        // After the hand-over, draft's stored position is dropped and e1's is kept.
        EXPECT_EQ(e->positions.keys(), (QStringList{"e1"})) << c.what;
    } else {
        // Without a hand-over the deposits stay ahead of b1 and E's record is untouched.
        EXPECT_EQ(surface.desktop, (QStringList{"draft", "new", "b1"})) << c.what;
        EXPECT_EQ(e->files, (QStringList{"draft"})) << c.what;
        EXPECT_EQ(e->positions.size(), 2) << c.what;
    }
    EXPECT_EQ(store.config.workspace("B")->files, (QStringList{"b1"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Swapper, BlankDeposits,
                         testing::Values(DepositCase{"expand target elsewhere", QStringLiteral("E"), true},
                                         DepositCase{"expand target is the target", QStringLiteral("B"), false}));

TEST_F(SwapInMemory, BlankDepositsStayWithoutAnExpandTarget)
{
    Config config = deskDocument(blank, {"B", blank});
    // The only live candidate is archived, so the document offers no expand target.
    config.workspace("B")->state = WorkspaceState::archivedUnsorted; // no live desktop: no expand target
    use(config, true);
    surface.desktop = {"new"};
    ASSERT_FALSE(store.config.expandTarget());
    swapper.switchTo("B");
    EXPECT_EQ(surface.desktop, (QStringList{"new"}));
    // Deposits stay, and both journal lists are empty since the Desktop and B's folder hold
    // nothing to move.
    EXPECT_EQ(store.savedJournals.front(), (Journal{blank, "B", {}, {}}));
}

// An item on the Desktop whose name the left desktop's folder already holds cannot leave
// without replacing: its move fails, it stays and is told, and so does the target's item of the
// same name, which would land on it; the switch completes and lists the one on the Desktop.
TEST_F(SwapInMemory, AnItemWhoseNameTheLeftFolderHoldsStaysOnTheDesktopAndIsTold)
{
    // shared on the Desktop cannot go into B's folder, which holds another shared, and A's shared
    // would land on the one that stays.
    use(deskDocument("B", {"A", "B"}), true);
    surface.desktop = {"b1", "shared"};
    surface.desks["B"] = {"shared"};
    surface.desks["A"] = {"a1", "shared"};

    // switchTo returns nothing here; the item kept by the collision is reported through
    // stayedBehind instead.
    EXPECT_TRUE(swapper.switchTo("A").isEmpty());
    EXPECT_EQ(swapper.stayedBehind(), QStringList{"shared"});
    // The journal still lists both shareds; the collisions appear only as failed moves.
    EXPECT_EQ(store.savedJournals.front(), (Journal{"B", "A", {"b1", "shared"}, {"a1", "shared"}}));
    EXPECT_EQ(surface.desktop, (QStringList{"shared", "a1"}));
    EXPECT_EQ(surface.desks["B"], (QStringList{"shared", "b1"}));
    EXPECT_EQ(surface.desks["A"], (QStringList{"shared"}));
    // B records the stayed item among its files and marks it left on the Desktop, while A no
    // longer lists its shared, which stays in A's folder.
    EXPECT_EQ(store.config.workspace("B")->files, (QStringList{"b1", "shared"}));
    EXPECT_EQ(store.config.workspace("B")->leftOnDesktop, QStringList{"shared"});
    EXPECT_EQ(store.config.workspace("A")->files, QStringList{"a1"});
    EXPECT_FALSE(store.journal);
}

TEST_F(SwapInMemory, AFailedPositionReadLeavesTheLeftDesktopWithNoPositions)
{
    Config config = deskDocument("A", {"A", "B"});
    config.workspace("A")->positions = {{"a1", {1, 1}}, {"gone", {2, 2}}};
    use(config, false);
    surface.desktop = {"a1"};
    // Every position read fails, so the left desktop's stored positions, including the stale
    // "gone", must be dropped.
    surface.readsFail = true;
    swapper.switchTo("B");
    EXPECT_TRUE(store.config.workspace("A")->positions.isEmpty());
}

TEST_F(SwapInMemory, ReadPositionsReplaceTheStoredOnes)
{
    Config config = deskDocument("A", {"A", "B"});
    config.workspace("A")->positions = {{"a1", {1, 1}}, {"gone", {2, 2}}};
    use(config, false);
    surface.desktop = {"a1", "a2"};
    surface.finder = {{"a1", {7, 8}}};
    // All Desktop names are asked for; a2 has no reported position, so only a1's read value is
    // kept and "gone" disappears.
    swapper.switchTo("B");
    EXPECT_EQ(surface.readNames.front(), (QStringList{"a1", "a2"}));
    EXPECT_EQ(store.config.workspace("A")->positions, (QMap<QString, IconPosition>{{"a1", {7, 8}}}));
}

TEST_F(SwapInMemory, BatchPlacementWaitsForIncomingAndRestoredNames)
{
    // Leaving the blank desktop for B with batch placement: pin comes back from the stash and b1,
    // b2 and b3 come out, b3 having no stored position.
    Config config = deskDocument(blank, {"B", blank}, {"pin"});
    config.workspace("B")->positions = {{"b1", {5, 5}}, {"b2", {6, 6}}};
    config.workspace(blank)->positions = {{"pin", {1, 2}}};
    config.lastExpandedWorkspace = "B";
    use(config, false, IconPlacement::batch);
    surface.desks[DesktopSwapper::pinnedStash] = {"pin"};
    surface.desks["B"] = {"b1", "b2", "b3"};
    surface.accepts = [](const QString &name) { return name != "b2"; }; // never lands

    swapper.switchTo("B");
    // One batch holds every stored position for incoming and restored names; b3 has none, so it is
    // absent.
    EXPECT_EQ(surface.written.front(), (IconPositions{{"b1", {5, 5}}, {"b2", {6, 6}}, {"pin", {1, 2}}}));
    EXPECT_EQ(surface.written.size(), 2u); // one write, one correction
    // The correction repeats only b2, the one name the surface rejects.
    EXPECT_EQ(surface.written.back(), (IconPositions{{"b2", {6, 6}}}));
    EXPECT_TRUE(sleeps.sleeps.empty()); // every name was already listed
}

TEST_F(SwapInMemory, SettlePlacementSleepsOnlyBetweenLaterPasses)
{
    Config config = deskDocument("A", {"A", "B"});
    config.workspace("B")->positions = {{"b1", {5, 5}}};
    // A 20 ms gap, and the surface accepts no placement, so the settle routine runs all its
    // passes.
    use(config, false, IconPlacement::settle, 20);
    surface.desktop = {"a1"};
    surface.desks["B"] = {"b1"};
    surface.accepts = [](const QString &) { return false; };
    swapper.switchTo("B");
    // The gap once, then two pauses of the settle routine (its second and third passes).
    EXPECT_EQ(sleeps.sleeps, (std::vector<double>{0.02, 0.05, 0.05}));
}

TEST_F(SwapInMemory, RecoveryPlacesIconsOnlyWithNativePositionsOff)
{
    // Runs the same pending replay with native positions off and then on.
    for (const bool native : {false, true}) {
        Config config = deskDocument("A", {"A", "B"});
        config.workspace("B")->positions = {{"b1", {5, 5}}};
        use(config, native);
        surface.desktop.clear();
        surface.desks = {{"B", {"b1"}}};
        surface.written.clear();
        surface.carries.clear();
        store.journal = Journal{"A", "B", {}, {"b1"}};
        swapper.recoverIfNeeded();
        EXPECT_EQ(surface.desktop, (QStringList{"b1"}));
        // Only the off pass writes positions, and neither pass carries items during a replay.
        EXPECT_EQ(surface.written.size(), native ? 0u : 1u);
        EXPECT_TRUE(surface.carries.empty());
        EXPECT_FALSE(store.journal);
        EXPECT_EQ(store.config.activeWorkspace, "B");
    }
}

TEST_F(SwapInMemory, DrainsRunEvenWhenTheReplayFails)
{
    use(deskDocument("A", {"A", "B", blank}), true);
    surface.desktop = {"a1"};
    // Moving a1 fails with ENOSPC, so the replay of A→B throws.
    surface.failingMoves = {"a1"};
    surface.failingCode = ENOSPC;
    surface.desks[DesktopSwapper::pinnedStash] = {"pin"};
    surface.desks[blank] = {"h1"};
    store.journal = Journal{"A", "B", {"a1"}, {}};
    // The draining of the stash and the blank folder runs even though the replay threw.
    EXPECT_THROW(swapper.recoverIfNeeded(), SurfaceError);
    // The failed move left a1 in place; pin and h1 still came out, and the journal stays for a
    // later replay.
    EXPECT_EQ(surface.desktop, (QStringList{"a1", "pin", "h1"}));
    EXPECT_TRUE(store.journal);
}

TEST_F(SwapInMemory, AFailedSaveBeforeTheJournalLeavesNoJournal)
{
    // Positions read before the journal are saved before it.
    use(deskDocument("A", {"A", "B"}), false);
    surface.desktop = {"a1"};
    surface.finder = {{"a1", {1, 2}}};
    // Fails the write of the config only, which with native positions off is the position save
    // made before the journal.
    store.beforeWrite = [](const char *what) {
        if (QByteArray(what) == "config")
            throw std::runtime_error("disk full");
    };
    EXPECT_THROW(swapper.switchTo("B"), std::runtime_error);
    // Nothing moved and no journal exists, so there is nothing to replay.
    EXPECT_EQ(surface.desktop, (QStringList{"a1"}));
    EXPECT_FALSE(store.journal);
}

// The save after the moves fails (the document turned unreadable or newer meanwhile): the items
// have moved, so the journal stays as their record and the error says which desktops, for the
// alert; a replay whose save fails says the same.
TEST_F(SwapInMemory, AFailedSaveAfterTheMovesKeepsTheJournalAndSaysWhatMoved)
{
    use(deskDocument("A", {"A", "B"}), true);
    surface.desktop = {"a1"};
    surface.desks["B"] = {"b1"};
    // Fails every config save with a newer-version error; journal writes still succeed.
    store.beforeWrite = [&](const char *what) {
        if (QByteArray(what) == "config")
            throw StoreError::configNewerThanApp(2);
    };
    for (const bool replay : {false, true}) {
        try {
            // The void cast discards switchTo's names so both arms of the conditional have the
            // same type. The second pass replays the journal kept by the first.
            replay ? swapper.recoverIfNeeded() : (void)swapper.switchTo("B");
            ADD_FAILURE() << "no error";
        } catch (const UnrecordedSwitch &error) {
            EXPECT_EQ(error.from(), "A");
            EXPECT_EQ(error.to(), "B");
            // The original StoreError is kept as the cause inside UnrecordedSwitch.
            EXPECT_THROW(std::rethrow_exception(error.cause()), StoreError);
        }
        EXPECT_EQ(surface.desktop, QStringList{"b1"});
        EXPECT_EQ(surface.desks["A"], QStringList{"a1"});
        // The journal survives both passes as the only record of the moves, and the document still
        // names A as active.
        EXPECT_EQ(store.journal, (Journal{"A", "B", {"a1"}, {"b1"}}));
        EXPECT_EQ(store.config.activeWorkspace, "A");
    }
}

} // namespace
