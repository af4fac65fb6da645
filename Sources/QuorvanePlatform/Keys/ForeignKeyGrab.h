#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

namespace quorvane {

// Tells when another program's key grab takes the keyboard from a window of this application:
// as a window manager's or a desktop's own shortcut fires, the X server takes the focus from
// the window for the grab (FocusOut with mode NotifyGrab), and the keys never reach it. Watches
// while it lives; without X11 it never tells. GUI thread only.
class ForeignKeyGrab final : public QAbstractNativeEventFilter {
public:
    ForeignKeyGrab(quintptr window, std::function<void()> taken);
    ~ForeignKeyGrab() override;
    ForeignKeyGrab(const ForeignKeyGrab &) = delete;
    ForeignKeyGrab &operator=(const ForeignKeyGrab &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    quintptr m_window;
    std::function<void()> m_taken;
    bool m_installed = false;
};

} // namespace quorvane
