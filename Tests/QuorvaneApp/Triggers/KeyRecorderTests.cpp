/*
 * Drives the shortcut-recording field through real and synthetic mouse, key and focus events. A
 * click starts recording; a key with modifiers ends it and reports a spec through the change
 * callback. Escape cancels, Backspace clears, plain keys call the beep hook, and losing focus
 * stops recording. The fixture shows and activates a window so that focus and key delivery work,
 * and it collects every reported value and every beep. Further tests cover sizing to the text,
 * keeping window shortcuts from firing, native-keycode mapping, and spotting the desktop's own
 * modifier combinations.
 */
#include "Triggers/KeyRecorder.h"
#include "Work/HostWork.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct KeyRecorderTest : ::testing::Test {
    QWidget window;
    // The window is the parent, so the view is deleted along with it.
    KeyRecorderView *view = new KeyRecorderView(&window);
    // Every onChange call in order; a nullopt entry is a clear.
    std::vector<std::optional<HotKeySpec>> reported;
    int beeps = 0;

    void SetUp() override
    {
        view->setOnChange([this](std::optional<HotKeySpec> spec) { reported.push_back(spec); });
        view->setBeep([this] { ++beeps; });
        window.show();
        window.activateWindow();
        // Focus and key checks only hold in an active window, so the test stops here if activation
        // never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A left click moves the field into recording; a second click leaves it recording.
    void startRecording() { QTest::mouseClick(view, Qt::LeftButton); }
};

} // namespace

TEST_F(KeyRecorderTest, IdleShowsThePromptOrTheShortcutAndIgnoresKeys)
{
    // The idle field is 110 by 22, and StrongFocus lets it take focus by both Tab and click.
    EXPECT_EQ(view->size(), QSize(110, 22));
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(view->text(), "Record…");
    view->setSpec(HotKeySpec{2, HotKeySpec::control | HotKeySpec::option});
    EXPECT_EQ(view->text(), "Ctrl+Alt+D");
    view->setFocus();
    // A key sent while idle neither reports nor starts recording.
    QTest::keyClick(view, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(view->isRecording());

    startRecording();
    EXPECT_TRUE(view->isRecording());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(view->text(), "Press keys…");
    startRecording(); // a second click keeps recording
    EXPECT_TRUE(view->isRecording());
}

TEST_F(KeyRecorderTest, ALongShortcutWidensTheFieldToShowAllOfIt)
{
    // This mask gives the longest modifier prefix, which together with Page Down makes text wider
    // than the default 110.
    view->setSpec(HotKeySpec{121, 0x1E0000});
    EXPECT_EQ(view->text(), "Ctrl+Alt+Shift+Super+Page Down");
    QFont font = view->font();
    font.setWeight(QFont::Medium);
    // The text is measured at Medium weight, and the field must be wider than that advance.
    EXPECT_GT(view->width(), QFontMetrics(font).horizontalAdvance(view->text()));
    view->setSpec(std::nullopt);
    // Clearing the spec brings the width back to 110; the height only has a floor, since the font
    // can make it taller.
    EXPECT_EQ(view->width(), 110);
    EXPECT_GE(view->height(), 22);
    // A larger font makes the field as tall and as wide as its text then needs.
    QFont larger = view->font();
    larger.setPointSizeF(20);
    view->setFont(larger);
    larger.setWeight(QFont::Medium);
    const QFontMetrics metrics(larger);
    EXPECT_GT(view->height(), metrics.height());
    EXPECT_GT(view->width(), metrics.horizontalAdvance(view->text()));
}

TEST_F(KeyRecorderTest, AKeyWithModifiersBecomesTheShortcut)
{
    startRecording();
    // The modifiers held show as they are pressed and let go, the key's own event counting it or
    // not (as X11 reports the state before the event).
    const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers held) {
        QKeyEvent event(type, key, held);
        QCoreApplication::sendEvent(view, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(view->text(), "Ctrl+…");
    // The Alt press already lists Alt in its state, while the Control press before it listed
    // nothing; the field shows both modifiers either way.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(view->text(), "Ctrl+Alt+…");
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier);
    // Control is dropped even though the state still includes it, so the released key counts over
    // the reported state.
    EXPECT_EQ(view->text(), "Alt+…");
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(view->text(), "Press keys…");
    QTest::keyClick(view, Qt::Key_Shift, Qt::ShiftModifier); // the modifier's own press waits
    EXPECT_TRUE(view->isRecording());
    QTest::keyClick(view, Qt::Key_A, Qt::ShiftModifier);
    ASSERT_EQ(reported.size(), 1u);
    // Code 0 is where A sits, as keyName(0) shows, and Shift alone is enough for a shortcut, so
    // nothing beeps.
    EXPECT_EQ(reported[0], (HotKeySpec{0, HotKeySpec::shift}));
    EXPECT_FALSE(view->isRecording());
    // Finishing gives up focus and shows the recorded shortcut.
    EXPECT_FALSE(view->hasFocus());
    EXPECT_EQ(view->text(), "Shift+A");

    startRecording();
    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl, Alt and Meta held together give the mask 0x1C0000, with L at code 37.
    EXPECT_EQ(reported.back(), (HotKeySpec{37, 0x1C0000}));
    startRecording();
    QTest::keyClick(view, Qt::Key_Backspace, Qt::MetaModifier); // command-delete is a shortcut
    EXPECT_EQ(reported.back(), (HotKeySpec{51, HotKeySpec::command}));
    startRecording();
    QTest::keyClick(view, Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier);
    // Keypad 5 records as code 87 with Control alone; the keypad flag adds no modifier.
    EXPECT_EQ(reported.back(), (HotKeySpec{87, HotKeySpec::control}));
    // None of the modified keys above beeped.
    EXPECT_EQ(beeps, 0);
}

TEST_F(KeyRecorderTest, EscapeGivesUpDeleteClearsAndPlainKeysBeep)
{
    view->setSpec(HotKeySpec{2, HotKeySpec::command});
    startRecording();
    // Escape cancels even with Control held: nothing is reported and the earlier spec stays.
    QTest::keyClick(view, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(view->isRecording());
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(view->spec(), (HotKeySpec{2, HotKeySpec::command}));

    startRecording();
    // An unmodified letter beeps and keeps recording, so the user can try again.
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(view->isRecording());
    // Caps lock is no modifier: the capital it types still beeps.
    QKeyEvent capital(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(view, &capital);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(reported.empty());

    // Plain Backspace clears instead of beeping: it gives one nullopt report, no spec and the idle
    // prompt.
    QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], std::nullopt);
    EXPECT_EQ(view->spec(), std::nullopt);
    EXPECT_FALSE(view->isRecording());
    EXPECT_EQ(view->text(), "Record…");
}

TEST_F(KeyRecorderTest, WhileRecordingTheWindowsShortcutsDoNotTakeTheKeys)
{
    int escapes = 0, quits = 0;
    // Both shortcuts belong to the window, so they fire for keys the focused view does not take.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, [&] { ++escapes; });
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    QObject::connect(quit, &QShortcut::activated, [&] { ++quits; });

    startRecording();
    // Ctrl+Q is recorded as a shortcut instead of quitting.
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(quits, 0);
    startRecording();
    // Escape ends recording, and the window's Escape shortcut does not fire as well.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isRecording());
    EXPECT_EQ(escapes, 0);

    // Not recording: the window's shortcuts work as usual.
    view->setFocus();
    // When idle, the field lets Escape reach the window's shortcut.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

TEST_F(KeyRecorderTest, LosingTheFocusEndsRecording)
{
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    startRecording();
    // Moving the focus away ends recording without a report, unlike completing a shortcut.
    other->setFocus();
    EXPECT_FALSE(view->isRecording());
    EXPECT_TRUE(reported.empty());
}

TEST(KeyRecorderKeys, TheX11KeycodeWinsOverQtsKey)
{
    // Keycode 24 lies where a US board has Q, whatever the layout makes of it.
    QKeyEvent azertyA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 24, 0x61, 0);
    // Qt's Key_A is set aside and the native keycode decides, giving 12.
    EXPECT_EQ(KeyRecorderView::virtualKeyCode(azertyA), 12u);
    QKeyEvent offscreenDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // With no native keycode, as on the offscreen platform, the Qt key is used: Delete gives 117,
    // its code in the key-name table.
    EXPECT_EQ(KeyRecorderView::virtualKeyCode(offscreenDelete), 117u);
    QKeyEvent media(QEvent::KeyPress, Qt::Key_VolumeUp, Qt::NoModifier, 123 + 200, 0, 0);
    // A native keycode the mapping does not cover, here a volume key, yields no code.
    EXPECT_FALSE(KeyRecorderView::virtualKeyCode(media));
}

// Modifiers that come and go (or lose the focus) with no key between them: the desktop's own keys.
TEST_F(KeyRecorderTest, TheDesktopsOwnCombinationIsSaidInTheField)
{
    // Three desktop shortcuts are reported, but only the one whose modifiers match what was held
    // shows up in the tooltip.
    struct Kept final : DesktopKeptShortcuts {
        std::vector<KeptShortcut> read() override { return {{Qt::AltModifier, "F2"}, {Qt::ControlModifier | Qt::AltModifier, "Down"}, {Qt::MetaModifier, "A"}}; }
    };
    KeyRecorderView::setKeptShortcuts(std::make_shared<Kept>());
    // Work handed to HostWork runs at once, so the desktop lookup is finished before the checks.
    HostWork::setInline(true);
    startRecording();
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier); // no combination of Ctrl alone
    QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(view->isRecording());
    QTest::keyPress(view, Qt::Key_Alt, Qt::AltModifier); // Alt+F2, whose F2 never came
    QTest::keyRelease(view, Qt::Key_Alt, Qt::NoModifier);
    // Releasing Alt with nothing pressed in between matches Alt+F2, whose modifiers are exactly
    // Alt, so recording ends with the notice.
    EXPECT_FALSE(view->isRecording());
    EXPECT_EQ(view->text(), "Used by the desktop");
    // The tooltip names only the matching combination, not every one the desktop keeps.
    EXPECT_TRUE(view->toolTip().contains("Alt+F2") && !view->toolTip().contains("Down")) << view->toolTip().toStdString();
    startRecording();
    QTest::keyPress(view, Qt::Key_Meta, Qt::MetaModifier); // Super+A: the overview takes the focus
    // Losing focus with Meta held also counts as the desktop's combination.
    view->clearFocus();
    EXPECT_TRUE(view->text() == "Used by the desktop" && view->toolTip().contains("Super+A"));
    startRecording();
    QTest::keyClick(view, Qt::Key_1, Qt::AltModifier); // a key that arrives is recorded as ever
    EXPECT_EQ(view->text(), "Alt+1");
    // Both global settings are put back so later tests get normal scheduling and the session's own
    // reader.
    HostWork::setInline(false);
    KeyRecorderView::setKeptShortcuts(makeSessionKeptShortcuts());
}
