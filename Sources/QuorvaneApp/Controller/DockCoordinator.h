#pragma once

#include "Config.h"
#include "Controller/RequestGate.h"
#include "Controller/SwitchWorker.h"
#include "Dock/FloatingDock.h"
#include "FloatingDockTypes.h"
#include "Paths.h"
#include "Triggers/CornerWatcher.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace quorvane {

class CompositorProbe;
class DocumentService;
class FileSystemSurface;
class PointerSource;
class Scheduler;
class SessionState;
class SpaceIdentifier;

// The floating dock and the corner that summons it, both its own: the dock follows the document
// (its tiles and its settings) whenever the document service announces a change; its tiles
// switch, a drop on a tile moves Desktop items into that desktop, and a moved dock remembers its
// place. Both ask through the request gate.
class DockCoordinator : public QObject {
    Q_OBJECT

public:
    // What the dock and the corner are handed.
    struct Services {
        DocumentService &store;
        RequestGate &requests;
        const Paths &paths;
        Scheduler &scheduler;
        PointerSource &pointer;
        CompositorProbe *compositor;
        const SpaceIdentifier &spaces;
        // The Desktop and the desktops' folders, for what a drop moves.
        FileSystemSurface &files;
        // Busy while a drop's items move.
        SessionState &session;
        // Tells the user why a drop moved nothing; none: the log alone says it.
        std::function<void(const QString &title, const QString &body)> notify = {};
    };
    explicit DockCoordinator(Services services);
    ~DockCoordinator() override;

    FloatingDock &floatingDock() { return m_floatingDock; }

    // Connects the dock's and the corner's reports to what they ask for.
    void connectComponents();
    // Shows the dock here, or hides it.
    void toggle();
    // The dock's corner: toggles the dock unless a switch is running or pending.
    void cornerTriggered();
    // The dock's tiles and settings from the stored document.
    void reload();

signals:
    // A drop moved items into a desktop's folder.
    void itemsMoved();

private:
    // A drag came into the dock: its drop is resolved against the Desktop as it is now.
    void dragEntered();
    // Moves Desktop items dropped on a tile into that desktop's folder, without switching. A
    // drop made while a switch is under way, or whose drag came in before a switch ended (the
    // Desktop's names may stand for the items the switch brought), does nothing, and the user is
    // told why.
    void handleDrop(const QList<QUrl> &urls, const QString &name);
    // The drop's moves, once the request gate has taken it: on the worker, with their record.
    void dropNow(const QList<QUrl> &urls, const QString &name);
    // The dock's settings, pushed into the dock (applied to the panel when it is next built).
    void applySettings(const Config &config);
    void show(const Config &config);
    // Shown, and not parked on another workspace.
    bool shownHere() const;
    void tileClicked(const QString &name);
    void moved(const FloatingDockPosition &position);

    // A switch is under way or waits, or a journal waits to be finished.
    bool busy();
    // A drop that moved nothing: the log and the user are told why.
    void refuseDrop(const QString &name, const QString &logged, const QString &told);
    // The drop's moves have ended on the worker.
    void dropEnded(const QStringList &moved);

    DocumentService &m_store;
    RequestGate &m_requests;
    const Paths &m_paths;
    const SpaceIdentifier &m_spaces;
    FileSystemSurface &m_files;
    SessionState &m_session;
    std::function<void(const QString &, const QString &)> m_notify;
    // The Desktop's generation when the last drag came in; none before any.
    std::optional<quint64> m_dragSeen;
    // A drop's moves are under way, with the document's engine store.
    bool m_dropping = false;
    FloatingDock m_floatingDock;
    CornerWatcher m_cornerWatcher;
    // Last: it goes first, waiting for a drop's moves under way.
    SwitchWorker m_worker;
};

} // namespace quorvane
