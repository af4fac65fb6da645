#include "Triggers/AppCommandClient.h"
#include "Triggers/AppCommandService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// A bus no test can reach: requests are checked without one.
QDBusConnection noBus()
{
    return QDBusConnection(QStringLiteral("quorvane-no-bus"));
}

// The request gate as the service sees it: what it was handed, and the answer the test chose.
struct RecordingGate {
    QList<Intent> taken;
    IntentAnswer answer{IntentAnswer::Kind::accepted};
    std::function<IntentAnswer(const Intent &)> function()
    {
        return [this](const Intent &intent) {
            taken << intent;
            return answer;
        };
    }
};

struct AppCommandServiceTest : ::testing::Test {
    AppCommandDesktops desktops{{QStringLiteral("Default"), QStringLiteral("Caf\u00E9")}};
    RecordingGate gate;
    AppCommandService service{noBus()};
    QSignalSpy settings{&service, &AppCommandService::showSettings};

    AppCommandServiceTest()
    {
        service.setDesktopsSource([this] { return desktops; });
        service.setGate(gate.function());
    }
};

} // namespace

// "switching" is said only for what the gate accepted and can still run; what it will mean is
// decided when taken, so a switch back to the active desktop is handed on like any other.
TEST_F(AppCommandServiceTest, TheGateDecidesAndTheAnswerSaysWhatItDecided)
{
    using Kind = IntentAnswer::Kind;
    // "Café" typed decomposed names the stored, composed desktop.
    auto answer = service.request({AppCommand::Kind::switchTo, QStringLiteral("Cafe\u0301")});
    EXPECT_TRUE(answer.error.isEmpty());
    EXPECT_EQ(answer.message, QStringLiteral("switching to \u201CCaf\u00E9\u201D"));
    gate.answer = {Kind::waits};
    EXPECT_EQ(service.request({AppCommand::Kind::switchTo, QStringLiteral("Default")}).message,
              QStringLiteral("switching to \u201CDefault\u201D once the switch under way has ended"));
    EXPECT_EQ(service.request({AppCommand::Kind::next}).message, QStringLiteral("switching to the next desktop once the switch under way has ended"));
    gate.answer = {Kind::nothingToDo, QStringLiteral("\u201CDefault\u201D is already the active desktop")};
    answer = service.request({AppCommand::Kind::previous});
    EXPECT_TRUE(answer.error.isEmpty());
    EXPECT_EQ(answer.message, gate.answer.words);
    gate.answer = {Kind::refused, QStringLiteral("too many requests are waiting")};
    answer = service.request({AppCommand::Kind::carousel});
    EXPECT_EQ(answer.error, QString::fromLatin1(AppCommandService::refusedError));
    EXPECT_EQ(answer.message, QStringLiteral("too many requests are waiting"));
    service.request({AppCommand::Kind::hideDesktop});
    EXPECT_EQ(gate.taken, (QList<Intent>{intent::SwitchTo{QStringLiteral("Caf\u00E9")}, intent::SwitchTo{QStringLiteral("Default")}, intent::Step{1}, intent::Step{-1}, intent::Carousel{}, intent::ToggleHide{}}));
}

// At arrival only the name is checked, against the document as it is then; an unreadable
// document is said in words, and the settings window is shown whatever the gate's state.
TEST_F(AppCommandServiceTest, UnknownNamesAndAnUnreadableDocumentNeverReachTheGate)
{
    auto answer = service.request({AppCommand::Kind::switchTo, QStringLiteral("Nope")});
    EXPECT_EQ(answer.error, QString::fromLatin1(AppCommandService::unknownDesktopError));
    EXPECT_EQ(answer.message, QStringLiteral("there is no desktop named \u201CNope\u201D (the desktops are Default, Caf\u00E9)"));
    desktops.archived = {QStringLiteral("Old")};
    answer = service.request({AppCommand::Kind::switchTo, QStringLiteral("Old")});
    EXPECT_EQ(answer.error, QString::fromLatin1(AppCommandService::refusedError));
    EXPECT_EQ(answer.message, QStringLiteral("\u201COld\u201D is archived: restore it in Settings first"));
    desktops = {{}, false, QStringLiteral("config.json in the desktops folder's .store")};
    answer = service.request({AppCommand::Kind::switchTo, QStringLiteral("Default")});
    EXPECT_EQ(answer.error, QString::fromLatin1(AppCommandService::refusedError));
    EXPECT_EQ(answer.message, QStringLiteral("nothing can be switched: the desktops' document can't be read (config.json in the "
                                             "desktops folder's .store)"));
    EXPECT_TRUE(gate.taken.isEmpty());
    EXPECT_TRUE(service.request({AppCommand::Kind::showSettings}).error.isEmpty());
    EXPECT_EQ(settings.size(), 0); // answered first
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.size(), 1);
    EXPECT_TRUE(gate.taken.isEmpty());
}

// Runs the client on a thread of its own while this thread serves the service's calls.
static AppCommandClient::Outcome sendWhileServing(const AppCommand &command)
{
    std::atomic<bool> finished{false};
    AppCommandClient::Outcome outcome;
    std::thread caller([&] {
        outcome = AppCommandClient(QDBusConnection::sessionBus(), 5000).send(command);
        finished = true;
    });
    const QDeadlineTimer deadline(10000);
    while (!finished && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    caller.join();
    QCoreApplication::processEvents();
    return outcome;
}

// On a session bus of the test's own (dbus-run-session).
TEST(AppCommandOnABus, TheClientReachesTheServiceAndSaysWhenNoneRuns)
{
    if (!qEnvironmentVariableIsSet("QUORVANE_PRIVATE_BUS") || !QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "needs a private session bus";
    EXPECT_EQ(sendWhileServing({AppCommand::Kind::next}).status, appexit::notRunning);

    // The service on a connection of its own, as another process would be.
    QDBusConnection own = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("quorvane-service"));
    {
        AppCommandService service(own);
        RecordingGate gate;
        service.setDesktopsSource([] { return AppCommandDesktops{{QStringLiteral("Work")}}; });
        service.setGate(gate.function());
        ASSERT_TRUE(service.publish());
        EXPECT_FALSE(AppCommandService(QDBusConnection::sessionBus()).publish()) << "a second holder of the name";

        auto outcome = sendWhileServing({AppCommand::Kind::switchTo, QStringLiteral("Nope")});
        EXPECT_EQ(outcome.status, appexit::refused);
        EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("there is no desktop named"))) << outcome.message.toStdString();
        EXPECT_TRUE(gate.taken.isEmpty());

        outcome = sendWhileServing({AppCommand::Kind::switchTo, QStringLiteral("Work")});
        EXPECT_EQ(outcome.status, appexit::done);
        EXPECT_EQ(outcome.message, QStringLiteral("switching to \u201CWork\u201D"));
        EXPECT_EQ(gate.taken, QList<Intent>{intent::SwitchTo{QStringLiteral("Work")}});

        // A call that expects no reply (a launcher's, a script's dbus-send), whose caller is gone
        // by the time it is read: it is served all the same.
        {
            QDBusConnection script = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("script"));
            const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(AppCommandService::busName),
                                                                     QString::fromLatin1(AppCommandService::objectPath),
                                                                     QString::fromLatin1(AppCommandService::interfaceName), QStringLiteral("Next"));
            EXPECT_TRUE(script.send(call));
            script.interface()->serviceOwner(QString::fromLatin1(AppCommandService::busName)); // flushes the call
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("script"));
        const QDeadlineTimer noReply(5000);
        while (gate.taken.size() < 2 && !noReply.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_EQ(gate.taken.size(), 2);
        EXPECT_EQ(gate.taken.value(1), Intent(intent::Step{1}));

        // An instance held past the caller's patience (nothing serves its calls here): the caller
        // says so in words, and the call it left behind is read after its mark, so it is not run
        // and a retry never switches twice.
        {
            QDBusConnection impatient = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("impatient"));
            const auto late = AppCommandClient(impatient, 300).send({AppCommand::Kind::next});
            EXPECT_EQ(late.status, appexit::noAnswer);
            EXPECT_TRUE(late.message.startsWith(QStringLiteral("Quorvane did not answer within"))) << late.message.toStdString();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("impatient"));
        const QDeadlineTimer served(500);
        while (!served.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_EQ(gate.taken.size(), 2);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("quorvane-service"));
    EXPECT_EQ(sendWhileServing({AppCommand::Kind::carousel}).status, appexit::notRunning);
}
