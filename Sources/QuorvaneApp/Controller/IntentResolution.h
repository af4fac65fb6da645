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

// What a taken request does.
struct Action {
    enum class Kind {
        switchTo,
        sortNow,
        sweepArrivals,
        fireTimers,
        drop,
        uninstall,
        trashOffer
    };
    Kind kind = Kind::switchTo;
    // The desktop switched to, or dropped on.
    QString target = {};
    bool userInitiated = true;
    // Hiding the desktop remembers the one it hides, for the way back.
    std::optional<QString> rememberExpanded = {};
    QList<QUrl> urls = {};
    bool operator==(const Action &) const = default;
};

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

} // namespace quorvane
