/*
 * Tests that the settings window and the running application share one settings model. Each test
 * checks that a change reaches the status menu, cue bands, dock, hot keys and watchers, whether it
 * comes through the model, through a settings widget or through a hand edit of the saved document.
 * `SettingsWiring` adds one pointer gesture to the controller harness. Most tests lay out
 * workspaces and build an `AppController` from the harness environment. Tests that open the
 * settings window close it again at their end.
 */
#include "Controller/ControllerHarness.h"
#include "Dock/DockPanelDrop.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/ExperimentalTab.h"
#include "SettingsViews/FloatingDockTab.h"
#include "SettingsViews/SettingRow.h"
#include "SettingsViews/SettingsView.h"

#include "Journal.h"
#include "Overlays/ShownCueBands.h"
#include "Wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Adds only the corner gesture to the harness; the fake pointer, scheduler, spaces and store all
// come from `ControllerHarness`.
struct SettingsWiring : ControllerHarness {
    // The pointer comes from the middle of the screen and rests in one of its corners, as the
    // user does to summon the dock there.
    void restInCorner(FloatingDockCorner corner)
    {
        // The corner is taken from the primary screen's geometry, so the gesture lands on that
        // screen whatever the others are.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        pointerSource.moveTo(screen.center().x(), screen.center().y());
        // The pause at the centre registers the pointer away from every corner before it moves, so
        // the later move is an arrival in the corner and not a rest that was already there.
        scheduler.advance(0.2);
        // For `bottomRight` both flags are false, so the pointer goes to `(screen.right(),
        // screen.bottom())`, the last pixel inside the rectangle.
        const bool left = corner == FloatingDockCorner::topLeft || corner == FloatingDockCorner::bottomLeft;
        const bool top = corner == FloatingDockCorner::topLeft || corner == FloatingDockCorner::topRight;
        pointerSource.moveTo(left ? screen.left() : screen.right(), top ? screen.top() : screen.bottom());
        // The half-second rest after the move is the dwell the tests count as summoning.
        scheduler.advance(0.5);
    }
};

} // namespace

TEST_F(SettingsWiring, OneModelServesTheCalendarAndTheSettings)
{
    layOut({{"A", {}}});
    AppController controller(environment());
    // No model exists until a window that needs one is opened.
    EXPECT_EQ(controller.settingsModel(), nullptr);
    controller.windows().openCalendar();
    // Opening the calendar creates the model; the settings window and a new workspace opened
    // afterwards must reuse this pointer.
    SettingsModel *model = controller.settingsModel();
    ASSERT_NE(model, nullptr);
    controller.windows().openSettings();
    controller.windows().newWorkspace();
    EXPECT_EQ(controller.settingsModel(), model);
    // `newWorkspace` leaves the active workspace as it was.
    EXPECT_EQ(model->config().activeWorkspace, "A");
    controller.windows().settingsWindow()->close();
}

TEST_F(SettingsWiring, ASavedChangeBringsTheRunningApplicationAlong)
{
    Config config = layOut({{"A", {"a1"}}, {"B", {}}});
    // A visible cue on A makes the launch show one band per screen, which the muting below hides
    // and brings back.
    config.workspaces[0].cue = DesktopCue(true, DesktopCue::Fill::color("#112233"), 0.5, false, false);
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    controller.windows().openSettings();
    SettingsModel &model = *controller.settingsModel();
    // Without bands at the start, the muting check below could not fail.
    ASSERT_FALSE(test::shownCueBands().empty());

    model.setOverlaysMuted(true);
    EXPECT_TRUE(test::shownCueBands().empty());
    model.setOverlaysMuted(false);
    const std::vector<QWidget *> bands = test::shownCueBands();
    // One band per screen, each at the cue's opacity of 0.5.
    ASSERT_EQ(bands.size(), std::size_t(screens.screens.size()));
    for (const QWidget *band : bands)
        EXPECT_EQ(windowOpacity(band), config.workspaces[0].cue->opacity);

    model.rename("B", "Beta");
    // The rename reaches the status menu's titles with no explicit refresh.
    EXPECT_TRUE(controller.statusMenu().model().titles().join('|').contains("Beta"));

    // An animation is started first so that changing the setting has something to keep or stop:
    // `mirror` leaves it playing, `none` stops it.
    controller.statusMenu().menuBarIcon().playSwitch(MenuBarAnimation::nudge);
    ASSERT_TRUE(controller.statusMenu().menuBarIcon().isPlaying());
    model.setMenuBarAnimation(MenuBarAnimation::mirror);
    EXPECT_TRUE(controller.statusMenu().menuBarIcon().isPlaying());
    model.setMenuBarAnimation(MenuBarAnimation::none);
    EXPECT_FALSE(controller.statusMenu().menuBarIcon().isPlaying());

    // The settings' switch is the controller's; a pending journal makes the model wait.
    model.onSwitch("Beta");
    EXPECT_EQ(load().activeWorkspace, "Beta");
    EXPECT_EQ(model.config().activeWorkspace, "Beta");
    // A journal on disk for a switch from Beta to A marks a switch as in progress, so the delete
    // is refused with the model's message and A stays in the saved document.
    store().saveJournal(Journal{"Beta", "A", {}, {}});
    model.deleteWorkspace("A");
    EXPECT_EQ(model.errorMessage(), QString("Quorvane is mid-switch. Try again in a moment."));
    EXPECT_TRUE(load().workspace("A"));
    controller.windows().settingsWindow()->close();
}

TEST_F(SettingsWiring, ACornerChosenInTheSettingsWindowReachesTheWatcher)
{
    layOut({{"A", {}}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    controller.windows().openSettings();
    auto *view = controller.windows().settingsWindow()->findChild<SettingsView *>();
    ASSERT_NE(view, nullptr);
    view->select(SettingsSection::floatingDock);
    auto *tab = qobject_cast<FloatingDockTab *>(view->pane()->content());
    ASSERT_NE(tab, nullptr);
    // Resting in every corner before any is chosen must summon nothing, so no corner is on until
    // one is picked.
    for (const auto corner : {FloatingDockCorner::topLeft, FloatingDockCorner::topRight, FloatingDockCorner::bottomLeft,
                              FloatingDockCorner::bottomRight})
        restInCorner(corner);
    ASSERT_EQ(test::shownDockPanel(), nullptr) << "a corner summoned the dock before one was chosen";

    QComboBox *picker = tab->cornerPicker();
    picker->setFocus();
    // One step down the picker selects the entry after the current one, which must be a real
    // corner; the choice is saved at once.
    QTest::keyClick(picker, Qt::Key_Down);
    const auto chosen = FloatingDockCorner(picker->currentData().toInt());
    ASSERT_NE(chosen, FloatingDockCorner::off);
    EXPECT_EQ(load().settings.floatingDockCorner, chosen);
    restInCorner(chosen);
    DockDropView *dock = test::shownDockPanel();
    ASSERT_NE(dock, nullptr) << "the chosen corner summoned no dock";

    // Another of the section's controls, read by another component: the dock colours its folders.
    QCheckBox *colours = nullptr;
    // The colour checkbox is found by its row's label text; if several rows matched, the last
    // would be kept.
    for (auto *row : tab->findChildren<SettingRow *>()) {
        const auto *title = row->findChild<QLabel *>();
        if (title && title->text() == "Colour the folders by desktop")
            colours = qobject_cast<QCheckBox *>(row->control());
    }
    ASSERT_NE(colours, nullptr);
    // The starting value is read so the check holds whichever default the settings have.
    const bool coloured = dock->model().colorFolders();
    colours->setFocus();
    // Space toggles the focused checkbox as a user would; the saved document and the shown dock
    // must both flip.
    QTest::keyClick(colours, Qt::Key_Space);
    EXPECT_EQ(load().settings.floatingDockColorFolders, !coloured);
    EXPECT_EQ(dock->model().colorFolders(), !coloured);
    controller.windows().settingsWindow()->close();
}

TEST_F(SettingsWiring, AHandEditOfTheDocumentReachesTheComponentsUnasked)
{
    Config config = layOut({{"A", {}}, {"B", {}}, {"C", {}}});
    config.workspaces[0].cue = DesktopCue(true, DesktopCue::Fill::color("#112233"), 0.5, false, false);
    // With `spaces.desktops(3, n)` the current space reads as `ewmh-desktop-n`, so desktop 2 is
    // tied to workspace C.
    config.workspace("C")->spaceUUID = "ewmh-desktop-2";
    config.settings.shownFirstSwitchNote = true;
    config.settings.floatingDockCorner = FloatingDockCorner::topLeft;
    save(config);
    spaces.desktops(3, 1);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    ASSERT_FALSE(test::shownCueBands().empty());
    ASSERT_TRUE(controller.store().watching());
    // Neither C's workspace nor an arrival on the Desktop is followed yet.
    touch(desktop(), {"shot1.png"});
    spaces.desktops(3, 2);
    sessionEvents.changeWorkspace();
    scheduler.advance(1);
    ASSERT_EQ(load().activeWorkspace, "A");
    ASSERT_EQ(entries(desktop()), QStringList{"shot1.png"});
    // The switch back to desktop 1 makes the later change to desktop 2 a change again.
    spaces.desktops(3, 1);
    sessionEvents.changeWorkspace();
    restInCorner(FloatingDockCorner::topLeft);
    DockDropView *dock = test::shownDockPanel();
    ASSERT_NE(dock, nullptr);

    // Edited behind the application's back; nothing here asks it to read the document.
    config = load();
    config.settings.overlaysMuted = true;
    config.settings.floatingDockCorner = FloatingDockCorner::bottomRight;
    // Workspace B gets a hot key with key code 20, which the hot-key service must end up
    // registering alone.
    config.workspaces[1].hotkey = HotKeySpec{20, HotKeySpec::control};
    config.workspaces[1].name = "Beta";
    config.settings.floatingDockColorFolders = !config.settings.floatingDockColorFolders;
    config.settings.menuBarAnimation = MenuBarAnimation::none;
    CustomFilter rule;
    rule.pattern = "shot";
    rule.collection = "C";
    config.settings.customFilters = {rule};
    config.settings.customFiltersEnabled = true;
    config.settings.customFiltersWatch = true;
    config.settings.followSpaces = true;
    // An animation is played so that the saved `none` can be seen to stop it.
    controller.statusMenu().menuBarIcon().playSwitch(MenuBarAnimation::nudge);
    save(config);
    // The edit arrives through the store's file watching, not through any call here, so the test
    // polls until the bands are gone and the hot key is live.
    EXPECT_TRUE(waitUntil([&] {
        return test::shownCueBands().empty() && hotKeys.liveKeyCodes() == std::vector<std::uint32_t>{20};
    }));
    // The status menu, the dock, the glyph and the watchers took it from the same announcement.
    EXPECT_TRUE(controller.statusMenu().model().titles().join('|').contains("Beta"));
    EXPECT_EQ(dock->model().colorFolders(), config.settings.floatingDockColorFolders);
    EXPECT_FALSE(controller.statusMenu().menuBarIcon().isPlaying());
    // The corner that summons the dock is the new one: resting there hides the shown dock.
    restInCorner(FloatingDockCorner::bottomRight);
    EXPECT_EQ(test::shownDockPanel(), nullptr);
    // The store still counts the edited document as readable, not as one it refuses.
    EXPECT_EQ(controller.store().state(), DocumentService::State::readable);
    // An arrival on the Desktop is swept by the new rule, and C's workspace is followed to C.
    touch(desktop(), {"shot2.png"});
    // The scheduler is advanced inside the poll so the sweep's timed work can run.
    EXPECT_TRUE(waitUntil([&] {
        scheduler.advance(0.5);
        return entries(desktop()).isEmpty();
    }));
    // Both files land in C, the one that was on the Desktop before the rule existed and the new
    // arrival.
    EXPECT_EQ(entries(root() + "/C"), (QStringList{"shot1.png", "shot2.png"}));
    spaces.desktops(3, 2);
    sessionEvents.changeWorkspace();
    scheduler.advance(1);
    // With following on, the change to desktop 2 switches to C, which brings C's two files out
    // onto the Desktop.
    EXPECT_EQ(load().activeWorkspace, "C");
    EXPECT_EQ(entries(desktop()), (QStringList{"shot1.png", "shot2.png"}));
}

TEST_F(SettingsWiring, TheSettingsReadTheControllersWorkspaces)
{
    layOut({{"A", {}}});
    spaces.desktops(3, 1);
    // The settings open without a launch; the experimental tab still reads the space source of the
    // controller it was built from.
    AppController controller(environment());
    controller.windows().openSettings();
    auto *view = controller.windows().settingsWindow()->findChild<SettingsView *>();
    ASSERT_NE(view, nullptr);
    view->select(SettingsSection::experimental);
    auto *tab = qobject_cast<ExperimentalTab *>(view->pane()->content());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->currentSpace());
    // Desktop 1 of 3 reads as identity `ewmh-desktop-1` and a count of 3.
    EXPECT_EQ(tab->currentSpace()->identity, "ewmh-desktop-1");
    EXPECT_EQ(tab->spaceCount(), 3);
    controller.windows().settingsWindow()->close();
}
