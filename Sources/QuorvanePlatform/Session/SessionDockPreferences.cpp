/*
 * Answers the dock's preference keys from the settings of the running desktop session.
 * sessionDockPreference sorts a key into a corner action, a corner modifier or a panel key.
 * Corners are read from GNOME, then KDE; panel keys from XFCE, then from GNOME's dash-to-dock.
 * Each reader first checks XDG_CURRENT_DESKTOP and its own source, and returns none when either
 * does not fit. All reading goes through SessionSources, whose live() runs gsettings and
 * xfconf-query and names the config folder, so other sources can supply plain strings instead.
 */
#include "Session/SessionDockPreferences.h"

#include "RegularFile.h"
#include "Session/GSettingsTool.h"
#include "Work/ToolProcess.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace quorvane {

namespace {

bool sessionIs(const SessionSources &sources, const char *name)
{
    // Whole colon-separated names are compared, ignoring case. For example, "ubuntu:GNOME" matches
    // "GNOME".
    return sources.currentDesktop.split(QLatin1Char(':')).contains(QLatin1String(name), Qt::CaseInsensitive);
}

// The corner part of a "wvous-<corner>-<suffix>" key; empty for any other key. Read by hand: the
// dock asks for its tile size as the application starts, and a pattern here would load the
// regular-expression library for that one look.
QString cornerOf(const QString &key, const QString &suffix)
{
    const QLatin1String prefix("wvous-");
    // The length must be the prefix, two corner letters, a dash and the suffix. For example,
    // "wvous-tl-corner" is 6+3+6 = 15 characters with '-' at index 8, which gives "tl".
    if (!key.startsWith(prefix) || key.size() != prefix.size() + 3 + suffix.size() || key.at(prefix.size() + 2) != u'-'
        || !key.endsWith(suffix))
        return {};
    const QString corner = key.mid(prefix.size(), 2);
    // Letters other than the four corners give an empty string, which callers treat as "not a
    // corner key".
    for (const char *known : {"tl", "tr", "bl", "br"}) {
        if (corner == QLatin1String(known))
            return corner;
    }
    return {};
}

// The corner actions of the dock's preferences that a Linux corner can stand for.
constexpr int overviewAction = 2;
constexpr int showDesktopAction = 4;
constexpr int launcherAction = 11;
constexpr int lockScreenAction = 13;

// --- GNOME ---------------------------------------------------------------------------------

std::optional<int> gnomeCorner(const SessionSources &sources, const QString &corner)
{
    // GNOME Shell's one hot corner, the top-left, opens the overview.
    if (corner != QLatin1String("tl") || !sessionIs(sources, "GNOME") || !sources.gsetting)
        return std::nullopt;
    // gsettings prints a boolean as bare true or false. Any other output, including none, counts
    // as off.
    const auto on = sources.gsetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-hot-corners"));
    if (on && *on == QLatin1String("true"))
        return overviewAction;
    return std::nullopt;
}

std::optional<QVariant> dashToDock(const SessionSources &sources, const QString &key)
{
    if (!sessionIs(sources, "GNOME") || !sources.gsetting)
        return std::nullopt;
    // The output is the printed text of a string array, so a plain substring test finds either
    // extension's id anywhere in it.
    const auto enabled = sources.gsetting(QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"));
    if (!enabled || !(enabled->contains(QLatin1String("dash-to-dock")) || enabled->contains(QLatin1String("ubuntu-dock"))))
        return std::nullopt;
    const QString schema = QStringLiteral("org.gnome.shell.extensions.dash-to-dock");
    if (key == QLatin1String("tilesize")) {
        bool number = false;
        const auto size = sources.gsetting(schema, QStringLiteral("dash-max-icon-size"));
        // A missing or non-numeric size leaves number false and gives none. For example, "48"
        // gives 48.0.
        const int points = size ? size->toInt(&number) : 0;
        return number && points > 0 ? std::optional<QVariant>(QVariant(double(points))) : std::nullopt;
    }
    if (key == QLatin1String("orientation")) {
        const auto position = sources.gsetting(schema, QStringLiteral("dock-position"));
        // gsettings prints enum values in single quotes. A missing value compares unequal, and TOP
        // or anything else gives none.
        if (position == QLatin1String("'LEFT'"))
            return QVariant(QStringLiteral("left"));
        if (position == QLatin1String("'RIGHT'"))
            return QVariant(QStringLiteral("right"));
        if (position == QLatin1String("'BOTTOM'"))
            return QVariant(QStringLiteral("bottom"));
        return std::nullopt;
    }
    if (key == QLatin1String("autohide")) {
        const auto fixed = sources.gsetting(schema, QStringLiteral("dock-fixed"));
        if (fixed == QLatin1String("true") || fixed == QLatin1String("false"))
            return QVariant(*fixed == QLatin1String("false"));
    }
    return std::nullopt;
}

// --- XFCE ----------------------------------------------------------------------------------

struct XfcePanel {
    int id = 0;
    QMap<QString, QString> values; // property name under /panels/panel-<id>/ → its value
};

// The panels of an xfconf listing, in the order of their numbers.
std::map<int, XfcePanel> xfcePanels(const QString &listing)
{
    // A line such as "/panels/panel-1/size  48" gives id 1, name "size" and value "48". Lines for
    // other properties do not match and are skipped.
    static const QRegularExpression line(QStringLiteral("^/panels/panel-(\\d+)/([\\w-]+)\\s+(.*)$"));
    std::map<int, XfcePanel> panels;
    for (const QString &text : listing.split(QLatin1Char('\n'))) {
        const auto match = line.match(text.trimmed());
        if (!match.hasMatch())
            continue;
        const int id = match.captured(1).toInt();
        // Indexing creates the panel the first time one of its properties appears.
        panels[id].id = id;
        panels[id].values.insert(match.captured(2), match.captured(3).trimmed());
    }
    return panels;
}

// The edge a panel lies along: its snap position ("p=N;…") read with its mode (0 horizontal,
// 1 vertical, 2 deskbar); empty when it floats free.
QString xfceEdge(const XfcePanel &panel)
{
    static const QRegularExpression snap(QStringLiteral("^p=(\\d+)"));
    // For example, "p=10;x=0;y=0" gives 10. A position without a leading snap number means the
    // panel floats.
    const auto match = snap.match(panel.values.value(QStringLiteral("position")));
    if (!match.hasMatch())
        return {};
    const int p = match.captured(1).toInt();
    // A panel with no mode property counts as horizontal. Vertical and deskbar both take the
    // branch below.
    const bool horizontal = panel.values.value(QStringLiteral("mode"), QStringLiteral("0")) == QLatin1String("0");
    // Snap positions: 1-4 along the right edge (E, NE, EC, SE), 5-8 the left (W, NW, WC, SW),
    // 9 and 11 the top (NC, N), 10 and 12 the bottom (SC, S); a corner belongs to the edge the
    // panel's orientation runs along.
    if (horizontal) {
        // A horizontal panel at p=10 gives "bottom". One at p=1, a corner on the right side, gives
        // empty and is skipped.
        if (p == 2 || p == 6 || p == 9 || p == 11)
            return QStringLiteral("top");
        if (p == 4 || p == 8 || p == 10 || p == 12)
            return QStringLiteral("bottom");
        return {};
    }
    if (p >= 5 && p <= 8)
        return QStringLiteral("left");
    if (p >= 1 && p <= 4)
        return QStringLiteral("right");
    return {};
}

std::optional<QVariant> xfcePanel(const SessionSources &sources, const QString &key)
{
    if (!sessionIs(sources, "XFCE") || !sources.xfconfListing)
        return std::nullopt;
    const auto listing = sources.xfconfListing(QStringLiteral("xfce4-panel"));
    if (!listing)
        return std::nullopt;
    // Ids are visited lowest first. Top and floating panels are skipped, and the first panel left
    // answers the key even when its value is unusable: a bad size gives none rather than moving on
    // to the next panel.
    for (const auto &[id, panel] : xfcePanels(*listing)) {
        const QString edge = xfceEdge(panel);
        if (edge.isEmpty() || edge == QLatin1String("top"))
            continue;
        if (key == QLatin1String("orientation"))
            return QVariant(edge);
        if (key == QLatin1String("autohide"))
            return QVariant(panel.values.value(QStringLiteral("autohide-behavior"), QStringLiteral("0")) != QLatin1String("0"));
        // Only "tilesize" reaches here, since sessionDockPreference passes just three keys.
        bool number = false;
        const int size = panel.values.value(QStringLiteral("size")).toInt(&number);
        return number && size > 0 ? std::optional<QVariant>(QVariant(double(size))) : std::nullopt;
    }
    return std::nullopt;
}

// --- KDE -----------------------------------------------------------------------------------

// kwinrc's groups and keys (a plain key file; KDE's escapes do not occur in these keys).
QMap<QString, QMap<QString, QString>> keyFile(const QString &path)
{
    QMap<QString, QMap<QString, QString>> groups;
    // Reading stops at 1 MiB. A missing or unreadable file gives no groups, so every lookup below
    // yields an empty string.
    const auto text = RegularFile::readOrWarn(path, 1024 * 1024, RegularFile::Links::followed);
    if (!text)
        return groups;
    QString group;
    for (const QByteArray &raw : text->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Keys that come before any group header are filed under the empty group name.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0 && !line.startsWith(QLatin1Char('#')))
            groups[group].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

std::optional<int> kdeCorner(const SessionSources &sources, const QString &corner)
{
    if (!sessionIs(sources, "KDE"))
        return std::nullopt;
    const auto kwin = keyFile(sources.configHome + QStringLiteral("/kwinrc"));
    static const QMap<QString, QString> names{{QStringLiteral("tl"), QStringLiteral("TopLeft")},
                                              {QStringLiteral("tr"), QStringLiteral("TopRight")},
                                              {QStringLiteral("bl"), QStringLiteral("BottomLeft")},
                                              {QStringLiteral("br"), QStringLiteral("BottomRight")}};
    // KWin's numbers for the corners, as its effects store them.
    static const QMap<QString, QString> numbers{{QStringLiteral("tl"), QStringLiteral("7")},
                                                {QStringLiteral("tr"), QStringLiteral("1")},
                                                {QStringLiteral("bl"), QStringLiteral("5")},
                                                {QStringLiteral("br"), QStringLiteral("3")}};
    // A missing group or key gives an empty string, which matches none of the actions below.
    const QString builtIn = kwin.value(QStringLiteral("ElectricBorders")).value(names.value(corner));
    if (builtIn == QLatin1String("ShowDesktop"))
        return showDesktopAction;
    if (builtIn == QLatin1String("LockScreen"))
        return lockScreenAction;
    if (builtIn == QLatin1String("ApplicationLauncher") || builtIn == QLatin1String("KRunner"))
        return launcherAction;
    if (builtIn == QLatin1String("ActivityManager"))
        return overviewAction;
    // For example, [Effect-overview] with BorderActivate=7,3 lists tl's "7", so the top-left
    // corner opens the overview.
    for (const char *effect : {"Effect-overview", "Effect-windowview", "Effect-desktopgrid"}) {
        const auto group = kwin.value(QLatin1String(effect));
        for (const char *setting : {"BorderActivate", "BorderActivateAll"}) {
            if (group.value(QLatin1String(setting)).split(QLatin1Char(',')).contains(numbers.value(corner)))
                return overviewAction;
        }
    }
    // Unchanged, KWin opens its overview from the top-left corner.
    const bool overviewMoved = kwin.value(QStringLiteral("Effect-overview")).contains(QStringLiteral("BorderActivate"));
    // Any value under ElectricBorders, even one not recognized above, prevents the default from
    // applying.
    if (corner == QLatin1String("tl") && !overviewMoved && builtIn.isEmpty())
        return overviewAction;
    return std::nullopt;
}

} // namespace

SessionSources SessionSources::live()
{
    SessionSources sources;
    sources.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    sources.gsetting = [](const QString &schema, const QString &key) -> std::optional<QString> {
        // A failed run, such as a missing tool, schema or key, gives none.
        const auto result = gsettings::run({QStringLiteral("get"), schema, key});
        return result.ok ? std::optional<QString>(result.output) : std::nullopt;
    };
    sources.xfconfListing = [](const QString &channel) -> std::optional<QString> {
        const ToolResult listing = runTool(QStringLiteral("xfconf-query"), {QStringLiteral("-c"), channel, QStringLiteral("-lv")});
        return listing.ok ? std::optional<QString>(listing.output) : std::nullopt;
    };
    // This is XDG_CONFIG_HOME when it is set, otherwise ~/.config.
    sources.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return sources;
}

std::optional<QVariant> sessionDockPreference(const SessionSources &sources, const QString &key)
{
    if (const QString corner = cornerOf(key, QStringLiteral("corner")); !corner.isEmpty()) {
        // GNOME is asked first. Both readers can answer only when XDG_CURRENT_DESKTOP names both
        // sessions.
        if (const auto action = gnomeCorner(sources, corner))
            return QVariant(*action);
        if (const auto action = kdeCorner(sources, corner))
            return QVariant(*action);
        return std::nullopt;
    }
    if (const QString corner = cornerOf(key, QStringLiteral("modifier")); !corner.isEmpty()) {
        // The session's corners fire without a modifier key.
        if (gnomeCorner(sources, corner) || kdeCorner(sources, corner))
            return QVariant(0);
        return std::nullopt;
    }
    if (key == QLatin1String("tilesize") || key == QLatin1String("orientation") || key == QLatin1String("autohide")) {
        // XFCE comes first, so a session that names both XFCE and GNOME gets its XFCE panel.
        if (auto value = xfcePanel(sources, key))
            return value;
        return dashToDock(sources, key);
    }
    // Every other key, including a malformed wvous key, is left to the dock's own preferences.
    return std::nullopt;
}

} // namespace quorvane
