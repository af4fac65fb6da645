#include "Controller/LaunchCoordinator.h"

#include "Controller/AppWindows.h"
#include "Controller/DesktopsBootstrap.h"
#include "Controller/LaunchAlerts.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "Controller/StatusMenuController.h"
#include "Controller/SwitchCoordinator.h"
#include "Desktop/Archiver.h"
#include "Desktop/FinderSurface.h"
#include "DesktopSwapper.h"
#include "Files/RunningInstances.h"
#include "Install/MoveToApplicationsWindowController.h"
#include "Install/Updater.h"
#include "Overlays/DesktopBackground.h"
#include "Overlays/SystemAppearance.h"
#include "Shared/AppInfo.h"
#include "Shared/DocumentService.h"
#include "Shared/FreedMemory.h"
#include "Shared/Log.h"
#include "Shared/Theme.h"

#include <QPointer>

namespace quorvane {

LaunchCoordinator::LaunchCoordinator(Platform platform, Data data, Recovery recovery, Components components)
    : m_paths(platform.paths)
    , m_info(platform.info)
    , m_scheduler(platform.scheduler)
    , m_instances(platform.instances)
    , m_terminate(std::move(platform.terminate))
    , m_notice(std::move(platform.notice))
    , m_notify(std::move(platform.notify))
    , m_store(data.store)
    , m_session(data.session)
    , m_requests(data.requests)
    , m_surface(data.surface)
    , m_switching(recovery.switching)
    , m_archiver(std::move(recovery.archiver))
    , m_background(recovery.background)
    , m_appearance(recovery.appearance)
    , m_statusMenu(components.statusMenu)
    , m_connectDock(std::move(components.connectDock))
    , m_windows(components.windows)
    , m_watchTrash(std::move(components.watchTrash))
    , m_updater(components.updater)
    , m_alerts(platform.alerts, [this](const QString &message) { emit launchAlert(message); })
{
}

LaunchCoordinator::~LaunchCoordinator() = default;

void LaunchCoordinator::start()
{
    if (enforceSingleInstance())
        completeLaunch();
}

std::optional<qint64> LaunchCoordinator::otherInstance() const
{
    if (m_info.identifier.isEmpty() || !m_instances)
        return std::nullopt;
    return m_instances->otherInstancePid();
}

bool LaunchCoordinator::enforceSingleInstance()
{
    if (m_info.identifier.isEmpty() || !m_instances)
        return true;
    const auto other = otherInstance();
    if (!other && m_instances->claim())
        return true;
    qCInfo(Log::app()).noquote() << QStringLiteral("another instance is running (pid %1) — waiting to see if it's exiting")
                                        .arg(other.value_or(0));
    awaitHandover(12);
    return false;
}

void LaunchCoordinator::awaitHandover(int attemptsLeft)
{
    if (!otherInstance() && m_instances->claim()) {
        qCInfo(Log::app()) << "previous instance exited — taking over";
        completeLaunch();
        return;
    }
    if (attemptsLeft >= 1) {
        QPointer<LaunchCoordinator> weak(this);
        m_scheduler->after(0.5, [weak, attemptsLeft] {
            if (weak)
                weak->awaitHandover(attemptsLeft - 1);
        });
        return;
    }
    qCInfo(Log::app()) << "another instance is alive and staying — this one quits";
    if (m_terminate)
        m_terminate();
}

void LaunchCoordinator::completeLaunch()
{
    // Before any alert: the command line is answered from here on (why nothing can switch yet,
    // until the launch has ended), never told that Quorvane is not running.
    emit launching();
    // What runs, for whoever reads the log.
    const QString version = m_info.shortVersion.isEmpty() ? QStringLiteral("dev") : m_info.shortVersion;
    qCInfo(Log::app()).noquote() << QStringLiteral("Quorvane %1 launched").arg(version);
    const std::optional<QString> updates = m_updater.frameworkVersion();
    qCInfo(Log::app()).noquote() << (updates ? QStringLiteral("update framework %1 loaded").arg(*updates)
                                             : QStringLiteral("update framework not loaded"));
    // One process per desktops folder, whatever its identity: the one that cannot take the
    // folder's lock touches nothing and quits. (With a Desktop that is the home folder nothing
    // is ever moved, and no desktops folder is made for the lock.)
    if (m_paths.desktopIsSafe() && !m_session.takeLock()) {
        useApplicationIconOnWindows();
        launchalerts::dataLockNotTaken(m_alerts, m_paths, m_session.dataLock());
        if (m_terminate)
            m_terminate();
        return;
    }
    // (There is no application-wide menu bar here: each window installs the main menu.)
    warnIfConfigFromNewerVersion();
    // The status item and the wheel over it.
    watchForAStatusArea();
    m_statusMenu.install();
    useApplicationIconOnWindows();
    // The look every window takes, before the first is shown. (The icon draws its own glyph in
    // the panel's shade, so it is shown first: the session's mode may take a child process.)
    Theme::shared().apply(m_store.document().settings.appearance);
    // The floating dock and its corner.
    m_connectDock();
    // The first-run bootstrap and the recovery: the steps after it see what it made (on a first run, once the Desktop's icon
    // positions have been read away from the event loop).
    if (!m_paths.desktopIsSafe()) {
        launchalerts::unsafeDesktop(m_alerts, m_paths);
        launchAfterRecovery();
    } else {
        recover();
    }
}

void LaunchCoordinator::launchAfterRecovery()
{
    m_switching.stampActiveVisited();
    collapseAtStartupIfWanted();
    m_requests.submit(intent::DesktopTimers{});
    // A background and a look a crash left borrowed go back before the active desktop's cue
    // and mode are shown again.
    if (m_paths.desktopIsSafe()) {
        m_background.putBack();
        m_appearance.putBack();
        const Config config = m_store.document();
        m_switching.applyAppearance(config.activeWorkspace, config);
    }
    emit startTimersAndObservers();
    // Every component takes its settings from the document now (hot keys, menu, cue, reminders,
    // watchers, corner, dock), and from here on follows each change of it, a hand edit too.
    m_store.announce();
    if (!m_store.watch())
        qCWarning(Log::app()) << "the store's folder is missing: a change of config.json by hand is seen at the next read";
    // There is no cloud-synced Desktop to warn about, and no consent to arrange desktop icons to
    // ask for.
    offerToMoveToApplications();
    m_watchTrash();
    QPointer<LaunchCoordinator> weak(this);
    m_updater.start([weak] { return weak && (weak->m_requests.busy() || weak->m_store.hasPendingJournal()); });
    emit publishCommands();
    // The keys are held and the gate is open: what a hot key or the command line asks runs now.
    qCInfo(Log::app()) << "launch ended: requests are taken from now on";
    // What the first reads and the recovery freed goes back.
    giveBackFreedMemory();
}

void LaunchCoordinator::recover()
{
    if (m_session.readOnly()) {
        // A session that cannot save the document writes nothing at all: no first-run
        // bootstrap, no folders, and the replay and the drains wait for a version that can
        // write this document.
        bool journalFound = false;
        try {
            journalFound = m_store.loadJournal().has_value();
        } catch (const std::exception &error) {
            qCWarning(Log::error()) << "the crash-recovery journal can't be read:" << error.what();
        }
        if (journalFound)
            qCCritical(Log::app()) << "crash-recovery journal left for a newer version: the document is read-only";
        launchAfterRecovery();
        return;
    }
    DesktopsBootstrap(m_paths, m_store, m_surface).run(this, [this](std::exception_ptr failure) {
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &error) {
                presentStartupFailure(error);
            }
        } else {
            finishRecovery();
        }
        launchAfterRecovery();
    });
}

void LaunchCoordinator::finishRecovery()
{
    QStringList stayed;
    try {
        bool journalFound = false;
        try {
            journalFound = m_store.loadJournal().has_value();
        } catch (const std::exception &error) {
            qCWarning(Log::error()) << "the crash-recovery journal can't be read:" << error.what();
        }
        if (journalFound)
            qCCritical(Log::app()) << "crash-recovery journal found — finishing the interrupted swap";
        m_switching.swapper().recoverIfNeeded();
        stayed = m_switching.swapper().stayedBehind();
        m_archiver().finishInterrupted();
        if (journalFound)
            qCInfo(Log::app()) << "crash recovery complete";
    } catch (const std::exception &error) {
        presentStartupFailure(error);
    }
    if (!stayed.isEmpty())
        m_switching.noteStayedBehind(stayed);
}

void LaunchCoordinator::presentStartupFailure(const std::exception &error)
{
    launchalerts::startupFailed(m_alerts, error, m_store.state() == DocumentService::State::unreadable);
}

void LaunchCoordinator::warnIfConfigFromNewerVersion()
{
    if (m_store.state() != DocumentService::State::newer)
        return;
    m_session.setReadOnly();
    useApplicationIconOnWindows();
    launchalerts::documentFromNewerVersion(m_alerts, m_store.document().schemaVersion);
}

void LaunchCoordinator::watchForAStatusArea()
{
    if (!m_scheduler)
        return;
    auto withdraw = std::make_shared<std::function<void()>>();
    auto settingsOpened = std::make_shared<bool>(false);
    StatusAreaNotice::Actions actions;
    QPointer<LaunchCoordinator> weak(this);
    actions.tell = [weak, withdraw, settingsOpened] {
        if (!weak)
            return;
        qCWarning(Log::app()) << "no status area on this desktop: the status item is unavailable";
        *withdraw = weak->tellThereIsNoStatusArea();
        // Without a status item the settings window is the way in: desktops are made there, and
        // the floating dock it offers switches them.
        if (weak->m_paths.desktopIsSafe() && !weak->m_windows.settingsWindow()) {
            weak->m_windows.openSettings();
            *settingsOpened = true;
        }
    };
    actions.withdraw = [weak, withdraw, settingsOpened] {
        qCInfo(Log::app()) << "a status area appeared: the notice that there was none is taken back";
        if (*withdraw)
            std::exchange(*withdraw, {})();
        if (weak && std::exchange(*settingsOpened, false)) {
            if (QWidget *window = weak->m_windows.settingsWindow(); window && window->isVisible())
                window->close();
        }
    };
    m_statusAreaNotice = std::make_unique<StatusAreaNotice>(*m_scheduler, std::move(actions));
    m_statusMenu.statusItemHandle()->setOnAvailabilityChanged([weak](bool available) {
        if (available)
            qCInfo(Log::app()) << "status item shown in the status area";
        if (weak && weak->m_statusAreaNotice)
            weak->m_statusAreaNotice->statusAreaAvailable(available);
    });
    if (!m_statusMenu.statusItemHandle()->isAvailable())
        qCInfo(Log::app()) << "no status area yet: the status item is unavailable until one appears";
    m_statusAreaNotice->statusAreaAvailable(m_statusMenu.statusItemHandle()->isAvailable());
}

std::function<void()> LaunchCoordinator::tellThereIsNoStatusArea()
{
    if (!m_notify && !m_notice)
        return {};
    const bool gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
    // True on every session: the icon appears by itself once a status area comes, and not every
    // panel can hold a tray (weston's has none).
    const QString title = tr("Quorvane has no status area");
    const QString body = gnome ? tr("This desktop shows no status icons, so Quorvane's menu can't appear. GNOME shows status "
                                    "icons only with the AppIndicator extension: install “gnome-shell-extension-appindicator” "
                                    "and enable it in Extensions; Quorvane's icon then appears by itself. Until then, use the "
                                    "settings window and the floating dock.")
                               : tr("This desktop shows no status icons, so Quorvane's menu can't appear. Where your panel can "
                                    "hold a status tray (notification area), add one: Quorvane's icon then appears there by "
                                    "itself. Until then, use the settings window and the floating dock.");
    if (m_notice)
        return m_notice(title, body);
    m_notify(title, body);
    return {};
}

void LaunchCoordinator::collapseAtStartupIfWanted()
{
    const Config config = m_store.document();
    if (!config.settings.startMinimized || config.activeWorkspace == Config::blankWorkspaceName
        || !config.hasWorkspace(Config::blankWorkspaceName))
        return;
    try {
        m_store.mutateConfig([](Config &changed) { changed.lastExpandedWorkspace = changed.activeWorkspace; });
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json not saved:" << error.what();
    }
    m_requests.submit(intent::SwitchTo{Config::blankWorkspaceName, false});
}

void LaunchCoordinator::offerToMoveToApplications()
{
    const InstallLocation::Situation situation = InstallLocation::situation(m_info, m_paths.home());
    if (situation == InstallLocation::Situation::fine)
        return;
    if (m_store.document().settings.declinedMoveToApplications)
        return;
    qCInfo(Log::app()).noquote()
        << QStringLiteral("running from a poor location (%1) — offering to relocate").arg(toString(situation));
    m_windows.showMovePrompt(situation);
}

} // namespace quorvane
