#pragma once

#include "Work/Scheduler.h"

#include <functional>
#include <optional>

namespace quorvane {

// Whether the desktop host is still drawing what the last switch changed. Some hosts take
// minutes over thousands of items: xfdesktop reads its whole icon store again for each icon that
// comes or goes, keeping part of a core busy while it shows the icons of the desktop before. From
// the end of a switch the host's processor time is read every second. A host still at work past
// the few seconds any host takes to redraw is catching up, whatever share of a core it takes,
// until it has been idle for calmSeconds in a row, it ends, an hour has passed, or the next switch
// begins. A host busy every second until remedySeconds after the switch is stuck and given the
// remedy once (the platform starts xfdesktop again, which draws the desktop as it is now in a
// second or two); the host that follows it, its time counted from zero, is watched in its place.
class HostCatchUp {
public:
    // The desktop host's processor time so far, in seconds; none without a host.
    using CpuSeconds = std::function<std::optional<double>()>;

    // The remedy for a host that lags; true when one is under way (the host may be gone for a
    // moment). None, or false: the host is left to catch up by itself.
    using Remedy = std::function<bool()>;

    static constexpr double sampleSeconds = 1.0;
    // Below this share of a core a host is idle: a host drawing a switch takes more.
    static constexpr double idleShare = 0.1;
    static constexpr int calmSeconds = 3;
    static constexpr double graceSeconds = 3.0;
    static constexpr double remedySeconds = 4.0;
    // How long a host being remedied may be missing before the watch ends.
    static constexpr double remedyGoneSeconds = 10.0;
    // A host busy this long after a switch is busy with something else.
    static constexpr double longestSeconds = 3600.0;

    // changed hears every turn of catchingUp().
    HostCatchUp(Scheduler &scheduler, CpuSeconds cpu, std::function<void(bool catchingUp)> changed, Remedy remedy = {});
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
    Remedy m_remedy;
    std::optional<Scheduler::Token> m_timer;
    double m_endedAt = 0;
    double m_sampledAt = 0;
    double m_cpuThen = 0;
    int m_calm = 0;                     // idle samples in a row
    std::optional<double> m_remediedAt; // when this switch's remedy began
    bool m_remedyTried = false;
    bool m_restedOnce = false; // an idle second since the switch         // this switch's remedy was asked for
    bool m_catchingUp = false;
};

} // namespace quorvane
