/*
 * Builds and shows the alerts a launch may owe the user before anything moves. Each function
 * writes a critical log line, fills an Alert with translated text (usually naming the desktops
 * folder by Paths::rootName), gives it one OK button and hands it to the given AlertPresenter.
 * LaunchAlertPresenter wraps another presenter and reports each alert's message through its
 * callback around the inner call, so a listener knows when an alert is open. dataLockNotTaken
 * hands off to the unwritable-folder alert when no other process holds the lock, and startupFailed
 * picks its text from the error's type.
 */
#include "Controller/LaunchAlerts.h"

#include "Config.h"
#include "DataLock.h"
#include "DecodeError.h"
#include "Shared/Log.h"
#include "StoreError.h"

#include <QCoreApplication>
#include <cstring>

namespace quorvane::launchalerts {

namespace {

// Reached only from dataLockNotTaken, when the lock could not be taken and no other process holds
// it; the reason shown is the system text for the error number the lock recorded.
void desktopsFolderUnwritable(AlertPresenter &alerts, const DataLock &lock)
{
    // strerror returns text in the locale's encoding, so it is read with fromLocal8Bit rather than
    // as UTF-8.
    const QString reason = QString::fromLocal8Bit(std::strerror(lock.lastError()));
    qCCritical(Log::error()).noquote() << QStringLiteral("can't write %1: %2 — this one quits").arg(lock.path(), reason);
    Alert alert;
    alert.message = QCoreApplication::translate("LaunchAlerts", "Quorvane can't write to its desktops folder");
    alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Quorvane keeps your desktops in \u201C%1\u201D in your home folder, and it "
                                                                        "can't write there: %2. It quits without changing anything. Make the "
                                                                        "folder writable, then relaunch Quorvane.")
                                .arg(Paths::rootName, reason);
    alert.buttons = {alertOkTitle()};
    alerts.present(alert);
}

} // namespace

} // namespace quorvane::launchalerts

namespace quorvane {

int LaunchAlertPresenter::present(const Alert &alert)
{
    // The listener is told the message before the inner presenter runs and an empty string once it
    // returns, so it sees the alert as open for just the span of that call; the answer passes
    // through unchanged.
    m_told(alert.message);
    const int answer = m_alerts.present(alert);
    m_told(QString());
    return answer;
}

} // namespace quorvane

namespace quorvane::launchalerts {

void documentFromNewerVersion(AlertPresenter &alerts, int schemaVersion)
{
    // Both numbers go to the log, the document's schema and the one this build writes, so the
    // read-only session can be traced to the version gap.
    qCCritical(Log::error()).noquote() << QStringLiteral("config.json schema %1 > %2 — read-only session")
                                              .arg(schemaVersion)
                                              .arg(Config::currentSchemaVersion);
    Alert alert;
    alert.message = QCoreApplication::translate("LaunchAlerts", "This copy of Quorvane is older than your data");
    alert.informativeText = QCoreApplication::translate(
        "LaunchAlerts",
        "Your desktops were last managed by a newer version of Quorvane. Your files and settings are safe and untouched "
        "— but switching and changes are paused until you run the newer version again (or update this one).");
    alert.buttons = {alertOkTitle()};
    alerts.present(alert);
}

void unsafeDesktop(AlertPresenter &alerts, const Paths &paths)
{
    qCCritical(Log::error()).noquote()
        << QStringLiteral("the Desktop folder %1 is the home folder or holds the desktops folder — nothing is moved")
               .arg(paths.desktop());
    Alert alert;
    alert.message = QCoreApplication::translate("LaunchAlerts", "Quorvane can't use this Desktop folder");
    alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Your Desktop folder is your home folder itself, or it holds the "
                                                                        "\u201C%1\u201D folder, so switching desktops would move everything "
                                                                        "in it. Quorvane has left your files untouched and won't switch. "
                                                                        "Give your Desktop a folder of its own, then relaunch Quorvane.")
                                .arg(Paths::rootName);
    alert.buttons = {alertOkTitle()};
    alerts.present(alert);
}

void dataLockNotTaken(AlertPresenter &alerts, const Paths &paths, const DataLock &lock)
{
    // Only a lock held by another process means another instance is running; any other failure to
    // take it is reported as a desktops folder that can't be written, and this function then
    // returns without the "already running" alert.
    if (!lock.heldElsewhere()) {
        desktopsFolderUnwritable(alerts, lock);
        return;
    }
    qCCritical(Log::app()).noquote() << QStringLiteral("another process works on %1 — this one quits").arg(paths.workspaces());
    Alert alert;
    alert.message = QCoreApplication::translate("LaunchAlerts", "Quorvane is already running");
    alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Another Quorvane is managing the desktops in \u201C%1\u201D. This one "
                                                                        "quits without changing anything.")
                                .arg(Paths::rootName);
    alert.buttons = {alertOkTitle()};
    alerts.present(alert);
}

void startupFailed(AlertPresenter &alerts, const std::exception &error, bool documentUnreadable)
{
    // A StoreError carries its own description; any other exception falls back to what(), read as
    // UTF-8.
    const auto *store = dynamic_cast<const StoreError *>(&error);
    const QString description = store ? store->description() : QString::fromUtf8(error.what());
    qCCritical(Log::error()).noquote() << QStringLiteral("surfaced to the user: %1").arg(description);
    Alert alert;
    alert.message = QCoreApplication::translate("LaunchAlerts", "Something went wrong");
    // The combined check must come first: a decoding error while the document is unreadable is the
    // document's, and only otherwise is it taken to be the journal's, so swapping the branches
    // would blame the journal for a broken config.json.
    if (dynamic_cast<const DecodeError *>(&error) && documentUnreadable) {
        alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Quorvane can't read its document (config.json in the \u201C.store\u201D "
                                                                            "folder of \u201C%1\u201D): %2\n\nYour files stay where they are, "
                                                                            "and nothing can be switched until the document can be read. Fix "
                                                                            "or remove it, then relaunch Quorvane.")
                                    .arg(Paths::rootName, description);
    } else if (dynamic_cast<const DecodeError *>(&error)) {
        alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Quorvane can't read the journal of an interrupted switch (journal.json "
                                                                            "in the \u201C.store\u201D folder of \u201C%1\u201D): %2\n\nThe "
                                                                            "switch was not finished, and nothing more was moved.")
                                    .arg(Paths::rootName, description);
    } else {
        // Every error that is not a decoding error gets the general text, carrying its own
        // description.
        alert.informativeText = QCoreApplication::translate("LaunchAlerts", "Quorvane couldn't prepare its desktops as it started: %1").arg(description);
    }
    alert.buttons = {alertOkTitle()};
    alerts.present(alert);
}

} // namespace quorvane::launchalerts
