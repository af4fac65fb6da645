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
        , transition(harness.scheduler, harness.screens, harness.compositor, [](double) {})
        , switching({paths, harness.scheduler, harness.alerts, harness.screens, harness.compositor, transition, {}, store, session, surface, harness.appearance, background, cues, gate})
    {
    }
    Resolution resolveNow(const Intent &intent) override { return resolve(intent, store.document(), SessionFacts{}); }
    RequestGate::Answer request(const Intent &intent) { return gate.submit(intent); }

    Paths paths;
    FinderSurface surface;
    DocumentService store;
    SessionState session;
    DesktopBackground background;
    CueImageCache cues;
    RequestGate gate{session, *this};
    // The switch's cover and sweep, handed to the coordinator: what a test looks at.
    SwitchTransitionOverlay transition;
    SwitchCoordinator switching;
};

} // namespace quorvane::test
