#pragma once

#include "AppearanceMode.h"
#include "Calendar/CleanupNotifier.h"
#include "Controller/AppEnvironment.h"
#include "Controller/AppWindows.h"
#include "Controller/DockCoordinator.h"
#include "Controller/IntentResolution.h"
#include "Controller/LaunchCoordinator.h"
#include "Controller/MenuBarIconAnimator.h"
#include "Controller/QuitAndUninstall.h"
#include "Controller/RequestGate.h"
#include "Controller/ScrollCycle.h"
#include "Controller/SessionResolver.h"
#include "Controller/SessionState.h"
#include "Controller/StatusMenuController.h"
#include "Controller/SwitchCoordinator.h"
#include "Desktop/DesktopWatcher.h"
#include "Desktop/FinderSurface.h"
#include "Desktop/HostCatchUp.h"
#include "Dock/FloatingDock.h"
#include "Install/TrashWatcher.h"
#include "Install/Updater.h"
#include "Overlays/CueImageCache.h"
#include "Overlays/DesktopBackground.h"
#include "Overlays/DesktopCueOverlay.h"
#include "Overlays/SwitchTransitionOverlay.h"
#include "Session/SessionEvents.h"
#include "Shared/DocumentService.h"
#include "Shared/Intent.h"
#include "Triggers/AppCommandService.h"
#include "Triggers/CornerWatcher.h"
#include "Triggers/HotKeyCenter.h"
#include "Triggers/ScrollCycleHUD.h"
#include "Triggers/SpaceFollower.h"
#include "Triggers/SpaceIdentifier.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace quorvane {

class Archiver;
class CreateWorkspaceWindowController;
class Dialogs;
class DesktopSwapper;
class SettingsModel;
class SettingsWindowController;
class SystemAppearance;

// The one object that owns every long-lived component of the process. Construction touches no
// file, shows no window and starts no timer; launching does that (applicationDidFinishLaunching).
class AppController : public QObject {
    Q_OBJECT

public:
    explicit AppController(AppEnvironment environment, QObject *parent = nullptr);
    ~AppController() override;

    // Start-up: called by main once the event loop runs. Hands over from another running
    // instance, then completes the launch.
    void applicationDidFinishLaunching() { m_launch.start(); }

    // Every request that switches or changes the Desktop or the desktops' folders: it enters the
    // request gate as an intent, and is resolved against the document and the session when the
    // gate takes it (at once when nothing is under way, else once what is under way has ended).
    RequestGate::Answer request(const Intent &intent, RequestGate::Arrival arrival = RequestGate::Arrival::runNow)
    {
        return m_gate.submit(intent, arrival);
    }
    // What the controller built, for the application's entry point, the benchmarks and tests that
    // drive the whole process: the gate, the coordinators and the components they do not own.
    RequestGate &requests() { return m_gate; }
    SwitchCoordinator &switching() { return m_switching; }
    StatusMenuController &statusMenu() { return m_statusMenu; }
    AppWindows &windows() { return m_windows; }
    DocumentService &store() { return m_store; }
    FinderSurface &surface() { return m_surface; }
    HotKeyCenter &hotKeys() { return m_hotKeys; }
    Archiver &archiver();
    Updater &updater() { return m_updater; }
    // The settings model once the settings window has been opened.
    SettingsModel *settingsModel() const { return m_settingsModel.get(); }

    // How often the desktop timers are looked at, in seconds.
    static constexpr double schedulerInterval = 60;

private:
    // A switch is under way or waits, or a journal waits for one to be finished: what a drop,
    // the corner, a delete in the settings and the updater ask before they act.
    bool isBusy();
    // The follower's question once a Space has settled: switches to the desktop bound to it.
    // Done while a journal waits or nothing is bound to it; while a switch is under way the
    // follow waits its turn at the gate and is resolved against the workspace then current.
    SpaceFollowResult handleSpaceSettled(const QString &identity);

    // The settings model, built with its callbacks on first use (the settings window's).
    SettingsModel &ensureSettingsModel();
    void toggleScreenshotFilteringPause();
    // What a pressed hot key asks for: a desktop's switch, or one of the global actions.
    void hotKeyTriggered(const HotKeyAssignment::Owner &owner);
    SystemAppearance &appearance();
    SessionEvents &sessionEvents() { return m_env.session ? *m_env.session : m_quietSession; }
    // The document as the service holds it (the default one while it cannot be read, which the
    // service's state says); the service reads config.json again only after it changed on disk.
    const Config &document() { return m_store.document(); }
    // Loads, edits and saves the document, dropping a failure: the controller's saves outside a
    // switch (remembered flags) never interrupt the user.
    void editQuietly(const std::function<void(Config &)> &edit);
    void openSettings() { m_windows.openSettings(); }
    void openCalendar() { m_windows.openCalendar(); }
    void rebuildMenu() { m_statusMenu.rebuild(); }
    void reloadFloatingDock() { m_dock.reload(); }
    void toggleFloatingDock() { m_dock.toggle(); }
    // What the launch starts: the 60-second job, the wake and workspace observers, the command
    // line's service.
    void startScheduler();
    void observeWake();
    void observeActiveSpace();
    // The command line's service on the bus as the launch begins (refusing, in words, until
    // the launch ends), and its requests taken once it has ended.
    void offerCommands();
    void publishCommands();
    // The window manager's workspace changed: strips hidden in full-screen Spaces go, the
    // floating dock re-asserts its Space.
    void activeSpaceChanged();
    // What the status menu's items other than its switches ask for.
    void menuChosen(StatusMenuAction action);
    // The command line's requests: where this instance stands, and an accepted request run on
    // the road of the matching hot key.
    QStringList commandDesktops(QString &unreadable);
    // Completes the desktop timers that are due, once the gate has taken the timers' request.
    void fireDueTimersNow();

    // This platform's own screens, compositor probe, pointer, workspaces and session look, built
    // once here for what the environment leaves out (main passes its own; most tests do not).
    struct OwnServices {
        std::unique_ptr<ScreenList> screens;
        std::unique_ptr<CompositorProbe> compositor;
        std::unique_ptr<PointerSource> pointer;
        std::unique_ptr<SpaceProvider> spaces;
        std::unique_ptr<SystemAppearance> appearance;
    };
    static AppEnvironment completed(AppEnvironment environment, OwnServices &own);
    OwnServices m_own;
    // Every service named: those the environment left out point into m_own.
    AppEnvironment m_env;
    QuietSessionEvents m_quietSession;
    std::vector<SessionEvents::Token> m_sessionObservers;
    FinderSurface m_surface;
    DocumentService m_store;
    SessionState m_session;
    HotKeyCenter m_hotKeys;
    SpaceIdentifier m_spaceIdentifier;
    // After what its resolver reads: the document, the session, the workspaces.
    SessionResolver m_resolver{m_store, m_session, m_spaceIdentifier, m_env.paths};
    RequestGate m_gate{m_session, m_resolver};
    DesktopBackground m_background;
    // The decoded cue pictures of the overlay, the settings model and the wallpaper editor.
    CueImageCache m_cueImages;
    CleanupNotifier m_cleanupNotifier;
    TrashWatcher m_trashWatcher;
    Updater m_updater;
    std::unique_ptr<Archiver> m_archiver;
    std::unique_ptr<DesktopWatcher> m_desktopWatcher;
    std::unique_ptr<SpaceFollower> m_spaceFollower;
    // The wheel over the status item and the display it steps through the desktops on.
    ScrollCycleHUD m_scrollHUD;
    ScrollCycle m_scroll{*m_env.scheduler, m_store, m_session, m_gate, m_scrollHUD};
    std::unique_ptr<SettingsModel> m_settingsModel;
    std::optional<Scheduler::Token> m_schedulerTimer;
    // Last: each follows the document service and reaches into the components above.
    StatusMenuController m_statusMenu{{m_store, m_gate, m_env.info, *m_env.scheduler, m_updater, m_env.makeStatusItem()}};
    DockCoordinator m_dock{{m_store, m_gate, m_env.paths, *m_env.scheduler, *m_env.pointerSource, m_env.compositor, m_spaceIdentifier,
                            m_surface.files(), m_session, m_env.notify}};
    AppWindows m_windows{{m_env.paths, m_env.info, *m_env.activation, m_env.dialogs, m_env.scheduler, m_env.desktop, m_env.loginItem,
                          m_env.terminate, m_env.shortcutLimit, m_env.shortcutRoad},
                         {m_store, [this]() -> SettingsModel & { return ensureSettingsModel(); }, m_spaceIdentifier, m_cueImages,
                          *m_env.appearance, m_background}};
    QuitAndUninstall m_quitAndUninstall{{m_env.paths, m_env.info, *m_env.alerts, m_env.desktop, m_env.loginItem, m_env.terminate, m_store,
                                         m_gate, m_updater}};
    // Built before the launch, which is handed it; it goes before the components it works with
    // (declared above), waiting for the files of a switch under way.
    // The cover's fade-in blocks between its frames (none: a plain thread sleep).
    SwitchTransitionOverlay m_switchOverlay{*m_env.scheduler, *m_env.screens, *m_env.compositor,
                                            m_env.coverSleep ? Sleeper(m_env.coverSleep) : Sleeper(blockingSleep)};
    // The active desktop's cue; the switch shows the target's before its files move.
    DesktopCueOverlay m_cueOverlay{*m_env.screens, *m_env.compositor, &m_background, &m_store, &m_cueImages};
    SwitchCoordinator m_switching{{m_env.paths, *m_env.scheduler, *m_env.alerts, m_switchOverlay, m_cueOverlay, m_env.openUrl, m_store,
                                   m_session, m_surface, *m_env.appearance, m_gate}};
    LaunchCoordinator m_launch{{m_env.paths, m_env.info, *m_env.alerts, m_env.scheduler, m_env.instances, m_env.terminate, m_env.notice,
                                m_env.notify},
                               {m_store, m_session, m_gate, m_surface},
                               {m_switching, [this]() -> Archiver & { return archiver(); }, m_background, *m_env.appearance},
                               {m_statusMenu, [this] { m_dock.connectComponents(); }, m_windows, [this] { m_trashWatcher.start(); },
                                m_updater}};
    // The tool tip says while the desktop host is still drawing the last switch.
    HostCatchUp m_hostCatchUp{*m_env.scheduler, m_env.desktopHostCpu, [this](bool catchingUp) { m_statusMenu.setHostCatchingUp(catchingUp); }, m_env.restartLaggingDesktopHost};
};

} // namespace quorvane
