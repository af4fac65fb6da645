/*
 * Exercises the follower that watches workspace changes and asks a callback what to do with each
 * one once it settles. The provider decides the current workspace and whether workspaces can be
 * read, the session object sends change notifications, and a manual clock moves time so that each
 * delay can be checked at its edge. The callback records every identity it is asked about and
 * returns the queued answers, then done. The delays traced here are 0.6 s of quiet before
 * evaluating, 0.3 s between busy retries, 0.25 s before checking a switch, and about 3 s after a
 * screen change.
 */
#include "FakeSessionEvents.h"
#include "FakeSpaceProvider.h"
#include "ManualScheduler.h"
#include "Shared/DocumentService.h"
#include "TestEnvironment.h"
#include "Triggers/SpaceFollower.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct SpaceFollowerTest : ::testing::Test {
    test::FakeSpaceProvider provider;
    SpaceIdentifier spaces{provider};
    test::FakeSessionEvents session;
    test::ManualScheduler clock;
    std::vector<QString> asked;
    std::vector<SpaceFollowResult> answers; // consumed in order; done once empty
    // This is declared after spaces, session and clock, which it refers to, so they are built
    // first.
    SpaceFollower follower{spaces, session, clock, [this](const QString &identity) {
                               asked.push_back(identity);
                               if (answers.empty())
                                   return SpaceFollowResult::done;
                               const SpaceFollowResult answer = answers.front();
                               answers.erase(answers.begin());
                               return answer;
                           }};

    void SetUp() override { provider.moveTo("A"); }
    // The provider moves before the notification so that the follower reads the new workspace when
    // it reacts.
    void go(const QString &space, bool isUser = true)
    {
        provider.moveTo(space, isUser);
        session.changeWorkspace();
    }
};

} // namespace

TEST_F(SpaceFollowerTest, StartsOnlyWhereSpacesCanBeReadAndOnlyOnce)
{
    provider.isAvailable = false;
    // With workspaces unreadable, start does nothing and registers no observer.
    follower.start();
    EXPECT_FALSE(follower.isStarted());
    EXPECT_EQ(session.observerCount(), 0u);

    provider.isAvailable = true;
    follower.start();
    ASSERT_TRUE(follower.isStarted());
    EXPECT_EQ(follower.lastHandled(), "A");
    provider.moveTo("B");
    // A second start neither reads the current workspace again nor adds a second observer.
    follower.start(); // already started: unchanged
    EXPECT_EQ(follower.lastHandled(), "A");
    EXPECT_EQ(session.observerCount(), 1u);

    follower.stop();
    EXPECT_EQ(session.observerCount(), 0u);
    // stop unregisters, so adopting, changing workspace and waiting all have no effect until the
    // next start reads the current C.
    follower.adoptCurrentSpace(); // stopped: ignored
    EXPECT_EQ(follower.lastHandled(), "A");
    go("C");
    clock.advance(5);
    EXPECT_TRUE(asked.empty());
    follower.start();
    EXPECT_EQ(follower.lastHandled(), "C");
}

TEST_F(SpaceFollowerTest, ChangesInQuickSuccessionAreEvaluatedOnceAfterTheySettle)
{
    follower.start();
    go("B");
    clock.advance(0.3);
    go("C");
    // The change to C restarts the settle: 0.59 s after it is still quiet, and 0.02 s more passes
    // 0.6 s, so only C is asked.
    clock.advance(0.59);
    EXPECT_TRUE(asked.empty());
    clock.advance(0.02);
    EXPECT_EQ(asked, std::vector<QString>{"C"});
    EXPECT_EQ(follower.lastHandled(), "C");

    go("C");        // the handled Space again: nothing is asked
    go("D", false); // a Space of another kind: nothing is asked, nothing recorded
    clock.advance(1);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(follower.lastHandled(), "C");
}

TEST_F(SpaceFollowerTest, BusyAnswersAreRetriedFiveTimesThenDropped)
{
    follower.start();
    // Six busy answers cover the first ask plus five retries.
    answers.assign(6, SpaceFollowResult::busy);
    go("B");
    clock.advance(0.6);
    EXPECT_EQ(asked.size(), 1u);
    // After the first busy answer, one retry is pending.
    EXPECT_EQ(follower.retries(), 1);
    // Five retries 0.3 s apart take 1.5 s. After the sixth busy answer the counter resets, nothing
    // is pending, and B is never recorded as handled.
    clock.advance(5 * 0.3 + 0.01);
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(follower.retries(), 0);
    EXPECT_EQ(follower.lastHandled(), "A");
    EXPECT_FALSE(follower.hasPendingStep());
}

TEST_F(SpaceFollowerTest, ASwitchIsVerifiedAQuarterSecondLater)
{
    follower.start();
    answers = {SpaceFollowResult::switched};
    go("B");
    clock.advance(0.6);
    ASSERT_EQ(asked.size(), 1u);
    provider.moveTo("C"); // the user went on meanwhile
    // 0.24 s after the switch nothing is asked; by 0.26 s the check asks about the workspace
    // current then, C, and records it.
    clock.advance(0.24);
    EXPECT_EQ(asked.size(), 1u);
    clock.advance(0.02);
    EXPECT_EQ(asked, (std::vector<QString>{"B", "C"}));
    EXPECT_EQ(follower.lastHandled(), "C");
}

TEST_F(SpaceFollowerTest, AScreenChangeInsideTheSettleAdoptsInsteadOfSwitching)
{
    follower.start();
    go("B");
    clock.advance(0.3);
    follower.screenParametersChanged();
    // The screen change takes over the pending evaluation of B: 2.9 s after it nothing has
    // happened, and by 3.1 s B is adopted without asking the callback.
    clock.advance(2.9);
    EXPECT_EQ(follower.lastHandled(), "A");
    clock.advance(0.2);
    EXPECT_EQ(follower.lastHandled(), "B");
    EXPECT_TRUE(asked.empty());

    follower.screenParametersChanged();
    clock.advance(1);
    go("C"); // a workspace change during the quiet replaces the adoption
    clock.advance(0.6);
    // C is evaluated 0.6 s after its change, as in the settle test.
    EXPECT_EQ(asked, std::vector<QString>{"C"});
}

TEST_F(SpaceFollowerTest, AdoptingCancelsThePendingStep)
{
    follower.start();
    go("B");
    // Adopting right after a change records B and cancels the settle, so the callback is never
    // reached.
    follower.adoptCurrentSpace();
    EXPECT_EQ(follower.lastHandled(), "B");
    clock.advance(1);
    EXPECT_TRUE(asked.empty());
    provider.entries.reset(); // nothing identifiable: the previous value stays
    follower.adoptCurrentSpace();
    EXPECT_EQ(follower.lastHandled(), "B");
}

TEST_F(SpaceFollowerTest, FollowsWhileTheDocumentAsksAndSpacesCanBeRead)
{
    test::TempHome home;
    const QString store = home.filePath("store");
    QDir().mkpath(store);
    DocumentService documents(store + "/config.json", store + "/journal.json");
    // With the document service passed in, the followSpaces setting in its config starts and stops
    // the follower.
    SpaceFollower following(
        spaces, session, clock, [](const QString &) { return SpaceFollowResult::done; },
        &documents);
    documents.announce();
    EXPECT_FALSE(following.isStarted());

    provider.isAvailable = false;
    documents.mutateConfig([](Config &config) { config.settings.followSpaces = true; });
    // Turning the setting on while workspaces are unreadable does not start; refresh after they
    // become readable does, and reads A.
    EXPECT_FALSE(following.isStarted());
    provider.isAvailable = true; // a window manager's workspaces became known
    following.refresh();
    EXPECT_TRUE(following.isStarted());
    EXPECT_EQ(following.lastHandled(), "A");

    documents.mutateConfig([](Config &config) { config.settings.followSpaces = false; });
    // Turning the setting off stops it at once, and refresh keeps it stopped.
    EXPECT_FALSE(following.isStarted());
    following.refresh();
    EXPECT_FALSE(following.isStarted());
}
