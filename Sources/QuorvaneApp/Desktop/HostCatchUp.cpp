#include "Desktop/HostCatchUp.h"

#include "Shared/Log.h"

#include <QString>

namespace quorvane {

HostCatchUp::HostCatchUp(Scheduler &scheduler, CpuSeconds cpu, std::function<void(bool)> changed, Remedy remedy)
    : m_scheduler(scheduler)
    , m_cpu(std::move(cpu))
    , m_changed(std::move(changed))
    , m_remedy(std::move(remedy))
{
}

HostCatchUp::~HostCatchUp()
{
    if (m_timer)
        m_scheduler.cancel(*m_timer);
}

void HostCatchUp::switchStarted()
{
    stop();
}

void HostCatchUp::switchEnded()
{
    stop();
    m_remedyTried = false;
    m_restedOnce = false;
    const std::optional<double> cpu = m_cpu ? m_cpu() : std::nullopt;
    if (!cpu)
        return;
    m_endedAt = m_sampledAt = m_scheduler.now();
    m_cpuThen = *cpu;
    m_timer = m_scheduler.every(sampleSeconds, [this] { sample(); });
}

void HostCatchUp::sample()
{
    const double now = m_scheduler.now();
    const double since = now - m_endedAt;
    const std::optional<double> cpu = m_cpu();
    if (!cpu && m_remediedAt && now - *m_remediedAt < remedyGoneSeconds)
        return; // the host started again is not there yet
    if (!cpu || now <= m_sampledAt) {
        stop(); // the host ended
        return;
    }
    if (*cpu < m_cpuThen) {
        // Another process, its time counted from zero: the one started in the lagging host's
        // place goes on with the catch-up; any other runs for something else.
        if (!m_remediedAt) {
            stop();
            return;
        }
        m_cpuThen = *cpu;
        m_sampledAt = now;
        m_calm = 0;
        return;
    }
    const double share = (*cpu - m_cpuThen) / (now - m_sampledAt);
    m_cpuThen = *cpu;
    m_sampledAt = now;
    m_calm = share < idleShare ? m_calm + 1 : 0;
    m_restedOnce = m_restedOnce || m_calm > 0;
    if (m_calm >= calmSeconds) {
        if (m_catchingUp)
            qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host caught up %1 s after the switch")
                                                 .arg(QString::number(since - calmSeconds * sampleSeconds, 'f', 0));
        stop();
        return;
    }
    if (since > longestSeconds) {
        qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host is still busy an hour after the switch: "
                                                        "taken as busy with something else");
        stop();
        return;
    }
    if (since >= graceSeconds && !m_catchingUp && m_calm == 0) {
        qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host is still catching up with the switch");
        set(true);
    }
    // Only a host that has not rested a second since the switch is stuck; one that rests
    // between its work is finishing, and a new one would redraw everything once more.
    if (m_catchingUp && since >= remedySeconds && !m_remedyTried && !m_restedOnce) {
        m_remedyTried = true;
        if (m_remedy && m_remedy()) {
            qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host lags %1 s after the switch: started again")
                                                 .arg(QString::number(since, 'f', 0));
            m_remediedAt = now;
            m_calm = 0;
        }
    }
}

void HostCatchUp::stop()
{
    if (m_timer)
        m_scheduler.cancel(*m_timer);
    m_timer.reset();
    m_calm = 0;
    m_remediedAt.reset();
    set(false);
}

void HostCatchUp::set(bool catchingUp)
{
    if (catchingUp == m_catchingUp)
        return;
    m_catchingUp = catchingUp;
    if (m_changed)
        m_changed(catchingUp);
}

} // namespace quorvane
