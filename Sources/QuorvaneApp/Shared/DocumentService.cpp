#include "Shared/DocumentService.h"

#include "Shared/DocumentMerge.h"
#include "Shared/Log.h"
#include "StoreError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <utility>

#include <sys/stat.h>

namespace quorvane {

namespace {

// A burst of events (a temporary file, its rename, the folder's flush) settles into one read.
constexpr int settleMs = 50;

} // namespace

// The engine's way to the files: each call under the service's lock, nothing announced. The
// document on disk is the engine's while it runs, but not only the engine writes it: a change
// found there that the engine neither wrote nor read (a hand edit, another program) is kept and
// merged into every later save of the engine, record by record, against the document as the
// switch began. Where both changed one value, the engine's stays, and the switch's own facts
// (the active desktop, the item lists of the desktop it left and the one it entered) are always
// the engine's: they record where the items lie. A rename or deletion of either record is kept
// aside, the record kept under its name, and applied once the switch is done. A document that
// vanishes is written again from the switch's; one that turns unreadable or newer is never
// merged: the save fails and the journal stays as the record of what moved.
class DocumentService::EngineStore final : public StateStore {
public:
    EngineStore(FileStateStore &files, std::mutex &mutex)
        : m_files(files)
        , m_mutex(mutex)
    {
    }
    // A switch (or a drop into `entered`) begins from base, the document the file holds now.
    void begin(const Config &base, const QString &entered)
    {
        const std::lock_guard lock(m_mutex);
        m_base = base;
        m_seen = base;
        m_own.reset();
        m_outside.reset();
        m_conflicts.clear();
        m_from = base.activeWorkspace;
        m_to = entered;
        m_edits.clear();
        m_vanished = false;
    }
    Config loadConfig() override
    {
        const std::lock_guard lock(m_mutex);
        // Gone meanwhile: the switch goes on from the document it began with, never a default one.
        if (vanished())
            return m_seen;
        Config loaded = m_files.loadConfig();
        if (loaded != m_seen) {
            // Read as it is: the engine's document holds the change from now on.
            m_outside = loaded;
            m_seen = loaded;
        }
        return loaded;
    }
    void saveConfig(const Config &config) override
    {
        const std::lock_guard lock(m_mutex);
        noticeOutsideChange();
        m_own = config;
        write();
    }
    std::optional<Journal> loadJournal() override
    {
        const std::lock_guard lock(m_mutex);
        return m_files.loadJournal();
    }
    void saveJournal(const std::optional<Journal> &journal) override
    {
        const std::lock_guard lock(m_mutex);
        m_files.saveJournal(journal);
        if (journal) {
            m_from = journal->fromWorkspace;
            m_to = journal->toWorkspace;
        }
    }

    // What the engine's store saw once the engine is done.
    struct Finish {
        bool merged = false;            // a change from outside was merged during the switch
        bool vanished = false;          // the document was gone and written again
        QList<MergeConflict> conflicts; // parts where the engine's value was kept over it
        QList<SwitchRecordEdit> edits;  // renames and deletions of the switch's records
    };
    // Once the engine is done (on the GUI thread): a change made on disk after its last save
    // is merged into that save now.
    Finish finish()
    {
        const std::lock_guard lock(m_mutex);
        std::exception_ptr failure;
        try {
            if (m_own && (vanished() || noticeOutsideChange()))
                write();
        } catch (...) {
            failure = std::current_exception();
        }
        Finish done;
        done.conflicts = std::exchange(m_conflicts, {});
        done.vanished = std::exchange(m_vanished, false);
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            done.edits.append(SwitchRecordEdit{it.key(), it.value()});
        m_edits.clear();
        m_own.reset();
        done.merged = std::exchange(m_outside, std::nullopt).has_value();
        // The documents the work began with and last saw are let go: at tens of thousands of
        // items, each is megabytes the service's own document no longer shares.
        m_base = Config();
        m_seen = Config();
        if (failure)
            std::rethrow_exception(failure);
        return done;
    }

private:
    bool vanished()
    {
        if (QFileInfo::exists(m_files.configPath()))
            return false;
        if (!m_vanished)
            qCWarning(Log::error()) << "config.json vanished during the switch: the switch's record is written in its place";
        m_vanished = true;
        return true;
    }
    // Whether the file holds a document the engine neither wrote nor read; if so it is kept. A
    // document that cannot be read, or one of a newer format, is thrown: it is never merged.
    bool noticeOutsideChange()
    {
        if (vanished())
            return false;
        const Config onDisk = m_files.loadConfig();
        if (onDisk == m_seen)
            return false;
        if (onDisk.schemaVersion > Config::currentSchemaVersion)
            throw StoreError::configNewerThanApp(onDisk.schemaVersion);
        m_outside = keepSwitchRecords(onDisk);
        m_seen = onDisk;
        return true;
    }
    // The edit as merged: a record of the switch that the edit renamed or removed is back under
    // its name (the edit's rename or deletion is kept aside in m_edits for after the switch).
    Config keepSwitchRecords(const Config &onDisk)
    {
        Config outside = onDisk;
        for (const QString &name : {m_from, m_to}) {
            const Workspace *was = name.isEmpty() ? nullptr : m_seen.workspace(name);
            if (!was || outside.workspace(name))
                continue;
            std::optional<QString> renamed;
            if (const auto index = renamedRecord(m_seen, onDisk, *was)) {
                Workspace &record = outside.workspaces[std::size_t(*index)];
                renamed = record.name;
                record.name = was->name;
                if (outside.activeWorkspace == *renamed && outside.workspace(*renamed) == nullptr)
                    outside.activeWorkspace = was->name;
            } else {
                const auto stood = std::find_if(m_seen.workspaces.begin(), m_seen.workspaces.end(),
                                                [&](const Workspace &w) { return w.name == was->name; });
                const auto offset =
                    std::min<std::ptrdiff_t>(stood - m_seen.workspaces.begin(), std::ptrdiff_t(outside.workspaces.size()));
                outside.workspaces.insert(outside.workspaces.begin() + offset, *was);
            }
            m_edits.insert(was->name, renamed);
        }
        return outside;
    }
    void write()
    {
        Config document = *m_own;
        if (m_outside) {
            QList<MergeConflict> conflicts;
            try {
                document = mergeDocuments(m_base, *m_own, *m_outside, &conflicts);
                m_conflicts = conflicts;
            } catch (const std::exception &error) {
                // A merge that does not decode leaves the engine's own document: said at the end.
                m_conflicts = {MergeConflict{QStringLiteral("the whole document (%1)").arg(QString::fromUtf8(error.what())),
                                             QJsonValue(QStringLiteral("the switch's")),
                                             QJsonValue(QStringLiteral("the edit"))}};
            }
            holdSwitchFacts(document, *m_own, {m_from, m_to});
        }
        m_files.saveConfig(document);
        m_seen = m_files.loadConfig();
    }

    FileStateStore &m_files;
    std::mutex &m_mutex;
    Config m_base;
    // What the file held when the engine last read or wrote it.
    Config m_seen;
    // The engine's own last save, and the last change found on disk that was not the engine's.
    std::optional<Config> m_own;
    std::optional<Config> m_outside;
    QList<MergeConflict> m_conflicts;
    // The desktop the switch leaves and the one it enters (known once its journal is saved).
    QString m_from;
    QString m_to;
    // A record of the switch that an edit renamed (to the name given) or removed (none).
    QMap<QString, std::optional<QString>> m_edits;
    bool m_vanished = false;
};

DocumentService::DocumentService(const QString &configPath, const QString &journalPath, QObject *parent)
    : QObject(parent)
    , m_files(configPath, journalPath)
    , m_engineStore(std::make_unique<EngineStore>(m_files, m_filesMutex))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &DocumentService::reload);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DocumentService::diskChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentService::diskChanged);
}

DocumentService::~DocumentService() = default;

const Config &DocumentService::document()
{
    reload();
    return m_held ? *m_held : m_document;
}

DocumentService::State DocumentService::state()
{
    document();
    return m_state;
}

void DocumentService::reload()
{
    try {
        loadConfig();
    } catch (const std::exception &) {
        // held as the unreadable state, and logged there
    }
}

void DocumentService::announce()
{
    document();
    m_announcing = true;
    emitChanged(everything);
}

DocumentService::Batch::Batch(DocumentService &service)
    : m_service(service)
{
    ++m_service.m_batches;
}

DocumentService::Batch::~Batch()
{
    if (--m_service.m_batches > 0 || !m_service.m_gathered)
        return;
    const Changes what = std::exchange(m_service.m_gathered, Changes());
    m_service.emitChanged(what);
}

void DocumentService::emitChanged(Changes what)
{
    if (!m_announcing)
        return;
    if (m_batches > 0) {
        m_gathered |= what;
        return;
    }
    // A copy: a listener may write, and the next listener still sees this change.
    const Config copy = m_document;
    emit changed(copy, what);
}

bool DocumentService::watch()
{
    const QString config = m_files.configPath();
    const QString folder = QFileInfo(config).absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    // An edit in place changes the file and not the folder; a saved copy renamed over it
    // changes the folder (and ends the watch of the old file, taken up again here).
    if (QFileInfo::exists(config) && !m_watcher.files().contains(config))
        m_watcher.addPath(config);
    return watching();
}

void DocumentService::diskChanged()
{
    watch();
    m_settle.start();
}

StateStore &DocumentService::beginEngine(const QString &entered)
{
    reload();
    m_engineBase = m_document;
    m_held = m_document;
    m_engineStore->begin(m_document, entered);
    return *m_engineStore;
}

QStringList DocumentService::endEngine()
{
    if (!m_engineBase)
        return {};
    const Config base = *std::exchange(m_engineBase, std::nullopt);
    const Config held = *std::exchange(m_held, std::nullopt);
    EngineStore::Finish done;
    try {
        done = m_engineStore->finish();
        if (done.merged)
            qCInfo(Log::app()) << "config.json was changed on disk during the switch: the change is merged into the switch's record";
    } catch (const std::exception &error) {
        qCWarning(Log::error()).noquote() << "config.json: a change made on disk during the switch not merged:" << error.what();
    }
    QStringList told;
    if (done.vanished) {
        told << tr("config.json was deleted during the switch. Quorvane wrote it again with what the switch "
                   "recorded, so every desktop keeps its items.");
    }
    for (const MergeConflict &conflict : done.conflicts) {
        qCWarning(Log::error()).noquote()
            << "config.json: changed on disk and by the switch, the switch's value stays:" << conflict.text();
    }
    if (held != base) {
        QList<MergeConflict> ours;
        try {
            const std::lock_guard lock(m_filesMutex);
            m_files.saveConfig(mergeDocuments(base, held, m_files.loadConfig(), &ours));
        } catch (const std::exception &error) {
            qCWarning(Log::error()).noquote() << "config.json: the changes made during the switch not saved:" << error.what();
            // Whoever made them (the settings window) hears of it, not only the log.
            emit changesNotSaved();
        }
        for (const MergeConflict &conflict : ours) {
            qCWarning(Log::error()).noquote()
                << "config.json: changed here and by the switch or on disk, the change made here stays:" << conflict.text();
        }
    }
    if (!done.edits.isEmpty())
        told << applyRecordEdits(done.edits);
    reload();
    return told;
}

QStringList DocumentService::applyRecordEdits(const QList<SwitchRecordEdit> &edits)
{
    const std::lock_guard lock(m_filesMutex);
    QStringList told;
    try {
        // A switch that is not recorded yet (its journal kept) is recorded under these names
        // first: the edits wait in the document on disk, which the next read shows.
        if (m_files.loadJournal()) {
            qCWarning(Log::error()) << "config.json: a desktop renamed or deleted during the switch is not applied while its journal waits";
            return {};
        }
        Config document = m_files.loadConfig();
        const QString folders = QFileInfo(QFileInfo(m_files.configPath()).absolutePath()).absolutePath();
        for (const SwitchRecordEdit &edit : edits) {
            const SwitchRecordEdit::Outcome outcome = edit.apply(document, folders);
            qCInfo(Log::app()).noquote() << "config.json: edited during the switch:" << outcome.log;
            if (!outcome.text.isEmpty())
                told << outcome.text;
        }
        m_files.saveConfig(document);
    } catch (const std::exception &error) {
        qCWarning(Log::error()).noquote() << "config.json: a desktop renamed or deleted during the switch not applied:" << error.what();
        told << tr("A desktop was renamed or deleted in config.json during the switch, and Quorvane couldn't "
                   "apply it. Its record stays as the switch left it.");
    }
    return told;
}

std::optional<Journal> DocumentService::loadJournal()
{
    const std::lock_guard lock(m_filesMutex);
    return m_files.loadJournal();
}

void DocumentService::saveJournal(const std::optional<Journal> &journal)
{
    const std::lock_guard lock(m_filesMutex);
    m_files.saveJournal(journal);
}

DocumentService::JournalState DocumentService::journalState()
{
    struct stat st {};
    if (::stat(QFile::encodeName(m_files.journalPath()).constData(), &st) != 0) {
        m_journal.reset();
        return JournalState::none;
    }
    // Device, inode, size and change times: an atomic save is a new inode, an edit in place a
    // new change time.
    QByteArray identity;
    for (const long long part : {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
                                 static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec),
                                 static_cast<long long>(st.st_ctim.tv_sec), static_cast<long long>(st.st_ctim.tv_nsec)})
        identity += QByteArray::number(part) + ' ';
    if (m_journal && m_journal->identity == identity)
        return m_journal->state;
    KeptJournal kept{JournalState::none, identity};
    try {
        kept.state = loadJournal() ? JournalState::pending : JournalState::none;
    } catch (const std::exception &error) {
        qCWarning(Log::error()) << "the crash-recovery journal can't be read:" << error.what();
        kept.state = JournalState::unreadable;
    }
    m_journal = kept;
    return kept.state;
}

Config DocumentService::loadConfig()
{
    // The engine's document is not read while it may be half written: the held one stands in.
    if (m_held)
        return *m_held;
    try {
        Config loaded = m_files.loadConfig();
        const State state = loaded.schemaVersion > Config::currentSchemaVersion ? State::newer : State::readable;
        hold(loaded, state, QString());
        return loaded;
    } catch (const std::exception &error) {
        hold(Config::defaultDocument(), State::unreadable, QString::fromUtf8(error.what()));
        throw;
    }
}

void DocumentService::saveConfig(const Config &config)
{
    if (m_held) {
        const Changes what = difference(*m_held, config);
        m_held = config;
        if (what)
            emitChanged(what);
        return;
    }
    m_files.saveConfig(config);
    // The document as a later read decodes it (the store keeps what it wrote: no read here).
    Config written = config;
    try {
        written = m_files.loadConfig();
    } catch (const std::exception &error) {
        qCWarning(Log::app()).noquote() << "the document just written reads back as unreadable:" << error.what();
    }
    hold(written, State::readable, QString());
}

void DocumentService::hold(Config document, State state, const QString &failure)
{
    Changes what = difference(m_document, document);
    if (state != m_state)
        what |= Change::state;
    if (state == State::unreadable && (m_state != State::unreadable || failure != m_failure))
        qCWarning(Log::error()).noquote() << "config.json can't be read, the defaults stand in:" << failure;
    m_document = std::move(document);
    m_state = state;
    m_failure = failure;
    if (what)
        emitChanged(what);
}

DocumentService::Changes DocumentService::difference(const Config &before, const Config &after)
{
    Changes what;
    if (before.settings != after.settings)
        what |= Change::settings;
    if (before.workspaces != after.workspaces)
        what |= Change::workspaces;
    if (before.activeWorkspace != after.activeWorkspace || before.lastExpandedWorkspace != after.lastExpandedWorkspace)
        what |= Change::active;
    if (before.cleanupTasks != after.cleanupTasks)
        what |= Change::cleanupTasks;
    if (before.schemaVersion != after.schemaVersion)
        what |= Change::state;
    return what;
}

} // namespace quorvane
