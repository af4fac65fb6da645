/*
 * Exercises the settings window's desktops list together with the text helpers it uses for counts,
 * ages and dates. The DesktopsSection fixture shows the workspaces page with a recording desktop
 * service and catches switch requests through the model's onSwitch hook. It fakes drags by sending
 * press, move and release events whose positions are fixed in list coordinates. The tests cover
 * row clicks, drag reordering and its lift and spring animations, and the eased opening of the
 * details. They also cover renaming, item counts, the colour, type and trash questions, the
 * last-visit label's short form, and found and archived folders. Questions and colour picks are
 * answered through the harness's fake dialogs, and writes are counted through store.saves.
 */
#include "SettingsViewHarness.h"

#include "Fakes/RecordingDesktopServices.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DeskMetadataRow.h"
#include "SettingsViews/DeskTexts.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/ReorderableDesksList.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/TrashCircleLabel.h"
#include "SettingsViews/WorkspaceRow.h"
#include "SettingsViews/WorkspacesTab.h"
#include "Shared/Style.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Creates an empty file at the path. An ASSERT failure here leaves only this helper; it is still
// recorded as a test failure.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(DeskTexts, TrashMessagesAgesAndDates)
{
    EXPECT_EQ(itemsText(1), "1 item");
    EXPECT_EQ(itemsText(0), "0 items");
    EXPECT_EQ(itemsText(3), "3 items");
    // Zero files gives no informative text at all.
    EXPECT_EQ(trashConfirmationMessage(0), "");
    EXPECT_EQ(trashConfirmationMessage(1),
              "Its 1 file goes to the Trash with it, where you can recover it until you empty it.");
    EXPECT_EQ(trashConfirmationMessage(2),
              "Its 2 files go to the Trash with it, where you can recover them until you empty it.");
    // A fixed instant in seconds keeps the ages independent of the clock.
    const Date now = 800000000.0;
    // 5 min 20 s shows as 5 min, so the age is rounded down to whole units. 2 h 59 s gives 2 hr,
    // and 1 day 5 s gives 1 day.
    EXPECT_EQ(relativeAge(now - 5 * 60 - 20, now), "5 min. ago");
    EXPECT_EQ(relativeAge(now - 2 * 3600 - 59, now), "2 hr. ago");
    EXPECT_EQ(relativeAge(now - 86400 - 5, now), "1 day ago");
    EXPECT_EQ(relativeAge(now - 3 * 86400, now), "3 days ago");
    // 8 days already reads as a week, 65 days as 2 months, and 400 days as a year.
    EXPECT_EQ(relativeAge(now - 8 * 86400, now), "1 wk. ago");
    EXPECT_EQ(relativeAge(now - 65 * 86400, now), "2 mo. ago");
    EXPECT_EQ(relativeAge(now - 400 * 86400, now), "1 yr. ago");
    EXPECT_EQ(lastActiveText(std::nullopt, now), "Not visited yet");
    EXPECT_EQ(lastActiveText(now - 120, now), "Active 2 min. ago");
    // A fixed US English locale keeps the month abbreviation and the order of the date independent
    // of the machine.
    const Date december9 = fromDateTime(QDateTime(QDate(2025, 12, 9), QTime(12, 0)));
    EXPECT_EQ(abbreviatedDate(december9, QLocale(QLocale::English, QLocale::UnitedStates)), "Dec 9, 2025");
}

struct DesktopsSection : SettingsViewHarness {
    RecordingDesktopServices desktop;
    QStringList switched;

    WorkspacesTab *tab() { return qobject_cast<WorkspacesTab *>(view->pane()->content()); }
    ReorderableDesksList *list() { return tab()->desksList(); }
    WorkspaceRow *row(const QString &name) { return list()->row(name); }
    // The desktop services are set before the page is shown so that the view is built with them.
    // The switch hook is installed only after the view is shown.
    SettingsView &showDesktops()
    {
        services.desktop = &desktop;
        SettingsView &shell = show(SettingsSection::workspaces);
        model->onSwitch = [this](const QString &name) { switched << name; };
        return shell;
    }
    // Presses on a part of the row, moves by dy in steps with the button held, then releases
    // unless told not to; positions are taken in the list, which stays still while the row
    // follows the pointer.
    void dragFrom(QWidget *grip, int dy, bool releases = true)
    {
        // The start point is taken in list coordinates, because the row moves while it is dragged
        // and coordinates in the grip would drift.
        const QPoint start = grip->mapTo(list(), QPoint(grip->width() / 2, grip->height() / 2));
        send(grip, QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Four steps of dy·i/4 in integer division: for dy = 44 the moves land at 11, 22, 33 and
        // 44 px; for 36 at 9, 18, 27 and 36 px.
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            send(grip, QEvent::MouseMove, start + QPoint(0, dy * i / steps), Qt::LeftButton);
        // The end point is kept so that a caller passing releases = false can release later at the
        // same spot.
        dragEnd = start + QPoint(0, dy);
        if (releases)
            send(grip, QEvent::MouseButtonRelease, dragEnd, Qt::NoButton);
    }
    void send(QWidget *grip, QEvent::Type type, QPoint atInList, Qt::MouseButtons held)
    {
        // Each point goes through global coordinates into the grip's current coordinates, so
        // events stay correct after the grip has moved.
        const QPointF global = list()->mapToGlobal(QPointF(atInList));
        QMouseEvent event(type, grip->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(grip, &event);
    }
    QPoint dragEnd;
    void dragFiller(const QString &name, int dy) { dragFrom(row(name)->filler(), dy); }
};

TEST_F(DesktopsSection, ClicksSwitchExceptTheActiveOneAndDragsReorder)
{
    openWith({"Default", "Work", "Play"});
    showDesktops();
    EXPECT_EQ(list()->order(), QStringList({"Default", "Work", "Play"}));
    // A click on Work asks to switch; a click on the already active Default asks nothing. Neither
    // click saves.
    QTest::mouseClick(row("Work")->filler(), Qt::LeftButton);
    QTest::mouseClick(row("Default")->filler(), Qt::LeftButton); // the active one
    EXPECT_EQ(switched, QStringList({"Work"}));
    EXPECT_EQ(store.saves, 0);

    // Work down past Play.
    dragFiller("Work", 44);
    // The stored list also ends with the blank workspace, which the visible list does not show.
    EXPECT_EQ(storedNames(), QStringList({"Default", "Play", "Work", Config::blankWorkspaceName}));
    EXPECT_EQ(list()->order(), QStringList({"Default", "Play", "Work"}));
    // A drag ending where it began still saves the unchanged order, and is no click.
    const int saves = store.saves;
    // A 20 px move is too short to pass Work, so the order stays the same. The drag still saves
    // once and does not count as a click.
    dragFiller("Play", 20);
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_EQ(storedNames().mid(0, 3), QStringList({"Default", "Play", "Work"}));
    EXPECT_EQ(switched, QStringList({"Work"}));
}

TEST_F(DesktopsSection, ADragOnTheNameMovesTheRowAndSelectsNoText)
{
    openWith({"Default", "Work", "Play"});
    showDesktops();
    QLineEdit *name = row("Work")->nameField();
    dragFrom(name, 44);
    EXPECT_EQ(storedNames().mid(0, 3), QStringList({"Default", "Play", "Work"}));
    // A drag that starts on the name field must not select its text.
    EXPECT_FALSE(name->hasSelectedText());
    // A click on a name is no switch.
    QTest::mouseClick(row("Play")->nameField(), Qt::LeftButton);
    EXPECT_TRUE(switched.isEmpty());
}

TEST_F(DesktopsSection, TheDraggedRowLiftsAndTheOthersSpringAside)
{
    openWith({"Default", "Work", "Play"});
    showDesktops();
    WorkspaceRow *work = row("Work");
    WorkspaceRow *play = row("Play");
    const QPoint corner(20, 2); // inside the rounded fill, clear of the row's controls
    // The colour of this pixel at rest is compared with the lifted look below.
    const QRgb resting = work->grab().toImage().pixel(corner);
    const int playAt = play->y();

    // The button stays held, so the lifted state can be inspected before the release.
    dragFrom(work->filler(), 36, false); // more than two thirds of a row: Play makes room
    EXPECT_TRUE(work->isLifted());
    // A lifted row grows taller than a row and wider than the list, and its fill colour changes.
    EXPECT_GT(work->height(), WorkspaceRow::rowHeight);
    EXPECT_GT(work->width(), list()->width());
    EXPECT_NE(work->grab().toImage().pixel(corner), resting);
    EXPECT_FALSE(play->isLifted());

    QVariantAnimation *spring = list()->spring();
    ASSERT_EQ(spring->state(), QAbstractAnimation::Running);
    // The spring is stepped by hand. At 0 ms Play has not moved; at 60 ms it is partway; at the
    // end it sits exactly one row higher.
    spring->setCurrentTime(0);
    EXPECT_EQ(play->y(), playAt);
    spring->setCurrentTime(60);
    EXPECT_LT(play->y(), playAt);
    EXPECT_GT(play->y(), playAt - WorkspaceRow::rowHeight);
    spring->setCurrentTime(spring->duration());
    EXPECT_EQ(play->y(), playAt - WorkspaceRow::rowHeight);

    // The release is sent at the held drag's end point, which drops the row after Play.
    send(work->filler(), QEvent::MouseButtonRelease, dragEnd, Qt::NoButton);
    EXPECT_FALSE(work->isLifted());
    EXPECT_EQ(storedNames().mid(0, 3), QStringList({"Default", "Play", "Work"}));
}

TEST_F(DesktopsSection, DetailsOpenAndShutWithAnEaseOut)
{
    openWith({"Default", "Work", "Play"});
    showDesktops();
    WorkspaceRow *work = row("Work");
    QTest::mouseClick(work->chevron(), Qt::LeftButton);
    QVariantAnimation *opening = work->openAnimation();
    ASSERT_EQ(opening->state(), QAbstractAnimation::Running);
    EXPECT_EQ(opening->duration(), 180);
    ASSERT_NE(work->metadata(), nullptr);
    // The fully open height is the row height plus the details' size hint.
    const int full = WorkspaceRow::rowHeight + work->metadata()->sizeHint().height();
    opening->setCurrentTime(0);
    EXPECT_EQ(work->height(), WorkspaceRow::rowHeight);
    // With an ease-out curve, at 90 of 180 ms the height is already past the midpoint between
    // closed and open.
    opening->setCurrentTime(90); // easing out: past half the height at half the time
    EXPECT_GT(work->height(), (WorkspaceRow::rowHeight + full) / 2);
    EXPECT_LT(work->height(), full);
    opening->setCurrentTime(180);
    EXPECT_EQ(work->height(), full);
    // Rows below follow the growing row, so Play ends directly under Work's full height.
    EXPECT_EQ(row("Play")->y(), work->y() + full);
    // A click on the details' free space is no switch.
    QTest::mouseClick(work, Qt::LeftButton, {}, QPoint(work->width() / 2, full - 2));
    EXPECT_TRUE(switched.isEmpty());

    QTest::mouseClick(work->chevron(), Qt::LeftButton);
    EXPECT_FALSE(work->isExpanded());
    // Closing reuses the same animation, and the details stay in place until it finishes; at 180
    // ms they are removed.
    EXPECT_NE(work->metadata(), nullptr); // still shown while it shuts
    opening->setCurrentTime(180);
    EXPECT_EQ(work->height(), WorkspaceRow::rowHeight);
    EXPECT_EQ(work->metadata(), nullptr);
}

TEST_F(DesktopsSection, RenameKeepsItsRowTrimsAndRefusesInPlace)
{
    openWith({"Default", "Work"});
    showDesktops();
    WorkspaceRow *work = row("Work");
    QLineEdit *field = work->nameField();
    EXPECT_EQ(field->accessibleName(), "Name of Work");

    // Blanks around the stored name rename nothing.
    field->setFocus();
    // Trimmed, "  Work " equals the stored name, so Return saves nothing.
    field->setText("  Work ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(store.saves, 0);

    // A typed draft survives a republish of another change.
    field->setText("Proj");
    // Changing an unrelated setting republishes the model; the row keeps the text typed but not
    // yet committed.
    model->setStartMinimized(true);
    EXPECT_EQ(row("Work")->nameField()->text(), "Proj");

    field->setText("Projects");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(storedNames(), QStringList({"Default", "Projects", Config::blankWorkspaceName}));
    EXPECT_TRUE(QDir(folder("Projects")).exists());
    // Renaming re-keys the existing row instead of building a new one.
    EXPECT_EQ(row("Projects"), work); // the same row, re-keyed
    EXPECT_EQ(field->text(), "Projects");
    const int saves = store.saves;
    // Losing focus after Return commits again only if the text changed, so the save count stays
    // the same.
    field->clearFocus(); // the focus-out after Return commits nothing
    EXPECT_EQ(store.saves, saves);

    // A refused name restores the field and leaves its reason for the shell's alert.
    field->setFocus();
    // "Default" is already taken. The field goes back to the current name, and the model's error
    // is shown through the fake dialogs with this title.
    field->setText("Default");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "Projects");
    EXPECT_TRUE(model->errorMessage());
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(lastQuestion().title, "Can't do that");
}

// The active desktop's items lie on the Desktop while its folder is empty: its row counts those,
// not the pinned items that stay there whatever the desktop.
TEST_F(DesktopsSection, TheActiveDesktopCountsTheItemsOnTheDesktop)
{
    openWith({"Default", "Work"}, [](Config &c) { c.settings.pinnedFolders = {"Projects"}; });
    // Of the five entries on the Desktop, the hidden file and the pinned Projects folder are not
    // counted, which leaves 3 items.
    touch(paths.desktop() + "/a.txt");
    touch(paths.desktop() + "/b.txt");
    touch(paths.desktop() + "/c.txt");
    touch(paths.desktop() + "/.hidden");
    QDir().mkpath(paths.desktop() + "/Projects");
    touch(folder("Work") + "/w.txt");
    showDesktops();
    view->resize(900, 600);
    QTest::mouseClick(row("Default")->chevron(), Qt::LeftButton);
    ASSERT_NE(row("Default")->metadata(), nullptr);
    EXPECT_EQ(row("Default")->metadata()->itemsLabel()->text(), "3 items");
    QTest::mouseClick(row("Work")->chevron(), Qt::LeftButton);
    ASSERT_NE(row("Work")->metadata(), nullptr);
    EXPECT_EQ(row("Work")->metadata()->itemsLabel()->text(), "1 item");
}

TEST_F(DesktopsSection, DetailsColourTypeAndTrash)
{
    openWith({"Default", "Work"}, [](Config &c) {
        // This is 3 × 3600 s before 800000000, which reads back below as "Active 3 hr. ago".
        c.workspaces[1].lastActiveAt = 800000000.0 - 3 * 3600;
        // Marking Work as the screenshots desktop makes a change to temporary ask first.
        c.settings.screenshotsWorkspace = "Work";
    });
    touch(folder("Work") + "/a.txt");
    touch(folder("Work") + "/b.txt");
    // The hidden file is not counted: three files show as 2 items.
    touch(folder("Work") + "/.hidden");
    showDesktops();
    view->resize(900, 600);
    QTest::mouseClick(row("Work")->chevron(), Qt::LeftButton);
    DeskMetadataRow *details = row("Work")->metadata();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->itemsLabel()->text(), "2 items");
    EXPECT_EQ(details->lastVisitLabel()->toolTip(), "Active 3 hr. ago");

    // The identity colour: one write for the one choice.
    QTest::mouseClick(details->colorSwatch(), Qt::LeftButton);
    ASSERT_EQ(dialogs.colorPicks.size(), 1u);
    dialogs.pick(QColor("#112233"));
    EXPECT_EQ(stored().workspaces[1].colorHex, "#112233");
    EXPECT_EQ(store.saves, 1);

    // The screenshot collection asks before it becomes temporary.
    details = row("Work")->metadata();
    QTest::mouseClick(details->typeToggle()->segment(int(WorkspaceType::temporary)), Qt::LeftButton);
    // Until the question is answered, both the stored type and the toggle stay permanent. Answer 0
    // confirms the change.
    EXPECT_EQ(stored().workspaces[1].type, WorkspaceType::permanent);
    EXPECT_EQ(lastQuestion().title, "Make the Screenshots desktop temporary?");
    EXPECT_EQ(details->typeToggle()->current(), int(WorkspaceType::permanent));
    dialogs.answer(0);
    EXPECT_EQ(stored().workspaces[1].type, WorkspaceType::temporary);

    // The trash asks with the count of visible items.
    details = row("Work")->metadata();
    QTest::mouseClick(details->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(lastQuestion().title, "Move “Work” to the Trash?");
    EXPECT_EQ(lastQuestion().informativeText,
              "Its 2 files go to the Trash with it, where you can recover them until you empty it.");
    // The first button is the destructive "Move to Trash"; answer 1 cancels it, so the folder
    // remains.
    EXPECT_EQ(lastQuestion().buttons[0], (DialogButton{"Move to Trash", ButtonRole::destructive}));
    dialogs.answer(1); // Cancel
    EXPECT_TRUE(QDir(folder("Work")).exists());

    // The active desktop's trash is off.
    QTest::mouseClick(row("Default")->chevron(), Qt::LeftButton);
    TrashCircleLabel *activeTrash = row("Default")->metadata()->deleteButton();
    // The active desktop cannot be trashed; its button is disabled, and its tooltip explains why.
    EXPECT_FALSE(activeTrash->isEnabled());
    EXPECT_EQ(activeTrash->toolTip(), "Switch to another desktop first.");
}

// The last visit's text never shows cut: where it does not fit, the short word stands in.
TEST_F(DesktopsSection, TheLastVisitFallsBackToAShortWordWhereItsTextDoesNotFit)
{
    openWith({"Default", "Work", "Fresh"}, [](Config &c) { c.workspaces[1].lastActiveAt = 800000000.0 - 3 * 3600; });
    showDesktops();
    // Clicks the chevron, jumps the opening animation to its 180 ms end, and flushes posted events
    // so the layout settles before the label is read.
    const auto opened = [&](const QString &name) {
        QTest::mouseClick(row(name)->chevron(), Qt::LeftButton);
        row(name)->openAnimation()->setCurrentTime(180);
        QCoreApplication::sendPostedEvents();
        return row(name)->metadata()->lastVisitLabel();
    };
    const auto fits = [](QLabel *label) {
        // A label fits when its text's advance is no wider than its contents rectangle.
        return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    };
    view->resize(900, 600);
    QLabel *work = opened("Work");
    EXPECT_EQ(work->text(), "Active 3 hr. ago");
    EXPECT_TRUE(fits(work));
    // Work is closed fully before the window is narrowed, so it reopens at the new width.
    QTest::mouseClick(row("Work")->chevron(), Qt::LeftButton);
    row("Work")->openAnimation()->setCurrentTime(180);

    view->resize(view->minimumWidth(), 600);
    QCoreApplication::sendPostedEvents();
    work = opened("Work");
    // At the minimum width the long text does not fit. The label shows "Active" and keeps the full
    // text in its tooltip.
    EXPECT_EQ(work->text(), "Active");
    EXPECT_GT(work->fontMetrics().horizontalAdvance(work->toolTip()), work->contentsRect().width());
    QLabel *fresh = opened("Fresh");
    // A desktop that was never visited shows "New" in the short form.
    EXPECT_EQ(fresh->text(), "New");
    EXPECT_EQ(fresh->toolTip(), "Not visited yet");

    // At every width the short word stands only where the label and the free room beside it could not hold the long form.
    QLabel *visit = row("Work")->metadata()->lastVisitLabel();
    // Widths are swept in 6 px steps across 240 px, which is 40 layouts.
    for (int width = view->minimumWidth(); width < view->minimumWidth() + 240; width += 6) {
        view->resize(width, 600);
        QCoreApplication::sendPostedEvents();
        // The free room beside the label is measured from the items label's right edge to the
        // swatch, less 17 px.
        const int gap = row("Work")->metadata()->colorSwatch()->x() - row("Work")->metadata()->itemsLabel()->geometry().right() - 17;
        // The short word is acceptable only if the label's width plus that room could not hold the
        // long text; otherwise the long text must fit.
        EXPECT_TRUE(visit->text() == "Active" ? visit->width() + gap < visit->fontMetrics().horizontalAdvance(visit->toolTip()) : fits(visit)) << width;
    }
}

TEST_F(DesktopsSection, FoundFoldersArchivedRowsAndTheHint)
{
    openWith({"Default"}, [this](Config &c) {
        // "Old" is archived and unsorted, and its folder lies under the home's Archive folder
        // rather than the desktops folder.
        Workspace old = Workspace::make("Old");
        old.state = WorkspaceState::archivedUnsorted;
        old.archivedAt = 790000000.0;
        old.archiveLocation = home.path() + "/Archive/Old";
        QDir().mkpath(*old.archiveLocation);
        c.workspaces.push_back(old);
    });
    touch(home.path() + "/Archive/Old/one.txt");
    // Only one.txt is visible; .DS_Store is not counted.
    touch(home.path() + "/Archive/Old/.DS_Store");
    // A folder in the desktops folder that the config does not list appears under "Found".
    QDir().mkpath(folder("Loose"));
    touch(folder("Loose") + "/x");
    showDesktops();

    EXPECT_NE(label("Found in your desktops folder"), nullptr);
    click<QPushButton>("Open Containing Folder of Loose");
    EXPECT_EQ(desktop.revealed, (std::vector<QStringList>{{folder("Loose")}}));
    click<QPushButton>("Add Loose");
    EXPECT_TRUE(storedNames().contains("Loose"));
    EXPECT_NE(row("Loose"), nullptr);
    // After Loose is added it becomes a row, and with nothing left unlisted the "Found" heading
    // disappears.
    EXPECT_EQ(label("Found in your desktops folder"), nullptr);

    // The archived desktop: its trash confirmation counts the visible file alone.
    click<TrashCircleLabel>("Move Old to the Trash");
    EXPECT_EQ(lastQuestion().informativeText,
              "Its 1 file goes to the Trash with it, where you can recover it until you empty it.");
    // Answer 1 cancels, so Old stays where it is.
    dialogs.answer(1);
    click<QPushButton>("Open Containing Folder of Old");
    EXPECT_EQ(desktop.revealed.back(), QStringList({home.path() + "/Archive/Old"}));

    // The hint goes for good.
    click<QToolButton>("Dismiss");
    // Dismissing is stored in the settings, so the hint does not come back.
    EXPECT_FALSE(stored().settings.showDeskListHint);
    EXPECT_EQ(find<QToolButton>("Dismiss"), nullptr);
}
