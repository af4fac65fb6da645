#pragma once

#include "Tray/StatusNotifierTypes.h"

#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

#include <QAction>
#include <QMenu>

namespace quorvane {

// A QMenu published on the bus as a com.canonical.dbusmenu menu, for status areas that draw the
// status item's menu themselves. The menu's changes are announced as they happen; a click in
// the status area's copy triggers the QAction once the call has been answered. Every call is
// answered: the properties of an item the menu no longer has (a status area asking about the
// menu it drew before a rebuild) are the defaults, an item without any; a property no item has
// and the layout or the events of an item that isn't there get a D-Bus error
// (org.freedesktop.DBus.Error.InvalidArgs) saying so. AboutToShow lets the menu bring itself
// up to date (its aboutToShow signal, synchronously) and says whether the layout changed.
// An action's freedesktop icon name and its shortcut's keys travel in two of its properties. The
// keys go as dbusmenu's "shortcut" to a status area that draws them in a column of its own (one
// built on GTK's dbusmenu library); to any other, and for a shortcut without keys, the shortcut
// is the text after a tab in the label, as the action's title holds it (a Qt menu makes that a
// column too). Which a status area is, the process behind its calls tells. An action may carry a
// label of its own for status areas, and an action of the application's own menu only is left
// out of what they see, its coming and going unannounced.
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version CONSTANT)
    Q_PROPERTY(QString TextDirection READ textDirection CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath CONSTANT)

public:
    // A QString: the icon's freedesktop name ("application-exit").
    static constexpr const char *iconNameProperty = "dbusmenuIconName";
    // A QStringList: the modifiers' names ("Control", "Alt", "Shift", "Super"), then the key's
    // X keysym name.
    static constexpr const char *shortcutProperty = "dbusmenuShortcut";
    // A QString: the label a status area shows instead of the action's text.
    static constexpr const char *labelProperty = "dbusmenuLabel";
    // A bool: the action is the application's own menu's only; status areas never see it come
    // or go (a status area's open menu, which may not grow, keeps its rows).
    static constexpr const char *leftOutProperty = "dbusmenuLeftOut";

    // Whether the caller of that unique name on that bus draws "shortcut" keys in a column of
    // its own.
    using KeyColumnProbe = std::function<bool(const QDBusConnection &bus, const QString &caller)>;

    // Whether a status area's process draws "shortcut" keys in a column of its own, by its name
    // (/proc's comm) and the libraries it has loaded (its maps): one that draws its menus with
    // GTK's dbusmenu library does. Status areas with readers of their own leave the keys out
    // (mate-panel's), and so do two that load the library but build their menus from its items
    // themselves: waybar, and Cinnamon's status-notifier bridge (xapp-sn-watcher, which hands the
    // items to Cinnamon's own menu). Those get the keys as text after the label.
    static bool drawsKeyColumn(const QByteArray &program, const QByteArray &maps);

    explicit DBusMenuExporter(QObject *parent = nullptr);
    void setKeyColumnProbe(KeyColumnProbe probe) { m_keyColumnProbe = std::move(probe); }
    ~DBusMenuExporter() override;

    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
                                quorvane::DBusMenuLayoutItem &layout);
    Q_SCRIPTABLE QList<quorvane::DBusMenuItemProperties> GetGroupProperties(const QList<int> &ids,
                                                                            const QStringList &propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString &name);
    Q_SCRIPTABLE void Event(int id, const QString &eventId, const QDBusVariant &data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const QList<quorvane::DBusMenuEvent> &events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors);

Q_SIGNALS:
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const QList<quorvane::DBusMenuItemProperties> &updatedProps,
                                             const QList<quorvane::DBusMenuItemKeys> &removedProps);
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int idFor(QAction *action);
    QAction *actionFor(int id) const;
    // The menu an entry opens: the root menu for 0, an action's submenu otherwise.
    QMenu *menuFor(int id) const;
    QVariantMap properties(int id, const QStringList &names) const;
    DBusMenuLayoutItem layout(int id, int depth, const QStringList &names);
    void watch(QMenu *menu);
    bool handleEvent(int id, const QString &eventId);
    bool knows(int id) const { return id == 0 || actionFor(id); }
    // Answers the call in progress, if it came over the bus, with an InvalidArgs error.
    void replyInvalid(const QString &why) const;
    void scheduleAnnouncement();
    void announce();
    // Takes the form of the status area behind the call in progress, if it came over the bus.
    void noteCaller();

    QPointer<QMenu> m_menu;
    QHash<int, QPointer<QAction>> m_actions;
    int m_nextId = 0;
    uint m_revision = 1;
    bool m_layoutChanged = false;
    QSet<int> m_changedItems;
    QTimer m_announce;
    KeyColumnProbe m_keyColumnProbe;
    QHash<QString, bool> m_keyColumns; // by the caller's unique bus name
    bool m_keysApart = false;
};

} // namespace quorvane
