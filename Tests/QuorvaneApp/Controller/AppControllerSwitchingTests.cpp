/*
 * Tests of switching between desktops (workspaces): files moving between `~/Desktop` and the
 * per-desktop folders under the store root, the saved document and journal, log lines, and alert
 * wording. The tests drive either a full `AppController` or the harness's
 * `SwitchCoordinatorAlone`, and they check results from the fake harness services. `alerts.shown`
 * records every alert, `alerts.answers` queues button choices and `alerts.whileShown` runs while
 * an alert is up, so a test can re-enter the controller mid-alert. `scheduler.advance` runs timed
 * work such as the first-switch note and the tool tip's catch-up polling. Other tests cover the
 * appearance override, sweeps, the status menu and the carousel.
 */
#include "Controller/ControllerHarness.h"
#include "Controller/SwitchCoordinatorHarness.h"
#include "DecodeError.h"
#include "IoError.h"
#include "Shared/Theme.h"
#include "StoreError.h"
#include "SurfaceError.h"
#include "SwapError.h"
#include "UnrecordedSwitch.h"
#include "Wait.h"
#include "Windows/AlertPresenter.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>

#include <map>
#include <string>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using quorvane::test::LogCapture;

namespace {

// The fixture adds nothing to the controller harness; every test below uses its services directly.
struct Switching : test::ControllerHarness {};

} // namespace

TEST_F(Switching, ASwitchMovesTheFilesLogsAndStampsTheNewDesktop)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}});
    test::SwitchCoordinatorAlone controller(*this);
    // The spies count the coordinator's signals, which the tests below expect exactly once each
    // for one switch.
    QSignalSpy began(&controller.switching, &SwitchCoordinator::began);
    QSignalSpy ended(&controller.switching, &SwitchCoordinator::ended);
    QSignalSpy refresh(&controller.switching, &SwitchCoordinator::refresh);
    LogCapture log;
    // Taken before the request so the visit stamp can be checked as no earlier than the switch.
    const Date before = dateNow();
    // The request completes before it returns: everything below is checked without advancing the
    // scheduler.
    controller.request(intent::SwitchTo{"B"});

    // A's two items go into A's folder and B's one item comes out onto the Desktop.
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    EXPECT_EQ(entries(root() + "/A"), (QStringList{"a1", "a2"}));
    const Config config = load();
    EXPECT_EQ(config.activeWorkspace, "B");
    ASSERT_TRUE(config.workspace("B")->lastActiveAt.has_value());
    EXPECT_GE(*config.workspace("B")->lastActiveAt, before);
    // A is kept as the previous desktop, the target of a later `intent::Last`.
    EXPECT_EQ(controller.session.previous(), QString("A"));
    EXPECT_FALSE(controller.session.swapping());
    // The Desktop watcher paused as it began and resumes as it ends.
    EXPECT_EQ(began.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    // The log line is matched whole, with its duration and its count of pinned-name skips.
    EXPECT_EQ(log.count(u"switched A → B in 0ms, 0 pinned-name skips"_qs), 1);
    EXPECT_TRUE(alerts.shown.empty());
    // The menu is told to show the new state.
    EXPECT_EQ(refresh.count(), 1);
}

// The document is written by the engine only, once (the visit stamp rides on that save), and a
// document another writer replaced between two switches is the one the next switch starts from.
TEST_F(Switching, ASwitchWritesOnlyTheEnginesSavesAndTheNextSeesADocumentChangedOnDisk)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    // Marking the note as already shown leaves the switch no note flag to save.
    config.settings.shownFirstSwitchNote = true;
    save(config);
    AppController controller(environment());
    // The watch counts files moved into the store directory, which is how each replacement of a
    // document shows up.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(paths().store()).constData(), IN_MOVED_TO), 0);
    const Date before = dateNow();
    controller.request(intent::SwitchTo{"B"});
    // Five seconds lets any delayed save happen before the events are read.
    scheduler.advance(5);
    std::map<std::string, int> replaced;
    alignas(inotify_event) char buffer[4096];
    // The descriptor is non-blocking, so the loop drains every queued event and ends when `read`
    // fails for lack of more.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // An event without a name is counted under the empty string, which would break the
            // comparison below.
            ++replaced[event->len ? event->name : ""];
            // Each record is the fixed header followed by `len` bytes of name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // Exactly one replacement each of the document and the journal: no other component saved
    // during the switch.
    EXPECT_EQ(replaced, (std::map<std::string, int>{{"config.json", 1}, {"journal.json", 1}}));
    ASSERT_TRUE(load().workspace("B")->lastActiveAt.has_value());
    EXPECT_GE(*load().workspace("B")->lastActiveAt, before);

    config = load();
    Workspace c = Workspace::make("C");
    c.files = {"c1"};
    config.workspaces.push_back(c);
    touch(root() + "/C", {"c1"});
    // Without this document being read afresh, the switch to C would not find C at all.
    store().saveConfig(config); // at once: the file's times may still be those of the switch's save
    controller.request(intent::SwitchTo{"C"});
    EXPECT_EQ(entries(desktop()), QStringList{"c1"});
    // B's item goes back into B's folder, so the switch used the document that names C and still
    // holds B.
    EXPECT_EQ(entries(root() + "/B"), QStringList{"b1"});
    EXPECT_EQ(load().activeWorkspace, "C");
}

TEST_F(Switching, ARequestForTheActiveDesktopOrInAReadOnlySessionDoesNothingAtAll)
{
    // The same checks run once for a request to the active desktop and once in a session whose
    // document is newer than the application.
    for (const bool readOnly : {false, true}) {
        layOut({{"A", {"a1"}}, {"B", {"b1"}}});
        if (readOnly)
            markNewer();
        AppController controller(environment());
        if (readOnly) {
            controller.applicationDidFinishLaunching(); // the launch finds the newer document, and says so
            ASSERT_FALSE(alerts.shown.empty());
            alerts.shown.clear();
        }
        // The stored bytes are compared after the request: not even a visit stamp or note flag may
        // be written.
        const QByteArray stored = configBytes();
        const QList<QAction *> menuItems = controller.statusMenu().menu().actions();
        LogCapture log;
        // In the ordinary pass A is already active; in the read-only pass B would be a real switch
        // if the session allowed it.
        controller.request(intent::SwitchTo{readOnly ? "B" : "A"});
        scheduler.advance(5);
        EXPECT_EQ(configBytes(), stored); // no stamp, no note flag
        EXPECT_EQ(entries(desktop()), QStringList{"a1"});
        // Declined when taken: for a read-only session with its reason.
        const QStringList said = log.lines.filter(QStringLiteral("switch to "));
        if (readOnly) {
            EXPECT_EQ(said, QStringList{"switch to B: nothing can be switched: the desktops' document is from a newer version of Quorvane"});
        }
        // Any other log line would make the counts differ; the join prints what was logged.
        EXPECT_EQ(log.lines.size(), said.size()) << log.lines.join('\n').toStdString();
        EXPECT_TRUE(alerts.shown.empty());
        // The same `QAction` pointers show the menu was not rebuilt.
        EXPECT_EQ(controller.statusMenu().menu().actions(), menuItems); // not rebuilt
        // No switch happened, so there is no desktop to go back to.
        controller.request(intent::Last{});
        EXPECT_EQ(entries(desktop()), QStringList{"a1"});
        EXPECT_EQ(load().activeWorkspace, "A");
    }
}

// A document a newer version wrote meanwhile refuses a request with its reason, never "switching".
TEST_F(Switching, ADocumentTurnedNewerWhileRunningRefusesEverySwitchWithItsReason)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    AppController controller(environment());
    // The document turns newer only after the controller exists, so the refusal comes from reading
    // it at request time.
    markNewer();
    // `answerFirst` makes the request return its answer, whose words give the reason and never say
    // a switch is under way.
    EXPECT_EQ(controller.request(intent::SwitchTo{"B"}, RequestGate::Arrival::answerFirst).words,
              "nothing can be switched: the desktops' document is from a newer version of Quorvane");
}

TEST_F(Switching, AnEngineErrorGivesOneAlertAndStillDoesTheBookkeeping)
{
    layOut({{"A", {"a1"}}, {"Nowhere", {}}});
    test::SwitchCoordinatorAlone controller(*this);
    LogCapture log;
    // The harness helper makes the switch to "Nowhere" fail in the engine.
    failNextSwitch(controller, "Nowhere");
    // Five seconds is well past the one-second delay the first-switch note would otherwise have.
    scheduler.advance(5); // no first-switch note follows a failed switch

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Something went wrong");
    EXPECT_TRUE(alerts.shown[0].informativeText.contains("Nowhere"));
    // No buttons listed means the alert shows only its default button.
    EXPECT_TRUE(alerts.shown[0].buttons.isEmpty()); // the single default "OK"
    EXPECT_EQ(log.count("surfaced to the user: " + alerts.shown[0].informativeText), 1);
    // A failed switch is logged as failed, with its error and what it left; never as "switched".
    EXPECT_EQ(log.countStartingWith(u"switched "_qs), 0);
    const QStringList failed = log.lines.filter(u"switch A → Nowhere failed after 0ms: "_qs);
    // The failure line must give what the switch left: nothing moved and A still active.
    EXPECT_TRUE(failed.size() == 1 && failed[0].endsWith(u"; nothing moved; \u201CA\u201D is still active"_qs)) << log.lines.join('\n').toStdString();
    const Config config = load();
    EXPECT_EQ(config.activeWorkspace, "A");
    // A is still stamped as visited, although the switch failed.
    EXPECT_TRUE(config.workspace("A")->lastActiveAt.has_value());
    EXPECT_FALSE(config.settings.shownFirstSwitchNote);
    EXPECT_EQ(controller.session.previous(), QString("A"));
    EXPECT_FALSE(controller.session.swapping());
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
}

TEST_F(Switching, ASwitchAskedForDuringAnotherOnesAlertLeavesTheOuterOneBusy)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"Nowhere", {}}});
    test::SwitchCoordinatorAlone controller(*this);
    bool busyAfterInner = false;
    // During the failure alert, a second request arrives while the first switch has not finished.
    alerts.whileShown = [&] {
        controller.request(intent::SwitchTo{"B"});
        busyAfterInner = controller.session.swapping();
    };
    failNextSwitch(controller, "Nowhere");
    // The inner request did not run the switch at once; the outer one stayed busy throughout the
    // alert.
    EXPECT_TRUE(busyAfterInner); // the outer switch was still running
    EXPECT_EQ(load().activeWorkspace, "A");
    // The request that waited is taken from the event loop, once the outer switch has ended.
    controller.settle();
    EXPECT_FALSE(controller.session.swapping());
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
}

TEST_F(Switching, PresentWordsTheAlertByTheErrorsKind)
{
    test::SwitchCoordinatorAlone controller(*this);
    // The alerts are checked by index, in the order the four errors are presented here.
    controller.switching.present(SwapError::crossVolumeStore());
    controller.switching.present(StoreError::configNewerThanApp(3));
    controller.switching.present(SwapError::desktopMissing());
    controller.switching.present(SwapError::folderOutOfBounds("Work"));
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[2].message, "The Desktop folder is missing");
    EXPECT_TRUE(alerts.shown[2].informativeText.contains(desktop()));
    EXPECT_EQ(alerts.shown[3].message, u"Quorvane won't use the folder of \u201CWork\u201D"_qs);
    EXPECT_EQ(alerts.shown[0].message, "Store is on another volume");
    EXPECT_EQ(alerts.shown[0].informativeText,
              "Quorvane only runs when the workspace store and ~/Desktop are on the same disk.");
    EXPECT_EQ(alerts.shown[1].message, "Something went wrong");
    // A store error's own description becomes the informative text verbatim.
    EXPECT_EQ(alerts.shown[1].informativeText, StoreError::configNewerThanApp(3).description());
    EXPECT_EQ(alerts.shown[1].style, AlertStyle::warning);

    // A failed move: the paths stay in the log, the alert names the item.
    controller.switching.present(SurfaceError(ENOTDIR, "cannot move \"" + root() + "/Work/w1.txt\": Not a directory",
                                              u"Quorvane couldn't move \u201Cw1.txt\u201D: Not a directory."_qs));
    ASSERT_EQ(alerts.shown.size(), 5u);
    EXPECT_EQ(alerts.shown[4].informativeText, u"Quorvane couldn't move \u201Cw1.txt\u201D: Not a directory."_qs);
}

// The decoder's and the system's words go to the log; the alert says what happened to the
// desktops, and after a switch whose record failed, where the items are.
TEST_F(Switching, PresentKeepsTheDecodersAndTheSystemsWordsInTheLog)
{
    test::SwitchCoordinatorAlone controller(*this);
    LogCapture log;
    controller.switching.present(DecodeError("No value associated with key activeWorkspace"));
    controller.switching.present(IoError(EINVAL, "cannot read " + paths().config()));
    // The exception is thrown and caught only to obtain an exception pointer as the cause inside
    // `UnrecordedSwitch`.
    try {
        throw StoreError::configNewerThanApp(2);
    } catch (...) {
        controller.switching.present(UnrecordedSwitch("Work", "Home", std::current_exception()));
    }
    ASSERT_EQ(alerts.shown.size(), 3u);
    for (const Alert &alert : alerts.shown) {
        // None of the decoder's or the system's raw phrases may reach any alert's text.
        for (const char *raw : {"No value associated", "Invalid argument", "cannot read", "nothing has been changed"})
            EXPECT_FALSE(alert.informativeText.contains(raw)) << alert.informativeText.toStdString();
    }
    EXPECT_TRUE(alerts.shown[0].informativeText.contains("journal.json")); // the document itself reads
    EXPECT_TRUE(alerts.shown[1].informativeText.contains(u"couldn't read or write its records"_qs));
    EXPECT_EQ(alerts.shown[2].message, u"The switch to \u201CHome\u201D isn't recorded yet"_qs);
    // The unrecorded switch's alert says where each desktop's items are now, then adds the cause's
    // reason.
    EXPECT_TRUE(alerts.shown[2].informativeText.startsWith(u"The items of \u201CWork\u201D are in its folder"_qs));
    EXPECT_TRUE(alerts.shown[2].informativeText.contains(u"the items of \u201CHome\u201D are on the Desktop"_qs));
    EXPECT_TRUE(alerts.shown[2].informativeText.contains("newer version"));
    // The raw texts appear in the log, once each, as what was surfaced.
    EXPECT_EQ(log.countStartingWith("surfaced to the user: No value associated with key activeWorkspace"), 1);
    EXPECT_EQ(log.countStartingWith("surfaced to the user: cannot read"), 1);
}

TEST_F(Switching, TheFirstSwitchNoteComesOnceASecondAfterAUserSwitch)
{
    layOut({{"A", {"a1"}}, {"B", {}}});
    test::SwitchCoordinatorAlone controller(*this);
    controller.request(intent::SwitchTo{"B"});
    // The note flag is saved with the switch itself, before the note appears.
    EXPECT_TRUE(load().settings.shownFirstSwitchNote);
    // At 0.99 seconds the note is not up yet; the next hundredth reaches the one-second mark.
    scheduler.advance(0.99);
    EXPECT_TRUE(alerts.shown.empty());
    // Answer index 1 chooses the second button, "Show Me the Folder", which opens the store root.
    alerts.answers = {1};
    scheduler.advance(0.01);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Your files aren't gone!");
    EXPECT_EQ(alerts.shown[0].informativeText,
              u"We moved \u201CA\u201D into your desktops folder. Check it out, or try switching back!"_qs);
    EXPECT_EQ(alerts.shown[0].buttons, (QStringList{"OK", "Show Me the Folder"}));
    EXPECT_FALSE(alerts.shown[0].modal) << "the icon's wheel goes on while the note is up";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(root()));

    // The flag is set, so the switch back shows no note even after two seconds.
    controller.request(intent::SwitchTo{"A"});
    scheduler.advance(2);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// The note's alert serves events: a quit that ends the controller meanwhile leaves nothing to
// act on when the answer comes.
TEST_F(Switching, TheFirstSwitchNoteOutlivedByItsControllerActsOnNothing)
{
    layOut({{"A", {"a1"}}, {"B", {}}});
    // Held by pointer so the alert callback can destroy the controller while the note is up.
    auto controller = std::make_unique<test::SwitchCoordinatorAlone>(*this);
    controller->request(intent::SwitchTo{"B"});
    alerts.answers = {1}; // "Show Me the Folder"
    // Destroying the controller from inside the alert is the quit that happens while the note
    // waits for an answer.
    alerts.whileShown = [&] { controller.reset(); };
    scheduler.advance(1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(controller, nullptr);
    // The queued answer would open the folder, yet with the controller gone nothing is opened.
    EXPECT_TRUE(opened.empty());
}

TEST_F(Switching, NoFirstSwitchNoteLeavingTheBlankDesktopOrForTheStartUpCollapse)
{
    layOut({{"A", {"a1"}}, {"B", {}}});
    test::SwitchCoordinatorAlone controller(*this);
    // The first request moves A's item into A's folder and leaves the Blank desktop active; the
    // switch to B then leaves the Blank desktop.
    controller.request(intent::SwitchTo{Config::blankWorkspaceName, false});
    controller.request(intent::SwitchTo{"B"});
    scheduler.advance(2);
    EXPECT_TRUE(alerts.shown.empty());
    // Neither request shows the note or saves its flag.
    EXPECT_FALSE(load().settings.shownFirstSwitchNote);
    EXPECT_EQ(entries(root() + "/A"), QStringList{"a1"});
}

TEST_F(Switching, HeldBackNamesAreReportedInTheSingularOrWithTheirCount)
{
    layOut({{"A", {}}, {"B", {"Notes"}}, {"C", {"Notes", "Tax"}}});
    // Both names are pinned folders on the Desktop, so B's "Notes" and C's "Notes" and "Tax"
    // cannot come out.
    touch(desktop(), {"Notes", "Tax"});
    Config config = load();
    config.settings.pinnedFolders = {"Notes", "Tax"};
    save(config);
    test::SwitchCoordinatorAlone controller(*this);
    controller.request(intent::SwitchTo{"B"});
    controller.request(intent::SwitchTo{"C"});
    // One alert per switch: the first names the single item, the second gives the count of two.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201CNotes\u201D stayed in its desktop's folder"_qs);
    EXPECT_EQ(alerts.shown[0].informativeText,
              u"A pinned folder on the Desktop has the same name, so Quorvane didn't bring it out — nothing was moved or "
              u"overwritten. Rename one of the two, or unpin the folder, and switch again."_qs);
    EXPECT_EQ(alerts.shown[1].message, "2 items stayed in their desktop's folder");
    EXPECT_TRUE(alerts.shown[1].informativeText.contains("didn't bring them out"));
}

TEST_F(Switching, ItemsThatStayedAreNamedInOneAlert)
{
    test::SwitchCoordinatorAlone controller(*this);
    // Called directly: one name gives the singular title, two names give a count and list each
    // name on its own line after a blank line.
    controller.switching.noteStayedBehind({"Locked"});
    controller.switching.noteStayedBehind({"Locked", "Taken"});
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201CLocked\u201D stayed where it was"_qs);
    EXPECT_TRUE(alerts.shown[0].informativeText.contains(u"nothing was moved or overwritten"_qs));
    EXPECT_EQ(alerts.shown[1].message, "2 items stayed where they were");
    EXPECT_TRUE(alerts.shown[1].informativeText.endsWith("\n\nLocked\nTaken"));
}

TEST_F(Switching, AFolderThatCannotLeaveStaysOnTheDesktopAndTheSwitchCompletes)
{
    // The superuser ignores the mode set below, so the folder would move and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for the superuser";
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    QDir().mkpath(desktop() + "/locked");
    // Mode 0555 leaves the folder without write permission, so it cannot be moved into another
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(desktop() + "/locked").constData(), 0555), 0);
    test::SwitchCoordinatorAlone controller(*this);
    LogCapture log;
    controller.request(intent::SwitchTo{"B"});
    ::chmod(QFile::encodeName(desktop() + "/locked").constData(), 0755);
    EXPECT_EQ(entries(desktop()), (QStringList{"b1", "locked"}));
    EXPECT_EQ(entries(root() + "/A"), QStringList{"a1"});
    EXPECT_EQ(load().activeWorkspace, "B");
    // The switch still completes: B is active and the journal is gone.
    EXPECT_FALSE(QFileInfo::exists(paths().journal()));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201Clocked\u201D stayed where it was"_qs);
    EXPECT_EQ(log.countStartingWith(u"switched A → B"_qs), 1);
}

// An item whose name the left desktop's folder holds is not left silently: the switch says it
// stayed, in its alert and its log, each time, and the document keeps it its own desktop's; the
// switch back leaves the folder's item of that name where it is.
TEST_F(Switching, AnItemWhoseNameIsTakenInItsDesktopsFolderIsToldEachTimeAndStaysItsDesktops)
{
    Config config = layOut({{"Work", {"budget.csv", "notes.txt"}}, {"Personal", {"p1"}}});
    config.settings.shownFirstSwitchNote = true;
    save(config);
    // The Desktop and Work's folder both hold a `budget.csv`, with different contents, so neither
    // may overwrite the other.
    test::writeFile(desktop() + "/budget.csv", "this year");
    test::writeFile(root() + "/Work/budget.csv", "last year");
    test::SwitchCoordinatorAlone controller(*this);
    LogCapture log;
    controller.request(intent::SwitchTo{"Personal"});
    EXPECT_EQ(entries(desktop()), (QStringList{"budget.csv", "p1"}));
    EXPECT_EQ(load().workspace("Personal")->files, QStringList{"p1"});
    EXPECT_EQ(load().workspace("Work")->files, (QStringList{"budget.csv", "notes.txt"}));
    // Work still lists the file as its own and records it in `leftOnDesktop`, since it stayed on
    // the Desktop.
    EXPECT_EQ(load().workspace("Work")->leftOnDesktop, QStringList{"budget.csv"});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201Cbudget.csv\u201D stayed where it was"_qs);
    // The log gives the count and the name of what stayed.
    EXPECT_EQ(log.count("1 item(s) could not move and stayed where they were: budget.csv"), 1);

    controller.request(intent::SwitchTo{"Work"});
    // Coming back, the Desktop's copy is already in place, so the folder's copy of the same name
    // stays in the folder.
    EXPECT_EQ(entries(desktop()), (QStringList{"budget.csv", "notes.txt"}));
    EXPECT_EQ(test::readFile(desktop() + "/budget.csv"), "this year");
    EXPECT_EQ(test::readFile(root() + "/Work/budget.csv"), "last year");
    EXPECT_EQ(entries(root() + "/Personal"), QStringList{"p1"});
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].message, u"\u201Cbudget.csv\u201D stayed where it was"_qs);
    // The file is listed again as on the Desktop, now after `notes.txt`, and `leftOnDesktop` is
    // cleared.
    EXPECT_EQ(load().workspace("Work")->files, (QStringList{"notes.txt", "budget.csv"}));
    EXPECT_TRUE(load().workspace("Work")->leftOnDesktop.isEmpty());
}

TEST_F(Switching, APinnedNameHeldBackOnTheDesktopIsReportedAfterTheSwitch)
{
    layOut({{"A", {}}, {"B", {"Notes"}}});
    touch(desktop(), {"Notes"});
    Config config = load();
    config.settings.pinnedFolders = {"Notes"};
    save(config);
    test::SwitchCoordinatorAlone controller(*this);
    LogCapture log;
    controller.request(intent::SwitchTo{"B"});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, u"\u201CNotes\u201D stayed in its desktop's folder"_qs);
    // The completed switch's log line counts the one pinned name it held back.
    EXPECT_EQ(log.count(u"switched A → B in 0ms, 1 pinned-name skips"_qs), 1);
}

TEST_F(Switching, AppearanceBaselineIsKeptAcrossOverridesAndRestoredOnce)
{
    Config config;
    for (const auto &[name, mode] : {std::pair{"D", AppearanceMode::dark}, std::pair{"L", AppearanceMode::light},
                                     std::pair{"S", AppearanceMode::system}}) {
        // Three desktops, one for each mode; the config is only passed to `applyAppearance` and
        // never saved.
        Workspace workspace = Workspace::make(name);
        workspace.preferredAppearance = mode;
        config.workspaces.push_back(workspace);
    }
    test::SwitchCoordinatorAlone controller(*this);
    SwitchCoordinator &switching = controller.switching;
    // From light: the override of an override keeps light, which following the system gives
    // back (already there, so no change).
    session.dark = false;
    // The session starts light: the dark override switches to dark and light switches back.
    // Following the system then restores the kept light, which is already set, so only two changes
    // are recorded.
    switching.applyAppearance("D", config);
    EXPECT_TRUE(session.dark);
    switching.applyAppearance("L", config);
    EXPECT_FALSE(session.dark);
    switching.applyAppearance("S", config);
    EXPECT_FALSE(session.dark);
    EXPECT_EQ(session.changes, (std::vector<bool>{true, false}));
    // The user turns dark: nothing is borrowed now, and dark is kept across three overrides
    // and given back once.
    session.dark = true;
    appearance.sessionChanged();
    ASSERT_TRUE(test::waitUntil([&] { return appearance.currentIsDark(); }));
    switching.applyAppearance("L", config);
    switching.applyAppearance("D", config);
    // Light, dark, light are three changes; following the system gives dark back once, making six
    // in all.
    switching.applyAppearance("L", config);
    EXPECT_FALSE(session.dark);
    switching.applyAppearance("S", config);
    EXPECT_TRUE(session.dark);
    EXPECT_EQ(session.changes.size(), 6u);
    // Following the system again, with nothing kept, or a missing desktop, changes nothing.
    switching.applyAppearance("S", config);
    // A second system request has no kept value to restore, and an unknown desktop name is
    // ignored.
    switching.applyAppearance("Gone", config);
    EXPECT_TRUE(session.dark);
    EXPECT_EQ(session.changes.size(), 6u);
}

// The application's own windows, following the system, turn with the desktop at once.
TEST_F(Switching, TheApplicationsLookTurnsWithTheDesktopsAppearance)
{
    Config config = layOut({{"Day", {}}, {"Night", {}}});
    config.workspace("Night")->preferredAppearance = AppearanceMode::dark;
    config.settings.shownFirstSwitchNote = true;
    save(config);
    AppController controller(environment());
    session.dark = false;
    // The theme reads the fake session as the system's appearance, so following the system tracks
    // `session.dark`.
    Theme::shared().setSystemSource([this] { return session.dark; });
    Theme::shared().apply(Appearance{});
    EXPECT_FALSE(Theme::shared().dark());
    controller.request(intent::SwitchTo{"Night"});
    EXPECT_TRUE(Theme::shared().dark());
    controller.request(intent::SwitchTo{"Day"});
    EXPECT_FALSE(Theme::shared().dark());
    // Clearing the source keeps the shared theme from reading this test's session after it ends.
    Theme::shared().setSystemSource({});
}

TEST_F(Switching, SweepsRunInTheOverruleOrderAndSkipArchivedTargets)
{
    // One sweep configuration and the folder the screenshot should land in.
    struct Case {
        bool overrule;
        WorkspaceState shotsState;
        WorkspaceState ruleState;
        QString landsIn; // empty: stays on the Desktop
    };
    // The screenshot name matches both the screenshot prefix and the custom "shot" pattern.
    // Overrule decides which target wins, an archived target is skipped for the other, and with
    // both archived the file stays put.
    const std::vector<Case> cases{
        {true, WorkspaceState::active, WorkspaceState::active, "Shots"},
        {false, WorkspaceState::active, WorkspaceState::active, "Rule"},
        {true, WorkspaceState::archivedUnsorted, WorkspaceState::active, "Rule"},
        {true, WorkspaceState::archivedSorted, WorkspaceState::archivedUnsorted, ""},
    };
    for (const Case &c : cases) {
        test::TempHome caseHome;
        // Each case runs in its own temporary home so earlier sweeps leave nothing behind.
        pathsOverride = Paths::forHome(caseHome.path());
        layOut({{"A", {}}, {"Shots", {}}, {"Rule", {}}});
        touch(desktop(), {"Screenshot 1.png", "keep.txt"});
        Config config = load();
        config.workspace("A")->files = {"Screenshot 1.png", "keep.txt"};
        config.workspace("Shots")->state = c.shotsState;
        config.workspace("Rule")->state = c.ruleState;
        // An archived workspace has no folder, and the sweep must not create one.
        if (c.shotsState != WorkspaceState::active)
            QDir(root() + "/Shots").removeRecursively();
        if (c.ruleState != WorkspaceState::active)
            QDir(root() + "/Rule").removeRecursively();
        config.settings.filterScreenshots = true; // names match with the stored fallback off
        config.settings.screenshotNamePrefix = "Screenshot";
        config.settings.screenshotsWorkspace = "Shots";
        config.settings.customFiltersEnabled = true;
        CustomFilter rule;
        rule.pattern = "shot";
        rule.collection = "Rule";
        config.settings.customFilters = {rule};
        config.settings.screenshotsOverruleCustom = c.overrule;
        save(config);

        test::SwitchCoordinatorAlone controller(*this);
        // A sweep on demand, with no switch.
        controller.request(intent::SortNow{});
        for (const QString &name : {QString("Shots"), QString("Rule")}) {
            const bool expected = name == c.landsIn;
            EXPECT_EQ(QFile::exists(root() + '/' + name + "/Screenshot 1.png"), expected) << name.toStdString();
            // An archived target gets no stray folder in the desktops folder.
            if (load().workspace(name)->state != WorkspaceState::active) {
                EXPECT_FALSE(QFileInfo::exists(root() + '/' + name));
            }
        }
        EXPECT_EQ(QFile::exists(desktop() + "/Screenshot 1.png"), c.landsIn.isEmpty());
        // `keep.txt` matches neither rule and always stays.
        EXPECT_TRUE(QFile::exists(desktop() + "/keep.txt"));
    }
}

TEST_F(Switching, ADesktopFolderThatIsTheHomeFolderIsNeverSwitched)
{
    // Desktop and home are the same directory, so no switch or sweep may act on it.
    pathsOverride = Paths(home.path(), home.path());
    touch(home.path(), {"letter.txt"});
    Config config;
    config.activeWorkspace = "A";
    config.workspaces = {Workspace::make("A"), Workspace::make("B")};
    config.workspaces[0].files = {"letter.txt"};
    save(config);
    const QByteArray stored = configBytes();
    AppController controller(environment());
    controller.request(intent::SwitchTo{"B"});
    controller.request(intent::SortNow{});
    EXPECT_TRUE(QFile::exists(home.path() + "/letter.txt"));
    // Even the document's bytes are unchanged, and no request is left running.
    EXPECT_EQ(configBytes(), stored);
    EXPECT_FALSE(controller.requests().busy());
}

TEST_F(Switching, ChoosingADesktopFromTheOpenMenuSwitchesOnceTheMenuHasClosed)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    bool switchedWhileOpen = true;
    // The item is triggered while the menu is still open, and the switch must wait for it to
    // close.
    status->whileMenuOpen = [&](QMenu &menu) {
        menu.actions()[1]->trigger(); // "B"
        switchedWhileOpen = load().activeWorkspace == "B";
    };
    status->click(StatusItem::Button::left);
    EXPECT_FALSE(switchedWhileOpen);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    // The click popped up exactly one menu.
    EXPECT_EQ(status->poppedUpMenus.size(), 1);
}

// The document edited in place on disk, its size and modification time kept: the menu that
// opens shows it, and the item of a desktop renamed while the menu was open switches nowhere.
TEST_F(Switching, TheMenuOpensOnTheDocumentOnDiskAndAGoneDesktopIsNotSwitchedTo)
{
    layOut({{"Work", {"w1"}}, {"Play", {"p1"}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    const QByteArray path = QFile::encodeName(paths().config());
    // Rewrites the document over the same file, then puts back its access and modification times.
    // "Play", "Game" and "Toys" have the same length, so the size is unchanged too: only the
    // contents show the edit.
    const auto editInPlace = [&](const QByteArray &from, const QByteArray &to) {
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);
        QByteArray bytes = configBytes();
        bytes.replace(from, to);
        QFile file(paths().config());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)); // the same file, rewritten over itself
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    editInPlace("\"Play\"", "\"Game\"");
    QStringList titles;
    status->whileMenuOpen = [&](QMenu &menu) {
        for (QAction *action : menu.actions())
            titles << action->text().trimmed();
        // The second edit lands while the menu is open, so the chosen item names a desktop that no
        // longer exists.
        editInPlace("\"Game\"", "\"Toys\"");
        menu.actions()[1]->trigger(); // "Game", gone by now
    };
    status->click(StatusItem::Button::left);
    // The opened menu shows "Game", so it read the document on disk at opening despite the
    // unchanged size and times.
    EXPECT_EQ(titles.mid(0, 2), (QStringList{"Work", "Game"}));
    // The stale choice switches nowhere and raises no alert.
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(load().activeWorkspace, "Work");
    EXPECT_EQ(entries(desktop()), QStringList{"w1"});
    // The menu's model has since taken the renamed desktop.
    EXPECT_EQ(controller.statusMenu().model().items[1].workspace, "Toys");
}

TEST_F(Switching, TheMiddleButtonOrAltWithTheLeftRunsTheCarouselInsteadOfTheMenu)
{
    Config config = layOut({{"A", {}}, {"B", {}}, {"C", {}}});
    config.settings.optionClickCarousel = {"C", "A"};
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // Alt with the left button steps through the carousel C, then A, without popping up the menu.
    status->click(StatusItem::Button::left, Qt::AltModifier);
    EXPECT_TRUE(status->poppedUpMenus.isEmpty());
    EXPECT_EQ(load().activeWorkspace, "C");
    status->click(StatusItem::Button::left, Qt::AltModifier);
    EXPECT_EQ(load().activeWorkspace, "A");
    // The middle button goes on to the next entry, back to C.
    status->click(StatusItem::Button::middle);
    EXPECT_TRUE(status->poppedUpMenus.isEmpty());
    EXPECT_EQ(load().activeWorkspace, "C");
    // The right button opens the menu even with Alt held, and switches nothing.
    status->click(StatusItem::Button::right, Qt::AltModifier);
    EXPECT_EQ(status->poppedUpMenus.size(), 1);
    EXPECT_EQ(load().activeWorkspace, "C");
}

TEST_F(Switching, TheMiddleButtonRunsTheCarouselAndTheToolTipNamesTheActiveDesktop)
{
    Config config = layOut({{"A", {}}, {"B", {}}, {"C", {}}});
    config.settings.optionClickCarousel = {"C", "A"};
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    EXPECT_EQ(status->menu, &controller.statusMenu().menu());
    // The tool tip names the active desktop and follows the carousel switch.
    EXPECT_EQ(status->toolTipText, "A");
    status->click(StatusItem::Button::middle);
    EXPECT_TRUE(status->poppedUpMenus.isEmpty());
    EXPECT_EQ(load().activeWorkspace, "C");
    EXPECT_EQ(status->toolTipText, "C");
}

// A desktop host still drawing the switch seconds after it (xfdesktop over thousands of items):
// the tool tip says so, whatever share of a core it takes, until it has been idle for seconds.
TEST_F(Switching, TheToolTipSaysWhileTheDesktopHostIsStillCatchingUp)
{
    Config config = layOut({{"A", {}}, {"B", {}}, {"C", {}}});
    config.settings.optionClickCarousel = {"C", "A"};
    save(config);
    double hostCpu = 5;
    AppEnvironment env = environment();
    // The reading rises by 0.9 each second at first, then by 0.3, then not at all.
    env.desktopHostCpu = [&]() -> std::optional<double> { return hostCpu; };
    AppController controller(env);
    controller.applicationDidFinishLaunching();
    status->click(StatusItem::Button::middle);
    ASSERT_EQ(load().activeWorkspace, "C");
    for (int second = 0; second < 4; ++second) {
        hostCpu += 0.9;
        scheduler.advance(1.0);
    }
    // After four busy seconds the tool tip adds that the desktop host is still catching up.
    EXPECT_EQ(status->toolTipText, u"C\nThe desktop is still catching up with the switch\u2026"_qs);
    hostCpu += 0.3;
    // Even the smaller rise of 0.3 counts as busy, and one idle second is not enough to clear the
    // note.
    scheduler.advance(1.0);
    scheduler.advance(1.0); // one idle second
    EXPECT_EQ(status->toolTipText, u"C\nThe desktop is still catching up with the switch\u2026"_qs);
    // Twice the calm period of idleness clears the note and leaves only the desktop's name.
    scheduler.advance(2.0 * HostCatchUp::calmSeconds);
    EXPECT_EQ(status->toolTipText, "C");
}

TEST_F(Switching, ChoosingTheActiveDesktopKeepsItsCheckMark)
{
    layOut({{"A", {"a1"}}, {"B", {}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // Choosing the active desktop from the menu must not clear its check mark.
    status->whileMenuOpen = [&](QMenu &menu) { menu.actions()[0]->trigger(); }; // "A"
    status->click(StatusItem::Button::left);
    EXPECT_EQ(load().activeWorkspace, "A");
    EXPECT_TRUE(controller.statusMenu().menu().actions()[0]->isChecked());
    EXPECT_FALSE(controller.statusMenu().menu().actions()[1]->isChecked());
}

TEST_F(Switching, TheScreenshotFilteringItemPausesAndResumesAndRebuildsTheMenu)
{
    Config config = layOut({{"A", {}}});
    config.settings.filterScreenshots = true;
    config.settings.showScreenshotPauseInMenu = true;
    save(config);
    AppController controller(environment());
    controller.statusMenu().rebuild();
    const auto filteringChecked = [&] {
        for (const StatusMenuItem &item : controller.statusMenu().model().items) {
            if (item.action == StatusMenuAction::toggleScreenshotFilteringPause)
                return item.checked;
        }
        ADD_FAILURE() << "no screenshot filtering item";
        return false;
    };
    // The item as the menu runs it.
    StatusMenuItem pause;
    pause.action = StatusMenuAction::toggleScreenshotFilteringPause;
    EXPECT_TRUE(filteringChecked());
    // Each choice toggles the pause in the saved settings; the menu item shows filtering as
    // unchecked while paused.
    controller.statusMenu().choose(pause);
    EXPECT_TRUE(load().settings.screenshotFilteringPaused);
    EXPECT_FALSE(filteringChecked());
    controller.statusMenu().choose(pause);
    EXPECT_FALSE(load().settings.screenshotFilteringPaused);
    EXPECT_TRUE(filteringChecked());
}
