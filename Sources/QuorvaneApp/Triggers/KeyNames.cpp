/*
 * Turns stored virtual key codes and modifier masks into the names a shortcut shows. A fixed table
 * covers the non-printing keys, and the key layout in use gives the text of every other key; that
 * is the US layout until useKeyLayout names another. shortcutText joins the modifier and key names
 * for display, while shortcutKeys gives the same shortcut as keysym names. The layout pointer is
 * module state that every call reads and that is not owned here.
 */
#include "Triggers/KeyNames.h"

#include "Keys/GtkAccelerator.h"
#include "Keys/KeyLayout.h"

#include <array>

namespace quorvane {

namespace {

// Each row ties one code to both its shown name and its keysym, so keyName and shortcutKeys agree
// on which keys are special.
struct SpecialKey {
    std::uint32_t code;
    const char16_t *name;
    const char *keysym; // the X keysym's name, as panels take keys
};

// The names Linux desktops give these keys in shortcuts.
constexpr std::array<SpecialKey, 26> specialKeys{{
    {49, u"Space", "space"},
    {36, u"Return", "Return"},
    {48, u"Tab", "Tab"},
    {53, u"Esc", "Escape"},
    {51, u"Backspace", "BackSpace"},
    {117, u"Delete", "Delete"},
    {123, u"Left", "Left"},
    {124, u"Right", "Right"},
    {126, u"Up", "Up"},
    {125, u"Down", "Down"},
    {115, u"Home", "Home"},
    {119, u"End", "End"},
    {116, u"Page Up", "Page_Up"},
    {121, u"Page Down", "Page_Down"},
    {122, u"F1", "F1"},
    {120, u"F2", "F2"},
    {99, u"F3", "F3"},
    {118, u"F4", "F4"},
    {96, u"F5", "F5"},
    {97, u"F6", "F6"},
    {98, u"F7", "F7"},
    {100, u"F8", "F8"},
    {101, u"F9", "F9"},
    {109, u"F10", "F10"},
    {103, u"F11", "F11"},
    {111, u"F12", "F12"},
}};

// Not owned: a layout passed to useKeyLayout must outlive its use here. Null means the built-in US
// layout.
const KeyLayout *currentLayout = nullptr;

const KeyLayout &layout()
{
    // Built on first use, so a layout exists even when none was ever set.
    static const UsKeyLayout us;
    return currentLayout ? *currentLayout : us;
}

} // namespace

QString modifierGlyphs(std::uint32_t mask)
{
    QString out;
    if (mask & HotKeySpec::control)
        out += QStringLiteral("Ctrl+");
    if (mask & HotKeySpec::option)
        out += QStringLiteral("Alt+");
    if (mask & HotKeySpec::shift)
        out += QStringLiteral("Shift+");
    if (mask & HotKeySpec::command)
        out += QStringLiteral("Super+");
    return out;
}

QString keyName(std::uint32_t keyCode)
{
    // Fixed names take precedence over the layout, so the space key shows as "Space" and not as
    // the blank character it types.
    for (const SpecialKey &key : specialKeys) {
        if (key.code == keyCode)
            return QString::fromUtf16(key.name);
    }
    if (auto printable = printableKeyName(keyCode))
        return *printable;
    // A code that is neither special nor types text shows its number. For example, a code of 200
    // that types nothing gives "Key 200".
    return QStringLiteral("Key %1").arg(keyCode);
}

std::optional<QString> printableKeyName(std::uint32_t keyCode)
{
    // Recorded codes are 16-bit; a larger stored one names no key of any layout.
    if (keyCode > 0xFFFF)
        return std::nullopt;
    // Asked without modifiers. No text or empty text means the key types nothing.
    const std::optional<QString> text = layout().characters(keyCode);
    if (!text || text->isEmpty())
        return std::nullopt;
    // Control characters (a keypad Enter's carriage return) are no name to show.
    for (const QChar c : *text) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    // Upper-cased, so a letter key shows as "D" rather than "d".
    return text->toUpper();
}

QString shortcutText(const HotKeySpec &spec)
{
    return modifierGlyphs(spec.modifiers) + keyName(spec.keyCode);
}

QStringList shortcutKeys(const HotKeySpec &spec)
{
    std::optional<QString> key;
    // Special keys take the keysym name from the table, not from the layout's text.
    for (const SpecialKey &special : specialKeys) {
        if (special.code == spec.keyCode)
            key = QString::fromLatin1(special.keysym);
    }
    // The key the name shows: one that types text (a keypad Enter's carriage return is none).
    if (!key && printableKeyName(spec.keyCode))
        key = gtkaccel::keysymName(*layout().characters(spec.keyCode));
    // A key that is neither special nor types text has no keysym, so the whole shortcut is dropped
    // rather than listed without its key.
    if (!key)
        return {};
    QStringList keys;
    // Modifiers come in the fixed order Control, Alt, Shift, Super, the same as modifierGlyphs,
    // with the key last. Control|shift with a letter key gives Control, Shift, then the keysym of
    // the layout's un-upper-cased character.
    if (spec.modifiers & HotKeySpec::control)
        keys << QStringLiteral("Control");
    if (spec.modifiers & HotKeySpec::option)
        keys << QStringLiteral("Alt");
    if (spec.modifiers & HotKeySpec::shift)
        keys << QStringLiteral("Shift");
    if (spec.modifiers & HotKeySpec::command)
        keys << QStringLiteral("Super");
    keys << *key;
    return keys;
}

void useKeyLayout(const KeyLayout *layout)
{
    currentLayout = layout;
}

} // namespace quorvane
