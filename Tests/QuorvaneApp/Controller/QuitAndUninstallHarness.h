#pragma once

// Quitting and the uninstall alone, built from the controller harness's fakes (the temporary
// home folder, the application's identity, the scripted alerts, the counted ends of the process)
// with a request gate of its own, whose requests are resolved against the document as it stands.
#include "Controller/ControllerHarness.h"
#include "Controller/IntentResolution.h"
#include "Controller/QuitAndUninstall.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "Install/TrashWatcher.h"
#include "Install/Updater.h"
#include "Shared/DocumentService.h"
#include "Wait.h"

#include <QUuid>

namespace quorvane::test {

struct QuitAndUninstallAlone final : IntentResolver {
    // loginItem, fileManager: what the uninstall removes and reveals; none: there is none.
    QuitAndUninstallAlone(ControllerHarness &harness, LoginItem *loginItem, DesktopServices *fileManager)
        : paths(harness.paths())
        , info(harness.info)
        , store(paths.config(), paths.journal())
        , session(paths.dataLock())
        , updater(info.identifier, nullptr, harness.scheduler)
        , quitting({paths, info, harness.alerts, fileManager, loginItem, [&harness] { ++harness.terminations; }, store, gate, updater})
    {
    }
    Resolution resolveNow(const Intent &intent) override { return resolve(intent, store.document(), SessionFacts{}); }

    Paths paths;
    AppInfo info;
    DocumentService store;
    SessionState session;
    RequestGate gate{session, *this};
    Updater updater;
    QuitAndUninstall quitting;
};

// Moves the file into the user's Trash, as a file manager's "Move to Trash" does, and serves the
// event loop until the running application has noticed (`noticed` holds); then deletes it from
// the Trash. False when it could not be moved or nothing was noticed.
inline bool trashUntil(const QString &path, const std::function<bool()> &noticed)
{
    const QString trashed = TrashWatcher::standardHomeTrash() + "/quorvane-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(TrashWatcher::standardHomeTrash());
    if (!QFile::rename(path, trashed))
        return false;
    const bool seen = waitUntil(noticed, 2000);
    QFile::remove(trashed);
    return seen;
}

} // namespace quorvane::test
