/*
 * Serves the command line's requests on the session bus. publish() exports this object, its
 * scriptable slots and adaptors, and then takes the bus name. Each D-Bus slot builds an AppCommand
 * and passes it through answerCall to request(). request() refuses everything until a gate is set,
 * checks a named desktop against the document the desktops source reports, hands an Intent to the
 * gate and words the caller's answer from the gate's verdict. Ask also checks a deadline, so a
 * call whose client has already given up is dropped without running.
 */
#include "Triggers/AppCommandService.h"
#include "Shared/Log.h"
#include "Triggers/ApplicationAdaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDateTime>
#include <QMetaObject>
#include <QPointer>

namespace quorvane {

namespace {

// Wraps a name in curly double quotation marks, as every answer naming a desktop shows it.
QString quoted(const QString &name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

// The stored name, among `names`, of the desktop the user typed: names compare as canonically
// equivalent Unicode strings.
std::optional<QString> storedName(const QStringList &names, const QString &typed)
{
    // Both sides are put in NFC, so an "é" typed as e plus a combining accent matches a stored
    // precomposed "é". The stored spelling is returned, not the typed one, and the first match in
    // list order wins.
    const QString wanted = typed.normalized(QString::NormalizationForm_C);
    for (const QString &name : names) {
        if (name.normalized(QString::NormalizationForm_C) == wanted)
            return name;
    }
    // No match, which is also the answer for an empty list. Callers read this as "not among these
    // names".
    return std::nullopt;
}

} // namespace

AppCommandService::AppCommandService(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Created with this object passed in, and its pointer is not kept here. publish() exports
    // adaptors together with the scriptable slots.
    new ApplicationAdaptor(this);
}

AppCommandService::~AppCommandService()
{
    // There is nothing to release unless publish() succeeded, because a failed publish already
    // withdraws its own export.
    if (!m_published)
        return;
    m_bus.unregisterService(QString::fromLatin1(busName));
    m_bus.unregisterObject(QString::fromLatin1(objectPath));
}

bool AppCommandService::publish()
{
    // A second call reports success without exporting or registering again.
    if (m_published)
        return true;
    if (!m_bus.isConnected()) {
        qCWarning(Log::app()) << "no session bus: the command line cannot reach this instance";
        return false;
    }
    // The object is exported before the name is taken, so a caller that can see the name finds an
    // object behind it.
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this,
                              QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAdaptors)) {
        qCWarning(Log::app()) << "the command line's object could not be exported:" << m_bus.lastError().message();
        return false;
    }
    // Never queued behind another owner: a second holder of the name would take requests meant
    // for the instance that works on the desktops.
    const auto reply = m_bus.interface()->registerService(QString::fromLatin1(busName), QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply, or any result other than ServiceRegistered (such as the name already being
    // owned), leaves the instance unpublished. The export made above is withdrawn, so a failed
    // publish leaves nothing on the bus and may be tried again.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        qCWarning(Log::app()) << "the bus name" << busName << "is held by another process: the command line cannot reach this instance";
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        return false;
    }
    m_published = true;
    qCInfo(Log::app()) << "the command line reaches this instance on the session bus as" << busName;
    return true;
}

namespace {

// What the caller is told of a request the gate took or will take, as whole sentences.
QString runningText(const AppCommand &command, bool blankActive)
{
    switch (command.kind) {
    case AppCommand::Kind::switchTo:
        return AppCommandService::tr("switching to %1").arg(quoted(command.desktop));
    case AppCommand::Kind::next:
        return AppCommandService::tr("switching to the next desktop");
    case AppCommand::Kind::previous:
        return AppCommandService::tr("switching to the previous desktop");
    case AppCommand::Kind::hideDesktop:
        // blankActive comes from the document as it stood when the request arrived. The answer
        // therefore names the direction of the toggle: "showing again" when the blank desktop is
        // active, "hiding" otherwise.
        return blankActive ? AppCommandService::tr("showing the desktop again") : AppCommandService::tr("hiding the desktop");
    case AppCommand::Kind::carousel:
        return AppCommandService::tr("switching to the carousel's next desktop");
    case AppCommand::Kind::showSettings:
        break;
    }
    return AppCommandService::tr("showing the settings window");
}

QString waitingText(const AppCommand &command)
{
    switch (command.kind) {
    case AppCommand::Kind::switchTo:
        return AppCommandService::tr("switching to %1 once the switch under way has ended").arg(quoted(command.desktop));
    case AppCommand::Kind::next:
        return AppCommandService::tr("switching to the next desktop once the switch under way has ended");
    case AppCommand::Kind::previous:
        return AppCommandService::tr("switching to the previous desktop once the switch under way has ended");
    case AppCommand::Kind::hideDesktop:
        // The text names both directions because the toggle's direction is only known once the
        // switch under way has ended.
        return AppCommandService::tr("hiding or showing the desktop once the switch under way has ended");
    case AppCommand::Kind::carousel:
        return AppCommandService::tr("switching to the carousel's next desktop once the switch under way has ended");
    case AppCommand::Kind::showSettings:
        break;
    }
    return AppCommandService::tr("showing the settings window");
}

Intent intentOf(const AppCommand &command)
{
    switch (command.kind) {
    case AppCommand::Kind::next:
        return intent::Step{1};
    case AppCommand::Kind::previous:
        return intent::Step{-1};
    case AppCommand::Kind::hideDesktop:
        return intent::ToggleHide{};
    case AppCommand::Kind::carousel:
        return intent::Carousel{};
    case AppCommand::Kind::switchTo:
    case AppCommand::Kind::showSettings:
        break;
    }
    // switchTo and showSettings both reach this line. request() returns for showSettings before
    // calling this, so in practice only a switchTo arrives here, carrying the stored name.
    return intent::SwitchTo{command.desktop};
}

} // namespace

AppCommandService::Answer AppCommandService::request(const AppCommand &command)
{
    // Without a gate, every kind is refused under refusedError. When an alert is open, the reason
    // names it, for example "nothing can be switched yet: Quorvane is starting and waits for an
    // answer to its alert “…”".
    if (!m_gate) {
        const QString why = m_launchAlert.isEmpty()
            ? tr("Quorvane is still starting")
            : tr("Quorvane is starting and waits for an answer to its alert %1").arg(quoted(m_launchAlert));
        const QString refusal = command.kind == AppCommand::Kind::showSettings ? tr("the settings window can't open yet: %1").arg(why)
                                                                               : tr("nothing can be switched yet: %1").arg(why);
        return {refusal, QString::fromLatin1(refusedError)};
    }
    if (command.kind == AppCommand::Kind::showSettings) {
        // Answered first: the window opens from the event loop.
        QPointer<AppCommandService> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    emit self->showSettings();
            },
            Qt::QueuedConnection);
        return {runningText(command, false)};
    }
    AppCommand accepted = command;
    // Read once for each request. Without a source, every list is empty and blankActive is false,
    // so any switchTo is refused as naming no desktop.
    const AppCommandDesktops desktops = m_desktops ? m_desktops() : AppCommandDesktops{};
    if (command.kind == AppCommand::Kind::switchTo) {
        // An unreadable document refuses a switchTo before any name is looked up. The other kinds
        // go on to the gate without a lookup.
        if (!desktops.unreadable.isEmpty())
            return {tr("nothing can be switched: the desktops' document can't be read (%1)").arg(desktops.unreadable),
                    QString::fromLatin1(refusedError)};
        const auto name = storedName(desktops.live, command.desktop);
        // A name found only among the archived desktops gets its own refusal. A name that is both
        // live and archived counts as live and goes on.
        if (const auto archived = storedName(desktops.archived, command.desktop); !name && archived)
            return {tr("%1 is archived: restore it in Settings first").arg(quoted(*archived)), QString::fromLatin1(refusedError)};
        if (!name) {
            if (desktops.live.isEmpty())
                return {tr("there is no desktop named %1 (there are no desktops to switch to)").arg(quoted(command.desktop)),
                        QString::fromLatin1(unknownDesktopError)};
            // For example, "Wrok" with live desktops Work and Play answers "there is no desktop
            // named “Wrok” (the desktops are Work, Play)" under unknownDesktopError.
            return {tr("there is no desktop named %1 (the desktops are %2)").arg(quoted(command.desktop), desktops.live.join(QStringLiteral(", "))),
                    QString::fromLatin1(unknownDesktopError)};
        }
        // From here on the request carries the document's spelling, so both the gate and the
        // answer use the stored name rather than the typed one.
        accepted.desktop = *name;
    }
    // The gate decides, now, whether it can still run; what it means is decided when taken.
    const IntentAnswer answer = m_gate(intentOf(accepted));
    // refused passes on the gate's own words as a Refused error. nothingToDo passes on its words
    // as a plain answer. waits gets the deferred wording. ran and accepted fall through to the
    // present-tense wording.
    switch (answer.kind) {
    case IntentAnswer::Kind::refused:
        return {answer.words, QString::fromLatin1(refusedError)};
    case IntentAnswer::Kind::nothingToDo:
        return {answer.words};
    case IntentAnswer::Kind::waits:
        return {waitingText(accepted)};
    case IntentAnswer::Kind::ran:
    case IntentAnswer::Kind::accepted:
        break;
    }
    // Taken now or next: it is resolved against the session as it stands now.
    return {runningText(accepted, desktops.blankActive)};
}

QString AppCommandService::answerCall(const AppCommand &command)
{
    const Answer answer = request(command);
    // For a call arriving over D-Bus, an answer with an error name becomes an error reply. A
    // direct C++ call, for which calledFromDBus() is false, only gets the message back.
    if (!answer.error.isEmpty() && calledFromDBus())
        sendErrorReply(answer.error, answer.message);
    return answer.message;
}

QString AppCommandService::SwitchTo(const QString &name)
{
    // Each of these slots builds its AppCommand and follows the same path through answerCall that
    // Ask takes once its own checks pass.
    return answerCall(AppCommand{AppCommand::Kind::switchTo, name});
}

QString AppCommandService::Next()
{
    return answerCall(AppCommand{AppCommand::Kind::next});
}

QString AppCommandService::Previous()
{
    return answerCall(AppCommand{AppCommand::Kind::previous});
}

QString AppCommandService::HideDesktop()
{
    return answerCall(AppCommand{AppCommand::Kind::hideDesktop});
}

QString AppCommandService::Carousel()
{
    return answerCall(AppCommand{AppCommand::Kind::carousel});
}

QString AppCommandService::ShowSettings()
{
    return answerCall(AppCommand{AppCommand::Kind::showSettings});
}

QString AppCommandService::Ask(const QString &request, const QString &desktop, qlonglong answerBy)
{
    const auto kind = AppCommand::kindNamed(request);
    // The desktop argument must be present exactly when the request is switch-to. ("switch-to",
    // "") and ("next", "Work") are both refused as InvalidArgs, as is a name kindNamed does not
    // know; an empty string is returned.
    if (!kind || (*kind == AppCommand::Kind::switchTo) == desktop.isEmpty()) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, tr("no request %1 with these arguments").arg(request));
        return {};
    }
    // The caller has given up and told the user that nothing was asked: nothing is.
    if (answerBy > 0 && QDateTime::currentMSecsSinceEpoch() > answerBy) {
        // Reached only when answerBy is positive and has already passed; an answerBy of 0 or less
        // skips the check. The request is logged and answered empty, without reaching the gate.
        qCInfo(Log::app()).noquote() << QStringLiteral("a command-line request (%1) arrived after its caller stopped waiting: not run")
                                            .arg(request);
        return {};
    }
    // The kind and desktop are passed on unchanged; request() looks up and normalises the desktop.
    return answerCall(AppCommand{*kind, desktop});
}

} // namespace quorvane
