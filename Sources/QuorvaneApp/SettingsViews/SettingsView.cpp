#include "SettingsViews/SettingsView.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/DeskMetadataRow.h"
#include "SettingsViews/DetailPane.h"
#include "SettingsViews/GradualRows.h"
#include "SettingsViews/ReorderableDesksList.h"
#include "SettingsViews/SettingsPages.h"
#include "SettingsViews/TabChain.h"
#include "SettingsViews/WorkspaceRow.h"
#include "SettingsViews/WorkspacesTab.h"
#include "Shared/CapsuleStyle.h"
#include "Shared/Style.h"
#include "Shared/SymbolIcon.h"
#include "Shared/Theme.h"
#include "Shared/WheelGuard.h"
#include "Windows/Dialogs.h"
#include "Windows/LiteralText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane {

namespace {

constexpr int sectionRole = Qt::UserRole + 1;

// Paints the chosen row's rounded accent background; the list itself draws no selection.
class SidebarDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (selected) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            QColor fill = option.palette.color(QPalette::Highlight);
            fill.setAlphaF(0.18);
            QPainterPath path;
            path.addRoundedRect(QRectF(option.rect).adjusted(8, 1, -8, -1), 7, 7);
            painter->fillPath(path, fill);
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, plain, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + 32, size.height() + 10};
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(16, 0, -16, 0);
    }
};

} // namespace

SettingsView::SettingsView(SettingsModel &model, const SettingsViewServices &services, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_accentCommit(*m_services.scheduler, accentDelay)
    , m_cueColorCommit(*m_services.scheduler, cueColorDelay)
    , m_context{model, m_services, m_accentCommit, m_cueColorCommit}
    , m_sidebar(new QListWidget(this))
    , m_pane(nullptr)
    , m_footer(new QLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The sidebar column can be widened by its edge, from 165 to 240 points, and opens at 181.
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("sidebarSplit"));
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    auto *sidebarColumn = new QWidget(split);
    sidebarColumn->setMinimumWidth(165);
    sidebarColumn->setMaximumWidth(240);
    auto *column = new QVBoxLayout(sidebarColumn);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    m_sidebar->setParent(sidebarColumn);
    m_sidebar->setAccessibleName(tr("Sections"));
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(16, 16));
    m_sidebar->setItemDelegate(new SidebarDelegate(m_sidebar));
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setFocusPolicy(Qt::StrongFocus);
    m_sidebar->viewport()->setAutoFillBackground(false);
    for (SettingsSection section : allSettingsSections) {
        auto *item = new QListWidgetItem(SymbolIcon::icon(symbol(section)), title(section), m_sidebar);
        item->setData(sectionRole, rawValue(section));
        item->setData(Qt::AccessibleTextRole, title(section));
    }
    // Never sideways: the column is as wide as its longest section name needs, within its bounds,
    // and a name longer still is cut short with an ellipsis.
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sidebar->setTextElideMode(Qt::ElideRight);
    column->addWidget(m_sidebar, 1);

    auto *footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(16, 8, 16, 8);
    footerRow->setSpacing(6);
    footerRow->addWidget(SymbolIcon::label(QStringLiteral("info.circle"), 12, sidebarColumn));
    m_footer->setParent(sidebarColumn);
    m_footer->setText(footerText(m_services.info.shortVersion));
    plainLabel(m_footer)->setForegroundRole(QPalette::PlaceholderText);
    QFont caption = m_footer->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_footer->setFont(caption);
    footerRow->addWidget(m_footer);
    footerRow->addStretch(1);
    column->addLayout(footerRow);
    split->addWidget(sidebarColumn);
    // The footer reads whole too.
    const int namesNeed = m_sidebar->sizeHintForColumn(0) + 2 * m_sidebar->frameWidth();
    const int footerNeed = footerRow->minimumSize().width();
    sidebarColumn->setMinimumWidth(std::clamp(std::max(namesNeed, footerNeed), 165, 240));
    m_sidebarWidth = std::max(181, sidebarColumn->minimumWidth());

    m_pane = new DetailPane(split);
    split->addWidget(m_pane);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({m_sidebarWidth, 10000});
    row->addWidget(split, 1);
    capsuleButtons(this);
    new WheelGuard(this);

    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0 && index < int(allSettingsSections.size()))
            select(allSettingsSections[std::size_t(index)]);
    });
    connect(&m_model, &SettingsModel::changed, this, &SettingsView::refresh);

    measurePages();
    {
        const QSignalBlocker blocker(m_sidebar);
        m_sidebar->setCurrentRow(0);
    }
    select(SettingsSection::general);
    updateLook();
    showAlerts();
    fitMinimumSize();
}

SettingsView::~SettingsView()
{
    m_pane->setContent(nullptr);
    m_pane->setTrailing(nullptr);
}

QSize SettingsView::sizeHint() const { return {865, 480}; }

void SettingsView::measurePages()
{
    // One width for every section, so that the window keeps its shape from one to the next: the
    // widest page's at the font and in the language in use, an open desktop's details included.
    int widest = 0;
    for (SettingsSection section : allSettingsSections) {
        select(section);
        QWidget *page = m_pane->content();
        page->ensurePolished();
        auto *desktops = qobject_cast<WorkspacesTab *>(page);
        const std::vector<Workspace> live = m_model.config().liveWorkspaces();
        if (desktops && !live.empty()) {
            // Opened, a row is as wide as its details ask: the list is measured so.
            ReorderableDesksList *list = desktops->desksList();
            auto *details = new DeskMetadataRow(m_context, live.front(), false, list);
            details->ensurePolished();
            const int opened = details->minimumSizeHint().width() + WorkspaceRow::detailsInset;
            delete details;
            list->setMinimumWidth(std::max(list->minimumSizeHint().width(), opened));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        widest = std::max(widest, page->minimumSizeHint().width());
    }
    m_pane->setContent(nullptr);
    // Within the screen, beside the sidebar: a page narrower than it needs wraps its texts.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    const int room = screenWidth() - m_sidebarWidth - 1 - bar;
    m_pane->setPageWidth(std::max(1, std::min(widest, room)));
}

int SettingsView::screenWidth() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry().width() : 1 << 20;
}

void SettingsView::fitMinimumSize()
{
    // The usual least size, or what the sidebar as it opens and the pages need at the font and
    // in the language in use, whichever is larger: the window grows rather than cutting a page
    // off or squeezing the sidebar, and only up to the screen's width.
    // Measured from its parts, so that it is known before the window first shows (its owner
    // sizes the window by it) and whatever the layouts have worked out so far.
    const QSize content = layout() ? layout()->minimumSize() : QSize();
    const int sides = m_sidebarWidth + 1 + m_pane->minimumSizeHint().width();
    const QSize least(std::max(700, std::min(sides, screenWidth())), std::max(470, content.height()));
    if (least != minimumSize())
        setMinimumSize(least);
}

bool SettingsView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitMinimumSize();
    return handled;
}

QString SettingsView::footerText(const QString &shortVersion)
{
    return QStringLiteral("QUORVANE ") + (shortVersion.isEmpty() ? QStringLiteral("0.1 (dev)") : shortVersion);
}

QString SettingsView::deleteFailureMessage(const DeleteFailure &failure)
{
    const QString name = failure.workspace;
    if (failure.folderMissing)
        return tr("The folder for “%1” isn’t in your desktops folder any more. Removing it clears the entry — there’s "
                  "nothing left on disk.")
            .arg(name);
    return tr("%1\n\nRemoving “%2” clears the entry from Quorvane; the folder and its files stay where they are.")
        .arg(failure.reason, name);
}

void SettingsView::select(SettingsSection section)
{
    m_section = section;
    {
        const QSignalBlocker blocker(m_sidebar);
        m_sidebar->setCurrentRow(static_cast<int>(section));
    }
    m_pane->setTitle(title(section));
    m_pane->setContent(nullptr);
    // The header's button comes before the page in the keyboard's order.
    QPushButton *create = nullptr;
    if (section == SettingsSection::workspaces) {
        create = new QPushButton(tr("New desktop…"));
        SymbolIcon::apply(create, QStringLiteral("plus"));
        prominentCTA(create);
        connect(create, &QPushButton::clicked, this, [this] {
            if (m_services.showCreateSurface)
                m_services.showCreateSurface();
        });
    }
    m_pane->setTrailing(create);
    QWidget *page = makePage(section);
    m_pane->setContent(page);
    // Tab runs through the page as it is laid out, rows a refresh added included: this runs
    // after the page's own refresh, which was connected first.
    chainTabsInVisualOrder(page);
    connect(&m_model, &SettingsModel::changed, page, [page] { chainTabsInVisualOrder(page); });
    // A long page builds its last rows after its first paint: they join the order then.
    if (auto *gradual = page->findChild<GradualRows *>(QString(), Qt::FindDirectChildrenOnly))
        connect(gradual, &GradualRows::completed, page, [page] { chainTabsInVisualOrder(page); });
}

QWidget *SettingsView::makePage(SettingsSection section) { return makeSettingsPage(section, m_context); }

QColor SettingsView::accent() const
{
    const std::optional<QString> &hex = m_model.config().settings.appearance.accentHex;
    if (hex) {
        if (std::optional<QColor> color = optionalColorFromHex(*hex))
            return *color;
    }
    return QApplication::palette().color(QPalette::Highlight);
}

void SettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_sidebar->setFocus(Qt::OtherFocusReason);
}

void SettingsView::refresh()
{
    updateLook();
    showAlerts();
}

void SettingsView::updateLook()
{
    Theme::shared().apply(m_model.config().settings.appearance);
}

void SettingsView::showAlerts()
{
    if (!m_services.dialogs)
        return;
    QPointer<SettingsView> self(this);
    // A message another window shows over itself is not shown twice.
    if (m_model.errorMessage() && !m_model.errorMessageClaimed() && !m_errorAlertOpen) {
        m_errorAlertOpen = true;
        Question question;
        // The heading is the window's title; the model's text is said once, as the message.
        question.title = tr("Can't do that");
        question.message = *m_model.errorMessage();
        question.buttons = {{tr("OK"), ButtonRole::cancel}};
        m_services.dialogs->ask(window(), question, [self](int) {
            if (!self)
                return;
            self->m_errorAlertOpen = false;
            self->m_model.setErrorMessage(std::nullopt);
        });
    }
    if (m_model.deleteFailure() && !m_deleteAlertOpen) {
        m_deleteAlertOpen = true;
        const DeleteFailure failure = *m_model.deleteFailure();
        Question question;
        question.title = tr("Couldn’t move that desktop to the Trash");
        question.message = deleteFailureMessage(failure);
        question.buttons = {{tr("Remove from Quorvane"), ButtonRole::normal},
                            {tr("Cancel"), ButtonRole::cancel}};
        m_services.dialogs->ask(window(), question, [self, failure](int index) {
            if (!self)
                return;
            self->m_deleteAlertOpen = false;
            self->m_model.setDeleteFailure(std::nullopt);
            if (index == 0)
                self->m_model.removeFromConfig(failure.workspace);
        });
    }
}

} // namespace quorvane
