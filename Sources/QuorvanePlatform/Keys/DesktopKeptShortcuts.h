#pragma once

#include <QString>
#include <Qt>

#include <memory>
#include <optional>
#include <vector>

namespace quorvane {

// A combination the desktop keeps for one of its own shortcuts (its window manager's, its
// shell's): pressed, its key never reaches a window.
struct KeptShortcut {
    Qt::KeyboardModifiers modifiers;
    // The key as the desktop names it, its first letter in capitals ("F2", "Down", "A").
    QString key;

    // "Ctrl+Alt+Down", the way shortcuts are written.
    QString text() const;
    bool operator==(const KeptShortcut &) const = default;
};

// The desktop's own shortcut lists, read where the session keeps them.
class DesktopKeptShortcuts {
public:
    virtual ~DesktopKeptShortcuts() = default;
    // Every combination the session keeps now. Blocking (it may run the desktop's tools): called
    // from the host work's thread.
    virtual std::vector<KeptShortcut> read() = 0;
};

// GNOME's lists in GSettings (the window manager's, the shell's and the media keys') on a GNOME
// session, and the bindsym lines of sway's configuration on a sway session; nothing elsewhere.
std::unique_ptr<DesktopKeptShortcuts> makeSessionKeptShortcuts();

namespace keptshortcuts {

// "<Control><Alt>Down" as GSettings writes it; none for an empty or unreadable one.
std::optional<KeptShortcut> fromGtkAccelerator(const QString &accelerator);
// The bindsym lines of a sway (or i3) configuration, its "set $name value" variables put in.
std::vector<KeptShortcut> fromSwayConfiguration(const QString &text);

} // namespace keptshortcuts

} // namespace quorvane
