// What the start-up, the switch and the menu ask of the hot keys, the timers and watchers, the
// desktop cue, the floating dock and the settings model.
#include "Controller/AppController.h"
#include "Shared/Theme.h"

#include "Desktop/Archiver.h"
#include "Desktop/DesktopWatcher.h"
#include "Settings/SettingsModel.h"
#include "Shared/Log.h"
#include "Triggers/KeyNames.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace quorvane {

void AppController::hotKeyTriggered(const HotKeyAssignment::Owner &owner)
{
    using Kind = HotKeyAssignment::Owner::Kind;
    switch (owner.kind) {
    // The keys were registered with the document as it was then: a desktop archived or deleted
    // since is not switched to (the gate's resolution says so in the log).
    case Kind::workspace:
        request(intent::SwitchTo{owner.name});
        return;
    case Kind::cycleNext:
        request(intent::Step{1});
        return;
    case Kind::cyclePrevious:
        request(intent::Step{-1});
        return;
    case Kind::hideDesktop:
        request(intent::ToggleHide{});
        return;
    case Kind::switchToLast:
        request(intent::Last{});
        return;
    case Kind::openSettings:
        return openSettings();
    case Kind::openCalendar:
        return openCalendar();
    case Kind::sortNow:
        request(intent::SortNow{});
        return;
    case Kind::floatingDock:
        return toggleFloatingDock();
    }
}

void AppController::startScheduler()
{
    QPointer<AppController> weak(this);
    m_schedulerTimer = m_env.scheduler->every(schedulerInterval, [weak] {
        if (weak)
            weak->request(intent::DesktopTimers{});
    });
}

void AppController::fireDueTimersNow()
{
    // The gate has taken the request as nothing else runs (no switch's files move), and the
    // resolution has found the document writable and no journal waiting: a desktop completed
    // now loses track of no file.
    if (archiver().fireDueTimers(dateNow()).isEmpty())
        return;
    rebuildMenu();
    if (m_settingsModel)
        m_settingsModel->reload();
}

void AppController::observeWake()
{
    QPointer<AppController> weak(this);
    m_sessionObservers.push_back(sessionEvents().observeWake([weak] {
        if (weak)
            weak->request(intent::DesktopTimers{});
    }));
}

void AppController::observeActiveSpace()
{
    QPointer<AppController> weak(this);
    m_sessionObservers.push_back(sessionEvents().observeWorkspaceChange([weak] {
        if (weak)
            weak->activeSpaceChanged();
    }));
}

void AppController::activeSpaceChanged()
{
    // The cue overlay draws no menu-bar strips, so it has nothing to rebuild here.
    m_dock.floatingDock().activeSpaceChanged();
    // Workspaces a window manager publishes over its socket become known after the launch.
    m_spaceFollower->refresh();
}

bool AppController::isBusy()
{
    return m_gate.busy() || m_store.hasPendingJournal();
}

SettingsModel &AppController::ensureSettingsModel()
{
    if (m_settingsModel)
        return *m_settingsModel;
    m_settingsModel = std::make_unique<SettingsModel>(m_store, m_env.paths, &archiver());
    SettingsModel &model = *m_settingsModel;
    model.useCueImages(&m_cueImages);
    model.setRefusedHotKeys(m_hotKeys.refusedHotKeys());
    connect(&m_hotKeys, &HotKeyCenter::refusedChanged, &model,
            [this, &model] { model.setRefusedHotKeys(m_hotKeys.refusedHotKeys()); });
    QPointer<AppController> weak(this);
    const auto run = [weak](void (AppController::*operation)()) {
        return [weak, operation] {
            if (weak)
                (weak.data()->*operation)();
        };
    };
    model.onSweepNow = [weak] {
        if (weak)
            weak->request(intent::SortNow{});
    };
    model.onShowFloatingDock = run(&AppController::toggleFloatingDock);
    model.onSwitch = [weak](const QString &name) {
        if (weak)
            weak->request(intent::SwitchTo{name});
    };
    model.onPreviewTransition = [weak] {
        if (weak)
            weak->m_switching.previewTransition();
    };
    model.onUninstall = [weak] {
        if (weak)
            weak->m_quitAndUninstall.uninstallRequested();
    };
    model.isBusy = [weak] { return weak && weak->isBusy(); };
    // A setting changed during a switch and lost at its end is said where it was changed.
    connect(&m_store, &DocumentService::changesNotSaved, &model, [&model] {
        model.setErrorMessage(tr("A change made while Quorvane was switching desktops couldn't be saved. Make it again."));
    });
    return model;
}

} // namespace quorvane
