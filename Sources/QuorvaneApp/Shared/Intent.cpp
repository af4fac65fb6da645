/*
 * Turns a desktop request into a phrase for the log, and sorts requests into those that wait only
 * once under a shared key and those that end the process's work. describe goes through std::visit
 * with one lambda per alternative, so adding an Intent alternative without a phrase here fails to
 * compile. The two sorting functions only test which alternative is held.
 */
#include "Shared/Intent.h"
#include "Shared/Overloaded.h"

#include <cstdlib>

namespace quorvane {

QString describe(const Intent &intent)
{
    return std::visit(
        Overloaded{
            [](const intent::SwitchTo &to) { return QStringLiteral("switch to %1").arg(to.name); },
            [](const intent::Step &step) {
                // The sign alone picks the direction, so n = 0 reads as "next".
                const QString direction = step.n < 0 ? QStringLiteral("previous") : QStringLiteral("next");
                const QString by = step.ring == intent::Step::Ring::wheel ? QStringLiteral(" (the wheel)") : QString();
                // Only a distance of exactly one is singular. For n = -3 on the wheel, the phrase
                // is "3 desktops previous (the wheel)"; for n = 1 on the switchable ring, it is
                // "next desktop".
                return std::abs(step.n) == 1 ? QStringLiteral("%1 desktop%2").arg(direction, by)
                                             : QStringLiteral("%1 desktops %2%3").arg(QString::number(std::abs(step.n)), direction, by);
            },
            [](const intent::Last &) { return QStringLiteral("last desktop"); },
            [](const intent::ToggleHide &) { return QStringLiteral("hide or show the desktop"); },
            [](const intent::Carousel &) { return QStringLiteral("the carousel's next desktop"); },
            [](const intent::Follow &follow) { return QStringLiteral("follow the workspace %1").arg(follow.workspace); },
            [](const intent::SortNow &) { return QStringLiteral("sort now"); },
            [](const intent::SweepArrivals &) { return QStringLiteral("the Desktop watcher's sweep"); },
            [](const intent::DesktopTimers &) { return QStringLiteral("the desktop timers"); },
            [](const intent::Drop &drop) { return QStringLiteral("a drop on %1").arg(drop.desktop); },
            [](const intent::Uninstall &) { return QStringLiteral("uninstall"); },
            [](const intent::TrashOffer &) { return QStringLiteral("bring the desktops back"); },
        },
        intent);
}

QString waitsOnceAs(const Intent &intent)
{
    // The returned words are the key under which requests of one kind share a single wait, so two
    // kinds must never return the same string.
    if (std::holds_alternative<intent::SortNow>(intent))
        return QStringLiteral("sort now");
    if (std::holds_alternative<intent::SweepArrivals>(intent))
        return QStringLiteral("arrivals");
    if (std::holds_alternative<intent::DesktopTimers>(intent))
        return QStringLiteral("timers");
    if (std::holds_alternative<intent::Follow>(intent))
        return QStringLiteral("follow");
    // An empty key means each request of this kind waits on its own.
    return {};
}

bool isFinal(const Intent &intent)
{
    // Only these two alternatives count as final; every other request leaves the process running.
    return std::holds_alternative<intent::Uninstall>(intent) || std::holds_alternative<intent::TrashOffer>(intent);
}

} // namespace quorvane
