// The end of a switch's transition: when the cover is lifted (once the target's icons have
// settled), and the settings window's preview.
#include "Controller/SwitchCoordinator.h"

#include "Controller/SessionState.h"
#include "Shared/DocumentService.h"
#include "Work/Scheduler.h"

#include <algorithm>

namespace quorvane {

namespace {

// Turns a millisecond setting into the seconds the scheduler and overlay take, for example 250 →
// 0.25.
double seconds(std::int64_t ms)
{
    return double(ms) / 1000.0;
}

} // namespace

// The cover is lifted no sooner than the minimum duration after coverStart and at least the hold
// after the icons settle. With native positions it is scheduled at once; otherwise the settle poll
// waits for the expected positions first.
void SwitchCoordinator::revealWhenSettled(SwitchTransition transition, const QString &target, double coverStart)
{
    // The sweep removes its own windows; none has nothing to lift.
    if (transition != SwitchTransition::blur)
        return;
    // A local copy: the settings reference and the workspace pointer below both point into it.
    const Config config = m_store.document();
    const AppSettings &settings = config.settings;
    const double hold = seconds(settings.switchRevealHoldMs);
    const double fadeOut = seconds(settings.switchFadeOutMs);
    const double earliest = coverStart + seconds(settings.switchMinDurationMs);
    if (settings.nativePositions) {
        scheduleReveal(transition, hold, fadeOut, earliest);
        return;
    }
    // Only the target's files that have a stored position go in, so the poll waits on nothing for
    // a file without one. An unknown target gives an empty set.
    IconPositions expected;
    if (const Workspace *workspace = config.workspace(target)) {
        for (const QString &name : workspace->files) {
            if (const auto it = workspace->positions.find(name); it != workspace->positions.end())
                expected.emplace(name, *it);
        }
    }
    m_settlePoll.start(expected, [this, transition, hold, fadeOut, earliest] { scheduleReveal(transition, hold, fadeOut, earliest); });
}

void SwitchCoordinator::scheduleReveal(SwitchTransition transition, double hold, double fadeOut, double earliestReveal)
{
    // Example: coverStart 10.0 and a minimum of 0.6 give earliest 10.6. At now 10.2 that is 0.4,
    // above a hold of 0.15, so the delay is 0.4. At now 11.0 the difference is negative, so the
    // hold of 0.15 is used.
    const double delay = std::max(earliestReveal - m_scheduler.now(), hold);
    later(delay, [transition, fadeOut](SwitchCoordinator &self) { self.m_switchOverlay.reveal(transition, fadeOut); });
}

// Plays the transition currently set, with the same timing settings a switch uses. None shows
// nothing.
void SwitchCoordinator::previewTransition()
{
    const AppSettings settings = m_store.document().settings;
    SwitchTransitionOverlay &overlay = m_switchOverlay;
    switch (settings.switchTransition) {
    case SwitchTransition::none:
        return;
    case SwitchTransition::blur:
        overlay.preview(SwitchTransition::blur, settings.switchBlurStyle, float(settings.switchBlurOpacity),
                        seconds(settings.switchFadeInMs), seconds(settings.switchFadeOutMs));
        return;
    case SwitchTransition::sweep:
        overlay.sweep(settings.switchBlurStyle, float(settings.switchBlurOpacity), settings.sweepBandFraction,
                      seconds(settings.sweepDurationMs), seconds(settings.sweepStartDelayMs), settings.sweepAngleDegrees);
        return;
    }
}

} // namespace quorvane
