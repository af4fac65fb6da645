#pragma once

#include "HotKeySpec.h"
#include "Keys/DesktopKeptShortcuts.h"
#include "Keys/ForeignKeyGrab.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace quorvane {

// The control a shortcut is recorded in: a click starts recording, a key with at least one of
// shift, control, option (Alt) and command (Meta) becomes the shortcut, Delete alone clears it,
// Escape gives up; losing the focus ends recording too, and so does another program's shortcut
// taking the keys (a window manager's), which the field then says: told so by the X server, or
// seen as modifiers held and let go (or the focus lost) with no key between them while the
// desktop keeps a combination of those modifiers for itself.
class KeyRecorderView : public QWidget {
    Q_OBJECT

public:
    using OnChange = std::function<void(std::optional<HotKeySpec>)>;

    explicit KeyRecorderView(QWidget *parent = nullptr);
    ~KeyRecorderView() override;

    // Told true when a recorder of the process starts listening and false when the last one
    // stops (or goes away listening): the application lets go of its global hot keys meanwhile,
    // so that a shortcut that is already one reaches the recorder. One observer for the process.
    static void setListeningObserver(std::function<void(bool listening)> observer);
    // Where the desktop's own shortcuts are read each time a recording starts (the session's
    // lists by default).
    static void setKeptShortcuts(std::shared_ptr<DesktopKeptShortcuts> source);

    // The shortcut shown (none: the empty prompt); the owner pushes the stored one back after
    // every change it accepts or refuses.
    void setSpec(std::optional<HotKeySpec> spec);
    std::optional<HotKeySpec> spec() const { return m_spec; }
    // Told of every recorded or cleared shortcut; replaces the previous callback.
    void setOnChange(OnChange onChange) { m_onChange = std::move(onChange); }
    bool isRecording() const { return m_recording; }
    // The text drawn: while recording "Press keys…", or the modifiers held so far ("Ctrl+Alt+…");
    // "Used by the desktop" after another program's shortcut took the keys being recorded (until
    // the next recording or shortcut shown); "Record…" without a shortcut, else the shortcut's
    // text.
    QString text() const;
    // What sounds when a key without modifiers is refused; QApplication::beep by default.
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

    // 110 × 22, wider when the text needs it.
    static constexpr int narrowestWidth = 110;
    static constexpr int fieldHeight = 22;
    static constexpr int textMargin = 8;
    QSize sizeHint() const override { return size(); }

    // The virtual key code of a pressed key: from the X11 keycode through the key-code table,
    // else (no native code, as off screen) from Qt's key; none for a key outside both.
    static std::optional<std::uint32_t> virtualKeyCode(const QKeyEvent &event);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Fits the width to the text and redraws.
    void showText();
    void stopRecording();
    void setRecording(bool recording);
    // The recording of that number lost its keys: told after the focus may have gone already.
    void keysTaken(int recording);
    // Modifiers held and let go with no key between them: when the desktop keeps combinations of
    // exactly those modifiers, they took the keys, and the field says which.
    void chordEnded(std::uint32_t modifiers);

    std::optional<HotKeySpec> m_spec;
    OnChange m_onChange;
    bool m_recording = false;
    // Another program's key grab took the keys while recording (X11 tells so).
    bool m_taken = false;
    int m_recordings = 0;
    std::unique_ptr<ForeignKeyGrab> m_foreignGrab;
    // The modifiers held while recording (HotKeySpec bits), all those held together since none
    // was, and whether a key came while they were.
    std::uint32_t m_held = 0;
    std::uint32_t m_chord = 0;
    bool m_keyInChord = false;
    // The desktop's own combinations, as read when this recording started.
    std::vector<KeptShortcut> m_kept;
    std::function<void()> m_beep;
};

} // namespace quorvane
