// Hostile folders and items: desktop folders that lead elsewhere, a folder on another file
// system, a Desktop that is gone, and items that cannot move.

#include "DesktopSwapper.h"
#include "FileStateStore.h"
#include "FileSystemSurface.h"
#include "Paths.h"
#include "SurfaceError.h"
#include "SwapError.h"
#include "SwapTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Makes a symbolic link at `at` pointing to `target` with the raw system call, so the target need
// not exist; a nonzero return fails with the link's path in the message.
void link(const QString &target, const QString &at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

// Names of every entry in the folder, hidden ones included, sorted by name so that comparisons
// with a literal list do not depend on directory order.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A home whose Desktop is ~/Schreibtisch, with a few folders of the user's own beside it.
class Bounds : public testing::Test {
protected:
    // Members are built in declaration order: paths from the home, the surface from paths, the
    // swapper from surface and store, with a progress callback that ignores its value.
    TempHome home;
    Paths paths{home.path(), home.path() + "/Schreibtisch"};
    FileSystemSurface surface{paths.desktop(), paths.workspaces()};
    FileStateStore store{paths.config(), paths.journal()};
    DesktopSwapper swapper{surface, store, [](double) {}};

    void SetUp() override
    {
        // The store folder must exist before the document and journal can be written into it.
        QDir().mkpath(paths.store());
        writeFile(paths.desktop() + "/a1", "a1");
        writeFile(home.path() + "/Books/book", "book");
        writeFile(home.path() + "/Documents/doc", "doc");
        // A is active, so a1 on the Desktop counts as A's; B's folder holds b1, and each test
        // fills in Work's folder.
        Config config = deskDocument("A", {"A", "B", "Work", Config::blankWorkspaceName});
        config.settings.moveGapMs = 0;
        store.saveConfig(config);
        QDir().mkpath(paths.workspaces() + "/A");
        writeFile(paths.workspaces() + "/B/b1", "b1");
    }

    // Every entry below the home folder (the store left out), as a map path → kind.
    std::map<QString, bool> tree() const
    {
        // Maps each path to true for a folder; isDir follows links, so a link to a folder is
        // marked as a folder.
        std::map<QString, bool> out;
        QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // Depth-first walk with an explicit stack of folders still to list.
        std::vector<QString> pending{home.path()};
        while (!pending.empty()) {
            const QString folder = pending.back();
            pending.pop_back();
            for (const QFileInfo &info : QDir(folder).entryInfoList(filters)) {
                // A `.store` entry is skipped at any depth, along with everything below it.
                if (info.fileName() == ".store")
                    continue;
                out[info.filePath()] = info.isDir();
                // Links are recorded but never entered, so a link back to the home cannot make the
                // walk loop, and the map shows the link itself rather than its target's contents.
                if (info.isDir() && !info.isSymLink())
                    pending.push_back(info.filePath());
            }
        }
        return out;
    }
};

TEST_F(Bounds, ADesktopFolderLeadingOutOfBoundsIsRefusedBeforeAnythingMoves)
{
    // These targets are made first, so those cases are links to real folders rather than dangling
    // ones.
    QDir().mkpath(paths.desktop() + "/inside");
    QDir().mkpath(paths.store() + "/inner");
    const struct {
        const char *what;
        QString target;
    } cases[] = {
        {"the home folder", home.path()},
        {"the file system's root", "/"},
        {"the Desktop", paths.desktop()},
        {"a folder inside the Desktop", paths.desktop() + "/inside"},
        {"the desktops folder", paths.workspaces()},
        {"nowhere", home.path() + "/gone"},
        {"the desktops folder's store", paths.store()},
        {"a folder inside the store", paths.store() + "/inner"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes only the previous case's link, never its target, so each case starts from the
        // same tree.
        QFile::remove(paths.workspaces() + "/Work");
        link(c.target, paths.workspaces() + "/Work");
        // Tree, document bytes and journal are taken before the switch; all must be unchanged
        // afterwards, so the refusal comes before any write.
        const auto before = tree();
        const QByteArray document = readFile(paths.config());
        try {
            swapper.switchTo("Work");
            ADD_FAILURE() << "switch succeeded";
        } catch (const SwapError &error) {
            EXPECT_EQ(error, SwapError::folderOutOfBounds("Work"));
        }
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(readFile(paths.config()), document);
        EXPECT_FALSE(QFileInfo::exists(paths.journal()));
    }

    // A file in place of the folder would stop the switch, and every replay, at its first item.
    QFile::remove(paths.workspaces() + "/Work");
    // An ordinary file named Work, with no link, gets the same refusal.
    writeFile(paths.workspaces() + "/Work", "not a folder");
    {
        const auto before = tree();
        try {
            swapper.switchTo("Work");
            ADD_FAILURE() << "switch succeeded";
        } catch (const SwapError &error) {
            EXPECT_EQ(error, SwapError::folderOutOfBounds("Work"));
        }
        EXPECT_EQ(tree(), before);
        EXPECT_FALSE(QFileInfo::exists(paths.journal()));
    }
    QFile::remove(paths.workspaces() + "/Work");

    // Leaving for an ordinary desktop is refused too while the stash leads home.
    link(home.path(), paths.pinnedStash());
    EXPECT_THROW(swapper.switchTo("B"), SwapError);
    EXPECT_EQ(listing(paths.desktop()), (QStringList{"a1", "inside"}));
    QFile::remove(paths.pinnedStash());

    // A link to an ordinary folder elsewhere is a desktop folder like any other.
    QFile::remove(paths.workspaces() + "/Work");
    // Work's folder is a link to a real folder outside the desktops folder; its item comes onto
    // the Desktop, A's items go to A's folder, and switching back returns w1 through the link.
    writeFile(home.path() + "/Elsewhere/Work/w1", "w1");
    link(home.path() + "/Elsewhere/Work", paths.workspaces() + "/Work");
    swapper.switchTo("Work");
    EXPECT_EQ(listing(paths.desktop()), QStringList{"w1"});
    EXPECT_EQ(listing(paths.workspaces() + "/A"), (QStringList{"a1", "inside"}));
    swapper.switchTo("A");
    EXPECT_EQ(listing(home.path() + "/Elsewhere/Work"), QStringList{"w1"});
}

TEST_F(Bounds, AReplayThroughAFolderLeadingHomeIsRefusedAndKeepsItsJournal)
{
    // Through this link, the journal's names are entries of the home folder itself; recovery must
    // throw, leave the tree as it was and keep the journal for a later try.
    link(home.path(), paths.workspaces() + "/Work");
    store.saveJournal(Journal{"A", "Work", {"a1"}, {"Books", "Documents", Paths::rootName}});
    const auto before = tree();
    EXPECT_THROW(swapper.recoverIfNeeded(), SwapError);
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(store.loadJournal());
}

TEST_F(Bounds, AFolderOnAnotherFileSystemIsRefusedLikeAnotherVolume)
{
    struct stat here {};
    struct stat shm {};
    // Skips unless /dev/shm exists, lies on a different device from the home, and is writable.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(home.path()).constData(), &here) != 0
        || shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    // The temporary folder on the other device is removed when it goes out of scope.
    QTemporaryDir other(QStringLiteral("/dev/shm/bounds-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    writeFile(other.path() + "/w1", "w1");
    link(other.path(), paths.workspaces() + "/Work");
    try {
        swapper.switchTo("Work");
        FAIL() << "switch succeeded";
    } catch (const SwapError &error) {
        // The refusal is reported as a cross-volume store; nothing moved on either side and no
        // journal was written.
        EXPECT_EQ(error, SwapError::crossVolumeStore());
    }
    EXPECT_EQ(listing(paths.desktop()), QStringList{"a1"});
    EXPECT_EQ(listing(other.path()), QStringList{"w1"});
    EXPECT_FALSE(QFileInfo::exists(paths.journal()));
}

TEST_F(Bounds, ADesktopLinkLeadingNowhereIsAMissingDesktop)
{
    // The Desktop becomes a dangling link, which the switch reports as a missing Desktop, leaving
    // B's item in its folder.
    ASSERT_TRUE(QDir(paths.desktop()).removeRecursively());
    link(home.path() + "/gone", paths.desktop());
    try {
        swapper.switchTo("B");
        FAIL() << "switch succeeded";
    } catch (const SwapError &error) {
        EXPECT_EQ(error, SwapError::desktopMissing());
    }
    EXPECT_EQ(listing(paths.workspaces() + "/B"), QStringList{"b1"});
}

// The file-system surface, except that moves of the named items fail with the given error.
class RefusingSurface final : public FileSystemSurface {
public:
    using FileSystemSurface::FileSystemSurface;
    // Item name → errno to raise when that item is moved; names not listed move normally.
    std::map<QString, int> refused;
    void move(const QString &name, const Location &from, const Location &to) override
    {
        // Throws before the real move, so a refused item stays exactly where it was.
        if (const auto it = refused.find(name); it != refused.end())
            throw SurfaceError(it->second, QStringLiteral("cannot move ") + name);
        FileSystemSurface::move(name, from, to);
    }
    // Every move of a switch goes through move() above.
    std::unique_ptr<Mover> mover(const Location &from, const Location &to) override { return DesktopSurface::mover(from, to); }
};

TEST(ItemsThatCannotMove, StayWhereTheyAreWhileTheSwitchCompletes)
{
    DiskDesks d;
    RefusingSurface surface(d.paths.desktop(), d.paths.workspaces());
    DesktopSwapper swapper(surface, d.store, [](double) {});
    Config config = deskDocument("A", {"A", "B"});
    config.settings.moveGapMs = 0;
    d.store.saveConfig(config);
    d.put(Location::desktop(), "a1", "a1");
    d.put(Location::desktop(), "locked");
    d.put(Location::workspace("B"), "b1", "b1");
    d.put(Location::workspace("B"), "long", "long");
    // These two errors concern only their item: the switch goes on and leaves each item where it
    // was.
    surface.refused = {{"locked", EACCES}, {"long", ENAMETOOLONG}};

    // switchTo returns an empty list here, while stayedBehind reports both refused items in name
    // order.
    EXPECT_TRUE(swapper.switchTo("B").isEmpty());
    EXPECT_EQ(swapper.stayedBehind(), (QStringList{"locked", "long"}));
    // `locked` stays on the Desktop beside B's b1, and `long` stays in B's folder.
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"b1", "locked"}));
    EXPECT_EQ(d.names(Location::workspace("A")), QStringList{"a1"});
    EXPECT_EQ(d.names(Location::workspace("B")), QStringList{"long"});
    const Config after = d.store.loadConfig();
    EXPECT_EQ(after.activeWorkspace, "B");
    // What stayed on the Desktop is still the desktop's it came from.
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"a1", "locked"}));
    EXPECT_EQ(after.workspace("A")->leftOnDesktop, QStringList{"locked"});
    EXPECT_EQ(after.workspace("B")->files, QStringList{"b1"});
    EXPECT_FALSE(QFileInfo::exists(d.paths.journal()));

    // With the cause gone, the next switch leaves B's items in B's folder and A's with A.
    surface.refused.clear();
    // Once the refusals are cleared, switching back to A restores every item to its own place and
    // reports none left behind.
    EXPECT_TRUE(swapper.switchTo("A").isEmpty());
    EXPECT_TRUE(swapper.stayedBehind().isEmpty());
    EXPECT_EQ(d.names(Location::desktop()), (QStringList{"a1", "locked"}));
    EXPECT_EQ(d.names(Location::workspace("B")), (QStringList{"b1", "long"}));
}

TEST(ItemsThatCannotMove, AFailureOfTheWholeFolderStopsTheSwitchWithItsJournal)
{
    DiskDesks d;
    RefusingSurface surface(d.paths.desktop(), d.paths.workspaces());
    DesktopSwapper swapper(surface, d.store, [](double) {});
    Config config = deskDocument("A", {"A", "B"});
    config.settings.moveGapMs = 0;
    d.store.saveConfig(config);
    d.put(Location::desktop(), "a1", "a1");
    d.put(Location::desktop(), "a2", "a2");
    // ENOSPC is treated as a failure of the whole folder, not of one item: the switch throws,
    // keeps its journal, and leaves A active.
    surface.refused = {{"a2", ENOSPC}};
    EXPECT_THROW(swapper.switchTo("B"), SurfaceError);
    EXPECT_TRUE(d.store.loadJournal());
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "A");
    surface.refused.clear();
    // With the cause cleared, recovery completes the switch to B: both of A's items end in A's
    // folder and the journal is removed.
    swapper.recoverIfNeeded();
    EXPECT_EQ(d.store.loadConfig().activeWorkspace, "B");
    EXPECT_EQ(d.names(Location::workspace("A")), (QStringList{"a1", "a2"}));
    EXPECT_FALSE(d.store.loadJournal());
}

} // namespace
