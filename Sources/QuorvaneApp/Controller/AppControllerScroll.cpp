// Scrolling over the status item: steps through the live desktops with the scroll display,
// and switches to the selected one once the scrolling has stopped.
#include "Controller/AppController.h"

#include <QPointer>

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

void AppController::handleScroll(const StatusItem::Wheel &wheel)
{
    // Inertial scrolling after the fingers lift neither steps nor postpones the commit.
    if (wheel.momentum)
        return;
    const QStringList ring = liveNames(document());
    if (ring.isEmpty())
        return;
    if (!m_scroll.scrolling) {
        m_scroll.scrolling = true;
        m_scroll.accum = 0;
        m_scroll.ring = ring;
        // Steps count from where the user will be: the target of a switch under way, else the
        // active desktop.
        const qsizetype from = ring.indexOf(m_session.pending().value_or(document().activeWorkspace));
        m_scroll.index = from >= 0 ? std::optional<int>(int(from)) : std::nullopt;
        m_scroll.start = m_scroll.index;
    }
    const double dy = wheel.deltaY;
    if (!wheel.precise) {
        if (dy != 0)
            advanceScroll(dy > 0 ? -1 : +1);
    } else {
        m_scroll.accum += dy;
        while (std::abs(m_scroll.accum) >= scrollStepPoints) {
            const bool up = m_scroll.accum > 0;
            advanceScroll(up ? -1 : +1);
            m_scroll.accum += up ? -scrollStepPoints : scrollStepPoints;
        }
    }
    scheduleScrollCommit();
}

void AppController::advanceScroll(int step)
{
    const int n = int(m_scroll.ring.size());
    if (n == 0)
        return;
    // The same ring and rule as the request the gesture ends in (IntentResolution).
    const bool wrap = ringWraps(intent::Step::Ring::wheel, n);
    const std::optional<qsizetype> from = m_scroll.index ? std::optional<qsizetype>(*m_scroll.index) : std::nullopt;
    const int index = int(stepped(n, from, step, wrap));
    // The display slides unless the ring stopped at its end.
    const int slide = m_scroll.index && index == *m_scroll.index ? 0 : step;
    m_scroll.index = index;
    m_scrollHUD.show(m_scroll.ring, index, wrap, slide);
}

void AppController::scheduleScrollCommit()
{
    if (m_scrollCommit)
        m_env.scheduler->cancel(*m_scrollCommit);
    QPointer<AppController> weak(this);
    m_scrollCommit = m_env.scheduler->after(scrollCommitDelay, [weak] {
        if (!weak)
            return;
        weak->m_scrollCommit.reset();
        weak->commitScroll();
    });
}

void AppController::commitScroll()
{
    m_scrollHUD.hide();
    // The gesture asks for so many steps on from where it began, resolved when taken: after a
    // switch under way has ended, one notch is one further than its target.
    if (m_scroll.index) {
        const int n = m_scroll.start ? *m_scroll.index - *m_scroll.start : *m_scroll.index + 1;
        if (n != 0 || !m_scroll.start)
            request(intent::Step{n, intent::Step::Ring::wheel, m_scroll.ring.value(*m_scroll.index)});
    }
    m_scroll.scrolling = false;
    m_scroll.index.reset();
    m_scroll.start.reset();
    m_scroll.accum = 0;
}

} // namespace quorvane
