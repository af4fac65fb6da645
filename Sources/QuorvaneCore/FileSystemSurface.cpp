#include "FileSystemSurface.h"

#include "Names.h"
#include "NoReplaceMove.h"
#include "Paths.h"
#include "SurfaceError.h"
#include "SwapError.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

QString describe(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QString systemText(int code)
{
    return fileops::errorText(code);
}

// Where an item goes, as the user knows the place.
QString placeName(const Location &location)
{
    return location.isDesktop() ? QStringLiteral("the Desktop")
                                : QStringLiteral("the desktop \u201C%1\u201D").arg(location.name());
}

using fileops::makeFolders;

bool isFolder(const QByteArray &path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A move that found no item: the item is gone when both folders are there and its own name
// leads nowhere (a folder gone, or one that is no folder, is no item's failure).
bool isGone(const QByteArray &sourceFolder, const QByteArray &sourcePath, const QByteArray &destinationFolder)
{
    struct stat st {};
    return isFolder(sourceFolder) && isFolder(destinationFolder) && ::lstat(sourcePath.constData(), &st) != 0
        && errno == ENOENT;
}

} // namespace

FileSystemSurface::FileSystemSurface(const QString &desktop, const QString &workspacesRoot)
    : m_desktop(desktop)
    , m_workspacesRoot(workspacesRoot)
    , m_nativeDesktop(QFile::encodeName(desktop))
    , m_nativeRoot(QFile::encodeName(workspacesRoot))
{
}

std::optional<QByteArray> FileSystemSurface::folderOf(const Location &location) const
{
    if (location.isDesktop())
        return m_nativeDesktop;
    if (!Location::isSafeName(location.name()))
        return std::nullopt;
    return m_nativeRoot + '/' + location.name().toUtf8();
}

bool FileSystemSurface::sameVolume()
{
    struct stat desk {};
    struct stat root {};
    if (::stat(QFile::encodeName(m_desktop).constData(), &desk) != 0)
        return false;
    if (::stat(QFile::encodeName(m_workspacesRoot).constData(), &root) != 0)
        return false;
    return desk.st_dev == root.st_dev;
}

namespace {

// Sorting keys: the name's bytes from `from` on, eight of them, as one big-endian number (zeros
// past the end, which no name holds), so that numbers compare as the bytes do.
quint64 eightBytes(const char *name, std::size_t size, std::size_t from)
{
    quint64 bytes = 0;
    if (from < size)
        std::memcpy(&bytes, name + from, std::min<std::size_t>(8, size - from));
    return qFromBigEndian(bytes);
}

QStringList listed(const char *folder)
{
    DIR *dir = ::opendir(folder);
    if (!dir)
        return {};
    // Every name in one buffer, with its first sixteen bytes as two numbers: most comparisons
    // of the sort end there.
    struct Entry {
        quint64 head;
        quint64 next;
        std::size_t offset;
        std::size_t size;
    };
    std::string bytes;
    std::vector<Entry> entries;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '\0' || name[0] == '.')
            continue;
        const std::size_t size = std::strlen(name);
        entries.push_back({eightBytes(name, size, 0), eightBytes(name, size, 8), bytes.size(), size});
        bytes.append(name, size);
    }
    // A listing cut short by a read error is not the folder's contents: none is safer than part.
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0)
        return {};
    // By the names' bytes, as unsigned characters.
    const char *const text = bytes.data();
    std::sort(entries.begin(), entries.end(), [text](const Entry &a, const Entry &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        const std::size_t shorter = std::min(a.size, b.size);
        if (shorter > 16) {
            if (const int order = std::memcmp(text + a.offset + 16, text + b.offset + 16, shorter - 16))
                return order < 0;
        }
        return a.size < b.size;
    });
    QStringList result;
    result.reserve(qsizetype(entries.size()));
    for (const Entry &entry : entries) {
        // A name that is not UTF-8, or would not be written back as these bytes, names no file
        // this listing could hand on: it is left out.
        if (auto name = nameFromBytes(QByteArrayView(text + entry.offset, qsizetype(entry.size))))
            result.append(std::move(*name));
    }
    return result;
}

} // namespace

QStringList FileSystemSurface::items(const Location &at)
{
    const auto folder = folderOf(at);
    if (!folder)
        return {};
    return listed(folder->constData());
}

QStringList FileSystemSurface::listFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return listed(QFile::encodeName(folder).constData());
}

void FileSystemSurface::move(const QString &name, const Location &from, const Location &to)
{
    if (!Location::isSafeName(name))
        throw SurfaceError(EINVAL, QStringLiteral("refused to move an item named \"%1\": not a usable file name").arg(name));
    const auto source = folderOf(from);
    const auto destination = folderOf(to);
    if (!source || !destination)
        throw SurfaceError(EINVAL, QStringLiteral("refused to move \"%1\": a desktop name is not a usable folder name").arg(name));
    const QByteArray component = '/' + name.toUtf8();
    const QByteArray sourcePath = *source + component;
    const QByteArray destinationPath = *destination + component;

    int code = fileops::renameNoReplace(sourcePath, destinationPath);
    if (code == 0)
        return;
    // The destination folder may be missing: create it with its parents and try once more.
    struct stat st {};
    if (code == ENOENT && ::stat(destination->constData(), &st) != 0) {
        if (const int created = makeFolders(*destination))
            throw SurfaceError(created,
                               QStringLiteral("cannot create the folder \"%1\": %2").arg(describe(*destination), systemText(created)),
                               QStringLiteral("Quorvane couldn't make the folder of %1 to move \u201C%2\u201D into it: %3.")
                                   .arg(placeName(to), name, systemText(created)));
        code = fileops::renameNoReplace(sourcePath, destinationPath);
        if (code == 0)
            return;
    }
    throw SurfaceError(code,
                       QStringLiteral("cannot move \"%1\" to \"%2\": %3")
                           .arg(describe(sourcePath), describe(destinationPath), systemText(code)),
                       QStringLiteral("Quorvane couldn't move \u201C%1\u201D from %2 to %3: %4.")
                           .arg(name, placeName(from), placeName(to), systemText(code)),
                       code == ENOENT && isGone(*source, sourcePath, *destination));
}

namespace {

// Room for the longest name a folder can hold (255 bytes) and more: three bytes of UTF-8 at most
// for each UTF-16 unit, and the NUL.
constexpr qsizetype largestComponent = 1024;
using ComponentBuffer = std::array<char, largestComponent>;

// The name as one path component in UTF-8 with its NUL, written over `out`, checked in the same
// pass: false for a name Location::isSafeName refuses (empty, "." or "..", a "/" or NUL, an
// unpaired surrogate) and for one too long for the buffer (no folder holds it).
bool encodeComponent(const QString &name, ComponentBuffer &out)
{
    const qsizetype size = name.size();
    if (size == 0 || 3 * size >= largestComponent)
        return false;
    const char16_t *units = reinterpret_cast<const char16_t *>(name.constData());
    char *write = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            if (unit == u'/' || unit == 0)
                return false;
            *write++ = char(unit);
        } else if (unit < 0x800) {
            *write++ = char(0xC0 | (unit >> 6));
            *write++ = char(0x80 | (unit & 0x3F));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (unit >= 0xDC00 || i + 1 == size || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            const char32_t code = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
            *write++ = char(0xF0 | (code >> 18));
            *write++ = char(0x80 | ((code >> 12) & 0x3F));
            *write++ = char(0x80 | ((code >> 6) & 0x3F));
            *write++ = char(0x80 | (code & 0x3F));
        } else {
            *write++ = char(0xE0 | (unit >> 12));
            *write++ = char(0x80 | ((unit >> 6) & 0x3F));
            *write++ = char(0x80 | (unit & 0x3F));
        }
    }
    *write = '\0';
    return std::strcmp(out.data(), ".") != 0 && std::strcmp(out.data(), "..") != 0;
}

} // namespace

class FileSystemSurface::FolderMover final : public DesktopSurface::Mover {
public:
    FolderMover(FileSystemSurface &surface, const Location &from, const Location &to)
        : m_surface(surface)
        , m_from(from)
        , m_to(to)
    {
    }
    ~FolderMover() override
    {
        for (const int fd : {m_source, m_destination}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    FolderMover(const FolderMover &) = delete;
    FolderMover &operator=(const FolderMover &) = delete;

    void move(const QString &name) override
    {
        if (open() && encodeComponent(name, m_name)
            && ::renameat2(m_source, m_name.data(), m_destination, m_name.data(), RENAME_NOREPLACE) == 0)
            return;
        // Said, and a missing destination made, as a move by path says and makes it.
        m_surface.move(name, m_from, m_to);
    }

private:
    // Both folders open; a folder not there yet is tried again at the next item.
    bool open()
    {
        if (m_source >= 0 && m_destination >= 0)
            return true;
        for (auto [fd, at] : {std::pair{&m_source, &m_from}, std::pair{&m_destination, &m_to}}) {
            if (*fd >= 0)
                continue;
            const auto folder = m_surface.folderOf(*at);
            if (folder)
                *fd = ::open(folder->constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        return m_source >= 0 && m_destination >= 0;
    }

    FileSystemSurface &m_surface;
    const Location m_from;
    const Location m_to;
    int m_source = -1;
    int m_destination = -1;
    ComponentBuffer m_name;
};

std::unique_ptr<DesktopSurface::Mover> FileSystemSurface::mover(const Location &from, const Location &to)
{
    return std::make_unique<FolderMover>(*this, from, to);
}

std::optional<IconPosition> FileSystemSurface::readPosition(const QString &)
{
    return std::nullopt;
}

IconPositions FileSystemSurface::readPositions(const QStringList &)
{
    return {};
}

void FileSystemSurface::writePosition(const IconPosition &, const QString &)
{
}

// No file manager on this platform keeps its icon layout in a file of the folder: a
// ".DS_Store" is a hidden entry like any other and stays where it is.
void FileSystemSurface::carryPositions(const Location &, const Location &, const QStringList &)
{
}

std::optional<ItemIdentity> FileSystemSurface::identity(const Location &at, const QString &name)
{
    const auto folder = folderOf(at);
    if (!folder || !Location::isSafeName(name))
        return std::nullopt;
    struct stat st {};
    if (::lstat((*folder + '/' + name.toUtf8()).constData(), &st) != 0)
        return std::nullopt;
    return ItemIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

void FileSystemSurface::checkFolders(const QList<Location> &folders)
{
    struct stat desk {};
    if (::stat(QFile::encodeName(m_desktop).constData(), &desk) != 0)
        throw SwapError::desktopMissing();
    std::optional<Paths::Bounds> bounds;
    for (const Location &at : folders) {
        if (at.isDesktop())
            continue;
        const auto folder = folderOf(at);
        if (!folder)
            throw SwapError::unknownWorkspace(at.name());
        if (!bounds)
            bounds.emplace(QFileInfo(m_workspacesRoot).absolutePath(), m_desktop, m_workspacesRoot);
        if (!bounds->admit(QFile::decodeName(*folder)))
            throw SwapError::folderOutOfBounds(at.name());
        struct stat st {};
        if (::stat(folder->constData(), &st) == 0) {
            // Something other than a folder in its place (a file) would stop this switch, and
            // every replay of it, at its first item.
            if (!S_ISDIR(st.st_mode))
                throw SwapError::folderOutOfBounds(at.name());
        } else if (::stat(QFile::encodeName(m_workspacesRoot).constData(), &st) != 0) {
            // A folder that is not there yet is created inside the desktops folder.
            continue;
        }
        if (st.st_dev != desk.st_dev)
            throw SwapError::crossVolumeStore();
    }
}

} // namespace quorvane
