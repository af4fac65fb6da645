/*
 * Checks resolve(), which turns a request, the document and the session's facts into a switch,
 * another action or a Declined answer, with most cases in one table. document() builds the shared
 * starting point: live permanent A and B, temporary C, archived D and the blank desktop. In that
 * document B is bound to a workspace, and the carousel holds C and D. Each row carries a label, so
 * a failing row is reported by name.
 */
#include "Controller/IntentResolution.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Desktops A, B, C (C temporary), D archived, the blank one; A active, A's carousel stop C.
Config document(const QString &active = "A")
{
    Config config;
    for (const char *name : {"A", "B", "C", "D"})
        config.workspaces.push_back(Workspace::make(name));
    // Indices follow the push order above, so 1 is B, 2 is C and 3 is D; the blank desktop is
    // appended afterwards and keeps its defaults.
    config.workspaces[2].type = WorkspaceType::temporary;
    config.workspaces[3].state = WorkspaceState::archivedUnsorted;
    config.workspaces[1].spaceUUID = "ewmh-desktop-1";
    config.workspaces.push_back(Workspace::make(Config::blankWorkspaceName));
    config.activeWorkspace = active;
    // B is where the hide toggle returns to from the blank desktop, as the "show again" row
    // expects.
    config.lastExpandedWorkspace = "B";
    // D is archived, so C is the carousel's only live stop.
    config.settings.optionClickCarousel = {"C", "D"};
    config.settings.followSpaces = true;
    return config;
}

Resolution to(const QString &target)
{
    return action::Switch{target};
}

Resolution nothing(const QString &words)
{
    return Declined{words};
}

Resolution refused(const QString &words)
{
    // The true flag marks a refusal, as for missing, archived or blocked targets; without it a
    // Declined is a plain decline, such as a request that is already met.
    return Declined{words, true};
}

struct Row {
    const char *what;
    Intent intent;
    Config config;
    SessionFacts facts;
    Resolution expected;
};

} // namespace

// Every kind of request against the states a session can be in when the request is taken.
TEST(IntentResolution, EachRequestMeansWhatTheDocumentAndTheSessionSayWhenItIsTaken)
{
    // Each SessionFacts below sets one field and leaves the rest at their defaults, so each row
    // tests one condition.
    const QString blank = Config::blankWorkspaceName;
    SessionFacts readOnly;
    readOnly.readOnly = true;
    SessionFacts unsafe;
    unsafe.desktopUnsafe = true;
    SessionFacts lockedOut;
    lockedOut.lockedOut = true;
    SessionFacts badJournal;
    badJournal.journalUnreadable = true;
    SessionFacts pendingJournal;
    pendingJournal.journalPending = true;
    SessionFacts unreadable;
    unreadable.documentUnreadable = true;
    SessionFacts cameFromB;
    cameFromB.previous = "B";
    SessionFacts cameFromD;
    cameFromD.previous = "D";
    SessionFacts onWorkspaceOne;
    // Follow resolves against this current workspace: the row with this fact goes to B although
    // its intent names ewmh-desktop-0.
    onWorkspaceOne.userWorkspace = "ewmh-desktop-1";

    // Hiding from A is a switch to the blank desktop that remembers A.
    action::Switch hide{blank};
    hide.rememberExpanded = "A";
    // The launch's collapse is the same kind of switch, marked as not started by the user.
    action::Switch launchCollapse{blank};
    launchCollapse.userInitiated = false;

    // Stepping uses only A and B, the permanent live desktops, and wraps: three back from A is
    // index (0 - 3) mod 2 = 1, which is B. The wheel uses A, B and C and stops at the ends: five
    // on from A stops at C, and one back stays on A and is declined. A waiting journal declines
    // Follow, timers and sweeps, while an unreadable one refuses. Read-only refuses SortNow but
    // lets Uninstall through.
    const std::vector<Row> rows{
        {"to a live desktop", intent::SwitchTo{"B"}, document(), {}, to("B")},
        {"to the active one", intent::SwitchTo{"A"}, document(), {}, nothing("\u201CA\u201D is already the active desktop")},
        {"to an archived one", intent::SwitchTo{"D"}, document(), {}, refused("\u201CD\u201D is no longer a live desktop (archived since)")},
        {"to a name the document lacks", intent::SwitchTo{"Z"}, document(), {}, refused("there is no desktop named \u201CZ\u201D")},
        {"the launch's collapse", intent::SwitchTo{blank, false}, document(), {}, launchCollapse},
        {"read-only", intent::SwitchTo{"B"}, document(), readOnly,
         refused("nothing can be switched: the desktops' document is from a newer version of Quorvane")},
        {"an unsafe Desktop", intent::Step{1}, document(), unsafe,
         refused("nothing can be switched: the Desktop folder is the home folder, or holds the desktops folder")},
        {"another process's folder", intent::Carousel{}, document(), lockedOut,
         refused("nothing can be switched: another process works on the desktops folder")},
        {"an unreadable journal", intent::ToggleHide{}, document(), badJournal,
         refused("nothing can be switched: the crash-recovery journal (journal.json in the desktops folder's .store) can't be read")},
        {"an unreadable document", intent::Step{1}, document(), unreadable,
         refused("nothing can be switched: the desktops' document (config.json) can't be read")},
        // Next and previous step through the permanent live desktops and wrap.
        {"next from A", intent::Step{1}, document(), {}, to("B")},
        {"next from B wraps", intent::Step{1}, document("B"), {}, to("A")},
        {"three back from A", intent::Step{-3}, document(), {}, to("B")},
        {"next from the blank one", intent::Step{1}, document(blank), {}, to("A")},
        {"previous from the blank one", intent::Step{-1}, document(blank), {}, to("B")},
        {"next from a temporary one", intent::Step{1}, document("C"), {}, to("A")},
        // The wheel steps through every live desktop and stops at the ends of three or fewer.
        {"the wheel, one on from A", intent::Step{1, intent::Step::Ring::wheel}, document(), {}, to("B")},
        {"the wheel, five on from A", intent::Step{5, intent::Step::Ring::wheel}, document(), {}, to("C")},
        {"the wheel, back from A", intent::Step{-1, intent::Step::Ring::wheel}, document(), {}, nothing("\u201CA\u201D is already the active desktop")},
        {"last desktop", intent::Last{}, document(), cameFromB, to("B")},
        {"no last desktop", intent::Last{}, document(), {}, nothing("there is no earlier desktop to go back to")},
        {"last desktop, archived since", intent::Last{}, document(), cameFromD,
         refused("\u201CD\u201D is no longer a live desktop (archived since)")},
        {"hide", intent::ToggleHide{}, document(), {}, hide},
        {"show again", intent::ToggleHide{}, document(blank), {}, to("B")},
        {"the carousel's live stop", intent::Carousel{}, document(), {}, to("C")},
        {"follow, no binding", intent::Follow{"ewmh-desktop-0"}, document(), {}, nothing("no desktop is bound to this workspace")},
        {"follow the workspace of the moment", intent::Follow{"ewmh-desktop-0"}, document(), onWorkspaceOne, to("B")},
        {"follow while a journal waits", intent::Follow{"ewmh-desktop-1"}, document(), pendingJournal,
         nothing("a switch's journal waits to be finished")},
        {"sort now", intent::SortNow{}, document(), {}, action::SortNow{}},
        {"sort now, read-only", intent::SortNow{}, document(), readOnly,
         refused("nothing can be switched: the desktops' document is from a newer version of Quorvane")},
        {"arrivals, no sweep on", intent::SweepArrivals{}, document(), {}, nothing("no sweep is on")},
        {"timers", intent::DesktopTimers{}, document(), {}, action::FireTimers{}},
        {"timers, a journal waits", intent::DesktopTimers{}, document(), pendingJournal, nothing("a switch's journal waits to be finished")},
        {"a drop on B", intent::Drop{"B", {QUrl::fromLocalFile("/d/x")}}, document(), {}, action::Drop{"B", {QUrl::fromLocalFile("/d/x")}}},
        {"a drop on the active one", intent::Drop{"A", {}}, document(), {}, nothing("\u201CA\u201D is the active desktop: its items are on the Desktop already")},
        {"a drop on an archived one", intent::Drop{"D", {}}, document(), {}, refused("\u201CD\u201D is no longer a live desktop (archived since)")},
        {"the uninstall, even read-only", intent::Uninstall{}, document(), readOnly, action::Uninstall{}},
    };
    for (const Row &row : rows) {
        // The row's label is streamed into the failure message, so the failing case can be found
        // in the table.
        const Resolution got = resolve(row.intent, row.config, row.facts);
        EXPECT_EQ(got, row.expected) << row.what;
    }

    // The carousel with its stop as the active desktop: the only live stop is already active.
    EXPECT_EQ(resolve(intent::Carousel{}, document("C"), {}), nothing("\u201CC\u201D is already the active desktop"));
    // Sweeping arrivals needs a sweep turned on, here filterScreenshots, and a pending journal
    // still declines it.
    Config sweeping = document();
    sweeping.settings.filterScreenshots = true;
    EXPECT_EQ(resolve(intent::SweepArrivals{}, sweeping, {}), Resolution(action::SweepArrivals{}));
    EXPECT_EQ(resolve(intent::SweepArrivals{}, sweeping, pendingJournal), nothing("a switch's journal waits to be finished"));
}
