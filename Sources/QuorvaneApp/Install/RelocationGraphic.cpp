/*
 * Draws a small animated picture of the application's tile sliding towards a folder tile, with an
 * arrow between them. A QVariantAnimation moves m_phase from 0 to 1 over halfPeriodMs. Its
 * finished handler reverses the direction and restarts it, so the phase swings back and forth
 * while m_animating is set, and setAnimating starts and stops that cycle. paintEvent reads m_phase
 * to shift the app tile and fade in the arrow, and both tiles share the frame and tinting helpers.
 */
#include "Install/RelocationGraphic.h"

#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace quorvane {

namespace {
// Space in pixels between each tile and the arrow; it counts twice in the row's width.
constexpr int gap = 14;
constexpr int arrowSize = 14;
} // namespace

RelocationGraphic::RelocationGraphic(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(halfPeriodMs);
    m_animation->setEasingCurve(QEasingCurve::InOutSine);
    // Each step stores the eased value and repaints; paintEvent does no timing of its own.
    QObject::connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toReal();
        update();
    });
    // Forth and back for ever: each run ends by turning round.
    QObject::connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Once setAnimating(false) has cleared the flag, a run that ends is not turned round.
        if (!m_animating)
            return;
        m_animation->setDirection(m_animation->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                          : QAbstractAnimation::Forward);
        m_animation->start();
    });
}

void RelocationGraphic::setAnimating(bool animating)
{
    // A repeated call with the same value does nothing, so a running cycle is not restarted.
    if (animating == m_animating)
        return;
    m_animating = animating;
    if (animating) {
        // Starts forward from phase 0, whichever way the last run was heading.
        m_animation->setDirection(QAbstractAnimation::Forward);
        m_animation->start();
    } else {
        m_animation->stop();
        // Stopping puts the app tile back at its leftmost place and the arrow at its faintest.
        m_phase = 0;
        update();
    }
}

QSize RelocationGraphic::sizeHint() const
{
    // The row's width plus room for the tile's swing of offset on each side; with gap and
    // arrowSize both 14, the fixed part is 42 plus 2 * tileSize plus 2 * offset.
    return QSize(2 * tileSize + 2 * gap + arrowSize + 2 * offset, 92);
}

void RelocationGraphic::paintTileFrame(QPainter &painter, const QRectF &rect)
{
    QPainterPath tile;
    // Inset by half a pixel so the 1-pixel stroke lands on whole pixels and is not clipped at the
    // edge.
    tile.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), tileRadius, tileRadius);
    painter.fillPath(tile, palette().color(QPalette::Base));
    QColor stroke = Style::separatorColor(palette());
    // The separator colour at 60% of its own alpha, so the frame is fainter than a separator line.
    stroke.setAlphaF(stroke.alphaF() * 0.6);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(tile);
}

void RelocationGraphic::paintAppTile(QPainter &painter, const QRectF &rect)
{
    const QIcon own = QApplication::windowIcon();
    // With no window icon set, it falls back to a generic symbol tile in the highlight colour.
    if (own.isNull()) {
        paintTile(painter, rect, QStringLiteral("square.grid.2x2.fill"), palette().color(QPalette::Highlight));
        return;
    }
    // The application's own icon, as the desktop shows it in its menus and panels.
    paintTileFrame(painter, rect);
    // The icon is centred at appIconSize, which is separate from the symbolSize used by the other
    // tiles.
    const QRectF iconRect(rect.center() - QPointF(appIconSize / 2.0, appIconSize / 2.0), QSizeF(appIconSize, appIconSize));
    own.paint(&painter, iconRect.toRect());
}

void RelocationGraphic::paintTile(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &tint)
{
    paintTileFrame(painter, rect);
    const QRectF symbolRect(rect.center() - QPointF(symbolSize / 2.0, symbolSize / 2.0), QSizeF(symbolSize, symbolSize));
    QPixmap pixmap = SymbolIcon::icon(symbol).pixmap(symbolSize, symbolSize);
    // The symbol takes the tile's tint.
    QPainter tinting(&pixmap);
    // SourceIn keeps the pixmap's alpha but replaces its colour, so the symbol's shape is filled
    // with the tint.
    tinting.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinting.fillRect(pixmap.rect(), tint);
    tinting.end();
    painter.drawPixmap(symbolRect.toRect(), pixmap);
}

void RelocationGraphic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The row's width at rest, without the swing, so the row is centred and the app tile moves to
    // either side of its place.
    const qreal width = 2 * tileSize + 2 * gap + arrowSize;
    const qreal left = (this->width() - width) / 2.0;
    const qreal top = (height() - tileSize) / 2.0;
    // shift runs from -offset at phase 0 to +offset at phase 1, and is 0 at phase 0.5.
    const qreal shift = -offset + 2 * offset * m_phase;
    paintAppTile(painter, QRectF(left + shift, top, tileSize, tileSize));

    QColor tertiary = palette().color(QPalette::PlaceholderText);
    // Arrow opacity goes from 0.3 at phase 0 to 1.0 at phase 1, so the arrow brightens as the tile
    // nears the folder.
    painter.setOpacity(0.3 + 0.7 * m_phase);
    QPixmap arrow = SymbolIcon::icon(QStringLiteral("arrow.right")).pixmap(arrowSize, arrowSize);
    QPainter tinting(&arrow);
    tinting.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinting.fillRect(arrow.rect(), tertiary);
    tinting.end();
    painter.drawPixmap(QPointF(left + tileSize + gap, (height() - arrowSize) / 2.0), arrow);
    // This reset keeps the folder tile fully opaque.
    painter.setOpacity(1.0);

    // The folder in the faded text colour, drawn towards the text until it stands 3:1 on its tile.
    const QColor folder = Style::readableOn(palette().color(QPalette::Disabled, QPalette::WindowText), palette().color(QPalette::WindowText),
                                            {palette().color(QPalette::Base)}, 3.0);
    paintTile(painter, QRectF(left + tileSize + 2 * gap + arrowSize, top, tileSize, tileSize), QStringLiteral("folder.fill"), folder);
}

} // namespace quorvane
