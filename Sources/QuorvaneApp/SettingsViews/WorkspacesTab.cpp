/*
 * Builds the Workspaces settings tab: the reorderable list of live desktops, an optional hint bar,
 * a group of unlisted folders and the archived desktops. Every model change runs refresh(), which
 * rebuilds each part from the model's config. Live and archived rows share one allowance from
 * GradualRows, with live rows taking it first, and refresh() then tells it how many rows exist in
 * all. The found group is rebuilt whole each time, while archived rows are synced by name.
 */
#include "SettingsViews/WorkspacesTab.h"

#include "Settings/SettingsModel.h"
#include "SettingsViews/ArchivedRow.h"
#include "SettingsViews/GradualRows.h"
#include "SettingsViews/HintBar.h"
#include "SettingsViews/ReorderableDesksList.h"
#include "SettingsViews/RowSync.h"
#include "SettingsViews/UnlistedFolderRow.h"
#include "Shared/Style.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane {

namespace {

// Plain text keeps any markup-like characters in the given text literal; the placeholder role
// mutes its colour.
QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Each widget is hidden first so it leaves the screen at once, because deleteLater destroys it
// only when control returns to the event loop; nested widgets go with their direct parent.
void clear(QWidget *group)
{
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
}

} // namespace

WorkspacesTab::WorkspacesTab(const SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_list(new ReorderableDesksList(context, this))
    , m_hintSlot(new QVBoxLayout)
    , m_found(new QWidget(this))
    , m_archived(new QWidget(this))
    , m_noArchived(explanation(tr("Nothing archived yet. Archiving a desktop moves its folder into the "
                                  "archive — restore it here anytime."),
                               m_archived))
    , m_archivedRows(rowsBox(m_archived))
    , m_gradual(new GradualRows(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("workspaces"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 16);
    column->setSpacing(12);
    column->addWidget(m_list);
    m_hintSlot->setContentsMargins(12, 0, 12, 8);
    column->addLayout(m_hintSlot);
    // rebuildFound() casts m_found->layout() to QVBoxLayout, so this layout must stay a
    // QVBoxLayout.
    new QVBoxLayout(m_found);
    auto *archived = new QVBoxLayout(m_archived);
    archived->addWidget(makeSectionHeader(tr("Archived"), m_archived));
    archived->addWidget(m_noArchived);
    archived->addWidget(m_archivedRows);
    // Archived rows are spaced like the header and placeholder above them.
    m_archivedRows->layout()->setSpacing(archived->spacing());
    column->addWidget(m_found);
    column->addWidget(m_archived);
    column->addStretch(1);
    // A refresh runs now and again on every model change, so the tab always follows the model.
    connect(&context.model, &SettingsModel::changed, this, &WorkspacesTab::refresh);
    refresh();
}

void WorkspacesTab::refresh()
{
    const Config &config = m_context.model.config();
    std::vector<Workspace> users;
    for (const Workspace &workspace : config.workspaces) {
        // Only active desktops appear in the list, and never the one with the blank name.
        if (workspace.state == WorkspaceState::active && workspace.name != Config::blankWorkspaceName)
            users.push_back(workspace);
    }
    // The live rows first, then the archived ones, within one allowance.
    const std::size_t allowance = std::size_t(m_gradual->allowance());
    // live never exceeds allowance, so allowance - live below cannot wrap: with allowance 30, 20
    // live desktops leave 10 archived rows, and 40 live desktops take all 30 and leave none.
    const std::size_t live = std::min(allowance, users.size());
    m_list->refresh(users, config.activeWorkspace, int(live));

    // The bar is made once while the setting is on and removed once it turns off, so repeated
    // refreshes never stack bars.
    if (config.settings.showDeskListHint && !m_hint) {
        SettingsModel *model = &m_context.model;
        m_hint = HintBar::deskList([model] { model->dismissDeskListHint(); }, this);
        m_hintSlot->addWidget(m_hint);
    } else if (!config.settings.showDeskListHint && m_hint) {
        m_hint->hide();
        m_hint->deleteLater();
        m_hint = nullptr;
    }
    rebuildFound();
    const std::vector<Workspace> archived = config.archivedWorkspaces();
    refreshArchived(archived, allowance - live);
    // The count covers every row, shown or not, not just those within the allowance.
    m_gradual->wanted(int(users.size() + archived.size()));
}

void WorkspacesTab::rebuildFound()
{
    clear(m_found);
    const QStringList names = m_context.model.unlistedFolders();
    // With no folders, the whole group is hidden, header and explanation included.
    m_found->setVisible(!names.isEmpty());
    if (names.isEmpty())
        return;
    auto *column = static_cast<QVBoxLayout *>(m_found->layout());
    column->addWidget(makeSectionHeader(tr("Found in your desktops folder"), m_found));
    column->addWidget(explanation(tr("These folders are in your desktops folder but aren’t desktops in "
                                     "Quorvane. Adding one leaves its files exactly where they are."),
                                  m_found));
    for (const QString &name : names)
        column->addWidget(new UnlistedFolderRow(m_context, name, m_found));
}

void WorkspacesTab::refreshArchived(const std::vector<Workspace> &archived, std::size_t limit)
{
    // The placeholder follows the full archived list, not the limited number of rows shown.
    m_noArchived->setVisible(archived.empty());
    // A row shows its desktop as it was built: one whose desktop changed is built again.
    syncRows<ArchivedRow, Workspace>(
        m_archivedRows, m_archivedShown, archived, limit, [](const Workspace &w) { return w.name; },
        [this](const Workspace &w) { return new ArchivedRow(m_context, w, m_archivedRows); },
        [](ArchivedRow *row, const Workspace &w) { return row->workspace() == w; });
}

} // namespace quorvane
