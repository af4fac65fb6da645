/*
 * Watches X11 focus events through Qt's native event filter. When the watched window loses focus
 * to a grab, the callback runs later from the event loop. The filter is installed only with an X11
 * connection, a window and an application, and it is removed only if it was installed.
 */
#include "Keys/ForeignKeyGrab.h"

#include "Windows/X11Connection.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quorvane {

ForeignKeyGrab::ForeignKeyGrab(quintptr window, std::function<void()> taken)
    : m_window(window)
    , m_taken(std::move(taken))
{
    if (!x11::connection() || !m_window || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

ForeignKeyGrab::~ForeignKeyGrab()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ForeignKeyGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Masking with 0x7f clears the bit that marks events sent by other clients, so those count
    // too.
    if ((event->response_type & 0x7f) != XCB_FOCUS_OUT)
        return false;
    const auto *focus = static_cast<const xcb_focus_out_event_t *>(message);
    if (focus->event != m_window || focus->mode != XCB_NOTIFY_MODE_GRAB || !m_taken)
        return false;
    // Told from the event loop: the one told may end this watch.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [taken = m_taken] { taken(); }, Qt::QueuedConnection);
    // The event is never consumed, so Qt still handles the focus change itself.
    return false;
}

} // namespace quorvane
