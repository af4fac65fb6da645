/*
 * Turns the document's open cleanup tasks into notification requests and keeps the scheduler's
 * pending set in step with them. requests builds one request per open task for each fire time that
 * CleanupSchedule yields. missedRequests rebuilds that schedule as of the last run and keeps, per
 * task, the latest request that is already due. sync runs when the owner calls it, or when the
 * wired document service reports a task, settings or state change. Each sync clears all pending
 * requests, posts missed reminders on the first sync only, then adds the fresh set. m_lastRun
 * holds the stored last-run time.
 */
#include "Calendar/CleanupNotifier.h"

#include "CleanupSchedule.h"
#include "JsonCoding.h"

#include <QCoreApplication>
#include <algorithm>

namespace quorvane {

// Every cleanup request identifier starts with this prefix; missedRequests relies on its length to
// find the task's part of an identifier.
const QString CleanupNotifier::prefix = QStringLiteral("quorvane.cleanup.");
// Translated on each call, so the text follows whichever translator is installed by then.
QString CleanupNotifier::title()
{
    return QCoreApplication::translate("CleanupNotifier", "Desktop cleanup");
}

CleanupNotifier::CleanupNotifier(const QString &appIdentifier, std::unique_ptr<NotificationScheduler> center,
                                 std::function<Date()> now, DocumentService *documents)
    : m_appIdentifier(appIdentifier)
    , m_center(std::move(center))
    , m_now(std::move(now))
{
    // Without a document service, the owner must call sync itself.
    if (!documents)
        return;
    using Change = DocumentService::Change;
    // m_listening is the connection's context object, so the lambda's captured this is never
    // called once the notifier is gone.
    QObject::connect(documents, &DocumentService::changed, &m_listening,
                     [this](const Config &config, DocumentService::Changes what) {
                         // Other kinds of change leave the reminders as they are.
                         if (what & (Change::cleanupTasks | Change::settings | Change::state))
                             sync(config);
                     });
}

std::vector<NotificationRequest> CleanupNotifier::requests(const Config &config, Date now)
{
    std::vector<NotificationRequest> out;
    const AppSettings &settings = config.settings;
    for (const CleanupTask &task : config.openCleanupTasks()) {
        const QString base = prefix + json::fromUuid(task.id).toString();
        // The fire times are computed relative to now from the notify-minutes and repeat settings.
        // Each time's suffix keeps a task's identifiers distinct from one another.
        const auto times = CleanupSchedule::fireTimes(task.date, now, int(settings.cleanupNotifyMinutes),
                                                      settings.cleanupNotifyRepeat);
        for (const CleanupFireTime &fire : times)
            out.push_back(NotificationRequest{base + fire.suffix, title(), body(task.members), settings.cleanupNotifySound,
                                              toDateTime(fire.date)});
    }
    return out;
}

std::vector<NotificationRequest> CleanupNotifier::missedRequests(const Config &config, Date lastRun, Date now)
{
    std::vector<NotificationRequest> out;
    // When no time has passed, or the clock went backwards, there is nothing missed.
    if (lastRun >= now)
        return out;
    // Rebuilds the schedule as it stood at lastRun and keeps what fell due by now. Example:
    // lastRun 9:00, now 12:00, and a task firing at 10:00, 11:00 and 13:00 gives only the 11:00
    // request.
    for (const NotificationRequest &request : requests(config, lastRun)) {
        const Date due = fromDateTime(request.fireDate);
        if (due > now)
            continue;
        // One per task: its requests share the task's identifier up to the suffix.
        const QString task = request.identifier.left(prefix.size() + 36);
        // The task key is the identifier's first prefix-length-plus-36 characters. An earlier kept
        // request that starts with that key belongs to the same task.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const NotificationRequest &r) { return r.identifier.startsWith(task); });
        // A later due time replaces the kept request, so each task ends with its latest due
        // reminder.
        if (same == out.end())
            out.push_back(request);
        else if (due > fromDateTime(same->fireDate))
            *same = request;
    }
    return out;
}

QString CleanupNotifier::body(const QStringList &names)
{
    // No names gives generic text, one name is quoted, and several are joined with ", " in the
    // order given.
    if (names.isEmpty())
        return QCoreApplication::translate("CleanupNotifier", "You have desktops to sort.");
    if (names.size() == 1)
        return QCoreApplication::translate("CleanupNotifier", "\u201C%1\u201D is still waiting to be sorted.").arg(names.first());
    return QCoreApplication::translate("CleanupNotifier", "Desktops still waiting to be sorted: %1.").arg(names.join(QStringLiteral(", ")));
}

void CleanupNotifier::sync(const Config &config)
{
    // With an empty identifier, nothing is scheduled and the last run is not written either.
    if (m_appIdentifier.isEmpty())
        return;
    const Date now = m_now();
    std::vector<NotificationRequest> missed;
    // Missed reminders are looked for once per notifier, and only when a last run was stored
    // earlier.
    if (!m_lookedForMissed) {
        m_lookedForMissed = true;
        if (const auto lastRun = m_lastRun.read())
            missed = missedRequests(config, *lastRun, now);
    }
    // Written before the early returns below, so a muted sync or one with no tasks still moves the
    // last run forward. Reminders that fall due during that time are never replayed.
    m_lastRun.write(now);
    // Cleared even when muted or when no task is open, so muting removes whatever was pending.
    m_center->removeAllPendingRequests();
    if (config.settings.muteCleanupNotifications || config.openCleanupTasks().empty())
        return;
    // Authorization is asked once per notifier, and only on a sync that has reminders to schedule.
    if (!m_requestedAuth) {
        m_requestedAuth = true;
        m_center->requestAuthorization();
    }
    // Missed reminders go out before the new schedule is added.
    for (const NotificationRequest &request : missed)
        m_center->post(request);
    for (const NotificationRequest &request : requests(config, now))
        m_center->add(request);
}

} // namespace quorvane
