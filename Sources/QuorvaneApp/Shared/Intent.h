#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <variant>

namespace quorvane {

// What a user, a timer or a watcher asks of the desktops, as a value: "to Work", "one further",
// "hide". It says what was meant, not what it will do: that depends on where the session stands
// when the request is taken, after every request before it has run (see IntentResolution).
namespace intent {

// To a named desktop (the stored name): the menu, a tile of the dock, a desktop's hot key, the
// settings window, the command line. userInitiated is false for the launch's own collapse.
struct SwitchTo {
    QString name;
    bool userInitiated = true;
    bool operator==(const SwitchTo &) const = default;
};

// n desktops on (negative: back) from the desktop active when taken. The hot keys and the
// command line step through the switchable desktops and wrap; the wheel over the status item
// steps through the live ones and wraps only above three.
struct Step {
    enum class Ring {
        switchable,
        wheel
    };
    int n = 1;
    Ring ring = Ring::switchable;
    // The desktop the wheel's display showed: archived or gone by the time the request is
    // taken, nothing is switched to.
    QString shown = {};
    bool operator==(const Step &) const = default;
};

// Back to the desktop the last switch left.
struct Last {
    bool operator==(const Last &) const = default;
};

// Hides the active desktop behind the blank one, or brings the expand target back.
struct ToggleHide {
    bool operator==(const ToggleHide &) const = default;
};

// The middle click's carousel: its next live stop, else the next switchable desktop.
struct Carousel {
    bool operator==(const Carousel &) const = default;
};

// A workspace has settled: to the desktop bound to the workspace the user is on when taken
// (this one while nothing else is known).
struct Follow {
    QString workspace;
    bool operator==(const Follow &) const = default;
};

// Sweeps the active desktop's screenshots and name-rule matches now (the settings, a hot key).
struct SortNow {
    bool operator==(const SortNow &) const = default;
};

// The Desktop watcher saw arrivals: they are swept when the sweeps are on.
struct SweepArrivals {
    bool operator==(const SweepArrivals &) const = default;
};

// The scheduler's job: completes the desktop timers that are due.
struct DesktopTimers {
    bool operator==(const DesktopTimers &) const = default;
};

// Desktop items dropped on a tile of the dock, moved into that desktop's folder.
struct Drop {
    QString desktop;
    QList<QUrl> urls;
    bool operator==(const Drop &) const = default;
};

// The confirmed uninstall, and the confirmed offer after the executable went to the Trash:
// every desktop back on the Desktop, then the process ends.
struct Uninstall {
    bool operator==(const Uninstall &) const = default;
};
struct TrashOffer {
    bool operator==(const TrashOffer &) const = default;
};

} // namespace intent

using Intent = std::variant<intent::SwitchTo, intent::Step, intent::Last, intent::ToggleHide, intent::Carousel, intent::Follow,
                            intent::SortNow, intent::SweepArrivals, intent::DesktopTimers, intent::Drop, intent::Uninstall,
                            intent::TrashOffer>;

// What became of a request at the request gate, for whoever asked.
struct IntentAnswer {
    enum class Kind {
        ran,         // resolved and run within the call
        accepted,    // taken from the event loop next, resolved as it stands now
        waits,       // waits for the switch or the requests under way
        nothingToDo, // resolved now to nothing to do; the words say why
        refused,     // not accepted: the gate is closed or full, or the request can't run
    };
    Kind kind = Kind::refused;
    QString words = {};
    bool willRun() const { return kind == Kind::ran || kind == Kind::accepted || kind == Kind::waits; }
};

// For the log: what was asked ("next desktop", "switch to Work").
QString describe(const Intent &intent);
// Requests of the same non-empty kind wait only once: a timer's job, the watcher's sweep, a
// workspace to follow (taken against the workspace of that moment) and "sort now". Empty for
// every other request, each of which counts.
QString waitsOnceAs(const Intent &intent);
// The requests that end the process's work on the desktops (the uninstall, the Trash offer).
bool isFinal(const Intent &intent);

} // namespace quorvane
