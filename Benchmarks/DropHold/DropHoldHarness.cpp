// The longest the event loop is held by a drop on the floating dock, measured inside the
// application's own event loop: a probe timer fires every millisecond and its lateness is the
// hold. For each size N, the Desktop of desktop One holds N items (half files, half folders
// holding a file) and the dock's panel takes a drag of all of them onto Two's tile, as the window
// system hands it over (an enter, then the drop, with the items' file URLs): the request built
// from the drag, the moves on the worker, their record in the document and what follows it on
// the event loop. Between drops the items are put back by hand, outside the measured time.
// Prints, for each size, the hold's least, median and greatest over ROUNDS drops, how long the
// items took to lie in Two's folder, and the probe's worst lateness over as long again with no
// drop (what a loaded machine alone makes of it); never asserts. Exits 1 when a drop did not move every item.
// Usage: DropHoldHarness [ROUNDS] [N ...]   (defaults: 7 rounds; 1000 5000 10000)
#include "../LoopHold/LoopLateness.h"
#include "Controller/ControllerHarness.h"
#include "Controller/SwitchWorker.h"
#include "Dock/DockPanelDrop.h"
#include "GuiProcessEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

struct Home : ControllerHarness {
    void TestBody() override {}
};

using bench::Probe;
using bench::serve;

QStringList names(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("item-%1").arg(i, 6, 10, QLatin1Char('0')));
    return out;
}

void layOutItems(const QString &folder, const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i) {
        const QString path = folder + '/' + items[i];
        if (i % 2 == 0) {
            QDir().mkpath(path);
            writeFile(path + QStringLiteral("/inside.txt"), items[i].toUtf8());
        } else {
            writeFile(path, items[i].toUtf8());
        }
    }
}

int countIn(const QString &folder)
{
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    isolateGuiProcessEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 5000, 10000};
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));
    // The drop's moves run on the worker, as in the application.
    SwitchWorker::setInline(false);

    std::printf("%d drops each, items onto another desktop's tile; event loop held (ms), items in the folder after (ms), and\n"
                "the probe's worst lateness over as long with no drop (ms, the machine's own share)\n",
                rounds);
    std::printf("%7s %26s %26s %26s\n", "items", "held min / median / max", "moved min / median / max", "idle min / median / max");
    int status = 0;
    for (const int count : sizes) {
        Home home;
        home.SetUp();
        const QStringList items = names(count);
        Config config = home.layOut({{"One", {}}, {"Two", {}}});
        layOutItems(home.desktop(), items);
        config.workspace("One")->files = items;
        config.settings.shownFirstSwitchNote = true;
        // The dock is shown by its shortcut, as the user does.
        config.settings.floatingDockShortcut = HotKeySpec{96, HotKeySpec::control};
        home.save(config);
        const QString folder = home.root() + QStringLiteral("/Two");

        AppController controller(home.environment());
        controller.applicationDidFinishLaunching();
        home.scheduler.advance(5);
        home.hotKeys.press(96);
        serve(300);
        DockDropView *panel = shownDockPanel();
        if (!panel || !PanelDrag(*panel, QStringLiteral("Two"), {}).at()) {
            std::fprintf(stderr, "the dock shows no tile for Two\n");
            return 1;
        }
        QList<QUrl> urls;
        for (const QString &item : items)
            urls.append(QUrl::fromLocalFile(home.desktop() + '/' + item));

        Probe probe;
        std::vector<double> holds;
        std::vector<double> moved;
        std::vector<double> idle;
        for (int round = 0; round < rounds; ++round) {
            PanelDrag drag(*panel, QStringLiteral("Two"), urls);
            serve(100);
            probe.reset();
            QElapsedTimer clock;
            clock.start();
            drag.enter();
            drag.drop();
            while (clock.elapsed() < 60000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (!controller.requests().busy())
                    break;
            }
            const double done = double(clock.nsecsElapsed()) / 1e6;
            serve(50);
            holds.push_back(probe.worst());
            moved.push_back(done);
            const int arrived = countIn(folder);
            if (arrived != count || home.load().workspace("Two")->files.size() != count) {
                std::fprintf(stderr, "round %d: %d of %d items moved\n", round, arrived, count);
                status = 1;
                break;
            }
            // Back on the Desktop, and in One's record, outside the measured time.
            for (const QString &item : items)
                ::rename(QFile::encodeName(folder + '/' + item).constData(), QFile::encodeName(home.desktop() + '/' + item).constData());
            home.save(config);
            serve(300);
            // The same time again with no drop: what the machine's own load makes of the probe.
            probe.reset();
            serve(int(done));
            idle.push_back(probe.worst());
        }
        const auto spread = [](const std::vector<double> &v) {
            return QString::asprintf("%8.1f / %6.1f / %6.1f", *std::min_element(v.begin(), v.end()), median(v),
                                     *std::max_element(v.begin(), v.end()));
        };
        std::printf("%7d %s %s %s\n", count, qPrintable(spread(holds)), qPrintable(spread(moved)), qPrintable(spread(idle)));
        std::fflush(stdout);
    }
    return status;
}
