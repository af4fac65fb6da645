#include "Controller/IntentResolution.h"
#include "Shared/Overloaded.h"

#include <QCoreApplication>

#include <algorithm>

namespace quorvane {

namespace {

QString quoted(const QString &name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

QStringList namesOf(const std::vector<Workspace> &workspaces)
{
    QStringList names;
    names.reserve(qsizetype(workspaces.size()));
    for (const Workspace &workspace : workspaces)
        names << workspace.name;
    return names;
}

// Why nothing may be moved at all, before what the request means is asked.
std::optional<Declined> nothingMoves(const SessionFacts &facts)
{
    if (facts.readOnly)
        return Declined{QCoreApplication::translate("IntentResolution", "nothing can be switched: the desktops' document is from a newer version of Quorvane"), true};
    if (facts.desktopUnsafe)
        return Declined{QCoreApplication::translate("IntentResolution", "nothing can be switched: the Desktop folder is the home folder, or holds the desktops folder"), true};
    if (facts.lockedOut)
        return Declined{QCoreApplication::translate("IntentResolution", "nothing can be switched: another process works on the desktops folder"), true};
    // What stands in for an unreadable document lists no desktop of the user's.
    if (facts.documentUnreadable)
        return Declined{QCoreApplication::translate("IntentResolution", "nothing can be switched: the desktops' document (config.json) can't be read"), true};
    return std::nullopt;
}

std::optional<Declined> noSwitch(const SessionFacts &facts)
{
    if (auto declined = nothingMoves(facts))
        return declined;
    // A switch begins by finishing the journal a crash left: one that can't be read stops it.
    if (facts.journalUnreadable)
        return Declined{QCoreApplication::translate("IntentResolution", "nothing can be switched: the crash-recovery journal (journal.json in the desktops folder's .store) "
                                                                        "can't be read"),
                        true};
    return std::nullopt;
}

// n places on from `from` (none: from before the first place, or after the last going back).
// Wrapping rings go round; the others stop at their ends.
QString stepped(const QStringList &ring, std::optional<qsizetype> from, int n, bool wrap)
{
    const qsizetype size = ring.size();
    qsizetype index = 0;
    if (from)
        index = *from + n;
    else
        index = n > 0 ? n - 1 : size + n;
    index = wrap ? ((index % size) + size) % size : std::clamp<qsizetype>(index, 0, size - 1);
    return ring[index];
}

// The desktop a switch request names, before "already active" is asked.
std::variant<QString, Declined> targetOf(const Intent &intent, const Config &config, const SessionFacts &facts)
{
    const QStringList live = namesOf(config.liveWorkspaces());
    const auto liveOrDeclined = [&](const QString &name) -> std::variant<QString, Declined> {
        if (name == Config::blankWorkspaceName || live.contains(name))
            return name;
        if (config.workspace(name))
            return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(name)), true};
        return Declined{QCoreApplication::translate("IntentResolution", "there is no desktop named %1").arg(quoted(name)), true};
    };
    return std::visit(
        Overloaded{
            [&](const intent::SwitchTo &to) { return liveOrDeclined(to.name); },
            [&](const intent::Step &step) -> std::variant<QString, Declined> {
                const bool wheel = step.ring == intent::Step::Ring::wheel;
                const QStringList ring = wheel ? live : namesOf(config.switchableWorkspaces());
                if (ring.isEmpty() || step.n == 0)
                    return Declined{QCoreApplication::translate("IntentResolution", "there is no other desktop to switch to")};
                if (!step.shown.isEmpty() && !live.contains(step.shown))
                    return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(step.shown))};
                // The wheel wraps only where more than three desktops make a ring of it.
                const bool wrap = !wheel || ring.size() > 3;
                const qsizetype at = ring.indexOf(config.activeWorkspace);
                return stepped(ring, at >= 0 ? std::optional<qsizetype>(at) : std::nullopt, step.n, wrap);
            },
            [&](const intent::Last &) -> std::variant<QString, Declined> {
                if (!facts.previous)
                    return Declined{QCoreApplication::translate("IntentResolution", "there is no earlier desktop to go back to")};
                return liveOrDeclined(*facts.previous);
            },
            [&](const intent::ToggleHide &) -> std::variant<QString, Declined> {
                if (config.activeWorkspace != Config::blankWorkspaceName)
                    return QString(Config::blankWorkspaceName);
                if (const auto target = config.expandTarget())
                    return *target;
                return Declined{QCoreApplication::translate("IntentResolution", "there is no desktop to show")};
            },
            [&](const intent::Carousel &) -> std::variant<QString, Declined> {
                QStringList ring;
                for (const QString &name : config.settings.optionClickCarousel) {
                    if (live.contains(name))
                        ring << name;
                }
                if (ring.isEmpty())
                    ring = namesOf(config.switchableWorkspaces());
                if (ring.isEmpty())
                    return Declined{QCoreApplication::translate("IntentResolution", "there is no other desktop to switch to")};
                const qsizetype at = ring.indexOf(config.activeWorkspace);
                return at >= 0 ? ring[(at + 1) % ring.size()] : ring.front();
            },
            [&](const intent::Follow &follow) -> std::variant<QString, Declined> {
                if (!config.settings.followSpaces)
                    return Declined{QCoreApplication::translate("IntentResolution", "workspaces are not followed")};
                const QString workspace = facts.userWorkspace.value_or(follow.workspace);
                const auto bound = config.workspaceBoundToSpace(workspace);
                if (!bound)
                    return Declined{QCoreApplication::translate("IntentResolution", "no desktop is bound to this workspace")};
                return bound->name;
            },
            [&](const auto &) -> std::variant<QString, Declined> { return Declined{QCoreApplication::translate("IntentResolution", "not a switch"), true}; },
        },
        intent);
}

Resolution resolveSwitch(const Intent &intent, const Config &config, const SessionFacts &facts)
{
    // A workspace settling while a journal waits is not followed: the recovery comes first.
    if (std::holds_alternative<intent::Follow>(intent) && (facts.journalPending || facts.journalUnreadable))
        return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
    if (auto declined = noSwitch(facts))
        return *declined;
    const auto target = targetOf(intent, config, facts);
    if (const auto *declined = std::get_if<Declined>(&target))
        return *declined;
    const QString &name = std::get<QString>(target);
    if (name == config.activeWorkspace)
        return Declined{QCoreApplication::translate("IntentResolution", "%1 is already the active desktop").arg(quoted(name))};
    Action action{Action::Kind::switchTo, name};
    if (const auto *to = std::get_if<intent::SwitchTo>(&intent))
        action.userInitiated = to->userInitiated;
    if (std::holds_alternative<intent::ToggleHide>(intent) && name == Config::blankWorkspaceName)
        action.rememberExpanded = config.activeWorkspace;
    return action;
}

} // namespace

Resolution resolve(const Intent &intent, const Config &config, const SessionFacts &facts)
{
    return std::visit(
        Overloaded{
            [&](const intent::SortNow &) -> Resolution {
                // A read-only session cannot record what a sweep moves: it moves nothing.
                if (auto declined = nothingMoves(facts))
                    return *declined;
                return Action{Action::Kind::sortNow};
            },
            [&](const intent::SweepArrivals &) -> Resolution {
                if (facts.journalPending || facts.journalUnreadable)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
                if (auto declined = nothingMoves(facts))
                    return *declined;
                if (!config.settings.filterScreenshots && !config.settings.customFiltersEnabled)
                    return Declined{QCoreApplication::translate("IntentResolution", "no sweep is on")};
                return Action{Action::Kind::sweepArrivals};
            },
            [&](const intent::DesktopTimers &) -> Resolution {
                // A journal that is still there, readable or not, names a switch that has not
                // finished: completing a desktop it names would lose track of files.
                if (facts.readOnly)
                    return Declined{QCoreApplication::translate("IntentResolution", "the document is read-only")};
                if (facts.journalPending || facts.journalUnreadable)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
                return Action{Action::Kind::fireTimers};
            },
            [&](const intent::Drop &drop) -> Resolution {
                // A journal that can't be read counts as none here, as in the busy test.
                if (facts.journalPending)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished"), true};
                if (auto declined = nothingMoves(facts))
                    return *declined;
                if (drop.desktop == config.activeWorkspace)
                    return Declined{QCoreApplication::translate("IntentResolution", "%1 is the active desktop: its items are on the Desktop already").arg(quoted(drop.desktop))};
                if (!namesOf(config.liveWorkspaces()).contains(drop.desktop))
                    return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(drop.desktop)), true};
                return Action{Action::Kind::drop, drop.desktop, true, std::nullopt, drop.urls};
            },
            [&](const intent::Uninstall &) -> Resolution { return Action{Action::Kind::uninstall}; },
            [&](const intent::TrashOffer &) -> Resolution { return Action{Action::Kind::trashOffer}; },
            [&](const auto &) -> Resolution { return resolveSwitch(intent, config, facts); },
        },
        intent);
}

} // namespace quorvane
