#pragma once

#include "Config.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvane {

// A rename or deletion, made in config.json while a switch ran, of one of the switch's two
// records (the desktop it left, the one it entered). The switch keeps the record under its name
// while the items move; the edit is applied once it is done, as the same edit made at rest.
struct SwitchRecordEdit {
    QString name;                     // the record's name during the switch
    std::optional<QString> renamedTo; // none: the record was deleted

    struct Outcome {
        QString text; // for the user; empty when there was nothing to do
        QString log;
    };

    // A rename renames the record, its folder in the desktops folder and the names that refer
    // to it (the active desktop, name rules, drain targets, cleanups); it is refused, the name
    // kept, when the new name is taken or cannot be a folder's, or the folder cannot be renamed.
    // A deletion removes the record and the routes to it and leaves its folder, items and all,
    // in the desktops folder; the active desktop's is refused, its record kept.
    Outcome apply(Config &document, const QString &desktopsFolder) const;
};

// Where in `after` the record is that is `was` renamed: the one record that `before` does not
// have (or a second record of a name) and that equals `was` but for its name and the fields a
// switch writes. None when there is no such record or more than one.
std::optional<qsizetype> renamedRecord(const Config &before, const Config &after, const Workspace &was);

// Puts the switch's own facts of `own` into `document`: the active desktop, and the item lists
// of the named records (the desktop left and the desktop entered).
void holdSwitchFacts(Config &document, const Config &own, const QStringList &names);

} // namespace quorvane
