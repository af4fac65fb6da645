// A wheel over the controls changes nothing stored; Return on the Trash question keeps the desktop.
#include "SettingsViewHarness.h"

#include "SettingsViews/AppearanceTab.h"
#include "SettingsViews/DeskMetadataRow.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/ReorderableDesksList.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/TrashCircleLabel.h"
#include "SettingsViews/WorkspaceRow.h"
#include "SettingsViews/WorkspacesTab.h"
#include "Windows/QtDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

using namespace quorvane;
using namespace quorvane::test;

// A notch down over the widget, where the pointer would be (a segment, a spin box's field).
static void turnWheel(QWidget *over)
{
    // The event goes to the widget's centre, given both in local and in global coordinates.
    const QPointF at = QRectF(over->rect()).center();
    // An angle delta of (0, -120) is one standard notch downward, with no pixel delta, no buttons
    // and no modifiers.
    QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A segmented control gets the wheel on its first button, as if the pointer were over a
    // segment. Other controls get it on their inner line edit when they have one, such as a spin
    // box's field. A control with neither gets it itself.
    QWidget *inner = qobject_cast<SegmentedControl *>(over) ? static_cast<QWidget *>(over->findChild<QAbstractButton *>())
                                                            : over->findChild<QLineEdit *>();
    QApplication::sendEvent(inner ? inner : over, &wheel);
}

using Wheel = SettingsViewHarness;

TEST_F(Wheel, OverAnyControlWithoutTheFocusItScrollsThePageAndChangesNothing)
{
    openWith({"Default", "Work", "Trip"}, [](Config &c) {
        c.workspace("Work")->cue = DesktopCue(true, DesktopCue::Fill::color("#3366CC"), 0.7, false, false);
        c.workspace("Trip")->type = WorkspaceType::temporary;
        c.workspace("Trip")->clearMode = ClearMode::archive;
        c.workspace("Trip")->timer = ArchiveTimer{ArchiveTimerMode::idle, 3};
        c.settings.switchLook = SwitchLook::vertical;
    });
    show();
    // At the minimum width and 300 px high, every settings page is taller than the window, so a
    // wheel that is passed on has a page to scroll.
    view->resize(view->minimumWidth(), 300); // short: every page scrolls
    QSet<QString> kinds;
    for (const SettingsSection section : allSettingsSections) {
        view->select(section);
        // Flushing posted events lets the newly selected page lay itself out before its controls
        // are gathered.
        QCoreApplication::sendPostedEvents();
        // The page content sits in the scroll area's viewport, so its grandparent is the
        // QScrollArea whose bar shows whether the wheel scrolled the page.
        QScrollBar *bar = qobject_cast<QScrollArea *>(view->pane()->content()->parentWidget()->parentWidget())->verticalScrollBar();
        for (QWidget *control : view->pane()->content()->findChildren<QWidget *>()) {
            // Only visible, enabled combo boxes, spin boxes, sliders and segmented controls are
            // exercised; every other child is skipped.
            if (!control->isVisibleTo(view.get()) || !control->isEnabled()
                || !(qobject_cast<QComboBox *>(control) || qobject_cast<QSpinBox *>(control)
                     || qobject_cast<QSlider *>(control) || qobject_cast<SegmentedControl *>(control)))
                continue;
            const std::string name = (title(section) + ": " + control->accessibleName()).toStdString();
            // WheelFocus is a combination of focus bits, so the policy fails this check only if it
            // holds all of them.
            EXPECT_NE(control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << name << ": focus by the wheel";
            // Moving focus to the sidebar makes sure the control under the wheel does not have
            // focus.
            view->sidebar()->setFocus();
            const Config before = stored();
            // Combo boxes are compared by currentIndex; the other three kinds by their value
            // property.
            const char *value = qobject_cast<QComboBox *>(control) ? "currentIndex" : "value";
            const QVariant shown = control->property(value);
            // Resetting the bar to the top means any downward scroll reads as a value above 0.
            bar->setValue(0);
            turnWheel(control);
            EXPECT_EQ(control->property(value), shown) << name;
            EXPECT_EQ(stored(), before) << name;
            // A maximum of 0 means the page fits with nothing to scroll; otherwise the wheel must
            // have moved the bar down.
            EXPECT_TRUE(bar->maximum() == 0 || bar->value() > 0) << name << ": the page scrolls";
            kinds << QString::fromLatin1(control->metaObject()->className());
        }
    }
    // Requiring all four class names proves the loop met each kind at least once rather than
    // passing with nothing checked.
    EXPECT_EQ(kinds, QSet<QString>({"QComboBox", "QSpinBox", "QSlider", "quorvane::SegmentedControl"}));

    // A picker the user is in takes the wheel.
    view->select(SettingsSection::appearance);
    QComboBox *look = qobject_cast<AppearanceTab *>(view->pane()->content())->lookPicker();
    // The window must be active for setFocus to give the picker real focus; without it the picker
    // would not count as the one the user is in.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    look->setFocus();
    turnWheel(look);
    // With focus, the picker takes the notch and moves off vertical, and the change is saved.
    EXPECT_NE(stored().settings.switchLook, SwitchLook::vertical);
}

// The question before the Trash opens on "Cancel": Return keeps the desktop, and so does Escape.
TEST_F(Wheel, ReturnOnTheTrashQuestionKeepsTheDesktop)
{
    // Real Qt dialogs show an actual QMessageBox, so its default button and its keys are tested
    // rather than a recorded question.
    QtDialogs real;
    openWith({"Default", "Work"});
    // A file in Work gives the Trash question something to lose.
    QFile(folder("Work") + "/a.txt").open(QIODevice::WriteOnly);
    makeServices();
    services.dialogs = &real;
    // The view is rebuilt after the swap so that its services hold the real dialogs.
    view = std::make_unique<SettingsView>(*model, services);
    view->show();
    view->select(SettingsSection::workspaces);
    WorkspaceRow *work = qobject_cast<WorkspacesTab *>(view->pane()->content())->desksList()->row("Work");
    ASSERT_NE(work, nullptr);
    // Opening the details shows the delete button.
    QTest::mouseClick(work->chevron(), Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::mouseClick(work->metadata()->deleteButton(), Qt::LeftButton);
        QPointer<QMessageBox> box;
        // The loop keeps the last visible message box among the view's children, so a hidden box
        // from an earlier round is not picked.
        for (QMessageBox *asked : view->findChildren<QMessageBox *>())
            box = asked->isVisible() ? asked : box.data();
        ASSERT_TRUE(box && box->defaultButton());
        EXPECT_EQ(box->defaultButton()->text(), "Cancel");
        QTest::keyClick(box, key);
        // Processing events lets anything queued by the key press run before the file and the
        // stored record are checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(QFile::exists(folder("Work") + "/a.txt")) << key;
        EXPECT_NE(stored().workspace("Work"), nullptr) << key;
    }
}
