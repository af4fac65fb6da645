#include "Controller/ControllerHarness.h"
#include "Controller/IconSettlePoll.h"
#include "Desktop/FinderSurface.h"
#include "Wait.h"
#include "Work/HostWork.h"

#include <QThread>
#include <QTimer>

#include <atomic>

using namespace quorvane;

namespace {

// The poll alone on the harness's icon host and clock; `settled` counts its ends.
struct SettlePoll : test::ControllerHarness {
    FinderSurface surface{paths().desktop(), paths().workspaces(), [this] { return iconHost; }};
    IconSettlePoll poll{surface, scheduler};
    int settled = 0;
    void start(const IconPositions &expected)
    {
        poll.start(expected, [this] { ++settled; });
    }
};

} // namespace

TEST_F(SettlePoll, ReadsThirteenTimesAtMostAndStopsOnceInPlace)
{
    layOut({{"A", {"a1"}}});
    const IconPositions expected{{"a1", IconPosition{10, 20}}};

    // One point off for the whole time: the first read, twelve more, then it ends.
    iconHost->store = {{"a1", IconPosition{10, 21}}};
    start(expected);
    EXPECT_EQ(iconHost->reads, 1);
    scheduler.advance(0.03 * 12 - 0.001);
    EXPECT_EQ(iconHost->reads, 12);
    EXPECT_EQ(settled, 0);
    scheduler.advance(0.002);
    EXPECT_EQ(iconHost->reads, 13);
    EXPECT_EQ(settled, 1);
    scheduler.advance(1);
    EXPECT_EQ(iconHost->reads, 13);
    EXPECT_EQ(settled, 1);

    // In place at the first check: no poll step, it ends at once.
    iconHost->reads = 0;
    iconHost->store = {{"a1", IconPosition{10, 20}}};
    start(expected);
    EXPECT_EQ(iconHost->reads, 1);
    EXPECT_EQ(settled, 2);
    scheduler.advance(1);
    EXPECT_EQ(iconHost->reads, 1);

    // Nothing expected is settled at once, without a read; a failing read is unsettled.
    iconHost->reads = 0;
    start({});
    EXPECT_EQ(iconHost->reads, 0);
    EXPECT_EQ(settled, 3);
    iconHost->failText = QStringLiteral("no position store");
    start(expected);
    scheduler.advance(1);
    EXPECT_EQ(iconHost->reads, 13);
    EXPECT_EQ(settled, 4);
}

// The host may take a child process to answer: the poll's read runs away from the event loop,
// which serves its events meanwhile, and the poll goes on from the answer.
TEST_F(SettlePoll, ItsReadLeavesTheEventLoopServing)
{
    layOut({{"A", {"a1"}}});
    std::atomic<int> ticks = 0;
    std::atomic<int> ticksDuringRead = -1;
    iconHost->store = {{"a1", IconPosition{10, 20}}};
    iconHost->duringRead = [&] {
        const int before = ticks;
        QThread::msleep(200);
        ticksDuringRead = ticks - before;
    };
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    HostWork::setInline(false);
    start({{"a1", IconPosition{10, 20}}});
    EXPECT_EQ(ticksDuringRead, -1) << "the read has not answered as the poll's step returns";
    EXPECT_EQ(settled, 0);
    // In place at the first answer: it ends, with no further read.
    EXPECT_TRUE(test::waitUntil([&] { return settled == 1; }));
    HostWork::drain();
    HostWork::setInline(true);
    EXPECT_GE(ticksDuringRead, 3) << "the event loop was served while the host was read";
    EXPECT_EQ(iconHost->reads, 1);
}
