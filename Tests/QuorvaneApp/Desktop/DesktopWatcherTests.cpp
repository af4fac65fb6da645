/*
 * Drives a DesktopWatcher against a real folder under a temporary home: kernel events come in
 * through the Qt event loop, while the debounce runs on a ManualScheduler that the tests advance
 * by hand. Each test changes the folder, serves events until the watcher has scheduled its call (a
 * rise in scheduledCount), then advances the clock and counts the calls made to the change
 * callback. Pausing, stopping, destroying the watcher, a folder replaced or removed, a document
 * service's rules and a watch the kernel refuses are each checked against the pending count, the
 * descriptor and the open descriptors.
 */
#include "Desktop/DesktopWatcher.h"
#include "LogCapture.h"
#include "ManualScheduler.h"
#include "Paths.h"
#include "Shared/DocumentService.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

using namespace quorvane;
using quorvane::test::ManualScheduler;
using quorvane::test::TempHome;
using quorvane::test::writeFile;

namespace {

// Counts this process's open file descriptors by listing /proc/self/fd, so a test can see that a
// watch opens exactly one and that stop closes it again.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

// The watcher's tests run real kernel events through the event loop and step the debounce on
// a manual clock.
class DesktopWatcherTest : public testing::Test {
protected:
    TempHome home;
    Paths paths = Paths::forHome(home.path());
    QString folder = paths.desktop();
    // Declared before the watcher, so it is built first and destroyed last: the watcher holds it
    // from construction and can still cancel its pending call on it when it goes away.
    ManualScheduler scheduler;
    int changes = 0;
    // 0.4 is the debounce in seconds: the callback runs once, 0.4 s after the last handled event,
    // as the burst test traces.
    DesktopWatcher watcher{folder, 0.4, [this] { ++changes; }, scheduler};

    void SetUp() override { QDir().mkpath(folder); }

    // Serves events until the watcher has handled a new event (it schedules its call), or
    // fails after a bounded wait.
    void expectEventHandled()
    {
        // The scheduler never fires until advanced, so a handled event shows as a newly scheduled
        // call, not as a callback; events are served in 20 ms slices for at most 5 s.
        const int before = scheduler.scheduledCount();
        QDeadlineTimer deadline(5000);
        while (scheduler.scheduledCount() == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_GT(scheduler.scheduledCount(), before) << "no event reached the watcher";
    }

    // Serves events for a while and expects that nothing was scheduled.
    void expectNothingHandled()
    {
        const int before = scheduler.scheduledCount();
        // Proves only that nothing arrived within 200 ms; an event served later would go unseen
        // here.
        QDeadlineTimer deadline(200);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(scheduler.scheduledCount(), before);
    }

    void touch(const QString &name) { writeFile(folder + '/' + name, "x"); }
};

TEST_F(DesktopWatcherTest, ABurstOfChangesGivesOneCallAfterTheLastOne)
{
    watcher.start();
    // Each touch restarts the debounce: ten touches 0.1 s apart leave the clock 0.1 s past the
    // last one, so 0.29 more is 0.39 s and the next 0.01 s makes 0.4 s and the single call.
    for (int i = 0; i < 10; ++i) {
        touch(QStringLiteral("file %1").arg(i));
        expectEventHandled();
        scheduler.advance(0.1);
    }
    EXPECT_EQ(changes, 0);
    scheduler.advance(0.29); // 0.39 s after the last change
    EXPECT_EQ(changes, 0);
    scheduler.advance(0.01);
    EXPECT_EQ(changes, 1);
    // Ten more seconds with no second call shows nothing else was left pending.
    scheduler.advance(10);
    EXPECT_EQ(changes, 1);

    // Renames and removals inside the folder count as changes too.
    QDir(folder).rename("file 0", "renamed");
    expectEventHandled();
    QFile::remove(folder + "/file 1");
    expectEventHandled();
    // The rename and the removal each rescheduled the same call, so 0.4 s after the last gives one
    // call more.
    scheduler.advance(0.4);
    EXPECT_EQ(changes, 2);
}

TEST_F(DesktopWatcherTest, ChangesWhilePausedAreNeverReported)
{
    watcher.start();
    touch("before pause");
    expectEventHandled();
    watcher.pause(); // drops the pending call
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // While paused, events schedule nothing, and resuming does not replay them: five seconds later
    // still no call.
    touch("while paused");
    expectNothingHandled();
    watcher.resume();
    scheduler.advance(5);
    EXPECT_EQ(changes, 0);

    touch("after resume");
    expectEventHandled();
    scheduler.advance(0.4);
    EXPECT_EQ(changes, 1);
}

TEST_F(DesktopWatcherTest, StartingTwiceOpensOneWatchAndStopStartsAfresh)
{
    // Counted before the first start, so each check sees exactly the descriptor the watch opened.
    const int before = openDescriptors();
    watcher.start();
    const int descriptor = watcher.descriptor();
    EXPECT_GE(descriptor, 0);
    EXPECT_EQ(openDescriptors(), before + 1);
    // A second start keeps the open watch: same descriptor, no new one.
    watcher.start();
    EXPECT_EQ(watcher.descriptor(), descriptor);
    EXPECT_EQ(openDescriptors(), before + 1);

    touch("a");
    expectEventHandled();
    watcher.stop();
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(watcher.descriptor(), -1);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(scheduler.pendingCount(), 0u); // the pending call went with the watch
    touch("b");
    expectNothingHandled();

    watcher.start();
    touch("c");
    expectEventHandled();
    scheduler.advance(0.4);
    EXPECT_EQ(changes, 1);
}

TEST_F(DesktopWatcherTest, AReplacedFolderIsWatchedAgain)
{
    // The two ways the folder can leave its path; both must end with a new folder at the path
    // being watched.
    const struct {
        const char *how;
        std::function<void(const QString &)> takeAway;
    } cases[] = {
        {"renamed away", [](const QString &path) { QDir().rename(path, path + " old"); }},
        {"removed", [](const QString &path) { QDir(path).removeRecursively(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        changes = 0;
        // Clears the renamed folder left by the previous case so the rename can take its name
        // again.
        QDir(folder + " old").removeRecursively();
        watcher.start();
        touch("item");
        c.takeAway(folder);
        QDir().mkpath(folder); // a new folder at the path before the event is served
        expectEventHandled();
        EXPECT_TRUE(watcher.isWatching());
        scheduler.advance(0.4);
        EXPECT_EQ(changes, 1); // the reopening event is reported too

        // Only the rename leaves the old folder; writes into it must not reach the watcher, so the
        // watch follows the path and not the moved folder.
        if (QDir(folder + " old").exists()) {
            writeFile(folder + " old/elsewhere", "x");
            expectNothingHandled();
        }
        touch("in the new folder");
        expectEventHandled();
        scheduler.advance(0.4);
        EXPECT_EQ(changes, 2);
        watcher.stop();
    }
}

TEST_F(DesktopWatcherTest, AFolderGoneForGoodLeavesTheWatcherIdleUntilStartedAgain)
{
    watcher.start();
    // With no folder put back, the watcher reports the removal once and closes its watch.
    QDir(folder).removeRecursively();
    expectEventHandled();
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(watcher.descriptor(), -1);
    scheduler.advance(0.4);
    EXPECT_EQ(changes, 1);

    // Making the folder again does not reopen the watch by itself; only the next start does.
    QDir().mkpath(folder);
    touch("unseen");
    expectNothingHandled();
    watcher.start();
    EXPECT_TRUE(watcher.isWatching());
    touch("seen");
    expectEventHandled();
    scheduler.advance(0.4);
    EXPECT_EQ(changes, 2);
}

TEST_F(DesktopWatcherTest, AFolderThatCannotBeWatchedLeavesItIdle)
{
    // A path that does not exist and, below, a path to a regular file: start leaves both idle with
    // no descriptor.
    DesktopWatcher missing(
        home.filePath("nowhere"), 0.4, [this] { ++changes; }, scheduler);
    missing.start();
    EXPECT_FALSE(missing.isWatching());
    EXPECT_EQ(missing.descriptor(), -1);
    writeFile(home.filePath("a file"), "x");
    DesktopWatcher onAFile(
        home.filePath("a file"), 0.4, [this] { ++changes; }, scheduler);
    onAFile.start();
    EXPECT_FALSE(onAFile.isWatching());
}

TEST_F(DesktopWatcherTest, AWatcherThatGoesAwayCancelsItsPendingCall)
{
    {
        // Destroyed at the closing brace with one call pending on the shared scheduler; its
        // destructor has to cancel it, or advancing would call into a watcher that is gone.
        DesktopWatcher shortLived(
            folder, 0.4, [this] { ++changes; }, scheduler);
        shortLived.start();
        touch("a");
        expectEventHandled();
        EXPECT_EQ(scheduler.pendingCount(), 1u);
    }
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    scheduler.advance(1);
    EXPECT_EQ(changes, 0);
}

TEST_F(DesktopWatcherTest, WatchesWhileTheDocumentsRulesAskForIt)
{
    QDir().mkpath(paths.store());
    DocumentService documents(paths.config(), paths.journal());
    DesktopWatcher following(
        folder, 0.4, [this] { ++changes; }, scheduler, &documents);
    // Builds a config change that sets one custom filter with the given pattern and the enabled
    // and watch flags.
    const auto rules = [](bool enabled, bool watch, const QString &pattern) {
        return [=](Config &config) {
            CustomFilter rule;
            rule.pattern = pattern;
            config.settings.customFilters = {rule};
            config.settings.customFiltersEnabled = enabled;
            config.settings.customFiltersWatch = watch;
        };
    };
    documents.mutateConfig(rules(true, true, "shot"));
    EXPECT_FALSE(following.isWatching()); // nothing before the launch announces
    documents.announce();
    EXPECT_TRUE(following.isWatching());
    touch("shot 1");
    expectEventHandled();

    // Watching needs all three: filters enabled, watching asked for, and a non-empty pattern;
    // dropping any one stops the watch.
    documents.mutateConfig(rules(true, false, "shot"));
    EXPECT_FALSE(following.isWatching());
    documents.mutateConfig(rules(true, true, ""));
    EXPECT_FALSE(following.isWatching()); // no rule that matches anything
    documents.mutateConfig(rules(false, true, "shot"));
    EXPECT_FALSE(following.isWatching());

    // A change that leaves the settings alone leaves the watcher as it is.
    following.start();
    documents.mutateConfig([](Config &config) { config.activeWorkspace = "Elsewhere"; });
    EXPECT_TRUE(following.isWatching());
}

// A watch the kernel refuses (no descriptor left) is said once, and taken as soon as it can be.
TEST_F(DesktopWatcherTest, AWatchTheKernelRefusesIsSaidOnceAndTakenLater)
{
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    test::LogCapture log;
    rlimit none = saved;
    // dup returns the lowest free descriptor; a soft limit equal to it makes every new descriptor
    // fail with too many open files.
    none.rlim_cur = rlim_t(::dup(STDERR_FILENO)); // the lowest free number: none left below it
    ::close(int(none.rlim_cur));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // Both starts fail under the limit, yet the log holds one line for them.
    watcher.start();
    watcher.start();
    // The limit is put back before any check, so the log filter, gtest and the next start can open
    // descriptors again.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(log.lines.filter(QStringLiteral("can't be watched: Too many open files (this user's inotify instances")).size(), 1);
    // Once descriptors are free, the next start takes the watch.
    watcher.start();
    EXPECT_TRUE(watcher.isWatching());
}

} // namespace
