/*
 * Converts between Qt key combinations and GTK-style accelerator text. accelerator() builds the
 * text from modifier tags and keyName's keysym spelling. normalized() gives a canonical form for
 * comparing two accelerators, and keysymName() maps one typed character to its keysym name through
 * xkbcommon.
 */
#include "Keys/GtkAccelerator.h"

#include <QStringList>

#include <xkbcommon/xkbcommon.h>

#include <utility>

namespace quorvane::gtkaccel {

namespace {

std::optional<QString> keyName(Qt::Key key, bool keypad)
{
    // With the keypad flag, only digits and the listed operators have names; other keypad keys,
    // such as arrows, give none rather than their main-keyboard name.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return QStringLiteral("KP_%1").arg(int(key - Qt::Key_0));
        static const std::pair<Qt::Key, const char *> pad[] = {
            {Qt::Key_Period, "KP_Decimal"},
            {Qt::Key_Asterisk, "KP_Multiply"},
            {Qt::Key_Plus, "KP_Add"},
            {Qt::Key_Slash, "KP_Divide"},
            {Qt::Key_Enter, "KP_Enter"},
            {Qt::Key_Minus, "KP_Subtract"},
            {Qt::Key_Equal, "KP_Equal"},
        };
        for (const auto &[padKey, name] : pad) {
            if (padKey == key)
                return QString::fromLatin1(name);
        }
        return std::nullopt;
    }
    // Qt's letter and digit codes equal their ASCII upper-case characters, so Key_A becomes "a"
    // and Key_7 becomes "7".
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key)).toLower();
    // Qt numbers F1 to F35 consecutively, so Key_F12 gives "F12".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    static const std::pair<Qt::Key, const char *> named[] = {
        {Qt::Key_Equal, "equal"},
        {Qt::Key_Minus, "minus"},
        {Qt::Key_BracketRight, "bracketright"},
        {Qt::Key_BracketLeft, "bracketleft"},
        {Qt::Key_Apostrophe, "apostrophe"},
        {Qt::Key_Semicolon, "semicolon"},
        {Qt::Key_Backslash, "backslash"},
        {Qt::Key_Comma, "comma"},
        {Qt::Key_Slash, "slash"},
        {Qt::Key_Period, "period"},
        {Qt::Key_QuoteLeft, "grave"},
        {Qt::Key_section, "section"},
        {Qt::Key_Space, "space"},
        {Qt::Key_Return, "Return"},
        {Qt::Key_Enter, "KP_Enter"},
        {Qt::Key_Tab, "Tab"},
        {Qt::Key_Backspace, "BackSpace"},
        {Qt::Key_Escape, "Escape"},
        {Qt::Key_Delete, "Delete"},
        {Qt::Key_Insert, "Insert"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "Page_Up"},
        {Qt::Key_PageDown, "Page_Down"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},
    };
    for (const auto &[namedKey, name] : named) {
        if (namedKey == key)
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> accelerator(QKeyCombination combination)
{
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The keypad flag only selects the KP_ names and is never written as a tag; Qt modifiers other
    // than the four below are ignored.
    const auto name = keyName(combination.key(), modifiers.testFlag(Qt::KeypadModifier));
    if (!name)
        return std::nullopt;
    QString text;
    // Tags come out in the fixed order Shift, Control, Alt, Super, so a combination always gives
    // the same text.
    if (modifiers & Qt::ShiftModifier)
        text += QLatin1String("<Shift>");
    if (modifiers & Qt::ControlModifier)
        text += QLatin1String("<Control>");
    if (modifiers & Qt::AltModifier)
        text += QLatin1String("<Alt>");
    if (modifiers & Qt::MetaModifier)
        text += QLatin1String("<Super>");
    return text + *name;
}

QString normalized(const QString &accelerator)
{
    QString rest = accelerator.trimmed();
    if (rest.isEmpty() || rest.compare(QLatin1String("disabled"), Qt::CaseInsensitive) == 0)
        return {};
    QStringList modifiers;
    while (rest.startsWith(QLatin1Char('<'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('>'));
        // An unclosed "<" ends the modifier scan; the rest, "<" included, is kept as the key.
        if (end < 0)
            break;
        QString modifier = rest.mid(1, end - 1).toLower();
        if (modifier == QLatin1String("ctrl") || modifier == QLatin1String("primary") || modifier == QLatin1String("ctl"))
            modifier = QStringLiteral("control");
        else if (modifier == QLatin1String("mod1"))
            modifier = QStringLiteral("alt");
        else if (modifier == QLatin1String("mod4"))
            modifier = QStringLiteral("super");
        // Duplicates are dropped, so "<Ctrl><Control>a" equals "<Control>a".
        if (!modifiers.contains(modifier))
            modifiers << modifier;
        rest = rest.mid(end + 1);
    }
    modifiers.sort();
    // Sorted and lowercased: "<Alt><Primary>Down" and "<Control><Mod1>DOWN" both give
    // "alt+control|down". The bar keeps the modifiers apart from the key.
    return modifiers.join(QLatin1Char('+')) + QLatin1Char('|') + rest.toLower();
}

std::optional<QString> keysymName(const QString &typed)
{
    const QList<uint> points = typed.toUcs4();
    // Exactly one code point is needed; empty text or two characters give none.
    if (points.size() != 1)
        return std::nullopt;
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(points.front());
    // A character with no keysym of its own comes back as a Unicode keysym ("U20AC"): not every
    // toolkit reads those back.
    if (keysym == XKB_KEY_NoSymbol || (keysym & 0xff000000) == 0x01000000)
        return std::nullopt;
    char name[64];
    // A result of zero or less means xkbcommon has no name for the keysym.
    if (xkb_keysym_get_name(keysym, name, sizeof name) <= 0)
        return std::nullopt;
    return QString::fromLatin1(name);
}

} // namespace quorvane::gtkaccel
