#include "Controller/ControllerHarness.h"
#include "Controller/StatusMenuController.h"
#include "Controller/SwitchCoordinatorHarness.h"
#include "Controller/SwitchWorker.h"
#include "Controller/WorkerHarness.h"
#include "Wait.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace quorvane;

namespace {

struct SwitchOnWorker : test::WorkerHarness {};

} // namespace

// While the files move the event loop serves a queued event; a switch asked for meanwhile waits
// for the one under way, and a settings write made meanwhile lands on the engine's document.
TEST_F(SwitchOnWorker, TheEventLoopIsServedWhileTheFilesMoveAndWhatArrivesMeanwhileIsHeld)
{
    layOut({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    test::SwitchCoordinatorAlone controller(*this);
    bool filesMoving = false;
    QObject::connect(&controller.switching, &SwitchCoordinator::switchUnderWay,
                     [&](const std::optional<SwitchUnderWay> &underWay) { filesMoving = underWay.has_value(); });
    QSignalSpy began(&controller.switching, &SwitchCoordinator::began);
    QSignalSpy ended(&controller.switching, &SwitchCoordinator::ended);

    std::vector<QString> order;
    QTimer::singleShot(0, &controller.switching, [&] {
        order.push_back(filesMoving ? u"served while moving"_qs : u"served after"_qs);
        controller.request(intent::SwitchTo{"C"});
        EXPECT_EQ(controller.gate.waiting(), 1);
        EXPECT_NO_THROW(controller.store.mutateConfig([](Config &config) { config.settings.scrollToCycle = false; }));
        controller.store.mutateConfig([](Config &config) {
            config.updateWorkspace("B", [](Workspace &workspace) { workspace.colorHex = "#123456"; });
        });
        // Read back from the held document while the engine owns the file.
        EXPECT_FALSE(controller.store.loadConfig().settings.scrollToCycle);
        EXPECT_TRUE(load().settings.scrollToCycle);
        gate->open();
    });
    controller.request(intent::SwitchTo{"B"});
    order.push_back(u"perform returned"_qs);
    EXPECT_TRUE(controller.session.swapping());

    ASSERT_TRUE(test::waitUntil([&] { return !controller.session.swapping() && load().activeWorkspace == "C"; }, 10000));
    EXPECT_EQ(order, (std::vector<QString>{u"perform returned"_qs, u"served while moving"_qs}));
    EXPECT_EQ(entries(desktop()), QStringList{"c1"});
    EXPECT_EQ(entries(root() + "/A"), (QStringList{"a1", "a2"}));
    EXPECT_EQ(entries(root() + "/B"), QStringList{"b1"});
    const Config config = load();
    EXPECT_FALSE(config.settings.scrollToCycle);
    EXPECT_EQ(config.workspace("B")->colorHex, "#123456");
    EXPECT_EQ(config.workspace("B")->files, QStringList{"b1"});
    EXPECT_TRUE(config.workspace("B")->lastActiveAt.has_value());
    EXPECT_EQ(controller.session.previous(), QString("B"));
    // Each switch that began has ended: the Desktop watcher, paused by the one, resumes.
    EXPECT_EQ(began.count(), 2);
    EXPECT_EQ(ended.count(), 2);
}

// A switch still moving after a second says so in the tool tip, its counts grouped as the
// locale writes numbers: the items leaving the Desktop and those arriving; the usual tool tip
// comes back once it is done. The menu's lines go below its rows, which keep their places.
TEST_F(SwitchOnWorker, ALongSwitchNamesItsCountInTheToolTipUntilItEnds)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList many;
    QStringList leaving;
    for (int i = 0; i < 1200; ++i)
        many.append(QStringLiteral("b%1").arg(i, 4, 10, QLatin1Char('0')));
    for (int i = 0; i < 300; ++i)
        leaving.append(QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')));
    Config config = layOut({{"A", leaving}, {"Work", many}});
    config.settings.menuBarAnimation = MenuBarAnimation::nudge;
    save(config);
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    QSignalSpy ended(&controller.switching(), &SwitchCoordinator::ended);
    const QString usual = status->toolTipText;

    QMenu &menu = controller.statusMenu().menu();
    // Followed: a deleted action reads as null, not as a new one at the same address.
    const auto tracked = [&] {
        const QList<QAction *> actions = menu.actions();
        return QList<QPointer<QAction>>(actions.begin(), actions.end());
    };
    const QList<QPointer<QAction>> idle = tracked();
    const auto lines = [&] {
        const QList<QAction *> actions = menu.actions();
        return actions.size() < 2 ? QString() : actions[actions.size() - 2]->text().trimmed() + u'|' + actions.last()->text().trimmed();
    };
    const QString counted = u"Switching to Work…\n300 out, 1,200 in"_qs;

    controller.request(intent::SwitchTo{"Work"});
    // The menu names the switch at once, the count once the files' journal has it; the tool tip
    // only after the notice, and a menu rebuilt meanwhile (the document on disk changed) keeps it.
    EXPECT_EQ(lines(), u"Switching to Work…|Counting items…"_qs);
    ASSERT_TRUE(test::waitUntil([&] { return gate->waiting() && lines() == u"Switching to Work…|300 out, 1,200 in"_qs; }));
    EXPECT_FALSE(menu.actions().last()->isEnabled());
    EXPECT_EQ(status->toolTipText, usual);
    const std::size_t framesBefore = status->images.size();
    scheduler.advance(SwitchCoordinator::underWayNotice);
    EXPECT_EQ(status->toolTipText, counted);
    controller.statusMenu().rebuild();
    EXPECT_EQ(status->toolTipText, counted);
    scheduler.advance(0.5);
    EXPECT_GT(status->images.size(), framesBefore);
    ASSERT_EQ(tracked().mid(0, idle.size()), idle);
    EXPECT_TRUE(idle[0]->isChecked());

    // The switch ends while the menu is open: the menu stays, and so do its items.
    status->whileMenuOpen = [&](QMenu &) {
        gate->open();
        ASSERT_TRUE(test::waitUntil([&] { return ended.count() == 1; }, 10000));
    };
    status->click(StatusItem::Button::left);
    ASSERT_EQ(tracked(), idle);
    EXPECT_TRUE(idle[1]->isChecked());
    EXPECT_EQ(status->toolTipText, u"Work"_qs);
    EXPECT_EQ(usual, u"A"_qs);
    QLocale::setDefault(before);
}

// A menu opened over a panel (as under a click on a glyph in Plasma's) may stay over what it
// covered: held to the room for windows alone, its rows would move by the panel's overlap.
TEST(StatusMenuRoom, AMenuOpenedOverAPanelMayStayOverIt)
{
    const QRect screen(0, 0, 1280, 800), available(0, 0, 1280, 756);
    EXPECT_EQ(StatusMenuController::roomWhileOpen(available, screen, QRect(960, 597, 320, 181)), QRect(0, 0, 1280, 778));
    EXPECT_EQ(StatusMenuController::roomWhileOpen(available, screen, QRect(960, 300, 320, 181)), available);
    EXPECT_EQ(StatusMenuController::roomWhileOpen(available, screen, QRect(1200, 700, 320, 181)), screen);
}

// A menu open while a switch starts and ends keeps every row where it was on the screen, opened
// below the status item or above it: the switch's lines come and go at its edge away from the
// item, and the menu neither widens nor leaves the screen.
TEST_F(SwitchOnWorker, AnOpenMenuKeepsItsRowsInPlaceWhileASwitchComesAndGoes)
{
    QStringList many;
    for (int i = 0; i < 4000; ++i)
        many.append(QStringLiteral("b%1").arg(i));
    layOut({{"A", {"a1"}}, {"Work", many}});
    AppController controller(environment());
    controller.applicationDidFinishLaunching();
    QSignalSpy ended(&controller.switching(), &SwitchCoordinator::ended);
    QMenu &menu = controller.statusMenu().menu();
    const QRect screen = menu.screen()->availableGeometry();
    const auto rows = [&](const QList<QAction *> &actions) {
        QList<QRect> places;
        for (QAction *action : actions)
            places.append(menu.actionGeometry(action).translated(menu.pos()));
        return places;
    };
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const bool above : {true, false}) {
        SCOPED_TRACE(above ? "above the status item" : "below it");
        gate->close();
        // Clear of the screen's edges, so that only the kept edge keeps the rows in place.
        menu.popup(QPoint(screen.left() + 10, above ? screen.bottom() - 150 - menu.sizeHint().height() : screen.top() + 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        EXPECT_EQ(controller.statusMenu().underWayPlace(), above ? UnderWayPlace::top : UnderWayPlace::bottom);
        const QList<QAction *> idle = menu.actions();
        const QList<QRect> before = rows(idle);
        const int width = menu.width();
        controller.request(intent::SwitchTo{above ? "Work" : "A"});
        ASSERT_TRUE(test::waitUntil([&] {
            return gate->waiting() && menu.actions().size() == idle.size() + 3 && !menu.actions().contains(nullptr)
                && controller.statusMenu().switchUnderWay() && controller.statusMenu().switchUnderWay()->arriving >= 0;
        }));
        EXPECT_EQ(rows(idle), before);
        EXPECT_EQ(menu.width(), width);
        EXPECT_TRUE(screen.contains(menu.geometry())) << menu.geometry().y() << "+" << menu.height();
        gate->open();
        ASSERT_TRUE(test::waitUntil([&] { return ended.count() == (above ? 1 : 2) && menu.actions().size() == idle.size(); }, 10000));
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(rows(idle), before);
        menu.hide();
    }
}
