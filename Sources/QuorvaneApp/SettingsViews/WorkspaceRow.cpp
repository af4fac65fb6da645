/*
 * Draws one row of the settings workspace list: a drag handle, an editable name, a screenshot
 * mark, a filler, and a chevron that opens a `DeskMetadataRow` of details underneath. The top line
 * and the details are positioned by hand, and the row's height hint grows with an openness value
 * from 0 to 1 that `QVariantAnimation` drives. Each step calls `onHeightChanged`, so the
 * containing list can lay itself out again. The details are created when the row expands and
 * deleted once it has fully collapsed. A rename is sent to `SettingsModel` when Return is pressed
 * or the field loses focus. `setLifted` and `setDragging` change how the row looks during a drag.
 */
#include "SettingsViews/WorkspaceRow.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/DeskMetadataRow.h"
#include "Shared/ElidingLineEdit.h"
#include "Shared/SymbolIcon.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTransform>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// Blanks at both ends: spaces and tabs.
QString trimBlanks(const QString &text)
{
    // For example, "  a\t" becomes "a". Other whitespace, such as newlines, is kept.
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Builds the top line inside `m_top`, wires the field, the chevron and the animation, and then
// calls `update`, `showChevron` and `placeDetails` to fill and place it.
WorkspaceRow::WorkspaceRow(const SettingsContext &context, const Workspace &workspace, bool isActive, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_workspace(workspace)
    , m_isActive(isActive)
    , m_top(new QWidget(this))
    , m_handle(SymbolIcon::label(QStringLiteral("line.3.horizontal"), 12, this))
    , m_field(new ElidingLineEdit(this))
    , m_screenshotMark(new QLabel(tr("[✂]"), this))
    , m_filler(new QWidget(this))
    , m_chevron(new QToolButton(this))
    , m_openAnimation(new QVariantAnimation(this))
{
    setAccessibleName(workspace.name);
    // The top line and the details are placed by hand (placeDetails): the row is clipped to
    // its height, which shows more of the details as it grows.
    QWidget *top = m_top;
    auto *line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    m_handle->setCursor(Qt::OpenHandCursor);
    m_handle->setAccessibleName(tr("Reorder"));
    auto *opacity = new QGraphicsOpacityEffect(m_handle);
    opacity->setOpacity(0.55);
    m_handle->setGraphicsEffect(opacity);
    line->addWidget(m_handle);

    auto *inner = new QHBoxLayout;
    inner->setSpacing(6);
    m_field->setPlaceholderText(tr("Name"));
    m_field->setFrame(false);
    // The name reads as the row's own text, on the row's background: no field box around it.
    QPalette plain = m_field->palette();
    plain.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(plain);
    m_field->setAccessibleName(tr("Name of %1").arg(workspace.name));
    m_field->setText(workspace.name);
    // The filter catches the field losing focus, which commits the rename in `eventFilter`.
    m_field->installEventFilter(this);
    inner->addWidget(m_field);
    m_screenshotMark->setForegroundRole(QPalette::PlaceholderText);
    m_screenshotMark->setToolTip(tr("Screenshot collection"));
    m_screenshotMark->setAccessibleName(tr("Screenshot collection"));
    inner->addWidget(m_screenshotMark);
    m_filler->setMinimumSize(1, 1);
    // The filler takes the line's leftover width, so the chevron stays at the right end.
    m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_filler->setAccessibleName(tr("Switch to %1").arg(workspace.name));
    inner->addWidget(m_filler, 1);
    m_chevron->setAutoRaise(true);
    m_chevron->setFixedSize(20, 20);
    m_chevron->setAccessibleName(tr("Details of %1").arg(workspace.name));
    m_chevron->setProperty(SymbolIcon::property, QStringLiteral("chevron.right"));
    inner->addWidget(m_chevron);
    line->addLayout(inner, 1);

    m_openAnimation->setDuration(openMilliseconds);
    m_openAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step changes the openness, and with it the row's height hint.
    connect(m_openAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOpenness(value.toDouble()); });
    // Once a collapse finishes, the details are hidden and deleted. An expand leaves them in
    // place.
    connect(m_openAnimation, &QVariantAnimation::finished, this, [this] {
        if (!m_expanded && m_metadata) {
            m_metadata->hide();
            m_metadata->deleteLater();
            m_metadata = nullptr;
        }
    });

    connect(m_field, &QLineEdit::returnPressed, this, &WorkspaceRow::commitRename);
    connect(m_field, &QLineEdit::textChanged, this, &WorkspaceRow::fitField);
    connect(m_chevron, &QToolButton::clicked, this, [this] {
        // Expanding is left to the owner through this callback. With no callback set, a click does
        // nothing.
        if (toggleExpanded)
            toggleExpanded();
    });
    update(workspace, isActive);
    showChevron();
    placeDetails();
}

void WorkspaceRow::update(const Workspace &workspace, bool isActive)
{
    const std::optional<QString> &collection = m_context.model.config().settings.screenshotsWorkspace;
    const bool isCollection = collection && *collection == workspace.name;
    // Before the first call `m_shown` is false, so that call always fills the row. Later, when
    // nothing changed, only the details are refreshed.
    if (m_shown && workspace == m_workspace && isActive == m_isActive && isCollection == m_isCollection) {
        // The details count the folder afresh at every refresh all the same.
        if (m_metadata)
            m_metadata->update(workspace, isActive);
        return;
    }
    m_shown = true;
    m_isCollection = isCollection;
    // Compared before `m_workspace` is overwritten. The field's text is replaced only on a rename,
    // so an unchanged name leaves a draft being typed untouched.
    const bool renamed = workspace.name != m_workspace.name;
    m_workspace = workspace;
    m_isActive = isActive;
    setAccessibleName(workspace.name);
    m_field->setAccessibleName(tr("Name of %1").arg(workspace.name));
    m_filler->setAccessibleName(tr("Switch to %1").arg(workspace.name));
    m_chevron->setAccessibleName(tr("Details of %1").arg(workspace.name));
    if (renamed) {
        // Keeps `textChanged` quiet during the programmatic change.
        const QSignalBlocker blocker(m_field);
        m_field->setText(workspace.name);
    }
    QFont font = m_field->font();
    // The active workspace's name is shown in bold.
    font.setBold(isActive);
    m_field->setFont(font);
    fitField();
    m_screenshotMark->setVisible(isCollection);
    if (m_metadata)
        m_metadata->update(workspace, isActive);
}

void WorkspaceRow::fitField()
{
    // As wide as the name where the row has room, cut with an ellipsis where it has not.
    m_field->updateGeometry();
}

// Does nothing when the state is unchanged. The details are created and placed before the
// animation starts, so the height has a target to grow toward.
void WorkspaceRow::setExpanded(bool expanded, bool animated)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    showChevron();
    if (expanded && !m_metadata) {
        m_metadata = new DeskMetadataRow(m_context, m_workspace, m_isActive, this);
        placeDetails();
        m_metadata->show();
    }
    m_openAnimation->stop();
    if (animated) {
        // Starting from the current openness makes a reversal partway through continue from where
        // it is.
        m_openAnimation->setStartValue(m_openness);
        m_openAnimation->setEndValue(expanded ? 1.0 : 0.0);
        m_openAnimation->start();
        return;
    }
    // Without animation, the height jumps at once, and collapsing deletes the details right away.
    setOpenness(expanded ? 1.0 : 0.0);
    if (!expanded && m_metadata) {
        m_metadata->hide();
        m_metadata->deleteLater();
        m_metadata = nullptr;
    }
}

void WorkspaceRow::showChevron()
{
    // In the row's text colour, which its button takes a moment later: the window's palette (a
    // dark settings window over a light session) need not be the application's, which an
    // untinted symbol would take, and a pixmap keeps the colour it was drawn in.
    QPixmap chevron = SymbolIcon::icon(QStringLiteral("chevron.right"), palette().color(QPalette::ButtonText))
                          .pixmap(12, 12, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (m_expanded)
        chevron = chevron.transformed(QTransform().rotate(90));
    m_chevron->setIcon(QIcon(chevron));
    // Stores the expanded state as a property on the button.
    m_chevron->setProperty("expanded", m_expanded);
}

void WorkspaceRow::setOpenness(double openness)
{
    m_openness = openness;
    updateGeometry();
    if (onHeightChanged)
        onHeightChanged();
}

QSize WorkspaceRow::sizeHint() const
{
    const int details = m_metadata ? m_metadata->sizeHint().height() : 0;
    // The height is the row height plus the rounded share of the details shown. For example,
    // details 120 high at openness 0.5 add 60. The 24 added to the width covers the 12-pixel inset
    // on each side.
    return {m_top->sizeHint().width() + 24, rowHeight + int(std::lround(m_openness * details))};
}

QSize WorkspaceRow::minimumSizeHint() const
{
    const int details = m_metadata ? m_metadata->minimumSizeHint().width() : 0;
    // Only the width has a minimum that includes the details. The minimum height stays one row, so
    // the list can show the row collapsed.
    return {std::max(m_top->minimumSizeHint().width(), details) + detailsInset, rowHeight};
}

QList<QWidget *> WorkspaceRow::grips() const
{
    // Lists the row itself and every widget on its top line. The details are not included.
    return {const_cast<WorkspaceRow *>(this), m_top, m_handle, m_field, m_screenshotMark, m_filler, m_chevron};
}

void WorkspaceRow::placeDetails()
{
    // Insets the top line by 12 on each side, matching the 24 in `sizeHint`.
    m_top->setGeometry(12, 0, std::max(0, width() - 24), rowHeight);
    if (m_metadata)
        m_metadata->setGeometry(12, rowHeight, std::max(0, width() - 24), m_metadata->sizeHint().height());
}

void WorkspaceRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The chevron pixmap is drawn in a fixed colour, so a palette change requires drawing it
    // again.
    if (event->type() == QEvent::PaletteChange)
        showChevron();
}

void WorkspaceRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDetails();
}

void WorkspaceRow::setLifted(bool lifted)
{
    if (lifted == m_lifted)
        return;
    m_lifted = lifted;
    // Qualified because the row's own `update(Workspace, bool)` hides the base class's repaint
    // call.
    QWidget::update();
}

void WorkspaceRow::paintEvent(QPaintEvent *)
{
    // A row that is not lifted paints nothing and leaves its background to its parent.
    if (!m_lifted)
        return;
    // Opaque, so the rows it passes over do not show through; tinted with the accent.
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(0.12f);
    QPainterPath shape;
    // Inset by 4 on each side, with corners of radius 8.
    shape.addRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 8, 8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window colour goes down first, and the 12% accent tint is laid over it.
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.fillPath(shape, tint);
}

void WorkspaceRow::setDragging(bool dragging)
{
    // The handle is fully opaque and heavier while dragging, and returns to the constructor's 0.55
    // otherwise.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_handle->graphicsEffect()))
        effect->setOpacity(dragging ? 1.0 : 0.55);
    QFont font = m_handle->font();
    font.setWeight(dragging ? QFont::Black : QFont::DemiBold);
    m_handle->setFont(font);
}

void WorkspaceRow::commitRename()
{
    const QString draft = m_field->text();
    // A draft equal to the current name once spaces and tabs are trimmed sends nothing.
    if (trimBlanks(draft) == m_workspace.name)
        return;
    const QString oldName = m_workspace.name;
    if (onRenaming)
        onRenaming(oldName, SettingsModel::trimmedName(draft));
    m_context.model.rename(oldName, draft);
    if (onRenaming)
        onRenaming({}, {});
    const QSignalBlocker blocker(m_field);
    // Afterwards, the field shows the row's stored name instead of the draft, so it reverts unless
    // the stored name has changed.
    m_field->setText(m_workspace.name);
    fitField();
}

bool WorkspaceRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        commitRename();
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane
