#pragma once

#include "Paths.h"
#include "Shared/AppInfo.h"

#include <QObject>

#include <functional>

namespace quorvane {

class AlertPresenter;
class DesktopServices;
class DocumentService;
class LoginItem;
class RequestGate;
class Updater;

// Quitting, and the uninstall: from the settings window, or when the installed executable
// arrives in the Trash. Both bring the desktops back onto the Desktop, set the document aside,
// remove the login item and the desktop entry, and quit.
class QuitAndUninstall : public QObject {
    Q_OBJECT

public:
    struct Services {
        const Paths &paths;
        const AppInfo &info;
        AlertPresenter &alerts;
        // Reveals the executable before quitting; none: nothing is revealed.
        DesktopServices *desktop;
        // The login item removed with the rest; none: there is none.
        LoginItem *loginItem;
        // Ends the application; none: nothing happens.
        std::function<void()> terminate;
        DocumentService &store;
        RequestGate &requests;
        const Updater &updater;
    };
    explicit QuitAndUninstall(Services services);

    void quit();
    // The settings model's uninstall: asks first, and reveals the executable before quitting.
    // Once confirmed it waits at the request gate for a switch under way, never runs beside it.
    void uninstallRequested();
    // The installed executable arrived in the Trash: offers the uninstall unless an update is
    // being installed; confirmed, it waits at the gate as the uninstall does.
    void appMovedToTrash();

private:
    // What the confirmed requests do once the gate takes them: the uninstall, and the Trash
    // offer's bringing back.
    void uninstallNow();
    void bringBackAndQuit();
    // The desktops back on the Desktop, with an alert when not all of them could come, then
    // the login item removed.
    void bringDesktopsBack();

    // The process's end, where there is one.
    void terminate() const;

    const Paths &m_paths;
    const AppInfo &m_info;
    AlertPresenter &m_alerts;
    DesktopServices *m_desktop;
    LoginItem *m_loginItem;
    const std::function<void()> m_terminate;
    DocumentService &m_store;
    RequestGate &m_requests;
    const Updater &m_updater;

signals:
    // The desktops are about to come back: nothing may react to the Desktop filling up.
    void bringingBack();
    // They are back: nothing of the session's stays borrowed.
    void broughtBack();
};

} // namespace quorvane
