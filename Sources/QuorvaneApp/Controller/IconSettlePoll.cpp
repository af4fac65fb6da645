// The read-back of a switched desktop's icon positions that holds the cover until they are in place.
#include "Controller/IconSettlePoll.h"

#include "Desktop/FinderSurface.h"
#include "Work/Scheduler.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace quorvane {

IconSettlePoll::IconSettlePoll(FinderSurface &surface, Scheduler &scheduler)
    : m_surface(surface)
    , m_scheduler(scheduler)
{
}

void IconSettlePoll::start(const IconPositions &expected, std::function<void()> settled)
{
    step(expected, 0, settled);
}

void IconSettlePoll::step(const IconPositions &expected, int attempt, const std::function<void()> &settled)
{
    if (expected.empty()) {
        settled();
        return;
    }
    QStringList names;
    for (const auto &[name, position] : expected)
        names << name;
    // The host may need a child process to answer: the read runs away from the event loop, and
    // this step goes on once the answer is back on the GUI thread (a failed read answers none,
    // which is not settled). The next step is 0.03 s after this one's answer.
    QPointer<IconSettlePoll> weak(this);
    m_surface.readPositionsLater(names, [this, weak, expected, attempt, settled](const IconPositions &answer) {
        if (!weak)
            return;
        const bool inPlace = std::all_of(expected.begin(), expected.end(), [&answer](const auto &entry) {
            const auto it = answer.find(entry.first);
            return it != answer.end() && it->second.x == entry.second.x && it->second.y == entry.second.y;
        });
        if (inPlace || attempt >= lastAttempt) {
            settled();
            return;
        }
        m_scheduler.after(interval, [weak, expected, attempt, settled] {
            if (weak)
                weak->step(expected, attempt + 1, settled);
        });
    });
}

} // namespace quorvane
