/*
 * Queues requests and runs them one at a time. A request runs within `submit` only when the gate
 * is free and nothing waits. Otherwise it joins a FIFO queue, and each queued `takeNext` call
 * takes one item from it. Every intent is resolved by the resolver only when it is taken, then
 * dispatched to the handler registered for its action type. A change of session state reschedules
 * the taking. A final intent (the uninstall) closes the gate and goes ahead of all that waits.
 */
#include "Controller/RequestGate.h"

#include "Controller/SessionState.h"
#include "Shared/Log.h"
#include "Shared/Overloaded.h"

#include <QMetaObject>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>

namespace quorvane {

RequestGate::RequestGate(SessionState &state, IntentResolver &resolver, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_resolver(resolver)
{
    // The switch under way has ended: what waited is taken from the event loop, in order, once
    // the switch's own end has returned.
    connect(&m_state, &SessionState::changed, this, [this] {
        // This only schedules; `takeNext` checks `free()` itself, so a change that leaves a switch
        // still under way costs one queued call that returns at once.
        if (!m_waiting.empty() || m_final)
            scheduleTake();
    });
}

bool RequestGate::free() const
{
    return !m_running && !m_state.swapping() && !m_state.working();
}

bool RequestGate::busy() const
{
    return !free() || !m_waiting.empty() || m_final;
}

RequestGate::Answer RequestGate::submit(const Intent &intent, Arrival arrival)
{
    if (isFinal(intent))
        return submitFinal(intent);
    const QString label = describe(intent);
    if (m_closed) {
        qCInfo(Log::app()).noquote() << QStringLiteral("%1 refused: %2").arg(label, m_closedWhy);
        return {Answer::Kind::refused, m_closedWhy};
    }
    // Resolving at once only with an empty queue keeps the order: an intent resolved ahead of
    // waiting ones could skip past them.
    if (free() && m_waiting.empty()) {
        // Nothing before it: what it means now is what it will mean when taken.
        const Resolution resolution = m_resolver.resolveNow(intent);
        if (const auto *declined = std::get_if<Declined>(&resolution)) {
            logDeclined(intent, *declined);
            return {declined->refusal ? Answer::Kind::refused : Answer::Kind::nothingToDo, declined->words};
        }
        if (arrival == Arrival::runNow) {
            {
                // Setting `m_running` makes a submit from inside the handler (for example, from an
                // alert it opens) find the gate busy and wait. The rollback restores the flag on
                // every exit.
                const QScopedValueRollback running(m_running, true);
                run(std::get<Action>(resolution));
            }
            // What was asked while it ran (from an alert it showed) follows it.
            if (!m_waiting.empty() || m_final)
                scheduleTake();
            return {Answer::Kind::ran};
        }
        // With `answerFirst` the caller is answered `accepted` before the action runs from the
        // event loop.
        m_waiting.push_back(intent);
        scheduleTake();
        return {Answer::Kind::accepted};
    }
    // An intent with a non-empty once-key that matches a waiting one is not queued again, yet is
    // still answered `waits`. This check comes before the bound, so a duplicate is never refused
    // as overflow.
    if (const QString key = waitsOnceAs(intent); !key.isEmpty()
        && std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Intent &waiting) { return waitsOnceAs(waiting) == key; }))
        return {Answer::Kind::waits};
    // With 32 already waiting, the 33rd request is refused.
    if (int(m_waiting.size()) >= bound) {
        qCWarning(Log::swap()).noquote() << QStringLiteral("%1 refused: %2 requests are waiting already").arg(label).arg(bound);
        return {Answer::Kind::refused, tr("too many requests are waiting")};
    }
    qCInfo(Log::swap()).noquote() << QStringLiteral("%1 waits for the %2 under way")
                                         .arg(label, m_state.swapping() ? QStringLiteral("switch") : QStringLiteral("request"));
    m_waiting.push_back(intent);
    // When the gate is free but the queue is not empty, no state change will come to wake it, so
    // the take is scheduled here.
    if (free())
        scheduleTake();
    return {Answer::Kind::waits};
}

RequestGate::Answer RequestGate::submitFinal(const Intent &intent)
{
    const QString label = describe(intent);
    if (m_closed) {
        qCInfo(Log::app()).noquote() << QStringLiteral("%1 refused: %2").arg(label, m_closedWhy);
        return {Answer::Kind::refused, m_closedWhy};
    }
    // Nothing asked before it is taken any more: the desktops are on their way back.
    const QString why = tr("Quorvane is bringing the desktops back to the Desktop");
    dropWaiting(QStringLiteral("before the %1").arg(label));
    // The gate closes before the final request runs, so anything submitted meanwhile is refused
    // with `why`. A second final request is refused the same way.
    m_closed = true;
    m_closedWhy = why;
    if (free()) {
        take(intent);
        return {Answer::Kind::ran};
    }
    qCInfo(Log::swap()).noquote() << QStringLiteral("%1 waits for the switch under way").arg(label);
    m_final = intent;
    return {Answer::Kind::waits};
}

void RequestGate::scheduleTake()
{
    // Several triggers in one turn share a single queued call.
    if (m_takeScheduled)
        return;
    m_takeScheduled = true;
    QMetaObject::invokeMethod(this, &RequestGate::takeNext, Qt::QueuedConnection);
}

void RequestGate::takeNext()
{
    // The flag is cleared first so that work done during this take can schedule the next one.
    m_takeScheduled = false;
    // A switch begun meanwhile: its end comes back here.
    if (!free())
        return;
    // The final request is checked before `m_closed`, because submitting it already closed the
    // gate.
    if (m_final) {
        const Intent final = *std::exchange(m_final, std::nullopt);
        take(final);
        return;
    }
    if (m_closed || m_waiting.empty())
        return;
    const Intent next = m_waiting.front();
    m_waiting.pop_front();
    take(next);
    // Items are taken one per event-loop turn. If the one just taken started a switch, the gate is
    // not free, and the state change reschedules instead.
    if ((!m_waiting.empty() || m_final) && free())
        scheduleTake();
}

void RequestGate::take(const Intent &intent)
{
    const QScopedValueRollback running(m_running, true);
    const Resolution resolution = m_resolver.resolveNow(intent);
    if (const auto *declined = std::get_if<Declined>(&resolution)) {
        logDeclined(intent, *declined);
        return;
    }
    run(std::get<Action>(resolution));
}

template <typename A>
void RequestGate::runWith(const A &action)
{
    // If no handler was registered, the stored function is empty and the request is only logged.
    if (const auto &handler = std::get<std::function<void(const A &)>>(m_handlers))
        handler(action);
    else
        qCCritical(Log::error()) << "a request was taken that nothing is registered to run";
}

void RequestGate::run(const Action &action)
{
    std::visit(Overloaded{
                   [this](const action::Switch &to) { runWith(to); },
                   [this](const action::SortNow &sort) { runWith(sort); },
                   [this](const action::SweepArrivals &sweep) { runWith(sweep); },
                   [this](const action::FireTimers &timers) { runWith(timers); },
                   [this](const action::Drop &drop) { runWith(drop); },
                   [this](const action::Uninstall &uninstall) { runWith(uninstall); },
                   [this](const action::TrashOffer &offer) { runWith(offer); },
               },
               action);
}

void RequestGate::logDeclined(const Intent &intent, const Declined &declined)
{
    // A refusal is worth a line; "already the active desktop" only to whoever looks closely.
    const QString line = QStringLiteral("%1: %2").arg(describe(intent), declined.words);
    if (declined.refusal)
        qCInfo(Log::swap()).noquote() << line;
    else
        qCDebug(Log::swap()).noquote() << line;
}

void RequestGate::dropWaiting(const QString &why)
{
    if (m_waiting.empty())
        return;
    QStringList names;
    // At most 12 names are logged: with 15 waiting, the line lists 12 names and then "3 more".
    constexpr int named = 12;
    for (const Intent &waiting : m_waiting) {
        if (names.size() == named) {
            names << QStringLiteral("%1 more").arg(qsizetype(m_waiting.size()) - named);
            break;
        }
        names << describe(waiting);
    }
    qCInfo(Log::app()).noquote() << QStringLiteral("%1 waiting requests dropped %2: %3")
                                        .arg(QString::number(m_waiting.size()), why, names.join(QStringLiteral(", ")));
    m_waiting.clear();
}

void RequestGate::close(const QString &why)
{
    // A repeated close with nothing left to drop does nothing.
    if (m_closed && m_waiting.empty() && !m_final)
        return;
    dropWaiting(QStringLiteral("(%1)").arg(why));
    if (m_final) {
        qCInfo(Log::app()).noquote() << QStringLiteral("%1 dropped (%2)").arg(describe(*m_final), why);
        m_final.reset();
    }
    // The first reason given is kept; later closes only drop what waits.
    if (!m_closed) {
        m_closed = true;
        m_closedWhy = why;
    }
}

} // namespace quorvane
