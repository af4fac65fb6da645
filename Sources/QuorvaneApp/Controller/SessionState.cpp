/*
 * Holds the session's state: each setter updates its fields and emits changed(). A switch's
 * beginning and end each bump the desktop generation, and the lock is tried only once.
 */
#include "Controller/SessionState.h"

namespace quorvane {

SessionState::SessionState(const QString &dataLockPath, QObject *parent)
    : QObject(parent)
    , m_dataLock(dataLockPath)
{
}

bool SessionState::takeLock()
{
    // Only the first call tries to acquire; later calls return that stored answer, failure
    // included.
    if (!m_lockTaken)
        m_lockTaken = m_dataLock.acquire();
    return *m_lockTaken;
}

void SessionState::beginSwitch(const QString &target)
{
    m_pending = target;
    ++m_desktopGeneration;
    emit changed();
}

void SessionState::endSwitch(const std::optional<QString> &left)
{
    // A switch that left nothing keeps the earlier previous desktop.
    if (left)
        m_previous = left;
    m_pending.reset();
    ++m_desktopGeneration;
    emit changed();
}

void SessionState::beginWork()
{
    m_working = true;
    emit changed();
}

void SessionState::endWork()
{
    m_working = false;
    emit changed();
}

void SessionState::setReadOnly()
{
    if (m_readOnly)
        return;
    m_readOnly = true;
    emit changed();
}

} // namespace quorvane
