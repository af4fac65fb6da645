#include "Controller/ControllerHarness.h"
#include "Controller/RequestGate.h"
#include "Controller/ScrollDisplay.h"
#include "Controller/SessionState.h"
#include "Controller/SwitchWorker.h"
#include "Controller/WorkerHarness.h"
#include "Dock/DockPanelDrop.h"
#include "Fakes/FakeLoginItem.h"
#include "Fakes/RecordingDesktopServices.h"
#include "Settings/SettingsModel.h"
#include "Wait.h"

#include <QAction>
#include <QDirIterator>
#include <QMenu>

using namespace quorvane;

namespace {

// The requests a user makes while a switch's files move on the worker: the files are held
// mid-move until the test opens the host's gate.
struct RequestsDuringASwitch : test::WorkerHarness {
    test::FakeLoginItem loginItem;
    test::RecordingDesktopServices fileManager;

    AppEnvironment threadedEnvironment()
    {
        AppEnvironment env = environment();
        env.loginItem = &loginItem;
        env.desktop = &fileManager;
        return env;
    }
    bool settled(AppController &controller) { return !controller.requests().busy(); }
    // Opens the status menu as a click does and reads its lines; chooses the one titled `choose`.
    QStringList openMenu(const QString &choose = {})
    {
        QStringList lines;
        status->whileMenuOpen = [&](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                lines << action->text().trimmed();
                if (!choose.isEmpty() && lines.last() == choose)
                    action->trigger();
            }
        };
        status->click(StatusItem::Button::left);
        status->whileMenuOpen = nullptr;
        return lines;
    }
    // The floating dock shown from the status menu, as the user does, and its panel on screen.
    DockDropView &showDock()
    {
        openMenu(QStringLiteral("Floating dock"));
        DockDropView *panel = test::shownDockPanel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Every regular file under a folder, however deep.
    static int filesUnder(const QString &folder)
    {
        int count = 0;
        for (QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++count;
        return count;
    }
};

} // namespace

// Each press is a step from where the switch before it left the user, taken in the order made:
// "next" twice from A ends on C, and "last desktop" then goes back to the one the second switch
// left, not to what was last before any of them began.
TEST_F(RequestsDuringASwitch, IntentsWaitTheirTurnAndAreResolvedWhenTaken)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}, {"D", {"d1"}}});
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();

    controller.request(intent::Step{1});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    EXPECT_TRUE(openMenu().contains(QStringLiteral("Switching to B\u2026")));
    controller.request(intent::Step{1});
    controller.request(intent::Last{});
    controller.request(intent::SortNow{});
    controller.request(intent::SortNow{}); // the same request, waiting once
    EXPECT_EQ(controller.requests().waiting(), 3);
    EXPECT_TRUE(controller.requests().busy());
    EXPECT_EQ(load().activeWorkspace, "A");

    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
    EXPECT_EQ(entries(root() + "/A"), QStringList{"a1"});
    EXPECT_EQ(entries(root() + "/C"), QStringList{"c1"});
    EXPECT_FALSE(controller.requests().busy());
    // The last desktop now is the one the last switch left.
    controller.request(intent::Last{});
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(load().activeWorkspace, "C");
}

// An uninstall confirmed while the files of a switch move waits for them to arrive, then brings
// every item back; nothing is taken after it. A desktop archived while a request for it waited
// is not switched to.
TEST_F(RequestsDuringASwitch, AnUninstallConfirmedMidSwitchWaitsAndBringsEveryItemBack)
{
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("b%1").arg(i);
    layOut({{"A", {"a1", "a2"}}, {"B", many}, {"C", {"c1"}}});
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();
    controller.windows().openSettings();

    controller.request(intent::SwitchTo{"B"});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    alerts.answers = {0}; // "Bring My Desktops Back & Uninstall"
    controller.settingsModel()->onUninstall();
    // Asked after the uninstall: refused in words, never taken.
    const auto after = controller.request(intent::SwitchTo{"C"}, RequestGate::Arrival::answerFirst);
    EXPECT_EQ(after.kind, RequestGate::Answer::Kind::refused);
    EXPECT_EQ(after.words, "Quorvane is bringing the desktops back to the Desktop");
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(controller.requests().waiting(), 1);

    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return terminations == 1; }, 20000));
    EXPECT_TRUE(controller.requests().closed());
    EXPECT_EQ(controller.requests().waiting(), 0);
    // B's items lie on the Desktop; A and C come back as folders; nothing stays behind.
    EXPECT_EQ(filesUnder(desktop()), 303);
    EXPECT_EQ(filesUnder(desktop() + "/A"), 2);
    EXPECT_EQ(filesUnder(desktop() + "/C"), 1);
    EXPECT_EQ(filesUnder(root()), 0);
    EXPECT_EQ(alerts.shown.size(), 1u); // no "not everything" alert
}

TEST_F(RequestsDuringASwitch, ADesktopArchivedWhileItsRequestWaitedIsNotSwitchedTo)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();

    controller.request(intent::SwitchTo{"B"});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    controller.request(intent::SwitchTo{"C"});
    controller.store().mutateConfig([](Config &config) {
        config.updateWorkspace("C", [](Workspace &workspace) { workspace.state = WorkspaceState::archivedUnsorted; });
    });
    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(root() + "/C"), QStringList{"c1"});
}

// Back to back, as a script sends them on one connection: the second is resolved once the first
// has switched, so A → B → A ends on A, and a drop made meanwhile moves nothing. A notch of the
// wheel during a switch counts from the switch's target.
TEST_F(RequestsDuringASwitch, BackToBackRequestsAreResolvedWhenTakenAndADropMeanwhileMovesNothing)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"report.txt"}}});
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();
    DockDropView &dock = showDock();

    using Kind = RequestGate::Answer::Kind;
    EXPECT_EQ(controller.request(intent::SwitchTo{"B"}, RequestGate::Arrival::answerFirst).kind, Kind::accepted);
    EXPECT_EQ(controller.request(intent::SwitchTo{"A"}, RequestGate::Arrival::answerFirst).kind, Kind::waits);
    // Neither has run: the caller was answered first.
    EXPECT_EQ(controller.requests().waiting(), 2);
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    EXPECT_TRUE(openMenu().contains(QStringLiteral("Switching to B\u2026")));

    // A's item dropped on C's tile while the switch moves it: nothing moves, C's record keeps
    // its own report.txt.
    test::LogCapture log;
    EXPECT_TRUE(test::dropOnTile(dock, "C", {QUrl::fromLocalFile(desktop() + "/a1")}));
    EXPECT_EQ(log.countStartingWith("a drop on C did nothing"), 1);

    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(load().activeWorkspace, "A");
    EXPECT_EQ(entries(desktop()), QStringList{"a1"});
    EXPECT_EQ(entries(root() + "/B"), QStringList{"b1"});
    EXPECT_EQ(entries(root() + "/C"), QStringList{"report.txt"});
    EXPECT_EQ(load().workspace("C")->files, QStringList{"report.txt"});

    // From A to the last desktop, B; one notch down while it runs asks for the desktop after B.
    gate->close();
    controller.request(intent::Last{});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    EXPECT_TRUE(openMenu().contains(QStringLiteral("Switching to B\u2026")));
    status->wheel({-1, false, false, {}});
    EXPECT_EQ(test::scrollDisplayShows(), "C");
    scheduler.advance(0.5);
    EXPECT_EQ(controller.requests().waiting(), 1);
    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(load().activeWorkspace, "C");
}

// A drop's items move away from the event loop; until they have, the session is busy: a switch
// asked meanwhile waits for them and then runs, and the document records where they went.
TEST_F(RequestsDuringASwitch, ADropMovesOnTheWorkerAndASwitchAskedMeanwhileWaitsForIt)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    gate->open(); // the switch's files are not held here
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();
    ASSERT_TRUE(test::dropOnTile(showDock(), "B", {QUrl::fromLocalFile(desktop() + "/a1"), QUrl::fromLocalFile(root() + "/C/c1")}));
    EXPECT_TRUE(controller.requests().busy());
    EXPECT_EQ(controller.request(intent::SwitchTo{"C"}).kind, RequestGate::Answer::Kind::waits);
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(entries(root() + "/B"), (QStringList{"a1", "b1"}));
    EXPECT_EQ(load().workspace("B")->files, (QStringList{"b1", "a1"}));
    // Only what lay on the Desktop moved; the switch ran after the drop.
    EXPECT_EQ(load().activeWorkspace, "C");
    EXPECT_EQ(entries(desktop()), QStringList{"c1"});
    EXPECT_EQ(entries(root() + "/A"), QStringList{"a2"});
    EXPECT_EQ(load().workspace("A")->files, QStringList{"a2"});
}

// A's report.txt dragged while the switch to C moves the files, released once it has ended:
// the name now stands for C's own report.txt, which stays; dragged in again, it moves.
TEST_F(RequestsDuringASwitch, ADragAcrossASwitchsEndMovesNothing)
{
    layOut({{"A", {"report.txt"}}, {"B", {}}, {"C", {"report.txt"}}});
    std::vector<QString> told;
    AppEnvironment env = threadedEnvironment();
    env.notify = [&](const QString &title, const QString &) { told.push_back(title); };
    AppController controller(env);
    controller.applicationDidFinishLaunching();
    test::PanelDrag drag(showDock(), "B", {QUrl::fromLocalFile(desktop() + "/report.txt")});
    controller.request(intent::SwitchTo{"C"});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
    ASSERT_TRUE(drag.enter());
    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    ASSERT_TRUE(drag.drop());
    EXPECT_FALSE(controller.requests().busy());
    EXPECT_EQ(told, std::vector<QString>{"Nothing was moved"});
    EXPECT_TRUE(entries(root() + "/B").isEmpty());
    EXPECT_EQ(load().workspace("C")->files, QStringList{"report.txt"});

    ASSERT_TRUE(drag.enter() && drag.drop());
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    EXPECT_EQ(entries(root() + "/B"), QStringList{"report.txt"});
    EXPECT_EQ(load().workspace("B")->files, QStringList{"report.txt"});
    EXPECT_TRUE(load().workspace("C")->files.isEmpty());
    EXPECT_EQ(told.size(), 1u);
}

// The queue is bounded: a thousand presses during one switch leave the bound waiting and the rest
// are refused in words. Quitting then drops what waits, names it in one log line, and starts
// nothing more.
TEST_F(RequestsDuringASwitch, TheQueueIsBoundedAndQuittingDropsWhatWaitsWithOneLogLine)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    AppController controller(threadedEnvironment());
    controller.applicationDidFinishLaunching();
    controller.request(intent::SwitchTo{"B"});
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));

    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto answer = controller.request(intent::Step{1});
        if (answer.kind == RequestGate::Answer::Kind::refused) {
            ++refused;
            EXPECT_EQ(answer.words, "too many requests are waiting");
        }
    }
    EXPECT_EQ(controller.requests().waiting(), RequestGate::bound);
    EXPECT_EQ(refused, 1000 - RequestGate::bound);

    test::LogCapture log;
    openMenu("Quit");
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(controller.requests().waiting(), 0);
    EXPECT_EQ(log.countStartingWith(QStringLiteral("%1 waiting requests dropped (Quorvane is quitting): next desktop, next desktop")
                                        .arg(RequestGate::bound)),
              1);
    EXPECT_EQ(controller.request(intent::SwitchTo{"C"}).words, "Quorvane is quitting");
    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
    QCoreApplication::processEvents();
    // The switch under way finished and said so; nothing after it started.
    EXPECT_EQ(log.countStartingWith("switched A → B"), 1);
    EXPECT_EQ(load().activeWorkspace, "B");
    EXPECT_EQ(entries(desktop()), QStringList{"b1"});
}

// A setting changed in the settings window while a switch's files move is held and saved once
// they have arrived; when that save fails (the document became a newer version's meanwhile) the
// window says so. Destroyed with requests waiting (a termination signal ends the event loop and
// the controller goes), the controller names what it drops and starts none of it.
TEST_F(RequestsDuringASwitch, ASettingLostAtASwitchsEndIsSaidInTheWindowAndTheEndOfTheProcessDropsWhatWaits)
{
    layOut({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    test::LogCapture log;
    {
        AppController controller(threadedEnvironment());
        controller.applicationDidFinishLaunching();
        controller.windows().openSettings();
        SettingsModel &model = *controller.settingsModel();
        controller.request(intent::SwitchTo{"B"});
        ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
        model.setStartMinimized(true);
        EXPECT_FALSE(model.errorMessage().has_value());
        QByteArray newer = configBytes();
        newer.replace("\"schemaVersion\":1", "\"schemaVersion\":2");
        test::writeFile(paths().config(), newer);
        gate->open();
        ASSERT_TRUE(test::waitUntil([&] { return settled(controller); }, 20000));
        ASSERT_TRUE(model.errorMessage().has_value());
        EXPECT_TRUE(model.errorMessage()->contains("couldn't be saved")) << model.errorMessage()->toStdString();

        // The document as this version writes it again.
        newer.replace("\"schemaVersion\":2", "\"schemaVersion\":1");
        test::writeFile(paths().config(), newer);
        gate->close();
        controller.request(intent::SwitchTo{"C"});
        ASSERT_TRUE(test::waitUntil([&] { return gate->waiting(); }));
        controller.request(intent::Step{1});
        controller.request(intent::Last{});
        gate->open();
    }
    EXPECT_EQ(log.count("2 waiting requests dropped (Quorvane is quitting): next desktop, last desktop"), 1);
    EXPECT_EQ(log.countStartingWith("switch to C"), 0); // neither started nor resolved
}

namespace {

// A resolver that resolves by a table the test fills, and a record of what the gate ran.
struct RecordingRunner final : IntentResolver {
    QStringList ran;
    std::function<void()> during;
    QString nothingFor;
    Resolution resolveNow(const Intent &intent) override
    {
        if (describe(intent) == nothingFor)
            return Declined{"nothing to do"};
        return action::Switch{describe(intent)};
    }
    void registerWith(RequestGate &gate)
    {
        gate.handle<action::Switch>([this](const action::Switch &to) {
            ran << to.target;
            if (during)
                std::exchange(during, nullptr)();
        });
    }
};

} // namespace

// The gate alone: a request made while another runs waits and is taken by a queued call, not from
// inside the one before; the end of a switch takes the next the same way. What can't run is said
// at once; a request of the same kind as one waiting waits once; a confirmed uninstall drops
// what waits, runs once the switch under way ends and closes the gate.
TEST(RequestGate, RequestsAreTakenInOrderByAQueuedCallAndTheFinalOneClosesTheGate)
{
    test::TempHome home;
    SessionState state(home.filePath("lock"));
    RecordingRunner runner;
    RequestGate gate(state, runner);
    runner.registerWith(gate);
    using Kind = RequestGate::Answer::Kind;

    runner.during = [&] { EXPECT_EQ(gate.submit(intent::SwitchTo{"second"}).kind, Kind::waits); };
    EXPECT_EQ(gate.submit(intent::SwitchTo{"first"}).kind, Kind::ran);
    EXPECT_EQ(runner.ran, QStringList{"switch to first"});
    EXPECT_TRUE(gate.busy());
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.ran, (QStringList{"switch to first", "switch to second"}));
    EXPECT_FALSE(gate.busy());

    runner.nothingFor = "last desktop";
    const auto nothing = gate.submit(intent::Last{});
    EXPECT_EQ(nothing.kind, Kind::nothingToDo);
    EXPECT_EQ(nothing.words, "nothing to do");

    state.beginSwitch("B");
    EXPECT_EQ(gate.submit(intent::DesktopTimers{}).kind, Kind::waits);
    EXPECT_EQ(gate.submit(intent::DesktopTimers{}).kind, Kind::waits);
    EXPECT_EQ(gate.submit(intent::Step{1}).kind, Kind::waits);
    EXPECT_EQ(gate.waiting(), 2);
    state.endSwitch(QString("A"));
    EXPECT_EQ(runner.ran.size(), 2); // not from inside the switch's end
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.ran.mid(2), (QStringList{"the desktop timers", "next desktop"}));

    state.beginSwitch("C");
    gate.submit(intent::Step{-1});
    gate.submit(intent::Carousel{});
    test::LogCapture log;
    EXPECT_EQ(gate.submit(intent::Uninstall{}).kind, Kind::waits);
    EXPECT_EQ(log.countStartingWith("2 waiting requests dropped before the uninstall: previous desktop, the carousel's next desktop"), 1);
    EXPECT_EQ(gate.submit(intent::Step{1}).kind, Kind::refused);
    EXPECT_EQ(gate.submit(intent::TrashOffer{}).kind, Kind::refused);
    state.endSwitch(QString("B"));
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.ran.last(), "uninstall");
    EXPECT_EQ(runner.ran.size(), 5);
    EXPECT_TRUE(gate.closed());
    EXPECT_FALSE(gate.busy());
}
