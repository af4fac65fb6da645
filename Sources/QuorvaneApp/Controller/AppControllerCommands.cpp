// The requests from outside the process (the command line, the desktop's own shortcuts that
// run it), which enter the gate as every other request does.
#include "Controller/AppController.h"
#include "Desktop/Archiver.h"
#include "Settings/SettingsModel.h"
#include "Shared/Log.h"

#include <QPointer>

namespace quorvane {

void AppController::offerCommands()
{
    if (!m_env.commands)
        return;
    connect(m_env.commands, &AppCommandService::showSettings, this, &AppController::openSettings, Qt::UniqueConnection);
    connect(&m_launch, &LaunchCoordinator::launchAlert, m_env.commands, &AppCommandService::setLaunchAlert, Qt::UniqueConnection);
    m_env.commands->publish();
}

void AppController::publishCommands()
{
    if (!m_env.commands)
        return;
    QPointer<AppController> weak(this);
    m_env.commands->setDesktopsSource([weak] {
        AppCommandDesktops desktops;
        if (!weak)
            return desktops;
        QString unreadable;
        desktops.live = weak->commandDesktops(unreadable);
        desktops.unreadable = unreadable;
        desktops.blankActive = weak->document().activeWorkspace == Config::blankWorkspaceName;
        if (unreadable.isEmpty()) {
            for (const Workspace &workspace : weak->document().archivedWorkspaces())
                desktops.archived << workspace.name;
        }
        return desktops;
    });
    // The command line is answered before its request runs: what it asks is taken from the
    // event loop, resolved as everything before it has left the session.
    m_env.commands->setGate([weak](const Intent &intent) {
        return weak ? weak->request(intent, RequestGate::Arrival::answerFirst)
                    : IntentAnswer{IntentAnswer::Kind::refused, tr("Quorvane is quitting")};
    });
    m_env.commands->setLaunchAlert(QString());
    // Taken already at the launch's start, unless another process held the name then.
    m_env.commands->publish();
}

QStringList AppController::commandDesktops(QString &unreadable)
{
    const Config &config = document();
    if (m_store.state() == DocumentService::State::unreadable) {
        // The decoder's own words stay in the log.
        qCWarning(Log::error()).noquote() << QStringLiteral("a command-line request found config.json unreadable: %1").arg(m_store.failure());
        unreadable = tr("config.json in the desktops folder's .store");
        return {};
    }
    QStringList live;
    for (const Workspace &workspace : config.liveWorkspaces())
        live << workspace.name;
    return live;
}

void AppController::toggleScreenshotFilteringPause()
{
    editQuietly([](Config &config) { config.settings.screenshotFilteringPaused = !config.settings.screenshotFilteringPaused; });
    rebuildMenu();
    if (m_settingsModel)
        m_settingsModel->reload();
}

} // namespace quorvane
