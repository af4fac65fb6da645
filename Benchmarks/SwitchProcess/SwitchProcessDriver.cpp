// The engine as a process of its own, for switch_process.py: "make HOME N" lays out a home whose
// Desktop holds the N items of desktop A (half files, half folders holding one file) and whose
// folder of desktop B holds N others, A active; "switch HOME DESKTOP..." switches to each named
// desktop in turn ("B A": one round trip; none: only the process), as the application's engine
// makes them: the plain file-system surface, the file store, no pause between moving out and in.
// "floor HOME" is the least a round trip A -> B -> A can cost in this process: for each switch,
// the store's writes in the journal's order (the journal written, flushed, renamed into place and
// its folder flushed; the moves; a document of config.json's size written, flushed, renamed over
// the one before and its folder flushed; the journal removed), in plain system calls on files of
// its own beside the store's, and the moves as the bare loop makes them.

#include "Config.h"
#include "DesktopSwapper.h"
#include "FileStateStore.h"
#include "FileSystemSurface.h"
#include "Paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace quorvane;

namespace {

Paths pathsOf(const char *home)
{
    const QString h = QFile::decodeName(home);
    return Paths(h, h + QStringLiteral("/Desktop"));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void make(const Paths &paths, int n)
{
    const QString a = paths.workspaces() + QStringLiteral("/A");
    const QString b = paths.workspaces() + QStringLiteral("/B");
    for (const QString &folder : {paths.desktop(), paths.store(), a, b}) {
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create " + folder.toStdString());
    }
    for (int i = 0; i < n; ++i) {
        for (const auto &[folder, prefix] : {std::pair{paths.desktop(), QStringLiteral("a item ")},
                                             std::pair{b, QStringLiteral("b item ")}}) {
            const QString name = prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString path = folder + QLatin1Char('/') + name;
            if (i % 2 == 0) {
                if (!QDir().mkpath(path))
                    throw std::runtime_error("cannot create " + path.toStdString());
                writeFile(path + QStringLiteral("/inside.txt"), name.toUtf8());
            } else {
                writeFile(path, name.toUtf8());
            }
        }
    }
    Config config = Config::defaultDocument();
    config.activeWorkspace = QStringLiteral("A");
    config.workspaces = {Workspace::make(QStringLiteral("A")), Workspace::make(QStringLiteral("B"))};
    config.settings.moveGapMs = 0;
    FileStateStore(paths.config(), paths.journal()).saveConfig(config);
}

int switches(const Paths &paths, char **targets, int count)
{
    FileSystemSurface surface(paths.desktop(), paths.workspaces());
    FileStateStore store(paths.config(), paths.journal());
    DesktopSwapper swapper(surface, store);
    for (int i = 0; i < count; ++i) {
        swapper.switchTo(QString::fromUtf8(targets[i]));
        if (!swapper.stayedBehind().isEmpty()) {
            std::fprintf(stderr, "%lld items stayed behind\n", static_cast<long long>(swapper.stayedBehind().size()));
            return 1;
        }
    }
    return 0;
}

// The floor's own calls: each false at the first failure, with the failure said.
bool failed(const std::string &what)
{
    std::perror(what.c_str());
    return false;
}

bool flushFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok || failed(folder);
}

// As the store writes a file: a temporary beside it, flushed, renamed over it, the folder flushed.
bool writeFlushed(const std::string &folder, const std::string &name, const std::string &bytes)
{
    std::string temp = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failed(temp);
    const bool written = ::fchmod(fd, 0644) == 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())
        && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written)
        return failed(temp);
    if (::rename(temp.c_str(), (folder + '/' + name).c_str()) != 0)
        return failed(name);
    return flushFolder(folder);
}

std::vector<std::string> visibleNames(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

// Relative to the two folders, as the bare loop moves them.
bool moveNames(const std::vector<std::string> &names, const std::string &from, const std::string &to)
{
    const int source = ::open(from.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int target = ::open(to.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool ok = source >= 0 && target >= 0;
    for (std::size_t i = 0; ok && i < names.size(); ++i)
        ok = ::renameat2(source, names[i].c_str(), target, names[i].c_str(), RENAME_NOREPLACE) == 0;
    for (const int fd : {source, target}) {
        if (fd >= 0)
            ::close(fd);
    }
    return ok || failed(from + " -> " + to);
}

// A journal of the moves' names, in the journal's shape (names without escapes: the home's own).
std::string journalText(const char *from, const char *to, const std::vector<std::string> &out,
                        const std::vector<std::string> &in)
{
    const auto list = [](const std::vector<std::string> &names) {
        std::string text = "[";
        for (const std::string &name : names)
            text += (text.size() > 1 ? ",\"" : "\"") + name + '"';
        return text + ']';
    };
    return std::string("{\"fromWorkspace\":\"") + from + "\",\"incoming\":" + list(in) + ",\"outgoing\":" + list(out)
        + ",\"toWorkspace\":\"" + to + "\"}";
}

int floorTrip(const Paths &paths)
{
    const std::string store = QFile::encodeName(paths.store()).toStdString();
    const std::string desktop = QFile::encodeName(paths.desktop()).toStdString();
    const std::string root = QFile::encodeName(paths.workspaces()).toStdString();
    QFile config(paths.config());
    if (!config.open(QIODevice::ReadOnly))
        return failed("config.json"), 1;
    const QByteArray document = config.readAll();
    const std::string bytes(document.constData(), size_t(document.size()));
    for (const auto &[from, to] : {std::pair{"A", "B"}, std::pair{"B", "A"}}) {
        const std::vector<std::string> out = visibleNames(desktop);
        const std::vector<std::string> in = visibleNames(root + '/' + to);
        if (!writeFlushed(store, "floor-journal.json", journalText(from, to, out, in))
            || !moveNames(out, desktop, root + '/' + from) || !moveNames(in, root + '/' + to, desktop)
            || !writeFlushed(store, "floor-config.json", bytes))
            return 1;
        if (::unlink((store + "/floor-journal.json").c_str()) != 0)
            return failed("floor-journal.json"), 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "make")
        return make(pathsOf(argv[2]), std::atoi(argv[3])), 0;
    if (argc >= 3 && QByteArray(argv[1]) == "switch") {
        try {
            return switches(pathsOf(argv[2]), argv + 3, argc - 3);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "switch failed: %s\n", error.what());
            return 1;
        }
    }
    if (argc >= 3 && QByteArray(argv[1]) == "floor")
        return floorTrip(pathsOf(argv[2]));
    std::fprintf(stderr, "usage: %s make HOME N | switch HOME [DESKTOP...] | floor HOME\n", argv[0]);
    return 2;
}
