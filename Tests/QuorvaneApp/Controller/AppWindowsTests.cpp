#include "Calendar/CalendarWindowController.h"
#include "Calendar/CreateWorkspaceWindowController.h"
#include "Calendar/WorkspaceCreateSheet.h"
#include "Controller/AppWindowsHarness.h"
#include "Settings/SettingsWindowController.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct OwnWindows : ControllerHarness {
    using Call = RecordingActivationPolicy::Call;
};

bool hasShortcut(QWidget *window, const QKeySequence &keys)
{
    for (QAction *action : window->actions()) {
        if (action->shortcut() == keys)
            return true;
    }
    return false;
}

} // namespace

TEST_F(OwnWindows, OpeningMakesTheApplicationRegularAndClosingAnAccessoryAgain)
{
    AppWindowsAlone alone(*this);
    alone.windows.openSettings();
    EXPECT_EQ(activation.calls, (std::vector<Call>{Call::regular, Call::activate}));
    QWidget *window = alone.windows.settingsWindow();
    ASSERT_NE(window, nullptr);
    // The main menu's shortcuts live in the application's own windows, once each.
    EXPECT_TRUE(hasShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    const auto actionCount = window->actions().size();
    alone.windows.openSettings();
    EXPECT_EQ(window->actions().size(), actionCount);

    window->close();
    EXPECT_EQ(activation.mode(), ActivationPolicy::Mode::accessory);

    activation.calls.clear();
    alone.windows.newWorkspace();
    EXPECT_EQ(activation.calls, (std::vector<Call>{Call::regular, Call::activate}));
}

TEST_F(OwnWindows, ClosingSettingsWhileTheCalendarIsOpenStillMakesAnAccessory)
{
    AppWindowsAlone alone(*this);
    alone.windows.openSettings();
    alone.windows.openCalendar(); // leaves the policy alone
    ASSERT_NE(alone.windows.calendarWindow(), nullptr);
    QWidget *calendar = alone.windows.calendarWindow()->window();
    EXPECT_TRUE(calendar->isVisible());
    activation.calls.clear();
    alone.windows.settingsWindow()->close();
    EXPECT_EQ(activation.calls, std::vector<Call>{Call::accessory});
    EXPECT_TRUE(calendar->isVisible());
    calendar->close(); // the windows let the closed panel go
    EXPECT_EQ(alone.windows.calendarWindow(), nullptr);
}

// The new-desktop window closing while the settings window is open leaves the application
// regular: the settings window keeps its kind, and so its taskbar entry and its place on screen.
TEST_F(OwnWindows, ClosingTheNewDesktopWindowOverSettingsLeavesSettingsAsItIs)
{
    AppWindowsAlone alone(*this);
    alone.windows.openSettings();
    QWidget *settings = alone.windows.settingsWindow();
    ASSERT_NE(settings, nullptr);
    // The window this controller made (an earlier test's may still be about).
    const QWidgetList before = QApplication::topLevelWidgets();
    alone.windows.newWorkspace();
    QWidget *created = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!before.contains(window) && window->isVisible() && window->findChild<WorkspaceCreateSheet *>())
            created = window;
    }
    ASSERT_NE(created, nullptr);
    activation.calls.clear();
    created->close();
    EXPECT_TRUE(activation.calls.empty());
    EXPECT_TRUE(settings->isVisible());

    settings->close();
    EXPECT_EQ(activation.calls, std::vector<Call>{Call::accessory});
}
