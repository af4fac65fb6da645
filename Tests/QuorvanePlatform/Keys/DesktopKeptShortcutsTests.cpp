#include "Keys/DesktopKeptShortcuts.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::keptshortcuts;

TEST(DesktopKeptShortcuts, GSettingsAcceleratorsAndSwayBindings)
{
    EXPECT_EQ(fromGtkAccelerator("<Alt>F2"), (KeptShortcut{Qt::AltModifier, "F2"}));
    EXPECT_EQ(fromGtkAccelerator("<Control><Alt>Down")->text(), "Ctrl+Alt+Down");
    EXPECT_EQ(fromGtkAccelerator("<Primary><Mod4>a")->text(), "Ctrl+Super+A");
    EXPECT_EQ(fromGtkAccelerator("<Super>space")->text(), "Super+Space");
    EXPECT_FALSE(fromGtkAccelerator(""));
    EXPECT_FALSE(fromGtkAccelerator("disabled"));
    EXPECT_FALSE(fromGtkAccelerator("<Hyperactive>x")); // no modifier of that name

    const auto bound = fromSwayConfiguration(QStringLiteral("set $mod Mod4\n"
                                                            "set $mode Mod1\n"
                                                            "# bindsym $mod+x commented out\n"
                                                            "bindsym $mod+Shift+q kill\n"
                                                            "  bindsym --release --to-code $mode+d exec menu\n"
                                                            "bindsym Ctrl+Alt+Left workspace prev\n"
                                                            "bindcode 133 nop\n"
                                                            "bindsym\n"));
    std::vector<QString> texts;
    for (const KeptShortcut &shortcut : bound)
        texts.push_back(shortcut.text());
    EXPECT_EQ(texts, (std::vector<QString>{"Shift+Super+Q", "Alt+D", "Ctrl+Alt+Left"}));
}
