// A switch's sweeps of the Desktop: screenshots and the custom filters, in the order the
// settings give, into live desktops only.
#include "Controller/SwitchCoordinator.h"

#include "Controller/SessionState.h"
#include "Desktop/FinderSurface.h"
#include "Desktop/ScreenshotFilter.h"
#include "Paths.h"
#include "ScreenshotSweeper.h"
#include "Settings/SettingsModel.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"
#include "StoreError.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvane {

namespace {

// Rebuilt from the document on each call, so a sweep sees the pinned folders of the config it was
// given.
QSet<QString> pinnedSet(const Config &config)
{
    const QStringList &pinned = config.settings.pinnedFolders;
    return QSet<QString>(pinned.begin(), pinned.end());
}

// A sweep may only fill a desktop whose folder is in the desktops folder: an archived one's
// folder lies in the archive, and a new folder of its name would block its restore.
bool isLiveTarget(const Config &config, const QString &name)
{
    const Workspace *workspace = config.workspace(name);
    // A name the document doesn't know gives a null workspace and counts as not live.
    return workspace && workspace->state == WorkspaceState::active;
}

} // namespace

void SwitchCoordinator::sweepInOverruleOrder(const Config &config)
{
    // The sweep that runs second finds what the first left; the overruling one goes first.
    if (config.settings.screenshotsOverruleCustom) {
        sweepScreenshots(config);
        sweepCustomFilters(config);
    } else {
        sweepCustomFilters(config);
        sweepScreenshots(config);
    }
}

// Runs only with screenshot filtering on, not paused, and a target desktop chosen, and only if
// that desktop is live.
void SwitchCoordinator::sweepScreenshots(const Config &config)
{
    const AppSettings &settings = config.settings;
    if (!settings.filterScreenshots || settings.screenshotFilteringPaused || !settings.screenshotsWorkspace)
        return;
    const QString target = *settings.screenshotsWorkspace;
    if (!isLiveTarget(config, target))
        return;
    const ScreenshotNames names = ScreenshotNames::of(settings.screenshotNamePrefix);
    const QString desktop = m_paths.desktop();
    // The same canvas size is handed to every sweeper of a pass, taken from the primary screen
    // when it is read.
    const auto [width, height] = desktopCanvas();
    // Each Desktop entry is judged by its full path under the Desktop folder, against the names
    // derived from the prefix setting.
    ScreenshotSweeper sweeper(m_surface, m_store, width, height, [desktop, names](const QString &name) {
        return ScreenshotFilter::isScreenshot(desktop + QLatin1Char('/') + name, names);
    });
    // A failure is only logged, so the other kind of sweep in sweepInOverruleOrder still runs
    // after it.
    try {
        const QStringList moved = sweeper.sweep(target, config.activeWorkspace, pinnedSet(config));
        if (!moved.isEmpty())
            qCInfo(Log::sweep()).noquote()
                << QStringLiteral("swept %1 screenshot(s) into %2").arg(QString::number(moved.size()), target);
    } catch (const std::exception &error) {
        qCCritical(Log::error()).noquote() << QStringLiteral("screenshot sweep failed: %1").arg(describe(error));
    }
}

void SwitchCoordinator::sweepCustomFilters(const Config &config)
{
    const AppSettings &settings = config.settings;
    if (!settings.customFiltersEnabled)
        return;
    const auto [width, height] = desktopCanvas();
    // Rules run in the list's order, each with its own sweeper. A disabled rule, one with an empty
    // pattern, or one whose collection is not a live desktop is skipped.
    for (const CustomFilter &rule : settings.customFilters) {
        if (!rule.enabled || rule.pattern.isEmpty() || !isLiveTarget(config, rule.collection))
            continue;
        ScreenshotSweeper sweeper(m_surface, m_store, width, height,
                                  [rule](const QString &name) { return rule.matches(name); });
        // One rule failing is logged and the loop goes on with the next rule.
        try {
            const QStringList moved = sweeper.sweep(rule.collection, config.activeWorkspace, pinnedSet(config));
            if (!moved.isEmpty())
                qCInfo(Log::sweep()).noquote() << QStringLiteral("filter \u201C%1\u201D swept %2 file(s) into %3")
                                                      .arg(rule.pattern, QString::number(moved.size()), rule.collection);
        } catch (const std::exception &error) {
            qCCritical(Log::error()).noquote() << QStringLiteral("custom-filter sweep failed: %1").arg(describe(error));
        }
    }
}

// Sweeps with the document as it is now, then asks for a refresh so the moved files show.
void SwitchCoordinator::sweepActiveDesktopNow()
{
    const Config config = m_store.document();
    sweepInOverruleOrder(config);
    emit refresh();
}

// Uses the primary screen's geometry. When there is no primary screen, the fixed 1440×900 is
// returned instead.
std::pair<std::int64_t, std::int64_t> SwitchCoordinator::desktopCanvas()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect frame = screen->geometry();
        return {frame.width(), frame.height()};
    }
    return {1440, 900};
}

} // namespace quorvane
