/*
 * Draws a row of rounded black bars onto a transparent canvas at the screen's pixel ratio, and
 * makes a tray-sized square from such an image. `image` lays the bars out left to right from two
 * parallel lists of widths and corner radii, each bar followed by a fixed gap. `traySquare` then
 * centres that frame on a square and repaints its covered pixels in one tint.
 */
#include "Controller/MenuBarGlyph.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvane {

QImage MenuBarGlyph::image(const std::vector<double> &widths, const std::vector<double> &radii, qreal devicePixelRatio)
{
    // A zero or negative ratio falls back to 1, so the canvas never gets an empty or negative
    // size.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
    QImage frame(int(std::lround(canvasWidth * dpr)), int(std::lround(canvasHeight * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);

    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Every bar spans the full height, so the bars' measures, given from a bottom-left origin,
    // draw the same picture from Qt's top-left origin.
    double x = 0;
    // Only pairs present in both lists are drawn; surplus widths or radii are ignored.
    const std::size_t count = std::min(widths.size(), radii.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double w = widths[i];
        // The radius is capped at half the width, so a narrow bar becomes a pill; width 2 with
        // radius 3 gives radius 1 before scaling.
        const double r = std::min(w / 2, radii[i]) * scale;
        painter.drawRoundedRect(QRectF(x * scale, 0, w * scale, barHeight), r, r);
        x += w + gap;
    }
    return frame;
}

QImage MenuBarGlyph::traySquare(const QImage &frame, const QColor &tint)
{
    const qreal dpr = frame.devicePixelRatio();
    QImage square(int(std::lround(traySide * dpr)), int(std::lround(traySide * dpr)), QImage::Format_ARGB32_Premultiplied);
    square.setDevicePixelRatio(dpr);
    square.fill(Qt::transparent);

    QPainter painter(&square);
    const QSizeF size = frame.deviceIndependentSize();
    // Both offsets are in device-independent units, because the square takes the frame's own pixel
    // ratio.
    painter.drawImage(QPointF((traySide - size.width()) / 2, (traySide - size.height()) / 2), frame);
    // SourceIn keeps the frame's coverage and replaces its colour, so every bar comes out in the
    // tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, traySide, traySide), tint);
    return square;
}

QColor MenuBarGlyph::defaultTint()
{
    return Qt::black;
}

} // namespace quorvane
