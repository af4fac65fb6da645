/*
 * Drives launches through LaunchCoordinatorAlone or an AppController on the harness's temporary
 * home and fake services. Covered are the single-instance hand-over polled on the scheduler, the
 * first run's records, and icon positions read away from the event loop. Also covered are
 * read-only sessions for newer documents, legacy and half-done state repaired at start, journal
 * recovery, one alert for each failure, and the background and appearance a crash left being
 * handed back. Each test prepares files and config on disk before starting, then compares load(),
 * entries(), wholeTree, alerts, log lines and counters such as terminations and lookups.
 */
#include "Controller/ControllerHarness.h"
#include "Controller/LaunchCoordinatorHarness.h"
#include "FakeBackgroundHost.h"
#include "Journal.h"
#include "Overlays/ShownCueBands.h"
#include "Wait.h"
#include "Work/HostWork.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <cstring>

using namespace quorvane;
using quorvane::test::LogCapture;
using quorvane::test::readFile;
using quorvane::test::writeFile;

namespace {

struct Launch : test::ControllerHarness {};

// A visible status item counts as a finished launch; tests that expect a launch to stop short
// check that it stays hidden.
bool launched(const test::FakeStatusItem &status)
{
    return status.visible;
}

} // namespace

// With no other pid, the instance is claimed and the document is written at once. The menu, dock,
// trash watch and timers are each wired exactly once.
TEST_F(Launch, WithNoOtherInstanceTheLaunchCompletesAtOnce)
{
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_TRUE(launched(*status));
    EXPECT_TRUE(instances.claimed);
    EXPECT_TRUE(QFileInfo::exists(paths().config()));
    EXPECT_FALSE(alone.statusMenu.menu().actions().isEmpty());
    EXPECT_EQ(alone.dockConnections, 1);
    EXPECT_EQ(alone.trashWatches, 1);
    EXPECT_EQ(alone.timerRuns, 1);
}

TEST_F(Launch, TheNewInstanceTakesOverAtTheLookThatFindsTheOtherGone)
{
    instances.otherPid = 4242;
    test::LaunchCoordinatorAlone alone(*this);
    LogCapture log;
    alone.coordinator.start();
    EXPECT_FALSE(launched(*status));
    EXPECT_EQ(log.count(u"another instance is running (pid 4242) — waiting to see if it's exiting"_qs), 1);
    // At 1.75 seconds the looks at 0, 0.5, 1.0 and 1.5 have all found the other instance alive, so
    // nothing is launched or created yet.
    scheduler.advance(1.75);
    EXPECT_FALSE(launched(*status));
    EXPECT_FALSE(QFileInfo::exists(root()));
    instances.otherPid.reset(); // the other instance quits 2 seconds after this one started
    // The look at 2.0 finds it gone and the launch completes.
    scheduler.advance(0.25);
    EXPECT_TRUE(launched(*status));
    EXPECT_EQ(log.count(u"previous instance exited — taking over"_qs), 1);
    // The first sighting, then looks at 0, 0.5, 1.0, 1.5 and 2.0 seconds.
    EXPECT_EQ(instances.lookups, 6);
    EXPECT_EQ(terminations, 0);
}

// The new instance keeps looking every half second and gives up at the look at 6.0 seconds. That
// makes 14 lookups: the first sighting plus 13 looks from 0 to 6.0. It quits without creating
// root() or claiming the instance.
TEST_F(Launch, AnInstanceThatStaysMakesTheNewOneQuitAtSixSecondsWithoutTouchingAnything)
{
    instances.otherPid = 4242;
    test::LaunchCoordinatorAlone alone(*this);
    LogCapture log;
    alone.coordinator.start();
    // 5.99 seconds is before the last look at 6.0, so nothing has quit yet.
    scheduler.advance(5.99);
    EXPECT_EQ(terminations, 0);
    scheduler.advance(0.01);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(instances.lookups, 14);
    EXPECT_EQ(log.count(u"another instance is alive and staying — this one quits"_qs), 1);
    // Ten more seconds bring no second termination, so the coordinator has stopped scheduling
    // after it quit.
    scheduler.advance(10);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(launched(*status));
    EXPECT_FALSE(QFileInfo::exists(root()));
    EXPECT_FALSE(instances.claimed);
}

// The first run records the Desktop's items as Default without moving them, and adds the blank
// desktop's record, folder and line in .hidden. A second launch keeps the records and adds no
// second line.
TEST_F(Launch, TheFirstRunMakesTheDesktopDefaultWithoutMovingAnything)
{
    touch(desktop(), {"c.txt", "a.txt", "b folder"});
    // Held in an optional so that the first coordinator can be destroyed and a second built on the
    // same home.
    std::optional<test::LaunchCoordinatorAlone> alone(std::in_place, *this);
    LogCapture log;
    alone->coordinator.start();

    const Config config = load();
    EXPECT_EQ(config.activeWorkspace, "Default");
    ASSERT_EQ(config.workspaces.size(), 2u);
    EXPECT_EQ(config.workspaces[0].name, "Default");
    // Files are sorted by name, not kept in the order they were touched.
    EXPECT_EQ(config.workspaces[0].files, (QStringList{"a.txt", "b folder", "c.txt"}));
    EXPECT_EQ(config.workspaces[0].state, WorkspaceState::active);
    EXPECT_EQ(config.workspaces[1].name, Config::blankWorkspaceName);
    EXPECT_TRUE(config.workspaces[1].files.isEmpty());
    EXPECT_TRUE(QFileInfo(root() + "/Default").isDir());
    EXPECT_TRUE(QFileInfo(root() + '/' + Config::blankWorkspaceName).isDir());
    // .hidden holds exactly one line, the blank desktop's name followed by a newline.
    EXPECT_EQ(readFile(root() + "/.hidden"), Config::blankWorkspaceName.toUtf8() + '\n');
    EXPECT_EQ(entries(desktop()), (QStringList{"a.txt", "b folder", "c.txt"}));
    EXPECT_TRUE(entries(root() + "/Default").isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(log.count(u"Quorvane "_qs + info.shortVersion + u" launched"_qs), 1);
    EXPECT_EQ(log.count(u"update framework not loaded"_qs), 1);
    // The menu lists the new desktop, checked.
    EXPECT_TRUE(alone->statusMenu.model().items[0].checked);
    EXPECT_EQ(alone->statusMenu.model().items[0].workspace, "Default");

    // A second launch, once the first has quit, changes nothing and does not add the blank
    // desktop's line twice.
    const QStringList before = load().workspaces[0].files;
    // The first coordinator is destroyed before the second is built, so the second launch does not
    // see a running instance.
    alone.reset();
    alone.emplace(*this);
    alone->coordinator.start();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(load().workspaces[0].files, before);
    EXPECT_EQ(readFile(root() + "/.hidden"), Config::blankWorkspaceName.toUtf8() + '\n');
}

// The first run's read of the Desktop's icon positions may wait for the host's child process: it
// runs away from the event loop, and the launch's later steps follow once it is back.
TEST_F(Launch, TheFirstRunReadsTheDesktopsPositionsAwayFromTheEventLoopAndThenGoesOn)
{
    touch(desktop(), {"a.txt", "b.txt"});
    iconHost->store = {{"a.txt", IconPosition{4, 5}}};
    // Atomics, because duringRead runs on a worker thread while the timer's lambda runs on the
    // event loop.
    std::atomic<int> ticks = 0;
    // Starting at -1 makes the check below fail if the read never ran.
    std::atomic<int> ticksDuringRead = -1;
    iconHost->duringRead = [&] {
        const int before = ticks;
        QThread::msleep(200);
        ticksDuringRead = ticks - before;
    };
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    test::LaunchCoordinatorAlone alone(*this);
    // With inline mode off, host work runs off the event loop, which is what lets the timer keep
    // ticking during the 200 ms read.
    HostWork::setInline(false);
    alone.coordinator.start();
    // Right after start nothing is saved: the first desktop is written only once its positions are
    // back.
    EXPECT_TRUE(load().workspaces.empty()) << "the first desktop waits for its positions";
    EXPECT_TRUE(test::waitUntil([&] { return !alone.statusMenu.model().items.empty()
                                          && alone.statusMenu.model().items[0].workspace == "Default"; }));
    // Remaining host work is drained before inline mode is restored, so no work from this test is
    // still running when the next one starts.
    HostWork::drain();
    HostWork::setInline(true);
    EXPECT_GE(ticksDuringRead, 3) << "the event loop was served while the host was read";
    const Config config = load();
    ASSERT_EQ(config.workspaces.size(), 2u);
    EXPECT_EQ(config.workspaces[0].files, (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(config.workspaces[0].positions.value("a.txt"), (IconPosition{4, 5}));
    // Only a.txt had a stored position, so b.txt gets none.
    EXPECT_EQ(config.workspaces[0].positions.size(), 1);
    EXPECT_TRUE(QFileInfo(root() + "/Default").isDir());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Launch, ANewerDocumentGivesOneAlertAReadOnlySessionAndTheLaunchGoesOn)
{
    // The icon is cleared first, so the check near the end shows that this launch set it.
    QGuiApplication::setWindowIcon(QIcon()); // as at a start: another test may have launched before
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    QByteArray text = configBytes();
    text.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
    // Guards the replace: if configBytes wrote the key another way, the document would not be
    // newer.
    ASSERT_TRUE(text.contains("\"schemaVersion\":2"));
    writeFile(paths().config(), text);
    // The command line is answered while the alert is open: why nothing can switch yet.
    AppCommandService commands{QDBusConnection(QStringLiteral("quorvane-no-bus"))};
    AppEnvironment env = environment();
    env.commands = &commands;
    AppController controller(env);
    LogCapture log;
    AppCommandService::Answer duringAlert;
    // whileShown runs while the alert is up, capturing how a command is answered at that moment.
    alerts.whileShown = [&] { duringAlert = commands.request({AppCommand::Kind::next}); };
    controller.applicationDidFinishLaunching();
    EXPECT_EQ(duringAlert.error, QString::fromLatin1(AppCommandService::refusedError));
    EXPECT_EQ(duringAlert.message, u"nothing can be switched yet: Quorvane is starting and waits for an answer to its alert "
                                   u"\u201CThis copy of Quorvane is older than your data\u201D"_qs);
    // A switchTo command is refused in the same way.
    EXPECT_EQ(commands.request({AppCommand::Kind::switchTo, QStringLiteral("B")}).error, QString::fromLatin1(AppCommandService::refusedError));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "This copy of Quorvane is older than your data");
    EXPECT_EQ(alerts.shown[0].informativeText,
              u"Your desktops were last managed by a newer version of Quorvane. Your files and settings are safe and "
              u"untouched — but switching and changes are paused until you run the newer version again (or update this one)."_qs);
    EXPECT_EQ(alerts.shown[0].buttons, QStringList{"OK"});
    EXPECT_EQ(log.count(u"config.json schema 2 > 1 — read-only session"_qs), 1);
    EXPECT_TRUE(launched(*status));
    EXPECT_FALSE(controller.statusMenu().menu().actions().isEmpty());
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull()) << "the launch gives the windows their icon";
    // The switch request is refused with words that name the newer document, and the bytes and the
    // Desktop stay as they were.
    EXPECT_EQ(controller.request(intent::SwitchTo{"B"}).words,
              "nothing can be switched: the desktops' document is from a newer version of Quorvane");
    EXPECT_EQ(configBytes(), text);
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
}

// Every place the legacy "_blank" name appears is renamed to the blank desktop's current name: the
// record, the active and last-expanded names, and the folder with left.txt inside it.
TEST_F(Launch, TheLegacyBlankNameIsMigratedEverywhere)
{
    Config config = layOut({{"A", {"a1"}}});
    // The current blank folder is removed, so the migration is the only thing that can create it.
    QDir(root() + '/' + Config::blankWorkspaceName).removeRecursively();
    config.workspaces.back().name = "_blank";
    config.activeWorkspace = "_blank";
    config.lastExpandedWorkspace = "_blank";
    save(config);
    touch(root() + "/_blank", {"left.txt"});
    // An empty Desktop and A's item in A's folder match a layout where the blank desktop is
    // active.
    QDir(desktop()).removeRecursively();
    QDir().mkpath(desktop());
    QDir().mkpath(root() + "/A");
    touch(root() + "/A", {"a1"});

    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    const Config migrated = load();
    EXPECT_FALSE(migrated.hasWorkspace("_blank"));
    EXPECT_TRUE(migrated.hasWorkspace(Config::blankWorkspaceName));
    EXPECT_EQ(migrated.activeWorkspace, Config::blankWorkspaceName);
    EXPECT_EQ(migrated.lastExpandedWorkspace, Config::blankWorkspaceName);
    EXPECT_FALSE(QFileInfo::exists(root() + "/_blank"));
    EXPECT_TRUE(QFile::exists(root() + '/' + Config::blankWorkspaceName + "/left.txt"));
    EXPECT_TRUE(alerts.shown.empty());
}

// With startMinimized set, two seconds after start the blank desktop is active and Work is
// remembered as last expanded. Work's item has gone to its folder.
TEST_F(Launch, StartMinimizedCollapsesToTheBlankDesktopAndRemembersTheActiveOne)
{
    Config config = layOut({{"Work", {"w1"}}});
    config.settings.startMinimized = true;
    save(config);
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    scheduler.advance(2);
    const Config after = load();
    EXPECT_EQ(after.activeWorkspace, Config::blankWorkspaceName);
    EXPECT_EQ(after.lastExpandedWorkspace, QString("Work"));
    EXPECT_EQ(entries(root() + "/Work"), QStringList{"w1"});
    EXPECT_TRUE(entries(desktop()).isEmpty());
    EXPECT_TRUE(alerts.shown.empty()); // no first-switch note for the start-up collapse
}

// A read-only session with a pending journal touches nothing. The half-moved items stay, and the
// journal, the blank folder's contents and the document's bytes are kept.
TEST_F(Launch, AReadOnlySessionLeavesAPendingSwitchAndTheBlankFolderAlone)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // a2 is moved by hand so that the files look like a switch stopped midway.
    QFile::rename(desktop() + "/a2", root() + "/A/a2");
    store().saveJournal(Journal{"A", "B", {"a1", "a2"}, {"b1"}});
    touch(root() + "/" + Config::blankWorkspaceName, {"h1"});
    QByteArray text = configBytes();
    text.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
    writeFile(paths().config(), text);

    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_TRUE(alone.session.readOnly());
    // Nothing moves that the document could not record.
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    EXPECT_EQ(entries(root() + "/A"), QStringList{"a2"});
    EXPECT_EQ(entries(root() + "/B"), QStringList{"b1"});
    EXPECT_EQ(entries(root() + "/" + Config::blankWorkspaceName), QStringList{"h1"});
    EXPECT_TRUE(QFileInfo::exists(paths().journal()));
    EXPECT_EQ(configBytes(), text);
    EXPECT_EQ(alerts.shown.size(), 1u); // only the newer-version alert
}

// The journal names a switch from A to B. Recovery puts a1 with a2 in A's folder and b1 on the
// Desktop, deletes the journal and records B as active.
TEST_F(Launch, AnInterruptedSwitchIsFinishedFromItsJournal)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // The crash came after a2 had left: a1 is still on the Desktop, b1 still in its folder.
    QFile::rename(desktop() + "/a2", root() + "/A/a2");
    store().saveJournal(Journal{"A", "B", {"a1", "a2"}, {"b1"}});
    test::LaunchCoordinatorAlone alone(*this);
    LogCapture log;
    alone.coordinator.start();
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    EXPECT_EQ(entries(root() + "/A"), (QStringList{"a1", "a2"}));
    EXPECT_FALSE(QFileInfo::exists(paths().journal()));
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(log.count(u"crash-recovery journal found — finishing the interrupted swap"_qs), 1);
    EXPECT_EQ(log.count(u"crash recovery complete"_qs), 1);
}

// config.json removed after an interrupted switch, as the alert advises: the desktop folders found
// become desktops with their items (never the archive), the Desktop's items are the desktop the
// journal left, and the journal completes onto the records: every desktop can be switched to.
TEST_F(Launch, AStartWithoutADocumentAdoptsTheDesktopFoldersAndFinishesTheJournalOntoThem)
{
    touch(desktop(), {"d1"});
    touch(root() + "/Default", {"d2"});
    touch(root() + "/Work", {"w1", "w2"});
    touch(root() + "/Play", {"p1"});
    touch(root() + "/Archive/Old-2026-01-05", {"o1"});
    // The store folder must exist before saveJournal can write into it.
    QDir().mkpath(paths().store());
    store().saveJournal(Journal{"Default", "Work", {"d1", "d2"}, {"w1", "w2"}});
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    Config after = load();
    QStringList names;
    for (const Workspace &w : after.workspaces)
        names << w.name + ':' + w.files.join(',');
    // Adopted desktops are in name order with the blank one last, and Archive is not among them.
    // Default's record lists d1 from the Desktop and d2 from its folder, while the journal's
    // completion leaves Work's items on the Desktop.
    EXPECT_EQ(names, (QStringList{"Default:d1,d2", "Play:p1", "Work:w1,w2", Config::blankWorkspaceName + ':'}));
    EXPECT_EQ(after.activeWorkspace, "Work");
    EXPECT_EQ(entries(desktop()), (QStringList{"w1", "w2"}));
}

TEST_F(Launch, DueTimersWaitWhileAJournalIsPending)
{
    // Two cases, each on its own temporary home, so the pending case does not see the first case's
    // archive.
    for (const bool pending : {false, true}) {
        test::TempHome caseHome;
        // paths(), root() and desktop() now resolve under this case's home.
        pathsOverride = Paths::forHome(caseHome.path());
        Config config = layOut({{"A", {}}, {"Temp", {"t1"}}});
        config.workspace("Temp")->type = WorkspaceType::temporary;
        config.workspace("Temp")->timer = ArchiveTimer{ArchiveTimerMode::idle, 1};
        // The last activity lies far enough back that, with no journal, the timer archives Temp at
        // launch, as the first case checks.
        config.workspace("Temp")->lastActiveAt = dateNow() - 10 * 86400;
        save(config);
        if (pending)
            writeFile(paths().journal(), "{not json");
        AppController controller(environment());
        controller.applicationDidFinishLaunching();
        const Config after = load();
        // With an unreadable journal, Temp stays active and t1 stays in its folder.
        EXPECT_EQ(after.workspace("Temp")->state == WorkspaceState::active, pending);
        EXPECT_EQ(QFile::exists(root() + "/Temp/t1"), pending);
        // The recovery failure is the one alert.
        EXPECT_EQ(alerts.shown.size(), pending ? 1u : 0u);
        alerts.shown.clear();
    }
}

TEST_F(Launch, ABootstrapErrorIsShownOnceAndTheLaunchGoesOn)
{
    QDir().mkpath(paths().store());
    // activeWorkspace holds a number where a string is decoded, so reading the document fails.
    writeFile(paths().config(), "{\"activeWorkspace\": 12}");
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Something went wrong");
    EXPECT_TRUE(alerts.shown[0].informativeText.startsWith(u"Quorvane can't read its document (config.json in the \u201C.store\u201D folder of "
                                                           u"\u201CQuorVane Desktops\u201D): Expected to decode String for key activeWorkspace"_qs))
        << alerts.shown[0].informativeText.toStdString();
    // The alert gives the decode error but no "switch again" advice, as this is not a failed
    // switch.
    EXPECT_FALSE(alerts.shown[0].informativeText.contains(u"switch again"_qs));
    EXPECT_TRUE(launched(*status));
    // The launch goes on with the default document's menu, and the unreadable file is left byte
    // for byte.
    EXPECT_EQ(alone.statusMenu.model().titles().size(), 8); // the default document's menu, no update check
    EXPECT_EQ(readFile(paths().config()), "{\"activeWorkspace\": 12}");
}

TEST_F(Launch, ArchivedDesktopsGetNoFolderAtStartUp)
{
    Config config = layOut({{"A", {}}});
    Workspace old = Workspace::make("Old");
    old.state = WorkspaceState::archivedUnsorted;
    old.archiveLocation = root() + "/Archive/Old";
    // Inserting before end() - 1 keeps the last record last.
    config.workspaces.insert(config.workspaces.end() - 1, old);
    save(config);
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_FALSE(QFileInfo::exists(root() + "/Old"));
    EXPECT_TRUE(QFileInfo(root() + "/A").isDir());
}

// A folder for "Back" under root() while its record still says archived is read as a finished
// restore. The record is completed and the file is kept. Away, whose archive folder exists, stays
// archived. Folders whose names only look like the application's hidden copies are left with their
// contents.
TEST_F(Launch, ARestoreStoppedBeforeItsRecordIsCompletedAndLookAlikesOfCopiesStay)
{
    // "Back" was moved home from its archive and the process died before the record said so;
    // "Away" is still archived where its record says.
    Config config = layOut({{"A", {}}});
    // Both records point into defaultArchiveRoot, but only Away's folder is made there.
    for (const QString &name : {QStringLiteral("Back"), QStringLiteral("Away")}) {
        Workspace w = Workspace::make(name);
        w.state = WorkspaceState::archivedUnsorted;
        w.archiveLocation = paths().defaultArchiveRoot() + '/' + name + "-2026-01-05";
        config.workspaces.insert(config.workspaces.end() - 1, w);
    }
    save(config);
    touch(root() + "/Back", {"b1.txt"});
    touch(paths().defaultArchiveRoot() + "/Away-2026-01-05", {"a1.txt"});
    // A hidden copy an older build left without a record in the store, and a user's folder of
    // such a name: neither is the application's to remove.
    touch(root() + "/.quorvane-copy-0a1b2c3d-Away", {"source"});
    touch(root() + "/.quorvane-copy-0a1b2c3d-Away/item", {"a1.txt"});
    touch(root() + "/.quorvane-copy-stray", {"mine.txt"});
    touch(root() + "/A/.quorvane-copy-mine", {"mine.txt"});
    touch(paths().defaultArchiveRoot() + "/.quorvane-copy-photos", {"photo.jpg"});

    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    const Config after = load();
    EXPECT_EQ(after.workspace("Back")->state, WorkspaceState::active);
    EXPECT_FALSE(after.workspace("Back")->archiveLocation);
    EXPECT_EQ(readFile(root() + "/Back/b1.txt"), "b1.txt");
    EXPECT_EQ(after.workspace("Away")->state, WorkspaceState::archivedUnsorted);
    EXPECT_EQ(readFile(root() + "/.quorvane-copy-0a1b2c3d-Away/item/a1.txt"), "a1.txt");
    EXPECT_EQ(readFile(root() + "/.quorvane-copy-stray/mine.txt"), "mine.txt");
    EXPECT_EQ(readFile(root() + "/A/.quorvane-copy-mine/mine.txt"), "mine.txt");
    EXPECT_EQ(readFile(paths().defaultArchiveRoot() + "/.quorvane-copy-photos/photo.jpg"), "photo.jpg");
    EXPECT_EQ(readFile(paths().defaultArchiveRoot() + "/Away-2026-01-05/a1.txt"), "a1.txt");
}

TEST_F(Launch, ADesktopThatIsTheHomeFolderIsRefusedWithOneAlertAndNothingMoves)
{
    // The Desktop path and the home path are the same folder.
    pathsOverride = Paths(home.path(), home.path());
    touch(home.path(), {"letter.txt", "photo.png"});
    const QStringList before = entries(home.path());
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Quorvane can't use this Desktop folder");
    // The home folder's entries are as before, no desktops folder is made, and the status item
    // still shows.
    EXPECT_EQ(entries(home.path()), before);
    EXPECT_FALSE(QFileInfo::exists(root()));
    EXPECT_TRUE(launched(*status));
}

namespace {

// Every entry below the folder with its bytes (folders as names only), for "touched nothing".
QByteArray wholeTree(const QString &folder)
{
    QByteArray out;
    // Hidden and system entries are included, so the store's dotted files are compared too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.append(it.next());
    // Sorting makes the text independent of the order QDirIterator walks in.
    paths.sort();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Folders end in "/", and files get "=" followed by their bytes.
        out += path.toUtf8() + (info.isDir() ? QByteArray("/") : '=' + readFile(path)) + '\n';
    }
    return out;
}

} // namespace

// A file where the store folder should be makes creating the lock's folder fail with ENOTDIR. The
// result is one alert carrying that error's text and one termination, not the already-running
// alert.
TEST_F(Launch, ADesktopsFolderThatCantBeWrittenIsSaidSoNotTakenForAnotherInstance)
{
    // The lock's folder cannot be made (a file stands in its place; permissions do not stop
    // the superuser that tests may run as).
    writeFile(paths().store(), "not a folder");
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_EQ(terminations, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.back().message, "Quorvane can't write to its desktops folder");
    EXPECT_TRUE(alerts.shown.back().informativeText.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << alerts.shown.back().informativeText.toStdString();
    EXPECT_FALSE(launched(*status));
}

TEST_F(Launch, ASecondProcessOnTheSameDesktopsFolderShowsOneAlertTouchesNothingAndQuits)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    AppController first(environment());
    first.applicationDidFinishLaunching();
    ASSERT_TRUE(launched(*status));
    const QByteArray before = wholeTree(home.path());
    const std::size_t alertsBefore = alerts.shown.size();

    // Another identity, or another runtime folder: the identity-based hand-over sees nobody.
    test::FakeRunningInstances elsewhere;
    AppEnvironment env = environment();
    env.instances = &elsewhere;
    auto secondStatus = std::make_shared<test::FakeStatusItem>();
    // A separate status item, so the second controller's visibility is read apart from the
    // first's.
    env.makeStatusItem = [secondStatus] { return secondStatus; };
    AppController second(env);
    second.applicationDidFinishLaunching();
    EXPECT_EQ(terminations, 1);
    ASSERT_EQ(alerts.shown.size(), alertsBefore + 1);
    EXPECT_EQ(alerts.shown.back().message, "Quorvane is already running");
    EXPECT_FALSE(secondStatus->visible);
    // Even a switch request on the refused controller leaves every byte under home as it was.
    second.request(intent::SwitchTo{"B"});
    const QByteArray after = wholeTree(home.path());
    EXPECT_EQ(after, before) << before.toStdString() << "\n---\n"
                             << after.toStdString();

    // The first one still works.
    first.request(intent::SwitchTo{"B"});
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
}

TEST_F(Launch, ANewerDocumentIsNeverReplacedAndNothingIsCreated)
{
    QDir().mkpath(paths().store());
    // A document with schemaVersion 99, far beyond this build, with one desktop.
    const QByteArray text = R"({"schemaVersion":99,"activeWorkspace":"Later","desktopSets":[{"name":"Later"}]})";
    writeFile(paths().config(), text);
    touch(desktop(), {"d1"});
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_TRUE(alone.session.readOnly());
    EXPECT_EQ(configBytes(), text);
    // Only .store exists under root(): no desktop folders, blank folder or .hidden are created.
    EXPECT_EQ(QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{".store"});
    EXPECT_EQ(entries(desktop()), QStringList{"d1"});
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(Launch, ADocumentWithoutDesktopsGetsTheFirstRunRecordsAndKeepsEverythingElse)
{
    // A document with settings but no desktops: the first run's two records are added and the
    // other fields are kept.
    Config config;
    config.settings.moveGapMs = 77;
    config.settings.pinnedFolders = {"Pinned"};
    config.lastExpandedWorkspace = "Somewhere";
    save(config);
    touch(desktop(), {"d1"});
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    const Config after = load();
    ASSERT_EQ(after.workspaces.size(), 2u);
    EXPECT_EQ(after.workspaces[0].name, "Default");
    EXPECT_EQ(after.workspaces[0].files, QStringList{"d1"});
    EXPECT_EQ(after.activeWorkspace, "Default");
    EXPECT_EQ(after.settings.moveGapMs, 77);
    EXPECT_EQ(after.settings.pinnedFolders, QStringList{"Pinned"});
    EXPECT_EQ(after.lastExpandedWorkspace, QString("Somewhere"));
}

TEST_F(Launch, ARecoveryThatLeavesAnItemNamesItInOneAlert)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    // An interrupted switch whose item a1 meets another of its name in A's folder.
    writeFile(root() + "/A/a1", "another a1");
    store().saveJournal(Journal{"A", "B", {"a1", "a2"}, {"b1"}});
    test::LaunchCoordinatorAlone alone(*this);
    alone.coordinator.start();
    EXPECT_FALSE(QFileInfo::exists(paths().journal()));
    // a1 stays on the Desktop beside b1, the journal is still removed, and a single alert names
    // a1.
    EXPECT_EQ(entries(desktop()), (QStringList{"a1", "b1"}));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201Ca1\u201D stayed where it was"_qs);
}

TEST_F(Launch, ABackgroundACrashLeftKeptComesBackAndQuittingPutsTheUsersBack)
{
    // Default has no cue and Sea fills the background with a color.
    Config config = layOut({{"Default", {"a.txt"}}, {"Sea", {}}});
    config.workspaces[1].cue = DesktopCue(true, DesktopCue::Fill::color("#336699"), 1.0, false, false);
    save(config);
    auto host = std::make_shared<test::FakeBackgroundHost>();
    const QVariantMap users{{"picture", "/home/me/mine.jpg"}};
    host->settings = users;
    // A red background is shown before any controller exists, replacing the user's picture.
    DesktopBackground(paths(), [host] { return host; }).show(DesktopCue::Fill::color("#FF0000")); // then a crash

    AppEnvironment env = environment();
    env.backgroundHost = [host] { return host; };
    {
        AppController controller(env);
        controller.applicationDidFinishLaunching();
        // The launch gives back the user's picture, and no ledger.json is left in the store.
        EXPECT_EQ(host->settings, users); // Default has no cue
        EXPECT_FALSE(QFileInfo::exists(paths().store() + "/ledger.json"));
        controller.request(intent::SwitchTo{"Sea"});
        EXPECT_EQ(host->settings.value("color"), "#336699");
        // Switching to Sea sets its color on the host and shows no cue bands.
        EXPECT_TRUE(test::shownCueBands().empty());
    }
    // When the controller goes out of scope, the user's settings are back.
    EXPECT_EQ(host->settings, users);
}

TEST_F(Launch, ALookACrashLeftBorrowedComesBackAndQuittingGivesTheUsersBack)
{
    Config config = layOut({{"Default", {"a.txt"}}, {"Night", {}}});
    config.workspaces[1].preferredAppearance = AppearanceMode::dark;
    save(config);
    session.dark = true;
    // users false marks the dark session as not being the user's own choice.
    session.users = false; // a process before this one turned the session dark, then crashed
    {
        AppController controller(environment());
        controller.applicationDidFinishLaunching();
        // Default follows the system, so the launch gives the user back their own light mode.
        EXPECT_FALSE(session.dark); // Default follows the system: the user's own mode
        controller.request(intent::SwitchTo{"Night"});
        EXPECT_TRUE(session.dark);
    }
    EXPECT_FALSE(session.dark); // quitting gives it back

    // Started again on the dark desktop: the user's mode comes back, then the desktop's.
    config = load();
    ASSERT_EQ(config.activeWorkspace, "Night");
    session.dark = true;
    session.users = false;
    // changes is cleared so that the check below sees only this launch: first the user's mode,
    // then Night's dark.
    session.changes.clear();
    {
        AppController controller(environment());
        controller.applicationDidFinishLaunching();
        EXPECT_TRUE(session.dark);
        EXPECT_EQ(session.changes, (std::vector<bool>{false, true}));
    }
    EXPECT_FALSE(session.dark);
}
