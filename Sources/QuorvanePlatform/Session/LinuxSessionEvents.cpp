/*
 * Turns logind's wake signal and X root-window property changes into calls to wake and workspace
 * observers. A bus-factory instance does nothing until its first observer; start() then subscribes
 * to PrepareForSleep, selects property changes on the root window, looks up the atoms, begins
 * watching the active window, records the current Space and installs the native event filter. The
 * filter only queues work for the event loop: a new current desktop notifies at once and refreshes
 * the recorded Space, while an active-window or window-state change queues a single comparison
 * against it. The destructor removes the filter and restores the watched window's event mask.
 */
#include "Session/LinuxSessionEvents.h"

#include "Windows/X11Connection.h"
#include "Workspaces/SwayWorkspaces.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstdlib>
#include <optional>
#include <utility>

namespace quorvane {

namespace {

// Adds PropertyChange to what the window already reports to this client (Qt's own selection
// there stays as it is); the selection before, none when the window is gone.
std::optional<std::uint32_t> selectPropertyChanges(xcb_connection_t *c, xcb_window_t window)
{
    // xcb allocates the reply and this function owns it. It is null when the window no longer
    // exists.
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes)
        return std::nullopt;
    const std::uint32_t before = attributes->your_event_mask;
    // A change of the event mask replaces this client's whole selection, so the old bits are kept
    // and PropertyChange is added.
    const std::uint32_t mask = before | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    // The checked request and the wait for its error mean a window destroyed since the query is
    // known to have failed before anyone records it as watched.
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        return std::nullopt;
    }
    return before;
}

// The current Space as the provider describes it (null when it names none) and whether a
// full-screen window covers it: the hot corner's rule and the dock change with either.
QVariant currentSpace(const LinuxSpaceProvider &workspaces)
{
    const auto displays = workspaces.managedDisplaySpaces();
    // No displays gives a null QVariant, and later comparisons in checkSpaceLater use it as a
    // value like any other.
    if (!displays || displays->isEmpty())
        return {};
    // A pair is compared as a whole, so a change of either the Space or the full-screen flag makes
    // it unequal to the one last seen.
    return QVariantList{displays->first().toMap().value(QStringLiteral("Current Space")),
                        workspaces.fullScreenWindowShown()};
}

} // namespace

LinuxSessionEvents::LinuxSessionEvents(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
{
    start(bus);
}

LinuxSessionEvents::LinuxSessionEvents(std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

void LinuxSessionEvents::startWhenObserved()
{
    // The factory is moved out before it is called, so only the first observer starts watching.
    if (m_bus)
        start(std::exchange(m_bus, {})());
}

void LinuxSessionEvents::start(const QDBusConnection &bus)
{
    // Without a connected bus no wake is ever reported, but the X side below still starts.
    if (bus.isConnected()) {
        QDBusConnection(bus).connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                     this, SLOT(prepareForSleep(bool)));
    }
    xcb_connection_t *c = x11::connection();
    const xcb_window_t root = x11::rootWindow();
    const xcb_atom_t atom = x11::atom(QByteArrayLiteral("_NET_CURRENT_DESKTOP"));
    // The optional is tested for presence, so a previous selection of 0 still counts as success.
    if (c && root && atom && selectPropertyChanges(c, root)) {
        // m_root becomes non-zero only here, and the destructor relies on it to know whether the
        // filter was installed.
        m_root = root;
        m_currentDesktopAtom = atom;
        m_activeWindowAtom = x11::atom(QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
        m_stateAtom = x11::atom(QByteArrayLiteral("_NET_WM_STATE"));
        watchActiveWindow();
        // This is the baseline, so the first check reports only a change made after start.
        m_lastSpace = currentSpace(m_workspaces);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

LinuxSessionEvents::~LinuxSessionEvents()
{
    // The application object may already be gone when this object is destroyed late.
    if (m_root && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // The window gets back the mask it had before the watch began. The flush sends the request
    // because nothing else will follow it.
    if (xcb_connection_t *c = m_watched ? x11::connection() : nullptr) {
        xcb_change_window_attributes(c, m_watched, XCB_CW_EVENT_MASK, &m_watchedMask);
        xcb_flush(c);
    }
}

void LinuxSessionEvents::watchActiveWindow()
{
    xcb_connection_t *c = x11::connection();
    const auto active = m_workspaces.activeWindow();
    // No active window maps to 0, and 0 matches an idle m_watched, so nothing happens.
    const std::uint32_t window = active ? std::uint32_t(*active) : 0;
    if (!c || window == m_watched)
        return;
    // The window that was active reports to this client what it did before; a window that is
    // gone refuses quietly.
    if (m_watched)
        xcb_change_window_attributes(c, m_watched, XCB_CW_EVENT_MASK, &m_watchedMask);
    // Cleared before the new selection, so a refused window leaves nothing watched.
    m_watched = 0;
    if (const auto before = window ? selectPropertyChanges(c, window) : std::nullopt) {
        m_watched = window;
        m_watchedMask = *before;
    }
    // The restore request above is unchecked and would otherwise stay in the output buffer.
    xcb_flush(c);
}

void LinuxSessionEvents::checkSpaceLater()
{
    // Many property events before the loop comes back lead to one check.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QPointer<LinuxSessionEvents> weak(this);
    QMetaObject::invokeMethod(
        this, [weak] {
            if (!weak)
                return;
            weak->m_checkQueued = false;
            // The active window may have changed, so the watch moves to the new one before the
            // Space is read.
            weak->watchActiveWindow();
            const QVariant space = currentSpace(weak->m_workspaces);
            // On the same workspace, when the active window turns full screen, [space, false]
            // becomes [space, true], the two differ, and observers are told.
            if (space == weak->m_lastSpace)
                return;
            weak->m_lastSpace = space;
            notify(weak->m_workspace);
        },
        Qt::QueuedConnection);
}

SessionEvents::Token LinuxSessionEvents::observeWake(std::function<void()> observer)
{
    startWhenObserved();
    // Tokens start at 1 and are shared by both maps, so removeObserver can erase from both without
    // knowing the kind.
    m_wake.emplace(++m_last, std::move(observer));
    return m_last;
}

SessionEvents::Token LinuxSessionEvents::observeWorkspaceChange(std::function<void()> observer)
{
    startWhenObserved();
    m_workspace.emplace(++m_last, std::move(observer));
    return m_last;
}

void LinuxSessionEvents::removeObserver(Token token)
{
    m_wake.erase(token);
    m_workspace.erase(token);
}

void LinuxSessionEvents::prepareForSleep(bool sleeping)
{
    // True announces the sleep, false the wake after it.
    if (!sleeping)
        notify(m_wake);
}

bool LinuxSessionEvents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client, so masking it lets those count too.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    if (property->window == m_root && property->atom == m_currentDesktopAtom) {
        notifyLater(m_workspace);
        // The Space seen with the new workspace, so that only a later change of its kind counts.
        QPointer<LinuxSessionEvents> weak(this);
        QMetaObject::invokeMethod(
            this, [weak] {
                if (weak)
                    weak->m_lastSpace = currentSpace(weak->m_workspaces);
            },
            Qt::QueuedConnection);
    } else if ((property->window == m_root && property->atom == m_activeWindowAtom)
               || (m_watched && property->window == m_watched && property->atom == m_stateAtom)) {
        checkSpaceLater();
    }
    // Qt and other filters see the event too.
    return false;
}

void LinuxSessionEvents::followWorkspaces(SwayWorkspaces &workspaces)
{
    // Observers run directly in the signal's context. The connection ends when this object is
    // destroyed.
    connect(&workspaces, &SwayWorkspaces::changed, this, [this] { notify(m_workspace); });
}

void LinuxSessionEvents::notifyLater(const Observers &observers)
{
    QPointer<LinuxSessionEvents> weak(this);
    QMetaObject::invokeMethod(
        this, [weak, &observers] {
            if (weak)
                notify(observers);
        },
        Qt::QueuedConnection);
}

void LinuxSessionEvents::notify(const Observers &observers)
{
    const Observers copy = observers; // an observer may remove itself or add another
    for (const auto &[token, observer] : copy)
        observer();
}

} // namespace quorvane
