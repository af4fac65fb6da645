/*
 * Implements the background interface for three kinds of Linux desktop: xfdesktop through its
 * "xfce4-desktop" settings channel, pcmanfm through its profile's configuration file and its
 * command line, and the Cinnamon, MATE and GNOME schemas through the gsettings tool. Each host
 * reads only the keys that make up the background and writes back a map of key to value. It builds
 * a cue's values from a BackgroundFill and the settings as they stand, and tells which fill a map
 * of settings shows. findBackgroundHost chooses the host from a running xfdesktop or pcmanfm
 * process first, then from XDG_CURRENT_DESKTOP; Plasma also needs its shell registered on the
 * session bus.
 */
#include "DesktopHosts/LinuxBackgroundHosts.h"

#include "DesktopHosts/DesktopHostProcess.h"
#include "DesktopHosts/PlasmaBackgroundHost.h"
#include "RegularFile.h"
#include "Session/GSettingsTool.h"
#include "Work/ToolProcess.h"

#include <QColor>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <algorithm>

#include <unistd.h>

namespace quorvane {

// xfdesktop

namespace {

// Capture 1 is the monitor and workspace prefix that cueValues and shownBy group keys by; keys
// with other leaves never match. For example, "/backdrop/screen0/monitorHDMI-1/workspace0/rgba1"
// captures "/backdrop/screen0/monitorHDMI-1/workspace0". It is compiled once, on first use.
const QRegularExpression &xfdesktopKey()
{
    static const QRegularExpression key(
        QStringLiteral("^(/backdrop/screen0/monitor[^/]+/workspace[0-9]+)/(last-image|image-style|color-style|rgba1|rgba2)$"));
    return key;
}

// The Qt names of the screens, which stand in for monitor names when the host was given none and
// the channel holds no background yet.
QStringList screenNames()
{
    QStringList names;
    for (const QScreen *screen : QGuiApplication::screens())
        names.append(screen->name());
    return names;
}

} // namespace

XfdesktopBackgroundHost::XfdesktopBackgroundHost(const QDBusConnection &bus, QStringList monitors)
    : m_channel(QStringLiteral("xfce4-desktop"), bus)
    , m_monitors(std::move(monitors))
{
}

// Fetches everything under /backdrop in one call, then drops keys the pattern rejects, so other
// backdrop settings never pass through write. When the fetch fails, the channel fills in error.
std::optional<QVariantMap> XfdesktopBackgroundHost::read(QString &error)
{
    const auto all = m_channel.properties(QStringLiteral("/backdrop"), error);
    if (!all)
        return std::nullopt;
    QVariantMap values;
    for (auto it = all->cbegin(); it != all->cend(); ++it) {
        if (xfdesktopKey().match(it.key()).hasMatch())
            values.insert(it.key(), it.value());
    }
    return values;
}

// Stops at the first key that fails. Keys that come before it in the map's alphabetical order have
// already been written by then.
std::optional<QString> XfdesktopBackgroundHost::write(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto failure = it.value().isValid() ? m_channel.setProperty(it.key(), it.value())
                                                  : m_channel.resetProperty(it.key());
        if (failure)
            return it.key() + QStringLiteral(": ") + *failure;
    }
    return std::nullopt;
}

// Every monitor and workspace that already holds a background setting gets the cue, so the cue
// shows whichever workspace is active.
QVariantMap XfdesktopBackgroundHost::cueValues(const BackgroundFill &fill, const QVariantMap &current) const
{
    QSet<QString> prefixes;
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        prefixes.insert(xfdesktopKey().match(it.key()).captured(1));
    // The channel holds none yet, so workspace0 of each monitor is used: the monitors given to the
    // constructor, else the screens' names. For example, "HDMI-1" becomes
    // "/backdrop/screen0/monitorHDMI-1/workspace0".
    if (prefixes.isEmpty()) {
        for (const QString &monitor : m_monitors.isEmpty() ? screenNames() : m_monitors)
            prefixes.insert(QStringLiteral("/backdrop/screen0/monitor") + monitor + QStringLiteral("/workspace0"));
    }
    QVariantMap values;
    for (const QString &prefix : prefixes) {
        if (fill.kind == BackgroundFill::Kind::color) {
            const QColor color(fill.color);
            values.insert(prefix + QStringLiteral("/image-style"), 0); // no picture
            values.insert(prefix + QStringLiteral("/color-style"), 0); // one solid colour
            // rgba1 takes fractions of 255 with an opaque alpha, so "#FF0000" becomes {1.0, 0.0,
            // 0.0, 1.0}.
            values.insert(prefix + QStringLiteral("/rgba1"),
                          QVariantList{color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0});
        } else {
            values.insert(prefix + QStringLiteral("/image-style"), 3); // stretched over the screen
            values.insert(prefix + QStringLiteral("/last-image"), fill.image);
        }
    }
    return values;
}

std::optional<BackgroundFill> XfdesktopBackgroundHost::shownBy(const QVariantMap &values) const
{
    // The first monitor and workspace the channel holds a background for.
    QStringList prefixes;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        prefixes << xfdesktopKey().match(it.key()).captured(1);
    // Keys the pattern did not match captured an empty prefix, and those are dropped here.
    prefixes.removeAll(QString());
    if (prefixes.isEmpty())
        return std::nullopt;
    // Sorting makes the lexically first prefix decide, so workspace0 is read before workspace1.
    std::sort(prefixes.begin(), prefixes.end());
    const QString prefix = prefixes.front();
    const QString image = values.value(prefix + QStringLiteral("/last-image")).toString();
    // A missing image-style counts as 1, so a last-image on its own is taken as shown. Style 0
    // falls through to the colours even when a last-image is still set.
    if (values.value(prefix + QStringLiteral("/image-style"), 1).toInt() != 0 && !image.isEmpty())
        return BackgroundFill{BackgroundFill::Kind::image, {}, image};
    const auto colorOf = [&](const char *key) -> std::optional<QString> {
        const QVariantList rgba = values.value(prefix + QLatin1String(key)).toList();
        if (rgba.size() < 3)
            return std::nullopt;
        // Turns the fractions back into upper-case "#RRGGBB" and ignores alpha: {1.0, 0.0, 0.0,
        // 1.0} gives "#FF0000". A list with fewer than three parts gives none.
        return QColor::fromRgbF(float(rgba[0].toDouble()), float(rgba[1].toDouble()), float(rgba[2].toDouble())).name().toUpper();
    };
    const auto first = colorOf("/rgba1");
    if (!first)
        return std::nullopt;
    BackgroundFill fill{BackgroundFill::Kind::color, *first, {}};
    // 0 one colour, 1 a horizontal gradient, 2 a vertical one, 3 transparent (nothing to tell).
    const int style = values.value(prefix + QStringLiteral("/color-style"), 0).toInt();
    if (style == 3)
        return std::nullopt;
    if (style == 1 || style == 2) {
        // A gradient with no readable rgba2 runs from the first colour into itself, which shows as
        // flat.
        fill.color2 = colorOf("/rgba2").value_or(fill.color);
        fill.vertical = style == 2;
    }
    return fill;
}

// pcmanfm

namespace {
// Both keys live in the file's [*] group; read collects only these two.
const QString wallpaperKey = QStringLiteral("wallpaper");
const QString modeKey = QStringLiteral("wallpaper_mode");
} // namespace

// saveTimeoutMs bounds how long write waits for pcmanfm to save its profile file.
PcmanfmBackgroundHost::PcmanfmBackgroundHost(const QString &configHome, const QString &profile, int saveTimeoutMs)
    : m_configHome(configHome)
    , m_profile(profile)
    , m_saveTimeoutMs(saveTimeoutMs)
{
}

QString PcmanfmBackgroundHost::configFile() const
{
    // For example, profile "default" gives "<configHome>/pcmanfm/default/desktop-items-0.conf".
    return m_configHome + QStringLiteral("/pcmanfm/") + m_profile + QStringLiteral("/desktop-items-0.conf");
}

std::optional<QVariantMap> PcmanfmBackgroundHost::read(QString &error)
{
    QVariantMap values;
    // Read where a link leads (a configuration kept elsewhere), but only a regular file.
    const RegularFile::Content content = RegularFile::read(configFile(), 4 * 1024 * 1024, RegularFile::Links::followed);
    // A missing file is not an error: read returns an empty map.
    if (content.missing())
        return values; // the desktop's defaults, nothing of the user's yet
    if (!content.bytes) {
        error = content.reason;
        return std::nullopt;
    }
    bool inMain = false;
    const QStringList lines = QString::fromUtf8(*content.bytes).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Any group header ends or starts the [*] group, so keys from other groups are skipped.
        // The key is trimmed; the value is everything after the first '=', kept untrimmed.
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line.trimmed() == QLatin1String("[*]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMain || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key == wallpaperKey || key == modeKey)
            values.insert(key, line.mid(equals + 1));
    }
    return values;
}

std::optional<QString> PcmanfmBackgroundHost::write(const QVariantMap &values)
{
    // An invalid or empty value turns into no argument at all, since toString of an invalid value
    // is empty. Such a key is therefore not reset.
    QStringList arguments{QStringLiteral("--profile"), m_profile};
    // The desktop forgets no setting through its command line: one it did not hold stays.
    const QString wallpaper = values.value(wallpaperKey).toString();
    if (!wallpaper.isEmpty())
        arguments << QStringLiteral("--set-wallpaper=") + wallpaper;
    const QString mode = values.value(modeKey).toString();
    if (!mode.isEmpty())
        arguments << QStringLiteral("--wallpaper-mode=") + mode;
    // Neither key carried a value, so only "--profile <name>" remains; pcmanfm is not run.
    if (arguments.size() == 2)
        return std::nullopt;
    const ToolResult result = runTool(QStringLiteral("pcmanfm"), arguments);
    if (!result.ok)
        return result.error;
    // The desktop saves its profile a moment after it took the command: until then its file
    // still names the picture before. Done once the file says so, so that what is read next is
    // what the desktop shows (never an earlier picture of ours taken for the user's).
    const auto saved = [&](const QVariantMap &now) {
        // Only the values that were actually passed are awaited. Keys sent empty are not compared.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (!it.value().toString().isEmpty() && now.value(it.key()).toString() != it.value().toString())
                return false;
        }
        return true;
    };
    // Polls the file every 20 ms until it holds what was sent or the deadline passes. This blocks
    // the calling thread for up to m_saveTimeoutMs plus one read. A failed read counts as not
    // saved yet.
    QDeadlineTimer deadline(m_saveTimeoutMs);
    for (;;) {
        QString error;
        if (const auto now = read(error); now && saved(*now))
            return std::nullopt;
        if (deadline.hasExpired())
            return QStringLiteral("pcmanfm took the wallpaper but did not save it in %1").arg(configFile());
        QThread::msleep(20);
    }
}

QVariantMap PcmanfmBackgroundHost::cueValues(const BackgroundFill &fill, const QVariantMap &) const
{
    // The fill's kind and the current settings are ignored. A colour cue goes through its plain
    // picture in fill.image, because this host shows only pictures.
    return {{wallpaperKey, fill.image}, {modeKey, QStringLiteral("stretch")}};
}

std::optional<BackgroundFill> PcmanfmBackgroundHost::shownBy(const QVariantMap &values) const
{
    // A desktop in colour mode keeps its colour elsewhere: nothing this host reads.
    const QString image = values.value(wallpaperKey).toString();
    // Mode "color" means the picture is not shown, so none is returned even when a wallpaper is
    // named.
    if (image.isEmpty() || values.value(modeKey).toString() == QLatin1String("color"))
        return std::nullopt;
    return BackgroundFill{BackgroundFill::Kind::image, {}, image};
}

// GSettings

namespace {

QStringList backgroundKeys(const QString &schema)
{
    // MATE's schema names its picture by file name; the others name it by picture-uri and
    // picture-uri-dark. read keeps only these keys, so only these are ever written back.
    if (schema == QLatin1String("org.mate.background"))
        return {QStringLiteral("picture-filename"), QStringLiteral("picture-options"), QStringLiteral("primary-color"),
                QStringLiteral("secondary-color"), QStringLiteral("color-shading-type")};
    return {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark"), QStringLiteral("picture-options"),
            QStringLiteral("primary-color"), QStringLiteral("secondary-color"), QStringLiteral("color-shading-type")};
}

} // namespace

GSettingsBackgroundHost::GSettingsBackgroundHost(const QString &schema)
    : m_schema(schema)
{
}

std::optional<QVariantMap> GSettingsBackgroundHost::read(QString &error)
{
    // The whole schema in one run: "schema key value" a line.
    const auto result = gsettings::run({QStringLiteral("list-recursively"), m_schema});
    if (!result.ok) {
        error = result.error;
        return std::nullopt;
    }
    const QStringList keys = backgroundKeys(m_schema);
    QVariantMap values;
    // Each line looks like "org.gnome.desktop.background picture-options 'zoom'". The key is the
    // second word, and the value is the rest in gsettings' text form, quotes included. Lines of
    // other schemas, such as child schemas, are skipped by checking the first word.
    for (const QString &line : result.output.split(QLatin1Char('\n'))) {
        const qsizetype keyStart = line.indexOf(QLatin1Char(' '));
        const qsizetype valueStart = line.indexOf(QLatin1Char(' '), keyStart + 1);
        if (keyStart < 0 || valueStart < 0 || line.left(keyStart) != m_schema)
            continue;
        const QString key = line.mid(keyStart + 1, valueStart - keyStart - 1);
        if (keys.contains(key))
            values.insert(key, line.mid(valueStart + 1));
    }
    return values;
}

std::optional<QStringList> GSettingsBackgroundHost::choices(const QString &key) const
{
    // "enum" and then one accepted value a line; "type s" and the others take any value.
    const auto result = gsettings::run({QStringLiteral("range"), m_schema, key});
    // A failed run or a key that is not an enum gives none, which write and cueValues treat as
    // taking any value. The choices come back in text form, such as "'none'", matching how values
    // are written.
    if (!result.ok)
        return std::nullopt;
    QStringList lines = result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst().trimmed() != QLatin1String("enum"))
        return std::nullopt;
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// Three steps: every valid value is checked against its range (one gsettings run per key), the
// settings are read as a snapshot, and then each key is set or reset in map order. An invalid
// value means reset.
std::optional<QString> GSettingsBackgroundHost::write(const QVariantMap &values)
{
    if (values.isEmpty())
        return std::nullopt;
    // A value outside its key's range is refused before anything is written.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        const auto accepted = choices(it.key());
        if (accepted && !accepted->contains(it.value().toString()))
            return it.key() + QStringLiteral(": ") + it.value().toString() + QStringLiteral(" is outside the key's range");
    }
    QString error;
    const auto before = read(error);
    if (!before)
        return error;
    QStringList written;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto result = it.value().isValid()
            ? gsettings::run({QStringLiteral("set"), m_schema, it.key(), it.value().toString()})
            : gsettings::run({QStringLiteral("reset"), m_schema, it.key()});
        if (!result.ok) {
            // All of the change or none of it: what was written already goes back.
            for (const QString &key : written) {
                // A key the snapshot did not hold is reset rather than set.
                if (before->contains(key))
                    gsettings::run({QStringLiteral("set"), m_schema, key, before->value(key).toString()});
                else
                    gsettings::run({QStringLiteral("reset"), m_schema, key});
            }
            return it.key() + QStringLiteral(": ") + result.error;
        }
        written << it.key();
    }
    return std::nullopt;
}

QVariantMap GSettingsBackgroundHost::cueValues(const BackgroundFill &fill, const QVariantMap &current) const
{
    QVariantMap values;
    // Only keys the current settings hold are written, so picture-uri is never written on MATE and
    // picture-filename never elsewhere.
    const auto put = [&](const QString &key, const QString &value) {
        if (current.contains(key))
            values.insert(key, value);
    };
    const QString options = QStringLiteral("picture-options");
    const auto accepted = choices(options);
    const auto accepts = [&](const QString &value) { return !accepted || accepted->contains(value); };
    const auto showPicture = [&](const QString &image) {
        const QString uri = gsettings::quoted(QUrl::fromLocalFile(image).toString(QUrl::FullyEncoded));
        put(QStringLiteral("picture-uri"), uri);
        put(QStringLiteral("picture-uri-dark"), uri);
        put(QStringLiteral("picture-filename"), gsettings::quoted(image));
        put(options, QStringLiteral("'stretched'"));
    };
    if (fill.kind == BackgroundFill::Kind::color) {
        put(QStringLiteral("primary-color"), gsettings::quoted(fill.color));
        put(QStringLiteral("color-shading-type"), QStringLiteral("'solid'"));
        // A colour cue prefers picture-options 'none'. Without that choice, MATE's empty
        // picture-filename is used. Failing both, the colour's plain picture is shown.
        if (accepts(QStringLiteral("'none'"))) {
            put(options, QStringLiteral("'none'"));
        } else if (current.contains(QStringLiteral("picture-filename"))) {
            // A schema without 'none' (MATE's) shows its colour where no picture is named.
            put(QStringLiteral("picture-filename"), QStringLiteral("''"));
        } else if (!fill.image.isEmpty()) {
            showPicture(fill.image);
        }
    } else {
        showPicture(fill.image);
    }
    // 'stretched' or 'none' is dropped when the schema's enum lacks it, which leaves the user's
    // option as it was.
    if (values.contains(options) && !accepts(values.value(options).toString()))
        values.remove(options);
    return values;
}

std::optional<BackgroundFill> GSettingsBackgroundHost::shownBy(const QVariantMap &values) const
{
    const auto text = [&](const char *key) { return gsettings::unquoted(values.value(QLatin1String(key)).toString()); };
    // A picture named that is not there shows the colours instead (MATE names Debian's
    // background picture by default, whether its package is installed or not).
    if (text("picture-options") != QStringLiteral("none")) {
        // An option that is missing or anything other than none lets a picture count. Only a file:
        // URI of an existing file counts; picture-uri-dark is not consulted.
        if (const auto uri = text("picture-uri"); uri && QUrl(*uri).isLocalFile() && QFileInfo::exists(QUrl(*uri).toLocalFile()))
            return BackgroundFill{BackgroundFill::Kind::image, {}, QUrl(*uri).toLocalFile()};
        if (const auto file = text("picture-filename"); file && !file->isEmpty() && QFileInfo::exists(*file))
            return BackgroundFill{BackgroundFill::Kind::image, {}, *file};
    }
    const auto color = text("primary-color");
    if (!color || !QColor(*color).isValid())
        return std::nullopt;
    // For example, "'#3465a4'" unquoted gives "#3465A4".
    BackgroundFill fill{BackgroundFill::Kind::color, QColor(*color).name().toUpper(), {}};
    // The primary colour at the top (or the left), running into the secondary one.
    const auto shading = text("color-shading-type");
    // A gradient needs a shading type that is present and not "solid" and a valid secondary
    // colour. Only a type starting with "vertical" is vertical; every other type is taken as
    // horizontal.
    if (const auto second = text("secondary-color");
        shading && second && QColor(*second).isValid() && *shading != QLatin1String("solid")) {
        fill.color2 = QColor(*second).name().toUpper();
        fill.vertical = shading->startsWith(QLatin1String("vertical")); // MATE: vertical-gradient
    }
    return fill;
}

// The session's host

namespace {

bool plasmaShellRuns()
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // False when the session bus has no interface, as when no session bus is reachable.
    return bus && bus->isServiceRegistered(QStringLiteral("org.kde.plasmashell")).value();
}

} // namespace

// A new host is built on each call. The running xfdesktop or pcmanfm process takes precedence over
// the session's name, and pcmanfm takes the profile the process was started with.
std::shared_ptr<BackgroundHost> findBackgroundHost()
{
    if (const auto desktop = runningDesktopHost()) {
        if (desktop->name == QLatin1String("xfdesktop"))
            return std::make_shared<XfdesktopBackgroundHost>();
        if (desktop->name == QLatin1String("pcmanfm"))
            return std::make_shared<PcmanfmBackgroundHost>(configHome(), desktop->profile);
    }
    // XDG_CURRENT_DESKTOP is a colon-separated list compared in upper case, so "X-Cinnamon:GNOME"
    // matches Cinnamon before GNOME.
    const QStringList session = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper().split(QLatin1Char(':'));
    if (session.contains(QLatin1String("X-CINNAMON")) || session.contains(QLatin1String("CINNAMON")))
        return std::make_shared<GSettingsBackgroundHost>(QStringLiteral("org.cinnamon.desktop.background"));
    if (session.contains(QLatin1String("MATE")))
        return std::make_shared<GSettingsBackgroundHost>(QStringLiteral("org.mate.background"));
    if (session.contains(QLatin1String("GNOME")))
        return std::make_shared<GSettingsBackgroundHost>(QStringLiteral("org.gnome.desktop.background"));
    if (session.contains(QLatin1String("KDE")) && plasmaShellRuns())
        return std::make_shared<PlasmaBackgroundHost>();
    return nullptr;
}

bool desktopIconWindowRuns()
{
    // True for a running xfdesktop or pcmanfm, or for a Plasma shell on the session bus.
    return runningDesktopHost().has_value() || plasmaShellRuns();
}

} // namespace quorvane
