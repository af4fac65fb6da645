#pragma once

// One dock coordinator alone, built from the controller harness's fakes (the temporary home
// folder, the manual clock, the workspaces, the pointer) on a request gate of its own, whose
// requests are resolved against the document and the session as they stand. A switch
// coordinator on the same gate runs the switches its tiles ask for; the cover's fade runs what a
// test does mid-switch, and what the user is told of a drop is kept.
#include "Controller/ControllerHarness.h"
#include "Controller/DockCoordinator.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionResolver.h"
#include "Controller/SessionState.h"
#include "Controller/SwitchCoordinator.h"
#include "Desktop/FinderSurface.h"
#include "Overlays/CueImageCache.h"
#include "Overlays/DesktopBackground.h"
#include "Overlays/DesktopCueOverlay.h"
#include "Overlays/SwitchTransitionOverlay.h"
#include "Shared/DocumentService.h"
#include "Triggers/SpaceIdentifier.h"

#include <utility>

namespace quorvane::test {

struct DockCoordinatorAlone {
    explicit DockCoordinatorAlone(ControllerHarness &harness)
        : harness(harness)
        , paths(harness.paths())
        , surface(paths.desktop(), paths.workspaces(), [&harness] { return harness.iconHost; })
        , store(paths.config(), paths.journal())
        , session(paths.dataLock())
        , spaces(harness.spaces)
        , background(paths, {})
        , transition(harness.scheduler, harness.screens, harness.compositor,
                     [&harness](double) {
                         if (harness.midSwitch)
                             std::exchange(harness.midSwitch, nullptr)();
                     })
        , cue(harness.screens, harness.compositor, &background, &store, &cues)
        , switching({paths, harness.scheduler, harness.alerts, transition, cue, {}, store, session, surface, harness.appearance, gate})
        , dock({store, gate, paths, harness.scheduler, harness.pointerSource, &harness.compositor, spaces, surface.files(), session,
                [this](const QString &title, const QString &body) { notices.push_back(title + ": " + body); }})
    {
        dock.connectComponents();
        // As the launch does: from now on each change of the document reaches the dock.
        store.announce();
    }
    RequestGate::Answer request(const Intent &intent) { return gate.submit(intent); }
    // Switches to `to` with a cover and runs `during` once as the cover shows, before any file
    // moves: what happens while a switch is under way.
    void switchRunning(const QString &to, const std::function<void()> &during)
    {
        Config config = harness.load();
        config.settings.switchTransition = SwitchTransition::blur;
        harness.save(config);
        bool ran = false;
        harness.midSwitch = [&] {
            ran = true;
            during();
        };
        request(intent::SwitchTo{to});
        harness.midSwitch = nullptr;
        EXPECT_TRUE(ran) << "no cover showed";
        EXPECT_EQ(harness.load().activeWorkspace, to);
    }

    ControllerHarness &harness;
    Paths paths;
    FinderSurface surface;
    DocumentService store;
    SessionState session;
    SpaceIdentifier spaces;
    SessionResolver resolver{store, session, spaces, paths};
    RequestGate gate{session, resolver};
    DesktopBackground background;
    CueImageCache cues;
    SwitchTransitionOverlay transition;
    DesktopCueOverlay cue;
    SwitchCoordinator switching;
    // What the user was told of the drops that moved nothing.
    std::vector<QString> notices;
    DockCoordinator dock;
};

} // namespace quorvane::test
