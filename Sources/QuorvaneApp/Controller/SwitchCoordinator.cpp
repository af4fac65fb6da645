// The road of one switch: guards, cover, sweeps, cue and appearance, the engine, and the
// bookkeeping afterwards.
#include "Controller/SwitchCoordinator.h"

#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "Desktop/DesktopWatcher.h"
#include "Desktop/FinderSurface.h"
#include "DesktopSwapper.h"
#include "Overlays/SystemAppearance.h"
#include "Paths.h"
#include "Settings/SettingsModel.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"
#include "Windows/AlertPresenter.h"
#include "Work/Scheduler.h"

#include "Controller/SwitchRun.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace quorvane {

// Keeps references to every service, so each must outlive the coordinator, and registers three
// handlers with the request gate that capture this.
SwitchCoordinator::SwitchCoordinator(Services services)
    : m_paths(services.paths)
    , m_scheduler(services.scheduler)
    , m_alerts(services.alerts)
    , m_openUrl(std::move(services.openUrl))
    , m_store(services.store)
    , m_session(services.session)
    , m_surface(services.surface)
    , m_appearance(services.appearance)
    , m_cueOverlay(services.cue)
    , m_switchOverlay(services.transition)
    , m_settlePoll(services.surface, services.scheduler)
{
    services.requests.handle<action::Switch>([this](const action::Switch &to) {
        // The remembered expanded desktop is saved before perform reads the document; a failed
        // save is only logged, and the switch still goes ahead.
        if (to.rememberExpanded)
            editQuietly([&](Config &config) { config.lastExpandedWorkspace = *to.rememberExpanded; });
        perform(to.target, to.userInitiated);
    });
    // Sort now and the watcher's arrivals take the same path: one sweep of the active Desktop,
    // with no switch around it.
    services.requests.handle<action::SortNow>([this](const action::SortNow &) { sweepActiveDesktopNow(); });
    services.requests.handle<action::SweepArrivals>([this](const action::SweepArrivals &) { sweepActiveDesktopNow(); });
}

DesktopSwapper &SwitchCoordinator::swapper()
{
    // Built on the first call from the surface and the store; every later call returns the same
    // engine.
    if (!m_swapper)
        m_swapper = std::make_unique<DesktopSwapper>(m_surface, m_store);
    return *m_swapper;
}

void SwitchCoordinator::updateCueOverlay(const std::optional<QString> &name)
{
    const Config config = m_store.document();
    // Reads the document afresh, so the cue follows the latest save; with no name given, the
    // active desktop's cue is shown.
    m_cueOverlay.showDesktop(config, name.value_or(config.activeWorkspace));
}

void SwitchCoordinator::editQuietly(const std::function<void(Config &)> &edit)
{
    // Only failures derived from std::exception are logged and dropped; anything else still
    // propagates to the caller.
    try {
        m_store.mutateConfig(edit);
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json not saved:" << error.what();
    }
}

void SwitchCoordinator::setUnderWay(std::optional<SwitchUnderWay> underWay)
{
    // Stored before the signal goes out, so the value kept and the value announced are the same.
    m_underWay = std::move(underWay);
    emit switchUnderWay(m_underWay);
}

SwitchCoordinator::~SwitchCoordinator()
{
    // The destructor body runs before any member is destroyed, so it waits here for the worker
    // before m_engine is read or reset.
    m_worker.wait();
    if (!m_engine)
        return;
    // Quitting while the files moved: they have, under the journal; what was written
    // meanwhile is saved, told to nobody (the listeners are going).
    const QSignalBlocker quiet(&m_store);
    // The blocker lifts when quiet leaves scope, after the engine has been reset, so none of these
    // writes is announced.
    m_store.endEngine();
    if (m_engine->completed)
        qCInfo(Log::swap()).noquote() << QStringLiteral("switched %1 → %2 as Quorvane quit, %3 pinned-name skips")
                                             .arg(m_engine->from, m_engine->target, QString::number(m_engine->skipped.size()));
    m_engine.reset();
}

void SwitchCoordinator::perform(const QString &target, bool userInitiated)
{
    SessionState &session = m_session;
    // Busy from here until the switch's bookkeeping has ended (its alerts included).
    auto run = std::make_shared<SwitchRun>();
    session.beginSwitch(target);
    emit began();
    // If anything before startEngine throws, the guard ends the run with nothing left, so the
    // session is not left busy.
    auto endUnlessStarted = qScopeGuard([this] { endRun(std::nullopt); });
    // What the switch writes is announced once, as it ends.
    run->announceOnce = std::make_unique<DocumentService::Batch>(m_store);

    // One snapshot of the document: the sweeps and the appearance below work from it, and later
    // steps read the settings copied into run.
    const Config config = m_store.document();
    run->settings = config.settings;
    const AppSettings &settings = run->settings;
    run->from = config.activeWorkspace;
    run->target = target;
    run->userInitiated = userInitiated;
    run->phases.mark("guards");

    // Durations are stored in milliseconds and handed over in seconds: a switchFadeInMs of 250
    // becomes 0.25.
    switch (settings.switchTransition) {
    case SwitchTransition::none:
        break;
    case SwitchTransition::blur:
        m_switchOverlay.cover(SwitchTransition::blur, settings.switchBlurStyle, float(settings.switchBlurOpacity),
                              double(settings.switchFadeInMs) / 1000.0);
        break;
    case SwitchTransition::sweep:
        m_switchOverlay.sweep(settings.switchBlurStyle, float(settings.switchBlurOpacity), settings.sweepBandFraction,
                              double(settings.sweepDurationMs) / 1000.0, double(settings.sweepStartDelayMs) / 1000.0,
                              settings.sweepAngleDegrees);
        break;
    }
    // Taken once the cover has started; revealWhenSettled measures its minimum duration from this
    // time.
    run->coverStart = m_scheduler.now();
    run->phases.mark("cover");

    sweepInOverruleOrder(config);
    run->phases.mark("sweeps");
    // The desktop's light or dark mode first: a cue below the icons is laid over the wallpaper
    // in the variant that mode selects (Plasma's wallpaper packages have one of each).
    applyAppearance(target, config);
    run->phases.mark("appearance");
    updateCueOverlay(target);
    run->phases.mark("cue");

    // From here startEngine owns the run, including its end; dismissing first keeps the guard from
    // ending it a second time.
    endUnlessStarted.dismiss();
    startEngine(std::move(run));
}

void SwitchCoordinator::applyAppearance(const QString &name, const Config &config)
{
    const Workspace *workspace = config.workspace(name);
    // A name not in the document counts as a desktop that follows the system.
    const AppearanceMode mode = workspace ? workspace->preferredAppearance : AppearanceMode::system;
    SystemAppearance &system = m_appearance;
    if (mode == AppearanceMode::system) {
        // Example: the session is light and desktop A prefers dark, so the baseline becomes light
        // and the session turns dark; a later dark desktop changes nothing; a desktop that follows
        // the system turns it light again and clears the baseline.
        if (m_appearanceBaseline) {
            const bool wantDark = *m_appearanceBaseline == AppearanceMode::dark;
            if (system.currentIsDark() != wantDark)
                system.setDark(wantDark);
            m_appearanceBaseline.reset();
        }
        // What any desktop borrowed, in this process or one that ended without giving it back,
        // goes back now.
        system.putBack();
        return;
    }
    const bool wantDark = mode == AppearanceMode::dark;
    const bool isDark = system.currentIsDark();
    if (wantDark == isDark)
        return;
    // Recorded only by the first desktop that changes the mode, so a run of borrowing desktops
    // still gives back the mode the session had before them.
    if (!m_appearanceBaseline)
        m_appearanceBaseline = isDark ? AppearanceMode::dark : AppearanceMode::light;
    system.setDark(wantDark);
}

void SwitchCoordinator::stampActiveVisited()
{
    editQuietly(SwitchRun::stampActive);
}

void SwitchCoordinator::later(double seconds, std::function<void(SwitchCoordinator &)> fn)
{
    // The timer may fire after the coordinator is destroyed; the QPointer turns that call into
    // nothing.
    QPointer<SwitchCoordinator> weak(this);
    m_scheduler.after(seconds, [weak, fn = std::move(fn)] {
        if (weak)
            fn(*weak);
    });
}

} // namespace quorvane
