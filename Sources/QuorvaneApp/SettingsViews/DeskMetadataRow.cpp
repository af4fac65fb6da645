/*
 * Shows one workspace's details and actions in a single row: time since its last visit, item
 * count, identity colour, permanent or temporary type, Archive and Move to Trash. update takes a
 * fresh Workspace and active flag and redraws each part. The actions call the SettingsModel with
 * the workspace's name, through the dialog service when a choice or a confirmation is needed. The
 * last-visit label swaps between its long text and a short word as its width changes, driven by an
 * event filter on that label.
 */
#include "SettingsViews/DeskMetadataRow.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/ColorSwatch.h"
#include "SettingsViews/DeskTexts.h"
#include "SettingsViews/SegmentedControl.h"
#include "SettingsViews/TrashCircleLabel.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"
#include "Windows/Dialogs.h"
#include "Windows/LiteralText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace quorvane {

namespace {

// The last visit asks the row for the room of its long form ("Active 10 min. ago") whatever it
// shows, so that it gets that room wherever the row has it, and gives way down to its short word.
class LastVisitLabel final : public QLabel {
public:
    using QLabel::QLabel;

    // Calls updateGeometry only when the long text changes, so the layout asks for the new size
    // hint.
    void setFullText(const QString &full)
    {
        if (full == m_full)
            return;
        m_full = full;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        QSize size = QLabel::sizeHint();
        // Adds the width difference between the long text and the shown one, plus 1. With "Active"
        // at 40 px and a 110 px long text the hint grows by 71, so the hint is the same whichever
        // text shows, and swapping texts does not make the layout resize the label again.
        size.rwidth() += metrics.horizontalAdvance(m_full) - metrics.horizontalAdvance(text()) + 1;
        return size;
    }

private:
    QString m_full;
};

} // namespace

DeskMetadataRow::DeskMetadataRow(const SettingsContext &context, const Workspace &workspace, bool isActive,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_workspace(workspace)
    , m_isActive(isActive)
    , m_lastVisit(new LastVisitLabel(this))
    , m_items(new QLabel(this))
    , m_color(new ColorSwatch(colorFromHex(workspace.effectiveColorHex()), 20, true, this))
    , m_type(new SegmentedControl(this))
    , m_archive(new QPushButton(tr("Archive"), this))
    , m_delete(new TrashCircleLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 4, 10);
    row->setSpacing(8);
    row->addWidget(SymbolIcon::label(QStringLiteral("clock"), 12, this));
    plainLabel(m_lastVisit)->setObjectName(QStringLiteral("lastVisit"));
    // A placeholder minimum; fitLastVisit replaces it with the short word's width.
    m_lastVisit->setMinimumWidth(1);
    m_lastVisit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets the row refit the text when the label is resized or polished or gets a new font.
    m_lastVisit->installEventFilter(this);
    row->addWidget(m_lastVisit);
    row->addWidget(SymbolIcon::label(QStringLiteral("doc"), 12, this));
    plainLabel(m_items)->setObjectName(QStringLiteral("itemCount"));
    row->addWidget(m_items);
    row->addStretch(1);
    m_color->setAccessibleName(tr("Identity colour"));
    m_color->setToolTip(tr("Identity colour — used on the cleanup calendar."));
    row->addWidget(m_color);
    m_type->addSegment(tr("Permanent"), int(WorkspaceType::permanent));
    m_type->addSegment(tr("Temporary"), int(WorkspaceType::temporary));
    m_type->setAccessibleName(tr("Type"));
    m_type->setToolTip(tr("Permanent desktops stay until you archive them yourself. Temporary desktops can "
                          "auto-archive on the schedule you set."));
    row->addWidget(m_type);
    row->addWidget(m_archive);
    m_delete->setAccessibleName(tr("Move to Trash"));
    row->addWidget(m_delete);

    connect(m_type, &SegmentedControl::chosen, this, [this](int id) { chooseType(WorkspaceType(id)); });
    connect(m_color, &ColorSwatch::clicked, this, &DeskMetadataRow::chooseColor);
    // Calls the model's archive at once, with no confirmation.
    connect(m_archive, &QPushButton::clicked, this, [this] { m_context.model.archive(m_workspace.name); });
    connect(m_delete, &TrashCircleLabel::clicked, this, &DeskMetadataRow::confirmDelete);
    // Fills every part from the workspace the row was built with.
    update(workspace, isActive);
}

void DeskMetadataRow::update(const Workspace &workspace, bool isActive)
{
    m_workspace = workspace;
    m_isActive = isActive;
    fitLastVisit();
    // The item count is worked out again from the model's paths on every update.
    m_items->setText(itemsText(desktopItemCount(m_context.model.paths(), m_context.model.config(), workspace.name)));
    m_color->setColor(colorFromHex(workspace.effectiveColorHex()));
    m_type->setCurrent(int(workspace.type));
    // The active desktop can't be trashed; confirmDelete checks this again.
    m_delete->setEnabled(!isActive);
    m_delete->setToolTip(isActive ? tr("Switch to another desktop first.")
                                  : tr("Move this desktop and its files to the Trash"));
}

bool DeskMetadataRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lastVisit
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange || event->type() == QEvent::Polish))
        fitLastVisit();
    // Every event is passed on; refitting is only a side effect.
    return QWidget::eventFilter(watched, event);
}

void DeskMetadataRow::fitLastVisit()
{
    // Shows the long text when it fits the label's current width, else the short word; the tooltip
    // always has the long text. Example: with 90 px of room and a 110 px long text the label shows
    // "Active", or "New" when the workspace has no last visit.
    const Date now = m_context.model.currentDate();
    const QString full = lastActiveText(m_workspace.lastActiveAt, now);
    const QString brief = m_workspace.lastActiveAt ? tr("Active") : tr("New");
    // The short word always has its room, at any font: the row gives way elsewhere.
    const int briefWidth = m_lastVisit->fontMetrics().horizontalAdvance(brief) + m_lastVisit->contentsMargins().left()
        + m_lastVisit->contentsMargins().right() + 2;
    if (m_lastVisit->minimumWidth() != briefWidth)
        m_lastVisit->setMinimumWidth(briefWidth);
    static_cast<LastVisitLabel *>(m_lastVisit)->setFullText(full);
    // Measured in the label's own width and font, each time the layout gives it one.
    const int room = m_lastVisit->contentsRect().width() - 2 * m_lastVisit->margin() - std::max(0, m_lastVisit->indent());
    const bool fits = m_lastVisit->fontMetrics().horizontalAdvance(full) <= room;
    m_lastVisit->setText(fits ? full : brief);
    m_lastVisit->setToolTip(full);
}

bool DeskMetadataRow::isScreenshotCollection() const
{
    const std::optional<QString> &collection = m_context.model.config().settings.screenshotsWorkspace;
    // False when no screenshots workspace is set.
    return collection && *collection == m_workspace.name;
}

void DeskMetadataRow::chooseType(WorkspaceType type)
{
    const QString name = m_workspace.name;
    SettingsModel *model = &m_context.model;
    // Only making the screenshots collection temporary needs a confirmation; any other choice, the
    // current type included, goes straight to the model.
    if (type == WorkspaceType::temporary && isScreenshotCollection()) {
        // Shown unchanged until the user decides.
        m_type->setCurrent(int(m_workspace.type));
        // Without a dialog service the change is dropped.
        if (!m_context.services.dialogs)
            return;
        Question question;
        question.title = tr("Make the Screenshots desktop temporary?");
        question.message = question.title;
        question.informativeText = tr(
            "A temporary desktop can be auto-archived. Screenshot filtering keeps using this one until then — if it's "
            "archived, Quorvane automatically starts a new Screenshots desktop and points filtering at it.");
        question.buttons = {{tr("Make Temporary"), ButtonRole::destructive},
                            {tr("Cancel"), ButtonRole::cancel}};
        // The callback holds the model pointer and a copy of the name, not the row; index 0 is
        // Make Temporary.
        m_context.services.dialogs->ask(window(), question, [model, name](int index) {
            if (index == 0)
                model->setType(name, WorkspaceType::temporary);
        });
        return;
    }
    model->setType(name, type);
}

void DeskMetadataRow::chooseColor()
{
    if (!m_context.services.dialogs)
        return;
    SettingsModel *model = &m_context.model;
    const QString name = m_workspace.name;
    // The picker starts from the swatch colour; an empty result stores nothing, and a colour is
    // stored as a hex string.
    m_context.services.dialogs->pickColor(window(), m_color->color(), [model, name](std::optional<QColor> color) {
        if (color)
            model->setWorkspaceColor(name, hexString(*color));
    });
}

void DeskMetadataRow::confirmDelete()
{
    // Refuses for the active desktop or without a dialog service. The message counts the visible
    // items in the workspace's folder under the workspaces root; index 0, Move to Trash, deletes
    // the workspace by name.
    if (!m_context.services.dialogs || m_isActive)
        return;
    Question question;
    question.title = trashConfirmationTitle(m_workspace.name);
    question.message = question.title;
    question.informativeText = trashConfirmationMessage(
        visibleItemCount(m_context.model.workspacesRoot() + QLatin1Char('/') + m_workspace.name));
    question.buttons = {{tr("Move to Trash"), ButtonRole::destructive},
                        {tr("Cancel"), ButtonRole::cancel}};
    SettingsModel *model = &m_context.model;
    const QString name = m_workspace.name;
    m_context.services.dialogs->ask(window(), question, [model, name](int index) {
        if (index == 0)
            model->deleteWorkspace(name);
    });
}

} // namespace quorvane
