#include "Controller/DroppedItems.h"

#include <gtest/gtest.h>

using namespace quorvane;

// Which items a drop moves is driven through the dock (DockWiring); the record, with repeated
// names, here.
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
