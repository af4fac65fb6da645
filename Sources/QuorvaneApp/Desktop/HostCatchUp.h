#pragma once

#include "Work/Scheduler.h"

#include <functional>
#include <optional>

namespace quorvane {

// Whether the desktop host is still drawing what the last switch changed. Some hosts take
// minutes over thousands of items: xfdesktop reads its whole icon store again for each icon that
// comes or goes, and neither its reload nor a restart of it is quicker (a fresh start lists and
// places every icon anew). From the end of a switch the host's processor time is read every
// second; while the host keeps more than half a core busy past the few seconds any host takes
// to redraw, it is catching up, until its first calmer second, its end, or the next switch.
class HostCatchUp {
public:
    // The desktop host's processor time so far, in seconds; none without a host.
    using CpuSeconds = std::function<std::optional<double>()>;

    static constexpr double sampleSeconds = 1.0;
    static constexpr double busyShare = 0.5;
    static constexpr double graceSeconds = 3.0;
    // A host busy this long after a switch is busy with something else.
    static constexpr double longestSeconds = 3600.0;

    // changed hears every turn of catchingUp().
    HostCatchUp(Scheduler &scheduler, CpuSeconds cpu, std::function<void(bool catchingUp)> changed);
    ~HostCatchUp();
    HostCatchUp(const HostCatchUp &) = delete;
    HostCatchUp &operator=(const HostCatchUp &) = delete;

    // A switch began: whatever the host still does belongs to the one before it.
    void switchStarted();
    // A switch ended: the host is watched from now on.
    void switchEnded();
    bool catchingUp() const { return m_catchingUp; }

private:
    void sample();
    void stop();
    void set(bool catchingUp);

    Scheduler &m_scheduler;
    CpuSeconds m_cpu;
    std::function<void(bool)> m_changed;
    std::optional<Scheduler::Token> m_timer;
    double m_endedAt = 0;
    double m_sampledAt = 0;
    double m_cpuThen = 0;
    bool m_catchingUp = false;
};

} // namespace quorvane
