/*
 * These tests cover the settings window's shell and the small controls it is built from: mapping
 * sections to raw values, titles and symbols; sidebar navigation and the header button; alerts
 * raised through the model and answered through the recorded dialogs; the palette following the
 * model's accent and mode; DebouncedCommit's timing; SegmentedControl's signal; the sidebar
 * splitter's bounds; and layout at a larger font. The fixture tests set up desktops and settings
 * with openWith, then build the window with show. Effects are then read back from the harness's
 * records: questions asked, saves, sheets opened and stored names.
 */
#include "SettingsViewHarness.h"

#include "SettingsViews/DebouncedCommit.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/SettingsSection.h"
#include "Shared/Style.h"
#include "Shared/Theme.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quorvane;
using namespace quorvane::test;

TEST(SettingsSection, RawValuesTitlesAndOrder)
{
    QStringList titles;
    for (SettingsSection s : allSettingsSections) {
        titles << title(s);
        // Each section's raw value must map back to that same section.
        EXPECT_EQ(settingsSectionFromRaw(rawValue(s)), s);
    }
    EXPECT_EQ(titles, QStringList({"General", "Desktops", "Pinned items", "Organize", "Appearance", "Floating dock", "Shortcuts", "Advanced", "Experimental"}));
    EXPECT_EQ(rawValue(SettingsSection::pinnedFolders), "pinnedFolders");
    EXPECT_EQ(symbol(SettingsSection::experimental), "testtube.2");
    // Raw values are camelCase names such as "pinnedFolders", so a title like "General" maps to no
    // section, and neither does an empty string.
    EXPECT_FALSE(settingsSectionFromRaw("General"));
    EXPECT_FALSE(settingsSectionFromRaw(""));
}

using SettingsViewShell = SettingsViewHarness;

TEST_F(SettingsViewShell, SidebarClicksAndKeysChangeThePageAndTheHeaderButton)
{
    openWith({"Default", "Work"});
    SettingsView &shell = show();
    EXPECT_GE(shell.minimumWidth(), 700);
    EXPECT_EQ(shell.minimumHeight(), 470);
    EXPECT_EQ(shell.sizeHint(), QSize(865, 480));
    EXPECT_EQ(shell.footer()->text(), "QUORVANE 0.1 (dev)");
    EXPECT_EQ(SettingsView::footerText("2.3"), "QUORVANE 2.3");
    EXPECT_EQ(shell.pane()->title(), "General");
    EXPECT_EQ(shell.pane()->trailing(), nullptr);

    // A click on a row selects its section; the page is built anew.
    QListWidget *list = shell.sidebar();
    // Held as a QPointer so the test can see the old page go once the deletion it defers has run.
    QPointer<QWidget> first = shell.pane()->content();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(shell.section(), SettingsSection::workspaces);
    EXPECT_EQ(shell.pane()->title(), "Desktops");
    // The old page is deleted later rather than at once, so posted deletions are flushed before it
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    auto *create = qobject_cast<QPushButton *>(shell.pane()->trailing());
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), "New desktop…");
    EXPECT_EQ(create->property("symbol").toString(), "plus");
    QTest::mouseClick(create, Qt::LeftButton);
    // The header button opens the new-desktop sheet.
    EXPECT_EQ(createSheets, 1);

    // Up and Down move through the sections as clicks do.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(shell.section(), SettingsSection::pinnedFolders);
    EXPECT_EQ(shell.pane()->trailing(), nullptr);
    QTest::keyClick(list, Qt::Key_Up);
    // Two steps up from Pinned items lead back to General.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(shell.section(), SettingsSection::general);
    EXPECT_EQ(store.saves, 0); // selecting writes nothing
}

TEST_F(SettingsViewShell, BothAlertsAtOnceEachClearedAlone)
{
    openWith({"Default", "Work"});
    show();
    model->setErrorMessage(QStringLiteral("That name is taken."));
    model->setDeleteFailure(DeleteFailure{"Work", false, "Permission denied"});
    // Both questions are asked at once, neither waiting for the other to be answered.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    const Question &error = dialogs.asked[0].question;
    EXPECT_EQ(error.title, "Can't do that");
    // The heading is the window's title, the model's text the message, once.
    EXPECT_EQ(error.message, "That name is taken.");
    EXPECT_TRUE(error.informativeText.isEmpty());
    ASSERT_EQ(error.buttons.size(), 1u);
    EXPECT_EQ(error.buttons[0], (DialogButton{"OK", ButtonRole::cancel}));
    const Question &trash = dialogs.asked[1].question;
    EXPECT_EQ(trash.title, "Couldn’t move that desktop to the Trash");
    EXPECT_EQ(trash.message, "Permission denied\n\nRemoving “Work” clears the entry from Quorvane; the folder "
                             "and its files stay where they are.");
    EXPECT_TRUE(trash.informativeText.isEmpty());
    EXPECT_EQ(trash.buttons, (std::vector<DialogButton>{{"Remove from Quorvane", ButtonRole::normal}, {"Cancel", ButtonRole::cancel}}));
    // Another publish while both are open asks nothing more.
    model->reload();
    EXPECT_EQ(dialogs.asked.size(), 2u);

    // Answers reach the questions in the order they were asked, so this first answer goes to the
    // error.
    dialogs.answer(0); // OK clears the error alone
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(model->deleteFailure());
    dialogs.answer(0); // "Remove from Quorvane": the entry goes, the folder stays
    EXPECT_FALSE(model->deleteFailure());
    // Once Work is removed, the stored names are Default and the blank desktop's name.
    EXPECT_EQ(storedNames(), QStringList({"Default", Config::blankWorkspaceName}));
    EXPECT_TRUE(QDir(folder("Work")).exists());

    // With the second field true, a different message is shown, and the given reason text does not
    // appear in it.
    model->setDeleteFailure(DeleteFailure{"Default", true, "ignored"});
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(lastQuestion().message, "The folder for “Default” isn’t in your desktops folder any more. "
                                      "Removing it clears the entry — there’s nothing left on disk.");
    dialogs.answer(1); // Cancel keeps the entry
    EXPECT_FALSE(model->deleteFailure());
    EXPECT_EQ(storedNames().front(), "Default");
}

TEST_F(SettingsViewShell, TheStoredAccentTintsTheWindowElseTheSystemsAndTheModeSwapsThePalette)
{
    openWith({"Default"}, [](Config &c) {
        // No stored accent, so the highlight must come from the palette itself.
        c.settings.appearance.accentHex.reset();
        c.settings.appearance.mode = AppearanceMode::light;
    });
    SettingsView &shell = show();
    EXPECT_FALSE(shell.testAttribute(Qt::WA_SetPalette)) << "the window follows the application's palette";
    EXPECT_EQ(shell.palette().color(QPalette::Highlight), lightPalette().color(QPalette::Highlight));
    model->setAccent(QStringLiteral("#3366CC"));
    // The model's accent changes the window's highlight immediately.
    EXPECT_EQ(shell.palette().color(QPalette::Highlight), QColor("#3366CC"));
    model->setAppearanceMode(AppearanceMode::dark);
    EXPECT_TRUE(Theme::shared().dark());
    EXPECT_EQ(shell.palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    // Switching the mode replaces the window colour but keeps the stored accent.
    EXPECT_EQ(shell.palette().color(QPalette::Highlight), QColor("#3366CC"));
    // Text on the accent stays readable: dark text on a light accent.
    model->setAccent(QStringLiteral("#C79A5B"));
    // A light accent gets black text on it.
    EXPECT_EQ(shell.palette().color(QPalette::HighlightedText), QColor(Qt::black));
    model->setAccent(std::nullopt);
    EXPECT_EQ(shell.palette().color(QPalette::Highlight), darkPalette().color(QPalette::Highlight));
    // The application palette changes too, not only the window's.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
}

TEST(DebouncedCommit, ALaterStartReplacesThePendingOneCancelDropsItFlushWritesItNow)
{
    ManualScheduler scheduler;
    QStringList written;
    // A delay of 0.12 seconds on a scheduler the test advances by hand.
    auto commit = std::make_unique<DebouncedCommit>(scheduler, 0.12);
    commit->start([&] { written << "a"; });
    scheduler.advance(0.1);
    // Restarts the wait: a is dropped and b falls due at 0.1 + 0.12 = 0.22, so nothing runs at 0.2
    // and b runs at 0.23.
    commit->start([&] { written << "b"; });
    scheduler.advance(0.1);
    EXPECT_TRUE(written.isEmpty());
    scheduler.advance(0.03);
    EXPECT_EQ(written, QStringList({"b"}));
    EXPECT_FALSE(commit->pending());
    commit->start([&] { written << "c"; });
    // A cancelled commit never runs, however far time moves on.
    commit->cancel();
    scheduler.advance(1);
    EXPECT_EQ(written, QStringList({"b"}));
    commit->start([&] { written << "e"; });
    commit->flush(); // now, and only once
    scheduler.advance(1);
    // Once flushed, the commit is no longer pending, so neither the later advance nor a second
    // flush writes e again.
    commit->flush();
    EXPECT_EQ(written, QStringList({"b", "e"}));
    EXPECT_FALSE(commit->pending());
    written = {"b"};
    commit->start([&] { written << "d"; });
    // Destroying the commit drops d, so advancing afterwards writes nothing.
    commit.reset(); // gone with its owner
    scheduler.advance(1);
    EXPECT_EQ(written, QStringList({"b"}));
}

TEST(SegmentedControl, OnlyAClickReportsAChoice)
{
    SegmentedControl control;
    control.addSegment(QStringLiteral("One"), 1);
    control.addSegment(QStringLiteral("Two"), 2);
    control.show();
    QSignalSpy spy(&control, &SegmentedControl::chosen);
    // Setting the value in code changes the current value but emits nothing.
    control.setCurrent(2);
    EXPECT_EQ(control.current(), 2);
    EXPECT_EQ(spy.count(), 0);
    // segment() takes the value given to addSegment, so segment(1) is the segment labelled One.
    EXPECT_EQ(control.segment(1)->accessibleName(), "One");
    QTest::mouseClick(control.segment(1), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the clicked segment's value.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(control.current(), 1);
    control.setCurrent(-1); // a value without a segment shows none chosen
    EXPECT_EQ(control.current(), -1);
}

// The sidebar opens 181 wide and its edge drags it wider or narrower, never past 165 or 240.
TEST_F(SettingsViewShell, TheSidebarEdgeWidensItBetweenItsBounds)
{
    openWith({"Default"});
    SettingsView &shell = show();
    auto *split = shell.findChild<QSplitter *>(QStringLiteral("sidebarSplit"));
    ASSERT_NE(split, nullptr);
    QWidget *column = split->widget(0);
    EXPECT_EQ(column->width(), 181);
    // Widened so the splitter has room to move the edge without the page limiting it.
    shell.resize(shell.minimumWidth() + 100, 480); // room for the edge to move beside the widest page
    QSplitterHandle *edge = split->handle(1);
    // Press, a move with the left button held, and release, so the handle sees a full drag.
    const auto drag = [&](int dx) {
        const QPoint start = edge->rect().center();
        QTest::mousePress(edge, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)), edge->mapToGlobal(QPointF(start + QPoint(dx, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edge, &move);
        QTest::mouseRelease(edge, Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
    drag(30);
    // Three pixels of tolerance: 181 + 30 = 211.
    EXPECT_NEAR(column->width(), 211, 3);
    drag(200);
    // 240 + 200 would pass the upper bound, so the width stops at 240.
    EXPECT_EQ(column->width(), 240);
    drag(-300);
    // 240 - 300 would pass the lower bound, so the width stops at 165.
    EXPECT_EQ(column->width(), 165);
}

// At a font the user set larger (13 pt) every page keeps its controls in view, in a window made
// as the settings window is: the pane widens to its content and the window with it, no button
// is narrower than its text needs or reaches past the page's right edge, and nothing scrolls
// sideways.
TEST_F(SettingsViewShell, EveryPageFitsAtALargerFont)
{
    const QFont usual = QApplication::font();
    QFont larger = usual;
    larger.setPointSizeF(13);
    // Set before the view is built, so every page is laid out at 13 points.
    QApplication::setFont(larger);
    openWith({"Default", "Work", "Client Pitch"}, [&](Config &c) {
        // A temporary desktop and an archived one, inserted before the last, add rows that only
        // those states show.
        c.workspaces[1].type = WorkspaceType::temporary;
        Workspace old = Workspace::make("Old");
        old.state = WorkspaceState::archivedUnsorted;
        old.archiveLocation = home.path() + "/Archive/Old";
        c.workspaces.insert(c.workspaces.end() - 1, old);
    });
    show();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // Hosts the view in a layout at 780 by 480, as the settings window does.
    column->addWidget(view.get());
    window.resize(780, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QListWidget *list = view->sidebar();
    for (int row = 0; row < list->count(); ++row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::qWait(50);
        QApplication::processEvents();
        QWidget *page = view->pane()->content();
        ASSERT_NE(page, nullptr);
        // The page sits in the scroll area's viewport, so its grandparent is the scroll area.
        const auto *scroll = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        const std::string name = view->pane()->title().toStdString();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << name;
        EXPECT_GE(page->width(), page->minimumSizeHint().width()) << name;
        EXPECT_LE(page->width(), scroll->viewport()->width()) << name;
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(page))
                continue;
            // Buttons without text are named by their accessible name in failure messages.
            const QString text = button->text().isEmpty() ? button->accessibleName() : button->text();
            // The button's right edge must not pass the page's right edge.
            EXPECT_LE(button->mapTo(page, QPoint(button->width(), 0)).x(), page->width()) << name << ": " << text.toStdString();
            if (!button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name << ": " << text.toStdString();
            }
        }
    }
    // Detached so that destroying the local window does not delete the view the fixture still
    // holds.
    view->setParent(nullptr);
    QApplication::setFont(usual);
}
