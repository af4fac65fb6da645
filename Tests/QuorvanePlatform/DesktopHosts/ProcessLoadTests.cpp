#include "DesktopHosts/ProcessLoad.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace quorvane;

// The time this process spends on a processor, its threads' included, grows by what they use;
// a process that has ended has none.
TEST(ProcessLoad, ReadsAProcesssProcessorTimeAndNoneOnceItHasEnded)
{
    const qint64 self = QCoreApplication::applicationPid();
    const std::optional<double> before = processCpuSeconds(self);
    ASSERT_TRUE(before.has_value());
    std::atomic<bool> stop = false;
    std::thread spinner([&stop] {
        volatile double sink = 0;
        while (!stop)
            sink = sink + std::sqrt(2.0);
    });
    QElapsedTimer wall;
    wall.start();
    std::optional<double> after = before;
    // Half a second of processor time, however long the loaded machine takes to give it.
    while (after && *after - *before < 0.5 && wall.elapsed() < 30000)
        after = processCpuSeconds(self);
    stop = true;
    spinner.join();
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after - *before, 0.5);

    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_FALSE(processCpuSeconds(pid).has_value());
    EXPECT_FALSE(processCpuSeconds(0).has_value());
    EXPECT_FALSE(processCpuSeconds(-4).has_value());
}
