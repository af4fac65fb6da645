#include "Controller/StatusMenuController.h"

#include "Install/Updater.h"
#include "Shared/Log.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace quorvane {

StatusMenuController::StatusMenuController(Services services)
    : m_store(services.store)
    , m_requests(services.requests)
    , m_info(services.info)
    , m_updater(services.updater)
    , m_item(std::move(services.item))
    , m_menuBarIcon(services.scheduler, &services.store)
{
    connect(&m_store, &DocumentService::changed, this, &StatusMenuController::rebuild);
}

void StatusMenuController::install()
{
    StatusItem &item = *m_item;
    m_menuBarIcon.install(m_item);
    item.setMenu(&m_menu);
    // A status area that draws the menu itself asks for it just before it opens.
    connect(&m_menu, &QMenu::aboutToShow, this, &StatusMenuController::refresh, Qt::UniqueConnection);
    m_menu.installEventFilter(this);
    QPointer<StatusMenuController> weak(this);
    item.setOnClick([weak](const StatusItem::Click &click) {
        if (weak)
            weak->statusItemClicked(click);
    });
    item.setVisible(true);
    if (item.isAvailable())
        qCInfo(Log::app()) << "status item shown in the status area";
    // Scrolling over the status item steps through the desktops, where the settings ask for it.
    item.setOnWheel([weak](const StatusItem::Wheel &wheel) {
        if (weak && weak->m_store.document().settings.scrollToCycle)
            emit weak->scrolled(wheel);
    });
}

StatusMenuModel StatusMenuController::modelOf(const Config &config) const
{
    return StatusMenuModel::build(config, m_updater.offersUpdates(), m_underWay, m_place);
}

bool StatusMenuController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_menu)
        return QObject::eventFilter(watched, event);
    const QScreen *screen = m_menu.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    if (event->type() == QEvent::Show && room.isValid()) {
        // Opened below the status item (nearer the screen's top) or above it.
        const QRect at = m_menu.geometry();
        m_room = roomWhileOpen(room, screen->geometry(), at);
        const bool above = at.top() - room.top() > room.bottom() - at.bottom();
        m_keptBottom = above ? std::optional<int>(at.bottom()) : std::nullopt;
        const UnderWayPlace place = above ? UnderWayPlace::top : UnderWayPlace::bottom;
        if (place != std::exchange(m_place, place) && m_underWay)
            rebuild();
    } else if (event->type() == QEvent::Hide) {
        m_keptBottom.reset();
        m_room = QRect();
        m_place = UnderWayPlace::bottom;
    } else if (event->type() == QEvent::Resize && m_menu.isVisible() && m_room.isValid()) {
        // Qt keeps the top left corner of a menu whose rows changed: one above the status item
        // goes back down onto its bottom edge. Either stays where it may be.
        QRect at = m_menu.geometry();
        if (m_keptBottom)
            at.moveBottom(*m_keptBottom);
        if (at.bottom() > m_room.bottom())
            at.moveBottom(m_room.bottom());
        if (at.top() < m_room.top())
            at.moveTop(m_room.top());
        if (at.topLeft() != m_menu.pos())
            m_menu.move(at.topLeft());
    }
    return QObject::eventFilter(watched, event);
}

QRect StatusMenuController::roomWhileOpen(const QRect &available, const QRect &screen, const QRect &opened)
{
    return available.united(opened).intersected(screen);
}

void StatusMenuController::rebuild()
{
    const Config config = m_store.document();
    m_model = modelOf(config);
    QPointer<StatusMenuController> weak(this);
    renderStatusMenu(m_model, m_menu, [weak](const StatusMenuItem &item) {
        if (!weak)
            return;
        // A choice made while the menu is open runs once it has closed (a switch may change
        // the menu meanwhile).
        if (weak->m_menuOpen)
            weak->m_pendingChoice = item;
        else
            weak->choose(item);
    });
    showToolTip(config);
}

void StatusMenuController::showToolTip(const Config &config)
{
    // The tool tip names the active desktop, or the switch that has been running for a while.
    const QString &active = config.activeWorkspace;
    const AppInfo &info = m_info;
    QString text = active == Config::blankWorkspaceName ? tr("Desktop hidden") : active;
    if (m_underWay && m_underWay->longRunning)
        text = switchUnderWayText(*m_underWay);
    else if (m_hostCatchingUp)
        text += QLatin1Char('\n') + tr("The desktop is still catching up with the switch\u2026");
    m_item->setToolTip(info.name.isEmpty() ? QStringLiteral("Quorvane") : info.name, text);
}

void StatusMenuController::setHostCatchingUp(bool catchingUp)
{
    m_hostCatchingUp = catchingUp;
    showToolTip();
}

void StatusMenuController::showToolTip()
{
    showToolTip(m_store.document());
}

void StatusMenuController::refresh()
{
    if (modelOf(m_store.document()) != m_model)
        rebuild();
}

void StatusMenuController::setSwitchUnderWay(std::optional<SwitchUnderWay> underWay)
{
    if (underWay == m_underWay)
        return;
    m_underWay = std::move(underWay);
    rebuild();
}

void StatusMenuController::choose(const StatusMenuItem &item)
{
    switch (item.action) {
    case StatusMenuAction::none:
        break;
    case StatusMenuAction::switchWorkspace: {
        // The item was built from the document as it was when the menu opened: the desktop may
        // have been archived, renamed or deleted since. Only a desktop the document on disk
        // still has live is switched to; otherwise the menu shows the document as it is now.
        const Config config = m_store.document();
        const auto live = config.liveWorkspaces();
        if (item.workspace.isEmpty()
            || std::none_of(live.begin(), live.end(), [&](const Workspace &w) { return w.name == item.workspace; })) {
            qCInfo(Log::app()).noquote()
                << QStringLiteral("the menu offered %1, which the document no longer has: menu rebuilt").arg(item.workspace);
            rebuild();
            break;
        }
        m_requests.submit(intent::SwitchTo{item.workspace});
        break;
    }
    case StatusMenuAction::toggleCollapse:
        m_requests.submit(intent::ToggleHide{});
        break;
    case StatusMenuAction::newWorkspace:
    case StatusMenuAction::openCalendar:
    case StatusMenuAction::toggleDock:
    case StatusMenuAction::toggleScreenshotFilteringPause:
    case StatusMenuAction::openSettings:
    case StatusMenuAction::checkForUpdates:
    case StatusMenuAction::quit:
        emit chosen(item.action);
        break;
    }
}

void StatusMenuController::statusItemClicked(const StatusItem::Click &click)
{
    // The middle button runs the carousel; so does Alt with the left button, where the window
    // manager leaves that to the panel.
    if (click.button == StatusItem::Button::middle
        || (click.button == StatusItem::Button::left && click.modifiers.testFlag(Qt::AltModifier))) {
        m_requests.submit(intent::Carousel{});
        return;
    }
    m_menuOpen = true;
    m_pendingChoice.reset();
    // The menu shows the document it will act on, whoever changed it last.
    refresh();
    qCDebug(Log::app()) << "status menu opens";
    m_item->popUpMenu(m_menu);
    m_menuOpen = false;
    if (const auto item = std::exchange(m_pendingChoice, std::nullopt))
        choose(*item);
}

} // namespace quorvane
