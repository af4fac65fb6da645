/*
 * Applies, once a switch has finished, a rename or deletion that config.json received during the
 * switch to one of its two records. The same file holds renamedRecord, which finds the renamed
 * record by comparing the document before and after an edit, and holdSwitchFacts, which writes the
 * switch's own facts back over a freshly read document. Each refusal leaves the document as it was
 * and returns text for the user and for the log. A rename moves the desktop's folder before
 * touching the record, so a failed folder move leaves the record under its old name.
 */
#include "Shared/SwitchRecordEdit.h"

#include "Names.h"
#include "NoReplaceMove.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace quorvane {

// Returns an Outcome whose text is empty when the named record no longer exists; only the log then
// says so.
SwitchRecordEdit::Outcome SwitchRecordEdit::apply(Config &document, const QString &desktopsFolder) const
{
    const Workspace *record = document.workspace(name);
    if (!record)
        return {QString(), QStringLiteral("%1 has no record any more").arg(name)};

    if (!renamedTo) {
        // The active desktop cannot be deleted; its record is kept and the user is told why.
        if (namesEqual(document.activeWorkspace, name)) {
            return {QCoreApplication::translate("SwitchRecordEdit", "\u201C%1\u201D was deleted from config.json during the switch, but it is the active desktop, so "
                                                                    "its record stays. Switch to another desktop first, then delete it.")
                        .arg(name),
                    QStringLiteral("the deletion of %1, the active desktop, is refused").arg(name)};
        }
        // The name is copied first because erasing records invalidates the record pointer. Every
        // record whose name compares equal is then removed.
        const QString recordName = record->name;
        std::erase_if(document.workspaces, [&](const Workspace &w) { return namesEqual(w.name, recordName); });
        // The drain routes and cleanup tasks that pointed at the deleted desktop are pruned; its
        // folder on disk is not touched.
        document.clearDrainRoutes(recordName);
        document.pruneCleanupTasks();
        return {QCoreApplication::translate("SwitchRecordEdit", "\u201C%1\u201D was deleted from config.json during the switch. Its record is gone; its items stay "
                                                                "in its folder in \u201C%2\u201D.")
                    .arg(recordName, Paths::rootName),
                QStringLiteral("%1 deleted; its folder stays").arg(recordName)};
    }

    const QString oldName = record->name;
    const QString &newName = *renamedTo;
    // Each refusal puts the user's reason into a translated sentence and the short reason into the
    // log; the document stays unchanged.
    const auto refused = [&](const QString &why, const QString &log) {
        return Outcome{QCoreApplication::translate("SwitchRecordEdit", "\u201C%1\u201D was renamed \u201C%2\u201D in config.json during the switch, but %3, so it "
                                                                       "keeps its name. Rename it again in Settings.")
                           .arg(oldName, newName, why),
                       QStringLiteral("the rename of %1 to %2 is refused: %3").arg(oldName, newName, log)};
    };
    // The taken-name check comes first, so that case is reported even when the name would also be
    // an invalid folder name.
    if (document.workspace(newName))
        return refused(QCoreApplication::translate("SwitchRecordEdit", "a desktop of that name already exists"), QStringLiteral("the name is taken"));
    if (!Paths::isDesktopFolderName(newName) || namesEqual(newName, Config::blankWorkspaceName))
        return refused(QCoreApplication::translate("SwitchRecordEdit", "a desktop's folder can't have that name"), QStringLiteral("not a desktop folder name"));
    // An archived desktop's folder lies in the archive: a restore brings it back under the name
    // the record then has.
    if (record->state == WorkspaceState::active && Paths::isDesktopFolderName(oldName)) {
        // Paths are encoded to the file system's byte form for the rename call.
        const QByteArray from = QFile::encodeName(desktopsFolder + QLatin1Char('/') + oldName);
        const QByteArray to = QFile::encodeName(desktopsFolder + QLatin1Char('/') + newName);
        // A symbolic link counts as a folder to move even when its target is missing, because
        // exists() follows the link while isSymLink() does not.
        if (QFileInfo(QFile::decodeName(from)).exists() || QFileInfo(QFile::decodeName(from)).isSymLink()) {
            // A non-zero result is an errno code; the target is never overwritten, so an existing
            // folder of the new name refuses the rename.
            if (const int code = fileops::renameNoReplace(from, to)) {
                return refused(QCoreApplication::translate("SwitchRecordEdit", "its folder couldn't be renamed"),
                               QStringLiteral("the folder not renamed: %1").arg(QString::fromLocal8Bit(std::strerror(code))));
            }
        }
    }
    // The record, and the names that refer to it, are renamed only after the folder move has
    // succeeded or was not needed.
    document.renameWorkspace(oldName, newName);
    return {QCoreApplication::translate("SwitchRecordEdit", "\u201C%1\u201D was renamed \u201C%2\u201D in config.json during the switch; its folder now bears the "
                                                            "new name too.")
                .arg(oldName, newName),
            QStringLiteral("%1 renamed %2, with its folder").arg(oldName, newName)};
}

std::optional<qsizetype> renamedRecord(const Config &before, const Config &after, const Workspace &was)
{
    const auto count = [](const Config &config, const QString &name) {
        // Names are compared exactly here, not with namesEqual.
        return std::count_if(config.workspaces.begin(), config.workspaces.end(), [&](const Workspace &w) { return w.name == name; });
    };
    std::optional<qsizetype> found;
    // A record is a candidate when after holds more records of its name than before. For example,
    // with before A, B and after B, B, both B records are tested.
    for (qsizetype at = 0; at < qsizetype(after.workspaces.size()); ++at) {
        const Workspace &w = after.workspaces[std::size_t(at)];
        // A record the edit added: a new name, or one more record of a name (renamed to a taken one).
        if (count(after, w.name) <= count(before, w.name))
            continue;
        // Copies the fields a switch writes, and the name, from was, so only the fields the user
        // could have edited are compared.
        Workspace same = w;
        same.name = was.name;
        same.files = was.files;
        same.leftOnDesktop = was.leftOnDesktop;
        same.leftOnDesktopIdentities = was.leftOnDesktopIdentities;
        same.positions = was.positions;
        same.lastActiveAt = was.lastActiveAt;
        // A copy that still differs from was carries some other edit and is not the renamed
        // record.
        if (same != was)
            continue;
        // A second match makes the answer ambiguous, and no record is chosen.
        if (found)
            return std::nullopt;
        found = at;
    }
    return found;
}

void holdSwitchFacts(Config &document, const Config &own, const QStringList &names)
{
    // The active desktop is always taken from the switch's own document, whatever the file says.
    document.activeWorkspace = own.activeWorkspace;
    for (const QString &name : names) {
        // Empty names and names without a record in own are skipped.
        const Workspace *mine = name.isEmpty() ? nullptr : own.workspace(name);
        if (!mine)
            continue;
        // Only the three item fields are overwritten, so other edits made to the record in the
        // file are kept.
        if (Workspace *merged = document.workspace(name)) {
            merged->files = mine->files;
            merged->leftOnDesktop = mine->leftOnDesktop;
            merged->leftOnDesktopIdentities = mine->leftOnDesktopIdentities;
        } else {
            // A record the file no longer has is added back whole from own.
            document.workspaces.push_back(*mine);
        }
    }
}

} // namespace quorvane
