#include "Controller/QuitAndUninstall.h"

#include "Controller/RequestGate.h"
#include "Files/DesktopServices.h"
#include "Install/InstallLocation.h"
#include "Install/Uninstaller.h"
#include "Install/Updater.h"
#include "IoError.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"
#include "Windows/AlertPresenter.h"

#include <QCoreApplication>
#include <QDateTime>

#include <utility>

namespace quorvane {

QuitAndUninstall::QuitAndUninstall(Services services)
    : m_paths(services.paths)
    , m_info(services.info)
    , m_alerts(services.alerts)
    , m_desktop(services.desktop)
    , m_loginItem(services.loginItem)
    , m_terminate(std::move(services.terminate))
    , m_store(services.store)
    , m_requests(services.requests)
    , m_updater(services.updater)
{
    m_requests.handle<action::Uninstall>([this](const action::Uninstall &) { uninstallNow(); });
    m_requests.handle<action::TrashOffer>([this](const action::TrashOffer &) { bringBackAndQuit(); });
}

void QuitAndUninstall::terminate() const
{
    if (m_terminate)
        m_terminate();
}

void QuitAndUninstall::quit()
{
    // Nothing asked from now on starts: the process is ending.
    m_requests.close(QCoreApplication::translate("QuitAndUninstall", "Quorvane is quitting"));
    terminate();
}

void QuitAndUninstall::uninstallRequested()
{
    const Config config = m_store.document();
    // One whole text for each case, so that a translator sees it whole. A copy the package manager
    // installed is not the user's to delete: the package stays, and the alert names the command
    // that removes it.
    const bool archived = !config.archivedWorkspaces().empty();
    const auto &stored = config.settings.archiveRoot;
    const QString root = stored && !stored->isEmpty() ? *stored : m_paths.defaultArchiveRoot();
    const bool packaged = InstallLocation::isPackaged(m_info);
    const QString removal = InstallLocation::packageRemovalCommand();
    QString text;
    if (archived && packaged)
        text = QCoreApplication::translate("QuitAndUninstall", "Every desktop comes back to your Desktop as a normal folder. Archived desktops "
                                                               "stay where they are (%1). Quorvane is then removed from autostart. Its "
                                                               "package stays installed: remove it with \u201C%2\u201D.")
                   .arg(root, removal);
    else if (archived)
        text = QCoreApplication::translate("QuitAndUninstall", "Every desktop comes back to your Desktop as a normal folder. Archived desktops "
                                                               "stay where they are (%1). Quorvane is then removed from autostart and its "
                                                               "folder is opened in your file manager so you can delete it.")
                   .arg(root);
    else if (packaged)
        text = QCoreApplication::translate("QuitAndUninstall", "Every desktop comes back to your Desktop as a normal folder. Quorvane is then "
                                                               "removed from autostart. Its package stays installed: remove it with "
                                                               "\u201C%1\u201D.")
                   .arg(removal);
    else
        text = QCoreApplication::translate("QuitAndUninstall", "Every desktop comes back to your Desktop as a normal folder. Quorvane is then "
                                                               "removed from autostart and its folder is opened in your file manager so "
                                                               "you can delete it.");
    Alert alert;
    alert.message = QCoreApplication::translate("QuitAndUninstall", "Uninstall Quorvane?");
    alert.informativeText = text;
    alert.buttons = {QCoreApplication::translate("QuitAndUninstall", "Bring My Desktops Back & Uninstall"), alertCancelTitle()};
    if (m_alerts.present(alert) != 0)
        return;
    qCInfo(Log::app()) << "uninstall requested from Settings";
    // A switch begun while the question was open (the command line, a timer) ends first: its
    // files would otherwise still be arriving in the folders the uninstall empties. What waits
    // behind it is dropped.
    m_requests.submit(intent::Uninstall{});
}

void QuitAndUninstall::uninstallNow()
{
    bringDesktopsBack();
    // The file manager is asked before the process ends, and its answer awaited (briefly): a
    // request still on its way when the process ends is lost.
    constexpr int revealWaitMs = 2000;
    if (!InstallLocation::isPackaged(m_info) && m_desktop && !m_info.executablePath.isEmpty())
        m_desktop->revealBeforeQuitting({m_info.executablePath}, revealWaitMs);
    terminate();
}

void QuitAndUninstall::appMovedToTrash()
{
    if (m_updater.updateInFlight()) {
        qCInfo(Log::app()) << "bundle moved to the Trash during an update — not an uninstall, ignoring";
        return;
    }
    qCCritical(Log::app()) << "app bundle moved to the Trash";
    Alert alert;
    alert.message = QCoreApplication::translate("QuitAndUninstall", "Removing Quorvane?");
    alert.informativeText = QCoreApplication::translate("QuitAndUninstall", "Quorvane was just moved to the Trash. Want your desktops placed back "
                                                                            "on the Desktop first? Each becomes a normal folder there. If you skip "
                                                                            "this, they stay in \u201C%1\u201D in your home folder.")
                                .arg(Paths::rootName);
    alert.buttons = {QCoreApplication::translate("QuitAndUninstall", "Bring My Desktops Back"), QCoreApplication::translate("QuitAndUninstall", "Leave Everything As Is")};
    if (m_alerts.present(alert) != 0)
        return;
    m_requests.submit(intent::TrashOffer{});
}

void QuitAndUninstall::bringBackAndQuit()
{
    bringDesktopsBack();
    terminate();
}

void QuitAndUninstall::bringDesktopsBack()
{
    // The process ends after this: the request gate closed as the request was confirmed.
    // Nothing may react to the Desktop filling up while the folders arrive.
    emit bringingBack();
    const Uninstaller::Result result = Uninstaller(m_paths, m_store).restoreDesksToDesktop();
    // The document describes desktops that are now ordinary folders on the Desktop: kept as it
    // is, a later start would take them back as items of its active desktop. It is set aside
    // under a name that says so (before any alert lets other work run), and a later start
    // begins afresh with the Desktop as it is then.
    try {
        const QStringList retired = m_store.files().retire(QDateTime::currentDateTimeUtc());
        if (!retired.isEmpty())
            qCInfo(Log::app()).noquote() << QStringLiteral("state set aside: %1").arg(retired.join(QStringLiteral(", ")));
    } catch (const IoError &error) {
        qCCritical(Log::error()).noquote() << QStringLiteral("couldn't set the document aside: %1").arg(error.description());
    }
    if (!result.failed.isEmpty()) {
        // The alerts promised every desktop back: say which did not come, before quitting.
        Alert alert;
        alert.message = QCoreApplication::translate("QuitAndUninstall", "Not everything could be brought back");
        alert.informativeText = QCoreApplication::translate("QuitAndUninstall", "These are still in \u201C%1\u201D in your home folder: %2.")
                                    .arg(Paths::rootName, result.failed.join(QStringLiteral(", ")));
        alert.buttons = {alertOkTitle()};
        m_alerts.present(alert);
    }
    Uninstaller::removeFootprint(m_loginItem, m_info.desktopEntry, m_paths.home());
    // Nothing of the session's settings stays borrowed by an application that is gone.
    emit broughtBack();
}

} // namespace quorvane
