/*
 * Drives the calendar's day panel over a document opened through the harness. Each test sets up
 * desktops and cleanup reminders, builds a panel for one day with showDay, and finds its rows and
 * labels by object name. It then clicks, triggers or types on them and checks both the stored
 * document and the rebuilt rows. The lookup helpers search only the last "sidebarContent" widget,
 * so a check made after an action sees the rows built after it rather than earlier ones still
 * awaiting deletion. The cases cover a shared name across reminders, past days, today's menu and
 * timer rows, empty days, and wrapping at a larger font.
 */
#include "CalendarViewHarness.h"

#include "Calendar/CalendarDaySidebar.h"
#include "Calendar/MonthGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct CalendarDaySidebarTest : CalendarHarness {
    std::unique_ptr<CalendarDaySidebar> sidebar;

    CalendarDaySidebar &showDay(const QDate &day)
    {
        // Dereferences the harness's model, so open(config) must come first; each call replaces
        // the panel, so a test can build a fresh one for another day.
        sidebar = std::make_unique<CalendarDaySidebar>(*model);
        sidebar->setDay(day);
        return *sidebar;
    }
    QStringList rowNames(const char *name) const
    {
        // Reads the "workspace" property of every matching row in findChildren order, and the
        // tests compare that order against an ordered list.
        QStringList out;
        for (QWidget *row : current()->findChildren<QWidget *>(name))
            out << row->property("workspace").toString();
        return out;
    }
    // The rows of the latest rebuild (the previous ones go once control returns).
    QWidget *current() const { return sidebar->findChildren<QWidget *>("sidebarContent").last(); }
    template <typename T>
    T *find(const char *name, int index = 0) const
    {
        // An index past the matches gives null (index 1 with a single match, for instance), which
        // lets a test assert that a control is absent.
        const auto all = current()->findChildren<T *>(name);
        return index < all.size() ? all[index] : nullptr;
    }
    QString text(const char *name) const
    {
        // A label that isn't there reads as empty text, so checking that a note is gone compares
        // with QString().
        QLabel *label = find<QLabel>(name);
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(CalendarDaySidebarTest, ANameInTwoTasksIsListedOnceAndRemovalReachesEveryDay)
{
    const QDate day = today.addDays(3);
    Config config = Config::defaultDocument();
    // Two archived desktops, and three reminders: A and B today+3, B alone the same day, and B
    // alone five days later.
    config.workspaces = {archivedDesktop("A", "#FF0000"), archivedDesktop("B", "#00FF00")};
    config.cleanupTasks = {CleanupTask{QUuid::createUuid(), {"A", "B"}, startOfDay(day)},
                           CleanupTask{QUuid::createUuid(), {"B"}, startOfDay(day)},
                           CleanupTask{QUuid::createUuid(), {"B"}, startOfDay(day.addDays(5))}};
    open(config);
    showDay(day);
    EXPECT_EQ(text("heading"), MonthGrid::dayHeading(day, QLocale()));
    // B sits in two tasks on this day yet gets one row, after A's.
    EXPECT_EQ(rowNames("cleanupRow"), QStringList({"A", "B"}));
    EXPECT_EQ(find<QToolButton>("removeCleanup", 1)->toolTip(), "Remove this cleanup reminder");

    // Index 1 is B's button, since A's row comes first.
    QTest::mouseClick(find<QToolButton>("removeCleanup", 1), Qt::LeftButton);
    const Config after = stored();
    ASSERT_EQ(after.cleanupTasks.size(), 1u); // B left both days; the emptied tasks went
    EXPECT_EQ(after.cleanupTasks[0].members, QStringList{"A"});
    EXPECT_EQ(rowNames("cleanupRow"), QStringList{"A"});
}

TEST_F(CalendarDaySidebarTest, APastDayKeepsItsRowsEditableButOffersNoMenu)
{
    const QDate past = today.addDays(-4);
    Config config = Config::defaultDocument();
    config.workspaces = {archivedDesktop("A", "#FF0000")};
    config.cleanupTasks = {CleanupTask{QUuid::createUuid(), {"A"}, startOfDay(past)}};
    open(config);
    showDay(past);
    // A past day offers no add button and says so, yet the reminder's date picker is still there.
    EXPECT_EQ(text("addNote"), "This day has passed — drag a circle out to a later day.");
    EXPECT_EQ(find<QPushButton>("addCleanup"), nullptr);
    QDateEdit *picker = find<QDateEdit>("cleanupDate");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), past);                            // the overdue reminder reads as its own day
    EXPECT_EQ(stored().cleanupTasks[0].date, startOfDay(past)); // building the rows changed nothing

    // A date before today is never stored: the first date offered is today.
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    // One step up from four days back would be three days back, but the stored date becomes today
    // instead.
    QTest::keyClick(picker, Qt::Key_Up);
    ASSERT_EQ(stored().cleanupTasks.size(), 1u);
    EXPECT_EQ(stored().cleanupTasks[0].date, startOfDay(today));
}

TEST_F(CalendarDaySidebarTest, TodayOffersTheMenuAndCleanupMovesButNoTimerMoveToToday)
{
    Config config = Config::defaultDocument();
    config.workspaces = {Workspace::make("Work"), archivedDesktop("Old", "#FF00FF"),
                         archivedDesktop("Done", "#00FF00", WorkspaceState::archivedSorted),
                         timedDesktop("Idle", today.addDays(-2), 2, ArchiveTimerMode::idle),
                         timedDesktop("Fixed", today.addDays(-1), 1, ArchiveTimerMode::fixed)};
    // Index 3 is Idle, whose last-active time is cleared; its row still shows on today.
    config.workspaces[3].lastActiveAt.reset();
    open(config);
    showDay(today);
    // Both timers fall on today from their start dates and day counts: two days back with 2, one
    // back with 1.
    EXPECT_EQ(rowNames("timerRow"), QStringList({"Idle", "Fixed"}));
    EXPECT_EQ(find<QDateEdit>("timerDate")->date(), today); // reads as the timer's own day
    // The idle timer: dashed ring and its note; the fixed one: solid, no note.
    EXPECT_EQ(find<QWidget>("timerDot", 0)->property("ring").toString(), "dashed");
    EXPECT_EQ(find<QWidget>("timerDot", 1)->property("ring").toString(), "solid");
    EXPECT_EQ(current()->findChildren<QLabel *>("idleNote").size(), 1);
    EXPECT_EQ(text("idleNote"), "idle timer — shifts on next visit");
    EXPECT_EQ(text("timerAction"), "archive");

    QPushButton *add = find<QPushButton>("addCleanup");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Add a cleanup");
    QStringList entries;
    for (QAction *action : add->menu()->actions())
        entries << action->data().toString();
    // The sorted-archived Done is left out of the menu; the other desktops, archived or timed,
    // appear in document order.
    EXPECT_EQ(entries, QStringList({"Work", "Old", "Idle", "Fixed"}));
    // Action 1 is Old. Triggering it stores a one-member task dated today, and the rebuilt rows
    // list it with a picker that starts at today.
    add->menu()->actions()[1]->trigger();
    ASSERT_EQ(stored().cleanupTasks.size(), 1u);
    EXPECT_EQ(stored().cleanupTasks[0].members, QStringList{"Old"});
    EXPECT_EQ(stored().cleanupTasks[0].date, startOfDay(today));
    EXPECT_EQ(rowNames("cleanupRow"), QStringList{"Old"});
    EXPECT_EQ(find<QDateEdit>("cleanupDate")->minimumDate(), today);
}

TEST_F(CalendarDaySidebarTest, EmptyDaysAndDaysWhereEveryDesktopHasADate)
{
    const QDate day = today.addDays(2);
    Config config = Config::defaultDocument();
    config.workspaces = {archivedDesktop("Old", "#FF00FF"), archivedDesktop("Done", "#00FF00", WorkspaceState::archivedSorted)};
    open(config);
    showDay(day);
    EXPECT_EQ(text("emptyNote"), "Nothing scheduled on this day.");
    ASSERT_NE(find<QPushButton>("addCleanup"), nullptr);

    // Old is the only entry offered, so once it has a date the empty note goes and the add note
    // says nothing is left to offer.
    find<QPushButton>("addCleanup")->menu()->actions()[0]->trigger();
    EXPECT_EQ(text("emptyNote"), QString());
    EXPECT_EQ(text("addNote"), "Every desktop already has a date here.");
}

// The panel keeps its width at a larger font: its texts wrap and every line of them shows.
TEST_F(CalendarDaySidebarTest, AtThirteenPointsItsTextsWrapWhole)
{
    const QFont usual = QApplication::font();
    QApplication::setFont(QFont(usual.family(), 13));
    open(Config::defaultDocument());
    CalendarDaySidebar &panel = showDay(today.addDays(3));
    panel.show();
    QLabel *empty = find<QLabel>("emptyNote");
    // The note must wrap, fit within the panel's minimum width, and be at least as tall as its
    // wrapped text needs at that width.
    EXPECT_TRUE(empty->wordWrap() && empty->width() <= panel.minimumWidth() && empty->height() >= empty->heightForWidth(empty->width()));
    // The EXPECTs above don't abort the test, so the usual font is always restored here.
    QApplication::setFont(usual);
}
