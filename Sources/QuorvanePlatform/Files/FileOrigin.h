#pragma once

#include <QString>

#include <optional>

namespace quorvane::file_origin {

// Where a file was copied from, kept on the copy the way downloads are marked on Linux: the
// freedesktop.org "user.xdg.origin.url" extended attribute holding the original's file URL.
// Nothing is kept where the file system takes no extended attributes.

// True when the copy now names the original.
bool record(const QString &copy, const QString &original);
// The file name of the original the file names; none without one.
std::optional<QString> originalName(const QString &path);

} // namespace quorvane::file_origin
