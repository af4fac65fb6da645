/*
 * Holds the saved document (active workspace, workspaces, settings, cleanup tasks, last expanded
 * workspace), reads it from JSON and writes it back, either whole through QJsonDocument or through
 * a faster compact writer that splices in settings text cached by the caller and each workspace's
 * file list. The queries filter the workspace list by state and type. Renames and bindings keep
 * the cross-references between workspaces, settings and tasks in step. Hot key lookups gather
 * every shortcut in one fixed order, which decides which owner a conflict reports.
 */
#include "Config.h"

#include "JsonCoding.h"
#include "Names.h"

#include <QJsonDocument>

#include <algorithm>

namespace quorvane {

using namespace Qt::Literals::StringLiterals;

const QString Config::blankWorkspaceName = QStringLiteral("_Hidden Desktop");
const QString Config::defaultScreenshotsWorkspaceName = QStringLiteral("Screenshots");

Config::Config(const QString &activeWorkspace, std::vector<Workspace> workspaces, AppSettings settings,
               std::vector<CleanupTask> cleanupTasks, std::optional<QString> lastExpandedWorkspace)
    : activeWorkspace(activeWorkspace)
    , workspaces(std::move(workspaces))
    , settings(std::move(settings))
    , cleanupTasks(std::move(cleanupTasks))
    , lastExpandedWorkspace(std::move(lastExpandedWorkspace))
{
}

Config Config::defaultDocument()
{
    // A fresh document names the blank workspace as active while listing no workspaces, with
    // default settings and no cleanup tasks.
    return Config(blankWorkspaceName, {}, AppSettings(), {}, std::nullopt);
}

Config Config::fromJson(const QJsonObject &object)
{
    Config c;
    // Only activeWorkspace goes through json::require. A missing schemaVersion reads as 1, and a
    // missing settings record leaves the settings of the default-constructed Config.
    c.schemaVersion = json::integer(object, "schemaVersion"_L1, 1);
    c.activeWorkspace = json::toText(json::require(object, "activeWorkspace"_L1), "activeWorkspace"_L1);
    c.workspaces = json::recordList<Workspace>(object, "workspaces"_L1);
    if (auto settings = json::optionalRecord<AppSettings>(object, "settings"_L1))
        c.settings = std::move(*settings);
    c.cleanupTasks = json::recordList<CleanupTask>(object, "cleanupTasks"_L1);
    c.lastExpandedWorkspace = json::optionalText(object, "lastExpandedWorkspace"_L1);
    return c;
}

QJsonObject Config::toJson() const
{
    return toJsonWith(settings.toJson());
}

QJsonObject Config::toJsonWith(const QJsonValue &settingsValue) const
{
    // settingsValue is any JSON value, so toCompactJson can put its marker string where the
    // settings object goes. lastExpandedWorkspace is written only when set.
    QJsonObject o{{QStringLiteral("schemaVersion"), qint64(schemaVersion)},
                  {QStringLiteral("activeWorkspace"), activeWorkspace},
                  {QStringLiteral("workspaces"), json::fromRecordList(workspaces)},
                  {QStringLiteral("settings"), settingsValue},
                  {QStringLiteral("cleanupTasks"), json::fromRecordList(cleanupTasks)}};
    if (lastExpandedWorkspace)
        o.insert(QStringLiteral("lastExpandedWorkspace"), *lastExpandedWorkspace);
    return o;
}

// kept caches the settings' compact text between calls: it is reused while the settings compare
// equal and re-encoded otherwise. A null kept points at a local cache that ends with the call.
QByteArray Config::toCompactJson(std::optional<SettingsText> *kept) const
{
    // The settings and every desktop's list of items are written apart, into the frame that
    // QJsonDocument writes for the rest, where a marker of its own stands for each.
    struct Piece {
        QByteArray marker;
        QByteArray text;
        qsizetype at = -1;
    };
    std::vector<Piece> pieces;
    pieces.reserve(workspaces.size() + 1);
    // The marker goes where the settings object would be, so its encoded bytes must occur exactly
    // once in the frame for the splice below to work.
    const QString settingsMarker = QStringLiteral("\u0001settings");
    Piece settingsPiece;
    json::appendString(settingsPiece.marker, settingsMarker);
    std::optional<SettingsText> made;
    if (!kept)
        kept = &made;
    if (!*kept || !((*kept)->settings == settings))
        *kept = SettingsText{settings, QJsonDocument(settings.toJson()).toJson(QJsonDocument::Compact)};
    settingsPiece.text = (*kept)->text;
    pieces.push_back(std::move(settingsPiece));

    Config frame = *this;
    for (std::size_t i = 0; i < workspaces.size(); ++i) {
        const QString marker = QStringLiteral("\u0001items ") + QString::number(i);
        frame.workspaces[i].files = QStringList{marker};
        Piece list;
        json::appendStringArray(list.marker, frame.workspaces[i].files);
        json::appendStringArray(list.text, workspaces[i].files);
        pieces.push_back(std::move(list));
    }
    const QByteArray text = QJsonDocument(frame.toJsonWith(settingsMarker)).toJson(QJsonDocument::Compact);
    // The final size is counted up front so out is reserved only once. For example, a 20-byte
    // marker replaced by 500 bytes of list adds 480.
    qsizetype size = text.size();
    for (Piece &piece : pieces) {
        // A marker has to appear once and only once. If it is missing, or its bytes also occur
        // elsewhere, for instance inside a name, the slow path writes the whole document instead.
        piece.at = text.indexOf(piece.marker);
        // A marker that is not there alone (a name that is the marker itself elsewhere): the
        // whole document as QJsonDocument writes it.
        if (piece.at < 0 || text.indexOf(piece.marker, piece.at + 1) >= 0)
            return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
        size += piece.text.size() - piece.marker.size();
    }
    // Sorting by position lets the splice copy the frame in a single left-to-right pass.
    std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.at < b.at; });
    QByteArray out;
    out.reserve(size);
    qsizetype from = 0;
    for (const Piece &piece : pieces) {
        // One marker inside another's place cannot be: each is a string of its own.
        if (piece.at < from)
            return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
        // The frame bytes before the marker are copied, then the piece's text, and from then skips
        // past the marker's bytes.
        out.append(text.constData() + from, piece.at - from);
        out.append(piece.text);
        from = piece.at + piece.marker.size();
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

const Workspace *Config::workspace(const QString &name) const
{
    for (const Workspace &w : workspaces) {
        if (namesEqual(w.name, name))
            return &w;
    }
    return nullptr;
}

Workspace *Config::workspace(const QString &name)
{
    // The non-const lookup reuses the const search, so both overloads match names the same way,
    // through namesEqual.
    return const_cast<Workspace *>(std::as_const(*this).workspace(name));
}

void Config::updateWorkspace(const QString &name, const std::function<void(Workspace &)> &edit)
{
    if (Workspace *w = workspace(name))
        edit(*w);
}

namespace {
// A workspace is live when its state is active and its name is not the blank workspace's name.
bool isLive(const Workspace &w)
{
    return w.state == WorkspaceState::active && !namesEqual(w.name, Config::blankWorkspaceName);
}
} // namespace

std::vector<Workspace> Config::liveWorkspaces() const
{
    std::vector<Workspace> out;
    std::copy_if(workspaces.begin(), workspaces.end(), std::back_inserter(out), isLive);
    return out;
}

std::vector<Workspace> Config::switchableWorkspaces() const
{
    std::vector<Workspace> out;
    std::copy_if(workspaces.begin(), workspaces.end(), std::back_inserter(out),
                 [](const Workspace &w) { return isLive(w) && w.type == WorkspaceType::permanent; });
    return out;
}

std::vector<Workspace> Config::archivedWorkspaces() const
{
    std::vector<Workspace> out;
    std::copy_if(workspaces.begin(), workspaces.end(), std::back_inserter(out),
                 [](const Workspace &w) { return isArchived(w.state); });
    // Workspaces with an archive time come first, newest first. Those without one go last in their
    // stored order, because the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](const Workspace &a, const Workspace &b) {
        if (!a.archivedAt || !b.archivedAt)
            return a.archivedAt.has_value() && !b.archivedAt.has_value();
        return *a.archivedAt > *b.archivedAt;
    });
    return out;
}

std::vector<Workspace> Config::unsortedWorkspaces() const
{
    // Unsorted workspaces keep the archive order and keep only the archivedUnsorted state.
    std::vector<Workspace> out = archivedWorkspaces();
    std::erase_if(out, [](const Workspace &w) { return w.state != WorkspaceState::archivedUnsorted; });
    return out;
}

std::optional<QString> Config::expandTarget() const
{
    const auto live = liveWorkspaces();
    // The last expanded workspace wins only while it is still live. Otherwise the first live one
    // is used, and none when no workspace is live.
    if (lastExpandedWorkspace) {
        for (const Workspace &w : live) {
            if (namesEqual(w.name, *lastExpandedWorkspace))
                return w.name;
        }
    }
    if (!live.empty())
        return live.front().name;
    return std::nullopt;
}

std::optional<Workspace> Config::workspaceBoundToSpace(const QString &space) const
{
    for (const Workspace &w : workspaces) {
        // The first live workspace bound to the Space wins; archived ones bound to it are ignored.
        if (isLive(w) && w.spaceUUID && *w.spaceUUID == space)
            return w;
    }
    return std::nullopt;
}

void Config::bindWorkspace(const QString &name, const std::optional<QString> &space)
{
    // When a Space is bound, every workspace holding it is cleared first, so a Space maps to at
    // most one workspace. Passing none clears only the named workspace.
    if (space) {
        for (Workspace &w : workspaces) {
            if (w.spaceUUID == space)
                w.spaceUUID.reset();
        }
    }
    updateWorkspace(name, [&](Workspace &w) { w.spaceUUID = space; });
}

std::vector<HotKeyAssignment> Config::hotKeyAssignments() const
{
    std::vector<HotKeyAssignment> out;
    for (const Workspace &w : workspaces) {
        if (isLive(w) && w.hotkey)
            out.push_back(HotKeyAssignment{HotKeyAssignment::Owner::workspace(w.name), *w.hotkey});
    }
    using Owner = HotKeyAssignment::Owner;
    // Workspace shortcuts are gathered first, then the global ones in this order, and
    // hotKeyConflict reports the first owner found in that order.
    const std::pair<Owner, const std::optional<HotKeySpec> *> globals[] = {
        {Owner::cycleNext(), &settings.cycleNext},
        {Owner::cyclePrevious(), &settings.cyclePrevious},
        {Owner::hideDesktop(), &settings.hideDesktopShortcut},
        {Owner::switchToLast(), &settings.switchToLastShortcut},
        {Owner::openSettings(), &settings.openSettingsShortcut},
        {Owner::openCalendar(), &settings.openCalendarShortcut},
        {Owner::sortNow(), &settings.sortNowShortcut},
        {Owner::floatingDock(), &settings.floatingDockShortcut},
    };
    for (const auto &[owner, spec] : globals) {
        if (*spec)
            out.push_back(HotKeyAssignment{owner, **spec});
    }
    return out;
}

std::optional<HotKeyAssignment::Owner> Config::hotKeyConflict(const HotKeySpec &spec,
                                                              const std::optional<HotKeyAssignment::Owner> &excluding) const
{
    for (const HotKeyAssignment &a : hotKeyAssignments()) {
        // excluding keeps the owner being edited from conflicting with its own current shortcut.
        if (a.spec == spec && !(excluding && a.owner == *excluding))
            return a.owner;
    }
    return std::nullopt;
}

void Config::renameCustomFilterCollection(const QString &oldName, const QString &newName)
{
    // An identical name changes nothing. A different spelling still goes through namesEqual below.
    if (oldName == newName)
        return;
    for (CustomFilter &f : settings.customFilters) {
        if (namesEqual(f.collection, oldName))
            f.collection = newName;
    }
}

void Config::renameWorkspace(const QString &oldName, const QString &newName)
{
    // The workspace is renamed first, then every reference to the old name: the active and last
    // expanded names, cleanup members, filter collections and drain targets.
    updateWorkspace(oldName, [&](Workspace &w) { w.name = newName; });
    if (namesEqual(activeWorkspace, oldName))
        activeWorkspace = newName;
    if (lastExpandedWorkspace && namesEqual(*lastExpandedWorkspace, oldName))
        lastExpandedWorkspace = newName;
    renameCleanupMember(oldName, newName);
    renameCustomFilterCollection(oldName, newName);
    renameDrainTarget(oldName, newName);
}

void Config::renameDrainTarget(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return;
    for (Workspace &w : workspaces) {
        if (w.drainTarget && namesEqual(*w.drainTarget, oldName))
            w.drainTarget = newName;
    }
}

void Config::clearDrainRoutes(const QString &target)
{
    for (Workspace &w : workspaces) {
        // Once its target is gone, a workspace also stops draining on a timer, since timerDrains
        // would have no destination.
        if (w.drainTarget && namesEqual(*w.drainTarget, target)) {
            w.drainTarget.reset();
            w.timerDrains = false;
        }
    }
}

} // namespace quorvane
