#pragma once

#include "Config.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace quorvane {

// A drop on a tile as the worker takes it: what was dropped, where, and what keeps an item on
// the Desktop.
struct DropRequest {
    QList<QUrl> urls;
    // The desktop dropped on.
    QString desktop;
    // The Desktop folder, as a clean absolute path.
    QString desktopFolder;
    QStringList pinned;
};

// The names of the dropped items that move, each once, in the drop's order: those that lie
// directly in the Desktop folder and that its listing (`listed`) shows, pinned ones left out.
// Linear in the URLs and the listing.
QStringList droppedItems(const DropRequest &request, const QStringList &listed);

// What a drop moved, in the document: each name added once to the target's files, in the order
// moved, and every occurrence taken from the active desktop's. Linear in both lists.
void recordDrop(Config &config, const QString &target, const QStringList &moved);

} // namespace quorvane
