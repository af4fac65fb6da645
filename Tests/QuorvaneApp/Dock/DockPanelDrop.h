#pragma once

// The floating dock's panel as the desktop finds it among the top-level windows, and files
// dragged onto one of its tiles as the window system hands them over: an enter, then the drop,
// with the items' file URLs.
#include "Dock/DockDropView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <optional>
#include <utility>

namespace quorvane::test {

// The dock's panel while it is shown; none otherwise.
inline DockDropView *shownDockPanel()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *panel = qobject_cast<DockDropView *>(window); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

// A drag of files over the tile named so, entered and dropped when the caller says. Each says
// whether the panel took it; neither is sent while the panel shows no such tile.
class PanelDrag {
public:
    PanelDrag(DockDropView &panel, QString tile, const QList<QUrl> &files)
        : m_panel(panel)
        , m_tile(std::move(tile))
    {
        m_data.setUrls(files);
    }
    // The middle of the tile, in the panel's coordinates.
    std::optional<QPointF> at() const
    {
        const auto &frames = m_panel.model().tileFrames();
        return frames.contains(m_tile) ? std::optional(frames.value(m_tile).center()) : std::nullopt;
    }
    bool enter()
    {
        const auto point = at();
        if (!point)
            return false;
        QDragEnterEvent event(point->toPoint(), Qt::CopyAction | Qt::MoveAction, &m_data, Qt::LeftButton, {});
        QApplication::sendEvent(&m_panel, &event);
        return event.isAccepted();
    }
    bool drop()
    {
        const auto point = at();
        if (!point)
            return false;
        QDropEvent event(*point, Qt::CopyAction | Qt::MoveAction, &m_data, Qt::LeftButton, {});
        QApplication::sendEvent(&m_panel, &event);
        return event.isAccepted();
    }

private:
    DockDropView &m_panel;
    QString m_tile;
    QMimeData m_data;
};

// Files dragged in over a tile and dropped there at once.
inline bool dropOnTile(DockDropView &panel, const QString &tile, const QList<QUrl> &files)
{
    PanelDrag drag(panel, tile, files);
    return drag.enter() && drag.drop();
}

} // namespace quorvane::test
