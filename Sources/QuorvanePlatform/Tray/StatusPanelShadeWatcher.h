#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace quorvane {

// Tells when the panel that holds the status item may look different, once for a burst of
// signs: XFCE's panel switch or its theme (the per-desktop appearance switch changes the theme,
// and a panel without its own switch follows); Plasma's colour scheme, which System Settings and
// plasma-apply-colorscheme write to kdeglobals and announce (org.kde.kconfig.notify's
// ConfigChanged on /kdeglobals, KGlobalSettings' notifyChange), the file itself watched too for
// tools that write it without a word; and a status area's host that registers with the watcher
// (plasmashell started again), which docks the item anew in the panel's look of now.
class StatusPanelShadeWatcher final : public QObject {
    Q_OBJECT
public:
    // The signs of one change come within this long of each other.
    static constexpr int burstMs = 100;

    StatusPanelShadeWatcher(std::function<void()> changed, QDBusConnection bus = QDBusConnection::sessionBus(),
                            QObject *parent = nullptr);

    // Plasma's settings file of this session: kdeglobals in the user's configuration folder.
    static QString kdeGlobalsFile();

private Q_SLOTS:
    void xfconfPropertyChanged(const QString &channel, const QString &property);
    void kdeConfigChanged(const QDBusMessage &message);
    void kdeSettingsChanged(int type, int argument);
    void hostRegistered();

private:
    // Watches kdeglobals, or its folder until it is made; a file written anew (saved under
    // another name, then renamed over it) is watched again.
    void watchKdeGlobals();
    void kdeGlobalsTouched();

    std::function<void()> m_changed;
    QTimer m_burst;
    QFileSystemWatcher m_files;
    QString m_kdeGlobals;
};

} // namespace quorvane
