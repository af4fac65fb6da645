/*
 * Checks how key codes and modifier masks become text. keyName gives fixed names to special keys,
 * the layout's characters upper-cased to other keys, and "Key" plus the number when neither
 * applies. modifierGlyphs and shortcutText join modifier names with plus signs in one fixed order.
 * shortcutKeys builds the modifier and keysym list that a panel takes. Tests without the fixture
 * expect US-layout names; the fixture installs a scripted layout in SetUp and removes it again in
 * TearDown.
 */
#include "Keys/KeyLayout.h"
#include "Triggers/KeyNames.h"

#include <gtest/gtest.h>

#include <map>

using namespace quorvane;

namespace {

// A layout that types what the test says and nothing else.
struct ScriptedLayout final : KeyLayout {
    // Each test fills this table before calling keyName; a code missing from it yields nullopt,
    // like a key that types nothing.
    std::map<std::uint32_t, QString> keys;
    std::optional<QString> characters(std::uint32_t virtualKey) const override
    {
        const auto found = keys.find(virtualKey);
        return found == keys.end() ? std::nullopt : std::optional<QString>(found->second);
    }
};

struct KeyNamesWithLayout : ::testing::Test {
    ScriptedLayout layout;
    void SetUp() override { useKeyLayout(&layout); }
    // Putting null back matters because the other tests expect US-layout names, not those scripted
    // here.
    void TearDown() override { useKeyLayout(nullptr); }
};

} // namespace

TEST(KeyNames, SpecialKeysHaveFixedNamesOthersComeFromTheUsLayout)
{
    const std::pair<std::uint32_t, QString> table[] = {
        {49, "Space"},
        {36, "Return"},
        {48, "Tab"},
        {53, "Esc"},
        {51, "Backspace"},
        {117, "Delete"},
        {123, "Left"},
        {124, "Right"},
        {126, "Up"},
        {125, "Down"},
        {115, "Home"},
        {119, "End"},
        {116, "Page Up"},
        {121, "Page Down"},
        {122, "F1"},
        {120, "F2"},
        {99, "F3"},
        {118, "F4"},
        {96, "F5"},
        {97, "F6"},
        {98, "F7"},
        {100, "F8"},
        {101, "F9"},
        {109, "F10"},
        {103, "F11"},
        {111, "F12"},
    };
    // Streaming the code lets a failing row name itself.
    for (const auto &[code, name] : table)
        EXPECT_EQ(keyName(code), name) << code;
    // Codes outside the fixed table fall through to the US layout, where 0 gives A and 41 gives ;.
    // Codes it types nothing for, up to the largest 32-bit value, read as "Key" and the decimal
    // number.
    EXPECT_EQ(keyName(0), "A");
    EXPECT_EQ(keyName(2), "D");
    EXPECT_EQ(keyName(41), ";");
    EXPECT_EQ(keyName(105), "Key 105"); // F13 types nothing
    EXPECT_EQ(keyName(200), "Key 200");
    EXPECT_EQ(keyName(4294967295u), "Key 4294967295");
}

TEST(KeyNames, ModifierNamesInCtrlAltShiftSuperOrderJoinedByPlus)
{
    EXPECT_EQ(modifierGlyphs(0), "");
    // The order is always Ctrl, Alt, Shift, Super, each followed by a plus, whatever order the
    // flags are or-ed in, so command | control still gives Ctrl first.
    EXPECT_EQ(modifierGlyphs(0x1E0000), "Ctrl+Alt+Shift+Super+");
    EXPECT_EQ(modifierGlyphs(0x120000), "Shift+Super+");
    EXPECT_EQ(modifierGlyphs(HotKeySpec::command | HotKeySpec::control), "Ctrl+Super+");
    EXPECT_EQ(modifierGlyphs(HotKeySpec::shift | 0x10000), "Shift+"); // caps lock shows nothing
    // shortcutText appends keyName to the modifier text: code 2 gives D and 19 gives 2 from the US
    // layout, while 51 keeps its fixed name Backspace.
    EXPECT_EQ(shortcutText({2, HotKeySpec::control | HotKeySpec::option}), "Ctrl+Alt+D");
    EXPECT_EQ(shortcutText({19, HotKeySpec::option | HotKeySpec::shift}), "Alt+Shift+2");
    EXPECT_EQ(shortcutText({2, HotKeySpec::command}), "Super+D");
    EXPECT_EQ(shortcutText({51, HotKeySpec::command}), "Super+Backspace");
}

TEST_F(KeyNamesWithLayout, NamesFollowTheLayoutInUseUpperCased)
{
    // Lower-case characters come back upper-cased, and ß even expands to SS. A carriage return and
    // an empty string both fall back to the numbered name.
    layout.keys = {{0, "q"}, {12, "a"}, {41, "ö"}, {49, "x"}, {76, "\r"}, {33, ""}, {7, "ß"}};
    EXPECT_EQ(keyName(0), "Q");
    EXPECT_EQ(keyName(12), "A");
    EXPECT_EQ(keyName(41), "Ö");
    EXPECT_EQ(keyName(7), "SS");
    EXPECT_EQ(keyName(49), "Space");  // the fixed name wins on any layout
    EXPECT_EQ(keyName(76), "Key 76"); // a control character is no name
    EXPECT_EQ(keyName(33), "Key 33"); // a dead key types nothing yet
    EXPECT_EQ(keyName(1), "Key 1");

    // The layout types z for this code, yet printableKeyName still returns nothing, so codes this
    // large are turned away whatever the layout gives.
    layout.keys = {{65536 + 0, "z"}};
    EXPECT_FALSE(printableKeyName(65536));
}

// What a panel's column of keys takes: the modifiers' names, then the X keysym of the key the
// layout in use has at that place; nothing for a key no keysym names.
TEST_F(KeyNamesWithLayout, PanelKeysAreKeysymsOfTheLayoutInUse)
{
    // Characters become X keysym spellings (ö to odiaeresis, comma to comma, € to EuroSign), and
    // digits stand as themselves.
    layout.keys = {{0, "q"}, {41, "ö"}, {43, ","}, {20, "3"}, {76, "\r"}, {33, ""}, {7, "€"}};
    const std::uint32_t all = HotKeySpec::control | HotKeySpec::option | HotKeySpec::shift | HotKeySpec::command;
    // The modifiers read Control rather than Ctrl here, and come before the key in the order
    // Control, Alt, Shift, Super.
    EXPECT_EQ(shortcutKeys({0, all}), (QStringList{"Control", "Alt", "Shift", "Super", "q"}));
    EXPECT_EQ(shortcutKeys({41, HotKeySpec::option}), (QStringList{"Alt", "odiaeresis"}));
    EXPECT_EQ(shortcutKeys({43, HotKeySpec::control}), (QStringList{"Control", "comma"}));
    EXPECT_EQ(shortcutKeys({20, HotKeySpec::control | HotKeySpec::option}), (QStringList{"Control", "Alt", "3"}));
    // Keys with fixed names use keysym spellings such as F9, Page_Up and Escape, not the display
    // names.
    EXPECT_EQ(shortcutKeys({101, HotKeySpec::shift}), (QStringList{"Shift", "F9"}));
    EXPECT_EQ(shortcutKeys({116, HotKeySpec::control}), (QStringList{"Control", "Page_Up"}));
    EXPECT_EQ(shortcutKeys({53, 0}), QStringList{"Escape"});
    EXPECT_EQ(shortcutKeys({7, HotKeySpec::option}), (QStringList{"Alt", "EuroSign"}));
    // A control character, a dead key, an absent key and a code past the range each give an empty
    // list, modifiers included, so no partial shortcut is produced.
    for (std::uint32_t code : {76u, 33u, 1u, 70000u})
        EXPECT_TRUE(shortcutKeys({code, HotKeySpec::control}).isEmpty()) << code;
}
