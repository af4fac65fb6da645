/*
 * Checks that GSettings accelerator strings and sway configuration text become kept shortcuts,
 * with their modifiers in a fixed order and any binding that cannot be read left out.
 */
#include "Keys/DesktopKeptShortcuts.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::keptshortcuts;

TEST(DesktopKeptShortcuts, GSettingsAcceleratorsAndSwayBindings)
{
    EXPECT_EQ(fromGtkAccelerator("<Alt>F2"), (KeptShortcut{Qt::AltModifier, "F2"}));
    EXPECT_EQ(fromGtkAccelerator("<Primary><Mod4>a")->text(), "Ctrl+Super+A");
    // An empty accelerator, "disabled" and an unknown modifier each give no shortcut.
    EXPECT_FALSE(fromGtkAccelerator("") || fromGtkAccelerator("disabled") || fromGtkAccelerator("<Hyperactive>x"));
    std::vector<QString> texts;
    for (const KeptShortcut &kept : fromSwayConfiguration("set $mod Mod4\nset $mode Mod1\n# bindsym $mod+x\nbindsym $mod+Shift+q kill\n"
                                                          "  bindsym --release --to-code $mode+d exec menu\nbindsym Ctrl+Alt+Left nop\nbindcode 133 nop\nbindsym\n"))
        texts.push_back(kept.text());
    // "$mode+d" gives Alt+D, so $mode is not read as $mod followed by "e"; the comment, bindcode
    // and bare bindsym lines give nothing.
    EXPECT_EQ(texts, (std::vector<QString>{"Shift+Super+Q", "Alt+D", "Ctrl+Alt+Left"}));
}
