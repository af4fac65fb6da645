#include "DesktopSwapper.h"

#include "CoreLog.h"
#include "DecodeError.h"
#include "IoError.h"
#include "Names.h"
#include "Paths.h"
#include "StoreError.h"
#include "SurfaceError.h"
#include "SwapError.h"
#include "UnrecordedSwitch.h"

#include <algorithm>

namespace quorvane {

const QString DesktopSwapper::pinnedStash = QStringLiteral(".pinned");

namespace {

bool isBlank(const QString &name)
{
    return namesEqual(name, Config::blankWorkspaceName);
}

QStringList listingOrEmpty(DesktopSurface &surface, const Location &at)
{
    try {
        return surface.items(at);
    } catch (const std::exception &error) {
        qCWarning(coreLog) << "a folder could not be listed, taken as empty:" << error.what();
        return {};
    }
}

IconPositions readPositionsOrEmpty(DesktopSurface &surface, const QStringList &names)
{
    try {
        return surface.readPositions(names);
    } catch (const std::exception &error) {
        qCDebug(coreLog) << "icon positions not read:" << error.what();
        return {};
    }
}

QMap<QString, IconPosition> toStored(const IconPositions &positions)
{
    QMap<QString, IconPosition> out;
    for (const auto &[name, position] : positions)
        out.insert(name, position);
    return out;
}

bool isDesktopFolderName(const QString &name)
{
    return Paths::isDesktopFolderName(name);
}

// The longest pause between moving out and moving in, whatever the document asks for: the
// Desktop is empty meanwhile and the process answers nothing.
constexpr std::int64_t maxMoveGapMs = 2000;

void appendOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list.append(name);
}

QStringList without(const QStringList &names, const QStringList &removed)
{
    if (removed.isEmpty())
        return names;
    QStringList out;
    for (const QString &name : names) {
        if (!removed.contains(name))
            out.append(name);
    }
    return out;
}

// The left desktop's and the target's records once a journal's moves are done. Items that
// could not move stay where they are and stay their own desktop's: one that stayed in the
// target's folder is the folder's; one that stayed on the Desktop (its name taken in the left
// desktop's folder, say) is still the left desktop's, listed in its files and marked as left on
// the Desktop, so that no later switch files it into another desktop's folder. The target's own
// items that an earlier switch left on the Desktop (its marks) are on the Desktop already.
void recordMoves(Config &config, const Journal &journal, const DesktopSwapper::Moved &moved,
                 const QStringList &targetsLeftOnDesktop, bool replay = false)
{
    // A replayed journal that names a desktop without a record (the document was removed, or
    // replaced by a first run's, since the switch began) gives it one: its items are never in no
    // record, and the active desktop is always one that can be switched away from. A new record
    // goes before the blank desktop's, which stays last.
    for (const QString &name : {journal.fromWorkspace, journal.toWorkspace}) {
        if (!replay || config.workspace(name))
            continue;
        const auto blankRecord = std::find_if(config.workspaces.begin(), config.workspaces.end(),
                                              [](const Workspace &w) { return isBlank(w.name); });
        config.workspaces.insert(isBlank(name) ? config.workspaces.end() : blankRecord, Workspace::make(name));
        qCWarning(coreLog).noquote() << QStringLiteral("the switch's journal names \u201C%1\u201D, which had no record: it has one now").arg(name);
    }
    config.activeWorkspace = journal.toWorkspace;
    config.updateWorkspace(journal.fromWorkspace, [&](Workspace &w) {
        w.files = without(journal.outgoing, moved.goneOut);
        w.leftOnDesktop = moved.stayedOut;
        w.leftOnDesktopIdentities = moved.stayedOutIdentities;
    });
    config.updateWorkspace(journal.toWorkspace, [&](Workspace &w) {
        w.files = without(without(journal.incoming, moved.stayedIn), moved.goneIn);
        for (const QString &name : targetsLeftOnDesktop)
            appendOnce(w.files, name);
        w.leftOnDesktop.clear();
        w.leftOnDesktopIdentities.clear();
    });
}

// Whether the document was changed, before a switch's journal, in anything but the left
// desktop's items and marks (with their identities), which recordMoves sets from the journal at
// the switch's end and at every replay alike: items filed into their own desktops, stashed or
// handed over, positions read. Only such a change needs saving before the journal, so that a crash after it keeps it.
bool changedBeyondReplay(const Config &loaded, const Config &edited, const QString &active)
{
    Config replayed = edited;
    const Workspace *was = loaded.workspace(active);
    replayed.updateWorkspace(active, [&](Workspace &w) {
        w.files = was ? was->files : QStringList();
        w.leftOnDesktop = was ? was->leftOnDesktop : QStringList();
        w.leftOnDesktopIdentities = was ? was->leftOnDesktopIdentities : QMap<QString, ItemIdentity>();
    });
    return replayed != loaded;
}

// The stored spelling of a desktop's name: its record's, or the name itself without a record.
QString recordName(const Config &config, const QString &name)
{
    const Workspace *record = config.workspace(name);
    return record ? record->name : name;
}

QStringList keysOf(const IconPositions &positions)
{
    QStringList out;
    for (const auto &entry : positions)
        out.append(entry.first);
    return out;
}

} // namespace

DesktopSwapper::DesktopSwapper(DesktopSurface &surface, StateStore &store, Sleeper sleep)
    : m_surface(surface)
    , m_store(store)
    , m_sleep(std::move(sleep))
{
}

QStringList DesktopSwapper::switchTo(const QString &requested, const std::function<void(Config &)> &note)
{
    recover();
    // What a replay left on the Desktop leaves with this switch: only this switch's own count.
    m_stayedBehind.clear();
    // A Desktop that is not there (a link that leads nowhere) is said as such, not as a store
    // on another volume.
    m_surface.checkFolders({Location::desktop()});
    if (!m_surface.sameVolume())
        throw SwapError::crossVolumeStore();

    Config config = m_store.loadConfig();
    // Names reach the disk as their records spell them: a canonically equivalent spelling of a
    // name would otherwise address a different folder.
    const QString active = recordName(config, config.activeWorkspace);
    if (namesEqual(requested, active))
        return {};
    const Workspace *record = config.workspace(requested);
    if (!record)
        throw SwapError::unknownWorkspace(requested);
    const QString target = record->name;
    // A desktop whose name cannot be a folder name has no folder: refused before anything
    // moves, rather than journalling moves that can never happen.
    if (!isDesktopFolderName(target))
        throw SwapError::unknownWorkspace(requested);
    if (!isDesktopFolderName(active))
        throw SwapError::unknownWorkspace(active);

    // Every folder this switch may move items into or out of, with links resolved, before
    // anything moves: none may lead to the home folder, the Desktop or the desktops folder,
    // and all lie on the Desktop's file system.
    QList<Location> touched{Location::workspace(target), Location::workspace(active), Location::workspace(pinnedStash)};
    if (isBlank(active)) {
        if (const auto expand = config.expandTarget(); expand && isDesktopFolderName(*expand))
            touched.append(Location::workspace(recordName(config, *expand)));
    }
    m_surface.checkFolders(touched);

    // A document this version cannot write stops the switch before anything moves: its record
    // could not be saved.
    if (config.schemaVersion > Config::currentSchemaVersion)
        throw StoreError::configNewerThanApp(config.schemaVersion);
    const Config loaded = config;

    const QSet<QString> pinned(config.settings.pinnedFolders.begin(), config.settings.pinnedFolders.end());
    const StashSync stash = syncPinnedStash(target, config);

    QStringList desktopItems = m_surface.items(Location::desktop());
    const LeftBehind leftBehind = fileLeftBehind(active, target, config, desktopItems);
    QSet<QString> held = pinned;
    held.unite(stash.restored);
    QSet<QString> heldOnDesktop;
    for (const QString &name : desktopItems) {
        if (held.contains(name))
            heldOnDesktop.insert(name);
    }

    const bool leavingBlank = isBlank(active);
    QSet<QString> deposits;
    QSet<QString> keptDeposits; // left on the Desktop: they become the target's
    if (leavingBlank) {
        QStringList depositList;
        for (const QString &name : desktopItems) {
            if (!held.contains(name) && !leftBehind.staying.contains(name) && !leftBehind.target.contains(name))
                depositList.append(name);
        }
        deposits = QSet<QString>(depositList.begin(), depositList.end());
        const auto expand = config.expandTarget();
        QSet<QString> handedOver;
        if (!depositList.isEmpty() && expand && !namesEqual(*expand, target))
            handedOver = handOverHiddenDeposits(*expand, config, depositList);
        keptDeposits = deposits - handedOver;
    }

    QStringList outgoing;
    outgoing.reserve(desktopItems.size());
    for (const QString &name : desktopItems) {
        if (!held.contains(name) && !deposits.contains(name) && !leftBehind.staying.contains(name)
            && !leftBehind.target.contains(name))
            outgoing.append(name);
    }

    // A target item whose name is taken on the Desktop by something that stays there (a held
    // pinned item, a deposit the blank desktop did not hand over) is left in its folder and
    // reported, never moved onto the item that stays. An outgoing item whose name the left
    // desktop's folder already holds is journalled like any other: its move fails for a reason
    // of its own, at the switch and at every replay alike, and it stays (see applyMoves).
    const QStringList targetItems = m_surface.items(Location::workspace(target));
    QStringList skipped;
    QStringList incoming;
    incoming.reserve(targetItems.size());
    for (const QString &name : targetItems) {
        if (leftBehind.target.contains(name)) {
            // The target's own item of this name is the one on the Desktop; the folder's is
            // another (left there by hand, say): it stays in the folder and is told, never
            // swapped in for the user's item.
            appendOnce(m_stayedBehind, name);
        } else if (heldOnDesktop.contains(name) || keptDeposits.contains(name) || leftBehind.staying.contains(name)) {
            skipped.append(name);
        } else {
            incoming.append(name);
        }
    }

    const bool native = config.settings.nativePositions;
    if (!native && !leavingBlank) {
        const IconPositions read = readPositionsOrEmpty(m_surface, outgoing);
        config.updateWorkspace(active, [&](Workspace &w) { w.positions = toStored(read); });
    }
    config.updateWorkspace(active, [&](Workspace &w) {
        w.files = outgoing;
        w.leftOnDesktop.clear();
        w.leftOnDesktopIdentities.clear();
    });
    // The document is written once, after the moves, unless something changed before the
    // journal that a replay of it would not record again (see changedBeyondReplay).
    if (changedBeyondReplay(loaded, config, active))
        m_store.saveConfig(config);

    const Journal journal{active, target, outgoing, incoming};
    m_store.saveJournal(journal);
    if (m_onJournalled)
        m_onJournalled(outgoing.size(), incoming.size());
    const std::int64_t gapMs = std::clamp<std::int64_t>(config.settings.moveGapMs, 0, maxMoveGapMs);
    // Leaving the blank desktop may have handed deposits over since the Desktop was listed.
    const Listings listings{desktopItems, targetItems};
    const Moved moved = applyMoves(journal, double(gapMs) / 1000.0, native, leavingBlank ? nullptr : &listings);

    recordMoves(config, journal, moved, leftBehind.target);
    if (note)
        note(config);
    saveMoved(config, journal);

    if (!native) {
        // What was gone is not waited for.
        const QStringList arrived = without(incoming, moved.goneIn);
        QStringList batchNames = arrived;
        batchNames.append(keysOf(stash.positions));
        place(config, applyPositions(target, arrived, config, stash.positions), batchNames);
    } else if (!stash.positions.empty()) {
        place(config, stash.positions, keysOf(stash.positions));
    }

    m_store.saveJournal(std::nullopt);
    return skipped;
}

void DesktopSwapper::saveMoved(const Config &config, const Journal &journal)
{
    // The items have moved: when the store refuses the record (a document turned newer or
    // unreadable, a failed write), the journal stays as their record, and the error says so with
    // the store's own.
    try {
        m_store.saveConfig(config);
    } catch (const StoreError &) {
        throw UnrecordedSwitch(journal.fromWorkspace, journal.toWorkspace, std::current_exception());
    } catch (const DecodeError &) {
        throw UnrecordedSwitch(journal.fromWorkspace, journal.toWorkspace, std::current_exception());
    } catch (const IoError &) {
        throw UnrecordedSwitch(journal.fromWorkspace, journal.toWorkspace, std::current_exception());
    }
}

void DesktopSwapper::place(const Config &config, const IconPositions &positions, const QStringList &batchNames)
{
    if (positions.empty())
        return;
    if (config.settings.iconPlacement == IconPlacement::batch)
        placeBatched(m_surface, positions, batchNames, m_sleep);
    else
        placeSettling(m_surface, positions, m_sleep);
}

DesktopSwapper::StashSync DesktopSwapper::syncPinnedStash(const QString &target, Config &config)
{
    const Location stashLocation = Location::workspace(pinnedStash);
    const QSet<QString> pinned(config.settings.pinnedFolders.begin(), config.settings.pinnedFolders.end());

    if (isBlank(target)) {
        QStringList toStash;
        for (const QString &name : listingOrEmpty(m_surface, Location::desktop())) {
            if (pinned.contains(name))
                toStash.append(name);
        }
        if (toStash.isEmpty())
            return {};
        // Read whatever native positions say: the items come back through placement.
        const IconPositions read = readPositionsOrEmpty(m_surface, toStash);
        QMap<QString, IconPosition> stored;
        StashSync result;
        for (const QString &name : toStash) {
            try {
                m_surface.move(name, Location::desktop(), stashLocation);
            } catch (const std::exception &error) {
                qCWarning(coreLog) << "a pinned item stayed on the Desktop:" << error.what();
                continue;
            }
            result.restored.insert(name);
            if (auto it = read.find(name); it != read.end())
                stored.insert(name, it->second);
        }
        config.updateWorkspace(Config::blankWorkspaceName, [&](Workspace &w) { w.positions = stored; });
        return result;
    }

    QSet<QString> moved;
    for (const QString &name : listingOrEmpty(m_surface, stashLocation)) {
        try {
            m_surface.move(name, stashLocation, Location::desktop());
            moved.insert(name);
        } catch (const std::exception &error) {
            qCWarning(coreLog) << "a pinned item stayed in the stash:" << error.what();
        }
    }
    if (moved.isEmpty())
        return {};
    StashSync result;
    result.restored = moved;
    if (const Workspace *blank = config.workspace(Config::blankWorkspaceName)) {
        for (auto it = blank->positions.cbegin(); it != blank->positions.cend(); ++it) {
            if (moved.contains(it.key()))
                result.positions.emplace(it.key(), it.value());
        }
    }
    config.updateWorkspace(Config::blankWorkspaceName, [&](Workspace &w) {
        for (const QString &name : moved)
            w.positions.remove(name);
    });
    return result;
}

DesktopSwapper::LeftBehind DesktopSwapper::fileLeftBehind(const QString &active, const QString &target, Config &config,
                                                          QStringList &desktopItems)
{
    LeftBehind result;
    QStringList owners;
    for (const Workspace &w : config.workspaces) {
        if (!w.leftOnDesktop.isEmpty() && !namesEqual(w.name, active) && !namesEqual(w.name, target))
            owners.append(w.name);
    }
    if (const Workspace *entered = config.workspace(target)) {
        for (const QString &name : entered->leftOnDesktop) {
            // Another file under the name is the active desktop's, and leaves with it.
            if (desktopItems.contains(name) && stillMarked(*entered, name))
                appendOnce(result.target, name);
        }
    }
    if (owners.isEmpty())
        return result;
    const QSet<QString> onDesktop(desktopItems.begin(), desktopItems.end());
    QSet<QString> filed;
    for (const QString &owner : owners) {
        const Workspace *record = config.workspace(owner);
        if (!record || !namesEqual(record->name, owner))
            continue;
        // An archived desktop's folder is not where its items wait: making one would hide them.
        const bool live = record->state == WorkspaceState::active;
        QStringList staying;
        QStringList moved;
        for (const QString &name : record->leftOnDesktop) {
            // Gone from the Desktop (the user took it elsewhere), or claimed by another record.
            if (!onDesktop.contains(name) || filed.contains(name) || result.staying.contains(name)
                || result.target.contains(name))
                continue;
            // The name holds another file now (the user took the item away and saved a new one):
            // that file is the active desktop's like any other, and the mark goes.
            if (!stillMarked(*record, name)) {
                qCInfo(coreLog).noquote() << QStringLiteral("%1 on the Desktop is no longer the item %2 left there: it stays the active desktop's")
                                                 .arg(name, owner);
                continue;
            }
            if (live) {
                try {
                    m_surface.checkFolders({Location::workspace(owner)});
                    m_surface.move(name, Location::desktop(), Location::workspace(owner));
                    filed.insert(name);
                    moved.append(name);
                    continue;
                } catch (const std::exception &error) {
                    qCWarning(coreLog) << "an item of another desktop stays on the Desktop:" << error.what();
                }
            }
            staying.append(name);
            result.staying.insert(name);
            appendOnce(m_stayedBehind, name);
        }
        config.updateWorkspace(owner, [&](Workspace &w) {
            w.leftOnDesktop = staying;
            for (auto it = w.leftOnDesktopIdentities.begin(); it != w.leftOnDesktopIdentities.end();)
                it = staying.contains(it.key()) ? std::next(it) : w.leftOnDesktopIdentities.erase(it);
            for (const QString &name : moved)
                appendOnce(w.files, name);
        });
    }
    if (!filed.isEmpty())
        desktopItems = without(desktopItems, QStringList(filed.begin(), filed.end()));
    return result;
}

bool DesktopSwapper::stillMarked(const Workspace &record, const QString &name)
{
    const auto kept = record.leftOnDesktopIdentities.constFind(name);
    if (kept == record.leftOnDesktopIdentities.cend())
        return true;
    return m_surface.identity(Location::desktop(), name) == kept.value();
}

QSet<QString> DesktopSwapper::handOverHiddenDeposits(const QString &expandTarget, Config &config,
                                                     const QStringList &deposits)
{
    QStringList moved;
    for (const QString &name : deposits) {
        try {
            m_surface.move(name, Location::desktop(), Location::workspace(expandTarget));
            moved.append(name);
        } catch (const std::exception &error) {
            qCWarning(coreLog) << "an item left on the hidden Desktop stayed there:" << error.what();
        }
    }
    config.updateWorkspace(expandTarget, [&](Workspace &w) {
        for (const QString &name : moved) {
            w.positions.remove(name);
            if (!w.files.contains(name))
                w.files.append(name);
        }
    });
    return QSet<QString>(moved.begin(), moved.end());
}

DesktopSwapper::Outcome DesktopSwapper::moveOrLeave(DesktopSurface::Mover &mover, const QString &name)
{
    try {
        mover.move(name);
        return Outcome::moved;
    } catch (const SurfaceError &error) {
        if (error.itemGone())
            return Outcome::gone;
        if (!error.concernsItemOnly())
            throw;
        appendOnce(m_stayedBehind, name);
        return Outcome::stayed;
    }
}

DesktopSwapper::Moved DesktopSwapper::applyMoves(const Journal &journal, double gapSeconds, bool carryPositions,
                                                 const Listings *fresh)
{
    // A journal naming one of the desktops folder's own entries (only a hand-edited one can)
    // would move the store or the archive onto the Desktop.
    for (const QString &name : {journal.fromWorkspace, journal.toWorkspace}) {
        if (!isDesktopFolderName(name))
            throw SwapError::unknownWorkspace(name);
    }
    const Location from = Location::workspace(journal.fromWorkspace);
    const Location to = Location::workspace(journal.toWorkspace);
    // A replay checks the folders as the switch did: the links may have changed since.
    m_surface.checkFolders({from, to});
    Moved moved;

    // A switch's own journal took its outgoing names from the Desktop's listing and its
    // incoming names from the target folder's, and nothing moved since: every name is at its
    // source and none needs looking up. A replay looks each up in listings of its own.
    // Moving out touches only the Desktop and the left desktop's folder, so one listing of the
    // target's folder serves both directions.
    const bool replay = fresh == nullptr;
    QSet<QString> onDesktop;
    QSet<QString> inFolder;
    QSet<QString> incomingNames;
    if (replay) {
        const QStringList desktopListing = m_surface.items(Location::desktop());
        onDesktop = QSet<QString>(desktopListing.begin(), desktopListing.end());
        const QStringList folderListing = m_surface.items(to);
        inFolder = QSet<QString>(folderListing.begin(), folderListing.end());
        incomingNames = QSet<QString>(journal.incoming.begin(), journal.incoming.end());
        // An item found neither at its source nor where it goes went away before its turn came.
        const QStringList leftListing = m_surface.items(from);
        const QSet<QString> inLeftFolder(leftListing.begin(), leftListing.end());
        for (const QString &name : journal.outgoing) {
            if (!onDesktop.contains(name) && !inLeftFolder.contains(name))
                moved.goneOut.append(name);
        }
        for (const QString &name : journal.incoming) {
            if (!inFolder.contains(name) && !onDesktop.contains(name))
                moved.goneIn.append(name);
        }
    }
    const auto isOnDesktop = [&](const QString &name) { return !replay || onDesktop.contains(name); };
    const auto isInFolder = [&](const QString &name) { return !replay || inFolder.contains(name); };

    // Positions are advisory: a carry that fails costs positions, never a move.
    if (carryPositions) {
        QStringList leaving;
        for (const QString &name : journal.outgoing) {
            if (isOnDesktop(name))
                leaving.append(name);
        }
        try {
            m_surface.carryPositions(Location::desktop(), from, leaving);
        } catch (const std::exception &error) {
            qCDebug(coreLog) << "icon positions not carried:" << error.what();
        }
    }
    bool movedOut = false;
    const auto out = m_surface.mover(Location::desktop(), from);
    for (const QString &name : journal.outgoing) {
        if (!isOnDesktop(name))
            continue;
        // A name that is also incoming and no longer in the target's folder has already
        // arrived (incoming moves start only after every outgoing move): the item on the
        // Desktop is the target's and stays.
        if (replay && incomingNames.contains(name) && !inFolder.contains(name))
            continue;
        switch (moveOrLeave(*out, name)) {
        case Outcome::moved:
            movedOut = true;
            break;
        case Outcome::stayed:
            moved.stayedOut.append(name);
            if (const auto identity = m_surface.identity(Location::desktop(), name))
                moved.stayedOutIdentities.insert(name, *identity);
            break;
        case Outcome::gone:
            moved.goneOut.append(name);
            break;
        }
    }
    if (movedOut && gapSeconds > 0)
        m_sleep(gapSeconds);

    if (carryPositions) {
        QStringList arriving;
        for (const QString &name : journal.incoming) {
            if (isInFolder(name))
                arriving.append(name);
        }
        try {
            m_surface.carryPositions(to, Location::desktop(), arriving);
        } catch (const std::exception &error) {
            qCDebug(coreLog) << "icon positions not carried:" << error.what();
        }
    }
    const auto in = m_surface.mover(to, Location::desktop());
    for (const QString &name : journal.incoming) {
        if (!isInFolder(name))
            continue;
        const Outcome outcome = moveOrLeave(*in, name);
        if (outcome == Outcome::stayed)
            moved.stayedIn.append(name);
        else if (outcome == Outcome::gone)
            moved.goneIn.append(name);
    }
    if (carryPositions) {
        try {
            m_surface.finishCarry();
        } catch (const std::exception &error) {
            qCDebug(coreLog) << "icon positions not carried:" << error.what();
        }
    }
    if (!moved.goneOut.isEmpty() || !moved.goneIn.isEmpty()) {
        const QStringList gone = moved.goneOut + moved.goneIn;
        qCWarning(coreLog).noquote() << QStringLiteral("the switch %1 → %2 went on without %3 item(s) gone before their turn came: %4")
                                            .arg(journal.fromWorkspace, journal.toWorkspace, QString::number(gone.size()),
                                                 gone.join(QStringLiteral(", ")));
    }
    return moved;
}

IconPositions DesktopSwapper::applyPositions(const QString &workspace, const QStringList &names, const Config &config,
                                             const IconPositions &plus) const
{
    IconPositions out;
    if (const Workspace *w = config.workspace(workspace)) {
        for (const QString &name : names) {
            auto it = w->positions.constFind(name);
            if (it != w->positions.cend())
                out[name] = it.value();
        }
    }
    for (const auto &[name, position] : plus)
        out[name] = position;
    return out;
}

void DesktopSwapper::recoverIfNeeded()
{
    m_stayedBehind.clear();
    recover();
}

void DesktopSwapper::recover()
{
    struct DrainOnExit {
        DesktopSwapper *self;
        ~DrainOnExit()
        {
            self->drainPinnedStashUnlessHidden();
            self->drainHiddenDesktopUnlessHidden();
        }
    } drains{this};

    const auto journal = m_store.loadJournal();
    if (!journal)
        return;
    const Moved moved = applyMoves(*journal, 0, false);
    Config config = m_store.loadConfig();
    // The target's own items that an earlier switch left on the Desktop and still lie there.
    QStringList targetsLeft;
    if (const Workspace *entered = config.workspace(journal->toWorkspace); entered && !entered->leftOnDesktop.isEmpty()) {
        const QStringList onDesktop = m_surface.items(Location::desktop());
        for (const QString &name : entered->leftOnDesktop) {
            if (onDesktop.contains(name) && stillMarked(*entered, name))
                targetsLeft.append(name);
        }
    }
    recordMoves(config, *journal, moved, targetsLeft, true);
    saveMoved(config, *journal);
    if (!config.settings.nativePositions)
        place(config, applyPositions(journal->toWorkspace, journal->incoming, config, {}), journal->incoming);
    m_store.saveJournal(std::nullopt);
}

void DesktopSwapper::drainPinnedStashUnlessHidden()
{
    try {
        // Nearly always empty: then there is nothing to bring back and no document to read.
        if (listingOrEmpty(m_surface, Location::workspace(pinnedStash)).isEmpty())
            return;
        Config config = m_store.loadConfig();
        if (isBlank(config.activeWorkspace))
            return;
        m_surface.checkFolders({Location::workspace(pinnedStash)});
        const StashSync stash = syncPinnedStash(config.activeWorkspace, config);
        if (stash.restored.isEmpty())
            return;
        try {
            m_store.saveConfig(config);
        } catch (const std::exception &error) {
            qCWarning(coreLog) << "config.json not saved after the pinned items came back:" << error.what();
        }
        if (!stash.positions.empty())
            placeSettling(m_surface, stash.positions, m_sleep);
    } catch (const std::exception &error) {
        qCWarning(coreLog) << "the pinned items wait in their stash:" << error.what();
    }
}

void DesktopSwapper::drainHiddenDesktopUnlessHidden()
{
    try {
        if (listingOrEmpty(m_surface, Location::workspace(Config::blankWorkspaceName)).isEmpty())
            return;
        Config config = m_store.loadConfig();
        if (isBlank(config.activeWorkspace))
            return;
        m_surface.checkFolders({Location::workspace(Config::blankWorkspaceName)});
        const QStringList items = listingOrEmpty(m_surface, Location::workspace(Config::blankWorkspaceName));
        if (items.isEmpty())
            return;
        QStringList failed;
        QStringList moved;
        for (const QString &name : items) {
            try {
                m_surface.move(name, Location::workspace(Config::blankWorkspaceName), Location::desktop());
                moved.append(name);
            } catch (const std::exception &error) {
                qCWarning(coreLog) << "an item stayed in the hidden desktop's folder:" << error.what();
                failed.append(name);
            }
        }
        config.updateWorkspace(Config::blankWorkspaceName, [&](Workspace &w) {
            w.files = failed;
            for (const QString &name : moved)
                w.positions.remove(name);
        });
        try {
            m_store.saveConfig(config);
        } catch (const std::exception &error) {
            qCWarning(coreLog) << "config.json not saved after the hidden desktop's items came back:" << error.what();
        }
    } catch (const std::exception &error) {
        qCWarning(coreLog) << "the hidden desktop's items wait in its folder:" << error.what();
    }
}

} // namespace quorvane
