#pragma once

#include "DesktopHosts/DesktopHostProcess.h"

namespace quorvane {

// Whether a new process of this host draws the Desktop as it is now quicker than the running one
// catches up with thousands of items that came or went: xfdesktop (a new one draws them in a
// second or two; the running one redraws for minutes, reading its icon store again for each icon,
// and meanwhile answers neither its own --reload nor SIGTERM). The others are left to catch up.
bool restartsQuicker(const DesktopHostProcess &host);

struct HostRestart {
    bool restarted = false;
    QString report; // what happened, for the log
};

// Ends that host (SIGTERM, SIGKILL when it does not end within half a second) and starts it again
// the way its session would, with the command line it was started with, unless the session's
// manager has started it again by itself meanwhile; the new host is followed from then on. The
// icon store stays as the host last wrote it. Not restarted, with the reason, when the
// process is no longer that host (its pid taken by another), would not end, or could not be
// started again. Blocks for up to three seconds: never on the GUI thread.
HostRestart restartDesktopHost(const DesktopHostProcess &host);

} // namespace quorvane
