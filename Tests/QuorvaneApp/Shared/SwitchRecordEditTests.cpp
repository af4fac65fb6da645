#include "Shared/SwitchRecordEdit.h"

#include "TestEnvironment.h"

#include "CustomFilter.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct SwitchRecordEditTest : ::testing::Test {
    TempHome home;
    QString folders = home.filePath("desktops");
    Config document = [] {
        Config config = Config::defaultDocument();
        config.workspaces.insert(config.workspaces.begin(), {Workspace::make("Work"), Workspace::make("Home")});
        config.workspace("Work")->files = {"w1"};
        config.workspace("Home")->drainTarget = QStringLiteral("Work");
        config.activeWorkspace = "Work";
        config.lastExpandedWorkspace = QStringLiteral("Work");
        CustomFilter rule;
        rule.pattern = QStringLiteral("*.pdf");
        rule.collection = QStringLiteral("Work");
        config.settings.customFilters = {rule};
        return config;
    }();

    void SetUp() override
    {
        QDir().mkpath(folders + "/Work");
        QDir().mkpath(folders + "/Home");
        writeFile(folders + "/Home/h1", "h1");
    }
};

} // namespace

// A rename renames what a rename at rest does: the record, its folder and every name for it.
TEST_F(SwitchRecordEditTest, ARenameRenamesTheRecordItsFolderAndWhatNamesIt)
{
    const auto outcome = SwitchRecordEdit{"Work", QStringLiteral("Play")}.apply(document, folders);
    EXPECT_FALSE(outcome.text.isEmpty());
    EXPECT_EQ(document.workspace("Work"), nullptr);
    ASSERT_NE(document.workspace("Play"), nullptr);
    EXPECT_EQ(document.workspace("Play")->files, QStringList{"w1"});
    EXPECT_EQ(document.activeWorkspace, "Play");
    EXPECT_EQ(document.lastExpandedWorkspace, QString("Play"));
    EXPECT_EQ(document.workspace("Home")->drainTarget, QString("Play"));
    EXPECT_EQ(document.settings.customFilters.front().collection, "Play");
    EXPECT_TRUE(QFileInfo(folders + "/Play").isDir());
    EXPECT_FALSE(QFileInfo::exists(folders + "/Work"));
}

// Refused, with the name kept and the folder untouched: a taken name, a name no folder may
// have, a folder of the new name already there.
TEST_F(SwitchRecordEditTest, ARenameThatCannotBeMadeIsRefusedWithItsReason)
{
    const Config before = document;
    struct Case {
        QString to;
        const char *reason;
    };
    QDir().mkpath(folders + "/Elsewhere");
    for (const Case &c : {Case{"Home", "already exists"}, Case{".store", "can't have that name"},
                          Case{"_Hidden Desktop", "can't have that name"}, Case{"Elsewhere", "couldn't be renamed"}}) {
        const auto outcome = SwitchRecordEdit{"Work", c.to}.apply(document, folders);
        EXPECT_TRUE(outcome.text.contains(c.reason)) << outcome.text.toStdString();
        EXPECT_TRUE(outcome.text.contains("keeps its name"));
        EXPECT_EQ(document, before) << c.to.toStdString();
        EXPECT_TRUE(QFileInfo(folders + "/Work").isDir());
    }
}

// The active desktop's record is never deleted; another's goes with the routes to it, and its
// folder stays with its items.
TEST_F(SwitchRecordEditTest, ADeletionOfTheActiveDesktopIsRefusedAndAnothersLeavesItsFolder)
{
    const Config before = document;
    auto outcome = SwitchRecordEdit{"Work", std::nullopt}.apply(document, folders);
    EXPECT_TRUE(outcome.text.contains("it is the active desktop"));
    EXPECT_EQ(document, before);

    document.workspace("Work")->drainTarget = QStringLiteral("Home");
    outcome = SwitchRecordEdit{"Home", std::nullopt}.apply(document, folders);
    EXPECT_TRUE(outcome.text.contains(u"\u201CHome\u201D was deleted"_qs));
    EXPECT_EQ(document.workspace("Home"), nullptr);
    EXPECT_FALSE(document.workspace("Work")->drainTarget.has_value());
    EXPECT_EQ(readFile(folders + "/Home/h1"), "h1");

    // A record already gone has nothing to tell.
    EXPECT_TRUE((SwitchRecordEdit{"Home", std::nullopt}.apply(document, folders).text.isEmpty()));
}

// Found as the one added record equal to the old one but for its name and what a switch writes.
TEST_F(SwitchRecordEditTest, ARenamedRecordIsFoundOnlyWhenItIsTheOnlyOneOfItsKind)
{
    const Workspace was = *document.workspace("Work");
    Config after = document;
    after.workspace("Work")->name = "Play";
    after.workspace("Play")->files = {"w1", "w2"};
    EXPECT_EQ(renamedRecord(document, after, was), std::optional<qsizetype>(0));

    after.workspace("Play")->colorHex = "#123456"; // more than a rename
    EXPECT_EQ(renamedRecord(document, after, was), std::nullopt);

    Config twice = document;
    twice.workspace("Work")->name = "Play";
    Workspace copy = was;
    copy.name = "Other";
    twice.workspaces.push_back(copy);
    EXPECT_EQ(renamedRecord(document, twice, was), std::nullopt);
}
