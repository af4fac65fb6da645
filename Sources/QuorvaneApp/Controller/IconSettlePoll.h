#pragma once

#include "DesktopSurface.h"

#include <QObject>

#include <functional>

namespace quorvane {

class FinderSurface;
class Scheduler;

// Waits for the icons of a desktop just switched to to stand where the document puts them: it
// reads their positions back from the host until every expected one is in place, or until the
// last attempt, 0.03 s after each answer, then calls what waits for it (the reveal of the
// cover). Nothing is called once this object has gone.
class IconSettlePoll final : public QObject {
    Q_OBJECT

public:
    // The reads after the first one, at most.
    static constexpr int lastAttempt = 12;
    static constexpr double interval = 0.03;

    IconSettlePoll(FinderSurface &surface, Scheduler &scheduler);

    // Polls for `expected` (nothing expected is settled at once, without a read) and calls
    // `settled` once, on the GUI thread. Polls started meanwhile run side by side.
    void start(const IconPositions &expected, std::function<void()> settled);

private:
    void step(const IconPositions &expected, int attempt, const std::function<void()> &settled);

    FinderSurface &m_surface;
    Scheduler &m_scheduler;
};

} // namespace quorvane
