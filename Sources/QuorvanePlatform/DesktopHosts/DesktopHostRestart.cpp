#include "DesktopHosts/DesktopHostRestart.h"

#include "DesktopHosts/HostProcessTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace quorvane {

bool restartsQuicker(const DesktopHostProcess &host)
{
    return host.name == QLatin1String("xfdesktop");
}

namespace {

// The same process as the one found: its pid not taken by another since.
bool stillThatProcess(const DesktopHostProcess &host)
{
    const auto started = ProcHostProcessTable().startTime(host.pid);
    return started && (host.startTime == 0 || *started == host.startTime);
}

} // namespace

HostRestart restartDesktopHost(const DesktopHostProcess &host)
{
    if (!restartsQuicker(host) || host.pid <= 0)
        return {false, host.name + QStringLiteral(" is not started again")};
    if (!stillThatProcess(host)) {
        forgetDesktopHost();
        return {false, host.name + QStringLiteral(" ended by itself before it was started again")};
    }
    ::kill(pid_t(host.pid), SIGTERM);
    if (!waitForProcessEnd(host.pid, 500)) {
        // A host busy with its icons takes no signal it handles in its event loop.
        ::kill(pid_t(host.pid), SIGKILL);
        if (!waitForProcessEnd(host.pid, 2000))
            return {false, QStringLiteral("%1 (%2) would not end: left as it is").arg(host.name).arg(host.pid)};
    }
    // A session manager may have started it again already; one started besides it hands over to
    // the first and ends (the host is one per display), so a race between the two is harmless.
    if (auto again = findDesktopHostProcess(); again && again->pid != host.pid) {
        followDesktopHost(*again);
        return {true, host.name + QStringLiteral(" started again by the session")};
    }
    const QString program = host.arguments.isEmpty() ? host.name : QFile::decodeName(host.arguments.first());
    QStringList arguments;
    for (qsizetype i = 1; i < host.arguments.size(); ++i)
        arguments << QFile::decodeName(host.arguments[i]);
    QProcess start;
    start.setProgram(program);
    start.setArguments(arguments);
    start.setWorkingDirectory(QDir::homePath());
    start.setStandardInputFile(QProcess::nullDevice());
    start.setStandardOutputFile(QProcess::nullDevice());
    start.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // Not a child of ours: it outlives this application.
    if (!start.startDetached(&pid) || pid <= 0) {
        forgetDesktopHost();
        return {false, host.name + QStringLiteral(" could not be started again")};
    }
    QByteArrayList command{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        command.append(QFile::encodeName(argument));
    followDesktopHost(DesktopHostProcess{host.name, host.profile, pid, command, ProcHostProcessTable().startTime(pid).value_or(0)});
    return {true, host.name + QStringLiteral(" started again")};
}

} // namespace quorvane
