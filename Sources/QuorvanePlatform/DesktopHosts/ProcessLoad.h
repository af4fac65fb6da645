#pragma once

#include <QtGlobal>

#include <optional>

namespace quorvane {

// The processor time a process has used so far, user and system, in seconds (/proc/<pid>/stat);
// none when the process is gone or its entry unreadable.
std::optional<double> processCpuSeconds(qint64 pid);

} // namespace quorvane
