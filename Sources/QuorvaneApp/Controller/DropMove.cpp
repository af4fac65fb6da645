/*
 * Moves one dropped Desktop item into a desktop's folder. It first asks the surface to move it.
 * When that fails with EXDEV, meaning the folder is on another file system, it makes the folder
 * and copies the item, then removes it. Every other failure is logged and answers false. The item
 * then stays on the Desktop, and the caller leaves it out of what it records.
 */
#include "Controller/DropMove.h"

#include "Location.h"
#include "Shared/Log.h"
#include "SurfaceError.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace quorvane {

bool moveDroppedItem(FileSystemSurface &files, const QString &name, const QString &workspace,
                     const QString &copyRecords, const fileops::CopyHooks &hooks)
{
    try {
        files.move(name, Location::desktop(), Location::workspace(workspace));
        return true;
    } catch (const SurfaceError &error) {
        // Only EXDEV goes on to the copy. EEXIST means the folder already holds that name, and it
        // gets its own log line. Both it and any other code end here with the item left in place.
        if (error.code() != EXDEV) {
            qCWarning(Log::swap()).noquote()
                << (error.code() == EEXIST ? QStringLiteral("a dropped item stays on the Desktop: %1's folder already holds an item named %2")
                                                 .arg(workspace, name)
                                           : QStringLiteral("a dropped item stays on the Desktop: %1: %2").arg(name, QString::fromUtf8(error.what())));
            return false;
        }
    } catch (const std::exception &error) {
        qCWarning(Log::swap()) << "a dropped item stays on the Desktop:" << name << error.what();
        return false;
    }
    // Another file system: the surface created the folder already when it was missing.
    const QByteArray folder = QFile::encodeName(files.workspacesRoot() + QLatin1Char('/') + workspace);
    const QByteArray source = QFile::encodeName(files.desktopPath() + QLatin1Char('/') + name);
    // A nonzero answer is an errno value, turned into words through strerror for the log.
    if (const int code = fileops::makeFolders(folder); code != 0) {
        qCWarning(Log::swap()).noquote() << QStringLiteral("a dropped item stays on the Desktop: %1's folder can't be made: %2")
                                                .arg(workspace, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    // The copy goes to the folder plus '/' plus the encoded name, with the copy-records path and
    // hooks passed on. Only a zero code counts as moved.
    const int code = fileops::copyThenRemove(source, folder + '/' + QFile::encodeName(name), QFile::encodeName(copyRecords), hooks);
    if (code != 0)
        qCWarning(Log::swap()).noquote() << QStringLiteral("a dropped item was not moved to the other disk: %1: %2")
                                                .arg(name, QString::fromLocal8Bit(std::strerror(code)));
    return code == 0;
}

} // namespace quorvane
