#pragma once

// The launch alone, built from the controller harness's fakes (the temporary home folder, the
// manual clock, the running instances, the status item, the alerts) and the components it
// starts: the document, the session and its request gate, the switch coordinator that finishes
// an interrupted switch, the status menu, the windows and the updater. The dock, the Trash
// watch and the desktop timers are counted, not built.
#include "Controller/AppWindowsHarness.h"
#include "Controller/LaunchCoordinator.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionResolver.h"
#include "Controller/SessionState.h"
#include "Controller/StatusMenuController.h"
#include "Controller/SwitchCoordinator.h"
#include "Desktop/Archiver.h"
#include "Desktop/FinderSurface.h"
#include "Install/Updater.h"
#include "Overlays/DesktopCueOverlay.h"
#include "Overlays/SwitchTransitionOverlay.h"

namespace quorvane::test {

struct LaunchCoordinatorAlone : AppWindowsAlone {
    // loginItem: the one the move into the per-user install removes; updaterBackend: the update
    // framework (none: not loaded).
    explicit LaunchCoordinatorAlone(ControllerHarness &harness, LoginItem *loginItem = nullptr, UpdaterBackend *updaterBackend = nullptr)
        : AppWindowsAlone(harness, loginItem)
        , surface(paths.desktop(), paths.workspaces(), [&harness] { return harness.iconHost; })
        , session(paths.dataLock())
        , transition(harness.scheduler, harness.screens, harness.compositor, [](double) {})
        , cue(harness.screens, harness.compositor, &background, &store, &cues)
        , switching({paths, harness.scheduler, harness.alerts, transition, cue, {}, store, session, surface, harness.appearance, gate})
        , updater(info.identifier, updaterBackend, harness.scheduler)
        , statusMenu({store, gate, info, harness.scheduler, updater, harness.status})
        , coordinator({paths, info, harness.alerts, &harness.scheduler, &harness.instances, [&harness] { ++harness.terminations; }, {}, {}},
                      {store, session, gate, surface}, {switching, [this]() -> Archiver & { return archiver; }, background, harness.appearance},
                      {statusMenu, [this] { ++dockConnections; }, windows, [this] { ++trashWatches; }, updater})
    {
        gate.handle<action::FireTimers>([this](const action::FireTimers &) { ++timerRuns; });
    }

    FinderSurface surface;
    SessionState session;
    SessionResolver resolver{store, session, spaces, paths};
    RequestGate gate{session, resolver};
    Archiver archiver{store, paths};
    SwitchTransitionOverlay transition;
    DesktopCueOverlay cue;
    SwitchCoordinator switching;
    Updater updater;
    StatusMenuController statusMenu;
    // The steps the launch asks of components not built here.
    int dockConnections = 0;
    int trashWatches = 0;
    int timerRuns = 0;
    LaunchCoordinator coordinator;
};

} // namespace quorvane::test
