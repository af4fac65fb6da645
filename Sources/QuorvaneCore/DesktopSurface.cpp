/*
 * Supplies the base surface's default behaviour: a mover that forwards each name to move(), bulk
 * position reads and writes that loop over the single-item calls and log each failure instead of
 * throwing, and hooks that do nothing.
 */
#include "DesktopSurface.h"

#include "CoreLog.h"

namespace quorvane {

namespace {

class EachMove final : public DesktopSurface::Mover {
public:
    EachMove(DesktopSurface &surface, const Location &from, const Location &to)
        : m_surface(surface)
        , m_from(from)
        , m_to(to)
    {
    }
    void move(const QString &name) override { m_surface.move(name, m_from, m_to); }

private:
    // A reference to the surface, so a mover is usable only while that surface lives.
    DesktopSurface &m_surface;
    const Location m_from;
    const Location m_to;
};

} // namespace

std::unique_ptr<DesktopSurface::Mover> DesktopSurface::mover(const Location &from, const Location &to)
{
    return std::make_unique<EachMove>(*this, from, to);
}

IconPositions DesktopSurface::readPositions(const QStringList &names)
{
    IconPositions result;
    for (const QString &name : names) {
        // A try around each name, so one failed read costs only that item's position.
        try {
            // insert_or_assign means a name listed twice keeps the position read last.
            if (const auto position = readPosition(name))
                result.insert_or_assign(name, *position);
        } catch (const std::exception &error) {
            qCDebug(coreLog) << "no icon position read for an item:" << error.what();
        }
    }
    return result;
}

void DesktopSurface::writePositions(const IconPositions &positions)
{
    for (const auto &[name, position] : positions) {
        try {
            writePosition(position, name);
        } catch (const std::exception &error) {
            qCDebug(coreLog) << "no icon position written for an item:" << error.what();
        }
    }
}

void DesktopSurface::carryPositions(const Location &, const Location &, const QStringList &)
{
}

void DesktopSurface::finishCarry()
{
}

std::optional<ItemIdentity> DesktopSurface::identity(const Location &, const QString &)
{
    return std::nullopt;
}

void DesktopSurface::checkFolders(const QList<Location> &)
{
}

} // namespace quorvane
