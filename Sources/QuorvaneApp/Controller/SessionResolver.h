#pragma once

#include "Controller/RequestGate.h"

namespace quorvane {

class DocumentService;
class Paths;
class SessionState;
class SpaceIdentifier;

// The request gate's resolver: where the session stands as a request is taken (the facts the
// session's state and the document service keep, the user's workspace, the Desktop's place),
// and what the request means then, by resolve(). It decides nothing of its own.
class SessionResolver final : public IntentResolver {
public:
    SessionResolver(DocumentService &store, SessionState &session, const SpaceIdentifier &spaces, const Paths &paths);

    Resolution resolveNow(const Intent &intent) override;

private:
    SessionFacts facts();

    DocumentService &m_store;
    SessionState &m_session;
    const SpaceIdentifier &m_spaces;
    const Paths &m_paths;
};

} // namespace quorvane
