// The engine's part of a switch on its worker, the status item's notice while it runs, and the
// bookkeeping once it is done.
#include "Controller/MenuBarIconAnimator.h"
#include "Controller/SessionState.h"
#include "Controller/SwitchCoordinator.h"
#include "Controller/SwitchRun.h"
#include "Desktop/FinderSurface.h"
#include "Shared/DocumentService.h"
#include "Shared/FreedMemory.h"
#include "Shared/Log.h"
#include "Windows/AlertPresenter.h"
#include "Work/Scheduler.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quorvane {

void SwitchCoordinator::startEngine(std::shared_ptr<SwitchRun> run)
{
    // Nothing the engine calls on the worker reaches the service's signals or a window: it
    // works with the service's engine store, and the surface's host work goes to its own thread.
    run->swapper = std::make_unique<DesktopSwapper>(m_surface, m_store.beginEngine());
    run->swapper->setOnJournalled([this, weak = std::weak_ptr<SwitchRun>(run)](qsizetype leaving, qsizetype arriving) {
        const auto held = weak.lock();
        if (!held)
            return;
        held->leaving = leaving;
        held->arriving = arriving;
        // The menu names the counts as soon as they are known (this runs on the worker).
        QMetaObject::invokeMethod(
            this,
            [this, weak, leaving, arriving] {
                if (const auto current = weak.lock(); current && current == m_engine) {
                    SwitchUnderWay underWay = m_underWay.value_or(SwitchUnderWay{current->target});
                    underWay.leaving = leaving;
                    underWay.arriving = arriving;
                    setUnderWay(underWay);
                }
            },
            Qt::QueuedConnection);
    });
    m_engine = run;
    // The menu marks the switch while its files move, an open menu included.
    setUnderWay(SwitchUnderWay{run->target});
    run->notice = m_scheduler.after(underWayNotice, [this, weak = std::weak_ptr<SwitchRun>(run)] {
        if (const auto held = weak.lock(); held && held == m_engine)
            showUnderWay(held);
    });
    m_worker.run(
        [run] {
            try {
                run->skipped = run->swapper->switchTo(run->target, [run](Config &config) {
                    SwitchRun::stampActive(config);
                    run->stamped = true;
                });
                run->stayed = run->swapper->stayedBehind();
                run->completed = true;
            } catch (...) {
                run->error = std::current_exception();
            }
        },
        [this, run] { finish(run); });
}

void SwitchCoordinator::showUnderWay(const std::shared_ptr<SwitchRun> &run)
{
    // The tool tip says it from now on, until the switch ends (the menu keeps it there).
    const SwitchUnderWay underWay{run->target, run->leaving, run->arriving, true};
    setUnderWay(underWay);
    qCInfo(Log::swap()).noquote() << "still switching:" << switchUnderWayText(underWay).replace(QLatin1Char('\n'), QLatin1String(", "));
    const MenuBarAnimation style = run->settings.menuBarAnimation;
    if (style == MenuBarAnimation::none)
        return;
    emit glyph(style);
    const double period = style == MenuBarAnimation::nudge ? MenuBarIconAnimator::nudgeDuration : MenuBarIconAnimator::mirrorDuration;
    run->glyph = m_scheduler.every(period, [this, style] { emit glyph(style); });
}

void SwitchCoordinator::finish(std::shared_ptr<SwitchRun> run)
{
    m_engine.reset();
    if (run->notice)
        m_scheduler.cancel(*run->notice);
    if (run->glyph)
        m_scheduler.cancel(*run->glyph);
    run->phases.mark("engine");
    setUnderWay(std::nullopt);
    // What was written while the files moved lands on the engine's document now.
    const QStringList documentNotes = m_store.endEngine();
    run->phases.mark("document");
    if (run->error)
        present(run->error);
    if (!run->completed)
        run->skipped.clear();

    const AppSettings &settings = run->settings;
    const QString &from = run->from;
    const QString &target = run->target;
    emit refresh();
    run->phases.mark("refresh");
    // Every attempt and its duration: "switched" only for a switch that happened; one that
    // failed says so, why, and where it left the desktops.
    {
        const auto elapsedMs = qint64((m_scheduler.now() - run->coverStart) * 1000.0);
        if (run->completed)
            qCInfo(Log::swap()).noquote() << QStringLiteral("switched %1 → %2 in %3ms, %4 pinned-name skips")
                                                 .arg(from, target, QString::number(elapsedMs), QString::number(run->skipped.size()));
        else
            qCWarning(Log::swap()).noquote() << QStringLiteral("switch %1 → %2 failed after %3ms: %4; %5")
                                                    .arg(from, target, QString::number(elapsedMs), failureOf(run->error),
                                                         whatWasLeft(run->leaving >= 0));
    }
    emit glyph(settings.menuBarAnimation);
    if (run->userInitiated)
        showFirstSwitchNoteIfNeeded(from, target);
    revealWhenSettled(settings.switchTransition, target, run->coverStart);

    if (!run->stamped)
        stampActiveVisited();
    emit arrived();
    run->phases.mark("after");
    qCDebug(Log::swap()).noquote() << QStringLiteral("switch phases (ms):") + run->phases.text();
    if (!run->skipped.isEmpty())
        notePinnedSkips(run->skipped);
    if (!run->stayed.isEmpty())
        noteStayedBehind(run->stayed);
    // A desktop renamed or deleted, or the document removed, in config.json while the files moved.
    if (!documentNotes.isEmpty()) {
        Alert alert;
        alert.message = QCoreApplication::translate("SwitchCoordinator", "config.json was changed during the switch");
        alert.informativeText = documentNotes.join(QStringLiteral("\n\n"));
        m_alerts.present(alert);
    }
    run->announceOnce.reset();
    // The listings and the documents of a switch of many items are freed now.
    giveBackFreedMemory();
    // The desktop left is remembered for "switch to last desktop"; the requests that waited are
    // taken from here, in order.
    endRun(from != target ? std::optional<QString>(from) : std::nullopt);
}

QString SwitchCoordinator::failureOf(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return describe(thrown);
    } catch (...) {
    }
    return QStringLiteral("an unknown error");
}

QString SwitchCoordinator::whatWasLeft(bool journalled)
{
    const QString active = m_store.document().activeWorkspace;
    bool journal = false;
    try {
        journal = m_store.hasPendingJournal();
    } catch (const std::exception &) {
        // A journal that can't be read is still there.
        journal = true;
    }
    if (journal)
        return QStringLiteral("“%1” is active in the document; the items moved so far wait under the switch's journal, "
                              "finished by the next switch or start")
            .arg(active);
    if (!journalled)
        return QStringLiteral("nothing moved; “%1” is still active").arg(active);
    return QStringLiteral("“%1” is active").arg(active);
}

void SwitchCoordinator::endRun(const std::optional<QString> &left)
{
    emit ended();
    m_session.endSwitch(left);
}

} // namespace quorvane
