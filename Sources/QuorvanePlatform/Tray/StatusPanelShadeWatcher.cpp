/*
 * Turns a burst of desktop signs that the panel may look different into a single call of the
 * changed callback. Each relevant D-Bus signal or kdeglobals file event restarts one single-shot
 * timer, and only its timeout runs m_changed. kdeglobals is watched as a file once it exists, and
 * before that through its folder in Plasma sessions. watchKdeGlobals runs again on every touch so
 * the watch follows the file.
 */
#include "Tray/StatusPanelShadeWatcher.h"

#include <QDBusArgument>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvane {

namespace {

// Whether a ConfigChanged of kdeglobals names the colour scheme or one of its colour groups.
bool namesColours(const QDBusMessage &message)
{
    // The first argument maps each changed group to the names of its changed keys.
    const QVariant groups = message.arguments().value(0);
    if (!groups.canConvert<QDBusArgument>())
        return true; // unreadable: read the panel again rather than miss a change
    const QDBusArgument argument = groups.value<QDBusArgument>();
    bool colours = false;
    argument.beginMap();
    // Every entry is read out even after a match, because the loop only ends when the argument
    // reaches its end.
    while (!argument.atEnd()) {
        QString group;
        QList<QByteArray> keys;
        argument.beginMapEntry();
        argument >> group >> keys;
        argument.endMapEntry();
        // {"Colors:Window": …} counts, and so does {"General": ["ColorScheme"]}, but {"General":
        // ["font"]} does not.
        if (group.startsWith(QLatin1String("Colors:")) || (group == QLatin1String("General") && keys.contains("ColorScheme")))
            colours = true;
    }
    argument.endMap();
    return colours;
}

} // namespace

StatusPanelShadeWatcher::StatusPanelShadeWatcher(std::function<void()> changed, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_changed(std::move(changed))
    , m_kdeGlobals(kdeGlobalsFile())
{
    // start() on a running single-shot timer starts it over. Signs that come within 100 ms of each
    // other keep pushing the call back, so the call comes once, 100 ms after the last sign.
    m_burst.setSingleShot(true);
    m_burst.setInterval(burstMs);
    connect(&m_burst, &QTimer::timeout, this, [this] {
        if (m_changed)
            m_changed();
    });
    // An empty service name takes these signals from any sender. Desktops that never emit them
    // simply never trigger the timer.
    bus.connect(QString(), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyChanged"),
                this, SLOT(xfconfPropertyChanged(QString, QString)));
    bus.connect(QString(), QStringLiteral("/kdeglobals"), QStringLiteral("org.kde.kconfig.notify"), QStringLiteral("ConfigChanged"),
                this, SLOT(kdeConfigChanged(QDBusMessage)));
    bus.connect(QString(), QStringLiteral("/KGlobalSettings"), QStringLiteral("org.kde.KGlobalSettings"),
                QStringLiteral("notifyChange"), this, SLOT(kdeSettingsChanged(int, int)));
    bus.connect(QString(), QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostRegistered()));
    connect(&m_files, &QFileSystemWatcher::fileChanged, this, &StatusPanelShadeWatcher::kdeGlobalsTouched);
    // Any change in the configuration folder fires this, so it reacts only once kdeglobals exists.
    connect(&m_files, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (QFileInfo::exists(m_kdeGlobals))
            kdeGlobalsTouched();
    });
    watchKdeGlobals();
}

QString StatusPanelShadeWatcher::kdeGlobalsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kdeglobals");
}

void StatusPanelShadeWatcher::watchKdeGlobals()
{
    const QString folder = QFileInfo(m_kdeGlobals).absolutePath();
    // The contains checks keep the same path from being added or removed again on every touch.
    // Once the file itself is watched, the folder watch is dropped.
    if (QFileInfo::exists(m_kdeGlobals)) {
        if (!m_files.files().contains(m_kdeGlobals))
            m_files.addPath(m_kdeGlobals);
        if (m_files.directories().contains(folder))
            m_files.removePath(folder);
        return;
    }
    // Only a Plasma session makes the file later: elsewhere the folder's every change is noise.
    const bool plasma = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':')).contains(QLatin1String("KDE"), Qt::CaseInsensitive);
    if (plasma && QFileInfo(folder).isDir() && !m_files.directories().contains(folder))
        m_files.addPath(folder);
}

void StatusPanelShadeWatcher::kdeGlobalsTouched()
{
    // The watch is renewed first, because a file replaced by a rename is no longer watched.
    watchKdeGlobals();
    m_burst.start();
}

void StatusPanelShadeWatcher::xfconfPropertyChanged(const QString &channel, const QString &property)
{
    const bool panel = channel == QLatin1String("xfce4-panel") && property == QLatin1String("/panels/dark-mode");
    const bool theme = channel == QLatin1String("xsettings") && property == QLatin1String("/Net/ThemeName");
    if (panel || theme)
        m_burst.start();
}

void StatusPanelShadeWatcher::kdeConfigChanged(const QDBusMessage &message)
{
    if (namesColours(message))
        m_burst.start();
}

void StatusPanelShadeWatcher::kdeSettingsChanged(int type, int)
{
    // KGlobalSettings' palette (0) and style (2) changes.
    if (type == 0 || type == 2)
        m_burst.start();
}

void StatusPanelShadeWatcher::hostRegistered()
{
    // No filtering here: a newly registered host docks the item again, so the colour is read
    // again.
    m_burst.start();
}

} // namespace quorvane
