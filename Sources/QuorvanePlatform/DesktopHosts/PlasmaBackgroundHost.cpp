/*
 * Reads and writes Plasma's desktop wallpapers by sending scripts to the shell's evaluateScript
 * method over the session bus, or to an evaluator given instead. Each desktop's settings are
 * flattened to "<id>/plugin", "<id>/Image" and "<id>/Color". write builds one script that changes
 * each desktop by its id; before that, desktops about to show a picture package are switched to
 * the colour plugin in a script of their own. shownBy turns the settings into what the first
 * desktop shows, resolving a wallpaper package folder to one of its pictures. Look supplies the
 * session's data folders, whether its colour scheme is dark, and the screen's size for that
 * choice.
 */
#include "DesktopHosts/PlasmaBackgroundHost.h"

#include "DesktopHosts/DesktopHostProcess.h"
#include "RegularFile.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

namespace quorvane {

namespace {

const QString imagePlugin = QStringLiteral("org.kde.image");
const QString colorPlugin = QStringLiteral("org.kde.color");
// The package the picture plugin shows while it names none.
const QString defaultPackage = QStringLiteral("Next");

// A text as a script's string literal.
QString literal(const QString &text)
{
    // JSON-encodes a one-element array and strips the brackets. This leaves a quoted string with
    // quotes and backslashes escaped, so the text cannot end the script's literal early: a"b
    // becomes "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

std::optional<QString> busEvaluate(const QString &script, QString &error)
{
    // Blocks for up to five seconds. On success the reply's first argument is what the script
    // printed; on failure error takes the reply's message, or its name when the message is empty.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        return std::nullopt;
    }
    return reply.arguments().value(0).toString();
}

// "<id>/<key>": the containment's id and the key.
std::pair<QString, QString> split(const QString &name)
{
    // For example, "12/Image" splits into {"12", "Image"}.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return {name.left(slash), name.mid(slash + 1)};
}

} // namespace

// A null evaluator means the session bus. Without a look, shownBy works out Look::ofSession on
// each call.
PlasmaBackgroundHost::PlasmaBackgroundHost(Evaluate evaluate, std::optional<Look> look)
    : m_evaluate(evaluate ? std::move(evaluate) : Evaluate(busEvaluate))
    , m_look(std::move(look))
{
}

// Wallpaper packages

std::optional<QString> PlasmaWallpaperPackage::picture(const QString &folder, bool dark, QSize screen)
{
    // A variant without pictures is no variant: the light one serves then.
    for (const QString &variant : dark ? QStringList{QStringLiteral("images_dark"), QStringLiteral("images")}
                                       : QStringList{QStringLiteral("images")}) {
        const QDir images(QDir::cleanPath(folder) + QStringLiteral("/contents/") + variant);
        // Files come sorted by name, and a tie in score keeps the earlier one. Files whose format
        // QImageReader cannot tell are skipped.
        const QFileInfoList files = images.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        std::optional<QString> best;
        qint64 bestScore = 0;
        static const QRegularExpression sized(QStringLiteral("^(\\d+)x(\\d+)\\."));
        for (const QFileInfo &file : files) {
            const QRegularExpressionMatch match = sized.match(file.fileName());
            if (QImageReader::imageFormat(file.filePath()).isEmpty())
                continue;
            // The smallest picture that covers the screen, else the largest there is.
            const qint64 w = match.hasMatch() ? match.captured(1).toLongLong() : 1;
            const qint64 h = match.hasMatch() ? match.captured(2).toLongLong() : 1;
            const bool covers = screen.isEmpty() || (w >= screen.width() && h >= screen.height());
            // A picture that covers the screen scores 2^50 minus its area, so the smallest
            // covering picture wins and any covering picture beats one that does not cover. A file
            // whose name has no "WxH." prefix counts as 1x1. On a 1920x1080 screen, 1920x1080.png
            // beats 3840x2160.png, and with no covering picture 1280x720.png beats 800x600.png. An
            // empty screen size makes every picture cover.
            const qint64 score = covers ? (qint64(1) << 50) - w * h : w * h;
            if (!best || score > bestScore) {
                best = file.filePath();
                bestScore = score;
            }
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

std::optional<QString> PlasmaWallpaperPackage::find(const QString &name, const QStringList &dataFolders)
{
    // Data folders are searched in the order given, so a package in the data home wins over the
    // system's.
    for (const QString &data : dataFolders) {
        const QString folder = data + QStringLiteral("/wallpapers/") + name;
        if (QFileInfo(folder + QStringLiteral("/contents")).isDir())
            return folder;
    }
    return std::nullopt;
}

bool PlasmaWallpaperPackage::darkScheme(const QString &kdeglobals)
{
    // Capped at 1 MiB.
    const auto text = RegularFile::read(kdeglobals, 1024 * 1024, RegularFile::Links::followed).bytes;
    if (!text)
        return false; // Plasma's default scheme is light
    QString group;
    QString scheme;
    for (const QString &raw : QString::fromUtf8(*text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
        } else if (group == QLatin1String("[Colors:Window]") && line.startsWith(QLatin1String("BackgroundNormal="))) {
            const QStringList rgb = line.mid(17).split(QLatin1Char(','));
            // The Window background colour decides as soon as it is found: a grey under 192 is
            // dark. "BackgroundNormal=32,35,38" gives qGray 34, which is dark.
            if (rgb.size() >= 3)
                return qGray(rgb[0].trimmed().toInt(), rgb[1].trimmed().toInt(), rgb[2].trimmed().toInt()) < 192;
        } else if (group == QLatin1String("[General]") && line.startsWith(QLatin1String("ColorScheme="))) {
            scheme = line.mid(12);
        }
    }
    // Without that colour, the scheme's name decides: "BreezeDark" contains "dark" and counts as
    // dark.
    return scheme.contains(QLatin1String("dark"), Qt::CaseInsensitive);
}

PlasmaBackgroundHost::Look PlasmaBackgroundHost::Look::ofSession()
{
    Look look;
    // XDG base directories: the data home comes first, then each folder of XDG_DATA_DIRS, each
    // with its defaults when unset or empty.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    look.dataFolders << dataHome;
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    look.dataFolders << dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    look.dark = PlasmaWallpaperPackage::darkScheme(configHome() + QStringLiteral("/kdeglobals"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        look.screen = screen->size() * screen->devicePixelRatio();
    return look;
}

std::optional<QVariantMap> PlasmaBackgroundHost::read(QString &error)
{
    // One line a desktop: its id, its plugin, the picture plugin's Image, the colour plugin's
    // Color, separated by tabs.
    const QString script = QStringLiteral(
        "desktops().forEach(function (d) {"
        " d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General']; var image = d.readConfig('Image', '');"
        " d.currentConfigGroup = ['Wallpaper', 'org.kde.color', 'General']; var color = d.readConfig('Color', '');"
        " print(d.id + '\\t' + d.wallpaperPlugin + '\\t' + image + '\\t' + color + '\\n'); });");
    const auto printed = m_evaluate(script, error);
    if (!printed)
        return std::nullopt;
    QVariantMap values;
    for (const QString &line : printed->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines with other than four fields or an empty id are skipped.
        if (fields.size() != 4 || fields[0].isEmpty())
            continue;
        values.insert(fields[0] + QStringLiteral("/plugin"), fields[1]);
        values.insert(fields[0] + QStringLiteral("/Image"), fields[2]);
        values.insert(fields[0] + QStringLiteral("/Color"), fields[3]);
    }
    // A script that ran but named no desktop is reported as a failure, not as empty settings.
    if (values.isEmpty()) {
        error = QStringLiteral("the shell names no desktop");
        return std::nullopt;
    }
    return values;
}

// Groups keys by desktop id and skips ids that are not numbers. For each desktop it writes Image
// and Color, then the plugin, then reloads. {"3/plugin": colour plugin} gives " if (d.id == 3) {
// d.wallpaperPlugin = "org.kde.color"; d.reloadConfig(); }".
QString PlasmaBackgroundHost::writeScript(const QVariantMap &values)
{
    QMap<QString, QVariantMap> byDesktop;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto [id, key] = split(it.key());
        byDesktop[id].insert(key, it.value());
    }
    QString script = QStringLiteral("desktops().forEach(function (d) {");
    for (auto it = byDesktop.cbegin(); it != byDesktop.cend(); ++it) {
        bool numeric = false;
        const int id = it.key().toInt(&numeric);
        if (!numeric)
            continue;
        script += QStringLiteral(" if (d.id == %1) {").arg(id);
        const QVariantMap &keys = it.value();
        // The values first, then the plugin that shows them.
        if (keys.contains(QStringLiteral("Image")))
            script += QStringLiteral(" d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
                                     " d.writeConfig('Image', %1);")
                          .arg(literal(keys.value(QStringLiteral("Image")).toString()));
        if (keys.contains(QStringLiteral("Color")))
            script += QStringLiteral(" d.currentConfigGroup = ['Wallpaper', 'org.kde.color', 'General'];"
                                     " d.writeConfig('Color', %1);")
                          .arg(literal(keys.value(QStringLiteral("Color")).toString()));
        if (keys.contains(QStringLiteral("plugin")))
            script += QStringLiteral(" d.wallpaperPlugin = %1;").arg(literal(keys.value(QStringLiteral("plugin")).toString()));
        script += QStringLiteral(" d.reloadConfig(); }");
    }
    return script + QStringLiteral(" });");
}

std::optional<QString> PlasmaBackgroundHost::write(const QVariantMap &values)
{
    if (values.isEmpty())
        return std::nullopt;
    // The picture plugin follows the colour scheme's changes only while it shows a package: a
    // scheme changed under a cue's picture leaves it on the variant before, and a package shown
    // again would keep it (a dark wallpaper on a light desktop) until the shell restarts. A
    // package is therefore shown by a picture plugin started afresh, which takes the scheme as
    // it is now: the desktop shows the colour plugin for a moment first, in a script of its own
    // (within one the shell keeps the plugin it has).
    QVariantMap writing = values;
    QStringList afresh;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto [id, key] = split(it.key());
        // A desktop whose plugin is not among the values is taken to stay on the picture plugin.
        const QString plugin = values.value(id + QStringLiteral("/plugin"), imagePlugin).toString();
        if (key != QLatin1String("Image") || plugin != imagePlugin)
            continue;
        const QString named = it.value().toString();
        const QUrl url = named.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(named) : QUrl(named);
        // An empty Image (the default package) or a local folder (a package) needs the plugin
        // started afresh. The plugin is also named explicitly in the second script.
        if (named.isEmpty() || (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())) {
            afresh << id;
            writing.insert(id + QStringLiteral("/plugin"), imagePlugin);
        }
    }
    QString error;
    if (!afresh.isEmpty()) {
        QVariantMap colour;
        for (const QString &id : afresh)
            colour.insert(id + QStringLiteral("/plugin"), colorPlugin);
        // The colour switch runs as its own script before the main one; if it fails, nothing else
        // is written.
        if (!m_evaluate(writeScript(colour), error))
            return error;
    }
    if (!m_evaluate(writeScript(writing), error))
        return error;
    return std::nullopt;
}

QVariantMap PlasmaBackgroundHost::cueValues(const BackgroundFill &fill, const QVariantMap &current) const
{
    QVariantMap values;
    // Each desktop present in the current settings gets the cue. A colour is written as decimal
    // "R,G,B", so "#FF8000" becomes "255,128,0". A picture is written as a file URL.
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const auto [id, key] = split(it.key());
        if (key != QLatin1String("plugin"))
            continue;
        if (fill.kind == BackgroundFill::Kind::color) {
            const QColor color(fill.color);
            values.insert(id + QStringLiteral("/plugin"), colorPlugin);
            values.insert(id + QStringLiteral("/Color"),
                          QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()));
        } else {
            values.insert(id + QStringLiteral("/plugin"), imagePlugin);
            values.insert(id + QStringLiteral("/Image"), QUrl::fromLocalFile(fill.image).toString());
        }
    }
    return values;
}

std::optional<BackgroundFill> PlasmaBackgroundHost::shownBy(const QVariantMap &values) const
{
    // The first desktop's.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto [id, key] = split(it.key());
        if (key != QLatin1String("plugin"))
            continue;
        const QString plugin = it.value().toString();
        if (plugin == imagePlugin) {
            const QString named = values.value(id + QStringLiteral("/Image")).toString();
            const QUrl url = named.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(named) : QUrl(named);
            const Look look = m_look ? *m_look : Look::ofSession();
            // None named: Plasma's default package.
            const std::optional<QString> file = named.isEmpty() ? PlasmaWallpaperPackage::find(defaultPackage, look.dataFolders)
                : url.isLocalFile()                             ? std::optional<QString>(url.toLocalFile())
                                                                : std::nullopt;
            // A folder is taken as a package and resolved to one of its pictures. Any other local
            // path is returned as it is, without checking that it exists.
            if (file && QFileInfo(*file).isDir()) {
                if (const auto picture = PlasmaWallpaperPackage::picture(*file, look.dark, look.screen))
                    return BackgroundFill{BackgroundFill::Kind::image, {}, *picture};
            } else if (file) {
                return BackgroundFill{BackgroundFill::Kind::image, {}, *file};
            }
        } else if (plugin == colorPlugin) {
            const QStringList rgb = values.value(id + QStringLiteral("/Color")).toString().split(QLatin1Char(','));
            if (rgb.size() >= 3)
                return BackgroundFill{BackgroundFill::Kind::color,
                                      QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()).name().toUpper(),
                                      {}};
        }
        // A plugin other than the picture or colour one, or settings that cannot be resolved,
        // gives none without looking at further desktops.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quorvane
