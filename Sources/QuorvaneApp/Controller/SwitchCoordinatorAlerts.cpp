// What a switch owes the user afterwards: the first switch's note, the items a pinned name kept
// back or that could not move, and the one error alert.
#include "Controller/SwitchCoordinator.h"

#include "Controller/SessionState.h"
#include "DecodeError.h"
#include "Desktop/FinderSurface.h"
#include "IoError.h"
#include "Paths.h"
#include "Shared/DocumentService.h"
#include "Shared/Log.h"
#include "StoreError.h"
#include "SurfaceError.h"
#include "SwapError.h"
#include "UnrecordedSwitch.h"
#include "Windows/AlertPresenter.h"

#include <QCoreApplication>
#include <QUrl>

namespace quorvane {

namespace {

// What kept the document from being read or written, in the application's words; the store's own
// text (the decoder's, the system's) goes to the log.
QString documentProblem(const std::exception &error, bool documentUnreadable)
{
    // Tried in order, and the first match wins: a StoreError is read as a document from a newer
    // version; a DecodeError names config.json when the store is unreadable and journal.json
    // otherwise; an IoError names the .store folder; and any other exception gets the generic save
    // failure.
    if (dynamic_cast<const StoreError *>(&error))
        return QCoreApplication::translate("SwitchCoordinator", "its document was saved by a newer version of Quorvane");
    if (dynamic_cast<const DecodeError *>(&error)) {
        return documentUnreadable ? QCoreApplication::translate("SwitchCoordinator", "its document (config.json in the \u201C.store\u201D folder of "
                                                                                     "\u201C%1\u201D) can't be read")
                                        .arg(Paths::rootName)
                                  : QCoreApplication::translate("SwitchCoordinator", "its switch journal (journal.json in the \u201C.store\u201D "
                                                                                     "folder of \u201C%1\u201D) can't be read")
                                        .arg(Paths::rootName);
    }
    if (dynamic_cast<const IoError *>(&error))
        return QCoreApplication::translate("SwitchCoordinator", "Quorvane couldn't read or write its records in the \u201C.store\u201D folder of "
                                                                "\u201C%1\u201D")
            .arg(Paths::rootName);
    return QCoreApplication::translate("SwitchCoordinator", "its document couldn't be saved");
}

} // namespace

QString SwitchCoordinator::describe(const std::exception &error)
{
    // A StoreError supplies its own description; every other exception gives its what() text, read
    // as UTF-8.
    if (const auto *store = dynamic_cast<const StoreError *>(&error))
        return store->description();
    return QString::fromUtf8(error.what());
}

void SwitchCoordinator::showFirstSwitchNoteIfNeeded(const QString &from, const QString &target)
{
    // No note is shown for a switch to the desktop already active, or for a switch away from the
    // blank desktop.
    if (from == target || from == Config::blankWorkspaceName)
        return;
    // A fresh read: the note is owed only while it has not been shown and the switch has really
    // made target the active desktop.
    const Config current = m_store.document();
    if (current.settings.shownFirstSwitchNote || current.activeWorkspace != target)
        return;
    // The flag is set before the note appears; if that save fails, it stays unset and a later
    // switch can owe the note again.
    editQuietly([](Config &config) { config.settings.shownFirstSwitchNote = true; });
    // Shown a second later through later(), so it is dropped if the coordinator is gone by then.
    later(1.0, [from](SwitchCoordinator &self) {
        Alert alert;
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Your files aren't gone!");
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "We moved \u201C%1\u201D into your desktops folder. "
                                                                                 "Check it out, or try switching back!")
                                    .arg(from);
        alert.buttons = {alertOkTitle(), QCoreApplication::translate("SwitchCoordinator", "Show Me the Folder")};
        // The icon's wheel and clicks go on meanwhile (the try "switching back" it invites).
        alert.modal = false;
        // The alert runs a nested event loop: the controller may be gone when it returns.
        const QPointer<SwitchCoordinator> weak(&self);
        // Copied before the alert's nested loop, so nothing is read from self after that loop
        // returns.
        const QString folder = self.m_paths.workspaces();
        const auto openUrl = self.m_openUrl;
        // Index 1 is the second button, "Show Me the Folder"; the folder opens only if the
        // coordinator outlived the loop and an opener was provided.
        if (self.m_alerts.present(alert) == 1 && weak && openUrl)
            openUrl(QUrl::fromLocalFile(folder));
    });
}

void SwitchCoordinator::notePinnedSkips(const QStringList &names)
{
    // One name is quoted in the title; any other count, an empty list included, goes through %Ln,
    // whose number picks the translated plural.
    const bool one = names.size() == 1;
    Alert alert;
    alert.message = one ? QCoreApplication::translate("SwitchCoordinator", "\u201C%1\u201D stayed in its desktop's folder").arg(names.front())
                        : QCoreApplication::translate("SwitchCoordinator", "%Ln item(s) stayed in their desktop's folder", nullptr, int(names.size()));
    alert.informativeText = one ? QCoreApplication::translate("SwitchCoordinator", "A pinned folder on the Desktop has the same name, so Quorvane "
                                                                                   "didn't bring it out — nothing was moved or overwritten. Rename "
                                                                                   "one of the two, or unpin the folder, and switch again.")
                                : QCoreApplication::translate("SwitchCoordinator", "A pinned folder on the Desktop has the same name, so Quorvane "
                                                                                   "didn't bring them out — nothing was moved or overwritten. Rename "
                                                                                   "one of the two, or unpin the folder, and switch again.");
    // Only the message tells the user; unlike noteStayedBehind, nothing is logged here.
    m_alerts.present(alert);
}

void SwitchCoordinator::noteStayedBehind(const QStringList &names)
{
    const bool one = names.size() == 1;
    // Every name is logged, comma-separated, whatever the alert shows: for ["a", "b"], the line
    // reads "2 item(s) could not move and stayed where they were: a, b".
    qCWarning(Log::swap()).noquote() << QStringLiteral("%1 item(s) could not move and stayed where they were: %2")
                                            .arg(QString::number(names.size()), names.join(QStringLiteral(", ")));
    Alert alert;
    alert.message = one ? QCoreApplication::translate("SwitchCoordinator", "\u201C%1\u201D stayed where it was").arg(names.front())
                        : QCoreApplication::translate("SwitchCoordinator", "%Ln item(s) stayed where they were", nullptr, int(names.size()));
    // Only the plural text lists the names, one per line after a blank line; a single name is
    // already in the title.
    alert.informativeText = one ? QCoreApplication::translate("SwitchCoordinator", "Quorvane couldn't move it (permissions or the name don't allow "
                                                                                   "it), so it stayed on the Desktop or in the desktop's folder — "
                                                                                   "nothing was moved or overwritten, and the rest of the switch "
                                                                                   "went on. Fix it, then switch again.")
                                : QCoreApplication::translate("SwitchCoordinator", "Quorvane couldn't move them (permissions or the name don't allow "
                                                                                   "it), so they stayed on the Desktop or in the desktop's folder — "
                                                                                   "nothing was moved or overwritten, and the rest of the switch "
                                                                                   "went on. Fix them, then switch again.\n\n%1")
                                      .arg(names.join(QLatin1Char('\n')));
    m_alerts.present(alert);
}

void SwitchCoordinator::present(const std::exception &error)
{
    // The description is logged at critical level before any branch, so the log keeps the raw text
    // even where the alert words it differently.
    const QString description = describe(error);
    // Read from the store's state at this moment; it decides whether a DecodeError is blamed on
    // config.json or on the journal.
    const bool documentUnreadable = m_store.state() == DocumentService::State::unreadable;
    qCCritical(Log::error()).noquote() << QStringLiteral("surfaced to the user: %1").arg(description);
    Alert alert;
    // The SwapError kinds are checked first; a SwapError of another kind falls through to the type
    // tests below.
    const auto *swap = dynamic_cast<const SwapError *>(&error);
    if (swap && swap->kind() == SwapError::Kind::crossVolumeStore) {
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Store is on another volume");
        alert.informativeText =
            QCoreApplication::translate("SwitchCoordinator", "Quorvane only runs when the workspace store and ~/Desktop are on the same disk.");
    } else if (swap && swap->kind() == SwapError::Kind::desktopMissing) {
        alert.message = QCoreApplication::translate("SwitchCoordinator", "The Desktop folder is missing");
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "Quorvane can't find your Desktop folder (%1), so nothing was moved. "
                                                                                 "Create it again, then switch again.")
                                    .arg(m_paths.desktop());
    } else if (swap && swap->kind() == SwapError::Kind::folderOutOfBounds) {
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Quorvane won't use the folder of \u201C%1\u201D").arg(swap->name());
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "It leads to your home folder, to the Desktop or to the desktops folder, so "
                                                                                 "switching would move them. Nothing was moved. Make it an ordinary folder "
                                                                                 "inside \u201C%1\u201D, then switch again.")
                                    .arg(Paths::rootName);
    } else if (const auto *unrecorded = dynamic_cast<const UnrecordedSwitch *>(&error)) {
        // The items have moved: the alert says where, and that the journal keeps the record.
        QString problem = documentProblem(std::runtime_error("unknown"), documentUnreadable);
        // The placeholder above covers a cause that is not a std::exception: a runtime_error
        // matches none of documentProblem's types, so it reads as the document not being saved. A
        // std::exception cause replaces it with its own wording.
        try {
            std::rethrow_exception(unrecorded->cause());
        } catch (const std::exception &cause) {
            problem = documentProblem(cause, documentUnreadable);
        } catch (...) {
        }
        // The alert names both desktops: the items of from are in their folder, and those of to
        // are on the Desktop.
        alert.message = QCoreApplication::translate("SwitchCoordinator", "The switch to \u201C%1\u201D isn't recorded yet").arg(unrecorded->to());
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "The items of \u201C%1\u201D are in its folder in \u201C%2\u201D, and the items "
                                                                                 "of \u201C%3\u201D are on the Desktop, but Quorvane couldn't write this "
                                                                                 "down: %4. Nothing is lost: Quorvane keeps the switch's journal and "
                                                                                 "records the switch as soon as it can write its document again.")
                                    .arg(unrecorded->from(), Paths::rootName, unrecorded->to(), problem);
    } else if (dynamic_cast<const DecodeError *>(&error)) {
        // The decoder's words are in the log line above.
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Something went wrong");
        // documentProblem supplies the sentence's object, for example the journal.json wording
        // when the document itself is still readable.
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "Quorvane didn't switch: %1. Fix or remove it, then switch again.")
                                    .arg(documentProblem(error, documentUnreadable));
    } else if (dynamic_cast<const IoError *>(&error)) {
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Something went wrong");
        // Here the problem text begins the sentence, since documentProblem's IoError wording
        // starts with Quorvane itself.
        alert.informativeText = QCoreApplication::translate("SwitchCoordinator", "%1. Check that you can write to that folder, then switch again.")
                                    .arg(documentProblem(error, documentUnreadable));
    } else if (const auto *surface = dynamic_cast<const SurfaceError *>(&error)) {
        // The log has the paths; the user reads the item's name and its place.
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Something went wrong");
        // The surface error carries its own user-facing text, so the description stays in the log
        // only.
        alert.informativeText = surface->userText();
    } else {
        alert.message = QCoreApplication::translate("SwitchCoordinator", "Something went wrong");
        // Any other error shows its description as it is.
        alert.informativeText = description;
    }
    m_alerts.present(alert);
}

void SwitchCoordinator::present(std::exception_ptr error)
{
    // An exception that is not a std::exception is presented as a runtime_error whose text is "an
    // unknown error".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        present(e);
    } catch (...) {
        present(std::runtime_error("an unknown error"));
    }
}

} // namespace quorvane
