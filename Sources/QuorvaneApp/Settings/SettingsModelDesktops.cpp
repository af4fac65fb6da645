// Creating, adopting, renaming, deleting, reordering and retyping desktops.
#include "Settings/SettingsModel.h"

#include "Shared/Log.h"

#include "DesktopPalette.h"
#include "Files/FileOperations.h"
#include "Location.h"
#include "Names.h"
#include "NoReplaceMove.h"
#include "Settings/SettingsModelSupport.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace quorvane {

using settings::quoted;

namespace {

// Made when shown, so that it is in the user's language.
QString busyText()
{
    return QCoreApplication::translate("SettingsModelDesktops", "Quorvane is mid-switch. Try again in a moment.");
}

QString cleanAbsolute(const QString &path)
{
    // Resolves a relative path against the current working directory, then drops "." and ".."
    // parts and doubled separators, so two spellings of one folder compare equal as plain strings.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The order people expect of names: the locale's order of letters, case ignored, and runs of
// digits by their value ("a2" before "A10"). Not every collator of the platform counts
// numbers, so the digit runs are compared here.
int naturalCompare(const QString &a, const QString &b)
{
    // Built once, on the first call, with the default locale of that moment; later locale changes
    // don't reach it.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Takes the longest run, starting at i, of either all digits or all non-digits, and moves i
    // past it; i must be inside s. "a10b" yields "a", "10", then "b".
    const auto chunk = [](const QString &s, qsizetype &i) {
        const qsizetype start = i;
        const bool digits = s.at(i).isDigit();
        while (i < s.size() && s.at(i).isDigit() == digits)
            ++i;
        return s.mid(start, i - start);
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QString x = chunk(a, i);
        const QString y = chunk(b, j);
        int order = 0;
        // Leading zeros are stripped, but one digit is always kept. A longer run is then the
        // larger number; runs of equal length compare digit by digit. "2" against "10" gives -1 by
        // length, so "a2" sorts before "A10".
        if (x.at(0).isDigit() && y.at(0).isDigit()) {
            QString u = x;
            QString v = y;
            while (u.size() > 1 && u.startsWith(QLatin1Char('0')))
                u.remove(0, 1);
            while (v.size() > 1 && v.startsWith(QLatin1Char('0')))
                v.remove(0, 1);
            order = u.size() != v.size() ? (u.size() < v.size() ? -1 : 1) : u.compare(v);
        } else {
            // Text runs go by the locale's order with case ignored.
            order = collator.compare(x.toCaseFolded(), y.toCaseFolded());
        }
        if (order != 0)
            return order;
    }
    // Every compared chunk tied but one string has more left, so the shorter one sorts first: "a"
    // before "a2".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // All chunks tie, as with "a01" and "a1", so the whole strings are collated to break the tie.
    return collator.compare(a, b);
}

} // namespace

// Returns the message for the first rule the name breaks, or nothing. An empty name passes here,
// so each caller rejects empty names itself.
std::optional<QString> SettingsModel::nameProblem(const QString &name)
{
    if (name.startsWith(QLatin1Char('_')))
        return tr("Names can't start with “_” (reserved).");
    if (name.startsWith(QLatin1Char('.')))
        return tr("Names can't start with “.” (hidden folders).");
    if (name.compare(QLatin1String("Archive"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String(".store"), Qt::CaseInsensitive) == 0)
        return tr("“%1” is part of the desktops folder itself — pick another name.").arg(name);
    // A name is one folder inside the desktops folder, never a path leading out of it.
    if (!name.isEmpty() && !Location::isSafeName(name))
        return tr("Names can't contain “/”.");
    return std::nullopt;
}

// Shows the problem to the user through refuse and returns false, so callers only need to return.
bool SettingsModel::nameIsAllowed(const QString &name)
{
    if (const auto problem = nameProblem(name)) {
        refuse(*problem);
        return false;
    }
    return true;
}

// Checks a name while it is being typed, without refusing anything. Blank input gives no message,
// and a name already in the config counts as a problem.
std::optional<QString> SettingsModel::newWorkspaceNameProblem(const QString &typed) const
{
    const QString name = trimmedName(typed);
    if (name.isEmpty())
        return std::nullopt;
    if (auto problem = nameProblem(name))
        return problem;
    if (m_config.workspace(name))
        return tr("“%1” already exists.").arg(name);
    return std::nullopt;
}

// Returns base if it is free, else the first free "base 2", "base 3" and so on. The loop ends
// because the config holds finitely many desktops.
QString SettingsModel::uniqueWorkspaceName(const QString &base) const
{
    if (!m_config.workspace(base))
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n);
        if (!m_config.workspace(candidate))
            return candidate;
    }
}

// Checks the name, duplicates, hotkey conflicts and writability, makes the folder on disk, then
// stores the record. Returns true only when the record was stored.
bool SettingsModel::createWorkspace(const QString &typed, WorkspaceType type, std::optional<ArchiveTimer> timer,
                                    std::optional<QString> drainTarget, bool createsCleanupTask,
                                    std::optional<HotKeySpec> hotkey, bool addToCarousel)
{
    const QString name = trimmedName(typed);
    if (name.isEmpty() || !nameIsAllowed(name))
        return false;
    if (m_config.workspace(name)) {
        refuse(tr("“%1” already exists.").arg(name));
        return false;
    }
    if (hotkey) {
        if (const auto holder = m_config.hotKeyConflict(*hotkey, HotKeyAssignment::Owner::workspace(name))) {
            refuse(conflictMessage(*hotkey, *holder));
            return false;
        }
    }
    if (!documentIsWritable())
        return false;
    const QString folder = folderOf(name);
    // Remembered so that a failed store removes only a folder this call made, never one that was
    // already there.
    const bool folderExisted = m_files.exists(folder);
    if (const int code = m_files.makeFolders(folder)) {
        refuse(tr("Couldn't create the workspace folder: %1").arg(fileops::errorTextFor(code, name)));
        return false;
    }

    const Date now = currentDate();
    // The duplicate check is repeated against the config the edit runs on; throwing Refusal
    // abandons the edit.
    const bool stored = apply([&](Config &config) {
        if (config.workspace(name))
            throw Refusal(tr("“%1” already exists.").arg(name));
        const bool temporary = type == WorkspaceType::temporary;
        const Workspace *into = drainTarget ? config.workspace(*drainTarget) : nullptr;
        // A drain route is kept only for a temporary desktop with a timer whose target exists and
        // is permanent and active; otherwise the target is dropped.
        const bool routeValid = temporary && timer && into && into->type == WorkspaceType::permanent
            && into->state == WorkspaceState::active;
        // The new desktop's colour is chosen to differ from the colours already in use.
        Workspace record = Workspace::make(name, DesktopPalette::distinct(settings::coloursInUse(config)));
        record.type = type;
        record.hotkey = hotkey;
        record.timer = temporary ? timer : std::nullopt;
        record.drainTarget = routeValid ? drainTarget : std::nullopt;
        record.timerDrains = routeValid;
        // With a valid route, a temporary timed desktop moves its items. Without one, a temporary
        // timed desktop archives them. A permanent desktop, or one with no timer, keeps them.
        record.clearMode = routeValid ? ClearMode::move : (temporary && timer ? ClearMode::archive : ClearMode::keep);
        record.createdAt = now;
        record.createsCleanupTask = createsCleanupTask;
        record.preferredAppearance = AppearanceMode::system;
        settings::addBeforeBlank(config, std::move(record));
        QStringList &carousel = config.settings.optionClickCarousel;
        // The desktop joins the carousel only when asked, when the carousel is below its limit and
        // when the name isn't already there. A full carousel is skipped without a message.
        if (addToCarousel && carousel.size() < AppSettings::optionClickCarouselLimit && !carousel.contains(name))
            carousel.append(name);
    });
    if (!stored && !folderExisted)
        m_files.remove(folder); // only an empty folder goes
    return stored;
}

// Renames the folder on disk first, then the record; if the record can't be stored, the disk
// change is undone.
void SettingsModel::rename(const QString &oldName, const QString &typed)
{
    const QString newName = trimmedName(typed);
    // Blank input, the same name, and the blank desktop are all ignored without a message.
    if (newName.isEmpty() || namesEqual(newName, oldName) || settings::isBlankDesktop(oldName))
        return;
    const Workspace *current = m_config.workspace(oldName);
    if (!current || !nameIsAllowed(newName))
        return;
    if (m_config.workspace(newName)) {
        refuse(tr("“%1” already exists.").arg(newName));
        return;
    }
    // While a switch is under way, the rename is refused.
    if (isBusyNow()) {
        refuse(busyText());
        return;
    }
    if (!documentIsWritable())
        return;

    // An archived desktop's folder lies in the archive: a restore brings it back under the
    // name the record then has.
    const bool archived = isArchived(current->state);
    const QString from = folderOf(oldName);
    const QString to = folderOf(newName);
    bool moved = false;
    bool made = false;
    if (!archived) {
        // A folder under such a name can't be addressed, so the rename stops before touching the
        // disk.
        if (!Location::isSafeName(oldName)) {
            refuse(tr("Couldn't rename the folder: “%1” can't be used as a folder name.").arg(oldName));
            return;
        }
        int code = 0;
        // A live desktop without a folder gets a new one under the new name. `made` says whether
        // this call created it, so the undo removes only that folder.
        if (m_files.exists(from)) {
            code = m_files.moveItem(from, to);
            moved = code == 0;
        } else {
            made = !m_files.exists(to);
            code = m_files.makeFolders(to);
        }
        if (code) {
            refuse(tr("Couldn't rename the folder: %1").arg(fileops::errorTextFor(code, newName)));
            return;
        }
    }

    const bool stored = apply([&](Config &config) {
        if (config.workspace(newName))
            throw Refusal(tr("“%1” already exists.").arg(newName));
        config.renameWorkspace(oldName, newName);
    });
    if (stored)
        return;
    // The record still has the old name: so must the folder.
    if (moved)
        m_files.moveItem(to, from);
    else if (made)
        m_files.remove(to);
}

// Returns the folder's path in the Trash on success. On failure it logs, records a DeleteFailure
// saying whether the folder is already gone, and returns nothing.
std::optional<QString> SettingsModel::trashOrReportFailure(const QString &folder, const QString &workspace)
{
    const FileOperations::TrashResult result = m_files.moveToTrash(folder);
    if (result.trashedPath)
        return result.trashedPath;
    qCCritical(Log::error()).noquote() << QStringLiteral("couldn't move %1 to the Trash: %2").arg(folder, result.reason);
    // Only a folder that is truly gone leaves nothing on disk; one the Trash could not take
    // stays where it is, and the reason says why.
    setDeleteFailure(DeleteFailure{workspace, !m_files.exists(folder),
                                   tr("Couldn't move the folder to the Trash: %1").arg(result.reason)});
    return std::nullopt;
}

// Moves the folder back, then deletes its Trash record. It follows the freedesktop Trash layout:
// ".../Trash/files/Work" has its record at ".../Trash/info/Work.trashinfo", and cleanPath resolves
// the "..".
void SettingsModel::untrash(const QString &trashedPath, const QString &original)
{
    if (m_files.moveItem(trashedPath, original) != 0)
        return; // it stays in the Trash, where the user can still find it
    const QFileInfo trashed(trashedPath);
    const QString info = trashed.dir().absolutePath() + QStringLiteral("/../info/") + trashed.fileName()
        + QStringLiteral(".trashinfo");
    m_files.remove(QDir::cleanPath(info));
}

// The folder goes to the Trash before the record is dropped. A failed trash leaves the record in
// place; a failed store puts the folder back.
void SettingsModel::deleteWorkspace(const QString &name)
{
    if (settings::isBlankDesktop(name))
        return;
    if (namesEqual(name, m_config.activeWorkspace)) {
        refuse(tr("“%1” is the active desktop. Switch to another first.").arg(name));
        return;
    }
    if (isBusyNow()) {
        refuse(busyText());
        return;
    }
    if (!documentIsWritable())
        return;
    if (!Location::isSafeName(name)) {
        // No folder can be named so: there is nothing to trash, only the record to drop.
        setDeleteFailure(DeleteFailure{name, true, tr("“%1” can't be used as a folder name.").arg(name)});
        return;
    }
    const QString folder = folderOf(name);
    const auto trashed = trashOrReportFailure(folder, name);
    if (!trashed)
        return;
    if (!apply([&](Config &config) {
            // Drops the record, then calls clearDrainRoutes and pruneCleanupTasks for what
            // referred to it.
            std::erase_if(config.workspaces, [&](const Workspace &w) { return namesEqual(w.name, name); });
            config.clearDrainRoutes(name);
            config.pruneCleanupTasks();
        }))
        untrash(*trashed, folder);
}

// Makes the same config edits as deleteWorkspace but never touches the disk; the result of apply
// is ignored.
void SettingsModel::removeFromConfig(const QString &name)
{
    apply([&](Config &config) {
        std::erase_if(config.workspaces, [&](const Workspace &w) { return namesEqual(w.name, name); });
        config.clearDrainRoutes(name);
        config.pruneCleanupTasks();
    });
}

// Lists folders in the desktops folder that no record names and that could be adopted, sorted by
// naturalCompare. If the folder can't be listed, the list is empty.
QStringList SettingsModel::unlistedFolders() const
{
    std::vector<FileOperations::Entry> entries;
    if (m_files.list(QFile::encodeName(m_paths.workspaces()), entries) != 0)
        return {};
    const auto &archiveRoot = m_config.settings.archiveRoot;
    // A missing or empty archive root excludes no folder; otherwise both sides are compared as
    // cleaned absolute paths.
    const QString archive = archiveRoot && !archiveRoot->isEmpty() ? cleanAbsolute(*archiveRoot) : QString();
    QStringList names;
    for (const FileOperations::Entry &entry : entries) {
        if (!entry.isFolder || entry.name.startsWith('.'))
            continue;
        // Folder names that don't decode are skipped.
        const auto name = nameFromBytes(entry.name);
        if (!name || name->startsWith(QLatin1Char('_')) || !Location::isSafeName(*name))
            continue;
        if (name->compare(QLatin1String("Archive"), Qt::CaseInsensitive) == 0)
            continue;
        if (m_config.workspace(*name))
            continue;
        if (!archive.isEmpty() && cleanAbsolute(folderOf(*name)) == archive)
            continue;
        names.append(*name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return naturalCompare(a, b) < 0; });
    return names;
}

// Adds a record for a folder already on disk and never creates one. A known name returns before
// nameIsAllowed, so it raises no refusal.
void SettingsModel::adoptFolder(const QString &name)
{
    if (m_config.workspace(name))
        return;
    // Only what the desktops folder could offer: never a path leading out of it.
    if (!nameIsAllowed(name) || name.isEmpty())
        return;
    if (!m_files.exists(folderOf(name))) {
        refuse(tr("“%1” isn't in your desktops folder any more.").arg(name));
        return;
    }
    const Date now = currentDate();
    // Repeats the existence check without refusing, and leaves the new record with no cleanup
    // task.
    apply([&](Config &config) {
        if (config.workspace(name))
            return;
        Workspace record = Workspace::make(name, DesktopPalette::distinct(settings::coloursInUse(config)));
        record.createdAt = now;
        record.createsCleanupTask = false;
        settings::addBeforeBlank(config, std::move(record));
    });
}

// Reorders only the active desktops that aren't blank; every other desktop keeps its slot. For [A,
// X archived, B, C] and names [C, A, B], the positions are [0, 2, 3] and the order is [3, 0, 2],
// giving [C, X, A, B].
void SettingsModel::setDeskOrder(const QStringList &names)
{
    apply([&](Config &config) {
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < config.workspaces.size(); ++i) {
            const Workspace &w = config.workspaces[i];
            if (w.state == WorkspaceState::active && !settings::isBlankDesktop(w.name))
                positions.push_back(i);
        }
        std::vector<std::size_t> order;
        std::set<std::size_t> seen;
        for (const QString &name : names) {
            // Names that match no active desktop are skipped.
            for (std::size_t index : positions) {
                if (namesEqual(config.workspaces[index].name, name)) {
                    // A list naming one desktop twice would drop another: it changes nothing.
                    if (!seen.insert(index).second)
                        return;
                    order.push_back(index);
                    break;
                }
            }
        }
        // Every active desktop must be named exactly once, or the config stays as it was.
        if (order.size() != positions.size())
            return;
        std::vector<Workspace> reordered = config.workspaces;
        for (std::size_t k = 0; k < positions.size(); ++k)
            reordered[positions[k]] = config.workspaces[order[k]];
        config.workspaces = std::move(reordered);
    });
}

// Becoming permanent drops the desktop's own drain target. Becoming temporary calls
// clearDrainRoutes for its name, matching createWorkspace, which accepts only a permanent active
// desktop as a target.
void SettingsModel::setType(const QString &name, WorkspaceType type)
{
    apply([&](Config &config) {
        config.updateWorkspace(name, [&](Workspace &w) {
            w.type = type;
            if (type == WorkspaceType::permanent)
                w.drainTarget.reset();
        });
        if (type == WorkspaceType::temporary)
            config.clearDrainRoutes(name);
    });
}

} // namespace quorvane
