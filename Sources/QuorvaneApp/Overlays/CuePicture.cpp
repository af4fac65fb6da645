/*
 * Renders the picture a desktop host shows for a cue by painting the wallpaper to fill the screen
 * and then laying the cue over it. An image wallpaper is scaled to cover the screen and centred. A
 * single valid colour is filled, and a valid second colour makes a two-stop gradient. A missing
 * wallpaper, an unreadable image or an invalid first colour gives a null image.
 */
#include "Overlays/CuePicture.h"

#include "Overlays/CueImageCache.h"
#include "Shared/Style.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace quorvane {

QImage composeCuePicture(const std::optional<BackgroundFill> &wallpaper, const DesktopCue::Fill &cue, double opacity,
                         QSize screen)
{
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area(QPoint(0, 0), screen);
    if (!wallpaper)
        return {};
    if (wallpaper->kind == BackgroundFill::Kind::image) {
        const QImage own = CueImageCache::read(wallpaper->image);
        if (own.isNull())
            return {};
        // A 1000x500 picture on a 1920x1080 screen becomes 2160x1080, and centring it cuts 120
        // pixels from each side.
        const QSize covering = own.size().scaled(screen, Qt::KeepAspectRatioByExpanding);
        QRect target(QPoint(0, 0), covering);
        target.moveCenter(area.center());
        painter.drawImage(target, own);
    } else if (!QColor(wallpaper->color).isValid()) {
        return {};
    } else if (QColor(wallpaper->color2).isValid()) {
        // When vertical is set the gradient runs top to bottom, otherwise left to right.
        QLinearGradient gradient(area.topLeft(), wallpaper->vertical ? area.bottomLeft() : area.topRight());
        gradient.setColorAt(0, QColor(wallpaper->color));
        gradient.setColorAt(1, QColor(wallpaper->color2));
        painter.fillRect(area, gradient);
    } else {
        painter.fillRect(area, QColor(wallpaper->color));
    }
    // Opacity outside 0 to 1 is clamped, so 1.5 draws the cue fully opaque.
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    if (cue.kind == DesktopCue::Fill::Kind::color) {
        painter.fillRect(area, colorFromHex(cue.value));
    } else if (const QImage image = CueImageCache::read(cue.value); !image.isNull()) {
        // A cue picture that cannot be read leaves just the wallpaper.
        painter.drawImage(area, image);
    }
    painter.end();
    return picture;
}

} // namespace quorvane
