#pragma once

#include "Paths.h"
#include "Windows/AlertPresenter.h"

#include <exception>
#include <functional>

namespace quorvane {

class DataLock;

// The launch's alerts, told as they open and close: while one is open the command line hears
// why nothing can switch yet (its message; an empty message: the alert has closed).
class LaunchAlertPresenter final : public AlertPresenter {
public:
    LaunchAlertPresenter(AlertPresenter &alerts, std::function<void(const QString &message)> told)
        : m_alerts(alerts)
        , m_told(std::move(told))
    {
    }
    int present(const Alert &alert) override;

private:
    AlertPresenter &m_alerts;
    std::function<void(const QString &)> m_told;
};

// The alerts the launch may owe the user before anything moves, each with its log line.
namespace launchalerts {

// The document is of a newer version: the session is read-only.
void documentFromNewerVersion(AlertPresenter &alerts, int schemaVersion);
// The Desktop folder is the home folder or holds the desktops folder: nothing may move.
void unsafeDesktop(AlertPresenter &alerts, const Paths &paths);
// The desktops folder's lock could not be taken: another process holds it, or the folder can't
// be written. This process quits after the alert.
void dataLockNotTaken(AlertPresenter &alerts, const Paths &paths, const DataLock &lock);
// The first-run bootstrap or the recovery failed: what went wrong, in the launch's words and
// the error's own description. `documentUnreadable`: the document itself can't be read (else a
// decoding error is the journal's).
void startupFailed(AlertPresenter &alerts, const std::exception &error, bool documentUnreadable);

} // namespace launchalerts

} // namespace quorvane
