/*
 * Implements a click-to-record shortcut field. A click starts recording, held modifiers show as
 * they are pressed, and the first non-modifier key pressed with at least one modifier becomes the
 * HotKeySpec, which is reported through m_onChange. Escape cancels, Delete without modifiers
 * clears, and any other key without modifiers beeps. While recording, the field also watches for
 * keys the desktop takes: either a foreign grab's callback or a modifier-only chord matching a
 * kept shortcut ends the recording with "Used by the desktop". Module state counts the listening
 * recorders across all fields and holds the shared observer and kept-shortcuts source.
 */
#include "Triggers/KeyRecorder.h"

#include "Keys/KeyCodeTable.h"
#include "Shared/Style.h"
#include "Triggers/KeyNames.h"
#include "Work/HostWork.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

// These are compared with codes from keycodes::virtualKeyCode or fromQtKey, both of which use the
// same code space.
constexpr std::uint32_t escapeKey = 53;
constexpr std::uint32_t deleteKey = 51;

// Qt's keys by their US ANSI position; the shifted marks sit on the key that types them.
std::optional<std::uint32_t> fromQtKey(int key, bool keypad)
{
    // Used only for events without a native scan code. Keypad events search the keypad table
    // first: Key_5 gives 87 with the keypad flag and 23 without it. Keypad keys missing from that
    // table fall back to the main table.
    struct Entry {
        int key;
        std::uint32_t code;
    };
    static const Entry keypadKeys[] = {
        {Qt::Key_0, 82},
        {Qt::Key_1, 83},
        {Qt::Key_2, 84},
        {Qt::Key_3, 85},
        {Qt::Key_4, 86},
        {Qt::Key_5, 87},
        {Qt::Key_6, 88},
        {Qt::Key_7, 89},
        {Qt::Key_8, 91},
        {Qt::Key_9, 92},
        {Qt::Key_Period, 65},
        {Qt::Key_Asterisk, 67},
        {Qt::Key_Plus, 69},
        {Qt::Key_Slash, 75},
        {Qt::Key_Enter, 76},
        {Qt::Key_Minus, 78},
        {Qt::Key_Equal, 81},
    };
    // Several Qt keys share one code because a shifted mark maps to the key it sits on. Key_Exclam
    // and Key_1 both give 18, so Shift with "!" records the same as Shift with 1.
    static const Entry keys[] = {
        {Qt::Key_A, 0},
        {Qt::Key_S, 1},
        {Qt::Key_D, 2},
        {Qt::Key_F, 3},
        {Qt::Key_H, 4},
        {Qt::Key_G, 5},
        {Qt::Key_Z, 6},
        {Qt::Key_X, 7},
        {Qt::Key_C, 8},
        {Qt::Key_V, 9},
        {Qt::Key_B, 11},
        {Qt::Key_Q, 12},
        {Qt::Key_W, 13},
        {Qt::Key_E, 14},
        {Qt::Key_R, 15},
        {Qt::Key_Y, 16},
        {Qt::Key_T, 17},
        {Qt::Key_O, 31},
        {Qt::Key_U, 32},
        {Qt::Key_I, 34},
        {Qt::Key_P, 35},
        {Qt::Key_L, 37},
        {Qt::Key_J, 38},
        {Qt::Key_K, 40},
        {Qt::Key_N, 45},
        {Qt::Key_M, 46},
        {Qt::Key_1, 18},
        {Qt::Key_Exclam, 18},
        {Qt::Key_2, 19},
        {Qt::Key_At, 19},
        {Qt::Key_3, 20},
        {Qt::Key_NumberSign, 20},
        {Qt::Key_4, 21},
        {Qt::Key_Dollar, 21},
        {Qt::Key_5, 23},
        {Qt::Key_Percent, 23},
        {Qt::Key_6, 22},
        {Qt::Key_AsciiCircum, 22},
        {Qt::Key_7, 26},
        {Qt::Key_Ampersand, 26},
        {Qt::Key_8, 28},
        {Qt::Key_Asterisk, 28},
        {Qt::Key_9, 25},
        {Qt::Key_ParenLeft, 25},
        {Qt::Key_0, 29},
        {Qt::Key_ParenRight, 29},
        {Qt::Key_Equal, 24},
        {Qt::Key_Plus, 24},
        {Qt::Key_Minus, 27},
        {Qt::Key_Underscore, 27},
        {Qt::Key_BracketRight, 30},
        {Qt::Key_BraceRight, 30},
        {Qt::Key_BracketLeft, 33},
        {Qt::Key_BraceLeft, 33},
        {Qt::Key_Apostrophe, 39},
        {Qt::Key_QuoteDbl, 39},
        {Qt::Key_Semicolon, 41},
        {Qt::Key_Colon, 41},
        {Qt::Key_Backslash, 42},
        {Qt::Key_Bar, 42},
        {Qt::Key_Comma, 43},
        {Qt::Key_Less, 43},
        {Qt::Key_Slash, 44},
        {Qt::Key_Question, 44},
        {Qt::Key_Period, 47},
        {Qt::Key_Greater, 47},
        {Qt::Key_QuoteLeft, 50},
        {Qt::Key_AsciiTilde, 50},
        {Qt::Key_section, 10},
        {Qt::Key_Return, 36},
        {Qt::Key_Enter, 36},
        {Qt::Key_Tab, 48},
        {Qt::Key_Backtab, 48},
        {Qt::Key_Space, 49},
        {Qt::Key_Backspace, 51},
        {Qt::Key_Escape, 53},
        {Qt::Key_Delete, 117},
        {Qt::Key_Insert, 114},
        {Qt::Key_Help, 114},
        {Qt::Key_Home, 115},
        {Qt::Key_End, 119},
        {Qt::Key_PageUp, 116},
        {Qt::Key_PageDown, 121},
        {Qt::Key_Left, 123},
        {Qt::Key_Right, 124},
        {Qt::Key_Down, 125},
        {Qt::Key_Up, 126},
        {Qt::Key_F1, 122},
        {Qt::Key_F2, 120},
        {Qt::Key_F3, 99},
        {Qt::Key_F4, 118},
        {Qt::Key_F5, 96},
        {Qt::Key_F6, 97},
        {Qt::Key_F7, 98},
        {Qt::Key_F8, 100},
        {Qt::Key_F9, 101},
        {Qt::Key_F10, 109},
        {Qt::Key_F11, 103},
        {Qt::Key_F12, 111},
        {Qt::Key_F13, 105},
        {Qt::Key_F14, 107},
        {Qt::Key_F15, 113},
    };
    if (keypad) {
        for (const Entry &entry : keypadKeys) {
            if (entry.key == key)
                return entry.code;
        }
    }
    for (const Entry &entry : keys) {
        if (entry.key == key)
            return entry.code;
    }
    return std::nullopt;
}

// Lock keys count as modifiers too, so pressing Caps Lock while recording neither records nor
// beeps. modifierOfKey gives them no bit.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

std::uint32_t modifierMask(Qt::KeyboardModifiers modifiers)
{
    // Qt's Alt maps to option and Meta to command. Any other flag, including KeypadModifier, is
    // dropped, so the mask only ever holds these four bits.
    std::uint32_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= HotKeySpec::shift;
    if (modifiers & Qt::ControlModifier)
        mask |= HotKeySpec::control;
    if (modifiers & Qt::AltModifier)
        mask |= HotKeySpec::option;
    if (modifiers & Qt::MetaModifier)
        mask |= HotKeySpec::command;
    return mask;
}

// The modifier bit a modifier key itself stands for; 0 for the lock keys and the rest.
std::uint32_t modifierOfKey(int key)
{
    // Needed because a modifier's own press or release event may or may not already include its
    // bit in event->modifiers().
    switch (key) {
    case Qt::Key_Shift:
        return HotKeySpec::shift;
    case Qt::Key_Control:
        return HotKeySpec::control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return HotKeySpec::option;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return HotKeySpec::command;
    default:
        return 0;
    }
}

// The recorders listening now, and who is told when that starts and ends.
int listeningRecorders = 0;
std::function<void(bool)> &listeningObserver()
{
    // A function-local static, created on first use and shared by every recorder. It is told true
    // when the first recorder starts listening and false when the last one stops.
    static std::function<void(bool)> observer;
    return observer;
}

std::shared_ptr<DesktopKeptShortcuts> &keptShortcuts()
{
    // Defaults to the session's source. setKeptShortcuts replaces it for every recorder, and a
    // null source skips the read.
    static std::shared_ptr<DesktopKeptShortcuts> source = makeSessionKeptShortcuts();
    return source;
}

Qt::KeyboardModifiers qtModifiers(std::uint32_t mask)
{
    // The inverse of modifierMask, so a chord's mask can be compared with a kept shortcut's Qt
    // modifiers.
    Qt::KeyboardModifiers modifiers;
    if (mask & HotKeySpec::shift)
        modifiers |= Qt::ShiftModifier;
    if (mask & HotKeySpec::control)
        modifiers |= Qt::ControlModifier;
    if (mask & HotKeySpec::option)
        modifiers |= Qt::AltModifier;
    if (mask & HotKeySpec::command)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

// The face the text is drawn in: the platform font's size, a little heavier.
QFont textFont(QFont font)
{
    font.setWeight(QFont::Medium);
    return font;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

KeyRecorderView::KeyRecorderView(QWidget *parent)
    : QWidget(parent)
    , m_beep([] { QApplication::beep(); })
{
    setFocusPolicy(Qt::StrongFocus);
    // The size policy is fixed because showText sets the field's size itself.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showText();
}

KeyRecorderView::~KeyRecorderView()
{
    // Ending a recording here keeps listeningRecorders and the observer in step and drops the
    // foreign grab watcher.
    setRecording(false);
}

void KeyRecorderView::setListeningObserver(std::function<void(bool listening)> observer)
{
    listeningObserver() = std::move(observer);
}

void KeyRecorderView::setKeptShortcuts(std::shared_ptr<DesktopKeptShortcuts> source)
{
    keptShortcuts() = std::move(source);
}

void KeyRecorderView::setRecording(bool recording)
{
    // A call with the state already set does nothing. This keeps listeningRecorders balanced: each
    // start adds one and only the stop that follows takes it away.
    if (recording == m_recording)
        return;
    m_recording = recording;
    m_held = 0;
    m_chord = 0;
    m_keyInChord = false;
    if (recording) {
        m_taken = false;
        // Numbers the sessions. Callbacks capture this number and act only while it still matches,
        // so late results from an earlier session are dropped.
        ++m_recordings;
        setToolTip(QString());
        // Read while the user reaches for the keys, off the event loop.
        m_kept.clear();
        if (std::shared_ptr<DesktopKeptShortcuts> source = keptShortcuts()) {
            auto kept = std::make_shared<std::vector<KeptShortcut>>();
            // kept is shared between both closures. The second closure stores the result in the
            // view only if the view still exists and no newer recording has started.
            HostWork::post([source, kept] { *kept = source->read(); },
                           [weak = QPointer<KeyRecorderView>(this), recording = m_recordings, kept] {
                               if (weak && weak->m_recordings == recording)
                                   weak->m_kept = std::move(*kept);
                           });
        }
        // The keys of a window manager's or a desktop's own shortcut never reach the field:
        // the X server takes the focus from its window for that program's grab instead.
        m_foreignGrab = std::make_unique<ForeignKeyGrab>(
            window()->winId(), [weak = QPointer<KeyRecorderView>(this), recording = m_recordings] {
                // keysTaken checks the session number again, so a late notice from an earlier
                // session does nothing.
                if (weak)
                    weak->keysTaken(recording);
            });
    } else {
        m_foreignGrab.reset();
    }
    // The observer hears only the edges: true when the count reaches 1 on a start, false when it
    // reaches 0 on a stop. A second field starting while one is already recording triggers
    // nothing.
    listeningRecorders += recording ? 1 : -1;
    // Copied: the observer may replace itself.
    const std::function<void(bool)> observer = listeningObserver();
    if (observer && listeningRecorders == (recording ? 1 : 0))
        observer(recording);
}

void KeyRecorderView::keysTaken(int recording)
{
    // Acts only once per session. A repeated notice, or one for an older session, is ignored.
    if (recording != m_recordings || m_taken)
        return;
    if (m_recording)
        stopRecording();
    // Set after stopping, because only starting a recording clears m_taken; stopping leaves it as
    // it is.
    m_taken = true;
    setToolTip(tr("The desktop or its window manager acts on those keys before Quorvane sees them: "
                  "choose another combination."));
    showText();
}

void KeyRecorderView::chordEnded(std::uint32_t modifiers)
{
    QStringList said;
    for (const KeptShortcut &kept : m_kept) {
        // Only kept shortcuts whose modifiers equal the chord's exactly are collected, each text
        // once. Ctrl alone does not match a kept Ctrl+Alt.
        if (kept.modifiers == qtModifiers(modifiers) && !said.contains(kept.text()))
            said << kept.text();
    }
    // With no match the chord was just modifiers pressed and released, and recording goes on.
    if (said.isEmpty())
        return;
    if (m_recording)
        stopRecording();
    m_taken = true;
    constexpr int named = 4;
    // At most four are named. With six matches, the first four are joined the way the locale lists
    // items, followed by "…".
    const QString list = said.size() > named ? QLocale().createSeparatedList(said.mid(0, named)) + QStringLiteral("…")
                                             : QLocale().createSeparatedList(said);
    setToolTip(tr("The desktop keeps %1 for itself and acts on it before Quorvane sees it: choose another "
                  "combination.")
                   .arg(list));
    showText();
}

void KeyRecorderView::showText()
{
    // Shortcuts spelt out ("Ctrl+Alt+Shift+Super+Page Down") and translated texts can outgrow
    // the usual width, and a larger font the usual height: the field grows to show its whole text.
    const QFontMetrics metrics(textFont(font()));
    // For example, text 200 px wide asks for 200 + 2·textMargin but never less than
    // narrowestWidth. The height is the line height plus 6, at least fieldHeight.
    const int needed = metrics.horizontalAdvance(text()) + 2 * textMargin;
    setFixedSize(std::max(narrowestWidth, needed), std::max(fieldHeight, metrics.height() + 6));
    update();
}

void KeyRecorderView::setSpec(std::optional<HotKeySpec> spec)
{
    m_spec = spec;
    // A new spec ends the "used by the desktop" state. The tooltip is only cleared when that state
    // was set.
    if (std::exchange(m_taken, false))
        setToolTip(QString());
    showText();
}

QString KeyRecorderView::text() const
{
    // The order of precedence is: recording (the held modifiers with "…", or the prompt), then the
    // taken notice, then the empty prompt, then the shortcut itself.
    if (m_recording)
        return m_held ? modifierGlyphs(m_held) + QStringLiteral("…") : tr("Press keys…");
    if (m_taken)
        return tr("Used by the desktop");
    if (!m_spec)
        return tr("Record…");
    return shortcutText(*m_spec);
}

std::optional<std::uint32_t> KeyRecorderView::virtualKeyCode(const QKeyEvent &event)
{
    // A native scan code is preferred. Only events without one fall back to Qt's key value, which
    // varies with layout and Shift.
    if (event.nativeScanCode() != 0)
        return keycodes::virtualKeyCode(event.nativeScanCode());
    return fromQtKey(event.key(), event.modifiers() & Qt::KeypadModifier);
}

bool KeyRecorderView::event(QEvent *event)
{
    // While recording, every key is the recorder's: the window's shortcuts (Escape closing a
    // sheet, Return pressing its default button, the main menu's keys) must not take it first.
    if (m_recording && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // A font the user sets (or the window's) sizes the field anew.
    if (event->type() == QEvent::FontChange)
        showText();
    return QWidget::event(event);
}

void KeyRecorderView::mousePressEvent(QMouseEvent *event)
{
    // Focus comes first so the key events that follow reach this field.
    setFocus(Qt::MouseFocusReason);
    setRecording(true);
    showText();
    event->accept();
}

void KeyRecorderView::keyPressEvent(QKeyEvent *event)
{
    if (!m_recording) {
        // When not recording, keys go to the base class, which leaves them to the parent and to
        // focus handling.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Shift, control and the others arrive as keys of their own: they only hold for the next,
    // and show while held.
    if (isModifierKey(event->key())) {
        // Whether a modifier's own event already counts it differs between platforms.
        if (m_held == 0) {
            // A press while nothing is held starts a new chord, and later modifier presses add to
            // it.
            m_chord = 0;
            m_keyInChord = false;
        }
        // Pressing Control while Shift is held gives shift|control, whether or not the event's
        // modifiers already include control.
        m_held = modifierMask(event->modifiers()) | modifierOfKey(event->key());
        m_chord |= m_held;
        showText();
        return;
    }
    // Any non-modifier key, even a refused one, marks the chord, so releasing the modifiers
    // afterwards is not checked against kept shortcuts.
    m_keyInChord = true;
    const std::optional<std::uint32_t> code = virtualKeyCode(*event);
    // Tested before the mask, so Escape cancels with any modifiers and can never be recorded.
    if (code == escapeKey) {
        stopRecording();
        return;
    }
    const std::uint32_t mask = modifierMask(event->modifiers());
    if (code == deleteKey && mask == 0) {
        // Only Delete without modifiers clears the shortcut, and m_onChange hears nullopt.
        m_spec.reset();
        showText();
        if (m_onChange)
            m_onChange(std::nullopt);
        stopRecording();
        return;
    }
    // A key without modifiers, or one that no stored shortcut can name, is refused.
    if (mask == 0 || !code) {
        if (m_beep)
            m_beep();
        return;
    }
    // For example, Ctrl+Alt with D gives a spec of D's code and control|option. It is shown and
    // reported before recording stops.
    m_spec = HotKeySpec{*code, mask};
    showText();
    if (m_onChange)
        m_onChange(m_spec);
    stopRecording();
}

void KeyRecorderView::keyReleaseEvent(QKeyEvent *event)
{
    // Releases while not recording, and releases of non-modifier keys, go to the base class.
    if (!m_recording || !isModifierKey(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // The released key's bit is removed because the event may still report it. Releasing Shift
    // while Control stays held leaves control.
    m_held = modifierMask(event->modifiers()) & ~modifierOfKey(event->key());
    showText();
    // A chord ends when the last modifier is up, something was held, and no other key was pressed.
    // Super pressed and released alone is therefore checked against the kept shortcuts.
    if (m_held == 0 && m_chord != 0 && !m_keyInChord)
        chordEnded(std::exchange(m_chord, 0));
}

void KeyRecorderView::stopRecording()
{
    setRecording(false);
    showText();
    // Dropping focus means focusOutEvent finds recording already over and reports no chord.
    clearFocus();
}

void KeyRecorderView::focusOutEvent(QFocusEvent *event)
{
    // A desktop's shortcut that opens something of its own takes the focus with the keys.
    const std::uint32_t chord = m_recording && m_held && !m_keyInChord ? m_chord : 0;
    setRecording(false);
    if (chord)
        chordEnded(chord);
    showText();
    QWidget::focusOutEvent(event);
}

void KeyRecorderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colors = palette();
    // Inset one pixel so the 2-pixel pen used while recording stays inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(shape, 5, 5);
    const QColor accent = colors.color(QPalette::Highlight);
    // While recording, the fill is the highlight colour at 15% opacity; otherwise it is the base
    // colour.
    painter.fillPath(path, m_recording ? withAlpha(accent, 0.15) : colors.color(QPalette::Base));
    // Its edge stands 3:1 against the window, and so does the accent's while recording.
    const QColor window = colors.color(QPalette::Window);
    const QColor ink = colors.color(QPalette::WindowText);
    painter.setPen(m_recording ? QPen(Style::readableOn(accent, ink, {window}, 3.0), 2)
                               : QPen(Style::edgeColor(colors), 1));
    painter.drawPath(path);

    painter.setFont(textFont(font()));
    // The prompts in the secondary text colour, which reads at 4.5:1 on the field.
    if (m_recording || !m_spec)
        painter.setPen(colors.color(QPalette::PlaceholderText));
    else
        painter.setPen(colors.color(QPalette::Text));
    // Centred in the inset rectangle in the same font showText measured, so the text fits the
    // width set there.
    painter.drawText(shape, Qt::AlignCenter, text());
}

} // namespace quorvane
