#pragma once

#include "Install/InstallLocation.h"
#include "SettingsViews/SettingsContext.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace quorvane {

class ActivationPolicy;
struct AppInfo;
class DesktopServices;
class LoginItem;
class Paths;
class Scheduler;
class CalendarWindowController;
class CueImageCache;
class DesktopBackground;
class DocumentService;
class SettingsModel;
class SpaceIdentifier;
class SystemAppearance;
class CreateWorkspaceWindowController;
class Dialogs;
class MoveToApplicationsWindowController;
class QtDialogs;
class SettingsWindowController;

// The application's own windows (settings, the new-desktop window, the calendar, the move
// prompt), each owned here. While one is open the application is a regular one with the main
// menu's shortcuts in that window; closing it makes the application an accessory again.
class AppWindows : public QObject {
    Q_OBJECT

public:
    // What the windows take from the desktop session.
    struct Platform {
        const Paths &paths;
        const AppInfo &info;
        // Regular while a window is open, an accessory again once none is.
        ActivationPolicy &activation;
        // The windows' questions and choosers; none: Qt's own.
        Dialogs *dialogs;
        // The settings window is built only with one; none: it shows no window.
        Scheduler *scheduler;
        // Reveals folders and opens addresses; none: nothing opens.
        DesktopServices *desktop;
        // Starting at login, removed by the move into the per-user install; none: there is none.
        LoginItem *loginItem;
        // Ends the application once the move has relaunched it; none: nothing happens.
        std::function<void()> terminate;
        // What this session's global shortcuts cannot do, and how it serves them, for the
        // settings window and the new-desktop window.
        QString shortcutLimit;
        ShortcutRoad shortcutRoad;
    };
    struct Services {
        DocumentService &store;
        // The one settings model of the run, built on first use.
        std::function<SettingsModel &()> settingsModel;
        SpaceIdentifier &spaces;
        CueImageCache &cues;
        SystemAppearance &appearance;
        const DesktopBackground &background;
    };
    AppWindows(Platform platform, Services services);
    ~AppWindows() override;

    void openSettings();
    // The settings window once it has been opened.
    QWidget *settingsWindow() const;
    // from: the window that asks (the settings window); none from the menu.
    void newWorkspace(QWidget *from = nullptr);
    void openCalendar(QWidget *from = nullptr);
    // The calendar panel while it is open; none otherwise.
    CalendarWindowController *calendarWindow() const;
    // The offer to move the application into the per-user install.
    void showMovePrompt(InstallLocation::Situation situation);
    // The move prompt while it is open; none otherwise.
    MoveToApplicationsWindowController *movePrompt() const;
    // The windows' questions: the environment's, else Qt's own.
    Dialogs &dialogs();

private:
    void present(QWidget *window);
    std::function<void()> accessoryOnClose() const;

    const Paths &m_paths;
    const AppInfo &m_info;
    ActivationPolicy &m_activation;
    Dialogs *m_dialogs;
    Scheduler *m_scheduler;
    DesktopServices *m_desktop;
    LoginItem *m_loginItem;
    const std::function<void()> m_terminate;
    const QString m_shortcutLimit;
    const ShortcutRoad m_shortcutRoad;
    DocumentService &m_store;
    const std::function<SettingsModel &()> m_settingsModel;
    SpaceIdentifier &m_spaces;
    CueImageCache &m_cues;
    SystemAppearance &m_appearance;
    const DesktopBackground &m_background;
    std::unique_ptr<SettingsWindowController> m_settingsWindow;
    std::unique_ptr<CreateWorkspaceWindowController> m_createWindow;
    std::unique_ptr<CalendarWindowController> m_calendarWindow;
    std::unique_ptr<MoveToApplicationsWindowController> m_movePrompt;
    // Qt's own dialogs when the environment gives none, built on first use.
    std::unique_ptr<QtDialogs> m_ownDialogs;
};

} // namespace quorvane
