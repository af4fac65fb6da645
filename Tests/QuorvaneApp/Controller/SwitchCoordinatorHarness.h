#pragma once

// One switch coordinator alone, built from the controller harness's fakes (the temporary home
// folder, the manual clock, the screens, the compositor, the icon host) with a request gate of
// its own, whose requests are resolved against the document as it stands.
#include "Controller/ControllerHarness.h"
#include "Controller/IntentResolution.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "Controller/SwitchCoordinator.h"
#include "Desktop/FinderSurface.h"
#include "Overlays/CueImageCache.h"
#include "Overlays/DesktopBackground.h"
#include "Overlays/DesktopCueOverlay.h"
#include "Overlays/SwitchTransitionOverlay.h"
#include "Shared/DocumentService.h"

namespace quorvane::test {

struct SwitchCoordinatorAlone final : IntentResolver {
    explicit SwitchCoordinatorAlone(ControllerHarness &harness)
        : paths(harness.paths())
        , surface(paths.desktop(), paths.workspaces(), [&harness] { return harness.iconHost; })
        , store(paths.config(), paths.journal())
        , session(paths.dataLock())
        , background(paths, {})
        , transition(harness.scheduler, harness.screens, harness.compositor,
                     [&harness](double) {
                         // The cover's fade-in runs what a test does mid-switch, as the controller's does.
                         if (harness.midSwitch)
                             std::exchange(harness.midSwitch, nullptr)();
                     })
        , cue(harness.screens, harness.compositor, &background, &store, &cues)
        , switching({paths, harness.scheduler, harness.alerts, transition, cue, [&harness](const QUrl &url) { harness.opened.push_back(url); }, store, session, surface, harness.appearance, gate})
    {
    }
    Resolution resolveNow(const Intent &intent) override { return resolve(intent, store.document(), SessionFacts{}); }
    RequestGate::Answer request(const Intent &intent) { return gate.submit(intent); }
    // Runs the event loop until the requests that wait have been taken.
    void settle()
    {
        for (int round = 0; round < 100 && (gate.waiting() > 0 || session.swapping()); ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    }

    Paths paths;
    FinderSurface surface;
    DocumentService store;
    SessionState session;
    DesktopBackground background;
    CueImageCache cues;
    RequestGate gate{session, *this};
    // The switch's cover and sweep, handed to the coordinator: what a test looks at.
    SwitchTransitionOverlay transition;
    // The desktop cue handed to it.
    DesktopCueOverlay cue;
    SwitchCoordinator switching;
};

} // namespace quorvane::test
