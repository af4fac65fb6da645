/*
 * Stores and reads back where a copy came from, as an extended attribute on the copy. record()
 * writes the original's absolute file URL, and originalName() reads that URL back and keeps only
 * its last path component.
 */
#include "Files/FileOrigin.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/xattr.h>

namespace quorvane::file_origin {

namespace {
constexpr const char *attribute = "user.xdg.origin.url";
} // namespace

bool record(const QString &copy, const QString &original)
{
    const QByteArray url = QUrl::fromLocalFile(QFileInfo(original).absoluteFilePath()).toEncoded();
    return setxattr(QFile::encodeName(copy).constData(), attribute, url.constData(), std::size_t(url.size()), 0) == 0;
}

std::optional<QString> originalName(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    char value[4096];
    // A value longer than the 4096-byte buffer makes getxattr fail, so it comes back as none, the
    // same as a missing attribute.
    const ssize_t length = getxattr(file.constData(), attribute, value, sizeof value);
    if (length <= 0)
        return std::nullopt;
    const QUrl url = QUrl::fromEncoded(QByteArray(value, length));
    const QString name = url.isValid() ? QFileInfo(url.path()).fileName() : QString();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

} // namespace quorvane::file_origin
