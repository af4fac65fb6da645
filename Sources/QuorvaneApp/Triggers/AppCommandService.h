#pragma once

#include "Shared/Intent.h"
#include "Triggers/AppCommand.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

#include <functional>

namespace quorvane {

// The desktops a request may name, as the document has them when it arrives.
struct AppCommandDesktops {
    QStringList live;
    // The blank desktop is active: "hide" shows the desktop again.
    bool blankActive = false;
    // Why the document can't be read; empty when it can.
    QString unreadable = {};
    // Archived desktops: named, they are refused as archived, not as unknown.
    QStringList archived = {};
};

// The running instance on the session bus, under the application's own name: the command line's
// requests (app.quorvane.Quorvane.Commands, each answered with a line for the user or an error
// naming why not) and org.freedesktop.Application's Activate and ActivateAction. At arrival only
// what cannot change is checked (that a named desktop is one of the document's); the request
// then goes to the request gate as an intent, whose answer is the caller's: "switching" only for
// what the gate accepted and can still run. A call is answered before anything runs.
class AppCommandService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quorvane.Quorvane.Commands")

public:
    static constexpr const char *busName = "app.quorvane.Quorvane";
    static constexpr const char *objectPath = "/app/quorvane/Quorvane";
    static constexpr const char *interfaceName = "app.quorvane.Quorvane.Commands";
    static constexpr const char *unknownDesktopError = "app.quorvane.Quorvane.Error.UnknownDesktop";
    static constexpr const char *refusedError = "app.quorvane.Quorvane.Error.Refused";

    explicit AppCommandService(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~AppCommandService() override;

    // Asked anew for every request naming a desktop.
    void setDesktopsSource(std::function<AppCommandDesktops()> desktops) { m_desktops = std::move(desktops); }
    // Where accepted requests go (the request gate, answering first). Without it the instance
    // is still starting: every request is refused, in words that say why.
    void setGate(std::function<IntentAnswer(const Intent &)> gate) { m_gate = std::move(gate); }
    // The message of the launch's alert that is open (empty: none), as the refusals name it.
    void setLaunchAlert(const QString &message) { m_launchAlert = message; }
    // Exports the object and takes the bus name. False (with a log line) when the bus is
    // missing or another process holds the name.
    bool publish();
    bool published() const { return m_published; }

    // The answer to a request: a line for the user, or the error's name and message.
    struct Answer {
        QString message;
        QString error = {}; // a D-Bus error name; empty: accepted
    };
    // Checks the request and hands it to the gate; the settings window is shown from the event
    // loop (showSettings()).
    Answer request(const AppCommand &command);

public slots:
    Q_SCRIPTABLE QString SwitchTo(const QString &name);
    Q_SCRIPTABLE QString Next();
    Q_SCRIPTABLE QString Previous();
    Q_SCRIPTABLE QString HideDesktop();
    Q_SCRIPTABLE QString Carousel();
    Q_SCRIPTABLE QString ShowSettings();
    // The command line's own call: a request (switch-to, next, previous, hide-desktop, carousel,
    // show-settings) marked with the time, in milliseconds since the epoch, after which its caller
    // has stopped waiting and told the user that nothing was asked. A call that arrives later (the
    // instance was stopped or held meanwhile) is not run, so a retry never switches twice; 0: no
    // such time.
    Q_SCRIPTABLE QString Ask(const QString &request, const QString &desktop, qlonglong answerBy);

signals:
    // The settings window was asked for.
    void showSettings();

private:
    QString answerCall(const AppCommand &command);

    QDBusConnection m_bus;
    std::function<AppCommandDesktops()> m_desktops;
    std::function<IntentAnswer(const Intent &)> m_gate;
    QString m_launchAlert;
    bool m_published = false;
};

} // namespace quorvane
