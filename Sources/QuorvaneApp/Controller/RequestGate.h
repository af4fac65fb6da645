#pragma once

#include "Controller/IntentResolution.h"
#include "Shared/Intent.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <tuple>
#include <variant>

namespace quorvane {

class SessionState;

// What the gate asks of a request as it takes it: what it means against the document and the
// session as they are now (resolve()). The application's composition root is the one resolver.
class IntentResolver {
public:
    virtual ~IntentResolver() = default;
    virtual Resolution resolveNow(const Intent &intent) = 0;
};

// The one way in for every request that switches or changes the Desktop or the desktops'
// folders: hot keys, the status menu, the wheel and the carousel, the dock and its drops, the
// workspace follower, the command line, the settings window, sort now, the uninstall and the
// Trash offer, the timers and the Desktop watcher's sweeps.
//
// A request is an intent ("next", "to Work", "hide"), resolved when it is taken, not when it is
// made: while a switch is under way (its files move on the worker, its alerts may be open) or
// another request is running, it waits its turn, and the ones waiting are taken one at a time,
// in the order made, by a queued call once the switch has ended. Two "next" presses from A so
// end on C. The queue is bounded. A confirmed uninstall drops what waits and runs once the
// switch under way has ended; quitting closes the gate. GUI thread only.
class RequestGate final : public QObject {
    Q_OBJECT

public:
    // At most this many requests wait; more are refused.
    static constexpr int bound = 32;

    RequestGate(SessionState &state, IntentResolver &resolver, QObject *parent = nullptr);

    // Who does an action once its request has been taken and resolved: each component registers
    // the actions it does as it is built, one for each kind. Only the gate runs them, so nothing
    // switches, drops or uninstalls but through a request.
    template <typename A>
    void handle(std::function<void(const A &)> run)
    {
        auto &handler = std::get<std::function<void(const A &)>>(m_handlers);
        Q_ASSERT(!handler);
        handler = std::move(run);
    }

    // When a request that could run at once runs: now, within the call (a click, a key), or
    // from the event loop, so that the caller is answered first (the command line).
    enum class Arrival {
        runNow,
        answerFirst
    };
    using Answer = IntentAnswer;
    Answer submit(const Intent &intent, Arrival arrival = Arrival::runNow);

    // A switch or a request is under way, or requests wait.
    bool busy() const;
    int waiting() const { return int(m_waiting.size()) + (m_final ? 1 : 0); }
    // Nothing more is taken: what waits is dropped, with one log line naming it. `why` is said
    // to whoever asks afterwards ("Quorvane is quitting").
    void close(const QString &why);
    bool closed() const { return m_closed; }

private:
    bool free() const;
    void scheduleTake();
    void takeNext();
    void take(const Intent &intent);
    // What the final request (the uninstall) does before it waits: drops the rest, closes.
    Answer submitFinal(const Intent &intent);
    void dropWaiting(const QString &why);
    static void logDeclined(const Intent &intent, const Declined &declined);
    // Runs the action's registered handler.
    void run(const Action &action);
    template <typename A>
    void runWith(const A &action);

    template <typename>
    struct HandlersOf;
    template <typename... A>
    struct HandlersOf<std::variant<A...>> {
        using type = std::tuple<std::function<void(const A &)>...>;
    };

    SessionState &m_state;
    IntentResolver &m_resolver;
    HandlersOf<Action>::type m_handlers;
    std::deque<Intent> m_waiting;
    // A confirmed uninstall, taken before anything else once the switch under way has ended.
    std::optional<Intent> m_final;
    bool m_running = false;
    bool m_takeScheduled = false;
    bool m_closed = false;
    QString m_closedWhy;
};

} // namespace quorvane
