/*
 * Collects the key combinations the desktop reserves for itself, each as a KeptShortcut.
 * SessionKeptShortcuts::read picks its sources from the session's environment: on GNOME, every
 * accelerator array of the listed schemas read through gsettings; on sway, the first sway
 * configuration found. Both can add to the one list. The two parsers share modifierNamed and
 * capitalised, so both sources give the same modifier flags and key spelling for text() to write
 * out.
 */
#include "Keys/DesktopKeptShortcuts.h"

#include "RegularFile.h"
#include "Session/GSettingsAccess.h"
#include "Session/GSettingsTool.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace quorvane {

namespace {

// Only the first character is upper-cased: "down" becomes "Down", while "F2" and "Page_Up" stay as
// they are, and an empty key is returned as is.
QString capitalised(const QString &key)
{
    return key.isEmpty() ? key : key.left(1).toUpper() + key.mid(1);
}

// A modifier's name in an accelerator or a binding; none for a word that is no modifier.
std::optional<Qt::KeyboardModifier> modifierNamed(const QString &word)
{
    // Compared lowercased, and several aliases share one flag: super, mod4, meta and hyper all
    // give MetaModifier.
    const QString name = word.toLower();
    if (name == QLatin1String("control") || name == QLatin1String("ctrl") || name == QLatin1String("primary"))
        return Qt::ControlModifier;
    if (name == QLatin1String("alt") || name == QLatin1String("mod1"))
        return Qt::AltModifier;
    if (name == QLatin1String("shift"))
        return Qt::ShiftModifier;
    if (name == QLatin1String("super") || name == QLatin1String("mod4") || name == QLatin1String("meta")
        || name == QLatin1String("hyper"))
        return Qt::MetaModifier;
    return std::nullopt;
}

// GNOME's lists of its own shortcuts, each key an array of accelerators.
const char *const gnomeSchemas[] = {
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.shell.keybindings",
    "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
};

class SessionKeptShortcuts final : public DesktopKeptShortcuts {
public:
    std::vector<KeptShortcut> read() override
    {
        std::vector<KeptShortcut> kept;
        // XDG_CURRENT_DESKTOP may list several desktops separated by colons, so GNOME is looked
        // for among the parts, in any case.
        const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
        if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
            GSettingsToolAccess settings;
            for (const char *schema : gnomeSchemas) {
                if (!GSettingsToolAccess::schemaInstalled(QLatin1String(schema)))
                    continue;
                const auto values = settings.values(QLatin1String(schema));
                // A schema whose values cannot be read adds nothing, and a value that is not a
                // string array yields no accelerators.
                for (const QString &value : values ? *values : QMap<QString, QString>()) {
                    for (const QString &accelerator : gsettings::strings(value).value_or(QStringList())) {
                        if (auto shortcut = keptshortcuts::fromGtkAccelerator(accelerator))
                            kept.push_back(*shortcut);
                    }
                }
            }
        }
        if (qEnvironmentVariableIsSet("SWAYSOCK")) {
            const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            // Candidates in order of precedence; the break below makes the first readable one win,
            // so a user's file hides the system one.
            for (const QString &path : {config + QStringLiteral("/sway/config"), QDir::homePath() + QStringLiteral("/.sway/config"),
                                        QStringLiteral("/etc/sway/config")}) {
                // A user's own configuration may be a link into their dotfiles.
                const RegularFile::Content text = RegularFile::read(path, 1 << 20, RegularFile::Links::followed);
                // A missing or unreadable file, read up to 1 << 20 bytes, leaves bytes empty, and
                // the next candidate is tried.
                if (!text.bytes)
                    continue;
                const auto bound = keptshortcuts::fromSwayConfiguration(QString::fromUtf8(*text.bytes));
                kept.insert(kept.end(), bound.begin(), bound.end());
                break;
            }
        }
        return kept;
    }
};

} // namespace

// Modifiers are written in the fixed order Ctrl, Alt, Shift, Super, whatever order the source
// used: <Alt><Control>Down gives "Ctrl+Alt+Down".
QString KeptShortcut::text() const
{
    QString written;
    if (modifiers & Qt::ControlModifier)
        written += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        written += QStringLiteral("Alt+");
    if (modifiers & Qt::ShiftModifier)
        written += QStringLiteral("Shift+");
    if (modifiers & Qt::MetaModifier)
        written += QStringLiteral("Super+");
    return written + key;
}

std::unique_ptr<DesktopKeptShortcuts> makeSessionKeptShortcuts() { return std::make_unique<SessionKeptShortcuts>(); }

namespace keptshortcuts {

std::optional<KeptShortcut> fromGtkAccelerator(const QString &accelerator)
{
    // Zero or more <name> tags, then one key name without blanks; an empty or blank accelerator
    // does not match and gives none.
    static const QRegularExpression form(QStringLiteral("^((?:<[A-Za-z0-9]+>)*)(\\S+)$"));
    const QRegularExpressionMatch match = form.match(accelerator.trimmed());
    if (!match.hasMatch() || match.captured(2) == QLatin1String("disabled"))
        return std::nullopt;
    KeptShortcut shortcut{{}, capitalised(match.captured(2))};
    static const QRegularExpression modifier(QStringLiteral("<([A-Za-z0-9]+)>"));
    for (const QRegularExpressionMatch &each : modifier.globalMatch(match.captured(1))) {
        // One unknown modifier discards the whole accelerator, so a combination is never kept with
        // fewer modifiers than it has.
        const auto named = modifierNamed(each.captured(1));
        if (!named)
            return std::nullopt;
        shortcut.modifiers |= *named;
    }
    return shortcut;
}

std::vector<KeptShortcut> fromSwayConfiguration(const QString &text)
{
    QMap<QString, QString> variables;
    std::vector<KeptShortcut> kept;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Lines are read in order, so a variable applies only to the lines after its set line.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        // A value of several words is rejoined with single spaces.
        if (words.size() >= 3 && words[0] == QLatin1String("set") && words[1].startsWith(QLatin1Char('$'))) {
            variables.insert(words[1], words.mid(2).join(QLatin1Char(' ')));
            continue;
        }
        if (words.size() < 2 || words[0] != QLatin1String("bindsym"))
            continue;
        // Its flags (--release, --locked, --to-code…) come before the combination.
        qsizetype at = 1;
        while (at < words.size() && words[at].startsWith(QLatin1String("--")))
            ++at;
        if (at >= words.size())
            continue;
        QString combination = words[at];
        // The longest names first, so that $mod does not eat into $modkey.
        QStringList names = variables.keys();
        // Sorted again for each line, because an earlier set line may have added a name. With $mod
        // as Mod4 and $modkey as Mod1, $modkey+Return is replaced first and becomes Mod1+Return.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &name : names)
            combination.replace(name, variables.value(name));
        // The last part is the key and the others are modifiers: Mod4+Shift+q gives key "Q" with
        // Super and Shift.
        const QStringList parts = combination.split(QLatin1Char('+'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        KeptShortcut shortcut{{}, capitalised(parts.last())};
        bool known = true;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const auto named = modifierNamed(parts[i]);
            // A binding with any unrecognised modifier word is dropped rather than kept with fewer
            // modifiers.
            known = known && named.has_value();
            if (named)
                shortcut.modifiers |= *named;
        }
        if (known)
            kept.push_back(shortcut);
    }
    return kept;
}

} // namespace keptshortcuts

} // namespace quorvane
