#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QObject;

namespace quorvane {

// The settings keys (schema, key) the desktop's appearance settings write its themes to where
// they are not GNOME's: MATE's GTK theme, Cinnamon's GTK theme and its own (which draws its
// panel); none elsewhere.
QList<std::pair<QString, QString>> panelThemeKeysOf(const QString &currentDesktop);

// Calls changed whenever the GTK theme that panels draw themselves in changes: the name the
// display's settings manager announces (XSETTINGS' Net/ThemeName; its other settings, fonts and
// cursors, leave a panel's colours alone), and in a MATE or Cinnamon session that desktop's own
// theme keys, each watched by a child process. What watches lives as long as owner.
void watchPanelTheme(QObject *owner, const QString &currentDesktop, std::function<void()> changed);

} // namespace quorvane
