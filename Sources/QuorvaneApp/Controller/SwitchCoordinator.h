#pragma once

#include "AppearanceMode.h"
#include "Config.h"
#include "Controller/IconSettlePoll.h"
#include "Controller/StatusMenuModel.h"
#include "Controller/SwitchWorker.h"
#include "DesktopSurface.h"
#include "DesktopSwapper.h"
#include "Overlays/DesktopCueOverlay.h"
#include "Overlays/SwitchTransitionOverlay.h"
#include "SwitchEffectTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorvane {

class AlertPresenter;
class Paths;
class Scheduler;
class DocumentService;
class FinderSurface;
class RequestGate;
class SessionState;
class SystemAppearance;
struct SwitchRun;

// One switch and its phases: the guards, the cover or sweep, the sweeps of the Desktop, the cue
// and the appearance, the engine, and the bookkeeping afterwards (menu, settings, glyph, the
// notes and alerts a switch may owe the user, the reveal of the cover once the icons have
// settled). It owns the swapper and the worker, and is handed the two overlays; the request
// gate's runner hands it every switch, and what others do around a switch (the menu, the glyph,
// the Desktop watcher, the dock) is told by its signals, in the order of the switch's steps.
//
// The files move on a worker thread (SwitchWorker) while the event loop stays free; the steps
// after the files start once the worker reports done, in the same order as ever. Requests made
// meanwhile wait at the request gate, which takes the next one once this switch has ended (the
// session state's changed()).
class SwitchCoordinator : public QObject {
    Q_OBJECT

public:
    struct Services {
        const Paths &paths;
        Scheduler &scheduler;
        AlertPresenter &alerts;
        // The windows that dress a switch: the cover, the sweep, the preview.
        SwitchTransitionOverlay &transition;
        // The desktop cue, shown for the target before its files move.
        DesktopCueOverlay &cue;
        // Opens the desktops folder from the first switch's note; none: nothing opens.
        std::function<void(const QUrl &)> openUrl;
        DocumentService &store;
        SessionState &session;
        FinderSurface &surface;
        SystemAppearance &appearance;
        // Where its switches and sweeps come from: it runs them once a request is taken.
        RequestGate &requests;
    };
    explicit SwitchCoordinator(Services services);
    // Waits for the files under way, and saves what was written meanwhile.
    ~SwitchCoordinator();
    SwitchCoordinator(const SwitchCoordinator &) = delete;
    SwitchCoordinator &operator=(const SwitchCoordinator &) = delete;

    // How long a switch's files move before the status item says so, in seconds.
    static constexpr double underWayNotice = 1.0;

    // The desktop's preferred mode for the session; a desktop that follows the system gives
    // back what an earlier one changed.
    void applyAppearance(const QString &name, const Config &config);

    // The one alert naming the items a switch or a recovery could not move, which stayed where
    // they were.
    void noteStayedBehind(const QStringList &names);
    // The controller's one error alert.
    void present(const std::exception &error);
    void present(std::exception_ptr error);
    void stampActiveVisited();

    // Plays the chosen switch transition once (the settings window's preview).
    void previewTransition();
    // The engine outside a switch (the launch's recovery), built on first use.
    DesktopSwapper &swapper();

signals:
    // A switch begins (the Desktop watcher pauses) and has ended (it resumes).
    void began();
    void ended();
    // A switch's files are moving (none: no longer), for the status menu.
    void switchUnderWay(const std::optional<quorvane::SwitchUnderWay> &underWay);
    // The status item's glyph plays once.
    void glyph(quorvane::MenuBarAnimation style);
    // What the document now says is to be shown again: the menu, the settings.
    void refresh();
    // The switch's bookkeeping is done: the workspace and the dock follow.
    void arrived();

private:
    // A switch the request gate has taken, resolved against the session as it stands: the
    // target is live and not active, and nothing stops the files from moving.
    void perform(const QString &target, bool userInitiated);
    // Both sweeps in the configured order, then the menu and the settings model refresh: sort
    // now, and the Desktop watcher's arrivals.
    void sweepActiveDesktopNow();
    void sweepInOverruleOrder(const Config &config);
    void sweepScreenshots(const Config &config);
    void sweepCustomFilters(const Config &config);
    // The main screen's size in whole points; 1440 × 900 without a screen.
    static std::pair<std::int64_t, std::int64_t> desktopCanvas();
    // The desktop cue of a desktop (none: the active one's), over the Desktop.
    void updateCueOverlay(const std::optional<QString> &name);
    // The engine's part of a switch, on the worker; then finish() on the GUI thread.
    void startEngine(std::shared_ptr<SwitchRun> run);
    void finish(std::shared_ptr<SwitchRun> run);
    // The status item shows that the files are still moving: its glyph plays and its tool tip
    // names the count.
    void showUnderWay(const std::shared_ptr<SwitchRun> &run);
    // The switch has ended: the Desktop watcher resumes and the session is no longer busy.
    void endRun(const std::optional<QString> &left);
    // The transition's end: lifts the blur cover once the target's icons have settled (the
    // settle poll), and not before the minimum duration since coverStart (a Scheduler time)
    // nor the hold from then. Only schedules work.
    void revealWhenSettled(SwitchTransition transition, const QString &target, double coverStart);

    // An error's text for the user and the log: a store error's own description, else what().
    static QString describe(const std::exception &error);
    static QString failureOf(const std::exception_ptr &error);
    // The note after the first switch a user asked for, a second later.
    void showFirstSwitchNoteIfNeeded(const QString &from, const QString &target);
    // The one alert naming the items a switch held back for a pinned folder of the same name.
    void notePinnedSkips(const QStringList &names);
    // Where a failed switch left the desktops, for its log line: the active desktop, and whether
    // anything moved or waits under the journal. (journalled: the switch had saved its journal.)
    QString whatWasLeft(bool journalled);
    void scheduleReveal(SwitchTransition transition, double hold, double fadeOut, double earliestReveal);
    // Runs fn on the GUI thread later, while this object lives.
    void later(double seconds, std::function<void(SwitchCoordinator &)> fn);
    void setUnderWay(std::optional<SwitchUnderWay> underWay);
    // Saves an edit of the document, dropping a failure (remembered flags, the visit stamp).
    void editQuietly(const std::function<void(Config &)> &edit);

    const Paths &m_paths;
    Scheduler &m_scheduler;
    AlertPresenter &m_alerts;
    const std::function<void(const QUrl &)> m_openUrl;
    DocumentService &m_store;
    SessionState &m_session;
    FinderSurface &m_surface;
    SystemAppearance &m_appearance;
    DesktopCueOverlay &m_cueOverlay;
    SwitchTransitionOverlay &m_switchOverlay;
    IconSettlePoll m_settlePoll;
    std::unique_ptr<DesktopSwapper> m_swapper;
    std::optional<SwitchUnderWay> m_underWay;
    // The mode the session had before a desktop changed it; none while nothing is borrowed.
    std::optional<AppearanceMode> m_appearanceBaseline;
    // The switch whose files are moving, while they move.
    std::shared_ptr<SwitchRun> m_engine;
    // Last: it goes first, waiting for the files under way.
    SwitchWorker m_worker;
};

} // namespace quorvane
