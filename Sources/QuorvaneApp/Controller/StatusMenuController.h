#pragma once

#include "Controller/MenuBarIconAnimator.h"
#include "Controller/RequestGate.h"
#include "Controller/StatusMenuModel.h"
#include "Shared/AppInfo.h"
#include "Shared/DocumentService.h"
#include "Tray/StatusItem.h"

#include <QMenu>
#include <QObject>

#include <memory>
#include <optional>

namespace quorvane {

class Scheduler;
class Updater;

// The status item, its glyph's animator and its menu, all its own: the menu is rebuilt from the
// document whenever the document service announces a change and opened by a click on the status
// item. Its switches go through the request gate; its other items, and the wheel, are told to
// whoever connects to them.
class StatusMenuController : public QObject {
    Q_OBJECT

public:
    struct Services {
        DocumentService &store;
        RequestGate &requests;
        const AppInfo &info;
        Scheduler &scheduler;
        const Updater &updater;
        std::shared_ptr<StatusItem> item;
    };
    explicit StatusMenuController(Services services);

    StatusItem &statusItem() { return *m_item; }
    const std::shared_ptr<StatusItem> &statusItemHandle() const { return m_item; }
    MenuBarIconAnimator &menuBarIcon() { return m_menuBarIcon; }

    // Hands the menu, the clicks and the scrolling of the status item to this menu and shows it.
    void install();
    void rebuild();
    // Rebuilds the menu when the document on disk, changed by whatever means, asks for other
    // items than the menu shows; run whenever the menu is about to open.
    void refresh();
    // The middle button (or Alt with the left one) runs the carousel; any other click opens the
    // menu and runs the chosen item once it has closed.
    void statusItemClicked(const StatusItem::Click &click);
    void choose(const StatusMenuItem &item);
    // A switch's files are moving (none: no longer). The menu marks it with a disabled line
    // naming the target and the count, in place, an open menu included; once the switch has run
    // past its notice the tool tip says it too, instead of naming the active desktop.
    void setSwitchUnderWay(std::optional<SwitchUnderWay> underWay);
    const std::optional<SwitchUnderWay> &switchUnderWay() const { return m_underWay; }
    // Shows the tool tip again (the desktop host caught up, or fell behind).
    void showToolTip();
    // The desktop host is still drawing the last switch: the tool tip says so.
    void setHostCatchingUp(bool catchingUp);

    const StatusMenuModel &model() const { return m_model; }
    QMenu &menu() { return m_menu; }
    // Where a switch's lines go now: at the bottom, unless the menu is open above the status item.
    UnderWayPlace underWayPlace() const { return m_place; }
    // Where the open menu may be as its rows come and go: the screen's room for windows, and all
    // that the menu covered as it opened (a panel it overlaps under a click on its glyph), within
    // the screen. Less would move the rows the menu opened with.
    static QRect roomWhileOpen(const QRect &available, const QRect &screen, const QRect &opened);

protected:
    // The open menu keeps the edge beside the status item where it is: rows that come or go at
    // the other edge move nothing the pointer may be on, and the menu stays on the screen.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // An item that is not a switch was chosen (the settings, the calendar, the dock, quit…).
    void chosen(quorvane::StatusMenuAction action);
    // The wheel over the status item, where the settings ask for it.
    void scrolled(const quorvane::StatusItem::Wheel &wheel);

private:
    StatusMenuModel modelOf(const Config &config) const;
    void showToolTip(const Config &config);

    DocumentService &m_store;
    RequestGate &m_requests;
    const AppInfo &m_info;
    const Updater &m_updater;
    std::shared_ptr<StatusItem> m_item;
    MenuBarIconAnimator m_menuBarIcon;
    QMenu m_menu;
    StatusMenuModel m_model;
    bool m_menuOpen = false;
    std::optional<StatusMenuItem> m_pendingChoice;
    std::optional<SwitchUnderWay> m_underWay;
    bool m_hostCatchingUp = false;
    UnderWayPlace m_place = UnderWayPlace::bottom;
    // While the menu is open above the status item: the screen row its bottom edge is on.
    std::optional<int> m_keptBottom;
    QRect m_room; // roomWhileOpen, while the menu is open
};

} // namespace quorvane
