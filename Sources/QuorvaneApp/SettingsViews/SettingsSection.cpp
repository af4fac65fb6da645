/*
 * Maps each settings section to a stored name, a translatable title and an icon symbol, all kept
 * in one table that info indexes by the section's integer value. title translates its text at call
 * time, while rawValue and symbol hand the table's strings back as Latin-1. settingsSectionFromRaw
 * turns a stored name back into its section.
 */
#include "SettingsViews/SettingsSection.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

// The titles are marked for the template here and translated when shown.
struct SectionInfo {
    const char *raw;
    const char *title;
    const char *symbol;
};

// Row order has to follow the enum's integer values, since info picks a row by casting the section
// to int.
constexpr SectionInfo infos[] = {
    {"general", QT_TRANSLATE_NOOP("SettingsSection", "General"), "gearshape"},
    {"workspaces", QT_TRANSLATE_NOOP("SettingsSection", "Desktops"), "square.grid.2x2"},
    {"pinnedFolders", QT_TRANSLATE_NOOP("SettingsSection", "Pinned items"), "pin"},
    {"organisation", QT_TRANSLATE_NOOP("SettingsSection", "Organize"), "tray.and.arrow.down"},
    {"appearance", QT_TRANSLATE_NOOP("SettingsSection", "Appearance"), "paintpalette"},
    {"floatingDock", QT_TRANSLATE_NOOP("SettingsSection", "Floating dock"), "menubar.dock.rectangle"},
    {"shortcuts", QT_TRANSLATE_NOOP("SettingsSection", "Shortcuts"), "command"},
    {"advanced", QT_TRANSLATE_NOOP("SettingsSection", "Advanced"), "slider.horizontal.3"},
    {"experimental", QT_TRANSLATE_NOOP("SettingsSection", "Experimental"), "testtube.2"},
};

const SectionInfo &info(SettingsSection section) { return infos[static_cast<int>(section)]; }

} // namespace

QString rawValue(SettingsSection section) { return QString::fromLatin1(info(section).raw); }
// QT_TRANSLATE_NOOP left the English text in the table, so the translation is looked up here under
// the same "SettingsSection" context.
QString title(SettingsSection section) { return QCoreApplication::translate("SettingsSection", info(section).title); }
QString symbol(SettingsSection section) { return QString::fromLatin1(info(section).symbol); }

// Tries each section of allSettingsSections in turn, matching case-sensitively; a name that
// matches none gives nullopt.
std::optional<SettingsSection> settingsSectionFromRaw(const QString &raw)
{
    for (SettingsSection section : allSettingsSections) {
        if (rawValue(section) == raw)
            return section;
    }
    return std::nullopt;
}

} // namespace quorvane
