// Temporary desktops, the archive and the cleanup calendar.
#include "Settings/SettingsModel.h"

#include "Desktop/ArchiveError.h"
#include "Desktop/Archiver.h"
#include "Files/FileOperations.h"
#include "IoError.h"
#include "Settings/SettingsModelSupport.h"
#include "StoreError.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace quorvane {

namespace {

// Made when shown, so that it is in the user's language.
QString busyText()
{
    return QCoreApplication::translate("SettingsModelArchive", "Quorvane is mid-switch. Try again in a moment.");
}

// Turns a moment into its calendar date in local time, so every day comparison below treats 09:00
// and 23:00 of the same local date as equal.
QDate localDay(Date moment)
{
    return toDateTime(moment).toLocalTime().date();
}

// Midnight that begins the local date of the moment, as a Date; timer and cleanup dates are stored
// and compared at this instant, not at the hour picked.
Date startOfDay(Date moment)
{
    return fromDateTime(localDay(moment).startOfDay());
}

// The archiver's own texts, and the store's sentence.
QString archiverDescription(const std::exception &error)
{
    // The first matching error type gives its own sentence; anything else falls back to what()
    // read as UTF-8, as with the "no archiver" error thrown below.
    if (const auto *archive = dynamic_cast<const ArchiveError *>(&error))
        return archive->description();
    if (const auto *store = dynamic_cast<const StoreError *>(&error))
        return store->description();
    if (const auto *io = dynamic_cast<const IoError *>(&error))
        return io->description();
    return QString::fromUtf8(error.what());
}

// Where an idle or fixed timer counts from; none without a date.
std::optional<Date> timerBase(const Workspace &w)
{
    // A fixed timer counts from creation; an idle one counts from last activity, or from creation
    // if the desktop was never active. Any other mode gives none, which makes timerOps skip the
    // desktop and rescheduleTimer leave it alone.
    if (!w.timer)
        return std::nullopt;
    if (w.timer->mode == ArchiveTimerMode::fixed)
        return w.createdAt;
    if (w.timer->mode == ArchiveTimerMode::idle)
        return w.lastActiveAt ? w.lastActiveAt : w.createdAt;
    return std::nullopt;
}

} // namespace

// The archiver writes the store itself, so success reloads the whole document instead of editing
// it through apply. A failure leaves only its message and skips both reload and stored().
void SettingsModel::finishArchiverCall(const std::function<void()> &call)
{
    // A journal left by an unfinished switch names desktops: their folders must stay put.
    if (isBusyNow()) {
        refuse(busyText());
        return;
    }
    try {
        // Thrown so that a missing archiver takes the same error path as a failing one.
        if (!m_archiver)
            throw std::runtime_error("no archiver");
        call();
    } catch (const std::exception &error) {
        setErrorMessage(archiverDescription(error));
        return;
    }
    reload();
    emit stored();
}

void SettingsModel::archive(const QString &name)
{
    // Capturing by reference holds because the call runs before finishArchiverCall returns.
    finishArchiverCall([&] { m_archiver->archive(name); });
}

void SettingsModel::restore(const QString &name)
{
    finishArchiverCall([&] { m_archiver->restore(name); });
}

void SettingsModel::drain(const QString &name, const QString &target)
{
    finishArchiverCall([&] { m_archiver->drain(name, target); });
}

void SettingsModel::deleteArchived(const QString &name)
{
    // Looked up on the published copy: an unknown name or an active desktop does nothing.
    const Workspace *w = m_config.workspace(name);
    if (!w || w->state == WorkspaceState::active)
        return;
    // An empty location counts as none; then only the desktop's records are removed and no file is
    // touched.
    const std::optional<QString> location = w->archiveLocation && !w->archiveLocation->isEmpty()
        ? w->archiveLocation
        : std::nullopt;
    // Checked before trashing, so no folder moves when the document could not be saved afterwards.
    if (!documentIsWritable())
        return;
    std::optional<QString> trashed;
    if (location && !Archiver::isArchiveFolder(m_paths, m_config, w->name, *location)) {
        setDeleteFailure(DeleteFailure{name, false,
                                       tr("“%1” isn't a folder of the archive, so it stays where it is.").arg(*location)});
        return;
    }
    if (location) {
        // On failure the helper has already published a DeleteFailure, so this returns without
        // touching the document.
        trashed = trashOrReportFailure(*location, name);
        if (!trashed)
            return;
    }
    // Removes every record whose name matches, the drain routes to it and the cleanup tasks this
    // leaves empty. If storing fails after the folder went to the Trash, the folder is taken back
    // so the disk and the document agree.
    if (!apply([&](Config &config) {
            std::erase_if(config.workspaces, [&](const Workspace &r) { return namesEqual(r.name, name); });
            config.clearDrainRoutes(name);
            config.pruneCleanupTasks();
        })
        && trashed)
        untrash(*trashed, *location);
}

void SettingsModel::setArchiveRoot(const std::optional<QString> &folder)
{
    if (!folder) {
        // No folder resets the setting, which lets the archive use its default place.
        setSetting([](AppSettings &s) { s.archiveRoot.reset(); });
        return;
    }
    // A folder whose contents a switch moves would carry the archives along.
    if (!Archiver::isAllowedArchiveRoot(m_paths, m_config, *folder)) {
        refuse(tr("That folder is part of your Desktop or your desktops. Archives must sit outside them — "
                  "otherwise the next switch would move them."));
        return;
    }
    // When either volume cannot be read, the result is the same refusal as for two different
    // disks.
    const auto here = m_files.volumeId(m_paths.workspaces());
    const auto there = m_files.volumeId(*folder);
    if (!here || !there || *here != *there) {
        refuse(tr("That folder is on a different disk. Archives must sit on the same disk as your "
                  "workspaces — that's what keeps archiving an instant, safe move."));
        return;
    }
    const QString path = *folder;
    setSetting([&](AppSettings &s) { s.archiveRoot = path; });
}

void SettingsModel::setArchivedSorted(const QString &name, bool sorted)
{
    apply([&](Config &config) {
        config.updateWorkspace(name, [&](Workspace &w) {
            // Active desktops keep their state; only archived ones move between sorted and
            // unsorted.
            if (w.state != WorkspaceState::active)
                w.state = sorted ? WorkspaceState::archivedSorted : WorkspaceState::archivedUnsorted;
        });
    });
}

void SettingsModel::setClearDestination(const QString &name, ClearMode mode, const std::optional<QString> &home)
{
    apply([&](Config &config) {
        config.updateWorkspace(name, [&](Workspace &w) {
            // Keep drops the target and the timer; move drains to home, which may itself be none;
            // archive keeps the timer but never drains.
            w.clearMode = mode;
            switch (mode) {
            case ClearMode::keep:
                w.drainTarget.reset();
                w.timer.reset();
                w.timerDrains = false;
                break;
            case ClearMode::move:
                w.drainTarget = home;
                w.timerDrains = true;
                break;
            case ClearMode::archive:
                w.drainTarget.reset();
                w.timerDrains = false;
                break;
            }
        });
    });
}

void SettingsModel::setAutoCompletion(const QString &name, const std::optional<ArchiveTimer> &timer, bool drains)
{
    apply([&](Config &config) {
        config.updateWorkspace(name, [&](Workspace &w) {
            w.timer = timer;
            w.timerDrains = drains;
        });
    });
}

std::vector<TimerOp> SettingsModel::timerOps() const
{
    std::vector<TimerOp> ops;
    for (const Workspace &w : m_config.liveWorkspaces()) {
        // Only active temporary desktops with a timer base reach the calendar.
        if (w.type != WorkspaceType::temporary || w.state != WorkspaceState::active)
            continue;
        const auto base = timerBase(w);
        if (!base)
            continue;
        TimerOp op;
        op.workspace = w.name;
        // Days are added as whole 86400-second spans and then rounded down to local midnight. For
        // example, a fixed timer of 3 days on a desktop created at 10:30 on the 4th gives 10:30 on
        // the 7th, so the date is midnight that starts the 7th.
        op.date = startOfDay(*base + double(w.timer->days) * 86400.0);
        op.colorHex = w.colorHex;
        // A drain shows only when draining is on and a target exists; otherwise the target is
        // cleared too.
        op.drains = w.timerDrains && w.drainTarget.has_value();
        op.drainTarget = op.drains ? w.drainTarget : std::nullopt;
        op.idle = w.timer->mode == ArchiveTimerMode::idle;
        ops.push_back(op);
    }
    return ops;
}

std::vector<TimerOp> SettingsModel::timerOps(Date day) const
{
    std::vector<TimerOp> ops = timerOps();
    const QDate wanted = localDay(day);
    std::erase_if(ops, [&](const TimerOp &op) { return localDay(op.date) != wanted; });
    return ops;
}

QStringList SettingsModel::cleanupCandidates(Date day) const
{
    const QDate wanted = localDay(day);
    std::set<QString> scheduled;
    // Desktops already in an open task on that date are left out, as are blank desktops and
    // archived, sorted ones.
    for (const CleanupTask &task : m_config.openCleanupTasks()) {
        if (localDay(task.date) == wanted)
            scheduled.insert(task.members.begin(), task.members.end());
    }
    QStringList names;
    for (const Workspace &w : m_config.workspaces) {
        if (settings::isBlankDesktop(w.name) || w.state == WorkspaceState::archivedSorted || scheduled.count(w.name))
            continue;
        names.append(w.name);
    }
    return names;
}

void SettingsModel::rescheduleTimer(const QString &name, Date day)
{
    apply([&](Config &config) {
        config.updateWorkspace(name, [&](Workspace &w) {
            const auto base = timerBase(w);
            if (!base)
                return;
            const QDate from = localDay(*base);
            const QDate to = localDay(day);
            // The new count is the number of local days from the base to the chosen day; with an
            // invalid date the old count stays. It is at least 1: a base on the 4th and a chosen
            // 9th give 5, and a chosen 4th or earlier gives 1.
            const std::int64_t d = from.isValid() && to.isValid() ? from.daysTo(to) : w.timer->days;
            w.timer->days = std::max<std::int64_t>(d, 1);
        });
    });
}

void SettingsModel::rescheduleTask(const QUuid &id, Date day)
{
    // Normalised before the edit, so a task moved at any hour lands on that day's midnight.
    const Date start = startOfDay(day);
    apply([&](Config &config) { config.rescheduleCleanupTask(id, start); });
}

void SettingsModel::mergeTasks(const QUuid &source, const QUuid &target)
{
    apply([&](Config &config) { config.mergeCleanupTasks(source, target); });
}

void SettingsModel::setCleanupDate(const QString &name, Date day)
{
    const Date start = startOfDay(day);
    apply([&](Config &config) { config.setCleanupDate(name, start); });
}

void SettingsModel::removeCleanup(const QString &name)
{
    apply([&](Config &config) { config.removeCleanupMember(name); });
}

} // namespace quorvane
