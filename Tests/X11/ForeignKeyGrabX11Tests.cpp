#include "Keys/ForeignKeyGrab.h"

#include "X11Support.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

constexpr xcb_keycode_t keyJ = 44;
constexpr std::uint16_t controlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// The window the X server gives the keys to now.
xcb_window_t focusedWindow()
{
    OtherClient asker;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(asker.connection, xcb_get_input_focus(asker.connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : 0;
    std::free(reply);
    return focus;
}

} // namespace

// A combination no program holds reaches the focused window and tells nothing; one that another
// program's grab holds (as a window manager holds its own) takes the keys from the window, which
// is told, once per press, and no more once the watch is over.
TEST(ForeignKeyGrabX11, AnotherProgramsShortcutTakingTheKeysIsTold)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == xcb_window_t(window.winId()); }, 10000));
    int taken = 0;
    {
        ForeignKeyGrab watch(window.winId(), [&] { ++taken; });
        ASSERT_TRUE(run("xdotool", {"key", "ctrl+alt+j"}));
        serveFor(300);
        EXPECT_EQ(taken, 0);

        OtherClient other;
        ASSERT_TRUE(other.grab(keyJ, controlAlt));
        ASSERT_TRUE(run("xdotool", {"key", "ctrl+alt+j"}));
        EXPECT_TRUE(waitUntil([&] { return taken == 1; }, 5000));
        serveFor(300);
        EXPECT_EQ(taken, 1);
        other.ungrab(keyJ, controlAlt);
    }
    OtherClient other;
    ASSERT_TRUE(other.grab(keyJ, controlAlt));
    ASSERT_TRUE(run("xdotool", {"key", "ctrl+alt+j"}));
    serveFor(300);
    EXPECT_EQ(taken, 1);
}
