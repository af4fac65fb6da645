#pragma once

#include "Tray/StatusItem.h"
#include "Work/Scheduler.h"

#include <QStringList>

#include <optional>

namespace quorvane {

class DocumentService;
class RequestGate;
class ScrollCycleHUD;
class SessionState;

// Scrolling over the status item steps through the live desktops on the scroll display; 0.4 s
// after the last counted event the gesture asks the request gate for the selected desktop.
class ScrollCycle {
public:
    // Precise scrolling counts a step every so many points; a wheel's notch is one step.
    static constexpr double stepPoints = 90;
    static constexpr double commitDelay = 0.4;

    // store: the live desktops and the active one; session: the target of a switch under way,
    // where a gesture begins; display: the ring shown while scrolling.
    ScrollCycle(Scheduler &scheduler, DocumentService &store, const SessionState &session, RequestGate &requests,
                ScrollCycleHUD &display);
    ~ScrollCycle();
    ScrollCycle(const ScrollCycle &) = delete;
    ScrollCycle &operator=(const ScrollCycle &) = delete;

    // One event of the wheel over the status item.
    void wheel(const StatusItem::Wheel &wheel);

private:
    void advance(int step);
    void scheduleCommit();
    void commit();

    Scheduler &m_scheduler;
    DocumentService &m_store;
    const SessionState &m_session;
    RequestGate &m_requests;
    ScrollCycleHUD &m_display;
    // The gesture under way: the ring fixed as it began, the selected desktop, the points not
    // yet counted as a step.
    bool m_scrolling = false;
    QStringList m_ring;
    std::optional<int> m_index;
    // Where the gesture began: the target of a switch under way, else the active desktop.
    std::optional<int> m_start;
    double m_accum = 0;
    std::optional<Scheduler::Token> m_commit;
};

} // namespace quorvane
