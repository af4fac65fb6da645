#include "Desktop/HostCatchUp.h"

#include "Shared/Log.h"

#include <QString>

namespace quorvane {

HostCatchUp::HostCatchUp(Scheduler &scheduler, CpuSeconds cpu, std::function<void(bool)> changed)
    : m_scheduler(scheduler)
    , m_cpu(std::move(cpu))
    , m_changed(std::move(changed))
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
    const std::optional<double> cpu = m_cpu();
    if (!cpu || *cpu < m_cpuThen || now <= m_sampledAt) {
        stop(); // the host ended, or another one runs now
        return;
    }
    const double share = (*cpu - m_cpuThen) / (now - m_sampledAt);
    m_cpuThen = *cpu;
    m_sampledAt = now;
    const double since = now - m_endedAt;
    if (share < busyShare || since > longestSeconds) {
        if (m_catchingUp && share < busyShare)
            qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host caught up %1 s after the switch")
                                                 .arg(QString::number(since, 'f', 0));
        else if (m_catchingUp)
            qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host is still busy an hour after the switch: "
                                                            "taken as busy with something else");
        stop();
        return;
    }
    if (since >= graceSeconds && !m_catchingUp) {
        qCInfo(Log::swap()).noquote() << QStringLiteral("the desktop host is still catching up with the switch");
        set(true);
    }
}

void HostCatchUp::stop()
{
    if (m_timer)
        m_scheduler.cancel(*m_timer);
    m_timer.reset();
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
