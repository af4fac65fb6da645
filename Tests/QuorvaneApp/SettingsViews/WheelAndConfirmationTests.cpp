// Scrolling a section with the pointer over its controls changes nothing stored, and Return on
// the question before a desktop goes to the Trash keeps it.
#include "SettingsViewHarness.h"

#include "Fakes/RecordingDesktopServices.h"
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
#include <QFileInfo>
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

namespace {

void turnWheel(QWidget *over)
{
    const QPointF at = QRectF(over->rect()).center();
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

// What a control shows: the same before and after a wheel that must not change it.
int shown(QWidget *control)
{
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentIndex();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *slider = qobject_cast<QSlider *>(control))
        return slider->value();
    if (auto *segments = qobject_cast<SegmentedControl *>(control))
        return segments->current();
    return 0;
}

} // namespace

struct Wheel : SettingsViewHarness {
    RecordingDesktopServices desktop;
    WorkspaceRow *row(const QString &name)
    {
        auto *page = qobject_cast<WorkspacesTab *>(view->pane()->content());
        return page ? page->desksList()->row(name) : nullptr;
    }
};

TEST_F(Wheel, OverAnyControlWithoutTheFocusItScrollsThePageAndChangesNothing)
{
    openWith({"Default", "Work", "Trip"}, [](Config &c) {
        c.workspace("Work")->cue = DesktopCue(true, DesktopCue::Fill::color("#3366CC"), 0.7, false, false);
        Workspace *trip = c.workspace("Trip");
        trip->type = WorkspaceType::temporary;
        trip->clearMode = ClearMode::archive;
        trip->timer = ArchiveTimer{ArchiveTimerMode::idle, 3};
        c.settings.switchLook = SwitchLook::vertical;
    });
    show();
    view->resize(view->minimumWidth(), 300); // short: every page scrolls
    std::map<QString, int> kinds;
    for (const SettingsSection section : allSettingsSections) {
        view->select(section);
        QCoreApplication::sendPostedEvents();
        QWidget *page = view->pane()->content();
        auto *scroll = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        QList<QWidget *> controls;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (w->isVisibleTo(view.get()) && w->isEnabled()
                && (qobject_cast<QComboBox *>(w) || qobject_cast<QSpinBox *>(w) || qobject_cast<QSlider *>(w)
                    || qobject_cast<SegmentedControl *>(w)))
                controls << w;
        }
        for (QWidget *control : controls) {
            const std::string name = (title(section) + ": " + control->accessibleName()).toStdString();
            // No focus from the wheel alone either.
            EXPECT_NE(control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << name;
            view->sidebar()->setFocus();
            const Config before = stored();
            const int value = shown(control);
            scroll->verticalScrollBar()->setValue(0);
            // Over a segment, a spin box's field: what the pointer is over.
            auto *segments = qobject_cast<SegmentedControl *>(control);
            auto *spin = qobject_cast<QSpinBox *>(control);
            turnWheel(segments   ? static_cast<QWidget *>(segments->findChild<QToolButton *>())
                          : spin ? static_cast<QWidget *>(spin->findChild<QLineEdit *>())
                                 : control);
            EXPECT_EQ(shown(control), value) << name;
            EXPECT_EQ(stored(), before) << name;
            if (scroll->verticalScrollBar()->maximum() > 0) {
                EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << name << ": the page scrolls";
            }
            ++kinds[QString::fromLatin1(control->metaObject()->className())];
        }
    }
    EXPECT_GT(kinds["QComboBox"], 0);
    EXPECT_GT(kinds["QSlider"], 0);
    EXPECT_GT(kinds["QSpinBox"], 0);
    EXPECT_GT(kinds["quorvane::SegmentedControl"], 0);

    // A picker the user is in takes the wheel.
    view->select(SettingsSection::appearance);
    QCoreApplication::sendPostedEvents();
    auto *appearance = qobject_cast<AppearanceTab *>(view->pane()->content());
    ASSERT_NE(appearance, nullptr);
    QComboBox *look = appearance->lookPicker();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    look->setFocus();
    ASSERT_TRUE(look->hasFocus());
    turnWheel(look);
    EXPECT_NE(stored().settings.switchLook, SwitchLook::vertical);
}

// The question before the Trash opens on "Cancel": Return keeps the desktop, and so does Escape.
TEST_F(Wheel, ReturnOnTheTrashQuestionKeepsTheDesktop)
{
    QtDialogs real;
    openWith({"Default", "Work"});
    QFile file(folder("Work") + "/a.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    makeServices();
    services.dialogs = &real;
    services.desktop = &desktop;
    view = std::make_unique<SettingsView>(*model, services);
    view->show();
    view->select(SettingsSection::workspaces);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(row("Work"), nullptr);
    QTest::mouseClick(row("Work")->chevron(), Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        DeskMetadataRow *details = row("Work")->metadata();
        ASSERT_NE(details, nullptr);
        QTest::mouseClick(details->deleteButton(), Qt::LeftButton);
        QMessageBox *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QMessageBox *>(w); found && found->isVisible())
                box = found;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), "Cancel");
        const QPointer<QMessageBox> asked(box);
        QTest::keyClick(box, key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(asked.isNull() || !asked->isVisible());
        EXPECT_TRUE(QFileInfo::exists(folder("Work") + "/a.txt")) << key;
        EXPECT_NE(stored().workspace("Work"), nullptr) << key;
    }
}
