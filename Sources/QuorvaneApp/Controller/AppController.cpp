#include "Controller/AppController.h"

#include "Calendar/CreateWorkspaceWindowController.h"
#include "Desktop/Archiver.h"
#include "Desktop/DesktopWatcher.h"
#include "DesktopSwapper.h"
#include "Overlays/SystemAppearance.h"
#include "Session/LinuxNotificationScheduler.h"
#include "Session/SessionNotifications.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "Shared/Log.h"
#include "Shared/Theme.h"
#include "Triggers/KeyNames.h"
#include "Triggers/KeyRecorder.h"
#include "Windows/CompositorProbe.h"
#include "Windows/PointerSource.h"
#include "Windows/ScreenList.h"
#include "Workspaces/SpaceProvider.h"

#include <QCursor>

namespace quorvane {

namespace {

// The reminders' centre: shown at their time on the session's notification server, under the
// application's name, the icon of its desktop entry and the entry itself.
std::unique_ptr<NotificationScheduler> makeReminderCenter(const AppEnvironment &env)
{
    // The desktop entry's icon is named as the installed application is.
    const NotificationSender sender{QStringLiteral("Quorvane"), AppInfo::installedIdentifier, env.info.identifier};
    const ReminderLastRun lastRun(env.paths.reminderLastRun());
    return std::make_unique<LinuxNotificationScheduler>(
        *env.scheduler, [sender, lastRun](const NotificationRequest &request) {
            postSessionNotification(QDBusConnection::sessionBus(), sender, request, Log::app());
            lastRun.write(dateNow());
        },
        env.session);
}

} // namespace

AppEnvironment AppController::completed(AppEnvironment environment, OwnServices &own)
{
    if (!environment.screens) {
        own.screens = std::make_unique<QtScreenList>();
        environment.screens = own.screens.get();
    }
    if (!environment.compositor) {
        own.compositor = std::make_unique<LinuxCompositorProbe>();
        environment.compositor = own.compositor.get();
    }
    if (!environment.pointerSource) {
        own.pointer = std::make_unique<LinuxPointerSource>();
        environment.pointerSource = own.pointer.get();
    }
    if (!environment.spaces) {
        own.spaces = std::make_unique<LinuxSpaceProvider>();
        environment.spaces = own.spaces.get();
    }
    if (!environment.appearance) {
        own.appearance = SystemAppearance::ofSession(environment.paths.store());
        environment.appearance = own.appearance.get();
    }
    return environment;
}

AppController::AppController(AppEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_env(completed(std::move(environment), m_own))
    , m_surface(m_env.paths.desktop(), m_env.paths.workspaces(), m_env.iconHost)
    , m_store(m_env.paths.config(), m_env.paths.journal())
    , m_session(m_env.paths.dataLock())
    , m_hotKeys(m_env.hotKeyRegistrar, &m_store)
    , m_spaceIdentifier(*m_env.spaces)
    , m_background(m_env.paths, m_env.backgroundHost, m_env.desktopIconWindow)
    , m_cleanupNotifier(m_env.info.identifier, makeReminderCenter(m_env), dateNow, &m_store)
    , m_trashWatcher(m_env.info.identifier, m_env.info.executablePath)
    , m_updater(m_env.info.identifier, m_env.updaterBackend, *m_env.scheduler)
    , m_scrollHUD(
          *m_env.scheduler, *m_env.screens, m_env.pointer ? m_env.pointer : [] { return QCursor::pos(); })
{
    useKeyLayout(m_env.keyLayout);
    // The application's look follows the document, and so do the watchers.
    Theme::shared().follow(m_store);
    QPointer<AppController> weak(this);
    m_desktopWatcher = std::make_unique<DesktopWatcher>(
        m_env.paths.desktop(), 0.4, [weak] {
            if (weak)
                weak->request(intent::SweepArrivals{});
        },
        *m_env.scheduler, &m_store);
    m_spaceFollower = std::make_unique<SpaceFollower>(
        m_spaceIdentifier, sessionEvents(), *m_env.scheduler,
        [weak](const QString &identity) { return weak ? weak->handleSpaceSettled(identity) : SpaceFollowResult::done; },
        &m_store);
    connect(&m_hotKeys, &HotKeyCenter::triggered, this, &AppController::hotKeyTriggered);
    m_gate.handle<action::FireTimers>([this](const action::FireTimers &) { fireDueTimersNow(); });
    connect(&m_launch, &LaunchCoordinator::startTimersAndObservers, this, [this] {
        startScheduler();
        observeWake();
        observeActiveSpace();
    });
    connect(&m_launch, &LaunchCoordinator::launching, this, &AppController::offerCommands);
    connect(&m_launch, &LaunchCoordinator::publishCommands, this, &AppController::publishCommands);
    m_trashWatcher.onTrashed = [weak] {
        if (weak)
            weak->m_quitAndUninstall.appMovedToTrash();
    };
    connect(&m_quitAndUninstall, &QuitAndUninstall::bringingBack, this, [this] { m_desktopWatcher->stop(); });
    connect(&m_quitAndUninstall, &QuitAndUninstall::broughtBack, this, [this] {
        m_background.putBack();
        appearance().putBack();
    });
    // What happens around a switch, in the order of its steps.
    connect(&m_switching, &SwitchCoordinator::began, this, [this] {
        m_desktopWatcher->pause();
        m_hostCatchUp.switchStarted();
    });
    connect(&m_switching, &SwitchCoordinator::ended, this, [this] { m_desktopWatcher->resume(); });
    connect(&m_switching, &SwitchCoordinator::switchUnderWay, &m_statusMenu, &StatusMenuController::setSwitchUnderWay);
    connect(&m_switching, &SwitchCoordinator::glyph, this, [this](MenuBarAnimation style) { m_statusMenu.menuBarIcon().playSwitch(style); });
    connect(&m_switching, &SwitchCoordinator::refresh, this, [this] {
        rebuildMenu();
        if (m_settingsModel)
            m_settingsModel->reload();
    });
    connect(&m_switching, &SwitchCoordinator::arrived, this, [this] {
        m_spaceFollower->adoptCurrentSpace();
        reloadFloatingDock();
        m_hostCatchUp.switchEnded();
    });
    connect(&m_statusMenu, &StatusMenuController::scrolled, this, [this](const StatusItem::Wheel &wheel) { m_scroll.wheel(wheel); });
    connect(&m_statusMenu, &StatusMenuController::chosen, this, &AppController::menuChosen);
    connect(&m_dock, &DockCoordinator::itemsMoved, this, [this] {
        if (m_settingsModel)
            m_settingsModel->reload();
    });
    m_cleanupNotifier.keepLastRun(ReminderLastRun(m_env.paths.reminderLastRun()));
    // A desktop that turns the session dark or light takes the application's own windows along
    // at the same moment, where they follow the system.
    appearance().onChange = [](bool) { Theme::shared().systemChanged(); };
    m_surface.setLog([](const QString &line) { qCWarning(Log::swap()).noquote() << line; });
    // A shortcut being recorded may be one of ours: its keys must reach the recorder.
    KeyRecorderView::setListeningObserver([weak](bool listening) {
        if (!weak)
            return;
        if (listening)
            weak->m_hotKeys.suspend();
        else
            weak->m_hotKeys.resume();
    });
}

AppController::~AppController()
{
    // Quit and the termination signals end here: nothing that waits starts any more, and what
    // is dropped is named in the log. A switch whose files move finishes as the coordinator goes.
    m_gate.close(tr("Quorvane is quitting"));
    for (const SessionEvents::Token token : m_sessionObservers)
        sessionEvents().removeObserver(token);
    useKeyLayout(nullptr);
    KeyRecorderView::setListeningObserver({});
    // At quit (and on a termination signal, which quits) the user's own desktop background and
    // look come back. Only the process that holds the desktops folder has borrowed them.
    if (m_background.shownHere())
        m_background.putBack();
    if (m_session.dataLock().held()) {
        appearance().onChange = {}; // no window needs to follow any more
        appearance().putBack();
    }
}

Archiver &AppController::archiver()
{
    if (!m_archiver)
        m_archiver = std::make_unique<Archiver>(m_store, m_env.paths);
    return *m_archiver;
}

SpaceFollowResult AppController::handleSpaceSettled(const QString &identity)
{
    // While a switch is under way the follow waits its turn, and is taken against the workspace
    // the user is on then.
    const bool busy = m_gate.busy();
    const RequestGate::Answer answer = request(intent::Follow{identity});
    if (busy)
        return answer.willRun() ? SpaceFollowResult::switched : SpaceFollowResult::done;
    return answer.kind == RequestGate::Answer::Kind::ran ? SpaceFollowResult::switched : SpaceFollowResult::done;
}

void AppController::editQuietly(const std::function<void(Config &)> &edit)
{
    try {
        m_store.mutateConfig(edit);
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json not saved:" << error.what();
    }
}

void AppController::menuChosen(StatusMenuAction action)
{
    switch (action) {
    case StatusMenuAction::newWorkspace:
        m_windows.newWorkspace();
        return;
    case StatusMenuAction::openCalendar:
        m_windows.openCalendar();
        return;
    case StatusMenuAction::toggleDock:
        m_dock.toggle();
        return;
    case StatusMenuAction::toggleScreenshotFilteringPause:
        toggleScreenshotFilteringPause();
        return;
    case StatusMenuAction::openSettings:
        m_windows.openSettings();
        return;
    case StatusMenuAction::checkForUpdates:
        m_updater.checkForUpdates();
        return;
    case StatusMenuAction::quit:
        m_quitAndUninstall.quit();
        return;
    case StatusMenuAction::none:
    case StatusMenuAction::switchWorkspace:
    case StatusMenuAction::toggleCollapse:
        return;
    }
}

SystemAppearance &AppController::appearance()
{
    return *m_env.appearance;
}

} // namespace quorvane
