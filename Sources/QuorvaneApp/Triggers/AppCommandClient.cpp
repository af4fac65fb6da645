#include "Triggers/AppCommandClient.h"
#include "Triggers/AppCommandService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDateTime>

namespace quorvane {

namespace {

// How long an answer may take on its way back to this client.
constexpr int answerMarginMs = 1000;

QString notRunningText()
{
    return QCoreApplication::translate("AppCommandClient", "Quorvane is not running (this command does not start it)");
}

} // namespace

AppCommandClient::AppCommandClient(QDBusConnection bus, int timeoutMs)
    : m_bus(std::move(bus))
    , m_timeoutMs(timeoutMs)
{
}

AppCommandClient::Outcome AppCommandClient::send(const AppCommand &command) const
{
    if (!m_bus.isConnected())
        return {appexit::notRunning, QCoreApplication::translate("AppCommandClient", "no session bus, so no running Quorvane can be reached")};
    const QString service = QString::fromLatin1(AppCommandService::busName);
    QDBusMessage call = QDBusMessage::createMethodCall(service, QString::fromLatin1(AppCommandService::objectPath),
                                                       QString::fromLatin1(AppCommandService::interfaceName), QStringLiteral("Ask"));
    // Marked with the moment this client stops waiting, less the time an answer takes to come
    // back: a call the instance reads later (it was stopped, or held) is not run, so what the
    // user is told on a time-out ("nothing was asked") stays true.
    const qint64 answerBy = QDateTime::currentMSecsSinceEpoch() + qMax(m_timeoutMs - answerMarginMs, m_timeoutMs / 2);
    call << AppCommand::nameOf(command.kind) << command.desktop << qlonglong(answerBy);
    // A service file naming the bus name must not start an instance for the call.
    call.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariant first = reply.arguments().value(0);
        return {appexit::done, first.toString(), true};
    }
    const QString error = reply.errorName();
    if (error == QDBusError::errorString(QDBusError::ServiceUnknown) || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {appexit::notRunning, notRunningText()};
    if (error.startsWith(service + QStringLiteral(".Error.")))
        return {appexit::refused, reply.errorMessage(), true};
    // The instance does not run a call it reads after its mark (see AppCommandService::Ask), so
    // a retry after this never switches twice.
    if (error == QDBusError::errorString(QDBusError::NoReply) || error == QDBusError::errorString(QDBusError::Timeout)) {
        const int seconds = m_timeoutMs / 1000;
        return {appexit::noAnswer, QCoreApplication::translate("AppCommandClient", "Quorvane did not answer within %Ln second(s) (it may be stopped or busy); "
                                                                                   "nothing was asked of it, so trying again is safe",
                                                               nullptr, seconds)};
    }
    return {appexit::refused, QCoreApplication::translate("AppCommandClient", "Quorvane did not answer: %1").arg(reply.errorMessage())};
}

} // namespace quorvane
