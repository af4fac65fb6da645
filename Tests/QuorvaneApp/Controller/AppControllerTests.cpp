/*
 * Checks AppController's lifecycle against fakes. Building it must leave the home folder, the
 * status item, the windows, the scheduler and the appearance untouched. Its lazily built parts are
 * created once and share its store and surface, and callbacks left behind after destruction do
 * nothing. Launching shows the status glyph, and a click opens the menu. A missing status area is
 * handled through a notice that waits out a grace period. Each test gets a fresh
 * ControllerFixture, whose temporary home, manual scheduler, scripted alerts, activation recorder
 * and fake status item reach the controller through environment().
 */
#include "Controller/AppController.h"
#include "Controller/ControllerHarness.h"
#include "Desktop/Archiver.h"
#include "DesktopSwapper.h"
#include "Fakes/FakeStatusItem.h"
#include "Fakes/RecordingActivationPolicy.h"
#include "Fakes/ScriptedAlertPresenter.h"
#include "ManualScheduler.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorvane;

namespace {

// gtest builds a new fixture for every TEST_F, so status, scheduler and alert state never carry
// over between tests.
struct ControllerFixture : ::testing::Test {
    test::TempHome home;
    test::ManualScheduler scheduler;
    test::ScriptedAlertPresenter alerts;
    test::RecordingActivationPolicy activation;
    // Held by shared_ptr because environment() hands out a factory lambda returning this same
    // pointer, so the test and the controller see one status item.
    std::shared_ptr<test::FakeStatusItem> status = std::make_shared<test::FakeStatusItem>();

    AppEnvironment environment()
    {
        // The lambda captures this, so it is valid only while the fixture lives. The trailing
        // nullptr and {} slots are left unset here, and tests that need appearance, notice or
        // notify assign those fields on the returned copy.
        return AppEnvironment{Paths::forHome(home.path()), AppInfo::installed(), [this] { return status; }, &scheduler, &alerts, &activation, nullptr, nullptr, {}, {}};
    }

    QStringList homeEntries() const
    {
        // Hidden entries are included so that a created dot folder would show up as a change, and
        // dot and dot-dot are excluded so repeated listings compare equal.
        return QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Counts only visible top-level widgets, so tests compare a before and after count rather than
// expecting zero.
int visibleTopLevels()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

} // namespace

TEST_F(ControllerFixture, ConstructionTouchesNoFileAndShowsNothing)
{
    // A desktops folder that cannot even be read does not stop the controller being built.
    ASSERT_TRUE(QDir().mkpath(home.filePath("QuorVane Desktops")));
    ::chmod(QFile::encodeName(home.filePath("QuorVane Desktops")).constData(), 0);
    // The snapshot is taken after the unreadable folder exists, so the comparison catches only
    // what the controller itself creates.
    const QStringList before = homeEntries();
    const int windowsBefore = visibleTopLevels();
    {
        // The inner scope destroys the controller before permissions are restored, so destruction
        // must also leave the home folder as it was.
        test::FakeSession session;
        // One fake session serves both appearance roles, and its change log and borrowing flag
        // show whether construction touched the appearance.
        SystemAppearance appearance{session, session};
        AppEnvironment env = environment();
        env.appearance = &appearance;
        AppController controller(std::move(env));
        EXPECT_EQ(homeEntries(), before);
        EXPECT_FALSE(status->visible);
        EXPECT_TRUE(status->images.empty());
        EXPECT_EQ(visibleTopLevels(), windowsBefore);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
        EXPECT_FALSE(controller.requests().busy());
        // Pins the interval at sixty seconds, the step other tests advance the manual clock by.
        EXPECT_EQ(AppController::schedulerInterval, 60);
        EXPECT_TRUE(session.changes.empty()); // no appearance borrowed
        EXPECT_FALSE(session.borrowing());
        EXPECT_TRUE(controller.statusMenu().menu().actions().isEmpty());
    }
    ::chmod(QFile::encodeName(home.filePath("QuorVane Desktops")).constData(), 0755);
    EXPECT_EQ(homeEntries(), before);
}

TEST_F(ControllerFixture, LazyComponentsAreBuiltOnceAndShareTheControllersObjects)
{
    AppController controller(environment());
    // The reference is taken once, so the second call must return the same object, which shows the
    // swapper is built on first use and then reused.
    DesktopSwapper &engine = controller.switching().swapper();
    EXPECT_EQ(&controller.switching().swapper(), &engine);
    // The casts compare against the base-class addresses the swapper holds, so the swapper works
    // on the controller's own store and surface.
    EXPECT_EQ(&engine.store(), static_cast<StateStore *>(&controller.store()));
    EXPECT_EQ(&engine.surface(), static_cast<DesktopSurface *>(&controller.surface()));
    EXPECT_EQ(&controller.archiver(), &controller.archiver());
    // The store and the surface are rooted in the given home folder.
    EXPECT_EQ(controller.store().files().configPath(), home.path() + "/QuorVane Desktops/.store/config.json");
    EXPECT_EQ(controller.surface().files().desktopPath(), home.path() + "/Desktop");
}

TEST_F(ControllerFixture, CallbacksOutlivingTheControllerAreInert)
{
    {
        AppController controller(environment());
        // Installs the status item's click callback and starts the timers.
        controller.applicationDidFinishLaunching();
        // Pending tasks show that timers were registered with the manual scheduler.
        EXPECT_GT(scheduler.pendingCount(), 0u);
    }
    // The controller is gone: what it left with the clock and the status item touches nothing.
    scheduler.advance(2 * AppController::schedulerInterval);
    status->click(StatusItem::Button::left);
    EXPECT_TRUE(status->poppedUpMenus.isEmpty());
}

TEST_F(ControllerFixture, LaunchShowsTheGlyphAndAClickOpensTheMenu)
{
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    EXPECT_TRUE(status->visible);
    ASSERT_FALSE(status->images.empty());
    EXPECT_FALSE(status->images.back().isNull());

    QStringList titles;
    // The fake calls this while the popup is open, so the titles are read from the menu as it is
    // shown.
    status->whileMenuOpen = [&](QMenu &menu) {
        for (QAction *a : menu.actions())
            titles << a->text();
    };
    status->click(StatusItem::Button::left);
    EXPECT_EQ(status->poppedUpMenus.size(), 1);
    ASSERT_FALSE(titles.isEmpty());
    // Titles end in five no-break spaces, so the expected text is built with QChar 0x00A0 rather
    // than plain spaces.
    EXPECT_EQ(titles.front(), QString("Default") + QString(5, QChar(0x00A0)));
    EXPECT_EQ(titles.back(), QString("Quit") + QString(5, QChar(0x00A0)));
}

// Without a status area the user is told, on screen, once a grace has passed (a panel may start
// after the application), and the settings window opens as the way in; a status area that comes
// later takes both back.
TEST_F(ControllerFixture, LaunchWithoutAStatusAreaTellsTheUserAfterAGraceAndTakesItBack)
{
    status->available = false;
    AppEnvironment env = environment();
    QStringList told;
    int withdrawn = 0;
    // The notice returns a withdrawal function, and counting its calls shows whether the notice is
    // taken back.
    env.notice = [&](const QString &title, const QString &) {
        told << title;
        return std::function<void()>([&] { ++withdrawn; });
    };
    AppController controller(env);
    EXPECT_NO_THROW(controller.applicationDidFinishLaunching());
    // One second short of the grace, nothing has been told and no settings window exists yet.
    scheduler.advance(StatusAreaNotice::graceSeconds - 1);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(controller.windows().settingsWindow(), nullptr);
    // Two more seconds cross the grace, so the notice fires once and the settings window opens.
    scheduler.advance(2);
    EXPECT_EQ(told, QStringList{"Quorvane has no status area"});
    ASSERT_NE(controller.windows().settingsWindow(), nullptr);
    EXPECT_TRUE(controller.windows().settingsWindow()->isVisible());

    // Reported through setAvailable while running, so the controller hears of it, withdraws the
    // notice and hides the settings window.
    status->setAvailable(true);
    EXPECT_EQ(withdrawn, 1);
    EXPECT_FALSE(controller.windows().settingsWindow()->isVisible());
    // Gone and back again: not told a second time.
    status->setAvailable(false);
    scheduler.advance(StatusAreaNotice::graceSeconds * 2);
    EXPECT_EQ(told.size(), 1);
}

TEST_F(ControllerFixture, AStatusAreaThatComesWithinTheGraceIsNoMissingOne)
{
    status->available = false;
    AppEnvironment env = environment();
    QStringList told;
    // Uses notify, whose lambda returns nothing, and any call to it would record a title.
    env.notify = [&](const QString &title, const QString &) { told << title; };
    AppController controller(env);
    controller.applicationDidFinishLaunching();
    // The status area appears two seconds in, well within the grace.
    scheduler.advance(2);
    status->setAvailable(true);
    // Advancing twice the grace shows the pending notice was cancelled, not just delayed.
    scheduler.advance(StatusAreaNotice::graceSeconds * 2);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(controller.windows().settingsWindow(), nullptr);
}
