/*
 * Opens and owns the application's own windows: settings, the new-desktop window, the calendar
 * panel and the move prompt. Each opening reloads the single settings model obtained through
 * m_settingsModel, then present() installs the main menu and makes the application regular and
 * active before the window is shown. Every close handler built by accessoryOnClose() returns the
 * application to accessory mode unless the settings window is still visible. The settings window
 * is built once and kept; the calendar lives until its close handler releases it; the move prompt
 * is reset on close; the new-desktop window is replaced on each call.
 */
#include "Controller/AppWindows.h"

#include "Calendar/CalendarWindowController.h"
#include "Calendar/CreateWorkspaceWindowController.h"
#include "Calendar/WorkspaceCreateSheet.h"
#include "Controller/MainMenu.h"
#include "Install/MoveToApplicationsWindowController.h"
#include "Overlays/CueImageCache.h"
#include "Overlays/DesktopBackground.h"
#include "Overlays/SystemAppearance.h"
#include "Paths.h"
#include "Session/PreferenceReader.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "SettingsViews/SettingsView.h"
#include "Shared/AppInfo.h"
#include "Shared/DocumentService.h"
#include "Shared/FreedMemory.h"
#include "Shared/Log.h"
#include "Triggers/SystemHotCorners.h"
#include "Windows/ActivationPolicy.h"
#include "Windows/QtDialogs.h"

#include <QPointer>

namespace quorvane {

AppWindows::AppWindows(Platform platform, Services services)
    : m_paths(platform.paths)
    , m_info(platform.info)
    , m_activation(platform.activation)
    , m_dialogs(platform.dialogs)
    , m_scheduler(platform.scheduler)
    , m_desktop(platform.desktop)
    , m_loginItem(platform.loginItem)
    , m_terminate(std::move(platform.terminate))
    , m_shortcutLimit(std::move(platform.shortcutLimit))
    , m_shortcutRoad(platform.shortcutRoad)
    , m_store(services.store)
    , m_settingsModel(std::move(services.settingsModel))
    , m_spaces(services.spaces)
    , m_cues(services.cues)
    , m_appearance(services.appearance)
    , m_background(services.background)
{
}

AppWindows::~AppWindows() = default;

MoveToApplicationsWindowController *AppWindows::movePrompt() const
{
    return m_movePrompt.get();
}

void AppWindows::newWorkspace(QWidget *from)
{
    // Reloaded before every opening, so the window starts from the document as it is now.
    SettingsModel &model = m_settingsModel();
    model.reload();
    // A new controller on each call; assigning it destroys the previous one, if any.
    m_createWindow = std::make_unique<CreateWorkspaceWindowController>(model, dialogs());
    // Shortcut fields are offered only when the session serves shortcuts in some way.
    m_createWindow->sheet()->setShortcutsAvailable(m_shortcutRoad != ShortcutRoad::none);
    m_createWindow->onClose = accessoryOnClose();
    present(m_createWindow->window());
    // Placed after present() has made the application regular, and before the window is shown.
    CreateWorkspaceWindowController::placeNearMenuBar(m_createWindow->window());
    m_createWindow->showWindow(from);
}

void AppWindows::openCalendar(QWidget *from)
{
    SettingsModel &model = m_settingsModel();
    model.reload();
    if (!m_calendarWindow) {
        m_calendarWindow = std::make_unique<CalendarWindowController>(model);
        // Released from the panel's own close handler, so it goes once that has returned.
        m_calendarWindow->onClose = [this] { m_calendarWindow.release()->deleteLater(); };
    }
    m_calendarWindow->show(&m_activation, from);
}

void AppWindows::openSettings()
{
    SettingsModel &model = m_settingsModel();
    model.reload();
    // Built on the first opening only; later calls just present and show the existing window.
    if (!m_settingsWindow) {
        SettingsViewServices services;
        services.dialogs = m_dialogs;
        services.scheduler = m_scheduler;
        services.info = m_info;
        services.desktop = m_desktop;
        services.loginItem = m_loginItem;
        services.showCreateSurface = [this] { newWorkspace(settingsWindow()); };
        services.spaces = &m_spaces;
        services.showCalendar = [this] { openCalendar(settingsWindow()); };
        services.cues = &m_cues;
        // The static reader is made on the first query and shared by every later one.
        services.hotCornerOccupant = [](FloatingDockCorner corner) {
            static LinuxPreferenceReader session; // the session's own hot corners
            return SystemHotCorners::occupant(session, corner);
        };
        services.shortcutLimit = m_shortcutLimit;
        services.shortcutRoad = m_shortcutRoad;
        SystemAppearance *appearance = &m_appearance;
        const DesktopBackground *background = &m_background;
        // These lambdas hold pointers to the members, so each question is answered when the view
        // asks it, not when the window is built.
        services.themeWithoutDark = [appearance] { return appearance->themeWithoutDarkVariant(); };
        services.hasDarkSwitch = [appearance] { return appearance->hasDarkSwitch(); };
        services.cueBelowIconsUnavailable = [background] { return background->belowIconsUnavailable(); };
        // The factory keeps its own copy of services; without a scheduler it gives no view.
        m_settingsWindow = std::make_unique<SettingsWindowController>(model, [services](SettingsModel &m) -> QWidget * {
            if (!services.scheduler)
                return nullptr;
            return new SettingsView(m, services);
        });
        // What the window's pages and its drawing freed as it closed goes back (the window
        // itself is kept).
        m_settingsWindow->onClose = accessoryOnClose();
        m_settingsWindow->onReleased = [] { giveBackFreedMemory(); };
    }
    present(m_settingsWindow->window());
    m_settingsWindow->showWindow();
}

CalendarWindowController *AppWindows::calendarWindow() const
{
    return m_calendarWindow.get();
}

QWidget *AppWindows::settingsWindow() const
{
    return m_settingsWindow ? m_settingsWindow->window() : nullptr;
}

void AppWindows::showMovePrompt(InstallLocation::Situation situation)
{
    // Built once while open: the situation passed on the first call is kept, and a later call with
    // another situation reuses that prompt.
    auto &prompt = m_movePrompt;
    if (!prompt) {
        DocumentService *store = &m_store;
        prompt = std::make_unique<MoveToApplicationsWindowController>(
            situation, InstallLocation::sourceFolderName(m_info),
            [info = m_info, home = m_paths.home(), records = m_paths.copyRecords(), loginItem = m_loginItem,
             terminate = m_terminate] {
                // The move yields the relocated application's info, whose executable path the
                // relaunch starts; terminate is handed on to end this process.
                const AppInfo moved = InstallLocation::moveToApplications(info, home, loginItem,
                                                                          InstallLocation::Operations::standard(records));
                qCInfo(Log::app()).noquote() << QStringLiteral("relocated to %1 — relaunching").arg(moved.executablePath);
                InstallLocation::relaunch(moved.executablePath, terminate);
            },
            [store] {
                // Declining is remembered in the config; a failed save is only logged, and the
                // prompt goes on as if it had been saved.
                try {
                    store->mutateConfig([](Config &config) { config.settings.declinedMoveToApplications = true; });
                } catch (const std::exception &error) {
                    qCWarning(Log::error()) << "config.json not saved:" << error.what();
                }
            });
        // The accessory handler is captured into the lambda, so nothing in it is read from the
        // prompt after the reset destroys it.
        prompt->onClose = [this, accessory = accessoryOnClose()] {
            accessory();
            m_movePrompt.reset(); // last: releases the prompt (its window goes later)
        };
    }
    present(prompt->window());
    // A prompt without a window is only presented; otherwise its window is shown, raised and given
    // focus.
    if (QWidget *window = prompt->window()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void AppWindows::present(QWidget *window)
{
    MainMenu::install(window, m_info); // once per window
    // Mode first, then activation, so the application is already regular when it comes forward.
    m_activation.setMode(ActivationPolicy::Mode::regular);
    m_activation.activate();
}

Dialogs &AppWindows::dialogs()
{
    // The environment's dialogs take precedence; Qt's own are built only when none are given, and
    // then kept.
    if (m_dialogs)
        return *m_dialogs;
    if (!m_ownDialogs)
        m_ownDialogs = std::make_unique<QtDialogs>();
    return *m_ownDialogs;
}

std::function<void()> AppWindows::accessoryOnClose() const
{
    ActivationPolicy *activation = &m_activation;
    // The settings window still open keeps the application regular: an accessory's windows are
    // made again as tool windows, which would take its taskbar entry and its place on screen.
    return [this, activation] {
        if (const QWidget *settings = settingsWindow(); settings && settings->isVisible())
            return;
        // Reached only when no visible settings window remains to hold the application regular.
        activation->setMode(ActivationPolicy::Mode::accessory);
    };
}

} // namespace quorvane
