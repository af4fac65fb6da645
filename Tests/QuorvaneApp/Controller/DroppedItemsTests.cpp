#include "Controller/DroppedItems.h"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(DroppedItems, OnlyListedUnpinnedDesktopItemsMoveOnceInTheDropsOrder)
{
    const DropRequest request{{QUrl::fromLocalFile("/h/Desktop/b"), QUrl::fromLocalFile("/h/Desktop/keep"),
                               QUrl::fromLocalFile("/h/Desktop/./a"), QUrl::fromLocalFile("/h/Desktop/b"),
                               QUrl::fromLocalFile("/h/Desktop/folder/inner"), QUrl::fromLocalFile("/h/Desktop/.hidden"),
                               QUrl::fromLocalFile("/h/Desktop/gone"), QUrl("https://example.org/a")},
                              "Work",
                              "/h/Desktop",
                              {"keep"}};
    EXPECT_EQ(droppedItems(request, {"a", "b", "folder", "keep"}), (QStringList{"b", "a"}));
}

TEST(DroppedItems, TheRecordAddsEachNameOnceAndTakesEveryOccurrenceFromTheActiveDesktop)
{
    Config config;
    config.activeWorkspace = "Home";
    Workspace home = Workspace::make("Home");
    home.files = {"a", "x", "a", "b"};
    Workspace work = Workspace::make("Work");
    work.files = {"b", "w"};
    config.workspaces = {home, work};
    recordDrop(config, "Work", {"a", "b"});
    EXPECT_EQ(config.workspace("Work")->files, (QStringList{"b", "w", "a"}));
    EXPECT_EQ(config.workspace("Home")->files, QStringList{"x"});
}
