/*
 * Undoes the application's footprint on the user's files. restoreDesksToDesktop moves the stashed
 * pinned items onto the desktop through the injected move function, then each active desktop
 * folder that holds a visible entry, numbering names that clash. refusal keeps back desktops whose
 * name is unsafe or whose folder would carry an archive along. removeFootprint unregisters the
 * login item and deletes the application's .desktop entry, but only a regular file in its own
 * share/applications folder. Failures are logged and collected in the Result; they do not stop the
 * run.
 */
#include "Install/Uninstaller.h"

#include "Install/InstallLocation.h"
#include "Install/LoginItem.h"
#include "Location.h"
#include "Names.h"
#include "Shared/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

// Made when the folders are named, so that it is in the user's language.
QString blankDisplayName()
{
    return QCoreApplication::translate("Uninstaller", "Hidden desktop");
}

// Past this many taken names the move gives up rather than count for ever.
constexpr int maximumSuffix = 10000;

// Number 1 gives the bare name, and later numbers are appended after a space: ("Notes", 3) gives
// "Notes 3".
QString candidateName(const QString &name, int number)
{
    return number <= 1 ? name : name + QLatin1Char(' ') + QString::number(number);
}

// Dot-named entries count as hidden, so a folder holding only them counts as empty.
bool isVisible(const QByteArray &name)
{
    return !name.startsWith('.');
}

QString cleaned(const QString &path)
{
    // Makes the path absolute and resolves . and .. without touching the file system.
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    // The added slash keeps a sibling with a longer name out: /a/bc is not inside /a/b.
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

// Whether the path is the folder or lies inside it, as written or with links resolved.
bool liesIn(const QString &path, const QString &folder)
{
    if (isSameOrInside(cleaned(path), cleaned(folder)))
        return true;
    // canonicalFilePath is empty for a path that does not exist, so a missing path can match only
    // in its written form.
    const QString realPath = QFileInfo(path).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    return !realPath.isEmpty() && !realFolder.isEmpty() && isSameOrInside(realPath, realFolder);
}

} // namespace

Uninstaller::Uninstaller(const Paths &paths, StateStore &store, Move move)
    : m_paths(paths)
    , m_store(store)
    , m_move(std::move(move))
{
}

QString Uninstaller::uniqueDesktopURL(const QString &name) const
{
    int number = 1;
    return freeDesktopPath(name, number);
}

QString Uninstaller::freeDesktopPath(const QString &name, int &number) const
{
    // number is passed by reference, so the caller learns which suffix was free.
    for (;; ++number) {
        const QString path = m_paths.desktop() + QLatin1Char('/') + candidateName(name, number);
        // At maximumSuffix the path is returned even if taken, so the move fails with EEXIST
        // instead of looping.
        if (!fileops::exists(path) || number >= maximumSuffix)
            return path;
    }
}

int Uninstaller::moveToDesktop(const QByteArray &from, const QString &name, QString &placed)
{
    int code = EEXIST;
    // If the move still meets EEXIST because the name was taken after the check, the search
    // resumes at the next number.
    for (int number = 1; number <= maximumSuffix && code == EEXIST; ++number) {
        const QString to = freeDesktopPath(name, number);
        // Set before the move, so it names the last attempt; it is meaningful only when the code
        // is 0.
        placed = candidateName(name, number);
        code = m_move(from, QFile::encodeName(to));
    }
    // 0 on success, otherwise the last error code.
    return code;
}

QString Uninstaller::refusal(const Workspace &workspace, const Config &config) const
{
    // "" would name the desktops folder itself, ".store" or ".pinned" the application's own.
    if (!Location::isSafeName(workspace.name) || workspace.name.startsWith(QLatin1Char('.')))
        return QStringLiteral("its name is not a folder of its own");
    const QString folder = m_paths.workspaces() + QLatin1Char('/') + workspace.name;
    // Paths that must not be moved away: the default archive root, a configured root and each
    // archived desktop's archive location.
    QStringList kept = {m_paths.defaultArchiveRoot()};
    if (config.settings.archiveRoot && !config.settings.archiveRoot->isEmpty())
        kept << *config.settings.archiveRoot;
    for (const Workspace &other : config.workspaces) {
        if (isArchived(other.state) && other.archiveLocation && !other.archiveLocation->isEmpty())
            kept << *other.archiveLocation;
    }
    for (const QString &path : kept) {
        // The desktop is refused when an archive is its folder or lies inside it, since moving the
        // folder would move the archive too.
        if (liesIn(path, folder))
            return QStringLiteral("its folder holds the archive");
    }
    return QString();
}

Uninstaller::Result Uninstaller::restoreDesksToDesktop()
{
    Config config;
    try {
        config = m_store.loadConfig();
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json can't be read: every folder in the desktops folder comes back as it is:"
                                << error.what();
        // The default document keeps the run going, so the pinned items are still restored.
        config = Config::defaultDocument();
    }
    Result result;

    // Pinned items first: while the blank desktop is active they wait in the stash.
    const QByteArray stash = QFile::encodeName(m_paths.pinnedStash());
    std::vector<QByteArray> pinned;
    // A stash that cannot be listed counts as empty.
    if (fileops::listEntries(stash, pinned) != 0)
        pinned.clear();
    for (const QByteArray &entry : pinned) {
        // Names that are not UTF-8, or not written back as the same bytes, never reach the
        // system: they stay where they are.
        const auto decoded = isVisible(entry) ? nameFromBytes(entry) : std::nullopt;
        if (!decoded)
            continue;
        const QString &name = *decoded;
        QString placed;
        if (const int code = moveToDesktop(stash + '/' + entry, name, placed)) {
            qCCritical(Log::error()).noquote()
                << QStringLiteral("restore of pinned %1 failed: %2").arg(name, fileops::errorText(code));
            result.failed << name;
            continue;
        }
        result.restored << placed;
    }

    // Then every live desktop whose folder holds something, in document order.
    for (const Workspace &workspace : config.workspaces) {
        // Desktops in any state other than active are left where they are.
        if (workspace.state != WorkspaceState::active)
            continue;
        if (const QString why = refusal(workspace, config); !why.isEmpty()) {
            qCCritical(Log::error()).noquote() << QStringLiteral("restore of %1 failed: %2").arg(workspace.name, why);
            continue;
        }
        const QByteArray folder = QFile::encodeName(m_paths.workspaces() + QLatin1Char('/') + workspace.name);
        std::vector<QByteArray> entries;
        // A folder that cannot be listed is skipped and is not counted in failed.
        if (fileops::listEntries(folder, entries) != 0)
            continue;
        if (std::none_of(entries.begin(), entries.end(), isVisible))
            continue;
        // The blank desktop's internal name is replaced by a translated label.
        const QString display = workspace.name == Config::blankWorkspaceName ? blankDisplayName() : workspace.name;
        QString placed;
        if (const int code = moveToDesktop(folder, display, placed)) {
            qCCritical(Log::error()).noquote()
                << QStringLiteral("restore of %1 failed: %2").arg(workspace.name, fileops::errorText(code));
            result.failed << workspace.name;
            continue;
        }
        qCInfo(Log::app()).noquote() << QStringLiteral("restored %1 → %2").arg(workspace.name, placed);
        result.restored << placed;
    }
    return result;
}

void Uninstaller::removeFootprint(LoginItem *loginItem, const QString &desktopEntry, const QString &home)
{
    if (loginItem)
        loginItem->unregisterItem();
    // Nothing is removed unless a home is known and the path names a .desktop file.
    if (desktopEntry.isEmpty() || home.isEmpty() || !desktopEntry.endsWith(QLatin1String(".desktop")))
        return;
    const QString ownFolder = InstallLocation::applications(home) + QStringLiteral("/share/applications");
    const QFileInfo entry(desktopEntry);
    const QString realFolder = entry.dir().canonicalPath();
    // The entry's folder must be the application's own folder, either as written or with links
    // resolved.
    if (cleaned(entry.absolutePath()) != cleaned(ownFolder)
        && (realFolder.isEmpty() || realFolder != QFileInfo(ownFolder).canonicalFilePath()))
        return;
    const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
    struct stat st {};
    // lstat does not follow links, so a symbolic link or anything other than a plain file is left
    // alone.
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // A failed unlink is not logged.
    if (::unlink(path.constData()) == 0)
        qCInfo(Log::app()).noquote() << QStringLiteral("removed the desktop entry %1").arg(entry.absoluteFilePath());
}

} // namespace quorvane
