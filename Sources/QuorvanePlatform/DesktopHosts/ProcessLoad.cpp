#include "DesktopHosts/ProcessLoad.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace quorvane {

std::optional<double> processCpuSeconds(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.read(4096);
    // The program's name, in parentheses, may hold spaces and parentheses itself: the fields
    // are counted from the last closing one, which is followed by the third field (the state).
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // utime and stime are the 14th and 15th fields.
    constexpr qsizetype utime = 14 - 3;
    constexpr qsizetype stime = 15 - 3;
    if (fields.size() <= stime)
        return std::nullopt;
    bool userRead = false;
    bool systemRead = false;
    const double ticks = double(fields[utime].toULongLong(&userRead)) + double(fields[stime].toULongLong(&systemRead));
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!userRead || !systemRead || perSecond <= 0)
        return std::nullopt;
    return ticks / double(perSecond);
}

} // namespace quorvane
