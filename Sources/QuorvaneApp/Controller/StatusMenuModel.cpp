#include "Controller/StatusMenuModel.h"

#include "Shared/SymbolIcon.h"
#include "Tray/DBusMenuExporter.h"
#include "Triggers/KeyNames.h"
#include "Windows/LiteralText.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLocale>
#include <QMenu>

#include <algorithm>
#include <limits>
#include <optional>

namespace quorvane {

namespace {

// The entries of a switch's two lines.
constexpr const char *underWayKey = "underWay";
constexpr const char *underWayCountsKey = "underWay counts";

StatusMenuItem actionItem(const QString &title, StatusMenuAction action)
{
    StatusMenuItem item;
    item.title = title;
    item.action = action;
    return item;
}

} // namespace

QString switchUnderWayTitle(const SwitchUnderWay &underWay)
{
    return QCoreApplication::translate("StatusMenuModel", "Switching to %1\u2026").arg(underWay.target);
}

QString switchUnderWayCounts(const SwitchUnderWay &underWay)
{
    if (underWay.leaving < 0 || underWay.arriving < 0)
        return QCoreApplication::translate("StatusMenuModel", "Counting items\u2026");
    const auto count = [](qsizetype n) { return int(std::min<qsizetype>(n, std::numeric_limits<int>::max())); };
    const QString out =
        QCoreApplication::translate("StatusMenuModel", "%Ln out", "items taken off the Desktop", count(underWay.leaving));
    const QString in =
        QCoreApplication::translate("StatusMenuModel", "%Ln in", "items brought onto the Desktop", count(underWay.arriving));
    return QCoreApplication::translate("StatusMenuModel", "%1, %2", "items out, items in").arg(out, in);
}

QString switchUnderWayText(const SwitchUnderWay &underWay)
{
    return switchUnderWayTitle(underWay) + QLatin1Char('\n') + switchUnderWayCounts(underWay);
}

StatusMenuModel StatusMenuModel::build(const Config &config, bool updatesOffered, const std::optional<SwitchUnderWay> &underWay,
                                       UnderWayPlace place)
{
    const AppSettings &settings = config.settings;
    const bool showShortcutColumn = settings.showShortcutsInMenu;
    const auto withShortcut = [&](StatusMenuItem item, const std::optional<HotKeySpec> &spec) {
        if (showShortcutColumn && spec)
            item.shortcut = spec;
        return item;
    };

    StatusMenuModel model;
    auto &items = model.items;

    // The switch's two lines and the separator between them and the rest, in the order of their
    // place; both lines come and go together, so that the counts never add a row of their own.
    std::vector<StatusMenuItem> switchLines;
    if (underWay) {
        StatusMenuItem title = actionItem(switchUnderWayTitle(*underWay), StatusMenuAction::none);
        title.enabled = false;
        title.key = QString::fromLatin1(underWayKey);
        title.workspace = underWay->target;
        title.ownMenuOnly = true;
        StatusMenuItem counts = actionItem(switchUnderWayCounts(*underWay), StatusMenuAction::none);
        counts.enabled = false;
        counts.key = QString::fromLatin1(underWayCountsKey);
        counts.ownMenuOnly = true;
        StatusMenuItem apart = StatusMenuItem::makeSeparator();
        apart.key = QStringLiteral("underWay separator");
        apart.ownMenuOnly = true;
        if (place == UnderWayPlace::top)
            switchLines = {title, counts, apart};
        else
            switchLines = {apart, title, counts};
    }
    if (place == UnderWayPlace::top)
        items = switchLines;

    for (const Workspace &workspace : config.liveWorkspaces()) {
        StatusMenuItem item = actionItem(workspace.name, StatusMenuAction::switchWorkspace);
        item.workspace = workspace.name;
        item.checkable = true;
        item.checked = workspace.name == config.activeWorkspace;
        items.push_back(withShortcut(item, workspace.hotkey));
    }

    const auto unsorted = config.unsortedWorkspaces();
    if (!unsorted.empty()) {
        items.push_back(StatusMenuItem::makeSeparator());
        StatusMenuItem count = actionItem(QCoreApplication::translate("StatusMenuModel", "Unsorted desktops: %1").arg(unsorted.size()),
                                          StatusMenuAction::none);
        count.enabled = false;
        count.key = QStringLiteral("unsorted");
        items.push_back(count);
    }
    items.push_back(StatusMenuItem::makeSeparator());

    StatusMenuItem collapse = actionItem(QString(), StatusMenuAction::toggleCollapse);
    collapse.checkable = true;
    if (config.activeWorkspace != Config::blankWorkspaceName) {
        collapse.title = QCoreApplication::translate("StatusMenuModel", "Hide current desktop");
        collapse.checked = false;
    } else if (const auto target = config.expandTarget()) {
        collapse.title = QCoreApplication::translate("StatusMenuModel", "Reopen \u201C%1\u201D").arg(*target);
        collapse.checked = true;
    } else {
        collapse.title = QCoreApplication::translate("StatusMenuModel", "Expand desktop");
        collapse.checked = true;
        collapse.enabled = false;
    }
    items.push_back(withShortcut(collapse, settings.hideDesktopShortcut));

    items.push_back(actionItem(QCoreApplication::translate("StatusMenuModel", "New desktop\u2026"), StatusMenuAction::newWorkspace));
    if (settings.showCleanupCalendarInMenu)
        items.push_back(withShortcut(actionItem(QCoreApplication::translate("StatusMenuModel", "Cleanup calendar"), StatusMenuAction::openCalendar),
                                     settings.openCalendarShortcut));
    if (settings.showFloatingDockInMenu)
        items.push_back(withShortcut(actionItem(QCoreApplication::translate("StatusMenuModel", "Floating dock"), StatusMenuAction::toggleDock),
                                     settings.floatingDockShortcut));
    if (settings.filterScreenshots && settings.showScreenshotPauseInMenu) {
        StatusMenuItem filtering =
            actionItem(QCoreApplication::translate("StatusMenuModel", "Screenshot filtering"), StatusMenuAction::toggleScreenshotFilteringPause);
        filtering.checkable = true;
        filtering.checked = !settings.screenshotFilteringPaused;
        items.push_back(filtering);
    }
    items.push_back(StatusMenuItem::makeSeparator());

    // The settings shortcut is never shown here, even when one is set.
    items.push_back(actionItem(QCoreApplication::translate("StatusMenuModel", "Settings\u2026"), StatusMenuAction::openSettings));
    if (updatesOffered) {
        StatusMenuItem updates = actionItem(QCoreApplication::translate("StatusMenuModel", "Check for Updates\u2026"), StatusMenuAction::checkForUpdates);
        updates.imageSymbol = QStringLiteral("arrow.triangle.2.circlepath");
        updates.imageDescription = QCoreApplication::translate("StatusMenuModel", "Check for Updates");
        updates.iconName = QStringLiteral("view-refresh");
        items.push_back(updates);
    }
    StatusMenuItem quit = actionItem(QCoreApplication::translate("StatusMenuModel", "Quit"), StatusMenuAction::quit);
    quit.imageSymbol = QStringLiteral("xmark");
    quit.imageDescription = QCoreApplication::translate("StatusMenuModel", "Quit");
    quit.iconName = QStringLiteral("application-exit");
    items.push_back(quit);
    if (place == UnderWayPlace::bottom)
        items.insert(items.end(), switchLines.begin(), switchLines.end());
    if (underWay) {
        // The row a status area shows the counts in: the desktop's being entered, else the hide row's.
        auto row = std::find_if(items.begin(), items.end(), [&](const StatusMenuItem &item) {
            return item.action == StatusMenuAction::switchWorkspace && item.workspace == underWay->target;
        });
        if (row == items.end())
            row = std::find_if(items.begin(), items.end(), [](const StatusMenuItem &item) { return item.action == StatusMenuAction::toggleCollapse; });
        if (row != items.end()) {
            row->busTitle = QCoreApplication::translate("StatusMenuModel", "%1: %2", "a desktop's row, then what its switch moves")
                                .arg(row->title, switchUnderWayCounts(*underWay));
        }
    }

    if (showShortcutColumn)
        model.showShortcuts(shortcutLabel);
    else
        model.padTitles();
    return model;
}

void StatusMenuModel::showShortcuts(const std::function<QString(const HotKeySpec &)> &label)
{
    for (StatusMenuItem &item : items) {
        if (item.shortcut)
            item.shortcutLabel = label(*item.shortcut);
    }
}

void StatusMenuModel::padTitles()
{
    const QString padding(paddingSpaces, QChar(0x00A0));
    for (StatusMenuItem &item : items) {
        if (!item.separator && !item.title.isEmpty())
            item.title += padding;
    }
}

QStringList StatusMenuModel::titles() const
{
    QStringList result;
    for (const StatusMenuItem &item : items)
        result << (item.separator ? QString() : item.title);
    return result;
}

QString shortcutLabel(const HotKeySpec &spec)
{
    return shortcutText(spec);
}

namespace {

// The entry a menu action stands for, kept on it across rebuilds.
const char *const entryProperty = "_quorvane_menu_entry";
const char *const desktopsGroupName = "desktops";

QString entryKey(const StatusMenuItem &item, int separatorIndex)
{
    if (!item.key.isEmpty())
        return item.key;
    if (item.separator)
        return QStringLiteral("separator %1").arg(separatorIndex);
    return QStringLiteral("action %1 %2").arg(int(item.action)).arg(item.workspace);
}

// Sets an action to show the item, touching only what differs (Qt announces each change to the
// menu and to the status area's copy of it).
void showItem(QAction *action, const StatusMenuItem &item, QMenu &menu, QActionGroup *desktops,
              const std::function<void(const StatusMenuItem &)> &onChoose)
{
    // The menu lays out the text after a tab as a right-aligned column past the widest title.
    // An ampersand would mark a mnemonic: a title shows it as written.
    QString text = literalTitle(item.title);
    if (!item.shortcutLabel.isEmpty())
        text += QLatin1Char('\t') + item.shortcutLabel;
    action->setText(text);
    action->setEnabled(item.enabled);
    action->setCheckable(item.checkable);
    // The desktops are one choice: an exclusive group, drawn as radio items.
    QActionGroup *group = item.checkable && item.action == StatusMenuAction::switchWorkspace ? desktops : nullptr;
    if (action->actionGroup() != group)
        action->setActionGroup(group);
    action->setChecked(item.checked);
    if (action->property(SymbolIcon::property).toString() != item.imageSymbol) {
        action->setIcon(item.imageSymbol.isEmpty() ? QIcon() : SymbolIcon::icon(item.imageSymbol));
        action->setProperty(SymbolIcon::property, item.imageSymbol.isEmpty() ? QVariant() : QVariant(item.imageSymbol));
    }
    action->setIconText(item.imageDescription);
    // What a panel that draws the menu itself shows: the icon by its freedesktop name and the
    // shortcut as keys, which the panel draws in its own column of keys. Dynamic properties
    // change silently; the action's data carries both, so that a change of either is announced.
    const QStringList keys = item.shortcut && !item.shortcutLabel.isEmpty() ? shortcutKeys(*item.shortcut) : QStringList();
    action->setProperty(DBusMenuExporter::iconNameProperty, item.iconName.isEmpty() ? QVariant() : QVariant(item.iconName));
    action->setProperty(DBusMenuExporter::shortcutProperty, keys.isEmpty() ? QVariant() : QVariant(keys));
    action->setProperty(DBusMenuExporter::labelProperty, item.busTitle.isEmpty() ? QVariant() : QVariant(literalTitle(item.busTitle)));
    action->setData(QStringList{item.iconName, keys.join(QLatin1Char('+')), item.busTitle});

    // The choice carries the item as it is now.
    QObject::disconnect(action, &QAction::triggered, &menu, nullptr);
    QObject::disconnect(action, &QAction::triggered, action, nullptr);
    // A click toggles a checkable action by itself; the mark shows the document, which a
    // choice that changes nothing (the active desktop) leaves as it was.
    if (item.checkable) {
        QObject::connect(action, &QAction::triggered, action, [action, checked = item.checked] {
            action->setChecked(checked);
        });
    }
    if (item.action != StatusMenuAction::none) {
        QObject::connect(action, &QAction::triggered, &menu, [onChoose, item] {
            onChoose(item);
        });
    }
}

// A switch's line no wider than widest, the widest of the menu's other rows: a long desktop name
// is shortened in its middle first (down to about eight characters), then the line is cut at its
// end, where an ellipsis says so. A line's padding stays whole.
QString fitted(const QString &title, const QString &name, const QFontMetrics &metrics, int widest)
{
    if (metrics.horizontalAdvance(title) <= widest)
        return title;
    qsizetype bodyEnd = title.size();
    while (bodyEnd > 0 && title[bodyEnd - 1] == QChar(0x00A0))
        --bodyEnd;
    const QString padding = title.mid(bodyEnd);
    QString body = title.left(bodyEnd);
    const int room = std::max(0, widest - metrics.horizontalAdvance(padding));
    const qsizetype at = name.isEmpty() ? -1 : body.lastIndexOf(name);
    if (at >= 0) {
        const int whole = metrics.horizontalAdvance(name);
        // At the name's own width the name stays: elidedText measures finer than the rounded
        // width and may shorten it even there (a short name to "…" alone).
        const auto with = [&](int nameWidth) {
            return nameWidth >= whole ? body : QString(body).replace(at, name.size(), metrics.elidedText(name, Qt::ElideMiddle, nameWidth));
        };
        int low = std::min(whole, 8 * metrics.averageCharWidth());
        int high = whole;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (metrics.horizontalAdvance(with(middle)) <= room)
                low = middle;
            else
                high = middle - 1;
        }
        body = with(low);
    }
    if (metrics.horizontalAdvance(body) > room)
        body = metrics.elidedText(body, Qt::ElideRight, room);
    return body + padding;
}

bool isSwitchLine(const StatusMenuItem &item)
{
    return !item.separator && item.key.startsWith(QLatin1String(underWayKey));
}

} // namespace

void renderStatusMenu(const StatusMenuModel &model, QMenu &menu,
                      const std::function<void(const StatusMenuItem &)> &onChoose)
{
    // The actions the menu has, by the entry they stand for; any other action goes.
    QHash<QString, QAction *> kept;
    QList<QAction *> stale;
    for (QAction *action : menu.actions()) {
        const QString key = action->property(entryProperty).toString();
        if (key.isEmpty() || action->parent() != &menu || kept.contains(key))
            stale.append(action);
        else
            kept.insert(key, action);
    }
    auto *desktops = menu.findChild<QActionGroup *>(QLatin1String(desktopsGroupName), Qt::FindDirectChildrenOnly);
    if (!desktops) {
        desktops = new QActionGroup(&menu);
        desktops->setObjectName(QLatin1String(desktopsGroupName));
        desktops->setExclusive(true);
    }

    // The switch's lines are no wider than the menu's other rows: the menu keeps its width. Text
    // is measured only while such a line is there: measuring loads the font's face and its shaping
    // libraries (about 2 MB), which a menu that was never opened has no need of.
    const auto measured = [](const StatusMenuItem &item) { return isSwitchLine(item) || !item.busTitle.isEmpty(); };
    std::optional<QFontMetrics> metrics;
    int widest = 0;
    if (std::any_of(model.items.begin(), model.items.end(), measured)) {
        metrics.emplace(menu.font());
        for (const StatusMenuItem &item : model.items) {
            if (!item.separator && !isSwitchLine(item))
                widest = std::max(widest, metrics->horizontalAdvance(item.title));
        }
    }

    QList<QAction *> wanted;
    int separators = 0;
    for (StatusMenuItem item : model.items) {
        if (isSwitchLine(item))
            item.title = fitted(item.title, item.workspace, *metrics, widest);
        if (!item.busTitle.isEmpty())
            item.busTitle = fitted(item.busTitle, item.action == StatusMenuAction::switchWorkspace ? item.workspace : QString(), *metrics, widest);
        const QString key = entryKey(item, item.separator && item.key.isEmpty() ? separators++ : 0);
        QAction *action = kept.take(key);
        if (!action) {
            action = new QAction(&menu);
            action->setProperty(entryProperty, key);
            action->setSeparator(item.separator);
        }
        action->setProperty(DBusMenuExporter::leftOutProperty, item.ownMenuOnly ? QVariant(true) : QVariant());
        if (!item.separator)
            showItem(action, item, menu, desktops, onChoose);
        wanted.append(action);
    }

    // Entries that went leave the menu, then those that came take their places.
    stale += kept.values();
    for (QAction *action : stale) {
        menu.removeAction(action);
        if (action->parent() == &menu)
            delete action;
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QList<QAction *> actions = menu.actions();
        if (actions.value(i) != wanted[i])
            menu.insertAction(actions.value(i), wanted[i]);
    }
}

} // namespace quorvane
