/*
 * Maps the session's desktop name to the settings keys its panel theme is kept under, then routes
 * two kinds of notice to one callback: SessionLookWatcher notices, passed on only when
 * xsettings::themeName() differs from the last name seen, and GSettingsMonitor notices for the
 * desktop's own keys, passed on as they come.
 */
#include "Tray/PanelThemeWatch.h"

#include "Session/GSettingsMonitor.h"
#include "Session/SessionLookWatcher.h"
#include "Session/XSettings.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace quorvane {

QList<std::pair<QString, QString>> panelThemeKeysOf(const QString &currentDesktop)
{
    // Empty parts are dropped and case is ignored, so "X-Cinnamon:GNOME" gives Cinnamon's two keys
    // and "GNOME" gives none. MATE is checked first, so a list naming both MATE and Cinnamon gets
    // MATE's key only.
    const QStringList parts = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.contains(QLatin1String("MATE"), Qt::CaseInsensitive))
        return {{QStringLiteral("org.mate.interface"), QStringLiteral("gtk-theme")}};
    if (parts.contains(QLatin1String("X-Cinnamon"), Qt::CaseInsensitive) || parts.contains(QLatin1String("Cinnamon"), Qt::CaseInsensitive))
        return {{QStringLiteral("org.cinnamon.desktop.interface"), QStringLiteral("gtk-theme")},
                {QStringLiteral("org.cinnamon.theme"), QStringLiteral("name")}};
    return {};
}

void watchPanelTheme(QObject *owner, const QString &currentDesktop, std::function<void()> changed)
{
    new SessionLookWatcher(
        [changed, theme = std::make_shared<std::optional<QString>>(xsettings::themeName())] {
            std::optional<QString> now = xsettings::themeName();
            if (now == *theme)
                return;
            *theme = std::move(now);
            changed();
        },
        owner);
    // Each monitor is a child of owner and goes with it. Its changes reach changed without any
    // comparison.
    for (const auto &[schema, key] : panelThemeKeysOf(currentDesktop)) {
        auto *monitor = new GSettingsMonitor(schema, key, owner);
        QObject::connect(monitor, &GSettingsMonitor::changed, owner, changed);
    }
}

} // namespace quorvane
