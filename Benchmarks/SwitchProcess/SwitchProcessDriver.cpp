// The engine as a process of its own, for switch_process.py: "make HOME N" lays out a home whose
// Desktop holds the N items of desktop A (half files, half folders holding one file) and whose
// folder of desktop B holds N others, A active; "switch HOME DESKTOP..." switches to each named
// desktop in turn ("B A": one round trip; none: only the process), as the application's engine
// makes them: the plain file-system surface, the file store, no pause between moving out and in.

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
    std::fprintf(stderr, "usage: %s make HOME N | switch HOME [DESKTOP...]\n", argv[0]);
    return 2;
}
