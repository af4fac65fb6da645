// Real switches on a thread of their own, each meeting a clash while its items move: the
// switch's records renamed or deleted by hand, the document removed, turned newer or unreadable,
// and an item whose name is taken in its desktop's folder. After each, every item lies once, where
// the document says, and the document names an active desktop that has a record.
#include "Shared/DocumentService.h"

#include "LogCapture.h"
#include "TestEnvironment.h"

#include "DesktopSwapper.h"
#include "FileSystemSurface.h"
#include "Paths.h"
#include "StoreError.h"
#include "UnrecordedSwitch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct SwitchClash : ::testing::Test {
    TempHome home;
    Paths paths = Paths::forHome(home.path());
    FileSystemSurface surface{paths.desktop(), paths.workspaces()};
    std::unique_ptr<DocumentService> service;
    QStringList stayed;
    QStringList told;

    void SetUp() override
    {
        QDir().mkpath(paths.store());
        QDir().mkpath(paths.desktop());
        writeFile(paths.desktop() + "/a1", "a1");
        writeFile(paths.desktop() + "/a2", "a2");
        writeFile(paths.workspaces() + "/B/b1", "b1");
        writeFile(paths.workspaces() + "/B/b2", "b2");
        QDir().mkpath(paths.workspaces() + "/C");
        Config first = Config::defaultDocument();
        first.workspaces.insert(first.workspaces.begin(), {Workspace::make("A"), Workspace::make("B"), Workspace::make("C")});
        first.workspace("A")->files = {"a1", "a2"};
        first.workspace("B")->files = {"b1", "b2"};
        first.activeWorkspace = "A";
        first.settings.moveGapMs = 10;
        disk().saveConfig(first);
        service = std::make_unique<DocumentService>(paths.config(), paths.journal());
        service->announce();
    }

    FileStateStore disk() const { return FileStateStore(paths.config(), paths.journal()); }

    // One switch on its worker; `clash` runs on this thread while the engine waits between moving
    // out and moving in. Answers the switch's error, if any.
    std::exception_ptr switchTo(const QString &target, const std::function<void()> &clash = {})
    {
        QSemaphore inGap;
        QSemaphore go;
        DesktopSwapper swapper(surface, service->beginEngine(), [&](double) {
            inGap.release();
            go.acquire();
        });
        std::exception_ptr error;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            try {
                swapper.switchTo(target);
            } catch (...) {
                error = std::current_exception();
            }
        }));
        worker->start();
        const bool paused = inGap.tryAcquire(1, 10000);
        EXPECT_TRUE(paused) << "the switch never reached its gap";
        if (paused && clash)
            clash();
        go.release();
        EXPECT_TRUE(worker->wait(10000));
        told = service->endEngine();
        stayed = swapper.stayedBehind();
        return error;
    }

    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Every item lies once, and where the document says: the active desktop's on the Desktop,
    // every other desktop's in its folder but those it left on the Desktop. `strays` name the
    // folder of an item that no record lists there (left by hand, or a deleted record's).
    void expectInventory(const Config &config, const QStringList &items, const std::map<QString, QString> &strays = {})
    {
        ASSERT_NE(config.workspace(config.activeWorkspace), nullptr) << config.activeWorkspace.toStdString();
        std::map<QString, QStringList> where; // item → places it lies
        for (const QString &name : entries(paths.desktop()))
            where[name].append("Desktop");
        for (const QString &folder : entries(paths.workspaces())) {
            if (folder.startsWith('.'))
                continue;
            for (const QString &name : entries(paths.workspaces() + '/' + folder))
                where[name].append(folder);
        }
        std::map<QString, QString> said; // item → where the document puts it
        for (const Workspace &w : config.workspaces) {
            const bool active = w.name == config.activeWorkspace;
            for (const QString &name : w.files) {
                EXPECT_EQ(said.count(name), 0u) << name.toStdString() << " listed twice";
                said[name] = active || w.leftOnDesktop.contains(name) ? QStringLiteral("Desktop") : w.name;
            }
        }
        for (const QString &item : items) {
            const QStringList places = where[item];
            QStringList expected;
            if (said.count(item))
                expected.append(said[item]);
            if (const auto stray = strays.find(item); stray != strays.end())
                expected.append(stray->second);
            std::sort(expected.begin(), expected.end());
            QStringList sorted = places;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, expected) << item.toStdString();
        }
    }
    const QStringList allItems{"a1", "a2", "b1", "b2"};
};

Config renamed(Config config, const QString &from, const QString &to)
{
    config.updateWorkspace(from, [&](Workspace &w) { w.name = to; });
    return config;
}

} // namespace

// An editor renames the desktop being entered, or the one being left: the switch ends under the
// old names, and then the rename is made as at rest, the record, its folder and the active name.
TEST_F(SwitchClash, ARenameOfEitherRecordDuringTheSwitchRenamesTheDesktopAfterIt)
{
    ASSERT_FALSE(switchTo("B", [&] { disk().saveConfig(renamed(disk().loadConfig(), "B", "Work")); }));
    Config after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "Work");
    EXPECT_EQ(after.workspace("B"), nullptr);
    ASSERT_NE(after.workspace("Work"), nullptr);
    EXPECT_EQ(after.workspace("Work")->files, (QStringList{"b1", "b2"}));
    EXPECT_TRUE(QFileInfo(paths.workspaces() + "/Work").isDir());
    EXPECT_FALSE(QFileInfo::exists(paths.workspaces() + "/B"));
    EXPECT_FALSE(QFileInfo::exists(paths.journal()));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(u"renamed \u201CWork\u201D"_qs));
    expectInventory(after, allItems);

    ASSERT_FALSE(switchTo("A", [&] { disk().saveConfig(renamed(disk().loadConfig(), "Work", "Play")); }));
    after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "A");
    EXPECT_EQ(after.workspace("Play")->files, (QStringList{"b1", "b2"}));
    EXPECT_EQ(entries(paths.workspaces() + "/Play"), (QStringList{"b1", "b2"}));
    expectInventory(after, allItems);

    // A new name that is taken is refused, and said so: the desktop keeps its name.
    ASSERT_FALSE(switchTo("Play", [&] { disk().saveConfig(renamed(disk().loadConfig(), "Play", "C")); }));
    after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "Play");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("already exists"));
    expectInventory(after, allItems);
}

// A deletion of the record being entered is refused (it is the active desktop now); one of the
// record being left goes as a hand deletion at rest does: the record goes, its folder stays.
TEST_F(SwitchClash, ADeletionOfEitherRecordDuringTheSwitchIsAppliedOrRefusedAfterIt)
{
    LogCapture log;
    const auto without = [](Config config, const QString &name) {
        std::erase_if(config.workspaces, [&](const Workspace &w) { return w.name == name; });
        return config;
    };
    ASSERT_FALSE(switchTo("B", [&] { disk().saveConfig(without(disk().loadConfig(), "B")); }));
    Config after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "B");
    ASSERT_NE(after.workspace("B"), nullptr);
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"b1", "b2"}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("it is the active desktop")) << told[0].toStdString();
    EXPECT_EQ(log.countStartingWith("config.json: changed on disk and by the switch"), 0);
    expectInventory(after, allItems);

    ASSERT_FALSE(switchTo("C", [&] { disk().saveConfig(without(disk().loadConfig(), "B")); }));
    after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "C");
    EXPECT_EQ(after.workspace("B"), nullptr);
    EXPECT_EQ(entries(paths.workspaces() + "/B"), (QStringList{"b1", "b2"}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(u"\u201CB\u201D was deleted"_qs));
    expectInventory(after, allItems, {{"b1", "B"}, {"b2", "B"}});
}

// config.json removed while the items move: the switch's record is written, never the defaults.
TEST_F(SwitchClash, ADocumentRemovedDuringTheSwitchIsWrittenAgainWithTheSwitchsRecord)
{
    ASSERT_FALSE(switchTo("B", [&] { ASSERT_TRUE(QFile::remove(paths.config())); }));
    const Config after = disk().loadConfig();
    EXPECT_EQ(after.activeWorkspace, "B");
    EXPECT_EQ(after.workspace("A")->files, (QStringList{"a1", "a2"}));
    EXPECT_EQ(after.workspace("B")->files, (QStringList{"b1", "b2"}));
    ASSERT_NE(after.workspace("C"), nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("deleted during the switch"));
    expectInventory(after, allItems);
}

// A newer version's document, or an unreadable one, written while the items move is never
// merged or overwritten: the switch says it is not recorded, its journal kept, and once the
// document reads again the next switch records it first.
TEST_F(SwitchClash, ANewerOrUnreadableDocumentDuringTheSwitchKeepsTheJournalAsTheRecord)
{
    const Config before = disk().loadConfig();
    for (const bool newer : {true, false}) {
        SCOPED_TRACE(newer ? "newer" : "unreadable");
        const QString target = newer ? "B" : "A";
        const QString from = newer ? "A" : "B";
        QByteArray written;
        const std::exception_ptr error = switchTo(target, [&] {
            if (newer) {
                QByteArray bytes = readFile(paths.config());
                bytes.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
                written = bytes;
            } else {
                written = "{\"activeWorkspace\": ";
            }
            writeFile(paths.config(), written);
        });
        ASSERT_TRUE(error);
        try {
            std::rethrow_exception(error);
        } catch (const UnrecordedSwitch &unrecorded) {
            EXPECT_EQ(unrecorded.from(), from);
            EXPECT_EQ(unrecorded.to(), target);
        } catch (...) {
            ADD_FAILURE() << "not an unrecorded switch";
        }
        EXPECT_EQ(readFile(paths.config()), written);
        ASSERT_TRUE(disk().loadJournal().has_value());
        EXPECT_EQ(disk().loadJournal()->toWorkspace, target);
        EXPECT_EQ(entries(paths.desktop()), newer ? (QStringList{"b1", "b2"}) : (QStringList{"a1", "a2"}));

        // The user puts a readable document back: the journal is recorded before anything else.
        Config put = before;
        put.activeWorkspace = from;
        disk().saveConfig(put);
        DesktopSwapper(surface, *service).recoverIfNeeded();
        const Config after = disk().loadConfig();
        EXPECT_EQ(after.activeWorkspace, target);
        EXPECT_FALSE(disk().loadJournal().has_value());
        expectInventory(after, allItems);
    }
}

// The road of an item whose name is taken in its own desktop's folder, over three switches with
// the engine on its thread: it stays on the Desktop and is told each time, stays its desktop's,
// and the stray of its name never comes out in its place nor goes into another desktop.
TEST_F(SwitchClash, AnItemWhoseNameIsTakenStaysItsDesktopsOverThreeSwitches)
{
    writeFile(paths.desktop() + "/x", "mine");
    writeFile(paths.workspaces() + "/A/x", "stray");
    disk().saveConfig([&] {
        Config config = disk().loadConfig();
        config.workspace("A")->files.append("x");
        return config;
    }());
    const QStringList items{"a1", "a2", "b1", "b2", "x"};
    for (const QString target : {"B", "A", "B"}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_FALSE(switchTo(target));
        EXPECT_EQ(stayed, QStringList{"x"});
        const Config after = disk().loadConfig();
        EXPECT_EQ(after.activeWorkspace, target);
        EXPECT_TRUE(after.workspace("A")->files.contains("x"));
        EXPECT_FALSE(after.workspace("B")->files.contains("x"));
        EXPECT_EQ(readFile(paths.desktop() + "/x"), "mine");
        EXPECT_EQ(readFile(paths.workspaces() + "/A/x"), "stray");
        // x: the user's on the Desktop (A's, as the document says), the stray in A's folder.
        expectInventory(after, items, {{"x", "A"}});
    }
    // The stray put away, the next switch files x into A's folder, and only there.
    ASSERT_TRUE(QFile::rename(paths.workspaces() + "/A/x", home.filePath("stray")));
    ASSERT_FALSE(switchTo("C"));
    EXPECT_TRUE(stayed.isEmpty());
    EXPECT_EQ(readFile(paths.workspaces() + "/A/x"), "mine");
    const Config after = disk().loadConfig();
    EXPECT_TRUE(after.workspace("A")->leftOnDesktop.isEmpty());
    expectInventory(after, items);
}

// An item of the target's folder deleted while the switch runs (a download finishing, the user):
// the switch ends without it, no record lists it, and the log names it once.
TEST_F(SwitchClash, AnItemDeletedDuringTheSwitchIsDroppedAndTheSwitchEnds)
{
    LogCapture log;
    ASSERT_FALSE(switchTo("B", [&] { ASSERT_TRUE(QFile::remove(paths.workspaces() + "/B/b1")); }));
    const Config after = disk().loadConfig();
    EXPECT_EQ(after.workspace("B")->files, QStringList{"b2"});
    EXPECT_TRUE(stayed.isEmpty() && !disk().loadJournal().has_value());
    expectInventory(after, {"a1", "a2", "b2"});
    EXPECT_EQ(log.lines.filter("gone before their turn came").join('|'), "the switch A → B went on without 1 item(s) gone before their turn came: b1");
}

// A mark on an item left on the Desktop holds for that file only: once the user has taken it away
// and saved a new one of its name, the new one goes with the active desktop, never into the folder
// of the desktop that left the first.
TEST_F(SwitchClash, AMarkOnAnItemLeftOnTheDesktopGoesOnceTheNameHoldsAnotherFile)
{
    writeFile(paths.desktop() + "/notes", "A's");
    writeFile(paths.workspaces() + "/A/notes", "stray");
    ASSERT_FALSE(switchTo("B"));
    ASSERT_EQ(disk().loadConfig().workspace("A")->leftOnDesktopIdentities.keys(), QStringList{"notes"});
    ASSERT_TRUE(QFile::rename(paths.desktop() + "/notes", home.filePath("A's notes")));
    writeFile(paths.desktop() + "/notes", "B's");
    ASSERT_FALSE(switchTo("C"));
    EXPECT_EQ(readFile(paths.workspaces() + "/B/notes"), "B's");
    EXPECT_EQ(readFile(paths.workspaces() + "/A/notes"), "stray");
    EXPECT_TRUE(disk().loadConfig().workspace("B")->files.contains("notes"));
    EXPECT_TRUE(disk().loadConfig().workspace("A")->leftOnDesktop.isEmpty());
}
