#include "Controller/DockCoordinator.h"

#include "Controller/DropMove.h"
#include "Controller/DroppedItems.h"
#include "Controller/RequestGate.h"
#include "Controller/SessionState.h"
#include "FileSystemSurface.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"
#include "Shared/ScreenCoordinates.h"
#include "Triggers/SpaceIdentifier.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>

#include <utility>

namespace quorvane {

DockCoordinator::DockCoordinator(Services services)
    : QObject(nullptr)
    , m_store(services.store)
    , m_requests(services.requests)
    , m_paths(services.paths)
    , m_spaces(services.spaces)
    , m_files(services.files)
    , m_session(services.session)
    , m_notify(std::move(services.notify))
    , m_floatingDock(services.spaces, services.scheduler, nullptr, services.compositor)
    , m_cornerWatcher(services.scheduler, services.pointer, currentScreenLayout, &services.store)
{
    connect(&m_store, &DocumentService::changed, this, &DockCoordinator::reload);
    m_requests.handle<action::Drop>([this](const action::Drop &drop) { dropNow(drop.urls, drop.desktop); });
}

DockCoordinator::~DockCoordinator()
{
    // Quitting while a drop's items moved: they have, and their record is saved; what was
    // written here meanwhile is saved now, told to nobody (the listeners are going).
    m_worker.wait();
    if (m_dropping) {
        const QSignalBlocker quiet(&m_store);
        m_store.endEngine();
    }
}

void DockCoordinator::connectComponents()
{
    QPointer<DockCoordinator> weak(this);
    m_floatingDock.onSwitch = [weak](const QString &name) {
        if (weak)
            weak->tileClicked(name);
    };
    m_floatingDock.onDrop = [weak](const QList<QUrl> &urls, const QString &name) {
        if (weak)
            weak->handleDrop(urls, name);
    };
    m_floatingDock.onDragEnter = [weak] {
        if (weak)
            weak->dragEntered();
    };
    m_floatingDock.onMove = [weak](const FloatingDockPosition &position) {
        if (weak)
            weak->moved(position);
    };
    m_cornerWatcher.onTrigger = [weak] {
        if (weak)
            weak->cornerTriggered();
    };
}

namespace {

std::vector<DockSurface> dockSurfaces(const Config &config, const QString &workspacesRoot)
{
    std::vector<DockSurface> surfaces;
    for (const Workspace &workspace : config.liveWorkspaces())
        surfaces.push_back({workspace.name, workspace.colorHex, workspacesRoot + QLatin1Char('/') + workspace.name,
                            workspace.name == config.activeWorkspace});
    return surfaces;
}

QString dockAccent(const Config &config)
{
    if (config.settings.appearance.accentHex)
        return *config.settings.appearance.accentHex;
    return QGuiApplication::palette().color(QPalette::Highlight).name(QColor::HexRgb).toUpper();
}

std::optional<FloatingDockPosition> savedDockPosition(const AppSettings &settings)
{
    return settings.floatingDockRememberPosition ? settings.floatingDockPosition : std::nullopt;
}

bool isLive(const Config &config, const QString &name)
{
    for (const Workspace &workspace : config.liveWorkspaces()) {
        if (workspace.name == name)
            return true;
    }
    return false;
}

} // namespace

void DockCoordinator::applySettings(const Config &config)
{
    const AppSettings &settings = config.settings;
    m_floatingDock.setFlipDuration(settings.floatingDockFastTransition ? 0.12 : 0.45);
    m_floatingDock.model().setColorFolders(settings.floatingDockColorFolders);
    m_floatingDock.model().setMaterial(settings.floatingDockMaterial);
    m_floatingDock.setAppearance(settings.floatingDockAppearance);
    m_floatingDock.setAxis(settings.floatingDockAxis);
    m_floatingDock.model().setSize(settings.floatingDockSize);
    m_floatingDock.model().setShowFlipButtons(settings.floatingDockShowFlipButtons);
}

bool DockCoordinator::shownHere() const
{
    return m_floatingDock.wantsVisible() && !m_floatingDock.isParkedElsewhere();
}

void DockCoordinator::reload()
{
    const Config config = m_store.document();
    applySettings(config);
    m_floatingDock.reload(dockSurfaces(config, m_paths.workspaces()), dockAccent(config));
}

void DockCoordinator::show(const Config &config)
{
    applySettings(config);
    m_floatingDock.show(dockSurfaces(config, m_paths.workspaces()), dockAccent(config),
                        savedDockPosition(config.settings));
}

void DockCoordinator::toggle()
{
    const Config config = m_store.document();
    applySettings(config);
    if (shownHere()) {
        m_floatingDock.hide();
        return;
    }
    show(config);
}

void DockCoordinator::cornerTriggered()
{
    if (busy())
        return;
    const Config config = m_store.document();
    if (shownHere()) {
        m_floatingDock.hide();
        return;
    }
    // A workspace is never a full-screen Space here: the corner stays quiet over a full-screen
    // window instead.
    if (config.settings.floatingDockCornerSuppressFullScreen && m_spaces.provider().fullScreenWindowShown())
        return;
    show(config);
}

void DockCoordinator::moved(const FloatingDockPosition &position)
{
    if (!m_store.document().settings.floatingDockRememberPosition)
        return;
    try {
        m_store.mutateConfig([&position](Config &config) { config.settings.floatingDockPosition = position; });
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json not saved:" << error.what();
    }
}

void DockCoordinator::tileClicked(const QString &name)
{
    // The timers may have archived the desktop since the dock was last filled.
    if (!isLive(m_store.document(), name)) {
        reload();
        return;
    }
    m_requests.submit(intent::SwitchTo{name});
}

void DockCoordinator::dragEntered()
{
    m_dragSeen = m_session.desktopGeneration();
}

void DockCoordinator::handleDrop(const QList<QUrl> &urls, const QString &name)
{
    const std::optional<quint64> seen = std::exchange(m_dragSeen, std::nullopt);
    // While a switch moves the Desktop's items (or requests wait for it), what lies on the
    // Desktop and which desktop is active are about to change: a drop then does nothing.
    if (busy()) {
        refuseDrop(name, QStringLiteral("did nothing: a switch is under way"),
                   tr("Quorvane is moving the Desktop's items. Drop them again once it has finished."));
        return;
    }
    // A switch that began or ended since the drag came in has changed what the Desktop's names
    // stand for: a name dragged from the desktop it left may now be an item of the one it
    // brought. Such a drop is never resolved by name.
    if (seen != m_session.desktopGeneration()) {
        refuseDrop(name, QStringLiteral("moved nothing: a switch ended after the drag came in, so its names may stand for other items now"),
                   tr("A switch ended while you were dragging, so the Desktop may no longer hold the items you picked up. "
                      "Drag them again."));
        return;
    }
    const RequestGate::Answer answer = m_requests.submit(intent::Drop{name, urls});
    if (answer.kind == RequestGate::Answer::Kind::refused || answer.kind == RequestGate::Answer::Kind::nothingToDo) {
        qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1 moved nothing: %2").arg(name, answer.words);
        // Archived (or gone) since the dock was filled: its tile goes.
        reload();
    }
}

void DockCoordinator::refuseDrop(const QString &name, const QString &logged, const QString &told)
{
    qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1 %2").arg(name, logged);
    if (m_notify)
        m_notify(tr("Nothing was moved"), told);
}

void DockCoordinator::dropNow(const QList<QUrl> &urls, const QString &name)
{
    // Only what does not grow with the items is done here: which of them lie on the Desktop,
    // their moves and their record are the worker's. The session is busy until they have moved,
    // so no switch or other drop runs beside them, and the document is the worker's meanwhile
    // (what is written here is held and laid over its record afterwards).
    DropRequest request{urls, name, QDir::cleanPath(QFileInfo(m_paths.desktop()).absoluteFilePath()),
                        m_store.document().settings.pinnedFolders};
    m_session.beginWork();
    m_dropping = true;
    StateStore &store = m_store.beginEngine(name);
    auto moved = std::make_shared<QStringList>();
    m_worker.run(
        [request = std::move(request), moved, &files = m_files, &store, records = m_paths.copyRecords()] {
            const QStringList items = droppedItems(request, files.items(Location::desktop()));
            for (const QString &item : items) {
                if (moveDroppedItem(files, item, request.desktop, records))
                    moved->append(item);
            }
            if (moved->isEmpty())
                return;
            try {
                Config fresh = store.loadConfig();
                recordDrop(fresh, request.desktop, *moved);
                store.saveConfig(fresh);
            } catch (const std::exception &error) {
                qCWarning(Log::error()) << "config.json not saved after a drop on the dock:" << error.what();
            }
        },
        [this, moved] { dropEnded(*moved); });
}

void DockCoordinator::dropEnded(const QStringList &moved)
{
    m_dropping = false;
    // The record lands on the service's document, with what was written here meanwhile.
    for (const QString &note : m_store.endEngine())
        qCWarning(Log::error()).noquote() << "config.json during a drop on the dock:" << note;
    m_session.endWork();
    // The document's change was announced: the menu and the dock follow it themselves.
    if (!moved.isEmpty())
        emit itemsMoved();
}

bool DockCoordinator::busy()
{
    return m_requests.busy() || m_store.hasPendingJournal();
}

} // namespace quorvane
