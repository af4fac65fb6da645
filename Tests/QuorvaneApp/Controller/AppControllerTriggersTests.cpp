/*
 * Drives AppController through its triggers: registered hotkeys, cycling, the carousel, hide and
 * show, switch-to-last, the settings shortcut, timers, session events and workspace following.
 * Each test lays out desktops, edits config.json through the harness, builds the controller and
 * then launches it or reloads its hotkeys. It then presses fake keys or sends intents, and reads
 * the stored document and desktop folders back. hotKeys.press reports false for a key with no live
 * grab, and active() reads the active desktop from the saved document after each action. Several
 * tests change the document behind the controller's back to check what it does with stale
 * registrations.
 */
#include "Controller/ControllerHarness.h"
#include "Desktop/Archiver.h"
#include "Journal.h"
#include "Settings/SettingsModel.h"
#include "Triggers/KeyRecorder.h"
#include "Wait.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace quorvane;

namespace {

// Control plus Option, which the grab maps to Qt::CTRL | Qt::ALT, as the first registration check
// shows.
constexpr std::uint32_t controlOption = HotKeySpec::control | HotKeySpec::option;

// Adds config-editing and query helpers on top of ControllerHarness, whose layOut, load, save,
// hotKeys, alerts and session fakes the tests use throughout.
struct Triggers : test::ControllerHarness {
    // Sets the active desktop in the document alone (the desktops here hold no files).
    void activate(const QString &name)
    {
        Config config = load();
        config.activeWorkspace = name;
        save(config);
    }
    // Reads the file each time, so it reflects what the controller last saved.
    QString active() { return load().activeWorkspace; }
    // A load, change and save round trip, so every edit reaches config.json the way an outside
    // edit would.
    void edit(const std::function<void(Config &)> &change)
    {
        Config config = load();
        change(config);
        save(config);
    }
    // Archives a desktop as its timer would (only temporary desktops are archived).
    void archive(AppController &controller, const QString &name)
    {
        edit([&](Config &c) { c.workspace(name)->type = WorkspaceType::temporary; });
        controller.archiver().archive(name);
        // Asserts the archive took effect, so later steps never run against a desktop that is
        // still live.
        ASSERT_NE(load().workspace(name)->state, WorkspaceState::active);
    }
    // A setting changed by hand in config.json: the running process reads the document again
    // and registers its keys anew.
    bool settingChangedOnDisk()
    {
        // The grab count before the edit: registering keys anew adds grabs, so a rising count
        // means the document was reread.
        const std::size_t grabbed = hotKeys.grabs.size();
        // Flips a setting with no hotkey of its own, so the new grabs come from the reread alone,
        // not from the edit's content.
        edit([](Config &c) { c.settings.scrollToCycle = !c.settings.scrollToCycle; });
        // Waits because the reread follows the file change rather than this call; false means no
        // new grab arrived in time.
        return test::waitUntil([&] { return hotKeys.grabs.size() > grabbed; });
    }
    // The launch told the user that the document is of a newer version: a read-only session.
    bool launchedReadOnly() const
    {
        // Checks only the last alert, matched by its exact message.
        return !alerts.shown.empty() && alerts.shown.back().message == "This copy of Quorvane is older than your data";
    }
    QStringList menuTitles(AppController &controller)
    {
        // Reads the menu as currently built without opening it, so tests can see whether a rebuild
        // dropped an entry.
        QStringList titles;
        for (const QAction *action : controller.statusMenu().menu().actions())
            titles << action->text();
        return titles;
    }
};

} // namespace

TEST_F(Triggers, ReloadRegistersDesktopsThenTheGlobalShortcutsAndARefusalStopsNoOther)
{
    layOut({{"A", {}}, {"B", {}}, {"Old", {}}, {"Temp", {}}});
    // Old is archived and Temp is temporary, both with keys; the expected list shows Old's 31 left
    // out while Temp's 17 is registered.
    edit([](Config &c) {
        c.workspace("A")->hotkey = HotKeySpec{0, controlOption};
        c.workspace("B")->hotkey = HotKeySpec{11, controlOption};
        c.workspace("Old")->hotkey = HotKeySpec{31, controlOption};
        c.workspace("Old")->state = WorkspaceState::archivedUnsorted;
        c.workspace("Temp")->type = WorkspaceType::temporary;
        c.workspace("Temp")->hotkey = HotKeySpec{17, controlOption};
        AppSettings &s = c.settings;
        s.cycleNext = HotKeySpec{101, controlOption};
        s.cyclePrevious = HotKeySpec{103, controlOption};
        s.hideDesktopShortcut = HotKeySpec{105, controlOption};
        s.switchToLastShortcut = HotKeySpec{107, controlOption};
        s.openSettingsShortcut = HotKeySpec{109, controlOption};
        s.openCalendarShortcut = HotKeySpec{111, controlOption};
        s.sortNowShortcut = HotKeySpec{113, controlOption};
        s.floatingDockShortcut = HotKeySpec{96, controlOption};
    });
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // Desktop keys come first in document order, then the global shortcuts, with the floating
    // dock's 96 after sort-now's 113.
    EXPECT_EQ(hotKeys.liveKeyCodes(), (std::vector<std::uint32_t>{0, 11, 17, 101, 103, 105, 107, 109, 111, 113, 96}));
    EXPECT_EQ(hotKeys.grabs.front().combination, Qt::CTRL | Qt::ALT | Qt::Key_A);

    // A second pass lets go of the first; refused combinations leave no gap in the ids, and
    // each refusal is said in the log.
    hotKeys.refusedKeyCodes = {11, 101};
    {
        // Captures log lines only within this block.
        test::LogCapture log;
        ASSERT_TRUE(settingChangedOnDisk());
        EXPECT_EQ(log.lines.filter("was refused").size(), 2) << qPrintable(log.lines.join('\n'));
    }
    EXPECT_EQ(hotKeys.liveKeyCodes(), (std::vector<std::uint32_t>{0, 17, 103, 105, 107, 109, 111, 113, 96}));
    // Nine live grabs numbered 1 to 9 with no holes where 11 and 101 were refused, so ids count
    // successful grabs only.
    EXPECT_EQ(hotKeys.liveIds(), (std::vector<HotKeyRegistrar::Id>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The shortcut after the refused ones works: cycle previous from A wraps to B.
    ASSERT_TRUE(hotKeys.press(103));
    EXPECT_EQ(active(), "B");
    // A refused key has no grab, so pressing it reports false.
    EXPECT_FALSE(hotKeys.press(101));
    // The settings (opened by their shortcut) learn which stored shortcuts are held elsewhere,
    // and when they are free.
    ASSERT_TRUE(hotKeys.press(109));
    // The settings model exists only once the settings have been opened, hence the press first.
    ASSERT_NE(controller.settingsModel(), nullptr);
    SettingsModel &model = *controller.settingsModel();
    // Listed in grab order: the desktop key 11 before the global 101.
    EXPECT_EQ(model.refusedHotKeys(),
              (std::vector<HotKeySpec>{HotKeySpec{11, controlOption}, HotKeySpec{101, controlOption}}));
    hotKeys.refusedKeyCodes = {};
    // A reread with nothing refused empties the model's list, so the list follows each
    // registration pass.
    ASSERT_TRUE(settingChangedOnDisk());
    EXPECT_TRUE(model.refusedHotKeys().empty());
}

TEST_F(Triggers, ADesktopsKeySwitchesOnlyWhileThatDesktopIsLive)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    edit([](Config &c) {
        c.workspace("B")->hotkey = HotKeySpec{11, controlOption};
        c.workspace("C")->hotkey = HotKeySpec{8, controlOption};
    });
    AppController controller(environment());
    // Registers the keys without a full launch, so no timers or status item are involved.
    controller.hotKeys().reload(controller.store().document());
    ASSERT_TRUE(hotKeys.press(11));
    EXPECT_EQ(active(), "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    // Back on A, so B is neither active nor on the Desktop when it is archived.
    controller.request(intent::SwitchTo{"A"});

    // B is archived and C deleted without the keys being registered again.
    archive(controller, "B");
    // C is removed from the document by hand while its grab stays registered.
    edit([](Config &c) { std::erase_if(c.workspaces, [](const Workspace &w) { return w.name == "C"; }); });
    const QByteArray stored = configBytes();
    // Both keys are still grabbed and report true, but with B archived and C gone the press
    // switches nothing.
    EXPECT_TRUE(hotKeys.press(11));
    EXPECT_TRUE(hotKeys.press(8));
    // Identical config bytes show that no switch ran and nothing was saved.
    EXPECT_EQ(configBytes(), stored);
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    EXPECT_FALSE(QFileInfo::exists(root() + "/B")); // no folder blocking B's restore
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Triggers, WhileARecorderListensItsKeysReachItNotTheGrabs)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    edit([](Config &c) {
        c.workspace("B")->hotkey = HotKeySpec{20, controlOption};
        c.workspace("C")->hotkey = HotKeySpec{21, controlOption};
    });
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    QWidget window;
    // Two recorders share one window so focus can move between them.
    auto *first = new KeyRecorderView(&window);
    auto *second = new KeyRecorderView(&window);
    second->move(0, 30);
    std::vector<std::optional<HotKeySpec>> recorded;
    first->setOnChange([&](std::optional<HotKeySpec> spec) { recorded.push_back(spec); });
    window.show();
    window.activateWindow();
    // Recording needs real keyboard focus, so the test waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Clicking a recorder starts listening and releases every grab.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(hotKeys.liveKeyCodes().empty()); // B's key is free for the recorder
    EXPECT_FALSE(hotKeys.press(20));
    controller.hotKeys().reload(controller.store().document()); // a reload meanwhile grabs nothing either
    EXPECT_TRUE(hotKeys.liveKeyCodes().empty());
    QTest::mouseClick(second, Qt::LeftButton); // the focus moves on: still listening
    EXPECT_TRUE(hotKeys.liveKeyCodes().empty());
    // Focus returns to the first recorder so the combination lands in its onChange.
    QTest::mouseClick(first, Qt::LeftButton);
    // Control+Option+3 is recorded as key code 20 with both modifiers, the same spec B is bound
    // to.
    QTest::keyClick(first, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    // One entry: recording ended after the first complete combination.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], (HotKeySpec{20, controlOption}));
    // The recorder took the combination, so B's binding did not switch away from A.
    EXPECT_EQ(active(), "A");

    // Listening over, the keys are grabbed again under their ids and work.
    EXPECT_EQ(hotKeys.liveKeyCodes(), (std::vector<std::uint32_t>{20, 21}));
    ASSERT_TRUE(hotKeys.press(21));
    EXPECT_EQ(active(), "C");
}

TEST_F(Triggers, CyclingWrapsBothWaysAndStartsAtAnEndOffTheRing)
{
    layOut({{"A", {}}, {"B", {}}, {"C", {}}, {"T", {}}});
    // T is temporary, so it is off the ring A, B, C.
    edit([](Config &c) { c.workspace("T")->type = WorkspaceType::temporary; });
    AppController controller(environment());
    struct Case {
        QString from;
        int step;
        QString to;
    };
    // Starts off the ring (blank, T and the missing Gone) land on A going forward, and blank and T
    // land on C going backward.
    const Case cases[] = {
        {"B", 1, "C"},
        {"B", -1, "A"},
        {"C", 1, "A"},
        {"A", -1, "C"},
        {Config::blankWorkspaceName, 1, "A"},
        {Config::blankWorkspaceName, -1, "C"},
        {"T", 1, "A"},
        {"T", -1, "C"},
        {"Gone", 1, "A"},
    };
    for (const Case &c : cases) {
        // Only the document changes, so each case starts from its from desktop without running a
        // real switch.
        activate(c.from);
        controller.request(intent::Step{c.step});
        EXPECT_EQ(active(), c.to) << c.from.toStdString() << " " << c.step;
    }
    // A ring of one whose desktop is active stays put.
    edit([](Config &c) {
        // Archiving B and C leaves A as the only ring member.
        for (const QString name : {"B", "C"})
            c.workspace(name)->state = WorkspaceState::archivedSorted;
        c.activeWorkspace = "A";
    });
    // The answer is nothingToDo rather than a switch from A to A.
    EXPECT_EQ(controller.request(intent::Step{1}).kind, RequestGate::Answer::Kind::nothingToDo); // no switch ran
    EXPECT_EQ(active(), "A");
}

TEST_F(Triggers, TheCarouselGoesRoundItsLiveStopsElseTheSwitchableDesktops)
{
    layOut({{"A", {}}, {"B", {}}, {"C", {}}});
    AppController controller(environment());
    // Carousel stops C then A; B is not a stop.
    edit([](Config &c) { c.settings.optionClickCarousel = {"C", "A"}; });
    // From A to C, from C wrapping to A, and from B, which is off the carousel, to the first stop
    // C.
    for (const auto &[from, to] : {std::pair{"A", "C"}, {"C", "A"}, {"B", "C"}}) {
        activate(from);
        controller.request(intent::Carousel{});
        EXPECT_EQ(active(), to) << from;
    }
    // With C archived and Gone missing the carousel has no live stop, so it falls back to the
    // switchable desktops, and from A the next one is B.
    edit([](Config &c) {
        c.settings.optionClickCarousel = {"C", "Gone"};
        c.workspace("C")->state = WorkspaceState::archivedUnsorted;
        c.activeWorkspace = "A";
    });
    controller.request(intent::Carousel{});
    EXPECT_EQ(active(), "B");

    // A carousel holding only the active desktop B has nowhere to go.
    edit([](Config &c) { c.settings.optionClickCarousel = {"B"}; });
    EXPECT_EQ(controller.request(intent::Carousel{}).kind, RequestGate::Answer::Kind::nothingToDo); // no switch ran
    EXPECT_EQ(active(), "B");
}

TEST_F(Triggers, HideAndShowRemembersTheHiddenDesktopWhileItIsLive)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    edit([](Config &c) { c.settings.hideDesktopShortcut = HotKeySpec{4, controlOption}; });
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // The first press hides: the blank desktop becomes active, A is remembered as
    // lastExpandedWorkspace and the Desktop empties.
    ASSERT_TRUE(hotKeys.press(4));
    EXPECT_EQ(active(), Config::blankWorkspaceName);
    EXPECT_EQ(load().lastExpandedWorkspace, QString("A"));
    EXPECT_TRUE(entries(desktop()).isEmpty());
    // The second press restores A and its file.
    ASSERT_TRUE(hotKeys.press(4));
    EXPECT_EQ(active(), "A");
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});

    // Hides again so A is the remembered desktop when it gets archived.
    controller.request(intent::ToggleHide{});
    archive(controller, "A");
    // The remembered A is no longer live, so showing falls back to a live desktop without an
    // alert.
    controller.request(intent::ToggleHide{});
    EXPECT_EQ(active(), "B"); // the first live desktop
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Triggers, HideAndShowOnTheBlankDesktopWithNothingLiveDoesNothing)
{
    // A document holding only the blank desktop, which is also active, with its folder made by
    // hand.
    Config config;
    config.activeWorkspace = Config::blankWorkspaceName;
    config.workspaces.push_back(Workspace::make(Config::blankWorkspaceName));
    QDir().mkpath(root() + '/' + Config::blankWorkspaceName);
    save(config);
    const QByteArray stored = configBytes();
    AppController controller(environment());
    controller.request(intent::ToggleHide{});
    // Unchanged bytes show that no switch was attempted.
    EXPECT_EQ(configBytes(), stored);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Triggers, SwitchToLastGoesBackWhileThePreviousDesktopIsLive)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {}}});
    edit([](Config &c) { c.settings.switchToLastShortcut = HotKeySpec{37, controlOption}; });
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    ASSERT_TRUE(hotKeys.press(37)); // nothing before: nothing happens
    EXPECT_EQ(active(), "A");

    // Switching to B makes A the previous desktop.
    controller.request(intent::SwitchTo{"B"});
    ASSERT_TRUE(hotKeys.press(37));
    EXPECT_EQ(active(), "A");
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    // Pressing again goes back to B, so the previous desktop swaps on each use.
    ASSERT_TRUE(hotKeys.press(37));
    EXPECT_EQ(active(), "B");

    controller.request(intent::SwitchTo{"C"}); // B is the previous one
    // The previous desktop B is archived, so the press leaves C active.
    archive(controller, "B");
    ASSERT_TRUE(hotKeys.press(37));
    EXPECT_EQ(active(), "C");

    controller.request(intent::ToggleHide{}); // the blank desktop is a desktop to go back to
    // From blank to A, which makes blank the previous desktop.
    controller.request(intent::SwitchTo{"A"});
    ASSERT_TRUE(hotKeys.press(37));
    EXPECT_EQ(active(), Config::blankWorkspaceName);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Triggers, TheSettingsShortcutOpensTheSettingsWindowAsARegularApplication)
{
    layOut({{"A", {}}});
    // Uses the command modifier alone, unlike the Control-Option shortcuts elsewhere.
    edit([](Config &c) { c.settings.openSettingsShortcut = HotKeySpec{43, HotKeySpec::command}; });
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    ASSERT_TRUE(hotKeys.press(43));
    QWidget *window = controller.windows().settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Opening the window switches the activation policy to regular.
    EXPECT_EQ(activation.mode(), ActivationPolicy::Mode::regular);
    ASSERT_TRUE(hotKeys.press(43));
    EXPECT_EQ(controller.windows().settingsWindow(), window); // reused
}

TEST_F(Triggers, TheMinuteTickAndTheWakeCompleteDueTimersAndOnlyThenRebuild)
{
    layOut({{"A", {}}, {"Temp", {"t1"}}, {"Later", {"l1"}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // Action pointers are captured before any tick, so an unchanged list means the menu was not
    // rebuilt.
    const QList<QAction *> before = controller.statusMenu().menu().actions();
    ASSERT_FALSE(before.isEmpty());
    scheduler.advance(60); // nothing due
    EXPECT_EQ(controller.statusMenu().menu().actions(), before);

    // Makes a desktop temporary with an idle timer of 1 and a lastActiveAt ten times 86400 before
    // dateNow, so its timer is overdue at the next check.
    const auto due = [this](const QString &name) {
        edit([name](Config &c) {
            c.workspace(name)->type = WorkspaceType::temporary;
            c.workspace(name)->timer = ArchiveTimer{ArchiveTimerMode::idle, 1};
            c.workspace(name)->lastActiveAt = dateNow() - 10 * 86400;
        });
    };
    due("Temp");
    // A wake alone completes the due timer and rebuilds the menu without Temp.
    sessionEvents.wake();
    EXPECT_NE(load().workspace("Temp")->state, WorkspaceState::active);
    EXPECT_FALSE(menuTitles(controller).join('|').contains("Temp"));

    due("Later");
    // The minute tick does the same for Later.
    scheduler.advance(60);
    EXPECT_NE(load().workspace("Later")->state, WorkspaceState::active);
    EXPECT_FALSE(menuTitles(controller).join('|').contains("Later"));
}

TEST_F(Triggers, ADesktopChangeSweepsInTheOverruleOrderOnlyWhenNothingElseIsUnderWay)
{
    enum class Hold {
        none,
        switching,
        journal,
        readOnly,
        filtersOff
    };
    struct Case {
        bool overrule;
        Hold hold;
        QString landsIn; // empty: stays on the Desktop
    };
    // With overrule, the screenshot rule wins and the file goes to Shots. Without it, the custom
    // rule matching shot sends it to Rule. Any hold leaves it on the Desktop.
    const Case cases[] = {
        {true, Hold::none, "Shots"},
        {false, Hold::none, "Rule"},
        {true, Hold::switching, ""},
        {true, Hold::journal, ""},
        {true, Hold::readOnly, ""},
        {true, Hold::filtersOff, ""},
    };
    for (const Case &c : cases) {
        // Each case gets its own home and paths, so one case's moves cannot reach the next.
        test::TempHome caseHome;
        pathsOverride = Paths::forHome(caseHome.path());
        layOut({{"A", {"Screenshot 1.png"}}, {"Shots", {}}, {"Rule", {}}});
        edit([&](Config &config) {
            AppSettings &s = config.settings;
            // filtersOff turns off both screenshot and custom filtering, so no rule applies.
            s.filterScreenshots = c.hold != Hold::filtersOff;
            s.screenshotFilenameFallback = true;
            s.screenshotNamePrefix = "Screenshot";
            s.screenshotsWorkspace = "Shots";
            s.customFiltersEnabled = c.hold != Hold::filtersOff;
            CustomFilter rule;
            rule.pattern = "shot";
            rule.collection = "Rule";
            s.customFilters = {rule};
            s.screenshotsOverruleCustom = c.overrule;
        });
        // A journal left by an unfinished switch holds the sweep back.
        if (c.hold == Hold::journal)
            test::writeFile(paths().journal(),
                            R"({"fromWorkspace":"A","toWorkspace":"Shots","outgoing":[],"incoming":[]})");
        if (c.hold == Hold::readOnly)
            markNewer();
        AppController controller(environment());
        // Only this case launches, because the read-only alert is raised by
        // applicationDidFinishLaunching.
        if (c.hold == Hold::readOnly) {
            controller.applicationDidFinishLaunching();
            ASSERT_TRUE(launchedReadOnly());
        }
        // Sweeps, then checks that the file sits in exactly the folder landsIn names, or on the
        // Desktop when landsIn is empty.
        const auto sweepAndLook = [&] {
            controller.request(intent::SweepArrivals{});
            for (const QString name : {"Shots", "Rule"})
                EXPECT_EQ(QFile::exists(root() + '/' + name + "/Screenshot 1.png"), name == c.landsIn) << int(c.hold);
            EXPECT_EQ(QFile::exists(desktop() + "/Screenshot 1.png"), c.landsIn.isEmpty()) << int(c.hold);
        };
        // The sweep is requested while a switch to Rule is under way and must move nothing.
        if (c.hold == Hold::switching)
            switchRunning(controller, "Rule", sweepAndLook);
        else
            sweepAndLook();
    }
}

TEST_F(Triggers, SortNowInAReadOnlySessionMovesNothing)
{
    layOut({{"A", {"Screenshot 1.png"}}, {"Shots", {}}});
    edit([](Config &c) {
        c.settings.filterScreenshots = true;
        c.settings.screenshotFilenameFallback = true;
        c.settings.screenshotNamePrefix = "Screenshot";
        c.settings.screenshotsWorkspace = "Shots";
        c.settings.sortNowShortcut = HotKeySpec{1, controlOption};
    });
    // The bytes are saved before markNewer so a writable session can be restored later.
    const QByteArray current = configBytes();
    // Marks the document as newer than this build, so the next launch is read-only.
    markNewer();
    {
        AppController controller(environment());
        controller.applicationDidFinishLaunching();
        ASSERT_TRUE(launchedReadOnly());
        // The key is still grabbed and answers, but the screenshot stays on the Desktop.
        ASSERT_TRUE(hotKeys.press(1));
        EXPECT_TRUE(QFile::exists(desktop() + "/Screenshot 1.png"));
    }
    // Writing back the saved bytes undoes the mark, so a fresh controller runs writable and
    // sorting moves the screenshot into Shots.
    test::writeFile(paths().config(), current);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    ASSERT_TRUE(hotKeys.press(1));
    EXPECT_TRUE(QFile::exists(root() + "/Shots/Screenshot 1.png"));
}

TEST_F(Triggers, SessionObserversLiveAsLongAsTheController)
{
    layOut({{"A", {}}});
    {
        AppController controller(environment());
        const std::size_t others = sessionEvents.observerCount(); // the reminders' own
        controller.applicationDidFinishLaunching();
        // Launch adds exactly two observers of the controller's own.
        EXPECT_EQ(sessionEvents.observerCount(), others + 2);
        sessionEvents.changeWorkspace(); // reaches the dock and the cue overlay, harmlessly here
    }
    // Destruction leaves no observers at all, so the wake that follows reaches nothing.
    EXPECT_EQ(sessionEvents.observerCount(), 0u);
    sessionEvents.wake();
}

// The workspace the user settles on switches to the desktop bound to it: at once, or once a
// switch under way has ended; not while a journal waits, nor once following is turned off.
TEST_F(Triggers, ASettledSpaceSwitchesToItsDesktop)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {}}});
    edit([](Config &c) {
        c.settings.followSpaces = true;
        // Only B is bound to a workspace, and settling on workspace 1 is what reaches it.
        c.workspace("B")->spaceUUID = "ewmh-desktop-1";
        c.settings.shownFirstSwitchNote = true;
    });
    // Four workspaces, with index 0 current.
    spaces.desktops(4, 0);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // Sets the current workspace, fires the change event and advances past the settle delay so the
    // follower acts.
    const auto settleOn = [&](int workspace) {
        spaces.desktops(4, workspace);
        sessionEvents.changeWorkspace();
        scheduler.advance(SpaceFollower::settleDelay);
    };
    // Workspace 3 has no desktop bound to it, so A stays active.
    settleOn(3);
    EXPECT_EQ(active(), "A");
    // Settled while a switch runs: followed once it has ended, after the switch to C.
    switchRunning(controller, "C", [&] {
        settleOn(1);
        // The follow request waits behind the running switch instead of being dropped.
        EXPECT_EQ(controller.requests().waiting(), 1);
    });
    // Pumps events up to 100 times so the waiting request can run once the switch ends.
    for (int round = 0; round < 100 && controller.requests().waiting() > 0; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(active(), "B");
    // Going back lands on C, which shows the follow ran after the switch to C.
    controller.request(intent::Last{});
    EXPECT_EQ(active(), "C");
    controller.request(intent::SwitchTo{"A"});
    // A saved journal keeps following from switching.
    store().saveJournal(Journal{"A", "B", {"a1"}, {"b1"}});
    // Visits 0 before 1, so the workspace changes each time.
    settleOn(0);
    settleOn(1);
    EXPECT_EQ(active(), "A");
    // With the journal removed, the same settle switches to B and brings its file.
    QFile::remove(paths().journal());
    settleOn(0);
    settleOn(1);
    EXPECT_EQ(active(), "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});

    // Following is turned off, so even a newly bound A is not followed.
    edit([](Config &c) {
        c.settings.followSpaces = false;
        c.workspace("A")->spaceUUID = "ewmh-desktop-0";
    });
    settleOn(0);
    EXPECT_EQ(active(), "B");
}

TEST_F(Triggers, FollowingRunsFromTheWorkspaceNotification)
{
    // layOut returns the config it wrote, which is edited here and saved in one step.
    Config config = layOut({{"A", {"a1"}}, {"B", {"b1"}}});
    config.settings.followSpaces = true;
    config.settings.shownFirstSwitchNote = true;
    config.workspace("B")->spaceUUID = "ewmh-desktop-1";
    save(config);
    spaces.desktops(4, 0);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    // The workspace changes only after launch, so only the change notification can start the
    // follow.
    spaces.desktops(4, 1);
    sessionEvents.changeWorkspace();
    // Advances 0.7 on the manual clock, and the switch to B must have happened by then.
    scheduler.advance(0.7);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
}
