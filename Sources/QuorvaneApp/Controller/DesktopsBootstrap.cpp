#include "Controller/DesktopsBootstrap.h"

#include "Desktop/FinderSurface.h"
#include "FileSystemSurface.h"
#include "IoError.h"
#include "Location.h"
#include "NoReplaceMove.h"
#include "RegularFile.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace quorvane {

namespace {

const QString defaultWorkspaceName = QStringLiteral("Default");
const QString legacyBlankName = QStringLiteral("_blank");

// Marks a name of the folder hidden for file managers: one line of the folder's ".hidden".
void hideInFolder(const QString &folder, const QString &name)
{
    const QString path = folder + QStringLiteral("/.hidden");
    // One name a line: a list of hidden names far past this size is not the file managers'.
    const RegularFile::Content existing = RegularFile::read(path, 1024 * 1024);
    if (!existing.bytes && !existing.missing()) {
        qCWarning(Log::app()) << "not marked hidden:" << name << existing.reason;
        return;
    }
    QByteArray contents = existing.bytes.value_or(QByteArray());
    const QByteArray line = name.toUtf8();
    if (contents.split('\n').contains(line))
        return;
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        contents += '\n';
    contents += line + '\n';
    if (const auto failure = RegularFile::write(path, contents))
        qCWarning(Log::app()) << "not marked hidden:" << name << *failure;
}

void makeFolderOrThrow(const QString &path)
{
    if (const int error = fileops::makeFolders(path))
        throw IoError(error, QStringLiteral("create the folder ") + path);
}

} // namespace

DesktopsBootstrap::DesktopsBootstrap(const Paths &paths, DocumentService &store, FinderSurface &surface)
    : m_paths(paths)
    , m_store(store)
    , m_surface(surface)
{
}

void DesktopsBootstrap::run(QObject *lifetime, std::function<void(std::exception_ptr)> then)
{
    std::optional<QStringList> firstItems;
    try {
        makeFolderOrThrow(m_paths.workspaces());
        // The store writes into its folder but never creates it.
        makeFolderOrThrow(m_paths.store());
        if (m_store.loadConfig().workspaces.empty())
            firstItems = m_surface.files().items(Location::desktop());
        else
            finish();
    } catch (...) {
        then(std::current_exception());
        return;
    }
    if (!firstItems) {
        then(nullptr);
        return;
    }
    m_surface.readPositionsLater(*firstItems, [self = *this, guard = QPointer<QObject>(lifetime), items = *firstItems, then](const IconPositions &positions) mutable {
        if (!guard)
            return;
        std::exception_ptr failure;
        try {
            self.makeFirstDesktop(items, positions);
            self.finish();
        } catch (...) {
            failure = std::current_exception();
        }
        then(failure);
    });
}

QStringList DesktopsBootstrap::foldersToAdopt(const QString &archiveRoot) const
{
    const QString root = m_paths.workspaces();
    QStringList names;
    for (const QString &name : FileSystemSurface::listFolder(root)) {
        // The names a desktop may have: never the folder's own entries nor the blank desktop's.
        if (name.startsWith(QLatin1Char('_')) || !Paths::isDesktopFolderName(name)
            || name.compare(QLatin1String("Archive"), Qt::CaseInsensitive) == 0)
            continue;
        const QFileInfo folder(root + QLatin1Char('/') + name);
        if (!folder.isDir() || folder.isSymLink() || QDir::cleanPath(folder.absoluteFilePath()) == archiveRoot)
            continue;
        names.append(name);
    }
    return names;
}

void DesktopsBootstrap::makeFirstDesktop(const QStringList &items, const IconPositions &positions)
{
    Config config = m_store.loadConfig();
    if (!config.workspaces.empty())
        return;
    // Desktops this document no longer lists (it was removed, or never written) keep their
    // folders: each that holds items becomes a desktop again with them, so that every item is in
    // a record and can be reached.
    const QString archiveRoot = QDir::cleanPath(QFileInfo(config.settings.archiveRoot.value_or(m_paths.defaultArchiveRoot())).absoluteFilePath());
    const QStringList adopted = foldersToAdopt(archiveRoot);
    // The Desktop's items are the desktop that was active: the one a switch's journal left, or a
    // "Default" of their own (never one whose folder holds another desktop's items).
    std::optional<Journal> journal;
    try {
        journal = m_store.loadJournal();
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "the crash-recovery journal can't be read:" << error.what();
    }
    QString active = defaultWorkspaceName;
    if (journal && Paths::isDesktopFolderName(journal->fromWorkspace)) {
        active = journal->fromWorkspace;
    } else {
        for (int n = 2; adopted.contains(active) && !m_surface.files().items(Location::workspace(active)).isEmpty(); ++n)
            active = defaultWorkspaceName + QLatin1Char(' ') + QString::number(n);
    }
    Workspace first = Workspace::make(active);
    first.files = items;
    for (const auto &[name, position] : positions)
        first.positions.insert(name, position);
    // The records join the loaded document: whatever else it holds (the settings above all) is
    // kept, and a document of a newer version is refused by the store, not replaced. The blank
    // desktop's record comes last, whichever is active.
    const bool blankActive = active == Config::blankWorkspaceName;
    config.activeWorkspace = active;
    config.workspaces.clear();
    if (!blankActive)
        config.workspaces.push_back(first);
    for (const QString &name : adopted) {
        Workspace found = Workspace::make(name);
        found.files = m_surface.files().items(Location::workspace(name));
        // An empty folder holds nothing to keep track of (an uninstall leaves such folders).
        if (name != active && !found.files.isEmpty())
            config.workspaces.push_back(found);
    }
    config.workspaces.push_back(blankActive ? first : Workspace::make(Config::blankWorkspaceName));
    if (config.workspaces.size() > 2)
        qCInfo(Log::app()).noquote() << QStringLiteral("no desktops in config.json: %1 desktop folders holding items are desktops again")
                                            .arg(config.workspaces.size() - 2);
    m_store.saveConfig(config);
}

void DesktopsBootstrap::finish()
{
    Config config = m_store.loadConfig();
    migrateBlankWorkspaceName(config);

    // Only desktops whose folder lives here: an archived desktop's folder is in the archive,
    // and an empty one of its name would block its restore.
    const QString root = m_paths.workspaces();
    for (const Workspace &workspace : config.workspaces) {
        if (workspace.state != WorkspaceState::active || !Location::isSafeName(workspace.name))
            continue;
        makeFolderOrThrow(root + QLatin1Char('/') + workspace.name);
    }
    hideInFolder(root, Config::blankWorkspaceName);
}

void DesktopsBootstrap::migrateBlankWorkspaceName(Config &config)
{
    const QString blank = Config::blankWorkspaceName;
    if (!config.hasWorkspace(legacyBlankName) || config.hasWorkspace(blank))
        return;
    const QString root = m_paths.workspaces();
    const QString legacyFolder = root + QLatin1Char('/') + legacyBlankName;
    const QString currentFolder = root + QLatin1Char('/') + blank;
    if (QFileInfo(legacyFolder).isDir() && !fileops::exists(currentFolder))
        fileops::moveItem(legacyFolder, currentFolder, m_paths.copyRecords());
    config.updateWorkspace(legacyBlankName, [&](Workspace &workspace) { workspace.name = blank; });
    if (config.activeWorkspace == legacyBlankName)
        config.activeWorkspace = blank;
    if (config.lastExpandedWorkspace == legacyBlankName)
        config.lastExpandedWorkspace = blank;
    m_store.saveConfig(config);
}

} // namespace quorvane
