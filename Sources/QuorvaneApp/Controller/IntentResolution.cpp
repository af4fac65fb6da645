/*
 * Turns an intent into either an action to run or a Declined reason, reading only the document and
 * the session's facts. Gates come first. nothingMoves covers any request that writes. noSwitch
 * adds the unreadable journal for switches. Some intents also test the pending journal themselves.
 * For switch intents, Targets picks the desktop each kind names. resolveSwitch then declines the
 * desktop already active and builds the Switch action. stepped and ringWraps hold the index
 * arithmetic for stepping through a ring of desktops.
 */
#include "Controller/IntentResolution.h"
#include "Shared/Overloaded.h"

#include <QCoreApplication>

#include <algorithm>
#include <type_traits>

namespace quorvane {

namespace {

QString quoted(const QString &name)
{
    // Wraps a name in curly double quotes for the reasons given, e.g. Work becomes “Work”.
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
    // The checks run in this order, so when several facts hold, the first one's reason is the one
    // given.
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

// A switch must pass everything that blocks any move, plus a readable journal.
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

// The desktop a switch request names, before "already active" is asked: one overload for each
// request that switches.
class Targets {
public:
    using Target = std::variant<QString, Declined>;

    // The live names are gathered once here and reused by every overload and by liveOrDeclined.
    Targets(const Config &config, const SessionFacts &facts)
        : m_config(config)
        , m_facts(facts)
        , m_live(namesOf(config.liveWorkspaces()))
    {
    }

    Target operator()(const intent::SwitchTo &to) const { return liveOrDeclined(to.name); }
    Target operator()(const intent::Step &step) const
    {
        // The wheel steps only through live desktops. Every other ring uses switchableWorkspaces.
        const bool wheel = step.ring == intent::Step::Ring::wheel;
        const QStringList ring = wheel ? m_live : namesOf(m_config.switchableWorkspaces());
        // A step of zero would land on the active desktop, so it is declined up front. This test
        // also keeps stepped from seeing an empty ring, whose modulo would divide by zero.
        if (ring.isEmpty() || step.n == 0)
            return Declined{QCoreApplication::translate("IntentResolution", "there is no other desktop to switch to")};
        // A non-empty shown name that is no longer live declines the step rather than stepping
        // from some other desktop.
        if (!step.shown.isEmpty() && !m_live.contains(step.shown))
            return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(step.shown))};
        // at is -1 when the active desktop is not in the ring, for instance the blank desktop.
        // stepped is then handed no start and counts from an end of the ring.
        const qsizetype at = ring.indexOf(m_config.activeWorkspace);
        // Example: a ring of A, B, C, D with C active and n 1 gives index 3, which is D. With n 2
        // it gives 4: on a wrapping ring that becomes A, and on a clamped ring it stays at D.
        return ring[stepped(ring.size(), at >= 0 ? std::optional<qsizetype>(at) : std::nullopt, step.n, ringWraps(step.ring, ring.size()))];
    }
    Target operator()(const intent::Last &) const
    {
        if (!m_facts.previous)
            return Declined{QCoreApplication::translate("IntentResolution", "there is no earlier desktop to go back to")};
        return liveOrDeclined(*m_facts.previous);
    }
    Target operator()(const intent::ToggleHide &) const
    {
        // From any desktop but the blank one, toggling goes to the blank one. From the blank one,
        // it goes to expandTarget, if there is one.
        if (m_config.activeWorkspace != Config::blankWorkspaceName)
            return QString(Config::blankWorkspaceName);
        if (const auto target = m_config.expandTarget())
            return *target;
        return Declined{QCoreApplication::translate("IntentResolution", "there is no desktop to show")};
    }
    Target operator()(const intent::Carousel &) const
    {
        QStringList ring;
        // The carousel keeps the settings' order and drops names that are not live. When none
        // remain, it falls back to the switchable desktops.
        for (const QString &name : m_config.settings.optionClickCarousel) {
            if (m_live.contains(name))
                ring << name;
        }
        if (ring.isEmpty())
            ring = namesOf(m_config.switchableWorkspaces());
        if (ring.isEmpty())
            return Declined{QCoreApplication::translate("IntentResolution", "there is no other desktop to switch to")};
        const qsizetype at = ring.indexOf(m_config.activeWorkspace);
        // Example: a ring of A, B, C with C active gives (2 + 1) % 3 = 0, which is A. An active
        // desktop outside the ring also starts at A.
        return at >= 0 ? ring[(at + 1) % ring.size()] : ring.front();
    }
    Target operator()(const intent::Follow &follow) const
    {
        if (!m_config.settings.followSpaces)
            return Declined{QCoreApplication::translate("IntentResolution", "workspaces are not followed")};
        // When the session knows the user's workspace, it takes precedence over the one the
        // request carries.
        const QString workspace = m_facts.userWorkspace.value_or(follow.workspace);
        const auto bound = m_config.workspaceBoundToSpace(workspace);
        if (!bound)
            return Declined{QCoreApplication::translate("IntentResolution", "no desktop is bound to this workspace")};
        return bound->name;
    }

private:
    Target liveOrDeclined(const QString &name) const
    {
        // The blank desktop is accepted even though it is not among the live ones.
        if (name == Config::blankWorkspaceName || m_live.contains(name))
            return name;
        // A name the document still knows, but not as live, gets the archived reason. A name it
        // does not know at all gets the unknown one.
        if (m_config.workspace(name))
            return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(name)), true};
        return Declined{QCoreApplication::translate("IntentResolution", "there is no desktop named %1").arg(quoted(name)), true};
    }

    const Config &m_config;
    const SessionFacts &m_facts;
    const QStringList m_live;
};

template <typename SwitchIntent>
Resolution resolveSwitch(const SwitchIntent &intent, const Config &config, const SessionFacts &facts)
{
    // A workspace settling while a journal waits is not followed: the recovery comes first.
    if constexpr (std::is_same_v<SwitchIntent, intent::Follow>) {
        // For Follow, this runs before noSwitch, so a waiting or unreadable journal gives the
        // journal reason instead.
        if (facts.journalPending || facts.journalUnreadable)
            return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
    }
    if (auto declined = noSwitch(facts))
        return *declined;
    const auto target = Targets(config, facts)(intent);
    if (const auto *declined = std::get_if<Declined>(&target))
        return *declined;
    const QString &name = std::get<QString>(target);
    // Every switch kind ends here when its target is already active, including a wrapped step that
    // lands back on it.
    if (name == config.activeWorkspace)
        return Declined{QCoreApplication::translate("IntentResolution", "%1 is already the active desktop").arg(quoted(name))};
    action::Switch action{name};
    // Only SwitchTo carries userInitiated; every other kind leaves the action's default.
    if constexpr (std::is_same_v<SwitchIntent, intent::SwitchTo>)
        action.userInitiated = intent.userInitiated;
    if constexpr (std::is_same_v<SwitchIntent, intent::ToggleHide>) {
        // Hiding into the blank desktop remembers the one being left.
        if (name == Config::blankWorkspaceName)
            action.rememberExpanded = config.activeWorkspace;
    }
    return action;
}

} // namespace

Resolution resolve(const Intent &intent, const Config &config, const SessionFacts &facts)
{
    // Each intent type has one overload, so a new Intent alternative fails to compile until it is
    // handled here.
    return std::visit(
        Overloaded{
            [&](const intent::SortNow &) -> Resolution {
                // A read-only session cannot record what a sweep moves: it moves nothing.
                if (auto declined = nothingMoves(facts))
                    return *declined;
                return action::SortNow{};
            },
            [&](const intent::SweepArrivals &) -> Resolution {
                // The sweep tests both journal facts before nothingMoves, so a waiting journal
                // gives the journal reason.
                if (facts.journalPending || facts.journalUnreadable)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
                if (auto declined = nothingMoves(facts))
                    return *declined;
                // With neither the screenshot filter nor the custom filters on, there is nothing
                // to sweep.
                if (!config.settings.filterScreenshots && !config.settings.customFiltersEnabled)
                    return Declined{QCoreApplication::translate("IntentResolution", "no sweep is on")};
                return action::SweepArrivals{};
            },
            [&](const intent::DesktopTimers &) -> Resolution {
                // A journal that is still there, readable or not, names a switch that has not
                // finished: completing a desktop it names would lose track of files.
                if (facts.readOnly)
                    return Declined{QCoreApplication::translate("IntentResolution", "the document is read-only")};
                // The timers are held back only by a read-only document and a journal. The other
                // facts in nothingMoves do not stop them here.
                if (facts.journalPending || facts.journalUnreadable)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished")};
                return action::FireTimers{};
            },
            [&](const intent::Drop &drop) -> Resolution {
                // A journal that can't be read counts as none here, as in the busy test.
                if (facts.journalPending)
                    return Declined{QCoreApplication::translate("IntentResolution", "a switch's journal waits to be finished"), true};
                if (auto declined = nothingMoves(facts))
                    return *declined;
                // Dropping on the active desktop is declined before the liveness test, since its
                // items already lie on the Desktop.
                if (drop.desktop == config.activeWorkspace)
                    return Declined{QCoreApplication::translate("IntentResolution", "%1 is the active desktop: its items are on the Desktop already").arg(quoted(drop.desktop))};
                if (!namesOf(config.liveWorkspaces()).contains(drop.desktop))
                    return Declined{QCoreApplication::translate("IntentResolution", "%1 is no longer a live desktop (archived since)").arg(quoted(drop.desktop)), true};
                return action::Drop{drop.desktop, drop.urls};
            },
            [&](const intent::Uninstall &) -> Resolution { return action::Uninstall{}; },
            [&](const intent::TrashOffer &) -> Resolution { return action::TrashOffer{}; },
            [&](const intent::SwitchTo &to) { return resolveSwitch(to, config, facts); },
            [&](const intent::Step &step) { return resolveSwitch(step, config, facts); },
            [&](const intent::Last &last) { return resolveSwitch(last, config, facts); },
            [&](const intent::ToggleHide &hide) { return resolveSwitch(hide, config, facts); },
            [&](const intent::Carousel &carousel) { return resolveSwitch(carousel, config, facts); },
            [&](const intent::Follow &follow) { return resolveSwitch(follow, config, facts); },
        },
        intent);
}

bool ringWraps(intent::Step::Ring ring, qsizetype size)
{
    // Only the wheel can stop at an end instead of wrapping, and only with three or fewer
    // desktops. Example: three live desktops on the wheel clamp, while four wrap.
    return ring != intent::Step::Ring::wheel || size > 3;
}

qsizetype stepped(qsizetype size, std::optional<qsizetype> from, int n, bool wrap)
{
    // With no start, a forward step of n lands on index n - 1, so n 1 gives the first desktop. A
    // backward step lands on size + n, so n -1 gives the last.
    qsizetype index = 0;
    if (from)
        index = *from + n;
    else
        index = n > 0 ? n - 1 : size + n;
    // Example of wrapping: size 4, from 0, n -1 gives -1, and ((-1 % 4) + 4) % 4 = 3. Example of
    // clamping: size 3, from 2, n 1 gives 3, which is held at 2.
    return wrap ? ((index % size) + size) % size : std::clamp<qsizetype>(index, 0, size - 1);
}

} // namespace quorvane
