#pragma once

#include "Config.h"
#include "Shared/Intent.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace quorvane {

// Where the session stands when a request is taken, beside the document.
struct SessionFacts {
    // The desktop the last switch left.
    std::optional<QString> previous;
    // The user workspace the window manager shows now, where it is known.
    std::optional<QString> userWorkspace;
    // The document is of a newer version: nothing is written or moved in this session.
    bool readOnly = false;
    // The Desktop folder is the home folder or holds the desktops folder.
    bool desktopUnsafe = false;
    // Another process holds the desktops folder's lock.
    bool lockedOut = false;
    // config.json can't be read: the session holds the default document in its place.
    bool documentUnreadable = false;
    // A switch's journal waits to be finished; one that can't be read stops every switch.
    bool journalPending = false;
    bool journalUnreadable = false;
};

// What a taken request does: one alternative per kind of work, each run by the component that
// does it (registered with the request gate).
namespace action {

// Switches to the target; hiding the desktop remembers the one it hides, for the way back.
struct Switch {
    QString target;
    bool userInitiated = true;
    std::optional<QString> rememberExpanded = {};
    bool operator==(const Switch &) const = default;
};
// Sweeps the active desktop now, or the Desktop's arrivals.
struct SortNow {
    bool operator==(const SortNow &) const = default;
};
struct SweepArrivals {
    bool operator==(const SweepArrivals &) const = default;
};
// Completes the desktop timers that are due.
struct FireTimers {
    bool operator==(const FireTimers &) const = default;
};
// Moves dropped items into a desktop's folder.
struct Drop {
    QString desktop;
    QList<QUrl> urls;
    bool operator==(const Drop &) const = default;
};
// Brings every desktop back and ends: the uninstall, and the Trash offer.
struct Uninstall {
    bool operator==(const Uninstall &) const = default;
};
struct TrashOffer {
    bool operator==(const TrashOffer &) const = default;
};

} // namespace action

using Action = std::variant<action::Switch, action::SortNow, action::SweepArrivals, action::FireTimers, action::Drop,
                            action::Uninstall, action::TrashOffer>;

// Why a taken request does nothing, in words for whoever asked. A refusal is an error to the
// command line (an unknown desktop, a read-only document); otherwise there is just nothing to do
// ("already the active desktop").
struct Declined {
    QString words;
    bool refusal = false;
    bool operator==(const Declined &) const = default;
};

using Resolution = std::variant<Action, Declined>;

// What a request means against the document and the session as they are when it is taken: the
// one place that decides "already active", "read-only", "no longer a live desktop" and which
// desktop "next" is. Pure: it reads only its arguments.
Resolution resolve(const Intent &intent, const Config &config, const SessionFacts &facts);

// The one rule of stepping through a ring of desktops, for the resolution and for the wheel's
// display: hot keys and the command line always go round; the wheel only where more than three
// desktops make a ring of it, and stops at the ends otherwise.
bool ringWraps(intent::Step::Ring ring, qsizetype size);
// The place n on from `from` in a ring of `size` (none: from before the first place, or after
// the last going back). size > 0.
qsizetype stepped(qsizetype size, std::optional<qsizetype> from, int n, bool wrap);

} // namespace quorvane
