#include "Controller/DockCoordinator.h"

#include "Controller/DropMove.h"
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

namespace quorvane {

DockCoordinator::DockCoordinator(Services services)
    : QObject(nullptr)
    , m_store(services.store)
    , m_requests(services.requests)
    , m_paths(services.paths)
    , m_spaces(services.spaces)
    , m_files(services.files)
    , m_session(services.session)
    , m_floatingDock(services.spaces, services.scheduler, nullptr, services.compositor)
    , m_cornerWatcher(services.scheduler, services.pointer, currentScreenLayout, &services.store)
{
    connect(&m_store, &DocumentService::changed, this, &DockCoordinator::reload);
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

void DockCoordinator::handleDrop(const QList<QUrl> &urls, const QString &name)
{
    // While a switch moves the Desktop's items (or requests wait for it), what lies on the
    // Desktop and which desktop is active are about to change: a drop then does nothing.
    if (busy()) {
        qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1 did nothing: a switch is under way").arg(name);
        return;
    }
    const RequestGate::Answer answer = m_requests.submit(intent::Drop{name, urls});
    if (answer.kind == RequestGate::Answer::Kind::refused || answer.kind == RequestGate::Answer::Kind::nothingToDo) {
        qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1 moved nothing: %2").arg(name, answer.words);
        // Archived (or gone) since the dock was filled: its tile goes.
        reload();
    }
}

void DockCoordinator::dropNow(const QList<QUrl> &urls, const QString &name)
{
    const Config config = m_store.document();
    const QString desktop = QDir::cleanPath(QFileInfo(m_paths.desktop()).absoluteFilePath());
    // Only what a listing of the Desktop shows can come back with a switch: hidden names and
    // names that are not valid UTF-8 stay where they are.
    const QStringList listed = m_files.items(Location::desktop());
    QStringList items;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo item(QDir::cleanPath(url.toLocalFile()));
        const QString itemName = item.fileName();
        if (QDir::cleanPath(item.absolutePath()) != desktop) {
            qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1: %2 is not on the Desktop, so it stays where it is").arg(name, itemName);
            continue;
        }
        if (config.settings.pinnedFolders.contains(itemName)) {
            qCInfo(Log::app()).noquote() << QStringLiteral("a drop on %1: %2 is pinned, so it stays on the Desktop").arg(name, itemName);
            continue;
        }
        if (!listed.contains(itemName) || items.contains(itemName))
            continue;
        items.append(itemName);
    }
    if (items.isEmpty())
        return;
    // The items move away from the event loop (another disk's copy may take long); the session is
    // busy until they have, so no switch or other drop runs beside them.
    m_session.beginWork();
    auto moved = std::make_shared<QStringList>();
    m_worker.run(
        [items, moved, name, &files = m_files, records = m_paths.copyRecords()] {
            for (const QString &item : items) {
                if (moveDroppedItem(files, item, name, records))
                    moved->append(item);
            }
        },
        [this, moved, name] {
            record(*moved, name);
            m_session.endWork();
        });
}

void DockCoordinator::record(const QStringList &moved, const QString &name)
{
    if (moved.isEmpty())
        return;
    try {
        Config fresh = m_store.loadConfig();
        fresh.updateWorkspace(name, [&](Workspace &target) {
            for (const QString &item : moved) {
                if (!target.files.contains(item))
                    target.files.append(item);
            }
        });
        fresh.updateWorkspace(fresh.activeWorkspace, [&](Workspace &active) {
            for (const QString &item : moved)
                active.files.removeAll(item);
        });
        m_store.saveConfig(fresh);
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "config.json not saved after a drop on the dock:" << error.what();
    }
    // The save announced the change: the menu and the dock follow it themselves.
    emit itemsMoved();
}

bool DockCoordinator::busy()
{
    return m_requests.busy() || m_store.hasPendingJournal();
}

} // namespace quorvane
