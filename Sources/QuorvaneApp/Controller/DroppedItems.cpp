/*
 * Turns a drop into the names that move, then writes the moves into the document. droppedItems
 * filters the dropped URLs against the Desktop folder, the pinned names and the Desktop's listing.
 * The worker moves the names it returns. recordDrop then adds the names that actually moved to the
 * target desktop and takes them from the active one.
 */
#include "Controller/DroppedItems.h"

#include "Shared/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quorvane {

QStringList droppedItems(const DropRequest &request, const QStringList &listed)
{
    // Only what a listing of the Desktop shows can come back with a switch: hidden names and
    // names that are not valid UTF-8 stay where they are.
    const QSet<QString> onDesktop(listed.begin(), listed.end());
    const QSet<QString> pinned(request.pinned.begin(), request.pinned.end());
    QSet<QString> taken;
    QStringList items;
    for (const QUrl &url : request.urls) {
        // URLs that are not local files, such as web links, are skipped without a log line.
        if (!url.isLocalFile())
            continue;
        // cleanPath on both sides lets "/home/u/Desktop/./a.txt" match a desktopFolder of
        // "/home/u/Desktop".
        const QFileInfo item(QDir::cleanPath(url.toLocalFile()));
        const QString name = item.fileName();
        // Items inside a subfolder of the Desktop fail this test, so only direct children of the
        // Desktop folder can move.
        if (QDir::cleanPath(item.absolutePath()) != request.desktopFolder) {
            qCInfo(Log::app()).noquote()
                << QStringLiteral("a drop on %1: %2 is not on the Desktop, so it stays where it is").arg(request.desktop, name);
            continue;
        }
        if (pinned.contains(name)) {
            qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1: %2 is pinned, so it stays on the Desktop").arg(request.desktop, name);
            continue;
        }
        // A name dropped twice in one drop keeps only its first place.
        if (!onDesktop.contains(name) || taken.contains(name))
            continue;
        taken.insert(name);
        items.append(name);
    }
    return items;
}

void recordDrop(Config &config, const QString &target, const QStringList &moved)
{
    const QSet<QString> movedNames(moved.begin(), moved.end());
    config.updateWorkspace(target, [&](Workspace &workspace) {
        // The set keeps the appends linear and stops a name already in the target's files from
        // being listed twice.
        QSet<QString> listed(workspace.files.begin(), workspace.files.end());
        for (const QString &item : moved) {
            if (!listed.contains(item)) {
                workspace.files.append(item);
                listed.insert(item);
            }
        }
    });
    // This runs after the target is updated. Every occurrence of a moved name goes from the active
    // desktop's list, duplicates included.
    config.updateWorkspace(config.activeWorkspace,
                           [&](Workspace &active) { active.files.removeIf([&](const QString &name) { return movedNames.contains(name); }); });
}

} // namespace quorvane
