#include "Controller/Runner.h"

namespace quorvane {

Runner::Runner(Services services)
    : m_env(services.env)
    , m_store(services.store)
{
}

void Runner::go()
{
    // m_env.paths in a comment is no reach, nor "m_env.paths" in a string.
    m_store = *m_env.scheduler + m_env.paths + used();
}

int Runner::used() const
{
    return 0;
}

} // namespace quorvane
