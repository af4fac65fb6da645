/*
 * Lays out one WorkspaceRow per desktop by hand, in m_order, and lets the user reorder them by
 * dragging. refresh matches rows to the given desktops by name, keeps the rows it can and deletes
 * those whose name is gone. relayout then places every row from its height, its expansion, the
 * drag translation and the spring offset. Mouse events reach the list through an event filter on
 * each row's grips: press, moveTo and release turn them into either a drag run by DragReorder or a
 * click that switches desktop. While the drag target changes, a QVariantAnimation with a
 * damped-spring easing moves the other rows from their current offsets to DragReorder's gap
 * shifts.
 */
#include "SettingsViews/ReorderableDesksList.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/TabChain.h"
#include "SettingsViews/WorkspaceRow.h"
#include "Shared/Style.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// A damped spring's step response (half a second for the whole of it, response 0.3 s, damping
// fraction 0.86), as an easing curve over the animation's progress.
constexpr int springMilliseconds = 500;

// The step response runs from 0 at progress 0 towards 1. With omega = 2π / 0.3 ≈ 20.94, decay ≈
// 18.01 and ringing ≈ 10.69 per second. At the end, t = 0.5 s and the leftover term is about
// exp(-9) ≈ 0.0001, which the early return turns into exactly 1.
qreal springCurve(qreal progress)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double damping = 0.86;
    const double omega = 2 * pi / 0.3;
    const double decay = damping * omega;
    const double ringing = omega * std::sqrt(1 - damping * damping);
    const double t = progress * springMilliseconds / 1000.0;
    if (progress >= 1)
        return 1;
    return 1 - std::exp(-decay * t) * (std::cos(ringing * t) + decay / ringing * std::sin(ringing * t));
}

} // namespace

ReorderableDesksList::ReorderableDesksList(const SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_drag(WorkspaceRow::rowHeight)
    , m_spring(new QVariantAnimation(this))
{
    // Height is fixed to sizeHint, the sum of the row heights; width follows the parent.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spring->setDuration(springMilliseconds);
    QEasingCurve curve;
    curve.setCustomType(springCurve);
    m_spring->setEasingCurve(curve);
    m_spring->setStartValue(0.0);
    m_spring->setEndValue(1.0);
    // Each frame moves every listed row from where the spring started it towards the gap shift
    // DragReorder gives its index; a row with no recorded start begins at 0.
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double progress = value.toDouble();
        for (int i = 0; i < m_order.size(); ++i) {
            const double from = m_springFrom.count(m_order[i]) ? m_springFrom[m_order[i]] : 0.0;
            m_shown[m_order[i]] = from + (m_drag.gapShift(i) - from) * progress;
        }
        relayout();
    });
}

// Finds the row whose grips include the watched object by scanning the built rows.
WorkspaceRow *ReorderableDesksList::rowOwning(QObject *watched) const
{
    for (const auto &[name, entry] : m_rows) {
        if (entry->grips().contains(watched))
            return entry;
    }
    return nullptr;
}

void ReorderableDesksList::startSpring()
{
    // Starts from where the rows are drawn now, so a target change in mid-animation carries on
    // without a jump.
    m_springFrom = m_shown;
    m_spring->stop();
    m_spring->start();
}

WorkspaceRow *ReorderableDesksList::row(const QString &name) const
{
    auto found = m_rows.find(name);
    return found == m_rows.end() ? nullptr : found->second;
}

WorkspaceRow *ReorderableDesksList::makeRow(const Workspace &workspace, bool isActive)
{
    auto *made = new WorkspaceRow(m_context, workspace, isActive, this);
    // The toggle callback holds a QPointer, so it does nothing once the row is destroyed.
    QPointer<WorkspaceRow> guard(made);
    made->toggleExpanded = [this, guard] {
        if (guard)
            toggle(guard->name());
    };
    // Recorded so that the next refresh, which lists the new name, reuses this row instead of
    // building a new one and deleting the old.
    made->onRenaming = [this](const QString &from, const QString &to) {
        m_renamingFrom = from;
        m_renamingTo = to;
    };
    made->onHeightChanged = [this] { relayout(); };
    // The list filters the grips' mouse events, which is where presses and drags begin.
    for (QWidget *grip : made->grips())
        grip->installEventFilter(this);
    made->show();
    return made;
}

void ReorderableDesksList::refresh(const std::vector<Workspace> &workspaces, const QString &activeName,
                                   int buildLimit)
{
    // Kept so that buildAll can refresh again with the same data.
    m_activeName = activeName;
    m_workspaces = workspaces;
    QStringList order;
    QSet<QString> listed;
    std::map<QString, WorkspaceRow *> rows;
    int built = 0;
    for (const Workspace &workspace : workspaces) {
        // A name given twice is listed once, at its first place.
        if (listed.contains(workspace.name))
            continue;
        listed.insert(workspace.name);
        order << workspace.name;
        const bool isActive = workspace.name == activeName;
        WorkspaceRow *kept = row(workspace.name);
        // On a rename, the old row moves to the new name along with its expanded state and leaves
        // m_rows, so the cleanup below does not delete it.
        if (!kept && !m_renamingTo.isEmpty() && workspace.name == m_renamingTo) {
            // The row being renamed takes its new name instead of being built again.
            kept = row(m_renamingFrom);
            if (kept && m_expanded.remove(m_renamingFrom))
                m_expanded.insert(workspace.name);
            if (kept)
                m_rows.erase(m_renamingFrom);
        }
        if (kept) {
            // Taking it out of m_rows marks it as kept; whatever is still there after the loop is
            // a row whose desktop is gone.
            m_rows.erase(workspace.name);
            kept->update(workspace, isActive);
        } else if (built < buildLimit) {
            kept = makeRow(workspace, isActive);
            ++built;
        } else {
            // Left unbuilt: the name stays in m_order, so its place keeps a collapsed row's
            // height, but it has no row.
            continue;
        }
        rows[workspace.name] = kept;
    }
    // Rows for names no longer listed lose their expanded state and are hidden at once, then
    // deleted later.
    for (auto &[name, gone] : m_rows) {
        m_expanded.remove(name);
        gone->hide();
        gone->deleteLater();
    }
    m_rows = std::move(rows);
    m_order = order;
    // A drag whose row just disappeared cannot finish, so it is cancelled and the press is
    // forgotten.
    if (m_drag.active() && !m_rows.count(m_drag.draggingName())) {
        m_drag.cancel();
        m_pressed = nullptr;
    }
    relayout();
}

void ReorderableDesksList::toggle(const QString &name)
{
    // remove returns true for an open row, which closes it; otherwise the row opens.
    if (!m_expanded.remove(name))
        m_expanded.insert(name);
    // Only this row is flagged to animate; the others are placed without animation.
    relayout(name);
    // An opened row's details are built now, at the chain's end: put them after their row.
    chainTabsInVisualOrder(this);
}

int ReorderableDesksList::rowHeightOf(const QString &name) const
{
    const WorkspaceRow *entry = row(name);
    return entry ? entry->sizeHint().height() : WorkspaceRow::rowHeight;
}

void ReorderableDesksList::buildAll()
{
    // Refreshing with the stored list and no build limit builds every missing row; nothing happens
    // when all rows are built.
    if (m_rows.size() < std::size_t(m_order.size()))
        refresh(m_workspaces, m_activeName);
}

QSize ReorderableDesksList::sizeHint() const
{
    int height = 0;
    for (const QString &name : m_order)
        height += rowHeightOf(name);
    // The height counts unbuilt rows too; 400 is only a preferred width, since the size policy
    // lets the width expand.
    return {400, height};
}

QSize ReorderableDesksList::minimumSizeHint() const
{
    int width = 0;
    for (const auto &[name, entry] : m_rows)
        width = std::max(width, entry->minimumSizeHint().width());
    return {width, sizeHint().height()};
}

void ReorderableDesksList::relayout(const QString &animateOpening)
{
    int y = 0;
    // y advances by each row's unscaled height, so neither the lift nor the spring offsets move
    // the places of the rows below.
    for (int i = 0; i < m_order.size(); ++i) {
        const QString &name = m_order[i];
        WorkspaceRow *entry = row(name);
        if (!entry) {
            y += WorkspaceRow::rowHeight;
            continue;
        }
        const bool dragged = m_drag.active() && m_drag.draggingName() == name;
        // No row shows its details during a drag; moveTo also clears m_expanded when a drag
        // starts.
        entry->setExpanded(m_expanded.contains(name) && !m_drag.active(), name == animateOpening);
        entry->setDragging(dragged);
        entry->setLifted(dragged);
        const int height = entry->sizeHint().height();
        if (dragged) {
            // Follows the pointer, scaled up a little about its centre.
            const QRectF place(0, y + m_drag.translation(), width(), height);
            // liftScale 1.02 about the centre: a 400 by 50 place becomes 408 by 51, 4 px wider on
            // each side and half a pixel taller at top and bottom.
            QRectF lifted(0, 0, place.width() * liftScale, place.height() * liftScale);
            lifted.moveCenter(place.center());
            entry->setGeometry(lifted.toRect());
            // Raised so it draws over the rows it passes.
            entry->raise();
        } else {
            const auto shown = m_shown.find(name);
            const double offset = shown == m_shown.end() ? 0.0 : shown->second;
            // Other rows sit at their place plus the spring's offset, rounded to whole pixels.
            entry->setGeometry(0, y + int(std::lround(offset)), width(), height);
        }
        y += height;
    }
    // Row heights may have changed, so the size hint is renewed and the divider lines are
    // repainted.
    updateGeometry();
    update();
}

void ReorderableDesksList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rows are placed by hand, so a new width needs a relayout.
    relayout();
}

void ReorderableDesksList::paintEvent(QPaintEvent *)
{
    // A faint line under every entry but the last.
    QPainter painter(this);
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.15f);
    int y = 0;
    for (int i = 0; i + 1 < m_order.size(); ++i) {
        // The lines follow the rows' layout places, not the spring offsets or the lifted geometry.
        y += rowHeightOf(m_order[i]);
        painter.fillRect(QRect(24, y - 1, width() - 48, 1), line);
    }
    // The lifted row's shadow, 4 down and soft over 8: it shows through the rows it passes,
    // which draw no background of their own.
    WorkspaceRow *lifted = m_drag.active() ? row(m_drag.draggingName()) : nullptr;
    if (!lifted)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow sits under the lifted geometry, inset 4 px on each side and moved 4 px down.
    const QRectF body = QRectF(lifted->geometry()).adjusted(4, 0, -4, 0).translated(0, 4);
    QColor shadow = palette().color(QPalette::Shadow);
    // Eight nested rounded rects, each at alpha 0.18 / 8 = 0.0225: the middle is covered by all
    // eight and is darkest, the outermost band by one, which softens the edge over 8 px.
    for (int ring = 8; ring >= 1; --ring) {
        shadow.setAlphaF(float(0.18 / 8));
        QPainterPath path;
        path.addRoundedRect(body.adjusted(-ring, -ring, ring, ring), 8 + ring, 8 + ring);
        painter.fillPath(path, shadow);
    }
}

bool ReorderableDesksList::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only press, move and release are handled; all other events pass on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    WorkspaceRow *owner = rowOwning(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The details under the top line are no grip: presses there reach the row only as
    // unclaimed presses passed up to it.
    const bool inDetails = watched == owner && mouse->position().y() >= WorkspaceRow::rowHeight;
    // A press in a row's details starts nothing, but once a press is under way, events there carry
    // it on.
    if (!owner || (inDetails && !m_pressed))
        return QWidget::eventFilter(watched, event);
    // Mapped from the global position because the watched object can be any grip of any row.
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    // The name and the chevron keep their own clicks: editing, and opening the details.
    const bool ownClicks = watched == owner->nameField() || watched == static_cast<QObject *>(owner->chevron());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        press(owner, at);
        // The press is recorded either way; the name and the chevron still receive it, while other
        // grips have it consumed.
        return !ownClicks;
    }
    if (type == QEvent::MouseMove && m_pressed) {
        // Never to the name while pressed: a drag across it moves the row, it selects nothing.
        moveTo(at);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && m_pressed) {
        // A release on the name or the chevron with no drag is their own click and passes through;
        // the row does not switch.
        if (!m_drag.active() && ownClicks) {
            m_pressed = nullptr;
            return false;
        }
        moveTo(at);
        release();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderableDesksList::press(WorkspaceRow *entry, QPoint at)
{
    m_pressed = entry;
    m_pressAt = at;
}

void ReorderableDesksList::moveTo(QPoint at)
{
    // Travel is measured from the press point, in the list's coordinates.
    const QPoint travel = at - m_pressAt;
    if (!m_drag.active()) {
        // A drag starts only once the pointer has moved dragDistance (6) px: a travel of (3, 4) is
        // 5 and is ignored, while (6, 0) starts the drag.
        if (std::hypot(double(travel.x()), double(travel.y())) < dragDistance)
            return;
        // Details close for the drag, since relayout shows none while it runs.
        m_expanded.clear();
        // Every row moves aside for the dragged one: the ones not built yet are built now.
        buildAll();
        // The drag starts at the pressed row's index in m_order.
        m_drag.start(m_pressed->name(), int(m_order.indexOf(m_pressed->name())));
        m_pressed->nameField()->deselect();
        m_pressed->chevron()->setDown(false);
        // Offsets from any earlier spring are dropped, so the rows start from their places.
        m_shown.clear();
    }
    const int target = m_drag.targetIndex();
    // move gets only the vertical travel and the row count; a change of target restarts the spring
    // towards the new gaps.
    m_drag.move(travel.y(), int(m_order.size()));
    if (m_drag.targetIndex() != target)
        startSpring();
    relayout();
}

void ReorderableDesksList::release()
{
    // Held as a QPointer, so a row deleted during the press reads as gone.
    QPointer<WorkspaceRow> entry = m_pressed;
    m_pressed = nullptr;
    if (m_drag.active()) {
        // The spring and the offsets are cleared before the order is stored, so every row is drawn
        // back at its unshifted place.
        const QStringList order = m_drag.finish(m_order);
        m_spring->stop();
        m_shown.clear();
        relayout();
        m_context.model.setDeskOrder(order);
        return;
    }
    // A click: switch, unless it is the active desktop.
    if (!entry)
        return;
    const QString name = entry->name();
    // onSwitch may be unset, in which case a click does nothing.
    if (name != m_context.model.config().activeWorkspace && m_context.model.onSwitch)
        m_context.model.onSwitch(name);
}

} // namespace quorvane
