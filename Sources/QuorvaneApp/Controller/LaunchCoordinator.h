#pragma once

#include "Controller/LaunchAlerts.h"
#include "Controller/StatusAreaNotice.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

struct AppInfo;
class AppWindows;
class Archiver;
class DesktopBackground;
class DocumentService;
class FinderSurface;
class Paths;
class RequestGate;
class RunningInstances;
class Scheduler;
class SessionState;
class StatusMenuController;
class SwitchCoordinator;
class SystemAppearance;
class Updater;

// Start-up: the hand-over from another running instance, then the launch in its fixed order,
// with the first-run bootstrap, the recovery of an interrupted switch and the start-up prompts;
// and, for the process's life, the watch for a status area.
class LaunchCoordinator : public QObject {
    Q_OBJECT

public:
    // What the launch takes from the desktop session.
    struct Platform {
        const Paths &paths;
        const AppInfo &info;
        AlertPresenter &alerts;
        // The hand-over's looks and the wait for a status area; none: neither waits.
        Scheduler *scheduler;
        // Other running instances of this application; none: this process never waits for another.
        RunningInstances *instances;
        // Ends the application; none: nothing happens.
        std::function<void()> terminate;
        // How the missing status area is told: a notice that can be taken back (the function it
        // returns withdraws it), else a plain notification; neither: it is not told.
        std::function<std::function<void()>(const QString &title, const QString &body)> notice;
        std::function<void(const QString &title, const QString &body)> notify;
    };
    // The document and the session the launch reads, bootstraps and opens to requests.
    struct Data {
        DocumentService &store;
        SessionState &session;
        RequestGate &requests;
        FinderSurface &surface;
    };
    // What finishes what a crash interrupted: the switch's journal, an archiving, a background
    // and a look left borrowed.
    struct Recovery {
        SwitchCoordinator &switching;
        // Built on first use.
        std::function<Archiver &()> archiver;
        DesktopBackground &background;
        SystemAppearance &appearance;
    };
    // What the launch starts, each in its turn.
    struct Components {
        StatusMenuController &statusMenu;
        // Connects the floating dock and its corner.
        std::function<void()> connectDock;
        AppWindows &windows;
        // Starts the watch for the executable arriving in the Trash.
        std::function<void()> watchTrash;
        Updater &updater;
    };
    LaunchCoordinator(Platform platform, Data data, Recovery recovery, Components components);
    ~LaunchCoordinator() override;

    // Called by main once the event loop runs: hands over from another running instance, then
    // completes the launch.
    void start();
    // The ordered start-up; every step runs even when an earlier one failed. On a first run the
    // steps after the bootstrap follow once the Desktop's icon positions have been read, away
    // from the event loop.
    void completeLaunch();

signals:
    // The launch begins: the command line reaches this instance from now on, and hears why
    // nothing can switch yet until publishCommands.
    void launching();
    // A launch alert opened (its message) or closed (an empty message).
    void launchAlert(const QString &message);
    // The launch has come to the timers and the session's watchers: they start now.
    void startTimersAndObservers();
    // Its last step: the command line's requests are taken from now on.
    void publishCommands();

private:
    // The process id of another running instance of this application.
    std::optional<qint64> otherInstance() const;
    // True when this instance may go on now; false when it waits for another one to go.
    bool enforceSingleInstance();
    // Looks again for the other instance; looks again 0.5 s later while attempts are left,
    // quits at the last look.
    void awaitHandover(int attemptsLeft);
    // The document is of a newer version: the session becomes read-only, and says so.
    void warnIfConfigFromNewerVersion();
    // Bootstrap and recovery, one unit: its first error is shown and ends it; then the rest of
    // the launch.
    void recover();
    void finishRecovery();
    // The launch's steps after the bootstrap and the recovery.
    void launchAfterRecovery();
    // No status area after the grace: the notice, and the settings window as the way in. A
    // status area that comes later takes both back.
    void watchForAStatusArea();
    // Says once, visibly, that the desktop has no status area and what would give it one;
    // returns what takes the notice back (nothing when it can't be).
    std::function<void()> tellThereIsNoStatusArea();
    void collapseAtStartupIfWanted();
    void offerToMoveToApplications();
    // The bootstrap's or the recovery's error, shown once.
    void presentStartupFailure(const std::exception &error);

    const Paths &m_paths;
    const AppInfo &m_info;
    Scheduler *m_scheduler;
    RunningInstances *m_instances;
    const std::function<void()> m_terminate;
    const std::function<std::function<void()>(const QString &, const QString &)> m_notice;
    const std::function<void(const QString &, const QString &)> m_notify;
    DocumentService &m_store;
    SessionState &m_session;
    RequestGate &m_requests;
    FinderSurface &m_surface;
    SwitchCoordinator &m_switching;
    const std::function<Archiver &()> m_archiver;
    DesktopBackground &m_background;
    SystemAppearance &m_appearance;
    StatusMenuController &m_statusMenu;
    const std::function<void()> m_connectDock;
    AppWindows &m_windows;
    const std::function<void()> m_watchTrash;
    Updater &m_updater;
    LaunchAlertPresenter m_alerts;
    std::unique_ptr<StatusAreaNotice> m_statusAreaNotice;
};

} // namespace quorvane
