/*
 * Watches one folder with inotify and calls a callback, debounced, after the folder's entries
 * change. The constructor ties start and stop to document changes of settings or state: the watch
 * stays open only while custom filters and their watching are on and at least one rule is enabled
 * with a pattern. start opens a non-blocking inotify descriptor behind a QSocketNotifier.
 * readEvents drains everything queued into one mask, and handleEvent reopens the watch when the
 * folder itself goes, then schedules onChange after the debounce interval in place of any pending
 * call. pause drops the pending call and ignores new ones until resume.
 */
#include "Desktop/DesktopWatcher.h"
#include "Shared/Log.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace quorvane {

namespace {

// The folder's own entries changing: an item added, removed or renamed.
constexpr std::uint32_t entryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// The folder itself removed or moved away, or its watch gone.
constexpr std::uint32_t reopenEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

} // namespace

DesktopWatcher::DesktopWatcher(const QString &path, double debounce, std::function<void()> onChange, Scheduler &scheduler,
                               DocumentService *documents)
    : m_path(path)
    , m_onChange(std::move(onChange))
    , m_debounceInterval(debounce)
    , m_scheduler(scheduler)
{
    // Without a document service nothing is connected, and the watcher opens only when start is
    // called directly.
    if (!documents)
        return;
    using Change = DocumentService::Change;
    // m_listening is the connection's context, so the connection ends when that member is
    // destroyed with the watcher.
    QObject::connect(documents, &DocumentService::changed, &m_listening,
                     [this](const Config &config, DocumentService::Changes what) {
                         // Changes that touch neither settings nor state leave the watch as it is.
                         if (!(what & (Change::settings | Change::state)))
                             return;
                         if (wanted(config.settings))
                             start();
                         else
                             stop();
                     });
}

bool DesktopWatcher::wanted(const AppSettings &settings)
{
    if (!settings.customFiltersEnabled || !settings.customFiltersWatch)
        return false;
    return std::any_of(settings.customFilters.begin(), settings.customFilters.end(),
                       [](const CustomFilter &rule) { return rule.enabled && !rule.pattern.isEmpty(); });
}

DesktopWatcher::~DesktopWatcher()
{
    stop();
}

void DesktopWatcher::start()
{
    // Already watching: repeated document changes never open a second descriptor.
    if (m_source)
        return;
    // IN_NONBLOCK lets the read loop in readEvents end with EAGAIN once the queue is empty,
    // instead of blocking the GUI thread.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        cannotWatch(errno);
        m_fd = -1;
        return;
    }
    // IN_ONLYDIR makes a non-folder fail with ENOTDIR. Watching the folder's own deletion and move
    // lets handleEvent reopen the watch.
    if (::inotify_add_watch(fd, QFile::encodeName(m_path).constData(), entryEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR) < 0) {
        // A folder that is missing or no folder is watched once one stands there again.
        if (errno != ENOENT && errno != ENOTDIR)
            cannotWatch(errno);
        ::close(fd);
        m_fd = -1;
        return;
    }
    // A success clears the remembered reason, so the same failure later is reported again.
    m_refusedBy = 0;
    m_fd = fd;
    m_source = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read);
    QObject::connect(m_source, &QSocketNotifier::activated, m_source, [this] { readEvents(); });
}

void DesktopWatcher::cannotWatch(int error)
{
    // Said once for each reason: the watcher is asked again at each change of the document.
    if (std::exchange(m_refusedBy, error) == error)
        return;
    const bool limit = error == EMFILE || error == ENOSPC;
    qCWarning(Log::app()).noquote() << QStringLiteral("the folder %1 can't be watched: %2%3")
                                           .arg(m_path, QString::fromLocal8Bit(std::strerror(error)),
                                                limit ? QStringLiteral(" (this user's inotify instances or watches are used up: "
                                                                       "fs.inotify.max_user_instances, fs.inotify.max_user_watches)")
                                                      : QString());
}

void DesktopWatcher::stop()
{
    if (m_pending) {
        m_scheduler.cancel(*m_pending);
        m_pending.reset();
    }
    if (!m_source)
        return;
    m_source->setEnabled(false);
    QObject::disconnect(m_source, nullptr, nullptr, nullptr);
    // m_handling is set while the notifier's own activated slot runs (readEvents → handleEvent →
    // stop), so the notifier is deleted later rather than under its own signal.
    if (m_handling)
        m_source->deleteLater();
    else
        delete m_source;
    m_source = nullptr;
    ::close(m_fd);
    m_fd = -1;
}

void DesktopWatcher::pause()
{
    m_paused = true;
    if (m_pending) {
        m_scheduler.cancel(*m_pending);
        m_pending.reset();
    }
}

void DesktopWatcher::resume()
{
    m_paused = false;
}

void DesktopWatcher::readEvents()
{
    // Everything queued so far is one delivery.
    std::uint32_t mask = 0;
    // Room for at least 16 events with 256-byte names. The alignment makes the cast to
    // inotify_event valid.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + 256)];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        // An interrupted read is retried. EAGAIN or a zero-length read ends the loop.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t offset = 0; offset < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            mask |= event->mask;
            // Each record is its header followed by len bytes of name, so the next record starts
            // there.
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (mask == 0)
        return;
    m_handling = true;
    handleEvent(mask);
    m_handling = false;
}

void DesktopWatcher::handleEvent(std::uint32_t mask)
{
    // When the folder is deleted, moved, unmounted or its watch removed, the watch is reopened on
    // the path. If nothing stands there, start closes quietly for ENOENT or ENOTDIR.
    if (mask & reopenEvents) {
        stop();
        start();
    }
    // Events while paused are dropped, not kept, and resume replays nothing.
    if (m_paused)
        return;
    if (m_pending)
        m_scheduler.cancel(*m_pending);
    // Each delivery restarts the timer, so a burst ends in one call. Example: with a debounce of
    // 0.5 and deliveries at 0 and 0.3, onChange runs at 0.8.
    m_pending = m_scheduler.after(m_debounceInterval, [this] {
        m_pending.reset();
        if (!m_paused)
            m_onChange();
    });
}

} // namespace quorvane
