#include "Paths.h"

#include "Location.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace quorvane {

const QString Paths::rootName = QStringLiteral("QuorVane Desktops");
const QStringList Paths::reservedDeskNames = {QStringLiteral("Archive"), QStringLiteral(".store")};

namespace {

QString clean(const QString &path)
{
    // An absolute path needs no folder object to be made absolute: only cleaning.
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(path).absolutePath());
}

// A key of user-dirs.dirs: "$HOME/..." or an absolute path, in double quotes.
QString xdgUserDirOf(const QString &home, const QString &key, const QString &fallbackName)
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = home + QStringLiteral("/.config");
    if (const auto lines = RegularFile::readOrWarn(configHome + QStringLiteral("/user-dirs.dirs"), 1024 * 1024, RegularFile::Links::followed)) {
        const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key)
                                      + QStringLiteral("=\"([^\"]*)\"\\s*$"));
        for (const QByteArray &raw : lines->split('\n')) {
            const QString text = QString::fromUtf8(raw).trimmed();
            const auto m = line.match(text);
            if (!m.hasMatch())
                continue;
            QString value = m.captured(1);
            if (value.startsWith(QStringLiteral("$HOME")))
                value = home + value.mid(5);
            if (QDir::isAbsolutePath(value))
                return clean(value);
        }
    }
    return home + QLatin1Char('/') + fallbackName;
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

// The path of an existing item with every symbolic link resolved, or none: the kernel's own name
// of the item once opened, where realpath would ask every component of the path whether it is a
// link. Without /proc, realpath's answer.
QString canonicalPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return {};
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link, target, sizeof target);
    ::close(fd);
    if (size <= 0 || size_t(size) >= sizeof target || target[0] != '/')
        return QFileInfo(path).canonicalFilePath();
    return QFile::decodeName(QByteArray(target, size));
}

// The path with every symbolic link resolved that exists, the rest appended.
QString resolved(const QString &path)
{
    const QString cleaned = clean(path);
    const QString canonical = canonicalPath(cleaned);
    if (!canonical.isEmpty())
        return canonical;
    const qsizetype slash = cleaned.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return cleaned;
    return resolved(cleaned.left(slash)) + cleaned.mid(slash);
}

} // namespace

QString Paths::xdgUserFolder(const QString &home, const QString &key, const QString &fallbackName)
{
    return xdgUserDirOf(clean(home), key, fallbackName);
}

bool Paths::isReservedEntryName(const QString &name)
{
    if (name.startsWith(QLatin1Char('.')))
        return true;
    for (const QString &reserved : reservedDeskNames) {
        if (name.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Paths::isDesktopFolderName(const QString &name)
{
    return Location::isSafeName(name) && !isReservedEntryName(name);
}

bool Paths::isBoundedFolder(const QString &folder, const QString &home, const QString &desktop, const QString &root)
{
    return Bounds(home, desktop, root).admit(folder);
}

Paths::Bounds::Bounds(const QString &home, const QString &desktop, const QString &root)
    : m_home(resolved(home))
    , m_desktop(resolved(desktop))
    , m_root(resolved(root))
    , m_store(resolved(root + QStringLiteral("/.store")))
{
}

bool Paths::Bounds::admit(const QString &folder) const
{
    const QFileInfo info(folder);
    if (info.isSymLink() && !info.exists())
        return false;
    const QString resolvedFolder = resolved(folder);
    if (resolvedFolder == m_home || resolvedFolder == QStringLiteral("/"))
        return false;
    if (isSameOrInside(m_desktop, resolvedFolder) || isSameOrInside(m_root, resolvedFolder))
        return false;
    // The store's files (the document, the journal, the lock) are never a desktop's items, and
    // nothing of the user's may become one of them.
    if (isSameOrInside(resolvedFolder, m_store))
        return false;
    return !isSameOrInside(resolvedFolder, m_desktop);
}

Paths::Paths(const QString &home, const QString &desktop)
    : m_home(clean(home))
    , m_root(m_home + QLatin1Char('/') + rootName)
    , m_desktop(clean(desktop))
{
}

Paths Paths::forHome(const QString &home)
{
    const QString h = clean(home);
    return Paths(h, xdgUserDirOf(h, QStringLiteral("XDG_DESKTOP_DIR"), QStringLiteral("Desktop")));
}

const Paths &Paths::standard()
{
    static const Paths paths = [] {
        const QString home = QDir::homePath();
        QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (desktop.isEmpty())
            desktop = home + QStringLiteral("/Desktop");
        return Paths(home, desktop);
    }();
    return paths;
}

bool Paths::desktopIsSafe() const
{
    const QString desk = resolved(m_desktop);
    const QString home = resolved(m_home);
    const QString root = resolved(m_root);
    if (desk == home || desk == QStringLiteral("/"))
        return false;
    // The desktops folder lies in (or is) the Desktop: moving the Desktop's items would move it.
    if (isSameOrInside(root, desk))
        return false;
    // A Desktop inside the desktops folder is one desktop's folder, or the store's.
    if (isSameOrInside(desk, root))
        return false;
    return true;
}

} // namespace quorvane
