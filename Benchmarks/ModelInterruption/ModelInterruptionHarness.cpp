// Stops the settings model's desktop operations at every step they take on disk or in the store,
// once as a process death (that call and every later one throws, so nothing more is written)
// and once as that step failing, then starts afresh (new store, archiver, model and a
// controller launch on the same folders), retries the operation and checks that every item of
// the Desktop and the desktops, and the picked image, lies exactly once and unchanged in a
// place the user can reach, and that nothing else (a copy cut short) lies there under a real
// name. Prints the figures; exits 1 when anything was lost.
#include "Controller/ControllerHarness.h"
#include "Desktop/Archiver.h"
#include "Fakes/FakeFileOperations.h"
#include "GuiProcessEnvironment.h"
#include "IoError.h"
#include "Settings/SettingsModel.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Has no base class, so any handler that catches IoError lets it pass; runOnce catches it around
// the scenario's first run, which ends the operation at the planned step.
struct Death {};

// Counts the steps; at the chosen one the process dies (every later step too) or that step fails.
struct Plan {
    // none only counts steps; die makes step `at` and every step after it throw Death; fail makes
    // step `at` alone answer true and lets counting go on.
    enum class Mode {
        none,
        die,
        fail
    } mode = Mode::none;
    // One-based number of the step to interrupt; steps is raised before it is compared, so with at
    // = 0 no step ever matches.
    int at = 0;
    int steps = 0;
    // Set once the planned death happens; from then on every step and every load throws before
    // anything is counted or written, so steps stays at the number of the fatal step.
    bool dead = false;

    // True when this step is to fail.
    bool step()
    {
        if (dead)
            throw Death();
        ++steps;
        if (steps != at)
            return false;
        if (mode == Mode::die) {
            dead = true;
            throw Death();
        }
        return mode == Mode::fail;
    }
};

// Wraps the real file store so that each save is two steps: one before the write, where a failure
// throws EIO or a death stops it with the old document still on disk, and one after it, where a
// death finds the new document already written.
class SteppingStore final : public StateStore {
public:
    SteppingStore(const Paths &paths, Plan &plan)
        : m_inner(paths.config(), paths.journal())
        , m_plan(plan)
    {
    }
    // Loads count no step, so reading the document never shifts the step numbers; they refuse only
    // after a death.
    Config loadConfig() override
    {
        if (m_plan.dead)
            throw Death();
        return m_inner.loadConfig();
    }
    void saveConfig(const Config &config) override
    {
        // A failure on this step throws before the inner write, so the document on disk stays the
        // previous one.
        if (m_plan.step())
            throw IoError(EIO, QStringLiteral("Couldn't save"));
        m_inner.saveConfig(config);
        m_plan.step(); // after the write: a death here loses nothing written
    }
    std::optional<Journal> loadJournal() override
    {
        if (m_plan.dead)
            throw Death();
        return m_inner.loadJournal();
    }
    // Same two steps as saveConfig, for the journal; the optional is handed to the inner store as
    // it is, empty or not.
    void saveJournal(const std::optional<Journal> &journal) override
    {
        if (m_plan.step())
            throw IoError(EIO, QStringLiteral("Couldn't save"));
        m_inner.saveJournal(journal);
        m_plan.step();
    }

private:
    // The real store on the scenario's config and journal paths; m_plan is the same Plan the fake
    // file operations step, so store and file calls share one count.
    FileStateStore m_inner;
    Plan &m_plan;
};

// The controller's environment of the tests, on the scenario's folders.
struct Launcher : ControllerHarness {
    // TestBody is empty so the harness can be built outside a test; runOnce uses only its
    // environment and pathsOverride.
    void TestBody() override {}
};

// One operation under test: prepare lays out the document and files, run performs the operation;
// runOnce calls run twice, once under the plan and once after the fresh start.
struct Scenario {
    const char *name;
    std::function<void(Config &, const Paths &)> prepare; // lays out the home; items go through item()
    // Because it runs again on whatever the interrupted run left behind, it has to cope with the
    // operation being partly or wholly done already.
    std::function<void(SettingsModel &, const Paths &)> run;
    // After a reported failure the folder that must still hold its items, if any.
    QString keptFolder;
    // When true, runOnce creates a temporary folder under otherDisk() and sets g_far before
    // prepare runs; such scenarios are only listed when otherDisk() is not empty.
    bool acrossDisks = false; // lays out items on another file system (g_far)
};

// Per-scenario findings; main adds each scenario's counters into one total and exits 1 unless
// every finding counter (all but steps, interruptions and items) stays zero.
struct Totals {
    int steps = 0;
    int interruptions = 0;
    long items = 0;
    int lost = 0;
    int unreachable = 0;
    int duplicated = 0;
    int truncated = 0;
    int missingCues = 0;
    int misplaced = 0;
    int undecodable = 0;
    int leftovers = 0;
};

// Items are recognised by their contents, not by their path, so check finds them wherever the
// operation moved them; cleared at the start of each run.
std::map<QByteArray, QString> g_items; // contents -> where it started
QString g_far;                         // a folder on another file system than the home, for this run; empty: none

// A folder on another file system than the temporary folder (/dev/shm here), or empty.
QString otherDisk()
{
    // Compares the device numbers of the temporary folder and /dev/shm and also needs write access
    // there; it is called both when the scenario list is built and in runOnce.
    struct stat a {
    }, b{};
    if (::stat(QFile::encodeName(QDir::tempPath()).constData(), &a) == 0 && ::stat("/dev/shm", &b) == 0
        && a.st_dev != b.st_dev && ::access("/dev/shm", W_OK) == 0)
        return QStringLiteral("/dev/shm");
    return {};
}

void item(const QString &path)
{
    // The number is the map's size before this insertion, so contents never repeat: the third item
    // written at /x/a.txt holds "item 2 /x/a.txt".
    const QByteArray contents = "item " + QByteArray::number(qulonglong(g_items.size())) + " " + path.toUtf8();
    writeFile(path, contents);
    g_items[contents] = path;
}

QString trashFiles()
{
    // XDG_DATA_HOME is pointed into each run's own base by runOnce, so every run has a trash of
    // its own.
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files");
}

// A plain file is added as itself; a folder is walked recursively, hidden files included; paths
// are made absolute so a file reached from two roots appears once in the set.
void collect(const QString &root, std::set<QString> &files)
{
    if (QFileInfo(root).isFile()) {
        files.insert(QFileInfo(root).absoluteFilePath());
        return;
    }
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QFileInfo(it.next()).absoluteFilePath());
}

// For each item, how many of the given files hold exactly its contents; unreadable files and files
// with any other contents are not counted.
std::map<QByteArray, int> census(const std::set<QString> &files)
{
    std::map<QByteArray, int> seen;
    for (const QString &path : files) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (g_items.count(bytes))
                ++seen[bytes];
        }
    }
    return seen;
}

// Builds two sets: reachable holds the places a user reaches (Desktop, active desktops' folders,
// archives, archive root, trash, unlisted folders, the picked image); everywhere holds every file
// under the run's base and the far folder.
void check(const Paths &paths, const QString &base, const QString &picked, Totals &totals)
{
    FileStateStore store(paths.config(), paths.journal());
    Config config;
    // A document that cannot be loaded counts as undecodable and ends the check, so none of that
    // run's items are counted.
    try {
        config = store.loadConfig();
    } catch (...) {
        ++totals.undecodable;
        return;
    }
    std::set<QString> reachable;
    collect(paths.desktop(), reachable);
    for (const Workspace &w : config.workspaces) {
        // An active desktop is reached through its folder under workspaces, any other one only
        // through its archive location, if it has one.
        if (w.state == WorkspaceState::active)
            collect(paths.workspaces() + '/' + w.name, reachable);
        else if (w.archiveLocation)
            collect(*w.archiveLocation, reachable);
        // An image cue whose file no longer exists counts as a missing cue.
        if (w.cue && w.cue->fill.kind == DesktopCue::Fill::Kind::image && !QFileInfo(w.cue->fill.value).isFile())
            ++totals.missingCues;
    }
    collect(config.settings.archiveRoot ? *config.settings.archiveRoot : paths.defaultArchiveRoot(), reachable);
    collect(trashFiles(), reachable);
    // A model on the same store supplies folders under the workspaces folder that the document
    // does not list; they count as reachable too.
    SettingsModel model(store, paths);
    for (const QString &unlisted : model.unlistedFolders())
        collect(paths.workspaces() + '/' + unlisted, reachable);
    collect(picked, reachable);

    std::set<QString> everywhere;
    collect(base, everywhere);
    if (!g_far.isEmpty())
        collect(g_far, everywhere);
    // Nothing of an unfinished copy may be left once the application has started again.
    for (const QString &path : everywhere) {
        // Any path under the base or the far folder holding the hidden copy name counts as a
        // leftover, reachable or not.
        if (path.contains(QLatin1String("/.quorvane-copy-"))) {
            ++totals.leftovers;
            std::fprintf(stderr, "left over: %s\n", qPrintable(path));
        }
    }
    // Under a real name in a place the user reaches, every file is one of the items, whole: any
    // other is a copy cut short.
    for (const QString &path : reachable) {
        QFile f(path);
        // Hidden copies are skipped here since they were counted above; any other readable
        // reachable file whose contents match no item counts as truncated.
        if (!path.contains(QLatin1String("/.quorvane-copy-")) && f.open(QIODevice::ReadOnly) && !g_items.count(f.readAll())) {
            ++totals.truncated;
            std::fprintf(stderr, "truncated: %s\n", qPrintable(path));
        }
    }
    const auto found = census(reachable);
    const auto anywhere = census(everywhere);
    for (const auto &[contents, origin] : g_items) {
        ++totals.items;
        const auto it = found.find(contents);
        const int here = it == found.end() ? 0 : it->second;
        const auto at = anywhere.find(contents);
        const int there = at == anywhere.end() ? 0 : at->second;
        // The checks go in order: nowhere at all is lost, somewhere but not reachable is
        // unreachable, reachable more than once is duplicated; an item found once on the Desktop
        // and once in the trash has here = 2 and counts as duplicated.
        if (there == 0) {
            ++totals.lost;
            std::fprintf(stderr, "lost: %s\n", qPrintable(origin));
        } else if (here == 0) {
            ++totals.unreachable;
            std::fprintf(stderr, "unreachable: %s\n", qPrintable(origin));
        } else if (here > 1) {
            ++totals.duplicated;
            std::fprintf(stderr, "duplicated: %s\n", qPrintable(origin));
        }
    }
}

// One run: prepare, run under the plan, start afresh, retry, check. Answers the steps taken.
int runOnce(const Scenario &scenario, Plan::Mode mode, int at, Totals &totals)
{
    // Each run gets a fresh base, removed when runOnce returns; XDG_DATA_HOME is pointed into it
    // before anything is laid out.
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/interrupt-XXXXXX"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base.path() + QStringLiteral("/data")));
    QDir().mkpath(base.path() + QStringLiteral("/data"));
    const Paths paths(base.path() + QStringLiteral("/home"), base.path() + QStringLiteral("/home/Desktop"));
    QDir().mkpath(paths.store());
    QDir().mkpath(paths.desktop());
    // Cleared before prepare because item() numbers the contents by the map's size.
    g_items.clear();
    std::unique_ptr<QTemporaryDir> far;
    g_far.clear();
    if (scenario.acrossDisks) {
        // The far folder lives only as long as this run and is removed with it.
        far = std::make_unique<QTemporaryDir>(otherDisk() + QStringLiteral("/interrupt-far-XXXXXX"));
        g_far = far->path();
    }
    Config config = Config::defaultDocument();
    scenario.prepare(config, paths);
    // The prepared document is written with a plain store, so preparing takes no steps.
    FileStateStore(paths.config(), paths.journal()).saveConfig(config);
    // The path the cue-image scenario writes as an item; every scenario passes it to check as a
    // reachable place.
    const QString picked = base.path() + QStringLiteral("/home/Pictures/sunset.png");

    Plan plan{mode, at};
    {
        SteppingStore store(paths, plan);
        FakeFileOperations files(paths.copyRecords());
        // Every call is a step: a death throws there, a failing changing call answers EIO.
        bool failsNow = false;
        // Each file call is one step; failsNow remembers whether it is the failing one, so failure
        // answers EIO for that call and volume answers an engaged optional with no size instead of
        // an empty one.
        files.beforeStep = [&](const QString &, const QString &) { failsNow = plan.step(); };
        files.failure = [&](const QString &, const QString &) { return failsNow ? EIO : 0; };
        files.volume = [&](const QString &) -> std::optional<std::optional<std::uint64_t>> {
            if (failsNow)
                return std::optional<std::uint64_t>(std::nullopt);
            return std::nullopt;
        };
        // Inside a copy across file systems every item copied is a step as well.
        files.copyHooks = fileops::CopyHooks{};
        // The answer of step() is not used here, so inside such a copy only a death takes effect.
        files.copyHooks->eachStep = [&] { plan.step(); };
        Archiver archiver(store, paths, dateNow, &files);
        SettingsModel model(store, paths, &archiver, &files);
        model.isBusy = [] { return false; };
        // Only Death is caught here; any other exception leaves runOnce.
        try {
            scenario.run(model, paths);
        } catch (const Death &) {
        }
        // The model reports a failure either through its error message or through a delete
        // failure.
        const bool reported = model.errorMessage() || model.deleteFailure();
        // Only in fail mode with a named folder: if the document still lists that desktop but its
        // folder is gone, the failed operation moved it, which counts as misplaced.
        if (mode == Plan::Mode::fail && reported && !scenario.keptFolder.isEmpty()) {
            // The operation said it failed: its folder is where it was, with its items.
            const Config now = FileStateStore(paths.config(), paths.journal()).loadConfig();
            const QString folder = paths.workspaces() + '/' + scenario.keptFolder;
            if (now.workspace(scenario.keptFolder) && !QFileInfo(folder).isDir())
                ++totals.misplaced;
        }
    }
    // Taken before the fresh start; with Mode::none this is the step count main goes through.
    const int steps = plan.steps;

    // A fresh start on the same folders, as the next launch of the application.
    {
        // The controller is launched first on the folders the interrupted run left; then a new
        // store, archiver and model, without the fake file operations and without any plan, retry
        // the operation.
        Launcher launcher;
        launcher.pathsOverride = paths;
        AppController controller(launcher.environment());
        controller.applicationDidFinishLaunching();
        FileStateStore store(paths.config(), paths.journal());
        Archiver archiver(store, paths);
        SettingsModel model(store, paths, &archiver);
        model.isBusy = [] { return false; };
        scenario.run(model, paths);
    }
    // Runs after the block ends, so the fresh start's objects are all destroyed before the folders
    // are inspected.
    check(paths, base.path(), picked, totals);
    return steps;
}

Workspace desk(const QString &name)
{
    return Workspace::make(name);
}

// Item names may hold a subfolder, as in "sub/o2.txt".
void addDesktop(Config &config, const Paths &paths, const QString &name, const QStringList &items)
{
    config.workspaces.push_back(desk(name));
    QDir().mkpath(paths.workspaces() + '/' + name);
    for (const QString &i : items)
        item(paths.workspaces() + '/' + name + '/' + i);
}

// Every scenario starts with an active Home desktop and two Desktop items, one of them inside a
// folder.
void baseLayout(Config &config, const Paths &paths)
{
    config.activeWorkspace = QStringLiteral("Home");
    config.workspaces.push_back(desk(QStringLiteral("Home")));
    QDir().mkpath(paths.workspaces() + QStringLiteral("/Home"));
    item(paths.desktop() + QStringLiteral("/on desktop.txt"));
    item(paths.desktop() + QStringLiteral("/Folder/inner.txt"));
}

// Appends the blank desktop after the scenario's own desktops, so workspaces.back() before this
// call is the scenario's last desktop.
void finish(Config &config, const Paths &paths)
{
    config.workspaces.push_back(desk(Config::blankWorkspaceName));
    QDir().mkpath(paths.workspaces() + '/' + Config::blankWorkspaceName);
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;
    // The fields are name, prepare, run and keptFolder: after a reported failure, Zürich's folder
    // must still be there.
    list.push_back({"rename an inactive desktop (non-ASCII names)",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        addDesktop(c, p, QString::fromUtf8("Zürich"), {QString::fromUtf8("café.txt"), QString::fromUtf8("naïve/ø.txt")});
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.rename(QString::fromUtf8("Zürich"), QString::fromUtf8("Genève")); },
                    QString::fromUtf8("Zürich")});
    list.push_back({"rename the active desktop",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.rename("Home", "House"); }, QString()});
    list.push_back({"rename onto an unlisted folder",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        addDesktop(c, p, "Work", {"w.txt"});
                        QDir().mkpath(p.workspaces() + "/Loose");
                        item(p.workspaces() + "/Loose/loose.txt");
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.rename("Work", "Loose"); }, "Work"});
    list.push_back({"delete a desktop",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        addDesktop(c, p, "Old", {"o1.txt", "sub/o2.txt"});
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.deleteWorkspace("Old"); }, "Old"});
    list.push_back({"adopt a folder",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        QDir().mkpath(p.workspaces() + "/Found");
                        item(p.workspaces() + "/Found/f.txt");
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.adoptFolder("Found"); }, QString()});
    list.push_back({"archive a temporary desktop",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        addDesktop(c, p, "Scratch", {"s1.txt", "s/s2.txt"});
                        c.workspaces.back().type = WorkspaceType::temporary;
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.archive("Scratch"); }, QString()});
    // Into already holds a Scratch folder with a.txt and b, the same names as items of the Scratch
    // desktop being drained into it.
    list.push_back({"drain with clashing names",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        addDesktop(c, p, "Into", {"Scratch/a.txt", "Scratch/b"});
                        addDesktop(c, p, "Scratch", {"a.txt", "b", ".hidden"});
                        c.workspaces.back().type = WorkspaceType::temporary;
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.drain("Scratch", "Into"); }, QString()});
    list.push_back({"restore an archived desktop",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        Workspace w = desk("Kept");
                        w.type = WorkspaceType::temporary;
                        w.state = WorkspaceState::archivedUnsorted;
                        w.archiveLocation = p.defaultArchiveRoot() + "/Kept-2026-01-01";
                        c.workspaces.push_back(w);
                        item(*w.archiveLocation + "/k.txt");
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.restore("Kept"); }, QString()});
    list.push_back({"delete an archived desktop",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        Workspace w = desk("Gone");
                        w.state = WorkspaceState::archivedSorted;
                        w.archiveLocation = p.defaultArchiveRoot() + "/Gone-2026-01-01";
                        c.workspaces.push_back(w);
                        item(*w.archiveLocation + "/g.txt");
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &) { m.deleteArchived("Gone"); }, QString()});
    // The two cross-disk scenarios are listed only when another file system is found.
    if (!otherDisk().isEmpty()) {
        list.push_back({"restore from an archive on another disk",
                        [](Config &c, const Paths &p) {
                            baseLayout(c, p);
                            Workspace w = desk("Away");
                            w.type = WorkspaceType::temporary;
                            w.state = WorkspaceState::archivedUnsorted;
                            w.archiveLocation = g_far + "/Archive/Away-2026-01-01";
                            c.settings.archiveRoot = g_far + "/Archive";
                            c.workspaces.push_back(w);
                            item(*w.archiveLocation + "/a1.txt");
                            item(*w.archiveLocation + "/sub/a2.txt");
                            item(*w.archiveLocation + "/sub/a3.txt");
                            finish(c, p);
                        },
                        [](SettingsModel &m, const Paths &) { m.restore("Away"); }, QString(), true});
        list.push_back({"drain into a desktop on another disk",
                        [](Config &c, const Paths &p) {
                            baseLayout(c, p);
                            // Into's folder lies on the other disk and already holds a "Scratch".
                            c.workspaces.push_back(desk("Into"));
                            QDir().mkpath(g_far + "/Into/Scratch");
                            // Into's folder under workspaces is a symbolic link to the far folder,
                            // so draining into it crosses file systems.
                            QFile::link(g_far + "/Into", p.workspaces() + "/Into");
                            item(g_far + "/Into/Scratch/a.txt");
                            addDesktop(c, p, "Scratch", {"a.txt", "b/b1.txt", "b/b2.txt", "c.txt"});
                            c.workspaces.back().type = WorkspaceType::temporary;
                            finish(c, p);
                        },
                        [](SettingsModel &m, const Paths &) { m.drain("Scratch", "Into"); }, QString(), true});
    }
    // Home's cue already points at an earlier image in the cues folder; the newly picked image is
    // itself an item, so check looks for it.
    list.push_back({"pick a cue image over an earlier one",
                    [](Config &c, const Paths &p) {
                        baseLayout(c, p);
                        const QString earlier = p.cues() + "/EARLIER.png";
                        writeFile(earlier, "earlier copy");
                        c.workspaces.back().cue = DesktopCue(true, DesktopCue::Fill::image(earlier), 0.5, false, false);
                        item(p.home() + "/Pictures/sunset.png");
                        finish(c, p);
                    },
                    [](SettingsModel &m, const Paths &p) { m.setCueImage("Home", p.home() + "/Pictures/sunset.png"); },
                    QString()});
    return list;
}

} // namespace

// For each scenario, one plain run counts its steps, then every step is interrupted once as a
// death and once as a failure: 12 steps give 24 interruptions and 25 runs.
int main(int argc, char **argv)
{
    isolateGuiProcessEnvironment();
    QApplication app(argc, argv);
    Log::start(AppInfo::installed(), QString());
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false\n*.warning=false"));

    Totals totals;
    QElapsedTimer clock;
    clock.start();
    std::printf("%-46s %6s %14s %8s\n", "operation", "steps", "interruptions", "items");
    for (const Scenario &scenario : scenarios()) {
        Totals mine;
        const int steps = runOnce(scenario, Plan::Mode::none, 0, mine);
        int interruptions = 0;
        for (int at = 1; at <= steps; ++at) {
            for (Plan::Mode mode : {Plan::Mode::die, Plan::Mode::fail}) {
                runOnce(scenario, mode, at, mine);
                ++interruptions;
            }
        }
        std::printf("%-46s %6d %14d %8ld\n", scenario.name, steps, interruptions, mine.items);
        totals.steps += steps;
        totals.interruptions += interruptions;
        totals.items += mine.items;
        totals.lost += mine.lost;
        totals.unreachable += mine.unreachable;
        totals.duplicated += mine.duplicated;
        totals.truncated += mine.truncated;
        totals.missingCues += mine.missingCues;
        totals.misplaced += mine.misplaced;
        totals.undecodable += mine.undecodable;
        totals.leftovers += mine.leftovers;
    }
    std::printf("steps %d, interruptions %d, items checked %ld: %d lost, %d unreachable, %d duplicated, "
                "%d truncated, %d missing cue images, %d folders moved by a failed operation, %d unreadable documents, "
                "%d unfinished copies left (%.1f s)\n",
                totals.steps, totals.interruptions, totals.items, totals.lost, totals.unreachable, totals.duplicated,
                totals.truncated, totals.missingCues, totals.misplaced, totals.undecodable, totals.leftovers, clock.elapsed() / 1000.0);
    // The run passes only when every finding counter is zero; steps, interruptions and items are
    // only reported.
    const bool sound = totals.lost == 0 && totals.unreachable == 0 && totals.duplicated == 0 && totals.truncated == 0
        && totals.missingCues == 0 && totals.misplaced == 0 && totals.undecodable == 0 && totals.leftovers == 0;
    return sound ? 0 : 1;
}
