#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvane {

// Which file an item is, whatever its name: its device and inode. Two names that lead to the same
// identity are one file; one name that leads to another identity is another file.
struct ItemIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const ItemIdentity &) const = default;

    // "device:inode" in decimal, as the document keeps it (a JSON number could not hold every
    // inode exactly).
    QString toText() const { return QString::number(device) + QLatin1Char(':') + QString::number(inode); }
    static std::optional<ItemIdentity> fromText(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() != 2)
            return std::nullopt;
        bool deviceOk = false;
        bool inodeOk = false;
        ItemIdentity identity{parts[0].toULongLong(&deviceOk), parts[1].toULongLong(&inodeOk)};
        if (!deviceOk || !inodeOk)
            return std::nullopt;
        return identity;
    }
};

} // namespace quorvane
