/*
 * Checks how FinderSurface carries Desktop icon positions between the Desktop folder and the
 * workspace folders, with a FakeDesktopIconHost whose store and recorded writes the tests read,
 * and CarriedPositions files kept in each workspace folder. A switch is two carryPositions calls,
 * leaving then arriving, ended by finishCarry; each write records what the host was told to set,
 * to forget and whether to reload. HostWork runs inline except where a test turns it off to put
 * the host's work on another thread and wait for it. A host or kept file that cannot be served is
 * expected to cost positions and one log line per switch, never an exception.
 */
#include "Desktop/CarriedPositions.h"
#include "Desktop/FinderSurface.h"
#include "FakeDesktopIconHost.h"
#include "Paths.h"
#include "TestEnvironment.h"
#include "Wait.h"
#include "Work/HostWork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>

using namespace quorvane;
using quorvane::test::FakeDesktopIconHost;
using quorvane::test::TempHome;

namespace {

using test::inodeOf;

class FinderSurfaceTest : public testing::Test {
protected:
    TempHome home;
    Paths paths = Paths::forHome(home.path());
    std::shared_ptr<FakeDesktopIconHost> host = std::make_shared<FakeDesktopIconHost>();
    // Turns the factory below between the shared host and no host, for the test that runs without
    // one.
    bool hostRuns = true;
    QStringList logged;
    FinderSurface surface{paths.desktop(), paths.workspaces(), [this]() -> std::shared_ptr<DesktopIconHost> {
                              return hostRuns ? host : nullptr;
                          }};

    void SetUp() override
    {
        surface.setLog([this](const QString &line) { logged << line; });
    }
    QString folder(const QString &desk) const { return paths.workspaces() + "/" + desk; }
    // Reads the kept file afresh each time, so it shows only what was saved, for this host's name.
    IconPositions kept(const QString &desk) { return CarriedPositions(folder(desk)).of(host->name()); }
    // Each file holds its own name, so no item is empty.
    void put(const QString &at, const QString &name) { test::writeFile(at + "/" + name, name.toUtf8()); }
};

TEST_F(FinderSurfaceTest, ARoundTripBringsEveryEntryBackAndLeavesOtherNamesAlone)
{
    put(paths.desktop(), "a.txt");
    put(paths.desktop(), "b.txt");
    // "pinned" has no file on any desktop; the whole round trip must leave its entry in the host's
    // store.
    host->store = {{"a.txt", {6, 3}}, {"pinned", {1, 1}}};
    // Leaving keeps a.txt's position in Work's folder; b.txt had none in the host, so nothing is
    // kept for it.
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a.txt", "b.txt"});
    EXPECT_EQ(kept("Work"), (IconPositions{{"a.txt", {6, 3}}}));
    EXPECT_TRUE(host->writes.empty()) << "leaving writes nothing into the host's store";

    // Another desktop's "a.txt" had no position: the host forgets the old one for it, and
    // those of every name that left with the other desktop.
    put(folder("Home"), "a.txt");
    surface.carryPositions(Location::workspace("Home"), Location::desktop(), {"a.txt"});
    ASSERT_EQ(host->writes.size(), 1u);
    EXPECT_TRUE(host->writes[0].set.empty());
    EXPECT_EQ(host->writes[0].forget, (QStringList{"a.txt", "b.txt"}));
    surface.finishCarry();

    // Coming back sets a.txt's kept position and forgets b.txt, which had none; the store ends as
    // it began, with "pinned" untouched.
    surface.carryPositions(Location::workspace("Work"), Location::desktop(), {"a.txt", "b.txt"});
    ASSERT_EQ(host->writes.size(), 2u);
    EXPECT_EQ(host->writes[1].set, (IconPositions{{"a.txt", {6, 3}}}));
    EXPECT_EQ(host->writes[1].forget, QStringList{"b.txt"});
    EXPECT_FALSE(host->writes[1].reload);
    EXPECT_EQ(host->store, (IconPositions{{"a.txt", {6, 3}}, {"pinned", {1, 1}}}));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(FinderSurfaceTest, LeavingDropsStaleEntriesAndKeepsThoseOfItemsInTheFolder)
{
    put(folder("Work"), "stays");
    {
        CarriedPositions carried(folder("Work"));
        // Work keeps entries for an item still in the folder, one for a name no longer there, and
        // one for the item about to arrive, plus another host's entry.
        carried.of(host->name()) = {{"stays", {2, 2}}, {"gone", {3, 3}}, {"moves", {4, 4}}};
        carried.of("other host") = {{"gone", {9, 9}}};
        carried.save();
    }
    put(paths.desktop(), "moves");
    // After leaving, "stays" is kept, "gone" is dropped as no item has that name, and the other
    // host's entries are left as they were.
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"moves"});
    // "moves" has no entry in the host any more: the folder forgets its old one.
    EXPECT_EQ(kept("Work"), (IconPositions{{"stays", {2, 2}}}));
    EXPECT_EQ(CarriedPositions(folder("Work")).of("other host"), (IconPositions{{"gone", {9, 9}}}));
}

TEST_F(FinderSurfaceTest, TheFolderFileIsWrittenOnlyWhenItChanges)
{
    put(paths.desktop(), "a");
    host->store = {{"a", {1, 2}}};
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    const QString file = folder("Work") + "/" + CarriedPositions::fileName;
    ASSERT_TRUE(QFileInfo::exists(file));
    const QByteArray before = test::readFile(file);
    const auto inode = inodeOf(file);
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    // The same inode shows the file was not written when nothing changed.
    EXPECT_EQ(inodeOf(file), inode) << "rewritten without a change";
    EXPECT_EQ(test::readFile(file), before);
    host->store = {{"a", {1, 3}}};
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    // A new inode shows a changed file is replaced by another file rather than written over in
    // place.
    EXPECT_NE(inodeOf(file), inode) << "not replaced in one step";
    // Nothing to keep: no file is made.
    surface.carryPositions(Location::desktop(), Location::workspace("Empty"), {"b"});
    EXPECT_FALSE(QFileInfo::exists(folder("Empty") + "/" + CarriedPositions::fileName));
    EXPECT_TRUE(surface.items(Location::workspace("Work")).isEmpty()) << "the hidden file is no item";
}

// A file made later on a desktop that brought no item of that name finds no place kept for it.
TEST_F(FinderSurfaceTest, NamesThatLeftAreForgottenByTheHostEvenWhenNothingArrives)
{
    // The item leaves for Work and an empty desktop arrives; the host must still forget notes.txt
    // while Work keeps it.
    put(paths.desktop(), "notes.txt");
    host->store = {{"notes.txt", {2, 3}}, {"pinned", {1, 1}}};
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"notes.txt"});
    surface.carryPositions(Location::workspace("Empty"), Location::desktop(), {});
    surface.finishCarry();
    EXPECT_EQ(host->store, (IconPositions{{"pinned", {1, 1}}}));
    EXPECT_EQ(kept("Work"), (IconPositions{{"notes.txt", {2, 3}}}));
    surface.finishCarry();
    // The second finishCarry has nothing left to write: one write in all.
    EXPECT_EQ(host->writes.size(), 1u);
}

TEST_F(FinderSurfaceTest, AHostThatReadsOnlyAtStartOrOnTheItemGetsTheEntriesOnceTheItemsMoved)
{
    {
        CarriedPositions carried(folder("Work"));
        carried.of(host->name()) = {{"a", {300, 200}}};
        carried.save();
    }
    // For a host that reads its store only on restart or on the item, nothing is written while
    // carrying; finishCarry writes once and asks for a reload.
    for (const auto pickup : {DesktopIconHost::Pickup::onRestart, DesktopIconHost::Pickup::onTheItem}) {
        host->hostPickup = pickup;
        host->writes.clear();
        surface.carryPositions(Location::workspace("Work"), Location::desktop(), {"a"});
        EXPECT_TRUE(host->writes.empty());
        surface.finishCarry();
        ASSERT_EQ(host->writes.size(), 1u);
        EXPECT_TRUE(host->writes[0].reload);
        EXPECT_EQ(host->writes[0].set, (IconPositions{{"a", {300, 200}}}));
        surface.finishCarry();
        EXPECT_EQ(host->writes.size(), 1u) << "one reload per carry";
    }
}

TEST_F(FinderSurfaceTest, EntriesWrittenAfterTheItemsArrivedHoldNoSwitchAndLeaveWithThemAgain)
{
    // A host that takes its time to start its desktop again.
    struct SlowHost : FakeDesktopIconHost {
        std::atomic<bool> hold = true;
        // Spins until the other thread clears hold, so the write stays in progress for as long as
        // the test needs.
        bool writeAndReload(const IconPositions &set, const QStringList &forget) override
        {
            while (hold)
                QThread::msleep(1);
            return FakeDesktopIconHost::writeAndReload(set, forget);
        }
    };
    auto slow = std::make_shared<SlowHost>();
    slow->hostPickup = DesktopIconHost::Pickup::onRestart;
    FinderSurface slowSurface{paths.desktop(), paths.workspaces(), [slow] { return slow; }};
    {
        CarriedPositions carried(folder("Work"));
        carried.of(slow->name()) = {{"a", {300, 200}}};
        carried.save();
    }
    // Host work goes off the GUI thread, so finishCarry returns while the write is still held.
    HostWork::setInline(false);
    slowSurface.carryPositions(Location::workspace("Work"), Location::desktop(), {"a"});
    slowSurface.finishCarry(); // back while the host still works
    EXPECT_TRUE(slow->store.empty());
    // The hold is let go after 50 ms, while the leaving carry below is already asking; the kept
    // entries show its read came after the held write.
    std::thread release([&slow] {
        QThread::msleep(50);
        slow->hold = false;
    });
    // Leaving again, the items take the entries the host got meanwhile.
    slowSurface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    release.join();
    // Put back so the checks and the other tests run inline again.
    HostWork::setInline(true);
    EXPECT_EQ(CarriedPositions(folder("Work")).of(slow->name()), (IconPositions{{"a", {300, 200}}}));
}

TEST_F(FinderSurfaceTest, AStoreThatCannotBeServedCostsPositionsAndOneLogLine)
{
    put(paths.desktop(), "a");
    host->failText = "not a store format this application knows";
    // The failing host cannot serve either carry, yet the switch goes on with one log line
    // containing the host's text.
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    surface.carryPositions(Location::workspace("Home"), Location::desktop(), {"b"});
    surface.finishCarry();
    EXPECT_EQ(logged.size(), 1) << "one line for the switch";
    EXPECT_TRUE(logged.value(0).contains("not a store format"));
    // Nothing could be read, so no Work folder is made.
    EXPECT_FALSE(QFileInfo::exists(folder("Work")));
    EXPECT_TRUE(surface.readPositions({"a"}).empty());
    // Direct reads and writes outside a switch each log their own line: two more.
    EXPECT_NO_THROW(surface.writePositions({{"a", {1, 1}}}));
    EXPECT_EQ(logged.size(), 3);
}

// A read asked for from the GUI thread runs after the writes asked before it, and its answer
// comes back to the GUI thread; a store that can't be served answers none, with one line.
TEST_F(FinderSurfaceTest, APositionsReadLaterFollowsTheWritesBeforeItAndAnswersOnTheGuiThread)
{
    put(paths.desktop(), "a");
    HostWork::setInline(false);
    // The write is queued first; the read asked for after it must see its position.
    surface.writePositions({{"a", {7, 8}}});
    std::optional<IconPositions> answer;
    QThread *answeredOn = nullptr;
    const auto ask = [&] {
        answer.reset();
        surface.readPositionsLater({"a"}, [&](const IconPositions &read) {
            answer = read;
            answeredOn = QThread::currentThread();
        });
    };
    ask();
    // Work runs off the GUI thread, so no answer can exist right after asking.
    EXPECT_FALSE(answer);
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer.value_or(IconPositions{}), (IconPositions{{"a", {7, 8}}}));
    // The callback runs on the application's thread, not the worker's.
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());

    host->failText = "not a store format this application knows";
    ask();
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    HostWork::setInline(true);
    // The default is non-empty, so a missing answer fails the check as well as a non-empty one.
    EXPECT_TRUE(answer.value_or(IconPositions{{"x", {0, 0}}}).empty());
    EXPECT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.value(0).contains("not a store format"));
}

TEST_F(FinderSurfaceTest, APositionsFileThatIsNoRegularFileOfOursIsLeftAloneAndCostsOneLogLine)
{
    // A document outside the workspaces that a link at the kept file's path could reach; it must
    // stay unchanged.
    const QString document = home.filePath("thesis.txt");
    test::writeFile(document, "chapter one\n");
    const QString file = folder("Work") + "/" + CarriedPositions::fileName;
    put(folder("Work"), "a");
    put(paths.desktop(), "b");
    host->store = {{"a", {1, 2}}, {"b", {3, 4}}};
    // Four things at the kept file's path that are no regular file of ours of allowed size: none
    // may be read, followed or replaced.
    const std::vector<std::pair<const char *, std::function<void()>>> kinds{
        {"a link to a document", [&] { QFile::link(document, file); }},
        {"a link to a device", [&] { QFile::link("/dev/zero", file); }},
        {"a FIFO", [&] { ::mkfifo(QFile::encodeName(file).constData(), 0600); }},
        {"an oversize file", [&] { test::writeFile(file, QByteArray(CarriedPositions::maxBytes + 1, '{')); }},
    };
    for (const auto &[kind, make] : kinds) {
        SCOPED_TRACE(kind);
        QFile::remove(file);
        make();
        const QFileInfo before(file);
        // Leaving into that desktop, then arriving from it: each switch goes on with one line.
        logged.clear();
        surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"b"});
        surface.carryPositions(Location::workspace("Home"), Location::desktop(), {"c"});
        surface.finishCarry();
        EXPECT_EQ(logged.size(), 1);
        host->writes.clear();
        // Arriving from Work: its kept file cannot be read, so one more line.
        surface.carryPositions(Location::desktop(), Location::workspace("Home"), {"b"});
        surface.carryPositions(Location::workspace("Work"), Location::desktop(), {"a"});
        surface.finishCarry();
        EXPECT_EQ(logged.size(), 2);
        // Only the name that left is forgotten by the host; nothing is placed.
        ASSERT_EQ(host->writes.size(), 1u);
        EXPECT_TRUE(host->writes[0].set.empty());
        EXPECT_EQ(host->writes[0].forget, QStringList{"b"});
        // The thing at the kept path is left as it was, and the document a link points to is
        // unchanged.
        EXPECT_EQ(QFileInfo(file).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(file).size(), before.size());
        EXPECT_EQ(test::readFile(document), "chapter one\n");
    }
}

TEST_F(FinderSurfaceTest, WithoutAHostNothingIsReadOrWritten)
{
    // With no host, carrying, writing and reading do nothing, and no Work folder is made.
    hostRuns = false;
    put(paths.desktop(), "a");
    host->store = {{"a", {1, 2}}};
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {"a"});
    surface.writePositions({{"a", {5, 5}}});
    EXPECT_TRUE(surface.readPositions({"a"}).empty());
    EXPECT_FALSE(QFileInfo::exists(folder("Work")));
    EXPECT_TRUE(host->writes.empty());
    hostRuns = true;
    // Once the host runs again, single reads and writes reach it, and the single write asks for a
    // reload.
    EXPECT_EQ(surface.readPosition("a"), (IconPosition{1, 2}));
    surface.writePosition({7, 8}, "a");
    ASSERT_EQ(host->writes.size(), 1u);
    EXPECT_TRUE(host->writes[0].reload);
}

} // namespace
