#include "Controller/SessionResolver.h"

#include "Controller/SessionState.h"
#include "Paths.h"
#include "Shared/DocumentService.h"
#include "Triggers/SpaceIdentifier.h"

namespace quorvane {

SessionResolver::SessionResolver(DocumentService &store, SessionState &session, const SpaceIdentifier &spaces, const Paths &paths)
    : m_store(store)
    , m_session(session)
    , m_spaces(spaces)
    , m_paths(paths)
{
}

Resolution SessionResolver::resolveNow(const Intent &intent)
{
    return resolve(intent, m_store.document(), facts());
}

SessionFacts SessionResolver::facts()
{
    SessionFacts facts;
    facts.previous = m_session.previous();
    if (const auto active = m_spaces.activeSpace(); active && active->isUser)
        facts.userWorkspace = active->identity;
    // A document turned newer since the launch (written by a newer version meanwhile) is as
    // read-only as one found at the launch: the store would refuse every record of a switch.
    facts.readOnly = m_session.readOnly() || m_store.state() == DocumentService::State::newer;
    // The Desktop folder is the home folder or holds the desktops folder: nothing may move.
    facts.desktopUnsafe = !m_paths.desktopIsSafe();
    // Only the process that holds the desktops folder's lock moves anything in it. (Taking it
    // makes the desktops folder: never beside a Desktop that is the home folder.)
    facts.lockedOut = !facts.desktopUnsafe && !m_session.takeLock();
    facts.documentUnreadable = m_store.state() == DocumentService::State::unreadable;
    const DocumentService::JournalState journal = m_store.journalState();
    facts.journalPending = journal == DocumentService::JournalState::pending;
    facts.journalUnreadable = journal == DocumentService::JournalState::unreadable;
    return facts;
}

} // namespace quorvane
