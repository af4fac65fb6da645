#include "Controller/ScrollCycle.h"

#include "Controller/IntentResolution.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "Shared/DocumentService.h"
#include "Triggers/ScrollCycleHUD.h"

#include <cmath>

namespace quorvane {

namespace {

QStringList liveNames(const Config &config)
{
    QStringList names;
    for (const Workspace &workspace : config.liveWorkspaces())
        names << workspace.name;
    return names;
}

} // namespace

ScrollCycle::ScrollCycle(Scheduler &scheduler, DocumentService &store, const SessionState &session, RequestGate &requests,
                         ScrollCycleHUD &display)
    : m_scheduler(scheduler)
    , m_store(store)
    , m_session(session)
    , m_requests(requests)
    , m_display(display)
{
}

ScrollCycle::~ScrollCycle()
{
    if (m_commit)
        m_scheduler.cancel(*m_commit);
}

void ScrollCycle::wheel(const StatusItem::Wheel &wheel)
{
    // Inertial scrolling after the fingers lift neither steps nor postpones the commit.
    if (wheel.momentum)
        return;
    const Config &document = m_store.document();
    const QStringList ring = liveNames(document);
    if (ring.isEmpty())
        return;
    if (!m_scrolling) {
        m_scrolling = true;
        m_accum = 0;
        m_ring = ring;
        // Steps count from where the user will be: the target of a switch under way, else the
        // active desktop.
        const qsizetype from = ring.indexOf(m_session.pending().value_or(document.activeWorkspace));
        m_index = from >= 0 ? std::optional<int>(int(from)) : std::nullopt;
        m_start = m_index;
    }
    const double dy = wheel.deltaY;
    if (!wheel.precise) {
        if (dy != 0)
            advance(dy > 0 ? -1 : +1);
    } else {
        m_accum += dy;
        while (std::abs(m_accum) >= stepPoints) {
            const bool up = m_accum > 0;
            advance(up ? -1 : +1);
            m_accum += up ? -stepPoints : stepPoints;
        }
    }
    scheduleCommit();
}

void ScrollCycle::advance(int step)
{
    const int n = int(m_ring.size());
    if (n == 0)
        return;
    // The same ring and rule as the request the gesture ends in (IntentResolution).
    const bool wrap = ringWraps(intent::Step::Ring::wheel, n);
    const std::optional<qsizetype> from = m_index ? std::optional<qsizetype>(*m_index) : std::nullopt;
    const int index = int(stepped(n, from, step, wrap));
    // The display slides unless the ring stopped at its end.
    const int slide = m_index && index == *m_index ? 0 : step;
    m_index = index;
    m_display.show(m_ring, index, wrap, slide);
}

void ScrollCycle::scheduleCommit()
{
    if (m_commit)
        m_scheduler.cancel(*m_commit);
    m_commit = m_scheduler.after(commitDelay, [this] {
        m_commit.reset();
        commit();
    });
}

void ScrollCycle::commit()
{
    m_display.hide();
    // The gesture asks for so many steps on from where it began, resolved when taken: after a
    // switch under way has ended, one notch is one further than its target.
    if (m_index) {
        const int n = m_start ? *m_index - *m_start : *m_index + 1;
        if (n != 0 || !m_start)
            m_requests.submit(intent::Step{n, intent::Step::Ring::wheel, m_ring.value(*m_index)});
    }
    m_scrolling = false;
    m_index.reset();
    m_start.reset();
    m_accum = 0;
}

} // namespace quorvane
