/*
 * Tests FileSystemSurface, which lists and moves items between a desktop folder and the
 * per-desktop folders under a workspaces folder, inside a temporary home that each fixture test
 * gets fresh. The fixture builds Paths from that home and a surface over its desktop and
 * workspaces paths, plus helpers that join item paths. The tests cover how Location compares and
 * which names it accepts, how listings are filtered and sorted by bytes, and the rules for move()
 * and mover(): folders are created, nothing is overwritten, and errors carry the system errno.
 * They also cover sameVolume() and the position and layout calls, which do nothing.
 */
#include "FileSystemSurface.h"
#include "Paths.h"
#include "SurfaceError.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using quorvane::test::readFile;
using quorvane::test::TempHome;
using quorvane::test::writeFile;

namespace {

class FileSystemSurfaceTest : public testing::Test {
protected:
    TempHome home;
    // Members are built in declaration order, so home exists before Paths is derived from it, and
    // paths is ready before surface reads its two folders; reordering these fields would build
    // from uninitialised members.
    Paths paths = Paths::forHome(home.path());
    FileSystemSurface surface{paths.desktop(), paths.workspaces()};

    // Names are joined without any checks, so tests can build paths for unsafe or empty names;
    // inDesk(desk, "") ends in a slash and names the desk folder itself.
    QString onDesktop(const QString &name) const { return paths.desktop() + '/' + name; }
    QString inDesk(const QString &desk, const QString &name) const { return paths.workspaces() + '/' + desk + '/' + name; }

    // Expects a move to fail with the given errno and leave both sides as they were.
    void expectMoveFails(const QString &name, const Location &from, const Location &to, int code)
    {
        // Only SurfaceError is caught; any other exception escapes to gtest and fails the test,
        // while a move that returns normally is recorded as a failure without stopping the caller.
        try {
            surface.move(name, from, to);
            ADD_FAILURE() << "move of " << name.toStdString() << " succeeded";
        } catch (const SurfaceError &error) {
            EXPECT_EQ(error.code(), code) << error.what();
        }
    }
};

// Equality is case-sensitive but not form-sensitive: the two Unicode spellings of the same
// accented name compare and hash alike, so the set holds three entries, the desktop, one for both
// spellings and "Work", and an empty workspace name still differs from the desktop.
TEST(Location, EqualityAndHashFollowKindAndCanonicalName)
{
    EXPECT_EQ(Location::desktop(), Location::desktop());
    EXPECT_EQ(Location::workspace("Work"), Location::workspace("Work"));
    EXPECT_NE(Location::workspace("Work"), Location::workspace("work"));
    EXPECT_NE(Location::workspace(""), Location::desktop());
    const Location composed = Location::workspace(QString::fromUtf8("Caf\xC3\xA9"));
    const Location decomposed = Location::workspace(QString::fromUtf8("Cafe\xCC\x81"));
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    QSet<Location> set{Location::desktop(), composed, decomposed, Location::workspace("Work")};
    EXPECT_EQ(set.size(), 3);
}

TEST(Location, UnsafeNamesAreRefused)
{
    // Refused are empty, "." and "..", any slash or NUL, and every unpaired surrogate: lone high,
    // lone low, a high at the end, and a low followed by a high.
    for (const QString &name : {QString(), QString("."), QString(".."), QString("a/b"), QString("/"),
                                QString("a") + QChar(u'\0') + "b", QString(QChar(0xD800)), QString("a") + QChar(0xDC00),
                                QString("a") + QChar(0xD83D), QString(QChar(0xDE00)) + QChar(0xD83D) + "b"}) {
        EXPECT_FALSE(Location::isSafeName(name)) << name.toStdString();
        EXPECT_FALSE(Location::workspace(name).isSafe());
    }
    // Leading dots, three dots, spaces, non-ASCII letters and a properly paired surrogate are all
    // accepted.
    for (const QString &name : {QString(".pinned"), QString("..."), QString("_Hidden Desktop"), QString::fromUtf8("Ä b"),
                                QString::fromUtf8("smile \xF0\x9F\x98\x80 x")})
        EXPECT_TRUE(Location::isSafeName(name)) << name.toStdString();
    EXPECT_TRUE(Location::desktop().isSafe());
}

// The expected order is by UTF-8 bytes, so "B.txt" (0x42) comes before "a folder" (0x61), then
// "b.txt", then the name starting with 0xC3. Dot-prefixed entries are dropped, and a folder is
// listed by its own name, not by what it contains.
TEST_F(FileSystemSurfaceTest, ListingIsSortedByBytesWithoutDotNamesOrInvalidUtf8)
{
    writeFile(onDesktop("b.txt"), "b");
    writeFile(onDesktop("B.txt"), "B");
    writeFile(onDesktop(QString::fromUtf8("\xC3\xA9t\xC3\xA9")), "e");
    writeFile(onDesktop("a folder/inner"), "x");
    writeFile(onDesktop(".DS_Store"), "layout");
    writeFile(onDesktop(".hidden"), "h");
    // A name that is not UTF-8 (Latin-1 "é").
    const QByteArray raw = QFile::encodeName(paths.desktop()) + "/caf\xE9";
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    EXPECT_EQ(surface.items(Location::desktop()),
              (QStringList{"B.txt", "a folder", "b.txt", QString::fromUtf8("\xC3\xA9t\xC3\xA9")}));
}

// Every listed name names its file, among hostile names written and read back by their bytes: a
// leading byte-order mark is kept; names not UTF-8 or not re-encoding to their bytes are left out.
TEST_F(FileSystemSurfaceTest, EveryListedNameNamesItsFileAmongHostileNames)
{
    // The last name is 85 three-byte sequences, 255 bytes in all, the longest a folder entry can
    // have.
    QList<QByteArray> kept{"\xEF\xBB\xBFreport", "\xEF\xBB\xBF\xEF\xBB\xBF two", "mid\xEF\xBB\xBFmark", "q\" b\\s", "ctl \x01\x7F\t\n",
                           "ls\xE2\x80\xA8", "caf\xC3\xA9", "cafe\xCC\x81", "nc \xEF\xBF\xBE", "\xF0\x9F\x98\x80", QByteArray(85 * 3, 'x').replace("xxx", "\xE2\x82\xAC")};
    const QList<QByteArray> leftOut{"\xED\xA0\x80 cesu", "\xC0\xAF long", "\xF4\x90\x80\x80", "lat \xE9", "cut \xE2\x82"};
    const std::string desktop = paths.desktop().toStdString() + '/';
    ASSERT_TRUE(QDir().mkpath(paths.desktop()));
    for (const QByteArray &name : kept + leftOut)
        std::ofstream(desktop + name.toStdString()) << name.toStdString();
    // Sorted by bytes to match the listing; the size check below then also shows that every name
    // in leftOut was excluded.
    std::sort(kept.begin(), kept.end());
    const QStringList names = surface.items(Location::desktop());
    ASSERT_EQ(names.size(), kept.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The listed QString must re-encode to exactly the bytes on disk, or a later move would
        // address a different file.
        EXPECT_EQ(names[i].toUtf8(), kept[i]);
        if (i % 2) // by a mover and by move(), there and back
            surface.mover(Location::desktop(), Location::workspace("Work"))->move(names[i]);
        else
            surface.move(names[i], Location::desktop(), Location::workspace("Work"));
        // Every kept item is moved back, so at the end all files are on the desktop again under
        // their original bytes.
        surface.move(names[i], Location::workspace("Work"), Location::desktop());
    }
    for (const QByteArray &name : kept + leftOut) {
        std::string read;
        // The delimiter is NUL because several names contain newlines; it reads the whole file,
        // since no name holds a NUL. Names in leftOut were never listed or moved and must still be
        // in place.
        std::getline(std::ifstream(desktop + name.toStdString()), read, '\0');
        EXPECT_EQ(read, name.toStdString()) << name.toHex().toStdString();
    }
}

TEST_F(FileSystemSurfaceTest, LongNamesAreSortedByAllTheirBytes)
{
    // Names alike in their first eight or sixteen bytes and after, prefixes of one another, and
    // bytes past 0x7F on either side of the sixteenth.
    QList<QByteArray> names{"item 0000000000000002", "item 0000000000000001", "item 000000000000000", "item 0000000000",
                            "item 00000000000", "item 0000000", "item 000000000000000\xC3\xA9", "item 0000000000\xC3\xA9",
                            "item", "item 0000000000000001 longer still", "item 0000000000000001 longer", "z", "\xC3\xA9"};
    // Because 7919 % 1000 is 919 and has no factor in common with 1000, the 200 numbers are
    // distinct and scrambled: i=1 gives 919, i=2 gives 838. Without zero padding, byte order puts
    // "…10" before "…9".
    for (int i = 0; i < 200; ++i)
        names.append("many alike items " + QByteArray::number(i * 7919 % 1000));
    for (const QByteArray &name : names)
        writeFile(onDesktop(QString::fromUtf8(name)), name);
    // Byte-wise sort of QByteArray is the reference order, so shorter prefixes come before their
    // extensions.
    std::sort(names.begin(), names.end());
    QStringList expected;
    for (const QByteArray &name : names)
        expected.append(QString::fromUtf8(name));
    EXPECT_EQ(surface.items(Location::desktop()), expected);
}

TEST_F(FileSystemSurfaceTest, FoldersThatCannotBeListedAreEmpty)
{
    // A missing folder, a folder holding only dot entries, and a workspace name that is a plain
    // file all list as empty rather than throwing.
    EXPECT_TRUE(surface.items(Location::workspace("Gone")).isEmpty());
    writeFile(inDesk("Only Dots", ".DS_Store"), "x");
    EXPECT_TRUE(surface.items(Location::workspace("Only Dots")).isEmpty());
    writeFile(paths.workspaces() + "/plain file", "x");
    EXPECT_TRUE(surface.items(Location::workspace("plain file")).isEmpty());
}

TEST_F(FileSystemSurfaceTest, UnsafeLocationsListAsEmptyNeverAsTheDesktopsFolder)
{
    writeFile(inDesk("Work", "report.txt"), "r");
    // This fills the desktop and the workspaces folder, so an unsafe name that resolved to either
    // folder would list "Work" rather than nothing.
    writeFile(paths.desktop() + "/Work/x", "x");
    for (const QString &name : {QString(), QString("."), QString(".."), QString("Work/..")})
        EXPECT_TRUE(surface.items(Location::workspace(name)).isEmpty()) << name.toStdString();
    EXPECT_EQ(surface.items(Location::workspace("Work")), QStringList{"report.txt"});
}

TEST_F(FileSystemSurfaceTest, MoveCreatesTheDestinationFolderAndKeepsTheContents)
{
    writeFile(onDesktop("notes.txt"), "notes");
    writeFile(onDesktop("Project/src/main.c"), "int main;");
    // Neither the workspaces folder nor "Work" exists yet, so the first move has to create both.
    ASSERT_FALSE(QFileInfo::exists(paths.workspaces()));

    surface.move("notes.txt", Location::desktop(), Location::workspace("Work"));
    // A folder moves with its nested contents intact.
    surface.move("Project", Location::desktop(), Location::workspace("Work"));

    EXPECT_EQ(readFile(inDesk("Work", "notes.txt")), "notes");
    EXPECT_EQ(readFile(inDesk("Work", "Project/src/main.c")), "int main;");
    EXPECT_TRUE(surface.items(Location::desktop()).isEmpty());

    surface.move("notes.txt", Location::workspace("Work"), Location::desktop());
    EXPECT_EQ(readFile(onDesktop("notes.txt")), "notes");
}

TEST_F(FileSystemSurfaceTest, MovesNeverOverwrite)
{
    struct Case {
        const char *what;
        std::function<void(const QString &source, const QString &target)> make;
    };
    // Each case fails with EEXIST, including onto an empty folder, which a plain rename would
    // replace, and onto or from a dangling link.
    const Case cases[] = {
        {"file onto file", [](const QString &s, const QString &t) { writeFile(s, "source"); writeFile(t, "target"); }},
        {"file onto empty folder", [](const QString &s, const QString &t) { writeFile(s, "source"); QDir().mkpath(t); }},
        {"folder onto empty folder", [](const QString &s, const QString &t) { writeFile(s + "/in", "source"); QDir().mkpath(t); }},
        {"folder onto folder", [](const QString &s, const QString &t) { writeFile(s + "/in", "source"); writeFile(t + "/in", "target"); }},
        {"file onto link", [](const QString &s, const QString &t) { writeFile(s, "source"); QFile::link("/nonexistent", t); }},
        {"link onto file", [](const QString &s, const QString &t) { QFile::link("/nonexistent", s); writeFile(t, "target"); }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("item %1").arg(n++);
        const QString source = onDesktop(name);
        const QString target = inDesk("Work", name);
        QDir().mkpath(QFileInfo(source).path());
        QDir().mkpath(QFileInfo(target).path());
        c.make(source, target);
        // The target's kind is recorded before the move so that the checks after it know what must
        // still be there.
        const QFileInfo before(target);
        const bool targetIsLink = before.isSymLink();
        const bool targetIsDir = !targetIsLink && before.isDir();
        expectMoveFails(name, Location::desktop(), Location::workspace("Work"), EEXIST);
        // Both items untouched.
        EXPECT_TRUE(QFileInfo(source).exists() || QFileInfo(source).isSymLink());
        if (targetIsLink) {
            EXPECT_TRUE(QFileInfo(target).isSymLink());
        } else if (targetIsDir) {
            EXPECT_TRUE(QFileInfo(target).isDir());
            // Only the folder-onto-folder case has "in" inside the target.
            if (QFileInfo::exists(target + "/in")) {
                EXPECT_EQ(readFile(target + "/in"), "target");
            }
        } else {
            EXPECT_EQ(readFile(target), "target");
        }
        // Content is checked only when the source is a regular file; for a link, presence was
        // already checked above.
        if (QFileInfo(source).isFile() && !QFileInfo(source).isSymLink()) {
            EXPECT_EQ(readFile(source), "source");
        }
    }
}

TEST_F(FileSystemSurfaceTest, FailedMovesReportTheSystemError)
{
    QDir().mkpath(paths.desktop());
    // The desktop folder exists but the item does not, so the error is ENOENT from the item
    // itself.
    expectMoveFails("missing", Location::desktop(), Location::workspace("Work"), ENOENT);
    // The destination "folder" is a file.
    writeFile(onDesktop("a.txt"), "a");
    writeFile(paths.workspaces() + "/Blocked", "not a folder");
    // The destination workspace is a file, so creating or entering it fails with ENOTDIR and the
    // source stays put.
    expectMoveFails("a.txt", Location::desktop(), Location::workspace("Blocked"), ENOTDIR);
    EXPECT_EQ(readFile(onDesktop("a.txt")), "a");

    // The log gets the paths; the user the item's name, its places and the system's text last.
    try {
        surface.move("a.txt", Location::desktop(), Location::workspace("Blocked"));
        ADD_FAILURE() << "the move into a file succeeded";
    } catch (const SurfaceError &error) {
        // message() carries the full source path for logs, while userText() below uses only the
        // item name and the place names.
        EXPECT_TRUE(error.message().contains(onDesktop("a.txt")));
        EXPECT_EQ(error.userText(), "Quorvane couldn't move \u201Ca.txt\u201D from the Desktop to the desktop \u201CBlocked\u201D: " + QString::fromLocal8Bit(strerror(ENOTDIR)) + ".");
    }
}

TEST_F(FileSystemSurfaceTest, UnsafeNamesAreNeverUsedAsPaths)
{
    writeFile(inDesk("Work", "keep.txt"), "keep");
    writeFile(onDesktop("x.txt"), "x");
    for (const QString &name : {QString(), QString("."), QString(".."), QString("../Work"), QString("a/b"),
                                QString("x.txt") + QChar(u'\0')})
        expectMoveFails(name, Location::desktop(), Location::workspace("Work"), EINVAL);
    // A desktop name that would resolve to the desktops folder itself, or outside it.
    for (const QString &desk : {QString(), QString("."), QString(".."), QString("Work/..")}) {
        // Unsafe desk names are refused in both directions.
        expectMoveFails("x.txt", Location::desktop(), Location::workspace(desk), EINVAL);
        expectMoveFails("keep.txt", Location::workspace(desk), Location::desktop(), EINVAL);
    }
    EXPECT_EQ(readFile(onDesktop("x.txt")), "x");
    // Only "Work" remains, so no refused move left a folder behind.
    EXPECT_EQ(QDir(paths.workspaces()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Work"});
}

// A mover opens both folders once and renames each item by its name; whatever it cannot do that
// way it does as move() does, with move()'s errors.
TEST_F(FileSystemSurfaceTest, AMoverMovesEachItemAsMoveWould)
{
    const QStringList names{"plain.txt", QString::fromUtf8("\xC3\x84 b"), QString::fromUtf8("smile \xF0\x9F\x98\x80 x"),
                            QString::fromUtf8("\xE6\xA1\x8C\xE9\x9D\xA2"), "Project"};
    for (const QString &name : names)
        writeFile(onDesktop(name == "Project" ? name + "/src/main.c" : name), name.toUtf8());
    writeFile(onDesktop("taken"), "mine");
    writeFile(inDesk("Work", "taken"), "theirs");
    writeFile(onDesktop("after"), "after");
    {
        // Into a folder that does not exist yet: made by the first move.
        const auto mover = surface.mover(Location::desktop(), Location::workspace("New"));
        for (const QString &name : names)
            mover->move(name);
        // The item goes on failing alone; the mover serves the next one.
        const auto work = surface.mover(Location::desktop(), Location::workspace("Work"));
        try {
            work->move("taken");
            ADD_FAILURE() << "a move over an item succeeded";
        } catch (const SurfaceError &error) {
            EXPECT_EQ(error.code(), EEXIST);
            // A failure that concerns only the item leaves the mover usable, as the move of
            // "after" right below shows.
            EXPECT_TRUE(error.concernsItemOnly());
            EXPECT_EQ(error.userText(), "Quorvane couldn't move \u201Ctaken\u201D from the Desktop to the desktop \u201CWork\u201D: " + QString::fromLocal8Bit(strerror(EEXIST)) + ".");
        }
        work->move("after");
        // The mover checks item names itself, including a trailing unpaired high surrogate, and
        // refuses them with EINVAL.
        for (const QString &unsafe : {QString(), QString("."), QString(".."), QString("../Work"), QString("a/b"),
                                      QString("after") + QChar(u'\0'), QString("after") + QChar(0xD83D)}) {
            try {
                work->move(unsafe);
                ADD_FAILURE() << "moved " << unsafe.toStdString();
            } catch (const SurfaceError &error) {
                EXPECT_EQ(error.code(), EINVAL);
            }
        }
        try {
            work->move("missing");
            ADD_FAILURE() << "moved a missing item";
        } catch (const SurfaceError &error) {
            EXPECT_EQ(error.code(), ENOENT);
            // itemGone is true when the item is missing but its folder is there; when the source
            // folder itself is missing, below, it is false.
            EXPECT_TRUE(error.itemGone());
        }
        try { // a folder gone is no item's
            surface.mover(Location::workspace("Gone"), Location::desktop())->move("after");
            ADD_FAILURE();
        } catch (const SurfaceError &error) {
            EXPECT_FALSE(error.itemGone());
        }
        // The longest name a folder holds, and one longer than any.
        const QString longest(255, QLatin1Char('l'));
        writeFile(onDesktop(longest), "long");
        work->move(longest);
        EXPECT_EQ(readFile(inDesk("Work", longest)), "long");
        try {
            // 400 two-byte characters make 800 bytes, past any folder's limit, so this fails with
            // ENAMETOOLONG.
            work->move(QString(400, QChar(0x00E9)));
            ADD_FAILURE() << "moved a name no folder holds";
        } catch (const SurfaceError &error) {
            EXPECT_EQ(error.code(), ENAMETOOLONG);
        }
    }
    // The movers are destroyed at the end of the block before these checks run.
    EXPECT_EQ(surface.items(Location::workspace("New")).size(), names.size());
    for (const QString &name : names) {
        if (name != "Project") {
            EXPECT_EQ(readFile(inDesk("New", name)), name.toUtf8());
        }
    }
    EXPECT_EQ(readFile(inDesk("New", "Project/src/main.c")), "Project");
    EXPECT_EQ(readFile(onDesktop("taken")), "mine");
    EXPECT_EQ(readFile(inDesk("Work", "taken")), "theirs");
    EXPECT_EQ(surface.items(Location::desktop()), QStringList{"taken"});
    // Byte order: "after", then the 255 'l' name, then "taken".
    EXPECT_EQ(surface.items(Location::workspace("Work")), (QStringList{"after", QString(255, QLatin1Char('l')), "taken"}));

    // An unsafe desktop name is refused by the mover too, and names no folder.
    for (const QString &desk : {QString(), QString(".."), QString("Work/..")}) {
        try {
            // An unsafe desk name fails with EINVAL when move() is called on the mover, and no
            // folder is named for it.
            surface.mover(Location::desktop(), Location::workspace(desk))->move("taken");
            ADD_FAILURE() << "moved into " << desk.toStdString();
        } catch (const SurfaceError &error) {
            EXPECT_EQ(error.code(), EINVAL);
        }
    }
    EXPECT_EQ(readFile(onDesktop("taken")), "mine");
}

TEST_F(FileSystemSurfaceTest, SameVolumeNeedsBothFolders)
{
    QDir().mkpath(paths.desktop());
    // False while the workspaces folder is missing, because both folders must exist to be
    // compared.
    EXPECT_FALSE(surface.sameVolume());
    QDir().mkpath(paths.workspaces());
    EXPECT_TRUE(surface.sameVolume());
    // A desktop folder that does not exist also gives false.
    EXPECT_FALSE(FileSystemSurface(home.filePath("no Desktop"), paths.workspaces()).sameVolume());
    // /proc is always a volume of its own.
    EXPECT_FALSE(FileSystemSurface("/proc", paths.workspaces()).sameVolume());
}

TEST_F(FileSystemSurfaceTest, TheLayoutFileCarryMovesNothing)
{
    writeFile(onDesktop(".DS_Store"), "desktop layout");
    writeFile(inDesk("Work", ".DS_Store"), "work layout");
    // Carrying ".DS_Store" leaves each side's layout file as it was.
    surface.carryPositions(Location::desktop(), Location::workspace("Work"), {".DS_Store"});
    surface.carryPositions(Location::workspace("Work"), Location::desktop(), {".DS_Store"});
    surface.carryPositions(Location::desktop(), Location::workspace("New"), {});
    EXPECT_EQ(readFile(onDesktop(".DS_Store")), "desktop layout");
    EXPECT_EQ(readFile(inDesk("Work", ".DS_Store")), "work layout");
    // An empty carry to a workspace that does not exist yet does not create its folder.
    EXPECT_FALSE(QFileInfo::exists(inDesk("New", "")));
}

TEST_F(FileSystemSurfaceTest, PositionOperationsDoNothing)
{
    writeFile(onDesktop("a"), "a");
    // With a file present there is still no stored position, and both write calls succeed without
    // effect.
    EXPECT_EQ(surface.readPosition("a"), std::nullopt);
    EXPECT_TRUE(surface.readPositions({"a"}).empty());
    EXPECT_NO_THROW(surface.writePosition({1, 2}, "a"));
    EXPECT_NO_THROW(surface.writePositions({{"a", {1, 2}}}));
}

} // namespace
